// The context-menu and double-click interface: fill functions per class and its ancestors, the
// popup built from a right click, the chosen item run inside its command, double clicks, and
// the kernel monitor list.
#include <functional>

#include "../src/KvMemberCommands.h"
#include "KvObjects18/object/KvObject.h"
#include "ZudiduvaTestSupport.h"
#include "Zudiduva18/KvCustomMenu.h"
#include "ed/AcEdCommandStack.h"
#include "ed/WinMessages.h"
#include "win/Resources.h"

namespace {

struct Call {
  std::wstring what;
  AcDbObjectId id;
  int marker;
  AcGePoint3d point;
  unsigned data1, data2;
};
// Plain function pointers cannot capture anything, so the callbacks report through these globals.
// They outlive a test, and SetUp has to reset them.
std::vector<Call> gCalls;
int gDerivedFills = 0;
bool gShrinks = false;  // the derived class gives its items only once

int itemRuns(const AcDbObjectId* id, int marker, const AcGePoint3d& p, unsigned d1, unsigned d2) {
  gCalls.push_back({L"item", *id, marker, p, d1, d2});
  return 0;
}
// Counts the call before it looks at gShrinks, so the calls that give nothing are counted too.
// With gShrinks set, the first call adds the item; later ones leave the array as it was and return
// 0.
int fillDerived(CArray<KvCustomMenuItem, KvCustomMenuItem>& items, const AcDbObjectId&, int,
                const AcGePoint3d&) {
  ++gDerivedFills;
  if (gShrinks && gDerivedFills > 1) return 0;
  KvCustomMenuItem item;
  item.set(MF_STRING | MF_POPUP, L"&Editar chapa", &itemRuns, 1, 2);
  items.Add(item);
  return 1;
}
int fillBase(CArray<KvCustomMenuItem, KvCustomMenuItem>& items, const AcDbObjectId&, int,
             const AcGePoint3d&) {
  KvCustomMenuItem item;
  item.set(MF_STRING, L"&Propriedades", &itemRuns, 3, 4);
  items.Add(item);
  return 1;
}
int dblA(const AcDbObjectId* id, int marker, const AcGePoint3d& p) {
  gCalls.push_back({L"dblA", *id, marker, p, 0, 0});
  return 0;
}
int dblB(const AcDbObjectId* id, int marker, const AcGePoint3d& p) {
  gCalls.push_back({L"dblB", *id, marker, p, 0, 0});
  return 0;
}

// The popup menus shown, item by item ("32769 &Editar", "---", "Objeto 1 (KvChapa) >", "<"),
// and the item chosen by its text.
std::vector<std::wstring> gMenu;
std::wstring gChoice;
// Goes through the menu depth first and returns the command number of the first entry whose text
// is gChoice, or 0 when none matches. It does not stop at a match, because gMenu has to hold the
// whole menu.
int walk(HMENU menu) {
  int chosen = 0;
  for (int k = 0, n = GetMenuItemCount(menu); k < n; ++k) {
    wchar_t text[256] = L"";
    GetMenuStringW(menu, static_cast<UINT>(k), text, 256, MF_BYPOSITION);
    // Submenus have to be sorted out before the separator test: for them GetMenuState puts the
    // number of entries in the high byte, and 8 entries would read as MF_SEPARATOR (0x800).
    if (HMENU sub = GetSubMenu(menu, k)) {
      gMenu.push_back(std::wstring(text) + L" >");
      if (int id = walk(sub)) chosen = chosen ? chosen : id;
      gMenu.push_back(L"<");
      continue;
    }
    if (GetMenuState(menu, static_cast<UINT>(k), MF_BYPOSITION) & MF_SEPARATOR) {
      gMenu.push_back(L"---");
      continue;
    }
    const UINT id = GetMenuItemID(menu, k);
    gMenu.push_back(std::to_wstring(id) + L" " + text);
    if (!chosen && !gChoice.empty() && gChoice == text) chosen = static_cast<int>(id);
  }
  return chosen;
}

std::wstring gSent;
WNDPROC gFrameProc = nullptr;
// Sits in front of the frame window's own procedure, keeps the text of the last WM_COPYDATA and
// passes every message on, so the window still gets it. cbData counts bytes, hence the division,
// and a terminating null that was sent stays in gSent: the expected texts add one.
LRESULT spy(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COPYDATA) {
    const auto* d = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    gSent.assign(static_cast<const wchar_t*>(d->lpData), d->cbData / sizeof(wchar_t));
  }
  return CallWindowProcW(gFrameProc, w, m, wp, lp);
}

class KvCustomMenuTest : public ZudiduvaTest {
 protected:
  void SetUp() override {
    ZudiduvaTest::SetUp();
    // The module's own member menu is left out: these menus hold only the tests' items.
    KvRemoveCustomMenu(KvObject::desc(), &FillMemberMenu);
    gCalls.clear();
    gMenu.clear();
    gChoice.clear();
    gSent.clear();
    gDerivedFills = 0;
    gShrinks = false;
    kvwin::setPopupMenuAnswer([](HMENU menu) { return walk(menu); });
    HWND frame = kved::mainFrameWindow();
    // Installed once for the whole run. A second call would get spy back as the previous
    // procedure, and spy would then call itself without end.
    if (!gFrameProc)
      gFrameProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&spy)));
  }
  // A right click at a point, then the commands it queued.
  static bool rightClick(const AcGePoint3d& p) {
    // The answer is whether the click was taken, not whether an item ran: the item's function is
    // called only when the queued command runs, so gCalls is filled after that.
    const bool taken = kved::mouseClick(kved::MouseEvent::RightClick, p);
    kved::runQueuedCommands();
    return taken;
  }
};

}  // namespace

TEST_F(KvCustomMenuTest, RegistrationAnswers) {
  EXPECT_EQ(KvRemoveCustomMenu(KvChapa::desc(), &fillDerived), Acad::eNotApplicable);
  EXPECT_EQ(KvAddCustomMenu(nullptr, &fillDerived), Acad::eInvalidInput);
  EXPECT_EQ(KvAddCustomMenu(KvChapa::desc(), &fillDerived), Acad::eOk);
  EXPECT_EQ(KvAddCustomMenu(KvChapa::desc(), &fillDerived), Acad::eOk);
  EXPECT_EQ(KvRemoveCustomMenu(AcDbLine::desc(), &fillDerived), Acad::eNotApplicable);
  EXPECT_EQ(KvRemoveCustomMenu(KvChapa::desc(), &fillBase), Acad::eOk);  // not in it: still eOk
  EXPECT_EQ(KvRemoveCustomMenu(KvChapa::desc(), &fillDerived), Acad::eOk);
  EXPECT_EQ(KvSetDblClickCallback(KvChapa::desc(), &dblA), nullptr);
  EXPECT_EQ(KvSetDblClickCallback(KvChapa::desc(), &dblB), &dblA);
}

TEST_F(KvCustomMenuTest, OneMemberShowsItsClasssItemsThenItsBasesAndRunsTheChoice) {
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  // The ancestor is registered first, yet its item comes second: between classes the order goes
  // from the member's class up to its ancestors, not by time of registration.
  KvAddCustomMenu(KvObject::desc(), &fillBase);
  KvAddCustomMenu(KvChapa::desc(), &fillDerived);
  KvAddCustomMenu(KvChapa::desc(), &fillDerived);  // asked once all the same
  gChoice = L"&Propriedades";
  EXPECT_TRUE(rightClick(AcGePoint3d(500, 5, 0))) << kvwin::toUtf8(said());
  EXPECT_EQ(gMenu,
            (std::vector<std::wstring>{L"32769 &Editar chapa", L"---", L"32770 &Propriedades"}));
  EXPECT_EQ(gSent, std::wstring(L"\x1b\x1b\x10KVMOUSECUSTOMMENUCOMMAND\n") + L'\0');
  ASSERT_EQ(gCalls.size(), 1u) << kvwin::toUtf8(said());
  EXPECT_EQ(gCalls[0].id, m);
  EXPECT_EQ(gCalls[0].data1, 3u);
  EXPECT_EQ(gCalls[0].data2, 4u);
  EXPECT_NEAR(gCalls[0].point.y, 5.0, 1e-6);  // on the picked edge
  EXPECT_NEAR(gCalls[0].point.x, 500.0, 1.0);
  EXPECT_EQ(gDerivedFills, 2);  // building the menu, then decoding the choice
  EXPECT_EQ(said().find(L"shortcut menu"), std::wstring::npos);
}

TEST_F(KvCustomMenuTest, OverlappingMembersGetASubmenuEach) {
  const AcDbObjectId a = plate(AcGePoint3d(0, 0, 0), 1000);
  const AcDbObjectId b = plate(AcGePoint3d(600, -500, 0), 1000, 1.5707963267948966);
  // Where the edge of one (y 5) meets the edge of the other (x 605).
  KvAddCustomMenu(KvChapa::desc(), &fillDerived);
  // Both submenus hold this text, and walk returns the first, 32769. Numbers run on from one
  // submenu to the next, so the number alone tells which member was meant.
  gChoice = L"&Editar chapa";
  EXPECT_TRUE(rightClick(AcGePoint3d(605, 5, 0))) << kvwin::toUtf8(said());
  EXPECT_EQ(gMenu,
            (std::vector<std::wstring>{L"Objeto 1 (KvChapa) >", L"32769 &Editar chapa", L"<",
                                       L"Objeto 2 (KvChapa) >", L"32770 &Editar chapa", L"<"}));
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_TRUE(gCalls[0].id == a || gCalls[0].id == b);
  // A double click on the two is the host's.
  KvSetDblClickCallback(KvChapa::desc(), &dblA);
  EXPECT_FALSE(kved::mouseClick(kved::MouseEvent::DoubleClick, AcGePoint3d(605, 5, 0)));
}

TEST_F(KvCustomMenuTest, WithinAClassTheFunctionRegisteredLastComesFirst) {
  plate(AcGePoint3d(0, 0, 0), 1000);
  KvAddCustomMenu(KvChapa::desc(), &fillDerived);
  KvAddCustomMenu(KvChapa::desc(), &fillBase);
  EXPECT_TRUE(rightClick(AcGePoint3d(500, 5, 0)));
  EXPECT_EQ(gMenu,
            (std::vector<std::wstring>{L"32769 &Propriedades", L"---", L"32770 &Editar chapa"}));
}

TEST_F(KvCustomMenuTest, ItemsGoneSinceTheMenuWasShownRunNothing) {
  plate(AcGePoint3d(0, 0, 0), 1000);
  KvAddCustomMenu(KvChapa::desc(), &fillDerived);
  // The menu is built from the first fill, with one item; the choice 32769 is decoded with a
  // second fill, which gives none. The click is still taken, but no command is sent.
  gShrinks = true;
  gChoice = L"&Editar chapa";
  EXPECT_TRUE(rightClick(AcGePoint3d(500, 5, 0)));
  EXPECT_TRUE(gSent.empty());
  EXPECT_TRUE(gCalls.empty());
}

// Item i carries i as its first data word, so gCalls tells which one ran. The return value is 1
// for 4097 items, so it is no count here.
int fillMany(CArray<KvCustomMenuItem, KvCustomMenuItem>& items, const AcDbObjectId&, int,
             const AcGePoint3d&) {
  for (unsigned i = 1; i <= 4097; ++i) {
    KvCustomMenuItem item;
    item.set(MF_STRING, (L"i" + std::to_wstring(i)).c_str(), &itemRuns, i, 0);
    items.Add(item);
  }
  return 1;
}

// Command numbers have 12 bits: the 4095th item is the last that can be chosen.
TEST_F(KvCustomMenuTest, OnlyTheFirst4095ItemsCanBeChosen) {
  plate(AcGePoint3d(0, 0, 0), 1000);
  KvAddCustomMenu(KvChapa::desc(), &fillMany);
  KvAddCustomMenu(KvChapa::desc(), nullptr);  // gives nothing, breaks nothing
  // The first item is 32769, or 0x8001. Items 4096 and 4097 would be 0x9000 and 0x9001, whose low
  // 12 bits are 0 and 1, so without a limit choosing 4097 could run the first item.
  for (const wchar_t* choice : {L"i4096", L"i4097"}) {
    gChoice = choice;
    rightClick(AcGePoint3d(500, 5, 0));
    EXPECT_TRUE(gCalls.empty()) << kvwin::toUtf8(choice);
  }
  gChoice = L"i4095";
  rightClick(AcGePoint3d(500, 5, 0));
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].data1, 4095u);
}

TEST_F(KvCustomMenuTest, RightClicksAreTheHostsOnEmptySpaceWithoutItemsAndInsideCommands) {
  plate(AcGePoint3d(0, 0, 0), 1000);
  EXPECT_FALSE(rightClick(AcGePoint3d(500, 5, 0)));  // no fill functions
  KvAddCustomMenu(KvChapa::desc(), &fillDerived);
  EXPECT_FALSE(rightClick(AcGePoint3d(5000, 5000, 0)));  // nothing there
  // Static, so that the lambda can use it without a capture. It starts as true, so the check below
  // also fails when the command never ran.
  static bool taken = true;
  acedRegCmds->addCommand(L"KVT_MENU", L"KVTCLICKS", nullptr, 0, [] {
    taken = kved::mouseClick(kved::MouseEvent::RightClick, AcGePoint3d(500, 5, 0));
  });
  run({L"KVTCLICKS"});
  acedRegCmds->removeGroup(L"KVT_MENU");
  EXPECT_FALSE(taken);
  EXPECT_EQ(gDerivedFills, 0);
}

TEST_F(KvCustomMenuTest, DoubleClicksGoByRegistrationOrderAndANullActionTakesTheClick) {
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  // Registered first, so dblA gets the click although KvChapa is the closer class, unlike the
  // menus, which put the closer class first.
  KvSetDblClickCallback(KvObject::desc(), &dblA);
  KvSetDblClickCallback(KvChapa::desc(), &dblB);
  EXPECT_TRUE(kved::mouseClick(kved::MouseEvent::DoubleClick, AcGePoint3d(500, 5, 0)));
  kved::runQueuedCommands();
  EXPECT_EQ(gSent, std::wstring(L"\x1b\x1b\x10KVMOUSECUSTOMDBLCLICKCOMMAND\n") + L'\0');
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].what, L"dblA");
  EXPECT_EQ(gCalls[0].id, m);

  // The null replaces dblA but keeps its place in front of KvChapa's entry: the click is still
  // taken, dblB is not called and the host does not show its properties.
  KvSetDblClickCallback(KvObject::desc(), nullptr);
  kved::clearTranscript();
  EXPECT_TRUE(kved::mouseClick(kved::MouseEvent::DoubleClick, AcGePoint3d(500, 5, 0)));
  kved::runQueuedCommands();
  EXPECT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(said().find(L"the host's properties"), std::wstring::npos);
}

TEST_F(KvCustomMenuTest, AMonitorReachesDocumentsOpenedLater) {
  struct Monitor : AcEdInputPointMonitor {};
  Monitor m;
  KvKernelAddPointMonitor(&m);
  AcApDocument* later = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  const auto& monitors = later->inputPointManager()->monitors();
  EXPECT_NE(std::find(monitors.begin(), monitors.end(), &m), monitors.end());
  // The monitor is a local object, so it has to be taken out before the test ends, or the list
  // would keep a pointer to a dead object.
  KvKernelRemovePointMonitor(&m);
  EXPECT_EQ(std::find(monitors.begin(), monitors.end(), &m), monitors.end());
  EXPECT_EQ(monitors.size(), 1u);  // the module's own
}
