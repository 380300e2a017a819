#pragma once
// The piece-mark position of each bar type: the caller copies its table in before running the
// dialog and takes it back after OK.
#include "RezuvidExport.h"
#include "dialogs/CfgTrel.h"
#include "mfc/afxwin.h"

class ZOVOZAD18_API CPosicaoMarcaCfgDlg : public CDialog {
 public:
  enum { IDD = 4009 };
  explicit CPosicaoMarcaCfgDlg(CWnd* parent = nullptr);
  PosicaoMarca m_tabela[kTiposMarca];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
