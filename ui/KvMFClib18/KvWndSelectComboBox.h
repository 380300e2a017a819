#pragma once
// A combo box that switches between windows shown in one place: each item stands for a
// window (the caller's), and the chosen item's window is the one shown.
#include "mfc/afxwin.h"

#include "KvMFClib18/KvMFClibExport.h"

class KVMFCLIB18_API CKvWndSelectComboBox : public CComboBox {
 public:
  CKvWndSelectComboBox();
  ~CKvWndSelectComboBox() override;
  CKvWndSelectComboBox(const CKvWndSelectComboBox&) = delete;
  CKvWndSelectComboBox& operator=(const CKvWndSelectComboBox&) = delete;

  // 1 when inserted; 0 without a combo box window, a window, or room for the text.
  int AddWindow(const wchar_t* text, CWnd* window);
  int InsertWindow(int index, const wchar_t* text, CWnd* window);
  // The place of the windows, in the parent's client coordinates; every item's window moves.
  void SetTargetRect(const RECT* rect);
  void SetTargetRect(HWND wnd);
  void SetTargetRect(CWnd* wnd);

  // Hides (and saves) the other windows, shows (and loads) the chosen one; 0, so the parent
  // hears of the change too.
  BOOL OnSelchange();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return CComboBox::WindowProc(message, wParam, lParam);
  }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* windowOf(int item) const { return reinterpret_cast<CWnd*>(GetItemData(item)); }
  CRect target_;
};
