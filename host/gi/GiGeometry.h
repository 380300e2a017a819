#pragma once
// Measures of recorded primitives in world space: outlines, extents, and the distance in
// plan (the XY plane) that picks use.
#include <vector>

#include "gi/GiRecord.h"

namespace kvgi {

struct Outline {
  std::vector<AcGePoint3d> points;
  bool closed = false;
};

// The primitive as world polylines: arcs and bulges as chords (at most 1/512 turn each),
// a text as its box, a shell by its faces, a mesh by its rows and columns. Xlines and rays
// have no finite outline (empty).
KVGI_API std::vector<Outline> outlines(const Primitive& primitive);
// True when the outline is the primitive's own points (closed for a polygon or a closed
// polyline): a polygon, or a polyline without bulges. Spares building the outline.
KVGI_API bool hasStraightOutline(const Primitive& primitive);
// The corners of a text's box (ink and pen path), counter-clockwise from the start.
KVGI_API std::vector<AcGePoint3d> textCorners(const Primitive& text);

// Exact for lines, circles and arcs; xlines and rays have none.
KVGI_API Extents3d extentsOf(const Primitive& primitive);
// An owner's extents: those it declared with setExtents, else those of what it drew.
KVGI_API Extents3d extentsOf(const Record& record, const AcDbObjectId& owner);
// All the record's extents (owners that declared extents count with those).
KVGI_API Extents3d extentsOf(const Record& record);

// The distance in plan from the point to the primitive: 0 inside a filled area or a text.
KVGI_API double planDistance(const Primitive& primitive, const AcGePoint2d& point);
// Whether the primitive lies wholly inside the plan rectangle, or touches it.
KVGI_API bool insideRect(const Primitive& primitive, const AcGePoint2d& min,
                         const AcGePoint2d& max);
KVGI_API bool touchesRect(const Primitive& primitive, const AcGePoint2d& min,
                          const AcGePoint2d& max);

}  // namespace kvgi
