#pragma once
// What regions and solids share: the body's text form as DXF groups (each line in a group 1,
// the rest of a long line in groups 3), drawing the edges and snapping to them.
#include <string>

#include "EntityCommon.h"
#include "solid/Body.h"

class AcGiWorldDraw;

namespace kvdb {
// The groups 1 and 3 of a text form.
void appendTextGroups(const std::string& text, GroupList& out);
// Draws every edge as a polyline, each under its own marker from 1.
void drawBodyEdges(const kvsolid::Body& body, AcGiWorldDraw* draw);
void bodyOsnaps(const kvsolid::Body& body, AcDb::OsnapMode mode, AcGePoint3dArray& points);
Acad::ErrorStatus bodyExtents(const kvsolid::Body& body, AcDbExtents& extents);
}  // namespace kvdb

// The AcDbModelerGeometry fields of a class with m_body and m_textIn.
struct ModelerGeometry {
  static constexpr const ACHAR* kSub = L"AcDbModelerGeometry";
  template <class T>
  static std::vector<kvdb::Field<T>> fields() {
    return {
        kvdb::Field<T>{
            kSub, 70,
            [](const T&, kvdb::GroupList& o) { o.push_back(kvdb::DxfGroup::ofInt(70, 1)); },
            [](T&, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
              return g.integer == 1 ? Acad::eOk : Acad::eInvalidInput;
            }},
        kvdb::Field<T>{kSub, 1,
                       [](const T& e, kvdb::GroupList& o) {
                         if (&e != copiedBodyOwner()) kvdb::appendTextGroups(e.m_body.text(), o);
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext& context) {
                         if (context.count(1) > 1) e.m_textIn += '\n';
                         e.m_textIn += narrow(g.text);
                         return Acad::eOk;
                       }},
        kvdb::Field<T>{kSub, 3, nullptr,
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         e.m_textIn += narrow(g.text);
                         return Acad::eOk;
                       }},
    };
  }
  // The body of the text gathered; the text is cleared either way.
  template <class T>
  static Acad::ErrorStatus finish(T& e) {
    if (e.m_textIn.empty()) return Acad::eOk;
    std::string text;
    text.swap(e.m_textIn);
    text += '\n';
    kvsolid::Body body;
    const Acad::ErrorStatus es = kvsolid::Body::fromText(text, body);
    if (es == Acad::eOk) e.m_body = body;
    return es;
  }
  static std::string narrow(const std::wstring& text);

  // A copy (clone, copyFrom) takes the body as the value it is: everything else goes through
  // the copy filer, the body's text, written and read again, would cost more than the rest.
  template <class T>
  static Acad::ErrorStatus copy(T& to, const AcRxObject* from) {
    const T* src = T::cast(from);
    if (src == nullptr || src->isA() != to.isA()) return to.AcDbEntity::copyFrom(from);
    const void* outer = copiedBodyOwner();
    setCopiedBodyOwner(src);
    const Acad::ErrorStatus es = to.AcDbEntity::copyFrom(from);
    setCopiedBodyOwner(outer);
    if (es == Acad::eOk) to.m_body = src->m_body;
    return es;
  }
  // The entity whose body a copy is filing now (its text left out), null else.
  static const void* copiedBodyOwner();
  static void setCopiedBodyOwner(const void* owner);
};

// The table of a class with a body: the text its groups bring is read into the body once
// they are all applied (by a file, a filer or an entity list). Groups without text leave the
// body as it was.
template <class T>
class ModelerTable : public kvdb::FieldTable<T> {
 public:
  explicit ModelerTable(const ACHAR* className)
      : kvdb::FieldTable<T>(className, ModelerGeometry::fields<T>()) {}
  Acad::ErrorStatus setGroups(AcDbObject* object, const kvdb::GroupList& groups, bool requireAll,
                              int* missingRequired = nullptr) const override {
    T& typed = *static_cast<T*>(object);
    typed.m_textIn.clear();
    const Acad::ErrorStatus es =
        kvdb::FieldTable<T>::setGroups(object, groups, requireAll, missingRequired);
    const Acad::ErrorStatus body = ModelerGeometry::finish(typed);
    return es != Acad::eOk ? es : body;
  }
  Acad::ErrorStatus setGroupPointers(AcDbObject* object, const kvdb::DxfGroup* const* groups,
                                     size_t count, bool requireAll,
                                     int* missingRequired = nullptr) const override {
    T& typed = *static_cast<T*>(object);
    typed.m_textIn.clear();
    const Acad::ErrorStatus es =
        kvdb::FieldTable<T>::setGroupPointers(object, groups, count, requireAll, missingRequired);
    const Acad::ErrorStatus body = ModelerGeometry::finish(typed);
    return es != Acad::eOk ? es : body;
  }
};

// Filing through the table; a record read replaces the body. copyFrom takes the body as it is.
#define KVDB_FILE_MODELER_GEOMETRY(CLASS, TABLE)                     \
  KVDB_FILE_BY_TABLE_WITH(CLASS, TABLE, m_body = kvsolid::Body();, ) \
  Acad::ErrorStatus CLASS::copyFrom(const AcRxObject* pSrc) {        \
    return ModelerGeometry::copy(*this, pSrc);                       \
  }

// What a region and a solid share: snaps on the body's edges, intersections along the edges'
// path and the edges drawn. The class keeps its body in m_body.
#define KVDB_BODY_GEOMETRY(CLASS)                                                             \
  Acad::ErrorStatus CLASS::subGetOsnapPoints(                                                 \
      AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,          \
      const AcGeMatrix3d&, AcGePoint3dArray& points, AcDbIntArray&) const {                   \
    assertReadEnabled();                                                                      \
    kvdb::bodyOsnaps(m_body, mode, points);                                                   \
    return Acad::eOk;                                                                         \
  }                                                                                           \
  Acad::ErrorStatus CLASS::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,    \
                                            AcGePoint3dArray& points, Adesk::GsMarker,        \
                                            Adesk::GsMarker) const {                          \
    kvdb::CurvePath path;                                                                     \
    kvdb::entityCurvePath(this, path);                                                        \
    return kvdb::intersectPathWith(path, false, other, mode, nullptr, points);                \
  }                                                                                           \
  Acad::ErrorStatus CLASS::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,    \
                                            const AcGePlane& plane, AcGePoint3dArray& points, \
                                            Adesk::GsMarker, Adesk::GsMarker) const {         \
    kvdb::CurvePath path;                                                                     \
    kvdb::entityCurvePath(this, path);                                                        \
    return kvdb::intersectPathWith(path, false, other, mode, &plane, points);                 \
  }                                                                                           \
  Adesk::Boolean CLASS::subWorldDraw(AcGiWorldDraw* draw) {                                   \
    assertReadEnabled();                                                                      \
    if (!draw) return Adesk::kFalse;                                                          \
    kvdb::drawBodyEdges(m_body, draw);                                                        \
    return Adesk::kTrue;                                                                      \
  }
