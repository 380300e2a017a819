/*
 * Wraps the modeller's shapes as value-like bodies: it makes them from curve outlines, primitives,
 * sweeps or text, combines, slices and moves them, and measures them. Copies of a Body share one
 * Impl; an operation that changes a body builds a new Impl and swaps the pointer, so the other
 * copies keep what they had. Unions and subtractions of solids are queued in the Impl and run
 * together by settled(), which the queries call before they look at the shape. A batch that fails
 * leaves the shape from before it and a status, which settle() hands out once. Exceptions of the
 * modeller are turned into status codes in the operations that return one from a try block.
 */
#include "solid/Body.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_BooleanOperation.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <Geom_Circle.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <locale>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include <ShapeUpgrade_UnifySameDomain.hxx>

namespace kvsolid {

// Shared by all copies of a Body through a pointer to const; the mutable members let a const query
// run the batch and fill the caches for every copy at once. While tools is not empty, shape, box
// and text say nothing of the waiting tools.
struct Body::Impl {
  // The body, or while tools wait, the body before them.
  mutable TopoDS_Shape shape;
  // The text form, once written or as read: the reader marks shapes checked, so writing
  // a body read back would not give its own text again.
  mutable std::string text;
  // Solids subtracted (or united) in a row wait here and go in one boolean of the modeller
  // when the body is first read: one boolean with every tool costs a fraction of one each.
  mutable std::vector<TopoDS_Shape> tools;
  // One operation for the whole batch, which is why boolean lets a tool join only when its
  // operation is the same. It means nothing while tools is empty.
  BoolOp op = BoolOp::kSubtract;
  // The box of shape, once asked, to pass over subtractions that miss.
  mutable Bnd_Box box;
  // A batch that failed, until a call that answers a status takes it.
  mutable Acad::ErrorStatus failure = Acad::eOk;

  // Runs the waiting batch, if any, and returns the shape. The reference points into this Impl, so
  // it lasts only as long as some Body still holds the Impl.
  const TopoDS_Shape& settled() const;
};

namespace {

gp_Pnt pnt(const AcGePoint3d& p) { return gp_Pnt(p.x, p.y, p.z); }
gp_Vec vec(const AcGeVector3d& v) { return gp_Vec(v.x, v.y, v.z); }
AcGePoint3d point(const gp_Pnt& p) { return AcGePoint3d(p.X(), p.Y(), p.Z()); }
AcGeVector3d vector(const gp_Dir& d) { return AcGeVector3d(d.X(), d.Y(), d.Z()); }

// The explorer stops at the first match, so this is cheaper than countOf when only presence
// matters.
bool hasKind(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
  if (shape.IsNull()) return false;
  return TopExp_Explorer(shape, kind).More();
}

// The map holds a shape once however many parents share it: an edge between two faces counts as
// one, where a plain explorer would meet it twice.
int countOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
  if (shape.IsNull()) return 0;
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(shape, kind, map);
  return map.Extent();
}

// Merges faces of one surface that meet, and edges of one curve, after a boolean.
TopoDS_Shape unified(const TopoDS_Shape& shape) {
  try {
    // The flags ask for edges and faces to be merged and for B-spline curves to be left unjoined.
    ShapeUpgrade_UnifySameDomain unify(shape, Standard_True, Standard_True, Standard_False);
    unify.Build();
    return unify.Shape();
  } catch (const Standard_Failure&) {
    // Merging only tidies the shape, so a failure here gives back the unmerged one instead of
    // failing the operation.
    return shape;
  }
}

// Solids the modeller built inside out (a sweep against the face normal) turned right.
TopoDS_Shape outward(const TopoDS_Shape& shape) {
  // Without a solid there is no volume to judge by, and the shape passes unchanged. Otherwise only
  // the solids are carried into the result.
  if (!hasKind(shape, TopAbs_SOLID)) return shape;
  BRep_Builder builder;
  TopoDS_Compound all;
  builder.MakeCompound(all);
  int count = 0;
  TopoDS_Shape single;
  for (TopExp_Explorer it(shape, TopAbs_SOLID); it.More(); it.Next()) {
    TopoDS_Shape solid = it.Current();
    GProp_GProps props;
    BRepGProp::VolumeProperties(solid, props);
    // The volume is signed by the way the faces look: a 2 x 2 x 2 box turned inside out measures
    // -8, and reversing it gives 8.
    if (props.Mass() < 0) solid.Reverse();
    builder.Add(all, solid);
    single = solid;
    ++count;
  }
  // A lone solid is returned bare, not wrapped in a compound.
  return count == 1 ? single : TopoDS_Shape(all);
}

// The normal a face faces.
bool faceNormal(const TopoDS_Face& face, gp_Pnt& origin, gp_Dir& normal) {
  BRepAdaptor_Surface surface(face, Standard_False);
  // Only planes have one normal for the whole face; on anything else origin and normal stay
  // untouched.
  if (surface.GetType() != GeomAbs_Plane) return false;
  const gp_Pln plane = surface.Plane();
  origin = plane.Location();
  normal = plane.Axis().Direction();
  // The surface knows nothing of how the face uses it, so a reversed face looks against the
  // plane's axis.
  if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
  return true;
}

// Points along a piece as it is walked (forward: start to end).
void samplePiece(const CurvePiece& c, bool forward, std::vector<AcGePoint3d>& out) {
  if (c.kind == CurvePiece::kSegment) {
    // Only the first point in walking order: the other end is the first point of the next piece,
    // and adding it here would double the corner.
    out.push_back(forward ? c.start : c.end);
    return;
  }
  const AcGeVector3d n = c.normal.normal();
  // Angle 0 lies at the arc's start. A full circle has no start, so any direction across the
  // normal will do.
  AcGeVector3d x = (c.kind == CurvePiece::kCircle ? n.perpVector() : c.start - c.center);
  x = x.normal();
  const AcGeVector3d y = n.crossProduct(x);
  double sweep = 2 * M_PI;
  if (c.kind == CurvePiece::kArc) {
    const AcGeVector3d e = c.end - c.center;
    // The angle from start to end, counter-clockwise about the normal. atan2 answers between -pi
    // and pi, so an arc from +x to -y about +z comes out as -pi/2 and is lifted to 3*pi/2. An end
    // equal to the start gives 0 and so a full turn.
    sweep = std::atan2(e.dotProduct(y), e.dotProduct(x));
    if (sweep <= 0) sweep += 2 * M_PI;
  }
  const int steps = 16;
  for (int i = 0; i < steps; ++i) {
    // Forward runs from 0 to 15/16 of the sweep, backward from the whole sweep down to 1/16. The
    // last point is left to the next piece in both cases.
    const double t = (forward ? i : steps - i) * sweep / steps;
    out.push_back(c.center + c.radius * (std::cos(t) * x + std::sin(t) * y));
  }
}

// Newell's normal of a closed polygon (its length twice the area).
AcGeVector3d newell(const std::vector<AcGePoint3d>& pts) {
  AcGeVector3d n(0, 0, 0);
  for (size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint3d& a = pts[i];
    const AcGePoint3d& b = pts[(i + 1) % pts.size()];
    // For the square (0,0), (1,0), (1,1), (0,1) only the third side adds to z, with (1 - 0) * (1 +
    // 1) = 2: twice the area, and positive because the square runs counter-clockwise seen from +z.
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

// One piece in walking order; forward is false when it is walked from its end to its start. The
// pointer leads into the caller's vector, which must not change while the loop is in use.
struct LoopStep {
  const CurvePiece* piece;
  bool forward;
};

// One planar face from a closed loop; false when the loop is not flat or the modeller fails.
bool faceOfLoop(const std::vector<LoopStep>& loop, double tol, TopoDS_Shape& face) {
  std::vector<AcGePoint3d> samples;
  const CurvePiece* curved = nullptr;
  for (const LoopStep& s : loop) {
    samplePiece(*s.piece, s.forward, samples);
    if (s.piece->kind != CurvePiece::kSegment && !curved) curved = s.piece;
  }
  AcGeVector3d area = newell(samples);
  // A loop that encloses next to nothing, such as a line out and back, has no usable normal.
  if (area.length() < tol * tol) return false;
  AcGeVector3d normal = area.normal();
  if (curved) {
    // The curve's own normal decides which way the face looks. It must be parallel to the loop's
    // normal, either way round, or the curve does not lie in the loop's plane.
    const AcGeVector3d n = curved->normal.normal();
    if (std::fabs(std::fabs(n.dotProduct(normal)) - 1.0) > 1e-6) return false;
    if (n.dotProduct(normal) < 0) normal = -normal;
  } else {
    // Straight outlines carry no normal of their own, so the sign is fixed by rule: z positive, or
    // y when z is about zero, or x when both are. A square in the xy plane faces +z whether it was
    // drawn clockwise or not.
    const double e = 1e-9;
    const bool flip =
        normal.z < -e ||
        (std::fabs(normal.z) <= e && (normal.y < -e || (std::fabs(normal.y) <= e && normal.x < 0)));
    if (flip) normal = -normal;
  }
  // Flat: every sample in the plane of the first.
  for (const AcGePoint3d& p : samples)
    if (std::fabs((p - samples[0]).dotProduct(normal)) > tol) return false;
  // Measured against the normal finally chosen, so it must come after the flips above. It tells
  // that the walk runs clockwise about that normal, and the wire is turned before the face is
  // made.
  const bool reversed = area.dotProduct(normal) < 0;

  // Shared vertices at the junctions, so the wire closes exactly.
  std::vector<TopoDS_Vertex> vertices;
  for (const LoopStep& s : loop)
    vertices.push_back(
        BRepBuilderAPI_MakeVertex(pnt(s.forward ? s.piece->start : s.piece->end)).Vertex());
  BRepBuilderAPI_MakeWire wire;
  for (size_t i = 0; i < loop.size(); ++i) {
    const CurvePiece& c = *loop[i].piece;
    if (c.kind == CurvePiece::kCircle) {
      // A circle is a loop by itself and closes on its own edge; the vertex made for it above is
      // not used.
      gp_Circ circ(gp_Ax2(pnt(c.center), gp_Dir(vec(c.normal))), c.radius);
      wire.Add(BRepBuilderAPI_MakeEdge(circ).Edge());
      continue;
    }
    // A piece ends at the vertex of the next piece, not at its own end point, so a gap within the
    // tolerance disappears. The modulo leads the last piece back to the first vertex.
    const TopoDS_Vertex& a = vertices[i];
    const TopoDS_Vertex& b = vertices[(i + 1) % vertices.size()];
    if (c.kind == CurvePiece::kSegment) {
      BRepBuilderAPI_MakeEdge edge(a, b);
      if (!edge.IsDone()) return false;
      wire.Add(edge.Edge());
    } else {
      // Counter-clockwise about the normal from a to b: walked backwards, about -normal.
      gp_Dir n(vec(c.normal));
      if (!loop[i].forward) n.Reverse();
      Handle(Geom_Circle) circle = new Geom_Circle(gp_Ax2(pnt(c.center), n), c.radius);
      BRepBuilderAPI_MakeEdge edge(circle, a, b);
      if (!edge.IsDone()) return false;
      wire.Add(edge.Edge());
    }
    if (!wire.IsDone()) return false;
  }
  if (!wire.IsDone()) return false;
  TopoDS_Wire w = wire.Wire();
  if (reversed) w.Reverse();
  // The wire already runs counter-clockwise about the normal: no classification needed.
  BRepBuilderAPI_MakeFace make(gp_Pln(pnt(samples[0]), gp_Dir(vec(normal))), w, Standard_False);
  if (!make.IsDone()) return false;
  face = make.Face();
  return true;
}

// The body combined with every tool in one run of the modeller. (Keeping the operands
// untouched, which the modeller offers, costs a quarter more; it would only spare the
// tolerances of shapes bodies share.)
bool runBoolean(BoolOp op, const TopoDS_Shape& body, const TopTools_ListOfShape& tools,
                TopoDS_Shape& result) {
  BRepAlgoAPI_BooleanOperation run;
  // The operation, the arguments and the tools must all be set before Build runs.
  run.SetOperation(op == BoolOp::kUnite      ? BOPAlgo_FUSE
                   : op == BoolOp::kSubtract ? BOPAlgo_CUT
                                             : BOPAlgo_COMMON);
  TopTools_ListOfShape arguments;
  arguments.Append(body);
  run.SetArguments(arguments);
  run.SetTools(tools);
  run.Build();
  // On failure result is left as it was, so a caller must look at the return value first.
  if (!run.IsDone() || run.HasErrors()) return false;
  result = run.Shape();
  return true;
}

// Only the modeller's own form goes to its reader, and no table in it may claim more entries
// than the text has characters (the reader sizes its tables by them).
bool plausibleText(const std::string& text) {
  if (text.find("CASCADE Topology") == std::string::npos) return false;
  for (const char* table : {"Locations", "Curve2ds", "Curves", "Polygon3D",
                            "PolygonOnTriangulations", "Surfaces", "Triangulations", "TShapes"}) {
    // The newline and the space tie the match to a table's heading at the start of a line, and not
    // to the word elsewhere.
    const std::string key = std::string("\n") + table + " ";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      const char* digits = text.c_str() + at + key.size();
      char* end = nullptr;
      // A text of 500 characters with "TShapes 900" is refused. A number too long for the type
      // comes back as the largest value and is refused by the same comparison; a heading with no
      // number leaves end at digits.
      const long long count = std::strtoll(digits, &end, 10);
      if (end == digits || count < 0 || static_cast<unsigned long long>(count) > text.size())
        return false;
    }
  }
  return true;
}

bool similar(const AcGePoint3d& a, const AcGePoint3d& b, double tol) {
  return a.distanceTo(b) <= tol;
}

}  // namespace

// Center, normal and radius keep the defaults of CurvePiece, and they are read all the same: by
// sizeOf, by the cache key and by the normal check in buildFaces.
CurvePiece CurvePiece::segment(const AcGePoint3d& start, const AcGePoint3d& end) {
  CurvePiece c;
  c.kind = kSegment;
  c.start = start;
  c.end = end;
  return c;
}
// The arc runs counter-clockwise about normal from start to end. For the clockwise arc between the
// same points, pass the opposite normal.
CurvePiece CurvePiece::arc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                           const AcGePoint3d& start, const AcGePoint3d& end) {
  CurvePiece c;
  c.kind = kArc;
  c.center = center;
  c.normal = normal;
  c.radius = radius;
  c.start = start;
  c.end = end;
  return c;
}
// Start and end keep their defaults, so code that needs a point of a circle has to use the center,
// as originOf does.
CurvePiece CurvePiece::circle(const AcGePoint3d& center, const AcGeVector3d& normal,
                              double radius) {
  CurvePiece c;
  c.kind = kCircle;
  c.center = center;
  c.normal = normal;
  c.radius = radius;
  return c;
}

// A new body has an Impl with a null shape, so emptiness is asked of the shape and not of the
// pointer.
Body::Body() : m_impl(std::make_shared<Impl>()) {}
Body::Body(const Body&) = default;
Body& Body::operator=(const Body&) = default;
Body::~Body() = default;

Body::Body(std::shared_ptr<const Impl> impl) : m_impl(std::move(impl)) {}

namespace {
// The new Impl has no waiting tools and empty caches, so shape must be a finished result.
Body bodyOf(const TopoDS_Shape& shape) {
  auto impl = std::make_shared<Body::Impl>();
  impl->shape = shape;
  return Body(impl);
}
}  // namespace

// A body counts as null when it has no face, even if its shape holds loose edges. Asking runs a
// waiting batch.
bool Body::isNull() const { return !hasKind(m_impl->settled(), TopAbs_FACE); }
int Body::faceCount() const { return countOf(m_impl->settled(), TopAbs_FACE); }
int Body::solidCount() const { return countOf(m_impl->settled(), TopAbs_SOLID); }
bool Body::isRegion() const { return !isNull() && !hasKind(m_impl->settled(), TopAbs_SOLID); }

namespace {

// The faces of the loops the pieces close, each a shape of the modeller.
// The scale of the pieces' coordinates, from which the tolerance that joins them grows.
double sizeOf(const std::vector<CurvePiece>& pieces) {
  // Starting at 1 keeps the joining tolerance, 1e-6 times the size, from falling below 1e-6. A
  // largest coordinate of 5000 gives 0.005.
  double size = 1.0;
  for (const CurvePiece& c : pieces)
    for (const AcGePoint3d& p : {c.start, c.end, c.center})
      size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  return size;
}

// Takes the first unused piece, walks from its end to whichever unused piece touches, and makes a
// face once the walk is back at the start. A bad piece or an open chain sets eInvalidInput but
// does not stop the rest, so an error status can come together with usable faces.
Acad::ErrorStatus buildFaces(const std::vector<CurvePiece>& pieces, double tol,
                             std::vector<TopoDS_Shape>& faces) {
  Acad::ErrorStatus es = Acad::eOk;
  std::vector<bool> used(pieces.size(), false);
  for (size_t first = 0; first < pieces.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    const CurvePiece& c = pieces[first];
    if (c.kind != CurvePiece::kSegment && c.kind != CurvePiece::kArc &&
        c.kind != CurvePiece::kCircle) {
      es = Acad::eInvalidInput;
      continue;
    }
    // The normal is checked for segments too, though only curves use it, so the default normal of
    // a segment must not be zero.
    if ((c.kind != CurvePiece::kSegment && !(c.radius > 0)) || c.normal.length() < 1e-12) {
      es = Acad::eInvalidInput;
      continue;
    }
    // A segment shorter than the tolerance is dropped without an error; it would join nothing.
    if (c.kind == CurvePiece::kSegment && similar(c.start, c.end, tol)) continue;
    std::vector<LoopStep> loop{{&c, true}};
    if (c.kind != CurvePiece::kCircle) {
      // The tip of the chain. With A (0,0)-(1,0), B (1,1)-(1,0) and C (1,1)-(0,0), the tip goes
      // from (1,0) to (1,1) by walking B backwards, then to (0,0) along C, which closes the loop.
      AcGePoint3d at = c.end;
      while (!similar(at, c.start, tol)) {
        bool found = false;
        // Pieces before first are all used by now. Where several pieces touch the tip, the
        // earliest in the list wins, so the order of the input decides at a branching point.
        for (size_t k = first + 1; k < pieces.size() && !found; ++k) {
          const CurvePiece& o = pieces[k];
          if (used[k] || o.kind == CurvePiece::kCircle) continue;
          if (o.kind == CurvePiece::kSegment && similar(o.start, o.end, tol)) continue;
          if (similar(o.start, at, tol)) {
            loop.push_back({&o, true});
            at = o.end;
            found = true;
          } else if (similar(o.end, at, tol)) {
            loop.push_back({&o, false});
            at = o.start;
            found = true;
          }
          if (found) used[k] = true;
        }
        if (!found) break;
      }
      // The pieces of a chain that did not close stay marked as used and are not tried in a later
      // loop.
      if (!similar(at, c.start, tol) || (loop.size() < 2 && c.kind == CurvePiece::kSegment)) {
        es = Acad::eInvalidInput;
        continue;
      }
    }
    TopoDS_Shape face;
    bool made = false;
    // Caught here, inside the loop, so that one outline the modeller rejects does not cost the
    // others.
    try {
      made = faceOfLoop(loop, tol, face);
    } catch (const Standard_Failure&) {
      made = false;
    }
    if (!made) {
      es = Acad::eInvalidInput;
      continue;
    }
    faces.push_back(face);
  }
  return es;
}

// Outlines with arcs cost the modeller most, and the bars of one profile bring the same
// section over and over: the faces of each such outline are kept, by its shape seen from its
// first point, and given again placed where the outline comes next.
class FaceCache {
 public:
  // The limit on kept outlines. When it is reached the whole map is emptied, not just its oldest
  // entry.
  static constexpr size_t kOutlines = 512;

  static bool worthKeeping(const std::vector<CurvePiece>& pieces) {
    for (const CurvePiece& c : pieces)
      if (c.kind != CurvePiece::kSegment) return true;
    return false;
  }
  // Needs at least one piece. facesFromCurves comes here only after worthKeeping has found a
  // curve, so the list is not empty.
  static AcGePoint3d originOf(const std::vector<CurvePiece>& pieces) {
    const CurvePiece& c = pieces.front();
    return c.kind == CurvePiece::kCircle ? c.center : c.start;
  }
  // The outline relative to its origin, bit for bit, with the scale of its coordinates (the
  // tolerance that joins the pieces grows with them).
  static std::string keyOf(const std::vector<CurvePiece>& pieces, const AcGePoint3d& origin,
                           double size) {
    std::string key;
    // Each piece takes one byte for the kind, four vectors of three doubles and the radius: 13
    // doubles, or 105 bytes with 8-byte doubles.
    key.reserve(pieces.size() * (1 + 13 * sizeof(double)) + sizeof(int));
    auto put = [&key](const void* bytes, size_t n) {
      key.append(static_cast<const char*>(bytes), n);
    };
    // Only the power of two goes in: 5000 gives 12, since 4096 <= 5000 < 8192. The exact size
    // would give the same section a new key at nearly every place.
    const int scale = std::ilogb(size);
    put(&scale, sizeof scale);
    for (const CurvePiece& c : pieces) {
      const char kind = static_cast<char>(c.kind);
      // The fields are added one by one because padding inside the struct could hold any bytes and
      // make equal outlines differ. An offset that rounds differently at another place merely
      // misses and gets its own entry.
      put(&kind, 1);
      for (const AcGeVector3d& v : {c.start - origin, c.end - origin, c.center - origin, c.normal})
        for (const double d : {v.x, v.y, v.z}) put(&d, sizeof d);
      put(&c.radius, sizeof c.radius);
    }
    return key;
  }

  // The faces of the outline at its origin, made the first time. A hit and a miss give
  // the same faces, so that what is made never depends on what was made before.
  Acad::ErrorStatus facesAt(const std::vector<CurvePiece>& pieces, const AcGePoint3d& origin,
                            double size, std::vector<TopoDS_Shape>& faces) {
    const std::string key = keyOf(pieces, origin, size);
    // Held until the copies are made: another thread's clear or insertion must not touch the entry
    // while its faces are read. The key needs no lock, as it is built from the arguments alone.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_outlines.find(key);
    if (it == m_outlines.end()) {
      std::vector<CurvePiece> relative = pieces;
      const AcGeVector3d back = AcGePoint3d::kOrigin - origin;
      for (CurvePiece& c : relative) {
        c.start += back;
        c.end += back;
        c.center += back;
      }
      Entry made;
      // The tolerance comes from the size at the original place, not from the coordinates moved to
      // the origin, because the gaps to be closed arose there. The status is kept with the faces,
      // so an outline with errors reports them again on a hit.
      made.status = buildFaces(relative, 1e-6 * size, made.faces);
      // Must come before the insertion, or it would throw away the entry that it points to.
      if (m_outlines.size() >= kOutlines) m_outlines.clear();
      it = m_outlines.emplace(key, std::move(made)).first;
    }
    // Each face a copy of its own: what the modeller later stores on a face's edges (curves
    // on the surface, tolerances) stays with the body that asked for it.
    const bool moved = origin.x != 0 || origin.y != 0 || origin.z != 0;
    const TopLoc_Location place = placement(origin.asVector());
    for (const TopoDS_Shape& face : it->second.faces) {
      // The flag leaves curves and surfaces shared; only the topology above them is copied.
      const TopoDS_Shape copy = BRepBuilderAPI_Copy(face, Standard_False).Shape();
      faces.push_back(moved ? copy.Moved(place) : copy);
    }
    return it->second.status;
  }

 private:
  struct Entry {
    Acad::ErrorStatus status = Acad::eOk;
    std::vector<TopoDS_Shape> faces;
  };
  static TopLoc_Location placement(const AcGeVector3d& v) {
    gp_Trsf t;
    t.SetTranslation(gp_Vec(v.x, v.y, v.z));
    return TopLoc_Location(t);
  }
  std::mutex m_mutex;
  std::unordered_map<std::string, Entry> m_outlines;
};

// Made on first use and shared by the whole process, so every access to its map has to go through
// the lock in facesAt.
FaceCache& faceCache() {
  static FaceCache cache;
  return cache;
}

}  // namespace

// Adds to faces without clearing it, and adds the faces that could be made even when the status is
// an error. An empty list of pieces gives eOk and no faces.
Acad::ErrorStatus Body::facesFromCurves(const std::vector<CurvePiece>& pieces,
                                        std::vector<Body>& faces) {
  std::vector<TopoDS_Shape> shapes;
  const double size = sizeOf(pieces);
  const Acad::ErrorStatus es =
      FaceCache::worthKeeping(pieces)
          ? faceCache().facesAt(pieces, FaceCache::originOf(pieces), size, shapes)
          : buildFaces(pieces, 1e-6 * size, shapes);
  for (const TopoDS_Shape& face : shapes) faces.push_back(bodyOf(face));
  return es;
}

namespace {
// True only when the boxes are apart; false means the tool may hit. The box is that of the shape
// without the waiting subtractions, which can only shrink the body, so it still encloses what will
// be left. That does not hold for waiting unions, and boolean asks only for a subtraction, before
// which unions have been run.
bool missesBody(const Body::Impl& body, const TopoDS_Shape& tool) {
  try {
    if (body.box.IsVoid()) BRepBndLib::Add(body.shape, body.box);
    Bnd_Box toolBox;
    BRepBndLib::Add(tool, toolBox);
    return body.box.IsOut(toolBox);
  } catch (const Standard_Failure&) {
    // A box left half filled would be taken for a finished one next time.
    body.box.SetVoid();
    return false;
  }
}
}  // namespace

Acad::ErrorStatus Body::boolean(BoolOp op, const Body& other) {
  // This reference and tool below point into Impls, so m_impl may be replaced only after both have
  // been read for the last time.
  const Impl& self = *m_impl;
  // Another subtraction (or union) after one joins the batch; anything else applies it first.
  const bool joins = op != BoolOp::kIntersect && !self.tools.empty() && self.op == op;
  if (!joins) {
    const Acad::ErrorStatus es = settle();
    if (es != Acad::eOk) return es;
  }
  const Acad::ErrorStatus toolStatus = other.settle();
  if (toolStatus != Acad::eOk) return toolStatus;
  // A batch waits on a solid.
  const bool region = !joins && isRegion();
  if ((!joins && isNull()) || other.isNull() || region != other.isRegion())
    return Acad::eInvalidInput;
  // A finished tool is queued, not a Body, so later changes to other do not reach this batch.
  const TopoDS_Shape& tool = other.m_impl->settled();
  try {
    if (!region && op != BoolOp::kIntersect) {
      // A tool that misses leaves the body as it is (one whose box the modeller cannot
      // tell waits with the others).
      if (op == BoolOp::kSubtract && missesBody(self, tool)) return Acad::eOk;
      // A new Impl, because copies of this body may share the old one and must not receive the
      // tool. The box goes along, since shape is the same. Success here only means the tool was
      // queued: a failure of the modeller shows up at a later call that settles the body.
      auto impl = std::make_shared<Impl>();
      impl->shape = self.shape;
      impl->box = self.box;
      impl->op = op;
      impl->tools.reserve(self.tools.size() + 1);
      impl->tools = self.tools;
      impl->tools.push_back(tool);
      m_impl = impl;
      return Acad::eOk;
    }
    // Regions and intersections run at once. Neither can have joined a batch, so settle has
    // already run above and self.shape is complete.
    TopTools_ListOfShape tools;
    tools.Append(tool);
    TopoDS_Shape result;
    if (!runBoolean(op, self.shape, tools, result)) return Acad::eNotApplicable;
    auto impl = std::make_shared<Impl>();
    // A result without faces, such as the intersection of solids that are apart, becomes a null
    // body and still counts as success.
    impl->shape = hasKind(result, TopAbs_FACE) ? unified(result) : TopoDS_Shape();
    m_impl = impl;
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eNotApplicable;
  }
}

// Runs the batch and takes its failure: a second call answers eOk. Copies of the body share the
// Impl, so the first of them to ask gets the status.
Acad::ErrorStatus Body::settle() const {
  m_impl->settled();
  const Acad::ErrorStatus es = m_impl->failure;
  m_impl->failure = Acad::eOk;
  return es;
}

const TopoDS_Shape& Body::Impl::settled() const {
  if (tools.empty()) return shape;
  TopTools_ListOfShape list;
  for (const TopoDS_Shape& tool : tools) list.Append(tool);
  // Emptied before the run, so that a batch that fails is not tried again at each later query.
  tools.clear();
  try {
    TopoDS_Shape result;
    if (runBoolean(op, shape, list, result)) {
      shape = hasKind(result, TopAbs_FACE) ? unified(result) : TopoDS_Shape();
      // Both caches described the shape before the batch.
      box.SetVoid();
      text.clear();
      return shape;
    }
  } catch (const Standard_Failure&) {}
  // Nothing of the batch is kept.
  failure = Acad::eNotApplicable;
  return shape;
}

// For a solid this is the area of its whole skin: a box of 2 x 3 x 4 gives 2 * (6 + 8 + 12) = 52.
double Body::area() const {
  if (isNull()) return 0.0;
  GProp_GProps props;
  BRepGProp::SurfaceProperties(m_impl->settled(), props);
  return std::fabs(props.Mass());
}

// The first face sets the plane and the others must agree with it. Origin and normal are written
// only on success.
Acad::ErrorStatus Body::plane(AcGePoint3d& origin, AcGeVector3d& normal) const {
  if (!isRegion()) return Acad::eNotApplicable;
  gp_Pnt o0;
  gp_Dir n0;
  bool first = true;
  for (TopExp_Explorer it(m_impl->settled(), TopAbs_FACE); it.More(); it.Next()) {
    gp_Pnt o;
    gp_Dir n;
    if (!faceNormal(TopoDS::Face(it.Current()), o, n)) return Acad::eNotApplicable;
    if (first) {
      o0 = o;
      n0 = n;
      // Parallel is not enough: the faces must look the same way, and the step from one origin to
      // the other may have at most 1e-6 along the normal.
      first = false;
    } else if (!n.IsEqual(n0, 1e-9) || std::fabs(gp_Vec(o0, o).Dot(gp_Vec(n0))) > 1e-6) {
      return Acad::eNotApplicable;
    }
  }
  origin = point(o0);
  normal = vector(n0);
  return Acad::eOk;
}

// The explorer gives each face with its orientation in the body, so normals are kept. Unlike in
// faceCount, a face shared by two solids comes twice.
std::vector<Body> Body::faces() const {
  std::vector<Body> out;
  if (isNull()) return out;
  for (TopExp_Explorer it(m_impl->settled(), TopAbs_FACE); it.More(); it.Next())
    out.push_back(bodyOf(it.Current()));
  return out;
}

// Each edge comes once, though two faces may share it, and runs along its curve whatever its
// orientation in a face. The pieces therefore do not come head to tail; buildFaces can put such
// pieces in order, since it walks them either way.
std::vector<CurvePiece> Body::edgeCurves() const {
  std::vector<CurvePiece> out;
  if (isNull()) return out;
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(m_impl->settled(), TopAbs_EDGE, edges);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
    // An edge shrunk to a point, as at the tip of a cone, has no curve in space to read.
    if (BRep_Tool::Degenerated(edge)) continue;
    BRepAdaptor_Curve c(edge);
    const double f = c.FirstParameter(), l = c.LastParameter();
    if (c.GetType() == GeomAbs_Line) {
      out.push_back(CurvePiece::segment(point(c.Value(f)), point(c.Value(l))));
    } else if (c.GetType() == GeomAbs_Circle) {
      const gp_Circ circ = c.Circle();
      const AcGePoint3d center = point(circ.Location());
      const AcGeVector3d n = vector(circ.Axis().Direction());
      // The ends of a full circle coincide, so as an arc it would lose its meaning; a range within
      // 1e-9 of a full turn is given as a circle.
      if (l - f >= 2 * M_PI - 1e-9)
        out.push_back(CurvePiece::circle(center, n, circ.Radius()));
      else
        out.push_back(
            CurvePiece::arc(center, n, circ.Radius(), point(c.Value(f)), point(c.Value(l))));
    } else {
      // Any other curve is replaced by chords, with a deflection of at least 1e-3: n points give n
      // - 1 segments.
      GCPnts_QuasiUniformDeflection pts(c, 1e-3 * std::max(1.0, c.Resolution(1.0)));
      if (!pts.IsDone()) continue;
      for (int k = 1; k < pts.NbPoints(); ++k)
        out.push_back(CurvePiece::segment(point(pts.Value(k)), point(pts.Value(k + 1))));
    }
  }
  return out;
}

// Sweeps a flat region along its own normal; a negative height goes the other way. The out body is
// written only on success.
Acad::ErrorStatus Body::extrusion(const Body& region, double height, double taper, Body& out) {
  if (taper != 0.0) return Acad::eNotImplementedYet;
  AcGePoint3d origin;
  AcGeVector3d normal;
  if (!region.isRegion() || !std::isfinite(height) || std::fabs(height) < 1e-12)
    return Acad::eInvalidInput;
  // Regions whose faces lie in different planes or look opposite ways have no single direction to
  // sweep in.
  if (region.plane(origin, normal) != Acad::eOk) return Acad::eInvalidInput;
  try {
    BRepPrimAPI_MakePrism prism(region.m_impl->settled(), vec(normal * height));
    if (!prism.IsDone()) return Acad::eNotApplicable;
    // The sweep keeps solids outward whichever way it goes.
    out = bodyOf(prism.Shape());
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus Body::revolution(const Body& region, const AcGePoint3d& axisPoint,
                                   const AcGeVector3d& axisDir, double angle, Body& out) {
  if (!region.isRegion() || axisDir.length() < 1e-12 || !std::isfinite(angle) ||
      std::fabs(angle) < 1e-12)
    return Acad::eInvalidInput;
  try {
    const gp_Ax1 axis(pnt(axisPoint), gp_Dir(vec(axisDir)));
    TopoDS_Shape shape;
    // A full turn or more, in either direction, is made by the form without an angle, which closes
    // on itself: 3*pi gives the same body as 2*pi.
    if (std::fabs(angle) >= 2 * M_PI - 1e-12) {
      BRepPrimAPI_MakeRevol revol(region.m_impl->settled(), axis);
      if (!revol.IsDone()) return Acad::eNotApplicable;
      shape = revol.Shape();
    } else {
      BRepPrimAPI_MakeRevol revol(region.m_impl->settled(), axis, angle);
      if (!revol.IsDone()) return Acad::eNotApplicable;
      shape = revol.Shape();
    }
    // Depending on the side of the axis and the sign of the angle the sweep may come out inside
    // out, so it is turned by its volume after the faces are merged.
    out = bodyOf(outward(unified(shape)));
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus Body::frustum(double height, double xRadius, double yRadius, double topXRadius,
                                Body& out) {
  // Written as negations so that a NaN, for which every comparison is false, is refused too. A top
  // radius of 0 is allowed and gives a pointed cone.
  if (!(height > 0) || !(xRadius > 0) || !(yRadius > 0) || !(topXRadius >= 0))
    return Acad::eInvalidInput;
  try {
    const gp_Ax2 base(gp_Pnt(0, 0, -height / 2), gp_Dir(0, 0, 1));
    TopoDS_Shape shape;
    // The cone maker does not accept equal radii, so radii that agree to within 1e-12 of their
    // size go to the cylinder.
    if (std::fabs(topXRadius - xRadius) <= 1e-12 * xRadius)
      shape = BRepPrimAPI_MakeCylinder(base, xRadius, height).Shape();
    else
      shape = BRepPrimAPI_MakeCone(base, xRadius, topXRadius, height).Shape();
    Body body = bodyOf(shape);
    // An elliptic base is a round one squeezed along y: radii 4 and 2 give a factor of 0.5, and a
    // top x radius of 2 then gets a top y radius of 1. The factor makes the transform a general
    // one, which changes the kind of the side face.
    if (std::fabs(yRadius - xRadius) > 1e-12 * xRadius) {
      AcGeMatrix3d squeeze;
      squeeze(1, 1) = yRadius / xRadius;
      const Acad::ErrorStatus es = body.transformBy(squeeze);
      if (es != Acad::eOk) return es;
    }
    out = body;
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eNotApplicable;
  }
}

// Centred on the origin, like the frustum: a length of 10 runs from -5 to 5. The negated tests
// refuse NaN as well.
Acad::ErrorStatus Body::box(double xLen, double yLen, double zLen, Body& out) {
  if (!(xLen > 0) || !(yLen > 0) || !(zLen > 0)) return Acad::eInvalidInput;
  try {
    out = bodyOf(
        BRepPrimAPI_MakeBox(gp_Pnt(-xLen / 2, -yLen / 2, -zLen / 2), xLen, yLen, zLen).Shape());
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eNotApplicable;
  }
}

// Keeps the part on the side the plane's normal points to, and gives the rest to negativeHalf when
// that is asked for. With the plane z = 0 facing +z, a box from -5 to 5 keeps 0 to 5. A side with
// nothing in it becomes a null body and the status is still eOk.
Acad::ErrorStatus Body::slice(const AcGePlane& plane, Body* negativeHalf) {
  if (const Acad::ErrorStatus es = settle(); es != Acad::eOk) return es;
  if (isNull() || isRegion()) return Acad::eInvalidInput;
  try {
    const gp_Pnt origin = pnt(plane.pointOnPlane());
    const gp_Dir n(vec(plane.normal()));
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(origin, n)).Face();
    // The half space lies on the side of the point given, here one unit along the normal from the
    // plane.
    const TopoDS_Solid half = BRepPrimAPI_MakeHalfSpace(face, origin.Translated(gp_Vec(n))).Solid();
    BRepAlgoAPI_Common keep(m_impl->settled(), half);
    if (!keep.IsDone() || keep.HasErrors()) return Acad::eNotApplicable;
    TopoDS_Shape negative;
    if (negativeHalf) {
      // Cut from the same whole body as the kept part, so this must come before m_impl is replaced
      // below.
      BRepAlgoAPI_Cut rest(m_impl->settled(), half);
      if (!rest.IsDone() || rest.HasErrors()) return Acad::eNotApplicable;
      negative = rest.Shape();
      *negativeHalf = bodyOf(hasKind(negative, TopAbs_SOLID) ? unified(negative) : TopoDS_Shape());
    }
    const TopoDS_Shape kept = keep.Shape();
    auto impl = std::make_shared<Impl>();
    impl->shape = hasKind(kept, TopAbs_SOLID) ? unified(kept) : TopoDS_Shape();
    m_impl = impl;
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eNotApplicable;
  }
}

// Signed, as the modeller gives it; regions and null bodies give 0.
double Body::volume() const {
  if (!hasKind(m_impl->settled(), TopAbs_SOLID)) return 0.0;
  GProp_GProps props;
  BRepGProp::VolumeProperties(m_impl->settled(), props);
  return props.Mass();
}

// Weighted by area for a region and by volume for a solid. A null body gives the default point, so
// test isNull first where that matters.
AcGePoint3d Body::centroid() const {
  if (isNull()) return AcGePoint3d();
  GProp_GProps props;
  if (isRegion())
    BRepGProp::SurfaceProperties(m_impl->settled(), props);
  else
    BRepGProp::VolumeProperties(m_impl->settled(), props);
  return point(props.CentreOfMass());
}

Acad::ErrorStatus Body::massProps(MassProps& out) const {
  if (const Acad::ErrorStatus es = settle(); es != Acad::eOk) return es;
  if (!hasKind(m_impl->settled(), TopAbs_SOLID)) return Acad::eNotApplicable;
  try {
    GProp_GProps props;
    BRepGProp::VolumeProperties(m_impl->settled(), props);
    const double m = props.Mass();
    const gp_Pnt c = props.CentreOfMass();
    out.volume = m;
    out.centroid = point(c);
    const gp_Dir axes[3] = {gp::DX(), gp::DY(), gp::DZ()};
    // About the axes through the world origin, so they change when the body is moved.
    for (int i = 0; i < 3; ++i)
      out.moments[i] = props.MomentOfInertia(gp_Ax1(gp::Origin(), axes[i]));
    // The matrix at the centre holds minus the products there; carried to the origin.
    const gp_Mat inertia = props.MatrixOfInertia();
    const double cc[3] = {c.X(), c.Y(), c.Z()};
    // The order of the products is yz, zx, xy.
    const int pairs[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    for (int k = 0; k < 3; ++k) {
      const int i = pairs[k][0], j = pairs[k][1];
      // For a unit cube with a corner at the origin the products at the centre are 0 and the
      // volume is 1, so each comes to 0.5 * 0.5 = 0.25. The modeller's matrix counts from 1, hence
      // the + 1.
      out.products[k] = -inertia(i + 1, j + 1) + m * cc[i] * cc[j];
    }
    // Taken about the centre of mass, unlike the moments above; each axis belongs to the moment of
    // the same index.
    const GProp_PrincipalProps principal = props.PrincipalProperties();
    principal.Moments(out.principalMoments[0], out.principalMoments[1], out.principalMoments[2]);
    out.principalAxes[0] =
        AcGeVector3d(principal.FirstAxisOfInertia().X(), principal.FirstAxisOfInertia().Y(),
                     principal.FirstAxisOfInertia().Z());
    out.principalAxes[1] =
        AcGeVector3d(principal.SecondAxisOfInertia().X(), principal.SecondAxisOfInertia().Y(),
                     principal.SecondAxisOfInertia().Z());
    out.principalAxes[2] =
        AcGeVector3d(principal.ThirdAxisOfInertia().X(), principal.ThirdAxisOfInertia().Y(),
                     principal.ThirdAxisOfInertia().Z());
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus Body::extents(AcGePoint3d& min, AcGePoint3d& max) const {
  if (const Acad::ErrorStatus es = settle(); es != Acad::eOk) return es;
  if (isNull()) return Acad::eInvalidInput;
  Bnd_Box box;
  // The tight box: the flags leave out the triangulation and the tolerances of the shape. The
  // cached box for subtractions is made by the looser Add, so it is not reused here.
  BRepBndLib::AddOptimal(m_impl->settled(), box, Standard_False, Standard_False);
  if (box.IsVoid()) return Acad::eInvalidInput;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  min.set(x0, y0, z0);
  max.set(x1, y1, z1);
  return Acad::eOk;
}

// Works on a copy first, so a transform that fails leaves this body as it was.
Acad::ErrorStatus Body::transformBy(const AcGeMatrix3d& m) {
  Body copy;
  const Acad::ErrorStatus es = getTransformedCopy(m, copy);
  if (es == Acad::eOk) *this = copy;
  return es;
}

Acad::ErrorStatus Body::getTransformedCopy(const AcGeMatrix3d& m, Body& copy) const {
  // The linear part: columns are the images of the axes.
  const AcGeVector3d cx(m(0, 0), m(1, 0), m(2, 0));
  const AcGeVector3d cy(m(0, 1), m(1, 1), m(2, 1));
  const AcGeVector3d cz(m(0, 2), m(1, 2), m(2, 2));
  const double det = cx.dotProduct(cy.crossProduct(cz));
  if (!std::isfinite(det) || std::fabs(det) < 1e-15) return Acad::eInvalidInput;
  // The scale the matrix would have if it were uniform. Doubling gives det 8, s 2 and columns of
  // squared length 4, which equals s * s. Scaling y alone by 0.5 gives s * s of about 0.63 against
  // 1 for the x column, so that goes the general way. The sign of det is dropped, so mirrors count
  // as conformal.
  const double s = std::cbrt(std::fabs(det));
  // The products compared below grow with the square of the scale, and so must their tolerance.
  const double e = 1e-9 * s * s;
  const bool conformal =
      std::fabs(cx.dotProduct(cy)) < e && std::fabs(cy.dotProduct(cz)) < e &&
      std::fabs(cz.dotProduct(cx)) < e && std::fabs(cx.lengthSqrd() - s * s) < e &&
      std::fabs(cy.lengthSqrd() - s * s) < e && std::fabs(cz.lengthSqrd() - s * s) < e;
  // A batch moves with its body as it waits (the boolean of the images is the image of the
  // boolean); a general transform changes the faces' kind and goes after it.
  const bool batch = conformal && !m_impl->tools.empty();
  if (!batch) {
    const Acad::ErrorStatus es = settle();
    if (es != Acad::eOk) return es;
  } else if (m_impl->failure != Acad::eOk) {
    return settle();
  }
  // There is nothing to move, and the modeller's transforms need a shape.
  if (!batch && isNull()) {
    copy = *this;
    return Acad::eOk;
  }
  try {
    // Box and text stay behind, as they describe the shape at its old place.
    auto impl = std::make_shared<Impl>();
    if (conformal) {
      gp_Trsf t;
      t.SetValues(m(0, 0), m(0, 1), m(0, 2), m(0, 3), m(1, 0), m(1, 1), m(1, 2), m(1, 3), m(2, 0),
                  m(2, 1), m(2, 2), m(2, 3));
      // A motion only places the shapes (the modeller copies them for a scale or a mirror,
      // keeping solids outward).
      auto moved = [&t](const TopoDS_Shape& shape, TopoDS_Shape& out) {
        BRepBuilderAPI_Transform run(shape, t, Standard_False);
        if (!run.IsDone()) return false;
        out = run.Shape();
        return true;
      };
      // Reads shape directly and not through settled(), which would run the batch that is meant to
      // wait. Without a batch, settle has already run.
      if (!moved(m_impl->shape, impl->shape)) return Acad::eNotApplicable;
      // The waiting tools must keep their operation, or subtractions and unions would be confused
      // when they run.
      impl->op = m_impl->op;
      impl->tools.resize(m_impl->tools.size());
      for (size_t i = 0; i < m_impl->tools.size(); ++i)
        if (!moved(m_impl->tools[i], impl->tools[i])) return Acad::eNotApplicable;
    } else {
      gp_GTrsf t;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) t.SetValue(r + 1, c + 1, m(r, c));
      BRepBuilderAPI_GTransform run(m_impl->shape, t, Standard_True);
      if (!run.IsDone()) return Acad::eNotApplicable;
      // A general matrix can also mirror, which may leave solids inside out.
      impl->shape = outward(run.Shape());
    }
    copy = Body(impl);
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eNotApplicable;
  }
}

// One polyline for each edge: two points for a line, otherwise points within the deflection. A
// deflection that is not positive is replaced by 1e-3.
std::vector<std::vector<AcGePoint3d>> Body::edgePolylines(double deflection) const {
  std::vector<std::vector<AcGePoint3d>> out;
  if (isNull()) return out;
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(m_impl->settled(), TopAbs_EDGE, edges);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
    if (BRep_Tool::Degenerated(edge)) continue;
    // Inside the loop, so an edge the modeller cannot evaluate is left out and the others still
    // come.
    try {
      BRepAdaptor_Curve c(edge);
      std::vector<AcGePoint3d> line;
      if (c.GetType() == GeomAbs_Line) {
        line = {point(c.Value(c.FirstParameter())), point(c.Value(c.LastParameter()))};
      } else {
        GCPnts_QuasiUniformDeflection pts(c, deflection > 0 ? deflection : 1e-3);
        if (!pts.IsDone()) continue;
        for (int k = 1; k <= pts.NbPoints(); ++k) line.push_back(point(pts.Value(k)));
      }
      if (line.size() >= 2) out.push_back(std::move(line));
    } catch (const Standard_Failure&) {}
  }
  return out;
}

// Adds to both lists without clearing them. The maps give a corner or an edge once, however many
// faces meet there.
void Body::snapPoints(std::vector<AcGePoint3d>& ends, std::vector<AcGePoint3d>& mids) const {
  if (isNull()) return;
  TopTools_IndexedMapOfShape vertices;
  TopExp::MapShapes(m_impl->settled(), TopAbs_VERTEX, vertices);
  for (int i = 1; i <= vertices.Extent(); ++i)
    ends.push_back(point(BRep_Tool::Pnt(TopoDS::Vertex(vertices(i)))));
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(m_impl->settled(), TopAbs_EDGE, edges);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
    if (BRep_Tool::Degenerated(edge)) continue;
    BRepAdaptor_Curve c(edge);
    // The middle of the parameter range: halfway along a line or an arc, and on a full circle the
    // point opposite its start.
    mids.push_back(point(c.Value((c.FirstParameter() + c.LastParameter()) / 2)));
  }
}

// An empty string stands for a null body, and fromText reads it back as one. isNull also settles
// the batch, which clears an outdated text before the cache is looked at.
std::string Body::text() const {
  if (isNull()) return std::string();
  if (m_impl->text.empty()) {
    std::ostringstream out;
    // Keeps the decimal point a point whatever locale the host program has set; fromText does the
    // same.
    out.imbue(std::locale::classic());
    BRepTools::Write(m_impl->settled(), out, Standard_False, Standard_False,
                     TopTools_FormatVersion_VERSION_1);
    m_impl->text = out.str();
  }
  return m_impl->text;
}

Acad::ErrorStatus Body::fromText(const std::string& text, Body& out) {
  if (text.empty()) {
    out = Body();
    return Acad::eOk;
  }
  // Checked before the modeller's reader sees the text, because the reader reserves its tables
  // from the counts written there.
  if (!plausibleText(text)) return Acad::eInvalidInput;
  try {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    // The reader loops on a stream that ran dry: a cut text must stop it at once.
    in.exceptions(std::ios::failbit | std::ios::badbit);
    TopoDS_Shape shape;
    BRep_Builder builder;
    {
      // The reader tells what it cannot read on standard output; the caller reports it.
      std::ostringstream quiet;
      // This redirects standard output for the whole process while the reader runs. Inside this
      // block out is the old stream buffer and hides the Body parameter.
      std::streambuf* const out = std::cout.rdbuf(quiet.rdbuf());
      try {
        BRepTools::Read(shape, in, builder);
      } catch (...) {
        // Restored on this path as well: quiet is about to be destroyed, and cout would be left
        // writing to a buffer that is gone.
        std::cout.rdbuf(out);
        throw;
      }
      std::cout.rdbuf(out);
    }
    // A cut text ends the reader's stream early.
    if (shape.IsNull() || in.fail()) return Acad::eInvalidInput;
    auto impl = std::make_shared<Impl>();
    impl->shape = shape;
    impl->text = text;
    out = Body(impl);
    return Acad::eOk;
  } catch (const Standard_Failure&) {
    return Acad::eInvalidInput;
  } catch (const std::exception&) {
    // The exceptions switched on for the stream arrive here, since they are standard ones and not
    // the modeller's.
    return Acad::eInvalidInput;
  }
}

}  // namespace kvsolid
