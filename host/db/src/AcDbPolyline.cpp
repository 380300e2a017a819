/*
 * Keeps a polyline as 2D vertices in a plane set by a normal and an elevation, and answers curve
 * queries, transforms, drawing and DXF reading and writing from that list. A vertex carries the
 * bulge and widths of the segment that starts at it, so a segment has the number of its first
 * vertex and the closing one wraps round to vertex 0. toWorld and toPlane link plane and world
 * coordinates, and CurvePiece supplies the line and arc geometry. A curve parameter is a segment
 * number plus the fraction travelled along that segment, and lookups by distance or point go
 * through it.
 */
#include "db/AcDbPolyline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "EntityCommon.h"
#include "PolylineSegments.h"
#include "gi/AcGi.h"

// In DXF the entity is called LWPOLYLINE, while its fields are listed under the class name held in
// kSub.
ACRX_DXF_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        LWPOLYLINE, AcDb)

struct PolylineFields {
  using T = AcDbPolyline;
  static constexpr const ACHAR* kSub = L"AcDbPolyline";

  // A vertex's groups, as each is read: the point begins a vertex (the first of a pass
  // replaces the old ones), and the widths and bulge after it belong to the last one begun
  // (index: the pass's count of points less one).
  static bool isVertexCode(int code) { return code == 10 || (code >= 40 && code <= 42); }
  // Both widths start from m_readWidth, the last 43 group read, and 40, 41 and 42 groups that
  // follow overwrite what is set here. Old vertices go only when a first point arrives, so a list
  // of groups without a 10 leaves them as they were.
  static void beginVertex(T& e, const kvdb::DxfGroup& g, bool first) {
    if (first) e.m_vertices.clear();
    T::Vertex v;
    v.point.set(g.point.x, g.point.y);
    v.startWidth = v.endWidth = e.m_readWidth;
    e.m_vertices.push_back(v);
  }
  static Acad::ErrorStatus vertexValue(T& e, const kvdb::DxfGroup& g, int index) {
    // A width or bulge that comes before any point has index -1 (no points, less one) and is
    // refused rather than given to an old vertex.
    if (index < 0 || index >= static_cast<int>(e.m_vertices.size())) return Acad::eInvalidInput;
    T::Vertex& v = e.m_vertices[static_cast<size_t>(index)];
    // A bulge may be negative, for a clockwise arc, so it is stored before the sign check that
    // holds for widths.
    if (g.code == 42) {
      v.bulge = g.real;
      return Acad::eOk;
    }
    if (g.real < 0) return Acad::eInvalidInput;
    (g.code == 40 ? v.startWidth : v.endWidth) = g.real;
    return Acad::eOk;
  }

  // A drawing's polylines hold most of its groups, nearly all of them vertices': a record's
  // run of vertex groups is taken in one loop, and the groups between runs through the fields.
  class Table : public kvdb::FieldTable<T> {
   public:
    using FieldTable::FieldTable;
    // Vertex groups go to the same beginVertex and vertexValue that the 10, 40, 41 and 42 fields
    // use, so a change to how vertices are read belongs in those two. The cast below is unchecked:
    // the object must be an AcDbPolyline. On an error the groups already applied stay applied.
    Acad::ErrorStatus setGroupPointers(AcDbObject* object, const kvdb::DxfGroup* const* groups,
                                       size_t count, bool requireAll,
                                       int* missingRequired) const override {
      // A check of the required fields looks at the whole list.
      if (requireAll)
        return FieldTable::setGroupPointers(object, groups, count, true, missingRequired);
      T& e = *static_cast<T*>(object);
      int points = 0;
      // The first group not yet handed on. With codes 90, 70, 43, 10, 40, 210 the loop reaches the
      // 10 at i = 3 and passes on the three before it; from then moves to 4 and to 5, and the 210
      // is left for the call after the loop.
      size_t from = 0;
      for (size_t i = 0; i < count; ++i) {
        const kvdb::DxfGroup& g = *groups[i];
        if (!isVertexCode(g.code)) continue;
        // The waiting groups must go in before this vertex group, because a 43 among them sets the
        // width that beginVertex copies.
        if (i > from) {
          const Acad::ErrorStatus es =
              FieldTable::setGroupPointers(object, groups + from, i - from, false, nullptr);
          if (es != Acad::eOk) return es;
        }
        from = i + 1;
        if (g.code == 10) {
          // Counts the points of this call. Only the first clears the old vertices, and points - 1
          // is then the index of the newest vertex for the widths and bulge after it.
          beginVertex(e, g, ++points == 1);
        } else if (const Acad::ErrorStatus es = vertexValue(e, g, points - 1); es != Acad::eOk) {
          return es;
        }
      }
      // What follows the last vertex group, such as the normal, has had no later vertex group to
      // send it on.
      return count > from
                 ? FieldTable::setGroupPointers(object, groups + from, count - from, false, nullptr)
                 : Acad::eOk;
    }
  };

  // The table is built on the first call and lives until the program ends, so references to it
  // stay good.
  static const kvdb::FieldTable<T>& table() {
    static const Table fields(
        L"AcDbPolyline",
        {
            kvdb::Field<T>{kSub, 90,
                           [](const T& e, kvdb::GroupList& o) {
                             // The count is taken from the list itself, so it can't disagree with
                             // the points written.
                             o.push_back(kvdb::DxfGroup::ofInt(90, e.m_vertices.size()));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // The count follows from the 10 groups; it only makes room, within
                             // reason, since a file's count is not to be trusted.
                             if (g.integer < 0) return Acad::eInvalidInput;
                             // A count of 1000000 makes room for 4096 vertices; beyond that the
                             // list grows as points arrive.
                             e.m_vertices.reserve(
                                 static_cast<size_t>(std::min<Adesk::Int64>(g.integer, 4096)));
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup{}, false,
                           [](const T& e, AcDbDxfFiler* f, bool) {
                             // Sends the filer the same group that the first lambda adds to a
                             // list. The two ways of writing have to be changed together, here and
                             // in the fields below.
                             return f->writeInt32(static_cast<AcDb::DxfCode>(90),
                                                  static_cast<Adesk::Int32>(e.m_vertices.size()));
                           }},
            kvdb::Field<T>{kSub, 70,
                           [](const T& e, kvdb::GroupList& o) {
                             // Bit 1 is closed and bit 128 is plinegen, so a closed polyline with
                             // plinegen on writes 129.
                             o.push_back(kvdb::DxfGroup::ofInt(
                                 70, (e.m_closed ? 1 : 0) | (e.m_plinegen ? 128 : 0)));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Only these two bits are looked at; others in the group are dropped
                             // and won't be written back.
                             e.m_closed = (g.integer & 1) != 0;
                             e.m_plinegen = (g.integer & 128) != 0;
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup{}, false,
                           [](const T& e, AcDbDxfFiler* f, bool) {
                             // The flags have to be packed here just as in the list version above.
                             return f->writeInt16(
                                 static_cast<AcDb::DxfCode>(70),
                                 static_cast<Adesk::Int16>((e.m_closed ? 1 : 0) |
                                                           (e.m_plinegen ? 128 : 0)));
                           }},
            kvdb::Field<T>{kSub, 43,
                           [](const T& e, kvdb::GroupList& o) {
                             // Written only when every start and end width is the same. An empty
                             // polyline counts as constant and writes 0.
                             double width = 0;
                             if (e.getConstantWidth(width) == Acad::eOk)
                               o.push_back(kvdb::DxfGroup::ofReal(43, width));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             if (g.real < 0) return Acad::eInvalidInput;
                             // Kept for the vertices still to come, which beginVertex fills from
                             // it.
                             e.m_readWidth = g.real;
                             // Covers the vertices already there, so a 43 that arrives after the
                             // points replaces the widths their own 40 and 41 groups gave.
                             for (T::Vertex& v : e.m_vertices) v.startWidth = v.endWidth = g.real;
                             return Acad::eOk;
                           }},
            KVF_REAL_OMIT(kSub, 38, m_elevation, 0.0),
            KVF_REAL_OMIT(kSub, 39, m_thickness, 0.0),
            kvdb::Field<T>{kSub, 10,
                           [](const T& e, kvdb::GroupList& o) {
                             // Each point is followed at once by its own 40, 41 and 42, since
                             // reading gives those groups to the last point begun. Writing all the
                             // points first would put every width and bulge on the last vertex.
                             for (const T::Vertex& v : e.m_vertices) {
                               o.push_back(kvdb::DxfGroup::ofPoint(
                                   10, AcGePoint3d(v.point.x, v.point.y, 0)));
                               o.push_back(kvdb::DxfGroup::ofReal(40, v.startWidth));
                               o.push_back(kvdb::DxfGroup::ofReal(41, v.endWidth));
                               o.push_back(kvdb::DxfGroup::ofReal(42, v.bulge));
                             }
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                             // A count of 1 marks the first point of this pass, the one that
                             // clears the old vertices.
                             beginVertex(e, g, context.count(10) == 1);
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup{}, false,
                           [](const T& e, AcDbDxfFiler* f, bool) {
                             for (const T::Vertex& v : e.m_vertices) {
                               // The point goes out in plane coordinates with z = 0; the elevation
                               // has its own group, 38. The first failed write ends the loop, and
                               // the filer keeps what it already has.
                               Acad::ErrorStatus es = f->writePoint3d(
                                   AcDb::kDxfXCoord, AcGePoint3d(v.point.x, v.point.y, 0));
                               if (es == Acad::eOk)
                                 es = f->writeDouble(static_cast<AcDb::DxfCode>(40), v.startWidth);
                               if (es == Acad::eOk)
                                 es = f->writeDouble(static_cast<AcDb::DxfCode>(41), v.endWidth);
                               if (es == Acad::eOk)
                                 es = f->writeDouble(static_cast<AcDb::DxfCode>(42), v.bulge);
                               if (es != Acad::eOk) return es;
                             }
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 40, nullptr,
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                             // The 40, 41 and 42 fields have no writer, because the 10 field
                             // writes them beside each point. The count of 10 groups so far, less
                             // one, is the index of the vertex they belong to: after the third
                             // point it is 2.
                             return vertexValue(e, g, context.count(10) - 1);
                           }},
            kvdb::Field<T>{kSub, 41, nullptr,
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                             return vertexValue(e, g, context.count(10) - 1);
                           }},
            kvdb::Field<T>{kSub, 42, nullptr,
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                             return vertexValue(e, g, context.count(10) - 1);
                           }},
            KVF_NORMAL(kSub, m_normal),
        });
    return fields;
  }
};

namespace {
// A reference to the function's static table, which the filing macro at the end of the file is
// given.
const auto& kPolylineTable = PolylineFields::table();
}

AcDbPolyline::AcDbPolyline() = default;
// Only makes room: numVerts still answers 0 until vertices are added.
AcDbPolyline::AcDbPolyline(unsigned int num_verts) { m_vertices.reserve(num_verts); }
AcDbPolyline::~AcDbPolyline() = default;

// The plane's axes come from the normal alone and pass through the world origin, and the elevation
// lifts the point along the normal. With the normal on Z and an elevation of 5, (2, 3) becomes (2,
// 3, 5). The normal must be of unit length, or the lift is scaled.
AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& pt) const {
  return AcGePoint3d::kOrigin + kvdb::ecsX(m_normal) * pt.x + kvdb::ecsY(m_normal) * pt.y +
         m_normal * m_elevation;
}

// Undoes toWorld for a point on the plane. The height along the normal is lost, so a caller who
// needs to know that the point lies on the plane must check it, as getParamAtPoint does by going
// back through toWorld.
AcGePoint2d AcDbPolyline::toPlane(const AcGePoint3d& pt) const {
  const AcGeVector3d v = pt.asVector();
  return AcGePoint2d(v.dotProduct(kvdb::ecsX(m_normal)), v.dotProduct(kvdb::ecsY(m_normal)));
}

// Four vertices give 3 segments when open and 4 when closed; two give 1 and 2, the second running
// back to the start. Fewer than two give none, closed or not, which also keeps n - 1 from wrapping
// below zero.
unsigned int AcDbPolyline::segmentCount() const {
  const unsigned int n = static_cast<unsigned int>(m_vertices.size());
  if (n < 2) return 0;
  return m_closed ? n : n - 1;
}

unsigned int AcDbPolyline::numVerts() const {
  assertReadEnabled();
  return static_cast<unsigned int>(m_vertices.size());
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge,
                                            double startWidth, double endWidth) {
  // An index equal to the size is allowed and appends. The check comes before assertWriteEnabled,
  // so a refused call doesn't touch the object.
  if (index > m_vertices.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  Vertex v;
  v.point = pt;
  v.bulge = bulge;
  // Negative widths become 0 here, whereas setWidthsAt refuses them.
  v.startWidth = startWidth < 0 ? 0 : startWidth;
  v.endWidth = endWidth < 0 ? 0 : endWidth;
  // Inserting splits a segment: the vertex before keeps its bulge and widths, which now apply up
  // to the new point, and the new values apply from there to the next vertex.
  m_vertices.insert(m_vertices.begin() + index, v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  if (index >= m_vertices.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  // The vertex before now runs to the one after, with its own bulge and widths; those of the
  // removed vertex go with it.
  m_vertices.erase(m_vertices.begin() + index);
  return Acad::eOk;
}

// Without reuse all vertices go. With reuse the first numVerts are kept with their values; a
// larger numVerts adds nothing, so 10 asked of a list of 4 leaves 4.
Acad::ErrorStatus AcDbPolyline::reset(Adesk::Boolean reuse, unsigned int numVerts) {
  assertWriteEnabled();
  if (!reuse)
    m_vertices.clear();
  else if (numVerts < m_vertices.size())
    m_vertices.resize(numVerts);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const {
  assertReadEnabled();
  if (index >= m_vertices.size()) return Acad::eInvalidIndex;
  pt = m_vertices[index].point;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const {
  assertReadEnabled();
  if (index >= m_vertices.size()) return Acad::eInvalidIndex;
  // This overload gives world coordinates, the 2D one the stored plane coordinates.
  pt = toWorld(m_vertices[index].point);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt) {
  if (index >= m_vertices.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  m_vertices[index].point = pt;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  assertReadEnabled();
  if (index >= m_vertices.size()) return Acad::eInvalidIndex;
  bulge = m_vertices[index].bulge;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (index >= m_vertices.size()) return Acad::eInvalidIndex;
  assertWriteEnabled();
  m_vertices[index].bulge = bulge;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getStartWidthAt(unsigned int index, double& startWidth) const {
  double end = 0;
  return getWidthsAt(index, startWidth, end);
}
Acad::ErrorStatus AcDbPolyline::getEndWidthAt(unsigned int index, double& endWidth) const {
  double start = 0;
  return getWidthsAt(index, start, endWidth);
}
Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth,
                                            double& endWidth) const {
  assertReadEnabled();
  if (index >= m_vertices.size()) return Acad::eInvalidIndex;
  startWidth = m_vertices[index].startWidth;
  endWidth = m_vertices[index].endWidth;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth,
                                            double endWidth) {
  if (index >= m_vertices.size()) return Acad::eInvalidIndex;
  // Both widths are checked before either is stored, so a refused call changes neither.
  if (startWidth < 0 || endWidth < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_vertices[index].startWidth = startWidth;
  m_vertices[index].endWidth = endWidth;
  return Acad::eOk;
}
// Compares every start and end width exactly, with no tolerance, against the first start width.
// That value is left in width even when the answer is eNotApplicable, so the status has to be
// checked first. An empty polyline gives 0 and eOk.
Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
  assertReadEnabled();
  width = m_vertices.empty() ? 0.0 : m_vertices.front().startWidth;
  for (const Vertex& v : m_vertices)
    if (v.startWidth != width || v.endWidth != width) return Acad::eNotApplicable;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
  if (width < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Sets the existing vertices only; one added later brings its own widths.
  for (Vertex& v : m_vertices) v.startWidth = v.endWidth = width;
  return Acad::eOk;
}

// Sorts a segment by its end points first and its bulge second. The line, arc and onSegAt calls
// use this as their index check too: kLine and kArc are returned only for an index below
// segmentCount, so they read the vertices without checking again.
AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
  assertReadEnabled();
  const unsigned int n = static_cast<unsigned int>(m_vertices.size());
  if (n == 0) return kEmpty;
  if (n == 1) return kPoint;
  if (index >= segmentCount()) return kEmpty;
  const Vertex& a = m_vertices[index];
  // The remainder brings the closing segment back to vertex 0: with 4 vertices, segment 3 runs
  // from vertex 3 to (3 + 1) % 4 = 0.
  const Vertex& b = m_vertices[(index + 1) % n];
  // Tested before the bulge, since two equal points fix no direction for a line and no centre for
  // an arc.
  if (a.point.isEqualTo(b.point)) return kCoincident;
  // The same limit on the bulge decides between line and arc in isOnlyLines, in the extents and in
  // the drawing; keep them equal.
  return std::fabs(a.bulge) < 1e-12 ? kLine : kArc;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg2d& ln) const {
  if (segType(index) != kLine) return Acad::eNotApplicable;
  ln.set(m_vertices[index].point, m_vertices[(index + 1) % m_vertices.size()].point);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& ln) const {
  if (segType(index) != kLine) return Acad::eNotApplicable;
  ln.set(toWorld(m_vertices[index].point),
         toWorld(m_vertices[(index + 1) % m_vertices.size()].point));
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const {
  if (segType(index) != kArc) return Acad::eNotApplicable;
  const Vertex& a = m_vertices[index];
  // The last argument has the number before it taken as a bulge.
  arc.set(a.point, m_vertices[(index + 1) % m_vertices.size()].point, a.bulge, Adesk::kTrue);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const {
  if (segType(index) != kArc) return Acad::eNotApplicable;
  const Vertex& a = m_vertices[index];
  const AcGePoint3d start = toWorld(a.point),
                    end = toWorld(m_vertices[(index + 1) % m_vertices.size()].point);
  // The world arc is set through three points. The piece is built only to find the middle one,
  // which tells on which side of the chord the arc lies.
  const kvdb::CurvePiece piece = kvdb::CurvePiece::bulged(start, end, a.bulge, m_normal);
  arc.set(start, piece.midPoint(), end);
  return Acad::eOk;
}
// Works in plane coordinates at z = 0, about the Z axis, so elevation and normal play no part. The
// param is the segment number plus the fraction of its length: 4 along segment 2 of length 10
// gives 2.4. It is left alone when the point is not on the segment.
Adesk::Boolean AcDbPolyline::onSegAt(unsigned int index, const AcGePoint2d& pt2d,
                                     double& param) const {
  const SegType type = segType(index);
  if (type != kLine && type != kArc) return Adesk::kFalse;
  const Vertex& a = m_vertices[index];
  const kvdb::CurvePiece piece =
      kvdb::CurvePiece::bulged(AcGePoint3d(a.point.x, a.point.y, 0),
                               AcGePoint3d(m_vertices[(index + 1) % m_vertices.size()].point.x,
                                           m_vertices[(index + 1) % m_vertices.size()].point.y, 0),
                               a.bulge, AcGeVector3d(0, 0, 1));
  const AcGePoint3d p(pt2d.x, pt2d.y, 0);
  const AcGePoint3d near = piece.closestPointTo(p);
  // The floor of 1e-9 keeps rounding from failing a point on the segment when the global tolerance
  // is set smaller.
  if (near.distanceTo(p) > std::max(AcGeContext::gTol.equalPoint(), 1e-9)) return Adesk::kFalse;
  const double total = piece.length();
  double along = 0;
  if (piece.kind == kvdb::CurvePiece::kLine) {
    along = near.distanceTo(piece.start);
  } else {
    const AcGeVector3d v = near - piece.center;
    const AcGeVector3d y = piece.normal.crossProduct(piece.xAxis);
    // The angle is measured from the piece's x axis towards y and then from where the arc starts.
    // atan2 jumps at half a turn, so the difference can be negative, as -3.0 less 3.0 for an arc
    // that starts just before the jump; hence the normalizing below.
    double angle = std::atan2(v.dotProduct(y), v.dotProduct(piece.xAxis)) - piece.startAngle;
    angle = kvdb::normalizedAngle(angle);
    // Arc length grows evenly with the angle, so dividing by the whole length gives the fraction
    // of the sweep as well.
    along = angle * piece.radius;
  }
  param = index + (total > 0 ? along / total : 0);
  return Adesk::kTrue;
}
Adesk::Boolean AcDbPolyline::isOnlyLines() const {
  assertReadEnabled();
  // Goes by segments, not vertices: the bulge of an open polyline's last vertex starts no segment
  // and is ignored.
  for (unsigned int i = 0; i < segmentCount(); ++i)
    if (std::fabs(m_vertices[i].bulge) >= 1e-12) return Adesk::kFalse;
  return Adesk::kTrue;
}

void AcDbPolyline::setClosed(Adesk::Boolean closed) {
  assertWriteEnabled();
  m_closed = closed != 0;
}
Adesk::Boolean AcDbPolyline::hasPlinegen() const {
  assertReadEnabled();
  return m_plinegen;
}
void AcDbPolyline::setPlinegen(Adesk::Boolean plinegen) {
  assertWriteEnabled();
  m_plinegen = plinegen != 0;
}
double AcDbPolyline::elevation() const {
  assertReadEnabled();
  return m_elevation;
}
void AcDbPolyline::setElevation(double elevation) {
  assertWriteEnabled();
  m_elevation = elevation;
}
double AcDbPolyline::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
Acad::ErrorStatus AcDbPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
  return Acad::eOk;
}
AcGeVector3d AcDbPolyline::normal() const {
  assertReadEnabled();
  return m_normal;
}
// The vertices and elevation keep their numbers, so a new normal swings the polyline about the
// world origin. The vector is stored at unit length, which toWorld and toPlane rely on, and one
// too short to have a direction is refused.
Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal) {
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return Acad::eOk;
}
double AcDbPolyline::length() const {
  kvdb::CurvePath path;
  kvdb::entityCurvePath(this, path);
  double total = 0;
  for (const kvdb::CurvePiece& piece : path.pieces) total += piece.length();
  return total;
}

Adesk::Boolean AcDbPolyline::isClosed() const {
  assertReadEnabled();
  return m_closed;
}
Adesk::Boolean AcDbPolyline::isPlanar() const { return Adesk::kTrue; }
Acad::ErrorStatus AcDbPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
  assertReadEnabled();
  // The plane's origin is the world origin moved along the normal by the elevation, which needn't
  // be near a vertex.
  plane.set(AcGePoint3d::kOrigin + m_normal * m_elevation, m_normal);
  type = AcDb::kPlanar;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getStartParam(double& param) const {
  param = 0;
  return Acad::eOk;
}
// The last parameter is the number of segments: 3 for four open vertices, 0 for a single vertex.
Acad::ErrorStatus AcDbPolyline::getEndParam(double& param) const {
  assertReadEnabled();
  if (m_vertices.empty()) return Acad::eNotApplicable;
  param = segmentCount();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getStartPoint(AcGePoint3d& point) const {
  return getPointAt(0, point);
}
Acad::ErrorStatus AcDbPolyline::getEndPoint(AcGePoint3d& point) const {
  assertReadEnabled();
  if (m_vertices.empty()) return Acad::eNotApplicable;
  // A closed polyline ends where it starts, at vertex 0.
  return getPointAt(m_closed ? 0 : static_cast<unsigned int>(m_vertices.size() - 1), point);
}

namespace {

// Segment index and fraction of a parameter; false outside the polyline.
bool splitParam(unsigned int segments, double param, unsigned int& index, double& fraction) {
  // Accepts an overshoot of 1e-9 from rounding and clamps it away, so the floor below never sees a
  // negative number.
  if (param < -1e-9 || param > segments + 1e-9) return false;
  param = std::clamp(param, 0.0, static_cast<double>(segments));
  index = static_cast<unsigned int>(std::floor(param));
  // The very end belongs to the last segment at its full length: parameter 3 of 3 segments gives
  // index 2 and fraction 1, not a fourth segment. With no segments the index stays 0.
  if (index >= segments && segments > 0) index = segments - 1;
  fraction = param - index;
  return true;
}

}  // namespace

Acad::ErrorStatus AcDbPolyline::getPointAtParam(double param, AcGePoint3d& point) const {
  assertReadEnabled();
  const unsigned int segments = segmentCount();
  if (segments == 0) {
    // A single vertex has no segment but does have a point, at parameter 0.
    if (m_vertices.size() == 1 && std::fabs(param) < 1e-9) return getPointAt(0, point);
    return Acad::eInvalidInput;
  }
  unsigned int index = 0;
  double fraction = 0;
  if (!splitParam(segments, param, index, fraction)) return Acad::eInvalidInput;
  const kvdb::CurvePiece piece = kvdb::CurvePiece::bulged(
      toWorld(m_vertices[index].point), toWorld(m_vertices[(index + 1) % m_vertices.size()].point),
      m_vertices[index].bulge, m_normal);
  // The fraction is spread evenly over the piece's own parameter range.
  point = piece.pointAt(piece.startParam() + (piece.endParam() - piece.startParam()) * fraction);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  assertReadEnabled();
  const AcGePoint2d inPlane = toPlane(point);
  // toPlane drops the height, so going back to the world and comparing shows whether the point lay
  // on the plane at all.
  const AcGePoint3d back = toWorld(inPlane);
  if (back.distanceTo(point) > std::max(AcGeContext::gTol.equalPoint(), 1e-9))
    return Acad::eInvalidInput;
  // The first segment that fits wins. A corner shared by segments 0 and 1 is found at the end of
  // segment 0, and coincident segments never match.
  for (unsigned int i = 0; i < segmentCount(); ++i)
    if (onSegAt(i, inPlane, param)) return Acad::eOk;
  return Acad::eInvalidInput;
}
Acad::ErrorStatus AcDbPolyline::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  unsigned int index = 0;
  double fraction = 0;
  if (!splitParam(segmentCount(), param, index, fraction)) return Acad::eInvalidInput;
  kvdb::CurvePath path;
  kvdb::entityCurvePath(this, path);
  dist = 0;
  // Coincident vertices make no piece; walk the segments themselves.
  for (unsigned int i = 0; i < segmentCount() && i <= index; ++i) {
    const kvdb::CurvePiece piece = kvdb::CurvePiece::bulged(
        toWorld(m_vertices[i].point), toWorld(m_vertices[(i + 1) % m_vertices.size()].point),
        m_vertices[i].bulge, m_normal);
    // Segments before index count in full and the last one by its fraction. With lengths 3 and 4,
    // parameter 1.5 gives 3 + 0.5 * 4 = 5.
    dist += piece.length() * (i == index ? fraction : 1.0);
  }
  return Acad::eOk;
}
// The inverse of getDistAtParam: walks the segments until the distance falls inside one. With
// lengths 3 and 4, a distance of 5 passes the first and gives 1 + (5 - 3) / 4 = 1.5. A distance
// beyond the end is refused.
Acad::ErrorStatus AcDbPolyline::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  if (dist < -1e-9) return Acad::eInvalidInput;
  double walked = 0;
  for (unsigned int i = 0; i < segmentCount(); ++i) {
    const kvdb::CurvePiece piece = kvdb::CurvePiece::bulged(
        toWorld(m_vertices[i].point), toWorld(m_vertices[(i + 1) % m_vertices.size()].point),
        m_vertices[i].bulge, m_normal);
    const double length = piece.length();
    if (dist <= walked + length + 1e-9) {
      // The clamp takes off the slack of 1e-9 at both ends, and a segment of no length answers
      // with its start instead of dividing by zero.
      param = i + (length > 0 ? std::clamp((dist - walked) / length, 0.0, 1.0) : 0.0);
      return Acad::eOk;
    }
    walked += length;
  }
  return Acad::eInvalidInput;
}
Acad::ErrorStatus AcDbPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  double param = 0;
  const Acad::ErrorStatus es = getParamAtPoint(point, param);
  if (es != Acad::eOk) return es;
  return getDistAtParam(param, dist);
}
Acad::ErrorStatus AcDbPolyline::getPointAtDist(double dist, AcGePoint3d& point) const {
  double param = 0;
  const Acad::ErrorStatus es = getParamAtDist(dist, param);
  if (es != Acad::eOk) return es;
  return getPointAtParam(param, point);
}
Acad::ErrorStatus AcDbPolyline::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                                  Adesk::Boolean) const {
  assertReadEnabled();
  kvdb::CurvePath path;
  kvdb::entityCurvePath(this, path);
  // No pieces though there are vertices, as with a single one: the first vertex is then the
  // nearest point.
  if (path.pieces.empty()) {
    if (m_vertices.empty()) return Acad::eNotApplicable;
    onCurve = toWorld(m_vertices.front().point);
    return Acad::eOk;
  }
  onCurve = path.closestPointTo(given);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getArea(double& area) const {
  assertReadEnabled();
  std::vector<kvdb::BulgedVertex> vertices;
  // Plane coordinates are enough, since neither elevation nor normal changes an area.
  for (const Vertex& v : m_vertices) vertices.push_back({v.point, v.bulge});
  area = kvdb::bulgedArea(vertices, m_closed);
  return Acad::eOk;
}

// Moves every vertex to the world, transforms it there and reads it back in the new plane. All the
// refusals come before assertWriteEnabled, so a failed transform leaves the polyline as it was.
Acad::ErrorStatus AcDbPolyline::subTransformBy(const AcGeMatrix3d& xform) {
  const bool hasArcs = !isOnlyLines();
  AcGeVector3d n = m_normal;
  // The old normal is carried along as a vector. Its new length is the scale along it, which the
  // thickness takes below.
  n.transformBy(xform);
  if (n.length() < 1e-12) return Acad::eNotApplicable;
  const AcGeVector3d newNormal = n.normal();
  // Points must stay in one plane perpendicular to the new normal; arcs need a similarity.
  std::vector<AcGePoint3d> moved;
  for (const Vertex& v : m_vertices) {
    AcGePoint3d p = toWorld(v.point);
    p.transformBy(xform);
    moved.push_back(p);
  }
  if (hasArcs && !kvdb::keepsCircles(xform)) return Acad::eNotApplicable;
  // Grows with the distance from the origin, as rounding does: with the first point 1000000 away
  // it is about 0.001.
  const double tol = 1e-9 * (1 + (moved.empty() ? 0 : moved.front().asVector().length()));
  for (size_t i = 1; i < moved.size(); ++i)
    if (std::fabs((moved[i] - moved[0]).dotProduct(newNormal)) > tol) return Acad::eNotApplicable;
  assertWriteEnabled();
  // A mirror turns the direction of travel over: bulges change sign about the new normal.
  const bool mirrored = xform.det() < 0;
  // The cube root of the volume scale is the length scale of an even scaling: doubling has a
  // determinant of 8 and gives 2.
  const double widthScale = std::cbrt(std::fabs(xform.det()));
  m_thickness *= n.length();
  // The normal has to change after toWorld has used the old one and before toPlane uses the new
  // one in the loop.
  m_normal = newNormal;
  // The checks above put all points at one height along the new normal, so the first gives the
  // elevation for all. Moving a flat polyline up by 5 gives an elevation 5 higher.
  m_elevation = moved.empty() ? m_elevation : moved.front().asVector().dotProduct(m_normal);
  for (size_t i = 0; i < moved.size(); ++i) {
    m_vertices[i].point = toPlane(moved[i]);
    if (mirrored) m_vertices[i].bulge = -m_vertices[i].bulge;
    m_vertices[i].startWidth *= widthScale;
    m_vertices[i].endWidth *= widthScale;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  if (m_vertices.empty()) return Acad::eNotApplicable;
  bool arcs = false;
  // toWorld's sums, its plane's axes worked out once.
  const AcGeVector3d x = kvdb::ecsX(m_normal), y = kvdb::ecsY(m_normal);
  const AcGeVector3d lift = m_normal * m_elevation;
  for (const Vertex& v : m_vertices) {
    extents.addPoint(AcGePoint3d::kOrigin + x * v.point.x + y * v.point.y + lift);
    // An open polyline's last bulge counts here though no segment uses it; at most the path is
    // then built without need.
    arcs = arcs || std::fabs(v.bulge) >= 1e-12;
  }
  // Straight segments reach no further than their vertices; only arcs need the path.
  if (arcs) {
    kvdb::CurvePath path;
    kvdb::entityCurvePath(this, path);
    kvdb::pathExtents(path, extents);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  kvdb::CurvePath path;
  kvdb::entityCurvePath(this, path);
  // Passes itself along with the path and the normal; the pieces are added to entitySet.
  kvdb::explodeToLinesAndArcs(path, m_normal, *this, entitySet);
  return Acad::eOk;
}

KVDB_GEOMETRY_BY_PATH(AcDbPolyline)

// A polyline with widths is drawn as the filled bands of its segments (a donut as a disc or a
// ring), each band's outline along the segment, its width going from the start to the end one.
Adesk::Boolean AcDbPolyline::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  const bool wide = std::any_of(m_vertices.begin(), m_vertices.end(),
                                [](const Vertex& v) { return v.startWidth > 0 || v.endWidth > 0; });
  if (wide) {
    for (unsigned int i = 0; i < segmentCount(); ++i) {
      const Vertex& v = m_vertices[i];
      const AcGePoint2d& p = v.point;
      const AcGePoint2d& q = m_vertices[(i + 1) % m_vertices.size()].point;
      const double chord = p.distanceTo(q);
      // Coincident vertices give no direction to spread the band from, and the division by the
      // chord would fail.
      if (chord <= 0) continue;
      // Points along the segment with the half width there, and the side each one spreads to.
      std::vector<AcGePoint2d> along;
      std::vector<AcGeVector2d> side;
      if (std::fabs(v.bulge) < 1e-12) {
        const AcGeVector2d d = (q - p) / chord;
        along = {p, q};
        // The direction turned a quarter to the left; the arc branch keeps to the same side.
        side = {AcGeVector2d(-d.y, d.x), AcGeVector2d(-d.y, d.x)};
      } else {
        const AcGeVector2d c2 = q - p;
        // The centre lies on the chord's perpendicular bisector. For p = (0, 0), q = (2, 0) and
        // bulge 0.5 the factor is 0.75 / 2 = 0.375, so the centre is (1, 0.75) and the radius
        // 1.25. A bulge of 1 puts it at the chord's middle, and a negative bulge on the other
        // side.
        const AcGePoint2d c =
            p + c2 / 2 + AcGeVector2d(-c2.y, c2.x) * ((1 - v.bulge * v.bulge) / (4 * v.bulge));
        // The bulge is the tangent of a quarter of the sweep, with its sign: 1 gives a half circle
        // anticlockwise.
        const double sweep = 4 * std::atan(v.bulge);
        // One step for each 1/32 of a half turn, so a half circle takes 32; short arcs still get
        // 8.
        const int steps = std::max(8, static_cast<int>(std::ceil(std::fabs(sweep) / (M_PI / 32))));
        const AcGeVector2d r0 = p - c;
        for (int k = 0; k <= steps; ++k) {
          const double a = sweep * k / steps;
          const AcGeVector2d r(r0.x * std::cos(a) - r0.y * std::sin(a),
                               r0.x * std::sin(a) + r0.y * std::cos(a));
          along.push_back(c + r);
          // Left of travel is towards the centre on an anticlockwise arc and away from it on a
          // clockwise one.
          side.push_back(r.normal() * (v.bulge > 0 ? -1.0 : 1.0));
        }
      }
      std::vector<AcGePoint3d> band(2 * along.size());
      const std::size_t n = along.size();
      for (std::size_t k = 0; k < n; ++k) {
        const double t = n > 1 ? static_cast<double>(k) / (n - 1) : 0.0;
        // Widths are full widths, so half goes to each side: from 2 to 4, the middle has (2 + 1) /
        // 2 = 1.5.
        const double half = (v.startWidth + (v.endWidth - v.startWidth) * t) / 2;
        band[k] = toWorld(along[k] + side[k] * half);
        // The right side is filled from the back, so the outline goes up the left and returns down
        // the right without crossing itself. With two points the order is left p, left q, right q,
        // right p.
        band[2 * n - 1 - k] = toWorld(along[k] - side[k] * half);
      }
      // Markers count segments from 1, and a skipped segment still uses up its number.
      draw->subEntityTraits().setSelectionMarker(i + 1);
      draw->subEntityTraits().setFillType(kAcGiFillAlways);
      draw->geometry().polygon(static_cast<Adesk::UInt32>(band.size()), band.data());
    }
    return Adesk::kTrue;
  }
  kvdb::CurvePath path;
  kvdb::entityCurvePath(this, path);
  kvdb::drawPath(path, draw);
  return Adesk::kTrue;
}

KVDB_FILE_BY_TABLE(AcDbPolyline, kPolylineTable)
