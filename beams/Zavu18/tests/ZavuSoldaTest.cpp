// The weld callout against its worked example at scale 1 from the origin, both sides, every
// option set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "shared/KvSoldaSimbolo.h"
#include "db/AcDbCircle.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "ge/AcGePoint2d.h"

namespace {

// Draws the weld symbol and compares its entities with coordinates worked out by hand, for both
// sides and for combinations of options 1 and 3. The ids come back in drawing order: the circle
// first if option 1 is set, then leader, tail, triangle and text. The tests walk or index the
// array by that order, so a change in it shifts the lookups. Further tests cover offset, scale,
// level and layer.
class ZavuSoldaTest : public kvtest::Session {
 protected:
  ZavuSoldaTest() : Session({L"KvObjects18"}) {}
  std::vector<AcGePoint2d> vertices(const AcDbObjectId& id) {
    std::vector<AcGePoint2d> v;
    AcDbPolyline* pl = nullptr;
    if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk) return v;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint2d p;
      // Starts at 1 so that the check for a straight segment passes only if the call really wrote
      // 0.
      double b = 1;
      pl->getPointAt(i, p);
      pl->getBulgeAt(i, b);
      EXPECT_EQ(b, 0.0);
      v.push_back(p);
    }
    pl->close();
    return v;
  }
};

void mesmos(const std::vector<AcGePoint2d>& v, const std::vector<AcGePoint2d>& esperado,
            const std::string& nome) {
  ASSERT_EQ(v.size(), esperado.size()) << nome;
  for (size_t i = 0; i < v.size(); ++i) {
    // The expected values are rounded to four decimals, hence the tolerance.
    EXPECT_NEAR(v[i].x, esperado[i].x, 1e-4) << nome << " vertex " << i;
    EXPECT_NEAR(v[i].y, esperado[i].y, 1e-4) << nome << " vertex " << i;
  }
}

TEST_F(ZavuSoldaTest, WorkedExampleForBothSidesAndEveryOptionSet) {
  // Option 1 adds the circle, option 3 the triangle's second half; the empty set gives the bare
  // symbol of four entities.
  const std::vector<std::vector<int>> conjuntos = {{}, {1}, {3}, {1, 3}};
  for (int lado : {1, -1}) {
    const double sx = lado;
    for (const auto& conjunto : conjuntos) {
      AcGeIntArray opcoes;
      for (int c : conjunto) opcoes.append(c);
      const bool circulo = opcoes.contains(1), dois = opcoes.contains(3);
      const std::string nome = "side " + std::to_string(lado) + " options " +
                               std::to_string(conjunto.size()) + (circulo ? " circle" : "") +
                               (dois ? " both" : "");
      AcDbObjectIdArray ids;
      DrawWeldSymbol(AcGePoint3d(0, 0, 0), 8, 1.0, nullptr, opcoes, ids, lado);
      ASSERT_EQ(ids.length(), circulo ? 5 : 4) << nome;
      int i = 0;
      if (circulo) {
        AcDbCircle* c = nullptr;
        ASSERT_EQ(acdbOpenObject(c, ids[i++], AcDb::kForRead), Acad::eOk) << nome;
        // The circle sits on the leader's bend, 8 units out at 45 degrees: 8 x 0.70711 = 5.6569.
        EXPECT_NEAR(c->center().x, sx * 5.6569, 1e-4);
        EXPECT_NEAR(c->center().y, 5.6569, 1e-4);
        EXPECT_DOUBLE_EQ(c->radius(), 1.6);
        c->close();
      }
      const AcDbObjectId leader = ids[i++];
      // The first stretch is the arrowhead, 2.5 long at 45 degrees (2.5 x 0.70711 = 1.7678). After
      // the bend the line runs level for 10.4, to 16.0569.
      mesmos(vertices(leader),
             {{0, 0}, {sx * 1.7678, 1.7678}, {sx * 5.6569, 5.6569}, {sx * 16.0569, 5.6569}},
             nome + " leader");
      AcDbPolyline* pl = nullptr;
      ASSERT_EQ(acdbOpenObject(pl, leader, AcDb::kForRead), Acad::eOk);
      double w0 = 0, w1 = 0;
      pl->getWidthsAt(0, w0, w1);
      EXPECT_EQ(w0, 0.0);
      // The segment widens from a point to a third of its length, 2.5 / 3; the next one must end
      // at width 0 or the rest of the leader would be drawn thick.
      EXPECT_DOUBLE_EQ(w1, 0.833333) << "the arrowhead";
      pl->getWidthsAt(1, w0, w1);
      EXPECT_EQ(w1, 0.0);
      pl->close();
      mesmos(vertices(ids[i++]),
             {{sx * 17.4711, 7.0711}, {sx * 16.0569, 5.6569}, {sx * 17.4711, 4.2426}},
             nome + " tail");
      // Not a plain change of sign: the upright leg stays on the left on both sides, so for side
      // -1 it stands at -13.5569 and not at -10.8569.
      std::vector<AcGePoint2d> triangulo =
          lado == 1
              ? std::vector<AcGePoint2d>{{10.8569, 5.6569}, {10.8569, 3.1569}, {13.5569, 5.6569}}
              : std::vector<AcGePoint2d>{
                    {-13.5569, 5.6569}, {-13.5569, 3.1569}, {-10.8569, 5.6569}};
      if (dois) {
        // The added point lies 2.5 above the reference line, 5.6569 + 2.5 = 8.1569, and the
        // outline then returns to its first vertex.
        triangulo.push_back({triangulo[0].x, 8.1569});
        triangulo.push_back(triangulo[0]);
      }
      mesmos(vertices(ids[i++]), triangulo, nome + " fillet");
      AcDbText* t = nullptr;
      ASSERT_EQ(acdbOpenObject(t, ids[i++], AcDb::kForRead), Acad::eOk) << nome;
      EXPECT_STREQ(t->textStringConst(), L"8");
      EXPECT_NEAR(t->position().x, lado == 1 ? 8.8 : -15.5, 1e-9);
      EXPECT_NEAR(t->position().y, 3.2, 1e-9);
      EXPECT_DOUBLE_EQ(t->height(), 1.5);
      t->close();
    }
  }
}

TEST_F(ZavuSoldaTest, TextLiesAtZeroWhileTheCircleKeepsTheJointsLevelAndScale) {
  AcGeIntArray opcoes;
  opcoes.append(1);
  AcDbObjectIdArray ids;
  DrawWeldSymbol(AcGePoint3d(100, 200, 50), 0, 10.0, nullptr, opcoes, ids, 1);
  ASSERT_EQ(ids.length(), 5);
  AcDbCircle* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(c->center().z, 50.0);
  EXPECT_DOUBLE_EQ(c->radius(), 16.0);
  c->close();
  AcDbText* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, ids[4], AcDb::kForRead), Acad::eOk);
  // The offsets 8.8 and 3.2 times the scale of 10 are added to the joint: 100 + 88 and 200 + 32.
  // The z of 50 is not carried over.
  EXPECT_EQ(t->position(), AcGePoint3d(188, 232, 0));
  EXPECT_STREQ(t->textStringConst(), L"0");
  t->close();
  // The first form draws the same and tells no ids.
  DrawWeldSymbol(AcGePoint3d(0, 0, 0), 5, 1.0, nullptr, opcoes, 1);
  // Five entities from each of the two calls.
  EXPECT_EQ(modelSpace().size(), 10u);
}

TEST_F(ZavuSoldaTest, LayerGoesToEverythingButTheCircle) {
  // The layer must exist before an entity can be put on it.
  addLayer(L"SOLDA");
  AcGeIntArray opcoes;
  opcoes.append(1);
  AcDbObjectIdArray ids;
  DrawWeldSymbol(AcGePoint3d(0, 0, 0), 6, 1.0, L"SOLDA", opcoes, ids, -1);
  ASSERT_EQ(ids.length(), 5);
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, ids[i], AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(e->layer(), i == 0 ? L"0" : L"SOLDA") << i;
    e->close();
  }
}

}  // namespace
