/*
 * Runs the modal dialog in which a bar's profile, dimensions, type, insertion and position are
 * chosen, and edits the profile's list of favourites. The work centres on one record, m_barra,
 * which m_perfDlgCtrl is also given by pointer; its notifications make the dialog refresh what
 * depends on the profile. OK and the favourites buttons first read the profile controls with
 * m_perfDlgCtrl.UpdateData(1), then ask Valida whether they may go on. The option bits and the
 * permitted lists must be set before the dialog opens, since OnInitDialog applies them.
 */
#include "zovozad18/dialogs/KvInfoBarDialog.h"

#include <cmath>
#include <cwchar>
#include <vector>

#include "KV_MorIX/KvGerenciadorFavoritos.h"
#include "KV_MorIX/KvPerfDataTable.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "win/Environment.h"
#include "win/Windows.h"

namespace {

// One control id serves both ON_NOTIFY entries below; the notification code, 1 for the profile and
// 2 for a dimension, tells them apart.
constexpr int kIdNotificacao = 4070;
constexpr int kIdPick = 4054, kIdResetar = 4055, kIdTravejamento = 4056;
constexpr int kIdAdicionar = 4062, kIdRemover = 4063, kIdSubstituir = 4064;
constexpr int kIdFaceSuperior = 4065, kIdEixo = 4066, kIdFaceInferior = 4067;
constexpr int kIdTexto = 4069, kIdErro = 4073, kIdPosicao = 4071, kIdSlidePosicao = 4072;
constexpr int kIdGrupoTipo = 4074, kIdGrupoInsercao = 4075, kIdGrupoPosicao = 4076;
constexpr int kIdDetalhamento = 4079, kIdProjeto = 4080;

// The bar-type buttons and the type each one sets, in the dialog's order.
constexpr int kBotoesTipo[8] = {4068, 4038, 4039, 4040, 4041, 4042, 4043, 4044};
// Paired by index with kBotoesTipo, so both must keep the same order and length: index 3 is button
// 4040 and type 9.
constexpr int kTiposBotao[8] = {0, 1, 2, 9, 4, 3, 6, 5};

bool contem(const CArray<int, int>& lista, int valor) {
  for (INT_PTR i = 0; i < lista.GetSize(); ++i)
    if (lista[i] == valor) return true;
  return false;
}

KvString pastaFavoritos() {
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  return KvString(root ? root : L"") + L"\\Perfis\\Listas";
}

// The manager holding the kind's favourites, read from the root's lists.
bool abreFavoritos(KvGerenciadorFavoritos& favoritos, int kind) {
  favoritos.SetarCaminho(pastaFavoritos(), 1);
  return favoritos.SetarTipoDePerfil(kind, 1, 0) != 0;
}

// -1, 0 or 1 comparing the first four dimensions, the first one first.
int comparaDims(const tagKV_GBARRA& a, const tagKV_GBARRA& b) {
  for (int i = 0; i < 4; ++i) {
    // Differences under 1e-6 count as equal, so rounding does not set two equal bars apart. With
    // (50, 50, 5, 0) against (50, 60, 5, 0) the first pair is skipped and the second decides: -1.
    if (std::fabs(a.dim[i] - b.dim[i]) < 1e-6) continue;
    return a.dim[i] < b.dim[i] ? -1 : 1;
  }
  return 0;
}

// The list's last entry moved to the place, the entries from there on one down.
void moveUltimo(KvStringList& lista, int lugar) {
  const unsigned long n = lista.length();
  // An empty list, or a place at or past the last entry, needs no move. Zero is tested first
  // because n - 1 is unsigned and would wrap.
  if (n == 0 || lugar < 0 || static_cast<unsigned long>(lugar) >= n - 1) return;
  std::vector<KvString> ordem;
  for (unsigned long i = 0; i < n - 1; ++i) {
    // With A, C, D, B and place 1, A is copied, then B goes in ahead of C, then D follows: A, B,
    // C, D.
    if (i == static_cast<unsigned long>(lugar)) ordem.push_back(lista.at(n - 1));
    ordem.push_back(lista.at(i));
  }
  lista.Clear();
  for (const KvString& s : ordem) lista.append(s);
}

}  // namespace

int PerfilTravejavel(int kind) {
  static const int kinds[] = {2, 23, 3, 24, 11, 32, 35, 5, 13, 6, 14, 7, 15, 27, 28};
  for (int k : kinds)
    if (k == kind) return 1;
  return 0;
}

void KvPosSldCtrl::next() {
  if (m_dialog) m_dialog->ProximaPosicao();
}

void KvPosSldCtrl::prev() {
  if (m_dialog) m_dialog->PosicaoAnterior();
}

BEGIN_MESSAGE_MAP(CKvInfoBarDialog, CDialog)
ON_BN_CLICKED(kIdPick, OnPick)
ON_BN_CLICKED(kIdResetar, OnResetar)
ON_BN_CLICKED(kIdAdicionar, OnAdicionar)
ON_BN_CLICKED(kIdRemover, OnRemover)
ON_BN_CLICKED(kIdSubstituir, OnSubstituir)
ON_CBN_SELCHANGE(kIdPosicao, OnPosicaoCombo)
ON_BN_CLICKED(kIdFaceSuperior, OnRadio)
ON_BN_CLICKED(kIdEixo, OnRadio)
ON_BN_CLICKED(kIdFaceInferior, OnRadio)
ON_BN_CLICKED(kIdDetalhamento, OnRadio)
ON_BN_CLICKED(kIdProjeto, OnRadio)
ON_NOTIFY(1, kIdNotificacao, OnPerfilMudou)
ON_NOTIFY(2, kIdNotificacao, OnDimensaoMudou)
ON_MESSAGE(KV_WM_PERFDIMCHANGED, OnMarcaFavorito)
END_MESSAGE_MAP()

CKvInfoBarDialog::CKvInfoBarDialog(CWnd* parent) : CDialog(IDD, parent), m_barra() {
  m_barra.tipoPerfil = 1;
  m_posSlide.m_dialog = this;
}

CKvInfoBarDialog::~CKvInfoBarDialog() = default;

LRESULT CKvInfoBarDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDialog::WindowProc(message, wParam, lParam);
}

void CKvInfoBarDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 4057, m_perfCombo);
  DDX_Control(dx, 4060, m_perfSlide);
  DDX_Control(dx, 4061, m_perfEdit);
  DDX_Control(dx, 4059, m_perfFavList);
  DDX_Control(dx, kIdSlidePosicao, m_posSlide);
  DDX_Check(dx, kIdTravejamento, m_travejamento);
  // Both radio members hold the zero-based place of the checked button in the group that starts at
  // the given id, or -1 when none is checked.
  DDX_Radio(dx, kIdFaceSuperior, m_insercao);
  DDX_Radio(dx, kIdDetalhamento, m_tipoDesenho);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kIdPosicao));
  if (dx->m_bSaveAndValidate) {
    if (combo) {
      const int item = combo->GetCurSel();
      // Combo rows 0 to 3 stand for positions 1 to 4; an empty selection is kept as -1, for which
      // CarregaSlidePosicao loads the invalid-position slide.
      m_barra.posicao = item < 0 ? -1 : item + 1;
    }
    const int botao = BotaoTipoBarra();
    if (botao >= 0) m_barra.tipoBarra = static_cast<KvObject::TipoBarra>(kTiposBotao[botao]);
  } else {
    if (combo)
      combo->SetCurSel(m_barra.posicao >= 1 && m_barra.posicao <= 4 ? m_barra.posicao - 1 : -1);
    MarcaTipoBarra(m_barra.tipoBarra);
  }
}

// Answers an index into kBotoesTipo and kTiposBotao, not a type or an id, and -1 when no button is
// checked.
int CKvInfoBarDialog::BotaoTipoBarra() const {
  for (int i = 0; i < 8; ++i)
    if (CWnd* b = GetDlgItem(kBotoesTipo[i]); b && b->SendMessage(BM_GETCHECK) == BST_CHECKED)
      return i;
  return -1;
}

void CKvInfoBarDialog::MarcaTipoBarra(int tipo) {
  for (int i = 0; i < 8; ++i)
    if (CWnd* b = GetDlgItem(kBotoesTipo[i]))
      b->SendMessage(BM_SETCHECK, kTiposBotao[i] == tipo ? BST_CHECKED : BST_UNCHECKED);
}

void CKvInfoBarDialog::Habilita(int id, bool on) {
  if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on ? TRUE : FALSE);
}

BOOL CKvInfoBarDialog::OnInitDialog() {
  // Valida compares with this kind to tell whether the user moved to another profile.
  m_perfilInicial = m_barra.tipoPerfil;
  // A dialog run again after a pick attaches its controls anew.
  m_perfDlgCtrl.ResetControls();
  m_perfDlgCtrl.setGBClient(&m_barra);
  CDialog::OnInitDialog();
  // The base call above ran DoDataExchange, which attached these four members to their windows;
  // they are handed over only after that.
  m_perfDlgCtrl.SetPerfCBoxCtrl(&m_perfCombo);
  m_perfDlgCtrl.SetPerfSlideCtrl(&m_perfSlide);
  m_perfDlgCtrl.SetPerfEditCtrl(&m_perfEdit);
  m_perfDlgCtrl.SetPerfFListCtrl(&m_perfFavList);
  m_perfDlgCtrl.setNotificationData(kIdNotificacao, this);
  if (m_perfisPermitidos.GetSize() > 0)
    m_perfDlgCtrl.setPerfOrder(m_perfisPermitidos.GetData(),
                               static_cast<unsigned>(m_perfisPermitidos.GetSize()));

  SetDlgItemText(kIdTexto, L"");
  SetDlgItemText(kIdErro, L"");
  // Whatever its source, m_titulo ends up holding the plain title, which ReportaErro puts ahead of
  // its message.
  if (!m_titulo.IsEmpty())
    SetWindowText(m_titulo);
  else
    GetWindowText(m_titulo);
  if (!m_textoOk.IsEmpty()) SetDlgItemText(IDOK, m_textoOk);

  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kIdPosicao)))
    for (const wchar_t* item : {L"1", L"2", L"3", L"4"}) combo->AddString(item);
  // Exchanged again because the position combo can only select a row once the four items are in
  // it.
  UpdateData(FALSE);
  m_perfDlgCtrl.UpdateData(0);
  if (m_barra.posicao == 0) m_barra.posicao = 1;

  CarregaSlidePosicao();
  AtualizaTravejamento();
  AtualizaFavoritos();
  if (m_opcoes & OpMostraTexto) MostraTexto();

  if (m_opcoes & OpSemPick) Habilita(kIdPick, false);
  if (m_opcoes & OpSemPosicao)
    for (int id : {kIdGrupoPosicao, kIdPosicao, kIdSlidePosicao}) Habilita(id, false);
  if (m_opcoes & OpSemInsercao)
    for (int id : {kIdGrupoInsercao, kIdFaceSuperior, kIdEixo, kIdFaceInferior})
      Habilita(id, false);
  // AtualizaFavoritos tests this same option, so a later profile change does not enable these
  // buttons again.
  if (m_opcoes & OpSemFavoritos)
    for (int id : {kIdAdicionar, kIdRemover, kIdSubstituir}) Habilita(id, false);
  if (m_opcoes & OpSemTipoBarra) {
    Habilita(kIdGrupoTipo, false);
    for (int id : kBotoesTipo) Habilita(id, false);
  } else if (m_tiposPermitidos.GetSize() > 0) {
    bool marcado = false;
    for (int i = 0; i < 8; ++i) {
      const bool permitido = contem(m_tiposPermitidos, kTiposBotao[i]);
      Habilita(kBotoesTipo[i], permitido);
      // The first permitted type in button order replaces the one in the record: with types 3 and
      // 4 permitted, 4 is taken, since its button comes before that of 3.
      if (permitido && !marcado) {
        marcado = true;
        MarcaTipoBarra(kTiposBotao[i]);
        m_barra.tipoBarra = static_cast<KvObject::TipoBarra>(kTiposBotao[i]);
      }
    }
  }

  m_perfFavList.SetDimSelected(m_barra);

  // "Resetar" stays hidden; OK takes its place on the right.
  if (CWnd* resetar = GetDlgItem(kIdResetar)) {
    CRect r, ok;
    resetar->GetWindowRect(&r);
    resetar->ShowWindow(SW_HIDE);
    if (CWnd* botaoOk = GetDlgItem(IDOK)) {
      botaoOk->GetWindowRect(&ok);
      ScreenToClient(&r);
      ScreenToClient(&ok);
      // MoveWindow takes client coordinates for a child, hence both conversions. OK keeps its size
      // and top, and its right edge lands on that of the hidden button.
      botaoOk->MoveWindow(r.right - ok.Width(), ok.top, ok.Width(), ok.Height());
    }
  }
  return TRUE;
}

void CKvInfoBarDialog::CarregaSlidePosicao() {
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  if (!root) root = L"";
  CString nome;
  const int kind = m_barra.tipoPerfil;
  if (kind < 1 || kind > 36 || m_barra.posicao == -1) {
    nome.Format(L"%s\\support\\rezuvid(prf_invalid_pos)", root);
  } else {
    wchar_t slide[64] = L"";
    std::wcsncpy(slide, GetSlideName(kind, 0), 63);
    // Only the part before the first underscore names the slide: a name abc_1 at position 2 gives
    // rezuvid(abc_vista2).
    if (wchar_t* sub = std::wcschr(slide, L'_')) *sub = 0;
    nome.Format(L"%s\\support\\rezuvid(%s_vista%d)", root, slide,
                static_cast<int>(m_barra.posicao));
  }
  m_posSlide.LoadSlide(nome);
}

void CKvInfoBarDialog::AtualizaTravejamento() {
  // Needs both the option bit and a profile listed in PerfilTravejavel, so it is worked out again
  // at each profile change.
  const bool on = (m_opcoes & OpTravejamento) && PerfilTravejavel(m_barra.tipoPerfil);
  Habilita(kIdTravejamento, on);
}

void CKvInfoBarDialog::AtualizaFavoritos() {
  const bool on =
      KvGerenciadorFavoritos::Editavel(m_barra.tipoPerfil) != 0 && !(m_opcoes & OpSemFavoritos);
  for (int id : {kIdAdicionar, kIdRemover, kIdSubstituir}) Habilita(id, on);
}

void CKvInfoBarDialog::MostraTexto() {
  KvString perfil, dims;
  if (!GetDimAndPerfText(m_barra, perfil, dims)) return;
  SetDlgItemText(kIdTexto, perfil + L" " + dims);
}

void CKvInfoBarDialog::AtualizaPosicao() {
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kIdPosicao)))
    combo->SetCurSel(m_barra.posicao >= 1 && m_barra.posicao <= 4 ? m_barra.posicao - 1 : -1);
  CarregaSlidePosicao();
}

void CKvInfoBarDialog::ProximaPosicao() {
  UpdateData(TRUE);
  // The controls are read first because UpdateData(TRUE) overwrites posicao from the combo.
  // Position 4 goes on to 1, and so does an unset -1.
  m_barra.posicao = (m_barra.posicao >= 1 && m_barra.posicao < 4) ? m_barra.posicao + 1 : 1;
  AtualizaPosicao();
}

void CKvInfoBarDialog::PosicaoAnterior() {
  UpdateData(TRUE);
  // Position 1 goes back to 4, and so does an unset -1.
  m_barra.posicao = (m_barra.posicao > 1 && m_barra.posicao <= 4) ? m_barra.posicao - 1 : 4;
  AtualizaPosicao();
}

void CKvInfoBarDialog::OnPosicaoCombo() {
  UpdateData(TRUE);
  CarregaSlidePosicao();
}

void CKvInfoBarDialog::OnRadio() { UpdateData(TRUE); }

void CKvInfoBarDialog::OnPerfilMudou(NMHDR*, LRESULT* result) {
  CarregaSlidePosicao();
  AtualizaTravejamento();
  AtualizaFavoritos();
  if (result) *result = 0;
}

void CKvInfoBarDialog::OnDimensaoMudou(NMHDR*, LRESULT* result) {
  // The flag is read the other way round here than at opening; both kept as they are.
  if (!(m_opcoes & OpMostraTexto)) MostraTexto();
  if (result) *result = 0;
}

LRESULT CKvInfoBarDialog::OnMarcaFavorito(WPARAM, LPARAM) {
  m_perfFavList.SetDimSelected(m_barra);
  return 0;
}

void CKvInfoBarDialog::ReportaErro(const wchar_t* mensagem) {
  CString titulo;
  // Built from m_titulo and not from the window's current title, so a second error replaces the
  // first instead of adding to it.
  titulo.Format(L"%s - %s", static_cast<const wchar_t*>(m_titulo), mensagem);
  SetWindowText(titulo);
  CString erro;
  erro.Format(L"Erro - %s", mensagem);
  SetDlgItemText(kIdErro, erro);
  MessageBeep(MB_ICONEXCLAMATION);
  FlashWindow(TRUE);
}

int CKvInfoBarDialog::Valida() {
  wchar_t mensagem[512] = L"";
  // With bars given and the profile unchanged, a dimension left at zero stands for each bar's own
  // value. After a change of profile the old dimensions are not filled in, and the record is
  // checked as it stands.
  if (m_barras && m_numBarras > 0 && m_barra.tipoPerfil == m_perfilInicial) {
    for (int i = 0; i < m_numBarras; ++i) {
      tagKV_GBARRA copia = m_barra;
      // The copy is filled and m_barra keeps its zeros, which the next bar needs: 0 x 50 over a
      // bar of 80 x 60 is checked as 80 x 50.
      for (int d = 0; d < 7; ++d)
        if (copia.dim[d] < 1e-6) copia.dim[d] = m_barras[i].dim[d];
      if (!ConsistencyCheck(copia, mensagem)) {
        ReportaErro(mensagem);
        return 0;
      }
    }
    return 1;
  }
  if (!ConsistencyCheck(m_barra, mensagem)) {
    ReportaErro(mensagem);
    return 0;
  }
  return 1;
}

void CKvInfoBarDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_perfDlgCtrl.UpdateData(1);
  // A failed check leaves the dialog open with the message on show, so the values can be
  // corrected.
  if (Valida()) EndDialog(IDOK);
}

void CKvInfoBarDialog::OnResetar() {
  if (!UpdateData(TRUE)) return;
  m_perfDlgCtrl.UpdateData(1);
  if (Valida()) EndDialog(ResResetar);
}

void CKvInfoBarDialog::OnPick() { EndDialog(ResPick); }

void CKvInfoBarDialog::OnAdicionar() {
  m_perfDlgCtrl.UpdateData(1);
  if (!Valida()) return;
  KvGerenciadorFavoritos favoritos;
  abreFavoritos(favoritos, m_barra.tipoPerfil);
  const int linhas = m_perfFavList.GetItemCount();
  int lugar = linhas;
  // The scan relies on ascending rows: the first one greater than the new bar marks its place.
  // With rows 40 and 60, a 50 gets place 1; if no row is greater, the bar stays at the end.
  for (int i = 0; i < linhas; ++i) {
    tagKV_GBARRA item = m_barra;
    if (!BarraFromListIndex(i, item, 0)) continue;
    const int c = comparaDims(item, m_barra);
    if (c == 0) {
      ReportaErro(L"Item já existente");
      return;
    }
    if (c > 0) {
      lugar = i;
      break;
    }
  }
  const KvString texto = GeraListStr(m_barra);
  if (!favoritos.AdicionarItem(texto)) {
    ReportaErro(L"Item já existente");
    return;
  }
  // Appended at the end; moved to its place in the order.
  moveUltimo(favoritos.ListaDados(), lugar);
  // A kind without display texts answers its data list for both.
  if (&favoritos.ListaVisual() != &favoritos.ListaDados())
    moveUltimo(favoritos.ListaVisual(), lugar);
  favoritos.Salvar(0);
  m_perfFavList.ForceReload();
  m_perfFavList.SetDimSelected(m_barra);
}

void CKvInfoBarDialog::OnRemover() {
  const int item = m_perfFavList.SelectedIndex();
  if (item < 0) return;
  m_perfDlgCtrl.UpdateData(1);
  if (!Valida()) return;
  KvGerenciadorFavoritos favoritos;
  abreFavoritos(favoritos, m_barra.tipoPerfil);
  // The row number serves as the index in the favourites, so the control has to show the list in
  // its stored order.
  if (!favoritos.RemoverItem(item)) return;
  favoritos.Salvar(0);
  m_perfFavList.ForceReload();
}

void CKvInfoBarDialog::OnSubstituir() {
  const int item = m_perfFavList.SelectedIndex();
  if (item < 0) {
    ReportaErro(L"Nenhum item da lista selecionado");
    return;
  }
  m_perfDlgCtrl.UpdateData(1);
  if (!Valida()) return;
  KvGerenciadorFavoritos favoritos;
  abreFavoritos(favoritos, m_barra.tipoPerfil);
  if (!favoritos.ModificarItem(item, GeraListStr(m_barra))) {
    ReportaErro(L"Item já existente");
    return;
  }
  favoritos.Salvar(0);
  m_perfFavList.ForceReload();
  m_perfFavList.SetDimSelected(m_barra);
}
