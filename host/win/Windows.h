#pragma once
// Windows and their messages, headless: a window is a record (class, text, id, style, parent,
// children, enabled, shown) behind a window procedure. A class's procedure keeps the control's
// state, so a subclass that replaces the procedure sees every message before the class does.
// Nothing is drawn. Messages to a destroyed (or never made) window answer 0.
#include <functional>
#include <string>
#include <vector>

#include "win/MessageBox.h"
#include "win/WinTypes.h"

KVWIN_DECLARE_HANDLE(HMENU);
KVWIN_DECLARE_HANDLE(HBITMAP);
KVWIN_DECLARE_HANDLE(HICON);
KVWIN_DECLARE_HANDLE(HFONT);
KVWIN_DECLARE_HANDLE(HBRUSH);
KVWIN_DECLARE_HANDLE(HDC);
KVWIN_DECLARE_HANDLE(HCURSOR);
KVWIN_DECLARE_HANDLE(HRSRC);
using HGDIOBJ = void*;
using HGLOBAL = void*;
using COLORREF = DWORD;

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// The header every WM_NOTIFY carries.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
using LPNMHDR = NMHDR*;

// A message as the message loop hands it on.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

// WM_COPYDATA's record: a code and a block of bytes the receiver reads during the call.
struct COPYDATASTRUCT {
  ULONG_PTR dwData;
  DWORD cbData;
  PVOID lpData;
};
using PCOPYDATASTRUCT = COPYDATASTRUCT*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define MAKELONG(a, b) \
  (static_cast<LONG>(static_cast<WORD>(a) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#define RGB(r, g, b)                                                                             \
  (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                         (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))

// Messages.
constexpr UINT WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
               WM_SIZE = 0x0005, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A,
               WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E,
               WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_SHOWWINDOW = 0x0018, WM_SETFONT = 0x0030,
               WM_GETFONT = 0x0031, WM_DRAWITEM = 0x002B, WM_COPYDATA = 0x004A, WM_NOTIFY = 0x004E,
               WM_NEXTDLGCTL = 0x0028, WM_GETICON = 0x007F, WM_SETICON = 0x0080,
               WM_NCDESTROY = 0x0082, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
               WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111, WM_SYSCOMMAND = 0x0112,
               WM_TIMER = 0x0113, WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115,
               WM_CTLCOLOREDIT = 0x0133, WM_CTLCOLORSTATIC = 0x0138, WM_MOUSEMOVE = 0x0200,
               WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203,
               WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206,
               WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208, WM_MBUTTONDBLCLK = 0x0209,
               WM_USER = 0x0400, WM_APP = 0x8000;
// The icons of WM_SETICON and WM_GETICON.
constexpr WPARAM ICON_SMALL = 0, ICON_BIG = 1;
// The kinds of picture a button or a static shows (BM_SETIMAGE, STM_SETIMAGE).
constexpr WPARAM IMAGE_BITMAP = 0, IMAGE_ICON = 1;

// Mouse key flags (wParam of the button messages).
constexpr UINT MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08,
               MK_MBUTTON = 0x10;

// Virtual keys (wParam of WM_KEYDOWN and WM_KEYUP).
constexpr UINT VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
               VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25,
               VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
               VK_F2 = 0x71;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000, WS_POPUP = 0x80000000, WS_CHILD = 0x40000000,
                WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000, WS_CAPTION = 0x00C00000,
                WS_BORDER = 0x00800000, WS_SYSMENU = 0x00080000, WS_GROUP = 0x00020000,
                WS_TABSTOP = 0x00010000, WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000;
constexpr DWORD WS_THICKFRAME = 0x00040000, WS_MINIMIZEBOX = 0x00020000,
                WS_MAXIMIZEBOX = 0x00010000, WS_CLIPCHILDREN = 0x02000000,
                WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200, WS_EX_STATICEDGE = 0x00020000,
                WS_EX_TOOLWINDOW = 0x00000080, WS_EX_TOPMOST = 0x00000008;
// Dialog template styles.
constexpr DWORD DS_3DLOOK = 0x0004, DS_FIXEDSYS = 0x0008, DS_SETFONT = 0x0040,
                DS_MODALFRAME = 0x0080, DS_CONTROL = 0x0400, DS_CENTER = 0x0800;
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)
// Control styles, as resource scripts and CreateWindowEx give them.
constexpr DWORD ES_LEFT = 0x0000, ES_MULTILINE = 0x0004, ES_UPPERCASE = 0x0008,
                ES_PASSWORD = 0x0020, ES_AUTOHSCROLL = 0x0080, ES_READONLY = 0x0800,
                ES_NUMBER = 0x2000;
constexpr DWORD BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_CHECKBOX = 0x2,
                BS_AUTOCHECKBOX = 0x3, BS_RADIOBUTTON = 0x4, BS_3STATE = 0x5, BS_AUTO3STATE = 0x6,
                BS_GROUPBOX = 0x7, BS_AUTORADIOBUTTON = 0x9, BS_OWNERDRAW = 0xB, BS_TYPEMASK = 0xF,
                BS_ICON = 0x40, BS_BITMAP = 0x80;
constexpr DWORD SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2, SS_ICON = 0x3, SS_BITMAP = 0xE,
                SS_NOTIFY = 0x100;
constexpr DWORD CBS_SIMPLE = 0x1, CBS_DROPDOWN = 0x2, CBS_DROPDOWNLIST = 0x3, CBS_SORT = 0x100;
constexpr DWORD LBS_NOTIFY = 0x1, LBS_SORT = 0x2, LBS_USETABSTOPS = 0x80;
constexpr DWORD SBS_HORZ = 0x0, SBS_VERT = 0x1;

// Dialog results are the message box answers.
constexpr int IDC_STATIC = -1;

// ShowWindow.
constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5, SW_MINIMIZE = 6, SW_SHOWNA = 8,
              SW_RESTORE = 9;
// GetWindow.
constexpr UINT GW_HWNDFIRST = 0, GW_HWNDLAST = 1, GW_HWNDNEXT = 2, GW_HWNDPREV = 3, GW_OWNER = 4,
               GW_CHILD = 5;
// Get/SetWindowLongPtr.
constexpr int GWLP_WNDPROC = -4, GWLP_ID = -12, GWL_STYLE = -16, GWLP_USERDATA = -21;
// RedrawWindow.
constexpr UINT RDW_INVALIDATE = 0x1, RDW_ERASE = 0x4, RDW_UPDATENOW = 0x100, RDW_ALLCHILDREN = 0x80;

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

// A class of window by name (case-blind); a class registered again replaces the old one.
KVWIN_API ATOM RegisterClassW(const WNDCLASSW* wc);
KVWIN_API BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc);
// Null when the class is not registered (ERROR_INVALID_PARAMETER). WM_CREATE is sent; a
// procedure answering -1 to it fails the creation.
KVWIN_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                               int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                               HINSTANCE instance, LPVOID param);
// Children first, each gets WM_DESTROY then WM_NCDESTROY.
KVWIN_API BOOL DestroyWindow(HWND wnd);
KVWIN_API BOOL IsWindow(HWND wnd);

KVWIN_API LRESULT SendMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// No queue: posted messages are sent at once, each first offered to the message-loop filter
// (kvwin::setMessageLoopFilter), which may take it.
KVWIN_API BOOL PostMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The plain default: keeps the text (WM_SETTEXT/WM_GETTEXT), destroys on WM_CLOSE.
KVWIN_API LRESULT DefWindowProcW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
KVWIN_API LRESULT CallWindowProcW(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
KVWIN_API LONG_PTR GetWindowLongPtrW(HWND wnd, int index);
KVWIN_API LONG_PTR SetWindowLongPtrW(HWND wnd, int index, LONG_PTR value);

KVWIN_API HWND GetDlgItem(HWND dialog, int id);
KVWIN_API int GetDlgCtrlID(HWND wnd);
KVWIN_API HWND GetParent(HWND wnd);
KVWIN_API HWND SetParent(HWND wnd, HWND parent);
KVWIN_API HWND GetWindow(HWND wnd, UINT cmd);
// The control the Tab key (or Shift+Tab, previous) moves to from ctl: the next child with
// WS_TABSTOP, WS_VISIBLE and not WS_DISABLED, in the sibling order, wrapping round; the
// controls of a shown child dialog made with DS_CONTROL take part in its place. A null ctl
// starts before the first (after the last) control. ctl itself when no other takes the focus.
KVWIN_API HWND GetNextDlgTabItem(HWND dialog, HWND ctl, BOOL previous);
KVWIN_API int GetClassNameW(HWND wnd, LPWSTR buffer, int size);

KVWIN_API BOOL SetWindowTextW(HWND wnd, LPCWSTR text);
KVWIN_API int GetWindowTextW(HWND wnd, LPWSTR buffer, int size);
KVWIN_API int GetWindowTextLengthW(HWND wnd);
KVWIN_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
KVWIN_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size);
KVWIN_API BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
KVWIN_API UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);

// Answers the previous state (nonzero when it was disabled); WM_ENABLE is sent on a change.
KVWIN_API BOOL EnableWindow(HWND wnd, BOOL enable);
KVWIN_API BOOL IsWindowEnabled(HWND wnd);
// Answers whether it was shown; WM_SHOWWINDOW is sent on a change.
KVWIN_API BOOL ShowWindow(HWND wnd, int cmd);
// Shown, and a child window only while its parents are shown too (an owned window is not
// hidden with its owner).
KVWIN_API BOOL IsWindowVisible(HWND wnd);
// WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new; answers the old one.
KVWIN_API HWND SetFocus(HWND wnd);
KVWIN_API HWND GetFocus();
KVWIN_API HWND GetActiveWindow();

// The mouse goes to the capturing window until it is released (or destroyed).
KVWIN_API HWND SetCapture(HWND wnd);
KVWIN_API HWND GetCapture();
KVWIN_API BOOL ReleaseCapture();

KVWIN_API BOOL GetWindowRect(HWND wnd, LPRECT rect);
KVWIN_API BOOL GetClientRect(HWND wnd, LPRECT rect);
KVWIN_API BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint);
// Moves, sizes, shows or hides a window and places it among its siblings: after insertAfter,
// or first (HWND_TOP) or last (HWND_BOTTOM). The sibling order is the z-order GetWindow walks.
constexpr UINT SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004,
               SWP_NOREDRAW = 0x0008, SWP_NOACTIVATE = 0x0010, SWP_SHOWWINDOW = 0x0040,
               SWP_HIDEWINDOW = 0x0080;
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
KVWIN_API BOOL SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int width, int height,
                            UINT flags);
KVWIN_API BOOL ClientToScreen(HWND wnd, LPPOINT point);
KVWIN_API BOOL ScreenToClient(HWND wnd, LPPOINT point);
KVWIN_API BOOL UpdateWindow(HWND wnd);
KVWIN_API BOOL RedrawWindow(HWND wnd, LPCRECT rect, void* region, UINT flags);
KVWIN_API BOOL InvalidateRect(HWND wnd, LPCRECT rect, BOOL erase);

// Top-level windows by class and title (either may be null).
KVWIN_API HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
KVWIN_API BOOL EnumWindows(WNDENUMPROC proc, LPARAM param);
// Recorded (see kvwin::windowEvents); nothing flashes or sounds.
KVWIN_API BOOL FlashWindow(HWND wnd, BOOL invert);
KVWIN_API BOOL MessageBeep(UINT type);

#define RegisterClass RegisterClassW
#define CreateWindowEx CreateWindowExW
#define SendMessage SendMessageW
#define PostMessage PostMessageW
#define DefWindowProc DefWindowProcW
#define CallWindowProc CallWindowProcW
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW
#define SetWindowText SetWindowTextW
#define GetWindowText GetWindowTextW
#define GetWindowTextLength GetWindowTextLengthW
#define SetDlgItemText SetDlgItemTextW
#define GetDlgItemText GetDlgItemTextW
#define FindWindow FindWindowW
#define GetClassName GetClassNameW

namespace kvwin {

// What a window records of itself.
KVWIN_API std::wstring windowClass(HWND wnd);
KVWIN_API std::wstring windowText(HWND wnd);
KVWIN_API DWORD windowStyle(HWND wnd);
// The children of a window in creation order.
KVWIN_API std::vector<HWND> childWindows(HWND wnd);
// Top-level windows in creation order.
KVWIN_API std::vector<HWND> topWindows();
// The text stored with the window; the class procedures keep it through WM_SETTEXT.
KVWIN_API void storeWindowText(HWND wnd, const std::wstring& text);

// What the host's message loop does with a message before it is dispatched: true takes it.
// The editor installs it (the plug-ins' message filters).
using MessageLoopFilter = std::function<bool(MSG* msg)>;
KVWIN_API void setMessageLoopFilter(MessageLoopFilter filter);

// The things the user would have seen or heard ("FlashWindow", "MessageBeep 48") in order.
KVWIN_API const std::vector<std::wstring>& windowEvents();
KVWIN_API void clearWindowEvents();

}  // namespace kvwin
