// The context-menu and double-click interface: registries per entity class, the window-message
// filter, the pick under the cursor, the popup menu, and the two commands that run the chosen
// item or the double-click action.
#include "Zudiduva18/KvCustomMenu.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

#include "ZudiduvaCommands.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "db/Conversions.h"
#include "ed/AcApDocument.h"
#include "ed/Selection.h"
#include "ed/WinMessages.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "mfc/HostWindows.h"

namespace {

using ItemArray = CArray<KvCustomMenuItem, KvCustomMenuItem>;

// KvAddCustomMenu keeps one record per class. The functions run from the last registered to the
// first, both when the menu is built and when the chosen item is looked up.
struct KvCustomMenuFillFunctionsPerRxClass {
  AcRxClass* cls = nullptr;
  std::vector<KvMenuFillFn> fills;  // in registration order
};

struct KvCustomDblClickFunctionsPerRxClass {
  AcRxClass* cls = nullptr;
  KvDblClickFn fn = nullptr;
};

// Made by the first registration of their kind, so that a plug-in may register before this
// module is initialised.
std::vector<KvCustomMenuFillFunctionsPerRxClass>* g_menus = nullptr;
std::vector<KvCustomDblClickFunctionsPerRxClass>* g_dblClicks = nullptr;

// The three vectors run in parallel: the same index is the same picked entity. They are filled
// together, so an entity that can't be opened is in none of them.
struct Pick {
  std::vector<AcDbObjectId> ids;
  std::vector<int> markers;
  std::vector<AcGePoint3d> points;
  std::size_t size() const { return ids.size(); }
};

// The pick the menu shown was built from, read by the menu command that follows.
Pick* g_pick = nullptr;

// Hands the chosen action from the message filter to the command that runs it. One of the two
// function pointers is set and the other cleared, so a leftover choice of the other kind can't
// run.
struct Pending {
  KvMenuItemFn menuFn = nullptr;
  KvDblClickFn dblClickFn = nullptr;
  AcDbObjectId* cell = nullptr;  // the callback gets a pointer to it
  int marker = 0;
  AcGePoint3d point;
  unsigned data1 = 0, data2 = 0;
};
Pending g_pending;

// Owns the popup menus, so that their WM_COMMAND names it.
CWnd* g_owner = nullptr;

// Item numbers sit in the low 12 bits below this mark, so the third item is 0x8003. The filter
// compares the top four bits, which limits one menu to 4095 items: number 0x1000 would give 0x9000
// and be ignored.
constexpr UINT kFirstCommand = 0x8000;
constexpr UINT kWsMinimize = 0x20000000;

// Null gives null, and so does a failed allocation, so a name may be null. The copy is released
// with free.
wchar_t* copyOf(const wchar_t* s) {
  if (!s) return nullptr;
  auto* c = static_cast<wchar_t*>(std::malloc((std::wcslen(s) + 1) * sizeof(wchar_t)));
  if (c) std::wcscpy(c, s);
  return c;
}

// The records of the entity's class and of each ancestor, most derived first.
std::vector<const KvCustomMenuFillFunctionsPerRxClass*> recordsOf(AcRxClass* cls) {
  std::vector<const KvCustomMenuFillFunctionsPerRxClass*> out;
  if (!g_menus) return out;
  for (AcRxClass* c = cls; c; c = c->myParent())
    for (const auto& r : *g_menus)
      if (r.cls == c) {
        out.push_back(&r);
        break;
      }
  return out;
}

// The class description outlives the closed entity, so the pointer can be used afterwards. Null
// means the entity could not be opened.
AcRxClass* classOf(const AcDbObjectId& id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcRxClass* cls = e->isA();
  e->close();
  return cls;
}

bool isSeparator(const KvCustomMenuItem& item) {
  return item.menuType() == 1 && (item.menuFlags() & MF_SEPARATOR);
}

// The items of one entity for the menu, with a separator between groups.
void fillItems(ItemArray& items, AcRxClass* cls, const AcDbObjectId& id, int marker,
               const AcGePoint3d& point) {
  // What the last fill function returned. Nonzero puts a separator before the next function's
  // items, and the value carries over from one class to its ancestor.
  int previous = 0;
  for (const auto* record : recordsOf(cls)) {
    // A copy: a fill function may register or remove functions.
    const std::vector<KvMenuFillFn> fills = record->fills;
    for (auto it = fills.rbegin(); it != fills.rend(); ++it) {
      if (!*it) continue;  // a null function registered gives nothing
      if (previous) {
        KvCustomMenuItem separator;
        separator.set(MF_SEPARATOR, nullptr, nullptr, 0, 0);
        items.Add(separator);
      }
      previous = (*it)(items, id, marker, point);
    }
    // If the last function added nothing, the separator put in for it is left at the end. Two
    // items, a separator and an empty group thus end as two items.
    if (!items.IsEmpty() && isSeparator(items[items.GetUpperBound()]))
      items.RemoveAt(items.GetUpperBound());
  }
}

// The point of the curve nearest to the unbounded line, by alternating projections.
AcGePoint3d closestToLine(const AcGeCurve3d& curve, const AcGeLine3d& line) {
  AcGePoint3d onLine = line.pointOnLine();
  AcGePoint3d onCurve = curve.closestPointTo(onLine);
  // Projects to and fro between line and curve until the point on the curve stops moving. The
  // count ends the loop when it settles slowly; the last point is then used as it is.
  for (int i = 0; i < 64; ++i) {
    onLine = line.closestPointTo(onCurve);
    const AcGePoint3d next = curve.closestPointTo(onLine);
    const bool settled = next.isEqualTo(onCurve);
    onCurve = next;
    if (settled) break;
  }
  return onCurve;
}

// The point of the picked edge nearest to the pick line; the origin when there is no edge.
AcGePoint3d edgePoint(AcDbEntity* e, int marker, const AcGePoint3d& base, const AcGeVector3d& dir) {
  // Stays the origin for an edge that is not a line, arc or circle.
  AcGePoint3d point(0, 0, 0);
  int n = 0;
  AcDbFullSubentPath* paths = nullptr;
  if (e->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, marker, base, AcGeMatrix3d::kIdentity, n,
                                  paths) != Acad::eOk ||
      n <= 0 || !paths) {
    delete[] paths;
    return point;
  }
  // subentPtr makes a new entity that belongs to the caller, hence the delete at the end.
  AcDbEntity* sub = e->subentPtr(paths[0]);
  delete[] paths;
  if (!sub) return point;
  // A line needs a direction, so a missing one is replaced by the Z axis.
  const AcGeLine3d line(base, dir.isZeroLength() ? AcGeVector3d::kZAxis : dir);
  if (auto* l = AcDbLine::cast(sub)) {
    // A segment between equal points has no direction to project on, so its single point is the
    // answer.
    if (!l->startPoint().isEqualTo(l->endPoint()))
      point = closestToLine(AcGeLineSeg3d(l->startPoint(), l->endPoint()), line);
    else
      point = l->startPoint();
  } else if (auto* a = AcDbArc::cast(sub)) {
    // The arc is rebuilt from its start, middle and end, which keeps the nearest point on the
    // drawn part and off the rest of the circle.
    double s = 0, t = 0;
    AcGePoint3d ps, pm, pe;
    a->getStartParam(s);
    a->getEndParam(t);
    a->getPointAtParam(s, ps);
    a->getPointAtParam((s + t) / 2.0, pm);
    a->getPointAtParam(t, pe);
    point = closestToLine(AcGeCircArc3d(ps, pm, pe), line);
  } else if (auto* c = AcDbCircle::cast(sub)) {
    point = closestToLine(AcGeCircArc3d(c->center(), c->normal(), c->radius()), line);
  }
  delete sub;
  return point;
}

// Counts from 1, and gives null when the list is shorter.
const resbuf* nth(const resbuf* rb, int n) {
  for (int i = 1; rb && i < n; ++i) rb = rb->rbnext;
  return rb;
}

// What lies under the cursor: ids, markers and edge points, in the selection's order.
bool pickUnderCursor(int x, int y, Pick& pick) {
  AcGePoint3d world;
  if (!acedCoordFromPixelToWorld(acedGetWinNum(x, y), CPoint(x, y), world)) return false;
  ads_point w = {world.x, world.y, world.z}, ucs;
  // acedSSGet takes its points in the current user coordinate system, while the pixel conversion
  // gives world coordinates.
  acdbWcs2Ucs(w, ucs, false);
  ads_name ss;
  if (acedSSGet(L":E", ucs, nullptr, nullptr, ss) != RTNORM) return false;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    AcDbObjectId id;
    if (acedSSName(ss, i, ent) != RTNORM || acdbGetObjectId(id, ent) != Acad::eOk) continue;
    resbuf* desc = nullptr;
    // acedSSNameX tells how the entity was picked. The marker, the point on the pick line and its
    // direction are read by place and checked by type; what doesn't fit becomes marker 0, the
    // origin or a zero direction.
    if (acedSSNameX(&desc, ss, i) != RTNORM || !desc) continue;
    const resbuf* m = nth(desc, 4);
    const resbuf* b = nth(desc, 7);
    const resbuf* d = nth(desc, 8);
    const int marker = m && m->restype == RTSHORT ? m->resval.rint : 0;
    AcGePoint3d base, dir;
    if (b && (b->restype == RT3DPOINT || b->restype == RTPOINT))
      base.set(b->resval.rpoint[0], b->resval.rpoint[1], b->resval.rpoint[2]);
    if (d && (d->restype == RT3DPOINT || d->restype == RTPOINT))
      dir.set(d->resval.rpoint[0], d->resval.rpoint[1], d->resval.rpoint[2]);
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) == Acad::eOk) {
      const AcGePoint3d point = edgePoint(e, marker, base, dir.asVector());
      e->close();
      // Pushed together, and just for an entity that opened, so the indexes of the vectors stay in
      // step.
      pick.points.push_back(point);
      pick.ids.push_back(id);
      pick.markers.push_back(marker);
    }
    acutRelRb(desc);
  }
  acedSSFree(ss);
  return pick.size() > 0;
}

// Types the command into the host's command line, with two Escapes ahead of it to cancel what may
// be pending. SendMessageW returns after the message is handled, so the local buffer outlives its
// use.
void sendCommand(const wchar_t* name) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%c%c%c%ls\n", 0x1b, 0x1b, 0x10, name);
  COPYDATASTRUCT data;
  data.dwData = 1;
  // Every character and the terminating null, in bytes.
  data.cbData = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
  data.lpData = text;
  SendMessageW(adsw_acadMainWnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

// The document locked for write while fill functions run; unlocked only when it was locked.
struct DocLock {
  // Must stay declared before locked, whose initial value uses it; members are initialised in the
  // order of declaration.
  AcApDocument* doc = acDocManager->curDocument();
  bool locked =
      doc && acDocManager->lockDocument(doc, AcAp::kWrite, nullptr, nullptr, true) == Acad::eOk;
  ~DocLock() {
    if (locked) acDocManager->unlockDocument(doc);
  }
  DocLock() = default;
  // A copy would unlock the document a second time.
  DocLock(const DocLock&) = delete;
  DocLock& operator=(const DocLock&) = delete;
};

// Items of type 2 open a submenu, type 3 closes it and type 1 is an entry of its own. The counter
// belongs to the caller, so numbering runs on from one picked entity to the next.
void placeItems(HMENU target, const ItemArray& items, UINT& counter) {
  std::vector<HMENU> stack;
  HMENU current = target;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    const KvCustomMenuItem& item = items[i];
    switch (item.menuType()) {
      case 2: {
        stack.push_back(current);
        HMENU sub = CreatePopupMenu();
        AppendMenuW(current, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), item.menuName());
        current = sub;
        break;
      }
      case 3:
        // An end without a begin leaves the items where they are.
        if (!stack.empty()) {
          current = stack.back();
          stack.pop_back();
        }
        break;
      case 1:
        AppendMenuW(current, item.menuFlags(), counter | kFirstCommand, item.menuName());
        // Separators take no number; menuCommand skips them as well, and the two counts must agree
        // for the right item to run.
        if (!(item.menuFlags() & MF_SEPARATOR)) ++counter;
        break;
      default:
        break;
    }
  }
}

bool showMenu(const Pick& pick, int x, int y) {
  HMENU main = CreatePopupMenu();
  UINT counter = 1;
  bool shown = false;
  for (std::size_t k = 0; k < pick.size(); ++k) {
    AcRxClass* cls = classOf(pick.ids[k]);
    if (!cls) continue;
    ItemArray items;
    fillItems(items, cls, pick.ids[k], pick.markers[k], pick.points[k]);
    // An entity that offers nothing gets no submenu. The title below counts picked entities, so
    // with nothing for the first, the second is still number 2.
    if (items.IsEmpty()) continue;
    shown = true;
    HMENU target = main;
    // With one entity the items go straight into the main menu; with several, each that has items
    // gets its own submenu.
    if (pick.size() > 1) {
      target = CreatePopupMenu();
      wchar_t title[300];
      std::swprintf(title, 300, L"Objeto %d (%ls)", static_cast<int>(k + 1), cls->name());
      AppendMenuW(main, MF_POPUP, reinterpret_cast<UINT_PTR>(target), title);
    }
    placeItems(target, items, counter);
  }
  if (shown) {
    // The window is made at the first menu and kept for later ones, since the filter recognises a
    // choice by its handle.
    if (!g_owner) {
      g_owner = new CWnd;
      g_owner->CreateEx(0, nullptr, nullptr, WS_CHILD | kWsMinimize, CRect(0, 0, 1, 1),
                        acedGetAcadFrame(), 0);
    }
    // Stored before the menu opens, because the choice arrives later as a message carrying just
    // the item's number.
    if (g_pick) *g_pick = pick;
    POINT screen{x, y};
    ClientToScreen(acedGetAcadDwgView()->m_hWnd, &screen);
    // Without a flag to return the choice, Windows posts it to the owner window as WM_COMMAND,
    // which CustomMouseFilter picks up.
    TrackPopupMenu(main, 0, screen.x, screen.y, 0, g_owner->m_hWnd, nullptr);
  }
  // This destroys the attached submenus too.
  DestroyMenu(main);
  return shown;
}

void freeCell() {
  delete g_pending.cell;
  g_pending.cell = nullptr;
}

bool doubleClick(const Pick& pick) {
  // A double-click on several overlapping entities is left to the host, as there is no single
  // target.
  if (!g_dblClicks || pick.size() != 1) return false;
  AcRxClass* cls = classOf(pick.ids[0]);
  if (!cls) return false;
  // Registration order decides: a base class registered first wins for its derived classes.
  const KvCustomDblClickFunctionsPerRxClass* found = nullptr;
  for (const auto& r : *g_dblClicks)
    if (r.cls && cls->isDerivedFrom(r.cls)) {
      found = &r;
      break;
    }
  if (!found) return false;
  g_pending.menuFn = nullptr;
  g_pending.dblClickFn = found->fn;
  // Frees the id of an earlier choice that did not get to run before a new one is stored.
  freeCell();
  g_pending.cell = new AcDbObjectId(pick.ids[0]);
  g_pending.marker = pick.markers[0];
  g_pending.point = pick.points[0];
  sendCommand(L"KVMOUSECUSTOMDBLCLICKCOMMAND");
  return true;
}

// Finds the chosen item by running the fill functions again and counting up to its number. If the
// first entity gives two items, number 3 is the first item of the second. Fill functions must
// therefore give the same items in the same order both times.
bool menuCommand(WPARAM wParam) {
  DocLock lock;
  const unsigned wanted = LOWORD(wParam) & 0x0FFF;
  unsigned i = 1;
  // Works on a copy, so the stored pick can change without disturbing the loop.
  const Pick pick = g_pick ? *g_pick : Pick();
  for (std::size_t j = 0; j < pick.size(); ++j) {
    AcRxClass* cls = classOf(pick.ids[j]);
    if (!cls) continue;
    for (const auto* record : recordsOf(cls)) {
      const std::vector<KvMenuFillFn> fills = record->fills;
      ItemArray items;
      for (auto it = fills.rbegin(); it != fills.rend(); ++it)
        if (*it) (*it)(items, pick.ids[j], pick.markers[j], pick.points[j]);
      for (INT_PTR k = 0; k < items.GetSize(); ++k) {
        const KvCustomMenuItem& item = items[k];
        // Submenu marks and separators got no number when the menu was built.
        if (item.menuType() != 1 || (item.menuFlags() & MF_SEPARATOR)) continue;
        if (i != wanted) {
          ++i;
          continue;
        }
        if (!g_pending.cell) g_pending.cell = new AcDbObjectId;
        *g_pending.cell = pick.ids[j];
        g_pending.marker = pick.markers[j];
        g_pending.point = pick.points[j];
        // The values are copied out because the item goes away with the local array, while the
        // command runs later.
        g_pending.menuFn = item.menuCallbFn();
        g_pending.dblClickFn = nullptr;
        g_pending.data1 = item.menuClientData1();
        g_pending.data2 = item.menuClientData2();
        sendCommand(L"KVMOUSECUSTOMMENUCOMMAND");
        return true;
      }
    }
  }
  // The items changed since the menu was shown: nothing runs.
  return false;
}

// The text must match exactly, including the space at the end, and the English and Portuguese
// prompts are known. Another text counts as busy, so neither menu nor double-click action starts.
bool commandLineIsIdle() {
  CWnd* dock = acedGetAcadDockCmdLine();
  HWND first = dock ? ::GetWindow(dock->m_hWnd, GW_CHILD) : nullptr;
  if (!first) return false;
  wchar_t text[32] = L"";
  GetWindowTextW(first, text, 32);
  return std::wcscmp(text, L"Command: ") == 0 || std::wcscmp(text, L"Comando: ") == 0;
}

// True keeps the message from the host. Each early false hands the click back, so the host's own
// menu or double-click still works when nothing here applies.
bool CustomMouseFilter(MSG* msg) {
  if (!msg) return false;
  if (msg->message == WM_RBUTTONDOWN || msg->message == WM_LBUTTONDBLCLK) {
    CView* view = acedGetAcadDwgView();
    if (!view || msg->hwnd != view->m_hWnd) return false;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db || !KvCommandReactorExists()) return false;
    AcApDocument* doc = acDocManager->document(db);
    if (!doc || !doc->isQuiescent() || !commandLineIsIdle()) return false;
    DocLock lock;
    // The cast keeps the sign, since a coordinate can be negative.
    const int x = static_cast<short>(LOWORD(msg->lParam));
    const int y = static_cast<short>(HIWORD(msg->lParam));
    Pick pick;
    if (!pickUnderCursor(x, y, pick)) return false;
    if (msg->message == WM_RBUTTONDOWN) return showMenu(pick, x, y);
    return doubleClick(pick);
  }
  if (msg->message == WM_COMMAND) {
    // Accepts menu choices sent to the owner window with the mark of kFirstCommand; a nonzero high
    // word means the message is not from a menu.
    if (!g_owner || msg->hwnd != g_owner->m_hWnd || HIWORD(msg->wParam) != 0 ||
        (LOWORD(msg->wParam) & 0xF000) != kFirstCommand)
      return false;
    return menuCommand(msg->wParam);
  }
  return false;
}

}  // namespace

KvCustomMenuItem::KvCustomMenuItem() = default;

// Copies the name itself, so both items can free theirs.
KvCustomMenuItem::KvCustomMenuItem(const KvCustomMenuItem& src)
    : m_type(src.m_type),
      m_flags(src.m_flags),
      m_name(copyOf(src.m_name)),
      m_callback(src.m_callback),
      m_data1(src.m_data1),
      m_data2(src.m_data2) {}

KvCustomMenuItem& KvCustomMenuItem::operator=(const KvCustomMenuItem& src) {
  if (this == &src) return *this;
  setName(src.m_name);
  m_type = src.m_type;
  m_flags = src.m_flags;
  m_callback = src.m_callback;
  m_data1 = src.m_data1;
  m_data2 = src.m_data2;
  return *this;
}

KvCustomMenuItem::~KvCustomMenuItem() { std::free(m_name); }

void KvCustomMenuItem::setName(const wchar_t* name) {
  // Copied before the old name is freed, so an item may be given its own name.
  wchar_t* copy = copyOf(name);
  std::free(m_name);
  m_name = copy;
}

void KvCustomMenuItem::set(unsigned flags, const wchar_t* name, KvMenuItemFn callback,
                           unsigned data1, unsigned data2) {
  m_type = 1;
  // With MF_POPUP set, Windows would take the item's number for a submenu handle.
  m_flags = flags & ~static_cast<unsigned>(MF_POPUP);
  setName(name);
  m_callback = callback;
  m_data1 = data1;
  m_data2 = data2;
}

void KvCustomMenuItem::setToPopUpBegin(const wchar_t* name) {
  m_type = 2;
  setName(name);
  m_data1 = m_data2 = 0;
}

// Flags and callback keep their old values, so readers must look at the type first.
void KvCustomMenuItem::setToPopUpEnd() {
  m_type = 3;
  setName(nullptr);
  m_data1 = m_data2 = 0;
}

// Registering the same function twice for a class has no further effect and still gives eOk. A
// null class is refused.
Acad::ErrorStatus KvAddCustomMenu(AcRxClass* cls, KvMenuFillFn fill) {
  if (!cls) return Acad::eInvalidInput;
  if (!g_menus) g_menus = new std::vector<KvCustomMenuFillFunctionsPerRxClass>;
  for (auto& r : *g_menus)
    if (r.cls == cls) {
      for (KvMenuFillFn f : r.fills)
        if (f == fill) return Acad::eOk;
      r.fills.push_back(fill);
      return Acad::eOk;
    }
  g_menus->push_back({cls, {fill}});
  return Acad::eOk;
}

// Gives eOk when the class has a record, even if the function was not in it. The record stays when
// its last function is removed.
Acad::ErrorStatus KvRemoveCustomMenu(AcRxClass* cls, KvMenuFillFn fill) {
  if (!g_menus) return Acad::eNotApplicable;
  for (auto& r : *g_menus)
    if (r.cls == cls) {
      for (auto it = r.fills.begin(); it != r.fills.end(); ++it)
        if (*it == fill) {
          r.fills.erase(it);
          break;
        }
      return Acad::eOk;
    }
  return Acad::eNotApplicable;
}

// Returns the callback it replaces, so the caller can put it back; null when the class had none.
KvDblClickFn KvSetDblClickCallback(AcRxClass* cls, KvDblClickFn fn) {
  if (!g_dblClicks) g_dblClicks = new std::vector<KvCustomDblClickFunctionsPerRxClass>;
  for (auto& r : *g_dblClicks)
    if (r.cls == cls) {
      KvDblClickFn old = r.fn;
      r.fn = fn;
      return old;
    }
  g_dblClicks->push_back({cls, fn});
  return nullptr;
}

// Does nothing unless a choice is waiting. The id passed to the callback is freed right after the
// call, so the callback must copy it to keep it.
void KvMouseCustomMenuCommand() {
  if (!g_pending.menuFn || !g_pending.cell) return;
  const KvMenuItemFn fn = g_pending.menuFn;
  fn(g_pending.cell, g_pending.marker, g_pending.point, g_pending.data1, g_pending.data2);
  g_pending.menuFn = nullptr;
  freeCell();
}

void KvMouseCustomDblClickCommand() {
  if (!g_pending.dblClickFn || !g_pending.cell) return;
  const KvDblClickFn fn = g_pending.dblClickFn;
  fn(g_pending.cell, g_pending.marker, g_pending.point);
  // Cleared after the call, so running the command again by hand does nothing.
  g_pending.dblClickFn = nullptr;
  freeCell();
}

void InitCustomMenus() {
  // Made before the filter is registered, so the first menu has a place to store its pick.
  if (!g_pick) g_pick = new Pick;
  acedRegisterFilterWinMsg(&CustomMouseFilter);
}

void CloseCustomMenus() {
  // The filter goes first, so no message can reach the data while it is being taken down.
  acedRemoveFilterWinMsg(&CustomMouseFilter);
  if (g_owner) {
    g_owner->DestroyWindow();
    delete g_owner;
    g_owner = nullptr;
  }
  // The id is freed before the reset below, which would otherwise lose the pointer to it.
  freeCell();
  g_pending = Pending();
  delete g_pick;
  g_pick = nullptr;
  delete g_menus;
  // Set to null so that a later registration starts a new list.
  g_menus = nullptr;
  delete g_dblClicks;
  g_dblClicks = nullptr;
}
