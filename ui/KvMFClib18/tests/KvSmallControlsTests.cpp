// The layer combo box, the list-view helpers, the tab control with its pages, the window
// selector and the resource override.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "../src/KvTemporaryResourceOverride.h"
#include "KvMFClib18/KvLayerComboBox.h"
#include "KvMFClib18/KvListViewUtil.h"
#include "KvMFClib18/KvTabCtrl.h"
#include "KvMFClib18/KvWndSelectComboBox.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Prompts.h"
#include "win/Gdi.h"

namespace {

// Runs the small controls on live windows and checks what they leave behind: items, pixels, child
// order, visibility and counts of data exchange. The fixtures create a parent window first and the
// control as its child. The dialog tests queue scripted input before DoModal and record their
// findings in OnInitDialog and OnOK, because the windows are gone once DoModal returns. Page
// serves both the tab control and the window selector, and its counters are set to zero after
// setup so that only later choices count. The ids 421 and 422 appear again as text in the dialog
// scripts and must change together with these constants.
constexpr int kPage = 410, kPageEdit = 411, kPages = 420, kTab = 421, kSelector = 422;

// Call this before DoModal: the dialog takes its input from the queued lines in order. Old input
// is cleared first, so lines left by an earlier test cannot steer this dialog.
void scriptDialog(const std::vector<std::wstring>& lines) {
  kved::resetDialogSession();
  kved::clearInput();
  for (const std::wstring& l : lines) kved::pushInput(l.c_str());
}

// A page that counts the data it saves and loads.
class Page : public CDialog {
 public:
  int saves = 0, loads = 0;
  // The base is not called, as there is nothing to exchange; UpdateData(TRUE) counts as a save and
  // UpdateData(FALSE) as a load.
  void DoDataExchange(CDataExchange* dx) override { ++(dx->m_bSaveAndValidate ? saves : loads); }
  // Reads the page's own style bit. IsWindowVisible would also depend on the parents, so a chosen
  // page in a hidden parent would count as hidden.
  bool shown() const { return (GetStyle() & WS_VISIBLE) != 0; }
  void open(CWnd* parent) {
    ASSERT_TRUE(Create(kPage, parent));
    // CDialog::OnInitDialog calls UpdateData(FALSE) during Create, which already counts a load, so
    // the counters start again here.
    saves = loads = 0;
  }
};

// The children of a window in z-order.
std::vector<HWND> zOrder(HWND parent) {
  std::vector<HWND> order;
  // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so index 0 is the top of
  // the order.
  for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    order.push_back(h);
  return order;
}

// A window's rectangle in its parent's client coordinates, as left, top, right, bottom.
std::vector<LONG> placeIn(HWND wnd, const CWnd& parent) {
  CRect r;
  ::GetWindowRect(wnd, r);
  // For a rectangle, ScreenToClient converts both corners, so right and bottom are parent
  // coordinates too, not a size.
  parent.ScreenToClient(r);
  return {r.left, r.top, r.right, r.bottom};
}

// A visible popup of the system dialog class #32770 without an owner, used as the parent of the
// controls under test.
class Parent : public CWnd {
 public:
  void create() {
    ASSERT_TRUE(
        CreateEx(0, L"#32770", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
};

// ---------------------------------------------------------------------------------------------

class LayerCombo : public kvtest::Session {
 protected:
  void SetUp() override {
    // The session must be set up first, because addLayer writes to its drawing. The names are
    // added out of order and with mixed case so that the sorting shows.
    Session::SetUp();
    addLayer(L"Beam", 1);
    addLayer(L"axis", 5);
    addLayer(L"Base", 3);
    parent.create();
  }
  void addLayer(const wchar_t* name, int color) {
    AcDbLayerTable* t = nullptr;
    ASSERT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
    auto* r = new AcDbLayerTableRecord;
    r->setName(name);
    AcCmColor c;
    c.setColorIndex(static_cast<Adesk::UInt16>(color));
    r->setColor(c);
    ASSERT_EQ(t->add(r), Acad::eOk);
    // After add the database owns the record, so it is closed and not deleted. Record and table
    // must both be closed, or a later open of the table would meet one still open for writing.
    r->close();
    t->close();
  }
  std::vector<std::wstring> items(CKvLayerComboBox& combo) {
    std::vector<std::wstring> out;
    for (int i = 0; i < combo.GetCount(); ++i) {
      CString s;
      combo.GetLBText(i, s);
      out.push_back(s.GetString());
    }
    return out;
  }
  Parent parent;
};

TEST_F(LayerCombo, ListsLayersInOrdinalOrderWithSwatches) {
  CKvLayerComboBox combo;
  // No fill call follows: creating the window is enough to list the layers. Layer 0 is not added
  // by the fixture; the drawing already has it.
  ASSERT_TRUE(combo.CreateEx(0, L"ComboBoxEx32", L"", WS_CHILD | CBS_DROPDOWNLIST,
                             CRect(0, 0, 100, 100), &parent, 10));
  // Capitals sort before small letters; names with the same first letter by the whole name.
  EXPECT_EQ(items(combo), (std::vector<std::wstring>{L"0", L"Base", L"Beam", L"axis"}));
  for (int p = 0; p < combo.GetCount(); ++p) {
    COMBOBOXEXITEM item{};
    // Image, selected image and item data must all equal the position, so the swatches have to be
    // made in the sorted order of the names and not in the order of the layer table.
    item.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
    item.iItem = p;
    ASSERT_TRUE(combo.GetItem(&item));
    EXPECT_EQ(item.iImage, p);
    EXPECT_EQ(item.iSelectedImage, p);
    EXPECT_EQ(item.lParam, p);
  }
  ASSERT_TRUE(combo.GetImageList());
  EXPECT_EQ(combo.GetImageList()->GetImageCount(), 4);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(*combo.GetImageList(), &cx, &cy);
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 15);
  EXPECT_EQ(combo.GetImageList()->GetBkColor(), CLR_DEFAULT);

  // The search ignores case but needs the whole name: BEAM finds Beam at position 2, after 0 and
  // Base, while the beginning Bea finds nothing.
  wchar_t beam[] = L"BEAM", none[] = L"Bea";
  EXPECT_EQ(combo.findItemIndex(beam), 2);
  EXPECT_EQ(combo.findItemIndex(none), CB_ERR);

  // A refill starts the swatches again: one per layer.
  addLayer(L"Coluna", 2);
  combo.fillLayerList();
  EXPECT_EQ(combo.GetCount(), 5);
  // Five layers give five images; adding to the old list would give 4 + 5 = 9 and shift each image
  // away from its item.
  EXPECT_EQ(combo.GetImageList()->GetImageCount(), 5);

  // Without a drawing to read the list stays as it was.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  combo.fillLayerList();
  EXPECT_EQ(combo.GetCount(), 5);
  // The working database is shared by the whole process, so it is put back before the test ends.
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(LayerCombo, SortKeepsEqualNamesAndSwatchHasABlackFrame) {
  CKvLayerComboBox combo;
  // The array holds pointers to these buffers, so the checks below compare addresses. That tells
  // b1 from b2 although their texts are equal, which is how the order of equal names can be
  // tested.
  wchar_t b1[] = L"b", b2[] = L"b", a[] = L"B", c[] = L"ab";
  AcArray<wchar_t*> names;
  names.append(b1), names.append(c), names.append(b2), names.append(a);
  combo.sortStringArray(names);
  ASSERT_EQ(names.length(), 4);
  EXPECT_EQ(names[0], a);
  EXPECT_EQ(names[1], c);
  EXPECT_EQ(names[2], b1);  // equal names in the order they came
  EXPECT_EQ(names[3], b2);

  HDC screen = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 5, 4);
  combo.setBitmapColor(bitmap, RGB(10, 200, 30));
  // The bitmap is selected only after setBitmapColor has returned, because GDI lets a bitmap be
  // selected into just one device context at a time.
  HGDIOBJ old = SelectObject(screen, bitmap);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      // In the 5 by 4 bitmap the frame is one pixel wide, which leaves x 1 to 3 and y 1 to 2, six
      // pixels, in the given colour.
      bool border = x == 0 || y == 0 || x == 4 || y == 3;
      EXPECT_EQ(GetPixel(screen, x, y), border ? RGB(0, 0, 0) : RGB(10, 200, 30)) << x << "," << y;
    }
  // GDI does not delete a bitmap that is still selected, so the old one goes back in first.
  SelectObject(screen, old);
  DeleteObject(bitmap);
  DeleteDC(screen);
}

// ---------------------------------------------------------------------------------------------

class ListView : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.create();
    ASSERT_TRUE(list.CreateEx(0, L"SysListView32", L"", WS_CHILD | LVS_REPORT,
                              CRect(0, 0, 200, 120), &parent, 20));
    // Both columns start only 10 wide, so the sizing test has to see them grow.
    list.InsertColumn(0, L"Marca", LVCFMT_LEFT, 10);
    list.InsertColumn(1, L"Perfil", LVCFMT_LEFT, 10);
    for (const wchar_t* t : {L"A1", L"A2", L"A3"}) list.InsertItem(list.GetItemCount(), t);
    list.SetItemText(1, 1, L"W 310 x 38,7 com texto longo");
  }
  // The click notification at a point of the list.
  void click(CPoint at) {
    // The notification is built by hand and given straight to the helper. The list itself handles
    // no click, so its selection changes only through the helper.
    NMITEMACTIVATE n{};
    n.hdr.code = NM_CLICK;
    n.hdr.hwndFrom = list.m_hWnd;
    n.ptAction = at;
    listViewNoUnselect(&n.hdr, &list);
  }
  UINT state(int i) { return list.GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED); }
  Parent parent;
  CListCtrl list;
};

TEST_F(ListView, ColumnsFitHeadingsAndTexts) {
  listViewAutoSizeColumns(&list);
  EXPECT_GE(list.GetColumnWidth(0), kvmfc::textWidth(L"Marca"));
  // The second column is measured against its longest item text, which is longer than its heading
  // Perfil.
  EXPECT_GE(list.GetColumnWidth(1), kvmfc::textWidth(L"W 310 x 38,7 com texto longo"));
  // A null list must be accepted; getting past this call is the check.
  listViewAutoSizeColumns(nullptr);
}

TEST_F(ListView, SelectedItemsAreAppended) {
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED);
  CArray<int, int> got;
  // The 7 stands for earlier contents, which the helper must keep.
  got.Add(7);
  listViewGetSelectedItems(&list, got, LVIS_SELECTED);
  listViewGetSelectedItems(&list, got, LVIS_SELECTED | LVIS_FOCUSED);
  // One old entry, then item 0 for the first call, then items 0 and 2 for the second: 1 + 1 + 2 =
  // 4. With two flags in the mask an item needs only one of them, and an item found twice is added
  // twice.
  ASSERT_EQ(got.GetSize(), 4);
  EXPECT_EQ(got[0], 7);
  EXPECT_EQ(got[1], 0);
  EXPECT_EQ(got[2], 0);
  EXPECT_EQ(got[3], 2);
}

TEST_F(ListView, ClickBesideTheItemsKeepsASelection) {
  // Client coordinates in a list 120 high: y 110 lies below the three rows, y 20 on one of them.
  const CPoint beside(5, 110), onRow(5, 20);
  struct Case {
    const char* what;
    CPoint at;
    bool otherSelected;
    UINT afterwards;  // the state of item 1, which has the focus
  } cases[] = {
      {"beside the items: the focused item is selected again", beside, false,
       LVIS_SELECTED | LVIS_FOCUSED},
      {"on an item: nothing", onRow, false, LVIS_FOCUSED},
      {"another item still selected: nothing", beside, true, LVIS_FOCUSED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Index -1 applies the change to every item, so no case inherits the state of the one before.
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Only the selected bit is cleared and the focus stays on item 1, the state in which a click
    // on empty space leaves a list.
    list.SetItemState(1, 0, LVIS_SELECTED);  // just deselected
    if (c.otherSelected) list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    click(c.at);
    EXPECT_EQ(state(1), c.afterwards);
  }
  // Without a focused item nothing is selected; without a list nothing happens.
  list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  click(beside);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
  NMITEMACTIVATE n{};
  listViewNoUnselect(&n.hdr, nullptr);
}

// ---------------------------------------------------------------------------------------------

// The flags are for derived tabs to set.
class SavingTabs : public CKvTabCtrl {
 public:
  void setFlags(int update, int save) { updateOnShow = update, saveOnHide = save; }
};

class Tabs : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.create();
    ASSERT_TRUE(tabs.CreateEx(0, L"SysTabControl32", L"", WS_CHILD | WS_VISIBLE,
                              CRect(10, 10, 210, 130), &parent, kTab));
    for (const wchar_t* t : {L"Geral", L"Furos", L"Lista"}) tabs.InsertItem(tabs.GetItemCount(), t);
    // The pages are opened under a second parent so that the test can see setItemDlg move them to
    // the parent of the tabs.
    other.create();
    for (Page& p : pages) p.open(&other);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(tabs.setItemDlg(i, &pages[i]), 1);
    tabs.Fit();
    // Clears whatever setItemDlg and Fit may have counted, so the tests see only the exchanges of
    // their own tab changes.
    for (Page& p : pages) p.saves = p.loads = 0;
  }
  std::vector<bool> shown() { return {pages[0].shown(), pages[1].shown(), pages[2].shown()}; }
  // Members are destroyed in reverse order, so the pages and the tabs go before the parent windows
  // declared ahead of them.
  Parent parent, other;
  SavingTabs tabs;
  Page pages[3];
};

TEST_F(Tabs, PagesFollowTheTabs) {
  Page stray;
  // With three tabs the valid positions are 0 to 2; 3 and -1 are the nearest ones outside, and
  // both are refused with 0.
  EXPECT_EQ(tabs.setItemDlg(3, &stray), 0);
  EXPECT_EQ(tabs.setItemDlg(-1, &stray), 0);
  EXPECT_EQ(tabs.getItemDlg(3), nullptr);
  EXPECT_EQ(pages[1].GetParent(), &parent);  // moved beside the tabs

  // Fit: child pages on the display area, after the tabs in order, the chosen one shown.
  CRect area;
  tabs.GetClientRect(area);
  // AdjustRect(FALSE) cuts the tab row and margins off the client rectangle. The result is
  // relative to the tab control, which lies at 10, 10 in its parent, hence the offset that
  // follows.
  tabs.AdjustRect(FALSE, area);
  area.OffsetRect(10, 10);
  for (Page& p : pages) {
    // The mask also names WS_POPUP and WS_BORDER, so the comparison fails if a page keeps either
    // of them.
    EXPECT_EQ(p.GetStyle() & (WS_CHILD | WS_TABSTOP | WS_POPUP | WS_BORDER), WS_CHILD | WS_TABSTOP);
    EXPECT_EQ(placeIn(p.m_hWnd, parent),
              (std::vector<LONG>{area.left, area.top, area.right, area.bottom}));
  }
  EXPECT_EQ(zOrder(parent.m_hWnd),
            (std::vector<HWND>{tabs.m_hWnd, pages[0].m_hWnd, pages[1].m_hWnd, pages[2].m_hWnd}));
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));

  // Chosen by the user, and set by the program: the new page is shown and has the focus.
  ASSERT_TRUE(kvmfc::chooseTab(tabs.m_hWnd, 2));
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(CWnd::GetFocus(), &pages[2]);
  // A Windows tab control sends no TCN_SELCHANGE when the program sets the selection, so the page
  // change has to happen within SetCurSel too.
  tabs.SetCurSel(1);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(CWnd::GetFocus(), &pages[1]);
  // Without the flags no data moves.
  for (Page& p : pages) EXPECT_EQ(p.saves + p.loads, 0);

  // Deleting the second tab takes its page; an insert past the end appends a tab without one.
  tabs.DeleteItem(1);
  EXPECT_EQ(tabs.getItemDlg(0), &pages[0]);
  EXPECT_EQ(tabs.getItemDlg(1), &pages[2]);
  EXPECT_EQ(tabs.getItemDlg(2), nullptr);
  EXPECT_EQ(tabs.InsertItem(10, L"Nova"), 2);
  EXPECT_EQ(tabs.getItemDlg(2), nullptr);
  // The page that lost its tab is still a live window and can be given to a new one.
  EXPECT_EQ(tabs.setItemDlg(2, &pages[1]), 1);
  tabs.InsertItem(0, L"Primeira");
  EXPECT_EQ(tabs.getItemDlg(0), nullptr);
  EXPECT_EQ(tabs.getItemDlg(3), &pages[1]);
  tabs.DeleteAllItems();
  EXPECT_EQ(tabs.getItemDlg(0), nullptr);
}

TEST_F(Tabs, FlagsSaveTheLeftPageAndLoadTheShownOne) {
  tabs.setFlags(1, 1);
  // Going from tab 0 to tab 1 saves page 0 once and loads page 1 once; page 2 takes no part.
  ASSERT_TRUE(kvmfc::chooseTab(tabs.m_hWnd, 1));
  EXPECT_EQ(pages[0].saves, 1);
  EXPECT_EQ(pages[0].loads, 0);
  EXPECT_EQ(pages[1].loads, 1);
  EXPECT_EQ(pages[1].saves, 0);
  EXPECT_EQ(pages[2].saves + pages[2].loads, 0);
}

// Tabs in a dialog, chosen by the scripted user.
class TabsDialog : public CDialog {
 public:
  TabsDialog() : CDialog(kPages) {}
  SavingTabs tabs;
  Page pages[3];
  std::vector<bool> shownAtEnd;
  std::vector<int> savesAtEnd, loadsAtEnd;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The control comes from the dialog template, so it must be attached here before tabs can be
    // inserted through the object.
    tabs.SubclassDlgItem(kTab, this);
    tabs.setFlags(1, 1);
    for (int i = 0; i < 3; ++i) {
      tabs.InsertItem(i, L"Aba");
      pages[i].open(this);
      tabs.setItemDlg(i, &pages[i]);
    }
    tabs.Fit();
    for (Page& p : pages) p.saves = p.loads = 0;
    return TRUE;
  }
  void OnOK() override {
    // The state is taken before the base call, which ends the dialog.
    for (Page& p : pages)
      shownAtEnd.push_back(p.shown()), savesAtEnd.push_back(p.saves), loadsAtEnd.push_back(p.loads);
    CDialog::OnOK();
  }
};

TEST(TabsInADialog, TheChosenTabShowsItsPage) {
  // The picks go from tab 0 to 2 and then to 1. The first saves page 0 and loads page 2, the
  // second saves page 2 and loads page 1, which gives saves 1, 0, 1 and loads 0, 1, 1.
  scriptDialog({L"{dialog pick 421 2}", L"{dialog pick 421 1}", L"{dialog ok}"});
  TabsDialog d;
  ASSERT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.shownAtEnd, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(d.savesAtEnd, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(d.loadsAtEnd, (std::vector<int>{0, 1, 1}));
}

// ---------------------------------------------------------------------------------------------

// Three pages behind a window selector; the dialog hears of each change too.
class SelectorDialog : public CDialog {
 public:
  SelectorDialog() : CDialog(kPages) {}
  CKvWndSelectComboBox selector;
  Page pages[3];
  std::vector<bool> shownAtStart, shownAtEnd;
  std::vector<int> savesAtEnd, loadsAtEnd;
  std::vector<long> orderAtStart;
  std::vector<LONG> placeAtStart;
  int changesHeard = 0;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    selector.SubclassDlgItem(kSelector, this);
    CRect target(10, 160, 210, 190);
    // The target is set before any window is added, so each one has to be placed as it is added.
    selector.SetTargetRect(&target);
    const wchar_t* names[] = {L"Um", L"Dois", L"Tres"};
    for (int i = 0; i < 3; ++i) {
      pages[i].open(this);
      selector.AddWindow(names[i], &pages[i]);
    }
    shownAtStart = shown();
    // Where the selector and its windows lie among the dialog's children.
    std::vector<HWND> order = zOrder(m_hWnd);
    for (HWND h : {selector.m_hWnd, pages[0].m_hWnd, pages[1].m_hWnd, pages[2].m_hWnd})
      orderAtStart.push_back(std::find(order.begin(), order.end(), h) - order.begin());
    // Page 2 is hidden at this point; its place shows that hidden windows are moved to the target
    // as well.
    placeAtStart = placeIn(pages[2].m_hWnd, *this);
    for (Page& p : pages) p.saves = p.loads = 0;
    return TRUE;
  }
  void OnOK() override {
    shownAtEnd = shown();
    for (Page& p : pages) savesAtEnd.push_back(p.saves), loadsAtEnd.push_back(p.loads);
    CDialog::OnOK();
  }
  // Counts the same notification the selector acts on, which shows that the selector still lets it
  // through to its parent.
  void OnChange() { ++changesHeard; }
  std::vector<bool> shown() { return {pages[0].shown(), pages[1].shown(), pages[2].shown()}; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SelectorDialog, CDialog)
ON_CBN_SELCHANGE(kSelector, OnChange)
END_MESSAGE_MAP()

TEST(WndSelect, ChoosingTheThirdSwapsItWithTheFirst) {
  scriptDialog({L"{dialog pick 422 2}", L"{dialog ok}"});
  SelectorDialog d;
  ASSERT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.shownAtStart, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(d.placeAtStart, (std::vector<LONG>{10, 160, 210, 190}));
  // The windows lie after the selector, in the order of their items.
  const long s = d.orderAtStart[0];
  // Only the distance from the selector is fixed, since the dialog may have other children before
  // it.
  EXPECT_EQ(d.orderAtStart, (std::vector<long>{s, s + 1, s + 2, s + 3}));

  EXPECT_EQ(d.shownAtEnd, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(d.savesAtEnd, (std::vector<int>{1, 0, 0}));  // the hidden one was not shown
  EXPECT_EQ(d.loadsAtEnd, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(d.changesHeard, 1);
}

TEST(WndSelect, RefusalsAndTargets) {
  Parent parent;
  parent.create();
  CKvWndSelectComboBox selector;
  Page page;
  page.open(&parent);
  EXPECT_EQ(selector.AddWindow(L"Sem janela", &page), 0);  // no combo box yet
  ASSERT_TRUE(selector.CreateEx(0, L"ComboBox", L"", WS_CHILD | CBS_DROPDOWNLIST,
                                CRect(0, 0, 80, 60), &parent, kSelector));
  EXPECT_EQ(selector.AddWindow(L"Nada", nullptr), 0);
  // The list is still empty, so position 5 does not exist and the page must not be taken.
  EXPECT_EQ(selector.InsertWindow(5, L"Longe", &page), 0);  // no such position
  EXPECT_EQ(selector.AddWindow(L"Pagina", &page), 1);
  EXPECT_TRUE(page.shown());

  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, L"Static", L"", WS_CHILD, CRect(30, 40, 130, 90), &parent, 5));
  // Takes the place of another window as the target: the frame's 30, 40, 130, 90 in the parent
  // becomes the page's.
  selector.SetTargetRect(&frame);
  EXPECT_EQ(placeIn(page.m_hWnd, parent), (std::vector<LONG>{30, 40, 130, 90}));
  // The casts choose between the overloads, as a bare nullptr would fit more than one. A null
  // window leaves the earlier target in force.
  selector.SetTargetRect(static_cast<HWND>(nullptr));
  selector.SetTargetRect(static_cast<CWnd*>(nullptr));
  EXPECT_EQ(placeIn(page.m_hWnd, parent), (std::vector<LONG>{30, 40, 130, 90}));

  // With nothing chosen a change does nothing.
  selector.SetCurSel(-1);
  page.saves = page.loads = 0;
  // Setting the selection from the program sends no CBN_SELCHANGE, so the handler is called
  // directly; FALSE tells that it changed nothing.
  EXPECT_FALSE(selector.OnSelchange());
  EXPECT_EQ(page.saves + page.loads, 0);
}

// ---------------------------------------------------------------------------------------------

TEST(ResourceOverride, ClearsBothHandlesForItsLifetime) {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  HINSTANCE program = state->m_hCurrentInstanceHandle;
  // A made-up value that is only stored and compared here; it differs from the program's handle,
  // so mixing up the two on restore would show.
  HINSTANCE other = reinterpret_cast<HINSTANCE>(0x1230);
  AfxSetResourceHandle(other);
  {
    // The handles are cleared by the constructor and put back by the destructor at the closing
    // brace, so the checks on the cleared state must stay inside this block.
    CTemporaryResourceOverride scoped;
    EXPECT_EQ(state->m_hCurrentInstanceHandle, nullptr);
    EXPECT_EQ(state->m_hCurrentResourceHandle, nullptr);
    // Templates are then found along the chain, here in the program itself.
    EXPECT_NE(AfxFindResourceHandle(MAKEINTRESOURCE(kPage), RT_DIALOG), nullptr);
  }
  EXPECT_EQ(state->m_hCurrentInstanceHandle, program);
  EXPECT_EQ(AfxGetResourceHandle(), other);
  // The handle outlives the test, so the made-up value is removed before other code looks for
  // resources through it.
  AfxSetResourceHandle(nullptr);
}

}  // namespace
