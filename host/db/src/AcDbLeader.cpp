/*
 * Stores a leader as a list of vertices with a normal, a dimension style, an arrowhead flag and a
 * link to its annotation, and answers curve queries, drawing and filing from them. The curve
 * parameter is the vertex index, so 1.5 is halfway along the second segment, and distance and
 * point queries convert through it. Drawing, exploding and extents go through leaderShown, which
 * shortens the first segment behind an arrowhead, while intersections, snaps and closest points
 * use the full vertex path from leaderPath. LeaderFields maps the members to DXF groups, and its
 * readers write those members directly.
 */
#include "db/AcDbLeader.h"

#include <cmath>

#include "DimensionArrows.h"
#include "EntityCommon.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "gi/AcGi.h"

// Registers the runtime class behind desc() and isKindOf under the DXF name LEADER, derived from
// AcDbCurve.
ACRX_DXF_DEFINE_MEMBERS(AcDbLeader, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        LEADER, AcDb)

struct LeaderFields {
  using T = AcDbLeader;
  static constexpr const ACHAR* kSub = L"AcDbLeader";
  // The table is a function-local static, so it is built on the first call and shared by later
  // ones. Its readers do not go through the setters, which is why limits such as the annotation
  // range are checked in the rows themselves.
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        L"AcDbLeader",
        {
            kvdb::Field<T>{
                kSub, 3,
                [](const T& e, kvdb::GroupList& o) {
                  // A null style is still written, under the name Standard, because the group
                  // stores a name and not an id.
                  o.push_back(kvdb::DxfGroup::ofText(
                      3, e.m_style.isNull() ? L"Standard" : kvdb::recordName(e.m_style).kwszPtr()));
                },
                [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                  // The name is looked up among the dimension styles of the database that
                  // namesDatabase gives for this leader. An unknown name fails the read and leaves
                  // m_style as it was.
                  const AcDbObjectId id = kvdb::recordIdByName(
                      kvdb::namesDatabase(&e), kvdb::TableKind::kDimStyle, g.text.c_str());
                  if (id.isNull()) return Acad::eInvalidInput;
                  e.m_style = id;
                  return Acad::eOk;
                }},
            kvdb::Field<T>{kSub, 71,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(71, e.m_arrow ? 1 : 0));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             e.m_arrow = g.integer != 0;
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 72,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(72, e.m_splined ? 1 : 0));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             e.m_splined = g.integer != 0;
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 73,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(73, e.m_annoType));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // The integer is cast to the enum next, so values outside 0 to 3 are
                             // refused first; 4 or -1 gives eInvalidInput and leaves m_annoType
                             // alone.
                             if (g.integer < 0 || g.integer > 3) return Acad::eInvalidInput;
                             e.m_annoType = static_cast<T::AnnoType>(g.integer);
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 76,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(76, e.m_vertices.size()));
                           },
                           [](T&, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             return g.integer < 0 ? Acad::eInvalidInput
                                                  : Acad::eOk;  // follows from the 10 groups
                           }},
            kvdb::Field<T>{kSub, 10,
                           [](const T& e, kvdb::GroupList& o) {
                             for (const AcGePoint3d& p : e.m_vertices)
                               o.push_back(kvdb::DxfGroup::ofPoint(10, p));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                             // The count is 1 at the first point of a record, so that point drops
                             // the vertices held before and the later ones append. Three 10 groups
                             // leave three vertices, even when the leader already held some.
                             if (context.count(10) == 1) e.m_vertices.clear();
                             e.m_vertices.push_back(g.point);
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup{}, true},
            kvdb::Field<T>{kSub, 340,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofId(340, e.m_annotation));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Only the id is stored here; m_annoType comes from group 73, whereas
                             // attachAnnotation sets both together.
                             e.m_annotation = g.id;
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup::ofId(340, AcDbObjectId::kNull)},
            KVF_NORMAL(kSub, m_normal),
        });
    return fields;
  }
};

namespace {
// Binding this reference builds the table during static initialisation, not at the first read or
// write.
const auto& kLeaderTable = LeaderFields::table();

// Makes one straight piece for each pair of neighbouring vertices that are apart. Coincident
// neighbours give no piece, so piece numbers can lag behind vertex numbers: (0,0), (0,0), (5,0)
// give one piece. Fewer than two distinct vertices give an empty path, which callers must expect.
kvdb::CurvePath leaderPath(const std::vector<AcGePoint3d>& vertices) {
  kvdb::CurvePath path;
  for (size_t i = 1; i < vertices.size(); ++i)
    if (vertices[i - 1].distanceTo(vertices[i]) > 0)
      path.pieces.push_back(kvdb::CurvePiece::line(vertices[i - 1], vertices[i]));
  return path;
}
}  // namespace

AcDbLeader::AcDbLeader() = default;
AcDbLeader::~AcDbLeader() = default;

int AcDbLeader::numVertices() const {
  assertReadEnabled();
  return static_cast<int>(m_vertices.size());
}
Adesk::Boolean AcDbLeader::appendVertex(const AcGePoint3d& point) {
  // A point equal to the current last vertex is refused, so appending does not add a zero-length
  // segment. setVertexAt and a DXF read have no such test, which is why the curve methods still
  // have to cope with coincident neighbours.
  if (!m_vertices.empty() && m_vertices.back().isEqualTo(point)) return Adesk::kFalse;
  assertWriteEnabled();
  m_vertices.push_back(point);
  return Adesk::kTrue;
}
void AcDbLeader::removeLastVertex() {
  assertWriteEnabled();
  // An empty leader is left alone, since pop_back on an empty vector is undefined behaviour.
  if (!m_vertices.empty()) m_vertices.pop_back();
}
AcGePoint3d AcDbLeader::firstVertex() const { return vertexAt(0); }
// With no vertices this asks for index -1, which vertexAt answers with the origin.
AcGePoint3d AcDbLeader::lastVertex() const { return vertexAt(numVertices() - 1); }
AcGePoint3d AcDbLeader::vertexAt(int index) const {
  assertReadEnabled();
  // An index out of range gives the origin and no error, so a caller that must tell the two apart
  // checks numVertices first, as getStartPoint and getEndPoint do.
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) return AcGePoint3d();
  return m_vertices[index];
}
Adesk::Boolean AcDbLeader::setVertexAt(int index, const AcGePoint3d& point) {
  // The range is tested before the write assertion, so a refused index leaves the leader
  // untouched.
  if (index < 0 || index >= static_cast<int>(m_vertices.size())) return Adesk::kFalse;
  assertWriteEnabled();
  m_vertices[index] = point;
  return Adesk::kTrue;
}
bool AcDbLeader::hasArrowHead() const {
  assertReadEnabled();
  return m_arrow;
}
void AcDbLeader::enableArrowHead() {
  assertWriteEnabled();
  m_arrow = true;
}
void AcDbLeader::disableArrowHead() {
  assertWriteEnabled();
  m_arrow = false;
}
bool AcDbLeader::isSplined() const {
  assertReadEnabled();
  return m_splined;
}
void AcDbLeader::setToSplineLeader() {
  assertWriteEnabled();
  m_splined = true;
}
void AcDbLeader::setToStraightLeader() {
  assertWriteEnabled();
  m_splined = false;
}
AcGeVector3d AcDbLeader::normal() const {
  assertReadEnabled();
  return m_normal;
}
Acad::ErrorStatus AcDbLeader::setNormal(const AcGeVector3d& normal) {
  // So short a vector has no usable direction. Accepted ones are scaled to unit length, so (0,0,5)
  // is stored as (0,0,1).
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return Acad::eOk;
}
AcDbHardPointerId AcDbLeader::dimensionStyle() const {
  assertReadEnabled();
  return m_style;
}
void AcDbLeader::setDimensionStyle(const AcDbHardPointerId& style) {
  assertWriteEnabled();
  m_style = style;
}
Acad::ErrorStatus AcDbLeader::attachAnnotation(const AcDbObjectId& annoId) {
  if (annoId.isNull()) return Acad::eNullObjectId;
  AcDbEntity* anno = nullptr;
  // The entity is opened only to learn whether it is MText, and is closed again before the leader
  // changes. An id that cannot be opened leaves the old link and type in place.
  if (acdbOpenAcDbEntity(anno, annoId, AcDb::kForRead) != Acad::eOk) return Acad::eInvalidInput;
  const bool isMText = anno->isKindOf(AcDbMText::desc());
  anno->close();
  assertWriteEnabled();
  m_annotation = annoId;
  m_annoType = isMText ? kMText : kBlockRef;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLeader::detachAnnotation() {
  assertWriteEnabled();
  // Both members are reset together, as a null id with a type of kMText would contradict itself.
  m_annotation = AcDbObjectId::kNull;
  m_annoType = kNoAnno;
  return Acad::eOk;
}
AcDbObjectId AcDbLeader::annotationObjId() const {
  assertReadEnabled();
  return m_annotation;
}
AcDbLeader::AnnoType AcDbLeader::annoType() const {
  assertReadEnabled();
  return m_annoType;
}

// The values the leader is drawn with: its style's (the style's leader child where it has
// one, the drawing's current style when it has none) with its own overrides over them.
static bool leaderStyleValues(const AcDbLeader* leader, AcDbObjectId styleId,
                              AcDbDimStyleTableRecord& out) {
  kvdb::QuietReads quiet;  // the host's own look at the style, not an open of it
  const AcDbDatabase* db = kvdb::namesDatabase(leader);
  // styleId is a copy, so falling back here does not change the leader's own m_style.
  if (styleId.isNull() && db) styleId = db->dimstyle();
  const auto* style = AcDbDimStyleTableRecord::cast(
      kvdb::peek(kvdb::dimStyleForKind(styleId, kvdb::kDimChildLeader)));
  // Without a style record, out is left as it came, so callers must test the result before they
  // read the values.
  if (!style) return false;
  // The style is copied first and the overrides go onto the copy. In the reverse order the copy
  // would wipe them out, and applying them to the record itself would affect other users of the
  // style.
  out.copyFrom(style);
  kvdb::applyDimensionOverrides(leader, out);
  return true;
}

// The length is dimasz times dimscale, with a scale of 0 counted as 1: a dimasz of 2.5 gives 5 at
// scale 2 and 2.5 at scale 0. The values come from the style with its overrides, then from the
// database if no style is found, and 2.5 is the last resort without a database.
double AcDbLeader::arrowSize() const {
  assertReadEnabled();
  AcDbDimStyleTableRecord values;
  if (leaderStyleValues(this, m_style, values))
    return values.dimasz() * (values.dimscale() != 0 ? values.dimscale() : 1.0);
  const AcDbDatabase* db = kvdb::namesDatabase(this);
  return db ? db->dimasz() * (db->dimscale() != 0 ? db->dimscale() : 1.0) : 2.5;
}

void AcDbLeader::subSetDatabaseDefaults(AcDbDatabase* pDb) {
  // Only a null style is filled in, so one chosen earlier survives.
  if (pDb && m_style.isNull()) m_style = pDb->dimstyle();
}

Adesk::Boolean AcDbLeader::isClosed() const { return Adesk::kFalse; }
Adesk::Boolean AcDbLeader::isPlanar() const { return Adesk::kTrue; }
Acad::ErrorStatus AcDbLeader::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
  plane.set(firstVertex(), normal());
  type = AcDb::kPlanar;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLeader::getStartParam(double& param) const {
  param = 0;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLeader::getEndParam(double& param) const {
  // Parameters count vertices, so four vertices run from 0 to 3 and a single one has both ends at
  // 0. An empty leader has no end to report.
  if (numVertices() == 0) return Acad::eNotApplicable;
  param = numVertices() - 1;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLeader::getStartPoint(AcGePoint3d& point) const {
  if (numVertices() == 0) return Acad::eNotApplicable;
  point = firstVertex();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLeader::getEndPoint(AcGePoint3d& point) const {
  if (numVertices() == 0) return Acad::eNotApplicable;
  point = lastVertex();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLeader::getPointAtParam(double param, AcGePoint3d& point) const {
  assertReadEnabled();
  const int n = static_cast<int>(m_vertices.size());
  // The margin of 1e-9 lets in values that rounding has pushed just past an end.
  if (n == 0 || param < -1e-9 || param > n - 1 + 1e-9) return Acad::eInvalidInput;
  // Picks the vertex that starts the segment. With four vertices 2.25 gives 2, and the end value 3
  // is held back to 2 so that m_vertices[i + 1] exists and param - i becomes 1. The inner max
  // keeps a slightly negative parameter from flooring to -1.
  const int i = std::min(static_cast<int>(std::floor(std::max(param, 0.0))), std::max(n - 2, 0));
  // One vertex has no segment to interpolate, and m_vertices[i + 1] would run past the end.
  if (n == 1) {
    point = m_vertices[0];
    return Acad::eOk;
  }
  point = m_vertices[i] + (m_vertices[i + 1] - m_vertices[i]) * (param - i);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLeader::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  assertReadEnabled();
  // Projects the point onto each segment in turn and takes the first that holds it. For (0,0),
  // (4,0), (4,3) and the point (4,1.5), the first segment gives t = 1 but a gap of 1.5, so it is
  // passed over; the second gives t = 4.5 / 9 = 0.5, and the result is 1.5.
  for (size_t i = 1; i < m_vertices.size(); ++i) {
    const AcGeVector3d d = m_vertices[i] - m_vertices[i - 1];
    const double dd = d.dotProduct(d);
    // A zero-length segment would make the next line divide by zero.
    if (dd <= 0) continue;
    const double t = (point - m_vertices[i - 1]).dotProduct(d) / dd;
    if (t < -1e-9 || t > 1 + 1e-9) continue;
    // The allowed gap grows with the segment's length, so long segments are not refused over
    // rounding.
    if ((m_vertices[i - 1] + d * t).distanceTo(point) > 1e-9 * (1 + std::sqrt(dd))) continue;
    param = (i - 1) + std::clamp(t, 0.0, 1.0);
    return Acad::eOk;
  }
  return Acad::eInvalidInput;
}
Acad::ErrorStatus AcDbLeader::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  const int n = static_cast<int>(m_vertices.size());
  if (n == 0 || param < -1e-9 || param > n - 1 + 1e-9) return Acad::eInvalidInput;
  dist = 0;
  // Segments before param count in full and the one that holds it in part. With lengths 4 and 3
  // and param 1.5 the sum is 4 * 1 + 3 * 0.5 = 5.5.
  for (int i = 1; i < n && i - 1 < param; ++i)
    dist += m_vertices[i - 1].distanceTo(m_vertices[i]) * std::min(1.0, param - (i - 1));
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLeader::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  double walked = 0;
  for (size_t i = 1; i < m_vertices.size(); ++i) {
    const double length = m_vertices[i - 1].distanceTo(m_vertices[i]);
    // Walks on to the segment that holds dist. With lengths 4 and 3, a distance of 5.5 passes the
    // first and then gives 1 + (5.5 - 4) / 3 = 1.5, the reverse of getDistAtParam.
    if (dist <= walked + length + 1e-9) {
      param = (i - 1) + (length > 0 ? std::clamp((dist - walked) / length, 0.0, 1.0) : 0.0);
      // A negative distance lands in the first segment and is clamped there, so it is refused only
      // here, after param has been written.
      return dist < -1e-9 ? Acad::eInvalidInput : Acad::eOk;
    }
    walked += length;
  }
  return Acad::eInvalidInput;
}
Acad::ErrorStatus AcDbLeader::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  double param = 0;
  const Acad::ErrorStatus es = getParamAtPoint(point, param);
  // A point off the leader returns the error from getParamAtPoint and leaves dist unchanged.
  return es == Acad::eOk ? getDistAtParam(param, dist) : es;
}
Acad::ErrorStatus AcDbLeader::getPointAtDist(double dist, AcGePoint3d& point) const {
  double param = 0;
  const Acad::ErrorStatus es = getParamAtDist(dist, param);
  return es == Acad::eOk ? getPointAtParam(param, point) : es;
}
Acad::ErrorStatus AcDbLeader::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                                Adesk::Boolean) const {
  assertReadEnabled();
  const kvdb::CurvePath path = leaderPath(m_vertices);
  // The path is empty for a single vertex and for vertices that all coincide, and the first vertex
  // then stands for the whole leader.
  if (path.pieces.empty()) {
    if (m_vertices.empty()) return Acad::eNotApplicable;
    onCurve = m_vertices.front();
    return Acad::eOk;
  }
  onCurve = path.closestPointTo(given);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLeader::getArea(double& area) const {
  area = 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  for (AcGePoint3d& p : m_vertices) p.transformBy(xform);
  AcGeVector3d n = m_normal;
  n.transformBy(xform);
  // A transform that flattens the normal keeps the old one, because a zero vector cannot be made
  // unit length.
  if (n.length() > 1e-12) m_normal = n.normal();
  return Acad::eOk;
}

// What the leader shows: its segments, the first from where its arrowhead lets the line
// start, and the arrowhead (DIMLDRBLK of its values, DIMASZ x DIMSCALE long) at the first
// vertex, pointing away from the second, with the leader's properties.
static void leaderShown(const AcDbLeader& leader, kvdb::CurvePath& path,
                        std::vector<std::unique_ptr<AcDbEntity>>& arrow) {
  std::vector<AcGePoint3d> vertices;
  for (int i = 0; i < leader.numVertices(); ++i) vertices.push_back(leader.vertexAt(i));
  AcDbDimStyleTableRecord values;
  // The size is 0 with the arrowhead off, so the test below skips the arrow and the trimming
  // together.
  const double size = leader.hasArrowHead() ? leader.arrowSize() : 0.0;
  if (size > 0 && vertices.size() >= 2 &&
      leaderStyleValues(&leader, leader.dimensionStyle(), values)) {
    const AcGeVector3d back = vertices[1] - vertices[0];
    if (back.length() > 1e-12) {
      // Runs from the second vertex towards the first: for (0,0) and (10,0) it is (-1,0).
      const AcGeVector3d direction = -back.normal();
      const AcDbObjectId block = values.dimldrblk();
      kvdb::appendArrowhead(arrow, block, vertices[0], direction, leader.normal(), size,
                            AcCmColor());
      for (auto& part : arrow) part->setPropertiesFrom(&leader);
      // The arrow has already been placed at the untrimmed first vertex, so vertices[0] may change
      // only from here on.
      const AcGePoint3d start = kvdb::arrowLineEnd(block, vertices[0], direction, size);
      // A first segment no longer than the arrow's body is left to the arrow.
      if ((start - vertices[0]).length() >= back.length())
        vertices.erase(vertices.begin());
      else
        vertices[0] = start;
    }
  }
  // Built last so that it takes in the trimmed or removed vertex. A two-vertex leader whose
  // segment is covered by the arrow ends with an empty path and the arrow alone.
  path = leaderPath(vertices);
}

Acad::ErrorStatus AcDbLeader::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  if (m_vertices.empty()) return Acad::eNotApplicable;
  // The untrimmed vertices already bound the segments, so path goes unread here and only the arrow
  // parts can widen the box.
  for (const AcGePoint3d& p : m_vertices) extents.addPoint(p);
  kvdb::CurvePath path;
  std::vector<std::unique_ptr<AcDbEntity>> arrow;
  leaderShown(*this, path, arrow);
  for (const auto& part : arrow) {
    AcDbExtents box;
    if (part->getGeomExtents(box) == Acad::eOk) {
      extents.addPoint(box.minPoint());
      extents.addPoint(box.maxPoint());
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  kvdb::CurvePath path;
  std::vector<std::unique_ptr<AcDbEntity>> arrow;
  leaderShown(*this, path, arrow);
  for (const kvdb::CurvePiece& piece : path.pieces) {
    // The array keeps bare pointers, so ownership of each new line passes to whoever holds
    // entitySet.
    auto* line = new AcDbLine(piece.start, piece.end);
    line->setPropertiesFrom(this);
    entitySet.append(line);
  }
  // Without release() the arrow parts would be deleted on return while entitySet still pointed to
  // them.
  for (auto& part : arrow) entitySet.append(part.release());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLeader::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,
                                               AcGePoint3dArray& points, Adesk::GsMarker,
                                               Adesk::GsMarker) const {
  // Uses the untrimmed vertex path, so the stretch under the arrowhead counts too. This overload
  // passes no plane; the next one passes the caller's.
  return kvdb::intersectPathWith(leaderPath(m_vertices), true, other, mode, nullptr, points);
}
Acad::ErrorStatus AcDbLeader::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,
                                               const AcGePlane& plane, AcGePoint3dArray& points,
                                               Adesk::GsMarker, Adesk::GsMarker) const {
  return kvdb::intersectPathWith(leaderPath(m_vertices), true, other, mode, &plane, points);
}
Acad::ErrorStatus AcDbLeader::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker,
                                                const AcGePoint3d& pick, const AcGePoint3d& last,
                                                const AcGeMatrix3d&, AcGePoint3dArray& points,
                                                AcDbIntArray&) const {
  kvdb::pathOsnaps(leaderPath(m_vertices), mode, pick, last, points);
  return Acad::eOk;
}

Adesk::Boolean AcDbLeader::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  kvdb::CurvePath path;
  std::vector<std::unique_ptr<AcDbEntity>> arrow;
  leaderShown(*this, path, arrow);
  kvdb::drawPath(path, draw);
  // The parts are temporary entities owned by arrow and are deleted when the function returns.
  for (const auto& part : arrow) draw->geometry().draw(part.get());
  return Adesk::kTrue;
}

KVDB_FILE_BY_TABLE(AcDbLeader, kLeaderTable)
