// The settings of the end-plate connection: apoio2.cfg read at construction and written by OK
// in its dialog, and the dimension-style helpers of the detail.
#include "ApoiosDlg18/settings/DlgCfgApoio2.h"

#include <cwchar>
#include <string>

#include "ApoiosDlg18/resource.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Loads the connection's settings from one section of a text file, keeps them as text members and
// turns them into numbers only when a getter is called. The constructor does the reading, so an
// object answers the getters without its dialog ever being shown. The dialog edits the same
// members, and OK copies them into the section object filled at load before rewriting the file,
// which is how keys keep their old places. The two static dimension-style helpers use none of that
// state: they look in the working drawing and take a style name, where an empty one means the
// drawing's current settings.
constexpr const wchar_t* kSecao = L"Configurações de Apoio2";
constexpr const wchar_t* kFolgaFuro = L"Folga de Furação";
constexpr const wchar_t* kAf1 = L"Af1";
constexpr const wchar_t* kAf2 = L"Af2";
constexpr const wchar_t* kAf3 = L"Af3";
constexpr const wchar_t* kAf4 = L"Af4";
constexpr const wchar_t* kPercAltura = L"Altura das Nervuras";
constexpr const wchar_t* kFolgaNervura = L"Folga das Nervuras";
constexpr const wchar_t* kRecorteSolda = L"Recorte para Solda";
constexpr const wchar_t* kBordaNervura = L"Borda das Nervuras";
// While this flag is not 0 the kDimStyle entry is neither read into m_dimStyle nor set from it.
constexpr const wchar_t* kDimCorrente = L"DimStyle Corrente";
constexpr const wchar_t* kDimStyle = L"DimStyle";
constexpr const wchar_t* kEstiloPadrao = L"ISO-25";

// _wtof stops at the first character that cannot belong to a number, so empty or non-numeric text
// gives 0.0 and not an error.
double numero(const CString& texto) { return _wtof(texto); }

AcDbDatabase* desenho() {
  return acdbHostApplicationServices() ? acdbHostApplicationServices()->workingDatabase() : nullptr;
}

// The id of a dimension style of the drawing, or the null id.
AcDbObjectId estilo(AcDbDatabase* db, const wchar_t* nome) {
  AcDbObjectId id;
  AcDbDimStyleTable* tabela = nullptr;
  if (db == nullptr || nome == nullptr || db->getDimStyleTable(tabela, AcDb::kForRead) != Acad::eOk)
    return id;
  // A failed lookup is forced back to the null id, because the callers decide on their fallback
  // with isNull alone.
  if (tabela->getAt(nome, id) != Acad::eOk) id = AcDbObjectId::kNull;
  // The table has to be closed on this path too, found or not, or it would stay open for read and
  // block a later open for write.
  tabela->close();
  return id;
}

// The name of the drawing's current dimension style; empty when it cannot be read.
CString estiloCorrente(AcDbDatabase* db) {
  CString nome;
  AcDbDimStyleTableRecord* registro = nullptr;
  if (db == nullptr || acdbOpenObject(registro, db->dimstyle(), AcDb::kForRead) != Acad::eOk)
    return nome;
  // The name is copied into the CString while the record is still open.
  nome = registro->name();
  registro->close();
  return nome;
}

}  // namespace

BEGIN_MESSAGE_MAP(DlgCfgApoio2, CDialog)
ON_EN_KILLFOCUS(IDC_PERC_ALTURA, OnKillFocusPercentual)
ON_BN_CLICKED(IDC_DIM_CORRENTE, OnDimCorrente)
END_MESSAGE_MAP()

DlgCfgApoio2::DlgCfgApoio2(CWnd* parent) : CDialog(IDD_CFGAPOIO2, parent) { leArquivo(); }

DlgCfgApoio2::~DlgCfgApoio2() = default;

// Returns an empty path when the variable is unset or blank. Both leArquivo and OnOK test for that
// before they open anything.
CString DlgCfgApoio2::CaminhoArquivo() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  if (raiz == nullptr || raiz[0] == L'\0') return CString();
  return CString(raiz) + L"\\Zozaze\\apoio2.cfg";
}

void DlgCfgApoio2::leArquivo() {
  const CString caminho = CaminhoArquivo();
  FILE* arquivo = caminho.IsEmpty() ? nullptr : _wfopen(caminho, L"r");
  if (arquivo != nullptr) {
    m_secao.setName(kSecao);
    m_secao.Load(arquivo);
    fclose(arquivo);
  }
  // A key that is absent sets its member to empty text, so after a missing file the members passed
  // here are empty and their numeric getters give 0.0.
  auto texto = [this](const wchar_t* chave, CString& membro) {
    KvString valor;
    membro = m_secao.getVar(KvString(chave), valor) ? CString(static_cast<const wchar_t*>(valor))
                                                    : CString();
  };
  texto(kFolgaFuro, m_folgaFuro);
  texto(kAf1, m_af1);
  texto(kAf2, m_af2);
  texto(kAf3, m_af3);
  texto(kAf4, m_af4);
  texto(kPercAltura, m_percAltura);
  texto(kFolgaNervura, m_folgaNervura);
  texto(kRecorteSolda, m_recorteSolda);
  texto(kBordaNervura, m_bordaNervura);
  KvString flag;
  // Without the key the flag is 0, meaning a named style, and the name may then be empty as well.
  m_bDimCorrente = m_secao.getVar(KvString(kDimCorrente), flag) ? static_cast<int>(flag) : 0;
  // With the flag on, the stored name stays in m_secao though m_dimStyle does not receive it, so a
  // later Save still writes that line.
  if (m_bDimCorrente == 0) texto(kDimStyle, m_dimStyle);
}

double DlgCfgApoio2::getAf1() const { return numero(m_af1); }
double DlgCfgApoio2::getAf2() const { return numero(m_af2); }
double DlgCfgApoio2::getAf3() const { return numero(m_af3); }
double DlgCfgApoio2::getAf4() const { return numero(m_af4); }
double DlgCfgApoio2::getFolgaFuro() const { return numero(m_folgaFuro); }
double DlgCfgApoio2::getFolgaNervura() const { return numero(m_folgaNervura); }
double DlgCfgApoio2::getRecorteSolda() const { return numero(m_recorteSolda); }
double DlgCfgApoio2::getBordaNervura() const { return numero(m_bordaNervura); }

double DlgCfgApoio2::getPercAltura() const {
  // A file edited by hand, or written before the edit had its rule, must not give stiffeners
  // of height 0.
  const int inteiro = _wtoi(m_percAltura);
  // The range is judged on the integer part but the decimals are returned: 62.5 tests as 62 and
  // gives 62.5, while 0.5 tests as 0 and gives 100, as empty text does.
  return inteiro <= 0 || inteiro > 100 ? 100.0 : numero(m_percAltura);
}

// The empty result is the value EscalaCotaEstilo and IdEstiloCotaFilho take as the drawing's
// current settings.
CString DlgCfgApoio2::getDimStyle() const { return m_bDimCorrente ? CString() : m_dimStyle; }

void DlgCfgApoio2::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_SPIN_PERC, m_spin);
  DDX_Control(dx, IDC_DIM_ESTILO, m_estilos);
  DDX_Text(dx, IDC_AF1, m_af1);
  DDX_Text(dx, IDC_AF2, m_af2);
  DDX_Text(dx, IDC_AF3, m_af3);
  DDX_Text(dx, IDC_FOLGA_FURO, m_folgaFuro);
  DDX_Text(dx, IDC_PERC_ALTURA, m_percAltura);
  DDX_Text(dx, IDC_FOLGA_NERVURA, m_folgaNervura);
  DDX_Text(dx, IDC_RECORTE_SOLDA, m_recorteSolda);
  DDX_Text(dx, IDC_BORDA_NERVURA, m_bordaNervura);
  DDX_Text(dx, IDC_AF4, m_af4);
  DDX_Check(dx, IDC_DIM_CORRENTE, m_bDimCorrente);
  DDX_Text(dx, IDC_DIM_ESTILO, m_dimStyle);
}

BOOL DlgCfgApoio2::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_spin and m_estilos; neither can be used
  // before it.
  CDialog::OnInitDialog();
  m_spin.SetBase(10);
  m_spin.SetRange(1, 100);
  // The UpdateData at the end puts the stored percentage text back in the edit, so this 100 does
  // not replace it.
  m_spin.SetPos(100);
  encheEstilos();
  if (m_bDimCorrente == 0) {
    // The search ignores case, and it needs the list already filled.
    const int i = m_estilos.FindStringExact(-1, m_dimStyle);
    if (i == CB_ERR) {
      // A stored style the drawing lacks turns the dialog to the current one; the file changes
      // only if OK follows.
      m_bDimCorrente = 1;
    } else {
      m_estilos.SetCurSel(i);
      // Takes the drawing's spelling, so a stored "iso-25" becomes "ISO-25".
      m_estilos.GetLBText(i, m_dimStyle);
    }
  }
  m_estilos.EnableWindow(m_bDimCorrente == 0);
  UpdateData(FALSE);
  return TRUE;
}

void DlgCfgApoio2::encheEstilos() {
  AcDbDatabase* db = desenho();
  AcDbDimStyleTable* tabela = nullptr;
  if (db == nullptr || db->getDimStyleTable(tabela, AcDb::kForRead) != Acad::eOk) return;
  AcDbSymbolTableIterator* it = nullptr;
  if (tabela->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbSymbolTableRecord* registro = nullptr;
      if (it->getRecord(registro, AcDb::kForRead) != Acad::eOk) continue;
      // The child styles ("ISO-25$7" ...) are the platform's, not the user's.
      if (std::wcschr(registro->name(), L'$') == nullptr) m_estilos.AddString(registro->name());
      registro->close();
    }
    // newIterator hands the iterator to the caller, who must delete it.
    delete it;
  }
  tabela->close();
}

// Applies the rule of getPercAltura to the visible text: 150, 0 or an empty edit becomes 100. The
// first UpdateData fetches what was typed, the second shows the correction.
void DlgCfgApoio2::OnKillFocusPercentual() {
  UpdateData(TRUE);
  const int valor = _wtoi(m_percAltura);
  if (valor > 100 || valor <= 0) {
    m_percAltura = L"100";
    UpdateData(FALSE);
  }
}

void DlgCfgApoio2::OnDimCorrente() {
  UpdateData(TRUE);
  m_estilos.EnableWindow(m_bDimCorrente == 0);
}

// The order of the guarda calls is the line order of a new file; keys that were loaded keep their
// position.
void DlgCfgApoio2::OnOK() {
  if (!UpdateData(TRUE)) return;
  auto guarda = [this](const wchar_t* chave, const CString& valor) {
    m_secao.setVar(chave, valor);
  };
  guarda(kFolgaFuro, m_folgaFuro);
  guarda(kAf1, m_af1);
  guarda(kAf2, m_af2);
  guarda(kAf3, m_af3);
  guarda(kAf4, m_af4);
  guarda(kPercAltura, m_percAltura);
  guarda(kFolgaNervura, m_folgaNervura);
  guarda(kRecorteSolda, m_recorteSolda);
  guarda(kBordaNervura, m_bordaNervura);
  guarda(kDimCorrente, std::to_wstring(m_bDimCorrente).c_str());
  if (m_bDimCorrente == 0) guarda(kDimStyle, m_dimStyle);
  const CString caminho = CaminhoArquivo();
  FILE* arquivo = caminho.IsEmpty() ? nullptr : _wfopen(caminho, L"w");
  if (arquivo != nullptr) {
    // The name is set again because leArquivo sets it only when it could open a file.
    m_secao.setName(kSecao);
    m_secao.Save(arquivo);
    fclose(arquivo);
  }
  EndDialog(IDOK);
}

// Falls back in steps: the named style, then ISO-25, then 1.0. A style's scale is returned as
// stored, 0 included, so a caller that divides by it must check.
double DlgCfgApoio2::EscalaCotaEstilo(const wchar_t* nome) {
  AcDbDatabase* db = desenho();
  if (db == nullptr) return 1.0;
  // The empty name is the settings' "Corrente": the drawing's own dimension settings.
  if (nome == nullptr || nome[0] == L'\0' || std::wcscmp(nome, L"DIMSTYLE") == 0)
    return db->dimscale();
  AcDbObjectId id = estilo(db, nome);
  if (id.isNull()) id = estilo(db, kEstiloPadrao);
  AcDbDimStyleTableRecord* registro = nullptr;
  if (id.isNull() || acdbOpenObject(registro, id, AcDb::kForRead) != Acad::eOk) return 1.0;
  const double escala = registro->dimscale();
  registro->close();
  return escala;
}

AcDbObjectId DlgCfgApoio2::IdEstiloCotaFilho(const wchar_t* nome) {
  AcDbDatabase* db = desenho();
  // Leaders follow the style the chains use: for "Corrente" that is the current one.
  CString base = nome != nullptr && nome[0] != L'\0' ? CString(nome) : estiloCorrente(db);
  AcDbObjectId id;
  // "$7" is the suffix of the platform's child style for leaders, so "ISO-25" looks for
  // "ISO-25$7". When the child is missing the result is plain ISO-25, not the base style, and null
  // if that is missing too.
  if (!base.IsEmpty()) id = estilo(db, base + L"$7");
  if (id.isNull()) id = estilo(db, kEstiloPadrao);
  return id;
}
