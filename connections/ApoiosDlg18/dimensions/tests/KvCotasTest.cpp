// The dimension entries and the extreme points of an outline.
#include <gtest/gtest.h>

#include "ApoiosDlg18/dimensions/KvCotas.h"
#include "tests/ApoiosMembers.h"

using namespace apoiostest;

TEST(Cotas, ExtremePointsAlongEachDirection) {
  AcGePoint3dArray q;
  for (const AcGePoint3d& p :
       {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(5, 10, 0), AcGePoint3d(0, 10, 0)})
    q.append(p);
  const struct {
    int modo;
    AcGePoint3d a, b;
  } casos[] = {
      {0, {0, 0, 0}, {0, 10, 0}},
      {1, {5, 0, 0}, {5, 10, 0}},
      {2, {0, 10, 0}, {5, 10, 0}},
      {3, {0, 0, 0}, {5, 0, 0}},
  };
  for (const auto& c : casos) {
    AcGePoint3d a, b;
    ASSERT_EQ(ExtremosDirecao(c.modo, q, a, b), 1);
    EXPECT_TRUE(a.isEqualTo(c.a)) << c.modo << ": " << a.x << "," << a.y;
    EXPECT_TRUE(b.isEqualTo(c.b)) << c.modo << ": " << b.x << "," << b.y;
  }
  AcGePoint3d a, b;
  EXPECT_EQ(ExtremosDirecao(4, q, a, b), 0);
  AcGePoint3dArray um;
  um.append(AcGePoint3d());
  EXPECT_EQ(ExtremosDirecao(0, um, a, b), 0);
}

TEST(Cotas, EntriesAreRefusedCountedFoundAndRemoved) {
  KvCotas c;
  EXPECT_EQ(c.AdicionaCota({0, 0, 0}, {0, 0.5, 0}, 0, 0, 0), 0);
  EXPECT_EQ(c.AdicionaCota({0, 0, 0}, {0, 10, 0}, 0, -1, 0), 0);
  EXPECT_EQ(c.AdicionaCota({0, 0, 0}, {0, 10, 0}, 0, 0, 2), 0);
  EXPECT_EQ(c.NumCotas(), 0);
  // The order of the points picks the side: up along y is right, B left of A along x below.
  ASSERT_EQ(c.AdicionaCota({0, 0, 0}, {0, 10, 0}, 0, 0, 0), 1);
  ASSERT_EQ(c.AdicionaCota({0, 30, 0}, {0, 0, 0}, 0, 1, 0), 1);
  ASSERT_EQ(c.AdicionaCota({0, 0, 0}, {40, 0, 0}, 1, 0, 0), 1);
  EXPECT_EQ(c.ContaCotas(1, -1, -1), 1);
  EXPECT_EQ(c.ContaCotas(0, -1, -1), 1);
  EXPECT_EQ(c.ContaCotas(3, 0, 0), 1);
  EXPECT_EQ(c.ContaCotas(4, -1, 1), 0);
  int i = -7;
  EXPECT_EQ(c.ProcuraCota(i, 0, 2, -1, -1), 0);
  EXPECT_EQ(i, -7);
  ASSERT_EQ(c.ProcuraCota(i, 0, 0, -1, -1), 1);
  EXPECT_EQ(i, 1);
  EXPECT_DOUBLE_EQ(c.ComprimentoCota(1), 30);
  EXPECT_DOUBLE_EQ(c.ComprimentoCota(2), 40);
  EXPECT_DOUBLE_EQ(c.ComprimentoCota(5), 0);
  EXPECT_EQ(c.RemoveCota(1), 1);
  EXPECT_EQ(c.RemoveCota(2), 0);
  EXPECT_EQ(c.NumCotas(), 2);
  EXPECT_EQ(c.setAngulo(4), 0);
  EXPECT_EQ(c.setAngulo(kPi / 6), 1);
  EXPECT_EQ(c.setLados(2, 3), 0);
  EXPECT_EQ(c.setLados(0, 2), 1);
}
