#pragma once
#include <cmath>
// What the standard entities share inside the library: filing through their field
// tables, and the curve view of an entity for intersections and snaps.
#include "db/AcDbEntity.h"
#include "db/EntityFields.h"
#include "db/EntityGeometry.h"
#include "db/StandardEntities.h"
#include "DbInternal.h"

class AcDb2dPolyline;
class AcDb3dPolyline;

namespace kvdb {

// The DWG record of a class's fields: every group of its table (defaults included), each
// filed as its code and its value, so DWG, DXF and entity lists never disagree.
Acad::ErrorStatus dwgOutByTable(const FieldTableBase& table, const AcDbObject* object,
                                AcDbDwgFiler* filer);
Acad::ErrorStatus dwgInByTable(const FieldTableBase& table, AcDbObject* object,
                               AcDbDwgFiler* filer);

// The curves an entity consists of, as seen by intersections: the standard curves give
// their own; other entities (custom ones included) give the curves they explode into.
// extendable tells whether the entity may be extended (closed outlines and texts not).
bool entityCurvePath(const AcDbEntity* entity, CurvePath& path, bool* extendable = nullptr);
// The vertex polylines' own paths: line and arc pieces between their vertices (the fit
// vertices when fitted), pending vertices included.
CurvePath polyline2dPath(const AcDb2dPolyline& pline);
CurvePath polyline3dPath(const AcDb3dPolyline& pline);

// intersectWith of a standard entity over its own path.
Acad::ErrorStatus intersectPathWith(const CurvePath& self, bool selfExtendable,
                                    const AcDbEntity* other, AcDb::Intersect mode,
                                    const AcGePlane* projection, AcGePoint3dArray& points);

// The snap points of a path for one mode (end, mid, centre, near, perpendicular).
void pathOsnaps(const CurvePath& path, AcDb::OsnapMode mode, const AcGePoint3d& pick,
                const AcGePoint3d& last, AcGePoint3dArray& points);

// The extents of a path into the entity's box; eInvalidExtents (eNotApplicable) when empty.
Acad::ErrorStatus pathExtents(const CurvePath& path, AcDbExtents& extents);
// The same of one arc or circle; in an extents session, shapes alike (a drawing's circles of
// one radius) are measured once and only moved.
Acad::ErrorStatus pieceExtents(const CurvePiece& piece, AcDbExtents& extents);

// Draws the pieces, each under selection marker index + 1.
void drawPath(const CurvePath& path, AcGiWorldDraw* draw);

// Angles in [0, 2pi).
double normalizedAngle(double angle);

}  // namespace kvdb

namespace kvdb {

// The unit vector of a normal group; a zero vector is refused.
inline Acad::ErrorStatus takeNormal(AcGeVector3d& target, const AcGePoint3d& value) {
  AcGeVector3d v = value.asVector();
  const double length = v.length();
  if (length < 1e-12) return Acad::eInvalidInput;
  // A unit vector is kept bit for bit, so that filing it back and forth changes nothing.
  target = std::fabs(length - 1.0) < 1e-14 ? v : v.normal();
  return Acad::eOk;
}

inline AcGePoint3d asPoint(const AcGeVector3d& v) { return AcGePoint3d(v.x, v.y, v.z); }

// The ECS of a normal: its X axis and its Y axis in world coordinates.
AcGeVector3d ecsX(const AcGeVector3d& normal);
AcGeVector3d ecsY(const AcGeVector3d& normal);

// Records by name, for the groups that carry a name (style 7, dimension style 3 ...); the
// name of an id is kvdb::recordName (DbInternal.h).
enum class TableKind { kTextStyle, kDimStyle, kBlock, kLayer, kLinetype };
// The record of the name in the database (null when there is none).
AcDbObjectId recordIdByName(AcDbDatabase* db, TableKind table, const ACHAR* name);
// The database an entity's names resolve in: its own, or the working database.
AcDbDatabase* namesDatabase(const AcDbObject* object);

}  // namespace kvdb

// Field declarations of the usual shapes. They expand inside a function of the entity's
// field struct (a friend), where T names the entity class.
// Each also writes its DXF group straight through the filer (put), as get and omitAt give it.
#define KVF_PUT_REAL(CODE, MEMBER)                                     \
  [](const T& e, AcDbDxfFiler* f, bool) {                              \
    return f->writeDouble(static_cast<AcDb::DxfCode>(CODE), e.MEMBER); \
  }
#define KVF_PUT_REAL_OMIT(CODE, MEMBER, DEFAULT)                       \
  [](const T& e, AcDbDxfFiler* f, bool all) {                          \
    if (!all && e.MEMBER == (DEFAULT)) return Acad::eOk;               \
    return f->writeDouble(static_cast<AcDb::DxfCode>(CODE), e.MEMBER); \
  }
#define KVF_REAL(SUB, CODE, MEMBER)                                   \
  kvdb::Field<T> {                                                    \
    SUB, CODE,                                                        \
        [](const T& e, kvdb::GroupList& o) {                          \
          o.push_back(kvdb::DxfGroup::ofReal(CODE, e.MEMBER));        \
        },                                                            \
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) { \
          e.MEMBER = g.real;                                          \
          return Acad::eOk;                                           \
        },                                                            \
        kvdb::DxfGroup{}, false, KVF_PUT_REAL(CODE, MEMBER)           \
  }
#define KVF_REAL_OMIT(SUB, CODE, MEMBER, DEFAULT)                                              \
  kvdb::Field<T> {                                                                             \
    SUB, CODE,                                                                                 \
        [](const T& e, kvdb::GroupList& o) {                                                   \
          o.push_back(kvdb::DxfGroup::ofReal(CODE, e.MEMBER));                                 \
        },                                                                                     \
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {                          \
          e.MEMBER = g.real;                                                                   \
          return Acad::eOk;                                                                    \
        },                                                                                     \
        kvdb::DxfGroup::ofReal(CODE, DEFAULT), false, KVF_PUT_REAL_OMIT(CODE, MEMBER, DEFAULT) \
  }
#define KVF_POSITIVE(SUB, CODE, MEMBER)                               \
  kvdb::Field<T> {                                                    \
    SUB, CODE,                                                        \
        [](const T& e, kvdb::GroupList& o) {                          \
          o.push_back(kvdb::DxfGroup::ofReal(CODE, e.MEMBER));        \
        },                                                            \
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) { \
          if (!(g.real > 0)) return Acad::eInvalidInput;              \
          e.MEMBER = g.real;                                          \
          return Acad::eOk;                                           \
        },                                                            \
        kvdb::DxfGroup{}, false, KVF_PUT_REAL(CODE, MEMBER)           \
  }
// A size that 0 leaves to the drawing's default (a text height never set), negative refused.
#define KVF_NONNEGATIVE(SUB, CODE, MEMBER)                                          \
  kvdb::Field<T> {                                                                  \
    SUB, CODE,                                                                      \
        [](const T& e, kvdb::GroupList& o) {                                        \
          o.push_back(kvdb::DxfGroup::ofReal(CODE, e.MEMBER));                      \
        },                                                                          \
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {               \
          if (!(g.real >= 0) || !std::isfinite(g.real)) return Acad::eInvalidInput; \
          e.MEMBER = g.real;                                                        \
          return Acad::eOk;                                                         \
        },                                                                          \
        kvdb::DxfGroup{}, false, KVF_PUT_REAL(CODE, MEMBER)                         \
  }
#define KVF_POINT(SUB, CODE, MEMBER, REQUIRED)                                \
  kvdb::Field<T> {                                                            \
    SUB, CODE,                                                                \
        [](const T& e, kvdb::GroupList& o) {                                  \
          o.push_back(kvdb::DxfGroup::ofPoint(CODE, e.MEMBER));               \
        },                                                                    \
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {         \
          e.MEMBER = g.point;                                                 \
          return Acad::eOk;                                                   \
        },                                                                    \
        kvdb::DxfGroup{}, REQUIRED, [](const T& e, AcDbDxfFiler* f, bool) {   \
          return f->writePoint3d(static_cast<AcDb::DxfCode>(CODE), e.MEMBER); \
        }                                                                     \
  }
#define KVF_NORMAL(SUB, MEMBER)                                                                \
  kvdb::Field<T> {                                                                             \
    SUB, 210,                                                                                  \
        [](const T& e, kvdb::GroupList& o) {                                                   \
          o.push_back(kvdb::DxfGroup::ofPoint(210, kvdb::asPoint(e.MEMBER)));                  \
        },                                                                                     \
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {                          \
          return kvdb::takeNormal(e.MEMBER, g.point);                                          \
        },                                                                                     \
        kvdb::DxfGroup::ofPoint(210, AcGePoint3d(0, 0, 1)), false,                             \
        [](const T& e, AcDbDxfFiler* f, bool all) {                                            \
          if (!all && e.MEMBER.x == 0 && e.MEMBER.y == 0 && e.MEMBER.z == 1) return Acad::eOk; \
          return f->writePoint3d(static_cast<AcDb::DxfCode>(210), kvdb::asPoint(e.MEMBER));    \
        }                                                                                      \
  }
#define KVF_ANGLE(SUB, CODE, MEMBER)                                  \
  kvdb::Field<T> {                                                    \
    SUB, CODE,                                                        \
        [](const T& e, kvdb::GroupList& o) {                          \
          o.push_back(kvdb::DxfGroup::ofReal(CODE, e.MEMBER));        \
        },                                                            \
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) { \
          e.MEMBER = kvdb::normalizedAngle(g.real);                   \
          return Acad::eOk;                                           \
        },                                                            \
        kvdb::DxfGroup{}, false, KVF_PUT_REAL(CODE, MEMBER)           \
  }
#define KVF_ANGLE_OMIT(SUB, CODE, MEMBER)                                              \
  kvdb::Field<T> {                                                                     \
    SUB, CODE,                                                                         \
        [](const T& e, kvdb::GroupList& o) {                                           \
          o.push_back(kvdb::DxfGroup::ofReal(CODE, e.MEMBER));                         \
        },                                                                             \
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {                  \
          e.MEMBER = kvdb::normalizedAngle(g.real);                                    \
          return Acad::eOk;                                                            \
        },                                                                             \
        kvdb::DxfGroup::ofReal(CODE, 0.0), false, KVF_PUT_REAL_OMIT(CODE, MEMBER, 0.0) \
  }
#define KVF_TEXT(SUB, CODE, MEMBER)                                                    \
  kvdb::Field<T> {                                                                     \
    SUB, CODE,                                                                         \
        [](const T& e, kvdb::GroupList& o) {                                           \
          o.push_back(kvdb::DxfGroup::ofText(CODE, e.MEMBER.kwszPtr()));               \
        },                                                                             \
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {                  \
          e.MEMBER = AcString(g.text.c_str());                                         \
          return Acad::eOk;                                                            \
        },                                                                             \
        kvdb::DxfGroup{}, false, [](const T& e, AcDbDxfFiler* f, bool) {               \
          return f->writeString(static_cast<AcDb::DxfCode>(CODE), e.MEMBER.kwszPtr()); \
        }                                                                              \
  }
// A marker with no fields of its own (a subclass that adds nothing).
#define KVF_MARKER(SUB) \
  kvdb::Field<T> { SUB, -9999, nullptr, nullptr }

// The filing overrides that hand over to the field table. BEFORE_IN runs before a record is
// read (DWG or DXF), AFTER_DWG_IN once a DWG record has been read, with es the table's status.
#define KVDB_FILE_BY_TABLE_WITH(CLASS, TABLE, BEFORE_IN, AFTER_DWG_IN) \
  Acad::ErrorStatus CLASS::dwgOutFields(AcDbDwgFiler* filer) const {   \
    assertReadEnabled();                                               \
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);      \
    if (es != Acad::eOk) return es;                                    \
    return kvdb::dwgOutByTable(TABLE, this, filer);                    \
  }                                                                    \
  Acad::ErrorStatus CLASS::dwgInFields(AcDbDwgFiler* filer) {          \
    assertWriteEnabled();                                              \
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);             \
    if (es != Acad::eOk) return es;                                    \
    BEFORE_IN                                                          \
    es = kvdb::dwgInByTable(TABLE, this, filer);                       \
    AFTER_DWG_IN                                                       \
    return es;                                                         \
  }                                                                    \
  Acad::ErrorStatus CLASS::dxfOutFields(AcDbDxfFiler* filer) const {   \
    assertReadEnabled();                                               \
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);      \
    if (es != Acad::eOk) return es;                                    \
    return TABLE.dxfOut(this, filer);                                  \
  }                                                                    \
  Acad::ErrorStatus CLASS::dxfInFields(AcDbDxfFiler* filer) {          \
    assertWriteEnabled();                                              \
    const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);       \
    if (es != Acad::eOk) return es;                                    \
    BEFORE_IN                                                          \
    return TABLE.dxfIn(this, filer);                                   \
  }

// The filing overrides that only hand over to the field table; the DXF reader may then read
// the class's records through the table directly.
#define KVDB_FILE_BY_TABLE(CLASS, TABLE)    \
  KVDB_FILE_BY_TABLE_WITH(CLASS, TABLE, , ) \
  [[maybe_unused]] static const bool CLASS##InByTable = kvdb::markDxfInByTable(&TABLE);

// Intersections, snaps and extents from the entity's path (kvdb::entityCurvePath).
#define KVDB_GEOMETRY_BY_PATH(CLASS)                                                           \
  Acad::ErrorStatus CLASS::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,     \
                                            AcGePoint3dArray& points, Adesk::GsMarker,         \
                                            Adesk::GsMarker) const {                           \
    kvdb::CurvePath path;                                                                      \
    bool extendable = false;                                                                   \
    kvdb::entityCurvePath(this, path, &extendable);                                            \
    return kvdb::intersectPathWith(path, extendable, other, mode, nullptr, points);            \
  }                                                                                            \
  Acad::ErrorStatus CLASS::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,     \
                                            const AcGePlane& plane, AcGePoint3dArray& points,  \
                                            Adesk::GsMarker, Adesk::GsMarker) const {          \
    kvdb::CurvePath path;                                                                      \
    bool extendable = false;                                                                   \
    kvdb::entityCurvePath(this, path, &extendable);                                            \
    return kvdb::intersectPathWith(path, extendable, other, mode, &plane, points);             \
  }                                                                                            \
  Acad::ErrorStatus CLASS::subGetOsnapPoints(                                                  \
      AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pick, const AcGePoint3d& last, \
      const AcGeMatrix3d&, AcGePoint3dArray& points, AcDbIntArray&) const {                    \
    kvdb::CurvePath path;                                                                      \
    kvdb::entityCurvePath(this, path);                                                         \
    kvdb::pathOsnaps(path, mode, pick, last, points);                                          \
    return Acad::eOk;                                                                          \
  }

namespace kvdb {
// The text style group (7) of entities that keep a style id: the record's name, and the
// record of a name in the entity's database (eInvalidInput for an unknown name).
AcString styleNameOf(AcDbObjectId style);
Acad::ErrorStatus styleIdOf(const AcDbObject* entity, const std::wstring& name,
                            AcDbHardPointerId& style);
}  // namespace kvdb
