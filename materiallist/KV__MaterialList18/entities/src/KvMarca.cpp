/*
 * Implements a mark entity for drawings: two picked points, a text, its format, and a soft link to
 * the bill of materials that lists it. A new mark takes its format from the format file, or from
 * built-in defaults when that file cannot be read in full. Changes to values that shape the mark
 * go through guardaFigura, which stores the derived figure again. The mark files itself to DWG and
 * DXF, and both readers can refuse numbers that could not be drawn. Cloning into another database
 * copies the mark through a memory filer and takes its text style along.
 */
#include "KV__MaterialList18/KvMarca.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "KvObjects18/utils/KvDimScale.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "db/MemoryDwgFiler.h"
#include "ed/Transcript.h"
#include "entities/src/KvPassThrough.h"
#include "win/Crt.h"
#include "win/Environment.h"

// KV__MARCA is the name under which DXF files hold this entity, so changing it would stop existing
// files from finding the class.
ACRX_DXF_DEFINE_MEMBERS(KvMarca, AcDbEntity, 29, 1, 3071, KV__MARCA, KvMarca)

KV_DEFINE_PASS_THROUGHS(KvMarca)

Acad::ErrorStatus KvMarca::subOpen(AcDb::OpenMode mode) { return AcDbEntity::subOpen(mode); }

namespace {

// Texts are held to what the format dialog and the rows' buffers take.
constexpr size_t kTamTexto = 255;

// Null becomes an empty string, and a text of 300 characters keeps its first 255. Text and
// TextStyleName rely on this limit.
AcString cut(const wchar_t* text) {
  if (text == nullptr) return AcString();
  const size_t n = std::wcslen(text);
  return n <= kTamTexto ? AcString(text) : AcString(std::wstring(text, kTamTexto).c_str());
}

// One line of the format file without its line end; false when the file has no more lines.
bool readLine(FILE* file, wchar_t (&line)[255]) {
  // The buffer holds 253 characters, the newline and the terminator. A longer line would come back
  // in pieces and shift the fields after it.
  if (fgetws(line, 255, file) == nullptr) return false;
  // Strips carriage returns as well as newlines, otherwise one left behind would become part of
  // the style name.
  size_t n = std::wcslen(line);
  while (n > 0 && (line[n - 1] == L'\n' || line[n - 1] == L'\r')) line[--n] = L'\0';
  return true;
}

const wchar_t* const kDxfReadError = L"\nKV_MorIX erro ao ler DXF.";

// Refuses NaN, infinities and magnitudes above 1e100: 1e100 passes, 1e101 does not. The limit
// leaves room for squaring in distance calculations without overflow.
bool usable(double v) { return std::isfinite(v) && std::fabs(v) <= 1e100; }
bool usable(const AcGePoint3d& p) { return usable(p.x) && usable(p.y) && usable(p.z); }

}  // namespace

KvMarca::KvMarca() = default;

// The points are copied, so the caller's variables need not outlive the mark.
KvMarca::KvMarca(AcGePoint3d& p1, AcGePoint3d& p2, const wchar_t* text)
    : m_ptini(p1), m_ptnext(p2), m_text(cut(text)) {
  // A read that breaks off halfway has already changed some fields. setDefaults overwrites each
  // field that ReadConfigs can touch, so no mixture of the two remains.
  if (ReadConfigs() == 0) setDefaults();
  // Must come last, because the figure depends on the format as well as on the points and the
  // text.
  guardaFigura();
}

KvMarca::~KvMarca() = default;

// Sets the format only; points, text and list link stay. It does not refresh the figure, so the
// caller has to do that afterwards.
void KvMarca::setDefaults() {
  m_geomSup = 0;
  m_colorSup = 0;
  m_folgaSup = 1.0;
  m_geomInf = 0;
  m_colorInf = 0;
  m_tickness = 1.0;
  m_textStyleName = L"STANDARD";
  m_colorText = 0;
  m_alturaTexto = 2.03;
  m_escala = 1.0;
}

// Reads eleven lines whose meaning is given by position alone, and returns 1 only when all of them
// were there. A result of 0 can leave the format partly changed.
int KvMarca::ReadConfigs() {
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  if (root == nullptr) return 0;
  const std::wstring path = std::wstring(root) + L"\\SUPPORT\\CFGMARCAPOS.CFG";
  FILE* file = _wfopen(path.c_str(), L"r");
  if (file == nullptr) return 0;
  wchar_t line[255];
  auto integer = [&](Adesk::UInt16& field) {
    if (!readLine(file, line)) return false;
    // _wtoi and _wtof give 0 for text that is not a number, so only a missing line counts as
    // failure, not a malformed one.
    field = static_cast<Adesk::UInt16>(_wtoi(line));
    return true;
  };
  auto real = [&](double& field) {
    if (!readLine(file, line)) return false;
    field = _wtof(line);
    return true;
  };
  // The operands stand in the order of the file's lines, and && stops at the first line that is
  // missing. Reordering them would assign values to the wrong fields.
  bool ok = integer(m_geomSup) && integer(m_colorSup) && real(m_folgaSup) && integer(m_geomInf) &&
            integer(m_colorInf) && real(m_tickness) && readLine(file, line);
  // The seventh line has to be copied now, as the next read reuses the buffer.
  if (ok) m_textStyleName = line;
  ok = ok && integer(m_colorText) && real(m_alturaTexto);
  // A height of 0, which also results from a line that is not a number, would give text without
  // size, so 1.0 takes its place.
  if (ok && std::fabs(m_alturaTexto) < AcGeContext::gTol.equalPoint()) m_alturaTexto = 1.0;
  Adesk::UInt16 usaDimScale = 0;
  ok = ok && integer(usaDimScale) && real(m_escala);
  // Closed before the result is tested, so the failing path releases the file too.
  fclose(file);
  if (!ok) return 0;
  // A nonzero tenth line asks for the drawing's dimension scale instead of the eleventh line's
  // scale. If it cannot be obtained, the scale from the file stays.
  if (usaDimScale != 0) {
    resbuf rb;
    if (curDimScale(&rb) == RTNORM) m_escala = rb.resval.rreal;
  }
  return 1;
}

// ---- Accessors -------------------------------------------------------------------------

#define KV_MARCA_GET(NAME, TYPE, FIELD)                \
  Acad::ErrorStatus KvMarca::NAME(TYPE& value) const { \
    assertReadEnabled();                               \
    value = FIELD;                                     \
    return Acad::eOk;                                  \
  }
// Fields the figure is derived from store the new figure with them.
#define KV_MARCA_SET(NAME, TYPE, FIELD, REFIGURE) \
  Acad::ErrorStatus KvMarca::NAME(TYPE value) {   \
    assertWriteEnabled();                         \
    FIELD = value;                                \
    if (REFIGURE) guardaFigura();                 \
    return Acad::eOk;                             \
  }

// The last argument of each setter says whether the figure is stored anew. It is true for text
// height, gap, scale, upper geometry, both picked points and text style id; a setter for a new
// field that shapes the figure needs true as well.
KV_MARCA_GET(AlturaTexto, double, m_alturaTexto)
KV_MARCA_SET(setAlturaTexto, double, m_alturaTexto, true)
KV_MARCA_GET(FolgaSup, double, m_folgaSup)
KV_MARCA_SET(setFolgaSup, double, m_folgaSup, true)
KV_MARCA_GET(Tickness, double, m_tickness)
KV_MARCA_SET(setTickness, double, m_tickness, false)
KV_MARCA_GET(Escala, double, m_escala)
KV_MARCA_SET(setEscala, double, m_escala, true)
KV_MARCA_GET(ColorInf, unsigned short, m_colorInf)
KV_MARCA_SET(setColorInf, unsigned short, m_colorInf, false)
KV_MARCA_GET(ColorSup, unsigned short, m_colorSup)
KV_MARCA_SET(setColorSup, unsigned short, m_colorSup, false)
KV_MARCA_GET(ColorText, unsigned short, m_colorText)
KV_MARCA_SET(setColorText, unsigned short, m_colorText, false)
KV_MARCA_GET(GeomInf, unsigned short, m_geomInf)
KV_MARCA_SET(setGeomInf, unsigned short, m_geomInf, false)
KV_MARCA_GET(GeomSup, unsigned short, m_geomSup)
KV_MARCA_SET(setGeomSup, unsigned short, m_geomSup, true)
KV_MARCA_GET(Ptini, AcGePoint3d, m_ptini)
KV_MARCA_SET(setPtini, AcGePoint3d, m_ptini, true)
KV_MARCA_GET(Ptfim, AcGePoint3d, m_ptfim)
KV_MARCA_SET(setPtfim, AcGePoint3d, m_ptfim, false)
KV_MARCA_GET(Ptnext, AcGePoint3d, m_ptnext)
KV_MARCA_SET(setPtnext, AcGePoint3d, m_ptnext, true)
KV_MARCA_GET(Pttext, AcGePoint3d, m_pttext)
KV_MARCA_SET(setPttext, AcGePoint3d, m_pttext, false)
KV_MARCA_GET(Ptmax, AcGePoint3d, m_ptmax)
KV_MARCA_SET(setPtmax, AcGePoint3d, m_ptmax, false)
KV_MARCA_GET(hpTextStyle, AcDbHardPointerId, m_hpTextStyle)
KV_MARCA_SET(sethpTextStyle, AcDbHardPointerId, m_hpTextStyle, true)
KV_MARCA_GET(ListaDeMaterial, AcDbSoftPointerId, m_lista)

#undef KV_MARCA_GET
#undef KV_MARCA_SET

Acad::ErrorStatus KvMarca::Text(wchar_t* buffer) const {
  // The caller's buffer must hold 256 wide characters, the 255 that cut allows and the terminator,
  // as nothing here checks its size.
  assertReadEnabled();
  if (buffer != nullptr) std::wcscpy(buffer, m_text.kwszPtr());
  return Acad::eOk;
}

Acad::ErrorStatus KvMarca::setText(const wchar_t* text) {
  assertWriteEnabled();
  // Null means no change and keeps the present text; an empty string does clear it.
  if (text == nullptr) return Acad::eOk;
  m_text = cut(text);
  guardaFigura();
  return Acad::eOk;
}

Acad::ErrorStatus KvMarca::TextStyleName(wchar_t* buffer) const {
  // Needs a buffer of 256 wide characters, like Text.
  assertReadEnabled();
  if (buffer != nullptr) std::wcscpy(buffer, m_textStyleName.kwszPtr());
  return Acad::eOk;
}

Acad::ErrorStatus KvMarca::setTextStyleName(const wchar_t* name) {
  assertWriteEnabled();
  // Unlike setText, null is not ignored here: cut turns it into an empty name.
  m_textStyleName = cut(name);
  guardaFigura();
  return Acad::eOk;
}

// The link does not shape the mark, so the figure is left alone. As a soft pointer it neither owns
// the list nor keeps it from being erased.
Acad::ErrorStatus KvMarca::setListaDeMaterial(const AcDbSoftPointerId& lista) {
  assertWriteEnabled();
  m_lista = lista;
  return Acad::eOk;
}

// The tick is drawn only when the picked points are further apart than the scaled thickness. With
// thickness 1 and scale 2, a distance of 10 gives 1 and a distance of exactly 2 gives 0.
int KvMarca::drawTick() const {
  return m_ptini.distanceTo(m_ptnext) > m_tickness * m_escala ? 1 : 0;
}

// ---- Filing ----------------------------------------------------------------------------

Acad::ErrorStatus KvMarca::dwgOutFields(AcDbDwgFiler* filer) const {
  // The order below is the record's format and dwgInFields mirrors it, so a new value needs a new
  // version and a matching read.
  assertReadEnabled();
  // The base class files its own data first, and an error there ends the work before anything of
  // the mark is written.
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeUInt16(m_version);
  filer->writeDouble(m_alturaTexto);
  filer->writeDouble(m_folgaSup);
  filer->writeDouble(m_tickness);
  filer->writeDouble(m_escala);
  filer->writeUInt16(m_colorInf);
  filer->writeUInt16(m_colorSup);
  filer->writeUInt16(m_colorText);
  filer->writeUInt16(m_geomInf);
  filer->writeUInt16(m_geomSup);
  filer->writePoint3d(m_ptini);
  filer->writePoint3d(m_ptfim);
  filer->writePoint3d(m_ptnext);
  filer->writePoint3d(m_pttext);
  filer->writePoint3d(m_ptmax);
  filer->writeHardPointerId(m_hpTextStyle);
  filer->writeString(m_text);
  filer->writeString(m_textStyleName);
  filer->writeSoftPointerId(m_lista);
  return filer->filerStatus();
}

Acad::ErrorStatus KvMarca::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  Adesk::UInt16 version = 0;
  filer->readUInt16(&version);
  // A record of another version is not interpreted: the mark keeps the values it had, and the
  // filer's own status is returned.
  if (version != kVersion) return filer->filerStatus();
  m_version = version;
  filer->readDouble(&m_alturaTexto);
  filer->readDouble(&m_folgaSup);
  filer->readDouble(&m_tickness);
  filer->readDouble(&m_escala);
  filer->readUInt16(&m_colorInf);
  filer->readUInt16(&m_colorSup);
  filer->readUInt16(&m_colorText);
  filer->readUInt16(&m_geomInf);
  filer->readUInt16(&m_geomSup);
  filer->readPoint3d(&m_ptini);
  filer->readPoint3d(&m_ptfim);
  filer->readPoint3d(&m_ptnext);
  filer->readPoint3d(&m_pttext);
  filer->readPoint3d(&m_ptmax);
  filer->readHardPointerId(&m_hpTextStyle);
  AcString text;
  // A string that fails to read leaves the old one in place. Cutting on the way in keeps the
  // length limit that the text getters depend on.
  if (filer->readString(text) == Acad::eOk) m_text = cut(text.kwszPtr());
  if (filer->readString(text) == Acad::eOk) m_textStyleName = cut(text.kwszPtr());
  filer->readSoftPointerId(&m_lista);
  // A drawing file's mark that holds no usable values is refused: the drawing keeps its record
  // as it was, and the mark could be neither drawn nor written again.
  if (filer->filerStatus() == Acad::eOk && filer->filerType() == AcDb::kFileFiler &&
      !valuesUsable())
    return Acad::eInvalidInput;
  return filer->filerStatus();
}

// Covers the four reals and five points that are filed. Colours and geometries are 16-bit integers
// and cannot hold NaN or infinity. The DWG reader asks only for drawing files, so undo and cloning
// get back exactly what was written.
bool KvMarca::valuesUsable() const {
  for (double v : {m_alturaTexto, m_folgaSup, m_tickness, m_escala})
    if (!usable(v)) return false;
  for (const AcGePoint3d& p : {m_ptini, m_ptfim, m_ptnext, m_pttext, m_ptmax})
    if (!usable(p)) return false;
  return true;
}

Acad::ErrorStatus KvMarca::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
  // The subclass marker has to come before the mark's own groups, because dxfInFields refuses a
  // record that goes on without it.
  filer->writeString(AcDb::kDxfSubclass, L"KvMarca");
  filer->writeDouble(static_cast<AcDb::DxfCode>(40), m_alturaTexto);
  filer->writeDouble(static_cast<AcDb::DxfCode>(41), m_folgaSup);
  filer->writeDouble(static_cast<AcDb::DxfCode>(42), m_tickness);
  filer->writeDouble(static_cast<AcDb::DxfCode>(43), m_escala);
  // Groups 60 to 79 hold signed 16-bit integers. A value of 65535 goes out as -1, and the reader's
  // cast turns it back into 65535.
  filer->writeInt16(static_cast<AcDb::DxfCode>(60), static_cast<Adesk::Int16>(m_colorInf));
  filer->writeInt16(static_cast<AcDb::DxfCode>(61), static_cast<Adesk::Int16>(m_colorSup));
  filer->writeInt16(static_cast<AcDb::DxfCode>(62), static_cast<Adesk::Int16>(m_colorText));
  filer->writeInt16(static_cast<AcDb::DxfCode>(63), static_cast<Adesk::Int16>(m_geomInf));
  filer->writeInt16(static_cast<AcDb::DxfCode>(64), static_cast<Adesk::Int16>(m_geomSup));
  filer->writePoint3d(static_cast<AcDb::DxfCode>(10), m_ptini);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(11), m_ptfim);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(12), m_ptnext);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(13), m_pttext);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(14), m_ptmax);
  // Group 340 is a hard pointer and 330 a soft one, matching the two kinds of id the mark holds.
  filer->writeObjectId(static_cast<AcDb::DxfCode>(340), m_hpTextStyle);
  filer->writeString(static_cast<AcDb::DxfCode>(1), m_text.kwszPtr());
  filer->writeString(static_cast<AcDb::DxfCode>(2), m_textStyleName.kwszPtr());
  // The list whose row holds this mark, last, so that a record written before it still reads.
  filer->writeObjectId(static_cast<AcDb::DxfCode>(330), m_lista);
  return filer->filerStatus();
}

Acad::ErrorStatus KvMarca::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
  // A record that ends with the entity's groups is a default mark; one that goes on without
  // this marker is not a mark's and is refused, never read as a mark of default values.
  if (!filer->atSubclassData(L"KvMarca")) {
    if (filer->atEOF() || filer->atEndOfObject()) return filer->filerStatus();
    filer->setError(Acad::eInvalidDxfCode, kDxfReadError);
    return Acad::eInvalidDxfCode;
  }
  resbuf rb;
  // Groups are recognised by code, so they may come in whatever order, and one that is absent
  // leaves its field unchanged.
  while (!filer->atEOF() && !filer->atEndOfObject()) {
    if (filer->readItem(&rb) != Acad::eOk) return filer->filerStatus();
    // Captures the buffer by reference and is called only for point groups, where rpoint is the
    // valid member of the union.
    auto point = [&rb] {
      return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    };
    switch (rb.restype) {
      case 40:
        m_alturaTexto = rb.resval.rreal;
        break;
      case 41:
        m_folgaSup = rb.resval.rreal;
        break;
      case 42:
        m_tickness = rb.resval.rreal;
        break;
      case 43:
        m_escala = rb.resval.rreal;
        break;
      case 60:
        m_colorInf = static_cast<Adesk::UInt16>(rb.resval.rint);
        break;
      case 61:
        m_colorSup = static_cast<Adesk::UInt16>(rb.resval.rint);
        break;
      case 62:
        m_colorText = static_cast<Adesk::UInt16>(rb.resval.rint);
        break;
      case 63:
        m_geomInf = static_cast<Adesk::UInt16>(rb.resval.rint);
        break;
      case 64:
        m_geomSup = static_cast<Adesk::UInt16>(rb.resval.rint);
        break;
      case 10:
        m_ptini = point();
        break;
      case 11:
        m_ptfim = point();
        break;
      case 12:
        m_ptnext = point();
        break;
      case 13:
        m_pttext = point();
        break;
      case 14:
        m_ptmax = point();
        break;
      case 340: {
        AcDbObjectId id;
        // DXF names objects by handle, which has to be resolved to an id of the database being
        // read.
        acdbGetObjectId(id, rb.resval.rlname);
        m_hpTextStyle = id;
        break;
      }
      case 330: {
        AcDbObjectId id;
        acdbGetObjectId(id, rb.resval.rlname);
        m_lista = id;
        break;
      }
      case 1:
        m_text = cut(rb.resval.rstring);
        break;
      case 2:
        m_textStyleName = cut(rb.resval.rstring);
        break;
      default:
        // The unknown group is put back so that it is not lost to whoever reads next, and the
        // error ends this reader.
        filer->pushBackItem();
        return Acad::eMissingDxfField;
    }
  }
  // The same test as for DWG, but made for whatever DXF filer is reading, and reported with a
  // message.
  if (filer->filerStatus() == Acad::eOk && !valuesUsable()) {
    filer->setError(Acad::eInvalidDxfCode, kDxfReadError);
    return Acad::eInvalidDxfCode;
  }
  return filer->filerStatus();
}

// ---- Editing ---------------------------------------------------------------------------

Acad::ErrorStatus KvMarca::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                            AcDbIntArray&) const {
  assertReadEnabled();
  // The order fixes the indices that subMoveGripPointsAt receives: 0 is the first point, 1 the
  // next one.
  gripPoints.append(m_ptini);
  gripPoints.append(m_ptnext);
  return Acad::eOk;
}

Acad::ErrorStatus KvMarca::subMoveGripPointsAt(const AcDbIntArray& indices,
                                               const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (indices.length() == 0) return Acad::eOk;
  // Both indices may come in one call, and then the whole mark moves by the offset.
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == 0) m_ptini += offset;
    if (indices[i] == 1) m_ptnext += offset;
  }
  // Once after the loop is enough, and only then are both points final.
  guardaFigura();
  return Acad::eOk;
}

Acad::ErrorStatus KvMarca::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                             const AcGePoint3d&, const AcGePoint3d&,
                                             const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray&) const {
  assertReadEnabled();
  // A marker of 0 means that no marked part of the drawing was picked, so no snap points are
  // offered.
  if (marker == 0) return Acad::eOk;
  switch (mode) {
    case AcDb::kOsModeEnd:
      snapPoints.append(m_ptini);
      snapPoints.append(m_ptnext);
      break;
    case AcDb::kOsModeMid:
      // Halfway between the picked points: (0, 0, 0) and (10, 4, 0) give (5, 2, 0).
      snapPoints.append(AcGePoint3d((m_ptini.x + m_ptnext.x) / 2, (m_ptini.y + m_ptnext.y) / 2,
                                    (m_ptini.z + m_ptnext.z) / 2));
      break;
    case AcDb::kOsModeIns:
      snapPoints.append(m_ptini);
      break;
    default:
      break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvMarca::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  m_ptini.transformBy(xform);
  m_ptnext.transformBy(xform);
  // Moving the points does not resize the text and gaps, so the scale factor has to follow: 1.5
  // under a doubling becomes 3.0. A factor of zero is skipped, since no later transformation could
  // undo it.
  const double scale = xform.scale();
  if (scale != 0.0) m_escala *= scale;
  guardaFigura();
  return Acad::eOk;
}

Acad::ErrorStatus KvMarca::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                 AcDbEntity*& pEnt) const {
  assertReadEnabled();
  // Local copies are needed because the constructor takes non-const references and this method is
  // const. The new mark belongs to the caller.
  AcGePoint3d p1 = m_ptini;
  AcGePoint3d p2 = m_ptnext;
  auto* copy = new KvMarca(p1, p2, m_text.kwszPtr());
  copy->transformBy(xform);
  pEnt = copy;
  return Acad::eOk;
}

void KvMarca::subList() const {
  assertReadEnabled();
  AcDbEntity::subList();
  // The end point listed is the one the figure computes from the present values, not the second
  // picked point.
  const Figura f = figura();
  acutPrintf(L"Start point X : %lf\tY : %lf\nEnd point   X : %lf\tY : %lf", m_ptini.x, m_ptini.y,
             f.ptfim.x, f.ptfim.y);
}

Acad::ErrorStatus KvMarca::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) {
  // The two false arguments turn off undo recording and the modified mark, since this call is
  // itself part of an undo.
  assertWriteEnabled(Adesk::kFalse, Adesk::kFalse);
  return AcDbEntity::applyPartialUndo(undoFiler, classObj);
}

// A mark that watches another object never takes its list down with it: it only forgets the
// list, so that erasing some object cannot erase a whole bill of materials.
void KvMarca::erased(const AcDbObject* dbObj, Adesk::Boolean erasing) {
  assertNotifyEnabled();
  // Only an erasure drops the link; when an object is unerased the link stays as it is.
  if (erasing && !m_lista.isNull()) {
    Adesk::Boolean wasWritable = Adesk::kFalse;
    // During a notification the mark is open for notify only, so it must be upgraded before
    // writing. wasWritable carries the earlier state to the downgrade, which has to restore it.
    if (upgradeFromNotify(wasWritable) == Acad::eOk) {
      assertWriteEnabled();
      m_lista = AcDbSoftPointerId();
      downgradeToNotify(wasWritable);
    }
  }
  AcDbEntity::erased(dbObj, erasing);
}

Acad::ErrorStatus KvMarca::subWblockClone(AcRxObject* pOwnerObject, AcDbObject*& pClonedObject,
                                          AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const {
  assertReadEnabled();
  AcDbDatabase* dest = nullptr;
  AcDbDatabase* orig = nullptr;
  idMap.destDb(dest);
  idMap.origDb(orig);
  // A clone within the same database needs no special treatment and is left to the base class.
  if (dest == orig)
    return AcDbEntity::subWblockClone(pOwnerObject, pClonedObject, idMap, isPrimary);

  // When an external reference is bound, marks in the block named *Paper_Space are left out.
  // Returning eOk without a clone lets the rest of the operation go on.
  if (idMap.deepCloneContext() == AcDb::kDcXrefBind) {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, ownerId(), AcDb::kForRead) == Acad::eOk) {
      AcString name;
      space->getName(name);
      space->close();
      if (name.compareNoCase(L"*Paper_Space") == 0) return Acad::eOk;
    }
  }

  // An object can be reached by more than one path during a clone. If the map already holds a
  // copy, a second one must not be made.
  AcDbIdPair known(objectId(), AcDbObjectId(), false);
  if (idMap.compute(known) && !known.value().isNull()) return Acad::eOk;

  auto* clone = KvMarca::cast(isA()->create());
  if (clone == nullptr) return Acad::eOutOfMemory;
  AcDbObject* owner = AcDbObject::cast(pOwnerObject);
  Acad::ErrorStatus es = Acad::eOk;
  // A block takes the clone as one of its entities. For another kind of owner the clone is added
  // directly to a database: the owner itself if it is one, else the owner's database, else the
  // destination.
  if (auto* block = AcDbBlockTableRecord::cast(owner)) {
    es = block->appendAcDbEntity(clone);
  } else {
    AcDbDatabase* db = AcDbDatabase::cast(pOwnerObject);
    if (db == nullptr && owner != nullptr) db = owner->database();
    if (db == nullptr) db = dest;
    es = db != nullptr ? db->addAcDbObject(clone) : Acad::eNoDatabase;
    if (es == Acad::eOk) clone->setOwnerId(owner != nullptr ? owner->objectId() : ownerId());
  }
  if (es != Acad::eOk) {
    // Deleting is allowed only because the clone did not become part of a database.
    delete clone;
    return es;
  }
  // Saved before dwgIn, which replaces the owner with the one in the record.
  const AcDbObjectId cloneOwner = clone->ownerId();
  AcDbDwgFiler* filer = acdbCreateMemoryFiler(AcDb::kWblockCloneFiler);
  dwgOut(filer);
  // The filer stands at the end after writing and has to be rewound before the clone can read.
  filer->seek(0, AcDb::kSeekFromStart);
  clone->dwgIn(filer);
  delete filer;
  // The record carries this mark's owner; the clone keeps the one it was given.
  clone->setOwnerId(cloneOwner);
  AcDbObjectIdArray inFlux;
  inFlux.append(clone->objectId());
  acdbSetObjectIdsInFlux(inFlux);
  // Records the pair so that references to this mark can be translated to the clone, and so that
  // the check above finds it next time. The last flag is true only when the new owner is an
  // object.
  idMap.assign(AcDbIdPair(objectId(), clone->objectId(), true, isPrimary != 0, owner != nullptr));
  pClonedObject = clone;

  // What the mark points to for good goes along; a bill of materials never does.
  const AcDbObjectId hard[] = {m_hpTextStyle};
  for (const AcDbObjectId& id : hard) {
    // A null style id has nothing to copy, and an id from another database is not this mark's to
    // bring along.
    if (id.isNull() || id.database() != database()) continue;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) continue;
    if (AcString(object->isA()->name()) != L"KvMaterialList") {
      AcDbObject* sub = nullptr;
      // An object owned by the mark is cloned under the new mark; a shared one, such as a text
      // style, goes to the destination database. It is a secondary clone, hence the false.
      if (object->ownerId() == objectId())
        object->wblockClone(clone, sub, idMap, Adesk::kFalse);
      else
        object->wblockClone(dest, sub, idMap, Adesk::kFalse);
    }
    object->close();
  }
  return Acad::eOk;
}
