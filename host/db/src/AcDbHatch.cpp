/*
 * Keeps a hatch as closed boundary loops in its own plane plus pattern settings, and turns them
 * into line segments, graphics, an area and DWG or DXF records. Loops enter through appendLoop or
 * a read, as 2D vertices with one bulge each; evaluateHatch then cuts parallel lines against them
 * to fill m_lines, which subWorldDraw shows when the hatch is not solid. Changing the loops, the
 * pattern name or the position empties m_lines, so evaluateHatch has to run again before lines
 * appear. Extents, intersections and snaps use the loops alone. One field table serves both record
 * formats.
 */
#include "db/AcDbHatch.h"

#include <algorithm>
#include <cmath>

#include "EntityCommon.h"
#include "db/AcDbCircle.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbHatch, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, HATCH,
                        AcDb)

struct HatchFields {
  using T = AcDbHatch;
  static constexpr const ACHAR* kSub = L"AcDbHatch";

  // The pointer goes into m_loops, so it holds only until the next loop is added; null means that
  // no loop has been opened yet.
  static T::Loop* lastLoop(T& e) { return e.m_loops.empty() ? nullptr : &e.m_loops.back(); }

  // A value of the last pattern definition line.
  template <double T::PatternLine::*Member, int Code>
  static kvdb::Field<T> patternValue() {
    // The member is a template argument, so one body serves the four groups without a capture.
    // There is no writer because the writer of group 78 puts out these values in line order.
    return {kSub, Code, nullptr, [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
              if (e.m_patternLines.empty()) return Acad::eInvalidInput;
              e.m_patternLines.back().*Member = g.real;
              return Acad::eOk;
            }};
  }

  // Fields with a null writer only read: their groups are written inside the 91 or 78 field, which
  // keeps the repeated groups of a loop or a definition line together. The readers rely on that
  // order, since they fill whatever loop or line was opened last.
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        L"AcDbHatch",
        {
            // Group 10 is the elevation point before the first loop, a loop vertex after it.
            kvdb::Field<T>{kSub, 10,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(
                                 kvdb::DxfGroup::ofPoint(10, AcGePoint3d(0, 0, e.m_elevation)));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                             // The number of 92 groups met so far tells the two meanings of group
                             // 10 apart: at 0 only z is used, as the elevation, and from 1 on x
                             // and y become a vertex of the open loop.
                             if (context.count(92) == 0) {
                               e.m_elevation = g.point.z;
                               return Acad::eOk;
                             }
                             T::Loop* loop = lastLoop(e);
                             if (!loop) return Acad::eInvalidInput;
                             loop->vertices.emplace_back(g.point.x, g.point.y);
                             // Each vertex gets a bulge of 0, a straight edge, at once. This keeps
                             // the two lists the same length even if no group 42 follows.
                             loop->bulges.push_back(0.0);
                             return Acad::eOk;
                           }},
            KVF_NORMAL(kSub, m_normal),
            kvdb::Field<T>{kSub, 2,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofText(2, e.m_pattern));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // A hatch must keep a name, so an empty one is refused here just as
                             // setPattern refuses it.
                             if (g.text.empty()) return Acad::eInvalidInput;
                             e.m_pattern = g.text;
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 70,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(70, e.m_solid ? 1 : 0));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             e.m_solid = g.integer != 0;
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 71,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(71, e.m_associative ? 1 : 0));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             e.m_associative = g.integer != 0;
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 91,
                           [](const T& e, kvdb::GroupList& o) {
                             // Writes the loop count and then every loop in full, since the groups
                             // of one loop must stay together.
                             o.push_back(kvdb::DxfGroup::ofInt(91, e.m_loops.size()));
                             for (const T::Loop& loop : e.m_loops) {
                               // The polyline flag is added on writing and removed on reading, so
                               // m_loops holds the type without it and getLoopAt adds it back.
                               o.push_back(kvdb::DxfGroup::ofInt(92, loop.type | T::kPolyline));
                               // Groups 72 and 73 are fixed at 1: a bulge is written after every
                               // vertex, and each loop is closed.
                               o.push_back(kvdb::DxfGroup::ofInt(72, 1));
                               o.push_back(kvdb::DxfGroup::ofInt(73, 1));
                               o.push_back(kvdb::DxfGroup::ofInt(93, loop.vertices.size()));
                               for (size_t i = 0; i < loop.vertices.size(); ++i) {
                                 o.push_back(kvdb::DxfGroup::ofPoint(
                                     10, AcGePoint3d(loop.vertices[i].x, loop.vertices[i].y, 0)));
                                 // The bulge has to follow its own vertex, because the reader of
                                 // group 42 changes the last bulge in the list.
                                 o.push_back(kvdb::DxfGroup::ofReal(42, loop.bulges[i]));
                               }
                               o.push_back(kvdb::DxfGroup::ofInt(97, loop.sources.size()));
                               for (const AcDbObjectId& id : loop.sources)
                                 o.push_back(kvdb::DxfGroup::ofId(330, id));
                             }
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             return g.integer < 0 ? Acad::eInvalidInput
                                                  : Acad::eOk;  // follows from the 92 groups
                           }},
            kvdb::Field<T>{kSub, 92, nullptr,
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                             // The count includes the group being read, so 1 marks the first loop
                             // of this record. Loops held from before are dropped there: an object
                             // with two loops that reads a record with one ends up with one.
                             if (context.count(92) == 1) e.m_loops.clear();
                             T::Loop loop;
                             loop.type = static_cast<Adesk::Int32>(g.integer) & ~T::kPolyline;
                             e.m_loops.push_back(loop);
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 42, nullptr,
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             T::Loop* loop = lastLoop(e);
                             // A bulge needs a vertex before it; the value then replaces the 0
                             // that group 10 put in place.
                             if (!loop || loop->bulges.empty()) return Acad::eInvalidInput;
                             loop->bulges.back() = g.real;
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 330, nullptr,
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             T::Loop* loop = lastLoop(e);
                             if (!loop) return Acad::eOk;  // an owner group outside the loops
                             loop->sources.push_back(g.id);
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 75,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(75, e.m_style));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Checked before the cast, so a read leaves only 0, 1 or 2 in the
                             // enum.
                             if (g.integer < 0 || g.integer > 2) return Acad::eInvalidInput;
                             e.m_style = static_cast<T::HatchStyle>(g.integer);
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 76,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(76, e.m_patternType));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // The type also decides where group 41 goes, so a value outside 0 to
                             // 2 is refused before it is stored.
                             if (g.integer < 0 || g.integer > 2) return Acad::eInvalidInput;
                             e.m_patternType = static_cast<T::HatchPatternType>(g.integer);
                             return Acad::eOk;
                           }},
            KVF_ANGLE_OMIT(kSub, 52, m_angle),
            // The scale, or the space between the lines of a user-defined pattern (its type
            // comes first).
            kvdb::Field<T>{kSub, 41,
                           [](const T& e, kvdb::GroupList& o) {
                             // One group carries two meanings. With a scale of 2 and a space of 5,
                             // a user-defined pattern writes 5 and the other types write 2.
                             o.push_back(kvdb::DxfGroup::ofReal(
                                 41, e.m_patternType == T::kUserDefined ? e.m_space : e.m_scale));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Written as a negated comparison so that NaN, for which every
                             // comparison is false, is refused along with zero and negative
                             // values. evaluateHatch divides by the spacing that comes from this
                             // value.
                             if (!(g.real > 0) || !std::isfinite(g.real))
                               return Acad::eInvalidInput;
                             (e.m_patternType == T::kUserDefined ? e.m_space : e.m_scale) = g.real;
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 77,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(77, e.m_double ? 1 : 0));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             e.m_double = g.integer != 0;
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup::ofInt(77, 0)},
            // The definition lines: their number is written, never taken (the lines decide).
            kvdb::Field<T>{kSub, 78,
                           [](const T& e, kvdb::GroupList& o) {
                             // A solid hatch without definition lines writes nothing here, while a
                             // hatch that is not solid writes a count even when it is 0.
                             if (e.m_solid && e.m_patternLines.empty()) return;
                             o.push_back(kvdb::DxfGroup::ofInt(78, e.m_patternLines.size()));
                             for (const T::PatternLine& line : e.m_patternLines) {
                               // The angle goes first because reading a 53 opens a new line; the
                               // base, offset and dash groups after it belong to that line.
                               o.push_back(kvdb::DxfGroup::ofReal(53, line.angle));
                               o.push_back(kvdb::DxfGroup::ofReal(43, line.baseX));
                               o.push_back(kvdb::DxfGroup::ofReal(44, line.baseY));
                               o.push_back(kvdb::DxfGroup::ofReal(45, line.offsetX));
                               o.push_back(kvdb::DxfGroup::ofReal(46, line.offsetY));
                               o.push_back(kvdb::DxfGroup::ofInt(79, line.dashes.size()));
                               for (double dash : line.dashes)
                                 o.push_back(kvdb::DxfGroup::ofReal(49, dash));
                             }
                           },
                           [](T&, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             return g.integer < 0 ? Acad::eInvalidInput : Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 53, nullptr,
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                             // The first 53 of a record replaces the lines held before, in the
                             // same way as the first 92 does for loops.
                             if (context.count(53) == 1) e.m_patternLines.clear();
                             T::PatternLine line;
                             line.angle = g.real;
                             e.m_patternLines.push_back(line);
                             return Acad::eOk;
                           }},
            patternValue<&T::PatternLine::baseX, 43>(),
            patternValue<&T::PatternLine::baseY, 44>(),
            patternValue<&T::PatternLine::offsetX, 45>(),
            patternValue<&T::PatternLine::offsetY, 46>(),
            kvdb::Field<T>{kSub, 79, nullptr,
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // The || binds tighter than the ?:, so either a negative count or a
                             // missing line refuses the group. The count itself is not kept, as
                             // each group 49 adds one dash.
                             return g.integer < 0 || e.m_patternLines.empty() ? Acad::eInvalidInput
                                                                              : Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 49, nullptr,
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             if (e.m_patternLines.empty()) return Acad::eInvalidInput;
                             e.m_patternLines.back().dashes.push_back(g.real);
                             return Acad::eOk;
                           }},
        });
    return fields;
  }
};

namespace {
// Bound to the static inside table(), which is built on first use, so the DWG and DXF methods
// below share one table.
const auto& kHatchTable = HatchFields::table();
// 25.4 / 8 = 3.175, so the spacing is in millimetres.
constexpr double kAnsi31Spacing = 3.175;  // 1/8 inch between the lines at scale 1
}  // namespace

AcDbHatch::AcDbHatch() = default;
AcDbHatch::~AcDbHatch() = default;

// Goes along the two plane axes by x and y and then along the unit normal by the elevation. With
// the axes on world X and Y and an elevation of 5, (2, 3) becomes (2, 3, 5).
AcGePoint3d AcDbHatch::toWorld(const AcGePoint2d& p) const {
  return AcGePoint3d::kOrigin + kvdb::ecsX(m_normal) * p.x + kvdb::ecsY(m_normal) * p.y +
         m_normal * m_elevation;
}
// Keeps only the parts along the two plane axes. The height over the plane is lost, so going back
// through toWorld gives the point dropped onto the hatch's plane.
AcGePoint2d AcDbHatch::toPlane(const AcGePoint3d& p) const {
  return AcGePoint2d(p.asVector().dotProduct(kvdb::ecsX(m_normal)),
                     p.asVector().dotProduct(kvdb::ecsY(m_normal)));
}

AcDbHatch::HatchPatternType AcDbHatch::patternType() const {
  assertReadEnabled();
  return m_patternType;
}
const ACHAR* AcDbHatch::patternName() const {
  assertReadEnabled();
  return m_pattern.c_str();
}
Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType patType, const ACHAR* patName) {
  // Refused before the object is marked as changed, so a bad name leaves the hatch and its undo
  // record alone.
  if (!patName || !*patName) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_patternType = patType;
  m_pattern = patName;
  // Only this exact upper-case spelling makes the hatch solid; "Solid" would count as a line
  // pattern. The type given plays no part in it.
  m_solid = std::wstring(patName) == L"SOLID";
  m_lines.clear();
  return Acad::eOk;
}
bool AcDbHatch::isSolidFill() const {
  assertReadEnabled();
  return m_solid;
}
double AcDbHatch::patternAngle() const {
  assertReadEnabled();
  return m_angle;
}
Acad::ErrorStatus AcDbHatch::setPatternAngle(double angle) {
  assertWriteEnabled();
  // Stored in radians, as evaluateHatch passes the angle straight to cos and sin.
  m_angle = kvdb::normalizedAngle(angle);
  return Acad::eOk;
}
double AcDbHatch::patternScale() const {
  assertReadEnabled();
  return m_scale;
}
Acad::ErrorStatus AcDbHatch::setPatternScale(double scale) {
  // The negated test also refuses NaN, which scale <= 0 would let through.
  if (!(scale > 0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_scale = scale;
  return Acad::eOk;
}
double AcDbHatch::patternSpace() const {
  assertReadEnabled();
  return m_space;
}
Acad::ErrorStatus AcDbHatch::setPatternSpace(double space) {
  if (!(space > 0) || !std::isfinite(space)) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Takes effect only for the user-defined type; the other types get their spacing from the scale.
  m_space = space;
  return Acad::eOk;
}
bool AcDbHatch::patternDouble() const {
  assertReadEnabled();
  return m_double;
}
Acad::ErrorStatus AcDbHatch::setPatternDouble(bool isDouble) {
  assertWriteEnabled();
  m_double = isDouble;
  return Acad::eOk;
}
AcDbHatch::HatchStyle AcDbHatch::hatchStyle() const {
  assertReadEnabled();
  return m_style;
}
Acad::ErrorStatus AcDbHatch::setHatchStyle(HatchStyle style) {
  assertWriteEnabled();
  m_style = style;
  return Acad::eOk;
}
bool AcDbHatch::associative() const {
  assertReadEnabled();
  return m_associative;
}
Acad::ErrorStatus AcDbHatch::setAssociative(bool isAssociative) {
  assertWriteEnabled();
  m_associative = isAssociative;
  return Acad::eOk;
}
double AcDbHatch::elevation() const {
  assertReadEnabled();
  return m_elevation;
}
Acad::ErrorStatus AcDbHatch::setElevation(double elevation) {
  assertWriteEnabled();
  m_elevation = elevation;
  return Acad::eOk;
}
AcGeVector3d AcDbHatch::normal() const {
  assertReadEnabled();
  return m_normal;
}
Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& normal) {
  // A vector this short has no usable direction, and making it unit length would divide by almost
  // nothing.
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Kept at unit length because toWorld multiplies it by the elevation. The loop vertices are
  // plane coordinates and stay as they are, so the outline turns with the normal.
  m_normal = normal.normal();
  return Acad::eOk;
}

int AcDbHatch::numLoops() const {
  assertReadEnabled();
  return static_cast<int>(m_loops.size());
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                        const AcGeDoubleArray& bulges) {
  // Two vertices are enough, since bulged edges can enclose an area between them, as the two
  // halves of a circle do.
  if (vertices.length() < 2) return Acad::eInvalidInput;
  // The bulges are either left out, which makes every edge straight, or given one for each vertex.
  // The bulge at an index shapes the edge from that vertex to the next, and the last one shapes
  // the closing edge.
  if (!bulges.isEmpty() && bulges.length() != vertices.length()) return Acad::eInvalidInput;
  assertWriteEnabled();
  Loop loop;
  loop.type = loopType & ~kPolyline;
  for (int i = 0; i < vertices.length(); ++i) {
    loop.vertices.push_back(vertices[i]);
    loop.bulges.push_back(bulges.isEmpty() ? 0.0 : bulges[i]);
  }
  // A closing vertex that repeats the first is implied.
  if (loop.vertices.size() > 2 && loop.vertices.back().isEqualTo(loop.vertices.front())) {
    // Both lists shrink together to stay in step. A square given as five points, the last equal to
    // the first, is kept as four vertices and four bulges. The size test above keeps at least two
    // vertices.
    loop.vertices.pop_back();
    loop.bulges.pop_back();
  }
  m_loops.push_back(loop);
  m_lines.clear();
  return Acad::eOk;
}

// Builds one loop from all the given entities, in the order of the ids. The work is done on a
// local loop, so an id that fails leaves the hatch unchanged.
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& dbObjIds) {
  if (dbObjIds.isEmpty()) return Acad::eInvalidInput;
  Loop loop;
  loop.type = loopType & ~kPolyline;
  for (int i = 0; i < dbObjIds.length(); ++i) {
    AcDbEntity* boundary = nullptr;
    if (acdbOpenAcDbEntity(boundary, dbObjIds[i], AcDb::kForRead) != Acad::eOk)
      return Acad::eInvalidInput;
    Acad::ErrorStatus es = Acad::eOk;
    if (auto* pline = AcDbPolyline::cast(boundary)) {
      for (unsigned int v = 0; v < pline->numVerts(); ++v) {
        AcGePoint3d p;
        double bulge = 0;
        pline->getPointAt(v, p);
        pline->getBulgeAt(v, bulge);
        // The point is taken as a world position and expressed in the hatch's axes, so polylines
        // drawn with another normal still land in the right place.
        loop.vertices.push_back(toPlane(p));
        // A polyline seen from the other side of the hatch turns the other way.
        loop.bulges.push_back(pline->normal().dotProduct(m_normal) < 0 ? -bulge : bulge);
      }
    } else if (auto* circle = AcDbCircle::cast(boundary)) {
      // Two half circles.
      const AcGePoint3d c = circle->center();
      // The two ends of a diameter along the plane's x axis: a circle of radius 2 at the origin
      // gives (2, 0) and (-2, 0).
      const AcGeVector3d x = kvdb::ecsX(m_normal) * circle->radius();
      loop.vertices.push_back(toPlane(c + x));
      loop.vertices.push_back(toPlane(c - x));
      // A bulge is the tangent of a quarter of the arc's angle, so a half circle has tan(45
      // degrees) = 1. Both are positive, so the halves run the same way round and close the
      // circle.
      loop.bulges.push_back(1.0);
      loop.bulges.push_back(1.0);
    } else {
      es = Acad::eInvalidInput;  // only closed polylines and circles bound a hatch here
    }
    // The error is held in es until here so that the entity is closed on the failing path too;
    // returning earlier would leave it open for read.
    boundary->close();
    if (es != Acad::eOk) return es;
    // Remembered for getAssocObjIdsAt and for the 330 groups.
    loop.sources.push_back(dbObjIds[i]);
  }
  assertWriteEnabled();
  m_loops.push_back(loop);
  m_lines.clear();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType,
                                       AcGePoint2dArray& vertices, AcGeDoubleArray& bulges) const {
  assertReadEnabled();
  if (loopIndex < 0 || loopIndex >= static_cast<int>(m_loops.size())) return Acad::eInvalidIndex;
  const Loop& loop = m_loops[loopIndex];
  // A loop is held as vertices and bulges whatever it was made from, so it is reported as a
  // polyline.
  loopType = loop.type | kPolyline;
  // The arrays are emptied only after the index check, so a bad index leaves the caller's contents
  // alone.
  vertices.setLogicalLength(0);
  bulges.setLogicalLength(0);
  for (size_t i = 0; i < loop.vertices.size(); ++i) {
    vertices.append(loop.vertices[i]);
    bulges.append(loop.bulges[i]);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getAssocObjIdsAt(int loopIndex, AcDbObjectIdArray& dbObjIds) const {
  assertReadEnabled();
  if (loopIndex < 0 || loopIndex >= static_cast<int>(m_loops.size())) return Acad::eInvalidIndex;
  dbObjIds.setLogicalLength(0);
  // A loop that was given as points has no sources and yields an empty array with eOk.
  for (const AcDbObjectId& id : m_loops[loopIndex].sources) dbObjIds.append(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::removeLoopAt(int loopIndex) {
  if (loopIndex < 0 || loopIndex >= static_cast<int>(m_loops.size())) return Acad::eInvalidIndex;
  assertWriteEnabled();
  // Later loops move down by one index, so a caller removing several should go from the highest
  // index to the lowest. Removing loop 0 also changes which loop area() takes as the outer one.
  m_loops.erase(m_loops.begin() + loopIndex);
  m_lines.clear();
  return Acad::eOk;
}

namespace {

// The loops in the hatch's plane (z = 0), each a closed chain.
kvdb::CurvePath planeLoops(const std::vector<std::vector<AcGePoint2d>>& vertices,
                           const std::vector<std::vector<double>>& bulges) {
  // All loops go into one path, so that a single intersection call finds the crossings with the
  // outer edge and the islands together.
  kvdb::CurvePath path;
  path.closed = true;
  for (size_t l = 0; l < vertices.size(); ++l) {
    const auto& v = vertices[l];
    for (size_t i = 0; i < v.size(); ++i) {
      // The remainder wraps the last vertex back to the first: with 4 vertices, edge 3 runs from
      // vertex 3 to vertex 0.
      const AcGePoint3d a(v[i].x, v[i].y, 0),
          b(v[(i + 1) % v.size()].x, v[(i + 1) % v.size()].y, 0);
      // Two equal neighbours give an edge without length, and no arc can be built on a chord of
      // zero.
      if (a.distanceTo(b) > 0)
        path.pieces.push_back(kvdb::CurvePiece::bulged(a, b, bulges[l][i], AcGeVector3d(0, 0, 1)));
    }
  }
  return path;
}

}  // namespace

// Works in plane coordinates throughout: it takes the box around the loops, lays parallel lines
// over it, cuts each line at the loops and keeps every second stretch. The argument is ignored.
Acad::ErrorStatus AcDbHatch::evaluateHatch(bool) {
  if (m_loops.empty()) return Acad::eInvalidInput;
  // The two false values ask for no undo record and no modified mark, since the hatch lines are
  // derived data that can be computed again from the loops and settings.
  assertWriteEnabled(false, false);
  m_lines.clear();
  // A solid hatch has no lines; subWorldDraw fills its loops directly.
  if (m_solid) return Acad::eOk;
  // planeLoops takes plain lists instead of Loop, so vertices and bulges are split here under the
  // same index.
  std::vector<std::vector<AcGePoint2d>> vertices;
  std::vector<std::vector<double>> bulges;
  for (const Loop& loop : m_loops) {
    vertices.push_back(loop.vertices);
    bulges.push_back(loop.bulges);
  }
  const kvdb::CurvePath loops = planeLoops(vertices, bulges);
  AcGePoint3d lo, hi;
  if (!loops.extents(lo, hi)) return Acad::eInvalidInput;
  // Parallel lines, each crossing pair along a line (even-odd, so islands stay clear) giving a
  // segment. A user-defined pattern runs at the pattern angle, the pattern space apart, and
  // crossed at a right angle when double; the others as ANSI31: 45 degrees plus the angle,
  // spaced by the scale.
  const bool user = m_patternType == kUserDefined;
  const double spacing = user ? m_space : kAnsi31Spacing * m_scale;
  std::vector<double> angles{user ? m_angle : M_PI / 4 + m_angle};
  if (user && m_double) angles.push_back(m_angle + M_PI / 2);
  for (const double angle : angles) {
    // Unit vectors at right angles: one runs with the lines, the other steps from one line to the
    // next.
    const AcGeVector3d along(std::cos(angle), std::sin(angle), 0),
        across(-std::sin(angle), std::cos(angle), 0);
    // Projecting the four corners of the box onto both directions gives the ranges the lines must
    // cover. For a box from (0, 0) to (10, 10) at 45 degrees, across runs from about -7.07 to 7.07
    // and along from 0 to 14.14.
    double minAcross = 1e300, maxAcross = -1e300, minAlong = 1e300, maxAlong = -1e300;
    for (double x : {lo.x, hi.x})
      for (double y : {lo.y, hi.y}) {
        const AcGeVector3d c(x, y, 0);
        minAcross = std::min(minAcross, c.dotProduct(across));
        maxAcross = std::max(maxAcross, c.dotProduct(across));
        minAlong = std::min(minAlong, c.dotProduct(along));
        maxAlong = std::max(maxAlong, c.dotProduct(along));
      }
    // Checked before any line of this angle is made. A width of 1000 at a spacing of 0.005 would
    // need 200000 lines and is refused. Lines from a first angle may already be stored, so they
    // are cleared to avoid a half-finished pattern.
    if ((maxAcross - minAcross) / spacing > 100000) {
      m_lines.clear();
      return Acad::eOutOfMemory;  // a pattern too dense to lay out
    }
    // Lines sit at whole multiples of the spacing from the plane's origin, not from the box, so
    // hatches side by side in one plane with equal settings line up. From -7.07 to 7.07 at 3.175,
    // k runs from -2 to 2, giving five lines.
    for (long k = static_cast<long>(std::ceil(minAcross / spacing)); k * spacing <= maxAcross;
         ++k) {
      const AcGePoint3d base = AcGePoint3d::kOrigin + across * (k * spacing);
      kvdb::CurvePath line;
      // The line reaches one unit past the box at each end, so that crossings at the box's edge
      // fall inside it and not on its end points.
      line.pieces.push_back(
          kvdb::CurvePiece::line(base + along * (minAlong - 1), base + along * (maxAlong + 1)));
      AcGePoint3dArray hits;
      kvdb::intersectPaths(line, false, loops, false, nullptr, hits);
      // Each crossing becomes its distance along the line. Sorting is needed because the hits need
      // not come in that order, and the pairing below depends on it.
      std::vector<double> params;
      for (int i = 0; i < hits.length(); ++i)
        params.push_back((hits[i] - AcGePoint3d::kOrigin).dotProduct(along));
      std::sort(params.begin(), params.end());
      // Crossings at 1, 4, 6 and 9 give the segments 1 to 4 and 6 to 9 and leave the island from 4
      // to 6 clear. A last crossing without a partner is dropped.
      for (size_t i = 0; i + 1 < params.size(); i += 2) {
        const AcGePoint3d a = base + along * (params[i] - base.asVector().dotProduct(along));
        const AcGePoint3d b = base + along * (params[i + 1] - base.asVector().dotProduct(along));
        // Stored in plane coordinates, like the loops; subWorldDraw lifts them into the world.
        m_lines.emplace_back(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y));
      }
    }
  }
  return Acad::eOk;
}

int AcDbHatch::numPatternDefinitions() const {
  assertReadEnabled();
  return m_solid ? 0 : 1;
}
int AcDbHatch::numHatchLines() const {
  assertReadEnabled();
  return static_cast<int>(m_lines.size());
}
// The end points are in the hatch's plane, not in world coordinates, and are left untouched when
// the index is out of range.
Acad::ErrorStatus AcDbHatch::getHatchLineDataAt(int index, AcGePoint2d& startPt,
                                                AcGePoint2d& endPt) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_lines.size())) return Acad::eInvalidIndex;
  startPt = m_lines[index].first;
  endPt = m_lines[index].second;
  return Acad::eOk;
}

double AcDbHatch::area() const {
  assertReadEnabled();
  // Outer loop minus islands, each loop as its polyline area.
  double total = 0;
  // Loop 0 counts as the outer one and every later loop is taken off. A 10 by 10 square with a 2
  // by 2 island gives 100 - 4 = 96.
  for (size_t l = 0; l < m_loops.size(); ++l) {
    // A temporary polyline on the stack, used only to measure the loop, so that arcs are counted
    // by the polyline's own area code.
    AcDbPolyline outline;
    for (size_t i = 0; i < m_loops[l].vertices.size(); ++i)
      outline.addVertexAt(static_cast<unsigned int>(i), m_loops[l].vertices[i],
                          m_loops[l].bulges[i]);
    outline.setClosed(true);
    double a = 0;
    outline.getArea(a);
    total += l == 0 ? a : -a;
  }
  return total;
}

Acad::ErrorStatus AcDbHatch::subTransformBy(const AcGeMatrix3d& xform) {
  // Bulges can describe only circular arcs, so a transform that would turn circles into ellipses
  // is refused before anything changes.
  if (!kvdb::keepsCircles(xform)) return Acad::eNotApplicable;
  AcGeVector3d n = m_normal;
  n.transformBy(xform);
  assertWriteEnabled();
  const AcGeVector3d newNormal = n.normal();
  // The loops are moved in a copy because toWorld still needs the old normal and elevation for
  // every vertex; the members are replaced together after the loop.
  std::vector<Loop> moved = m_loops;
  double elevation = m_elevation;
  bool first = true;
  for (Loop& loop : moved) {
    for (AcGePoint2d& p : loop.vertices) {
      AcGePoint3d w = toWorld(p);
      w.transformBy(xform);
      p.set(w.asVector().dotProduct(kvdb::ecsX(newNormal)),
            w.asVector().dotProduct(kvdb::ecsY(newNormal)));
      // All vertices lie in one plane, so the first one is enough to find its new height. A flat
      // hatch at elevation 5 moved up by 3 gets 8.
      if (first) elevation = w.asVector().dotProduct(newNormal);
      first = false;
    }
    // A negative determinant means a mirror, which reverses the turning direction of every arc, so
    // a bulge of 0.5 becomes -0.5.
    if (xform.det() < 0)
      for (double& b : loop.bulges) b = -b;
  }
  m_loops = moved;
  m_normal = newNormal;
  m_elevation = elevation;
  // Scale and space are lengths of the pattern and grow with the outline: at a factor of 2, a
  // space of 3 becomes 6.
  m_scale *= xform.scale();
  m_space *= xform.scale();
  m_lines.clear();
  return Acad::eOk;
}

// Gives the boundary in world coordinates for the extents, intersection and snap methods. It reads
// the hatch through its public methods, so the object must be open for read.
static kvdb::CurvePath worldLoops(const AcDbHatch* hatch) {
  kvdb::CurvePath path;
  path.closed = true;
  for (int l = 0; l < hatch->numLoops(); ++l) {
    Adesk::Int32 type = 0;
    AcGePoint2dArray v;
    AcGeDoubleArray b;
    hatch->getLoopAt(l, type, v, b);
    const AcGeVector3d x = kvdb::ecsX(hatch->normal()), y = kvdb::ecsY(hatch->normal());
    auto world = [&](const AcGePoint2d& p) {
      return AcGePoint3d::kOrigin + x * p.x + y * p.y + hatch->normal() * hatch->elevation();
    };
    for (int i = 0; i < v.length(); ++i) {
      const AcGePoint3d a = world(v[i]), c = world(v[(i + 1) % v.length()]);
      // Edges without length are left out for the same reason as in planeLoops.
      if (a.distanceTo(c) > 0)
        path.pieces.push_back(kvdb::CurvePiece::bulged(a, c, b[i], hatch->normal()));
    }
  }
  return path;
}

Acad::ErrorStatus AcDbHatch::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  // Taken from the boundary and not from the hatch lines, so the extents are available before
  // evaluateHatch has run.
  return kvdb::pathExtents(worldLoops(this), extents);
}

Acad::ErrorStatus AcDbHatch::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbHatch::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,
                                              AcGePoint3dArray& points, Adesk::GsMarker,
                                              Adesk::GsMarker) const {
  // Only the boundary takes part, so crossings with single hatch lines are not reported. The null
  // stands for no projection plane; the overload below passes one.
  return kvdb::intersectPathWith(worldLoops(this), false, other, mode, nullptr, points);
}
Acad::ErrorStatus AcDbHatch::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,
                                              const AcGePlane& plane, AcGePoint3dArray& points,
                                              Adesk::GsMarker, Adesk::GsMarker) const {
  return kvdb::intersectPathWith(worldLoops(this), false, other, mode, &plane, points);
}
Acad::ErrorStatus AcDbHatch::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker,
                                               const AcGePoint3d& pick, const AcGePoint3d& last,
                                               const AcGeMatrix3d&, AcGePoint3dArray& points,
                                               AcDbIntArray&) const {
  // Snaps go to the boundary; the hatch lines offer no points.
  kvdb::pathOsnaps(worldLoops(this), mode, pick, last, points);
  return Acad::eOk;
}

Adesk::Boolean AcDbHatch::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  if (m_solid) {
    // Each loop as a filled polygon, arcs by chords.
    draw->subEntityTraits().setFillType(kAcGiFillAlways);
    for (size_t l = 0; l < m_loops.size(); ++l) {
      std::vector<AcGePoint3d> points;
      const Loop& loop = m_loops[l];
      for (size_t i = 0; i < loop.vertices.size(); ++i) {
        const kvdb::CurvePiece piece = kvdb::CurvePiece::bulged(
            toWorld(loop.vertices[i]), toWorld(loop.vertices[(i + 1) % loop.vertices.size()]),
            loop.bulges[i], m_normal);
        // A straight edge needs only its start point, while an arc is cut into 32 chords.
        const int steps = piece.kind == kvdb::CurvePiece::kLine ? 1 : 32;
        // Stops before the end of the piece, because the next piece begins there and the point
        // would appear twice. A circle of two half arcs gives 2 * 32 = 64 points.
        for (int s = 0; s < steps; ++s)
          points.push_back(piece.pointAt(piece.startParam() +
                                         (piece.endParam() - piece.startParam()) * s / steps));
      }
      // Markers start at 1, as 0 stands for no marked part; marker 1 is therefore loop 0.
      draw->subEntityTraits().setSelectionMarker(static_cast<Adesk::LongPtr>(l + 1));
      // A polygon needs three points, so a loop of two straight edges draws nothing.
      if (points.size() >= 3)
        draw->geometry().polygon(static_cast<Adesk::UInt32>(points.size()), points.data());
    }
    draw->subEntityTraits().setFillType(kAcGiFillNever);
    return Adesk::kTrue;
  }
  // The list is empty until evaluateHatch has run, in which case nothing is drawn.
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const AcGePoint3d points[2] = {toWorld(m_lines[i].first), toWorld(m_lines[i].second)};
    draw->subEntityTraits().setSelectionMarker(static_cast<Adesk::LongPtr>(i + 1));
    draw->geometry().polyline(2, points);
  }
  // True tells the graphics system that the drawing is complete and needs no separate pass for
  // each viewport.
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbHatch::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  // The entity's own data, then the table, then the two doubles: dwgInFields reads in the same
  // order, and a change on one side must be made on the other.
  const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  if (const auto tableEs = kvdb::dwgOutByTable(kHatchTable, this, filer); tableEs != Acad::eOk)
    return tableEs;
  // Both the scale and the space: a file's group 41 holds only the one the type uses.
  filer->writeDouble(m_scale);
  filer->writeDouble(m_space);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbHatch::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  if (const auto tableEs = kvdb::dwgInByTable(kHatchTable, this, filer); tableEs != Acad::eOk)
    return tableEs;
  // Records of earlier versions end with the table.
  AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT;
  AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
  // Asks the filer which version it is reading, because that decides whether the two doubles
  // follow the table.
  filer->dwgVersion(version, maintenance);
  if (version < AcDb::kDHL_1032) return filer->filerStatus();
  double scale = 1.0, space = 1.0;
  filer->readDouble(&scale);
  filer->readDouble(&space);
  // Checked before the values are used, so a read that fails leaves the scale and space from the
  // table in place.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // A value that is not positive and finite is passed over, keeping what the table gave.
  if (scale > 0 && std::isfinite(scale)) m_scale = scale;
  if (space > 0 && std::isfinite(space)) m_space = space;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // Adds nothing after the table, so a DXF record carries the scale or the space but not both.
  return kHatchTable.dxfOut(this, filer);
}

Acad::ErrorStatus AcDbHatch::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  // The entity part is read first, and the table does not run if that fails.
  const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  return kHatchTable.dxfIn(this, filer);
}
