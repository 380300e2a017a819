#pragma once
// Context-menu items and double-click actions that plug-ins attach to classes of entities.
// A right click in the drawing view at the command prompt asks the fill functions of each
// picked entity's class and its ancestors for items and shows one popup menu; the chosen
// item's callback runs inside the command KVMOUSECUSTOMMENUCOMMAND. A double click on one
// entity runs its class's double-click function inside KVMOUSECUSTOMDBLCLICKCOMMAND.
// Fill functions run with the current document locked for write, and twice for a chosen
// item (building the menu and decoding the choice): they must give the same items both times.
// A plug-in removes its registrations before it unloads.
#include "Zudiduva18/ZudiduvaExport.h"
#include "db/AcDbObjectId.h"
#include "ed/AcEdInputPointManager.h"
#include "ge/AcGePoint3d.h"
#include "mfc/afxtempl.h"
#include "rx/AcRxClass.h"

class KvCustomMenuItem;

// Runs the chosen item: the pick's entity, marker and point, and the item's client data.
typedef int (*KvMenuItemFn)(const AcDbObjectId* entity, int marker, const AcGePoint3d& point,
                            unsigned data1, unsigned data2);
// Appends the items for an entity; non-zero when it contributed a group of items (a separator
// then goes before the next group of the same entity).
typedef int (*KvMenuFillFn)(CArray<KvCustomMenuItem, KvCustomMenuItem>& items,
                            const AcDbObjectId& entity, int marker, const AcGePoint3d& point);
typedef int (*KvDblClickFn)(const AcDbObjectId* entity, int marker, const AcGePoint3d& point);

// One item: 0 empty, 1 a command (or a separator, by its flags), 2 the start of a submenu,
// 3 the end of the current submenu. The item owns its name.
class ZUDIDUVA18_API KvCustomMenuItem {
 public:
  KvCustomMenuItem();
  KvCustomMenuItem(const KvCustomMenuItem& src);
  KvCustomMenuItem& operator=(const KvCustomMenuItem& src);
  virtual ~KvCustomMenuItem();

  // A command item; MF_POPUP is cleared from the flags, MF_SEPARATOR makes a separator.
  void set(unsigned flags, const wchar_t* name, KvMenuItemFn callback, unsigned data1,
           unsigned data2);
  void setToPopUpBegin(const wchar_t* name);
  void setToPopUpEnd();

  unsigned menuType() const { return m_type; }
  unsigned menuFlags() const { return m_flags; }
  const wchar_t* menuName() const { return m_name; }
  KvMenuItemFn menuCallbFn() const { return m_callback; }
  unsigned menuClientData1() const { return m_data1; }
  unsigned menuClientData2() const { return m_data2; }

 private:
  void setName(const wchar_t* name);

  unsigned m_type = 0;
  unsigned m_flags = 0;
  wchar_t* m_name = nullptr;
  KvMenuItemFn m_callback = nullptr;
  unsigned m_data1 = 0;
  unsigned m_data2 = 0;
};

// eInvalidInput for a null class; eOk otherwise (a function already registered for the class
// is not added again).
ZUDIDUVA18_API Acad::ErrorStatus KvAddCustomMenu(AcRxClass* cls, KvMenuFillFn fill);
// eNotApplicable before any registration or for a class without a record; eOk otherwise.
ZUDIDUVA18_API Acad::ErrorStatus KvRemoveCustomMenu(AcRxClass* cls, KvMenuFillFn fill);
// The function the class had before (now replaced), or null when it had none.
ZUDIDUVA18_API KvDblClickFn KvSetDblClickCallback(AcRxClass* cls, KvDblClickFn fn);

// A monitor on every open document and on each document opened later.
ZUDIDUVA18_API void KvKernelAddPointMonitor(AcEdInputPointMonitor* monitor);
ZUDIDUVA18_API void KvKernelRemovePointMonitor(AcEdInputPointMonitor* monitor);
