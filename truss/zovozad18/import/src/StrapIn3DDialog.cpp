/*
 * Asks for a conversion factor and a file version. The unit buttons write the factor into the
 * edit, and typing in the edit moves the buttons, so m_fator is the one value both sides follow.
 * OnOK refuses a factor that is not positive and keeps the dialog open.
 */
#include "zovozad18/import/StrapIn3DDialog.h"

#include <cwchar>

#include "KvObjects18/utils/KvFormat.h"
#include "zovozad18/import/KvStrapLeitor.h"
#include "zovozad18/import/src/StrapIn3DResource.h"

BEGIN_MESSAGE_MAP(StrapIn3DDialog, CDialog)
ON_BN_CLICKED(IDC_STRAP_METRO, OnMetro)
ON_BN_CLICKED(IDC_STRAP_CENTIMETRO, OnCentimetro)
ON_BN_CLICKED(IDC_STRAP_MILIMETRO, OnMilimetro)
ON_BN_CLICKED(IDC_STRAP_OUTRA, OnOutra)
ON_EN_CHANGE(IDC_STRAP_FATOR, OnFatorMudou)
ON_BN_CLICKED(IDC_STRAP_V72, OnVersao72)
ON_BN_CLICKED(IDC_STRAP_V73, OnVersao73)
END_MESSAGE_MAP()

StrapIn3DDialog::StrapIn3DDialog(CWnd* parent) : CDialog(IDD, parent) {}

void StrapIn3DDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_STRAP_FATOR, m_editFator);
}

BOOL StrapIn3DDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_editFator.SetWindowText(FormatInString(m_fator));
  marcaUnidade();
  if (m_versao == 1 || m_versao == 2)
    CheckRadioButton(IDC_STRAP_V72, IDC_STRAP_V73, m_versao == 1 ? IDC_STRAP_V72 : IDC_STRAP_V73);
  return TRUE;
}

void StrapIn3DDialog::mostraFator(double fator) {
  m_fator = fator;
  m_editFator.SetWindowText(FormatInString(m_fator));
}

// Exact comparison suits the values set by the buttons; another typed factor, such as 25.4,
// selects the "other" button.
void StrapIn3DDialog::marcaUnidade() {
  int radio = IDC_STRAP_OUTRA;
  if (m_fator == 1)
    radio = IDC_STRAP_MILIMETRO;
  else if (m_fator == 10)
    radio = IDC_STRAP_CENTIMETRO;
  else if (m_fator == 1000)
    radio = IDC_STRAP_METRO;
  CheckRadioButton(IDC_STRAP_METRO, IDC_STRAP_OUTRA, radio);
}

void StrapIn3DDialog::OnMetro() { mostraFator(1000); }
void StrapIn3DDialog::OnCentimetro() { mostraFator(10); }
void StrapIn3DDialog::OnMilimetro() { mostraFator(1); }
// Keeps the current factor; the user then types one.
void StrapIn3DDialog::OnOutra() {}

void StrapIn3DDialog::OnFatorMudou() {
  wchar_t linha[64];
  // GetLine adds no terminator, so 63 characters are asked for and the last place is kept for it.
  const int n = m_editFator.GetLine(0, linha, 63);
  linha[n < 0 ? 0 : n] = L'\0';
  m_fator = StrapNumero(linha);
  marcaUnidade();
}

void StrapIn3DDialog::OnVersao72() { m_versao = 1; }
void StrapIn3DDialog::OnVersao73() { m_versao = 2; }

void StrapIn3DDialog::OnOK() {
  // A factor of 0 would put every node at the reference point.
  if (!(m_fator > 0)) {
    MessageBox(L"O fator de conversão deve ser maior que 0.", nullptr, MB_OK);
    return;
  }
  CDialog::OnOK();
}
