// The templates editor: a profile and a dimension template per kind and mode, shown filled
// from sample dimensions or from a favourite of the kind.
#include <cstring>
#include <cwchar>

#include "EditaNome18/EditaNome.h"
#include "KV_MorIX/KvGerenciadorFavoritos.h"
#include "KV_MorIX/KvPerfDataTable.h"
#include "KvObjects18/utils/KvFormat.h"
#include "resource.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Edits the profile and dimension templates of one profile kind at a time and previews them filled
// from the dimensions in m_barra. These arrays pair the controls by row. DoDataExchange carries
// the texts both ways between the controls and m_cfg, and atualizaExibicao builds the preview from
// what it stored. A change of kind or mode therefore has to save the controls first and fill them
// again afterwards. The configuration is read when the dialog opens and written on OK, both only
// when the root folder is known.
const int kRotulos[6] = {IDC_DIM_ROTULO1, IDC_DIM_ROTULO2, IDC_DIM_ROTULO3,
                         IDC_DIM_ROTULO4, IDC_DIM_ROTULO5, IDC_DIM_ROTULO6};
const int kEdits[6] = {IDC_DIM_EDIT1, IDC_DIM_EDIT2, IDC_DIM_EDIT3,
                       IDC_DIM_EDIT4, IDC_DIM_EDIT5, IDC_DIM_EDIT6};
const int kTitulos[6] = {IDC_TITULO1, IDC_TITULO2, IDC_TITULO3,
                         IDC_TITULO4, IDC_TITULO5, IDC_TITULO6};

// Elements count from 0 and kinds from 1, so kind 1 is stored under keys such as
// perf.PerfString.0.
KvString chave(const wchar_t* prefixo, int i) {
  KvString k(prefixo);
  k += KvString(i);
  return k;
}

// DDX_Text works on a CString, so the template goes through a copy that is taken back only when
// saving.
void troca(CDataExchange* dx, int id, KvString& texto) {
  CString s(static_cast<const wchar_t*>(texto));
  DDX_Text(dx, id, s);
  if (dx->m_bSaveAndValidate) texto = s.GetString();
}

}  // namespace

// ---- The file -----------------------------------------------------------------------------

int CEditNameCfg::Load(const wchar_t* path) {
  KvConfigSection secao;
  if (!secao.Load(path, L"PerfDimText")) return 0;
  for (int i = 0; i < kTipos; ++i) {
    EditNameElement& e = m_elementos[i];
    int modo = 0;
    // The mode has to be set before the two strings are read, because PerfString() and DimString()
    // pick their pair by useFavList. Read the other way round, favourites templates would land in
    // the dimensions pair.
    if (secao.getVar(chave(L"perf.UseFavList.", i), modo)) e.useFavList = modo;
    e.PerfString() = secao.getVar(chave(L"perf.PerfString.", i));
    e.DimString() = secao.getVar(chave(L"perf.DimString.", i));
  }
  return 1;
}

int CEditNameCfg::Save(const wchar_t* path) {
  KvConfigSection secao(L"PerfDimText");
  for (int i = 0; i < kTipos; ++i) {
    EditNameElement& e = m_elementos[i];
    secao.setVar(chave(L"perf.UseFavList.", i), KvString(static_cast<int>(e.useFavList)));
    secao.setVar(chave(L"perf.PerfString.", i), e.PerfString());
    secao.setVar(chave(L"perf.DimString.", i), e.DimString());
  }
  return secao.Save(path);
}

// ---- The slide ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(SlideWndManager, KvSlideViewCtrl)
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void SlideWndManager::OnLButtonUp(UINT, CPoint) {
  if (m_dono != nullptr) m_dono->PassaTipo(1);
}

void SlideWndManager::OnRButtonUp(UINT, CPoint) {
  if (m_dono != nullptr) m_dono->PassaTipo(-1);
}

// ---- The dialog ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(EditNameDialog, CDialog)
ON_CBN_SELCHANGE(IDC_TIPO_PERFIL, OnTipoMudou)
ON_BN_CLICKED(IDC_MODO_DIMENSOES, OnModo)
ON_BN_CLICKED(IDC_MODO_FAVORITOS, OnModo)
ON_LBN_SELCHANGE(IDC_FAVORITOS, OnFavoritoMudou)
ON_EN_CHANGE(IDC_DIM_STRING, OnTextoMudou)
ON_EN_CHANGE(IDC_DIM_EDIT1, OnTextoMudou)
ON_EN_CHANGE(IDC_DIM_EDIT2, OnTextoMudou)
ON_EN_CHANGE(IDC_DIM_EDIT3, OnTextoMudou)
ON_EN_CHANGE(IDC_DIM_EDIT4, OnTextoMudou)
ON_EN_CHANGE(IDC_DIM_EDIT5, OnTextoMudou)
ON_EN_CHANGE(IDC_DIM_EDIT6, OnTextoMudou)
ON_EN_CHANGE(IDC_PERF_STRING, OnTextoMudou)
END_MESSAGE_MAP()

EditNameDialog::EditNameDialog(CWnd* parent) : CDialog(IDD, parent) {
  m_barra = tagKV_GBARRA{};
  ClearBarra(m_barra);
  m_tipo = m_barra.tipoPerfil;
  m_slide.m_dono = this;
  if (const wchar_t* raiz = _wgetenv(L"RUVADID2010")) {
    m_raiz = raiz;
    m_pastaFavoritos = m_raiz;
    m_pastaFavoritos += L"\\perfis\\listas";
  }
}

KvString EditNameDialog::caminhoCfg() const {
  KvString caminho(m_raiz);
  caminho += L"\\Support\\DimTextCfgFile.cfg";
  return caminho;
}

BOOL EditNameDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_tipos.SubclassDlgItem(IDC_TIPO_PERFIL, this);
  m_favoritos.SubclassDlgItem(IDC_FAVORITOS, this);
  m_slide.SubclassDlgItem(IDC_SLIDE, this);
  const bool comRaiz = std::wcslen(m_raiz) > 0;
  if (comRaiz) m_cfg.Load(caminhoCfg());
  // Rows are added in kind order because the selection is turned back into a kind as row + 1.
  for (int tipo = 1; tipo <= CEditNameCfg::kTipos; ++tipo) m_tipos.AddString(GetPerfText(tipo));
  m_tipos.SetCurSel(m_tipo - 1);
  UpdateData(FALSE);
  carregaSlide();
  carregaFavoritos();
  m_iniciado = true;
  return TRUE;
}

void EditNameDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // m_tipo - 1 indexes the 36 elements, so a kind outside 1 to 36 must leave before the lookup.
  if (m_tipo < 1 || m_tipo > CEditNameCfg::kTipos) return;
  EditNameElement& e = m_cfg[m_tipo - 1];
  // The templates before the mode: a save keeps the texts in the pair that was shown.
  troca(dx, IDC_PERF_STRING, e.PerfString());
  troca(dx, IDC_DIM_STRING, e.DimString());
  int modo = e.useFavList;
  DDX_Radio(dx, IDC_MODO_DIMENSOES, modo);
  // Stored only after both texts: changing the mode earlier would make a save put the visible
  // texts into the other mode's pair.
  e.useFavList = modo;
  if (dx->m_bSaveAndValidate) {
    const int sel = m_tipos.GetCurSel();
    // The kind moves on only here, after the texts went to the element of the kind being left.
    // With no selection the current kind stays.
    if (sel >= 0) m_tipo = sel + 1;
  } else {
    m_tipos.SetCurSel(m_tipo - 1);
  }
  m_barra.tipoPerfil = m_tipo;
  for (int i = 0; i < 6; ++i) {
    if (dx->m_bSaveAndValidate) {
      CString s;
      // All six rows are read, hidden ones included, so a value survives passing through a kind
      // that does not show it. Text that is not a number gives 0.
      GetDlgItemText(kEdits[i], s);
      m_barra.dim[i] = _wtof(s.GetString());
    } else {
      SetDlgItemText(kEdits[i], FormatInString(m_barra.dim[i]));
    }
  }
  if (dx->m_bSaveAndValidate) return;

  KvStringList campos;
  KvString(GetCamposText(m_tipo, 0)).Separate(campos, L"\t");
  // An empty field text counts as no rows, whatever Separate leaves in campos.
  const int nCampos =
      std::wcslen(GetCamposText(m_tipo, 0)) > 0 ? static_cast<int>(campos.length()) : 0;
  const wchar_t* editaveis = GetCamposEdit(m_tipo, 0);
  const int nEditaveis = editaveis != nullptr ? static_cast<int>(std::wcslen(editaveis)) : 0;
  for (int i = 0; i < 6; ++i) {
    const bool mostra = i < nCampos;
    SetDlgItemText(kRotulos[i], mostra ? static_cast<const wchar_t*>(campos[i]) : L"");
    GetDlgItem(kRotulos[i])->ShowWindow(mostra ? SW_SHOW : SW_HIDE);
    GetDlgItem(kEdits[i])->ShowWindow(mostra ? SW_SHOW : SW_HIDE);
    // Each character stands for one row and '0' locks it. With "101", rows 1 and 3 can be edited,
    // while row 2 and the rows past the end of the string are read-only.
    const bool editavel = i < nEditaveis && editaveis[i] != L'0';
    static_cast<CEdit*>(GetDlgItem(kEdits[i]))->SetReadOnly(!editavel);
  }
  KvStringList titulos;
  const wchar_t* tituloLista = KvGerenciadorFavoritos::TituloLista(m_tipo, 0);
  KvString(tituloLista).Separate(titulos, L"\t");
  const int nTitulos =
      tituloLista != nullptr && *tituloLista != 0 ? static_cast<int>(titulos.length()) : 0;
  for (int i = 0; i < 6; ++i)
    SetDlgItemText(kTitulos[i], i < nTitulos ? static_cast<const wchar_t*>(titulos[i]) : L"");
  atualizaExibicao();
}

void EditNameDialog::atualizaExibicao() {
  EditNameElement& e = m_cfg[m_tipo - 1];
  KvString perfil;
  // In favourites mode the profile template is expanded from m_barra like the dimension one; in
  // dimensions mode it is shown as typed.
  if (e.useFavList == 1)
    GetDimText(m_barra, e.PerfString(), perfil, 1);
  else
    perfil = e.PerfString();
  KvString dim;
  GetDimText(m_barra, e.DimString(), dim, e.useFavList);
  KvString exibicao(perfil);
  exibicao += L" ";
  exibicao += dim;
  SetDlgItemText(IDC_EXIBICAO, exibicao);
}

void EditNameDialog::carregaFavoritos() {
  KvGerenciadorFavoritos favoritos;
  favoritos.SetarCaminho(m_pastaFavoritos, 1);
  favoritos.SetarTipoDePerfil(m_tipo, 0, 0);
  favoritos.Abrir(0);
  m_favoritos.ResetContent();
  KvStringList& linhas = favoritos.ListaVisual();
  for (unsigned long i = 0; i < linhas.length(); ++i) m_favoritos.AddString(linhas[i]);
  // Runs again at each change of kind, since the favourites mode is offered only for kinds that
  // TemVisual accepts.
  GetDlgItem(IDC_MODO_FAVORITOS)->EnableWindow(KvGerenciadorFavoritos::TemVisual(m_tipo) != 0);
}

void EditNameDialog::carregaSlide() {
  if (std::wcslen(m_raiz) == 0) return;
  m_slide.LoadSlide(GetSlidePath(m_raiz, m_tipo));
}

void EditNameDialog::PassaTipo(int passo) {
  const int n = m_tipos.GetCount();
  if (n <= 0) return;
  // The second modulo keeps the row in range when stepping back: with 36 kinds, row 0 and step -1
  // give -1, then 35. Row 35 and step 1 give 0.
  const int sel = ((m_tipos.GetCurSel() + passo) % n + n) % n;
  m_tipos.SetCurSel(sel);
  // SetCurSel sends no CBN_SELCHANGE, so it is sent by hand to make OnTipoMudou run as if the user
  // had chosen the row.
  SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TIPO_PERFIL, CBN_SELCHANGE),
              reinterpret_cast<LPARAM>(m_tipos.m_hWnd));
}

void EditNameDialog::OnTipoMudou() {
  // Saves while m_tipo still names the kind being left; filling the controls first would lose its
  // edits.
  UpdateData(TRUE);
  m_tipo = m_tipos.GetCurSel() + 1;
  UpdateData(FALSE);
  carregaFavoritos();
  carregaSlide();
}

void EditNameDialog::OnModo() {
  // The save stores the texts under the old mode and then takes the new one; the fill that follows
  // shows the new mode's pair.
  UpdateData(TRUE);
  UpdateData(FALSE);
}

void EditNameDialog::OnFavoritoMudou() {
  if (BarraFromListIndex(m_favoritos.GetCurSel(), m_barra, 0) != 1) return;
  // Puts the favourite's dimensions in the edits. Typed templates are not lost by this refill,
  // because OnTextoMudou stores them at each change.
  UpdateData(FALSE);
  atualizaExibicao();
}

void EditNameDialog::OnTextoMudou() {
  // Changes announced before OnInitDialog has finished are ignored, so half-filled controls are
  // not read back over the loaded templates.
  if (!m_iniciado) return;
  UpdateData(TRUE);
  // Only the preview is refreshed; filling the edits again would reformat a number while it is
  // being typed.
  atualizaExibicao();
}

void EditNameDialog::OnOK() {
  UpdateData(TRUE);
  if (std::wcslen(m_raiz) > 0) m_cfg.Save(caminhoCfg());
  EndDialog(IDOK);
}
