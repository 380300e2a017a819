#include "zovozad18/dialogs/PosicaoMarcaCfgDlg.h"

#include "zovozad18/dialogs/src/PosicaoMarcaResource.h"

CPosicaoMarcaCfgDlg::CPosicaoMarcaCfgDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CPosicaoMarcaCfgDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  for (int i = 0; i < kTiposMarca; ++i) {
    DDX_Text(dx, IDC_PM_HOR0 + i, m_tabela[i].HorPerCent);
    DDV_MinMaxDouble(dx, m_tabela[i].HorPerCent, 0, 100);
    DDX_Text(dx, IDC_PM_VERT0 + i, m_tabela[i].Vert);
  }
}
