// The neutral-file import and its section associations. Each distinct section name is
// associated once (asked in the bar dialog, kept in "SdnIn.cfg"); the model is turned so that
// the file's Y axis stands up and its lowest corner lands on the picked point.
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "KV_MorIX/KvConfigSection.h"
#include "KV_MorIX/KvString.h"
#include "KvArquivoTarvo.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/utils/KvPicking.h"
#include "KvPredios18/KvPredios.h"
#include "ge/AcGeMatrix3d.h"
#include "lisp/AdsLisp.h"
#include "mfc/HostWindows.h"
#include "mfc/afxdlgs.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/Files.h"
#include "win/MessageBox.h"
#include "zovozad18/dialogs/KvInfoBarDialog.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "zovozad18/import/KvBarrasImportadas.h"
#include "zovozad18/import/KvImportaSDNF.h"
#include "zovozad18/import/KvSDNFile.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const wchar_t* kNomes = L"SdnIn.SecNames";
// These names are the keys written to the association file, in the order of dim[0] to dim[6].
// Changing a name or its place would make stored associations read wrongly.
constexpr const wchar_t* kCampos[7] = {L"h", L"b", L"t", L"d", L"a", L"e", L"peso"};
constexpr int kEditar = 4054;
constexpr int kLista = 4077;
constexpr int kTexto = 4078;

// Each section name has a config section of its own, so "W10" is kept under "SdnIn.SecInfo.W10".
std::wstring secaoInfo(const wchar_t* secao) {
  return std::wstring(L"SdnIn.SecInfo.") + (secao ? secao : L"");
}

// The folders of the file, made when missing, so that its first write finds them.
void criaPastas(const std::wstring& arquivo) {
  const std::size_t fim = arquivo.find_last_of(L'\\');
  if (fim == std::wstring::npos) return;
  // Starts at the backslash before Config and goes one folder deeper at each turn. For
  // "C:\r\Config\Default\SdnIn.cfg" it tries "C:\r", "C:\r\Config" and "C:\r\Config\Default". A
  // folder that already exists only makes _wmkdir fail, which is ignored.
  for (std::size_t p = arquivo.find(L"\\Config"); p != std::wstring::npos && p <= fim;
       p = arquivo.find(L'\\', p + 1))
    if (p > 0) _wmkdir(arquivo.substr(0, p).c_str());
}

bool escolheArquivo(std::wstring& caminho) {
  CFileDialog dialogo(TRUE, L"SDN", nullptr, OFN_HIDEREADONLY, L"Arquivos SDNF|*.sdn||",
                      CWnd::FromHandle(adsw_acadMainWnd()));
  if (dialogo.DoModal() != IDOK) return false;
  caminho = dialogo.GetPathName().GetString();
  return true;
}

AcGePoint3d ponto(const double p[3], double fator) {
  return AcGePoint3d(p[0] * fator, p[1] * fator, p[2] * fator);
}

// Reads the file, settles one association for each distinct section, asks for the insertion point
// and only then builds the bars. A cancelled choice or a file not read in full ends it with
// nothing drawn.
void importa() {
  std::wstring caminho;
  if (!escolheArquivo(caminho)) return;
  KvSDNFile sdnf;
  if (sdnf.Read(caminho.c_str()) != KvSDNFile::Lido) return;
  const double fator = FatorUnidadeSdn(sdnf.unidade.c_str());

  // Names are kept in order of first appearance, and associacoes uses the same indexes.
  std::vector<std::wstring> nomes;
  for (const KvSNDFLinearMember& m : sdnf.membros) {
    bool visto = false;
    for (const std::wstring& n : nomes) visto = visto || n == m.secao;
    if (!visto) nomes.push_back(m.secao);
  }
  // Zeroed records matter: a type of 0 is how the loop below knows that a section has no
  // association, as happens when there is no file path.
  std::vector<tagKV_GBARRA> associacoes(nomes.size(), tagKV_GBARRA{});
  const std::wstring arquivo = CaminhoAssociacaoSdn();
  if (!arquivo.empty())
    for (std::size_t k = 0; k < nomes.size(); ++k)
      GetSdnAssociation(arquivo.c_str(), nomes[k].c_str(), associacoes[k]);

  // A quarter turn about X takes (x, y, z) to (x, -z, y), so (1, 2, 3) becomes (1, -3, 2).
  const AcGeMatrix3d giro =
      AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin);
  AcGePoint3d insercao(0, 0, 0);
  wchar_t prompt[] = L"Indique o ponto de inserção <0,0,0>:";
  getWCSpoint(insercao, prompt);
  // The corners are measured after the turn, because the lowest corner of the turned model is not
  // the turned lowest corner of the file.
  AcGePoint3dArray cantos;
  for (const KvSNDFLinearMember& m : sdnf.membros) {
    cantos.append(giro * ponto(m.inicio, fator));
    cantos.append(giro * ponto(m.fim, fator));
  }
  AcGePoint3d maximo(0, 0, 0), minimo(0, 0, 0);
  GetMinMaxPoints(maximo, minimo, cantos);
  // The right-hand factor acts first: turn, then shift. With a lowest turned corner of (100, -300,
  // 0) and the origin picked, the shift is (-100, 300, 0).
  const AcGeMatrix3d transforma = AcGeMatrix3d::translation(insercao - minimo) * giro;

  AcArray<AcDbObjectId> ids;
  for (const KvSNDFLinearMember& m : sdnf.membros) {
    auto* barra = new KvObject3d(ponto(m.inicio, fator), ponto(m.fim, fator));
    barra->transformBy(transforma);
    barra->setBetaAngle(m.rotacao);
    // Type 1 is the default and stays when the section has no association; the dimensions are then
    // written as zeros.
    barra->setPerfilCode(1);
    const tagKV_GBARRA* a = nullptr;
    for (std::size_t k = 0; k < nomes.size() && !a; ++k)
      if (nomes[k] == m.secao) a = &associacoes[k];
    if (a && a->tipoPerfil != 0) {
      wchar_t misc[KvObject3d::kMiscBufferSize];
      swprintf(misc, KvObject3d::kMiscBufferSize, L"H=%f B=%f T=%f D=%f A=%f E=%f P=%f ANG=0",
               a->dim[0], a->dim[1], a->dim[2], a->dim[3], a->dim[4], a->dim[5], a->dim[6]);
      barra->setMiscelaneaStr(misc);
      barra->setPerfilCode(a->tipoPerfil);
    } else {
      barra->setMiscelaneaStr(L"H=0 B=0 T=0 D=0 A=0 E=0 P=0 ANG=0");
    }
    // The bar is handed over here and must not be touched afterwards, so its text and type are set
    // before this call.
    AcrescentaBarra3d(barra, ids);
  }
  KvPrediosSelectPlane(&ids);
}

}  // namespace

// Empties the member list, reads the whole file in blocks and passes the bytes to the other Read.
// A null path and a file that does not open give the same answer.
int KvSDNFile::Read(const wchar_t* path) {
  membros.clear();
  if (!path) return NaoAbre;
  FILE* f = _wfopen(path, L"rb");
  if (!f) return NaoAbre;
  std::string bytes;
  char bloco[65536];
  std::size_t n = 0;
  while ((n = fread(bloco, 1, sizeof bloco, f)) > 0) bytes.append(bloco, n);
  // fread returns 0 both at the end of the file and on an error. Only ferror tells them apart, and
  // it must be asked before the file is closed.
  const bool erro = ferror(f) != 0;
  fclose(f);
  if (erro) return ErroDeLeitura;
  return Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::wstring CaminhoAssociacaoSdn() {
  // An empty root would put the file at the top of the drive: taken as not set.
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  if (!raiz || !*raiz) return std::wstring();
  wchar_t caminho[1024];
  swprintf(caminho, 1024, L"%ls\\Config\\Default\\Importação\\SdnIn.cfg", raiz);
  return caminho;
}

// Gives the millimetres in one unit, so 2 feet become 609.6. The name must match exactly, in lower
// case; a null or unknown unit is taken as millimetres.
double FatorUnidadeSdn(const wchar_t* unidade) {
  const std::wstring u = unidade ? unidade : L"";
  if (u == L"millimeters") return 1.0;
  if (u == L"meters") return 1000.0;
  if (u == L"inches") return 25.4;
  if (u == L"feet") return 304.8;
  return 1.0;
}

// Fills the record from the section's stored values and returns false, leaving the record alone,
// when there is no path or the section does not load.
bool LoadSdnAssociation(const wchar_t* path, const wchar_t* secao, tagKV_GBARRA& barra) {
  KvConfigSection info;
  if (!path || !info.Load(path, secaoInfo(secao).c_str())) return false;
  // The local starts from the caller's type, so that type stands if getVar writes nothing.
  int perfil = barra.tipoPerfil;
  info.getVar(KvString(L"perfil"), perfil);
  barra.tipoPerfil = perfil;
  for (int i = 0; i < 7; ++i) info.getVar(KvString(kCampos[i]), barra.dim[i]);
  return true;
}

// Returns 1 when the user confirmed and 0 otherwise. A cancel keeps the caller's dimensions, but a
// type of 0 has already become 1 by then, so the import treats the section as associated.
int EditSdnAssociation(const wchar_t* path, const wchar_t* secao, tagKV_GBARRA& barra) {
  if (barra.tipoPerfil == 0) barra.tipoPerfil = 1;
  CKvInfoBarDialog dlg;
  wchar_t titulo[512];
  swprintf(titulo, 512, L"Selecione o dimensionamendo para associar a seção %ls",
           secao ? secao : L"");
  dlg.m_titulo = titulo;
  dlg.m_opcoes = CKvInfoBarDialog::OpSemPick | CKvInfoBarDialog::OpSemTipoBarra |
                 CKvInfoBarDialog::OpSemPosicao | CKvInfoBarDialog::OpSemFavoritos |
                 CKvInfoBarDialog::OpSemInsercao;
  dlg.m_barra = barra;
  dlg.m_barra.posicao = 1;
  if (RodaDialogoDoModulo(dlg) != IDOK) return 0;
  barra = dlg.m_barra;
  // Without a path or a section name the confirmed data still serves the caller, but is not
  // stored.
  if (!path || !secao) return 1;

  const std::wstring arquivo = path;
  criaPastas(arquivo);
  KvConfigSection nomes(kNomes);
  // The names already in the file are loaded first, so that the list written back keeps them and a
  // section edited again is not entered twice.
  nomes.Load(path, kNomes);
  KvString existente;
  if (!nomes.getVar(KvString(secao), existente)) nomes.appendVar(KvString(secao), L"SecName");
  // A file that had to be made answers 0 here: it was written whole all the same.
  nomes.OverWrite(path);

  // This section is built afresh and not loaded, since its eight values, the type and seven
  // dimensions, are all replaced.
  KvConfigSection info(secaoInfo(secao).c_str());
  info.appendVar(KvString(L"perfil"), KvString(static_cast<int>(barra.tipoPerfil)));
  for (int i = 0; i < 7; ++i) info.appendVar(KvString(kCampos[i]), KvString(barra.dim[i]));
  info.OverWrite(path);
  return 1;
}

// Asks the user only when the file has no association for the section, so a later import of the
// same name runs without the dialog. A stored type of 0 is raised to 1, as in EditSdnAssociation.
void GetSdnAssociation(const wchar_t* path, const wchar_t* secao, tagKV_GBARRA& barra) {
  if (!LoadSdnAssociation(path, secao, barra)) {
    EditSdnAssociation(path, secao, barra);
    return;
  }
  if (barra.tipoPerfil == 0) barra.tipoPerfil = 1;
}

BEGIN_MESSAGE_MAP(CKvSDNAssocDlg, CDialog)
ON_CBN_SELCHANGE(kLista, OnSecao)
ON_BN_CLICKED(kEditar, OnEditar)
END_MESSAGE_MAP()

CKvSDNAssocDlg::CKvSDNAssocDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CKvSDNAssocDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kLista, m_secoes);
}

// Builds the text shown for a section: profile, blank, dimensions. It is empty when the
// association does not load or cannot be described.
CString CKvSDNAssocDlg::textoDe(const wchar_t* secao) const {
  tagKV_GBARRA barra = {};
  KvString perfil, dimensoes;
  if (!LoadSdnAssociation(m_arquivo.c_str(), secao, barra) ||
      !GetDimAndPerfText(barra, perfil, dimensoes))
    return CString();
  CString texto(static_cast<const wchar_t*>(perfil));
  texto += L" ";
  texto += static_cast<const wchar_t*>(dimensoes);
  return texto;
}

BOOL CKvSDNAssocDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_secoes to its control; the list cannot be
  // filled before it.
  CDialog::OnInitDialog();
  m_arquivo = CaminhoAssociacaoSdn();
  if (m_arquivo.empty()) {
    AfxMessageBox(L"Não existe arquivo de associação.", MB_OK | MB_ICONINFORMATION);
    // EndDialog only marks the dialog to close and the function goes on, hence the return right
    // after it.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  KvConfigSection nomes;
  if (!nomes.Load(m_arquivo.c_str(), kNomes)) {
    AfxMessageBox(L"Não existem associações no arquivo.", MB_OK | MB_ICONINFORMATION);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_textos.clear();
  // m_textos gets one entry for each name, and the handlers use the list's row as its index, so
  // the control has to keep the order in which names are added.
  for (unsigned long i = 0; i < nomes.length(); ++i) {
    KvString nome;
    nomes.getVarName(i, nome);
    m_secoes.AddString(nome);
    m_textos.push_back(textoDe(nome));
  }
  m_secoes.SetCurSel(0);
  // Setting the selection from code sends no change notice, so the first text is shown by calling
  // the handler directly.
  OnSecao();
  return TRUE;
}

void CKvSDNAssocDlg::OnSecao() {
  const int i = m_secoes.GetCurSel();
  // GetCurSel answers a negative value when nothing is selected.
  if (i < 0 || static_cast<std::size_t>(i) >= m_textos.size()) return;
  SetDlgItemText(kTexto, m_textos[i]);
}

void CKvSDNAssocDlg::OnEditar() {
  const int i = m_secoes.GetCurSel();
  if (i < 0 || static_cast<std::size_t>(i) >= m_textos.size()) return;
  CString nome;
  m_secoes.GetLBText(i, nome);
  tagKV_GBARRA barra = {};
  // The stored values are loaded first so that the dialog opens with them. If they do not load, or
  // the user cancels, the shown text stays as it is.
  if (!LoadSdnAssociation(m_arquivo.c_str(), nome, barra)) return;
  if (!EditSdnAssociation(m_arquivo.c_str(), nome, barra)) return;
  // The text is read back from the file, so the dialog shows what was stored.
  m_textos[i] = textoDe(nome);
  OnSecao();
}

// The command answers RTNORM whatever the import did, and gives Lisp no value.
int KvSDNIn(resbuf*) {
  importa();
  acedRetVoid();
  return RTNORM;
}

int KvSDNAssoc(resbuf*) {
  CKvSDNAssocDlg dlg;
  RodaDialogoDoModulo(dlg);
  acedRetVoid();
  return RTNORM;
}
