#pragma once
// The MFC window classes, headless: CWnd over a window handle, message maps, dialogs played by
// the scripted user, data exchange and the standard controls. A CWnd attached to a window
// replaces its procedure, so its message map and its WindowProc see every message; what it
// does not handle goes to the class's own procedure, which keeps the control's state.
#include <bit>
#include <cstdarg>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win/Resources.h"
#include "win/Gdi.h"
#include "win/Windows.h"

#include "mfc/MfcExport.h"

namespace kved {
class OpenDialog;
}

// ---------------------------------------------------------------------------------------------
// Strings and small values.

class KVMFC_API CString {
 public:
  CString() = default;
  CString(const wchar_t* s) : s_(s ? s : L"") {}
  CString(const std::wstring& s) : s_(s) {}
  CString(wchar_t c, int n = 1) : s_(static_cast<std::size_t>(n > 0 ? n : 0), c) {}
  operator const wchar_t*() const { return s_.c_str(); }
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  wchar_t GetAt(int i) const { return s_.at(static_cast<std::size_t>(i)); }
  wchar_t operator[](int i) const { return GetAt(i); }
  CString& operator=(const wchar_t* s) { return s_ = s ? s : L"", *this; }
  CString& operator+=(const CString& o) { return s_ += o.s_, *this; }
  CString& operator+=(const wchar_t* o) { return s_ += o ? o : L"", *this; }
  CString& operator+=(wchar_t c) { return s_ += c, *this; }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
  friend CString operator+(const CString& a, const wchar_t* b) { return a + CString(b); }
  friend CString operator+(const wchar_t* a, const CString& b) { return CString(a) + b; }
  friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.s_ == (b ? b : L""); }
  friend bool operator<(const CString& a, const CString& b) { return a.s_ < b.s_; }
  int Compare(const wchar_t* o) const { return s_.compare(o ? o : L""); }
  int CompareNoCase(const wchar_t* o) const;
  CString Left(int n) const { return s_.substr(0, static_cast<std::size_t>(n < 0 ? 0 : n)); }
  CString Right(int n) const;
  CString Mid(int first, int count = -1) const;
  int Find(const wchar_t* what, int start = 0) const;
  int Find(wchar_t c, int start = 0) const;
  int ReverseFind(wchar_t c) const;
  CString& MakeUpper();
  CString& MakeLower();
  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();
  int Replace(const wchar_t* from, const wchar_t* to);
  // Formats as the platform's C run time does (%s is a wide string).
  void Format(const wchar_t* format, ...);
  void FormatV(const wchar_t* format, va_list args);
  // The string of that id in the resource modules.
  BOOL LoadString(UINT id);
  wchar_t* GetBuffer(int minLength);
  void ReleaseBuffer(int length = -1);
  const wchar_t* GetString() const { return s_.c_str(); }
  const std::wstring& str() const { return s_; }

 private:
  std::wstring s_;
};

class CSize : public SIZE {
 public:
  CSize(int x = 0, int y = 0) : SIZE{x, y} {}
};

class CPoint : public POINT {
 public:
  CPoint(int x0 = 0, int y0 = 0) : POINT{x0, y0} {}
  CPoint(POINT p) : POINT(p) {}
  friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
  void DeflateRect(int dx, int dy) { left += dx, right -= dx, top += dy, bottom -= dy; }
  BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};

// ---------------------------------------------------------------------------------------------
// Message maps.

class CCmdTarget;
class CWnd;
class CDC;
class CDataExchange;

using AFX_PMSG = void (CCmdTarget::*)();

enum AfxSig : UINT {
  AfxSig_end = 0,
  AfxSig_vv,        // void ()
  AfxSig_vw,        // void (UINT): command ranges
  AfxSig_vwww,      // void (UINT, UINT, UINT): WM_CHAR
  AfxSig_vW,        // void (CWnd*): focus
  AfxSig_vb,        // void (BOOL): WM_ENABLE
  AfxSig_vwp,       // void (UINT, CPoint): mouse buttons
  AfxSig_lwl,       // LRESULT (WPARAM, LPARAM): ON_MESSAGE
  AfxSig_vNMHDRpl,  // void (NMHDR*, LRESULT*): ON_NOTIFY
  AfxSig_hDu,       // HBRUSH (CDC*, UINT): reflected WM_CTLCOLOR
  AfxSig_bv,        // BOOL (): reflected commands the parent also sees when FALSE
  AfxSig_viD,       // void (int, LPDRAWITEMSTRUCT): WM_DRAWITEM
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  UINT_PTR nSig;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// What an owner-drawn control asks its parent to draw (WM_DRAWITEM): the control, its
// rectangle and a context on its surface, valid during the message.
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x1, ODA_SELECT = 0x2, ODA_FOCUS = 0x4;
constexpr UINT ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_FOCUS = 0x10;
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// Notifications a parent reflects to the child that sent them.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
constexpr UINT WM_CTLCOLOR = 0x0019;

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }  \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                  \
    using ThisClass [[maybe_unused]] = theClass; /* an empty map names no handler */ \
    typedef baseClass TheBaseClass;                                                  \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, AfxSig_end, nullptr }                                                           \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// Handlers of every signature are kept as one member pointer type, as the table needs.
#define KVMFC_PMSG(type, f) std::bit_cast<AFX_PMSG>(static_cast<type>(f))

#define ON_COMMAND(id, f) \
  {WM_COMMAND,            \
   0,                     \
   static_cast<UINT>(id), \
   static_cast<UINT>(id), \
   AfxSig_vv,             \
   KVMFC_PMSG(void(CCmdTarget::*)(), &ThisClass::f)},
#define ON_COMMAND_RANGE(id, idLast, f) \
  {WM_COMMAND,                          \
   0,                                   \
   static_cast<UINT>(id),               \
   static_cast<UINT>(idLast),           \
   AfxSig_vw,                           \
   KVMFC_PMSG(void(CCmdTarget::*)(UINT), &ThisClass::f)},
#define ON_CONTROL(code, id, f) \
  {WM_COMMAND,                  \
   static_cast<UINT>(code),     \
   static_cast<UINT>(id),       \
   static_cast<UINT>(id),       \
   AfxSig_vv,                   \
   KVMFC_PMSG(void(CCmdTarget::*)(), &ThisClass::f)},
#define ON_BN_CLICKED(id, f) ON_CONTROL(BN_CLICKED, id, f)
#define ON_BN_DOUBLECLICKED(id, f) ON_CONTROL(BN_DOUBLECLICKED, id, f)
#define ON_EN_CHANGE(id, f) ON_CONTROL(EN_CHANGE, id, f)
#define ON_EN_KILLFOCUS(id, f) ON_CONTROL(EN_KILLFOCUS, id, f)
#define ON_EN_SETFOCUS(id, f) ON_CONTROL(EN_SETFOCUS, id, f)
#define ON_CBN_SELCHANGE(id, f) ON_CONTROL(CBN_SELCHANGE, id, f)
#define ON_CBN_EDITCHANGE(id, f) ON_CONTROL(CBN_EDITCHANGE, id, f)
#define ON_LBN_SELCHANGE(id, f) ON_CONTROL(LBN_SELCHANGE, id, f)
#define ON_LBN_DBLCLK(id, f) ON_CONTROL(LBN_DBLCLK, id, f)
#define ON_STN_CLICKED(id, f) ON_CONTROL(STN_CLICKED, id, f)
#define ON_CONTROL_REFLECT(code, f) \
  {WM_REFLECT_BASE + WM_COMMAND,    \
   static_cast<UINT>(code),         \
   0,                               \
   0,                               \
   AfxSig_vv,                       \
   KVMFC_PMSG(void(CCmdTarget::*)(), &ThisClass::f)},
// The handler answers whether the notification stops here: FALSE lets the parent have it too.
#define ON_CONTROL_REFLECT_EX(code, f) \
  {WM_REFLECT_BASE + WM_COMMAND,       \
   static_cast<UINT>(code),            \
   0,                                  \
   0,                                  \
   AfxSig_bv,                          \
   KVMFC_PMSG(BOOL(CCmdTarget::*)(), &ThisClass::f)},
#define ON_NOTIFY(code, id, f) \
  {WM_NOTIFY,                  \
   static_cast<UINT>(code),    \
   static_cast<UINT>(id),      \
   static_cast<UINT>(id),      \
   AfxSig_vNMHDRpl,            \
   KVMFC_PMSG(void(CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::f)},
#define ON_NOTIFY_REFLECT(code, f) \
  {WM_REFLECT_BASE + WM_NOTIFY,    \
   static_cast<UINT>(code),        \
   0,                              \
   0,                              \
   AfxSig_vNMHDRpl,                \
   KVMFC_PMSG(void(CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::f)},
#define ON_MESSAGE(msg, f) \
  {static_cast<UINT>(msg), \
   0,                      \
   0,                      \
   0,                      \
   AfxSig_lwl,             \
   KVMFC_PMSG(LRESULT(CCmdTarget::*)(WPARAM, LPARAM), &ThisClass::f)},
#define ON_WM_CHAR() \
  {WM_CHAR, 0, 0, 0, AfxSig_vwww, KVMFC_PMSG(void(CWnd::*)(UINT, UINT, UINT), &ThisClass::OnChar)},
#define ON_WM_KILLFOCUS() \
  {WM_KILLFOCUS, 0, 0, 0, AfxSig_vW, KVMFC_PMSG(void(CWnd::*)(CWnd*), &ThisClass::OnKillFocus)},
#define ON_WM_SETFOCUS() \
  {WM_SETFOCUS, 0, 0, 0, AfxSig_vW, KVMFC_PMSG(void(CWnd::*)(CWnd*), &ThisClass::OnSetFocus)},
#define ON_WM_ENABLE() \
  {WM_ENABLE, 0, 0, 0, AfxSig_vb, KVMFC_PMSG(void(CWnd::*)(BOOL), &ThisClass::OnEnable)},
#define ON_WM_DRAWITEM() \
  {WM_DRAWITEM, 0,       \
   0,           0,       \
   AfxSig_viD,  KVMFC_PMSG(void(CWnd::*)(int, LPDRAWITEMSTRUCT), &ThisClass::OnDrawItem)},
#define ON_WM_PAINT() \
  {WM_PAINT, 0, 0, 0, AfxSig_vv, KVMFC_PMSG(void(CWnd::*)(), &ThisClass::OnPaint)},
#define ON_WM_DESTROY() \
  {WM_DESTROY, 0, 0, 0, AfxSig_vv, KVMFC_PMSG(void(CWnd::*)(), &ThisClass::OnDestroy)},
#define KVMFC_MOUSE(msg, f) \
  {msg, 0, 0, 0, AfxSig_vwp, KVMFC_PMSG(void(CWnd::*)(UINT, CPoint), &ThisClass::f)},
#define ON_WM_LBUTTONDOWN() KVMFC_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() KVMFC_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() KVMFC_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() KVMFC_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() KVMFC_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() KVMFC_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() KVMFC_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_CTLCOLOR_REFLECT()  \
  {WM_REFLECT_BASE + WM_CTLCOLOR, \
   0,                             \
   0,                             \
   0,                             \
   AfxSig_hDu,                    \
   KVMFC_PMSG(HBRUSH(CWnd::*)(CDC*, UINT), &ThisClass::CtlColor)},

// ---------------------------------------------------------------------------------------------
// Objects, command targets, windows.

class CObject;

// What a class of this framework knows of itself: its name, its base and, for a class
// declared dynamically creatable, how to make a new object of it.
struct KVMFC_API CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                         // 0xFFFF: no serialisation schema
  CObject* (*m_pfnCreateObject)();        // null: not dynamically creatable
  CRuntimeClass* (*m_pfnGetBaseClass)();  // null for CObject
  // A new object of the class, on the heap; null when it cannot be created dynamically.
  CObject* CreateObject();
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)             \
 public:                                        \
  static const CRuntimeClass class##class_name; \
  CRuntimeClass* GetRuntimeClass() const override;
#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define KVMFC_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, create)                         \
  static CRuntimeClass* kvmfcBaseOf##class_name() { return RUNTIME_CLASS(base_class_name); }      \
  const CRuntimeClass class_name::class##class_name = {#class_name,                               \
                                                       static_cast<int>(sizeof(class_name)),      \
                                                       0xFFFF, create, &kvmfcBaseOf##class_name}; \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }
#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  KVMFC_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  KVMFC_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, &class_name::CreateObject)

class KVMFC_API CObject {
 public:
  virtual ~CObject() = default;
  static const CRuntimeClass classCObject;
  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* cls) const;
};

// Thrown by CDataExchange::Fail; the exchange that catches it answers FALSE.
class KVMFC_API CUserException : public CObject {};

class KVMFC_API CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Notification codes.
constexpr UINT BN_CLICKED = 0, BN_DOUBLECLICKED = 5, EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200,
               EN_CHANGE = 0x0300, EN_UPDATE = 0x0400, EN_MAXTEXT = 0x0501, CBN_SELCHANGE = 1,
               CBN_DBLCLK = 2, CBN_EDITCHANGE = 5, LBN_SELCHANGE = 1, LBN_DBLCLK = 2,
               STN_CLICKED = 0, STN_DBLCLK = 1;

struct CCreateContext;

class KVMFC_API CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  CWnd();
  ~CWnd() override;
  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return this ? m_hWnd : nullptr; }
  operator HWND() const { return m_hWnd; }

  // The CWnd of a handle: the attached one, else a temporary one the host keeps.
  static CWnd* FromHandle(HWND wnd);
  static CWnd* FromHandlePermanent(HWND wnd);
  BOOL Attach(HWND wnd);
  HWND Detach();
  // Puts this object's procedure in front of the window's own.
  BOOL SubclassWindow(HWND wnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  virtual void PreSubclassWindow() {}
  BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  // A child window of that class; the creation context is not used here.
  virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, CCreateContext* context = nullptr) {
    return CreateEx(0, className, windowName, style, rect, parent, id, context);
  }

  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageW(m_hWnd, msg, wParam, lParam);
  }
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessageW(m_hWnd, msg, wParam, lParam);
  }
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  CWnd* GetParent() const;
  CWnd* GetWindow(UINT cmd) const;
  void SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
  void SetDlgItemText(int id, LPCWSTR text) { ::SetDlgItemTextW(m_hWnd, id, text); }
  int GetDlgItemText(int id, CString& text) const;
  // Checks the radio button check and clears the others of first .. last (check outside the
  // range clears them all); the id of the first checked one of the range, or 0.
  void CheckRadioButton(int first, int last, int check);
  int GetCheckedRadioButton(int first, int last) const;
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  CWnd* SetFocus();
  static CWnd* GetFocus();
  void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
  void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) {
    ::MoveWindow(m_hWnd, x, y, w, h, repaint);
  }
  void MoveWindow(LPCRECT r, BOOL repaint = TRUE) {
    MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
  }
  void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
  void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
  void ClientToScreen(LPRECT r) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
  }
  void ScreenToClient(LPRECT r) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
  }
  CWnd* SetParent(CWnd* parent) {
    return FromHandle(::SetParent(m_hWnd, parent ? parent->m_hWnd : nullptr));
  }
  // insertAfter: a sibling, or &wndTop / &wndBottom.
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  static const CWnd wndTop, wndBottom;
  // Takes the remove bits off the style and puts the add bits on; TRUE when it changed.
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  BOOL RedrawWindow(LPCRECT r = nullptr, void* rgn = nullptr, UINT flags = RDW_INVALIDATE) {
    return ::RedrawWindow(m_hWnd, r, rgn, flags);
  }
  DWORD GetStyle() const { return kvwin::windowStyle(m_hWnd); }
  CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
  static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
  BOOL FlashWindow(BOOL invert) { return ::FlashWindow(m_hWnd, invert); }
  HICON SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
  }
  HICON GetIcon(BOOL big) const {
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, big ? ICON_BIG : ICON_SMALL));
  }
  // A message box owned by this window; a null caption is the host's name.
  int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);
  // The control Tab (or Shift+Tab) moves to from ctl among this dialog's controls.
  CWnd* GetNextDlgTabItem(CWnd* ctl, BOOL previous = FALSE) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, ctl ? ctl->m_hWnd : nullptr, previous));
  }

  // Data exchange: FALSE when a field failed (it keeps its text, the focus goes to it).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange*) {}

  // The message path: WindowProc, then the message map (OnWndMsg), then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL PreTranslateMessage(void*) { return FALSE; }
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A notification this window sent, reflected back by its parent; TRUE when handled.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual void PostNcDestroy() {}

  // Default handlers: pass the message on to the window's class.
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* newWnd);
  void OnSetFocus(CWnd* oldWnd);
  void OnEnable(BOOL enable);
  // The platform's own drawing: a control of this framework draws itself (DrawItem).
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  void OnDestroy();
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint p);
  void OnLButtonUp(UINT flags, CPoint p);
  void OnLButtonDblClk(UINT flags, CPoint p);
  void OnRButtonDown(UINT flags, CPoint p);
  void OnRButtonUp(UINT flags, CPoint p);
  void OnRButtonDblClk(UINT flags, CPoint p);
  void OnMButtonDown(UINT flags, CPoint p);
  HBRUSH CtlColor(CDC*, UINT) { return nullptr; }

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

 protected:
  // Passes the message being handled on to the window's class (the Default of the handlers).
  LRESULT Default();
  WNDPROC m_pfnSuper = nullptr;

 private:
  bool dispatch(const AFX_MSGMAP_ENTRY* e, UINT message, WPARAM wParam, LPARAM lParam,
                LRESULT* result);
  UINT lastMessage_ = 0;
  WPARAM lastWParam_ = 0;
  LPARAM lastLParam_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Drawing: GDI objects and device contexts.

class KVMFC_API CGdiObject : public CObject {
 public:
  ~CGdiObject() override { DeleteObject(); }
  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return this ? m_hObject : nullptr; }
  BOOL Attach(HGDIOBJ h) { return m_hObject ? FALSE : (m_hObject = h, h != nullptr); }
  HGDIOBJ Detach() { return std::exchange(m_hObject, nullptr); }
  BOOL DeleteObject() { return m_hObject ? ::DeleteObject(Detach()) : FALSE; }
};

class KVMFC_API CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color) {
    return Attach(::CreatePen(style, width, color));
  }
  // An extended pen: geometric or cosmetic, with user-style dashes when styles are given.
  CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0,
       const DWORD* styles = nullptr) {
    CreatePen(style, width, brush, styleCount, styles);
  }
  BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0,
                 const DWORD* styles = nullptr) {
    return Attach(::ExtCreatePen(static_cast<DWORD>(style), static_cast<DWORD>(width), brush,
                                 static_cast<DWORD>(styleCount), styles));
  }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class KVMFC_API CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)); }
  // A font of pointSize tenths of a point on the context (the screen when null).
  BOOL CreatePointFont(int pointSize, LPCWSTR faceName, CDC* dc = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONTW* font, CDC* dc = nullptr);
  int GetLogFont(LOGFONTW* font) const { return ::GetObjectW(m_hObject, sizeof(LOGFONTW), font); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class KVMFC_API CRgn : public CGdiObject {
 public:
  BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
  BOOL CreateRectRgnIndirect(LPCRECT r) { return Attach(::CreateRectRgnIndirect(r)); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

class KVMFC_API CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class KVMFC_API CBitmap : public CGdiObject {
 public:
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class KVMFC_API CDC : public CObject {
 public:
  CDC() = default;
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  HDC m_hDC = nullptr;
  HDC GetSafeHdc() const { return this ? m_hDC : nullptr; }
  operator HDC() const { return m_hDC; }
  BOOL CreateCompatibleDC(CDC* dc) {
    return (m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)) != nullptr;
  }
  BOOL DeleteDC() { return m_hDC ? ::DeleteDC(std::exchange(m_hDC, nullptr)) : FALSE; }
  CPen* SelectObject(CPen* pen) { return selected(pen, selectedPens_); }
  CBrush* SelectObject(CBrush* brush) { return selected(brush, selectedBrushes_); }
  CBitmap* SelectObject(CBitmap* bitmap) { return selected(bitmap, selectedBitmaps_); }
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  CPoint MoveTo(int x, int y) {
    POINT p{};
    ::MoveToEx(m_hDC, x, y, &p);
    return CPoint(p);
  }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
  void FillSolidRect(LPCRECT r, COLORREF c);
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
  }

  // Shapes, text, clipping and mapping (win/Gdi.h says what each draws and records).
  CFont* SelectObject(CFont* font) { return selected(font, selectedFonts_); }
  int SelectClipRgn(CRgn* region) {
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr);
  }
  void FillRect(LPCRECT r, CBrush* brush) {
    ::FillRect(m_hDC, r, brush ? static_cast<HBRUSH>(*brush) : nullptr);
  }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  UINT SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }
  UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
  BOOL Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    return ::Arc(m_hDC, l, t, r, b, x3, y3, x4, y4);
  }
  BOOL Arc(LPCRECT r, POINT start, POINT end) {
    return Arc(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
  }
  BOOL Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    return ::Pie(m_hDC, l, t, r, b, x3, y3, x4, y4);
  }
  BOOL Pie(LPCRECT r, POINT start, POINT end) {
    return Pie(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
  }
  BOOL Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    return ::Chord(m_hDC, l, t, r, b, x3, y3, x4, y4);
  }
  BOOL Chord(LPCRECT r, POINT start, POINT end) {
    return Chord(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
  }
  BOOL AngleArc(int x, int y, int radius, float startAngle, float sweepAngle) {
    return ::AngleArc(m_hDC, x, y, static_cast<DWORD>(radius), startAngle, sweepAngle);
  }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  BOOL TextOut(int x, int y, LPCWSTR text, int count) {
    return ::TextOut(m_hDC, x, y, text, count);
  }
  BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
  int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format) {
    return ::DrawText(m_hDC, text, count, rect, format);
  }
  int DrawText(const CString& text, LPRECT rect, UINT format) {
    return DrawText(text, text.GetLength(), rect, format);
  }
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CSize SetWindowExt(int x, int y) {
    SIZE s{};
    ::SetWindowExtEx(m_hDC, x, y, &s);
    return CSize(s.cx, s.cy);
  }
  CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
  CSize SetViewportExt(int x, int y) {
    SIZE s{};
    ::SetViewportExtEx(m_hDC, x, y, &s);
    return CSize(s.cx, s.cy);
  }
  CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
  CPoint SetWindowOrg(int x, int y) {
    POINT p{};
    ::SetWindowOrgEx(m_hDC, x, y, &p);
    return CPoint(p);
  }
  CPoint SetViewportOrg(int x, int y) {
    POINT p{};
    ::SetViewportOrgEx(m_hDC, x, y, &p);
    return CPoint(p);
  }
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
  void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

 private:
  // What a selection replaced, wrapped for the caller to select back, as the framework's
  // temporary objects are.
  template <class T>
  T* selected(T* object, std::vector<std::unique_ptr<T>>& keep) {
    HGDIOBJ old = ::SelectObject(m_hDC, object ? object->m_hObject : nullptr);
    if (!old) return nullptr;
    for (auto& k : keep)
      if (k->m_hObject == old) return k.get();
    keep.push_back(std::make_unique<T>());
    keep.back()->m_hObject = old;
    return keep.back().get();
  }
  std::vector<std::unique_ptr<CPen>> selectedPens_;
  std::vector<std::unique_ptr<CBrush>> selectedBrushes_;
  std::vector<std::unique_ptr<CBitmap>> selectedBitmaps_;
  std::vector<std::unique_ptr<CFont>> selectedFonts_;
};

// The context of a window's client area, for drawing outside WM_PAINT.
class KVMFC_API CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 private:
  HWND wnd_ = nullptr;
};

// The context of WM_PAINT, with the rectangle to paint in m_ps.rcPaint.
class KVMFC_API CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

 private:
  HWND wnd_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Data exchange.

class KVMFC_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  // The control of that id, remembered as the one a failure puts the focus on; a missing id
  // fails the exchange, naming it.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id) { return PrepareCtrl(id); }
  [[noreturn]] void Fail();
};

KVMFC_API void DDX_Text(CDataExchange* dx, int id, CString& value);
KVMFC_API void DDX_Text(CDataExchange* dx, int id, int& value);
KVMFC_API void DDX_Text(CDataExchange* dx, int id, UINT& value);
KVMFC_API void DDX_Text(CDataExchange* dx, int id, double& value);
KVMFC_API void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked radio button of the group that starts at id (-1 for none).
KVMFC_API void DDX_Radio(CDataExchange* dx, int id, int& value);
KVMFC_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
KVMFC_API void DDV_MinMaxInt(CDataExchange* dx, int value, int minVal, int maxVal);
KVMFC_API void DDV_MinMaxDouble(CDataExchange* dx, double value, double minVal, double maxVal);
KVMFC_API void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);

// The message box of the framework; the caption is the host's name.
KVMFC_API int AfxMessageBox(LPCWSTR text, UINT type = 0, UINT helpId = 0);
KVMFC_API int AfxMessageBox(UINT stringId, UINT type = 0, UINT helpId = 0);

// ---------------------------------------------------------------------------------------------
// Dialogs.

class KVMFC_API CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog() = default;
  ~CDialog() override;
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(LPCWSTR templateName, CWnd* parent = nullptr);
  // Runs the dialog: OnInitDialog, the scripted user's actions, then the result EndDialog
  // gave. -1 when the template is missing (the transcript names it).
  virtual INT_PTR DoModal();
  // A modeless dialog, shown at once; its actions are played at the prompts that follow.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result);
  // The focus to the next (previous) control in tab order, or to that control; an edit
  // given the focus so has all its text selected, as the Tab key does.
  void NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
  void PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }
  void GotoDlgCtrl(CWnd* ctl) {
    if (ctl) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ctl->m_hWnd), TRUE);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  UINT m_nIDHelp = 0;
  UINT templateId() const { return templateId_; }
  bool isModal() const { return modal_; }

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

 protected:
  CWnd* m_pParentWnd = nullptr;
  // A dialog that carries its own template (the common dialogs) rather than a module's.
  const kvwin::DialogTemplate* ownTemplate_ = nullptr;

 private:
  bool build(bool modal);
  UINT templateId_ = 0;
  std::wstring templateName_;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = 0;
  kved::OpenDialog* modeless_ = nullptr;  // while shown modeless: its entry beside the prompts
  friend class KvDialogPlayer;
};

// ---------------------------------------------------------------------------------------------
// Standard controls.

constexpr UINT EM_GETSEL = 0x00B0, EM_SETSEL = 0x00B1, EM_SCROLLCARET = 0x00B7,
               EM_GETLINECOUNT = 0x00BA, EM_REPLACESEL = 0x00C2, EM_GETLINE = 0x00C4,
               EM_LIMITTEXT = 0x00C5, EM_SETLIMITTEXT = 0x00C5, EM_SETREADONLY = 0x00CF,
               EM_GETLIMITTEXT = 0x00D5;
constexpr UINT BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1, BM_CLICK = 0x00F5, BM_GETIMAGE = 0x00F6,
               BM_SETIMAGE = 0x00F7;
constexpr int BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2;
constexpr UINT STM_SETIMAGE = 0x0172, STM_GETIMAGE = 0x0173;
constexpr UINT CB_ADDSTRING = 0x0143, CB_DELETESTRING = 0x0144, CB_GETCOUNT = 0x0146,
               CB_GETCURSEL = 0x0147, CB_GETLBTEXT = 0x0148, CB_GETLBTEXTLEN = 0x0149,
               CB_INSERTSTRING = 0x014A, CB_RESETCONTENT = 0x014B, CB_FINDSTRING = 0x014C,
               CB_SELECTSTRING = 0x014D, CB_SETCURSEL = 0x014E, CB_GETITEMDATA = 0x0150,
               CB_SETITEMDATA = 0x0151, CB_FINDSTRINGEXACT = 0x0158;
constexpr int CB_ERR = -1, LB_ERR = -1;
constexpr UINT LB_ADDSTRING = 0x0180, LB_INSERTSTRING = 0x0181, LB_DELETESTRING = 0x0182,
               LB_RESETCONTENT = 0x0184, LB_SETCURSEL = 0x0186, LB_GETCURSEL = 0x0188,
               LB_GETTEXT = 0x0189, LB_GETTEXTLEN = 0x018A, LB_GETCOUNT = 0x018B,
               LB_SELECTSTRING = 0x018C, LB_FINDSTRING = 0x018F, LB_SETTABSTOPS = 0x0192,
               LB_GETITEMDATA = 0x0199, LB_SETITEMDATA = 0x019A, LB_FINDSTRINGEXACT = 0x01A2;

class KVMFC_API CStatic : public CWnd {
 public:
  HBITMAP SetBitmap(HBITMAP b) {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, 0, reinterpret_cast<LPARAM>(b)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, 0, 0)); }
};

class KVMFC_API CButton : public CWnd {
 public:
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int state) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(state)); }
  UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
  // The picture shown on the button; each answers the one it replaced.
  HICON SetIcon(HICON icon) {
    return reinterpret_cast<HICON>(
        SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
  }
  HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
  HBITMAP SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
  }
  // An owner-drawn button of this framework draws itself when its parent does not.
  virtual void DrawItem(LPDRAWITEMSTRUCT item) { (void)item; }
};

class KVMFC_API CEdit : public CWnd {
 public:
  void SetSel(int start, int end, BOOL noScroll = FALSE) {
    (void)noScroll;
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  }
  void ReplaceSel(LPCWSTR text, BOOL = FALSE) {
    SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
  }
  void LimitText(int n = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(n)); }
  void SetLimitText(UINT n) { SendMessage(EM_LIMITTEXT, n); }
  BOOL SetReadOnly(BOOL on = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, on)); }
  int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
  // The characters of line index copied into buffer (at most maxLength, no terminator added);
  // their number.
  int GetLine(int index, LPWSTR buffer, int maxLength) const;
};

class KVMFC_API CComboBox : public CWnd {
 public:
  int AddString(LPCWSTR s) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s)));
  }
  int InsertString(int i, LPCWSTR s) {
    return static_cast<int>(
        SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s)));
  }
  int DeleteString(UINT i) { return static_cast<int>(SendMessage(CB_DELETESTRING, i)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int i) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i)));
  }
  void GetLBText(int i, CString& s) const;
  int FindString(int after, LPCWSTR s) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(s)));
  }
  int FindStringExact(int after, LPCWSTR s) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(s)));
  }
  int SelectString(int after, LPCWSTR s) {
    return static_cast<int>(
        SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(s)));
  }
  DWORD_PTR GetItemData(int i) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i)));
  }
  int SetItemData(int i, DWORD_PTR d) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(d)));
  }
};

class KVMFC_API CListBox : public CWnd {
 public:
  int AddString(LPCWSTR s) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s)));
  }
  int InsertString(int i, LPCWSTR s) {
    return static_cast<int>(
        SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s)));
  }
  int DeleteString(UINT i) { return static_cast<int>(SendMessage(LB_DELETESTRING, i)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  int SetCurSel(int i) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(i)));
  }
  void GetText(int i, CString& s) const;
  int GetTextLen(int i) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(i)));
  }
  int FindString(int after, LPCWSTR s) const {
    return static_cast<int>(
        SendMessage(LB_FINDSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(s)));
  }
  int FindStringExact(int after, LPCWSTR s) const {
    return static_cast<int>(
        SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(s)));
  }
  int SelectString(int after, LPCWSTR s) {
    return static_cast<int>(
        SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(s)));
  }
  BOOL SetTabStops(int count, const int* stops) {
    return static_cast<BOOL>(
        SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(stops)));
  }
  DWORD_PTR GetItemData(int i) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i)));
  }
  int SetItemData(int i, DWORD_PTR d) {
    return static_cast<int>(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(d)));
  }
};

// ---------------------------------------------------------------------------------------------
// Modules and resources.

KVMFC_API HINSTANCE AfxGetResourceHandle();
KVMFC_API void AfxSetResourceHandle(HINSTANCE instance);
KVMFC_API HINSTANCE AfxGetInstanceHandle();
// The module that holds a resource: the current resource module first, then the chain of
// extension modules in the order they joined it, then the program. Null when none has it.
KVMFC_API HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

// The module state: its current instance and resource handles, which a scoped override may
// clear so that look-ups go by the chain of extension modules alone. The resource handle is
// the one AfxGetResourceHandle answers (the document manager's push sets it too).
struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle;
  HINSTANCE& m_hCurrentResourceHandle;
};
KVMFC_API AFX_MODULE_STATE* AfxGetModuleState();
KVMFC_API AFX_MODULE_STATE* AfxGetStaticModuleState();
// One module state serves every module here: there is nothing to switch.
#define AFX_MANAGE_STATE(state) ((void)(state))

// OLE needs nothing set up here: every module may ask for it as often as it likes.
inline BOOL AfxOleInit() { return TRUE; }

// An extension module: initialised as it attaches, its resources take part in look-ups
// through a CDynLinkLibrary made for it.
struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
};
KVMFC_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Ends the module: its libraries leave the chain.
KVMFC_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

// A link of the resource chain; made with new, it stays until its module ends.
class KVMFC_API CDynLinkLibrary : public CCmdTarget {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
  CDynLinkLibrary(HINSTANCE module, HINSTANCE resource);
  ~CDynLinkLibrary() override;
  HMODULE m_hModule = nullptr;
  HMODULE m_hResource = nullptr;
  BOOL m_bSystem = FALSE;
};

namespace kvmfc {
// The window classes of the standard controls ("Edit", "Button", "Static", "ComboBox",
// "#32770" ...); registered once, before the first dialog.
KVMFC_API void registerControlClasses();
// What a window shows (its surface) as PNG bytes; empty before it was drawn on.
KVMFC_API std::string windowPngBytes(HWND wnd);
// The control of a dialog by id or by caption ("&" ignored, case-blind); null when none. The
// controls of child dialogs inside it are found too, after its own.
KVMFC_API HWND findControl(HWND dialog, const std::wstring& idOrCaption);
// The dialog's controls in creation order, each child dialog followed by its own controls.
KVMFC_API std::vector<HWND> dialogControls(HWND dialog);
}  // namespace kvmfc
