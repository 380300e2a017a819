// LIST text, explosion into plain entities and the audit of a member.
#include <string>

#include "KvProtocolTestSupport.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbPolyline.h"
#include "ed/Transcript.h"

namespace {

// The point halfway along an arc, which runs counter-clockwise from its start angle.
AcGePoint3d midOf(const AcDbArc* arc) {
  double sweep = arc->endAngle() - arc->startAngle();
  // An arc that crosses angle zero has an end angle below its start, so a full turn is added. From
  // 3π/2 to π/2 the difference is -π, which becomes a sweep of π with its middle at 2π. Equal
  // angles count as a whole circle.
  if (sweep <= 0) sweep += 2 * kTestPi;
  const double a = arc->startAngle() + sweep / 2;
  return arc->center() + arc->radius() * AcGeVector3d(std::cos(a), std::sin(a), 0);
}

// Fixture for the text and explode tests. It sets up four layers and a member that sits on one of
// them, and it owns whatever explode puts into out. Tests feed vectors to the member with add and
// look at the resulting entities with at.
class KvListTest : public KvProtocolTest {
 protected:
  void SetUp() override {
    KvProtocolTest::SetUp();
    hidden = addLayer(L"L-HIDDEN");
    hideFace = addLayer(L"KV_HIDE_FACE");
    axis = addLayer(L"EIXO");
    own = addLayer(L"PECAS");
    // The layers are added before this call, so the ids it loads can be the ones the explode tests
    // compare against.
    KvObject::loadLayersIds();
    m.setDatabaseDefaults(db);
    m.setLayer(own);
    // Layer PECAS and colour 3 are given to the member so that both can be recognised in the
    // listing and on the exploded entities.
    m.setColorIndex(3);
  }
  void TearDown() override {
    // The exploded entities are owned by the test and are in no database, so they are deleted
    // here. TearDown also runs after a failed ASSERT, which is why the tests do no cleanup
    // themselves.
    for (int i = 0; i < out.length(); ++i) delete static_cast<AcDbEntity*>(out[i]);
    KvProtocolTest::TearDown();
  }
  void add(const KvVector& v) { m.AddVertex(v, KvObject::Superior); }
  // The index is not checked and the cast is unconditional, so a test has to assert the length of
  // out before it calls this.
  AcDbEntity* at(int i) const { return static_cast<AcDbEntity*>(out[i]); }
  AcDbObjectId hidden, hideFace, axis, own;
  KvTestRect m{100, 10};
  AcDbVoidPtrArray out;
};

TEST_F(KvListTest, ListPrintsTheDescriptionLines) {
  m.buildSide(KvObject::Superior, AcGePoint3d(0, 0, 0), 0, 300);
  // The points given to buildSide have z 0, so the 5 and 6 expected in the listed end points can
  // come only from these two setters.
  m.setZCoordIni(5);
  m.setZCoordEnd(6);
  m.settipoBarra(KvObject::Montante);
  m.setMeasures(0, 0);  // no painting area line
  // Emptying the transcript first keeps earlier output from satisfying the searches below.
  kved::clearTranscript();
  // The qualified call names the entity's own list() and bypasses virtual dispatch for this one
  // call; the member's lines must still turn up in its output.
  m.AcDbEntity::list();
  const std::wstring& t = kved::transcript();
  // The host's block every entity lists comes first.
  const std::wstring first = t.substr(0, t.find(L'\n', t.find_first_not_of(L'\n')));
  // The text in first runs from the start of the transcript, over any leading line breaks, to the
  // end of the first line with content.
  EXPECT_NE(first.find(L"Layer: \"PECAS\""), std::wstring::npos) << t.c_str();
  const wchar_t* const lines[] = {
      L"Layer: \"PECAS\"",
      L"Color: 3 (green)",
      L"Handle = ",
      L"\t\tPonto Inicial: 0.000000,0.000000,5.000000",
      L"\t\tPonto Final  : 300.000000,0.000000,6.000000",
      L"\t\tNome            \n",
      L"Tipo KvObject   : Objeto",
      L"Comprimento de PT a PT (1/1):\t300.000000",
      L"Comprimento no desenho (em escala):300.000000",
      L"Versão KvObject: 0x0000000a",
  };
  // Each search starts where the previous match began, so the lines must appear in this order. The
  // local name hides the fixture's at() inside this test.
  size_t at = 0;
  for (const wchar_t* line : lines) {
    const size_t found = t.find(line, at);
    // A fatal check is needed, because going on with npos as the start position would make each
    // later line fail as well.
    ASSERT_NE(found, std::wstring::npos)
        << "missing or out of order: " << std::wstring(line).c_str() << "\n"
        << t.c_str();
    at = found;
  }
  EXPECT_EQ(t.find(L"Área de pintura"), std::wstring::npos);
  // Montante is a role the listing can name, so the message for an unknown role must be absent.
  EXPECT_EQ(t.find(L"Não foi possível"), std::wstring::npos);
}

TEST_F(KvListTest, ListOfAnUnknownRoleSaysSo) {
  // The value is cast because the test needs a number for which the listing has no role name.
  m.settipoBarra(static_cast<KvObject::TipoBarra>(12));
  m.setUserName(L"V-3");
  kved::clearTranscript();
  m.AcDbEntity::list();
  const std::wstring& t = kved::transcript();
  // The name follows the padded label on the same line; in the test above, without a user name, a
  // line break stands there instead.
  EXPECT_NE(t.find(L"\t\tNome            V-3"), std::wstring::npos);
  EXPECT_NE(t.find(L"\nNão foi possível determinar tipo de barra"), std::wstring::npos);
  // The role line and the message exclude each other: an unknown role gets the message instead of
  // an empty role line.
  EXPECT_EQ(t.find(L"Tipo de Barra   :"), std::wstring::npos);
}

TEST_F(KvListTest, ExplodeMakesEachKindOnItsLayer) {
  m.setVista(KvObject::Superior);
  // One row per vector, with the class and layer expected of its entity. The row number is also
  // the position in out, so explode must keep the order of adding.
  struct Case {
    KvVector v;
    AcRxClass* cls;
    AcDbObjectId layer;
  };
  KvVector limit(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 9, 0), kKvVisibleEdge);
  // The flag outranks the type: a visible edge would go to the member's own layer, but as a limit
  // edge it is expected on the axis layer.
  limit.setVectorFlag(kKvLimitEdge);
  KvVector hiddenMark(AcGePoint3d(0, 0, 0), AcGePoint3d(9, 9, 0), kKvVisibleEdge);
  // The hidden mark also outranks the type and sends a visible edge to KV_HIDE_FACE, which is a
  // different layer from the one for kKvHiddenEdge.
  hiddenMark.setHidden(1);
  // A type given by number still has to explode, as a plain line on the member's own layer, rather
  // than be dropped or stop the call.
  KvVector newer(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), static_cast<KvVectorType>(12));
  const Case cases[] = {
      {KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), kKvAxisLine), AcDbLine::desc(), axis},
      {KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), kKvHiddenEdge), AcDbLine::desc(),
       hidden},
      {KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), kKvVisibleEdge), AcDbLine::desc(),
       own},
      {limit, AcDbLine::desc(), axis},
      {KvVector(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(-10, 0, 0), kKvArc),
       AcDbArc::desc(), own},
      {KvVector(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(-10, 0, 0), kKvHiddenArc),
       AcDbArc::desc(), hidden},
      {newer, AcDbLine::desc(), own},
      {hiddenMark, AcDbLine::desc(), hideFace},
  };
  for (const Case& c : cases) add(c.v);
  ASSERT_EQ(m.explode(out, 1), Acad::eOk);
  // This must be fatal, since the loop below uses the position in out as an index into cases.
  ASSERT_EQ(out.length(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < out.length(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(at(i)->isA(), cases[i].cls);
    EXPECT_EQ(at(i)->layerId(), cases[i].layer);
    EXPECT_EQ(at(i)->colorIndex(), 3);
    // Either condition shows that the entity is not resident in a database, which the delete in
    // TearDown depends on.
    EXPECT_TRUE(at(i)->database() == nullptr || at(i)->objectId().isNull());
  }
  // The upper half circle through (0, 10), counter-clockwise from 0 to pi.
  const AcDbArc* arc = AcDbArc::cast(at(4));
  // Position 4 is the kKvArc row. Its three points all lie 10 from the origin, which gives the
  // centre and the radius.
  expectPoint(arc->center(), 0, 0);
  EXPECT_NEAR(arc->radius(), 10, 1e-9);
  EXPECT_NEAR(arc->startAngle(), 0, 1e-9);
  EXPECT_NEAR(arc->endAngle(), kTestPi, 1e-9);
}

TEST_F(KvListTest, ClockwiseArcExplodesOverItsMidPoint) {
  m.setVista(KvObject::Superior);
  // These points run clockwise over the top while an AcDbArc runs counter-clockwise, so the ends
  // have to change places. If they did not, the arc would be the lower half and its middle (0,
  // -10).
  add(KvVector(AcGePoint3d(-10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(10, 0, 0), kKvArc));
  // Start and middle coincide, so the three points define no circle. The vector is skipped and
  // explode still returns eOk, which leaves one entity.
  add(KvVector(AcGePoint3d(5, 5, 0), AcGePoint3d(5, 5, 0), AcGePoint3d(6, 6, 0),
               kKvArc));  // degenerate
  ASSERT_EQ(m.explode(out, 1), Acad::eOk);
  ASSERT_EQ(out.length(), 1);
  const AcDbArc* arc = AcDbArc::cast(at(0));
  ASSERT_NE(arc, nullptr);
  expectPoint(midOf(arc), 0, 10, 0, 1e-9);
}

TEST_F(KvListTest, HolesAndBandsOnlyWithAll) {
  m.setVista(KvObject::Superior);
  add(KvVector(AcGePoint3d(50, 20, 0), 5, 2, 0, kKvHoleFace, kKvRoundHole, 0));
  add(KvVector(AcGePoint3d(50, 40, 0), 4, 0, 0, kKvHoleFace, kKvLongHole, 0.0, 20, 0));
  add(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0), kKvHoleAxis));
  KvVector band(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0), kKvHoleSide);
  add(band);
  // With 0 as the second argument the four hole vectors yield nothing, and that is no error. Since
  // out stays empty, the positions after the second call start at 0.
  ASSERT_EQ(m.explode(out, 0), Acad::eOk);
  EXPECT_EQ(out.length(), 0);
  ASSERT_EQ(m.explode(out, 1), Acad::eOk);
  // One circle, four pieces of the slot, one hole axis and one band, at positions 0, 1 to 4, 5 and
  // 6.
  ASSERT_EQ(out.length(), 1 + 4 + 1 + 1);
  const AcDbCircle* circle = AcDbCircle::cast(at(0));
  ASSERT_NE(circle, nullptr);
  // The expected 6 agrees with the 5 of the hole plus half of its 2.
  EXPECT_NEAR(circle->radius(), 6, 1e-9);
  // The slot: arc, line, arc, line; the arcs bulge away from the slot's centre.
  const AcRxClass* expected[] = {AcDbArc::desc(), AcDbLine::desc(), AcDbArc::desc(),
                                 AcDbLine::desc()};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(at(1 + k)->isA(), expected[k]) << k;
  for (int k : {1, 3}) {
    const AcDbArc* arc = AcDbArc::cast(at(k));
    EXPECT_NEAR(arc->radius(), 4, 1e-9);
    // The arc centres lie 10 from the slot's centre, half of its length 20, and the radius is 4.
    // An arc bulging outwards has its middle at 10 + 4 = 14; one bulging inwards would give 10 - 4
    // = 6.
    EXPECT_NEAR(midOf(arc).distanceTo(AcGePoint3d(50, 40, 0)), 14, 1e-9) << k;
  }
  EXPECT_EQ(at(5)->isA(), AcDbLine::desc());
  const AcDbPolyline* pl = AcDbPolyline::cast(at(6));
  ASSERT_NE(pl, nullptr);
  EXPECT_EQ(pl->numVerts(), 5u);
}

// An outline at elevation 40 explodes there, whatever the kind: arcs, slots, circles, bands.
TEST_F(KvListTest, EveryKindExplodesAtTheOutlinesElevation) {
  m.setVista(KvObject::Superior);
  add(KvVector(AcGePoint3d(10, 0, 40), AcGePoint3d(0, 10, 40), AcGePoint3d(-10, 0, 40), kKvArc));
  add(KvVector(AcGePoint3d(50, 20, 40), 5, 2, 0, kKvHoleFace, kKvRoundHole, 0));
  add(KvVector(AcGePoint3d(50, 40, 40), 4, 0, 0, kKvHoleFace, kKvLongHole, 0.0, 20, 0));
  add(KvVector(AcGePoint3d(0, 0, 40), AcGePoint3d(0, 10, 40), kKvHoleSide));
  ASSERT_EQ(m.explode(out, 1), Acad::eOk);
  ASSERT_EQ(out.length(), 1 + 1 + 4 + 1);
  for (int i = 0; i < out.length(); ++i) {
    SCOPED_TRACE(i);
    // The casts select which checks apply, because each class keeps its height elsewhere: arcs and
    // circles in the centre, polylines in the elevation.
    if (const AcDbArc* arc = AcDbArc::cast(at(i))) {
      EXPECT_NEAR(arc->center().z, 40, 1e-9);
    }
    if (const AcDbCircle* c = AcDbCircle::cast(at(i))) {
      EXPECT_NEAR(c->center().z, 40, 1e-9);
    }
    if (const AcDbPolyline* pl = AcDbPolyline::cast(at(i))) {
      EXPECT_NEAR(pl->elevation(), 40, 1e-9);
    }
    AcGePoint3d s, e;
    // This also covers the slot's straight sides, which none of the casts above matches. A curve
    // that cannot report its end points is passed over, not failed.
    if (const AcDbCurve* c = AcDbCurve::cast(at(i));
        c != nullptr && c->getStartPoint(s) == Acad::eOk && c->getEndPoint(e) == Acad::eOk) {
      EXPECT_NEAR(s.z, 40, 1e-9);
      EXPECT_NEAR(e.z, 40, 1e-9);
    }
  }
}

TEST_F(KvListTest, AuditFixesAnUnknownRoleOnlyWhenAsked) {
  m.settipoBarra(static_cast<KvObject::TipoBarra>(10));
  AcDbAuditInfo report;
  // Without the fix flag the error is counted and reported, but the role keeps its value 10.
  EXPECT_EQ(m.audit(&report), Acad::eLeftErrorsUnfixed);
  EXPECT_EQ(m.tipoBarra(), 10);
  EXPECT_EQ(report.numErrors(), 1);
  // A second report object keeps the counts of the two runs apart.
  AcDbAuditInfo fix;
  fix.setFixErrors(true);
  EXPECT_EQ(m.audit(&fix), Acad::eFixedAllErrors);
  EXPECT_EQ(m.tipoBarra(), KvObject::Barra);
  EXPECT_EQ(fix.numFixes(), 1);
  // The role is valid by now, so this refusal is due to the null report alone.
  EXPECT_EQ(m.audit(nullptr), Acad::eInvalidInput);
}

}  // namespace
