// A test module that attaches context-menu items to the test plate class and to every member,
// as the suite's plug-ins do: "&Subir 300" moves the picked plate up by 300, "&Propriedades"
// tells the member's class and the picked point.
#include "KvObjects18/object/KvObject.h"
#include "Zudiduva18/KvCustomMenu.h"
#include "db/AcDbEntity.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRx.h"
#include "rx/AcRxDictionary.h"

namespace {

// Loading hangs one fill callback on each of two classes, and unloading takes the same class and
// function pairs off again. A fill callback adds a single item holding its caption, an action
// function and two unsigned arguments. The action opens the entity, does its work and returns 1,
// or returns 0 if the entity cannot be opened. The plate class is looked up by name, so its menu
// is skipped while no such class is registered.
AcRxClass* testPlate() { return AcRxClass::cast(acrxClassDictionary->at(L"KvTestPlate")); }

int raise(const AcDbObjectId* id, int, const AcGePoint3d&, unsigned dy, unsigned) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, *id, AcDb::kForWrite) != Acad::eOk) return 0;
  e->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, dy, 0)));
  e->close();
  acutPrintf(L"\nSubiu %u.", dy);
  return 1;
}

int tell(const AcDbObjectId* id, int marker, const AcGePoint3d& p, unsigned, unsigned) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, *id, AcDb::kForRead) != Acad::eOk) return 0;
  acutPrintf(L"\n%ls, marca %d, ponto %.1f,%.1f", e->isA()->name(), marker, p.x, p.y);
  e->close();
  return 1;
}

int fillPlate(CArray<KvCustomMenuItem, KvCustomMenuItem>& items, const AcDbObjectId&, int,
              const AcGePoint3d&) {
  KvCustomMenuItem item;
  item.set(MF_STRING, L"&Subir 300", &raise, 300, 0);
  items.Add(item);
  return 1;
}

int fillMember(CArray<KvCustomMenuItem, KvCustomMenuItem>& items, const AcDbObjectId&, int,
               const AcGePoint3d&) {
  KvCustomMenuItem item;
  item.set(MF_STRING, L"&Propriedades", &tell, 0, 0);
  items.Add(item);
  return 1;
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      // An ObjectARX application stays locked in memory until it unlocks itself, so without this
      // it could not be unloaded on request.
      acrxUnlockApplication(appId);
      KvAddCustomMenu(KvObject::desc(), &fillMember);
      if (AcRxClass* plate = testPlate()) KvAddCustomMenu(plate, &fillPlate);
      break;
    case AcRx::kUnloadAppMsg:
      // The callbacks point into this module's code, so they must be gone before it is unmapped.
      KvRemoveCustomMenu(KvObject::desc(), &fillMember);
      if (AcRxClass* plate = testPlate()) KvRemoveCustomMenu(plate, &fillPlate);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
