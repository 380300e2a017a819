// The member groups, the tile adjustment, the lacing module and the size labels.
#include <gtest/gtest.h>

#include <cmath>

#include "../src/VigaTrel.h"

namespace {

using namespace vt;

// Checks the computations that need no drawing: the member group for a span and tile, the lacing
// adjustment, the module and the labels. The cases sit on both sides of each limit, such as 6000
// and 6001, and -1 marks a span the tile type does not take.
TEST(VigaTrelCalculo, GroupBySpanAndTiles) {
  struct Caso {
    int vao, barro, fibro, metal;
  };
  const Caso casos[] = {{6000, 0, 1, 1},    {6001, 1, 3, 3},   {8000, 1, 3, 3},
                        {8001, 2, 4, 5},    {8500, 2, 4, 5},   {8501, 3, -1, -1},
                        {9000, 3, -1, -1},  {9001, 4, -1, -1}, {10000, 4, -1, -1},
                        {10001, -1, -1, -1}};
  for (const Caso& c : casos) {
    EXPECT_EQ(GrupoPorVao(kBarro, c.vao), c.barro) << c.vao;
    EXPECT_EQ(GrupoPorVao(kFibro, c.vao), c.fibro) << c.vao;
    EXPECT_EQ(GrupoPorVao(kMetalica, c.vao), c.metal) << c.vao;
  }
}

TEST(VigaTrelCalculo, SheetTilesGetThickerLacingWithTheGroupsMass) {
  Membro m[3];
  // Sheet tiles raise the group 3 bar to 3/8 in but keep its mass of 0.39.
  MembrosEfetivos(kFibro, 3, m);
  EXPECT_EQ(m[2].tamanho, 9.525);
  EXPECT_EQ(m[2].massa, 0.39);
  // The table stays: a clay purlin of the same group keeps 5/16 in.
  MembrosEfetivos(kBarro, 3, m);
  EXPECT_DOUBLE_EQ(m[2].tamanho, 7.9375);
  MembrosEfetivos(kMetalica, 5, m);
  EXPECT_EQ(m[2].tamanho, 9.525);
  MembrosEfetivos(kBarro, 4, m);
  EXPECT_DOUBLE_EQ(m[0].tamanho, 22.225);
  EXPECT_DOUBLE_EQ(m[1].tamanho, 25.4);
  EXPECT_EQ(m[2].tamanho, 9.525);
}

TEST(VigaTrelCalculo, ModuleKeepsTheLargestCandidateOfTheSmallestRemainder) {
  struct Caso {
    int vao, b, d, n, vaoFinal;
  };
  // Span less B less 20 must be n modules of d: 6000 - 420 = 5580 = 12 x 465. For 1000 and 400 the
  // remaining 580 takes one module of 500, so the span drops to 920.
  const Caso casos[] = {{6000, 400, 465, 12, 6000},
                        {5520, 500, 500, 10, 5520},
                        {919, 500, 399, 1, 919},
                        {1000, 400, 500, 1, 920}};
  for (const Caso& c : casos) {
    const Modulo m = CalculaModulo(c.vao, c.b);
    EXPECT_EQ(m.d, c.d) << c.vao;
    EXPECT_EQ(m.n, c.n) << c.vao;
    EXPECT_EQ(m.vao, c.vaoFinal) << c.vao;
    EXPECT_EQ((m.vao - c.b - 20) % m.d, 0) << c.vao;
  }
  // 919 - 520 leaves 399, the smallest length taken here as a module; 398 is refused.
  EXPECT_TRUE(ModuloCabe(919, 500));
  EXPECT_FALSE(ModuloCabe(918, 500));
  EXPECT_FALSE(ModuloCabe(800, 400));
}

TEST(VigaTrelCalculo, LabelsAndPerimeter) {
  EXPECT_STREQ(Polegada(7.9375), L"5/16");
  EXPECT_STREQ(Polegada(25.4), L"1");
  EXPECT_STREQ(Polegada(3.175), L"1/8");
  // A size outside the table gives an empty label, not a null pointer.
  EXPECT_STREQ(Polegada(10.0), L"");
  const double pi = 3.141592653589793;
  EXPECT_NEAR(Perimetro(15.875, 3.175), 4 * 15.875 - 6 * 3.175 + 2 * pi * 3.175, 1e-9);
}

}  // namespace
