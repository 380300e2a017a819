/*
 * Ties window handles to CWnd objects and routes window messages to their handlers. Once
 * SubclassWindow has put an object in the permanent map and swapped the window's procedure,
 * messages reach afxWndProc, then WindowProc and OnWndMsg, which search the message maps from the
 * derived class to its bases; dispatch calls the entry found, and unhandled messages go to the
 * former procedure. Commands and notifications are offered to the child control's object before
 * the parent's own map. The rest is string operations, data exchange and the list of extension
 * libraries that resource lookups search.
 */
#include <bit>
#include <cwchar>
#include <map>
#include <memory>
#include <string>

#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "win/Codepage.h"
#include "win/Crt.h"

namespace {

// Objects the program itself tied to a window with Attach or SubclassWindow. The map does not own
// them; afxWndProc, Detach or the destructor takes them out.
std::map<HWND, CWnd*>& permanent() {
  static std::map<HWND, CWnd*> m;
  return m;
}

// Objects FromHandle makes for windows that have none. The map owns them, and they end in a later
// FromHandle call once their window is gone, so callers should not keep the pointers.
std::map<HWND, std::unique_ptr<CWnd>>& temporary() {
  static std::map<HWND, std::unique_ptr<CWnd>> m;
  return m;
}

// A window no object stands for is given one of the control class its window class is, so
// that a dialog may cast GetDlgItem's answer to CEdit*, CComboBox* ... and use it as one.
std::unique_ptr<CWnd> objectFor(HWND wnd) {
  // Window class names ignore case, so the comparison is made in lower case.
  const std::wstring cls = kvwin::toLower(kvwin::windowClass(wnd));
  if (cls == L"edit") return std::make_unique<CEdit>();
  if (cls == L"button") return std::make_unique<CButton>();
  if (cls == L"static") return std::make_unique<CStatic>();
  if (cls == L"combobox") return std::make_unique<CComboBox>();
  if (cls == L"comboboxex32") return std::make_unique<CComboBoxEx>();
  if (cls == L"listbox") return std::make_unique<CListBox>();
  if (cls == L"syslistview32") return std::make_unique<CListCtrl>();
  if (cls == L"sysheader32") return std::make_unique<CHeaderCtrl>();
  if (cls == L"systabcontrol32") return std::make_unique<CTabCtrl>();
  if (cls == L"msctls_updown32") return std::make_unique<CSpinButtonCtrl>();
  if (cls == L"msctls_progress32") return std::make_unique<CProgressCtrl>();
  if (cls == L"msctls_trackbar32") return std::make_unique<CSliderCtrl>();
  return std::make_unique<CWnd>();
}

LRESULT afxWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWnd* w = CWnd::FromHandlePermanent(wnd);
  if (!w) return DefWindowProcW(wnd, msg, wParam, lParam);
  LRESULT r = w->WindowProc(msg, wParam, lParam);
  // The last message a window gets. The entry and the handle are cleared before PostNcDestroy,
  // because an override may delete the object, and its destructor must then find no window to
  // destroy. w is not touched afterwards.
  if (msg == WM_NCDESTROY) {
    permanent().erase(wnd);
    w->m_hWnd = nullptr;
    w->PostNcDestroy();
  }
  return r;
}

const AFX_MSGMAP_ENTRY* findEntry(const AFX_MSGMAP* map, UINT msg, UINT code, UINT id) {
  // The derived class's map comes first and the first match wins, so its entry hides one of a base
  // class. An entry covers all ids from nID to nLastID.
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nSig != AfxSig_end; ++e)
      if (e->nMessage == msg && e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
    if (!map->pfnGetBaseMap) break;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

int CString::CompareNoCase(const wchar_t* o) const {
  return kvwin::toUpper(s_).compare(kvwin::toUpper(o ? o : L""));
}
CString CString::Right(int n) const {
  std::size_t k = static_cast<std::size_t>(n < 0 ? 0 : n);
  // Right(3) of "abcde" starts at 5 - 3 = 2 and gives "cde"; asking for more than there is gives
  // the whole string.
  return k >= s_.size() ? *this : CString(s_.substr(s_.size() - k));
}
CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  // Tested first because substr throws for a start past the end. A negative count means the rest
  // of the string.
  if (static_cast<std::size_t>(first) >= s_.size()) return CString();
  return s_.substr(static_cast<std::size_t>(first),
                   count < 0 ? std::wstring::npos : static_cast<std::size_t>(count));
}
int CString::Find(const wchar_t* what, int start) const {
  std::size_t p = s_.find(what ? what : L"", static_cast<std::size_t>(start < 0 ? 0 : start));
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}
int CString::Find(wchar_t c, int start) const {
  std::size_t p = s_.find(c, static_cast<std::size_t>(start < 0 ? 0 : start));
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}
int CString::ReverseFind(wchar_t c) const {
  std::size_t p = s_.rfind(c);
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}
CString& CString::MakeUpper() { return s_ = kvwin::toUpper(s_), *this; }
CString& CString::MakeLower() { return s_ = kvwin::toLower(s_), *this; }
CString& CString::TrimLeft() {
  std::size_t i = s_.find_first_not_of(L" \t\r\n");
  // No other character found means the string is all blanks, and all of it goes.
  s_.erase(0, i == std::wstring::npos ? s_.size() : i);
  return *this;
}
CString& CString::TrimRight() {
  std::size_t i = s_.find_last_not_of(L" \t\r\n");
  s_.erase(i == std::wstring::npos ? 0 : i + 1);
  return *this;
}
CString& CString::Trim() { return TrimRight().TrimLeft(); }
int CString::Replace(const wchar_t* from, const wchar_t* to) {
  std::wstring f = from ? from : L"", t = to ? to : L"";
  // An empty pattern is found at every position, so the loop below would not end.
  if (f.empty()) return 0;
  int n = 0;
  // The search goes on behind the inserted text, so a replacement that contains the pattern is not
  // replaced again: "a" to "aa" turns "aba" into "aabaa" and counts 2.
  for (std::size_t p = s_.find(f); p != std::wstring::npos; p = s_.find(f, p + t.size()), ++n)
    s_.replace(p, f.size(), t);
  return n;
}
void CString::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}
// Tries buffers of 256, 1024, 4096 and so on until the text and its terminator fit. s_ is assigned
// only after the formatting, so the string's own text may be among the arguments.
void CString::FormatV(const wchar_t* format, va_list args) {
  std::vector<wchar_t> buf(256);
  for (;;) {
    // An attempt uses up its argument list, so each one gets a fresh copy.
    va_list copy;
    va_copy(copy, args);
    int n = _vsnwprintf(buf.data(), buf.size(), format, copy);
    va_end(copy);
    if (n >= 0 && static_cast<std::size_t>(n) < buf.size()) {
      s_.assign(buf.data(), static_cast<std::size_t>(n));
      return;
    }
    buf.resize(buf.size() * 4);
  }
}
BOOL CString::LoadString(UINT id) {
  wchar_t buf[4096];
  // String resources are stored in blocks of 16, numbered from 1: id 100 lies in block 100 / 16 +
  // 1 = 7. If nothing is found the string keeps its old text.
  HINSTANCE m = AfxFindResourceHandle(MAKEINTRESOURCEW((id >> 4) + 1), RT_STRING);
  if (m && ::LoadStringW(m, id, buf, 4096) > 0) return s_ = buf, TRUE;
  return FALSE;
}
// The string may be longer than its text while the buffer is in use, so ReleaseBuffer must follow;
// with a negative length it cuts at the first null.
wchar_t* CString::GetBuffer(int minLength) {
  if (minLength > 0 && s_.size() < static_cast<std::size_t>(minLength))
    s_.resize(static_cast<std::size_t>(minLength));
  return s_.data();
}
void CString::ReleaseBuffer(int length) {
  s_.resize(length < 0 ? std::wcslen(s_.c_str()) : static_cast<std::size_t>(length));
}

// ---------------------------------------------------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  // The root of the message maps: with no base getter, the search in findEntry stops here.
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

CWnd::CWnd() = default;

CWnd::~CWnd() {
  // Temporary objects are not in the permanent map, so their windows outlive them.
  if (m_hWnd && permanent().count(m_hWnd) && permanent()[m_hWnd] == this) {
    HWND h = m_hWnd;
    // A CWnd that goes away takes its window with it, unless it only borrowed it.
    if (m_pfnSuper) {
      // A subclassed window lives on with its former procedure, so no message can reach the dead
      // object.
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
      permanent().erase(h);
    } else {
      // Removed before the window is destroyed, so that lookups made meanwhile do not find an
      // object half gone.
      permanent().erase(h);
      ::DestroyWindow(h);
    }
  }
}

CWnd* CWnd::FromHandlePermanent(HWND wnd) {
  auto it = permanent().find(wnd);
  return it == permanent().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND wnd) {
  if (!wnd) return nullptr;
  if (CWnd* w = FromHandlePermanent(wnd)) return w;
  auto& t = temporary();
  // Clears out objects whose windows have been destroyed, or the map would only grow.
  for (auto it = t.begin(); it != t.end();) it = IsWindow(it->first) ? std::next(it) : t.erase(it);
  auto& slot = t[wnd];
  if (!slot) {
    slot = objectFor(wnd);
    slot->m_hWnd = wnd;
  }
  return slot.get();
}

// Only records the pair. The window's procedure stays as it is, so messages do not reach this
// object's map; SubclassWindow adds that.
BOOL CWnd::Attach(HWND wnd) {
  if (!IsWindow(wnd) || m_hWnd) return FALSE;
  m_hWnd = wnd;
  permanent()[wnd] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) permanent().erase(h);
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND wnd) {
  if (!IsWindow(wnd) || m_hWnd || FromHandlePermanent(wnd)) return FALSE;
  // Attached before the procedure is swapped, because afxWndProc finds the object through the
  // permanent map. PreSubclassWindow thus runs with a valid handle while messages still go to the
  // old procedure.
  Attach(wnd);
  PreSubclassWindow();
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&afxWndProc)));
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  // Refuses windows that were merely attached, as there is no former procedure to put back.
  if (!m_hWnd || !m_pfnSuper) return nullptr;
  SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                    const RECT& r, CWnd* parent, UINT id, LPVOID param) {
  kvmfc::registerControlClasses();
  // No class name: the plain window class every CWnd may be.
  if (!className) className = L"AfxWnd";
  HWND h = CreateWindowExW(exStyle, className, windowName, style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent ? parent->m_hWnd : nullptr,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, param);
  // The object is tied to the window after creation, so messages sent during CreateWindowExW,
  // WM_CREATE among them, do not reach its message map.
  return h ? SubclassWindow(h) : FALSE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }

void CWnd::GetWindowText(CString& text) const {
  std::wstring t(static_cast<std::size_t>(GetWindowTextLength()) + 1, L'\0');
  ::GetWindowTextW(m_hWnd, t.data(), static_cast<int>(t.size()));
  // The reported length may exceed what was copied, so the text is cut at the first null.
  t.resize(std::wcslen(t.c_str()));
  text = CString(t);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  CWnd* w = GetDlgItem(id);
  // Emptied first, so a missing control gives an empty text and the answer 0.
  text.Empty();
  if (w) w->GetWindowText(text);
  return text.GetLength();
}

void CWnd::CheckRadioButton(int first, int last, int check) {
  // The comparison gives 1 for the chosen button and 0 for the others. Ids with no control are
  // skipped, and a check outside the range clears the whole group.
  for (int id = first; id <= last; ++id)
    if (HWND b = ::GetDlgItem(m_hWnd, id)) ::SendMessageW(b, BM_SETCHECK, id == check, 0);
}

int CWnd::GetCheckedRadioButton(int first, int last) const {
  for (int id = first; id <= last; ++id)
    if (HWND b = ::GetDlgItem(m_hWnd, id); b && ::SendMessageW(b, BM_GETCHECK, 0, 0) == BST_CHECKED)
      return id;
  return 0;
}

int CEdit::GetLine(int index, LPWSTR buffer, int maxLength) const {
  if (!buffer || maxLength <= 0) return 0;
  // As the platform's message: the buffer's first word tells its size.
  *reinterpret_cast<WORD*>(buffer) = static_cast<WORD>(maxLength);
  return static_cast<int>(
      SendMessage(EM_GETLINE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

// Markers that SetWindowPos recognises by address; they never stand for a window of their own.
const CWnd CWnd::wndTop, CWnd::wndBottom;

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  HWND after = insertAfter == &wndBottom                ? HWND_BOTTOM
               : insertAfter == &wndTop || !insertAfter ? HWND_TOP
                                                        : insertAfter->m_hWnd;
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  DWORD old = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
  // Removal comes first, so a bit in both arguments ends up set.
  DWORD now = (old & ~remove) | add;
  if (now == old) return FALSE;
  SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(now));
  // Any flag asks for a SetWindowPos as well, for instance SWP_FRAMECHANGED to redo the frame;
  // size, position and order are held.
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | flags);
  return TRUE;
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

namespace {
// The window whose data exchange runs: the notifications its controls send meanwhile (an edit
// that is given its text tells of the change) are not dispatched, as the framework does.
HWND& lockoutWindow() {
  static HWND wnd = nullptr;
  return wnd;
}
}  // namespace

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  // Puts the former window back on every way out, exceptions included, so a nested UpdateData does
  // not end the outer one's lockout.
  struct Lockout {
    HWND saved;
    explicit Lockout(HWND wnd) : saved(std::exchange(lockoutWindow(), wnd)) {}
    ~Lockout() { lockoutWindow() = saved; }
  } lockout(m_hWnd);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = 0;
  if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
  return r;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Repeats the message now being dispatched, so it has a meaning only inside a handler.
LRESULT CWnd::Default() { return DefWindowProc(lastMessage_, lastWParam_, lastLParam_); }

bool CWnd::dispatch(const AFX_MSGMAP_ENTRY* e, UINT message, WPARAM wParam, LPARAM lParam,
                    LRESULT* result) {
  // A handler may cause another message to the same window. Saving the fields here and restoring
  // them after the call lets the outer handler's Default still pass on its own message.
  UINT saved = lastMessage_;
  WPARAM sw = lastWParam_;
  LPARAM sl = lastLParam_;
  lastMessage_ = message, lastWParam_ = wParam, lastLParam_ = lParam;
  LRESULT r = 0;
  bool handled = true;
  CCmdTarget* self = this;
  // Entries store every handler as the same plain member pointer, and nSig alone tells its true
  // signature. The two must agree, or the handler is called with the wrong arguments.
  switch (e->nSig) {
    case AfxSig_vv:
      (self->*e->pfn)();
      break;
    case AfxSig_vw:
      (self->*std::bit_cast<void (CCmdTarget::*)(UINT)>(e->pfn))(LOWORD(wParam));
      break;
    case AfxSig_vwww:
      (this->*std::bit_cast<void (CWnd::*)(UINT, UINT, UINT)>(e->pfn))(
          static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig_vW:
      (this->*std::bit_cast<void (CWnd::*)(CWnd*)>(e->pfn))(
          FromHandle(reinterpret_cast<HWND>(wParam)));
      break;
    case AfxSig_vb:
      (this->*std::bit_cast<void (CWnd::*)(BOOL)>(e->pfn))(static_cast<BOOL>(wParam));
      break;
    // The coordinates are signed 16-bit values, negative left of or above the client area: a low
    // word of 0xFFF6 must become -10, not 65526.
    case AfxSig_vwp:
      (this->*std::bit_cast<void (CWnd::*)(UINT, CPoint)>(e->pfn))(
          static_cast<UINT>(wParam),
          CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
      break;
    case AfxSig_lwl:
      r = (self->*std::bit_cast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(e->pfn))(wParam, lParam);
      break;
    case AfxSig_vNMHDRpl:
      (self->*std::bit_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(
          reinterpret_cast<NMHDR*>(lParam), &r);
      break;
    // The handler gets a null CDC; the brush it returns becomes the message's result.
    case AfxSig_hDu:
      r = reinterpret_cast<LRESULT>((this->*std::bit_cast<HBRUSH (CWnd::*)(CDC*, UINT)>(e->pfn))(
          nullptr, static_cast<UINT>(wParam)));
      break;
    case AfxSig_viD:
      (this->*std::bit_cast<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(e->pfn))(
          static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      break;
    case AfxSig_bv:
      // The one kind of handler that can decline: FALSE makes the message count as unhandled, so
      // it goes on to the default procedure.
      handled = (self->*std::bit_cast<BOOL (CCmdTarget::*)()>(e->pfn))() != FALSE;
      break;
    default:
      break;
  }
  lastMessage_ = saved, lastWParam_ = sw, lastLParam_ = sl;
  if (result) *result = r;
  return handled;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam)) return *result = 1, TRUE;
    return FALSE;
  }
  if (message == WM_NOTIFY) {
    LRESULT r = 0;
    if (OnNotify(wParam, lParam, &r)) return *result = r, TRUE;
    return FALSE;
  }
  // Ordinary messages have no code or id, so both are searched for as 0.
  const AFX_MSGMAP_ENTRY* e = findEntry(GetMessageMap(), message, 0, 0);
  return e && dispatch(e, message, wParam, lParam, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND child = reinterpret_cast<HWND>(lParam);
  // The low word is the control or menu id and the high word the notification code. A menu command
  // has no child window, so it skips both the lockout and the reflection.
  UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (child && m_hWnd && lockoutWindow() == m_hWnd) return TRUE;
  if (child) {
    // The control's own object has first refusal. Only permanent objects are asked; a match there
    // keeps the parent's map from seeing the command.
    CWnd* c = FromHandlePermanent(child);
    LRESULT r = 0;
    if (c && c->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
  }
  const AFX_MSGMAP_ENTRY* e = findEntry(GetMessageMap(), WM_COMMAND, code, id);
  return e && dispatch(e, WM_COMMAND, wParam, lParam, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  NMHDR* h = reinterpret_cast<NMHDR*>(lParam);
  if (!h) return FALSE;
  // Counts as handled during data exchange, so it does not reach the default procedure either.
  if (m_hWnd && lockoutWindow() == m_hWnd) return TRUE;
  if (CWnd* c = FromHandlePermanent(h->hwndFrom))
    if (c->OnChildNotify(WM_NOTIFY, 0, lParam, result)) return TRUE;
  const AFX_MSGMAP_ENTRY* e =
      findEntry(GetMessageMap(), WM_NOTIFY, h->code, static_cast<UINT>(h->idFrom));
  return e && dispatch(e, WM_NOTIFY, 0, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  UINT code = message == WM_COMMAND            ? HIWORD(wParam)
              : message == WM_NOTIFY && lParam ? reinterpret_cast<NMHDR*>(lParam)->code
                                               : 0;
  // Reflected entries are kept apart by WM_REFLECT_BASE, so a control's handler for its own
  // notification is not mistaken for one that handles its children's. The id is 0 because the
  // control is its own sender.
  const AFX_MSGMAP_ENTRY* e = findEntry(GetMessageMap(), WM_REFLECT_BASE + message, code, 0);
  return e && dispatch(e, message, wParam, lParam, result);
}

// These base handlers ignore their arguments and pass on the original message, so a derived
// handler cannot change what the control sees by calling them with other values.
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
  if (!item) return;
  // The parent receives the drawing request and hands it to the button's object; a control that is
  // no CButton, or has no permanent object, is left alone.
  if (auto* button = dynamic_cast<CButton*>(FromHandlePermanent(item->hwndItem)))
    button->DrawItem(item);
}
void CWnd::OnDestroy() { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }

void CComboBox::GetLBText(int i, CString& s) const {
  int n = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i)));
  // A bad index is answered with a negative length and leaves the string empty. Otherwise the
  // buffer has one extra place for the terminator, which is then cut off.
  if (n < 0) return s.Empty();
  std::wstring t(static_cast<std::size_t>(n) + 1, L'\0');
  SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
  t.resize(static_cast<std::size_t>(n));
  s = CString(t);
}

void CListBox::GetText(int i, CString& s) const {
  int n = GetTextLen(i);
  if (n < 0) return s.Empty();
  std::wstring t(static_cast<std::size_t>(n) + 1, L'\0');
  SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
  t.resize(static_cast<std::size_t>(n));
  s = CString(t);
}

// ---------------------------------------------------------------------------------------------

namespace {
// The extension modules' libraries, in the order they joined. Never destroyed: modules still
// leave the list from their own finalisers at exit, in whatever order the loader runs them.
std::vector<CDynLinkLibrary*>& libraries() {
  static auto* l = new std::vector<CDynLinkLibrary*>;
  return *l;
}
}  // namespace

AFX_MODULE_STATE* AfxGetModuleState() {
  static AFX_MODULE_STATE state{kvwin::moduleOf(nullptr), kvwin::currentResourceHandleVariable()};
  return &state;
}
AFX_MODULE_STATE* AfxGetStaticModuleState() { return AfxGetModuleState(); }

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() {
  HINSTANCE h = kvwin::currentResourceHandle();
  // Until a resource handle has been set, the program's own instance serves.
  return h ? h : AfxGetInstanceHandle();
}
void AfxSetResourceHandle(HINSTANCE instance) { kvwin::setCurrentResourceHandle(instance); }

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
  // The current handle comes first, so its resource hides one of the same name elsewhere; then the
  // extension libraries in the order they joined. Null means nobody has it.
  if (HINSTANCE h = kvwin::currentResourceHandle(); h && FindResourceW(h, name, type)) return h;
  for (CDynLinkLibrary* l : libraries())
    if (FindResourceW(l->m_hResource, name, type)) return l->m_hResource;
  // The program last, also while an override has cleared the instance handle.
  HINSTANCE program = kvwin::moduleOf(nullptr);
  return FindResourceW(program, name, type) ? program : nullptr;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  if (state.bInitialized) return TRUE;  // once, however often the module attaches
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  if (!state.bInitialized) return;
  // Collected first, because each delete takes the library out of libraries() and would upset a
  // loop running over it. The objects must therefore have been made with new.
  std::vector<CDynLinkLibrary*> own;
  for (CDynLinkLibrary* l : libraries())
    if (l->m_hModule == state.hModule) own.push_back(l);
  for (CDynLinkLibrary* l : own) delete l;
  state.bInitialized = FALSE;
}

// Copies the handles from state, so AfxInitExtensionModule must have filled it before.
CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(system) {
  libraries().push_back(this);
}
CDynLinkLibrary::CDynLinkLibrary(HINSTANCE module, HINSTANCE resource)
    : m_hModule(module), m_hResource(resource) {
  libraries().push_back(this);
}
CDynLinkLibrary::~CDynLinkLibrary() { std::erase(libraries(), this); }
