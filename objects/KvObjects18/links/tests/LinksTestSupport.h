/*
 * Builds members from a section, a placement and a length, generates their view and puts them in
 * the test drawing, where tests reach them by object id. A member is first made in memory, then
 * given its link type and appended; a group is three such members, with the links made from the
 * father. Later steps open a member for write around a callback and close it again, so that the
 * next step can open it. The layer helpers work on the same drawing and share one layer, found by
 * its name.
 */
#pragma once
// What the link and hole tests share: members placed in a drawing and regenerated for real,
// an I section, and the member's own operations the library keeps to itself.
#include <gtest/gtest.h>

#include "db/AcDbSymbolTable.h"
#include "tests/KvObjectTestSupport.h"

struct KvObjectPrivateAccess {
  static Acad::ErrorStatus openSon(KvObject* m, KvObject*& son, int i, AcDb::OpenMode mode,
                                   unsigned long flags) {
    // The index and the son change places on the way to kvOpenSon, and its fourth argument is
    // fixed at 0.
    return m->kvOpenSon(son, i, mode, 0, flags);
  }
  static void copyTo(KvObject* from, KvObject* to) { from->opDataCopyTo(to); }
  static Acad::ErrorStatus copyToLinked(KvObject* m, unsigned long mask, int regen, int length,
                                        int geratriz) {
    return m->copyDataToLinked(mask, regen, length, geratriz);
  }
  static Acad::ErrorStatus copyToLinkedStretch(KvObject* m, unsigned long mask, int regen,
                                               int length, int geratriz, int barStart,
                                               int axisStart) {
    return m->copyDataToLinkedStretch(mask, regen, length, geratriz, barStart, axisStart);
  }
};

// An I section 200 high: flanges 100 wide and 10 thick, web 6; reference origin at the centre.
inline void buildI(KvTestRect& m) {
  KvGeratriz& g = m.geratriz();
  g.Clear();
  // Thirteen points for twelve corners: the last repeats the first to close the outline. The web
  // runs from x = -3 to 3, the lower flange from y = -100 to -90.
  const double pts[][2] = {{-50, -100}, {50, -100}, {50, -90},  {3, -90},  {3, 90},
                           {50, 90},    {50, 100},  {-50, 100}, {-50, 90}, {-3, 90},
                           {-3, -90},   {-50, -90}, {-50, -100}};
  for (const auto& p : pts) g.Add(AcGeVector3d(p[0], p[1], 0), 0);
  // A bulge of 5000 marks the reference node rather than an edge; it goes in after the outline's
  // own nodes.
  g.Add(AcGeVector3d(0, 0, 0), 5000);
}

class LinksTest : public KvObjectTest {
 protected:
  // A 100 x 10 plate (or an I section) placed from start along +X, regenerated in its view.
  KvTestRect* newMember(KvObject::KvVistas view, const AcGePoint3d& start, double len,
                        bool iSection = false) {
    auto* m = new KvTestRect;
    if (iSection)
      buildI(*m);
    else
      m->buildGeratriz();
    m->setVista(view);
    m->setStartPoint(start);
    // End point, angle and length have to agree: a start of (0, 500, 0) with len 1000 ends at
    // (1000, 500, 0), at angle 0.
    m->setendPoint(start + AcGeVector3d(len, 0, 0));
    m->setAngleVista(0.0);
    m->setComprimento(len);
    // Generated last, so that the view is made from the section and placement set above.
    m->Gera_KvVector();
    return m;
  }
  AcDbObjectId place(KvObject::KvVistas view, const AcGePoint3d& start, double len,
                     KvObject::KvObjectType type, bool iSection = false) {
    KvTestRect* m = newMember(view, start, len, iSection);
    m->setObjectType(type);
    return append(m);
  }
  // O (father) with the copies C and D linked to it.
  void group(AcDbObjectId& o, AcDbObjectId& c, AcDbObjectId& d,
             KvObject::KvVistas view = KvObject::Superior) {
    o = place(view, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoPai);
    c = place(view, AcGePoint3d(0, 500, 0), 1000, KvObject::ObjetoVista);
    d = place(view, AcGePoint3d(0, 1000, 0), 1000, KvObject::ObjetoVista);
    KvObject* m = nullptr;
    // A failed ASSERT returns from this helper only; the calling test carries on with its ids.
    ASSERT_EQ(acdbOpenObject(m, o, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(m->LinkObj(c), Acad::eOk);
    EXPECT_EQ(m->LinkObj(d), Acad::eOk);
    m->close();
  }
  // An empty result means either no links or a member that could not be opened.
  AcArray<AcDbObjectId> links(const AcDbObjectId& id) {
    AcArray<AcDbObjectId> ids;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) == Acad::eOk) {
      m->RelativeObj(ids);
      m->close();
    }
    return ids;
  }
  // Runs f on the member opened for write.
  template <typename F>
  void with(const AcDbObjectId& id, F f) {
    // If the open fails, f is not run. While f runs the member is open for write, so f must
    // neither close it nor open it again.
    KvTestRect* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
    f(m);
    m->close();
  }
  int holes(const AcDbObjectId& id) {
    // Stays -1 when the member could not be opened, which sets that apart from a member without
    // holes.
    int n = -1;
    with(id, [&](KvTestRect* m) { n = m->numFuros(); });
    return n;
  }
  // A locked layer "L" holding the entity.
  void lockOnLayer(const AcDbObjectId& id, bool lock = true) {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(acdbOpenObject(table, db->layerTableId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId layer;
    if (table->getAt(L"L", layer) != Acad::eOk) {
      auto* rec = new AcDbLayerTableRecord;
      rec->setName(L"L");
      table->add(layer, rec);
      // Adding a record to the table leaves it open; without this close, opening it for write
      // further down would fail.
      rec->close();
    }
    table->close();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    e->setLayer(layer);
    e->close();
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, layer, AcDb::kForWrite), Acad::eOk);
    // The lock is changed after the entity has moved to the layer, because AcDb refuses to open an
    // entity on a locked layer for write.
    rec->setIsLocked(lock);
    rec->close();
  }
  bool layerLocked() {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(acdbOpenObject(table, db->layerTableId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectId layer;
    const bool found = table->getAt(L"L", layer) == Acad::eOk;
    table->close();
    AcDbLayerTableRecord* rec = nullptr;
    // A missing layer counts as not locked.
    if (!found || acdbOpenObject(rec, layer, AcDb::kForRead) != Acad::eOk) return false;
    const bool locked = rec->isLocked();
    rec->close();
    return locked;
  }
};
