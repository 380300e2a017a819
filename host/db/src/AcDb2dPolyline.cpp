/*
 * Keeps a planar polyline as a list of vertices in its own plane and works out its curve from them
 * on demand. Vertices wait in m_pending until the polyline is in a database, then are reached
 * through m_vertexIds; allNodes() joins both lists, curveOf() turns them into world segments, and
 * the curve queries read those. Spline and curve fitting rewrite the vertices: both read the
 * frame, call straighten() to drop an earlier fit, then add their own vertices. Elevation, normal,
 * type and closed flag are shared by all of this and are filed through one field table.
 */
#include "db/AcDb2dPolyline.h"

#include "db/AcDb3dPolyline.h"

#include "PolylineSegments.h"
#include "PolylineSequence.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDb2dPolyline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        POLYLINE, AcDb)

struct Polyline2dFields {
  using T = AcDb2dPolyline;
  static constexpr const ACHAR* kSub = L"AcDb2dPolyline";

  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        L"AcDb2dPolyline",
        {
            // Vertices follow (always, in the platform's files).
            kvdb::Field<T>{
                kSub, 66,
                [](const T&, kvdb::GroupList& o) { o.push_back(kvdb::DxfGroup::ofInt(66, 1)); },
                [](T&, const kvdb::DxfGroup&, const kvdb::ReadContext&) { return Acad::eOk; }},
            kvdb::Field<T>{kSub, 10,
                           [](const T& e, kvdb::GroupList& o) {
                             // The x and y are fixed at 0; z alone carries the elevation, and
                             // reading takes nothing but z.
                             o.push_back(
                                 kvdb::DxfGroup::ofPoint(10, AcGePoint3d(0, 0, e.m_elevation)));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             e.m_elevation = g.point.z;
                             return Acad::eOk;
                           }},
            KVF_REAL_OMIT(kSub, 39, m_thickness, 0.0),
            kvdb::Field<T>{kSub, 70,
                           [](const T& e, kvdb::GroupList& o) {
                             // Bits add up: a closed cubic spline with linetype generation gives 1
                             // + 128 + 4 = 133. Quadratic and cubic splines share bit 4, so group
                             // 75 has to tell them apart.
                             int flags = (e.m_closed ? 1 : 0) | (e.m_plinegen ? 128 : 0);
                             if (e.m_type == AcDb::k2dFitCurvePoly) flags |= 2;
                             if (e.m_type == AcDb::k2dQuadSplinePoly ||
                                 e.m_type == AcDb::k2dCubicSplinePoly)
                               flags |= 4;
                             o.push_back(kvdb::DxfGroup::ofInt(70, flags));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             if (g.integer & (8 | 16 | 64))
                               return Acad::eInvalidInput;  // a 3D polyline or a mesh
                             e.m_closed = (g.integer & 1) != 0;
                             e.m_plinegen = (g.integer & 128) != 0;
                             // The spline bit wins if both 2 and 4 are set. Cubic is a provisional
                             // choice, which group 75 turns into quadratic when it holds 5, so 70
                             // has to be read before 75.
                             e.m_type = (g.integer & 4)   ? AcDb::k2dCubicSplinePoly
                                        : (g.integer & 2) ? AcDb::k2dFitCurvePoly
                                                          : AcDb::k2dSimplePoly;
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 40,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofReal(40, e.m_startWidth));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // A negative width is refused here and in the setters, while the
                             // constructor raises it to 0, so m_startWidth stays at 0 or more on
                             // these paths.
                             if (g.real < 0) return Acad::eInvalidInput;
                             e.m_startWidth = g.real;
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup::ofReal(40, 0.0)},
            kvdb::Field<T>{kSub, 41,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofReal(41, e.m_endWidth));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             if (g.real < 0) return Acad::eInvalidInput;
                             e.m_endWidth = g.real;
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup::ofReal(41, 0.0)},
            kvdb::Field<T>{kSub, 75,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(
                                 75, e.m_type == AcDb::k2dQuadSplinePoly    ? 5
                                     : e.m_type == AcDb::k2dCubicSplinePoly ? 6
                                                                            : 0));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // The values 0 and 8 are accepted but leave the type that group 70
                             // chose: flags of 4 with a 75 of 0 stay a cubic spline.
                             if (g.integer == 5)
                               e.m_type = AcDb::k2dQuadSplinePoly;
                             else if (g.integer == 6)
                               e.m_type = AcDb::k2dCubicSplinePoly;
                             else if (g.integer != 0 && g.integer != 8)
                               return Acad::eInvalidInput;
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup::ofInt(75, 0)},
            KVF_NORMAL(kSub, m_normal),
        });
    return fields;
  }
};

namespace {

// The table is a static inside table(), built at the first call, so this reference stays good for
// the filing methods below.
const auto& kPolyline2dTable = Polyline2dFields::table();

// The polylines and their vertices are registered when the library loads, as the other
// standard entities are.
const bool kRegistered = [] {
  // AcDbVertex is registered before the vertex classes based on it, and the hierarchy is built
  // last, when every class above is in place.
  AcDbVertex::rxInit();
  AcDb2dVertex::rxInit();
  AcDb3dPolylineVertex::rxInit();
  AcDbSequenceEnd::rxInit();
  AcDb2dPolyline::rxInit();
  AcDb3dPolyline::rxInit();
  acrxBuildClassHierarchy();
  return true;
}();

// 0 plain, 1 spline frame, 2 spline fit, 3 an extra vertex of a curve fit.
int kindOf(AcDb::Vertex2dType type) {
  // A type not listed counts as plain. Both fits take kinds 0 and 1 as the frame, so such a vertex
  // is kept as a frame vertex rather than dropped as part of an old fit.
  switch (type) {
    case AcDb::k2dSplineCtlVertex:
      return 1;
    case AcDb::k2dSplineFitVertex:
      return 2;
    case AcDb::k2dCurveFitVertex:
      return 3;
    default:
      return 0;
  }
}

// Reads the resident vertices in the order of their ids. One that cannot be opened is passed over,
// so a node's index need not equal its place in vertexIds().
std::vector<SequenceNode> nodesOf(const AcDb2dPolyline& p) {
  std::vector<SequenceNode> nodes;
  AcDbObjectIterator* it = p.vertexIterator();
  for (; !it->done(); it->step()) {
    AcDb2dVertex* v = nullptr;
    if (p.openVertex(v, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    nodes.push_back(
        {v->position(), v->bulge(), v->startWidth(), v->endWidth(), kindOf(v->vertexType())});
    // Closed at once, because a vertex left open for read would make a later open for write fail,
    // such as the one in straighten().
    v->close();
  }
  // vertexIterator() returns a new object that the caller owns.
  delete it;
  return nodes;
}

}  // namespace

// Pending vertices (before the polyline is in a database) are read through the same walk.
static std::vector<SequenceNode> allNodes(const AcDb2dPolyline& p,
                                          const std::vector<AcDbVertex*>& pending) {
  // Pending vertices come first, resident ones after. The order matters: subTransformBy() moves
  // the nodes in this order and gives the results back to the vertices by index, and curveFit()
  // numbers its frame the same way.
  std::vector<SequenceNode> nodes;
  for (AcDbVertex* raw : pending)
    if (const AcDb2dVertex* v = AcDb2dVertex::cast(raw))
      nodes.push_back(
          {v->position(), v->bulge(), v->startWidth(), v->endWidth(), kindOf(v->vertexType())});
  const std::vector<SequenceNode> resident = nodesOf(p);
  nodes.insert(nodes.end(), resident.begin(), resident.end());
  return nodes;
}

AcDb2dPolyline::AcDb2dPolyline() = default;
AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices,
                               double elevation, Adesk::Boolean closed, double defStartWidth,
                               double defEndWidth, const AcGeDoubleArray* bulges)
    : m_type(type),
      m_closed(closed != 0),
      m_elevation(elevation),
      m_startWidth(std::max(0.0, defStartWidth)),
      m_endWidth(std::max(0.0, defEndWidth)) {
  // The z of the given points is replaced by the elevation. A bulge list may be missing or short:
  // with 4 vertices and 2 bulges, vertices 2 and 3 get bulge 0. The type was stored as given, and
  // no fit vertices are made here.
  for (int i = 0; i < vertices.length(); ++i) {
    const double bulge = bulges && i < bulges->length() ? (*bulges)[i] : 0.0;
    m_pending.push_back(new AcDb2dVertex(AcGePoint3d(vertices[i].x, vertices[i].y, elevation),
                                         bulge, m_startWidth, m_endWidth));
  }
}
AcDb2dPolyline::~AcDb2dPolyline() {
  // Vertices still pending belong to the polyline. Resident ones are held by id and are not
  // deleted here.
  for (AcDbVertex* v : m_pending) delete v;
}

AcDb::Poly2dType AcDb2dPolyline::polyType() const {
  assertReadEnabled();
  return m_type;
}
// A change of type rebuilds the vertices, so it can fail as a fit can, for example with
// eNotApplicable when a spline frame has fewer than 3 vertices.
Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type) {
  return convertToPolyType(type);
}
Acad::ErrorStatus AcDb2dPolyline::convertToPolyType(AcDb::Poly2dType newVal) {
  switch (newVal) {
    case AcDb::k2dSimplePoly:
      return straighten();
    case AcDb::k2dFitCurvePoly:
      return curveFit();
    case AcDb::k2dQuadSplinePoly:
    case AcDb::k2dCubicSplinePoly:
      return splineFit(newVal, 8);
  }
  return Acad::eInvalidInput;
}
Acad::ErrorStatus AcDb2dPolyline::makeClosed() { return setClosed(Adesk::kTrue); }
Acad::ErrorStatus AcDb2dPolyline::makeOpen() { return setClosed(Adesk::kFalse); }
Acad::ErrorStatus AcDb2dPolyline::setClosed(Adesk::Boolean closed) {
  assertWriteEnabled();
  const bool changed = m_closed != (closed != 0);
  // Stored before any refit, since both fits read m_closed to decide whether the last vertex joins
  // the first. If the refit fails, its status is returned and the new flag stays. A spline is
  // refitted with 8 segments, whatever number an earlier call used.
  m_closed = closed != 0;
  // A spline's fit points and a fitted curve's arcs depend on whether it closes.
  if (changed && (m_type == AcDb::k2dQuadSplinePoly || m_type == AcDb::k2dCubicSplinePoly))
    return splineFit(m_type, 8);
  if (changed && m_type == AcDb::k2dFitCurvePoly) return curveFit();
  return Acad::eOk;
}
double AcDb2dPolyline::defaultStartWidth() const {
  assertReadEnabled();
  return m_startWidth;
}
Acad::ErrorStatus AcDb2dPolyline::setDefaultStartWidth(double width) {
  if (width < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  // This changes the default alone; existing vertices keep their own widths. Later calls of
  // splineFit() give the default to the fit vertices they create.
  m_startWidth = width;
  return Acad::eOk;
}
double AcDb2dPolyline::defaultEndWidth() const {
  assertReadEnabled();
  return m_endWidth;
}
Acad::ErrorStatus AcDb2dPolyline::setDefaultEndWidth(double width) {
  if (width < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_endWidth = width;
  return Acad::eOk;
}
double AcDb2dPolyline::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
Acad::ErrorStatus AcDb2dPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
  return Acad::eOk;
}
AcGeVector3d AcDb2dPolyline::normal() const {
  assertReadEnabled();
  return m_normal;
}
Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal) {
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Kept at unit length, because positions are computed as m_normal times the elevation. Vertex
  // coordinates are relative to the plane, so the whole curve turns with the normal.
  m_normal = normal.normal();
  return Acad::eOk;
}
double AcDb2dPolyline::elevation() const {
  assertReadEnabled();
  return m_elevation;
}
Acad::ErrorStatus AcDb2dPolyline::setElevation(double elevation) {
  assertWriteEnabled();
  m_elevation = elevation;
  // Each vertex carries the elevation as its z, so the vertices are rewritten along with the field
  // to keep the two equal; x and y stay as they were.
  PolylineSequence::forEach<AcDb2dPolyline, AcDb2dVertex>(
      *this, AcDb::kForWrite, [&](AcDb2dVertex* v) {
        const AcGePoint3d p = v->position();
        v->setPosition(AcGePoint3d(p.x, p.y, elevation));
      });
  return Acad::eOk;
}
Adesk::Boolean AcDb2dPolyline::isLinetypeGenerationOn() const {
  assertReadEnabled();
  return m_plinegen;
}
Acad::ErrorStatus AcDb2dPolyline::setLinetypeGenerationOn() {
  assertWriteEnabled();
  m_plinegen = true;
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::setLinetypeGenerationOff() {
  assertWriteEnabled();
  m_plinegen = false;
  return Acad::eOk;
}

// An index of -1 appends, and curveFit() passes k + 1 to put a joint right behind vertex k. When
// this fails the vertex still belongs to the caller, which is why both fits delete it.
Acad::ErrorStatus AcDb2dPolyline::addVertex(int index, AcDb2dVertex* vertex, AcDbObjectId* outId) {
  return PolylineSequence::add(*this, index, vertex, outId);
}
Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex) {
  return addVertex(-1, vertex, nullptr);
}
Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& outVertexId, AcDb2dVertex* vertex) {
  return addVertex(-1, vertex, &outVertexId);
}
Acad::ErrorStatus AcDb2dPolyline::insertVertexAt(const AcDb2dVertex* indexVert,
                                                 AcDb2dVertex* newVertex) {
  AcDbObjectId id;
  // A null indexVert is passed on as a null id, which outside a database means the front of the
  // list.
  return insertVertexAt(id, indexVert ? indexVert->objectId() : AcDbObjectId::kNull, newVertex);
}
Acad::ErrorStatus AcDb2dPolyline::insertVertexAt(AcDbObjectId& newVertId,
                                                 const AcDbObjectId& indexVertId,
                                                 AcDb2dVertex* newVertex) {
  // Outside a database the vertices cannot be found by id, so a null id is the one value accepted
  // and the new vertex goes to the front; any other id gives eNotInDatabase.
  if (!database())
    return indexVertId.isNull() ? addVertex(0, newVertex, &newVertId) : Acad::eNotInDatabase;
  const int index = PolylineSequence::indexAfter(*this, indexVertId);
  if (index < 0) return Acad::eInvalidInput;
  return addVertex(index, newVertex, &newVertId);
}
Acad::ErrorStatus AcDb2dPolyline::openVertex(AcDb2dVertex*& vertex, AcDbObjectId vertId,
                                             AcDb::OpenMode mode, bool openErased) const {
  // Cleared first, so a refused call leaves the caller with null rather than an old pointer.
  vertex = nullptr;
  assertReadEnabled();
  // The place after a vertex of this polyline is at least 1, so a result of 0 or less means the id
  // is not one of its vertices. This keeps callers from opening some other object through the
  // polyline.
  if (PolylineSequence::indexAfter(*this, vertId) <= 0) return Acad::eInvalidInput;
  return acdbOpenObject(vertex, vertId, mode, openErased);
}
Acad::ErrorStatus AcDb2dPolyline::openSequenceEnd(AcDbSequenceEnd*& seqEnd, AcDb::OpenMode mode) {
  seqEnd = nullptr;
  assertReadEnabled();
  // The id is null as long as the polyline has no sequence end, and there is nothing to open then.
  if (m_seqEnd.isNull()) return Acad::eNotInDatabase;
  return acdbOpenObject(seqEnd, m_seqEnd, mode);
}
AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const {
  assertReadEnabled();
  // Walks the resident ids alone; pending vertices are not visited. The caller deletes the
  // iterator.
  return new AcDbObjectIterator(m_vertexIds);
}
const AcDbObjectIdArray& AcDb2dPolyline::vertexIds() const {
  assertReadEnabled();
  // A reference to the live array, so it changes as vertices are added. It can hold ids of erased
  // vertices, which is why the loops here test isErased() before opening.
  return m_vertexIds;
}
Acad::ErrorStatus AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vert,
                                                 AcGePoint3d& result) const {
  assertReadEnabled();
  const AcGePoint3d p = vert.position();
  // Goes from plane coordinates to the world with the polyline's elevation, not the vertex's own
  // z. With the plane's axes along world X, Y and Z and an elevation of 5, a vertex at (3, 4)
  // gives (3, 4, 5).
  result = AcGePoint3d::kOrigin + kvdb::ecsX(m_normal) * p.x + kvdb::ecsY(m_normal) * p.y +
           m_normal * m_elevation;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::splineFit() {
  // Keeps a quadratic spline quadratic; any other type becomes a cubic one.
  return splineFit(m_type == AcDb::k2dQuadSplinePoly ? m_type : AcDb::k2dCubicSplinePoly, 8);
}
Acad::ErrorStatus AcDb2dPolyline::splineFit(AcDb::Poly2dType splineType, Adesk::Int16 splineSegs) {
  if (splineType != AcDb::k2dQuadSplinePoly && splineType != AcDb::k2dCubicSplinePoly)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // The frame: every vertex that is not a fit vertex of an earlier fit.
  std::vector<AcGePoint3d> frame;
  // The positions are copied before straighten() runs, and the size is tested before it too, so a
  // polyline too short for a spline is returned unchanged.
  for (const SequenceNode& n : allNodes(*this, m_pending))
    if (n.kind == 0 || n.kind == 1) frame.push_back(n.position);
  if (frame.size() < 3) return Acad::eNotApplicable;
  if (const Acad::ErrorStatus es = straighten(); es != Acad::eOk) return es;
  // Once straighten() has removed the old fit, what remains is the frame, so every vertex left can
  // be marked as a control vertex. Their bulges are cleared because the frame of a spline is made
  // of straight sides.
  PolylineSequence::forEach<AcDb2dPolyline, AcDb2dVertex>(
      *this, AcDb::kForWrite, [](AcDb2dVertex* v) {
        v->setVertexType(AcDb::k2dSplineCtlVertex);
        v->setBulge(0);
      });
  // Degree 2 for a quadratic spline, 3 for a cubic. The sign of splineSegs is dropped, so -8 and 8
  // give the same points; widening to int first lets even -32768 be negated.
  const std::vector<AcGePoint3d> fit =
      kvdb::bSplinePoints(frame, splineType == AcDb::k2dQuadSplinePoly ? 2 : 3, m_closed,
                          std::abs(static_cast<int>(splineSegs)));
  // The fit points go behind the whole frame, not between its vertices, so the list reads frame
  // first and curve second; the vertex type is what tells them apart later.
  for (const AcGePoint3d& point : fit) {
    auto* vertex =
        new AcDb2dVertex(AcGePoint3d(point.x, point.y, m_elevation), 0, m_startWidth, m_endWidth);
    vertex->setVertexType(AcDb::k2dSplineFitVertex);
    if (const Acad::ErrorStatus es = addVertex(-1, vertex, nullptr); es != Acad::eOk) {
      delete vertex;
      return es;
    }
  }
  // Set at the end because straighten() made the type simple. If adding a vertex fails above, the
  // type stays simple.
  m_type = splineType;
  return Acad::eOk;
}
namespace {

// Positive when b lies counter-clockwise from a; this sign becomes the sign of the bulge.
double cross(const AcGeVector2d& a, const AcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// The bulge of the arc from a to b that leaves a along the tangent.
double bulgeLeaving(const AcGePoint2d& a, const AcGePoint2d& b, const AcGeVector2d& tangent) {
  // The angle between tangent and chord is half the arc's sweep, and a bulge is the tangent of a
  // quarter of the sweep, hence the division by 2. Leaving (0, 0) along (1, 0) for (1, 1), the
  // angle is 45 degrees and the bulge tan(22.5) = 0.414, a quarter circle turning
  // counter-clockwise. Without a chord or a tangent the result is 0, a straight segment.
  const AcGeVector2d chord = b - a;
  if (chord.length() < 1e-12 || tangent.length() < 1e-12) return 0;
  return std::tan(std::atan2(cross(tangent, chord), tangent.dotProduct(chord)) / 2);
}

// The direction at vertex i of the circle through it and its neighbours (the next two or
// the last two at an open end); along the chord when they are in line.
AcGeVector2d fitTangent(const std::vector<AcGePoint2d>& pts, size_t i, bool closed) {
  // Needs at least two points when the path is open, which curveFit() checks before calling.
  const size_t n = pts.size();
  const AcGePoint2d p = pts[i];
  // Maps v to the same direction at length 1 / |v|. A vector of almost no length is returned as it
  // is, to avoid dividing by zero.
  auto inverted = [](const AcGeVector2d& v) {
    const double l2 = v.dotProduct(v);
    return l2 > 1e-24 ? v / l2 : v;
  };
  // Tries the computed direction, then the fallback, then (1, 0), so the result has unit length
  // even when vertices coincide.
  auto unit = [](const AcGeVector2d& v, const AcGeVector2d& fallback) {
    return v.length() > 1e-12
               ? v.normal()
               : (fallback.length() > 1e-12 ? fallback.normal() : AcGeVector2d(1, 0));
  };
  const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
  if (hasPrev && hasNext) {
    // Adding n before taking 1 away keeps the unsigned index from wrapping at i = 0. With p at (0,
    // 0), the previous point at (-1, 0) and the next at (0, 1), the difference is (0, 1) - (-1, 0)
    // = (1, 1), a tangent at 45 degrees. In a closed polyline of two vertices both neighbours are
    // the same point, and unit() gives (1, 0).
    const AcGeVector2d a = pts[(i + n - 1) % n] - p, c = pts[(i + 1) % n] - p;
    // The circle through p inverts about p into a line parallel to its tangent there.
    return unit(inverted(c) - inverted(a), c - a);
  }
  // At the start the neighbours are i + 1 and i + 2, at the end i - 1 and i - 2. The index sums go
  // through int because step can be negative.
  const int step = hasNext ? 1 : -1;
  const AcGeVector2d near = pts[static_cast<size_t>(static_cast<int>(i) + step)] - p;
  // With two points the tangent is the chord in the direction of travel; near points backwards at
  // the end, and step turns it round.
  if (n < 3) return unit(near * step, AcGeVector2d(1, 0));
  const AcGeVector2d far = pts[static_cast<size_t>(static_cast<int>(i) + 2 * step)] - p;
  // The inversion gives the line of the tangent but not its sense. With p at (0, 0), near (1, 0)
  // and far (1, 1) it gives the direction (-1, 1), which points away from near, so the test below
  // turns it to (1, -1).
  AcGeVector2d t = unit(inverted(far) - inverted(near), near);
  // Leaving towards the next vertex at the start, arriving from the previous at the end.
  if (t.dotProduct(near) * step < 0) t = -t;
  return t;
}

// The default values mean a straight segment without a joint. The last vertex of an open polyline
// keeps them, since no segment starts there.
struct FitSegment {
  double startBulge = 0;  // from the frame vertex to the joint
  AcGePoint2d joint;
  double jointBulge = 0;  // from the joint to the next frame vertex
  double jointTangent = 0;
  bool hasJoint = false;
};

// Two arcs from p1 (leaving along t1) to p2 (arriving along t2) meeting with one tangent,
// their control distances equal.
FitSegment biarc(const AcGePoint2d& p1, const AcGeVector2d& t1, const AcGePoint2d& p2,
                 const AcGeVector2d& t2) {
  FitSegment s;
  const AcGeVector2d v = p2 - p1;
  if (v.length() < 1e-12) return s;
  const AcGeVector2d t = t1 + t2;
  // Each control point lies a distance d along its tangent, and the two must be 2d apart for the
  // arcs to meet smoothly. That makes denom * d * d + 2 * v.t * d - v.v = 0; denom is 0 when the
  // tangents are equal, and the equation is then no longer quadratic.
  const double denom = 2 * (1 - t1.dotProduct(t2));
  AcGeVector2d jointDir;
  if (denom < 1e-12) {
    const double vt2 = v.dotProduct(t2);
    if (std::fabs(vt2) < 1e-12 * v.length()) {
      // Tangents across the chord: two half circles, turning back at the middle.
      s.joint = p1 + v * 0.5;
      // A half circle ends in the direction opposite to its start. From (0, 0) to (2, 0) with both
      // tangents (0, 1), the joint is (1, 0) and the bulges are -1 and 1, an S.
      jointDir = -t1;
    } else {
      // What is left of the equation for equal tangents. With both along (1, 0) and v = (4, 2), d
      // = 20 / 16 = 1.25, the control points are (1.25, 0) and (2.75, 2), and the joint is (2, 1).
      const double d = v.dotProduct(v) / (4 * vt2);
      const AcGePoint2d q1 = p1 + t1 * d, q2 = p2 - t2 * d;
      s.joint = AcGePoint2d((q1.x + q2.x) / 2, (q1.y + q2.y) / 2);
      jointDir = q2 - q1;
    }
  } else {
    const double vt = v.dotProduct(t);
    // The positive root. From (0, 0) to (2, 0) leaving along (0, 1) and arriving along (0, -1),
    // v.t is 0 and denom 4, so d = 4 / 4 = 1. The joint is (1, 1) and both bulges are -0.414: two
    // quarter circles forming a half circle.
    const double d = (-vt + std::sqrt(vt * vt + denom * v.dotProduct(v))) / denom;
    const AcGePoint2d q1 = p1 + t1 * d, q2 = p2 - t2 * d;
    s.joint = AcGePoint2d((q1.x + q2.x) / 2, (q1.y + q2.y) / 2);
    jointDir = q2 - q1;
  }
  // The control points can fall together and leave no direction at the joint; t1 is used then.
  if (jointDir.length() < 1e-12) jointDir = t1;
  s.hasJoint = true;
  s.startBulge = bulgeLeaving(p1, s.joint, t1);
  s.jointBulge = bulgeLeaving(s.joint, p2, jointDir);
  s.jointTangent = std::atan2(jointDir.y, jointDir.x);
  return s;
}

}  // namespace

// As the platform fits a curve: every frame vertex keeps its place and gets the tangent of
// the circle through it and its neighbours; each segment becomes two arcs meeting at a new
// curve-fit vertex.
Acad::ErrorStatus AcDb2dPolyline::curveFit() {
  assertWriteEnabled();
  // Both lists are still walked below, since a polyline outside a database keeps its vertices
  // pending.
  PolylineSequence::adoptPending(*this);
  std::vector<AcGePoint2d> frame;
  for (const SequenceNode& n : allNodes(*this, m_pending))
    if (n.kind == 0 || n.kind == 1) frame.emplace_back(n.position.x, n.position.y);
  if (frame.size() < 2) return Acad::eNotApplicable;
  // Comes after the frame is copied and found long enough, so a polyline that cannot be fitted is
  // left alone, and before the new joints go in, since it removes every curve-fit vertex.
  if (const Acad::ErrorStatus es = straighten(); es != Acad::eOk) return es;
  const size_t n = frame.size();
  std::vector<AcGeVector2d> tangents;
  for (size_t i = 0; i < n; ++i) tangents.push_back(fitTangent(frame, i, m_closed));
  // A closed polyline has one more segment, from the last vertex back to the first; 4 vertices
  // make 4 segments closed and 3 open.
  const size_t segments = m_closed ? n : n - 1;
  std::vector<FitSegment> fit(n);
  for (size_t i = 0; i < segments; ++i)
    fit[i] = biarc(frame[i], tangents[i], frame[(i + 1) % n], tangents[(i + 1) % n]);
  // The frame vertex i takes its tangent and first bulge; its joint follows it.
  auto shape = [&](AcDb2dVertex* v, size_t i) -> AcDb2dVertex* {
    v->setBulge(fit[i].startBulge);
    v->setTangent(std::atan2(tangents[i].y, tangents[i].x));
    if (!fit[i].hasJoint) return nullptr;
    // The taper is split at the joint: widths 0.2 to 0.6 become 0.2 to 0.4 on the first arc and
    // 0.4 to 0.6 on the second. Both values are read before setEndWidth() overwrites the end
    // width.
    const double mid = (v->startWidth() + v->endWidth()) / 2, end = v->endWidth();
    v->setEndWidth(mid);
    auto* joint = new AcDb2dVertex(AcGePoint3d(fit[i].joint.x, fit[i].joint.y, m_elevation),
                                   fit[i].jointBulge, mid, end);
    joint->setTangent(fit[i].jointTangent);
    joint->setVertexType(AcDb::k2dCurveFitVertex);
    return joint;
  };
  // Counts frame vertices across both loops, pending before resident, which is the order in which
  // the frame was collected.
  size_t index = 0;
  for (size_t k = 0; k < m_pending.size() && index < n; ++k) {
    auto* v = AcDb2dVertex::cast(m_pending[k]);
    if (!v) continue;
    // The joint goes in right behind its vertex, and the step of k passes over it; otherwise the
    // next turn would treat the joint as a frame vertex and shift every later index.
    if (AcDb2dVertex* joint = shape(v, index++))
      m_pending.insert(m_pending.begin() + static_cast<long>(++k), joint);
  }
  // The length is read anew on each turn because addVertex() can make the list grow.
  for (int k = 0; k < m_vertexIds.length() && index < n; ++k) {
    AcDb2dVertex* v = nullptr;
    if (m_vertexIds[k].isErased() ||
        acdbOpenObject(v, m_vertexIds[k], AcDb::kForWrite) != Acad::eOk)
      continue;
    AcDb2dVertex* joint = shape(v, index++);
    // Closed before the joint is added, so that the early return below leaves no frame vertex
    // open.
    v->close();
    if (!joint) continue;
    if (const Acad::ErrorStatus es = addVertex(k + 1, joint, nullptr); es != Acad::eOk) {
      delete joint;
      return es;
    }
    ++k;
  }
  // Set last because straighten() reset the type to simple.
  m_type = AcDb::k2dFitCurvePoly;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::straighten() {
  assertWriteEnabled();
  // Fit vertices go; control vertices become plain ones again; a fitted curve's arcs and
  // tangents go with its joints.
  const bool wasCurveFit = m_type == AcDb::k2dFitCurvePoly;
  // The fit vertices of either kind, which were made by a fit and can be made again from the
  // frame.
  auto extra = [](const AcDb2dVertex* v) {
    return v->vertexType() == AcDb::k2dSplineFitVertex ||
           v->vertexType() == AcDb::k2dCurveFitVertex;
  };
  auto plain = [&](AcDb2dVertex* v) {
    v->setVertexType(AcDb::k2dVertex);
    // A simple polyline keeps its bulges, which are part of its own shape, and splineFit() had
    // already cleared those of a spline. The bulges of a fitted curve were computed by curveFit(),
    // so they go. The old type is saved above for this test, before m_type changes.
    if (!wasCurveFit) return;
    v->setBulge(0);
    v->ignoreTangent();
  };
  // Runs backwards, so that an erase does not move the elements still to be visited; the test
  // before the decrement ends the loop at 0 without the unsigned index wrapping.
  for (size_t i = m_pending.size(); i-- > 0;) {
    auto* v = AcDb2dVertex::cast(m_pending[i]);
    if (!v) continue;
    if (extra(v)) {
      delete v;
      m_pending.erase(m_pending.begin() + static_cast<long>(i));
    } else {
      plain(v);
    }
  }
  for (int i = 0; i < m_vertexIds.length(); ++i) {
    AcDb2dVertex* v = nullptr;
    if (m_vertexIds[i].isErased() ||
        acdbOpenObject(v, m_vertexIds[i], AcDb::kForWrite) != Acad::eOk)
      continue;
    // Erasing does not close the vertex, so both branches go on to the close below.
    if (extra(v))
      v->erase();
    else
      plain(v);
    v->close();
  }
  m_type = AcDb::k2dSimplePoly;
  return Acad::eOk;
}

namespace {

kvdb::SegmentCurve curveOf(const AcDb2dPolyline& p, const std::vector<SequenceNode>& all) {
  kvdb::SegmentCurve curve;
  const std::vector<SequenceNode> nodes = kvdb::curveNodes(all);
  const AcGeVector3d n = p.normal();
  const AcGeVector3d x = kvdb::ecsX(n), y = kvdb::ecsY(n);
  auto world = [&](const AcGePoint3d& q) {
    // The same mapping as vertexPosition(): the z of the node is ignored and the elevation of the
    // polyline used.
    return AcGePoint3d::kOrigin + x * q.x + y * q.y + n * p.elevation();
  };
  const size_t count = nodes.size();
  // A single vertex cannot close on itself, so the curve counts as open there even if the
  // polyline's flag is set.
  curve.closed = p.isClosed() && count > 1;
  // Four nodes give 4 segments when closed and 3 when open; none or one gives no segments, which
  // the callers test for.
  const size_t segments = count < 2 ? 0 : curve.closed ? count : count - 1;
  for (size_t i = 0; i < segments; ++i) {
    const AcGePoint3d a = world(nodes[i].position), b = world(nodes[(i + 1) % count].position);
    // An arc cannot be laid between coincident ends, so those become a line whatever the bulge.
    // The zero-length piece is kept, so parameters still match the vertex numbers.
    curve.segments.push_back(a.isEqualTo(b) || std::fabs(nodes[i].bulge) < 1e-12
                                 ? kvdb::CurvePiece::line(a, b)
                                 : kvdb::CurvePiece::bulged(a, b, nodes[i].bulge, n));
  }
  return curve;
}

}  // namespace

kvdb::CurvePath kvdb::polyline2dPath(const AcDb2dPolyline& pline) {
  // Not a member, so it gets the pending vertices through PolylineSequence.
  return curveOf(pline, allNodes(pline, PolylineSequence::pending(pline))).path();
}

double AcDb2dPolyline::length() const {
  // Like the other curve queries, this rebuilds the curve from the vertices and stores nothing.
  // There is no cache to refresh after an edit, but each call pays for a walk over all vertices.
  return curveOf(*this, allNodes(*this, m_pending)).length();
}

Adesk::Boolean AcDb2dPolyline::isClosed() const {
  assertReadEnabled();
  return m_closed;
}
Adesk::Boolean AcDb2dPolyline::isPlanar() const { return Adesk::kTrue; }
Acad::ErrorStatus AcDb2dPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
  assertReadEnabled();
  // The point of the plane nearest the world origin, valid even when there are no vertices.
  plane.set(AcGePoint3d::kOrigin + m_normal * m_elevation, m_normal);
  type = AcDb::kPlanar;
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::getStartParam(double& param) const {
  // The parameter runs from 0 to the number of segments, one unit per segment; an open curve of 4
  // nodes ends at 3, a closed one at 4.
  param = 0;
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::getEndParam(double& param) const {
  const kvdb::SegmentCurve curve = curveOf(*this, allNodes(*this, m_pending));
  if (curve.segments.empty()) return Acad::eNotApplicable;
  param = static_cast<double>(curve.segments.size());
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::getStartPoint(AcGePoint3d& point) const {
  const kvdb::SegmentCurve curve = curveOf(*this, allNodes(*this, m_pending));
  if (curve.segments.empty()) return Acad::eNotApplicable;
  point = curve.segments.front().startPoint();
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::getEndPoint(AcGePoint3d& point) const {
  const kvdb::SegmentCurve curve = curveOf(*this, allNodes(*this, m_pending));
  if (curve.segments.empty()) return Acad::eNotApplicable;
  // For a closed curve the last segment runs back to the first node, so this is the start point
  // again.
  point = curve.segments.back().endPoint();
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::getPointAtParam(double param, AcGePoint3d& point) const {
  return curveOf(*this, allNodes(*this, m_pending)).pointAtParam(param, point);
}
Acad::ErrorStatus AcDb2dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  return curveOf(*this, allNodes(*this, m_pending)).paramAtPoint(point, param);
}
Acad::ErrorStatus AcDb2dPolyline::getDistAtParam(double param, double& dist) const {
  return curveOf(*this, allNodes(*this, m_pending)).distAtParam(param, dist);
}
Acad::ErrorStatus AcDb2dPolyline::getParamAtDist(double dist, double& param) const {
  return curveOf(*this, allNodes(*this, m_pending)).paramAtDist(dist, param);
}
Acad::ErrorStatus AcDb2dPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  double param = 0;
  // Goes through the parameter, so a point that getParamAtPoint() refuses ends here with its
  // status and dist is not touched.
  if (const Acad::ErrorStatus es = getParamAtPoint(point, param); es != Acad::eOk) return es;
  return getDistAtParam(param, dist);
}
Acad::ErrorStatus AcDb2dPolyline::getPointAtDist(double dist, AcGePoint3d& point) const {
  double param = 0;
  if (const Acad::ErrorStatus es = getParamAtDist(dist, param); es != Acad::eOk) return es;
  return getPointAtParam(param, point);
}
Acad::ErrorStatus AcDb2dPolyline::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                                    Adesk::Boolean) const {
  // The unnamed last argument is ignored; the result comes from the path itself, without extending
  // it.
  const kvdb::CurvePath path = curveOf(*this, allNodes(*this, m_pending)).path();
  if (path.pieces.empty()) return Acad::eNotApplicable;
  onCurve = path.closestPointTo(given);
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dPolyline::getArea(double& area) const {
  assertReadEnabled();
  // In the ECS, where the vertices lie.
  std::vector<kvdb::BulgedVertex> vertices;
  // The normal and the elevation play no part, since moving the plane in space does not change an
  // area. The nodes pass through curveNodes(), as they do for the curve.
  for (const SequenceNode& node : kvdb::curveNodes(allNodes(*this, m_pending)))
    vertices.push_back({AcGePoint2d(node.position.x, node.position.y), node.bulge});
  area = kvdb::bulgedArea(vertices, m_closed);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::subTransformBy(const AcGeMatrix3d& xform) {
  const std::vector<SequenceNode> nodes = allNodes(*this, m_pending);
  const bool hasArcs = std::any_of(
      nodes.begin(), nodes.end(), [](const SequenceNode& n) { return std::fabs(n.bulge) > 1e-12; });
  AcGeVector3d n = m_normal;
  // Left unscaled for now: its length is the stretch along the normal and later multiplies the
  // thickness. A transform that flattens the normal to nothing is refused.
  n.transformBy(xform);
  if (n.length() < 1e-12) return Acad::eNotApplicable;
  // A bulge can describe nothing but a circular arc, so a transform that would make ellipses is
  // refused if any vertex has one; straight polylines may be stretched unevenly.
  if (hasArcs && !kvdb::keepsCircles(xform)) return Acad::eNotApplicable;
  const AcGeVector3d newNormal = n.normal();
  const AcGeVector3d x = kvdb::ecsX(m_normal), y = kvdb::ecsY(m_normal);
  // The new world positions are computed in full before any change, so each refusal above the
  // write check leaves the polyline as it was.
  std::vector<AcGePoint3d> moved;
  for (const SequenceNode& node : nodes) {
    AcGePoint3d p =
        AcGePoint3d::kOrigin + x * node.position.x + y * node.position.y + m_normal * m_elevation;
    p.transformBy(xform);
    moved.push_back(p);
  }
  // The vertices must stay in one plane perpendicular to the new normal.
  const double tol = 1e-9 * (1 + (moved.empty() ? 0 : moved.front().asVector().length()));
  for (size_t i = 1; i < moved.size(); ++i)
    if (std::fabs((moved[i] - moved[0]).dotProduct(newNormal)) > tol) return Acad::eNotApplicable;
  assertWriteEnabled();
  const bool mirrored = xform.det() < 0;
  // The cube root of the volume change: a uniform scale of 2 has a determinant of 8 and doubles
  // the widths.
  const double widthScale = std::cbrt(std::fabs(xform.det()));
  AcGePoint3d origin = AcGePoint3d::kOrigin + m_normal * m_elevation;
  origin.transformBy(xform);
  m_thickness *= n.length();
  m_normal = newNormal;
  // The distance of the new plane along the new normal. The first vertex gives it, or the moved
  // plane point when there are no vertices.
  m_elevation = (moved.empty() ? origin : moved.front()).asVector().dotProduct(m_normal);
  m_startWidth *= widthScale;
  m_endWidth *= widthScale;
  // Axes of the new plane, taken after m_normal has changed; the world positions are projected on
  // them to get plane coordinates again.
  const AcGeVector3d nx = kvdb::ecsX(m_normal), ny = kvdb::ecsY(m_normal);
  // Positions, in the order the nodes were read.
  size_t index = 0;
  PolylineSequence::forEach<AcDb2dPolyline, AcDb2dVertex>(
      *this, AcDb::kForWrite, [&](AcDb2dVertex* v) {
        if (index >= moved.size()) return;
        const AcGeVector3d w = moved[index++].asVector();
        v->setPosition(AcGePoint3d(w.dotProduct(nx), w.dotProduct(ny), m_elevation));
        v->setStartWidth(v->startWidth() * widthScale);
        v->setEndWidth(v->endWidth() * widthScale);
        // A mirror turns the direction of travel over.
        if (mirrored) v->setBulge(-v->bulge());
      });
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::subGetGeomExtents(AcDbExtents& extents) const {
  const kvdb::SegmentCurve curve = curveOf(*this, allNodes(*this, m_pending));
  if (curve.segments.empty()) return Acad::eNotApplicable;
  // The ends alone would not bound a bulged segment, so the path is measured as well.
  for (const kvdb::CurvePiece& s : curve.segments) extents.addPoint(s.startPoint());
  return kvdb::pathExtents(curve.path(), extents);
}

Acad::ErrorStatus AcDb2dPolyline::subExplode(AcDbVoidPtrArray& entitySet) const {
  kvdb::explodeToLinesAndArcs(curveOf(*this, allNodes(*this, m_pending)).path(), m_normal, *this,
                              entitySet);
  return Acad::eOk;
}

KVDB_GEOMETRY_BY_PATH(AcDb2dPolyline)

Adesk::Boolean AcDb2dPolyline::subWorldDraw(AcGiWorldDraw* draw) {
  if (!draw) return Adesk::kFalse;
  // Draws from the world path, so a polyline with vertices still pending is drawn too.
  kvdb::drawPath(curveOf(*this, allNodes(*this, m_pending)).path(), draw);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDb2dPolyline::subClose() {
  // Pending vertices are handed over while the polyline is still open for write, so this must come
  // before the base class closes it.
  if (isWriteEnabled()) PolylineSequence::adoptPending(*this);
  return AcDbCurve::subClose();
}
Acad::ErrorStatus AcDb2dPolyline::subErase(Adesk::Boolean erasing) {
  // The flag is passed on as it came, so bringing back an erased polyline reaches its owned
  // objects too.
  PolylineSequence::eraseOwned(*this, erasing);
  return AcDbCurve::subErase(erasing);
}

Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = kvdb::dwgOutByTable(kPolyline2dTable, this, filer);
      es != Acad::eOk)
    return es;
  // The ids come last, after the entity data and the table's fields; dwgInFields() reads in
  // exactly this order, so the two must change together.
  return PolylineSequence::dwgOutIds(*this, filer);
}
Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = kvdb::dwgInByTable(kPolyline2dTable, this, filer);
      es != Acad::eOk)
    return es;
  return PolylineSequence::dwgInIds(*this, filer);
}
Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
  // No vertex ids are written here, unlike in the DWG form: in DXF the vertices follow as records
  // of their own, announced by group 66.
  return kPolyline2dTable.dxfOut(this, filer);
}
Acad::ErrorStatus AcDb2dPolyline::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
  // The values are checked by the readers in the table, so a negative width or the flags of a mesh
  // come back as eInvalidInput from there.
  return kPolyline2dTable.dxfIn(this, filer);
}
