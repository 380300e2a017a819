#pragma once
// What both planar polylines (the lightweight and the 2D one) do with their segments in the same
// way: the area they enclose and the lines and arcs they explode into.
#include <vector>

#include "db/AcDbEntity.h"
#include "db/EntityGeometry.h"

namespace kvdb {

// One vertex in the polyline's own plane: its point and the bulge of the segment it starts.
struct BulgedVertex {
  AcGePoint2d point;
  double bulge = 0.0;
};

// Shoelace over the chords plus each bulge's circular segment (signed); the last vertex's bulge
// counts only when the polyline is closed.
double bulgedArea(const std::vector<BulgedVertex>& vertices, bool closed);

// Each piece of the path as a new AcDbLine or AcDbArc with the polyline's properties; arcs run
// counter-clockwise about the polyline's normal, as the platform gives them.
void explodeToLinesAndArcs(const CurvePath& path, const AcGeVector3d& normal,
                           const AcDbEntity& from, AcDbVoidPtrArray& entitySet);

}  // namespace kvdb
