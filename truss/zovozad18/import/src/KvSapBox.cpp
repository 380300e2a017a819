/*
 * Chooses which profile kind in kLinhas stands for a SAP box section. TipoPerfilBox reads the kind
 * and an automatic flag from the configuration file and shows BoxAssocDialog when the flag is off,
 * while EditaConfiguracaoSap edits and saves both values through SapConfigDialog. Each dialog
 * keeps its choice as a row number in m_linha, and mostra carries it to the list and the picture,
 * so m_linha has to be set before mostra is called. Files and callers get the kind number, not the
 * row.
 */
#include "zovozad18/import/KvSapBox.h"

#include <cwchar>
#include <string>

#include "ed/Transcript.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "zovozad18/import/KvImportaSap.h"
#include "zovozad18/import/src/SapResource.h"
#include "zovozad18/shared/KvRecursosModulo.h"

namespace {

constexpr LinhaBoxSap kLinhas[] = {{L"Box", IDB_BOX, 31},
                                   {L"Caixa Dobrado", IDB_CAIXA_DOBRADO, 2},
                                   {L"Caixa Dobrado Enrigecido", IDB_CAIXA_ENRIJECIDO, 11}};
// Has to equal the number of rows in kLinhas: the range checks and the cycling use it, while the
// lists are filled from the array itself. The row number also serves as the index in the list box
// and the combo box.
constexpr int kNumLinhas = 3;

void carregaFigura(CWnd* dlg, int controle, CBitmap& figura, int linha) {
  const int id = kLinhas[linha].bitmap;
  // The previous bitmap is released first because Attach expects an object without a handle. The
  // dialog's member owns the new one, which keeps it alive while the control shows it.
  figura.DeleteObject();
  figura.Attach(
      ::LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP), MAKEINTRESOURCE(id)));
  if (auto* c = static_cast<CStatic*>(dlg->GetDlgItem(controle)))
    c->SetBitmap(static_cast<HBITMAP>(figura));
}

bool existe(const std::wstring& caminho) {
  FILE* f = _wfopen(caminho.c_str(), L"rb");
  if (f == nullptr) return false;
  fclose(f);
  return true;
}

}  // namespace

const LinhaBoxSap& LinhaBox(int linha) {
  return kLinhas[linha < 0 || linha >= kNumLinhas ? 0 : linha];
}

// Turns a stored kind into its row: 11 gives row 2, and a kind not in the table gives row 0.
int LinhaDoTipoBox(int tipo) {
  for (int i = 0; i < kNumLinhas; ++i)
    if (kLinhas[i].tipo == tipo) return i;
  return 0;
}

std::wstring ArquivoConfiguracaoSap() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  return std::wstring(raiz != nullptr ? raiz : L"") + L"\\importacao\\sap\\SapIn.cfg";
}

BEGIN_MESSAGE_MAP(BoxAssocDialog, CDialog)
ON_BN_CLICKED(IDC_BOX_OK, OnBotaoOk)
ON_LBN_SELCHANGE(IDC_BOX_LISTA, OnSelecao)
ON_STN_CLICKED(IDC_BOX_FIGURA, OnFigura)
END_MESSAGE_MAP()

BoxAssocDialog::BoxAssocDialog(int linha, CWnd* parent)
    : CDialog(IDD, parent), m_linha(linha < 0 || linha >= kNumLinhas ? 0 : linha) {}

BOOL BoxAssocDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* lista = static_cast<CListBox*>(GetDlgItem(IDC_BOX_LISTA));
  for (const LinhaBoxSap& l : kLinhas) lista->AddString(l.nome);
  mostra();
  return TRUE;
}

void BoxAssocDialog::mostra() {
  static_cast<CListBox*>(GetDlgItem(IDC_BOX_LISTA))->SetCurSel(m_linha);
  carregaFigura(this, IDC_BOX_FIGURA, m_figura, m_linha);
}

// Enter arrives here; the base version would close with IDOK, which TipoPerfilBox would take for a
// kind.
void BoxAssocDialog::OnOK() { OnBotaoOk(); }

void BoxAssocDialog::OnBotaoOk() { EndDialog(kLinhas[m_linha].tipo); }

void BoxAssocDialog::OnSelecao() {
  const int i = static_cast<CListBox*>(GetDlgItem(IDC_BOX_LISTA))->GetCurSel();
  // GetCurSel answers -1 without a selection; the row and picture then stay as they are.
  if (i < 0 || i >= kNumLinhas) return;
  m_linha = i;
  mostra();
}

void BoxAssocDialog::OnFigura() {
  // A click on the picture steps to the next row, and the remainder leads from row 2 back to 0.
  m_linha = (m_linha + 1) % kNumLinhas;
  mostra();
}

BEGIN_MESSAGE_MAP(SapConfigDialog, CDialog)
ON_BN_CLICKED(IDC_SAP_AUTOMATICA, OnAutomatica)
ON_BN_CLICKED(IDC_SAP_MANUAL, OnManual)
ON_CBN_SELCHANGE(IDC_SAP_COMBO, OnSelecao)
ON_STN_CLICKED(IDC_SAP_FIGURA, OnFigura)
END_MESSAGE_MAP()

SapConfigDialog::SapConfigDialog(CWnd* parent) : CDialog(IDD, parent), m_secao(L"Box") {}

BOOL SapConfigDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SAP_COMBO));
  for (const LinhaBoxSap& l : kLinhas) combo->AddString(l.nome);
  m_secao.Load(ArquivoConfiguracaoSap().c_str());
  int tipo = 31, automatico = 0;
  m_secao.getVar(KvString(L"TIPO"), tipo);
  m_secao.getVar(KvString(L"AUTO"), automatico);
  static_cast<CButton*>(GetDlgItem(IDC_SAP_AUTOMATICA))->SetCheck(automatico != 0);
  static_cast<CButton*>(GetDlgItem(IDC_SAP_MANUAL))->SetCheck(automatico == 0);
  m_linha = LinhaDoTipoBox(tipo);
  mostra();
  return TRUE;
}

void SapConfigDialog::mostra() {
  static_cast<CComboBox*>(GetDlgItem(IDC_SAP_COMBO))->SetCurSel(m_linha);
  carregaFigura(this, IDC_SAP_FIGURA, m_figura, m_linha);
}

// Both buttons change only the section held in memory; OnOK is what writes it to the file.
void SapConfigDialog::OnAutomatica() { m_secao.setVar(L"AUTO", L"1"); }
void SapConfigDialog::OnManual() { m_secao.setVar(L"AUTO", L"0"); }

void SapConfigDialog::OnSelecao() {
  const int i = static_cast<CComboBox*>(GetDlgItem(IDC_SAP_COMBO))->GetCurSel();
  if (i < 0 || i >= kNumLinhas) return;
  m_linha = i;
  mostra();
}

void SapConfigDialog::OnFigura() {
  m_linha = (m_linha + 1) % kNumLinhas;
  mostra();
}

// The kind goes into the section only here, from the row last shown. The dialog closes with IDOK
// even after a failed write, which is reported on the command line.
void SapConfigDialog::OnOK() {
  m_secao.setVar(L"TIPO", std::to_wstring(kLinhas[m_linha].tipo).c_str());
  const std::wstring arquivo = ArquivoConfiguracaoSap();
  // Writing a new file answers 0 too: only a file still missing, or one left unread, failed.
  if (m_secao.OverWrite(arquivo.c_str()) == 0 &&
      (!existe(arquivo) || m_secao.readProblem().length() != 0))
    acutPrintf(L"\nNão foi possível gravar \"%ls\".", arquivo.c_str());
  EndDialog(IDOK);
}

int TipoPerfilBox() {
  KvConfigSection secao(L"Box");
  int automatico = 0, tipo = 2;
  // Without a readable file the flag stays 0, so the dialog is shown with kind 2 selected; with
  // one, 31 is the starting value before TIPO is read.
  if (secao.Load(ArquivoConfiguracaoSap().c_str())) {
    tipo = 31;
    secao.getVar(KvString(L"AUTO"), automatico);
    secao.getVar(KvString(L"TIPO"), tipo);
  }
  if (automatico != 0) return tipo;
  // Declared before the dialog so that it outlives it; the dialog template and the bitmaps are
  // looked up while DoModal runs.
  RecursosDoModulo recursos;
  BoxAssocDialog dlg(LinhaDoTipoBox(tipo));
  // A dialog that could not be shown (-1) leaves the kind read.
  const INT_PTR r = dlg.DoModal();
  return r > 0 ? static_cast<int>(r) : tipo;
}

int EditaConfiguracaoSap() {
  RecursosDoModulo recursos;
  SapConfigDialog dlg;
  return static_cast<int>(dlg.DoModal());
}
