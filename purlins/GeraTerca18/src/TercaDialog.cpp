/*
 * Runs the main purlin dialog, which edits the DadosTerca its caller supplies through Dados, set
 * before DoModal. Data pass between screen and memory in DoDataExchange, as a whole or one group
 * at a time through UpdateDataParcial, while most clicks write their choice at once and refresh
 * the controls that depend on it. The fields of one purlin set are shown at a time, and TercaAtual
 * tells which. Three side dialogs reach the same data through their Pai pointer. Menu commands
 * start, open and save data files, and the settings are saved when the window is destroyed.
 */
#include "GeraTerca18/TercaDialog.h"

#include <algorithm>

#include "GeraTerca18/src/DDVTerca.h"
#include "mfc/afxcmn.h"
#include "mfc/afxdlgs.h"
#include "win/Crt.h"

namespace {

enum : int {
  kH = 6011,
  kT = 6012,
  kAF = 6013,
  kB = 6014,
  kD = 6015,
  kFolga = 6016,
  kLabelH = 6005,
  kLabelT = 6006,
  kLabelB = 6007,
  kLabelD = 6008,
  kLabelAF = 6009,
  kLabelFolga = 6010,
  kUsarBeirado = 6017,
  kEsquerdo = 6018,
  kDireito = 6019,
  kDuplo = 6020,
  kProximo = 6021,
  kAnterior = 6022,
  kPerfil = 6024,
  kLabelBE = 6028,
  kLabelBD = 6029,
  kQtd = 6030,
  kVao = 6031,
  kBE = 6032,
  kBD = 6033,
  kNome = 6034,
  kNumTercas = 6036,
  kListaTercas = 6039,
  kLinhas = 6047,
  kUsarMao = 6048,
  kFuroG = 6050,
  kFuroE = 6051,
  kFuroC = 6052,
  kFuroB = 6053,
  kFuroA = 6054,
  kDiametro = 6055,
  kLabelPosicao = 6056,
  kLabelDiametro = 6057,
  kPosicao = 6058,
  kFigura = 6060,
  kSpin = 6061,
};

enum : UINT {
  kMenuNovo = 32771,
  kMenuAbrir = 32772,
  kMenuSalvar = 32773,
  kMenuSalvarComo = 32774,
  kMenuFechar = 32776,
  kMenuConfig = 32777,
  kMenuBOM = 32778,
  kMenuPerfis = 32779,
  kMenuFuracao = 32780,
};

constexpr const wchar_t* kFiltro = L"Dados de Tercas (*.kvi)|*.kvi|Todos os Arquivos (*.*)|*.*||";
// Bounds both the up-down control and the number typed in OnMudaNumTercas.
constexpr int kMaxTercas = 100;

// The side dialogs are created once, in OnInitDialog, so a menu command has only to show or hide
// them.
void alterna(CDialog& d) { d.ShowWindow(d.IsWindowVisible() ? SW_HIDE : SW_SHOW); }

}  // namespace

BEGIN_MESSAGE_MAP(TercaDialog, CDialog)
ON_BN_CLICKED(kUsarBeirado, OnUsarBeirado)
ON_BN_CLICKED(kEsquerdo, OnBeiradoEsquerdo)
ON_BN_CLICKED(kDireito, OnBeiradoDireito)
ON_BN_CLICKED(kDuplo, OnBeiradoDuplo)
ON_BN_CLICKED(kUsarMao, OnUsarMaoFrancesa)
ON_BN_CLICKED(kProximo, OnProximo)
ON_STN_CLICKED(kFigura, OnProximo)
ON_BN_CLICKED(kAnterior, OnAnterior)
ON_CBN_SELCHANGE(kPerfil, OnSelPerfil)
ON_CBN_SELCHANGE(kLinhas, OnSelLinhas)
ON_EN_CHANGE(kNumTercas, OnMudaNumTercas)
ON_CBN_SELCHANGE(kListaTercas, OnSelTerca)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_COMMAND(kMenuNovo, OnNovo)
ON_COMMAND(kMenuAbrir, OnAbrir)
ON_COMMAND(kMenuSalvar, OnSalvar)
ON_COMMAND(kMenuSalvarComo, OnSalvarComo)
ON_COMMAND(kMenuFechar, OnFechar)
ON_COMMAND(kMenuConfig, OnConfiguracao)
ON_COMMAND(kMenuPerfis, OnPerfis)
ON_COMMAND(kMenuFuracao, OnFuracao)
ON_COMMAND(kMenuBOM, OnUsarBOM)
END_MESSAGE_MAP()

TercaDialog::TercaDialog(CWnd* parent) : CDialog(IDD, parent) {
  // Set before any of them is created, because the settings dialog already reads the data through
  // Pai while it initialises.
  CfgDlg.Pai = this;
  PerfisDlg.Pai = this;
  FurosDlg.Pai = this;
}

TercaDialog::~TercaDialog() = default;

// The figures follow the order of the section list, not the order of their ids: kind 2 is 6010 and
// kind 4 is 6009. A kind out of range, as a file might bring, shows the first.
int TercaDialog::BitmapDoPerfil(int perfil) {
  static const int figuras[] = {6007, 6008, 6010, 6011, 6009};
  return perfil >= 0 && perfil < 5 ? figuras[perfil] : figuras[0];
}

BOOL TercaDialog::OnInitDialog() {
  IdBitmap = BitmapDoPerfil(Dados->Secao.Perfil);
  // The up-down control is bound to the count before the first exchange shows it.
  auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(kSpin));
  if (spin) spin->SetBuddy(GetDlgItem(kNumTercas));
  auto* perfis = static_cast<CComboBox*>(GetDlgItem(kPerfil));
  for (const wchar_t* p :
       {L"Perfil [", L"Perfil [ Enr", L"Perfil Z", L"Perfil Z Enr", L"Perfil UU"})
    perfis->AddString(p);
  auto* linhas = static_cast<CComboBox*>(GetDlgItem(kLinhas));
  for (const wchar_t* n : {L"1", L"2", L"3"}) linhas->AddString(n);
  // The base call runs the first full exchange towards the screen, which selects entries in the
  // section and line lists, so both must be filled by now.
  CDialog::OnInitDialog();
  HabilitaSecao();
  HabilitaBeirado();
  HabilitaMaoFrancesa();
  PreencheListaTercas();
  // The list starts at 0 and the count at 1, so three lines select entry 2.
  static_cast<CComboBox*>(GetDlgItem(kLinhas))->SetCurSel(Dados->Furacao.LinhasCorrentes - 1);
  if (spin) spin->SetRange32(1, kMaxTercas);
  MarcaBOM();
  CfgDlg.Create(TercaCfgDialog::IDD, this);
  FurosDlg.Create(FavFurosDialog::IDD, this);
  // The favourites are loaded once the dialog's window exists.
  FurosDlg.CarregaFavFuros();
  PerfisDlg.Create(FavPerfisDialog::IDD, this);
  PerfisDlg.CarregaFavPerfis();
  GetDlgItem(kH)->SetFocus();
  // FALSE tells the dialog manager that the focus was set here and must not be moved.
  return FALSE;
}

void TercaDialog::MarcaBOM() {
  if (HMENU menu = ::GetMenu(m_hWnd))
    ::CheckMenuItem(menu, kMenuBOM, MF_BYCOMMAND | (Dados->UsarBOM ? MF_CHECKED : MF_UNCHECKED));
}

// ---------------------------------------------------------------------------------------------
// Data exchange.

void TercaDialog::DoDataExchange(CDataExchange* dx) {
  // UpdateDataParcial sets parte_ to limit an exchange to one group; 0 falls through to the full
  // exchange below.
  switch (parte_) {
    case 1:
      return DDX_Secao(dx);
    case 2:
      return DDX_TercaAtual(dx);
    case 3:
      return DDX_Tercas(dx);
    case 4:
      return DDX_Furacao(dx);
    default:
      break;
  }
  DDX_Secao(dx);
  DDX_Tercas(dx);
  DDX_Furacao(dx);
  DDX_Check(dx, kUsarBeirado, Dados->Beirado.Usar);
  DDX_Radio(dx, kEsquerdo, Dados->Beirado.Tipo);
  DDX_Text(dx, kFolga, Dados->Folga);
  DDV_GreaterOrEqual(dx, Dados->Folga, 0);
  DDX_Furacao(dx);
  DadosTerca::RegMaoFrancesa& mao = Dados->MaoFrancesa;
  DDX_Check(dx, kUsarMao, mao.Usar);
  DDX_Text(dx, kDiametro, mao.Dametro);
  // Diameter and position are exchanged in either case but checked only while the brace is in use,
  // so values in disabled fields cannot block OK. The position must exceed the diameter.
  if (mao.Usar) DDV_GreaterThan(dx, mao.Dametro, 0);
  DDX_Text(dx, kPosicao, mao.Posicao);
  if (mao.Usar) DDV_GreaterThan(dx, mao.Posicao, mao.Dametro);
  // After loading, everything that DDX does not cover is brought in line with the data: enabled
  // states, the set list, the picture and the menu check.
  if (!dx->m_bSaveAndValidate) {
    HabilitaSecao();
    HabilitaBeirado();
    HabilitaMaoFrancesa();
    PreencheListaTercas();
    // The picture follows the kind loaded (a data file may bring another one).
    IdBitmap = BitmapDoPerfil(Dados->Secao.Perfil);
    AtualizaBitmap();
    static_cast<CComboBox*>(GetDlgItem(kLinhas))->SetCurSel(Dados->Furacao.LinhasCorrentes - 1);
    MarcaBOM();
  }
}

// Two fields are checked only for the kinds that use them, by position in the section list: AF for
// 4, "Perfil UU", and D for 1 and 3, the "Enr" kinds. HabilitaSecao enables the fields by the same
// conditions, and the two must be changed together.
void TercaDialog::DDX_Secao(CDataExchange* dx) {
  DadosTerca::RegSecao& s = Dados->Secao;
  DDX_Text(dx, kH, s.H);
  DDV_GreaterThan(dx, s.H, 0);
  DDX_Text(dx, kT, s.T);
  DDV_GreaterThan(dx, s.T, 0);
  DDX_Text(dx, kAF, s.AF);
  if (s.Perfil == 4) DDV_GreaterThan(dx, s.AF, 0);
  DDX_Text(dx, kB, s.B);
  DDV_GreaterThan(dx, s.B, 0);
  DDX_Text(dx, kD, s.D);
  if (s.Perfil == 1 || s.Perfil == 3) DDV_GreaterThan(dx, s.D, 0);
  if (!dx->m_bSaveAndValidate) HabilitaSecao();
}

// Exchanges the fields of the set at TercaAtual, in the direction of dx. The index is first
// brought into the list's range, as the count may have dropped since it was chosen.
void TercaDialog::DDX_TercaAtual(CDataExchange* dx) {
  DadosTercaLista& lista = Dados->Lista;
  const int n = static_cast<int>(lista.NumTercas);
  if (TercaAtual < 0 || TercaAtual >= n) TercaAtual = std::clamp(TercaAtual, 0, std::max(n - 1, 0));
  ItemTerca& t = lista.Item(static_cast<unsigned long>(TercaAtual));
  // The overhangs' limit from the values stored before this exchange stores the screen's.
  const int limite = Dados->Furacao.A + Dados->Folga + 20;
  const DadosTerca::RegBeirado& beirado = Dados->Beirado;
  DDX_Text(dx, kVao, t.Vao);
  DDV_MinMaxInt(dx, t.Vao, 1, 10000);
  // The name passes through a CString for the exchange and goes back to the set only when saving.
  CString nome(static_cast<const wchar_t*>(t.Nome));
  DDX_Text(dx, kNome, nome);
  if (dx->m_bSaveAndValidate) t.Nome = nome.GetString();
  DDV_NotEmpty(dx, nome);
  DDX_Text(dx, kQtd, t.Qtd);
  DDV_IntGreaterThan(dx, t.Qtd, 0);
  DDX_Text(dx, kBE, t.BE);
  // Tipo 0 is a left overhang, 1 a right one and 2 both; the limit applies just to the sides in
  // use.
  if (beirado.Usar && (beirado.Tipo == 0 || beirado.Tipo == 2))
    DDV_IntGreaterThan(dx, t.BE, limite);
  DDX_Text(dx, kBD, t.BD);
  if (beirado.Usar && (beirado.Tipo == 1 || beirado.Tipo == 2))
    DDV_IntGreaterThan(dx, t.BD, limite);
}

// Towards the screen, shows the count and the current set. When saving, stores the current set and
// then validates every set in turn. The count itself is not read here, since OnMudaNumTercas keeps
// it up to date as it is typed.
void TercaDialog::DDX_Tercas(CDataExchange* dx) {
  DadosTercaLista& lista = Dados->Lista;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kListaTercas));
  if (!dx->m_bSaveAndValidate) {
    CString n;
    n.Format(L"%u", lista.NumTercas);
    DDX_Text(dx, kNumTercas, n);
    DDX_TercaAtual(dx);
    return;
  }
  // The edits on screen must be stored first, because the loop overwrites the fields with each
  // set's stored values.
  DDX_TercaAtual(dx);
  // Every set passes its checks on screen, so a failing one is left shown and selected.
  const int antes = TercaAtual;
  CDataExchange mostra(this, FALSE);
  for (int i = 0; i < static_cast<int>(lista.NumTercas); ++i) {
    TercaAtual = i;
    DDX_TercaAtual(&mostra);
    combo->SetCurSel(i);
    DDX_TercaAtual(dx);
  }
  // Reached when every set has passed: a failed check leaves by exception, with TercaAtual and the
  // list still on the failing set. Here the set that was shown before comes back.
  TercaAtual = antes;
  DDX_TercaAtual(&mostra);
  combo->SetCurSel(TercaAtual);
}

// The smallest values accepted are 20 for A, 0 for B and 23 for G; C and E have no range check.
void TercaDialog::DDX_Furacao(CDataExchange* dx) {
  DadosTerca::RegFuracao& f = Dados->Furacao;
  DDX_Text(dx, kFuroA, f.A);
  DDV_GreaterThan(dx, f.A, 19);
  DDX_Text(dx, kFuroB, f.B);
  DDV_GreaterOrEqual(dx, f.B, 0);
  DDX_Text(dx, kFuroC, f.C);
  DDX_Text(dx, kFuroE, f.E);
  DDX_Text(dx, kFuroG, f.G);
  DDV_GreaterThan(dx, f.G, 22);
}

// Exchanges one group, 1 to 4 as in DoDataExchange, or the whole with 0, and returns 1 on success.
// A part outside that range does nothing and counts as success.
int TercaDialog::UpdateDataParcial(BOOL guarda, int parte) {
  if (parte < 0 || parte > 4) return 1;
  const int antes = std::exchange(parte_, parte);
  int ok = 0;
  try {
    // UpdateData itself turns a failed check into FALSE, so the catch is for other exceptions. In
    // both cases parte_ is restored below; left set, it would cut later full exchanges down to one
    // group.
    ok = UpdateData(guarda) ? 1 : 0;
  } catch (...) {
    AfxMessageBox(L"Falha interna.", MB_OK | MB_ICONSTOP);
    ok = 0;
  }
  parte_ = antes;
  return ok;
}

// ---------------------------------------------------------------------------------------------
// Routines.

void TercaDialog::HabilitaSecao() {
  const int perfil = Dados->Secao.Perfil;
  const BOOL af = perfil == 4, d = perfil == 1 || perfil == 3;
  for (int id : {kH, kLabelH, kT, kLabelT, kB, kLabelB, kFolga, kLabelFolga})
    GetDlgItem(id)->EnableWindow(TRUE);
  GetDlgItem(kAF)->EnableWindow(af);
  GetDlgItem(kLabelAF)->EnableWindow(af);
  GetDlgItem(kD)->EnableWindow(d);
  GetDlgItem(kLabelD)->EnableWindow(d);
}

// Each overhang field is enabled exactly when DDX_TercaAtual checks it.
void TercaDialog::HabilitaBeirado() {
  const DadosTerca::RegBeirado& b = Dados->Beirado;
  for (int id : {kEsquerdo, kDireito, kDuplo}) GetDlgItem(id)->EnableWindow(b.Usar != 0);
  const BOOL esquerdo = b.Usar && (b.Tipo == 0 || b.Tipo == 2);
  const BOOL direito = b.Usar && (b.Tipo == 1 || b.Tipo == 2);
  GetDlgItem(kLabelBE)->EnableWindow(esquerdo);
  GetDlgItem(kBE)->EnableWindow(esquerdo);
  GetDlgItem(kLabelBD)->EnableWindow(direito);
  GetDlgItem(kBD)->EnableWindow(direito);
}

void TercaDialog::HabilitaMaoFrancesa() {
  const BOOL usar = Dados->MaoFrancesa.Usar != 0;
  GetDlgItem(kDiametro)->EnableWindow(usar);
  GetDlgItem(kPosicao)->EnableWindow(usar);
}

void TercaDialog::PreencheListaTercas() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kListaTercas));
  combo->ResetContent();
  const int n = static_cast<int>(Dados->Lista.NumTercas);
  for (int i = 0; i < n; ++i) {
    CString texto;
    texto.Format(L"Terca %d", i + 1);
    combo->AddString(texto);
  }
  // When the list shrinks from five sets to three, index 4 becomes 2. OnMudaNumTercas compares the
  // index before and after to learn of this.
  if (TercaAtual >= n) TercaAtual = n > 0 ? n - 1 : 0;
  combo->SetCurSel(TercaAtual);
}

void TercaDialog::AtualizaBitmap() {
  // The old bitmap is deleted before the new one is attached, as Attach would otherwise lose the
  // handle still held.
  Bitmap.DeleteObject();
  Bitmap.Attach(::LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(IdBitmap), RT_BITMAP),
                             MAKEINTRESOURCE(IdBitmap)));
  if (auto* figura = static_cast<CStatic*>(GetDlgItem(kFigura)))
    figura->SetBitmap(static_cast<HBITMAP>(Bitmap));
  // Keeps the list in step when the kind came from the buttons or a file. SetCurSel sends no
  // CBN_SELCHANGE, so OnSelPerfil is not called back.
  static_cast<CComboBox*>(GetDlgItem(kPerfil))->SetCurSel(Dados->Secao.Perfil);
}

// ---------------------------------------------------------------------------------------------
// Control events.

void TercaDialog::OnUsarBeirado() {
  Dados->Beirado.Usar = static_cast<CButton*>(GetDlgItem(kUsarBeirado))->GetCheck() ? 1 : 0;
  HabilitaBeirado();
}

void TercaDialog::OnBeiradoEsquerdo() { Dados->Beirado.Tipo = 0, HabilitaBeirado(); }
void TercaDialog::OnBeiradoDireito() { Dados->Beirado.Tipo = 1, HabilitaBeirado(); }
void TercaDialog::OnBeiradoDuplo() { Dados->Beirado.Tipo = 2, HabilitaBeirado(); }

void TercaDialog::OnUsarMaoFrancesa() {
  Dados->MaoFrancesa.Usar = static_cast<CButton*>(GetDlgItem(kUsarMao))->GetCheck() ? 1 : 0;
  HabilitaMaoFrancesa();
}

// Common end of the three ways to change the section kind, run after Perfil is stored: the
// picture, the enabled fields and the list of favourites all depend on it.
void TercaDialog::MudouPerfil() {
  IdBitmap = BitmapDoPerfil(Dados->Secao.Perfil);
  AtualizaBitmap();
  HabilitaSecao();
  PerfisDlg.CarregaFavPerfis();
}

void TercaDialog::OnProximo() {
  Dados->Secao.Perfil = (Dados->Secao.Perfil + 1) % 5;
  MudouPerfil();
}

void TercaDialog::OnAnterior() {
  // Adding 4 modulo 5 steps back by one without going negative: 0 becomes 4.
  Dados->Secao.Perfil = (Dados->Secao.Perfil + 4) % 5;
  MudouPerfil();
}

void TercaDialog::OnSelPerfil() {
  const int i = static_cast<CComboBox*>(GetDlgItem(kPerfil))->GetCurSel();
  if (i < 0) return;
  Dados->Secao.Perfil = i;
  MudouPerfil();
}

void TercaDialog::OnSelLinhas() {
  const int i = static_cast<CComboBox*>(GetDlgItem(kLinhas))->GetCurSel();
  if (i >= 0) Dados->Furacao.LinhasCorrentes = i + 1;
}

// Runs on each change of the count's text and resizes the list at once. An empty text becomes 1,
// "250" becomes 100 and "007" becomes "7".
void TercaDialog::OnMudaNumTercas() {
  if (corrigindo_) return;
  CString texto;
  GetDlgItemText(kNumTercas, texto);
  // A negative number wraps to a huge unsigned one and so ends at the maximum, not at 1.
  unsigned int n = static_cast<unsigned int>(_wtoi(texto));
  if (n == 0) n = 1;
  if (n > kMaxTercas) n = kMaxTercas;
  CString certo;
  certo.Format(L"%u", n);
  if (certo.Compare(texto) != 0) {
    // SetDlgItemText raises EN_CHANGE again; the flag makes that nested call return at once.
    corrigindo_ = true;
    SetDlgItemText(kNumTercas, certo);
    corrigindo_ = false;
    // The corrected text is selected, so the next key typed replaces it.
    GetDlgItem(kNumTercas)->SendMessage(EM_SETSEL, 0, -1);
  }
  // Showing the stored count through the exchange also triggers this handler, and it ends here.
  if (n == Dados->Lista.NumTercas) return;
  const int antes = TercaAtual;
  Dados->Lista.SetNumTercas(n);
  PreencheListaTercas();
  // The fields are reloaded only if the current set was removed; otherwise edits not yet stored
  // would be lost from the screen.
  if (TercaAtual != antes) UpdateDataParcial(FALSE, 2);
}

// The list already shows the new choice while TercaAtual still names the old set, so the first
// exchange stores the fields where they belong. If a check fails, the list goes back to the old
// set and its fields stay for correction.
void TercaDialog::OnSelTerca() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kListaTercas));
  const int escolhida = combo->GetCurSel();
  if (UpdateDataParcial(TRUE, 2)) {
    if (escolhida >= 0) TercaAtual = escolhida;
    UpdateDataParcial(FALSE, 2);
  } else {
    combo->SetCurSel(TercaAtual);
  }
}

void TercaDialog::OnPaint() {
  CWnd::OnPaint();
  AtualizaBitmap();
  HabilitaSecao();
}

void TercaDialog::OnDestroy() {
  // A side dialog has a window only if its creation succeeded.
  for (CDialog* d : {static_cast<CDialog*>(&CfgDlg), static_cast<CDialog*>(&PerfisDlg),
                     static_cast<CDialog*>(&FurosDlg)})
    if (d->m_hWnd) d->DestroyWindow();
  // Runs however the dialog ends, so changed settings are kept even after a cancel.
  Dados->Cfg.Salva();
  CWnd::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Menu commands.

void TercaDialog::OnNovo() {
  // The new data bring a Cfg of their own, so the session's settings are set aside and put back
  // after the assignment.
  TercaCfg cfg(Dados->Cfg);
  DadosTerca novo;
  *Dados = novo;
  Dados->Cfg = cfg;
  UpdateData(FALSE);
}

void TercaDialog::OnAbrir() {
  // The data on screen stay until a file has been read whole: a cancelled or failed opening
  // changes nothing.
  CFileDialog arquivo(TRUE, L"kvi", L"", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFiltro, this);
  if (arquivo.DoModal() != IDOK) return;
  const CString caminho = arquivo.GetPathName();
  DadosTerca novo;
  // Opening a file replaces the purlin data but keeps the settings in use.
  novo.Cfg = Dados->Cfg;
  novo.NomeArquivo = caminho.GetString();
  if (!novo.Carrega(caminho)) {
    AfxMessageBox(static_cast<const wchar_t*>(TextoTerca(10)), MB_OK);
    return;
  }
  *Dados = novo;
  UpdateData(FALSE);
}

void TercaDialog::OnSalvar() {
  const wchar_t* nome = Dados->NomeArquivo;
  // Data without a name, or with "SemNome" anywhere in the path, go through the file dialog.
  if (nome[0] == 0 || wcsstr(nome, L"SemNome") != nullptr) return OnSalvarComo();
  // A failing check leaves the file as it was: the user sees the message and corrects it.
  if (!UpdateData(TRUE)) return;
  if (!Dados->Salva(Dados->NomeArquivo))
    AfxMessageBox(static_cast<const wchar_t*>(TextoTerca(9)), MB_OK);
}

void TercaDialog::OnSalvarComo() {
  CFileDialog arquivo(FALSE, L"kvi", Dados->NomeArquivo, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      kFiltro, this);
  if (arquivo.DoModal() != IDOK) return;
  if (!UpdateData(TRUE)) return;
  // The name changes only after the file dialog and the checks have both passed.
  Dados->NomeArquivo = arquivo.GetPathName().GetString();
  if (!Dados->Salva(Dados->NomeArquivo)) {
    // With the name cleared, the next OnSalvar asks for a file again instead of retrying this one.
    Dados->NomeArquivo = L"";
    AfxMessageBox(static_cast<const wchar_t*>(TextoTerca(9)), MB_OK);
  }
}

// Ends the dialog as cancelled, so the command draws nothing.
void TercaDialog::OnFechar() { OnCancel(); }
void TercaDialog::OnConfiguracao() { alterna(CfgDlg); }
void TercaDialog::OnPerfis() { alterna(PerfisDlg); }
void TercaDialog::OnFuracao() { alterna(FurosDlg); }

void TercaDialog::OnUsarBOM() {
  Dados->UsarBOM = !Dados->UsarBOM;
  MarcaBOM();
}
