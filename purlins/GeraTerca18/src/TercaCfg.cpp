/*
 * Keeps the drawing settings of the purlin command and reads and writes them as a two-section
 * configuration file. Each TercaCfg owns a private copy of a dimension style record, made on
 * construction and refreshed by AplicaDimStyle, and the scaled offset and dimension step are
 * computed from it. The record must exist before loading or assignment, as both write into it. The
 * style helpers work on the current working database and report failure when there is none.
 */
#include "GeraTerca18/TercaCfg.h"

#include "GeraTerca18/src/GeraTercaFrame.h"
#include "KV_MorIX/KvConfigSection.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"
#include "mfc/afxwin.h"
#include "win/Environment.h"

namespace {

constexpr const wchar_t* kCorrente = L"*Corrente*";

AcDbDatabase* banco() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

// The plug-in's resource handle is pushed around the load, so that the text is looked up in this
// module and not in the host. Push and pop share one condition to stay balanced. An id that is not
// found gives an empty text.
KvString TextoTerca(unsigned int id) {
  const bool empilha = acDocManager != nullptr && gGeraTercaInstance != nullptr;
  if (empilha) acDocManager->pushResourceHandle(gGeraTercaInstance);
  CString s;
  s.LoadString(id);
  if (empilha) acDocManager->popResourceHandle();
  return KvString(s.GetString());
}

// On eOk the caller holds an open record and must close it. The table is closed on both the found
// and the missing path before the record is opened.
Acad::ErrorStatus OpenDimStyleRecord(const wchar_t* name, AcDbDimStyleTableRecord*& record,
                                     AcDb::OpenMode mode) {
  record = nullptr;
  AcDbDatabase* db = banco();
  if (db == nullptr) return Acad::eNoDatabase;
  AcDbDimStyleTable* table = nullptr;
  Acad::ErrorStatus es = db->getDimStyleTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectId id;
  es = table->getAt(name, id, false);
  table->close();
  if (es != Acad::eOk) return es;
  return acdbOpenObject(record, id, mode);
}

int HasDimStyle(const wchar_t* name) {
  AcDbDatabase* db = banco();
  if (db == nullptr) return 0;
  AcDbDimStyleTable* table = nullptr;
  if (db->getDimStyleTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  const int tem = table->has(name) ? 1 : 0;
  table->close();
  return tem;
}

// The record comes first because a successful Carrega ends in AplicaDimStyle, which copies into
// it.
TercaCfg::TercaCfg() : DimStyle(kCorrente), LayerPerfil(L"Perfil") {
  CriaDimStyleRec();
  Carrega();
}

// Does not read the settings file. The record is created before the assignment, which copies into
// an existing record and never makes one.
TercaCfg::TercaCfg(const TercaCfg& other) : DimStyle(kCorrente), LayerPerfil(L"Perfil") {
  CriaDimStyleRec();
  *this = other;
}

TercaCfg& TercaCfg::operator=(const TercaCfg& other) {
  if (this == &other) return *this;
  DimStyle = other.DimStyle;
  LayerPerfil = other.LayerPerfil;
  HorScaleType = other.HorScaleType;
  HorScale = other.HorScale;
  Offset = other.Offset;
  DimStep = other.DimStep;
  // The contents are copied, not the pointer, since each destructor deletes its own record.
  if (DimStyleRec && other.DimStyleRec) DimStyleRec->copyFrom(other.DimStyleRec);
  return *this;
}

TercaCfg::~TercaCfg() { delete DimStyleRec; }

void TercaCfg::CriaDimStyleRec() {
  DimStyleRec = new AcDbDimStyleTableRecord();
  CopiaDimStyleCorrente();
}

void TercaCfg::CopiaDimStyleCorrente() {
  AcDbDatabase* db = banco();
  if (db == nullptr) return;
  AcDbDimStyleTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, db->dimstyle(), AcDb::kForRead) != Acad::eOk) return;
  DimStyleRec->copyFrom(rec);
  rec->close();
}

// A style that cannot be opened, such as the "*Corrente*" default when no style bears that name,
// falls back to the database's current style. The record is a snapshot: later changes to the style
// show only after another call.
int TercaCfg::AplicaDimStyle() {
  AcDbDimStyleTableRecord* rec = nullptr;
  if (OpenDimStyleRecord(DimStyle, rec, AcDb::kForRead) == Acad::eOk) {
    DimStyleRec->copyFrom(rec);
    rec->close();
  } else {
    CopiaDimStyleCorrente();
  }
  return 1;
}

double TercaCfg::GetOffset() const { return Offset * kvAdjustDimScale(DimStyleRec->dimscale()); }

double TercaCfg::GetDimStep() const { return DimStep * kvAdjustDimScale(DimStyleRec->dimscale()); }

KvString TercaCfg::Caminho() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  return KvString(raiz ? raiz : L"") + TextoTerca(2) + TextoTerca(3);
}

// Returns 0 before touching a member when the file, its header or its data section does not fit.
// HorScaleType is read ahead of HorScale because the test on the scale depends on it: 500 is
// accepted under type 0 and ignored under type 1.
int TercaCfg::Carrega() {
  const KvString caminho = Caminho();
  KvConfigSection cabecalho(TextoTerca(8));
  if (!cabecalho.Load(caminho)) return 0;
  KvString appId, docType;
  if (!cabecalho.getVar(TextoTerca(6), appId) || wcscmp(appId, TextoTerca(5)) != 0) return 0;
  if (!cabecalho.getVar(TextoTerca(7), docType) || wcscmp(docType, L"CfgFile") != 0) return 0;
  KvConfigSection dados(L"CfgData");
  if (!dados.Load(caminho)) return 0;
  dados.getVar(L"DimStyle", DimStyle);
  dados.getVar(L"HorScaleType", HorScaleType);
  // A limited length below 1000 would reach the scale as a tiny or negative factor: the
  // settings dialog never stores one, so a file holding one keeps the default.
  double escala = HorScale;
  if (dados.getVar(L"HorScale", escala) && (HorScaleType != 1 || escala >= 1000.0))
    HorScale = escala;
  AplicaDimStyle();
  return 1;
}

// Writes the header that Carrega checks, then the values it reads back; LayerPerfil, Offset and
// DimStep are in neither.
int TercaCfg::Salva() {
  const KvString caminho = Caminho();
  KvConfigSection cabecalho(TextoTerca(8));
  cabecalho.setVar(TextoTerca(6), TextoTerca(5));
  cabecalho.setVar(TextoTerca(7), L"CfgFile");
  cabecalho.OverWrite(caminho);
  KvConfigSection dados(L"CfgData");
  dados.setVar(L"DimStyle", DimStyle);
  KvString tipo(HorScaleType), escala(HorScale);
  KvString nome(L"HorScaleType");
  dados.setVar(nome, tipo);
  nome = L"HorScale";
  dados.setVar(nome, escala);
  dados.OverWrite(caminho);
  return 1;
}
