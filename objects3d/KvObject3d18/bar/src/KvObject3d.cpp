/*
 * Holds a bar's state and moves it in and out of drawings, while the cached region and solid are
 * built by rebuildRegion and rebuildSolid. The two end points are the source of the geometry:
 * direction, snaps, grips and the reference vector are worked out from them on request, whereas
 * the length is a stored copy that the point setters and stretching refresh. The section's turn is
 * kept as an angle from a default vector, so a transform has to take the vector out and fit it
 * back. Changing the profile or the solid flag rebuilds the region at once; the solid waits for
 * the close. The DWG and DXF pairs each rely on reader and writer keeping the same field order.
 */
#include "KvObject3d18/bar/KvObject3d.h"

#include "KvObject3d18/frame/src/KvObject3dModule.h"

#include <cmath>
#include <cwchar>
#include <new>
#include <string>

#include "KvGelib18/KvGeAxes.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbLine.h"
#include "ed/Transcript.h"
#include "gi/AcGi.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"

ACRX_DXF_DEFINE_MEMBERS(KvObject3d, AcDbCurve, 29, 2, 0, KVOBJECT3D, KvObject3d)

KvObject3d::Version KvObject3d::m_Version = KvObject3d::kVersion2;

namespace {

// The copy comes from new[], so its owner frees it with delete[]. Null in gives null out, and so
// does a failed allocation. Copying n + 1 characters takes the terminator along: a text of 3
// characters fills 4.
wchar_t* copyText(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  const std::size_t n = std::wcslen(text);
  wchar_t* copy = new (std::nothrow) wchar_t[n + 1];
  if (copy != nullptr) std::wmemcpy(copy, text, n + 1);
  return copy;
}

// The part of v normal to dir (v itself for a zero dir).
AcGeVector3d normalPart(const AcGeVector3d& v, const AcGeVector3d& dir) {
  // Takes the projection on dir away from v; dividing by the squared length lets dir be of any
  // length. With v = (1, 2, 0) and dir = (2, 0, 0), d2 is 4, the factor 2 / 4 = 0.5 and the result
  // (0, 2, 0).
  const double d2 = dir.dotProduct(dir);
  if (d2 <= 0.0) return v;
  return v - dir * (v.dotProduct(dir) / d2);
}

}  // namespace

// The initialisers in the class do the work: line shown, solid off, beta zero, and null for the
// text, profile, region and solid.
KvObject3d::KvObject3d() = default;

KvObject3d::KvObject3d(AcGePoint3d start, AcGePoint3d end) : m_start(start), m_end(end) {
  // Set here because the point setters, which keep the length in step, are not used by the
  // constructor.
  m_comprimento = m_start.distanceTo(m_end);
}

// The bar is the sole owner of its text, profile and caches; copying is deleted in the class, so
// no second bar can free them again.
KvObject3d::~KvObject3d() {
  delete[] m_misc;
  delete m_objectData;
  freeSolid();
  freeRegion();
}

AcGePoint3d KvObject3d::startPoint() const {
  assertReadEnabled();
  return m_start;
}

AcGePoint3d KvObject3d::endPoint() const {
  assertReadEnabled();
  return m_end;
}

Acad::ErrorStatus KvObject3d::getStartPoint(AcGePoint3d& point) const {
  assertReadEnabled();
  point = m_start;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3d::getEndPoint(AcGePoint3d& point) const {
  assertReadEnabled();
  point = m_end;
  return Acad::eOk;
}

// Beta is kept when an end moves, so the reference vector follows the default local Y of the new
// direction. A solid already cached stays as it is until the close rebuilds it.
Acad::ErrorStatus KvObject3d::setStartPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_start = point;
  return atualizaComprimento();
}

Acad::ErrorStatus KvObject3d::setEndPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_end = point;
  return atualizaComprimento();
}

AcGeVector3d KvObject3d::direction() const {
  assertReadEnabled();
  return m_end - m_start;
}

AcGeVector3d KvObject3d::getDefaultRefVector() const {
  assertReadEnabled();
  return defaultLocalY(m_end - m_start);
}

AcGeVector3d KvObject3d::getRefVector() const {
  assertReadEnabled();
  AcGeVector3d ref = defaultLocalY(m_end - m_start);
  const AcGeVector3d dir = m_end - m_start;
  // A bar of zero length has no axis to turn about, so the default vector is answered unturned.
  if (!dir.isZeroLength()) ref.rotateBy(m_beta, dir);
  return ref;
}

// The inverse of getRefVector: beta is the angle from the default vector to the projected one.
// Both refusals come before m_beta is written, and the length of v plays no part.
Acad::ErrorStatus KvObject3d::setRefVector(const AcGeVector3d& v) {
  assertWriteEnabled();
  if (v.isZeroLength()) return Acad::eNotApplicable;
  const AcGeVector3d dir = m_end - m_start;
  const AcGeVector3d projected = normalPart(v, dir);
  if (projected.isZeroLength()) return Acad::eNotApplicable;
  const AcGeVector3d ref = defaultLocalY(dir);
  // With the axis given, the angle runs from 0 to 2 pi in the sense in which getRefVector turns,
  // so the direction comes back the same. If the default of a bar along X were (0, 1, 0), v = (5,
  // 0, 3) would project to (0, 0, 3) and give pi / 2. Without an axis there is only the unsigned
  // angle, 0 to pi.
  m_beta = dir.isZeroLength() ? ref.angleTo(projected) : ref.angleTo(projected, dir);
  return Acad::eOk;
}

double KvObject3d::betaAngle() const {
  assertReadEnabled();
  return m_beta;
}

Acad::ErrorStatus KvObject3d::setBetaAngle(double beta) {
  assertWriteEnabled();
  m_beta = beta;
  return Acad::eOk;
}

int KvObject3d::PerfilCode() const {
  assertReadEnabled();
  return m_perfilCode;
}

Acad::ErrorStatus KvObject3d::setPerfilCode(int code) {
  assertWriteEnabled();
  m_perfilCode = code;
  return Acad::eOk;
}

// The status of the bounded overload is dropped, so a cut text answers eOk here; a caller that
// must know of a cut passes the size itself.
Acad::ErrorStatus KvObject3d::MiscelaneaStr(wchar_t* buffer) const {
  // Its callers hold buffers of kMiscBufferSize characters: never write past them.
  MiscelaneaStr(buffer, kMiscBufferSize);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3d::MiscelaneaStr(wchar_t* buffer, std::size_t size) const {
  assertReadEnabled();
  if (buffer == nullptr || m_misc == nullptr) return Acad::eOk;
  // No room even for the terminator, and size - 1 below would wrap round to a huge count.
  if (size == 0) return Acad::eBufferTooSmall;
  const std::size_t n = std::wcslen(m_misc);
  // One place is kept for the terminator. For 5 characters and size 4, 3 are copied, the
  // terminator goes to index 3 and the answer is eBufferTooSmall; 3 characters fit exactly and
  // give eOk.
  const std::size_t copied = n < size ? n : size - 1;
  std::wmemcpy(buffer, m_misc, copied);
  buffer[copied] = L'\0';
  return copied == n ? Acad::eOk : Acad::eBufferTooSmall;
}

// Hands out the bar's own storage: the pointer is good only until the text is set or read again,
// or the bar is destroyed.
const wchar_t* KvObject3d::miscelaneaStr() const {
  assertReadEnabled();
  return m_misc;
}

Acad::ErrorStatus KvObject3d::setMiscelaneaStr(const wchar_t* text) {
  assertWriteEnabled();
  delete[] m_misc;
  m_misc = copyText(text);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3d::setShow(int show) {
  assertWriteEnabled();
  m_show = show;
  return Acad::eOk;
}

int KvObject3d::show() const {
  assertReadEnabled();
  return m_show;
}

void KvObject3d::setShowSecCirc(int show) {
  assertWriteEnabled();
  m_showSecCirc = show;
}

int KvObject3d::showSecCirc() const {
  assertReadEnabled();
  return m_showSecCirc;
}

const KvObject* KvObject3d::objectData() const {
  assertReadEnabled();
  return m_objectData;
}

const KvObject* KvObject3d::setObjectData(const KvObject* p) {
  assertWriteEnabled();
  if (p == nullptr) {
    delete m_objectData;
    m_objectData = nullptr;
    return nullptr;
  }
  // An object of another class changes nothing, and the answer is the profile already attached, if
  // there is one.
  if (!p->isKindOf(KvObject::desc())) return m_objectData;
  // Cloned before the old profile is deleted: a failed clone then leaves the bar as it was, and p
  // may even be the bar's own profile.
  KvObject* copy = KvObject::cast(p->clone());
  if (copy == nullptr) return nullptr;
  delete m_objectData;
  m_objectData = copy;
  // The status is not passed on: a profile answered here does not promise a region, which region()
  // tells.
  rebuildRegion();
  return m_objectData;
}

Acad::ErrorStatus KvObject3d::atualizaComprimento() {
  assertWriteEnabled();
  m_comprimento = m_start.distanceTo(m_end);
  return Acad::eOk;
}

double KvObject3d::comprimento() const {
  assertReadEnabled();
  return m_comprimento;
}

// The region does not depend on the flag, but rebuildSolid needs both. Switching the flag off
// leaves a cached solid in place; drawing and exploding test the flag as well as the pointer.
void KvObject3d::setSolidDraw(int solidDraw) {
  assertWriteEnabled();
  m_solidDraw = solidDraw;
  rebuildRegion();
}

int KvObject3d::solidDraw() const {
  assertReadEnabled();
  return m_solidDraw;
}

const AcDbRegion* KvObject3d::region() const {
  assertReadEnabled();
  return m_region;
}

const AcDb3dSolid* KvObject3d::solid() const {
  assertReadEnabled();
  return m_solid;
}

void KvObject3d::subViewportDraw(AcGiViewportDraw* vd) { AcDbCurve::subViewportDraw(vd); }

// The solid is made here and not in the setters, so several changes during one opening cost one
// extrusion. The status of rebuildSolid is ignored: a bar without a profile or region still closes
// with eOk.
Acad::ErrorStatus KvObject3d::subClose() {
  const Acad::ErrorStatus es = AcDbCurve::subClose();
  if (es != Acad::eOk) return es;
  if (database() != nullptr) kvObject3dHeldByDrawing();
  // A bar appended now counts as changed: its solid is made at its first close.
  if (isWriteEnabled() && (isModified() || isNewObject()) && m_solidDraw != 0) rebuildSolid();
  return Acad::eOk;
}

void KvObject3d::subList() const {
  assertReadEnabled();
  AcDbCurve::subList();
  // One format serves both ends: a label, then the three coordinates.
  const wchar_t* point = L"\n%s\tX = %f\n\t\t\tY = %f\n\t\t\tZ = %f";
  acutPrintf(point, L"Ponto inicial :", m_start.x, m_start.y, m_start.z);
  acutPrintf(point, L"Ponto final  :", m_end.x, m_end.y, m_end.z);
  // The stored length is listed, not the distance measured anew.
  acutPrintf(L"\nComprimento : %f", m_comprimento);
  acutPrintf(L"\nÂngulo Beta (rad): %f", m_beta);
  acutPrintf(L"\nÂngulo Beta (deg): %f", rad2sex(m_beta));
}

Acad::ErrorStatus KvObject3d::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker,
                                                const AcGePoint3d&, const AcGePoint3d&,
                                                const AcGeMatrix3d&, AcGePoint3dArray& points,
                                                AcDbIntArray&) const {
  assertReadEnabled();
  // Points are added to whatever the array already holds; a mode other than end or middle adds
  // none and still answers eOk.
  if (mode == AcDb::kOsModeEnd) {
    points.append(m_start);
    points.append(m_end);
  } else if (mode == AcDb::kOsModeMid) {
    // Start plus half the way to the end: (0, 0, 0) and (10, 4, 0) give (5, 2, 0).
    points.append(m_start + (m_end - m_start) / 2.0);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3d::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  // Taken before the points move, because getRefVector works from them. Once transformed, it is
  // fitted to the new direction by setRefVector, which measures beta from the new default vector;
  // if that refuses, the old beta stays.
  AcGeVector3d ref = getRefVector();
  m_start.transformBy(xform);
  m_end.transformBy(xform);
  ref.transformBy(xform);
  // The length stays as stored: only atualizaComprimento and the point setters change it.
  setRefVector(ref);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3d::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&,
                                               AcDbIntArray&) const {
  assertReadEnabled();
  // The order is a contract with subMoveStretchPointsAt, which takes index 0 as the start and 1 as
  // the end.
  grips.append(m_start);
  grips.append(m_end);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3d::subMoveGripPointsAt(const AcDbIntArray& indices,
                                                  const AcGeVector3d& offset) {
  return subMoveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus KvObject3d::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  // Same order as the grips, since both kinds of index end up in the same move.
  points.append(m_start);
  points.append(m_end);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3d::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                     const AcGeVector3d& offset) {
  assertWriteEnabled();
  // Leaves before the length is recomputed, so a move of nothing keeps the stored length even
  // where a transform has made it differ from the distance.
  if (indices.length() == 0 || offset.isZeroLength()) return Acad::eOk;
  // Indices other than 0 and 1 are passed over, and one listed twice moves its point twice. With
  // both ends listed the bar shifts as a whole.
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == 0)
      m_start += offset;
    else if (indices[i] == 1)
      m_end += offset;
  }
  return atualizaComprimento();
}

Acad::ErrorStatus KvObject3d::moveStretchPointsAtNo(const AcDbIntArray& indices,
                                                    const AcGeVector3d& offset) {
  return subMoveStretchPointsAt(indices, offset);
}

// The fields carry no tags in DWG: dwgInFields must read them in this order and with these types.
// The circle flag, the solid flag and the two caches are not filed.
Acad::ErrorStatus KvObject3d::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // Goes first of the bar's own fields so that the reader can decide on the layout before touching
  // the rest.
  filer->writeInt16(static_cast<Adesk::Int16>(m_Version));
  filer->writePoint3d(m_start);
  filer->writePoint3d(m_end);
  filer->writeDouble(m_comprimento);
  // The flag is filed as it is held: a bar hidden with 2 stays hidden.
  filer->writeBoolean(static_cast<Adesk::Boolean>(m_show));
  filer->writeInt32(static_cast<Adesk::Int32>(m_perfilCode));
  filer->writeString(m_misc != nullptr ? m_misc : L"");
  filer->writeDouble(m_beta);
  // The class name lets the reader create an object of the right class before its fields arrive;
  // an empty name says that no profile follows.
  filer->writeString(m_objectData != nullptr ? m_objectData->isA()->name() : L"");
  if (m_objectData != nullptr && (es = m_objectData->dwgOutFields(filer)) != Acad::eOk) return es;
  return filer->filerStatus();
}

Acad::ErrorStatus KvObject3d::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  // A drawing read from its file holds this bar from now on.
  if (filer->filerType() == AcDb::kFileFiler && database() != nullptr) kvObject3dHeldByDrawing();
  Adesk::Int16 version = 0;
  if ((es = filer->readInt16(&version)) != Acad::eOk) return es;
  // Versions outside 1 to m_Version are not interpreted; the status asks the host to keep the
  // record as a proxy. Nothing of the bar's own has been changed yet.
  if (version <= 0 || version > m_Version) return Acad::eMakeMeProxy;
  filer->readPoint3d(&m_start);
  filer->readPoint3d(&m_end);
  filer->readDouble(&m_comprimento);
  // Read through a local of the filer's type, since m_show is an int; the same goes for the code
  // below.
  Adesk::Boolean show = Adesk::kTrue;
  filer->readBoolean(&show);
  m_show = show;
  Adesk::Int32 code = 0;
  filer->readInt32(&code);
  m_perfilCode = code;
  // The old text is released and the pointer cleared before its address is given to the filer for
  // the new one.
  delete[] m_misc;
  m_misc = nullptr;
  filer->readString(&m_misc);
  // A version 1 record ends here: beta and the profile are not in it and keep the values they had.
  if (version == kVersion1) return filer->filerStatus();

  delete m_objectData;
  m_objectData = nullptr;
  filer->readDouble(&m_beta);
  AcString className;
  if ((es = filer->readString(className)) != Acad::eOk) return es;
  // The class is looked up by name and must derive from KvObject; otherwise the bar is left
  // without a profile. Reading builds neither region nor solid.
  if (!className.isEmpty()) {
    AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(className.kwszPtr()));
    if (cls != nullptr && cls->isDerivedFrom(KvObject::desc())) {
      m_objectData = KvObject::cast(cls->create());
      if (m_objectData != nullptr && (es = m_objectData->dwgInFields(filer)) != Acad::eOk)
        return es;
    }
  }
  return filer->filerStatus();
}

namespace {

// Written ahead of the bar's groups and demanded by dxfInFields, so changing it makes existing
// records unreadable.
const wchar_t* const kDxfSubclass = L"KvObject3d";
const wchar_t* const kDxfReadError = L"\nKV_MorIX erro ao ler DXF.";

// The groups of the bar's own DXF record.
enum BarGroup {
  // In DXF the code also fixes the type of the value: 1 and 2 are strings, 10 and 11 points, 40
  // and 41 reals, 70 a 16-bit and 90 and 91 32-bit integers. The order in the record is that of
  // dxfOutFields, not of this list.
  kGroupVersion = 70,
  kGroupStart = 10,
  kGroupEnd = 11,
  kGroupLength = 40,
  kGroupBeta = 41,
  kGroupShow = 90,
  kGroupCode = 91,
  kGroupMisc = 1,
  kGroupProfileClass = 2,
};

}  // namespace

// Despite the tagged groups the order matters, because dxfInFields asks for each code in turn.
Acad::ErrorStatus KvObject3d::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, kDxfSubclass);
  filer->writeInt16(static_cast<AcDb::DxfCode>(kGroupVersion),
                    static_cast<Adesk::Int16>(m_Version));
  // Full precision, so that coordinates, length and beta lose as little as possible in text form.
  filer->writePoint3d(static_cast<AcDb::DxfCode>(kGroupStart), m_start, AcDbDxfFiler::kMaxPrec);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(kGroupEnd), m_end, AcDbDxfFiler::kMaxPrec);
  filer->writeDouble(static_cast<AcDb::DxfCode>(kGroupLength), m_comprimento,
                     AcDbDxfFiler::kMaxPrec);
  filer->writeInt32(static_cast<AcDb::DxfCode>(kGroupShow), static_cast<Adesk::Int32>(m_show));
  filer->writeInt32(static_cast<AcDb::DxfCode>(kGroupCode),
                    static_cast<Adesk::Int32>(m_perfilCode));
  filer->writeString(static_cast<AcDb::DxfCode>(kGroupMisc), m_misc != nullptr ? m_misc : L"");
  filer->writeDouble(static_cast<AcDb::DxfCode>(kGroupBeta), m_beta, AcDbDxfFiler::kMaxPrec);
  filer->writeString(static_cast<AcDb::DxfCode>(kGroupProfileClass),
                     m_objectData != nullptr ? m_objectData->isA()->name() : L"");
  if (m_objectData != nullptr && (es = m_objectData->dxfOutFieldsData(filer)) != Acad::eOk)
    return es;
  return filer->filerStatus();
}

Acad::ErrorStatus KvObject3d::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // Bars were once written with the host's entity data alone.
  if (filer->atEOF() || filer->atEndOfObject()) return filer->filerStatus();
  // Marks the error on the filer and answers the same code, so the host and the caller see one
  // failure.
  auto refuse = [&] {
    filer->setError(Acad::eInvalidDxfCode, kDxfReadError);
    return Acad::eInvalidDxfCode;
  };
  if (!filer->atSubclassData(kDxfSubclass)) return refuse();
  resbuf rb;
  // The next group, required to carry that code.
  auto next = [&](int code) {
    // A group with another code is pushed back unread, and the false answer makes the caller
    // refuse the record. On success rb holds the value until the next read.
    if (filer->readItem(&rb) != Acad::eOk) return false;
    if (rb.restype == code) return true;
    filer->pushBackItem();
    return false;
  };
  auto point = [&rb] {
    return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  };
  if (!next(kGroupVersion)) return refuse();
  const int version = rb.resval.rint;
  // With m_Version at 2, a 3 becomes a proxy, as a newer record, while a 0 is refused as
  // malformed.
  if (version > m_Version) return Acad::eMakeMeProxy;
  if (version < kVersion1) return refuse();
  // Values are gathered in locals up to the text, so a record refused before that point leaves the
  // bar's own members unchanged.
  AcGePoint3d start, end;
  if (!next(kGroupStart)) return refuse();
  start = point();
  if (!next(kGroupEnd)) return refuse();
  end = point();
  if (!next(kGroupLength)) return refuse();
  const double length = rb.resval.rreal;
  if (!next(kGroupShow)) return refuse();
  const int show = static_cast<int>(rb.resval.rlong);
  if (!next(kGroupCode)) return refuse();
  const int code = static_cast<int>(rb.resval.rlong);
  if (!next(kGroupMisc)) return refuse();
  // An empty string becomes null again, undoing what the writer did for a bar without text. No
  // refusal lies between this copy and its handover to m_misc, so it cannot be lost.
  wchar_t* misc = rb.resval.rstring != nullptr && rb.resval.rstring[0] != L'\0'
                      ? copyText(rb.resval.rstring)
                      : nullptr;
  m_start = start;
  m_end = end;
  m_comprimento = length;
  m_show = show;
  m_perfilCode = code;
  delete[] m_misc;
  m_misc = misc;
  // Version 1 stops before beta and the profile, as in dwgInFields.
  if (version == kVersion1) return filer->filerStatus();

  // From here the members change as the groups are read: a refusal below leaves the bar with its
  // new points and no profile.
  delete m_objectData;
  m_objectData = nullptr;
  if (!next(kGroupBeta)) return refuse();
  m_beta = rb.resval.rreal;
  if (!next(kGroupProfileClass)) return refuse();
  const std::wstring className = rb.resval.rstring != nullptr ? rb.resval.rstring : L"";
  if (className.empty()) return filer->filerStatus();
  AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(className.c_str()));
  if (cls == nullptr || !cls->isDerivedFrom(KvObject::desc())) {
    // A profile of a class not loaded here: its groups are passed over, the bar has none.
    while (!filer->atEOF() && !filer->atEndOfObject() && filer->readItem(&rb) == Acad::eOk) {}
    return filer->filerStatus();
  }
  m_objectData = KvObject::cast(cls->create());
  if (m_objectData != nullptr && (es = m_objectData->dxfInFieldsData(filer)) != Acad::eOk) {
    // A half-read profile is dropped, not kept. An error already marked on the filer takes
    // precedence over the profile's own status.
    delete m_objectData;
    m_objectData = nullptr;
    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : es;
  }
  return filer->filerStatus();
}
