// Joining plates as a user runs it: plates that share an edge become one carrying every hole,
// plates apart stay apart, a chain joins whatever the order of the picks, and a joined plate
// that cannot be drawn leaves the originals untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/drawing/KvPlateFromPoints.h"
#include "KvObjects18/members/KvChapa.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "edit/KvUneChapas.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// With stretch and angulo left at 0 the hole is round; a slot gives both. The coordinates are
// world coordinates, for drilling as well as for the expected results.
struct Furo {
  double x, y, diametro, stretch = 0, angulo = 0;
};

class KvUneChapasTest : public TrussTest {
 protected:
  KvUneChapasTest() : TrussTest({L"KvObjects18", kTrussModule}, true) {}
  // A rectangular plate with holes drilled through it at world points.
  AcDbObjectId chapa(double x0, double y0, double x1, double y1, double espessura,
                     std::initializer_list<Furo> furos = {}) {
    AcGePoint3dArray pts;
    for (const AcGePoint3d& p : {AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y0, 0),
                                 AcGePoint3d(x1, y1, 0), AcGePoint3d(x0, y1, 0)})
      pts.append(p);
    AcDbObjectId id;
    GeraChapaPAP(pts, espessura, id);
    EXPECT_FALSE(id.isNull());
    KvObject* obj = nullptr;
    EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
    // Holes are drilled one at a time on the open plate, each with its own check, so a hole that
    // fails shows up here and not later as a missing one.
    for (const Furo& f : furos)
      EXPECT_EQ(
          obj->FurarVista(AcGePoint3d(f.x, f.y, 0), 1.0, f.diametro, f.stretch, f.angulo, -1, 0),
          Acad::eOk);
    obj->close();
    return id;
  }
  // Runs the command on the given plates, picked in the order of the list, with an empty input to
  // end the selection. The transcript is cleared just before the run, so the returned text is that
  // of the command.
  std::wstring junta(std::initializer_list<AcDbObjectId> ids) {
    for (AcDbObjectId id : ids) kved::pushInput(pick(id));
    kved::pushInput(L"");
    kved::clearTranscript();
    kved::runCommandLine(L"(c:JoinChapas)");
    return kved::transcript();
  }
  // The plates of the drawing with what a user sees of each.
  struct Placa {
    AcDbObjectId id;
    double espessura = 0, area = 0;
    AcGePoint3d min, max;
    std::vector<Furo> furos;
  };
  // Works in two passes: the ids are collected and model space is closed before any plate is
  // opened. The plates come back in model space order, which is why tests can expect the first one
  // drawn at index 0.
  std::vector<Placa> placas() {
    std::vector<Placa> out;
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    std::vector<AcDbObjectId> ids;
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    // The caller owns the iterator, and it goes before the block record it walks is closed.
    delete it;
    ms->close();
    for (AcDbObjectId id : ids) {
      KvChapa* c = nullptr;
      // Opening as KvChapa fails for an entity of another class, so anything that is not a plate
      // is skipped here.
      if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
      Placa p;
      p.id = id;
      p.espessura = c->espessura();
      p.area = c->getArea();
      AcDbExtents ext;
      c->getGeomExtents(ext);
      p.min = ext.minPoint();
      p.max = ext.maxPoint();
      for (int i = 0; i < c->numFuros(); ++i) {
        AcGePoint3d q;
        double d = 0, s = 0, a = 0;
        if (c->wcsCoordFuro(i, q, d, s, a, 0) == Acad::eOk) p.furos.push_back({q.x, q.y, d, s, a});
      }
      // The order is by x alone, so holes of one plate need different x values for a predictable
      // result.
      std::sort(p.furos.begin(), p.furos.end(),
                [](const Furo& a, const Furo& b) { return a.x < b.x; });
      c->close();
      out.push_back(p);
    }
    return out;
  }
  static void expectFuros(const std::vector<Furo>& got, std::initializer_list<Furo> want) {
    // Stops on a different count, since the loop below moves w once for each hole found and would
    // otherwise run past the end of want. The expected holes must be listed by rising x, as
    // placas() sorts them.
    ASSERT_EQ(got.size(), want.size());
    auto w = want.begin();
    for (const Furo& f : got) {
      EXPECT_NEAR(f.x, w->x, 1e-6);
      EXPECT_NEAR(f.y, w->y, 1e-6);
      EXPECT_NEAR(f.diametro, w->diametro, 1e-6);
      EXPECT_NEAR(f.stretch, w->stretch, 1e-6);
      EXPECT_NEAR(f.angulo, w->angulo, 1e-9);
      ++w;
    }
  }
};

TEST_F(KvUneChapasTest, PlatesSharingAnEdgeBecomeOneWithEveryHole) {
  const AcDbObjectId a = chapa(0, 0, 200, 100, 8, {{50, 50, 18}});
  // A slot keeps its length and its turn.
  const AcDbObjectId b = chapa(200, 0, 500, 100, 12, {{300, 30, 22}, {450, 60, 18, 30, 0.3}});
  const std::wstring t = junta({a, b});
  const auto p = placas();
  ASSERT_EQ(p.size(), 1u) << t;
  // The thicknesses differ, 8 and 12, and the joined plate has the 8 of the first one picked.
  EXPECT_DOUBLE_EQ(p[0].espessura, 8.0);
  EXPECT_NEAR(p[0].area, 500.0 * 100.0, 1e-6);
  EXPECT_NEAR(p[0].min.x, 0, 1e-6);
  EXPECT_NEAR(p[0].max.x, 500, 1e-6);
  EXPECT_NEAR(p[0].max.y, 100, 1e-6);
  expectFuros(p[0].furos, {{50, 50, 18}, {300, 30, 22}, {450, 60, 18, 30, 0.3}});
}

TEST_F(KvUneChapasTest, PlatesApartStayAsTheyWere) {
  const AcDbObjectId a = chapa(0, 0, 200, 100, 8, {{50, 50, 18}});
  // The plate starts at 201, a gap of 1 from the edge at 200, so the two share no edge.
  const AcDbObjectId b = chapa(201, 0, 400, 100, 8);
  junta({a, b});
  const auto p = placas();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].id, a);
  EXPECT_EQ(p[1].id, b);
  expectFuros(p[0].furos, {{50, 50, 18}});
}

TEST_F(KvUneChapasTest, AChainJoinsWhateverTheOrderOfThePicks) {
  const AcDbObjectId a = chapa(0, 0, 100, 100, 6, {{50, 50, 14}});
  const AcDbObjectId b = chapa(100, 0, 200, 100, 10, {{150, 50, 14}});
  const AcDbObjectId c = chapa(200, 0, 300, 100, 10, {{250, 50, 14}});
  // a ends at 100 and c starts at 200, so these two cannot join directly. c fits only once b has
  // filled the space between, which means one pass in the order of the picks is not enough.
  junta({a, c, b});
  const auto p = placas();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_DOUBLE_EQ(p[0].espessura, 6.0);
  EXPECT_NEAR(p[0].area, 300.0 * 100.0, 1e-6);
  expectFuros(p[0].furos, {{50, 50, 14}, {150, 50, 14}, {250, 50, 14}});
}

TEST_F(KvUneChapasTest, ARoundCornerGivesWayToTheStraightEdges) {
  // 200 by 100 with its top right corner rounded to a radius of 20.
  AcGePoint3dArray pts;
  for (const AcGePoint3d& q :
       {AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0), AcGePoint3d(200, 80, 0),
        AcGePoint3d(180, 100, 0), AcGePoint3d(0, 100, 0)})
    pts.append(q);
  AcGeDoubleArray bulges;
  // A bulge is the tangent of a quarter of the arc's angle, here tan(22.5°) for a quarter circle.
  // It sits at the third vertex, so the arc runs from (200, 80) to (180, 100).
  for (double g : {0.0, 0.0, 0.41421356237, 0.0, 0.0}) bulges.append(g);
  GeraChapaInfo info;
  info.m_pontos = &pts;
  info.m_bulges = &bulges;
  info.m_espessura = 8;
  info.m_orientaMaior = 0;
  GeraChapaPAP(&info);
  ASSERT_FALSE(info.m_chapaId.isNull());
  // b shares the edge at x = 0, away from the rounded corner. Together they cover 500 by 100, less
  // a corner triangle of 20 * 20 / 2 = 200, which gives 49800.
  const AcDbObjectId b = chapa(-300, 0, 0, 100, 8);
  junta({info.m_chapaId, b});
  const auto p = placas();
  ASSERT_EQ(p.size(), 1u);
  KvObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, p[0].id, AcDb::kForRead), Acad::eOk);
  AcDbVoidPtrArray curvas;
  obj->explode(curvas, 0);
  obj->close();
  int arcos = 0;
  for (int i = 0; i < curvas.length(); ++i) {
    AcDbEntity* e = static_cast<AcDbEntity*>(curvas[i]);
    // Whatever is not a line counts as an arc. explode hands new entities to the caller, so each
    // one is deleted after the test.
    if (AcDbLine::cast(e) == nullptr) ++arcos;
    delete e;
  }
  EXPECT_EQ(arcos, 0);
  EXPECT_NEAR(p[0].min.x, -300, 1e-6);
  EXPECT_NEAR(p[0].max.x, 200, 1e-6);
  EXPECT_NEAR(p[0].max.y, 100, 1e-6);
  // The corner cut straight across: the rounded one less the triangle under its chord.
  EXPECT_NEAR(p[0].area, 500.0 * 100.0 - 200.0, 1e-3);
}

TEST_F(KvUneChapasTest, AJoinedPlateThatCannotBeDrawnLeavesTheOriginals) {
  const AcDbObjectId a = chapa(0, 0, 200, 100, 8, {{50, 50, 18}});
  const AcDbObjectId b = chapa(200, 0, 500, 100, 12, {{300, 30, 22}});
  // Model space held open: the joined plate cannot be appended.
  AcDbBlockTableRecord* ms = nullptr;
  // One open for read is enough to make an open for write fail, so it has to be held until
  // UneChapas has returned.
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // A copy goes into the call, so that it can be compared with a afterwards.
  AcDbObjectId c = a;
  UneChapas(c, b);
  ms->close();
  EXPECT_EQ(c, a);
  const auto p = placas();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].id, a);
  EXPECT_EQ(p[1].id, b);
  expectFuros(p[0].furos, {{50, 50, 18}});
  expectFuros(p[1].furos, {{300, 30, 22}});
}

TEST_F(KvUneChapasTest, APlateOnALockedLayerKeepsBothPlates) {
  const AcDbObjectId a = chapa(0, 0, 200, 100, 8, {{50, 50, 18}});
  const AcDbObjectId b = chapa(200, 0, 500, 100, 12);
  AcDbLayerTable* t = nullptr;
  ASSERT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
  auto* camada = new AcDbLayerTableRecord;
  camada->setName(L"FECHADO");
  AcDbObjectId camadaId;
  t->add(camadaId, camada);
  t->close();
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, b, AcDb::kForWrite), Acad::eOk);
  // The plate is moved to the layer before the lock is set, because on a locked layer it could no
  // longer be opened for write.
  e->setLayer(camadaId);
  e->close();
  camada->setIsLocked(true);
  camada->close();
  junta({a, b});
  // Only b is locked, yet a must also remain, with its hole: a refused join may not use up the
  // plate that could have been changed.
  const auto p = placas();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].id, a);
  EXPECT_EQ(p[1].id, b);
  expectFuros(p[0].furos, {{50, 50, 18}});
}
}  // namespace
