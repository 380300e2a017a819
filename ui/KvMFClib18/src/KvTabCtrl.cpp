/*
 * Keeps a dialog page for each tab and swaps pages as the selection moves. A user's click arrives
 * as the two reflected notifications, a change made by the program as TCM_SETCURSEL in WindowProc;
 * both hide the old page first and show the new one after. WindowProc also shifts the page array
 * with inserted and deleted tabs, so a tab and its page share one index.
 */
#include "KvMFClib18/KvTabCtrl.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CKvTabCtrl, CTabCtrl)
ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelchange)
ON_NOTIFY_REFLECT(TCN_SELCHANGING, OnSelchanging)
END_MESSAGE_MAP()

CKvTabCtrl::CKvTabCtrl() = default;
CKvTabCtrl::~CKvTabCtrl() = default;

int CKvTabCtrl::setItemDlg(int index, CDialog* dialog) {
  if (index < 0 || index >= GetItemCount() || index >= pages.GetSize()) return 0;
  if (dialog) dialog->SetParent(GetParent());
  pages[index] = dialog;
  return 1;
}

CDialog* CKvTabCtrl::getItemDlg(int index) {
  if (index < 0 || index >= GetItemCount() || index >= pages.GetSize()) return nullptr;
  return pages[index];
}

void CKvTabCtrl::ShowItemDlg(int index, int command) {
  CDialog* page = getItemDlg(index);
  if (!page) return;
  if (command == SW_SHOW && updateOnShow) page->UpdateData(FALSE);
  page->ShowWindow(command);
  if (command == SW_HIDE && saveOnHide) page->UpdateData(TRUE);
}

void CKvTabCtrl::Fit() {
  CWnd* parent = GetParent();
  CRect area;
  GetClientRect(area);
  AdjustRect(FALSE, area);
  ClientToScreen(area);
  if (parent) parent->ScreenToClient(area);
  const int chosen = GetCurSel();
  const CWnd* after = this;
  for (int i = 0; i < pages.GetSize(); ++i) {
    CDialog* page = pages[i];
    if (!page) continue;
    // A popup is placed in screen coordinates; as a child the page takes the parent's client
    // coordinates computed above.
    page->ModifyStyle(WS_POPUP | WS_BORDER, WS_CHILD | WS_TABSTOP);
    page->SetWindowPos(after, area.left, area.top, area.Width(), area.Height(),
                       i == chosen ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    // Each page goes behind the one before it, so Z order, and with it tab order, follows the
    // tabs.
    after = page;
  }
}

void CKvTabCtrl::OnSelchanging(NMHDR*, LRESULT* result) {
  // The selection has not moved yet, so GetCurSel still names the page being left.
  ShowItemDlg(GetCurSel(), SW_HIDE);
  *result = 0;
}

void CKvTabCtrl::OnSelchange(NMHDR*, LRESULT* result) {
  const int chosen = GetCurSel();
  ShowItemDlg(chosen, SW_SHOW);
  if (CDialog* page = getItemDlg(chosen)) page->SetFocus();
  *result = 0;
}

LRESULT CKvTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TCM_INSERTITEM: {
      // The tab control appends a tab asked for past the end; its page goes where the tab went.
      LRESULT at = CTabCtrl::WindowProc(message, wParam, lParam);
      if (at >= 0) pages.InsertAt(std::min<INT_PTR>(at, pages.GetSize()), nullptr);
      return at;
    }
    case TCM_DELETEITEM: {
      const auto i = static_cast<INT_PTR>(wParam);
      if (i >= 0 && i < pages.GetSize()) pages.RemoveAt(i);
      break;
    }
    case TCM_DELETEALLITEMS:
      pages.RemoveAll();
      break;
    case TCM_SETCURSEL: {
      // The control sends no TCN_SELCHANGING or TCN_SELCHANGE for this message, so the pages are
      // swapped here.
      ShowItemDlg(GetCurSel(), SW_HIDE);
      LRESULT previous = CTabCtrl::WindowProc(message, wParam, lParam);
      const int chosen = static_cast<int>(wParam);
      ShowItemDlg(chosen, SW_SHOW);
      if (CDialog* page = getItemDlg(chosen)) page->SetFocus();
      return previous;
    }
    default:
      break;
  }
  return CTabCtrl::WindowProc(message, wParam, lParam);
}
