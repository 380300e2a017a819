// Holes, cuts and copes of the bar solid: the lists that hold them and the tools that carve
// them out of the body.
#include <cmath>
#include <memory>

#include "KvObject3d18/solid/KvObject3dSolid.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRegion.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeVector2d.h"

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

// Projects p on the line through a and b and clamps the parameter to 0..1, so a point beyond an
// end is measured to that end. Coincident points give l2 = 0 and the distance to a. From (0, 0) to
// the segment (100, 20)-(100, 30), t is -2, clamped to 0, and the distance is about 101.98.
double distanceToSegment(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b) {
  const AcGeVector2d ab = b - a;
  const double l2 = ab.dotProduct(ab);
  double t = l2 > 0.0 ? (p - a).dotProduct(ab) / l2 : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return p.distanceTo(a + ab * t);
}

// Each region made from the closed outline; the caller deletes them.
void regionsOf(AcDbPolyline& outline, AcDbVoidPtrArray& regions) {
  AcDbVoidPtrArray curves;
  curves.append(&outline);
  // A failed call may still have left regions in the array. They are deleted and the array
  // emptied, so callers need to test only its length.
  if (AcDbRegion::createFromCurves(curves, regions) != Acad::eOk) {
    for (int i = 0; i < regions.length(); ++i) delete static_cast<AcDbEntity*>(regions[i]);
    regions.setLogicalLength(0);
  }
}

}  // namespace

// The drilling is done on a clone of the profile, so the new holes land in the clone's list and
// are then copied into m_furos. The profile itself stays undrilled.
Acad::ErrorStatus KvObject3dSolid::FurarSecao(const AcGePoint3d& point, const AcGeVector2d& dir,
                                              double diametro, double stretch, double angle, int n,
                                              int axis, int m) {
  assertWriteEnabled();
  if (m_objectData == nullptr) return eNoProfile;
  AcGePoint3d shifted = point;
  // The clone starts where the body starts, not at the bar's start point. With a start offset of
  // 100, a hole asked for at 500 is drilled at 400 and moved back to 500 before it is stored.
  shifted.z -= m_startOffset;
  std::unique_ptr<KvObject> work(KvObject::cast(m_objectData->clone()));
  if (work == nullptr) return Acad::eOutOfMemory;
  work->setComprimento(comprimento(0));
  const Acad::ErrorStatus es = work->FurarSecao(shifted, dir, diametro, stretch, angle, n, axis, m);
  // Marks where the new holes begin, so that real-time mode carves those alone and leaves the
  // holes already in the body. After a failed drilling the count is unchanged and the loop does
  // nothing.
  const int before = m_furos.Qtd();
  if (es == Acad::eOk) {
    KvFuro drilled;
    work->Furos(drilled, 1);
    drilled.moveFuros(m_startOffset);
    m_furos.Add(drilled);
  }
  if ((m_flags & kRealTime) == 0)
    invalidateSolid();
  else
    // A drilling through several passages adds a hole for each: every one is carved.
    for (int i = before; i < m_furos.Qtd(); ++i) applyFuro(i, 0);
  return es;
}

// The plane is kept in the bar's own frame: with local == 0 it arrives in world coordinates and is
// converted first. With extend, the offsets may grow so that the body reaches the plane at each
// corner of the section.
Acad::ErrorStatus KvObject3dSolid::AddCorte(const AcGePlane& plane, int extend, int local) {
  assertWriteEnabled();
  if (m_objectData == nullptr) return eNoProfile;
  AcGePlane cut = plane;
  if (local == 0) cut.transformBy(localFrame().inverse());
  if (extend != 0) {
    AcGePoint3d corners[4];
    m_objectData->GetExtremePoints(corners[0], corners[1], corners[2], corners[3], 0, 0);
    const AcGeVector3d normal = cut.normal();
    const double plain = comprimento(1);
    for (const AcGePoint3d& corner : corners) {
      // Along local Z onto the plane; a plane along the bar is never reached.
      if (std::fabs(normal.z) < 1e-12) continue;
      // Solves the plane equation for z on the line through this corner parallel to the bar. Local
      // Z runs against the bar, so -z is the distance from the start point.
      const double z = corner.z + normal.dotProduct(cut.pointOnPlane() - corner) / normal.z;
      // The offsets only ever lengthen the bar here: the start offset can drop and the end offset
      // can rise. A plane met at 1100 on a bar of 1000 sets the end offset to 100; one met at 900
      // changes nothing.
      if (-z < m_startOffset) m_startOffset = -z;
      if (m_endOffset + plain < -z) m_endOffset = -z - plain;
    }
  }
  m_cortes.Add(cut, cut.pointOnPlane() + cut.normal());
  invalidateSolid();
  return Acad::eOk;
}

// Orders the points so that the side to remove lies to the left of the path, because the stored
// cope has no field for the side point. The point count is checked before the profile, so a short
// outline gives eInvalidIndex either way.
Acad::ErrorStatus KvObject3dSolid::AddRecorte(double angle, const AcGePoint2dArray& points,
                                              const AcGePoint2d& side) {
  assertWriteEnabled();
  if (points.length() < 2) return Acad::eInvalidIndex;
  if (m_objectData == nullptr) return eNoProfile;
  KvObjectRecortePlane cope;
  cope.angle = angle;
  cope.points = points;
  int nearest = 0;
  double best = -1.0;
  for (int i = 0; i + 1 < points.length(); ++i) {
    const double d = distanceToSegment(side, points[i], points[i + 1]);
    if (best < 0.0 || d < best) {
      best = d;
      nearest = i;
    }
  }
  AcGeVector2d left = points[nearest + 1] - points[nearest];
  left.rotateBy(kHalfPi);
  // For (0, 20), (100, 20), (100, 30) and side (0, 0), the first segment is nearest, left is (0,
  // 100) and the product is -2000, so the points are reversed. A side point exactly on the line
  // gives 0 and keeps the order.
  if ((side - points[nearest]).dotProduct(left) < 0.0) cope.points.reverse();
  return AddRecorte(cope);
}

// Takes the cope as it stands: its points must already run with the removed side on their left.
Acad::ErrorStatus KvObject3dSolid::AddRecorte(const KvObjectRecortePlane& cope) {
  assertWriteEnabled();
  if (m_objectData == nullptr) return eNoProfile;
  m_recortes.append(cope);
  invalidateSolid();
  return Acad::eOk;
}

// Carved material cannot be put back by a boolean, so emptying the list has to be followed by a
// rebuild. The same holds for cuts and copes.
void KvObject3dSolid::removeFuros() {
  assertWriteEnabled();
  m_furos.Clear();
  invalidateSolid();
}

void KvObject3dSolid::removeCortes() {
  assertWriteEnabled();
  m_cortes.Clear();
  invalidateSolid();
}

void KvObject3dSolid::removeRecortes() {
  assertWriteEnabled();
  m_recortes.Clear();
  invalidateSolid();
}

int KvObject3dSolid::recorteLenght() const {
  assertReadEnabled();
  return m_recortes.length();
}

// The side point is worked out again, one unit to the left of the first segment at its start,
// relying on the order set by AddRecorte. For (100, 30), (100, 20), (0, 20) it is (101, 30). On
// failure the output arguments are left untouched.
Acad::ErrorStatus KvObject3dSolid::getDadosRecorte(double& angle, AcGePoint2dArray& points,
                                                   AcGePoint2d& side, int index) const {
  assertReadEnabled();
  const Node<KvObjectRecortePlane>* node = m_recortes.getNode(index);
  if (node == nullptr || node->element->points.length() < 2) return Acad::eInvalidIndex;
  const KvObjectRecortePlane& cope = *node->element;
  angle = cope.angle;
  points = cope.points;
  AcGeVector2d left = (cope.points[1] - cope.points[0]).normal();
  left.rotateBy(kHalfPi);
  side = cope.points[0] + left;
  return Acad::eOk;
}

// Returns 1 when the hole exists in the list, whether or not its tool could be built, and 0 for an
// index without a node.
int KvObject3dSolid::applyFuro(int index, int local) {
  const NoFuro* hole = m_furos.getNode(index);
  if (hole == nullptr) return 0;
  applyFuro(*hole, local);
  return 1;
}

int KvObject3dSolid::applyCorte(int index, int local) {
  // The range is tested before the cast to 16 bits, which would turn a negative index into a large
  // one.
  if (index < 0 || index >= m_cortes.Qtd()) return 0;
  applyCorte(m_cortes.GetNo(static_cast<Adesk::UInt16>(index)), local);
  return 1;
}

int KvObject3dSolid::applyRecorte(int index, int local) {
  const Node<KvObjectRecortePlane>* node = m_recortes.getNode(index);
  if (node == nullptr) return 0;
  applyRecorte(*node->element, local);
  return 1;
}

// Builds the tool along its own Z from 0 down to -len, then places it with Z against the drilling
// direction, so it runs from ini towards fim.
void KvObject3dSolid::applyFuro(const NoFuro& hole, int local) {
  const AcGeVector3d axis = hole.fim - hole.ini;
  const double len = axis.length();
  const double d = hole.diametro;
  const double s = hole.stretch;
  if (len <= 0.0 || d <= 0.0) return;
  AcDb3dSolid tool;
  // stretch is the overall length of a slot, and one no longer than the diameter gives a round
  // hole. For 18 and 30, half is 6: the end arcs have radius 9 about -6 and 6, which makes 30 in
  // all.
  if (d < s) {
    const double half = (s - d) / 2;
    AcDbPolyline oblong;
    // A bulge of 1 is a half circle. The last vertex repeats the first because the polyline is not
    // flagged as closed.
    oblong.addVertexAt(0, AcGePoint2d(-half, d / 2), 1.0);
    oblong.addVertexAt(1, AcGePoint2d(-half, -d / 2));
    oblong.addVertexAt(2, AcGePoint2d(half, -d / 2), 1.0);
    oblong.addVertexAt(3, AcGePoint2d(half, d / 2));
    oblong.addVertexAt(4, AcGePoint2d(-half, d / 2));
    AcDbVoidPtrArray regions;
    regionsOf(oblong, regions);
    if (regions.length() == 0) return;
    tool.extrude(static_cast<AcDbRegion*>(regions[0]), -len, 0.0);
    for (int i = 0; i < regions.length(); ++i) delete static_cast<AcDbEntity*>(regions[i]);
  } else {
    if (tool.createFrustum(len, d / 2, d / 2, d / 2) != Acad::eOk) return;
    tool.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, -len / 2)));
  }
  // The status of extrude is not looked at above, so a slot that failed to extrude is caught here.
  if (tool.isNull()) return;
  const AcGeVector3d z = -axis.normal();
  // The slot's long side starts along the bar and is turned about the hole's axis by its angle.
  AcGeVector3d x = AcGeVector3d::kZAxis;
  x.rotateBy(hole.angle, axis);
  // A hole along world Z has no turn of its own to take.
  if (x.isParallelTo(z)) x = z.perpVector();
  // Drops the part of x along z, so that the axes are perpendicular even for a hole slanted to the
  // bar.
  x = (x - z * x.dotProduct(z)).normal();
  // Hole positions count z along the bar, while local Z runs against it, hence the negated z of
  // the origin.
  AcGeMatrix3d placement;
  placement.setCoordSystem(AcGePoint3d(hole.ini.x, hole.ini.y, -hole.ini.z), x, x.crossProduct(z),
                           z);
  if (local == 0) placement = localFrame() * placement;
  tool.transformBy(placement);
  booleanOper(AcDb::kBoolSubtract, &tool);
}

void KvObject3dSolid::applyCorte(const NoPlano& cut, int local) {
  AcGePlane plane = cut.plane;
  if (local == 0) plane.transformBy(localFrame());
  AcDb3dSolid* rest = nullptr;
  // The positive half stays in this solid. With kFalse the other half is not handed back, so rest
  // stays null and deleting it does nothing.
  getSlice(plane, Adesk::kFalse, rest);
  delete rest;
}

void KvObject3dSolid::applyRecorte(const KvObjectRecortePlane& cope, int local) {
  const AcGePoint2dArray& p = cope.points;
  const int n = p.length();
  if (n < 2) return;
  const double length = comprimento(0);
  // The end segments are lengthened by the bar's length, so that the open ends of the outline run
  // out of the body before they are joined.
  const AcGeVector2d e1 = (p[0] - p[1]).normal() * length;
  const AcGeVector2d e2 = (p[n - 1] - p[n - 2]).normal() * length;
  AcGePoint2dArray outline;
  outline.append(p[0] + e1);
  for (int i = 1; i + 1 < n; ++i) outline.append(p[i]);
  outline.append(p[n - 1] + e2);
  // Ends leaving on opposite sides of the axis: closed round the far side.
  if (e1.y * e2.y < -1e-6) {
    // Closing towards the left of the path keeps to the order of the points: a path going up, with
    // e1.y < 0, closes towards -X. For (50, -200), (50, 200) that removes everything before 50.
    const AcGeVector2d sx = e1.y < 0 ? -AcGeVector2d::kXAxis : AcGeVector2d::kXAxis;
    outline.append(p[n - 1] + e2 + sx * (2 * length));
    outline.append(p[0] + e1 + sx * (2 * length));
  }
  outline.append(outline[0]);
  AcDbPolyline polyline;
  for (int i = 0; i < outline.length(); ++i)
    polyline.addVertexAt(static_cast<unsigned int>(i), outline[i]);
  // The quarter turn about Y is applied first and takes the outline's x to local -Z, along the
  // bar, leaving its y across the section. The cope's angle then turns it about the bar.
  AcGeMatrix3d place =
      AcGeMatrix3d::rotation(cope.angle, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin) *
      AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kYAxis, AcGePoint3d::kOrigin);
  if (local == 0) place = localFrame() * place;
  polyline.transformBy(place);
  AcDbVoidPtrArray regions;
  regionsOf(polyline, regions);
  for (int i = 0; i < regions.length(); ++i) {
    // Takes ownership, so that the region is also freed when a continue skips the rest.
    std::unique_ptr<AcDbRegion> region(static_cast<AcDbRegion*>(regions[i]));
    AcGeVector3d normal;
    if (region->getNormal(normal) != Acad::eOk) continue;
    AcDb3dSolid tool;
    if (tool.extrude(region.get(), 10000, 0.0) != Acad::eOk) continue;
    // The extrusion starts at the outline's plane; moving it back by half its 10000 makes it reach
    // 5000 to each side of the bar's axis.
    tool.transformBy(AcGeMatrix3d::translation(normal.normal() * -5000.0));
    booleanOper(AcDb::kBoolSubtract, &tool);
  }
}
