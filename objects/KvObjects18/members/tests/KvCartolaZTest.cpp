// The hat section and the cold-formed Z: outlines, lips opened by an angle, texts and measures.
#include <cmath>

#include "AngleTestSupport.h"

namespace {

using KvCartolaZTest = AngleTest;

// The expected nodes follow the mid-line of a sheet 2 thick: a height of 100 gives y from 0 to 98,
// and a width of 75 puts the webs 73 apart, at x 19 and 92. The last node, with 5000 in place of a
// bulge, is the reference node and not a corner.
TEST_F(KvCartolaZTest, HatOutlineAndMeasures) {
  KvCartola h = hat();
  expectNodes(h.Geratriz(), {{0, 0, 0},
                             {16, 0, -B},
                             {19, 3, 0},
                             {19, 95, B},
                             {22, 98, 0},
                             {89, 98, B},
                             {92, 95, 0},
                             {92, 3, -B},
                             {95, 0, 0},
                             {111, 0, 0},
                             {55.5, 50, 5000}});
  EXPECT_EQ(h.getLargura(), 111.0);
  const AcGeDoubleArray l = h.GeratrizLength();
  ASSERT_EQ(l.length(), 2);
  EXPECT_EQ(l[0], 2.0);
  // The straight parts are 16 + 92 + 67 + 92 + 16 = 283, and four quarter bends of mid-line radius
  // 3 add 6 pi. The area is this length times the thickness of 2.
  EXPECT_NEAR(l[1], 283 + 6 * kTestPi, 1e-9);
  EXPECT_NEAR(h.getArea(), 566 + 12 * kTestPi, 1e-9);
  EXPECT_NEAR(h.getArea(), 603.6991, 1e-4);
  wchar_t text[kvMemberTextSize];
  hat(2.65).getDimensoes(text);
  EXPECT_STREQ(text, L"100x75x20x2.65");
  h.getPerfil(text);
  EXPECT_STREQ(text, L"Perfil Cartola");
  EXPECT_GT(h.getPerimetro(), 2 * 283);
}

TEST_F(KvCartolaZTest, ZSquareBendsWithAndWithoutLips) {
  // A lip of 15 is measured from the outer face at y = -1, so its tip lies at y = 14. The section
  // is symmetric by a half turn about the reference node (39, 49): (1, 14) answers to (77, 84).
  KvZDobrado lipped = zSection(15);
  expectNodes(lipped.Geratriz(), {{1, 14, 0},
                                  {1, 4, -B},
                                  {5, 0, 0},
                                  {35, 0, -B},
                                  {39, 4, 0},
                                  {39, 94, B},
                                  {43, 98, 0},
                                  {73, 98, B},
                                  {77, 94, 0},
                                  {77, 84, 0},
                                  {39, 49, 5000}});
  const AcGeDoubleArray l = lipped.GeratrizLength();
  ASSERT_EQ(l.length(), 2);
  EXPECT_NEAR(l[1], 170 + 8 * kTestPi, 1e-9);
  KvZDobrado plain = zSection(0);
  expectNodes(
      plain.Geratriz(),
      {{0, 0, 0}, {35, 0, -B}, {39, 4, 0}, {39, 94, B}, {43, 98, 0}, {78, 98, 0}, {39, 49, 5000}});
  EXPECT_EQ(plain.getLargura(), 78.0);
  // A negative length points the lips away from the section. The tip goes from y = 14 to -14 and
  // the lip bends change sign, while the two web bends keep theirs.
  KvZDobrado out = zSection(-15);
  const KvGeratriz* g = out.Geratriz();
  expectNodes(g, {{1, -14, 0},
                  {1, -4, B},
                  {5, 0, 0},
                  {35, 0, -B},
                  {39, 4, 0},
                  {39, 94, B},
                  {43, 98, 0},
                  {73, 98, -B},
                  {77, 102, 0},
                  {77, 112, 0},
                  {39, 49, 5000}});
}

TEST_F(KvCartolaZTest, ZAcuteAndOpenBends) {
  const double deg = kTestPi / 180;
  // A bend angle of 60 degrees means a turn of 120. With mid-line radius 4 the bend rises 4 * (1 -
  // cos 120) = 6, and its chord is 8 * sin 60 = 6.9282.
  KvZDobrado acute = zSection(0, 0, 60 * deg, 60 * deg);
  const KvGeratriz* g = acute.Geratriz();
  EXPECT_NEAR(g->GetVertex(2).x, 38.4641, 1e-4);
  EXPECT_NEAR(g->GetVertex(2).y, 6, 1e-4);
  EXPECT_NEAR((g->GetVertex(2) - g->GetVertex(1)).length(), 6.9282, 1e-4);
  const AcGeVector3d web = g->GetVertex(3) - g->GetVertex(2);
  EXPECT_NEAR(std::atan2(web.y, web.x), 120 * deg, 1e-9);
  // At 100 degrees the turn is 80, and the flange of 40 reaches the sharp corner of the outer
  // faces: 35.8045 + 5 * tan 40 = 40. The web leans and the top drops to 96.8281, but the
  // reference node stays at (39, 49).
  KvZDobrado open = zSection(0, 0, 100 * deg, 100 * deg);
  expectNodes(open.Geratriz(),
              {{0, 0, 0},
               {35.8045, 0, 46.2242},
               {39.7437, 3.3054, 0},
               {55.6515, 93.5227, -46.2242},
               {59.5907, 96.8281, 0},
               {95.3952, 96.8281, 0},
               {39, 49, 5000}},
              1e-4);
}

TEST_F(KvCartolaZTest, ZLipsOpenedByAnAngle) {
  const double q = 0.3, L = 41.7624;
  // The opening takes 0.3 from the turn of the lip bend, which still ends at (5, 0). The bend
  // therefore starts at (5 - 4 cos 0.3, 4 - 4 sin 0.3), and the straight 10 beyond it leans
  // outwards by 10 sin 0.3 = 2.9552.
  KvZDobrado in = zSection(15, q);
  const KvGeratriz* g = in.Geratriz();
  const std::vector<OutlineNode> got = nodesOf(g);
  const std::vector<OutlineNode> want = {{-1.7765, 12.3713, 0}, {1.1787, 2.8179, L}, {5, 0, 0}};
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4);
    EXPECT_NEAR(got[i].b, want[i].b, 1e-4);
  }
  const std::vector<OutlineNode> tail = {
      {73, 98, -L}, {76.8213, 95.1821, 0}, {79.7765, 85.6287, 0}};
  for (size_t i = 0; i < tail.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[7 + i].x, tail[i].x, 1e-4);
    EXPECT_NEAR(got[7 + i].y, tail[i].y, 1e-4);
    EXPECT_NEAR(got[7 + i].b, tail[i].b, 1e-4);
  }
  // Outward lips mirror the inward ones about their own flange: 12.3713 becomes -12.3713 below,
  // and 98 + 12.3713 = 110.3713 above.
  KvZDobrado out = zSection(-15, q);
  const std::vector<OutlineNode> o = nodesOf(out.Geratriz());
  EXPECT_NEAR(o[0].y, -12.3713, 1e-4);
  EXPECT_NEAR(o[1].b, -L, 1e-4);
  EXPECT_NEAR(o[7].b, L, 1e-4);
  EXPECT_NEAR(o[8].y, 100.8179, 1e-4);
  EXPECT_NEAR(o[9].x, 79.7765, 1e-4);
  EXPECT_NEAR(o[9].y, 110.3713, 1e-4);
  // Every lip bend keeps its radius: the chord of a turn of pi/2 - q.
  const double chord = 2 * 4 * std::sin((kTestPi / 2 - q) / 2);
  const double deg = kTestPi / 180;
  for (double c : {15.0, -15.0}) {
    for (double a2 : {kTestPi / 2, 80 * deg}) {
      // Unequal web angles show that the lip bends, nodes 1 to 2 and 7 to 8, depend on neither the
      // web angles nor the side of the lip.
      KvZDobrado z = zSection(c, q, kTestPi / 2 + 10 * deg, a2);
      const KvGeratriz* zg = z.Geratriz();
      SCOPED_TRACE(c);
      SCOPED_TRACE(a2);
      EXPECT_NEAR((zg->GetVertex(2) - zg->GetVertex(1)).length(), chord, 1e-9);
      EXPECT_NEAR((zg->GetVertex(8) - zg->GetVertex(7)).length(), chord, 1e-9);
    }
  }
}

TEST_F(KvCartolaZTest, ZTextsCopiesAndReadsKeepOrDropTheLipOpening) {
  KvZDobrado z = zSection(15, 0.3);
  wchar_t text[kvMemberTextSize];
  z.getDimensoes(text);
  EXPECT_STREQ(text, L"100x40x40x2");
  z.getPerfil(text);
  EXPECT_STREQ(text, L"Perfil Z Dobrado");
  // The copy keeps the opening; the perimeter is that of square lips.
  KvZDobrado copy(&z, 0);
  expectSameNodes(copy.Geratriz(), z.Geratriz());
  KvZDobrado square = zSection(15);
  EXPECT_NEAR(z.getPerimetro(), square.getPerimetro(), 1e-9);
  // An older record rebuilds square lips; a full record keeps the lips of its outline.
  kvdb::MemoryDwgFiler f;
  // The qualified call writes the base part alone. The eight numbers after it hold no lip opening
  // and no outline, so the reader has to build the nodes from the dimensions.
  z.KvObject::dwgOutFields(&f);
  for (double v : {2.0, 100.0, 40.0, 40.0, 3.0, kTestPi / 2, kTestPi / 2, 15.0}) f.writeDouble(v);
  f.rewind();
  KvZDobrado older;
  ASSERT_EQ(older.dwgInFields(&f), Acad::eOk);
  expectNodes(older.Geratriz(), nodesOf(square.Geratriz()));
  kvdb::MemoryDwgFiler full;
  ASSERT_EQ(z.dwgOutFields(&full), Acad::eOk);
  full.rewind();
  KvZDobrado back;
  ASSERT_EQ(back.dwgInFields(&full), Acad::eOk);
  expectSameNodes(back.Geratriz(), z.Geratriz());
}

}  // namespace
