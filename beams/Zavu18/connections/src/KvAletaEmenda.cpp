// Sizes and bolt lengths of the splice plate and the fin plate.
#include "Zavu18/connections/KvAletaEmenda.h"

#include <algorithm>
#include <cmath>

#include "Zavu18/description/KvDescricaoViga.h"

namespace {

// The next multiple of 10 strictly above the sum.
double acimaDe(double soma) { return (std::trunc(soma / 10) + 1) * 10; }

}  // namespace

// Each bolt group needs (rows - 1) pitches plus two edge distances. With 6 bolts in two columns,
// pitch 75 and edge 40, the rows are 6 / 2 = 3 and the height is 2 * 75 + 80 = 230.
KvEmenda SplicePlateSizes(resbuf* E) {
  KvEmenda s;
  const double Bs = TextoReal(E, 1), tws = TextoReal(E, 3);
  s.t = TextoReal(E, 13);
  s.oA = TextoInteiro(E, 21);
  s.oB = TextoInteiro(E, 22);
  s.cA = TextoInteiro(E, 23);
  s.cB = TextoInteiro(E, 24);
  s.soldada = TextoInteiro(E, 25) == 1;
  s.dA = TextoInteiro(E, 26);
  s.nA = TextoInteiro(E, 27);
  s.eA = TextoReal(E, 28);
  s.pA = TextoReal(E, 29);
  s.dB = TextoInteiro(E, 30);
  s.nB = TextoInteiro(E, 31);
  s.eB = TextoReal(E, 32);
  s.pB = TextoReal(E, 33);
  // A flag outside 0 and 1 would divide by zero in the row count.
  if (s.oA != 1) s.oA = 0;
  if (s.oB != 1) s.oB = 0;
  s.e0 = (Bs - tws) / 2 + 5;
  s.b = s.cB == 1 ? 2 * s.eB + s.pB + 5 : 2 * s.eB + 5;
  // With neither column flag set there is no bolt group to size the beam side, so it falls back to
  // the flange overhang e0.
  if (s.cA == 1)
    s.a = 2 * s.eA + s.pA + 5;
  else if (s.oA == 1)
    s.a = 2 * s.eA + 5;
  else
    s.a = s.e0;
  s.W = s.a + s.b;
  s.GB = (s.nB / (s.cB + 1) - 1) * s.pB + 2 * s.eB;
  s.GA = (s.nA / (s.cA + 1) - 1) * s.pA + 2 * s.eA;
  // A welded plate has no beam-side bolts, so the factor 0 takes their height out of the
  // comparison.
  s.Hp = std::max(s.GB, (s.soldada ? 0 : 1) * s.GA);
  return s;
}

// Both types share one set of formulas and differ only in which items they read. On false the
// sizes are left as they were.
bool FinPlateSizes(resbuf* E, resbuf* G, KvAleta& a) {
  const int modulo = Inteiro(G, 0);
  if (modulo == 0) return false;
  const int tipo = Inteiro(E, 12) % modulo;
  if (tipo != 3 && tipo != 4) return false;
  const double Hs = TextoReal(E, 0), Bs = TextoReal(E, 1), tfs = TextoReal(E, 2),
               tws = TextoReal(E, 3);
  const bool emenda = tipo == 3;
  a.t = TextoReal(E, 13);
  a.e = TextoReal(E, emenda ? 32 : 7);
  a.n = TextoInteiro(E, emenda ? 31 : 5);
  a.o = TextoInteiro(E, emenda ? 22 : 34) == 1 ? 1 : 0;
  a.c2 = TextoInteiro(E, emenda ? 24 : 35);
  a.d = TextoInteiro(E, emenda ? 30 : 6);
  a.p = TextoReal(E, emenda ? 33 : 8);
  a.Hf = Hs - 2 * tfs - 4;
  a.l0 = (Bs - tws) / 2 - 2;
  // The pitch counts only with two columns (o = 0). With edge 40, pitch 75 and item 12 at 10, the
  // bolts need 75 + 80 + 10 = 165, which wins over an l0 of 119.
  a.Lf = std::max(a.l0, (1 - a.o) * a.p + 2 * a.e + Real(G, 12));
  return true;
}

bool WebBoltTerm(resbuf* F, int kind, double& m) {
  const double tw = TextoReal(F, 5);
  switch (kind) {
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
      m = tw;
      return true;
    case 5:
    case 6:
      m = 2 * tw + TextoReal(F, 20);
      return true;
    default:
      return false;
  }
}

// For t 9.5, d 20 and m 8 the sum is 57 and the length 60; a sum of exactly 60 gives 70.
double SpliceBoltLengthA(double t, double d, double m) { return acimaDe(2 * t + d + 10 + m); }

double SpliceBoltLengthB(double t, double d) { return acimaDe(2 * t + d + 10); }

double WebBoltLength(double t, double m) { return acimaDe(t + m + 5 + 10); }

int FinWeldSize(double tws, double t) {
  return std::min(static_cast<int>(std::trunc(tws)), static_cast<int>(std::trunc(t)));
}
