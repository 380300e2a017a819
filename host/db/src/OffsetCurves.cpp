// getOffsetCurves of lines, arcs, circles and lightweight polylines. A positive distance
// offsets to the right of the curve's direction seen from its normal, which for the
// counter-clockwise arcs and circles is away from the centre (a larger radius). The copy has
// the source's properties; a circle or arc whose radius would not stay positive is refused.
#include <cmath>
#include <vector>

#include "EntityCommon.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"

namespace {

constexpr double kTol = 1e-9;

template <class T>
T* copyOf(const AcDbEntity* source, T* curve) {
  curve->setPropertiesFrom(source);
  return curve;
}

// One piece of an offset polyline in its plane: a line, or an arc about center.
struct Piece {
  AcGePoint2d start, end;
  bool arc = false;
  AcGePoint2d center;
  double radius = 0.0;
  bool ccw = true;
  double startWidth = 0.0, endWidth = 0.0;

  double bulge() const {
    if (!arc) return 0.0;
    const AcGeVector2d a = start - center, b = end - center;
    double sweep = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    if (ccw && sweep <= kTol) sweep += 2 * M_PI;
    if (!ccw && sweep >= -kTol) sweep -= 2 * M_PI;
    return std::tan(sweep / 4);
  }
};

AcGeVector2d rightOf(const AcGeVector2d& dir) { return AcGeVector2d(dir.y, -dir.x); }

// The crossings of the carriers (infinite lines, whole circles) of two pieces.
std::vector<AcGePoint2d> crossings(const Piece& a, const Piece& b) {
  std::vector<AcGePoint2d> out;
  auto lineCircle = [&out](const AcGePoint2d& p, const AcGeVector2d& d, const AcGePoint2d& c,
                           double r) {
    const AcGeVector2d u = d.normal();
    const AcGeVector2d w = p - c;
    const double half = u.dotProduct(w);
    const double disc = half * half - (w.dotProduct(w) - r * r);
    if (disc < -kTol) return;
    const double root = std::sqrt(std::max(disc, 0.0));
    out.push_back(p + u * (-half - root));
    out.push_back(p + u * (-half + root));
  };
  if (!a.arc && !b.arc) {
    const AcGeVector2d da = a.end - a.start, db = b.end - b.start;
    const double den = da.x * db.y - da.y * db.x;
    if (std::fabs(den) < kTol * da.length() * db.length()) return out;
    const AcGeVector2d w = b.start - a.start;
    const double t = (w.x * db.y - w.y * db.x) / den;
    out.push_back(a.start + da * t);
  } else if (!a.arc) {
    lineCircle(a.start, a.end - a.start, b.center, b.radius);
  } else if (!b.arc) {
    lineCircle(b.start, b.end - b.start, a.center, a.radius);
  } else {
    const AcGeVector2d d = b.center - a.center;
    const double dist = d.length();
    if (dist < kTol) return out;
    const double along = (dist * dist + a.radius * a.radius - b.radius * b.radius) / (2 * dist);
    const double h2 = a.radius * a.radius - along * along;
    if (h2 < -kTol) return out;
    const AcGeVector2d u = d / dist;
    const AcGePoint2d m = a.center + u * along;
    const double h = std::sqrt(std::max(h2, 0.0));
    out.push_back(m + AcGeVector2d(-u.y, u.x) * h);
    out.push_back(m - AcGeVector2d(-u.y, u.x) * h);
  }
  return out;
}

// Makes a meet b: at their crossing nearest to where both ended, else through a straight
// piece between them (returned as true in bridge).
bool meet(Piece& a, Piece& b, Piece& bridge) {
  if (a.end.distanceTo(b.start) <= kTol) {
    b.start = a.end;
    return false;
  }
  const AcGePoint2d mid = a.end + (b.start - a.end) / 2;
  const std::vector<AcGePoint2d> xs = crossings(a, b);
  const AcGePoint2d* best = nullptr;
  for (const AcGePoint2d& x : xs)
    if (!best || x.distanceTo(mid) < best->distanceTo(mid)) best = &x;
  if (best && best->distanceTo(mid) <= 2 * a.end.distanceTo(b.start) + kTol) {
    a.end = *best;
    b.start = *best;
    return false;
  }
  bridge = Piece{};
  bridge.start = a.end;
  bridge.end = b.start;
  return true;
}

}  // namespace

Acad::ErrorStatus AcDbLine::getOffsetCurves(double offsetDist,
                                            AcDbVoidPtrArray& offsetCurves) const {
  assertReadEnabled();
  const AcGeVector3d dir = m_end - m_start;
  if (dir.length() < kTol) return Acad::eInvalidInput;
  const AcGeVector3d side = dir.crossProduct(m_normal).normal() * offsetDist;
  auto* line = copyOf(this, new AcDbLine(m_start + side, m_end + side));
  line->setNormal(m_normal);
  line->setThickness(m_thickness);
  offsetCurves.append(line);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getOffsetCurves(double offsetDist,
                                              AcDbVoidPtrArray& offsetCurves) const {
  assertReadEnabled();
  if (m_radius + offsetDist <= kTol) return Acad::eInvalidInput;
  auto* circle = copyOf(this, new AcDbCircle(m_center, m_normal, m_radius + offsetDist));
  circle->setThickness(m_thickness);
  offsetCurves.append(circle);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getOffsetCurves(double offsetDist,
                                           AcDbVoidPtrArray& offsetCurves) const {
  assertReadEnabled();
  if (m_radius + offsetDist <= kTol) return Acad::eInvalidInput;
  auto* arc = copyOf(
      this, new AcDbArc(m_center, m_normal, m_radius + offsetDist, m_startAngle, m_endAngle));
  arc->setThickness(m_thickness);
  offsetCurves.append(arc);
  return Acad::eOk;
}

// Each segment is moved to its side; neighbours are trimmed or extended to meet (a corner
// stays sharp), or bridged by a straight piece where they cannot meet; an arc that would
// shrink to nothing is left out and its neighbours meet instead.
Acad::ErrorStatus AcDbPolyline::getOffsetCurves(double offsetDist,
                                                AcDbVoidPtrArray& offsetCurves) const {
  assertReadEnabled();
  const std::size_t n = m_vertices.size();
  if (n < 2) return Acad::eInvalidInput;
  const std::size_t segments = m_closed ? n : n - 1;
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < segments; ++i) {
    const Vertex& v = m_vertices[i];
    const AcGePoint2d& p = v.point;
    const AcGePoint2d& q = m_vertices[(i + 1) % n].point;
    const double chord = p.distanceTo(q);
    if (chord < kTol) continue;
    Piece piece;
    piece.startWidth = v.startWidth;
    piece.endWidth = v.endWidth;
    if (std::fabs(v.bulge) < 1e-12) {
      const AcGeVector2d side = rightOf((q - p).normal()) * offsetDist;
      piece.start = p + side;
      piece.end = q + side;
    } else {
      // The centre lies to the left of the chord for a counter-clockwise arc.
      const double sagittaRatio = (1 - v.bulge * v.bulge) / (4 * v.bulge);
      const AcGeVector2d chordDir = q - p;
      const AcGePoint2d c = p + chordDir / 2 + AcGeVector2d(-chordDir.y, chordDir.x) * sagittaRatio;
      const double r = c.distanceTo(p);
      piece.arc = true;
      piece.ccw = v.bulge > 0;
      piece.center = c;
      piece.radius = r + (piece.ccw ? offsetDist : -offsetDist);
      if (piece.radius <= kTol) continue;
      piece.start = c + (p - c) * (piece.radius / r);
      piece.end = c + (q - c) * (piece.radius / r);
    }
    pieces.push_back(piece);
  }
  if (pieces.empty()) return Acad::eInvalidInput;

  std::vector<Piece> path;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i == 0) {
      path.push_back(pieces[0]);
      continue;
    }
    Piece bridge;
    Piece next = pieces[i];
    if (meet(path.back(), next, bridge)) path.push_back(bridge);
    path.push_back(next);
  }
  if (m_closed && path.size() > 1) {
    Piece bridge;
    if (meet(path.back(), path.front(), bridge)) path.push_back(bridge);
  }

  auto* pline = copyOf(this, new AcDbPolyline());
  pline->setNormal(m_normal);
  pline->setElevation(m_elevation);
  pline->setThickness(m_thickness);
  pline->setPlinegen(m_plinegen);
  unsigned int index = 0;
  for (const Piece& piece : path)
    pline->addVertexAt(index++, piece.start, piece.bulge(), piece.startWidth, piece.endWidth);
  if (!m_closed) pline->addVertexAt(index, path.back().end);
  pline->setClosed(m_closed);
  offsetCurves.append(pline);
  return Acad::eOk;
}
