// The cold-formed I and box of two channels, the rectangular box and the user member.
#include <memory>

#include "MembersTestSupport.h"

namespace {

using KvBuiltUpTest = MemberTest;

KvIDobrado ISection(double enrig) {
  AcGePoint3d o(0, 0, 0);
  return KvIDobrado(o, KvObject::Secao, 100, 40, 40, 2, 3, 10, 0, 0, 0, enrig);
}

TEST_F(KvBuiltUpTest, ColdFormedIOutline) {
  KvIDobrado lipped = ISection(15);
  // The first channel's back runs at x = -39 along the middle of the thickness, so its outer face
  // is at -40 and the axis at -40 - 5 = -45. A node at x goes to -90 - x, which puts the second
  // back at -51.
  expectNodes(
      lipped.Geratriz(),
      {{-1, 14, 0},  {-1, 4, B},   {-5, 0, 0},     {-35, 0, B},    {-39, 4, 0},  {-39, 94, B},
       {-35, 98, 0}, {-5, 98, B},  {-1, 94, 0},    {-1, 84, 6002}, {-89, 14, 0}, {-89, 4, -B},
       {-85, 0, 0},  {-55, 0, -B}, {-51, 4, 0},    {-51, 94, -B},  {-55, 98, 0}, {-85, 98, -B},
       {-89, 94, 0}, {-89, 84, 0}, {-45, 49, 5000}},
      1e-9);
  // Two flanges of 40 and the gap of 10.
  EXPECT_EQ(lipped.getLargura(), 90.0);
  const AcGeDoubleArray l = lipped.GeratrizLength();
  ASSERT_EQ(l.length(), 4);
  EXPECT_EQ(l[0], 2.0);
  // Straight parts are the web of 90, two flanges of 30 and two lips of 10, which is 170. Four
  // bends of 2 pi on the mid radius of 4 add 8 pi.
  EXPECT_NEAR(l[1], 170 + 8 * kTestPi, 1e-9);
  EXPECT_EQ(l[2], 2.0);
  EXPECT_NEAR(l[3], 170 + 8 * kTestPi, 1e-9);

  KvIDobrado plain = ISection(0);
  // Without lips the flange starts at its free end, x = 0. With lips the nodes start on the lip's
  // middle line at x = -1, so the channel's outer size is 40 both ways.
  expectNodes(plain.Geratriz(), {{0, 0, 0},
                                 {-35, 0, B},
                                 {-39, 4, 0},
                                 {-39, 94, B},
                                 {-35, 98, 0},
                                 {0, 98, 6002},
                                 {-90, 0, 0},
                                 {-55, 0, -B},
                                 {-51, 4, 0},
                                 {-51, 94, -B},
                                 {-55, 98, 0},
                                 {-90, 98, 0},
                                 {-45, 49, 5000}});
  // One channel's perimeter; both channels' area.
  AcGePoint3d o(0, 0, 0);
  // A single channel with the same sizes, right angles at both bends and the lip of 15 is the
  // yardstick for both measures.
  KvUDobrado one(o, KvObject::Secao, 100, 40, 40, 2, 3, kTestPi / 2, kTestPi / 2, 0, 0, 0, 15);
  EXPECT_NEAR(lipped.getPerimetro(), one.getPerimetro(), 1e-9);
  EXPECT_NEAR(lipped.getArea(), 2 * one.getArea(), 1e-9);
  wchar_t text[kvMemberTextSize];
  lipped.getDimensoes(text);
  EXPECT_STREQ(text, L"100x40x2");
  lipped.getPerfil(text);
  EXPECT_STREQ(text, L"Perfil I Dobrado");
  // The const copy owns its outline.
  KvIDobrado copy(lipped);
  EXPECT_NE(copy.Geratriz(), lipped.Geratriz());
  expectSameNodes(copy.Geratriz(), lipped.Geratriz());
}

TEST_F(KvBuiltUpTest, ColdFormedBoxOutline) {
  AcGePoint3d o(0, 0, 0);
  KvCaixaDobrado plain(o, KvObject::Secao, 100, 50, 2, 3, 10, 0, 0, 0, 0);
  // The first channel opens at x = 0 and the second at x = 10, so the axis is at 5 and a node at x
  // goes to 10 - x: -49 becomes 59.
  expectNodes(plain.Geratriz(), {{0, 0, 0},
                                 {-45, 0, B},
                                 {-49, 4, 0},
                                 {-49, 94, B},
                                 {-45, 98, 0},
                                 {0, 98, 6002},
                                 {10, 0, 0},
                                 {55, 0, -B},
                                 {59, 4, 0},
                                 {59, 94, -B},
                                 {55, 98, 0},
                                 {10, 98, 0},
                                 {5, 49, 5000}});
  // Two flanges of 50 and the gap between their free ends.
  EXPECT_EQ(plain.getLargura(), 110.0);
  KvCaixaDobrado lipped(o, KvObject::Secao, 100, 50, 2, 3, 10, 0, 0, 0, 15);
  ASSERT_EQ(lipped.Geratriz()->Qtd(), 20);
  // Node 9 ends the first channel's ten nodes, on its upper lip: the lip's 15 counts from the
  // outer face at y = 99, giving 84. Node 10 starts the second channel as the mirror of node 0, at
  // 10 + 1 = 11.
  EXPECT_NEAR(lipped.Geratriz()->GetVertex(9).x, -1, 1e-9);
  EXPECT_NEAR(lipped.Geratriz()->GetVertex(9).y, 84, 1e-9);
  EXPECT_EQ(lipped.Geratriz()->GetBulge(9), 6002.0);
  EXPECT_NEAR(lipped.Geratriz()->GetVertex(10).x, 11, 1e-9);
  EXPECT_NEAR(lipped.Geratriz()->GetRefOrigin().x, 5, 1e-9);
  wchar_t text[kvMemberTextSize];
  lipped.getDimensoes(text);
  EXPECT_STREQ(text, L"100x50x2x15");
  KvCaixaDobrado outside(o, KvObject::Secao, 100, 50, 2, 3, 10, 0, 0, 0, -15);
  outside.getDimensoes(text);
  // The box's text adds the lip when it is positive and leaves it out at -15, whereas the I's text
  // has no lip even at 15.
  EXPECT_STREQ(text, L"100x50x2");
  // The reference form copies the other box.
  KvCaixaDobrado copy(lipped);
  expectSameNodes(copy.Geratriz(), lipped.Geratriz());
  EXPECT_EQ(copy.GetNumVertex(), lipped.GetNumVertex());
  double g = 0;
  copy.gap(g);
  EXPECT_EQ(g, 10.0);
}

TEST_F(KvBuiltUpTest, RectangularBox) {
  AcGePoint3d o(0, 0, 0);
  KvBox box(o, KvObject::Secao, 200, 100, 4, 4, 0, 0, 0);
  const double b = B;
  // One closed loop that starts and ends at the middle of the bottom side, so the first and last
  // of its ten nodes coincide. Nodes run 2 inside the outer faces, and the corners have a mid
  // radius of 4 + 2 = 6, hence the step from 2 to 8.
  expectNodes(box.Geratriz(), {{50, 2, 0},
                               {8, 2, b},
                               {2, 8, 0},
                               {2, 192, b},
                               {8, 198, 0},
                               {92, 198, b},
                               {98, 192, 0},
                               {98, 8, b},
                               {92, 2, 0},
                               {50, 2, 0},
                               {50, 100, 5000}});
  const AcGeDoubleArray l = box.GeratrizLength();
  ASSERT_EQ(l.length(), 2);
  EXPECT_EQ(l[0], 4.0);
  // The sides are 2 x (200 - 16) + 2 x (100 - 16) = 536, and four quarter turns of radius 6 add 12
  // pi.
  EXPECT_NEAR(l[1], 536 + 12 * kTestPi, 1e-9);
  wchar_t text[kvMemberTextSize];
  box.getDimensoes(text);
  EXPECT_STREQ(text, L"200x100x4");
  box.getPerfil(text);
  EXPECT_STREQ(text, L"Caixa");
  EXPECT_GT(box.getPerimetro(), 0.0);
}

TEST_F(KvBuiltUpTest, UserMember) {
  KvUser user;
  EXPECT_EQ(user.getArea(), 0.0);
  EXPECT_EQ(user.getPerimetro(), 0.0);
  EXPECT_EQ(user.GeratrizLength().length(), 0);
  // This member has no outline at all, so code that walks outlines has to allow for null here.
  EXPECT_EQ(user.Geratriz(), nullptr);
  wchar_t text[kvMemberTextSize] = L"kept";
  user.getDimensoes(text);
  // With no dimensions to give, the buffer is left as the caller filled it, so callers must set it
  // beforehand.
  EXPECT_STREQ(text, L"kept");
  user.getPerfil(text);
  EXPECT_STREQ(text, L"Objeto do Usu\u00e1rio");
}

// Every argument lands in its own number.
TEST_F(KvBuiltUpTest, ArgumentOrders) {
  AcGePoint3d o(0, 0, 0), e(0, 1000, 0);
  auto get = [](auto& m,
                Acad::ErrorStatus (std::remove_reference_t<decltype(m)>::*f)(double&) const) {
    double v = 0;
    (m.*f)(v);
    return v;
  };
  // Two flange widths of 52 and 53 and two angles of 1.5 and 1.6 keep the paired arguments apart.
  KvUDobrado u(o, e, KvObject::Secao, 101, 52, 53, 4, 5, 1.5, 1.6, 0.1, 17);
  EXPECT_EQ(get(u, &KvUDobrado::altura), 101);
  EXPECT_EQ(get(u, &KvUDobrado::mesa1), 52);
  EXPECT_EQ(get(u, &KvUDobrado::mesa2), 53);
  EXPECT_EQ(get(u, &KvUDobrado::espessura), 4);
  EXPECT_EQ(get(u, &KvUDobrado::raio), 5);
  EXPECT_EQ(get(u, &KvUDobrado::ang_int1), 1.5);
  EXPECT_EQ(get(u, &KvUDobrado::enrig), 17);
  // The gap comes straight after the radius, where the channel above has its inner angles.
  KvIDobrado i(o, KvObject::Secao, 101, 52, 53, 4, 5, 11, 900, 0.1, 0.2, 17);
  EXPECT_EQ(get(i, &KvIDobrado::altura), 101);
  EXPECT_EQ(get(i, &KvIDobrado::mesa1), 52);
  EXPECT_EQ(get(i, &KvIDobrado::mesa2), 53);
  EXPECT_EQ(get(i, &KvIDobrado::espessura), 4);
  EXPECT_EQ(get(i, &KvIDobrado::raio), 5);
  EXPECT_EQ(get(i, &KvIDobrado::gap), 11);
  EXPECT_EQ(get(i, &KvIDobrado::enrig), 17);
  EXPECT_NEAR(i.angleVista(), 0.2, 1e-12);
  // The box takes one flange width for both channels, so the thickness follows the 52 directly.
  KvCaixaDobrado c(o, e, KvObject::Secao, 101, 52, 4, 5, 11, 0.1, 17);
  EXPECT_EQ(get(c, &KvCaixaDobrado::altura), 101);
  EXPECT_EQ(get(c, &KvCaixaDobrado::mesa), 52);
  EXPECT_EQ(get(c, &KvCaixaDobrado::espessura), 4);
  EXPECT_EQ(get(c, &KvCaixaDobrado::raio), 5);
  EXPECT_EQ(get(c, &KvCaixaDobrado::gap), 11);
  EXPECT_EQ(get(c, &KvCaixaDobrado::enrig), 17);
  KvBox b(o, e, KvObject::Secao, 101, 52, 4, 5, 0.1);
  EXPECT_EQ(get(b, &KvBox::altura), 101);
  EXPECT_EQ(get(b, &KvBox::largura), 52);
  EXPECT_EQ(get(b, &KvBox::espessura), 4);
  EXPECT_EQ(get(b, &KvBox::raio), 5);
  EXPECT_NEAR(b.angleSecao(), 0.1, 1e-12);
}

}  // namespace
