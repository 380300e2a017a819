#pragma once
// The piece-mark position of each bar type: the caller copies its table in before running the
// dialog and takes it back after OK.
#include "zovozad18/RezuvidExport.h"
#include "zovozad18/dialogs/CfgTrel.h"
#include "mfc/afxwin.h"

class ZOVOZAD18_API CPosicaoMarcaCfgDlg : public CDialog {
 public:
  enum { IDD = 4009 };
  explicit CPosicaoMarcaCfgDlg(CWnd* parent = nullptr);
  PosicaoMarca m_tabela[kTiposMarca];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
