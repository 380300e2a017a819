// Member groups, the lacing module and the labels of the sizes.
#include <cmath>

#include "VigaTrel.h"

namespace vt {

namespace {
// Inch fractions at 25.4 mm per inch, written out so that the labels find them exactly.
constexpr double k1_8 = 3.175, k5_16 = 7.9375, k3_8 = 9.525, k5_8 = 15.875, k3_4 = 19.05,
                 k7_8 = 22.225, k1 = 25.4;
}  // namespace

// One row per group number from GrupoPorVao. Sizes must use the constants above, since Polegada
// compares them with ==.
const Membro kTabela[kGrupos][3] = {
    {{k5_8, k1_8, 0.71, 1}, {k5_8, k1_8, 0.71, 2}, {k5_16, 0, 0.39, 0}},
    {{k3_4, k1_8, 0.88, 1}, {k3_4, k1_8, 0.88, 2}, {k5_16, 0, 0.39, 0}},
    {{k3_4, k1_8, 0.88, 1}, {k7_8, k1_8, 1.04, 2}, {k5_16, 0, 0.39, 0}},
    {{k7_8, k1_8, 1.04, 1}, {k7_8, k1_8, 1.04, 2}, {k5_16, 0, 0.39, 0}},
    {{k7_8, k1_8, 1.04, 1}, {k1, k1_8, 1.19, 2}, {k3_8, 0, 0.56, 0}},
    {{k1, k1_8, 1.19, 1}, {k1, k1_8, 1.19, 2}, {k3_8, 0, 0.56, 0}},
};

// Built on the first call; every caller shares and changes the same object.
Estado& estado() {
  static Estado e;
  return e;
}

// Limits are inclusive: 8000 takes the second row, 8200 the third. -1 means no group and must not
// reach MembrosEfetivos, which indexes the table with it.
int GrupoPorVao(int telha, int vao) {
  static const int grupos[5][3] = {{0, 1, 1}, {1, 3, 3}, {2, 4, 5}, {3, -1, -1}, {4, -1, -1}};
  static const int limites[5] = {6000, 8000, 8500, 9000, 10000};
  if (telha < kBarro || telha > kMetalica) return -1;
  for (int i = 0; i < 5; ++i)
    if (vao <= limites[i]) return grupos[i][telha];
  return -1;
}

// Works on copies, so the shared table stays as it is. Groups 4 and 5 already have the 3/8 bar;
// only 1 and 3 really change.
void MembrosEfetivos(int telha, int grupo, Membro out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = kTabela[grupo][i];
  const bool fibro = telha == kFibro && (grupo == 1 || grupo == 3 || grupo == 4);
  const bool metal = telha == kMetalica && (grupo == 1 || grupo == 3 || grupo == 5);
  // The thicker bar keeps the group's mass per metre.
  if (fibro || metal) out[2].tamanho = k3_8;
}

// Ensures CalculaModulo has at least 399 to divide; with less it would return zero modules.
bool ModuloCabe(int vao, int b) { return vao - (b + 20) >= 399; }

// Tries modules from 500 down to 399 for the smallest remainder; the strict < keeps the larger on
// a tie. For vao 6000 and b 100, l is 5880: 500 leaves 380, 490 leaves 0, giving 12 modules of
// 490. The last value is the span less the remainder.
Modulo CalculaModulo(int vao, int b) {
  const int l = vao - (b + 20);
  int d = 500, r = l % 500;
  for (int c = 499; c >= 399; --c)
    if (l % c < r) d = c, r = l % c;
  return {d, l / d, vao - r};
}

// Exact match only; a size outside the list gives an empty text.
const wchar_t* Polegada(double mm) {
  struct Rotulo {
    double mm;
    const wchar_t* texto;
  };
  static const Rotulo rotulos[] = {{k1_8, L"1/8"}, {k5_16, L"5/16"}, {k3_8, L"3/8"}, {k5_8, L"5/8"},
                                   {k3_4, L"3/4"}, {k7_8, L"7/8"},   {k1, L"1"}};
  for (const Rotulo& r : rotulos)
    if (r.mm == mm) return r.texto;
  return L"";
}

// Reduces to 4a - 6t + 2 pi t: about 102.5 for a 25.4 and t 3.175.
double Perimetro(double a, double t) {
  const double pi = 3.141592653589793;
  return 2 * a + 2 * (a - 3 * t) + pi * t / 2 * 2 + 2 * t * pi / 2;
}

}  // namespace vt
