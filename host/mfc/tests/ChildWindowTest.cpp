// Child windows moved between parents and places, restyled, notifications reflected to
// the child that also reach the parent, and controls given back as their own class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "win/Codepage.h"

namespace {

// Handlers of both classes append here, so the order of entries is the order of dispatch. It
// outlives a single send and must be cleared before each one.
std::vector<std::wstring> heard;

class Parent : public CWnd {
 public:
  void OnPick() { heard.push_back(L"parent"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Parent, CWnd)
ON_CBN_SELCHANGE(10, OnPick)
END_MESSAGE_MAP()

class Reflecting : public CComboBox {
 public:
  // Returned by the reflected handler: TRUE ends the notification at the child, FALSE lets it go
  // on to the parent's own map entry.
  BOOL stop = FALSE;
  BOOL OnSelchange() {
    heard.push_back(L"child");
    return stop;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Reflecting, CComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

// The children by their texts, in z-order.
std::wstring order(const CWnd& parent) {
  std::wstring texts;
  // GW_CHILD gives the topmost child and GW_HWNDNEXT steps downwards, so the leftmost text belongs
  // to the window on top.
  for (HWND h = ::GetWindow(parent.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    texts += kvwin::windowText(h);
  return texts;
}

}  // namespace

TEST(ChildWindows, ReflectedCommandReachesTheParentUnlessStopped) {
  Parent parent;
  ASSERT_TRUE(parent.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  Reflecting combo;
  ASSERT_TRUE(combo.CreateEx(0, L"ComboBox", L"", WS_CHILD, CRect(0, 0, 50, 12), &parent, 10));
  // Sends what a combo box sends its parent: control id 10 in the low word, the notification code
  // in the high word and the child's handle in lParam. The id matches the parent's map entry.
  auto select = [&] {
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(10, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo.m_hWnd));
  };
  heard.clear();
  select();
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"child", L"parent"}));
  heard.clear();
  combo.stop = TRUE;
  select();
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"child"}));
}

TEST(ChildWindows, ParentPlaceStyleAndHeader) {
  CWnd a, b;
  ASSERT_TRUE(a.CreateEx(0, L"#32770", L"a", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
  ASSERT_TRUE(b.CreateEx(0, L"#32770", L"b", WS_POPUP, CRect(300, 0, 500, 100), nullptr, 0));
  CWnd one, two, page;
  ASSERT_TRUE(one.CreateEx(0, L"Static", L"1", WS_CHILD, CRect(0, 0, 5, 5), &a, 1));
  ASSERT_TRUE(two.CreateEx(0, L"Static", L"2", WS_CHILD, CRect(0, 0, 5, 5), &a, 2));
  // Starts as a bordered popup created with b, so that the new parent and the new style below are
  // real changes.
  ASSERT_TRUE(page.CreateEx(0, L"#32770", L"P", WS_POPUP | WS_BORDER, CRect(0, 0, 5, 5), &b, 3));
  page.SetParent(&a);
  EXPECT_EQ(page.GetParent(), &a);
  EXPECT_EQ(order(a), L"12P");
  // The window given is the one to be placed behind: page goes directly below "1" and above "2".
  // The same call moves it to 10,20, sizes it 30 by 40 and shows it.
  EXPECT_TRUE(page.SetWindowPos(&one, 10, 20, 30, 40, SWP_SHOWWINDOW));
  EXPECT_EQ(order(a), L"1P2");
  // The two flags make the four zeros ignored, so only the z-order changes and the place set
  // before still holds for the checks below.
  EXPECT_TRUE(page.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(order(a), L"P12");
  CRect r;
  page.GetWindowRect(r);
  // GetWindowRect answers in screen coordinates; turned into a's client coordinates, the left edge
  // is the 10 given to SetWindowPos.
  a.ScreenToClient(r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_TRUE(page.GetStyle() & WS_VISIBLE);
  // The first argument lists the bits to take away, the second the bits to add; the result tells
  // whether the style changed.
  EXPECT_TRUE(page.ModifyStyle(WS_POPUP | WS_BORDER, WS_CHILD | WS_TABSTOP));
  EXPECT_EQ(page.GetStyle() & (WS_POPUP | WS_BORDER | WS_CHILD | WS_TABSTOP),
            WS_CHILD | WS_TABSTOP);
  EXPECT_FALSE(page.ModifyStyle(WS_POPUP, 0));  // nothing changed

  CListCtrl list;
  ASSERT_TRUE(
      list.CreateEx(0, L"SysListView32", L"", WS_CHILD | LVS_REPORT, CRect(0, 0, 100, 80), &a, 4));
  list.InsertColumn(0, L"Nome");
  list.InsertColumn(1, L"Cor");
  ASSERT_TRUE(list.GetHeaderCtrl());
  // The header is a window the list made, with no object declared here; asking twice must give the
  // same object.
  EXPECT_EQ(list.GetHeaderCtrl(), list.GetHeaderCtrl());
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
}

// A control no object stands for answers GetDlgItem with an object of its own control class,
// which the dialogs cast to; each call for the same control gives the same object.
TEST(ChildWindows, ControlsWithoutAnObjectComeBackAsTheirOwnClass) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
  struct Kind {
    const wchar_t* windowClass;
    bool (*is)(CWnd*);
  };
  // Each test is a dynamic_cast, which gives null for an object of another class, so a plain CWnd
  // fails every row.
  const Kind kinds[] = {
      {L"Edit", [](CWnd* w) { return dynamic_cast<CEdit*>(w) != nullptr; }},
      {L"Button", [](CWnd* w) { return dynamic_cast<CButton*>(w) != nullptr; }},
      {L"Static", [](CWnd* w) { return dynamic_cast<CStatic*>(w) != nullptr; }},
      {L"ComboBox", [](CWnd* w) { return dynamic_cast<CComboBox*>(w) != nullptr; }},
      {L"ComboBoxEx32", [](CWnd* w) { return dynamic_cast<CComboBoxEx*>(w) != nullptr; }},
      {L"ListBox", [](CWnd* w) { return dynamic_cast<CListBox*>(w) != nullptr; }},
      {L"SysListView32", [](CWnd* w) { return dynamic_cast<CListCtrl*>(w) != nullptr; }},
      {L"SysTabControl32", [](CWnd* w) { return dynamic_cast<CTabCtrl*>(w) != nullptr; }},
      {L"msctls_updown32", [](CWnd* w) { return dynamic_cast<CSpinButtonCtrl*>(w) != nullptr; }},
      {L"msctls_progress32", [](CWnd* w) { return dynamic_cast<CProgressCtrl*>(w) != nullptr; }},
      {L"msctls_trackbar32", [](CWnd* w) { return dynamic_cast<CSliderCtrl*>(w) != nullptr; }},
  };
  // Raised before each use, so the rows get ids from 101 in table order. The combo lookup by 104
  // after the loop relies on ComboBox being the fourth row.
  int id = 100;
  for (const Kind& k : kinds) {
    ++id;
    // Created through the plain Windows call, so no CWnd object is tied to the control beforehand.
    // For a child window the menu argument carries the control id.
    ASSERT_TRUE(::CreateWindowExW(0, k.windowClass, L"", WS_CHILD, 0, 0, 20, 10, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                                  nullptr))
        << kvwin::toUtf8(k.windowClass);
    CWnd* item = parent.GetDlgItem(id);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(k.is(item)) << kvwin::toUtf8(k.windowClass);
    EXPECT_EQ(parent.GetDlgItem(id), item);
  }
  // The combo works through the object it came back as.
  auto* combo = static_cast<CComboBox*>(parent.GetDlgItem(104));
  combo->AddString(L"um");
  EXPECT_EQ(combo->GetCount(), 1);
}
