/*
 * Builds the body of a straight bar from an attached profile and keeps it in step with the bar's
 * data. A setter of the geometry changes a field and calls invalidateSolid, which either runs
 * rebuildSolid or marks the change as pending. rebuildRegion turns the exploded profile into a
 * section region; buildBody extrudes it in a local frame, applies holes, cuts and copes there, and
 * carries the result into the world with localFrame. The region must therefore exist before a body
 * can be built. Filing stores the host body followed by the bar's own fields, while the region is
 * derived again after reading.
 */
#include "KvObject3d18/solid/KvObject3dSolid.h"

#include "KvObject3d18/frame/src/KvObject3dModule.h"

#include <cmath>
#include <memory>
#include <new>

#include "KvGelib18/KvGeAxes.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbLine.h"
#include "db/AcDbRegion.h"
#include "ed/Transcript.h"
#include "ge/AcGeContext.h"
#include "gi/AcGi.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"

// The class names and version numbers given here go into saved drawings, so changing one affects
// how existing files find their class.
ACRX_DXF_DEFINE_MEMBERS(KvObject3dSolid, AcDb3dSolid, 29, 3, 0, KvObject3dSolid, KVOBJECT3DSOLID)

namespace {

// Frees entities that explode or createFromCurves handed over and empties the array, so that no
// freed pointer stays in it.
void deleteEntities(AcDbVoidPtrArray& entities) {
  for (int i = 0; i < entities.length(); ++i) delete static_cast<AcDbEntity*>(entities[i]);
  entities.setLogicalLength(0);
}

double areaOf(const AcDbRegion* region) {
  double area = 0.0;
  region->getArea(area);
  return area;
}

// The part of v normal to dir (v itself for a zero dir).
AcGeVector3d normalPart(const AcGeVector3d& v, const AcGeVector3d& dir) {
  // Works for a dir of any length because the projection is divided by its square. With v = (3, 4,
  // 0) and dir = (10, 0, 0), d2 is 100 and the dot product 30, so 0.3 * dir is taken off and (0,
  // 4, 0) remains.
  const double d2 = dir.dotProduct(dir);
  if (d2 <= 0.0) return v;
  return v - dir * (v.dotProduct(dir) / d2);
}

// Lines met twice (an edge shared by two outlines of the section) bound no area: both go.
void dropSharedLines(AcDbVoidPtrArray& curves) {
  const AcGeTol& tol = AcGeContext::gTol;
  int i = 0;
  while (i < curves.length()) {
    const AcDbLine* a = AcDbLine::cast(static_cast<AcDbEntity*>(curves[i]));
    int twin = -1;
    // Only later curves are searched, so a twin has a higher index than i. Curves that are not
    // lines are passed over and stay in the list.
    for (int j = i + 1; a != nullptr && j < curves.length() && twin < 0; ++j) {
      const AcDbLine* b = AcDbLine::cast(static_cast<AcDbEntity*>(curves[j]));
      if (b == nullptr) continue;
      const bool same = a->startPoint().isEqualTo(b->startPoint(), tol) &&
                        a->endPoint().isEqualTo(b->endPoint(), tol);
      const bool reversed = a->startPoint().isEqualTo(b->endPoint(), tol) &&
                            a->endPoint().isEqualTo(b->startPoint(), tol);
      if (same || reversed) twin = j;
    }
    if (twin < 0) {
      ++i;
      continue;
    }
    delete static_cast<AcDbEntity*>(curves[twin]);
    delete static_cast<AcDbEntity*>(curves[i]);
    // The twin goes first because removing the higher index leaves i valid. i is not advanced
    // afterwards, since the next curve has moved into its place: A, B, A, C becomes B, C and the
    // search goes on with B.
    curves.removeAt(twin);
    curves.removeAt(i);
  }
}

}  // namespace

KvObject3dSolid::KvObject3dSolid() = default;

KvObject3dSolid::KvObject3dSolid(AcGePoint3d start, AcGePoint3d end) : m_start(start), m_end(end) {}

// The solid owns both the profile copy and the region, which is why copying it is deleted in the
// header.
KvObject3dSolid::~KvObject3dSolid() {
  delete m_objectData;
  delete m_region;
}

const AcGePoint3d& KvObject3dSolid::startPoint() const {
  assertReadEnabled();
  return m_start;
}

const AcGePoint3d& KvObject3dSolid::endPoint() const {
  assertReadEnabled();
  return m_end;
}

AcGeVector3d KvObject3dSolid::direction() const {
  assertReadEnabled();
  return m_end - m_start;
}

// Both offsets count along the bar from start to end, so a positive start offset shortens the body
// and a positive end offset lengthens it. With a distance of 1000, a start offset of 50 and an end
// offset of -30 the body is 920 long.
double KvObject3dSolid::comprimento(int plain) const {
  assertReadEnabled();
  const double d = m_start.distanceTo(m_end);
  return plain != 0 ? d : d - m_startOffset + m_endOffset;
}

double KvObject3dSolid::betaAngle() const {
  assertReadEnabled();
  return m_beta;
}

double KvObject3dSolid::startOffset() const {
  assertReadEnabled();
  return m_startOffset;
}

double KvObject3dSolid::endOffset() const {
  assertReadEnabled();
  return m_endOffset;
}

double KvObject3dSolid::visualRepStart() const {
  assertReadEnabled();
  return m_visualRepStart;
}

double KvObject3dSolid::visualRepEnd() const {
  assertReadEnabled();
  return m_visualRepEnd;
}

const KvObject* KvObject3dSolid::objectData() const {
  assertReadEnabled();
  return m_objectData;
}

const AcDbRegion* KvObject3dSolid::region() const {
  assertReadEnabled();
  return m_region;
}

AcGeVector3d KvObject3dSolid::getDefaultRefVector() const {
  assertReadEnabled();
  return defaultLocalY(m_end - m_start);
}

// Turns the default vector about the bar axis by beta. A bar of no length gives no axis to turn
// about, so the default is returned as it is.
AcGeVector3d KvObject3dSolid::getRefVector() const {
  assertReadEnabled();
  AcGeVector3d ref = defaultLocalY(m_end - m_start);
  const AcGeVector3d dir = m_end - m_start;
  if (!dir.isZeroLength()) ref.rotateBy(m_beta, dir);
  return ref;
}

int KvObject3dSolid::showAxis() const {
  assertReadEnabled();
  return (m_flags & kShowAxis) != 0 ? 1 : 0;
}

int KvObject3dSolid::realTimeRebuild() const {
  assertReadEnabled();
  return (m_flags & kRealTime) != 0 ? 1 : 0;
}

bool KvObject3dSolid::rebuildPending() const {
  assertReadEnabled();
  return (m_flags & kPending) != 0;
}

const KvFuro& KvObject3dSolid::furos() const {
  assertReadEnabled();
  return m_furos;
}

const KvPlanoCorte& KvObject3dSolid::cortes() const {
  assertReadEnabled();
  return m_cortes;
}

// The setters drop the status of the rebuild: a solid without a profile simply keeps its body.
// When real-time rebuild is off, any number of changes leaves one mark, which
// enableRealTimeRebuild turns into a single rebuild.
void KvObject3dSolid::invalidateSolid() {
  if ((m_flags & kRealTime) != 0)
    rebuildSolid();
  else
    m_flags |= kPending;
}

void KvObject3dSolid::setStartPoint(const AcGePoint3d& p) {
  assertWriteEnabled();
  m_start = p;
  invalidateSolid();
}

void KvObject3dSolid::setEndPoint(const AcGePoint3d& p) {
  assertWriteEnabled();
  m_end = p;
  invalidateSolid();
}

void KvObject3dSolid::setStartEndPoint(const AcGePoint3d& start, AcGeVector3d v) {
  assertWriteEnabled();
  m_start = start;
  m_end = start + v;
  invalidateSolid();
}

void KvObject3dSolid::setBetaAngle(double beta) {
  assertWriteEnabled();
  m_beta = beta;
  invalidateSolid();
}

void KvObject3dSolid::setStartOffset(double d) {
  assertWriteEnabled();
  m_startOffset = d;
  invalidateSolid();
}

void KvObject3dSolid::setEndOffset(double d) {
  assertWriteEnabled();
  m_endOffset = d;
  invalidateSolid();
}

void KvObject3dSolid::setVisualRepStart(double fraction) {
  assertWriteEnabled();
  m_visualRepStart = fraction;
  invalidateSolid();
}

void KvObject3dSolid::setVisualRepEnd(double fraction) {
  assertWriteEnabled();
  m_visualRepEnd = fraction;
  invalidateSolid();
}

// Projects the point onto the axis, measures from the shifted start and divides by the body
// length. With a distance of 1000 and a start offset of 100 the length is 900, and a point 550
// along the bar gives t = 450 and the fraction 0.5. The length check avoids a division by zero.
// The overload taking a fraction stores the value and rebuilds.
void KvObject3dSolid::setVisualRepStart(const AcGePoint3d& p) {
  assertWriteEnabled();
  const AcGeVector3d dir = m_end - m_start;
  const double length = comprimento(0);
  const double t =
      dir.isZeroLength() ? 0.0 : (p - m_start).dotProduct(dir.normal()) - m_startOffset;
  setVisualRepStart(t < 0.0 || length == 0.0 ? 0.0 : t / length);
}

void KvObject3dSolid::setVisualRepEnd(const AcGePoint3d& p) {
  assertWriteEnabled();
  const AcGeVector3d dir = m_end - m_start;
  const double length = comprimento(0);
  const double t =
      dir.isZeroLength() ? 0.0 : (p - m_start).dotProduct(dir.normal()) - m_startOffset;
  setVisualRepEnd(t > length || length == 0.0 ? 1.0 : t / length);
}

// The inverse of getRefVector: finds the beta that turns the default vector onto the part of v
// normal to the bar. The angle is measured about the bar direction, so its sense matches the
// rotation made there. With no direction, the plain angle between the vectors is used.
Acad::ErrorStatus KvObject3dSolid::setRefVector(const AcGeVector3d& v) {
  assertWriteEnabled();
  if (v.isZeroLength()) return Acad::eNotApplicable;
  const AcGeVector3d dir = m_end - m_start;
  const AcGeVector3d projected = normalPart(v, dir);
  if (projected.isZeroLength()) return Acad::eNotApplicable;
  const AcGeVector3d ref = defaultLocalY(dir);
  setBetaAngle(dir.isZeroLength() ? ref.angleTo(projected) : ref.angleTo(projected, dir));
  return Acad::eOk;
}

const KvObject* KvObject3dSolid::setObjectData(const KvObject* p) {
  assertWriteEnabled();
  if (p == nullptr) {
    delete m_objectData;
    m_objectData = nullptr;
  } else if (p->isKindOf(KvObject::desc())) {
    // The copy is made before the old profile is deleted, so a failed clone leaves the solid
    // intact and p may even be the profile already attached.
    KvObject* copy = KvObject::cast(p->clone());
    if (copy == nullptr) return nullptr;
    delete m_objectData;
    m_objectData = copy;
    // Position, length and turn belong to the solid, so the copy is brought to a neutral state.
    // All of this has to come before rebuildRegion, which explodes the copy to get the outline.
    m_objectData->setVista(KvObject::Secao);
    m_objectData->setStartPoint(AcGePoint3d::kOrigin);
    m_objectData->setComprimento(1.0);
    m_objectData->setAngleSecao(0.0);
    m_objectData->setAngleVista(0.0);
    m_objectData->RemoveMods(15, -1);
    m_objectData->Gera_KvVector();
    rebuildRegion();
  }
  invalidateSolid();
  return m_objectData;
}

void KvObject3dSolid::setShowAxis(int on) {
  assertWriteEnabled();
  if (on != 0)
    m_flags |= kShowAxis;
  else
    m_flags &= ~kShowAxis;
}

// Switching off keeps a mark that is already set. Switching on rebuilds only if something changed
// in the meantime, and the mark is cleared before that rebuild.
void KvObject3dSolid::enableRealTimeRebuild(int on) {
  assertWriteEnabled();
  if (on == 0) {
    m_flags &= ~kRealTime;
    return;
  }
  if ((m_flags & kPending) != 0) {
    m_flags &= ~kPending;
    rebuildSolid();
  }
  m_flags |= kRealTime;
}

// Explodes the profile into curves, lets the host form regions from them and merges these into one
// section. The curves and the pieces belong to this method and are freed here, except the piece
// that becomes m_region.
Acad::ErrorStatus KvObject3dSolid::rebuildRegion() {
  assertWriteEnabled();
  if (m_objectData == nullptr) return eNoProfile;
  delete m_region;
  m_region = new (std::nothrow) AcDbRegion;
  if (m_region == nullptr) return Acad::eOutOfMemory;

  AcDbVoidPtrArray curves;
  static_cast<AcDbEntity*>(m_objectData)->explode(curves);
  dropSharedLines(curves);
  AcDbVoidPtrArray regions;
  const Acad::ErrorStatus es = AcDbRegion::createFromCurves(curves, regions);
  deleteEntities(curves);
  if (es != Acad::eOk) {
    deleteEntities(regions);
    return es;
  }
  // Largest first: the outer outline, then what may lie inside it.
  for (bool swapped = true; swapped;) {
    // The order matters below: an outline has to be in the region before a smaller piece can be
    // recognised as lying inside it.
    swapped = false;
    for (int i = 0; i + 1 < regions.length(); ++i) {
      if (areaOf(static_cast<AcDbRegion*>(regions[i])) <
          areaOf(static_cast<AcDbRegion*>(regions[i + 1]))) {
        regions.swap(i, i + 1);
        swapped = true;
      }
    }
  }
  const double tol = AcGeContext::gTol.equalPoint();
  for (int i = 0; i < regions.length(); ++i) {
    std::unique_ptr<AcDbRegion> piece(static_cast<AcDbRegion*>(regions[i]));
    // The host unites nothing into an empty region: the largest piece becomes the region.
    if (m_region->isNull()) {
      delete m_region;
      m_region = piece.release();
      continue;
    }
    // The union is tried on a clone, so m_region is still untouched when the piece turns out to be
    // a hole.
    std::unique_ptr<AcDbRegion> trial(AcDbRegion::cast(m_region->clone()));
    if (trial == nullptr) continue;
    // For an outline of 100 by 100 and an inner one of 80 by 80, the area is 10000 before and
    // after the union, so the inner piece is subtracted and 3600 remains. A piece beside the
    // outline raises the area, and the union is kept.
    const double before = areaOf(trial.get());
    // The union works on a copy of the piece, because the piece itself may still be needed for the
    // subtraction.
    std::unique_ptr<AcDbRegion> spare(AcDbRegion::cast(piece->clone()));
    trial->booleanOper(AcDb::kBoolUnite, spare.get());
    // A piece that adds no area lies inside: it is a hole.
    if (std::fabs(areaOf(trial.get()) - before) < tol) {
      m_region->booleanOper(AcDb::kBoolSubtract, piece.get());
    } else {
      delete m_region;
      m_region = trial.release();
    }
  }
  return Acad::eOk;
}

// The frame of the section: origin at the start point, y along the reference vector, and the third
// axis pointing back from the end to the start. A bar of no length has no direction and gets a
// plain shift to its start.
AcGeMatrix3d KvObject3dSolid::localFrame() const {
  AcGeMatrix3d frame;
  const AcGeVector3d dir = m_end - m_start;
  if (dir.isZeroLength()) return AcGeMatrix3d::translation(m_start.asVector());
  const AcGeVector3d z = dir.normal();
  const AcGeVector3d y = getRefVector();
  // With z reversed, z cross y as the x axis keeps the frame right-handed. For a bar along (1, 0,
  // 0) and a reference vector (0, 0, 1), x is (0, -1, 0) and the third axis is (-1, 0, 0).
  frame.setCoordSystem(m_start, z.crossProduct(y), y, -z);
  return frame;
}

void KvObject3dSolid::getEcs(AcGeMatrix3d& retVal) const {
  assertReadEnabled();
  retVal = localFrame();
}

// Works in the local frame, where the bar runs along negative z. With a body length of 920, a
// start offset of 50 and fractions 0.25 and 0.75, s is 280 and the extrusion -460, so the body
// lies between z = -280 and z = -740.
Acad::ErrorStatus KvObject3dSolid::buildBody() {
  const double length = comprimento(0);
  const double s = length * m_visualRepStart + m_startOffset;
  Acad::ErrorStatus es = extrude(m_region, -(length * (m_visualRepEnd - m_visualRepStart)), 0.0);
  if (es != Acad::eOk) return es;
  if (std::fabs(s) >= AcGeContext::gTol.equalPoint()) {
    // The base class is named on purpose: the override of this class would also move the end
    // points and start another rebuild.
    es = AcDb3dSolid::subTransformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, -s)));
    if (es != Acad::eOk) return es;
  }
  // Tools are applied while the body is still in the local frame, hence local 1. The shift above
  // has to come first, since the tools are placed from the start point and not from the visible
  // end of the body.
  for (int i = 0; i < m_furos.Qtd(); ++i) applyFuro(i, 1);
  for (int i = 0; i < m_cortes.Qtd(); ++i) applyCorte(i, 1);
  for (int i = 0; i < m_recortes.length(); ++i) applyRecorte(i, 1);
  return AcDb3dSolid::subTransformBy(localFrame());
}

Acad::ErrorStatus KvObject3dSolid::rebuildSolid() {
  assertWriteEnabled();
  if (m_objectData == nullptr) return eNoProfile;
  if (m_region == nullptr) return Acad::eNotApplicable;
  // The body as it is, to put back when a step fails.
  std::unique_ptr<AcDbDwgFiler> saved(acdbCreateMemoryFiler(AcDb::kCopyFiler));
  if (saved == nullptr) return Acad::eOutOfMemory;
  // Only the host part is saved and restored, so a failing build puts the body back without
  // touching the bar's own fields.
  Acad::ErrorStatus es = AcDb3dSolid::dwgOutFields(saved.get());
  if (es != Acad::eOk) return es;
  es = buildBody();
  if (es != Acad::eOk) {
    // The filer stands at its end after writing and must be rewound before it can be read.
    saved->seek(0, AcDb::kSeekFromStart);
    AcDb3dSolid::dwgInFields(saved.get());
  }
  return es;
}

// The report is made after a successful close, and only for a solid that belongs to a database; a
// temporary one does not hold the module.
Acad::ErrorStatus KvObject3dSolid::subClose() {
  const Acad::ErrorStatus es = AcDb3dSolid::subClose();
  // A drawing that holds a solid needs the module's class and code from now on.
  if (es == Acad::eOk && database() != nullptr) kvObject3dHeldByDrawing();
  return es;
}

Adesk::Boolean KvObject3dSolid::subWorldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  const Adesk::Boolean done = AcDb3dSolid::subWorldDraw(wd);
  // The axis is drawn here only if the host finished the body in this pass; otherwise
  // subViewportDraw draws it. It joins the two points themselves, without offsets or fractions.
  if (done && (m_flags & kShowAxis) != 0) {
    const AcGePoint3d points[2] = {m_start, m_end};
    wd->geometry().polyline(2, points, nullptr, -1);
  }
  return done;
}

void KvObject3dSolid::subViewportDraw(AcGiViewportDraw* vd) {
  assertReadEnabled();
  if ((m_flags & kShowAxis) != 0) {
    const AcGePoint3d points[2] = {m_start, m_end};
    vd->geometry().polyline(2, points, nullptr, -1);
  }
  AcDb3dSolid::subViewportDraw(vd);
}

void KvObject3dSolid::subList() const {
  assertReadEnabled();
  AcDb3dSolid::subList();
  acutPrintf(L"\n%s %f, %f, %f", L"Ponto inicial :", m_start.x, m_start.y, m_start.z);
  acutPrintf(L"\n%s %f, %f, %f", L"Ponto final   :", m_end.x, m_end.y, m_end.z);
  // This is the length with the offsets applied, so it can differ from the distance between the
  // two points listed above.
  acutPrintf(L"\nComprimento : %f", comprimento(0));
  acutPrintf(L"\nÂngulo Beta (rad): %f", m_beta);
  acutPrintf(L"\nÂngulo Beta (deg): %f", rad2sex(m_beta));
}

Acad::ErrorStatus KvObject3dSolid::subGetOsnapPoints(
    AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick, const AcGePoint3d& last,
    const AcGeMatrix3d& view, AcGePoint3dArray& points, AcDbIntArray& geomIds) const {
  assertReadEnabled();
  // The body's own snap points come first and its status is not passed on, so the axis points are
  // offered in any case.
  AcDb3dSolid::subGetOsnapPoints(mode, marker, pick, last, view, points, geomIds);
  if (mode == AcDb::kOsModeEnd) {
    points.append(m_start);
    points.append(m_end);
  } else if (mode == AcDb::kOsModeMid) {
    points.append(m_start + (m_end - m_start) / 2.0);
  }
  return Acad::eOk;
}

// Moves the host body first and gives up before touching the bar's data if that fails. Beta is
// then derived again, because the default reference vector depends on the direction and a rotation
// can change it.
Acad::ErrorStatus KvObject3dSolid::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDb3dSolid::subTransformBy(xform);
  if (es != Acad::eOk) return es;
  // The reference vector has to be read before the points move, as it is computed from them.
  AcGeVector3d ref = getRefVector();
  m_start.transformBy(xform);
  m_end.transformBy(xform);
  ref.transformBy(xform);
  // A successful setRefVector already rebuilds through setBetaAngle; the direct call covers the
  // case where it kept beta and returned early.
  if (setRefVector(ref) != Acad::eOk) invalidateSolid();
  return Acad::eOk;
}

// Files only the host part of the solid into memory and reads it into a plain AcDb3dSolid, so the
// result carries the body but no profile or bar data. The caller owns the appended entity.
Acad::ErrorStatus KvObject3dSolid::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  std::unique_ptr<AcDbDwgFiler> filer(acdbCreateMemoryFiler(AcDb::kDeepCloneFiler));
  if (filer == nullptr) return Acad::eOutOfMemory;
  Acad::ErrorStatus es = AcDb3dSolid::dwgOutFields(filer.get());
  if (es != Acad::eOk) return es;
  filer->seek(0, AcDb::kSeekFromStart);
  auto plain = std::make_unique<AcDb3dSolid>();
  if ((es = plain->dwgInFields(filer.get())) != Acad::eOk) return es;
  entitySet.append(plain.release());
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3dSolid::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&,
                                                    AcDbIntArray&) const {
  // The order is a contract with subMoveGripPointsAt: index 0 is the start and index 1 the end.
  assertReadEnabled();
  grips.append(m_start);
  grips.append(m_end);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3dSolid::subMoveGripPointsAt(const AcDbIntArray& indices,
                                                       const AcGeVector3d& offset) {
  assertWriteEnabled();
  // Both grips together mean a move of the whole bar, which goes through transformBy. A single
  // grip changes length and direction while beta stays, so the section follows the default vector
  // of the new direction.
  if (indices.contains(0) && indices.contains(1)) {
    transformBy(AcGeMatrix3d::translation(offset));
  } else if (indices.contains(0)) {
    m_start += offset;
  } else if (indices.contains(1)) {
    m_end += offset;
  }
  invalidateSolid();
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3dSolid::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  points.append(m_start);
  points.append(m_end);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3dSolid::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                          const AcGeVector3d& offset) {
  assertWriteEnabled();
  // An empty selection or a zero offset would cost a rebuild without changing anything. The
  // indices follow the order of subGetStretchPoints.
  if (indices.length() == 0 || offset.isZeroLength()) return Acad::eOk;
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == 0)
      m_start += offset;
    else if (indices[i] == 1)
      m_end += offset;
  }
  invalidateSolid();
  return Acad::eOk;
}

// The order of these writes is the file format, and dwgInFields has to read in the same order. A
// new field needs a higher kVersion and a version check in the reader.
Acad::ErrorStatus KvObject3dSolid::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDb3dSolid::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeUInt16(kVersion);
  filer->writePoint3d(m_start);
  filer->writePoint3d(m_end);
  filer->writeDouble(m_beta);
  filer->writeDouble(m_startOffset);
  filer->writeDouble(m_endOffset);
  // The class name tells the reader which profile class to create. An empty name stands for no
  // profile, and no profile record follows it.
  filer->writeString(m_objectData != nullptr ? m_objectData->isA()->name() : L"");
  if (m_objectData != nullptr && (es = m_objectData->dwgOutFields(filer)) != Acad::eOk) return es;
  if ((es = m_furos.dwgOutFields(filer)) != Acad::eOk) return es;
  if ((es = m_cortes.dwgOutFields(filer)) != Acad::eOk) return es;
  filer->writeDouble(m_visualRepStart);
  filer->writeDouble(m_visualRepEnd);
  filer->writeInt16(static_cast<Adesk::Int16>(m_recortes.length()));
  // The cope version is written only when copes follow; the reader makes the same test on the
  // count.
  if (m_recortes.length() > 0) filer->writeUInt16(kCopeVersion);
  for (int i = 0; i < m_recortes.length(); ++i)
    if ((es = m_recortes[i].dwgOutFields(filer)) != Acad::eOk) return es;
  return filer->filerStatus();
}

Acad::ErrorStatus KvObject3dSolid::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDb3dSolid::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  // A drawing read from a file holds the module as soon as its first solid is read. Other filers,
  // such as the memory filer used for copies, do not count here.
  if (filer->filerType() == AcDb::kFileFiler && database() != nullptr) kvObject3dHeldByDrawing();
  Adesk::UInt16 version = 0;
  if ((es = filer->readUInt16(&version)) != Acad::eOk) return es;
  // A record with a higher version has fields this code cannot place, so the host is asked to keep
  // it as a proxy.
  if (version == 0 || version > kVersion) return Acad::eMakeMeProxy;
  filer->readPoint3d(&m_start);
  filer->readPoint3d(&m_end);
  filer->readDouble(&m_beta);
  filer->readDouble(&m_startOffset);
  filer->readDouble(&m_endOffset);
  delete m_objectData;
  m_objectData = nullptr;
  AcString className;
  if ((es = filer->readString(className)) != Acad::eOk) return es;
  if (!className.isEmpty()) {
    AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(className.kwszPtr()));
    // The name comes from the record, so it is checked to be a profile class before an object is
    // created from it.
    if (cls != nullptr && cls->isDerivedFrom(KvObject::desc())) {
      m_objectData = KvObject::cast(cls->create());
      if (m_objectData != nullptr && (es = m_objectData->dwgInFields(filer)) != Acad::eOk)
        return es;
    }
  }
  if ((es = m_furos.dwgInFields(filer)) != Acad::eOk) return es;
  if ((es = m_cortes.dwgInFields(filer)) != Acad::eOk) return es;
  // Version 1 records have no fractions and leave the members as they are, which for a new object
  // is 0 to 1, the whole bar. Copes came with version 3.
  if (version >= 2) {
    filer->readDouble(&m_visualRepStart);
    filer->readDouble(&m_visualRepEnd);
  }
  m_recortes.Clear();
  if (version >= 3) {
    Adesk::Int16 copes = 0;
    if ((es = filer->readInt16(&copes)) != Acad::eOk) return es;
    Adesk::UInt16 copeVersion = 0;
    if (copes > 0 && (es = filer->readUInt16(&copeVersion)) != Acad::eOk) return es;
    for (int i = 0; i < copes; ++i) {
      KvObjectRecortePlane cope;
      if ((es = cope.dwgInFields(filer, copeVersion)) != Acad::eOk) return es;
      m_recortes.append(cope);
    }
  }
  if ((es = filer->filerStatus()) != Acad::eOk) return es;
  // The region comes from the profile read, so that the next change rebuilds the body.
  delete m_region;
  m_region = nullptr;
  // The body itself was read with the host part, so only the region is derived here and no rebuild
  // of the solid is started.
  if (m_objectData != nullptr) rebuildRegion();
  return Acad::eOk;
}
