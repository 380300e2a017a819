/*
 * Holds the data of one 2D polyline vertex and maps it to numbered DXF groups. A static field
 * table pairs each group with a writer and a reader, and KVDB_FILE_BY_TABLE at the end ties that
 * table to the class. Getters assert read access and setters assert write access before touching a
 * member. The vertex type and the tangent flag are separate members in memory but share one
 * integer, group 70, in the file: flags() packs it and the reader of that group unpacks it, so the
 * two must change together.
 */
#include "db/AcDb2dVertex.h"

#include "EntityCommon.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbVertex, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERTEX, AcDb)
ACRX_DXF_DEFINE_MEMBERS(AcDb2dVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERTEX, AcDb)

AcDbVertex::AcDbVertex() = default;
AcDbVertex::~AcDbVertex() = default;

// Describes the stored form of the vertex. A new persistent member needs an entry here, since
// filing works from this table and not from the class members themselves.
struct Vertex2dFields {
  using T = AcDb2dVertex;
  static constexpr const ACHAR* kSub = L"AcDb2dVertex";

  static const kvdb::FieldTable<T>& table() {
    // A function-local static is built on the first call and then shared, so the table exists
    // whenever another initializer asks for it.
    static const kvdb::FieldTable<T> fields(
        L"AcDb2dVertex",
        {
            KVF_MARKER(L"AcDbVertex"),
            KVF_POINT(kSub, 10, m_position, true),
            kvdb::Field<T>{kSub, 40,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofReal(40, e.m_startWidth));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Rejects a negative width from a file just as setStartWidth() does,
                             // and returns before the member changes.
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
            KVF_REAL_OMIT(kSub, 42, m_bulge, 0.0),
            kvdb::Field<T>{kSub, 70,
                           [](const T& e, kvdb::GroupList& o) {
                             // Writes through flags(), so the bit layout is defined in a single
                             // place for output.
                             o.push_back(kvdb::DxfGroup::ofInt(70, e.flags()));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Bit 2 is independent of the type bits. For example, 10 is 8 + 2:
                             // the tangent is used and the type becomes k2dSplineFitVertex.
                             e.m_tangentUsed = (g.integer & 2) != 0;
                             // The type bits are tested from 16 down to 1 and the first match
                             // wins, so a value with several of them set still gives one type.
                             // With none set the vertex is a plain k2dVertex.
                             e.m_type = (g.integer & 16)  ? AcDb::k2dSplineCtlVertex
                                        : (g.integer & 8) ? AcDb::k2dSplineFitVertex
                                        : (g.integer & 1) ? AcDb::k2dCurveFitVertex
                                                          : AcDb::k2dVertex;
                             return Acad::eOk;
                           }},
            KVF_ANGLE_OMIT(kSub, 50, m_tangent),
        });
    return fields;
  }
};

namespace {
const auto& kVertex2dTable = Vertex2dFields::table();
}

AcDb2dVertex::AcDb2dVertex() = default;
// A constructor can't return an error, so a negative width is raised to 0 here, where the setters
// would refuse it. The tangent angle is normalized but m_tangentUsed is left alone, so passing a
// tangent does not by itself switch it on.
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth,
                           double endWidth, double tangent)
    : m_position(position),
      m_bulge(bulge),
      m_startWidth(std::max(0.0, startWidth)),
      m_endWidth(std::max(0.0, endWidth)),
      m_tangent(kvdb::normalizedAngle(tangent)) {}
AcDb2dVertex::~AcDb2dVertex() = default;

AcDb::Vertex2dType AcDb2dVertex::vertexType() const {
  assertReadEnabled();
  return m_type;
}
void AcDb2dVertex::setVertexType(AcDb::Vertex2dType type) {
  assertWriteEnabled();
  m_type = type;
}
AcGePoint3d AcDb2dVertex::position() const {
  assertReadEnabled();
  return m_position;
}
Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
  return Acad::eOk;
}
double AcDb2dVertex::startWidth() const {
  assertReadEnabled();
  return m_startWidth;
}
Acad::ErrorStatus AcDb2dVertex::setStartWidth(double width) {
  // The range check comes first: a refused width changes nothing and does not require the vertex
  // to be open for write. Zero is allowed.
  if (width < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_startWidth = width;
  return Acad::eOk;
}
double AcDb2dVertex::endWidth() const {
  assertReadEnabled();
  return m_endWidth;
}
Acad::ErrorStatus AcDb2dVertex::setEndWidth(double width) {
  if (width < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_endWidth = width;
  return Acad::eOk;
}
double AcDb2dVertex::bulge() const {
  assertReadEnabled();
  return m_bulge;
}
// Takes negative values, unlike the width setters, because the sign of a bulge gives the direction
// of the arc. Zero is a straight segment and 1 a half circle.
Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge) {
  assertWriteEnabled();
  m_bulge = bulge;
  return Acad::eOk;
}
Adesk::Boolean AcDb2dVertex::isTangentUsed() const {
  assertReadEnabled();
  return m_tangentUsed;
}
// Only raises the flag. The angle stays as last set, so ignoreTangent() followed by useTangent()
// brings the same direction back.
Acad::ErrorStatus AcDb2dVertex::useTangent() {
  assertWriteEnabled();
  m_tangentUsed = true;
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dVertex::ignoreTangent() {
  assertWriteEnabled();
  m_tangentUsed = false;
  return Acad::eOk;
}
double AcDb2dVertex::tangent() const {
  assertReadEnabled();
  return m_tangent;
}
// Storing an angle also turns its use on. A caller who wants the angle kept but unused must call
// ignoreTangent() afterwards.
Acad::ErrorStatus AcDb2dVertex::setTangent(double tangent) {
  assertWriteEnabled();
  m_tangent = kvdb::normalizedAngle(tangent);
  m_tangentUsed = true;
  return Acad::eOk;
}
// Builds group 70 from the two members. At most one type bit is added because m_type has one
// value: a spline control vertex with its tangent used gives 16 + 2 = 18, and a plain vertex
// without one gives 0.
Adesk::Int16 AcDb2dVertex::flags() const {
  assertReadEnabled();
  int flags = m_tangentUsed ? 2 : 0;
  if (m_type == AcDb::k2dCurveFitVertex) flags |= 1;
  if (m_type == AcDb::k2dSplineFitVertex) flags |= 8;
  if (m_type == AcDb::k2dSplineCtlVertex) flags |= 16;
  return static_cast<Adesk::Int16>(flags);
}

// The position is in the owner's ECS; the owner transforms its vertices as a whole.
Acad::ErrorStatus AcDb2dVertex::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

KVDB_FILE_BY_TABLE(AcDb2dVertex, kVertex2dTable)
