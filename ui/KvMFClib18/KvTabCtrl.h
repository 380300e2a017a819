#pragma once
// A tab control that shows one dialog per tab: the page of the chosen tab is shown, the others
// are hidden. The pages are the caller's.
#include "mfc/afxcmn.h"
#include "mfc/afxtempl.h"

#include "KvMFClib18/KvMFClibExport.h"

class KVMFCLIB18_API CKvTabCtrl : public CTabCtrl {
 public:
  CKvTabCtrl();
  ~CKvTabCtrl() override;
  CKvTabCtrl(const CKvTabCtrl&) = delete;
  CKvTabCtrl& operator=(const CKvTabCtrl&) = delete;

  // The page of an existing tab, re-parented beside the tab control; 0 for another index.
  int setItemDlg(int index, CDialog* dialog);
  // Null for an index outside the tabs or a tab without a page.
  CDialog* getItemDlg(int index);
  // Lays the pages out on the tabs' display area, the chosen one shown.
  void Fit();

  void OnSelchange(NMHDR* notification, LRESULT* result);
  void OnSelchanging(NMHDR* notification, LRESULT* result);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void ShowItemDlg(int index, int command);

  int updateOnShow = 0;  // a page shown loads its data first
  int saveOnHide = 0;    // a page hidden saves its data afterwards
  CArray<CDialog*, CDialog*> pages;

  DECLARE_MESSAGE_MAP()
};
