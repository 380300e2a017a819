// The side elevation of the base, across the front view: plate A and the plates B in section,
// the plates C face-on with their chamfer and their clip at the column, a stub of the column and
// the label of plate C. At a picked column only the plates are drawn, on the column's layer.
#include <algorithm>
#include <cmath>

#include "BaseColViews.h"
#include "KvObjects18/drawing/KvAppend.h"

using namespace basecolviews;

namespace {

AcGePoint3d pt(double x, double y) { return AcGePoint3d(x, y, 0); }

}  // namespace

void desenhaVistaLateral(AcGePoint3d origem, AcDbObjectId /*idEstiloCota*/,
                         AcDbObjectId idEstiloChamada, double escala, int noPilar) {
  // A round column has no small stiffeners; the generation's copy keeps the reset.
  VALORES& v = dadosDesenho();
  if (ehRedondo(v.tipo_perfil)) v.npeq = 0;
  const Medidas g = calculaMedidas(v);
  const double e = leBorda(), r = g.r;
  const double Ox = origem.x, Oy = origem.y;
  const double W = g.W, L = g.L, SW = g.SW;
  const double Y = Oy + g.tA / 2;
  const ACHAR* camada = noPilar == 1 ? L"CHU-PILAR" : L"FAB-CHAPA";
  const KvObject::KvVistas S = KvObject::Secao;

  // Where the plates B stand from each edge, how long they are, and the plates C's length.
  double pB = 0, lB = 0, lC = 0;
  bool alcanca = true;
  if (g.redondo) {
    pB = W / 2 - g.s / 2;
    if (g.hB != 0) alcanca = alcancaPilarRedondo(g, lB);
    lC = (W - g.DP) / 2;
  } else if (g.q != 0) {
    pB = (W - SW) / 2 + g.tB / 2;
    lB = g.a + g.a2;
    lC = (W - SW) / 2;
  } else {
    pB = (W - SW - g.tB) / 2;
    lB = L;
    lC = (W - SW) / 2 - g.tB;
  }

  const bool comB = g.hB != 0 && alcanca;
  if (comB && g.q != 1 && (g.q == 0 || g.m == 0 || g.m == 1)) {
    adiciona(chapa(pt(Ox + pB, Y), S, g.hB, g.tB, lB, 0, 0), camada);
    adiciona(chapa(pt(Ox + W - pB, Y), S, g.hB, g.tB, lB, 0, 0), camada);
  }

  KvChapa* A = chapa(pt(Ox, Oy), S, W, g.tA, L, -kPi / 2, 0);
  KvChapa *C1 = nullptr, *C2 = nullptr;
  if (g.hC != 0) {
    C1 = chapa(pt(Ox, Y), KvObject::Esquerda, g.hC, g.tC, lC, 0, 0);
    C2 = chapa(pt(Ox + W - lC, Y), KvObject::Esquerda, g.hC, g.tC, lC, 0, 0);
  }

  if (g.redondo) {
    furaChapaPilarRedondo(A, &origem);
  } else {
    // The rows of the front view, seen in section across the width.
    const double dentro = g.a + g.t + r;
    const double z1 = g.m == 2 || g.m == 3 ? dentro : g.a2;
    const double z2 = g.m == 1 || g.m == 3 ? dentro : g.a2;
    const int meio = g.perfilI && g.n % 2 == 1 ? (g.n - 1) / 2 : -1;
    for (int i = 0; i < g.n; ++i)
      if (!(i == meio && (g.m == 2 || g.m == 3)))
        fura(A, origem, g.tA, g.df, Oy + g.a1 + i * g.s, z1);
    for (int i = 0; i < g.n; ++i)
      if (!(i == meio && (g.m == 1 || g.m == 3)))
        fura(A, origem, g.tA, g.df, Oy + g.a1 + i * g.s, L - z2);
  }

  if (append(A) == 0) {
    delete A;
    A = nullptr;
  }

  // The plates C are cut once in the drawing: the outer top corner chamfered, the inner
  // bottom corner clipped where the plate meets the column.
  for (KvChapa** placa : {&C1, &C2})
    if (*placa != nullptr && append(*placa) == 0) {
      delete *placa;
      *placa = nullptr;
    }
  if (C1 != nullptr) {
    corta(C1, pt(Ox, Y + e), pt(Ox + lC - e, Y + g.hC), pt(Ox, Y + g.hC));
    corta(C1, pt(Ox + lC - r, Y), pt(Ox + lC, Y + r), pt(Ox + lC, Y));
  }
  if (C2 != nullptr) {
    corta(C2, pt(Ox + W, Y + e), pt(Ox + W - lC + e, Y + g.hC), pt(Ox + W, Y + g.hC));
    corta(C2, pt(Ox + W - lC + r, Y), pt(Ox + W - lC, Y + r), pt(Ox + W - lC, Y));
  }
  fecha(C1, camada);
  fecha(C2, camada);
  fecha(A, camada);

  if (comB && (g.q == 1 || g.q == 3) && (g.m == 0 || g.m == 1))
    adiciona(chapa(pt(Ox + W / 2, Y), S, g.hB, g.tB, lB, 0, 0), camada);

  if (noPilar == 1) return;

  const double Cs = g.k == kPerfilU ? g.H : (g.redondo ? g.D : g.b);
  const double xs = (W - Cs) / 2;
  const double hCol = g.hB == 0 && g.hC == 0 ? 400 : 3 * std::max(g.hB, g.hC);
  auto vertical = [&](double x, const ACHAR* nome) {
    adicionaLinha(pt(Ox + x, Y), pt(Ox + x, Y + hCol), nome);
  };
  vertical(xs, L"PERFIL");
  vertical(xs + Cs, L"PERFIL");
  if (g.k != kPerfilBarraRedonda) {
    // The web's faces of an I, the walls of the other kinds, behind the outline.
    const double iw = g.perfilI ? (g.b - g.tw) / 2 : g.t;
    vertical(xs + iw, L"L-HIDDEN");
    vertical(xs + Cs - iw, L"L-HIDDEN");
  }
  if (g.perfilI) vertical(xs + Cs / 2, L"EIXO");
  if (g.k == kPerfilCantoneira || g.k == kPerfilCantLaminada) {
    vertical(xs + g.H, L"PERFIL");
    vertical(xs + Cs - g.H, L"PERFIL");
  }

  if (g.hC != 0) {
    const double uC = g.hB == 0 ? (W - SW) / 2 : pB - g.tB / 2;
    const double vC = g.redondo ? (lC - e) / 3 : (uC - e) / 3;
    const AcGePoint3d ponta(Ox + W - vC, Oy + e + (g.hC - e) / 3 + g.tA / 2, 0);
    rotulo(L"CH-C", estiloTexto(L"REGUA100"), idEstiloChamada, escala, ponta, 1, 1);
  }
}
