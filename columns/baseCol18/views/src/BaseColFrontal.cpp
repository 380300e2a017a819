// The front elevation of the base: plate A edge-on, the plates B face-on, the plates C across
// the view, a stub of the column and the labels of the plates. At a picked column only the
// plates are drawn, on the column's layer.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BaseColViews.h"
#include "KvObjects18/drawing/KvAppend.h"

using namespace basecolviews;

namespace {

AcGePoint3d pt(double x, double y) { return AcGePoint3d(x, y, 0); }

}  // namespace

// Distances run from the left edge at Ox or back from the right edge at Ox + L, and heights of the
// plates B and C run from Y, the top face of plate A. Most plates are cut while still in memory
// and then added; the round column's B1 and B2 are the exception, appended first and cut
// afterwards.
void desenhaVistaFrontal(AcGePoint3d origem, AcDbObjectId /*idEstiloCota*/,
                         AcDbObjectId idEstiloChamada, double escala, int noPilar) {
  const Medidas g = calculaMedidas(dadosDesenho());
  // The edge distance; the settings reader falls back to 10 without the file.
  const double e = leBorda();
  const double Ox = origem.x, Oy = origem.y;
  const double W = g.W, L = g.L, SW = g.SW;
  const double meioC = g.hC != 0 ? g.tC / 2 : 0;
  // EL and ER reach from each edge to the centre line of the plate C there, so subtracting meioC
  // gives the column's face. With a = 30, a2 = 40 and tC = 10, EL is 75 and the face lies at 70;
  // on a side where the column is set near the edge, r replaces a + a2.
  const double EL = (g.m == 1 || g.m == 3 ? g.r : g.a + g.a2) + meioC;
  const double ER = (g.m == 2 || g.m == 3 ? g.r : g.a + g.a2) + meioC;
  const double Y = Oy + g.tA / 2;
  const ACHAR* camada = noPilar == 1 ? L"CHU-PILAR" : L"FAB-CHAPA";
  const KvObject::KvVistas E = KvObject::Esquerda;
  const double s45 = std::sin(kPi / 4);

  KvChapa* A = chapa(pt(Ox, Oy), E, W, g.tA, L, kPi / 2, 0);

  KvChapa *B = nullptr, *B1 = nullptr, *B2 = nullptr;
  double u = 0;
  if (g.hB != 0) {
    if (g.redondo) {
      // Plates beyond the column's edge cannot reach it: none drawn.
      if (alcancaPilarRedondo(g, u)) {
        B1 = chapa(pt(Ox, Y), E, g.hB, g.tB, u, 0, 0);
        B2 = chapa(pt(Ox + L - u, Y), E, g.hB, g.tB, u, 0, 0);
      }
    } else {
      B = chapa(pt(Ox, Y), E, g.hB, g.tB, L, 0, 0);
    }
  }

  auto fura = [&](KvObject* p, double z, int i) {
    basecolviews::fura(p, origem, g.tA, g.df, Oy + g.a1 + i * g.s, z);
  };
  if (g.cont == 1) {
    if (g.redondo) {
      furaChapaPilarRedondo(A, &origem);
    } else {
      // A row inside the column has to clear the gap r, the wall t and then the distance a: 5 + 10
      // + 40 gives 55.
      const double dentro = g.a + g.t + g.r;
      const double z1 = g.m == 2 || g.m == 3 ? dentro : g.a2;
      const double z2 = g.m == 1 || g.m == 3 ? dentro : g.a2;
      const int meio = g.perfilI && g.n % 2 == 1 ? (g.n - 1) / 2 : -1;
      for (int i = 0; i < g.n; ++i)
        if (!(i == meio && (g.m == 2 || g.m == 3))) fura(A, z1, i);
      for (int i = 0; i < g.n; ++i)
        if (!(i == meio && (g.m == 1 || g.m == 3))) fura(A, L - z2, i);
    }
    if (!g.redondo && B != nullptr) {
      if (g.m == 0 || g.m == 2)
        corta(B, pt(Ox, Y + e), pt(Ox + EL - meioC - e, Y + g.hB), pt(Ox, Y + g.hB));
      if (g.m == 0 || g.m == 1)
        corta(B, pt(Ox + L, Y + e), pt(Ox + L - ER + meioC + e, Y + g.hB), pt(Ox + L, Y + g.hB));
    }
  } else {
    // The copy must be taken before any hole is made, so that each stub carries only its own row.
    KvChapa* A2 = new KvChapa(A, 1);
    for (int i = 0; i < g.n; ++i) fura(A, g.a2, i);
    for (int i = 0; i < g.n; ++i) fura(A2, L - g.a2, i);
    // The third point of a cut marks the side that is removed: here A2 keeps the left l1 of the
    // plate, and below A keeps the right l1.
    corta(A2, pt(Ox + g.l1, Oy - g.tA), pt(Ox + g.l1, Oy + 2 * g.tA), pt(Ox + g.l1 + 1, Oy + 1));
    adiciona(A2, camada);
    corta(A, pt(Ox + L - g.l1, Oy - g.tA), pt(Ox + L - g.l1, Oy + 2 * g.tA),
          pt(Ox + L - g.l1 - 1, Oy + 1));
    if (noPilar == 0) {
      if (g.perfilI) {
        const double gg = std::max((L - g.H) / 2 + g.t, g.l1);
        adicionaLinha(pt(Ox + gg, Y), pt(Ox + L - gg, Y), L"PERFIL");
      } else {
        const double gg = (L - g.D) / 2;
        const double g2 = gg + (g.k == kPerfilU ? g.b : g.H);
        // The wall line shows only where the stub does not already cover it. With L = 400, D =
        // 200, b = 60 and l1 = 120, a U spans 100 to 160 and is drawn from 120 to 160, mirrored on
        // the right.
        if (g.l1 < g2) {
          const double x = std::max(gg, g.l1);
          adicionaLinha(pt(Ox + x, Y), pt(Ox + g2, Y), L"PERFIL");
          adicionaLinha(pt(Ox + L - x, Y), pt(Ox + L - g2, Y), L"PERFIL");
        }
      }
    }
  }

  // The plates B of a round column are cut once in the drawing.
  if (B1 != nullptr && append(B1) == 0) {
    // A plate that append refused still belongs to this function, and the null keeps the cuts
    // below from touching it.
    delete B1;
    B1 = nullptr;
  }
  if (B2 != nullptr && append(B2) == 0) {
    delete B2;
    B2 = nullptr;
  }
  if (B1 != nullptr) {
    corta(B1, pt(Ox, Y + e), pt(Ox + u - e, Y + g.hB), pt(Ox, Y + g.hB));
    corta(B1, pt(Ox + u - g.r, Y), pt(Ox + u, Y + g.r), pt(Ox + u, Y));
  }
  if (B2 != nullptr) {
    corta(B2, pt(Ox + L, Y + e), pt(Ox + L - u + e, Y + g.hB), pt(Ox + L, Y + g.hB));
    corta(B2, pt(Ox + L - u + g.r, Y), pt(Ox + L - u, Y + g.r), pt(Ox + L - u, Y));
  }

  // Only a continuous base with q == 0 keeps B in one piece. Otherwise the copy becomes the left
  // piece and B itself the right one, so the copy has to be made before B is cut.
  if (B != nullptr && !(g.cont == 1 && g.q == 0)) {
    const double cB = g.q != 0 ? g.a + g.a2 : g.l1;
    if (g.m == 0 || g.m == 2) {
      KvChapa* esq = new KvChapa(B, 0);
      corta(esq, pt(Ox + cB, Oy), pt(Ox + cB, Oy + g.tA + g.hB), pt(Ox + cB + 1, Y + 1));
      // The corner clips stand on the mid-plane of plate A, as the pieces are laid out.
      if (g.q != 0) corta(esq, pt(Ox + cB - g.r, Oy), pt(Ox + cB, Oy + g.r), pt(Ox + cB, Oy));
      corta(esq, pt(Ox, Y + e), pt(Ox + EL - meioC - e, Y + g.hB), pt(Ox, Y + g.hB));
      adiciona(esq, camada);
    }
    if (g.m == 0 || g.m == 1) {
      corta(B, pt(Ox + L - cB, Oy), pt(Ox + L - cB, Oy + g.tA + g.hB), pt(Ox + L - cB - 1, Y + 1));
      corta(B, pt(Ox + L, Y + e), pt(Ox + L - ER + meioC + e, Y + g.hB), pt(Ox + L, Y + g.hB));
      if (g.q != 0)
        corta(B, pt(Ox + L - cB + g.r, Oy), pt(Ox + L - cB, Oy + g.r), pt(Ox + L - cB, Oy));
    } else {
      // No right piece is wanted for this m, and B has not been appended yet, so it is simply
      // freed.
      delete B;
      B = nullptr;
    }
  }
  if (B != nullptr && append(B) == 0) {
    delete B;
    B = nullptr;
  }

  // V is how far a plate C projects from the column. On the diagonal, W = 400, SW = 200 and tC =
  // 10 give 282.8 - 100 - 5 = 177.8; between two full plates B with tB = 10 it is (400 - 200 - 20)
  // / 2 = 90.
  double V = 0;
  if (g.hC != 0) {
    if (g.redondo && g.m != 0)
      V = (W - SW) / 2;
    else if (g.redondo)
      V = std::hypot(W, W) / 2 - SW / 2 - g.tC / 2;
    else if (g.q == 0 && g.hB > 0)
      V = (W - SW - 2 * g.tB) / 2;
    else
      V = (W - SW) / 2;
    if (g.redondo && g.m != 0) {
      adiciona(chapa(pt(Ox + L / 2, Y), KvObject::Secao, g.hC, g.tC, V, 0, 0), camada);
    } else if (g.redondo) {
      // These plates stand at 45 degrees to the view, so their horizontal lengths, the chamfer's
      // included, shrink by s45 while heights stay true.
      KvChapa* C1 = chapa(pt(Ox + L / 2 - s45 * g.D / 2, Y), E, V, g.tC, g.hC, kPi / 4, kPi / 2);
      corta(C1, pt(Ox, Y + e), pt(Ox + s45 * V - s45 * e, Y + g.hC), pt(Ox, Y + g.hC));
      adiciona(C1, camada);
      KvChapa* C2 =
          chapa(pt(Ox + L - g.tC / 2, Y), KvObject::Direita, V, g.tC, g.hC, kPi / 4, kPi / 2);
      corta(C2, pt(Ox + L, Y + e), pt(Ox + L - s45 * V + s45 * e, Y + g.hC), pt(Ox + L, Y + g.hC));
      adiciona(C2, camada);
    } else {
      adiciona(chapa(pt(Ox + EL, Y), KvObject::Secao, g.hC, g.tC, V, 0, 0), camada);
      adiciona(chapa(pt(Ox + L - ER, Y), KvObject::Secao, g.hC, g.tC, V, 0, 0), camada);
    }
  }

  adiciona(A, camada);
  for (KvChapa* placa : {B1, B2, B}) fecha(placa, camada);

  if (noPilar == 1) return;

  const double Cw = g.perfilI ? g.H : g.D;
  // For the other profiles this is the same face as EL - meioC, so the stub meets the plates.
  const double xc = g.redondo ? L / 2 - Cw / 2 : (g.m == 1 || g.m == 3 ? g.r : g.a + g.a2);
  const double hCol = g.hB == 0 && g.hC == 0 ? 400 : 3 * std::max(g.hB, g.hC);
  auto vertical = [&](double x, const ACHAR* nome) {
    adicionaLinha(pt(Ox + x, Y), pt(Ox + x, Y + hCol), nome);
  };
  vertical(xc, L"PERFIL");
  vertical(xc + Cw, L"PERFIL");
  if (g.k != kPerfilBarraRedonda) {
    const ACHAR* interna = g.perfilI ? L"PERFIL" : L"L-HIDDEN";
    vertical(xc + g.t, interna);
    vertical(xc + Cw - g.t, interna);
  }
  // Each half of the built-up column ends p from its own outer face; when 2p equals Cw the two
  // lines coincide.
  if (g.k == kPerfilU || g.k == kPerfilCantoneira || g.k == kPerfilCantLaminada) {
    const double p = g.k == kPerfilU ? g.b : g.H;
    vertical(xc + p, L"PERFIL");
    vertical(xc + Cw - p, L"PERFIL");
  }

  const AcDbObjectId estilo = estiloTexto(L"REGUA100");
  const double xA = g.cont == 1 ? L / 3 : g.l1 - 20;
  rotulo(L"CH-A", estilo, idEstiloChamada, escala, pt(Ox + xA, Oy - g.tA / 2), 1, -1);

  const bool semB = g.redondo && g.m == 0 && g.hC != 0;
  const bool temB = g.redondo ? u > 0 : true;
  if (g.hB != 0 && !semB && temB && g.m != 3) {
    // Two thirds along both directions puts the tip exactly on the chamfer, which climbs from
    // height e at the edge to hB at e short of the column. With e = 10 and hB = 160 the tip is 110
    // above plate A.
    const double yB = Oy + g.tA / 2 + e + (g.hB - e) * 2 / 3;
    if (g.m == 2) {
      const double x = Ox + (EL - meioC - e) * 2 / 3;
      rotulo(L"CH-B", estilo, idEstiloChamada, escala, pt(x, yB), -1, 1);
    } else {
      const double cR = g.redondo ? u : ER - meioC;
      rotulo(L"CH-B", estilo, idEstiloChamada, escala, pt(Ox + L - (cR - e) * 2 / 3, yB), 1, 1);
    }
  }
  if (g.redondo && g.m == 0 && g.hC != 0) {
    const AcGePoint3d ponta(Ox + L - s45 * (V - e) * 2 / 3, Oy + g.tA / 2 + e + (g.hC - e) * 2 / 3,
                            0);
    rotulo(L"CH-C", estilo, idEstiloChamada, escala, ponta, 1, 1);
  }
}
