/*
 * Computes the area enclosed by straight and bulged segments, and turns a curve path into separate
 * line and arc entities appended to the caller's array.
 */
#include "PolylineSegments.h"

#include <cmath>

#include "EntityCommon.h"
#include "db/AcDbArc.h"
#include "db/AcDbLine.h"

namespace kvdb {

double bulgedArea(const std::vector<BulgedVertex>& vertices, bool closed) {
  const size_t n = vertices.size();
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const BulgedVertex& a = vertices[i];
    const BulgedVertex& b = vertices[(i + 1) % n];
    // The sum holds twice the signed area, positive for counter-clockwise; an open polyline still
    // gets its closing chord here.
    sum += a.point.x * b.point.y - b.point.x * a.point.y;
    if (i == n - 1 && !closed) continue;
    const double chord = a.point.distanceTo(b.point);
    if (std::fabs(a.bulge) > 1e-12 && chord > 0) {
      // The bulge is the tangent of a quarter of the included angle: bulge 1 over chord 2 gives
      // pi, radius 1 and a segment of about 1.571.
      const double included = 4 * std::atan(std::fabs(a.bulge));
      const double radius = chord / (2 * std::sin(included / 2));
      const double segment = 0.5 * radius * radius * (included - std::sin(included));
      // Doubled to match the sum, which is halved at the end.
      sum += 2 * (a.bulge > 0 ? segment : -segment);
    }
  }
  return std::fabs(sum) / 2;
}

void explodeToLinesAndArcs(const CurvePath& path, const AcGeVector3d& normal,
                           const AcDbEntity& from, AcDbVoidPtrArray& entitySet) {
  const AcGeVector3d x = ecsX(normal), y = ecsY(normal);
  for (const CurvePiece& piece : path.pieces) {
    AcDbEntity* part = nullptr;
    if (piece.kind == CurvePiece::kLine) {
      part = new AcDbLine(piece.start, piece.end);
    } else {
      // An arc running about the opposite normal swaps its ends, so that counter-clockwise about
      // the given normal it covers the same points.
      const bool reversed = piece.normal.dotProduct(normal) < 0;
      const AcGeVector3d a = (reversed ? piece.endPoint() : piece.startPoint()) - piece.center;
      const AcGeVector3d b = (reversed ? piece.startPoint() : piece.endPoint()) - piece.center;
      part = new AcDbArc(piece.center, normal, piece.radius,
                         std::atan2(a.dotProduct(y), a.dotProduct(x)),
                         std::atan2(b.dotProduct(y), b.dotProduct(x)));
    }
    part->setPropertiesFrom(&from);
    entitySet.append(part);
  }
}

}  // namespace kvdb
