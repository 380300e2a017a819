/*
 * Keeps an in-memory model of windows behind the Win32 window calls, so classes, parent links,
 * styles, text, focus and messages work without a window system. A handle is a key into one shared
 * WindowState, and each call looks its record up again by handle. Changes that a program may react
 * to are sent through SendMessageW to the window's current procedure, with DefWindowProcW giving
 * the stock answers. Handlers run inside the call that caused the message and may create, change
 * or destroy windows, so state is updated before sending. The kvwin functions at the end read or
 * set the model without sending messages.
 */
#include "win/Windows.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>
#include <utility>

#include "win/Codepage.h"
#include "win/Gdi.h"

namespace {

struct Window {
  std::wstring className;
  std::wstring text;
  DWORD style = 0;
  int id = 0;
  // Holds the parent of a WS_CHILD window but the owner of any other, and both kinds are listed in
  // that window's children.
  HWND parent = nullptr;
  std::vector<HWND> children;
  WNDPROC proc = nullptr;       // the procedure messages go to (a subclass's)
  WNDPROC classProc = nullptr;  // the class's own
  LONG_PTR userData = 0;
  // Relative to the parent's top left corner; only a window without a parent has screen
  // coordinates here.
  RECT rect{0, 0, 0, 0};
  LPARAM icons[2] = {0, 0};  // small and big, as WM_SETICON gave them
  bool destroying = false;
};

struct WindowState {
  std::map<std::wstring, WNDCLASSW> classes;  // by lower-case name
  // Owns the strings that lpszClassName in classes points to, so an entry must live as long as its
  // class.
  std::map<std::wstring, std::wstring> classNames;
  std::map<HWND, std::unique_ptr<Window>> windows;
  // Windows without a parent. As in children, the front of the list is the HWND_TOP end and the
  // back the HWND_BOTTOM end.
  std::vector<HWND> tops;
  std::size_t next = 1;
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  std::vector<std::wstring> events;
};

WindowState& state() {
  static WindowState s;
  return s;
}

// Gives null for a null or unknown handle. The pointer is good only until that window is
// destroyed, so look it up again after sending a message.
Window* find(HWND wnd) {
  auto& s = state();
  auto it = s.windows.find(wnd);
  return it == s.windows.end() ? nullptr : it->second.get();
}

std::wstring key(LPCWSTR name) { return kvwin::toLower(name ? name : L""); }

// Cuts text to fit and returns the length without the terminator: "Hello" with size 4 stores "Hel"
// and a zero and returns 3. A null buffer or a size below 1 is left untouched and gives 0.
int copyOut(const std::wstring& text, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  int n = std::min<int>(static_cast<int>(text.size()), size - 1);
  std::wmemcpy(buffer, text.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

kvwin::MessageLoopFilter& loopFilter() {
  // Allocated once and not freed, so the filter can still be used while other static objects are
  // being destroyed.
  static auto* filter = new kvwin::MessageLoopFilter();
  return *filter;
}

}  // namespace

// Registering a name again, in any case, replaces the class. Windows made earlier keep their
// procedure, since CreateWindowExW copies it into the window.
ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& s = state();
  std::wstring k = key(wc->lpszClassName);
  s.classNames[k] = wc->lpszClassName;
  WNDCLASSW copy = *wc;
  // Taken after the assignment above, which may move the characters. The caller's own string may
  // go away once this returns.
  copy.lpszClassName = s.classNames[k].c_str();
  copy.lpszMenuName = nullptr;
  s.classes[k] = copy;
  return static_cast<ATOM>(s.classes.size());
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* wc) {
  auto& s = state();
  auto it = s.classes.find(key(className));
  if (it == s.classes.end()) return FALSE;
  if (wc) *wc = it->second;
  return TRUE;
}

// Both the class and any parent must exist already, or nothing is created. The handler gets param
// itself as the lParam of WM_CREATE, not a CREATESTRUCTW.
HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE, LPVOID param) {
  auto& s = state();
  auto it = s.classes.find(key(className));
  if (it == s.classes.end() || (parent && !find(parent))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto w = std::make_unique<Window>();
  w->className = it->second.lpszClassName;
  w->text = windowName ? windowName : L"";
  w->style = style;
  w->parent = parent;
  w->proc = w->classProc = it->second.lpfnWndProc;
  w->rect = RECT{x, y, x + width, y + height};
  // The same argument is a control id for a child window and a menu otherwise; a menu is not kept,
  // and the id stays 0.
  if (style & WS_CHILD) w->id = static_cast<int>(reinterpret_cast<INT_PTR>(menuOrId));
  // Gives 16, 32, 48 and so on. Numbers are not reused, so a stale handle cannot come to mean a
  // newer window, and none is null.
  HWND h = reinterpret_cast<HWND>(s.next++ * 16);
  s.windows[h] = std::move(w);
  if (parent)
    find(parent)->children.push_back(h);
  else
    s.tops.push_back(h);
  // The window is in the map and in its parent's list by now, so the handler can use its handle
  // and add children. An answer of -1 cancels the creation.
  if (SendMessageW(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  return h;
}

// The window hears WM_DESTROY before its children are destroyed and WM_NCDESTROY after, while its
// record still exists. Only then is it unlinked and erased.
BOOL DestroyWindow(HWND wnd) {
  Window* w = find(wnd);
  if (!w || w->destroying) return FALSE;
  // Set before the first message, so a handler that calls DestroyWindow on the same window gets
  // FALSE instead of starting over.
  w->destroying = true;
  SendMessageW(wnd, WM_DESTROY, 0, 0);
  // Runs over a copy because each child removes itself from this list. A child that a handler has
  // already destroyed just gives FALSE.
  for (HWND child : std::vector<HWND>(find(wnd)->children)) DestroyWindow(child);
  SendMessageW(wnd, WM_NCDESTROY, 0, 0);
  auto& s = state();
  w = find(wnd);
  if (w->parent) {
    if (Window* p = find(w->parent)) std::erase(p->children, wnd);
  } else {
    std::erase(s.tops, wnd);
  }
  // Focus and capture must not keep a dead handle; they are cleared without a further message.
  if (s.focus == wnd) s.focus = nullptr;
  if (s.active == wnd) s.active = nullptr;
  if (s.capture == wnd) s.capture = nullptr;
  kvwin::forgetWindowSurface(wnd);
  s.windows.erase(wnd);
  return TRUE;
}

BOOL IsWindow(HWND wnd) { return find(wnd) ? TRUE : FALSE; }

LRESULT SendMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(wnd);
  if (!w || !w->proc) return 0;
  return w->proc(wnd, msg, wParam, lParam);
}

// There is no queue: the message is delivered before this returns. TRUE means the window exists,
// whether the filter took the message or the procedure got it.
BOOL PostMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!find(wnd)) return FALSE;
  // Calls a copy, so a filter that installs another one through setMessageLoopFilter does not
  // overwrite the object being run.
  if (kvwin::MessageLoopFilter filter = loopFilter()) {
    MSG m{wnd, msg, wParam, lParam, 0, {0, 0}};
    if (filter(&m)) return TRUE;
  }
  SendMessageW(wnd, msg, wParam, lParam);
  return TRUE;
}

LRESULT DefWindowProcW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(wnd);
  if (!w) return 0;
  switch (msg) {
    // The TRUE here is what SetWindowTextW reports, so a procedure that handles WM_SETTEXT itself
    // decides that result.
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      return TRUE;
    case WM_GETTEXT:
      return copyOut(w->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(wnd);
      return 0;
    case WM_SETICON: {
      // Any wParam other than ICON_BIG means the small icon. The reply is the icon that was set
      // before, or 0.
      LPARAM& icon = w->icons[wParam == ICON_BIG ? 1 : 0];
      const LPARAM old = icon;
      icon = lParam;
      return old;
    }
    case WM_GETICON:
      return w->icons[wParam == ICON_BIG ? 1 : 0];
    default:
      return 0;
  }
}

// Calls the given procedure instead of the window's current one. A subclass uses it to pass
// messages on to the procedure that SetWindowLongPtrW returned; going through SendMessageW would
// call the subclass again.
LRESULT CallWindowProcW(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc || !find(wnd)) return 0;
  return proc(wnd, msg, wParam, lParam);
}

LONG_PTR GetWindowLongPtrW(HWND wnd, int index) {
  Window* w = find(wnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_ID:
      return w->id;
    case GWL_STYLE:
      return static_cast<LONG_PTR>(w->style);
    case GWLP_USERDATA:
      return w->userData;
    default:
      return 0;
  }
}

// Changes the stored value only and sends nothing: setting WS_VISIBLE through GWL_STYLE causes no
// WM_SHOWWINDOW, unlike ShowWindow. A result of 0 can mean an old value of 0, an unknown window or
// an index not handled here.
LONG_PTR SetWindowLongPtrW(HWND wnd, int index, LONG_PTR value) {
  Window* w = find(wnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtrW(wnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      w->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_ID:
      w->id = static_cast<int>(value);
      break;
    case GWL_STYLE:
      w->style = static_cast<DWORD>(value);
      break;
    case GWLP_USERDATA:
      w->userData = value;
      break;
    default:
      return 0;
  }
  return old;
}

// Searches direct children only and takes the first in sibling order when ids repeat.
HWND GetDlgItem(HWND dialog, int id) {
  Window* w = find(dialog);
  if (!w) return nullptr;
  for (HWND c : w->children)
    if (find(c)->id == id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND wnd) {
  Window* w = find(wnd);
  return w ? w->id : 0;
}

HWND GetParent(HWND wnd) {
  Window* w = find(wnd);
  return w ? w->parent : nullptr;
}

// Moves the handle to the end of its new list and leaves the WS_CHILD style as it was. Null is
// returned on failure, but also for a window that had no parent.
HWND SetParent(HWND wnd, HWND parent) {
  Window* w = find(wnd);
  if (!w || (parent && !find(parent)) || parent == wnd) return nullptr;
  HWND old = w->parent;
  auto& s = state();
  if (old)
    std::erase(find(old)->children, wnd);
  else
    std::erase(s.tops, wnd);
  w->parent = parent;
  if (parent)
    find(parent)->children.push_back(wnd);
  else
    s.tops.push_back(wnd);
  return old ? old : reinterpret_cast<HWND>(0);
}

HWND GetWindow(HWND wnd, UINT cmd) {
  Window* w = find(wnd);
  if (!w) return nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return (w->style & WS_CHILD) ? nullptr : w->parent;
  // A live window stands in exactly one list, its parent's or tops, so the search below finds it.
  // With siblings 16, 32, 48, GW_HWNDNEXT of 16 is 32 and GW_HWNDPREV of 16 is null.
  const std::vector<HWND>& siblings = w->parent ? find(w->parent)->children : state().tops;
  auto it = std::find(siblings.begin(), siblings.end(), wnd);
  switch (cmd) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return it == siblings.begin() ? nullptr : *(it - 1);
    default:
      return nullptr;
  }
}

namespace {
// The controls of a dialog in tab order: its child windows in sibling order, a child dialog
// made with DS_CONTROL giving its own controls in its place (when it is shown and enabled).
// Owned windows are not controls. Each control's own style counts, so the order is the same
// before the dialog is first shown.
void tabOrder(HWND dialog, std::vector<HWND>& out) {
  Window* d = find(dialog);
  if (!d) return;
  for (HWND c : d->children) {
    Window* w = find(c);
    if (!(w->style & WS_CHILD)) continue;
    // The low style bits mean different things to different classes, so DS_CONTROL counts only on
    // the dialog class #32770. A hidden or disabled child dialog drops out with its controls.
    if ((w->style & DS_CONTROL) && kvwin::toLower(w->className) == L"#32770") {
      if ((w->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE) tabOrder(c, out);
    } else {
      out.push_back(c);
    }
  }
}
}  // namespace

// Walks the tab order once around from ctl and returns the first other control that can take the
// focus, or ctl itself when there is none.
HWND GetNextDlgTabItem(HWND dialog, HWND ctl, BOOL previous) {
  std::vector<HWND> order;
  tabOrder(dialog, order);
  const std::size_t n = order.size();
  if (n == 0) return ctl;
  const auto at = std::find(order.begin(), order.end(), ctl);
  // Without a known start the search begins just outside the list's end it moves away from.
  std::size_t start =
      at == order.end() ? (previous ? 0 : n - 1) : static_cast<std::size_t>(at - order.begin());
  for (std::size_t k = 1; k <= n; ++k) {
    // With n = 3 and start = 0, previous visits 2, 1, 0 and forward visits 1, 2, 0. An unknown ctl
    // going forward starts at 2, so the first one tried is 0.
    std::size_t i = previous ? (start + n - k % n) % n : (start + k) % n;
    HWND c = order[i];
    if (c == ctl) break;
    const DWORD taking = WS_TABSTOP | WS_VISIBLE | WS_DISABLED;
    // Masking with all three bits tests in one step that the tab stop and visible bits are set and
    // the disabled bit is clear.
    if ((find(c)->style & taking) == (WS_TABSTOP | WS_VISIBLE)) return c;
  }
  return ctl;
}

int GetClassNameW(HWND wnd, LPWSTR buffer, int size) {
  Window* w = find(wnd);
  return w ? copyOut(w->className, buffer, size) : 0;
}

BOOL SetWindowTextW(HWND wnd, LPCWSTR text) {
  if (!find(wnd)) return FALSE;
  return SendMessageW(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE
                                                                                       : FALSE;
}

int GetWindowTextW(HWND wnd, LPWSTR buffer, int size) {
  // Leaves an empty string when the window is unknown or its procedure does not answer WM_GETTEXT.
  if (buffer && size > 0) buffer[0] = 0;
  return static_cast<int>(
      SendMessageW(wnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND wnd) {
  return static_cast<int>(SendMessageW(wnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  return SetWindowTextW(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size) {
  return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, size));
}

// The same bits give different text: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
// not.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  std::wstring t = isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
  return SetDlgItemTextW(dialog, id, t.c_str());
}

// Accepts leading spaces, a minus sign only when isSigned, then digits to the end. Since 0 is also
// a valid number, translated tells success from failure: "12a", "-" and an empty text leave it
// FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  std::wstring t(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
  GetWindowTextW(item, t.data(), static_cast<int>(t.size()));
  t.resize(std::wcslen(t.c_str()));
  std::size_t i = 0;
  while (i < t.size() && t[i] == L' ') ++i;
  bool negative = false;
  if (i < t.size() && t[i] == L'-' && isSigned) negative = true, ++i;
  if (i == t.size()) return 0;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < L'0' || t[i] > L'9') return 0;
    v = v * 10 + (t[i] - L'0');
    // Checked after each digit, so v cannot overflow however long the text is. 4294967295 passes
    // and 4294967296 fails.
    if (v > 0xffffffffLL) return 0;
  }
  if (translated) *translated = TRUE;
  // A negative result travels as its 32-bit pattern: "-12" returns 4294967284, which the caller
  // casts back to int.
  return static_cast<UINT>(negative ? -v : v);
}

// Returns whether the window was disabled before the call, not whether the call worked. WM_ENABLE
// is sent only on a change.
BOOL EnableWindow(HWND wnd, BOOL enable) {
  Window* w = find(wnd);
  if (!w) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (wasDisabled == !enable) return wasDisabled;
  if (enable)
    w->style &= ~WS_DISABLED;
  else
    w->style |= WS_DISABLED;
  // A disabled window must not keep the focus. It is dropped before WM_ENABLE, so the handler
  // already sees GetFocus without it, and no WM_KILLFOCUS is sent.
  if (!enable && state().focus == wnd) state().focus = nullptr;
  SendMessageW(wnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND wnd) {
  Window* w = find(wnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Any command but SW_HIDE shows the window. The result is the earlier visibility, and a call that
// changes nothing sends no message.
BOOL ShowWindow(HWND wnd, int cmd) {
  Window* w = find(wnd);
  if (!w) return FALSE;
  bool was = (w->style & WS_VISIBLE) != 0;
  bool show = cmd != SW_HIDE;
  if (was != show) {
    if (show)
      w->style |= WS_VISIBLE;
    else
      w->style &= ~WS_VISIBLE;
    SendMessageW(wnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  }
  return was;
}

BOOL IsWindowVisible(HWND wnd) {
  // Shown only when every parent is shown too; an owner's state does not matter.
  for (Window* w = find(wnd); w; w = find(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!w->parent || !(w->style & WS_CHILD)) return TRUE;
  }
  return FALSE;
}

HWND SetFocus(HWND wnd) {
  auto& s = state();
  HWND old = s.focus;
  if (wnd && !find(wnd)) return nullptr;
  if (old == wnd) return old;
  // Stored before either message, so both handlers see the new focus in GetFocus. Null is allowed
  // and just takes the focus away.
  s.focus = wnd;
  if (old) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(wnd), 0);
  // The old window's handler may have moved the focus itself: that choice stands.
  if (wnd && s.focus == wnd) SendMessageW(wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return state().focus; }

HWND GetActiveWindow() {
  auto& s = state();
  if (s.active && find(s.active)) return s.active;
  return s.tops.empty() ? nullptr : s.tops.back();
}

// Turns the parent-relative rectangle into screen coordinates. A 30 by 40 child at (10, 20) in a
// top window at (100, 50) gives {110, 70, 140, 110}.
BOOL GetWindowRect(HWND wnd, LPRECT rect) {
  Window* w = find(wnd);
  if (!w || !rect) return FALSE;
  POINT p{w->rect.left, w->rect.top};
  if (w->parent) ClientToScreen(w->parent, &p);
  *rect =
      RECT{p.x, p.y, p.x + (w->rect.right - w->rect.left), p.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

// No frame or caption is taken off, so the client area is as large as the window itself.
BOOL GetClientRect(HWND wnd, LPRECT rect) {
  Window* w = find(wnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL) {
  Window* w = find(wnd);
  if (!w) return FALSE;
  w->rect = RECT{x, y, x + width, y + height};
  // Sent on each call, even when the size stays the same. MAKELPARAM keeps 16 bits of each
  // measure.
  SendMessageW(wnd, WM_SIZE, 0, MAKELPARAM(width, height));
  return TRUE;
}

BOOL SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* w = find(wnd);
  // insertAfter must differ from wnd, because wnd is taken out of the list before insertAfter is
  // looked up there.
  if (!w || insertAfter == wnd) return FALSE;
  if (!(flags & SWP_NOZORDER)) {
    std::vector<HWND>& siblings = w->parent ? find(w->parent)->children : state().tops;
    if (insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM &&
        std::find(siblings.begin(), siblings.end(), insertAfter) == siblings.end())
      return FALSE;
    std::erase(siblings, wnd);
    // Found after the erase, which invalidates earlier iterators. Moving 16 behind 48 in 16, 32,
    // 48 leaves 32, 48 and then gives 32, 48, 16.
    auto at = insertAfter == HWND_TOP ? siblings.begin()
              : insertAfter == HWND_BOTTOM
                  ? siblings.end()
                  : std::find(siblings.begin(), siblings.end(), insertAfter) + 1;
    siblings.insert(at, wnd);
  }
  RECT r = w->rect;
  // The far edges move first because they need the old left and top: {10, 20, 40, 60} moved to
  // (100, 200) becomes {100, 200, 130, 240}.
  if (!(flags & SWP_NOMOVE)) r.right += x - r.left, r.bottom += y - r.top, r.left = x, r.top = y;
  if (!(flags & SWP_NOSIZE)) r.right = r.left + width, r.bottom = r.top + height;
  // A call that only reorders, shows or hides must not cause a WM_SIZE.
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
    MoveWindow(wnd, r.left, r.top, r.right - r.left, r.bottom - r.top, !(flags & SWP_NOREDRAW));
  if (flags & SWP_SHOWWINDOW) ShowWindow(wnd, SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(wnd, SW_HIDE);
  return TRUE;
}

// Adds the offsets of the window and its ancestors; ScreenToClient subtracts the same ones, so the
// two undo each other.
BOOL ClientToScreen(HWND wnd, LPPOINT point) {
  if (!point || !find(wnd)) return FALSE;
  for (Window* w = find(wnd); w; w = find(w->parent)) {
    point->x += w->rect.left;
    point->y += w->rect.top;
  }
  return TRUE;
}

BOOL ScreenToClient(HWND wnd, LPPOINT point) {
  if (!point || !find(wnd)) return FALSE;
  for (Window* w = find(wnd); w; w = find(w->parent)) {
    point->x -= w->rect.left;
    point->y -= w->rect.top;
  }
  return TRUE;
}

// A null or unknown window releases the capture. The previous holder is returned and gets no
// message.
HWND SetCapture(HWND wnd) { return std::exchange(state().capture, IsWindow(wnd) ? wnd : nullptr); }
HWND GetCapture() { return state().capture; }
BOOL ReleaseCapture() {
  state().capture = nullptr;
  return TRUE;
}

BOOL UpdateWindow(HWND wnd) {
  if (!IsWindow(wnd)) return FALSE;
  kvwin::paintWindow(wnd);
  return TRUE;
}
// Only checks the handle and paints nothing; UpdateWindow is the call that paints.
BOOL RedrawWindow(HWND wnd, LPCRECT, void*, UINT) { return wnd ? IsWindow(wnd) : TRUE; }
BOOL InvalidateRect(HWND wnd, LPCRECT rect, BOOL) {
  if (!wnd) return TRUE;
  if (!IsWindow(wnd)) return FALSE;
  kvwin::invalidateWindow(wnd, rect);
  return TRUE;
}

// Looks at windows without a parent or owner. The class matches in any case but the title must
// match exactly; a null argument matches anything.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  for (HWND h : state().tops) {
    Window* w = find(h);
    if (className && kvwin::toLower(w->className) != key(className)) continue;
    if (windowName && w->text != windowName) continue;
    return h;
  }
  return nullptr;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param) {
  if (!proc) return FALSE;
  // The callback may destroy windows, so the loop runs over a copy and skips handles that have
  // died meanwhile.
  for (HWND h : std::vector<HWND>(state().tops))
    if (find(h) && !proc(h, param)) return FALSE;
  return TRUE;
}

// Leaves only an entry such as "FlashWindow Title" for windowEvents; MessageBeep does likewise
// with its type number.
BOOL FlashWindow(HWND wnd, BOOL) {
  state().events.push_back(L"FlashWindow " + kvwin::windowText(wnd));
  return FALSE;
}

BOOL MessageBeep(UINT type) {
  state().events.push_back(L"MessageBeep " + std::to_wstring(type));
  return TRUE;
}

namespace kvwin {

// An empty filter switches filtering off, and PostMessageW then delivers straight to the window.
void setMessageLoopFilter(MessageLoopFilter filter) { loopFilter() = std::move(filter); }

std::wstring windowClass(HWND wnd) {
  Window* w = find(wnd);
  return w ? w->className : L"";
}

// Reads the stored text without WM_GETTEXT, so it can differ from GetWindowTextW when a procedure
// answers that message itself.
std::wstring windowText(HWND wnd) {
  Window* w = find(wnd);
  return w ? w->text : L"";
}

DWORD windowStyle(HWND wnd) {
  Window* w = find(wnd);
  return w ? w->style : 0;
}

std::vector<HWND> childWindows(HWND wnd) {
  Window* w = find(wnd);
  return w ? w->children : std::vector<HWND>{};
}

std::vector<HWND> topWindows() { return state().tops; }

// Sends no WM_SETTEXT, so a procedure may call it while handling that message without being
// entered again.
void storeWindowText(HWND wnd, const std::wstring& text) {
  if (Window* w = find(wnd)) w->text = text;
}

const std::vector<std::wstring>& windowEvents() { return state().events; }
void clearWindowEvents() { state().events.clear(); }

}  // namespace kvwin
