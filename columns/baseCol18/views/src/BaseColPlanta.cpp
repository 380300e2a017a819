// The plan of the base: plate A face-on with its anchor-bolt holes, the plates B edge-on, the
// plates C and the column cut just above the plate, the axis lines of the bolts, the spacing
// dimensions and the label of plate A; and the hole pattern of a plate under a round column.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BaseColViews.h"
#include "KvObjects18/members/KvBarraRedonda.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "db/AcDbDimension.h"

using namespace basecolviews;

namespace {

constexpr const ACHAR* kChapa = L"FAB-CHAPA";
constexpr const ACHAR* kEixo = L"EIXO";

AcGePoint3d pt(double x, double y) { return AcGePoint3d(x, y, 0); }

// linha is a point the dimension line passes through. The null text makes the dimension show its
// measured length.
void cota(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& linha,
          AcDbObjectId estilo) {
  adiciona(new AcDbAlignedDimension(p1, p2, linha, nullptr, estilo), nullptr);
}

// The members of the column section, all of length 1 seen in section.
void desenhaSecao(const Medidas& g, double Xc, double Yc, double Oy) {
  const KvObject::KvVistas S = KvObject::Secao;
  // Lower side of a section centred across the plate: W = 300 and b = 200 put it 50 above Oy.
  const double Y0 = Oy + (g.W - g.b) / 2;
  std::vector<KvObject*> membros;
  auto u = [&](AcGePoint3d p, double ang) {
    membros.push_back(
        new KvUDobrado(p, S, g.H, g.b, g.b, g.t, kPi / 2, kPi / 2, kPi / 2, 1, ang, 0, 0));
  };
  auto cd = [&](AcGePoint3d p, double ang) {
    membros.push_back(new KvCantoneiraDobrada(p, S, g.H, g.H, g.t, g.t, kPi / 2, 1, ang, 0, 0));
  };
  auto cl = [&](AcGePoint3d p, double ang) {
    membros.push_back(new KvCantLaminada(p, S, g.H, g.H, g.t, 0, 0, g.t, ang, 0, 1, 1, 1));
  };
  switch (g.k) {
    case kPerfilU:
      u(pt(Xc - g.D / 2 + g.b / 3, Yc), 0);
      u(pt(Xc + g.D / 2 - g.b / 3, Yc), kPi);
      break;
    case kPerfilISoldado: {
      AcGePoint3d p = pt(Xc, Yc);
      membros.push_back(new KvISoldado(p, S, g.H, g.b, g.b, g.tw, g.t, 1, -kPi / 2, 0, 0));
      break;
    }
    case kPerfilCantoneira:
      cd(pt(Xc - g.D / 2 + g.H / 3, Y0 + g.b - g.H / 3), 0);
      cd(pt(Xc - g.D / 2 + g.H / 3, Y0 + g.H / 3), kPi / 2);
      cd(pt(Xc + g.D / 2 - g.H / 3, Y0 + g.b - g.H / 3), -kPi / 2);
      cd(pt(Xc + g.D / 2 - g.H / 3, Y0 + g.H / 3), kPi);
      break;
    case kPerfilCantLaminada:
      // Rolled angles are placed by a point on the D by b outline, H away from a corner: at angle
      // 0 on the left side, H below the top; at a quarter turn on the lower side, H from the left.
      // Position and angle must change together.
      cl(pt(Xc - g.D / 2, Y0 + g.b - g.H), 0);
      cl(pt(Xc - g.D / 2 + g.H, Y0), kPi / 2);
      cl(pt(Xc + g.D / 2 - g.H, Y0 + g.b), -kPi / 2);
      cl(pt(Xc + g.D / 2, Y0 + g.H), kPi);
      break;
    case kPerfilILaminado: {
      AcGePoint3d p = pt(Xc, Yc);
      membros.push_back(new KvILaminadoUSA(p, S, g.H, g.b, g.t, g.t + g.tw, 0, std::min(g.tw, g.t),
                                           0, g.tw, kPi / 2, 0, 1, 1, 1,
                                           KvILaminadoUSA::kRoundToes));
      break;
    }
    case kPerfilBarraRedonda: {
      AcGePoint3d p = pt(Xc, Yc);
      membros.push_back(new KvBarraRedonda(p, S, g.D, 1, 0));
      break;
    }
    case kPerfilTubo: {
      AcGePoint3d p = pt(Xc, Yc);
      membros.push_back(new KvTubo(p, S, g.D, g.D - 2 * g.t, 0, 1));
      break;
    }
    default:
      break;
  }
  for (KvObject* membro : membros) adiciona(membro, L"PERFIL");
}

}  // namespace

// Measures the plate itself but takes the bolt count, spacing and edge distances from the drawing
// record. With m other than 0 it drills two rows of n holes, a2 from each end; with m equal to 0,
// n holes along each of the four sides. The plate must still be open: desenhaPlantaBase calls this
// before adiciona.
void furaChapaPilarRedondo(KvChapa* chapa, AcGePoint3d* origem) {
  if (chapa == nullptr || origem == nullptr) return;
  const Medidas g = calculaMedidas(dadosDesenho());
  double Lp = 0;
  chapa->Comprimento(Lp);
  double Wp = 0;
  chapa->largura(Wp);
  const AcGePoint3d& O = *origem;
  if (g.m != 0) {
    // Centres the row on the width: Wp = 400, n = 3 and s = 100 give V = 100 and holes at 100, 200
    // and 300.
    const double V = (Wp - (g.n - 1) * g.s) / 2;
    for (int j = 0; j < g.n; ++j) {
      fura(chapa, O, g.tA, g.df, O.y + V + j * g.s, g.a2);
      fura(chapa, O, g.tA, g.df, O.y + V + j * g.s, Lp - g.a2);
    }
  } else {
    // The length also serves as the width here, in V and in the upper row at Lp - a1, which holds
    // because calculaMedidas makes the plate square (L = W) under a round column when m is 0.
    const double V = (Lp - (g.n - 1) * g.s) / 2;
    for (int j = 0; j < g.n; ++j) {
      fura(chapa, O, g.tA, g.df, O.y + V + j * g.s, g.a1);
      fura(chapa, O, g.tA, g.df, O.y + V + j * g.s, Lp - g.a1);
      fura(chapa, O, g.tA, g.df, O.y + g.a1, V + j * g.s);
      fura(chapa, O, g.tA, g.df, O.y + Lp - g.a1, V + j * g.s);
    }
  }
}

// Plates A and B are built first and stay out of the drawing while they are drilled and cut.
// adiciona comes last for each, because it closes the entity, or deletes it if refused, and the
// pointer must not be used afterwards.
void desenhaPlantaBase(AcGePoint3d origem, AcDbObjectId idEstiloCota, AcDbObjectId idEstiloChamada,
                       double escala) {
  const Medidas g = calculaMedidas(dadosDesenho());
  const double Ox = origem.x, Oy = origem.y;
  const double W = g.W, L = g.L;
  const KvObject::KvVistas E = KvObject::Esquerda;

  const double Xc = g.redondo ? Ox + L / 2 : Ox + g.PL + g.DP / 2;
  const double Yc = Oy + W / 2;
  // Distances of the bolt rows from the left and right ends. Where the bolts are inside the column
  // the row lies past the projection r, the thickness t and the distance a: r = 15, a = 50 and t =
  // 10 give 75.
  double zL = g.a2, zR = g.a2;
  if (g.cont != 0) {
    if (g.m == 1 || g.m == 3) zL = g.r + g.a + g.t;
    if (g.m == 2 || g.m == 3) zR = g.r + g.a + g.t;
  }
  // With an odd number of bolts the web of an I stands where the middle bolt would be on an
  // end whose bolts are inside the column.
  const int meio = g.perfilI && g.n % 2 == 1 ? (g.n - 1) / 2 : -1;
  const bool semMeioDir = meio >= 0 && (g.m == 2 || g.m == 3);
  const bool semMeioEsq = meio >= 0 && (g.m == 1 || g.m == 3);
  // Width of a plate C, from the edge of plate A to the column. At the corners of a round base it
  // runs along the diagonal: W = 400, SW = 200 and tC = 10 give 282.8 - 100 - 5 = 177.8. Where
  // plates B line the column it stops at their outer faces: W = 300, SW = 200 and tB = 10 give 40
  // instead of 50.
  double wC = (W - g.SW) / 2;
  if (g.redondo && g.m == 0)
    wC = W * std::sqrt(2.0) / 2 - g.SW / 2 - g.tC / 2;
  else if (!g.redondo && g.q == 0 && g.hB > 0)
    wC = (W - g.SW - 2 * g.tB) / 2;
  const double cL = g.PL + g.tC / 2, cR = g.PR + g.tC / 2;
  // For a column that is not round the last bolt ends a1 from the upper edge: a1 = 50, n = 3 and s
  // = 100 give 50, 150 and 250 on a plate 300 wide.
  auto y = [&](int i) { return Oy + g.a1 + i * g.s; };

  KvChapa* A = chapa(pt(Ox, Oy), E, W, g.tA, L, 0, 0);

  std::vector<KvChapa*> B;
  double yB = 0;
  if (g.hB > 0) {
    if (g.redondo) {
      double u = 0;
      yB = W / 2 - g.s / 2;
      // Plates that would stand beyond the column's edge cannot reach it: none drawn.
      if (alcancaPilarRedondo(g, u)) {
        B.push_back(chapa(pt(Ox, Oy + yB), E, g.hB, g.tB, u, kPi / 2, 0));
        B.push_back(chapa(pt(Ox, Oy + W - yB), E, g.hB, g.tB, u, kPi / 2, 0));
        B.push_back(chapa(pt(Ox + L, Oy + yB), E, g.hB, g.tB, u, kPi / 2, kPi));
        B.push_back(chapa(pt(Ox + L, Oy + W - yB), E, g.hB, g.tB, u, kPi / 2, kPi));
      }
    } else {
      // The centre line is half a thickness outside the column's side, so the plate lies against
      // it.
      yB = (W - g.SW) / 2 - g.tB / 2;
      B.push_back(chapa(pt(Ox, Oy + yB), E, g.hB, g.tB, L, kPi / 2, 0));
      B.push_back(chapa(pt(Ox, Oy + W - yB), E, g.hB, g.tB, L, kPi / 2, 0));
    }
  }

  desenhaSecao(g, Xc, Yc, Oy);

  if (g.cont != 0 && g.redondo) {
    furaChapaPilarRedondo(A, &origem);
    const double V = (W - (g.n - 1) * g.s) / 2;
    for (int i = 0; i < g.n; ++i) {
      const double c = V + i * g.s;
      if (g.m == 0) {
        adicionaLinha(pt(Ox + g.a1, Oy + c), pt(Ox + L - g.a1, Oy + c), kEixo);
        adicionaLinha(pt(Ox + c, Oy + g.a1), pt(Ox + c, Oy + W - g.a1), kEixo);
      } else {
        adicionaLinha(pt(Ox + g.a2, Oy + c), pt(Ox + L - g.a2, Oy + c), kEixo);
      }
    }
  } else if (g.cont != 0) {
    for (int i = 0; i < g.n; ++i) {
      if (!(semMeioDir && i == meio)) fura(A, origem, g.tA, g.df, y(i), zR);
      // The middle axis line is dropped only when both ends lack that bolt; with m = 1 or 2 one
      // end still has it.
      if (!(g.m == 3 && semMeioEsq && i == meio))
        adicionaLinha(pt(Ox + zL, y(i)), pt(Ox + L - zR, y(i)), kEixo);
    }
    for (int i = 0; i < g.n; ++i)
      if (!(semMeioEsq && i == meio)) fura(A, origem, g.tA, g.df, y(i), L - zL);
  } else {
    // The copy is taken before any hole is drilled, so that each piece gets only its own row: A2
    // becomes the right piece and A the left. With L = 600 and l1 = 200, A keeps 0 to 200 and A2
    // keeps 400 to 600.
    KvChapa* A2 = new KvChapa(A, 1);
    for (int i = 0; i < g.n; ++i) {
      fura(A2, origem, g.tA, g.df, y(i), g.a2);
      adicionaLinha(pt(Ox + g.a2, y(i)), pt(Ox + L - g.a2, y(i)), kEixo);
    }
    for (int i = 0; i < g.n; ++i) fura(A, origem, g.tA, g.df, y(i), L - g.a2);
    corta(A2, pt(Ox + L - g.l1, Oy), pt(Ox + L - g.l1, Oy + W), pt(Ox + L - g.l1 - 1, Oy + 1));
    adiciona(A2, kChapa);
    corta(A, pt(Ox + g.l1, Oy), pt(Ox + g.l1, Oy + W), pt(Ox + g.l1 + 1, Oy + 1));
    // Only the two full-length plates beside the column are split like plate A. Those of a round
    // column already stop at it, and with q other than 0 the plates are discarded below. Here the
    // copy keeps the left piece and the original the right.
    if (g.hB != 0 && g.q == 0 && B.size() == 2) {
      const double lado[2] = {Oy + yB, Oy + W - yB};
      for (int j = 0; j < 2; ++j) {
        KvChapa* copia = new KvChapa(B[j], 0);
        corta(copia, pt(Ox + g.l1, Oy), pt(Ox + g.l1, Oy + W), pt(Ox + g.l1 + 1, lado[j]));
        adiciona(copia, kChapa);
        corta(B[j], pt(Ox + L - g.l1, Oy), pt(Ox + L - g.l1, Oy + W),
              pt(Ox + L - g.l1 - 1, lado[j]));
      }
    }
  }

  adiciona(A, kChapa);

  if (g.redondo || g.q == 0) {
    for (KvChapa* placa : B) adiciona(placa, kChapa);
  } else {
    // These plates never entered the drawing, so they are still owned here and must be freed.
    // Short plates over the projections take their place.
    for (KvChapa* placa : B) delete placa;
    if (g.hB != 0) {
      const double c = g.a + g.a2;
      const double yl = (W - g.SW) / 2 + g.tB / 2;
      std::vector<double> xs;
      // Short plates stand only at ends whose bolts are outside the column: both for m = 0, the
      // left for m = 2, the right for m = 1.
      if (g.m == 0 || g.m == 2) xs.push_back(Ox);
      if (g.m == 0 || g.m == 1) xs.push_back(Ox + L - c);
      for (double x : xs) {
        if (g.q == 1 || g.q == 3)
          adiciona(chapa(pt(x, Oy + W / 2), KvObject::Secao, c, g.tB, g.hB, -kPi / 2, 0), kChapa);
        if (g.q == 2 || g.q == 3) {
          adiciona(chapa(pt(x, Oy + yl), KvObject::Secao, c, g.tB, g.hB, -kPi / 2, 0), kChapa);
          adiciona(chapa(pt(x, Oy + W - yl), KvObject::Secao, c, g.tB, g.hB, -kPi / 2, 0), kChapa);
        }
      }
    }
  }

  if (g.hC != 0) {
    auto c = [&](AcGePoint3d p, double angS, double angV) {
      adiciona(chapa(p, KvObject::Secao, wC, g.tC, g.hC, angS, angV), kChapa);
    };
    if (g.redondo && g.m != 0) {
      c(pt(Ox + L / 2, Oy), 0, 0);
      c(pt(Ox + L / 2, Oy + W), kPi, 0);
    } else if (g.redondo) {
      const double h = g.tC / 2;
      // Moves the start tC/2 from the corner along the diagonal, where the square end of a plate
      // at 45 degrees touches both edges. This is the tC/2 taken off wC, so the far end still
      // meets the column: 5 + 177.8 = 282.8 - 100.
      auto v = [&](double x, double yy, double phi) {
        return pt(x + h * std::cos(phi), yy + h * std::sin(phi));
      };
      c(v(Ox, Oy, kPi / 4), 0, -kPi / 4);
      c(v(Ox + L, Oy, 3 * kPi / 4), 0, kPi / 4);
      c(v(Ox, Oy + W, -kPi / 4), 0, -3 * kPi / 4);
      c(v(Ox + L, Oy + W, -3 * kPi / 4), 0, 3 * kPi / 4);
    } else {
      c(pt(Ox + cL, Oy + W - wC), 0, 0);
      c(pt(Ox + L - cR, Oy + W - wC), 0, 0);
      c(pt(Ox + cL, Oy), 0, 0);
      c(pt(Ox + L - cR, Oy), 0, 0);
    }
  }

  const double V = (W - (g.n - 1) * g.s) / 2;
  if (g.redondo && g.m != 0) {
    adicionaLinha(pt(Ox + g.a2, Oy + V), pt(Ox + g.a2, Oy + W - V), kEixo);
    adicionaLinha(pt(Ox + L - g.a2, Oy + V), pt(Ox + L - g.a2, Oy + W - V), kEixo);
  } else if (g.redondo) {
    const double Vl = (L - (g.n - 1) * g.s) / 2, K = (g.n - 1) * g.s;
    adicionaLinha(pt(Ox + g.a1, Oy + Vl), pt(Ox + g.a1, Oy + Vl + K), kEixo);
    adicionaLinha(pt(Ox + L - g.a1, Oy + Vl), pt(Ox + L - g.a1, Oy + Vl + K), kEixo);
    adicionaLinha(pt(Ox + Vl, Oy + g.a1), pt(Ox + L - Vl, Oy + g.a1), kEixo);
    adicionaLinha(pt(Ox + Vl, Oy + W - g.a1), pt(Ox + L - Vl, Oy + W - g.a1), kEixo);
  } else {
    adicionaLinha(pt(Ox + zL, Oy + g.a1), pt(Ox + zL, Oy + W - g.a1), kEixo);
    adicionaLinha(pt(Ox + L - zR, Oy + g.a1), pt(Ox + L - zR, Oy + W - g.a1), kEixo);
  }

  const AcDbObjectId estiloRotulo = estiloTexto(L"REGUA80");

  const double d = 7 * escala;
  if (g.redondo) {
    for (int j = 1; j < g.n; ++j) {
      const double ya = V + (j - 1) * g.s, yb = V + j * g.s;
      if (g.m == 0) {
        cota(pt(Ox + g.a1, Oy + ya), pt(Ox + g.a1, Oy + yb), pt(Ox - d, Oy + ya), idEstiloCota);
        cota(pt(Ox + ya, Oy + g.a1), pt(Ox + yb, Oy + g.a1), pt(Ox + ya, Oy - d), idEstiloCota);
      } else {
        cota(pt(Ox + g.a2, Oy + ya), pt(Ox + g.a2, Oy + yb), pt(Ox - d, Oy + ya), idEstiloCota);
      }
    }
    if (g.m != 0)
      cota(pt(Ox + g.a2, Oy + g.a1), pt(Ox + L - g.a2, Oy + g.a1), pt(Ox, Oy - d), idEstiloCota);
  } else {
    const bool juntaMeio = g.m == 3 && semMeioEsq;
    for (int j = 1; j < g.n; ++j) {
      if (juntaMeio && j == meio) continue;
      // Where both ends lack the middle bolt, its two spacings merge into one dimension: n = 5
      // gives 0 to 1, 1 to 3 and 3 to 4.
      const int de = juntaMeio && j == meio + 1 ? meio - 1 : j - 1;
      cota(pt(Ox + zL, y(de)), pt(Ox + zL, y(j)), pt(Ox - d, y(de)), idEstiloCota);
    }
    cota(pt(Ox + zL, Oy + g.a1), pt(Ox + L - zR, Oy + g.a1), pt(Ox, Oy - d), idEstiloCota);
  }

  // The leader points to the upper right corner, but to the middle of the right edge for a round
  // column with m = 0.
  const double y0 = g.redondo && g.m == 0 ? W / 2 : 0;
  rotulo(L"CH-A", estiloRotulo, idEstiloChamada, escala, pt(Ox + L, Oy - y0 + W), 1, 1);
}
