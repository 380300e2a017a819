#pragma once
// What objects drew: a list of primitives in drawing order, each with the traits, selection
// marker and model transform in force when it was drawn. The record is the one source for
// pictures, picks and extents.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "gi/AcGi.h"

namespace kvgi {

enum class PrimitiveKind { kPolyline, kPolygon, kCircle, kArc, kText, kShell, kMesh, kXline, kRay };

struct Traits {
  AcCmEntityColor color;  // by layer until set
  AcDbObjectId layer;
  AcDbObjectId linetype;
  double linetypeScale = 1.0;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
  AcGiFillType fillType = kAcGiFillNever;
  double thickness = 0.0;
};

// Geometry is in world coordinates (the model transform already applied).
struct Primitive {
  PrimitiveKind kind = PrimitiveKind::kPolyline;
  Traits traits;
  Adesk::LongPtr marker = 0;  // the selection marker in force; 0 when none was set
  AcDbObjectId owner;         // the object drawn at the top (what a pick answers)
  AcDbObjectId ownerLayer;    // the owner's own layer: frozen, it hides all the owner draws
  AcDbObjectId drawable;      // the innermost object drawing it (a nested draw)

  // Polyline, polygon (closed), pline (bulges, one per vertex), shell and mesh vertices,
  // xline (two points on it), ray (origin, a point it passes through).
  std::vector<AcGePoint3d> points;
  std::vector<double> bulges;
  bool closed = false;
  std::vector<Adesk::Int32> faces;      // shell face list
  Adesk::UInt32 rows = 0, columns = 0;  // mesh

  // Circle and arc: counter-clockwise about normal from startVector (unit) through sweep.
  AcGePoint3d center;
  double radius = 0.0;
  AcGeVector3d normal{0, 0, 1};
  AcGeVector3d startVector{1, 0, 0};
  double sweep = 0.0;
  AcGiArcType arcType = kAcGiArcSimple;

  // Text: position on the baseline, direction and up (unit vectors), height in world units.
  std::wstring text;
  bool raw = false;
  AcGeVector3d direction{1, 0, 0};
  AcGeVector3d up{0, 1, 0};
  double height = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
  double tracking = 1.0;
  bool underlined = false;
  bool overlined = false;
  std::wstring styleName;

  // Indices into Record::clips of the boundaries in force (outermost first).
  std::vector<int> clips;

  // True when the primitive is an area to fill (a polygon, shell or mesh, sector or chord
  // drawn with fill type always).
  bool isFilled() const {
    if (traits.fillType != kAcGiFillAlways) return false;
    switch (kind) {
      case PrimitiveKind::kPolygon:
      case PrimitiveKind::kShell:
      case PrimitiveKind::kMesh:
      case PrimitiveKind::kCircle:
        return true;
      case PrimitiveKind::kArc:
        return arcType != kAcGiArcSimple;
      default:
        return false;
    }
  }
};

struct Extents3d {
  AcGePoint3d min, max;
  bool empty = true;
  void add(const AcGePoint3d& p) {
    if (empty) {
      min = max = p;
      empty = false;
      return;
    }
    for (unsigned i = 0; i < 3; ++i) {
      if (p[i] < min[i]) min[i] = p[i];
      if (p[i] > max[i]) max[i] = p[i];
    }
  }
  void add(const Extents3d& e) {
    if (!e.empty) {
      add(e.min);
      add(e.max);
    }
  }
};

struct Record {
  // A deque: a drawing records hundreds of thousands of large primitives, which a vector
  // would move (and hold twice) at every growth.
  std::deque<Primitive> primitives;
  // Clip boundaries as world polygons.
  std::vector<std::vector<AcGePoint3d>> clips;
  // Extents an owner declared for itself with setExtents.
  std::map<AcDbObjectId, Extents3d> declaredExtents;

  void clear() {
    primitives.clear();
    clips.clear();
    declaredExtents.clear();
  }
  // The primitives of one owner, in drawing order.
  std::vector<const Primitive*> of(const AcDbObjectId& owner) const {
    std::vector<const Primitive*> out;
    for (const Primitive& p : primitives)
      if (p.owner == owner) out.push_back(&p);
    return out;
  }
};

}  // namespace kvgi
