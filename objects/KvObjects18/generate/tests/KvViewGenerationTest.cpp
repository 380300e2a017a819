/*
 * Checks the path from a section outline to the vectors of a view. gera_Vista turns a section into
 * a side outline and a list of lines and holes, KvVector_In turns these into typed vectors, and
 * Gera_KvVector performs the regeneration for the member. The early tests inspect the two
 * intermediate lists, the later ones the final vectors, including what happens with scales, other
 * views and empty outlines. One test also writes pictures of three sections in six views for a
 * person to look at.
 */
#include <cmath>
#include <filesystem>

#include "GenerateTestSupport.h"
#include "gi/GiPicture.h"
#include "giscene/GiScene.h"
#include "win/Paths.h"

namespace {

using Nodes = std::vector<std::pair<AcGeVector3d, double>>;

AcGeVector3d viewVec(double x, double y, double z = 0) { return AcGeVector3d(x, y, z); }

// A welded I without fillets: flanges 100 x 10, web 6, 200 high, origin at its centre.
Nodes iSection() {
  return {{viewVec(-50, -100), 0}, {viewVec(50, -100), 0}, {viewVec(50, -90), 0},
          {viewVec(3, -90), 0},    {viewVec(3, 90), 0},    {viewVec(50, 90), 0},
          {viewVec(50, 100), 0},   {viewVec(-50, 100), 0}, {viewVec(-50, 90), 0},
          {viewVec(-3, 90), 0},    {viewVec(-3, -90), 0},  {viewVec(-50, -90), 0},
          {viewVec(-50, -100), 0}, {viewVec(0, 0), 5000}};
}

// The closing value goes on the repeated first node: 6000 when another part follows, 0 for the
// last part. No reference origin is added here, so the caller has to append it after the last
// rectangle.
Nodes rectangle(double x0, double x1, double h, double closing) {
  return {{viewVec(x0, 0), 0},
          {viewVec(x1, 0), 0},
          {viewVec(x1, h), 0},
          {viewVec(x0, h), 0},
          {viewVec(x0, 0), closing}};
}

// A segment counts as equal in either direction, so the tests do not depend on which way an edge
// was drawn.
void expectSegment(const KvVector& v, const AcGePoint3d& a, const AcGePoint3d& b) {
  const bool same = v.startPoint().isEqualTo(a, AcGeTol()) && v.endPoint().isEqualTo(b, AcGeTol());
  const bool reversed =
      v.startPoint().isEqualTo(b, AcGeTol()) && v.endPoint().isEqualTo(a, AcGeTol());
  EXPECT_TRUE(same || reversed) << "(" << v.startPoint().x << "," << v.startPoint().y << ")-("
                                << v.endPoint().x << "," << v.endPoint().y << ")";
}

// ---- side outline and edge lines ----------------------------------------------------------

TEST_F(GenerateTest, PlateFromAboveIsOneRectangle) {
  GenMember m;
  m.buildGeratriz();
  m.place(KvObject::Superior, AcGePoint3d::kOrigin, 0, 1000);
  // gera_Vista reads the section from w and fills o with the outline and l with the lines. In
  // both, X runs across the member and Y along it, so the corners go from Y 0 to the length 1000.
  KvGeratriz w = m.geratriz(), o, l;
  KvFuro h;
  m.gera_Vista(w, o, l, h);
  ASSERT_EQ(o.Qtd(), 5);
  const double want[5][2] = {{-50, 0}, {-50, 1000}, {50, 1000}, {50, 0}, {-50, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(o.GetVertex(static_cast<Adesk::UInt16>(i)).x, want[i][0], 1e-9);
    EXPECT_NEAR(o.GetVertex(static_cast<Adesk::UInt16>(i)).y, want[i][1], 1e-9);
    EXPECT_EQ(o.GetBulge(static_cast<Adesk::UInt16>(i)), 0.0);
  }
  EXPECT_EQ(o.GetBulge(5), 5000.0);
  // The plate has no faces between its two outer edges, so the line list stays empty.
  EXPECT_EQ(l.Qtd(), 0);
}

TEST_F(GenerateTest, WeldedIFromAboveHidesItsWeb) {
  GenMember m;
  m.setOutline(iSection());
  m.place(KvObject::Superior, AcGePoint3d::kOrigin, 0, 1000);
  KvGeratriz w = m.geratriz(), o, l;
  KvFuro h;
  m.gera_Vista(w, o, l, h);
  EXPECT_EQ(o.Qtd(), 5);
  EXPECT_NEAR(o.GetVertex(0).x, -50, 1e-9);
  EXPECT_NEAR(o.GetVertex(2).x, 50, 1e-9);
  // The web faces at X 3 and -3 lie under the top flange. They are stored with kind 1, hidden, and
  // Y 0; their order is not fixed, so the test compares absolute values and opposite signs.
  ASSERT_EQ(l.Qtd(), 2);
  EXPECT_NEAR(std::fabs(l.GetVertex(0).x), 3, 1e-9);
  EXPECT_NEAR(l.GetVertex(0).x, -l.GetVertex(1).x, 1e-9);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(l.GetBulge(static_cast<Adesk::UInt16>(i)), 1.0);
    EXPECT_EQ(l.GetVertex(static_cast<Adesk::UInt16>(i)).y, 0.0);
  }
  // From the side the web is seen whole: its two faces are no lines along the member, the
  // flange tips are, seen or hidden.
  KvGeratriz ws = m.geratriz(), os, ls;
  // Superior takes the section as it stands, but another side view has to be turned by
  // ajustaGeratriz before gera_Vista. Without that step the outline would again span -50 to 50
  // instead of the height, -100 to 100.
  m.ajustaGeratriz(KvObject::Direita, ws);
  m.gera_Vista(ws, os, ls, h);
  EXPECT_NEAR(os.GetVertex(0).x, -100, 1e-9);
  EXPECT_NEAR(os.GetVertex(2).x, 100, 1e-9);
  ASSERT_EQ(ls.Qtd(), 2);
  EXPECT_NEAR(std::fabs(ls.GetVertex(0).x), 90, 1e-9);
}

TEST_F(GenerateTest, SeparatePartsGiveSeparateRectangles) {
  struct Case {
    double secondStart;
    int rectangles;
  };
  // The first part covers X 0 to 10. A second one from 15 leaves a gap and gives two rectangles;
  // one from 5 overlaps it, and the two merge into a single rectangle from 0 to 15.
  for (const Case& c : {Case{15, 2}, Case{5, 1}}) {
    GenMember m;
    Nodes n = rectangle(0, 10, 10, 6000);
    for (const auto& p : rectangle(c.secondStart, c.secondStart + 10, 10, 0)) n.push_back(p);
    n.push_back({viewVec(0, 0), 5000});
    m.setOutline(n);
    m.place(KvObject::Superior, AcGePoint3d::kOrigin, 0, 500);
    KvGeratriz w = m.geratriz(), o, l;
    KvFuro h;
    m.gera_Vista(w, o, l, h);
    // With two rectangles the marker 6000 closes both of them, the last one included; a lone
    // rectangle closes with 0.
    ASSERT_EQ(o.Qtd(), 5 * c.rectangles) << c.secondStart;
    for (int r = 0; r < c.rectangles; ++r)
      EXPECT_EQ(o.GetBulge(static_cast<Adesk::UInt16>(5 * r + 4)), c.rectangles > 1 ? 6000.0 : 0.0);
    // The third node from the end is the far corner on the right of the last rectangle: X 25 for
    // the separate part and 15 for the merged one.
    EXPECT_NEAR(o.GetVertex(static_cast<Adesk::UInt16>(o.Qtd() - 3)).x, c.secondStart + 10, 1e-9);
  }
}

TEST_F(GenerateTest, HolesInFlangeAndWeb) {
  GenMember m;
  m.setOutline(iSection());
  m.place(KvObject::Superior, AcGePoint3d::kOrigin, 0, 1000);
  KvFuro h;
  h.Add(viewVec(20, 100, 500), viewVec(20, 90, 500), 18, 0, 0);     // through the top flange
  h.Add(viewVec(-3, 0, 300), viewVec(3, 0, 300), 14, 0, 0);         // through the web
  h.Add(viewVec(20, -200, 100), viewVec(20, -150, 100), 18, 0, 0);  // below the section: no face
  h.Add(viewVec(200, 10, 100), viewVec(200, 20, 100), 18, 0, 0);    // beside it: nothing to meet
  h.Add(viewVec(0, 0, 50), viewVec(10, 10, 50), 18, 0, 0);          // oblique
  KvGeratriz w = m.geratriz(), o, l;
  m.gera_Vista(w, o, l, h);
  std::vector<std::array<double, 4>> holes;
  for (int i = 0; i < l.Qtd(); ++i) {
    const double k = l.GetBulge(static_cast<Adesk::UInt16>(i));
    const AcGeVector3d v = l.GetVertex(static_cast<Adesk::UInt16>(i));
    // Kind 5 is a hole seen face-on and kind 7 one face of a hole seen from the side. X is the
    // position across the member, Y the position along it and Z the index of the hole in the list.
    if (k == 5.0 || k == 7.0) holes.push_back({k, v.x, v.y, v.z});
  }
  // The flange hole gives one entry and the web hole two, one for each web face at X -3 and 3. The
  // other three holes add none, yet they keep their places in the hole list, so the indices stay
  // valid.
  ASSERT_EQ(holes.size(), 3u);
  EXPECT_EQ(holes[0], (std::array<double, 4>{5, 20, 500, 0}));
  EXPECT_EQ(holes[1], (std::array<double, 4>{7, -3, 300, 1}));
  EXPECT_EQ(holes[2], (std::array<double, 4>{7, 3, 300, 1}));
}

TEST_F(GenerateTest, LineListKeepsTheHighestPointPerX) {
  KvGeratriz g;
  KvObject::administra_vetores(g, viewVec(5, 1), 2);
  KvObject::administra_vetores(g, viewVec(5.005, 3), 2);  // same X, higher: replaces
  KvObject::administra_vetores(g, viewVec(5, 2), 2);      // lower: kept out
  KvObject::administra_vetores(g, viewVec(5, 9), 5);      // holes never replace
  KvObject::administra_vetores(g, AcGeVector3d::kZAxis, 2);
  // Five calls leave one entry: the first adds it, the second replaces it, and the rest change
  // nothing. The Z axis vector means that there is no point to add.
  ASSERT_EQ(g.Qtd(), 1);
  EXPECT_EQ(g.GetVertex(0).y, 3.0);
  // The result is the index of the entry with that X, or -1. Y plays no part: the probe has Y 0
  // and the entry Y 3. A difference of 0.01 still counts as the same X, while 0.1 does not.
  EXPECT_EQ(KvObject::Testa_ja_existe(g, viewVec(5.01, 0)), 0);
  EXPECT_EQ(KvObject::Testa_ja_existe(g, viewVec(5.1, 0)), -1);
}

// ---- filling a view's vertex list -----------------------------------------------------------

TEST_F(GenerateTest, SectionViewIsTheOutlineAtTheStartPoint) {
  GenMember m;
  m.buildGeratriz();
  m.place(KvObject::Secao, AcGePoint3d(10, 20, 0), 0, 1000);
  m.Gera_KvVector();
  const std::vector<KvVector> list = vectorsOf(m, KvObject::Secao);
  // Four edges and nothing else: a section view has neither bar axis nor member axis.
  ASSERT_EQ(list.size(), 4u);
  for (const KvVector& v : list) {
    EXPECT_EQ(v.type(), kKvVisibleEdge);
    EXPECT_EQ(v.vectorFlag(), kKvOutlineEdge);
  }
  // The section spans X -50 to 50 and Y -5 to 5 about its origin, so the start point (10, 20)
  // moves it to -40 to 60 and 15 to 25.
  expectSegment(list[0], AcGePoint3d(-40, 15, 0), AcGePoint3d(60, 15, 0));
  expectSegment(list[2], AcGePoint3d(60, 25, 0), AcGePoint3d(-40, 25, 0));
}

TEST_F(GenerateTest, SideViewCarriesBothAxes) {
  GenMember m;
  m.buildGeratriz();
  const double a = kTestPi / 6;
  m.place(KvObject::Superior, AcGePoint3d(5, 5, 0), a, 800);
  KvGeratriz o = m.geratriz(), l;
  // Index Qtd() is the place of the reference origin. The node keeps its position and gets -5000
  // as its bulge before the outline is handed to KvVector_In.
  o.Troca(o.GetRefOrigin(), -5000, o.Qtd());
  m.KvVector_In(KvObject::Superior, o, l);
  const std::vector<KvVector> list = vectorsOf(m, KvObject::Superior);
  // The four edges come first, then the bar axis, which is shown, and the member axis, which is
  // hidden. Both run the full length of 800 from the start point along the view angle.
  ASSERT_EQ(list.size(), 6u);
  const AcGePoint3d end = AcGePoint3d(5, 5, 0) + 800 * AcGeVector3d(std::cos(a), std::sin(a), 0);
  EXPECT_EQ(list[4].type(), kKvBarAxis);
  EXPECT_EQ(list[4].hidden(), 0);
  EXPECT_EQ(list[5].type(), kKvAxisLine);
  EXPECT_EQ(list[5].hidden(), 1);
  for (int i : {4, 5}) expectSegment(list[i], AcGePoint3d(5, 5, 0), end);
}

TEST_F(GenerateTest, HoleSymbolsOfTheLineList) {
  GenMember m;
  m.buildGeratriz();
  m.furos().Add(viewVec(0, 0, 0), viewVec(0, 0, 0), 18, 20, 0);
  m.furos().Add(viewVec(0, 0, 0), viewVec(0, 0, 0), 14, 0, 0);
  m.place(KvObject::Superior, AcGePoint3d::kOrigin, 0, 1000);
  KvGeratriz o = m.geratriz(), l;
  // The entries are written as gera_Vista would leave them: position across, position along, index
  // of the hole, and the kind as the bulge. The index has to match the order in which the holes
  // were added above, since the diameter and slot length are looked up there.
  l.Add(viewVec(0, 400, 0), 5);   // hole 0 face-on, slotted
  l.Add(viewVec(-5, 600, 1), 7);  // hole 1 from the side
  l.Add(viewVec(5, 600, 1), 7);
  m.KvVector_In(KvObject::Superior, o, l);
  const std::vector<KvVector> list = vectorsOf(m, KvObject::Superior);
  ASSERT_EQ(countOfType(list, kKvHoleFace), 1);
  // Three centre lines: two that cross on the face-on hole and one for the side hole. The two
  // entries of hole 1 form a pair and give a single side symbol.
  ASSERT_EQ(countOfType(list, kKvHoleAxis), 3);
  ASSERT_EQ(countOfType(list, kKvHoleSide), 1);
  const KvVector& face = list[4];
  ASSERT_EQ(face.type(), kKvHoleFace);
  EXPECT_EQ(face.vectorFlag(), kKvLongHole);
  EXPECT_EQ(face.typeEx(), kKvFromHole);
  EXPECT_EQ(face.IndexFur(), 0);
  // The position along the member becomes the view's X, so Y 400 in the list lands at (400, 0).
  expectPoint(face.midPoint(), 400, 0);
  // The slot length of 20 is shared equally, 10 to each side of the middle.
  EXPECT_NEAR(face.startPoint().distanceTo(face.midPoint()), 10, 1e-9);
  EXPECT_NEAR(face.endPoint().distanceTo(face.midPoint()), 10, 1e-9);
  for (int i : {5, 6}) {
    EXPECT_EQ(list[i].type(), kKvHoleAxis);
    // Each centre line is twice the diameter of 18.
    EXPECT_NEAR(list[i].startPoint().distanceTo(list[i].endPoint()), 36, 1e-9);
    EXPECT_EQ(list[i].IndexFur(), 0);
  }
  // The side pair: a centre line three times as long, centred on the hole.
  const KvVector& axis = list[7];
  const KvVector& side = list[8];
  EXPECT_EQ(side.type(), kKvHoleSide);
  EXPECT_EQ(side.IndexFur(), 1);
  // Half the diameter of 14.
  EXPECT_NEAR(side.radius(), 7, 1e-9);
  EXPECT_NEAR(axis.startPoint().distanceTo(axis.endPoint()),
              3 * side.startPoint().distanceTo(side.endPoint()), 1e-9);
  expectPoint(axis.startPoint() + (axis.endPoint() - axis.startPoint()) / 2, 600, 0);
}

// ---- regeneration ------------------------------------------------------------------------

TEST_F(GenerateTest, RegeneratingAnotherViewKeepsTheCurrentOne) {
  GenMember m;
  m.setOutline(iSection());
  m.place(KvObject::Superior, AcGePoint3d::kOrigin, 0, 1000);
  m.Gera_KvVector();
  const std::vector<KvVector> before = vectorsOf(m, KvObject::Superior);
  ASSERT_EQ(before.size(), 8u);  // rectangle, two hidden web faces, both axes
  EXPECT_EQ(countOfType(before, kKvHiddenEdge), 2);
  // Generating a view by name must fill that view's list and leave the current view, its vectors
  // and the length as they were, even though the section is turned on the way.
  m.Gera_KvVector(KvObject::Esquerda);
  EXPECT_EQ(m.Vista(), KvObject::Superior);
  EXPECT_GT(m.GetNumVertex(KvObject::Esquerda), 0);
  const std::vector<KvVector> after = vectorsOf(m, KvObject::Superior);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i)
    expectSegment(after[i], before[i].startPoint(), before[i].endPoint());
  EXPECT_NEAR(m.getComprimento(), 1000, 1e-9);
}

TEST_F(GenerateTest, RegenerationIsTheSameAtAnyScale) {
  // One member is scaled after its regeneration, the other before a second one. Equal vectors show
  // that regenerating neither loses the scales nor applies them twice.
  GenMember scaledAfter, scaledBefore;
  for (GenMember* m : {&scaledAfter, &scaledBefore}) {
    m->setOutline(iSection());
    m->place(KvObject::Superior, AcGePoint3d(100, 50, 0), kTestPi / 5, 1000);
    m->Gera_KvVector();
  }
  scaledAfter.ObjectScale(2, 1.5, 1);
  scaledBefore.ObjectScale(2, 1.5, 1);
  scaledBefore.Gera_KvVector();
  const std::vector<KvVector> a = vectorsOf(scaledAfter, KvObject::Superior);
  const std::vector<KvVector> b = vectorsOf(scaledBefore, KvObject::Superior);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(a[i].startPoint().isEqualTo(b[i].startPoint(), AcGeTol())) << i;
    EXPECT_TRUE(a[i].endPoint().isEqualTo(b[i].endPoint(), AcGeTol())) << i;
  }
  // The length follows the X scale: 1000 * 2. The scale itself must still be 2 after the
  // regeneration.
  EXPECT_NEAR(scaledBefore.getComprimento(), 2000, 1e-6);
  EXPECT_EQ(scaledBefore.xScale(), 2.0);
}

TEST_F(GenerateTest, KeepFlagDecidesWhetherTheCentreLineIsUsed) {
  GenMember m;
  m.buildGeratriz();
  m.place(KvObject::Secao, AcGePoint3d::kOrigin, 0, 1000);
  KvGeratriz centre = outlineOf({{viewVec(0, 0), 0}, {viewVec(100, 0), 0}, {viewVec(0, 0), 5000}});
  AcGePoint3d start(1, 2, 0);
  // With the last argument 1 the centre line and the thickness are ignored for the outline, which
  // keeps its first node at X -50.
  m.Gera_KvVector(start, centre, KvObject::Secao, 8.0, 1);
  EXPECT_EQ(m.geratriz().Qtd(), 5);
  EXPECT_NEAR(m.geratriz().GetVertex(0).x, -50, 1e-9);  // the stored rectangle, untouched
  // With 0 the outline is rebuilt from the centre line, and half of the thickness of 8 puts the
  // first node at Y 4.
  m.Gera_KvVector(start, centre, KvObject::Secao, 8.0, 0);
  EXPECT_EQ(m.geratriz().Qtd(), 5);
  EXPECT_NEAR(m.geratriz().GetVertex(0).y, 4, 1e-9);  // the plate of thickness 8
  // Two regenerations in a row still leave four edges, so the list is replaced and not added to.
  EXPECT_EQ(m.GetNumVertex(KvObject::Secao), 4);
}

TEST_F(GenerateTest, EmptyOutlineRegeneratesNothing) {
  GenMember m;
  m.place(KvObject::Superior, AcGePoint3d::kOrigin, 0, 1000);
  // A lone vector put in by hand shows that the view is not even cleared when there is no outline
  // to generate from.
  m.AddVertex(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), kKvVisibleEdge),
              KvObject::Superior);
  m.Gera_KvVector();
  EXPECT_EQ(m.GetNumVertex(KvObject::Superior), 1);
}

// ---- pictures for a person ----------------------------------------------------------------

TEST_F(GenerateTest, PicturesOfTheTestSectionsInEveryView) {
  const std::filesystem::path dir = std::filesystem::path(kvwin::stateDir()) / "views";
  std::filesystem::create_directories(dir);
  const KvGeratriz l = [] {
    KvGeratriz c = outlineOf({{viewVec(0, 60), 0},
                              {viewVec(0, 10), 127 * std::tan(kTestPi / 8)},
                              {viewVec(10, 0), 0},
                              {viewVec(60, 0), 0},
                              {viewVec(0, 0), 5000}});
    return c;
  }();
  struct Section {
    const char* name;
    Nodes nodes;
    bool centreLine;
  };
  Nodes lNodes;
  // The whole list is copied, including the reference origin at its end, which the outline rebuilt
  // from these nodes needs again.
  for (const NoGeratriz* n = l.head(); n != nullptr; n = n->next)
    lNodes.push_back({n->vertex, n->bulge});
  const Section sections[] = {{"plate",
                               {{viewVec(-50, -5), 0},
                                {viewVec(50, -5), 0},
                                {viewVec(50, 5), 0},
                                {viewVec(-50, 5), 0},
                                {viewVec(-50, -5), 0},
                                {viewVec(0, 0), 5000}},
                               false},
                              {"welded_i", iSection(), false},
                              {"folded_l", lNodes, true}};
  const KvObject::KvVistas views[] = {KvObject::Secao,    KvObject::Superior, KvObject::Inferior,
                                      KvObject::Esquerda, KvObject::Direita,  KvObject::SecaoVerso};
  for (const Section& s : sections) {
    for (KvObject::KvVistas view : views) {
      AcDbDatabase* picDb = new AcDbDatabase;
      // The new database is made the working one before the member is created, so that the
      // defaults taken from the working database belong to the database it will live in.
      acdbHostApplicationServices()->setWorkingDatabase(picDb);
      GenMember* m = new GenMember;
      m->place(view, AcGePoint3d::kOrigin, 0, 600);
      if (s.centreLine) {
        KvGeratriz c = outlineOf(s.nodes), out;
        // gera_Secao stores the result in the member as well, so out needs no further use here.
        m->gera_Secao(c, out, 4.0);
      } else {
        m->setOutline(s.nodes);
      }
      if (std::string(s.name) == "welded_i") {
        // The holes have to be there before Gera_KvVector, which turns them into symbols along
        // with the outline.
        m->furos().Add(viewVec(20, 100, 300), viewVec(20, 90, 300), 18, 0, 0);
        m->furos().Add(viewVec(-3, 0, 150), viewVec(3, 0, 150), 14, 0, 0);
      }
      m->Gera_KvVector();
      EXPECT_GT(m->GetNumVertex(view), 0) << s.name << " " << view;
      AcDbBlockTableRecord* ms = nullptr;
      ASSERT_EQ(acdbOpenObject(ms, picDb->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
      AcDbObjectId id;
      // Once this succeeds the picture database owns the member, and deleting that database frees
      // it. Both the member and the model space record are closed before the picture is written.
      ASSERT_EQ(ms->appendAcDbEntity(id, m), Acad::eOk);
      m->close();
      ms->close();
      const std::wstring file =
          (dir / (std::string(s.name) + "_view" + std::to_string(view) + ".png")).wstring();
      // A failed picture is reported without leaving the test, so the database below is still
      // released and the other pictures are still made.
      EXPECT_EQ(kvgi::writeDatabasePicture(picDb, file, kvgi::PictureOptions()), Acad::eOk);
      // The fixture's database has to be the working one again before picDb is deleted; otherwise
      // the host would keep a pointer to a deleted database.
      acdbHostApplicationServices()->setWorkingDatabase(db);
      delete picDb;
    }
  }
}

}  // namespace

namespace {

TEST_F(GenerateTest, FoldedLFromAboveSeesTheInnerFaceOfItsLeg) {
  GenMember m;
  KvGeratriz c = outlineOf({{viewVec(0, 60), 0},
                            {viewVec(0, 10), 127 * std::tan(kTestPi / 8)},
                            {viewVec(10, 0), 0},
                            {viewVec(60, 0), 0},
                            {viewVec(0, 0), 5000}});
  KvGeratriz out;
  // A thickness of 4 puts the faces 2 to each side of the centre line. The leg along X 0 therefore
  // has its outer face at -2 and its inner one at 2, and gera_Secao leaves this outline in the
  // member for the copy below.
  m.gera_Secao(c, out, 4.0);
  m.place(KvObject::Superior, AcGePoint3d::kOrigin, 0, 500);
  KvGeratriz w = m.geratriz(), o, l;
  KvFuro h;
  m.gera_Vista(w, o, l, h);
  // The bend reaches out to the leg's outer face, so the rectangle runs from it.
  EXPECT_NEAR(o.GetVertex(0).x, -2, 1e-9);
  EXPECT_NEAR(o.GetVertex(2).x, 60, 1e-9);
  ASSERT_EQ(l.Qtd(), 1);
  EXPECT_NEAR(l.GetVertex(0).x, 2, 1e-9);
  EXPECT_EQ(l.GetBulge(0), 2.0);
}

}  // namespace
