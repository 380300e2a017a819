// The dialog "Apoio 2": the numeric filter while typing, the distances proposed from the bolt
// diameter, the picture by bolt count and stiffeners, presets and the check of OK.
#include "ApoiosDlg18/dialogs/DlgApoio2.h"

#include <cstdio>

#include "ApoiosDlg18/ApoiosModule.h"
#include "ApoiosDlg18/resource.h"
#include "ApoiosDlg18/settings/DlgCfgApoio2.h"
#include "KV_MorIX/KvConfigSection.h"
#include "KvObjects18/utils/KvFormat.h"
#include "mfc/afxdlgs.h"
#include "win/Crt.h"
#include "win/MessageBox.h"

namespace {

// GravaPreDefinicao writes under this section name and LePreDefinicao looks for the same one, so
// changing it makes the presets already saved unreadable.
constexpr const wchar_t* kSecaoPreset = L"Valores definidos para Apoio2";
constexpr const wchar_t* kFiltroPreset = L"Arquivos de Pré-Definição(*.std)|*.std||";

// An empty field reads as 0, and CamposInvalidos relies on that to report it through plain
// comparisons.
double numero(const CString& texto) { return _wtof(texto); }

void mensagemDeErro(CWnd* dono, const wchar_t* texto) {
  dono->MessageBox(texto, L"", MB_OK | MB_ICONERROR);
}

}  // namespace

// The icons and bitmaps below are loaded from this module, so it must hold the handle of the
// module with those resources before the dialog opens.
HINSTANCE gApoiosInstance = nullptr;

// IDC_AF4 has no change entry: its text is not filtered and reaches m_af4 only when some other
// handler calls UpdateData(TRUE).
BEGIN_MESSAGE_MAP(DlgApoio2, CDialog)
ON_EN_CHANGE(IDC_DIAMETRO, OnChangeDiametro)
ON_EN_CHANGE(IDC_ESP_CHAPA, OnChangeEspChapa)
ON_EN_CHANGE(IDC_AF1, OnChangeAf1)
ON_EN_CHANGE(IDC_AF2, OnChangeAf2)
ON_EN_CHANGE(IDC_AF3, OnChangeAf3)
ON_EN_CHANGE(IDC_ESP_NERVURA, OnChangeEspNervura)
ON_EN_CHANGE(IDC_ALT_NERVURA, OnChangeAltNervura)
ON_EN_CHANGE(IDC_NUM_PARAFUSOS, OnChangeNumParafusos)
ON_EN_KILLFOCUS(IDC_DIAMETRO, OnKillFocusDiametro)
ON_BN_CLICKED(IDC_NERVURAS, OnNervuras)
ON_BN_CLICKED(IDC_ALT_AUTOMATICA, OnTipoAltura)
ON_BN_CLICKED(IDC_ALT_MANUAL, OnTipoAltura)
ON_BN_CLICKED(IDC_LIMPAR, OnLimpar)
ON_BN_CLICKED(IDC_ABRIR, OnAbrir)
ON_BN_CLICKED(IDC_SALVAR, OnSalvar)
ON_BN_CLICKED(IDC_CONFIG, OnConfig)
END_MESSAGE_MAP()

DlgApoio2::DlgApoio2(CWnd* parent) : CDialog(IDD_APOIO2, parent) {
  const DlgCfgApoio2 cfg;
  copiaConfiguracao(cfg);
}

DlgApoio2::~DlgApoio2() {
  // mostraImagem loads each bitmap and the picture control only borrows the handle, so the map
  // owns them and they are freed here.
  for (auto& [id, bitmap] : m_bitmaps) ::DeleteObject(bitmap);
}

void DlgApoio2::copiaConfiguracao(const DlgCfgApoio2& cfg) {
  m_multAf1 = cfg.getAf1();
  m_multAf2 = cfg.getAf2();
  m_multAf3 = cfg.getAf3();
  m_multAf4 = cfg.getAf4();
  m_percAltura = cfg.getPercAltura();
  m_recorteSolda = cfg.getRecorteSolda();
  m_bordaNervura = cfg.getBordaNervura();
  m_folgaNervura = cfg.getFolgaNervura();
  m_folgaFuro = cfg.getFolgaFuro();
}

int DlgApoio2::getNumParafusos() const { return _wtoi(m_numParafusos); }
double DlgApoio2::getDiametro() const { return numero(m_diametro); }
double DlgApoio2::getDiametroFuro() const { return numero(m_diametro) + m_folgaFuro; }
double DlgApoio2::getEspChapa() const { return numero(m_espChapa); }
double DlgApoio2::getAf1() const { return numero(m_af1); }
double DlgApoio2::getAf2() const { return numero(m_af2); }
double DlgApoio2::getAf3() const { return numero(m_af3); }
double DlgApoio2::getAf4() const { return numero(m_af4); }
double DlgApoio2::getEspNervura() const { return numero(m_espNervura); }
double DlgApoio2::getAltNervura() const { return numero(m_altNervura); }

void DlgApoio2::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_ESP_NERVURA, m_espNervura);
  DDX_Check(dx, IDC_NERVURAS, m_bNervuras);
  DDX_Radio(dx, IDC_FURO_REDONDO, m_tipoFuro);
  DDX_Text(dx, IDC_AF1, m_af1);
  DDX_Text(dx, IDC_AF2, m_af2);
  DDX_Text(dx, IDC_AF3, m_af3);
  DDX_Check(dx, IDC_BOM, m_bBOM);
  DDX_Text(dx, IDC_DIAMETRO, m_diametro);
  DDX_Text(dx, IDC_ESP_CHAPA, m_espChapa);
  // The index counts from the first button of the group: 0 is the automatic height, 1 the manual
  // one.
  DDX_Radio(dx, IDC_ALT_AUTOMATICA, m_tipoAltura);
  DDX_Text(dx, IDC_ALT_NERVURA, m_altNervura);
  DDX_Text(dx, IDC_NUM_PARAFUSOS, m_numParafusos);
  DDX_Text(dx, IDC_AF4, m_af4);
}

void DlgApoio2::escreve() {
  // Writing the text of an edit raises its change notice. The flag makes filtra and
  // OnKillFocusDiametro return at once, so a dialog only half written is not read back over the
  // members.
  m_escrevendo = true;
  UpdateData(FALSE);
  m_escrevendo = false;
}

BOOL DlgApoio2::OnInitDialog() {
  // The base class makes the first transfer from members to controls, which fills the edits, so it
  // needs the same guard as escreve.
  m_escrevendo = true;
  CDialog::OnInitDialog();
  m_escrevendo = false;
  const UINT botoes[][2] = {{IDC_LIMPAR, IDI_LIMPAR},
                            {IDC_ABRIR, IDI_ABRIR},
                            {IDC_SALVAR, IDI_SALVAR},
                            {IDC_CONFIG, IDI_CONFIG}};
  for (const auto& [botao, icone] : botoes)
    if (auto* b = static_cast<CButton*>(GetDlgItem(static_cast<int>(botao))))
      b->SetIcon(::LoadIcon(gApoiosInstance, MAKEINTRESOURCE(icone)));
  // mostraImagem does nothing for the bitmap recorded here, so the record has to agree with the
  // picture on the screen from the start.
  m_imagem = IDB_APOIO2_2;  // the template's picture
  atualizaNervuras();
  // atualizaImagem enables the field once the typed count reaches four.
  GetDlgItem(IDC_AF4)->EnableWindow(FALSE);
  return FALSE;  // the focus was given to a field
}

void DlgApoio2::filtra(int id, CString& membro, int soInteiro) {
  if (m_escrevendo) return;
  // membro refers to one of the dialog's own members, which UpdateData(TRUE) overwrites, so the
  // last accepted text is copied first. Typing "a" after "12" gives "12a", which is refused, and
  // "12" goes back to the member and the edit.
  const CString antes = membro;
  UpdateData(TRUE);
  const int resultado = m_filtro.VerificaTexto(membro, soInteiro);
  if (resultado == CDialogCtrl::kRecusa) membro = antes;
  // A text accepted as typed is not written back, which leaves the caret where the user is
  // working. Replacing an edit's text sends the caret to the start, so after a write-back it is
  // set to the end for the next character.
  if (resultado != CDialogCtrl::kAceita) {
    escreve();
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) {
      const int fim = membro.GetLength();
      edit->SetSel(fim, fim);
    }
  }
  // This waits until the count is settled: before the restore above, the member could still hold a
  // refused text.
  if (id == IDC_NUM_PARAFUSOS) atualizaImagem();
  // Six characters is the filter's limit, so a full field passes the focus on. A refused seventh
  // character does the same, because the restored text still has six. Leaving the diameter this
  // way also runs OnKillFocusDiametro.
  if (membro.GetLength() > 5) NextDlgCtrl();
}

void DlgApoio2::OnChangeDiametro() { filtra(IDC_DIAMETRO, m_diametro, 0); }
void DlgApoio2::OnChangeEspChapa() { filtra(IDC_ESP_CHAPA, m_espChapa, 0); }
void DlgApoio2::OnChangeAf1() { filtra(IDC_AF1, m_af1, 0); }
void DlgApoio2::OnChangeAf2() { filtra(IDC_AF2, m_af2, 0); }
void DlgApoio2::OnChangeAf3() { filtra(IDC_AF3, m_af3, 0); }
void DlgApoio2::OnChangeEspNervura() { filtra(IDC_ESP_NERVURA, m_espNervura, 0); }
void DlgApoio2::OnChangeAltNervura() { filtra(IDC_ALT_NERVURA, m_altNervura, 0); }
// The bolt count is the one field filtered as an integer, so both separators are refused.
void DlgApoio2::OnChangeNumParafusos() { filtra(IDC_NUM_PARAFUSOS, m_numParafusos, 1); }

void DlgApoio2::OnKillFocusDiametro() {
  if (m_escrevendo) return;
  // This also brings in a typed Af4, which then counts as filled and is neither proposed anew nor
  // overwritten by escreve.
  UpdateData(TRUE);
  const double d = getDiametro();
  const struct {
    // A reference, so that the loop below fills the dialog's members and not copies of them.
    CString& campo;
    double multiplo;
  } distancias[] = {{m_af1, m_multAf1}, {m_af2, m_multAf2}, {m_af3, m_multAf3}, {m_af4, m_multAf4}};
  // With a diameter of 16 and a multiple of 1.5 an empty Af2 becomes 24. A proposal once written
  // is no longer empty, so a later change of the diameter leaves it alone until the field is
  // emptied.
  for (const auto& af : distancias)
    if (af.campo.IsEmpty()) af.campo = FormatInString(d * af.multiplo);
  escreve();
}

// Works from m_bNervuras, so the member must be current before the call. The thickness is enabled
// before it is given the focus, because a disabled window cannot take keyboard input.
void DlgApoio2::atualizaNervuras() {
  CWnd* espessura = GetDlgItem(IDC_ESP_NERVURA);
  espessura->EnableWindow(m_bNervuras != 0);
  GetDlgItem(IDC_LBL_ESP_NERVURA)->EnableWindow(m_bNervuras != 0);
  if (m_bNervuras) espessura->SetFocus();
  GetDlgItem(IDC_ALT_AUTOMATICA)->EnableWindow(m_bNervuras != 0);
  GetDlgItem(IDC_ALT_MANUAL)->EnableWindow(m_bNervuras != 0);
  // Called last, so that with a manual height the focus ends in the height field and not in the
  // thickness.
  atualizaAltura();
}

void DlgApoio2::atualizaAltura() {
  // Turning the stiffeners off only disables the field; m_tipoAltura keeps the manual choice,
  // which takes effect again when they are turned on.
  const bool manual = m_tipoAltura == 1 && m_bNervuras != 0;
  CWnd* altura = GetDlgItem(IDC_ALT_NERVURA);
  altura->EnableWindow(manual);
  if (manual) altura->SetFocus();
}

void DlgApoio2::atualizaImagem() {
  // CamposInvalidos requires Af4 from the same count on (n > 3), so the two limits must change
  // together.
  const bool duasFileiras = _wtoi(m_numParafusos) >= 4;
  if (duasFileiras)
    mostraImagem(m_bNervuras ? IDB_APOIO2_4N : IDB_APOIO2_4);
  else
    mostraImagem(m_bNervuras ? IDB_APOIO2_2N : IDB_APOIO2_2);
  GetDlgItem(IDC_AF4)->EnableWindow(duasFileiras);
}

void DlgApoio2::mostraImagem(UINT bitmap) {
  if (bitmap == m_imagem) return;
  // The map creates a null entry for an id it has not seen, so null means not loaded yet. Each
  // bitmap is loaded once and reused, and a failed load is tried again on the next call.
  HBITMAP& h = m_bitmaps[bitmap];
  if (h == nullptr) h = ::LoadBitmap(gApoiosInstance, MAKEINTRESOURCE(bitmap));
  if (auto* figura = static_cast<CStatic*>(GetDlgItem(IDC_FIGURA))) figura->SetBitmap(h);
  m_imagem = bitmap;
}

void DlgApoio2::OnNervuras() {
  // The check box must reach m_bNervuras first, since both updates below read the member and not
  // the control.
  UpdateData(TRUE);
  atualizaNervuras();
  atualizaImagem();
}

void DlgApoio2::OnTipoAltura() {
  UpdateData(TRUE);
  atualizaAltura();
}

void DlgApoio2::OnLimpar() {
  // m_bBOM is not cleared below, so its current tick has to be read first; otherwise escreve would
  // put an older value back in the check box.
  UpdateData(TRUE);
  for (CString* campo : {&m_af1, &m_af2, &m_af3, &m_af4, &m_diametro, &m_numParafusos,
                         &m_espNervura, &m_espChapa, &m_altNervura})
    campo->Empty();
  m_tipoFuro = 0;
  m_bNervuras = 0;
  m_tipoAltura = 0;
  atualizaNervuras();
  // escreve keeps the emptied count from reaching filtra, which would otherwise disable Af4, so it
  // is done here.
  GetDlgItem(IDC_AF4)->EnableWindow(FALSE);
  escreve();
  GetDlgItem(IDC_NUM_PARAFUSOS)->SetFocus();
}

void DlgApoio2::OnConfig() {
  DlgCfgApoio2 cfg(this);
  // Cancelling keeps the old settings. New multiples do not touch the distances already filled;
  // they serve the next time the diameter is left with a distance empty.
  if (cfg.DoModal() == IDOK) copiaConfiguracao(cfg);
}

CString DlgApoio2::CamposInvalidos() const {
  CString lista;
  const int n = getNumParafusos();
  const double d = getDiametro();
  // Bolts come in pairs: 0, 1 and 3 are refused, 2, 4 and 6 pass.
  if (n < 2 || n % 2 != 0) lista += L"- Número de Parafusos\n";
  if (!(d > 0)) lista += L"- Diâmetro de Parafusos\n";
  if (!(getEspChapa() > 0)) lista += L"- Espessura da Chapa\n";
  // The distance must be strictly more than half the diameter: for 16, an Af1 of 8 is listed and
  // 8.01 passes. With both fields empty the test is 0 >= 0, so the distance is still listed.
  if (d / 2 >= getAf1()) lista += L"- Af1\n";
  if (d / 2 >= getAf2()) lista += L"- Af2\n";
  if (d / 2 >= getAf3()) lista += L"- Af3\n";
  // Af4 is compared with the whole diameter, so for 16 it must be over 16. With two bolts it is
  // not looked at and may stay empty.
  if (n > 3 && d >= getAf4()) lista += L"- Af4\n";
  if (m_bNervuras && !(getEspNervura() > 0)) lista += L"- Espessura das Nervuras\n";
  if (m_tipoAltura == 1 && !(getAltNervura() > 0)) lista += L"- Altura das Nervuras\n";
  return lista;
}

void DlgApoio2::OnOK() {
  // CamposInvalidos sees only the members, so the controls are read first.
  if (!UpdateData(TRUE)) return;
  const CString lista = CamposInvalidos();
  if (lista.IsEmpty()) {
    EndDialog(IDOK);
    return;
  }
  mensagemDeErro(this, CString(L"Verifique o valor do(s) seguinte(s) campo(s):\n\n") + lista);
}

int DlgApoio2::GravaPreDefinicao(const wchar_t* caminho) {
  FILE* arquivo = caminho != nullptr ? _wfopen(caminho, L"w") : nullptr;
  if (arquivo == nullptr) return 0;
  KvConfigSection secao;
  secao.setName(kSecaoPreset);
  // The bolt count, Af4 and the bill of materials are not part of a preset. The three integers are
  // stored as the members hold them, so a 1 under "Altura Automática" is the manual height.
  // LePreDefinicao must use the same keys, letter for letter.
  const struct {
    const wchar_t* chave;
    CString valor;
  } linhas[] = {{L"Diametro de Parafusos", m_diametro},
                {L"Espessura da Chapa", m_espChapa},
                {L"Furo Redondo", std::to_wstring(m_tipoFuro)},
                {L"Af1", m_af1},
                {L"Af2", m_af2},
                {L"Af3", m_af3},
                {L"Nervura", std::to_wstring(m_bNervuras)},
                {L"Espessura da Nervura", m_espNervura},
                {L"Altura Automática", std::to_wstring(m_tipoAltura)},
                {L"Altura da Nervura", m_altNervura}};
  for (const auto& linha : linhas) secao.setVar(linha.chave, linha.valor);
  const int gravou = secao.Save(arquivo);
  fclose(arquivo);
  return gravou;
}

int DlgApoio2::LePreDefinicao(const wchar_t* caminho) {
  FILE* arquivo = caminho != nullptr ? _wfopen(caminho, L"r") : nullptr;
  if (arquivo == nullptr) {
    mensagemDeErro(this, L"ERRO! Arquivo não encontrado");
    return 0;
  }
  KvConfigSection secao;
  secao.setName(kSecaoPreset);
  const int achou = secao.Load(arquivo);
  if (!achou) {
    mensagemDeErro(this, L"ERRO! Arquivo Inválido");
  } else {
    // A key the file lacks leaves its field as it is.
    auto texto = [&secao](const wchar_t* chave, CString& membro) {
      // The value is local to each call, so a missing key cannot pick up the text of the key read
      // before it.
      KvString valor;
      if (secao.getVar(KvString(chave), valor)) membro = static_cast<const wchar_t*>(valor);
    };
    auto inteiro = [&secao](const wchar_t* chave, int& membro) {
      KvString valor;
      if (secao.getVar(KvString(chave), valor)) membro = static_cast<int>(valor);
    };
    texto(L"Diametro de Parafusos", m_diametro);
    texto(L"Espessura da Chapa", m_espChapa);
    inteiro(L"Furo Redondo", m_tipoFuro);
    texto(L"Af1", m_af1);
    texto(L"Af2", m_af2);
    texto(L"Af3", m_af3);
    inteiro(L"Nervura", m_bNervuras);
    texto(L"Espessura da Nervura", m_espNervura);
    inteiro(L"Altura Automática", m_tipoAltura);
    texto(L"Altura da Nervura", m_altNervura);
  }
  fclose(arquivo);
  // This runs after an invalid file too and then writes the members unchanged, so the caller must
  // have read the controls first or recent typing is lost.
  escreve();
  // escreve is silent, so the enabled fields and the picture are brought in line with the new
  // values here.
  atualizaNervuras();
  atualizaImagem();
  return achou ? 1 : 0;
}

void DlgApoio2::OnSalvar() {
  // The hole type has no handler of its own, so a choice just made reaches m_tipoFuro only through
  // this call.
  UpdateData(TRUE);
  CFileDialog dialogo(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      kFiltroPreset, this);
  if (dialogo.DoModal() != IDOK) return;
  CString caminho = dialogo.GetPathName();
  // Only a name without any extension gets one: "teste" becomes "teste.std", while another
  // extension is kept.
  if (dialogo.GetFileExt().IsEmpty()) caminho += L".std";
  GravaPreDefinicao(caminho);
}

void DlgApoio2::OnAbrir() {
  // Af4 has no filter keeping its member current: without this, a preset would put back the
  // Af4 of before the typing.
  UpdateData(TRUE);
  CFileDialog dialogo(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFiltroPreset,
                      this);
  if (dialogo.DoModal() != IDOK) return;
  LePreDefinicao(dialogo.GetPathName());
}
