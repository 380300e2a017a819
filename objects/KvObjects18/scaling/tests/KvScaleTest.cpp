// Scaling a member's representation: its outline in its own frame, the dimensions and marks
// linked to it, and the regeneration's round trip to scale 1.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LinksTestSupport.h"
#include "db/AcDbArc.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/Conversions.h"

ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvScalingTests)

namespace {

struct Seg {
  AcGePoint3d s, m, e;
};

std::vector<Seg> outline(KvTestRect* m) {
  std::vector<Seg> r;
  KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
  for (int i = 0; i < list->length(); ++i)
    r.push_back({(*list)[i].startPoint(), (*list)[i].midPoint(), (*list)[i].endPoint()});
  return r;
}

void expectSame(const std::vector<Seg>& a, const std::vector<Seg>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(a[i].s.isEqualTo(b[i].s)) << i;
    EXPECT_TRUE(a[i].m.isEqualTo(b[i].m)) << i;
    EXPECT_TRUE(a[i].e.isEqualTo(b[i].e)) << i;
  }
}

std::wstring textOf(AcDbDimension* d) {
  ACHAR* t = d->dimensionText();
  std::wstring s = t;
  acutDelString(t);
  return s;
}

}  // namespace

class ScaleTest : public LinksTest {
 protected:
  // A dimension style with that DIMDEC.
  AcDbObjectId dimStyle(const wchar_t* name, int decimals) {
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name);
    rec->setDimdec(decimals);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  template <typename T, typename F>
  void read(const AcDbObjectId& id, F f) {
    T* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    f(e);
    e->close();
  }
  // The member from the origin to (1000, 0) seen from above, 10 high.
  AcDbObjectId member() {
    return place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  }
  void linkDim(const AcDbObjectId& m, AcDbObjectId id) {
    with(m, [&](KvTestRect* k) { EXPECT_EQ(k->LinkDim(id), Acad::eOk); });
  }
  void linkPos(const AcDbObjectId& m, AcDbObjectId id) {
    with(m, [&](KvTestRect* k) { EXPECT_EQ(k->LinkPos(id), Acad::eOk); });
  }
  AcDbObjectId text(const AcGePoint3d& at) {
    auto* t = new AcDbText(at, L"P1", AcDbObjectId::kNull, 20, 0);
    return append(t);
  }
};

TEST_F(ScaleTest, ScalesWithinAHundredthChangeNothingNotEvenTheLinkedObjects) {
  const AcDbObjectId m = member();
  const AcDbObjectId dim = append(new AcDbAlignedDimension(
      AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(0, -50, 0)));
  const AcDbObjectId mark = text(AcGePoint3d(800, 30, 0));
  linkDim(m, dim);
  linkPos(m, mark);
  with(m, [&](KvTestRect* k) {
    const std::vector<Seg> before = outline(k);
    k->ObjectScale(1.005, 0.995, 1.0);
    expectSame(outline(k), before);
    double s = 0;
    k->Xscale(s);
    EXPECT_EQ(s, 1.0);
  });
  read<AcDbAlignedDimension>(dim, [](AcDbAlignedDimension* d) {
    expectPoint(d->xLine2Point(), 1000, 0);
    EXPECT_EQ(textOf(d), L"");
  });
  read<AcDbText>(mark, [](AcDbText* t) { expectPoint(t->position(), 800, 30); });
}

TEST_F(ScaleTest, HalvingAlongTheAxisHalvesTheOutlineAndScaleOneRestoresIt) {
  const AcDbObjectId m = member();
  with(m, [&](KvTestRect* k) {
    const std::vector<Seg> before = outline(k);
    k->ObjectScale(0.5, 1, 1);
    const std::vector<Seg> half = outline(k);
    ASSERT_EQ(half.size(), before.size());
    for (size_t i = 0; i < half.size(); ++i) {
      expectPoint(half[i].s, before[i].s.x / 2, before[i].s.y);
      expectPoint(half[i].e, before[i].e.x / 2, before[i].e.y);
    }
    expectPoint(k->endPoint(), 500, 0);
    double len = 0;
    k->Comprimento(len);
    EXPECT_NEAR(len, 500, 1e-9);
    k->ObjectScale(1, 1, 1);
    expectSame(outline(k), before);
    k->Comprimento(len);
    EXPECT_NEAR(len, 1000, 1e-9);
  });
}

// At 30 degrees the member is scaled along its own axis: its length halves, its height stays.
TEST_F(ScaleTest, ScalingActsInTheMembersOwnFrame) {
  const double a = kTestPi / 6;
  const AcGeVector3d u(std::cos(a), std::sin(a), 0);
  const AcGePoint3d start(100, 200, 0);
  KvTestRect k;
  k.buildSide(KvObject::Superior, start, a, 1000);
  k.ObjectScale(0.5, 2, 1);
  expectPoint(k.endPoint(), start.x + 500 * u.x, start.y + 500 * u.y);
  KvObjectArray<KvVector>* list = k.list(KvObject::Superior);
  // Edge 1 runs across the member at its end: now 20 long, its middle on the axis at 500.
  const KvVector& across = (*list)[1];
  EXPECT_NEAR(across.startPoint().distanceTo(across.endPoint()), 20, 1e-9);
  expectPoint(across.midPoint(), start.x + 500 * u.x, start.y + 500 * u.y);
}

// A hole face-on takes the scale across the member in its radius and loses its clearance; a
// hole's axis seen from the side keeps its length, only its middle moves.
TEST_F(ScaleTest, HolesScaleTheirPlaceButTheSideAxisKeepsItsLength) {
  KvTestRect k;
  k.buildSide(KvObject::Superior, AcGePoint3d(0, 0, 0), 0, 1000);
  k.AddVertex(KvVector(AcGePoint3d(500, 2, 0), 10, 2, 0, kKvHoleFace, kKvRoundHole, 0),
              KvObject::Superior);
  k.AddVertex(KvVector(AcGePoint3d(300, -5, 0), AcGePoint3d(300, 5, 0), kKvHoleAxis),
              KvObject::Superior);
  EXPECT_EQ(k.list(KvObject::Superior)->last().type(), kKvHoleAxis);
  k.ObjectScale(0.5, 2, 1);
  KvObjectArray<KvVector>* list = k.list(KvObject::Superior);
  const KvVector& face = (*list)[list->length() - 2];
  const KvVector& axis = (*list)[list->length() - 1];
  expectPoint(face.midPoint(), 250, 4);
  EXPECT_NEAR(face.radius(), 20, 1e-9);
  EXPECT_EQ(face.folga(), 0.0);
  expectPoint(axis.startPoint(), 150, -5);
  expectPoint(axis.endPoint(), 150, 5);
  k.ObjectScale(0.5, 1, 1);
  EXPECT_EQ((*list)[list->length() - 2].folga(), 0.0);
  EXPECT_NEAR((*list)[list->length() - 2].radius(), 10, 1e-9);
}

// A dimension that showed its measurement keeps showing it, written with its style's DIMDEC,
// while its points move; an override of the user's stays.
TEST_F(ScaleTest, LinkedDimensionsKeepTheTextOfTheirMeasurementWhileTheirPointsScale) {
  struct Case {
    const char* what;
    int decimals;
    const wchar_t* text;   // the override before
    double rotation;       // -1: aligned
    AcGePoint3d x2;        // the second extension-line point
    const wchar_t* shown;  // the override after
  } cases[] = {
      {"aligned, two decimals", 2, L"", -1, {1000, 0, 0}, L"1000.00"},
      {"aligned, no decimals", 0, L"", -1, {1000, 0, 0}, L"1000"},
      {"rotated measures along its angle", 2, L"", 0, {1000, 300, 0}, L"1000.00"},
      {"the user's text", 2, L"VAR.", -1, {1000, 0, 0}, L"VAR."},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId style = dimStyle((L"S" + std::to_wstring(n++)).c_str(), c.decimals);
    AcDbAlignedDimension* d = c.rotation < 0
                                  ? new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), c.x2,
                                                             AcGePoint3d(0, -50, 0), c.text, style)
                                  : new AcDbRotatedDimension(c.rotation, AcGePoint3d(0, 0, 0), c.x2,
                                                             AcGePoint3d(0, -50, 0), c.text, style);
    d->setTextPosition(AcGePoint3d(500, -50, 0));
    const AcDbObjectId dim = append(d);
    const AcDbObjectId m = member();
    linkDim(m, dim);
    with(m, [](KvTestRect* k) { k->ObjectScale(0.5, 1, 1); });
    read<AcDbAlignedDimension>(dim, [&](AcDbAlignedDimension* got) {
      EXPECT_EQ(textOf(got), c.shown);
      expectPoint(got->xLine1Point(), 0, 0);
      expectPoint(got->xLine2Point(), c.x2.x / 2, c.x2.y);
      // The dimension line moves with the placed text (DIMTMOVE 0): half a text height and a
      // DIMGAP under it; its point is where it meets the second extension line.
      expectPoint(got->dimLinePoint(), c.x2.x / 2, -50 - (2.5 / 2 + 0.625));
      expectPoint(got->textPosition(), 250, -50);
    });
  }
  // A text at its default place stays there: it follows the scaled dimension line.
  const AcDbObjectId dim =
      append(new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0),
                                      AcGePoint3d(0, -50, 0), nullptr, dimStyle(L"D", 0)));
  const AcDbObjectId m = member();
  linkDim(m, dim);
  with(m, [](KvTestRect* k) { k->ObjectScale(0.5, 1, 1); });
  read<AcDbAlignedDimension>(dim, [](AcDbAlignedDimension* got) {
    EXPECT_TRUE(got->isUsingDefaultTextPosition());
    expectPoint(got->xLine2Point(), 500, 0);
  });
}

TEST_F(ScaleTest, LinkedMarksMoveToTheirScaledPlacesAndPolylinesKeepTheirShape) {
  const AcDbObjectId m = member();
  const AcDbObjectId mark = text(AcGePoint3d(800, 30, 0));
  auto* mt = new AcDbMText;
  mt->setLocation(AcGePoint3d(600, -40, 0));
  const AcDbObjectId mtext = append(mt);
  auto* pl = new AcDbPolyline;
  const double pts[][2] = {{800, 20}, {900, 20}, {900, 60}};
  for (unsigned i = 0; i < 3; ++i) pl->addVertexAt(i, AcGePoint2d(pts[i][0], pts[i][1]));
  const AcDbObjectId poly = append(pl);
  auto* leader = new AcDbLeader;
  leader->appendVertex(AcGePoint3d(400, 5, 0));
  leader->appendVertex(AcGePoint3d(600, 100, 0));
  const AcDbObjectId lead = append(leader);
  for (AcDbObjectId id : {mark, mtext, poly, lead}) linkPos(m, id);
  with(m, [](KvTestRect* k) { k->ObjectScale(0.5, 1, 1); });
  read<AcDbText>(mark, [](AcDbText* t) { expectPoint(t->position(), 400, 30); });
  read<AcDbMText>(mtext, [](AcDbMText* t) { expectPoint(t->location(), 300, -40); });
  read<AcDbPolyline>(poly, [](AcDbPolyline* p) {
    const double want[][2] = {{400, 20}, {500, 20}, {500, 60}};
    ASSERT_EQ(p->numVerts(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
      AcGePoint3d q;
      p->getPointAt(i, q);
      expectPoint(q, want[i][0], want[i][1]);
    }
  });
  read<AcDbLeader>(lead, [](AcDbLeader* l) {
    expectPoint(l->vertexAt(0), 200, 5);
    expectPoint(l->vertexAt(1), 300, 100);
    EXPECT_TRUE(l->hasArrowHead());
  });
}

TEST_F(ScaleTest, OtherLinkedEntitiesFollowTheMiddleOfTheirExtentsUnscaled) {
  const AcDbObjectId m = member();
  // The upper half of a circle: its extents' middle is (800, 35).
  const AcDbObjectId arc = append(new AcDbArc(AcGePoint3d(800, 30, 0), 10, 0, std::acos(-1.0)));
  const AcDbObjectId point = append(new AcDbPoint(AcGePoint3d(600, -40, 0)));
  linkPos(m, arc);
  linkPos(m, point);
  with(m, [](KvTestRect* k) { k->ObjectScale(0.5, 1, 1); });
  read<AcDbPoint>(point, [](AcDbPoint* p) { expectPoint(p->position(), 300, -40); });
  read<AcDbArc>(arc, [](AcDbArc* a) {
    expectPoint(a->center(), 400, 30);
    EXPECT_DOUBLE_EQ(a->radius(), 10.0);
  });
}

// The point the scale is taken about stays: here the member's end, its start moves.
TEST_F(ScaleTest, ScalingAlongTheAxisAboutTheEndKeepsTheEnd) {
  const AcDbObjectId m = member();
  const AcDbObjectId mark = text(AcGePoint3d(800, 30, 0));
  linkPos(m, mark);
  with(m, [](KvTestRect* k) {
    k->ObjectScaleAxl(AcGePoint3d(1000, 0, 0), 0.5);
    expectPoint(k->startPoint(), 500, 0);
    expectPoint(k->endPoint(), 1000, 0);
    double s = 0;
    k->Xscale(s);
    EXPECT_EQ(s, 0.5);
  });
  read<AcDbText>(mark, [](AcDbText* t) { expectPoint(t->position(), 900, 30); });
}

TEST_F(ScaleTest, ZeroOrNonFiniteScalesChangeNothingAndTheSettersRefuseThem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double bad[][3] = {{0, 1, 1}, {1, 0, 1}, {0.5, 1, 0}, {nan, 1, 1}, {0.5, inf, 1}};
  const AcDbObjectId m = member();
  with(m, [&](KvTestRect* k) {
    const std::vector<Seg> before = outline(k);
    for (const auto& s : bad) k->ObjectScale(s[0], s[1], s[2]);
    k->ObjectScaleAxl(AcGePoint3d(1000, 0, 0), 0);
    k->ObjectScaleAxl(AcGePoint3d(1000, 0, 0), nan);
    expectSame(outline(k), before);
    expectPoint(k->startPoint(), 0, 0);
    double x = 0, y = 0, z = 0, len = 0;
    for (double v : {0.0, nan}) {
      EXPECT_EQ(k->setXscale(v), Acad::eInvalidInput);
      EXPECT_EQ(k->setYscale(v), Acad::eInvalidInput);
      EXPECT_EQ(k->setZscale(v), Acad::eInvalidInput);
    }
    k->Xscale(x);
    k->Yscale(y);
    k->Zscale(z);
    k->Comprimento(len);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(z, 1.0);
    EXPECT_EQ(len, 1000.0);
    EXPECT_EQ(k->setXscale(0.5), Acad::eOk);
  });
}

// Regenerating a scaled member takes it to scale 1 and back: its own geometry only. The
// dimension linked to it is neither moved nor has its text frozen.
TEST_F(ScaleTest, RegenerationScalesTheMembersOwnGeometryOnly) {
  const AcDbObjectId m = member();
  with(m, [](KvTestRect* k) { k->ObjectScale(0.5, 1, 1); });
  const AcDbObjectId dim = append(new AcDbAlignedDimension(
      AcGePoint3d(0, 0, 0), AcGePoint3d(500, 0, 0), AcGePoint3d(0, -50, 0)));
  const AcDbObjectId mark = text(AcGePoint3d(400, 30, 0));
  linkDim(m, dim);
  linkPos(m, mark);
  with(m, [](KvTestRect* k) {
    k->Gera_KvVector();
    expectPoint(k->endPoint(), 500, 0);
    double len = 0;
    k->Comprimento(len);
    EXPECT_NEAR(len, 500, 1e-9);
  });
  read<AcDbAlignedDimension>(dim, [](AcDbAlignedDimension* d) {
    EXPECT_EQ(textOf(d), L"");
    expectPoint(d->xLine2Point(), 500, 0);
  });
  read<AcDbText>(mark, [](AcDbText* t) { expectPoint(t->position(), 400, 30); });
}

// An ordinate shows its offset from the origin along its axis: that is the text it keeps. A
// member linked as a mark moves with its start and keeps its length.
TEST_F(ScaleTest, OrdinatesKeepTheirOffsetAndLinkedMembersMoveUnscaled) {
  auto* o = new AcDbOrdinateDimension(Adesk::kTrue, AcGePoint3d(800, 0, 0),
                                      AcGePoint3d(800, -100, 0), L"", dimStyle(L"O", 2));
  o->setOrigin(AcGePoint3d(0, 0, 0));
  const AcDbObjectId ord = append(o);
  const AcDbObjectId other =
      place(KvObject::Superior, AcGePoint3d(200, 300, 0), 500, KvObject::ObjetoVista);
  const AcDbObjectId m = member();
  linkDim(m, ord);
  linkPos(m, other);
  with(m, [](KvTestRect* k) { k->ObjectScale(0.5, 1, 1); });
  read<AcDbOrdinateDimension>(ord, [](AcDbOrdinateDimension* d) {
    EXPECT_EQ(textOf(d), L"800.00");
    expectPoint(d->origin(), 0, 0);
    expectPoint(d->definingPoint(), 400, 0);
    expectPoint(d->leaderEndPoint(), 400, -100);
  });
  with(other, [](KvTestRect* k) {
    expectPoint(k->startPoint(), 100, 300);
    expectPoint(k->endPoint(), 600, 300);
  });
}
