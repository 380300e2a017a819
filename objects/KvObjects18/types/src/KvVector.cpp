// Vertex vector: construction, geometry and records.
#include "types/KvVector.h"

#include <cmath>

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "drawing/KvGeomUtils.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/acut.h"

// The view lists are rebuilt at every regeneration: they keep their nodes only for a plain value.
static_assert(std::is_trivially_copyable_v<KvVector>);
// Compiles the members of the KvObjectArray template for KvVector in this translation unit, so
// other units can link to them without instantiating them again.
template class KvObjectArray<KvVector>;

namespace {

const wchar_t* const kDxfReadError = L"\nKV_MorIX erro ao ler DXF.";

// Angle in radians of the direction from one point to the other, seen in plan. planDirection is
// its inverse, and setArc relies on the pair to go from a point to an angle and back to a
// direction.
double planAngle(const AcGePoint3d& from, const AcGePoint3d& to) {
  const ads_point a = {from.x, from.y, from.z};
  const ads_point b = {to.x, to.y, to.z};
  return acutAngle(a, b);
}

AcGePoint3d midpointOf(const AcGePoint3d& a, const AcGePoint3d& b) {
  return AcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

// A unit vector with no z part, so multiplying it by a length gives a displacement of that length
// which keeps the elevation of the starting point.
AcGeVector3d planDirection(double angle) {
  return AcGeVector3d(std::cos(angle), std::sin(angle), 0.0);
}

}  // namespace

KvVector::KvVector() = default;

KvVector::KvVector(const AcGePoint3d& start, const AcGePoint3d& end, KvVectorType type) {
  setLine(start, end, type);
}

// The end follows from angle and length: from (1, 2, 3) with angle 0 and length 10 it is (11, 2,
// 3). The given angle and length are stored as passed rather than measured again from the points.
KvVector::KvVector(const AcGePoint3d& start, double angle, double length, KvVectorType type) {
  m_startPoint = start;
  m_endPoint = start + planDirection(angle) * length;
  m_midPoint = midpointOf(m_startPoint, m_endPoint);
  m_angle = angle;
  m_length = length;
  m_type = type;
}

// Takes the mid point as given instead of halving the chord, so it may lie off the line from start
// to end. The angle and length are still those of the straight chord.
KvVector::KvVector(const AcGePoint3d& start, const AcGePoint3d& mid, const AcGePoint3d& end,
                   KvVectorType type) {
  m_startPoint = start;
  m_midPoint = mid;
  m_endPoint = end;
  m_angle = planAngle(start, end);
  m_length = start.distanceTo(end);
  m_type = type;
}

KvVector::KvVector(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& side,
                   double radius) {
  setArc(start, end, side, radius);
}

KvVector::KvVector(const AcGePoint3d& centre, double radius) { set(centre, radius); }

// Stores a hole by its centre only. The start and end points, the angle and the length are not
// assigned here, and the unnamed last argument is not read.
KvVector::KvVector(const AcGePoint3d& centre, double radius, double folga, double value3,
                   KvVectorType type, KvVectorFlag flag, int) {
  m_midPoint = centre;
  m_radius = radius;
  m_folga = folga;
  m_value3 = value3;
  m_type = type;
  m_flag = flag;
}

KvVector::KvVector(const AcGePoint3d& centre, double radius, double folga, double value3,
                   KvVectorType type, KvVectorFlag flag, double angle, double length, int) {
  // The centre is the middle of the segment, so half the length goes to each side: angle 0 and
  // length 10 around the origin run from (-5, 0) to (5, 0).
  const AcGeVector3d half = planDirection(angle) * (length / 2.0);
  m_startPoint = centre - half;
  m_midPoint = centre;
  m_endPoint = centre + half;
  m_angle = angle;
  m_length = length;
  m_radius = radius;
  m_folga = folga;
  m_value3 = value3;
  m_type = type;
  m_flag = flag;
}

// Run first by the set overloads, so that a reused vector does not carry these values over from
// its previous content. The radius, m_flag and m_typeEx are not reset here, and -1 is also the
// m_indexFur that dwgInFields gives to records without one.
void KvVector::clearSetFields() {
  m_hidden = 0;
  m_indexFur = -1;
  m_folga = 0.0;
  m_value3 = 0.0;
}

// Keeps the derived fields in step with the two ends: mid point, plan angle and length are all
// computed here. The length is the full 3D distance, while the angle ignores the difference in z.
void KvVector::setLine(const AcGePoint3d& start, const AcGePoint3d& end, KvVectorType type) {
  m_startPoint = start;
  m_endPoint = end;
  m_midPoint = midpointOf(start, end);
  m_angle = planAngle(start, end);
  m_length = start.distanceTo(end);
  m_type = type;
}

void KvVector::setArc(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& side,
                      double radius) {
  // The two centres lie on the perpendicular bisector of the chord (in the plane of the start).
  const double dx = end.x - start.x;
  const double dy = end.y - start.y;
  const double chord = std::sqrt(dx * dx + dy * dy);
  const double half = chord / 2.0;
  // Pythagoras on half the chord gives the distance from chord to centre: a chord of 8 and a
  // radius of 5 give h = 3. When the radius is shorter than half the chord no such circle exists;
  // h is then 0 and the centre falls on the middle of the chord.
  const double h2 = radius * radius - half * half;
  const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
  const AcGePoint3d m((start.x + end.x) / 2.0, (start.y + end.y) / 2.0, start.z);
  AcGeVector3d perp(0.0, 0.0, 0.0);
  // Equal ends in plan have no perpendicular, so perp stays zero, which avoids a division by zero
  // and puts both centres on the common point.
  if (chord > 0.0) perp.set(-dy / chord, dx / chord, 0.0);
  const AcGePoint3d c1 = m + perp * h;
  const AcGePoint3d c2 = m - perp * h;
  // The centre lies away from the side the arc bulges to.
  const AcGePoint3d centre = toEqualSide(start, end, c1, side) ? c2 : c1;
  // The mid point is where the ray from the centre through side meets the circle, so it need not
  // be halfway along the arc. For (0, 0) to (8, 0) with radius 5 and side (4, 3), the centre is
  // (4, -3), the angle is a right angle and the mid point is (4, 2).
  const double a = planAngle(centre, side);
  m_startPoint = start;
  m_endPoint = end;
  m_midPoint = centre + planDirection(a) * radius;
  m_type = kKvArc;
  m_radius = radius;
}

// Passes the current type on, so new ends can be given without turning a hidden edge, for example,
// into another kind of vector.
void KvVector::set(const AcGePoint3d& start, const AcGePoint3d& end) { set(start, end, m_type); }

void KvVector::set(const AcGePoint3d& start, const AcGePoint3d& end, KvVectorType type) {
  clearSetFields();
  setLine(start, end, type);
}

void KvVector::set(const AcGePoint3d& start, double angle, double length, KvVectorType type) {
  clearSetFields();
  m_startPoint = start;
  m_endPoint = start + planDirection(angle) * length;
  m_midPoint = midpointOf(m_startPoint, m_endPoint);
  m_angle = angle;
  m_length = length;
  m_type = type;
}

void KvVector::set(const AcGePoint3d& start, const AcGePoint3d& mid, const AcGePoint3d& end,
                   KvVectorType type) {
  clearSetFields();
  m_startPoint = start;
  m_midPoint = mid;
  m_endPoint = end;
  m_angle = planAngle(start, end);
  m_length = start.distanceTo(end);
  m_type = type;
}

void KvVector::set(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& side,
                   double radius) {
  clearSetFields();
  setArc(start, end, side, radius);
}

// The mid point field holds the centre of a circle, which is where centerPoint looks for it. The
// length field holds the radius, not the circumference; len computes that for round shapes.
void KvVector::set(const AcGePoint3d& centre, double radius) {
  clearSetFields();
  m_type = kKvCircle;
  m_midPoint = centre;
  m_length = radius;
  m_radius = radius;
}

// The type parameter has no name and no effect: the vector becomes kKvHoleFace whatever is passed.
// The constructor that takes similar arguments stores the type it is given.
void KvVector::set(const AcGePoint3d& centre, double radius, double folga, double value3,
                   KvVectorType, KvVectorFlag flag) {
  clearSetFields();
  m_midPoint = centre;
  m_radius = radius;
  m_folga = folga;
  m_value3 = value3;
  m_flag = flag;
  m_type = kKvHoleFace;
}

void KvVector::setStartPoint(const AcGePoint3d& p) {
  m_startPoint = p;
  m_length = m_startPoint.distanceTo(m_endPoint);
  m_angle = planAngle(m_startPoint, m_endPoint);
  m_midPoint = midpointOf(m_startPoint, m_endPoint);
}

void KvVector::setEndPoint(const AcGePoint3d& p) {
  m_endPoint = p;
  m_length = m_startPoint.distanceTo(m_endPoint);
  m_angle = planAngle(m_startPoint, m_endPoint);
  m_midPoint = midpointOf(m_startPoint, m_endPoint);
}

// An arc is measured along the curve through its three points. Equal ends answer 0 before the arc
// is built, because three points with two of them equal do not define a circle. Circles and hole
// faces answer 2 * pi * radius only when flagged kKvRoundHole, so a radius of 10 gives about
// 62.83; the other vectors answer the stored length.
double KvVector::len() const {
  if (m_type == kKvArc) {
    if (m_startPoint.isEqualTo(m_endPoint)) return 0.0;
    return AcGeCircArc3d(m_startPoint, m_midPoint, m_endPoint).length();
  }
  if ((m_type == kKvCircle || m_type == kKvHoleFace) && m_flag == kKvRoundHole)
    return 6.283185307179586 * m_radius;
  return m_length;
}

// An arc does not store its centre, so it is computed again from the three points. The other types
// answer the mid point, which is the centre for circles and holes and the middle for a line set by
// its two ends.
AcGePoint3d KvVector::centerPoint() const {
  if (m_type == kKvArc) return AcGeCircArc3d(m_startPoint, m_midPoint, m_endPoint).center();
  return m_midPoint;
}

Acad::ErrorStatus KvVector::transformBy(const AcGeMatrix3d& m) {
  m_startPoint.transformBy(m);
  m_midPoint.transformBy(m);
  m_endPoint.transformBy(m);
  // The angle and length are measured again from the moved points, since a rotation or a scale
  // changes them.
  m_angle = planAngle(m_startPoint, m_endPoint);
  m_length = m_startPoint.distanceTo(m_endPoint);
  // The radius and folga of a hole face are plain numbers that moving the points does not affect,
  // so they take the scale of the matrix explicitly: a scale of 2 turns a radius of 9 into 18.
  if (m_type == kKvHoleFace) {
    const double s = m.scale();
    m_radius *= s;
    m_folga *= s;
  }
  return Acad::eOk;
}

// Works on the five straight types listed and answers 0, changing nothing, for the others.
// keepStart chooses the fixed end: for (0, 0) to (4, 0) and x = 10, a nonzero value moves the end
// to (10, 0), while zero moves the start to (-6, 0).
int KvVector::setLength(double x, int keepStart) {
  switch (m_type) {
    case kKvAxisLine:
    case kKvHiddenEdge:
    case kKvVisibleEdge:
    case kKvHoleAxis:
    case kKvBarAxis:
      break;
    default:
      return 0;
  }
  AcGeVector3d dir = m_endPoint - m_startPoint;
  // A vector with no length has no direction to extend along, and normalizing it would be
  // meaningless.
  if (dir.length() == 0.0) return 0;
  dir.normalize();
  if (keepStart)
    m_endPoint = m_startPoint + dir * x;
  else
    m_startPoint = m_endPoint - dir * x;
  return 1;
}

void KvVector::invert() {
  const AcGePoint3d t = m_startPoint;
  m_startPoint = m_endPoint;
  m_endPoint = t;
}

// Tries the four pairings of ends, so the direction in which either vector was drawn does not
// matter. Mid points are not compared: two vectors that only cross are not connected.
int KvVector::isConnectedTo(const KvVector& other, const AcGeTol& tol) const {
  return m_startPoint.isEqualTo(other.m_startPoint, tol) ||
                 m_startPoint.isEqualTo(other.m_endPoint, tol) ||
                 m_endPoint.isEqualTo(other.m_startPoint, tol) ||
                 m_endPoint.isEqualTo(other.m_endPoint, tol)
             ? 1
             : 0;
}

// Gives the corners of the square around a round hole, at z = 0, in the order low-left, high-left,
// low-right, high-right. For another m_flag the four points are the origin.
void KvVector::GetLimitsFuro(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                             AcGePoint3d& p4) const {
  if (m_flag != kKvRoundHole) {
    p1 = p2 = p3 = p4 = AcGePoint3d::kOrigin;
    return;
  }
  const double pi = 3.141592653589793;
  // The corners lie on the diagonals, radius times the square root of 2 from the centre. A radius
  // of 10 around the origin gives d of about 14.14, and its cosine at 45 degrees brings the sides
  // back to -10 and 10.
  const double d = m_radius * 1.414213562373095;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int k = 0; k < 4; ++k) {
    const double t = pi / 4.0 + k * pi / 2.0;
    const double x = m_midPoint.x + d * std::cos(t);
    const double y = m_midPoint.y + d * std::sin(t);
    // The first corner sets all four limits, so the zeros they start with do not count as a
    // corner.
    if (k == 0 || x < minX) minX = x;
    if (k == 0 || x > maxX) maxX = x;
    if (k == 0 || y < minY) minY = y;
    if (k == 0 || y > maxY) maxY = y;
  }
  p1.set(minX, minY, 0.0);
  p2.set(minX, maxY, 0.0);
  p3.set(maxX, minY, 0.0);
  p4.set(maxX, maxY, 0.0);
}

// Returns a new entity that nothing here keeps, so the caller has to delete it or hand it over.
// The answer is null for types with no drawn counterpart here, hole faces among them, and for an
// arc that cannot be converted.
AcDbEntity* KvVector::getAcDbEntity() const {
  switch (m_type) {
    case kKvAxisLine:
    case kKvHiddenEdge:
    case kKvVisibleEdge:
      return new AcDbLine(m_startPoint, m_endPoint);
    case kKvArc: {
      const AcGeCircArc3d g(m_startPoint, m_midPoint, m_endPoint);
      AcDbArc* arc = new AcDbArc();
      if (kvGeToDbArc(g, arc) != Acad::eOk) {
        delete arc;
        return nullptr;
      }
      return arc;
    }
    case kKvCircle:
      return new AcDbCircle(centerPoint(), AcGeVector3d::kZAxis, m_radius);
    default:
      return nullptr;
  }
}

// The marker comes first so that dwgInFields can tell this layout from the one that starts
// directly with a coordinate. The last two integers belong to versions 2 and 3: a field added
// later goes after them and needs a version of its own.
Acad::ErrorStatus KvVector::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeDouble(kRecordMarker);
  filer->writeUInt16(m_version);
  filer->writePoint3d(m_startPoint);
  filer->writePoint3d(m_midPoint);
  filer->writePoint3d(m_endPoint);
  filer->writeDouble(m_angle);
  filer->writeDouble(m_length);
  filer->writeUInt16(static_cast<Adesk::UInt16>(m_type));
  filer->writeDouble(m_radius);
  filer->writeDouble(m_folga);
  filer->writeDouble(m_value3);
  filer->writeUInt16(static_cast<Adesk::UInt16>(m_flag));
  filer->writeBoolean(m_hidden);
  filer->writeInt32(m_indexFur);
  filer->writeInt32(m_typeEx);
  return filer->filerStatus();
}

Acad::ErrorStatus KvVector::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = Acad::eOk;
  // Each read stops the record at the first failure.
  auto ok = [&es](Acad::ErrorStatus s) {
    if (es == Acad::eOk) es = s;
    return es == Acad::eOk;
  };
  Adesk::UInt16 u16 = 0;
  Adesk::Boolean flag = 0;
  Adesk::Int32 i32 = 0;
  // Items 3 to 13, after the start point's x in the unmarked layout.
  auto readBody = [&](bool startRead) {
    if (!startRead && !ok(filer->readPoint3d(&m_startPoint))) return false;
    if (!ok(filer->readPoint3d(&m_midPoint)) || !ok(filer->readPoint3d(&m_endPoint)) ||
        !ok(filer->readDouble(&m_angle)) || !ok(filer->readDouble(&m_length)) ||
        !ok(filer->readUInt16(&u16)))
      return false;
    m_type = static_cast<KvVectorType>(u16);
    if (!ok(filer->readDouble(&m_radius)) || !ok(filer->readDouble(&m_folga)) ||
        !ok(filer->readDouble(&m_value3)) || !ok(filer->readUInt16(&u16)))
      return false;
    m_flag = static_cast<KvVectorFlag>(u16);
    if (!ok(filer->readBoolean(&flag))) return false;
    m_hidden = flag;
    m_indexFur = -1;
    return true;
  };

  double first = 0.0;
  if (!ok(filer->readDouble(&first))) return es;
  // Without the marker, the double just read is already the x of the start point. It is stored, y
  // and z are read one by one, and readBody is told to skip the start point.
  if (first != kRecordMarker) {
    m_startPoint.x = first;
    if (!ok(filer->readDouble(&m_startPoint.y)) || !ok(filer->readDouble(&m_startPoint.z)))
      return es;
    if (!readBody(true)) return es;
    m_version = kCurrentVersion;
    return Acad::eOk;
  }
  Adesk::UInt16 version = 0;
  if (!ok(filer->readUInt16(&version))) return es;
  // The version is tested before the fields are read, so a record from a newer layout leaves the
  // vector unchanged.
  if (version > kCurrentVersion) return Acad::eMakeMeProxy;
  // Each version adds to the end of the one before. A version 1 record stops after the body and
  // keeps the -1 that readBody gave m_indexFur, while version 2 adds that index and version 3 adds
  // m_typeEx.
  if (version >= 1 && !readBody(false)) return es;
  if (version >= 2) {
    if (!ok(filer->readInt32(&i32))) return es;
    m_indexFur = i32;
  }
  if (version >= 3) {
    if (!ok(filer->readInt32(&i32))) return es;
    m_typeEx = static_cast<KvVectorTypeEx>(i32);
  }
  // The fields now match the current layout, so the next write files them under the current
  // version even when an old one was read.
  m_version = kCurrentVersion;
  return Acad::eOk;
}

// The DXF record ends with m_hidden: m_indexFur and m_typeEx are not written, and dxfInFields
// leaves them as they were.
Acad::ErrorStatus KvVector::dxfOutFields(AcDbDxfFiler* filer) const {
  filer->writeDouble(AcDb::kDxfReal, kRecordMarker);
  filer->writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(m_version));
  filer->writePoint3d(AcDb::kDxfXCoord, m_startPoint, AcDbDxfFiler::kMaxPrec);
  filer->writePoint3d(AcDb::kDxfXCoord, m_midPoint, AcDbDxfFiler::kMaxPrec);
  filer->writePoint3d(AcDb::kDxfXCoord, m_endPoint, AcDbDxfFiler::kMaxPrec);
  filer->writeDouble(AcDb::kDxfReal, m_angle);
  filer->writeDouble(AcDb::kDxfReal, m_length);
  filer->writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(m_type));
  filer->writeDouble(AcDb::kDxfReal, m_radius);
  filer->writeDouble(AcDb::kDxfReal, m_folga);
  filer->writeDouble(AcDb::kDxfReal, m_value3);
  filer->writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(m_flag));
  filer->writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(m_hidden));
  return filer->filerStatus();
}

Acad::ErrorStatus KvVector::dxfInFields(AcDbDxfFiler* filer) {
  resbuf rb;
  bool failed = false;
  // The next group, required to carry that code.
  auto next = [&](int code) {
    if (failed) return false;
    const Acad::ErrorStatus read = filer->readItem(&rb);
    if (read == Acad::eOk && rb.restype == code) return true;
    // A group with another code is put back, so whoever reads after this record still finds it.
    // Once failed is set, later calls answer false without touching the filer.
    if (read == Acad::eOk) filer->pushBackItem();
    filer->setError(Acad::eInvalidDxfCode, kDxfReadError);
    failed = true;
    return false;
  };
  if (!next(AcDb::kDxfReal) || !next(AcDb::kDxfXInt16)) return filer->filerStatus();
  // The version must lie between 1 and the current one. Otherwise the group is put back and the
  // error set before any field of the vector has changed.
  if (rb.resval.rint < 1 || rb.resval.rint > kCurrentVersion) {
    filer->pushBackItem();
    filer->setError(Acad::eInvalidDxfCode, kDxfReadError);
    return filer->filerStatus();
  }
  AcGePoint3d* points[3] = {&m_startPoint, &m_midPoint, &m_endPoint};
  for (AcGePoint3d* p : points) {
    if (!next(AcDb::kDxfXCoord)) return filer->filerStatus();
    p->set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  }
  if (!next(AcDb::kDxfReal)) return filer->filerStatus();
  m_angle = rb.resval.rreal;
  if (!next(AcDb::kDxfReal)) return filer->filerStatus();
  m_length = rb.resval.rreal;
  if (!next(AcDb::kDxfXInt16)) return filer->filerStatus();
  // The group value is a signed short, so it goes through the unsigned 16-bit type first, which
  // undoes the conversion made when writing.
  m_type = static_cast<KvVectorType>(static_cast<Adesk::UInt16>(rb.resval.rint));
  double* reals[3] = {&m_radius, &m_folga, &m_value3};
  for (double* r : reals) {
    if (!next(AcDb::kDxfReal)) return filer->filerStatus();
    *r = rb.resval.rreal;
  }
  if (!next(AcDb::kDxfXInt16)) return filer->filerStatus();
  m_flag = static_cast<KvVectorFlag>(static_cast<Adesk::UInt16>(rb.resval.rint));
  if (!next(AcDb::kDxfXInt16)) return filer->filerStatus();
  m_hidden = rb.resval.rint;
  m_version = kCurrentVersion;
  return filer->filerStatus();
}
