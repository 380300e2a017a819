#pragma once
// "Posição das Marcas": where the piece mark of a member goes for each bar type, along the
// member (percent of its length) and on which side. The caller copies its table in before
// running the dialog and takes it back after OK.
#include "zovozad18/RezuvidExport.h"
#include "zovozad18/dialogs/CfgTrel.h"
#include "mfc/afxwin.h"

class ZOVOZAD18_API CPosicaoMarcaCfgDlg : public CDialog {
 public:
  enum { IDD = 4009 };
  explicit CPosicaoMarcaCfgDlg(CWnd* parent = nullptr);
  int m_tipoBarra = 0;
  PosicaoMarca m_tabela[kTiposMarca];

 protected:
  // The side and position exchanged with the selected type's entry before the type itself,
  // so that a type click saves into the type selected before it.
  void DoDataExchange(CDataExchange* dx) override;
  void OnTipoBarra();

  DECLARE_MESSAGE_MAP()
};
