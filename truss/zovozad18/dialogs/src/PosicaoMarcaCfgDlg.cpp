/*
 * Edits a table of mark positions, one entry per piece type, through a single set of controls.
 * Pressing a type button saves the controls into the entry shown so far, then loads the entry of
 * the type just pressed. OK saves the entry on show through the same exchange.
 */
#include "zovozad18/dialogs/PosicaoMarcaCfgDlg.h"

#include <cwchar>

#include "zovozad18/dialogs/src/PosicaoMarcaResource.h"

BEGIN_MESSAGE_MAP(CPosicaoMarcaCfgDlg, CDialog)
ON_BN_CLICKED(IDC_PM_BARRA, OnTipoBarra)
ON_BN_CLICKED(IDC_PM_MONTANTE, OnTipoBarra)
ON_BN_CLICKED(IDC_PM_DIAGONAL, OnTipoBarra)
ON_BN_CLICKED(IDC_PM_BANZO_INF, OnTipoBarra)
ON_BN_CLICKED(IDC_PM_BANZO_SUP, OnTipoBarra)
ON_BN_CLICKED(IDC_PM_DIZU, OnTipoBarra)
ON_BN_CLICKED(IDC_PM_PILAR, OnTipoBarra)
ON_BN_CLICKED(IDC_PM_GOUSSET, OnTipoBarra)
ON_BN_CLICKED(IDC_PM_CHAPA, OnTipoBarra)
ON_BN_CLICKED(IDC_PM_TERCA, OnTipoBarra)
END_MESSAGE_MAP()

CPosicaoMarcaCfgDlg::CPosicaoMarcaCfgDlg(CWnd* parent) : CDialog(IDD, parent) {
  for (PosicaoMarca& p : m_tabela) p = PosicaoMarca{0, 0};
}

void CPosicaoMarcaCfgDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  const int t = m_tipoBarra >= 0 && m_tipoBarra < kTiposMarca ? m_tipoBarra : 0;
  PosicaoMarca& entrada = m_tabela[t];
  DDX_Radio(dx, IDC_PM_CIMA, entrada.Vert);
  CString texto;
  if (!dx->m_bSaveAndValidate) {
    wchar_t numero[64];
    std::swprintf(numero, 64, L"%.2f", entrada.HorPerCent);
    texto = numero;
  }
  DDX_Text(dx, IDC_PM_HORIZONTAL, texto);
  if (dx->m_bSaveAndValidate) {
    // Text that is not a number reads as 0; 120 is held as 100 and -5 as 0.
    double valor = std::wcstod(static_cast<const wchar_t*>(texto), nullptr);
    if (valor < 0) valor = 0;
    if (valor > 100) valor = 100;
    entrada.HorPerCent = valor;
  }
  // The new type is read only after t was taken from the old one; otherwise the values would land
  // in the wrong entry.
  DDX_Radio(dx, IDC_PM_BARRA, m_tipoBarra);
}

void CPosicaoMarcaCfgDlg::OnTipoBarra() {
  UpdateData(TRUE);
  UpdateData(FALSE);
}
