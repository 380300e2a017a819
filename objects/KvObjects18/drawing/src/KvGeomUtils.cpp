/*
 * Works out plan geometry for the drawing code: sides of a line, points in rectangles, angles,
 * bulges and arcs, with changes between world and entity coordinates. The rectangle tests and the
 * search for the best alignment rest on the same minimum and maximum routine. An arc given by two
 * points and a bulge is built flat in entity coordinates and then carried to world coordinates,
 * and another function writes such an arc into a database entity. Nothing is remembered between
 * calls.
 */
#include "drawing/KvGeomUtils.h"

#include <cmath>

#include "db/AcDb2dVertex.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/Conversions.h"
#include "ed/Coordinates.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/acut.h"

namespace {

constexpr double kPi = 3.141592653589793;
// The original compares against single-precision constants; keep their exact values.
constexpr double kSideTol = static_cast<double>(0.01f);
constexpr double kAngleTol = static_cast<double>(1e-5f);

void toAds(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// The foot of a on the line through p along n, found as the intersection of that line with
// the parallel to the first line through a. The test is a plan one, so Z is left out.
double footAngle(const AcGePoint3d& p, double t, const AcGePoint3d& a) {
  // The direction of the first line is t, so the line through p runs at t plus a quarter turn. The
  // points 100000 units away only give each line its direction.
  ads_point pp = {p.x, p.y, 0}, pn, pa = {a.x, a.y, 0}, pd, foot;
  pn[0] = p.x + std::cos(t + kPi / 2) * 100000.0;
  pn[1] = p.y + std::sin(t + kPi / 2) * 100000.0;
  pn[2] = 0;
  pd[0] = a.x + std::cos(t) * 100000.0;
  pd[1] = a.y + std::sin(t) * 100000.0;
  pd[2] = 0;
  // The 0 makes acdbInters treat both lines as endless, so the foot is found however far a lies
  // from p.
  if (acdbInters(pp, pn, pa, pd, 0, foot) != RTNORM) return 0.0;
  // A point on the line has its foot at p, where the angle is only rounding noise.
  if (AcGePoint3d(foot[0], foot[1], 0).isEqualTo(AcGePoint3d(p.x, p.y, 0))) return 0.0;
  double angle = acutAngle(pp, foot);
  // Angles just under a full turn become small negative ones, so that directions on either side of
  // zero compare as near: 6.28 becomes about -0.003.
  if (angle >= 2 * kPi - kSideTol) angle -= 2 * kPi;
  return angle;
}

double boxArea(const AcGePoint3dArray& pts) {
  AcGePoint3d max, min;
  GetMinMaxPoints(max, min, pts);
  return std::fabs((max.x - min.x) * (max.y - min.y));
}

}  // namespace

// Answers 1 when a and b lie on the same side of the line from p to q, seen in plan. Both feet lie
// on the perpendicular at p, so points on opposite sides give angles half a turn apart. With p
// (0,0) and q (10,0), the point (3,4) has its foot at (0,4) and angle pi/2, while (5,-2) has its
// foot at (0,-2) and angle 3pi/2, so the answer is 0.
int toEqualSide(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& a,
                const AcGePoint3d& b) {
  ads_point pp, pq;
  toAds(p, pp);
  toAds(q, pq);
  const double t = acutAngle(pp, pq);
  const double ta = footAngle(p, t, a);
  const double tb = footAngle(p, t, b);
  return std::fabs(ta - tb) <= kSideTol ? 1 : 0;
}

// Points on the edge count as inside and Z is ignored. The caller must pass min and max already in
// order.
int isOnSurface2d(AcGePoint3d& min, AcGePoint3d& max, AcGePoint3d& pt) {
  return min.x <= pt.x && pt.x <= max.x && min.y <= pt.y && pt.y <= max.y ? 1 : 0;
}

// c1 and c2 are opposite corners of a rectangle, and a1 to a2 only gives the direction of its
// sides. Everything is turned until the sides are parallel to the axes, which leaves a plain range
// test. With a level direction, c1 (0,0) and c2 (10,2), the centre is (5,1), the mirrored corners
// are (0,2) and (10,0), and (4,1) is inside.
int PointIsOnBarra(AcGePoint3d& c1, AcGePoint3d& c2, AcGePoint3d& a1, AcGePoint3d& a2,
                   AcGePoint3d& pt) {
  ads_point p1, p2;
  toAds(a1, p1);
  toAds(a2, p2);
  const double t = acutAngle(p1, p2);
  const AcGePoint3d m((c1.x + c2.x) / 2, (c1.y + c2.y) / 2, (c1.z + c2.z) / 2);
  const double c = std::cos(-t), s = std::sin(-t);
  // Turned by -t about m, the mirror line of the rectangle is the X axis through m: the
  // mirrored corners are the turned ones with Y negated.
  auto turn = [&](const AcGePoint3d& p) {
    const double dx = p.x - m.x, dy = p.y - m.y;
    return AcGePoint3d(m.x + dx * c - dy * s, m.y + dx * s + dy * c, p.z);
  };
  const AcGePoint3d t1 = turn(c1), t2 = turn(c2);
  AcGePoint3dArray corners;
  corners.append(t1);
  corners.append(t2);
  corners.append(AcGePoint3d(t1.x, 2 * m.y - t1.y, t1.z));
  corners.append(AcGePoint3d(t2.x, 2 * m.y - t2.y, t2.z));
  AcGePoint3d max, min;
  GetMinMaxPoints(max, min, corners);
  AcGePoint3d turned = turn(pt);
  return isOnSurface2d(min, max, turned);
}

// Comparing sine and cosine makes angles a full turn apart equal, such as 0 and 2pi. Both are
// needed: the sine alone would take pi/6 and 5pi/6 for the same. The tolerance applies to these
// values, not to the angle itself.
int AngleIsEqual(double a, double b) {
  return std::fabs(std::sin(a) - std::sin(b)) <= kAngleTol &&
                 std::fabs(std::cos(a) - std::cos(b)) <= kAngleTol
             ? 1
             : 0;
}

double sex2rad(double deg) { return deg * kPi / 180.0; }
double rad2sex(double rad) { return rad / kPi * 180.0; }

AcGeVector3d VectorAngleRad(double angle) {
  return AcGeVector3d(std::cos(angle), std::sin(angle), 0.0);
}
AcGeVector3d VectorAngleSex(double deg) { return VectorAngleRad(sex2rad(deg)); }

void Point_2_Vector(AcGePoint3d pt, AcGeVector3d& v) { v.set(pt.x, pt.y, pt.z); }
void Vector_2_Point(AcGeVector3d v, AcGePoint3d& pt) { pt.set(v.x, v.y, v.z); }

void swap_int(int& a, int& b) {
  const int t = a;
  a = b;
  b = t;
}

// Takes the angle between two sides and gives the bulge of the arc that turns through the
// remaining a = pi - angle. On a circle of radius 1, c is the chord and h the arc's height, so
// 2h/c equals tan(a/4), scaled by 127. An angle of pi/2 gives 0.4142 * 127, about 52.6, negative
// when dir is 1.
double Calcula_Bulge(double angle, int dir) {
  const double a = kPi - angle;
  const double c = std::sqrt((1.0 - std::cos(a)) * 2.0);
  // An angle of pi means the sides run straight on: the chord is 0 and must not reach the division
  // below.
  if (c == 0.0) return 0.0;
  const double h = std::tan(a / 4.0) * c / 2.0;
  const double bulge = 2.0 * h / c * 127.0;
  return dir == 1 ? -bulge : bulge;
}

// The way back from a bulge in the same 127 scale. The sign is dropped, so angle tells the size of
// the arc and not its direction. A bulge of 127 gives the angle pi, d becomes 4 and the radius is
// half the chord.
void Calcula_Bulge(double bulge, double chord, double& radius, double& angle) {
  // 4 atan((chord |b| / 254) 2 / chord) is 4 atan(|b| / 127): no division by the chord.
  angle = 4.0 * std::atan(std::fabs(bulge) / 127.0);
  const double d = (1.0 - std::cos(angle)) * 2.0;
  // A straight part (or a chord of 0) has no finite radius: answer 0 rather than divide by 0.
  radius = d > 0.0 && chord != 0.0 ? std::sqrt(chord * chord / d) : 0.0;
}

// Adds one point and one bulge per vertex, so the additions to both arrays stay in step. A vertex
// that cannot be opened is left out of both. The arrays are not cleared first, and a null polyline
// counts as success with nothing added.
Acad::ErrorStatus rx_scanPline(AcDb2dPolyline* pline, AcGePoint3dArray& points,
                               AcGeDoubleArray& bulges) {
  if (pline == nullptr) return Acad::eOk;
  AcDbObjectIterator* it = pline->vertexIterator();
  for (; it != nullptr && !it->done(); it->step()) {
    AcDb2dVertex* vertex = nullptr;
    if (acdbOpenObject(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    points.append(vertex->position());
    bulges.append(vertex->bulge());
    vertex->close();
  }
  // The iterator belongs to the caller of vertexIterator, so it is freed here.
  delete it;
  return Acad::eOk;
}

Acad::ErrorStatus rx_scanPline(AcDb3dPolyline* pline, AcGePoint3dArray& points) {
  if (pline == nullptr) return Acad::eOk;
  AcDbObjectIterator* it = pline->vertexIterator();
  for (; it != nullptr && !it->done(); it->step()) {
    AcDb3dPolylineVertex* vertex = nullptr;
    if (acdbOpenObject(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    points.append(vertex->position());
    vertex->close();
  }
  delete it;
  return Acad::eOk;
}

namespace {

// Each result buffer names a coordinate system for acedTrans: the short 0 stands for the world, a
// 3D point for the entity system of that normal. toEntity decides which is the source. A nonzero
// isVector converts in as a direction instead of a position.
int transform(double in[3], double out[3], double normal[3], int isVector, bool toEntity) {
  resbuf world;
  world.restype = RTSHORT;
  world.resval.rint = 0;
  world.rbnext = nullptr;
  resbuf entity;
  entity.restype = RT3DPOINT;
  entity.resval.rpoint[0] = normal[0];
  entity.resval.rpoint[1] = normal[1];
  entity.resval.rpoint[2] = normal[2];
  entity.rbnext = nullptr;
  const resbuf* from = toEntity ? &world : &entity;
  const resbuf* to = toEntity ? &entity : &world;
  return acedTrans(in, from, to, isVector, out) == RTNORM ? 1 : 0;
}

}  // namespace

int rx_wc2ec(double in[3], double out[3], double normal[3], int isVector) {
  return transform(in, out, normal, isVector, true);
}

int rx_ec2wc(double in[3], double out[3], double normal[3], int isVector) {
  return transform(in, out, normal, isVector, false);
}

// p1 and p2 are entity coordinates under normal, and p1.z is the height of the whole arc. From
// (0,0) to (2,0) with bulge 1 and normal Z, the centre is (1,0), the radius 1, the reference
// vector (-1,0) and the sweep pi.
Acad::ErrorStatus rx_makeArc(AcGePoint3d p1, AcGePoint3d p2, double bulge, AcGeVector3d normal,
                             AcGeCircArc3d& arc) {
  const AcGeCircArc2d flat(AcGePoint2d(p1.x, p1.y), AcGePoint2d(p2.x, p2.y), bulge);
  const AcGePoint2d c2 = flat.center();
  const AcGePoint2d s2 = flat.startPoint();
  const AcGePoint2d e2 = flat.endPoint();
  const double sweep = std::fabs(flat.endAng() - flat.startAng());
  double centre[3] = {c2.x, c2.y, p1.z}, start[3] = {s2.x, s2.y, p1.z}, end[3] = {e2.x, e2.y, p1.z};
  // A clockwise arc gets the opposite normal, so its sweep can be given as a positive angle.
  double arcNormal[3] = {0.0, 0.0, flat.isClockWise() ? -1.0 : 1.0};
  double ecs[3] = {normal.x, normal.y, normal.z};
  double wc[3], ws[3], we[3], wn[3];
  rx_ec2wc(centre, wc, ecs, 0);
  rx_ec2wc(start, ws, ecs, 0);
  rx_ec2wc(end, we, ecs, 0);
  rx_ec2wc(arcNormal, wn, ecs, 1);
  const AcGePoint3d centreW(wc[0], wc[1], wc[2]);
  const AcGePoint3d startW(ws[0], ws[1], ws[2]);
  const AcGeVector3d normalW(wn[0], wn[1], wn[2]);
  // The reference vector points from the centre to the start, which is why the arc below runs from
  // angle 0 to sweep.
  const AcGeVector3d ref = startW - centreW;
  const double radius = ref.length();
  if (radius == 0.0 || normalW.isZeroLength()) {
    // A straight segment: a degenerate arc at the start point.
    arc.set(startW, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0.0, 0.0, 0.0);
    return Acad::eOk;
  }
  arc.set(centreW, normalW, ref, radius, 0.0, sweep);
  (void)we;
  return Acad::eOk;
}

// The checks and the conversion come before the first setter, so a refused call leaves the arc as
// it was. The arc must be open for write.
Acad::ErrorStatus kvGeToDbArc(const AcGeCircArc3d& g, AcDbArc* arc) {
  if (arc == nullptr) return Acad::eNullObjectPointer;
  if (!arc->isKindOf(AcDbArc::desc())) return Acad::eWrongObjectType;
  const AcGeVector3d n = g.normal();
  ads_point xAxis = {1.0, 0.0, 0.0}, inEcs, normal = {n.x, n.y, n.z};
  if (!acdbWcs2Ecs(xAxis, inEcs, normal, Adesk::kTrue)) return Acad::eNotApplicable;
  const AcGeVector3d direction(inEcs[0], inEcs[1], inEcs[2]);
  const double r = direction.angleTo(g.refVec(), n);
  arc->setCenter(g.center());
  arc->setRadius(g.radius());
  arc->setNormal(n);
  arc->setStartAngle(g.startAng() + r);
  arc->setEndAngle(g.endAng() + r);
  return Acad::eOk;
}

// Tries the direction of each pair of points, turns the whole set level along it and keeps the
// direction with the smallest bounding box. For (1,0), (0,1), (-1,0), (0,-1) the unturned box has
// area 4, and the first pair, at 135 degrees, brings it to 2. When no direction beats the unturned
// box, angle keeps the caller's value. The work grows with the cube of the number of points.
void getAlignmentAuto(const AcGePoint3dArray& pts, double& angle) {
  double best = boxArea(pts);
  const int n = pts.length();
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const AcGeVector3d v = pts[j] - pts[i];
      // Two points at the same place in plan give no direction to try.
      if (v.x == 0.0 && v.y == 0.0) continue;
      const double r =
          AcGeVector3d::kXAxis.angleTo(AcGeVector3d(v.x, v.y, 0.0), AcGeVector3d::kZAxis);
      AcGePoint3dArray copy = pts;
      const AcGeMatrix3d turn =
          AcGeMatrix3d::rotation(-r, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
      for (int k = 0; k < copy.length(); ++k) copy[k].transformBy(turn);
      const double area = boxArea(copy);
      if (area < best) {
        best = area;
        angle = r;
      }
    }
  }
}

// max comes before min in the parameters. The first point sets both, so the caller's starting
// values do not matter, but an empty array leaves them unchanged. Each coordinate is taken by
// itself, so the results need not be points of the array.
void GetMinMaxPoints(AcGePoint3d& max, AcGePoint3d& min, const AcGePoint3dArray& pts) {
  for (int i = 0; i < pts.length(); ++i) {
    const AcGePoint3d& p = pts[i];
    if (i == 0) {
      max = min = p;
      continue;
    }
    max.set(std::fmax(max.x, p.x), std::fmax(max.y, p.y), std::fmax(max.z, p.z));
    min.set(std::fmin(min.x, p.x), std::fmin(min.y, p.y), std::fmin(min.z, p.z));
  }
}
