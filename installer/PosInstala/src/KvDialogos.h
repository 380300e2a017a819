#pragma once
// The configurator's two dialogs: close the open AutoCAD windows, and choose the releases.
#include "mfc/afxtempl.h"
#include "mfc/afxwin.h"

using KvTitulos = CArray<CString, const CString&>;
using KvJanelas = CArray<HWND, HWND>;

// The top-level windows of a running AutoCAD: titles that begin with "AutoCAD", but not with
// "AutoCAD Text Window". The lists are emptied first.
void KvProcuraJanelasAcad(KvTitulos& titles, KvJanelas& handles);

class KvAskToCloseAcadDlg : public CDialog {
 public:
  KvAskToCloseAcadDlg(KvTitulos* titles, KvJanelas* handles, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnIgnorar();
  DECLARE_MESSAGE_MAP()

 private:
  void Preenche();
  KvTitulos* m_titles;
  KvJanelas* m_handles;
  HICON m_hIcon;
};

class CKvInstallAcadSelectDlg : public CDialog {
 public:
  explicit CKvInstallAcadSelectDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;

  BOOL m_instalado[3] = {FALSE, FALSE, FALSE};  // R18.0, R18.1, R18.2: set before DoModal
  int m_marcado[3] = {0, 0, 0};                 // the ticks the user leaves

 private:
  HICON m_hIcon;
};

// The question both dialogs ask before they let the user cancel: true for Yes.
bool KvConfirmaCancelamento(CWnd* dialog);
