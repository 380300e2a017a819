/*
 * Builds a stud from a foot point, a direction and four sizes. The setters only store values;
 * subClose calls regenSolid, which has createRegion draw the half-section in the frame from
 * matrixModified, makes a region of it and revolves that about the axis. A move rebuilds at once
 * instead of waiting for the close. The end point works both ways: it goes in as a direction and
 * comes out of a rebuild as the top of the head.
 */
#include "KvObject3d18/stud/KvStudBolts3d.h"

#include <memory>

#include "KvObject3d18/frame/src/KvObject3dModule.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbLine.h"
#include "db/AcDbRegion.h"

ACRX_DXF_DEFINE_MEMBERS(KvStudBolts3d, AcDb3dSolid, 29, 6, 0, KVSTUDBOLTS3D, SAMP2)

namespace {

// Frees entities that belong to no drawing and empties the array, so that no dangling pointer
// stays in it.
void deleteEntities(AcDbVoidPtrArray& entities) {
  for (int i = 0; i < entities.length(); ++i) delete static_cast<AcDbEntity*>(entities[i]);
  entities.setLogicalLength(0);
}

}  // namespace

KvStudBolts3d::KvStudBolts3d() = default;

KvStudBolts3d::KvStudBolts3d(AcGePoint3d start, AcGePoint3d end, double baseHeight,
                             double baseDiameter, double headDiameter, double headThickness)
    : m_baseHeight(baseHeight),
      m_baseDiameter(baseDiameter),
      m_headDiameter(headDiameter),
      m_headThickness(headThickness),
      m_start(start),
      m_end(end) {}

KvStudBolts3d::~KvStudBolts3d() = default;

void KvStudBolts3d::setBaseHeight(double v) {
  // Besides checking the open mode, this marks the object as modified, which is what subClose
  // looks for before it rebuilds; the other setters rely on it too.
  assertWriteEnabled();
  m_baseHeight = v;
}

void KvStudBolts3d::setBaseDiameter(double v) {
  assertWriteEnabled();
  m_baseDiameter = v;
}

void KvStudBolts3d::setHeadDiameter(double v) {
  assertWriteEnabled();
  m_headDiameter = v;
}

void KvStudBolts3d::setHeadThickness(double v) {
  assertWriteEnabled();
  m_headThickness = v;
}

void KvStudBolts3d::setStartPoint(AcGePoint3d p) {
  assertWriteEnabled();
  // The end point stays where it was, so moving the foot alone also turns the axis.
  m_start = p;
}

// Only the direction from the start counts: with start 0,0,0, end 10,0,0, height 50 and head 10,
// the next rebuild puts the end at 60,0,0.
void KvStudBolts3d::setEndPoint(AcGePoint3d p) {
  assertWriteEnabled();
  m_end = p;
}

void KvStudBolts3d::getDimensoes(double& baseHeight, double& baseDiameter, double& headDiameter,
                                 double& headThickness) const {
  assertReadEnabled();
  baseHeight = m_baseHeight;
  baseDiameter = m_baseDiameter;
  headDiameter = m_headDiameter;
  headThickness = m_headThickness;
}

AcGePoint3d KvStudBolts3d::startPoint() const {
  assertReadEnabled();
  return m_start;
}

AcGePoint3d KvStudBolts3d::endPoint() const {
  assertReadEnabled();
  return m_end;
}

AcGeVector3d KvStudBolts3d::direction() const {
  assertReadEnabled();
  // Not a unit vector: after a rebuild its length is base height plus head thickness.
  return m_end - m_start;
}

void KvStudBolts3d::matrixModified(AcGeMatrix3d& m) const {
  const AcGeVector3d d = (m_end - m_start).normal();
  AcGeVector3d z = d.crossProduct(AcGeVector3d::kYAxis);
  // Both vectors have length 1, so this length is the sine of the angle to world Y; near zero, in
  // either sense, the cross product gives no usable axis.
  if (z.length() < 0.00001)
    z = AcGeVector3d::kZAxis;
  else
    z.normalize();
  // The three axes are left-handed: a stud along X gets z = +Z and y = -Y. The body is not
  // affected, since a full turn covers both sides of the axis.
  const AcGeVector3d y = d.crossProduct(z).normal();
  m.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                       AcGeVector3d::kZAxis, m_start, d, y, z);
}

void KvStudBolts3d::createRegion(AcDbVoidPtrArray& curves) {
  AcGeMatrix3d frame;
  matrixModified(frame);
  const double bh = m_baseHeight, bd = m_baseDiameter, hd = m_headDiameter, ht = m_headThickness;
  // Local X runs along the axis and Y is a radius, hence the halved diameters. Sizes 50, 19, 32,
  // 10 give (60,0), (60,16), (50,16), (50,9.5) and (0,9.5).
  AcGePoint3d e(bh + ht, 0, 0), p1(bh + ht, hd / 2, 0), p2(bh, hd / 2, 0), p3(bh, bd / 2, 0),
      p4(0, bd / 2, 0);
  for (AcGePoint3d* p : {&e, &p1, &p2, &p3, &p4}) p->transformBy(frame);
  // Set only after the frame was taken from the old end point; with a positive total length the
  // direction stays the same and repeated rebuilds agree.
  m_end = e;
  curves.append(new AcDbLine(m_start, m_end));
  curves.append(new AcDbLine(m_end, p1));
  curves.append(new AcDbLine(p1, p2));
  curves.append(new AcDbLine(p2, p3));
  curves.append(new AcDbLine(p3, p4));
  curves.append(new AcDbLine(p4, m_start));
}

int KvStudBolts3d::regenSolid() {
  assertWriteEnabled();
  // A stud without a length has no axis to turn about.
  if ((m_end - m_start).isZeroLength()) return 0;
  AcDbVoidPtrArray curves;
  createRegion(curves);
  AcDbVoidPtrArray regions;
  const Acad::ErrorStatus es = AcDbRegion::createFromCurves(curves, regions);
  // The region has its own geometry, so the lines can go whether or not it was made.
  deleteEntities(curves);
  if (es != Acad::eOk || regions.length() == 0) {
    deleteEntities(regions);
    return 0;
  }
  // The axis uses the end point createRegion has just moved; the angle is a full turn in radians.
  const Acad::ErrorStatus turned =
      revolve(static_cast<AcDbRegion*>(regions[0]), m_start, m_end - m_start, 6.283185307179586);
  deleteEntities(regions);
  return turned == Acad::eOk ? 1 : 0;
}

Adesk::Boolean KvStudBolts3d::subWorldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  return AcDb3dSolid::subWorldDraw(wd);
}

Acad::ErrorStatus KvStudBolts3d::subClose() {
  const Acad::ErrorStatus es = AcDb3dSolid::subClose();
  if (es != Acad::eOk) return es;
  if (database() != nullptr) kvObject3dHeldByDrawing();
  // An object open for read or left unchanged skips the rebuild, which needs write access.
  if (isWriteEnabled() && (isModified() || isNewObject()) && regenSolid() == 0)
    return Acad::eNotApplicable;
  return Acad::eOk;
}

Acad::ErrorStatus KvStudBolts3d::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  // Only place and direction come from the matrix; the size is built again from the four stored
  // dimensions.
  m_start.transformBy(xform);
  m_end.transformBy(xform);
  regenSolid();
  return Acad::eOk;
}

Acad::ErrorStatus KvStudBolts3d::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&,
                                                  AcDbIntArray&) const {
  assertReadEnabled();
  grips.append(m_start);
  return Acad::eOk;
}

Acad::ErrorStatus KvStudBolts3d::subMoveGripPointsAt(const AcDbIntArray&,
                                                     const AcGeVector3d& offset) {
  assertWriteEnabled();
  // With a single grip the indices say nothing more; the move passes through subTransformBy and so
  // rebuilds the body.
  transformBy(AcGeMatrix3d::translation(offset));
  return Acad::eOk;
}

Acad::ErrorStatus KvStudBolts3d::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  const Acad::ErrorStatus es = AcDb3dSolid::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // dwgInFields reads these six values in the same order and without tags, so both must change
  // together.
  filer->writeDouble(m_baseHeight);
  filer->writeDouble(m_baseDiameter);
  filer->writeDouble(m_headDiameter);
  filer->writeDouble(m_headThickness);
  filer->writePoint3d(m_start);
  filer->writePoint3d(m_end);
  return filer->filerStatus();
}

Acad::ErrorStatus KvStudBolts3d::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  // The base class reads its own part first, as it was written first; no rebuild is done here.
  const Acad::ErrorStatus es = AcDb3dSolid::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  if (filer->filerType() == AcDb::kFileFiler && database() != nullptr) kvObject3dHeldByDrawing();
  filer->readDouble(&m_baseHeight);
  filer->readDouble(&m_baseDiameter);
  filer->readDouble(&m_headDiameter);
  filer->readDouble(&m_headThickness);
  filer->readPoint3d(&m_start);
  filer->readPoint3d(&m_end);
  return filer->filerStatus();
}
