/*
 * Checks list boxes, list views, grids, pictures, menus and common controls, some driven by a
 * script and some called directly. ListDialog holds a list box, a list view, a grid and a picture;
 * script() queues dialog actions, DoModal plays them, and the handlers append what reaches them to
 * seen. OnOK copies the controls' contents into fields, since the windows are gone once DoModal
 * returns. The tests then compare those fields, the count of refused actions and the transcript.
 * Later tests use a grid without a dialog, or attach control objects to windows under a plain
 * parent and detach them before destroying it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "DialogScript.h"

namespace {

constexpr int kListDialog = 200, kList = 2001, kView = 2002, kGrid = 2003, kPicture = 2004;
constexpr UINT kShowProfiles = 32778;

// A grid that records each finished cell edit after the grid's own handling.
class RecordingGrid : public CGridCtrl {
 public:
  std::vector<std::wstring> edits;

 protected:
  void OnEndEditCell(int row, int col, CString text) override {
    CGridCtrl::OnEndEditCell(row, col, text);
    edits.push_back(std::to_wstring(row) + L"," + std::to_wstring(col) + L" " + text.GetString());
  }
};

// A picture that records the mouse messages reaching it, with the keys they carry.
class MousePicture : public CStatic {
 public:
  std::vector<std::wstring> seen;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    static const std::map<UINT, const wchar_t*> names = {
        {WM_LBUTTONDOWN, L"L"},    {WM_RBUTTONDOWN, L"R"},    {WM_MBUTTONDOWN, L"M"},
        {WM_LBUTTONDBLCLK, L"L2"}, {WM_RBUTTONDBLCLK, L"R2"}, {WM_MBUTTONDBLCLK, L"M2"}};
    // Messages outside the map go by unrecorded; all of them, recorded or not, still reach
    // CStatic.
    auto n = names.find(msg);
    if (n != names.end())
      seen.push_back(std::wstring(n->second) + (w & MK_SHIFT ? L"+shift" : L""));
    return CStatic::WindowProc(msg, w, l);
  }
};

class ListDialog : public CDialog {
 public:
  ListDialog() : CDialog(kListDialog) {}
  CListBox list;
  CListCtrl view;
  RecordingGrid grid;
  MousePicture picture;
  bool refuseLabels = false;
  std::vector<std::wstring> seen;
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kList, list);
    DDX_Control(dx, kView, view);
    DDX_Control(dx, kGrid, grid);
    DDX_Control(dx, kPicture, picture);
  }
  BOOL OnInitDialog() override {
    // The base call runs DoDataExchange, which attaches the members, so it must come before they
    // are filled.
    CDialog::OnInitDialog();
    // Added out of order: the box sorts them itself, while the view below keeps the order of
    // insertion, so "C 100" is entry 0 here and row 1 there.
    for (const wchar_t* s : {L"W 310", L"C 100", L"L 50"}) list.AddString(s);
    view.InsertColumn(0, L"Perfil");
    view.InsertColumn(1, L"Peso");
    for (const wchar_t* s : {L"W 310", L"C 100"}) view.InsertItem(view.GetItemCount(), s);
    view.SetItemText(1, 1, L"10.6");
    grid.SetRowCount(3);
    grid.SetColumnCount(2);
    // Row 0 becomes a heading: SetItemText may still write it, but a cell edit is refused.
    grid.SetFixedRowCount(1);
    grid.SetItemText(0, 0, L"Marca");
    return TRUE;
  }
  // The menu item toggles its check mark.
  void OnShowProfiles() {
    HMENU bar = ::GetMenu(m_hWnd);
    bool on = GetMenuState(bar, kShowProfiles, MF_BYCOMMAND) & MF_CHECKED;
    CheckMenuItem(bar, kShowProfiles, MF_BYCOMMAND | (on ? MF_UNCHECKED : MF_CHECKED));
  }
  void OnListSel() { seen.push_back(L"sel " + std::to_wstring(list.GetCurSel())); }
  void OnListDbl() { seen.push_back(L"dbl " + std::to_wstring(list.GetCurSel())); }
  // The result decides the edit: TRUE lets the view take the new text, FALSE keeps the old. The
  // entry is recorded either way, before the answer.
  void OnEndLabel(NMHDR* h, LRESULT* r) {
    auto* d = reinterpret_cast<NMLVDISPINFO*>(h);
    seen.push_back(L"label " + std::to_wstring(d->item.iItem) + L" " + d->item.pszText);
    *r = refuseLabels ? FALSE : TRUE;
  }
  void OnViewClick(NMHDR* h, LRESULT*) { seen.push_back(code(h, L"click")); }
  void OnViewDbl(NMHDR* h, LRESULT*) { seen.push_back(code(h, L"dblclk")); }
  void OnViewRight(NMHDR* h, LRESULT*) { seen.push_back(code(h, L"rclick")); }
  void OnViewKey(NMHDR* h, LRESULT*) {
    seen.push_back(L"key " + std::to_wstring(reinterpret_cast<NMLVKEYDOWN*>(h)->wVKey));
  }
  static std::wstring code(NMHDR* h, const wchar_t* what) {
    return what + (L" " + std::to_wstring(reinterpret_cast<NMITEMACTIVATE*>(h)->iItem));
  }
  // What the controls hold as the dialog ends.
  CString listText;
  std::wstring label, cell;
  void OnOK() override {
    if (list.GetCurSel() >= 0) list.GetText(list.GetCurSel(), listText);
    label = view.GetItemText(1, 0).GetString();
    cell = grid.GetItemText(2, 1).GetString();
    CDialog::OnOK();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListDialog, CDialog)
ON_LBN_SELCHANGE(kList, OnListSel)
ON_LBN_DBLCLK(kList, OnListDbl)
ON_NOTIFY(LVN_ENDLABELEDIT, kView, OnEndLabel)
ON_NOTIFY(NM_CLICK, kView, OnViewClick)
ON_NOTIFY(NM_DBLCLK, kView, OnViewDbl)
ON_NOTIFY(NM_RCLICK, kView, OnViewRight)
ON_NOTIFY(LVN_KEYDOWN, kView, OnViewKey)
ON_COMMAND(kShowProfiles, OnShowProfiles)
END_MESSAGE_MAP()

TEST(Lists, LabelEditReachesEndLabelEditAndPicksNotify) {
  // Both runs expect the same notifications, as the label handler is asked either way; only the
  // text left in row 1 differs: "C 150" when accepted, "C 100" when refused.
  struct Case {
    bool refuse;
    const wchar_t* label;
  } cases[] = {{false, L"C 150"}, {true, L"C 100"}};
  for (const Case& c : cases) {
    // Entries can be named by index or by text, and case does not matter: "w 310" finds row 0, "l
    // 50" the box's entry 1. Everything after the row number of an edit is the new label, spaces
    // included.
    script({L"{dialog edit 2002 1 C 150}", L"{dialog pick 2002 1 double}",
            L"{dialog pick 2002 \"w 310\" right}", L"{dialog pick 2001 l 50 double}",
            L"{dialog ok}"});
    ListDialog d;
    d.refuseLabels = c.refuse;
    kved::clearTranscript();
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.label, c.label);
    EXPECT_EQ(kved::refusedDialogActions(), 0) << kved::transcript();
    // The sorted list box holds "C 100", "L 50", "W 310"; an unquoted text picks by text.
    EXPECT_EQ(std::wstring(d.listText.GetString()), L"L 50");
    // In the view a double pick arrives as a click and then a double click, and a right pick as a
    // click and then a right click; the list box sends a selection change before its double click.
    EXPECT_EQ((std::vector<std::wstring>{L"label 1 C 150", L"click 1", L"dblclk 1", L"click 0",
                                         L"rclick 0", L"sel 1", L"dbl 1"}),
              d.seen);
  }
}

TEST(Lists, KeysReachTheListsParentThenMoveItsFocus) {
  // Two rows: the first arrow focuses row 0, a row stops at either end, End goes to the last.
  script({L"{dialog key 2002 down}", L"{dialog key 2002 DOWN 3}", L"{dialog key 2002 up}",
          L"{dialog key 2002 end}", L"{dialog key 2002 nada}", L"{dialog key 2002}",
          L"{dialog key 2002 \"up\"}", L"{dialog ok}"});
  // Reads the view before the dialog ends. The fields start at -2 because GetNextItem answers -1
  // for no row, so a value never set cannot pass for that answer.
  struct Probe : ListDialog {
    int focused = -2, selected = -2, second = -2;
    void OnOK() override {
      focused = view.GetNextItem(-1, LVNI_FOCUSED);
      selected = view.GetNextItem(-1, LVNI_SELECTED);
      second = view.GetNextItem(selected, LVNI_SELECTED);
      ListDialog::OnOK();
    }
  } p;
  kved::clearTranscript();
  EXPECT_EQ(p.DoModal(), IDOK);
  // One entry for each key press, even when the focus cannot move: the rows go 0, then 1, 1, 1,
  // then 0 for up (38), then 1 for end (35).
  EXPECT_EQ(
      (std::vector<std::wstring>{L"key 40", L"key 40", L"key 40", L"key 40", L"key 38", L"key 35"}),
      p.seen);
  EXPECT_EQ(p.focused, 1);
  EXPECT_EQ(p.selected, 1);
  EXPECT_EQ(p.second, -1);  // the selection moved with the focus
  // An unknown name, a missing key and a quoted one; none of them sent a key.
  EXPECT_EQ(kved::refusedDialogActions(), 3) << kved::transcript();
  EXPECT_NE(kved::transcript().find(L"no key nada"), std::wstring::npos) << kved::transcript();
  EXPECT_NE(kved::transcript().find(L"entry 0"), std::wstring::npos);
}

TEST(Lists, RefusedListActionsLeaveTheDialogAsItWas) {
  // In turn: a row past the end, a text no row has, an entry neither index nor text can find, a
  // fixed cell, a row past the grid's three, and a control that is no grid.
  script({L"{dialog edit 2002 7 x}", L"{dialog pick 2002 nada}", L"{dialog pick 2001 9}",
          L"{dialog cell 2003 0 0 x}", L"{dialog cell 2003 5 0 x}", L"{dialog cell 2001 1 1 x}",
          L"{dialog ok}"});
  ListDialog d;
  kved::clearTranscript();
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(kved::refusedDialogActions(), 6) << kved::transcript();
  EXPECT_TRUE(d.grid.edits.empty());
  EXPECT_EQ(d.grid.GetItemText(0, 0), L"Marca");  // the fixed heading refused the edit
  EXPECT_NE(kved::transcript().find(L"cell 0,0 cannot be edited"), std::wstring::npos);
  EXPECT_TRUE(d.seen.empty());
}

TEST(Lists, GridEditCallsTheOverrideWithRowColumnAndText) {
  script({L"{dialog cell 2003 2 1 12,5 kg}", L"{dialog ok}"});
  ListDialog d;
  kved::clearTranscript();
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.grid.edits, std::vector<std::wstring>{L"2,1 12,5 kg"});
  EXPECT_EQ(d.cell, L"12,5 kg");
  EXPECT_NE(kved::transcript().find(L"cell \"12,5 kg\""), std::wstring::npos);
}

TEST(Lists, MenuItemsAndMouseClicksAsTheUserMakesThem) {
  script({L"{dialog menu 32778}", L"{dialog menu 32779}", L"{dialog menu 4711}",
          L"{dialog click 2004}", L"{dialog click 2004 right shift}",
          L"{dialog click 2004 middle double}", L"{dialog ok}"});
  kved::clearTranscript();
  UINT checkAtOk = 0;
  // The menu goes with the window, so its state is taken in OnOK, through a pointer to a variable
  // outside the dialog.
  struct Probe : ListDialog {
    UINT* check = nullptr;
    void OnOK() override {
      *check = GetMenuState(::GetMenu(m_hWnd), kShowProfiles, MF_BYCOMMAND) & MF_CHECKED;
      ListDialog::OnOK();
    }
  } p;
  p.check = &checkAtOk;
  EXPECT_EQ(p.DoModal(), IDOK);
  EXPECT_EQ(checkAtOk, MF_CHECKED);            // the check mark set by the menu item
  EXPECT_EQ(kved::refusedDialogActions(), 2);  // the grayed item and the missing one
  EXPECT_NE(kved::transcript().find(L"menu item 32779 is grayed"), std::wstring::npos);
  EXPECT_NE(kved::transcript().find(L"no menu item 4711"), std::wstring::npos);
  EXPECT_EQ((std::vector<std::wstring>{L"L", L"R+shift", L"M", L"M2"}), p.picture.seen);
}

TEST(Lists, GridShapeAndRanges) {
  CGridCtrl g(3, 3, 1, 1);
  // Each cell holds r * 3 + c, so a value tells where it came from: 6 belongs at row 2, column 0.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) g.SetItemText(r, c, std::to_wstring(r * 3 + c).c_str());
  // Both corners are included: (1, 1) to (2, 2) is four cells, and column 0 keeps its 3.
  g.ClearCells(1, 1, 2, 2);
  EXPECT_EQ(g.GetItemText(1, 0), L"3");
  EXPECT_EQ(g.GetItemText(2, 2), L"");
  g.SetColumnCount(2);  // each row keeps its first columns
  EXPECT_EQ(g.GetItemText(2, 0), L"6");
  EXPECT_EQ(g.GetItemText(0, 1), L"1");
  EXPECT_EQ(g.GetItemText(0, 2), L"");  // outside: empty, never a crash
  EXPECT_FALSE(g.SetItemText(9, 0, L"x"));
  EXPECT_FALSE(g.EditCell(0, 1, L"x"));  // fixed row
  EXPECT_TRUE(g.EditCell(1, 1, L"x"));
  EXPECT_EQ(g.GetFocusCell().y, 1);
  g.SetItemText(2, 1, L"um texto mais longo");
  g.AutoSizeColumns();
  EXPECT_GT(g.GetColumnWidth(1), g.GetColumnWidth(0));
}

TEST(Lists, ListControlAutosizeHitTestAndSelection) {
  // The window classes must be registered before CreateWindowExW can find them by name.
  kvmfc::registerControlClasses();
  HWND parent =
      CreateWindowExW(0, L"#32770", L"", 0, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  CListCtrl v;
  v.Attach(CreateWindowExW(0, L"SysListView32", L"", LVS_REPORT | LVS_SINGLESEL | WS_CHILD, 0, 0,
                           300, 100, parent, nullptr, nullptr, nullptr));
  v.InsertColumn(0, L"Perfil", LVCFMT_LEFT, 40);
  v.InsertColumn(1, L"Comprimento total", LVCFMT_LEFT, 40);
  for (const wchar_t* s : {L"W", L"W 310 x 21", L"C"}) v.InsertItem(v.GetItemCount(), s);
  v.SetItemText(0, 1, L"12");
  v.SetColumnWidth(0, LVSCW_AUTOSIZE);
  v.SetColumnWidth(1, LVSCW_AUTOSIZE);
  int byRows = v.GetColumnWidth(1);
  v.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
  // Fitting to the rows takes the widest cell text plus 12 and leaves the heading out.
  EXPECT_EQ(v.GetColumnWidth(0), kvmfc::textWidth(L"W 310 x 21") + 12);
  EXPECT_GT(v.GetColumnWidth(1), byRows);  // the heading is wider than "12"
  EXPECT_GT(kvmfc::textWidth(L"WW"), kvmfc::textWidth(L"W"));

  // The points fit a heading 16 high and rows of 14: y = 34 falls in row 1, which covers 30 to 43,
  // and y = 16 + 14 * 3 = 58 is the first below the three rows. The second point uses the width of
  // column 0, so the autosizing has to come first.
  struct Hit {
    POINT pt;
    int item, sub;
  } hits[] = {{{5, 20}, 0, 0},
              {{v.GetColumnWidth(0) + 3, 20 + 14}, 1, 1},
              {{5, 5}, -1, 0},
              {{5, 16 + 14 * 3}, -1, 0}};
  for (const Hit& h : hits) {
    LVHITTESTINFO info{};
    info.pt = h.pt;
    EXPECT_EQ(v.SubItemHitTest(&info), h.item);
    EXPECT_EQ(info.iItem, h.item);
    EXPECT_EQ(info.iSubItem, h.sub);
  }

  v.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  v.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);  // single selection: 0 is cleared
  EXPECT_EQ(v.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(v.GetNextItem(2, LVNI_SELECTED), -1);
  // Later rows move up, so "C" goes from row 2 to row 1; a row that is not there reads as empty.
  EXPECT_TRUE(v.DeleteItem(1));
  EXPECT_EQ(v.GetItemText(1, 0), L"C");
  EXPECT_EQ(v.GetItemText(5, 0), L"");
  // Detaching first leaves the window to its parent; otherwise v would still hold the handle after
  // it is destroyed.
  v.Detach();
  DestroyWindow(parent);
}

}  // namespace

namespace {

TEST(Bars, ProgressSliderAndImageList) {
  kvmfc::registerControlClasses();
  HWND parent =
      CreateWindowExW(0, L"#32770", L"", 0, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  auto child = [&](const wchar_t* cls) {
    return CreateWindowExW(0, cls, L"", WS_CHILD, 0, 0, 100, 20, parent, nullptr, nullptr, nullptr);
  };
  CProgressCtrl progress;
  progress.Attach(child(L"msctls_progress32"));
  progress.SetRange32(0, 30);
  progress.SetStep(10);
  std::vector<int> steps;
  // The comma operator steps first and then reads the position. 30 is still in range; the next
  // step would give 40 and goes back to the lower limit.
  for (int k = 0; k < 4; ++k) steps.push_back((progress.StepIt(), progress.GetPos()));
  EXPECT_EQ((std::vector<int>{10, 20, 30, 0}), steps);  // past the end it starts again
  EXPECT_EQ(progress.SetPos(99), 0);
  EXPECT_EQ(progress.GetPos(), 30);
  CSliderCtrl slider;
  slider.Attach(child(L"msctls_trackbar32"));
  slider.SetRange(1, 10);
  slider.SetPos(-4);
  EXPECT_EQ(slider.GetPos(), 1);
  EXPECT_EQ(slider.GetRangeMax(), 10);

  CImageList images;
  ASSERT_TRUE(images.Create(16, 15, ILC_MASK | ILC_COLORDDB, 1, 1));
  // A static lies inside the module itself, so its address leads to the module whose resources are
  // loaded; a local on the stack would not.
  static const int inThisModule = 0;
  HINSTANCE module = kvwin::moduleOf(&inThisModule);
  EXPECT_EQ(images.Add(LoadBitmapW(module, MAKEINTRESOURCEW(300)), RGB(255, 255, 255)), 0);
  // The icon lands at index 3, so the bitmap before it was cut into three images, 0, 1 and 2, each
  // 16 pixels wide.
  EXPECT_EQ(images.Add(LoadIconW(module, MAKEINTRESOURCEW(301))), 3);
  EXPECT_EQ(images.Add(LoadBitmapW(module, MAKEINTRESOURCEW(999)), RGB(255, 255, 255)), -1);
  EXPECT_EQ(images.GetImageCount(), 4);
  EXPECT_TRUE(images.Remove(0));
  EXPECT_EQ(images.GetImageCount(), 3);
  // Drawn transparently until a colour is given; each change hands back the one before.
  EXPECT_EQ(images.GetBkColor(), CLR_NONE);
  EXPECT_EQ(images.SetBkColor(RGB(1, 2, 3)), CLR_NONE);
  EXPECT_EQ(images.SetBkColor(CLR_NONE), RGB(1, 2, 3));
  EXPECT_EQ(images.GetBkColor(), CLR_NONE);
  CImageList unmade;
  EXPECT_EQ(unmade.SetBkColor(RGB(1, 2, 3)), CLR_NONE);

  CComboBoxEx profiles;
  profiles.Attach(child(L"ComboBoxEx32"));
  profiles.SetImageList(&images);
  for (int k = 0; k < 2; ++k) {
    std::wstring t = k ? L"W 310" : L"C 100";
    COMBOBOXEXITEMW it{};
    it.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_LPARAM;
    it.iItem = 0;  // each in front
    it.pszText = t.data();
    it.iImage = k + 1;
    it.lParam = 40 + k;
    EXPECT_EQ(profiles.InsertItem(&it), 0);
  }
  wchar_t text[16] = {};
  COMBOBOXEXITEMW got{};
  got.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
  // Both entries were put in at 0, so the first, "C 100" with image 1 and data 40, has moved to
  // index 1. The caller supplies the text buffer and its size.
  got.iItem = 1, got.pszText = text, got.cchTextMax = 16;
  ASSERT_TRUE(profiles.GetItem(&got));
  EXPECT_EQ(std::wstring(text), L"C 100");
  EXPECT_EQ(got.iImage, 1);
  EXPECT_EQ(got.iSelectedImage, 1);  // none given: the image
  EXPECT_EQ(got.lParam, 40);
  EXPECT_EQ(profiles.FindStringExact(-1, L"w 310"), 0);
  EXPECT_EQ(profiles.DeleteItem(0), 1);
  got.iItem = 1;
  EXPECT_FALSE(profiles.GetItem(&got));
  EXPECT_EQ(profiles.GetImageList(), &images);
  profiles.Detach();
  progress.Detach();
  slider.Detach();
  DestroyWindow(parent);
}

}  // namespace
