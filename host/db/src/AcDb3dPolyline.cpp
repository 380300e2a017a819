/*
 * Implements a 3D polyline whose vertices are separate objects, held either as raw pointers in
 * m_pending or as ids in m_vertexIds. Geometry queries gather both groups into a list of nodes
 * with allNodes(), turn that into straight segments with curveOf(), and ask the resulting curve,
 * so nothing is cached between calls. Spline types are stored as extra vertices: splineFit() marks
 * the frame as control vertices and appends computed fit vertices, and straighten() takes them out
 * again. Closing the object after writing hands the pending vertices to
 * PolylineSequence::adoptPending().
 */
#include "db/AcDb3dPolyline.h"

#include "PolylineSequence.h"
#include "db/AcDbLine.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        POLYLINE, AcDb)

struct Polyline3dFields {
  using T = AcDb3dPolyline;
  static constexpr const ACHAR* kSub = L"AcDb3dPolyline";

  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        L"AcDb3dPolyline",
        {
            kvdb::Field<T>{
                kSub, 66,
                [](const T&, kvdb::GroupList& o) { o.push_back(kvdb::DxfGroup::ofInt(66, 1)); },
                [](T&, const kvdb::DxfGroup&, const kvdb::ReadContext&) { return Acad::eOk; }},
            kvdb::Field<T>{
                kSub, 10,
                [](const T&, kvdb::GroupList& o) {
                  // The point carries no data of this polyline: the origin is written each time
                  // and whatever is read is ignored, since the coordinates live in the vertices.
                  o.push_back(kvdb::DxfGroup::ofPoint(10, AcGePoint3d::kOrigin));
                },
                [](T&, const kvdb::DxfGroup&, const kvdb::ReadContext&) { return Acad::eOk; }},
            kvdb::Field<T>{
                kSub, 70,
                [](const T& e, kvdb::GroupList& o) {
                  // Bit 8 marks a 3D polyline, 1 a closed one and 4 any spline type. A closed
                  // cubic spline gives 8 + 1 + 4 = 13, an open simple one just 8.
                  o.push_back(kvdb::DxfGroup::ofInt(
                      70, 8 | (e.m_closed ? 1 : 0) | (e.m_type != AcDb::k3dSimplePoly ? 4 : 0)));
                },
                [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                  if (!(g.integer & 8)) return Acad::eInvalidInput;  // not a 3D polyline
                  e.m_closed = (g.integer & 1) != 0;
                  // Bit 4 tells only that the polyline is splined, not which degree, so cubic is
                  // assumed until group 75 is read. A quadratic one arrives as 12 here, becomes
                  // cubic, and is then corrected by a 5 in group 75. This depends on 70 being read
                  // before 75.
                  e.m_type = (g.integer & 4) ? AcDb::k3dCubicSplinePoly : AcDb::k3dSimplePoly;
                  return Acad::eOk;
                }},
            kvdb::Field<T>{kSub, 75,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(
                                 75, e.m_type == AcDb::k3dQuadSplinePoly    ? 5
                                     : e.m_type == AcDb::k3dCubicSplinePoly ? 6
                                                                            : 0));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Zero is accepted and leaves the type chosen by group 70 as it is.
                             // Values other than 0, 5 and 6 are refused.
                             if (g.integer == 5)
                               e.m_type = AcDb::k3dQuadSplinePoly;
                             else if (g.integer == 6)
                               e.m_type = AcDb::k3dCubicSplinePoly;
                             else if (g.integer != 0)
                               return Acad::eInvalidInput;
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup::ofInt(75, 0)},
        });
    return fields;
  }
};

namespace {

const auto& kPolyline3dTable = Polyline3dFields::table();

// Reduces the vertex type to the number kept in SequenceNode: 1 for control, 2 for fit, 0 for the
// rest. splineFit() relies on 2 meaning a computed vertex.
int kindOf(const AcDb3dPolylineVertex& v) {
  return v.vertexType() == AcDb::k3dControlVertex ? 1
         : v.vertexType() == AcDb::k3dFitVertex   ? 2
                                                  : 0;
}

}  // namespace

// Lists the pending vertices first and the stored ones after them, in sequence order. The three
// zeros fill node values that a 3D vertex has no data for. Nodes hold copies of the positions, so
// the list stays valid after the vertices are closed, changed or deleted.
static std::vector<SequenceNode> allNodes(const AcDb3dPolyline& p,
                                          const std::vector<AcDbVertex*>& pending) {
  std::vector<SequenceNode> nodes;
  for (AcDbVertex* raw : pending)
    if (const AcDb3dPolylineVertex* v = AcDb3dPolylineVertex::cast(raw))
      nodes.push_back({v->position(), 0, 0, 0, kindOf(*v)});
  AcDbObjectIterator* it = p.vertexIterator();
  for (; !it->done(); it->step()) {
    AcDb3dPolylineVertex* v = nullptr;
    // A vertex that can't be opened is left out and the walk goes on, so the result may have fewer
    // nodes than there are ids.
    if (p.openVertex(v, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    nodes.push_back({v->position(), 0, 0, 0, kindOf(*v)});
    v->close();
  }
  // vertexIterator() returns a new object that the caller has to delete.
  delete it;
  return nodes;
}

AcDb3dPolyline::AcDb3dPolyline() = default;
// The vertices are created as pending because there is no database yet to give them ids. The type
// is only recorded: no fit vertices are computed here, even for a spline type.
AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices,
                               Adesk::Boolean closed)
    : m_type(type), m_closed(closed != 0) {
  for (int i = 0; i < vertices.length(); ++i)
    m_pending.push_back(new AcDb3dPolylineVertex(vertices[i]));
}
// Vertices still in m_pending belong to the polyline and go with it. Those listed by id are
// database objects and are not touched.
AcDb3dPolyline::~AcDb3dPolyline() {
  for (AcDbVertex* v : m_pending) delete v;
}

AcDb::Poly3dType AcDb3dPolyline::polyType() const {
  assertReadEnabled();
  return m_type;
}
Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type) {
  return convertToPolyType(type);
}
// Changing the type rebuilds the vertices, not just m_type: simple removes the fit vertices, and
// either spline type computes new ones at 8 segments. A value outside the three enumerators falls
// out of the switch and is refused.
Acad::ErrorStatus AcDb3dPolyline::convertToPolyType(AcDb::Poly3dType newVal) {
  switch (newVal) {
    case AcDb::k3dSimplePoly:
      return straighten();
    case AcDb::k3dQuadSplinePoly:
    case AcDb::k3dCubicSplinePoly:
      return splineFit(newVal, 8);
  }
  return Acad::eInvalidInput;
}
Acad::ErrorStatus AcDb3dPolyline::makeClosed() { return setClosed(Adesk::kTrue); }
Acad::ErrorStatus AcDb3dPolyline::makeOpen() { return setClosed(Adesk::kFalse); }
Acad::ErrorStatus AcDb3dPolyline::setClosed(Adesk::Boolean closed) {
  assertWriteEnabled();
  // Compared before the member is overwritten, so that setting the same state again does not
  // rebuild the spline.
  const bool changed = m_closed != (closed != 0);
  m_closed = closed != 0;
  // Fit vertices computed for an open curve don't suit a closed one, and the reverse, so they are
  // recomputed. m_closed must already hold the new state because splineFit() passes it to the
  // spline calculation.
  if (changed && m_type != AcDb::k3dSimplePoly) return splineFit(m_type, 8);
  return Acad::eOk;
}

// Every way of adding a vertex here ends in this call. An index of -1 appends. If it fails, the
// vertex still belongs to the caller, which is why splineFit() deletes it in that case.
Acad::ErrorStatus AcDb3dPolyline::addVertex(int index, AcDb3dPolylineVertex* vertex,
                                            AcDbObjectId* outId) {
  return PolylineSequence::add(*this, index, vertex, outId);
}
Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex) {
  return addVertex(-1, vertex, nullptr);
}
Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& outVertexId,
                                               AcDb3dPolylineVertex* vertex) {
  return addVertex(-1, vertex, &outVertexId);
}
// A null indexVert becomes a null id, which the overload below takes as a request to insert at the
// start when there is no database.
Acad::ErrorStatus AcDb3dPolyline::insertVertexAt(const AcDb3dPolylineVertex* indexVert,
                                                 AcDb3dPolylineVertex* newVertex) {
  AcDbObjectId id;
  return insertVertexAt(id, indexVert ? indexVert->objectId() : AcDbObjectId::kNull, newVertex);
}
Acad::ErrorStatus AcDb3dPolyline::insertVertexAt(AcDbObjectId& newVertId,
                                                 const AcDbObjectId& indexVertId,
                                                 AcDb3dPolylineVertex* newVertex) {
  // Without a database the vertices have no ids to search for, so only the null id can be
  // honoured, and it puts the new vertex first.
  if (!database())
    return indexVertId.isNull() ? addVertex(0, newVertex, &newVertId) : Acad::eNotInDatabase;
  const int index = PolylineSequence::indexAfter(*this, indexVertId);
  if (index < 0) return Acad::eInvalidInput;
  return addVertex(index, newVertex, &newVertId);
}
Acad::ErrorStatus AcDb3dPolyline::openVertex(AcDb3dPolylineVertex*& vertex, AcDbObjectId vertId,
                                             AcDb::OpenMode mode, bool openErased) const {
  vertex = nullptr;
  assertReadEnabled();
  // A result of 0 or less means that the id is not one of this polyline's vertices, so an
  // unrelated object can't be opened through it. insertVertexAt() does accept 0, as an insertion
  // position.
  if (PolylineSequence::indexAfter(*this, vertId) <= 0) return Acad::eInvalidInput;
  return acdbOpenObject(vertex, vertId, mode, openErased);
}
Acad::ErrorStatus AcDb3dPolyline::openSequenceEnd(AcDbSequenceEnd*& seqEnd, AcDb::OpenMode mode) {
  seqEnd = nullptr;
  assertReadEnabled();
  if (m_seqEnd.isNull()) return Acad::eNotInDatabase;
  return acdbOpenObject(seqEnd, m_seqEnd, mode);
}
// Walks the stored ids only; pending vertices are not included. The caller deletes the iterator.
AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const {
  assertReadEnabled();
  return new AcDbObjectIterator(m_vertexIds);
}
const AcDbObjectIdArray& AcDb3dPolyline::vertexIds() const {
  assertReadEnabled();
  return m_vertexIds;
}

// Refits with the present degree. A simple polyline has none, so it becomes cubic.
Acad::ErrorStatus AcDb3dPolyline::splineFit() {
  return splineFit(m_type == AcDb::k3dQuadSplinePoly ? m_type : AcDb::k3dCubicSplinePoly, 8);
}
// Rebuilds the fit vertices from the frame. The order matters: collect the frame, remove the old
// fit, mark the frame as control vertices, append the new points, and only then record the type.
Acad::ErrorStatus AcDb3dPolyline::splineFit(AcDb::Poly3dType splineType, Adesk::Int16 splineSegs) {
  if (splineType != AcDb::k3dQuadSplinePoly && splineType != AcDb::k3dCubicSplinePoly)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  std::vector<AcGePoint3d> frame;
  // Old fit vertices are left out so that a refit starts from the original frame and not from its
  // own result. Nodes of kinds 1, 1, 1, 2, 2 give a frame of three points.
  for (const SequenceNode& n : allNodes(*this, m_pending))
    if (n.kind != 2) frame.push_back(n.position);
  // Checked before straighten(), so a frame with fewer than three points is refused while the
  // existing vertices are still intact.
  if (frame.size() < 3) return Acad::eNotApplicable;
  if (const Acad::ErrorStatus es = straighten(); es != Acad::eOk) return es;
  // straighten() has just reset the remaining vertices to simple, so each is marked as control
  // here. This must happen before the fit vertices are appended, or they would be marked too.
  PolylineSequence::forEach<AcDb3dPolyline, AcDb3dPolylineVertex>(
      *this, AcDb::kForWrite,
      [](AcDb3dPolylineVertex* v) { v->setVertexType(AcDb::k3dControlVertex); });
  // The degree is 2 for a quadratic and 3 for a cubic spline. The sign of splineSegs is dropped,
  // so -8 gives the same points as 8.
  for (const AcGePoint3d& point :
       kvdb::bSplinePoints(frame, splineType == AcDb::k3dQuadSplinePoly ? 2 : 3, m_closed,
                           std::abs(static_cast<int>(splineSegs)))) {
    auto* vertex = new AcDb3dPolylineVertex(point);
    vertex->setVertexType(AcDb::k3dFitVertex);
    if (const Acad::ErrorStatus es = addVertex(-1, vertex, nullptr); es != Acad::eOk) {
      delete vertex;
      return es;
    }
  }
  // Set last because straighten() has left m_type at k3dSimplePoly.
  m_type = splineType;
  return Acad::eOk;
}
// Removes the computed vertices and turns the others back into simple ones. Pending vertices are
// deleted outright, while stored ones are erased through the database and keep their place in
// m_vertexIds.
Acad::ErrorStatus AcDb3dPolyline::straighten() {
  assertWriteEnabled();
  // Runs backwards so that erasing an element doesn't shift those still to be visited. The test
  // before the decrement lets the unsigned index stop at 0 without wrapping.
  for (size_t i = m_pending.size(); i-- > 0;) {
    auto* v = AcDb3dPolylineVertex::cast(m_pending[i]);
    if (v && v->vertexType() == AcDb::k3dFitVertex) {
      delete v;
      m_pending.erase(m_pending.begin() + i);
    }
  }
  for (int i = 0; i < m_vertexIds.length(); ++i) {
    AcDb3dPolylineVertex* v = nullptr;
    // Ids of vertices erased by an earlier call are still in the list and must be skipped.
    if (m_vertexIds[i].isErased() ||
        acdbOpenObject(v, m_vertexIds[i], AcDb::kForWrite) != Acad::eOk)
      continue;
    if (v->vertexType() == AcDb::k3dFitVertex)
      v->erase();
    else
      v->setVertexType(AcDb::k3dSimpleVertex);
    v->close();
  }
  m_type = AcDb::k3dSimplePoly;
  return Acad::eOk;
}

namespace {

// Builds one straight piece per pair of neighbouring nodes. The parameter of the curve counts
// these pieces, which is what getEndParam() reports.
kvdb::SegmentCurve curveOf(const AcDb3dPolyline& p, const std::vector<SequenceNode>& all) {
  kvdb::SegmentCurve curve;
  const std::vector<SequenceNode> nodes = kvdb::curveNodes(all);
  const size_t count = nodes.size();
  curve.closed = p.isClosed() && count > 1;
  // Four nodes give 3 segments when open and 4 when closed, the last one made by the modulo that
  // leads back to node 0. Fewer than two nodes give none, and a single node is not treated as
  // closed.
  const size_t segments = count < 2 ? 0 : curve.closed ? count : count - 1;
  for (size_t i = 0; i < segments; ++i)
    curve.segments.push_back(
        kvdb::CurvePiece::line(nodes[i].position, nodes[(i + 1) % count].position));
  return curve;
}

}  // namespace

kvdb::CurvePath kvdb::polyline3dPath(const AcDb3dPolyline& pline) {
  return curveOf(pline, allNodes(pline, PolylineSequence::pending(pline))).path();
}

double AcDb3dPolyline::length() const {
  return curveOf(*this, allNodes(*this, m_pending)).length();
}

Adesk::Boolean AcDb3dPolyline::isClosed() const {
  assertReadEnabled();
  return m_closed;
}
// The status of getPlane() can be ignored because type is set to kNonPlanar before any return.
// Vertices on one line count as planar here, since their type is kLinear.
Adesk::Boolean AcDb3dPolyline::isPlanar() const {
  AcGePlane plane;
  AcDb::Planarity type = AcDb::kNonPlanar;
  getPlane(plane, type);
  return type != AcDb::kNonPlanar;
}
// Finds a normal from the first vertex and then tests every vertex against it. Collinear vertices
// succeed with kLinear and one of the many planes through the line; vertices off the plane give
// eNotApplicable with kNonPlanar.
Acad::ErrorStatus AcDb3dPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
  const std::vector<SequenceNode> nodes = kvdb::curveNodes(allNodes(*this, m_pending));
  type = AcDb::kNonPlanar;
  if (nodes.empty()) return Acad::eNotApplicable;
  // The first two independent directions from the first vertex span the plane, if any.
  const AcGePoint3d origin = nodes.front().position;
  AcGeVector3d first, normal;
  // Repeated and collinear points are passed over. For (0,0,0), (1,0,0), (2,0,0), (2,1,0), first
  // becomes (1,0,0), the third point gives a zero cross product, and the fourth gives the normal
  // (0,0,1).
  for (const SequenceNode& n : nodes) {
    const AcGeVector3d d = n.position - origin;
    if (first.length() < 1e-12) {
      first = d;
    } else if (normal.length() < 1e-12) {
      normal = first.crossProduct(d);
    }
  }
  if (normal.length() < 1e-12) {
    type = AcDb::kLinear;
    // When all points coincide there is no direction to be perpendicular to, so the Z axis is
    // used.
    plane.set(origin, first.length() < 1e-12 ? AcGeVector3d::kZAxis : first.perpVector());
    return Acad::eOk;
  }
  normal = normal.normal();
  // The tolerance grows with the distance of the first vertex from the origin, where coordinates
  // lose precision: at a distance of 999 it is 1e-6.
  for (const SequenceNode& n : nodes)
    if (std::fabs((n.position - origin).dotProduct(normal)) >
        1e-9 * (1 + origin.asVector().length()))
      return Acad::eNotApplicable;
  type = AcDb::kPlanar;
  plane.set(origin, normal);
  return Acad::eOk;
}
Acad::ErrorStatus AcDb3dPolyline::getStartParam(double& param) const {
  param = 0;
  return Acad::eOk;
}
// The end parameter equals the number of segments, so a closed polyline of 4 nodes ends at 4 and
// an open one at 3.
Acad::ErrorStatus AcDb3dPolyline::getEndParam(double& param) const {
  const kvdb::SegmentCurve curve = curveOf(*this, allNodes(*this, m_pending));
  if (curve.segments.empty()) return Acad::eNotApplicable;
  param = static_cast<double>(curve.segments.size());
  return Acad::eOk;
}
Acad::ErrorStatus AcDb3dPolyline::getStartPoint(AcGePoint3d& point) const {
  const kvdb::SegmentCurve curve = curveOf(*this, allNodes(*this, m_pending));
  if (curve.segments.empty()) return Acad::eNotApplicable;
  point = curve.segments.front().startPoint();
  return Acad::eOk;
}
Acad::ErrorStatus AcDb3dPolyline::getEndPoint(AcGePoint3d& point) const {
  const kvdb::SegmentCurve curve = curveOf(*this, allNodes(*this, m_pending));
  if (curve.segments.empty()) return Acad::eNotApplicable;
  point = curve.segments.back().endPoint();
  return Acad::eOk;
}
Acad::ErrorStatus AcDb3dPolyline::getPointAtParam(double param, AcGePoint3d& point) const {
  return curveOf(*this, allNodes(*this, m_pending)).pointAtParam(param, point);
}
Acad::ErrorStatus AcDb3dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  return curveOf(*this, allNodes(*this, m_pending)).paramAtPoint(point, param);
}
Acad::ErrorStatus AcDb3dPolyline::getDistAtParam(double param, double& dist) const {
  return curveOf(*this, allNodes(*this, m_pending)).distAtParam(param, dist);
}
Acad::ErrorStatus AcDb3dPolyline::getParamAtDist(double dist, double& param) const {
  return curveOf(*this, allNodes(*this, m_pending)).paramAtDist(dist, param);
}
// Goes through the parameter: point to parameter, then parameter to distance. A failure of the
// first step is returned and dist is not written.
Acad::ErrorStatus AcDb3dPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  double param = 0;
  if (const Acad::ErrorStatus es = getParamAtPoint(point, param); es != Acad::eOk) return es;
  return getDistAtParam(param, dist);
}
Acad::ErrorStatus AcDb3dPolyline::getPointAtDist(double dist, AcGePoint3d& point) const {
  double param = 0;
  if (const Acad::ErrorStatus es = getParamAtDist(dist, param); es != Acad::eOk) return es;
  return getPointAtParam(param, point);
}
// The unnamed flag has no effect: the answer is a point on the existing segments.
Acad::ErrorStatus AcDb3dPolyline::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                                    Adesk::Boolean) const {
  const kvdb::CurvePath path = curveOf(*this, allNodes(*this, m_pending)).path();
  if (path.pieces.empty()) return Acad::eNotApplicable;
  onCurve = path.closestPointTo(given);
  return Acad::eOk;
}
Acad::ErrorStatus AcDb3dPolyline::getArea(double& area) const {
  // The area of the outline projected on its plane (Newell's normal).
  const std::vector<SequenceNode> nodes = kvdb::curveNodes(allNodes(*this, m_pending));
  AcGeVector3d sum;
  // The modulo joins the last node to the first, so an open polyline is measured as if closed. The
  // unit square sums to a vector of length 2, hence area 1. With no nodes the loop is skipped and
  // the area is 0.
  for (size_t i = 0; i < nodes.size(); ++i)
    sum += nodes[i].position.asVector().crossProduct(
        nodes[(i + 1) % nodes.size()].position.asVector());
  area = sum.length() / 2;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  PolylineSequence::forEach<AcDb3dPolyline, AcDb3dPolylineVertex>(*this, AcDb::kForWrite,
                                                                  [&](AcDb3dPolylineVertex* v) {
                                                                    // Works on a copy and writes it back with
                                                                    // setPosition(), since position() returns by value.
                                                                    AcGePoint3d p = v->position();
                                                                    p.transformBy(xform);
                                                                    v->setPosition(p);
                                                                  });
  return Acad::eOk;
}

// The segments are straight, so the vertices alone bound the curve. One vertex is enough here,
// while getStartPoint() needs a segment.
Acad::ErrorStatus AcDb3dPolyline::subGetGeomExtents(AcDbExtents& extents) const {
  const std::vector<SequenceNode> nodes = kvdb::curveNodes(allNodes(*this, m_pending));
  if (nodes.empty()) return Acad::eNotApplicable;
  for (const SequenceNode& n : nodes) extents.addPoint(n.position);
  return Acad::eOk;
}

// Makes one line per segment, with this polyline's properties. The new lines are handed over
// through entitySet as raw pointers. A polyline without segments succeeds and appends nothing.
Acad::ErrorStatus AcDb3dPolyline::subExplode(AcDbVoidPtrArray& entitySet) const {
  for (const kvdb::CurvePiece& piece : curveOf(*this, allNodes(*this, m_pending)).path().pieces) {
    auto* line = new AcDbLine(piece.start, piece.end);
    line->setPropertiesFrom(this);
    entitySet.append(line);
  }
  return Acad::eOk;
}

KVDB_GEOMETRY_BY_PATH(AcDb3dPolyline)

Adesk::Boolean AcDb3dPolyline::subWorldDraw(AcGiWorldDraw* draw) {
  if (!draw) return Adesk::kFalse;
  kvdb::drawPath(curveOf(*this, allNodes(*this, m_pending)).path(), draw);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDb3dPolyline::subClose() {
  // Pending vertices are adopted before the base class closes the object, while it is still open
  // for write. A close after reading skips this.
  if (isWriteEnabled()) PolylineSequence::adoptPending(*this);
  return AcDbCurve::subClose();
}
Acad::ErrorStatus AcDb3dPolyline::subErase(Adesk::Boolean erasing) {
  // The same flag goes to the owned objects and to the polyline, which keeps their erased states
  // in step.
  PolylineSequence::eraseOwned(*this, erasing);
  return AcDbCurve::subErase(erasing);
}

// The order is the entity data, then the table fields, then the ids. dwgInFields() must read in
// the same order, because DWG fields are found by position.
Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = kvdb::dwgOutByTable(kPolyline3dTable, this, filer);
      es != Acad::eOk)
    return es;
  return PolylineSequence::dwgOutIds(*this, filer);
}
Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = kvdb::dwgInByTable(kPolyline3dTable, this, filer);
      es != Acad::eOk)
    return es;
  return PolylineSequence::dwgInIds(*this, filer);
}
// Writes no vertex ids, unlike the DWG form: only the entity groups and the table fields come from
// here.
Acad::ErrorStatus AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
  return kPolyline3dTable.dxfOut(this, filer);
}
Acad::ErrorStatus AcDb3dPolyline::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
  return kPolyline3dTable.dxfIn(this, filer);
}
