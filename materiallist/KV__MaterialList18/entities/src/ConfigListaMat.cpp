/*
 * Keeps the layout of a bill of materials table: its columns with titles and widths, four text
 * formats, the header and footer switches, the scale and the border colour. A new layout is filled
 * by Start, which ends by measuring the columns so that each shown title fits. The same pair of
 * field writer and reader serves drawings and the configuration centre; the file argument is 1 for
 * the latter and makes text styles travel by name instead of by object id. Writers and readers
 * must keep the same order of values, since nothing in the stream names them.
 */
#include "KV__MaterialList18/ConfigListaMat.h"

#include <cwchar>

#include "KvConfigCenter18/KvConfigDataFiler.h"
#include "KvObjects18/frame/KvObjectsApp.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "gi/AcGiTextStyle.h"
#include "giscene/GiScene.h"

namespace {

// The layout, its texts and its columns carry separate versions, so one group can change its
// format without touching the others. The reader refuses a version above the one given here.
constexpr Adesk::UInt16 kVersaoLayout = 1;
constexpr Adesk::UInt16 kVersaoTextos = 1;
// Version 1 stored a column's width as an integer; version 2 stores it as a double.
constexpr Adesk::UInt16 kVersaoItens = 2;

// The position matters: Start gives the title at index i the type i + 1, and canChangeStatus tests
// those types.
const wchar_t* const kTitulos[ConfigListaMat::kNumItens] = {
    L"LINHA",       L"ITEM",          L"QUANTIDADE", L"PERFIL",          L"DIMENSÕES",  L"MATERIAL",
    L"COMPRIMENTO", L"PESO UNITARIO", L"PESO TOTAL", L"ÁREA DE PINTURA", L"OBSERVAÇÕES"};

template <size_t N>
void copyText(wchar_t (&field)[N], const wchar_t* text) {
  // wcsncpy adds no terminator when the text fills all N - 1 places, so the last element is always
  // set by hand. Longer text is cut.
  std::wcsncpy(field, text, N - 1);
  field[N - 1] = L'\0';
}

// Reads a string and copies it only when it fits the field; an absent or too long value
// leaves the field as it was.
template <size_t N>
void readField(AcDbDwgFiler* filer, wchar_t (&field)[N]) {
  // Starts as null so that a read which delivers nothing is recognised below, and delete[] on null
  // does nothing. The filer allocates the string and the caller frees it.
  wchar_t* text = nullptr;
  filer->readString(&text);
  if (text != nullptr && std::wcslen(text) < N) copyText(field, text);
  delete[] text;
}

void readFlag(AcDbDwgFiler* filer, int& flag) {
  // Seeded with the current flag, so a read that delivers nothing keeps it. Whatever nonzero value
  // arrives is stored as 1.
  Adesk::Boolean value = flag;
  filer->readBoolean(&value);
  flag = value != 0 ? 1 : 0;
}

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Gives a null id when there is no working database or its text style table cannot be opened.
AcDbObjectId textStyleId(const wchar_t* name) {
  AcDbObjectId id;
  AcDbDatabase* db = workingDb();
  AcDbTextStyleTable* table = nullptr;
  if (db == nullptr || db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return id;
  table->getAt(name, id);
  table->close();
  return id;
}

}  // namespace

ConfigTexts::ConfigTexts() : m_estilo{}, m_altura(1.0), m_cor(0) {}

// An object id has meaning only inside its drawing, so the configuration centre gets the style's
// name. In a drawing the hard pointer keeps the style from being purged while the layout refers to
// it.
Acad::ErrorStatus ConfigTexts::dwgOutFields(AcDbDwgFiler* filer, int file) const {
  filer->writeUInt16(m_cor);
  filer->writeDouble(m_altura);
  if (file == 1)
    filer->writeString(m_estilo);
  else
    filer->writeHardPointerId(AcDbHardPointerId(textStyleId(m_estilo)));
  return filer->filerStatus();
}

Acad::ErrorStatus ConfigTexts::dwgInFields(Adesk::UInt16 version, AcDbDwgFiler* filer, int file) {
  // Version 0 is what the caller holds when no version could be read; the defaults then stay.
  if (version == 0) return filer->filerStatus();
  filer->readUInt16(&m_cor);
  filer->readDouble(&m_altura);
  if (file == 1) {
    readField(filer, m_estilo);
    return filer->filerStatus();
  }
  AcDbHardPointerId id;
  filer->readHardPointerId(&id);
  AcDbTextStyleTableRecord* record = nullptr;
  // The id is turned back into a name, since the layout works with names in memory. A style that
  // cannot be opened becomes STANDARD.
  if (acdbOpenObject(record, id, AcDb::kForRead) == Acad::eOk) {
    AcString name;
    record->getName(name);
    record->close();
    copyText(m_estilo, name.kwszPtr());
  } else {
    copyText(m_estilo, L"STANDARD");
  }
  return filer->filerStatus();
}

KvDescItem::KvDescItem() : m_titulo{}, m_mostra(0), m_tipo(0), m_largura(0.0), m_larguraChars(0) {}

Acad::ErrorStatus KvDescItem::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeBoolean(m_mostra);
  filer->writeInt32(m_tipo);
  filer->writeDouble(m_largura);
  filer->writeInt32(m_larguraChars);
  filer->writeString(m_titulo);
  return filer->filerStatus();
}

// Each number is read into a local seeded with the present value, so a value that is not delivered
// leaves the field usable. The version is that of the whole column group, not of one column.
Acad::ErrorStatus KvDescItem::dwgInFields(Adesk::UInt16 version, AcDbDwgFiler* filer) {
  if (version == 0) return filer->filerStatus();
  readFlag(filer, m_mostra);
  Adesk::Int32 value = m_tipo;
  filer->readInt32(&value);
  m_tipo = value;
  if (version == 1) {
    value = static_cast<Adesk::Int32>(m_largura);
    filer->readInt32(&value);
    m_largura = value;
  } else {
    filer->readDouble(&m_largura);
  }
  value = m_larguraChars;
  filer->readInt32(&value);
  m_larguraChars = value;
  readField(filer, m_titulo);
  return filer->filerStatus();
}

// The initial values only give the members a defined state; Start then sets the real defaults, for
// example turning the header on.
ConfigListaMat::ConfigListaMat()
    : m_usaCabecalho(0),
      m_cabecalho{},
      m_rodapePeso(0),
      m_rodapeArea(0),
      m_usaEscalaCota(0),
      m_perfilComDimensoes(0),
      m_escala(1.0),
      m_corBorda(5),
      m_multiplicaConjunto(0) {
  Start();
}

// Delegates first, so the members are fully built before the assignment copies over them.
ConfigListaMat::ConfigListaMat(const ConfigListaMat& other) : ConfigListaMat() { *this = other; }

// Copies field by field, so a new member must be added here too or copies will lose it.
ConfigListaMat& ConfigListaMat::operator=(const ConfigListaMat& other) {
  if (this == &other) return *this;
  for (int i = 0; i < 4; ++i) m_textos[i] = other.m_textos[i];
  for (int i = 0; i < kNumItens; ++i) m_itens[i] = other.m_itens[i];
  m_usaCabecalho = other.m_usaCabecalho;
  copyText(m_cabecalho, other.m_cabecalho);
  m_rodapePeso = other.m_rodapePeso;
  m_rodapeArea = other.m_rodapeArea;
  m_usaEscalaCota = other.m_usaEscalaCota;
  m_perfilComDimensoes = other.m_perfilComDimensoes;
  m_escala = other.m_escala;
  m_corBorda = other.m_corBorda;
  m_multiplicaConjunto = other.m_multiplicaConjunto;
  return *this;
}

// Titles and text formats must be set before Largura is called, because it measures the titles in
// the footer's style. Widths are not reset here; Largura only widens them.
void ConfigListaMat::Start() {
  for (int i = 0; i < kNumItens; ++i) {
    copyText(m_itens[i].m_titulo, kTitulos[i]);
    m_itens[i].m_mostra = 1;
    m_itens[i].m_tipo = i + 1;
  }
  for (int i = 0; i < 4; ++i) {
    copyText(m_textos[i].m_estilo, L"STANDARD");
    m_textos[i].m_altura = 2.03;
    m_textos[i].m_cor = i == kCabecalho ? 1 : 0;
  }
  m_perfilComDimensoes = 0;
  Largura();
  m_usaCabecalho = 1;
  m_rodapePeso = 1;
  m_rodapeArea = 1;
  m_usaEscalaCota = 1;
  m_escala = 1.0;
  m_corBorda = 5;
  m_multiplicaConjunto = 0;
  copyText(m_cabecalho, L"Lista de Material - Projeto");
}

// Widens and adds up the shown columns; hidden ones neither grow nor count. With needs of 20 and
// 10 and widths of 15 and 15, the widths become 20 and 15 and the total is 35.
double ConfigListaMat::Largura() {
  double total = 0.0;
  for (int i = 0; i < kNumItens; ++i) {
    if (!m_itens[i].m_mostra) continue;
    const double needed = TamCampo(i);
    if (needed > m_itens[i].m_largura) m_itens[i].m_largura = needed;
    total += m_itens[i].m_largura;
  }
  return total;
}

double ConfigListaMat::TamCampo(int index) {
  if (index < 0 || index >= kNumItens) return 0.0;
  ConfigTexts& rodape = m_textos[kRodape];
  AcGiTextStyle style;
  // The fallback is written into the layout through the reference, so a missing footer style is
  // replaced for later uses and saves as well.
  if (fromAcDbTextStyle(style, rodape.m_estilo) == Acad::eKeyNotFound) {
    copyText(rodape.m_estilo, L"STANDARD");
    fromAcDbTextStyle(style, rodape.m_estilo);
  }
  style.setTextSize(rodape.m_altura);
  // Measured in capitals: the widest letters, so any title of that length fits.
  const std::wstring sample(std::wcslen(m_itens[index].m_titulo) + 2, L'X');
  return style.extents(sample.c_str(), Adesk::kFalse, -1, Adesk::kFalse).x;
}

int ConfigListaMat::TamCampoInChars(int index) {
  if (index < 0 || index >= kNumItens) return 0;
  // Takes one unit off the width and drops the fraction, so 12.5 gives 11. The result is also
  // stored with the column, from where dwgOutFields files it.
  m_itens[index].m_larguraChars = static_cast<int>(m_itens[index].m_largura - 1.0);
  return m_itens[index].m_larguraChars;
}

int ConfigListaMat::canChangeStatus(int kind) {
  // By the order of kTitulos these are LINHA, PERFIL, MATERIAL, ÁREA DE PINTURA and OBSERVAÇÕES.
  return kind == 1 || kind == 4 || kind == 6 || kind == 10 || kind == 11 ? 1 : 0;
}

int ConfigListaMat::canChangeStatusByIndex(int index) const {
  if (index < 0 || index >= kNumItens) return 0;
  // Asks by the column's type, not its position; index 3 holds type 4 in a new layout and gives 1,
  // index 1 holds type 2 and gives 0.
  return canChangeStatus(m_itens[index].m_tipo);
}

const wchar_t* ConfigListaMat::configSectionName() { return L"KvConfigListaMat"; }

// Returns 1 only when the section was opened and also closed without error, since closing is what
// reports a failed write.
int ConfigListaMat::Save() const {
  KvConfigCenter* center = getKvConfigCenter();
  if (center == nullptr) return 0;
  void* section = nullptr;
  if (center->openSection(section, L"KvMaterialList", configSectionName()) != KvConfig::eOk)
    return 0;
  KvConfigDataFiler filer;
  filer.setCfgData(section, center);
  dwgOutFields(&filer, 1);
  // A file that cannot be written, or was read only in part, keeps the layout in memory only.
  return center->closeSection(section) == KvConfig::eOk ? 1 : 0;
}

int ConfigListaMat::Load() {
  KvConfigCenter* center = getKvConfigCenter();
  if (center == nullptr) return 0;
  void* section = nullptr;
  if (center->openSection(section, L"KvMaterialList", configSectionName()) != KvConfig::eOk)
    return 0;
  // Nothing saved yet (no file, section or first value) is no failure: the reader stops at
  // once and the layout keeps what it had, the defaults of a new one.
  KvConfigDataFiler filer;
  filer.setCfgData(section, center);
  dwgInFields(&filer, 1);
  center->closeSection(section);
  return 1;
}

// Each group is preceded by its version and its count, which the reader needs before it can take
// the elements.
Acad::ErrorStatus ConfigListaMat::dwgOutFields(AcDbDwgFiler* filer, int file) const {
  filer->writeUInt16(kVersaoLayout);
  filer->writeUInt16(m_corBorda);
  filer->writeBoolean(m_usaCabecalho);
  filer->writeBoolean(m_rodapePeso);
  filer->writeBoolean(m_rodapeArea);
  filer->writeBoolean(m_usaEscalaCota);
  filer->writeBoolean(m_perfilComDimensoes);
  filer->writeBoolean(m_multiplicaConjunto);
  filer->writeDouble(m_escala);
  filer->writeString(m_cabecalho);
  filer->writeUInt16(kVersaoTextos);
  filer->writeUInt16(4);
  for (const ConfigTexts& texto : m_textos) texto.dwgOutFields(filer, file);
  filer->writeUInt16(kVersaoItens);
  filer->writeUInt16(kNumItens);
  for (const KvDescItem& item : m_itens) item.dwgOutFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus ConfigListaMat::dwgInFields(AcDbDwgFiler* filer, int file) {
  // Preset above what this reader knows, so a filer with nothing to give ends here.
  Adesk::UInt16 version = 2;
  filer->readUInt16(&version);
  // eMakeMeProxy tells the host to keep a newer layout as a proxy instead of misreading it.
  if (version > kVersaoLayout) return Acad::eMakeMeProxy;
  if (version == 0) return Acad::eOk;
  filer->readUInt16(&m_corBorda);
  readFlag(filer, m_usaCabecalho);
  readFlag(filer, m_rodapePeso);
  readFlag(filer, m_rodapeArea);
  readFlag(filer, m_usaEscalaCota);
  readFlag(filer, m_perfilComDimensoes);
  readFlag(filer, m_multiplicaConjunto);
  filer->readDouble(&m_escala);
  readField(filer, m_cabecalho);

  // Zero as the start value means that a missing group is read as version 0 with no elements,
  // leaving the defaults.
  Adesk::UInt16 textos = 0;
  filer->readUInt16(&textos);
  if (textos > kVersaoTextos) return Acad::eMakeMeProxy;
  Adesk::UInt16 count = 0;
  filer->readUInt16(&count);
  // The second bound keeps the loop inside the array whatever count the stream claims.
  for (int i = 0; i < count && i < 4; ++i) m_textos[i].dwgInFields(textos, filer, file);

  Adesk::UInt16 itens = 0;
  filer->readUInt16(&itens);
  if (itens > kVersaoItens) return Acad::eMakeMeProxy;
  count = 0;
  filer->readUInt16(&count);
  for (int i = 0; i < count && i < kNumItens; ++i) m_itens[i].dwgInFields(itens, filer);
  return filer->filerStatus();
}
