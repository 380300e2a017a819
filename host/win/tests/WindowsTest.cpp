/*
 * Checks windows, menus and the tab order of dialogs through the Windows calls. Most windows here
 * are of one class whose procedure notes text, focus and destroy messages in a shared list and
 * then passes them on for the normal handling. That list and the recorded window events outlive a
 * single test in the same process, so a test that compares them clears them first. Each test
 * destroys the top windows it made, and their children go with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "win/Resources.h"
#include "win/Windows.h"

namespace {

// What recordingProc noted, in the order the messages came.
std::vector<std::wstring> seen;

// Notes a message before passing it on, so the entry is made even if the default handling does
// nothing. Focus entries do not say which window they belong to; destroy entries carry the control
// id, which is 0 for a top window.
LRESULT recordingProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SETTEXT)
    seen.push_back(L"settext " + std::wstring(reinterpret_cast<LPCWSTR>(lParam)));
  if (msg == WM_KILLFOCUS) seen.push_back(L"killfocus");
  if (msg == WM_SETFOCUS) seen.push_back(L"setfocus");
  if (msg == WM_DESTROY) seen.push_back(L"destroy " + std::to_wstring(GetDlgCtrlID(wnd)));
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

// A subclass that drops every text with a digit.
WNDPROC previous = nullptr;
// A refused text does not reach the procedure underneath, so it is neither stored nor noted, and
// the FALSE becomes the answer of SetWindowTextW. Other messages go on to previous, which
// therefore has to hold the replaced procedure.
LRESULT noDigits(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SETTEXT &&
      std::wstring(reinterpret_cast<LPCWSTR>(lParam)).find_first_of(L"0123456789") !=
          std::wstring::npos)
    return FALSE;
  return CallWindowProcW(previous, wnd, msg, wParam, lParam);
}

// Several tests call this, so in a shared process registering the same name again must still
// answer non-zero. A failed ASSERT leaves only this function, not the test that called it.
void registerRecording() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &recordingProc;
  wc.lpszClassName = L"KvRecording";
  ASSERT_NE(RegisterClassW(&wc), 0);
}

TEST(Windows, ChildrenTextsFocusAndDestruction) {
  registerRecording();
  seen.clear();
  // The class was registered as KvRecording; it must be found whatever the case of the name.
  HWND top = CreateWindowExW(0, L"kvrecording", L"Top", WS_VISIBLE, 0, 0, 100, 50, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_TRUE(top);
  // For a child window the menu argument carries the control id, here 1001.
  HWND a = CreateWindowExW(0, L"KvRecording", L"", WS_CHILD | WS_VISIBLE, 1, 2, 10, 10, top,
                           reinterpret_cast<HMENU>(1001), nullptr, nullptr);
  HWND b = CreateWindowExW(0, L"KvRecording", L"b", WS_CHILD, 1, 2, 10, 10, top,
                           reinterpret_cast<HMENU>(1002), nullptr, nullptr);
  EXPECT_EQ(GetDlgItem(top, 1002), b);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(FindWindowW(nullptr, L"Top"), top);
  EXPECT_EQ(FindWindowW(L"Nothing", nullptr), nullptr);

  EXPECT_TRUE(SetDlgItemTextW(top, 1001, L"-42"));
  BOOL ok = FALSE;
  // The last argument asks for a signed number; ok tells whether the text was one, as 0 could also
  // be a real value.
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(top, 1001, &ok, TRUE)), -42);
  EXPECT_TRUE(ok);
  wchar_t buf[3];
  // Three places hold two characters and the null, so "-42" is cut to "-4" and the answer is 2.
  EXPECT_EQ(GetWindowTextW(a, buf, 3), 2);
  EXPECT_EQ(std::wstring(buf), L"-4");

  EXPECT_FALSE(IsWindowVisible(b));
  // ShowWindow answers whether the window was visible before, not whether the call worked, so
  // FALSE is right for the hidden b.
  EXPECT_FALSE(ShowWindow(b, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(b));
  // In the same way EnableWindow answers whether the window was disabled before, and a was not.
  EXPECT_FALSE(EnableWindow(a, FALSE));
  EXPECT_FALSE(IsWindowEnabled(a));

  // a is disabled by now and takes the focus all the same. Moving on to b notes a loss for a and
  // then a gain for b.
  SetFocus(a);
  SetFocus(b);
  EXPECT_EQ(GetFocus(), b);

  // A subclass sees the message first and may refuse it.
  previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&noDigits)));
  EXPECT_FALSE(SetWindowTextW(b, L"x1"));
  EXPECT_TRUE(SetWindowTextW(b, L"xy"));
  EXPECT_EQ(kvwin::windowText(b), L"xy");

  // Destroying the parent destroys both children, and the focus that b held is cleared.
  EXPECT_TRUE(DestroyWindow(top));
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(GetFocus(), nullptr);
  // Messages to destroyed windows answer 0.
  EXPECT_EQ(SendMessageW(b, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_FALSE(SetWindowTextW(b, L"late"));
  // The titles given at creation are not noted as settext, and neither are the refused "x1" and
  // the late text. The parent's destroy comes before those of its children, in sibling order, and
  // the focused b gets no killfocus on the way.
  std::vector<std::wstring> expected{L"settext -42",  L"setfocus",    L"killfocus",
                                     L"setfocus",     L"settext xy",  L"destroy 0",
                                     L"destroy 1001", L"destroy 1002"};
  EXPECT_EQ(seen, expected);
}

TEST(Windows, EnumerationAndRecordedSignals) {
  registerRecording();
  HWND one = CreateWindowExW(0, L"KvRecording", L"Drawing editor", 0, 0, 0, 1, 1, nullptr, nullptr,
                             nullptr, nullptr);
  HWND two = CreateWindowExW(0, L"KvRecording", L"Other", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                             nullptr);
  std::vector<HWND> found;
  // The callback answers TRUE to go on to the next window and gets the vector through its LPARAM.
  EnumWindows(
      [](HWND h, LPARAM p) {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  // The two windows are searched for, rather than the whole list compared, because other top
  // windows may exist.
  EXPECT_NE(std::find(found.begin(), found.end(), one), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), two), found.end());
  EXPECT_EQ(
      CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  kvwin::clearWindowEvents();
  FlashWindow(one, TRUE);
  MessageBeep(0x30);
  // A flash is recorded with the window's title, a beep with its number in decimal: 0x30 is 48.
  std::vector<std::wstring> events{L"FlashWindow Drawing editor", L"MessageBeep 48"};
  EXPECT_EQ(kvwin::windowEvents(), events);
  DestroyWindow(one);
  DestroyWindow(two);
}

TEST(Menus, CheckMarksSubmenusAndTheScriptedChoice) {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  AppendMenuW(popup, MF_STRING, 32778, L"&Vista");
  AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(popup, MF_STRING | MF_GRAYED, 32779, L"Off");
  // From here on the popup belongs to the bar and is destroyed together with it.
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"Menu");
  EXPECT_EQ(GetSubMenu(bar, 0), popup);
  // CheckMenuItem answers the state before the change. The item sits in the popup, so a lookup by
  // id from the bar has to go down into submenus.
  EXPECT_EQ(CheckMenuItem(bar, 32778, MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(bar, 32778, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // An id that is nowhere in the menu answers -1, which differs from the 0 of an unchecked item.
  EXPECT_EQ(CheckMenuItem(bar, 99, MF_CHECKED), static_cast<DWORD>(-1));
  // Positions count the separator, so the greyed item is at 2.
  EXPECT_EQ(GetMenuItemID(popup, 2), 32779u);

  int answer = 32779;
  kvwin::setPopupMenuAnswer([&](HMENU) { return answer; });
  // A greyed item cannot be chosen; nothing chosen answers 0.
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 0);
  answer = 32778;
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 32778);
  kvwin::setPopupMenuAnswer(nullptr);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 0);
  EXPECT_TRUE(DestroyMenu(bar));
  // The popup went with the bar, and a handle that is no longer a menu answers -1 instead of a
  // count.
  EXPECT_EQ(GetMenuItemCount(popup), -1);
}

}  // namespace

TEST(Windows, SetWindowPosPlacesAmongSiblings) {
  registerRecording();
  HWND top = CreateWindowExW(0, L"KvRecording", L"", WS_VISIBLE, 0, 0, 100, 50, nullptr, nullptr,
                             nullptr, nullptr);
  // The id is widened to pointer size before it becomes a menu handle, as the two types differ in
  // width.
  auto child = [&](int id) {
    return CreateWindowExW(0, L"KvRecording", L"", WS_CHILD, 0, 0, 10, 10, top,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  };
  HWND a = child(1), b = child(2), c = child(3);
  // Walks the children from first to last and lists their ids, which makes the sibling order easy
  // to compare.
  auto order = [&] {
    std::vector<int> ids;
    for (HWND h = GetWindow(top, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
      ids.push_back(GetDlgCtrlID(h));
    return ids;
  };
  // The second argument is the sibling to stand behind: c goes right after a, and 1, 2, 3 becomes
  // 1, 3, 2.
  EXPECT_TRUE(SetWindowPos(c, a, 5, 6, 20, 30, SWP_SHOWWINDOW));
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 2}));
  RECT r{};
  GetWindowRect(c, &r);
  // The parent is at 0, 0, so the child's place in the parent and its place on the screen are the
  // same number.
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.bottom - r.top, 30);
  EXPECT_TRUE(IsWindowVisible(c));
  // With the two flags set the zeros for place and size are ignored; only the order and the
  // visibility change.
  EXPECT_TRUE(SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW));
  EXPECT_EQ(order(), (std::vector<int>{3, 2, 1}));
  GetWindowRect(a, &r);
  EXPECT_EQ(r.right - r.left, 10);  // size kept
  EXPECT_TRUE(SetWindowPos(b, HWND_TOP, 1, 1, 0, 0, SWP_NOSIZE));
  EXPECT_EQ(order(), (std::vector<int>{2, 3, 1}));
  // The z-order flag off keeps the order; a window that is no sibling is refused.
  EXPECT_TRUE(SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(order(), (std::vector<int>{2, 3, 1}));
  // top is the parent of a and not its sibling, so it gives no place in the order.
  EXPECT_FALSE(SetWindowPos(a, top, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  DestroyWindow(top);
}

namespace {

// A dialog's controls in sibling order, with a panel (a child dialog made with DS_CONTROL)
// among them and an owned window that is no control of it.
TEST(Windows, TabMovesThroughShownEnabledTabStopsAndWraps) {
  registerRecording();
  // Dialog windows need the class #32770, which is registered here with the default procedure.
  WNDCLASSW dialogs{};
  dialogs.lpfnWndProc = &DefWindowProcW;
  dialogs.lpszClassName = L"#32770";
  RegisterClassW(&dialogs);
  HWND dialog = CreateWindowExW(0, L"#32770", L"D", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
  auto make = [](HWND parent, const wchar_t* cls, int id, DWORD style) {
    return CreateWindowExW(0, cls, L"", WS_CHILD | style, 0, 0, 10, 10, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  };
  const DWORD tab = WS_TABSTOP | WS_VISIBLE;
  // Only first, inner and last can take the focus by tab. The controls between them each lack one
  // condition, so a skipped check would show up as a wrong target.
  HWND first = make(dialog, L"KvRecording", 1, tab);
  make(dialog, L"KvRecording", 2, WS_VISIBLE);         // no tab stop
  make(dialog, L"KvRecording", 3, tab | WS_DISABLED);  // disabled
  make(dialog, L"KvRecording", 4, WS_TABSTOP);         // hidden
  // The panel is no stop itself; its children are visited at the place the panel has among its
  // siblings, so inner comes between first and last.
  HWND panel = make(dialog, L"#32770", 5, DS_CONTROL | WS_VISIBLE);
  HWND inner = make(panel, L"KvRecording", 51, tab);
  HWND last = make(dialog, L"KvRecording", 6, tab);
  CreateWindowExW(0, L"KvRecording", L"owned", WS_POPUP | WS_VISIBLE | WS_TABSTOP, 0, 0, 5, 5,
                  dialog, nullptr, nullptr, nullptr);
  // One step: where it starts, its direction and where it must end. A null start gives the first
  // stop going forwards and the last one going backwards.
  struct Case {
    HWND from;
    BOOL previous;
    HWND to;
  } cases[] = {
      {first, FALSE, inner}, {inner, FALSE, last}, {last, FALSE, first},  // wraps round
      {first, TRUE, last},   {inner, TRUE, first}, {nullptr, FALSE, first}, {nullptr, TRUE, last},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << GetDlgCtrlID(c.from) << (c.previous ? " back" : ""));
    EXPECT_EQ(GetNextDlgTabItem(dialog, c.from, c.previous), c.to);
  }
  // The only control that takes the focus gives itself; none gives the start back.
  EnableWindow(inner, FALSE);
  ShowWindow(last, SW_HIDE);
  EXPECT_EQ(GetNextDlgTabItem(dialog, first, FALSE), first);
  EnableWindow(first, FALSE);
  EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), nullptr);
  // A window owned by a hidden one is still shown; a child of a hidden one is not.
  HWND owned = CreateWindowExW(0, L"KvRecording", L"", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, dialog,
                               nullptr, nullptr, nullptr);
  // Hiding the dialog hides its child windows from view without changing their own style, while
  // ownership has no such effect.
  ShowWindow(dialog, SW_HIDE);
  EXPECT_TRUE(IsWindowVisible(owned));
  EXPECT_FALSE(IsWindowVisible(panel));
  DestroyWindow(dialog);
}

}  // namespace
