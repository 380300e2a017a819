// The column data, the record and its chords: areas and volumes by code, the texts' limit and
// reset, the module's lists and texts, the insertion point and the faces the record publishes.
#include <gtest/gtest.h>

#include <cmath>

#include "DerodudTestSupport.h"
#include "Derodud18/model/DerodudPilar.h"

using derodud_test::Barra;
using derodud_test::ColunaTest;
using derodud_test::Ponto;

// The expected areas can be worked by hand: code 1 gives (200 + 2*75 - 4*3) * 3 = 1014, code 10
// gives 2*150*8 + (300 - 16)*6 = 4104, and code 11 is twice code 8. Codes 0 and 12 must give an
// area and a volume of 0.
TEST(BarraPilarTest, AreaAndVolumeByCode) {
  struct Caso {
    int codigo;
    double H, B, t, d, area;
  };
  const Caso casos[] = {
      {1, 200, 75, 3, 0, 1014}, {10, 300, 150, 8, 6, 4104}, {4, 100, 100, 8, 0, 1472},
      {2, 200, 75, 3, 0, 1446}, {8, 200, 80, 4, 20, 1536},  {11, 200, 80, 4, 20, 3072},
      {0, 200, 75, 3, 0, 0},    {12, 200, 75, 3, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    BarraPilar b = Barra(c.codigo, c.H, c.B, c.t, c.d);
    Ponto(b.ponto_ini, 0, 0);
    Ponto(b.ponto_fim, 0, 1000);
    EXPECT_DOUBLE_EQ(b.Area(), c.area);
    EXPECT_DOUBLE_EQ(b.Volume(), c.area * 1000);
  }
}

// Barra sets no points, so the lengths here rely on a new BarraPilar starting at the origin. Code
// 8 with an inclinacao has volume 0, while code 1 keeps plain area times length.
TEST(BarraPilarTest, TaperedVolumes) {
  BarraPilar b = Barra(8, 200, 80, 4, 20);
  b.inclinacao = 1;
  Ponto(b.ponto_fim, 0, 1000);
  EXPECT_EQ(b.Volume(), 0);

  b = Barra(10, 300, 150, 8, 6);
  b.inclinacao = 2;
  b.H_final = 500;
  Ponto(b.ponto_fim, 0, 2000);
  const double L = 2000;
  // The web's clear height averages (484 + 284) / 2 = 384. One flange runs straight over L; the
  // other also covers the 200 of widening, so its length is the hypotenuse.
  const double tres = 150 * 8 * L + ((500 - 16) + (300 - 16)) / 2.0 * 6 * L +
                      150 * 8 * std::sqrt(L * L + 200 * 200);
  EXPECT_DOUBLE_EQ(b.Volume(), tres);

  b = Barra(1, 200, 75, 3);
  b.inclinacao = 1;
  Ponto(b.ponto_fim, 0, 0, 500);  // the length is taken in 3D
  EXPECT_DOUBLE_EQ(b.Volume(), 1014 * 500);
}

TEST(DadosPilarTest, TextsKeepElevenCharactersAndTheResetClearsTheColumn) {
  DadosPilar d;
  DadosPilar::Define(d.nome_pilar, L"PILAR-P1234X");
  EXPECT_STREQ(d.nome_pilar, L"PILAR-P1234");
  DadosPilar::Define(d.altura_pilar, L"3000");
  DadosPilar::Define(d.npeq_tog, L"0");
  d.tipo_lateral = 3;
  d.tipo_rezuvid = 4;
  d.base_definida = true;
  // The reset takes tipo_lateral back to 1, not to 0 as it does tipo_rezuvid.
  d.Reset();
  EXPECT_STREQ(d.nome_pilar, L"");
  EXPECT_STREQ(d.altura_pilar, L"");
  EXPECT_STREQ(d.rev_diag, L"0");
  EXPECT_STREQ(d.gerar_listamat, L"0");
  EXPECT_EQ(d.tipo_lateral, 1);
  EXPECT_EQ(d.tipo_rezuvid, 0);
  EXPECT_FALSE(d.base_definida);
  EXPECT_STREQ(d.npeq_tog, L"0");  // the plate settings are the settings file's

  d.ConfigPadrao();
  d.CalculaModoRelease2();
  EXPECT_EQ(d.modo_release2, 3);
  DadosPilar::Define(d.central_tog, L"0");
  DadosPilar::Define(d.laterais_tog, L"0");
  d.CalculaModoRelease2();
  EXPECT_EQ(d.modo_release2, 0);  // both off: no extra plates, as the base-plate module takes it
  DadosPilar::Define(d.npeq_tog, L"0");
  d.CalculaModoRelease2();
  EXPECT_EQ(d.modo_release2, 0);
}

TEST(WStrListTest, TailOrderSortedAppendAndRanges) {
  WStrList l;
  l.Append(L"1\t1000", 6);
  // The second argument is how many characters to take: 5 of the 7 here, the tab counted, which
  // drops the xx.
  l.Append(L"2\t980xx", 5);
  EXPECT_STREQ(l.GetAt(1), L"2\t980");
  EXPECT_EQ(l.GetAt(2), nullptr);
  EXPECT_EQ(l.GetAt(-1), nullptr);
  // An index equal to the count is refused with 0, so SetAt cannot be used to append.
  EXPECT_EQ(l.SetAt(2, L"x"), 0);
  EXPECT_EQ(l.SetAt(0, L"1\t1200"), 1);
  EXPECT_STREQ(l.GetAt(0), L"1\t1200");
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.head, nullptr);

  // By the sum of the character codes; equal sums keep their order.
  l.AppendSorted(L"c");
  l.AppendSorted(L"ab");
  l.AppendSorted(L"a");
  l.AppendSorted(L"ba");
  // The sums are 97 for a, 99 for c and 195 for both ab and ba, so c comes before ab, and ab stays
  // ahead of ba because it was added first.
  EXPECT_STREQ(l.GetAt(0), L"a");
  EXPECT_STREQ(l.GetAt(1), L"c");
  EXPECT_STREQ(l.GetAt(2), L"ab");
  EXPECT_STREQ(l.GetAt(3), L"ba");
}

TEST(TextBufferTest, AppendAndRealAppend) {
  TextBuffer t;
  EXPECT_EQ(t.text(), nullptr);
  EXPECT_EQ(t.Append(L"200"), -1);
  t.Append(L"x");
  t.AppendReal(75);
  t.Append(L"x");
  // A fraction above 0 is written with two decimals, rounded, while the whole 75 gets none.
  t.AppendReal(3.456);
  t.Append(L"x");
  t.AppendReal(-2.4);  // a negative fraction is not above 0
  EXPECT_STREQ(t.c_str(), L"200x75x3.46x-2");
}

using GeomPilarTest = ColunaTest;

TEST_F(GeomPilarTest, DefineAsksThePointAndReturnsThePromptStatus) {
  const int mods[] = {1000, 984};
  {
    GeomPilar g;
    script({L"100,200"});
    EXPECT_EQ(g.Define(400, 300, 3000, 2, mods, 1, 1), RTNORM);
    EXPECT_EQ(g.modulos[1], 984);
    // The record must hold its own copy of the module lengths, not the caller's array.
    EXPECT_NE(g.modulos, mods);
    EXPECT_EQ(g.base, 400);
    EXPECT_DOUBLE_EQ(g.ponto_insercao[1], 200);
    EXPECT_EQ(simbolo(L"insert_pt"), L"(100.0000 200.0000)");
  }
  GeomPilar g;
  EXPECT_EQ(g.Define(400, 300, 3000, 0, nullptr, 0, 0), RTCAN);  // nothing queued: Esc
  EXPECT_EQ(g.modulos, nullptr);
}

TEST_F(GeomPilarTest, TheFacesArePublishedFlatOrNilWhenNoDrawingSetThem) {
  {
    // The faces are published when the record is destroyed, so this block has to end before the
    // symbols are read.
    GeomPilar g;
    Ponto(g.fcesq_ptini, 1, 2, 3);
    Ponto(g.fcdir_ptfim, 5, 6, 7);
    g.faces_definidas = true;
  }
  EXPECT_EQ(simbolo(L"fcesq_ptini"), L"(1.0000 2.0000)");
  resbuf* rb = nullptr;
  // simbolo prints only x and y, so the z, set to 7 and published as 0, is read from the result
  // buffer itself, which must then be released.
  ASSERT_EQ(acedGetSym(L"fcdir_ptfim", &rb), RTNORM);
  EXPECT_EQ(rb->resval.rpoint[2], 0);
  acutRelRb(rb);
  { GeomPilar g; }
  // The record destroyed just above never had faces_definidas set; it must replace the points left
  // by the first one with nil.
  for (const wchar_t* n : {L"fcesq_ptini", L"fcesq_ptfim", L"fcdir_ptini", L"fcdir_ptfim"})
    EXPECT_EQ(simbolo(n), L"nil");
}
