/*
 * Lets a combo box choose which of several windows is visible. An item carries its CWnd pointer as
 * item data, and the windows share one target rectangle in the parent's client area. OnSelchange
 * saves and hides what was visible, then shows and refreshes the chosen window.
 */
#include "KvMFClib18/KvWndSelectComboBox.h"

BEGIN_MESSAGE_MAP(CKvWndSelectComboBox, CComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

CKvWndSelectComboBox::CKvWndSelectComboBox() = default;
CKvWndSelectComboBox::~CKvWndSelectComboBox() = default;

int CKvWndSelectComboBox::AddWindow(const wchar_t* text, CWnd* window) {
  return InsertWindow(m_hWnd ? GetCount() : 0, text, window);
}

int CKvWndSelectComboBox::InsertWindow(int index, const wchar_t* text, CWnd* window) {
  if (!m_hWnd || !window || !window->m_hWnd) return 0;
  const int at = InsertString(index, text);
  if (at < 0) return 0;
  SetItemData(at, reinterpret_cast<DWORD_PTR>(window));
  window->SetParent(GetParent());
  // Z order follows item order: behind the combo for item 0, otherwise behind the previous item's
  // window.
  const CWnd* after = at == 0 ? this : windowOf(at - 1);
  window->SetWindowPos(after, target_.left, target_.top, target_.Width(), target_.Height(), 0);
  if (at == 0) {
    window->ShowWindow(SW_SHOW);
    SetCurSel(0);
  } else {
    window->ShowWindow(SW_HIDE);
  }
  return 1;
}

void CKvWndSelectComboBox::SetTargetRect(const RECT* rect) {
  if (!rect) return;
  target_ = *rect;
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (CWnd* w = windowOf(i))
      w->SetWindowPos(nullptr, target_.left, target_.top, target_.Width(), target_.Height(),
                      SWP_NOZORDER);
}

void CKvWndSelectComboBox::SetTargetRect(HWND wnd) {
  if (!wnd) return;
  CRect r;
  ::GetWindowRect(wnd, r);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(r);
  SetTargetRect(&r);
}

void CKvWndSelectComboBox::SetTargetRect(CWnd* wnd) {
  if (wnd) SetTargetRect(wnd->m_hWnd);
}

BOOL CKvWndSelectComboBox::OnSelchange() {
  const int chosen = GetCurSel();
  if (chosen < 0) return FALSE;
  for (int i = 0, n = GetCount(); i < n; ++i) {
    CWnd* w = windowOf(i);
    // Hidden windows are skipped, so their old control contents are not saved over their members
    // again.
    if (i == chosen || !w || !(w->GetStyle() & WS_VISIBLE)) continue;
    w->ShowWindow(SW_HIDE);
    w->UpdateData(TRUE);
  }
  if (CWnd* w = windowOf(chosen)) {
    w->ShowWindow(SW_SHOW);
    w->UpdateData(FALSE);
  }
  // FALSE lets the parent receive CBN_SELCHANGE as well.
  return FALSE;
}
