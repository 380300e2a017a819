/*
 * Holds one vertex of a 3D polyline: a position and a type saying whether it is simple, a spline
 * control point or a computed fit point. The field table files both, with the type packed into
 * group 70 by flags() and unpacked by the reader of that group. AcDb3dPolyline sets the type while
 * fitting and straightening, and uses it to tell its frame from computed points.
 */
#include "db/AcDb3dPolylineVertex.h"

#include "EntityCommon.h"

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, VERTEX, AcDb)

struct Vertex3dFields {
  using T = AcDb3dPolylineVertex;
  static constexpr const ACHAR* kSub = L"AcDb3dPolylineVertex";

  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        L"AcDb3dPolylineVertex",
        {
            KVF_MARKER(L"AcDbVertex"),
            KVF_POINT(kSub, 10, m_position, true),
            kvdb::Field<T>{kSub, 70,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(70, e.flags()));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Bit 16 is tested before 8, so a value with both gives a control
                             // vertex. Bit 32 is not examined, and a value with neither type bit
                             // gives a simple vertex.
                             e.m_type = (g.integer & 16)  ? AcDb::k3dControlVertex
                                        : (g.integer & 8) ? AcDb::k3dFitVertex
                                                          : AcDb::k3dSimpleVertex;
                             return Acad::eOk;
                           }},
        });
    return fields;
  }
};

namespace {
const auto& kVertex3dTable = Vertex3dFields::table();
}

AcDb3dPolylineVertex::AcDb3dPolylineVertex() = default;
AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& position) : m_position(position) {}
AcDb3dPolylineVertex::~AcDb3dPolylineVertex() = default;

AcDb::Vertex3dType AcDb3dPolylineVertex::vertexType() const {
  assertReadEnabled();
  return m_type;
}
void AcDb3dPolylineVertex::setVertexType(AcDb::Vertex3dType type) {
  assertWriteEnabled();
  m_type = type;
}
AcGePoint3d AcDb3dPolylineVertex::position() const {
  assertReadEnabled();
  return m_position;
}
Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
  return Acad::eOk;
}
// Bit 32 is set for every 3D polyline vertex, whatever its type. A simple vertex therefore gives
// 32, a fit vertex 40 and a control vertex 48.
Adesk::Int16 AcDb3dPolylineVertex::flags() const {
  assertReadEnabled();
  int flags = 32;
  if (m_type == AcDb::k3dFitVertex) flags |= 8;
  if (m_type == AcDb::k3dControlVertex) flags |= 16;
  return static_cast<Adesk::Int16>(flags);
}

// Moves the vertex itself, unlike AcDb2dVertex, which leaves this to its owner.
Acad::ErrorStatus AcDb3dPolylineVertex::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  m_position.transformBy(xform);
  return Acad::eOk;
}

KVDB_FILE_BY_TABLE(AcDb3dPolylineVertex, kVertex3dTable)
