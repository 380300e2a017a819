// The fabrication details of the stiffeners: plate B along the base plate and plate C across
// it, each face-on with its chamfer and its corner cut-out, its dimensions, the thickness label,
// the title with the count to make, and its row in the bill of materials.
#include <cmath>

#include "BaseColDetalhes.h"
#include "KvObjects18/drawing/KvAppend.h"

using namespace basecoldetalhes;

namespace {

// The outer top corner cut so that the tip at the left keeps bd and the top edge bd.
void chanfra(KvObject* placa, double Px, double Py, double comprimento, double altura, double bd) {
  // The third point is the corner that falls away. With a length of 200, a height of 150 and bd =
  // 10, the cut runs from (0, 10) to (190, 150), leaving a tip 10 high and a top edge 10 long.
  basecolviews::corta(placa, pt(Px, Py + bd), pt(Px + comprimento - bd, Py + altura),
                      pt(Px, Py + altura));
}

// The R by R corner at the lower end of a plate that ends at Px + comprimento.
void recorta(KvObject* placa, double Px, double Py, double comprimento, double R) {
  // With a length of 200 and R = 15, the cut runs from (185, 0) to (200, 15).
  basecolviews::corta(placa, pt(Px + comprimento - R, Py), pt(Px + comprimento, Py + R),
                      pt(Px + comprimento, Py));
}

// Adds the plate on "FAB-CHAPA" and lists it; false when the drawing refuses it.
bool adicionaPlaca(KvChapa* placa, int quantidade, double h, double t, double comprimento,
                   double Px, double Py, double escala, const ACHAR* marca, bool jaNoDesenho) {
  // jaNoDesenho is for a caller that has appended the plate itself, since a second append must not
  // happen. Either way this function takes the plate over, freeing it on refusal and closing it
  // otherwise, so the caller may not use the pointer afterwards.
  if (!jaNoDesenho && append(placa) == 0) {
    delete placa;
    return false;
  }
  const double peso = placa->getPeso(), area = placa->getAreaPintura();
  basecolviews::fecha(placa, L"FAB-CHAPA");
  listaSeConectada(quantidade, h, t, comprimento, peso, area, Px + comprimento, Py, L"Nervuras",
                   escala, marca);
  return true;
}

// Width of the column across plate A.
double larguraPilar(const VALORES& v) {
  // A U is measured by base_h and a round column by its diameter; the others use base_b.
  if (v.tipo_perfil == kPerfilU) return v.base_h;
  return ehRedondo(v.tipo_perfil) ? v.base_d : v.base_b;
}

}  // namespace

// Four cases share the drawing: a round column gives four pieces that end on its curve, g.q other
// than 0 gives short pieces of length o, g.cont at 1 a single full-length plate, and the rest
// halves of length l1. The count and length set in each case feed the list row and the title.
void detalheChapasB(AcGePoint3d origem, AcDbObjectId idEstiloCota, AcDbObjectId idEstiloChamada,
                    double escala, const ACHAR* textoMarca) {
  const VALORES& v = dadosDesenho();
  const basecolviews::Medidas g = basecolviews::calculaMedidas(v);
  const double bd = leBordaRecorte().borda;
  const double s = escala, Px = origem.x, Py = origem.y;
  // Without plates C, told by hC at 0, their thickness counts as 0, so the terms in tC below
  // vanish.
  const double hB = g.hB, tB = g.tB, tC = g.hC != 0 ? g.tC : 0, LA = g.L, R = g.r, l1 = g.l1;
  const double o = g.a + g.a2;
  const double meioC = g.hC != 0 ? g.tC / 2 : 0;
  // Half of tC is added here and taken off again where the chamfers are cut: with o = 200 and tC =
  // 10, ge is 205 and ge - tC / 2 is 200. An end whose bolt row is inside the column uses R in
  // place of o.
  const double ge = (g.m == 1 || g.m == 3 ? R : o) + meioC;
  const double fd = (g.m == 2 || g.m == 3 ? R : o) + meioC;
  const AcDbObjectId e = idEstiloCota;
  const KvObject::KvVistas E = KvObject::Esquerda;

  int quantidade = 2;
  double comprimento = LA;
  if (g.redondo) {
    // A plate B beside the column's edge does not reach it: there is nothing to make.
    const double k = larguraPilar(v), m = g.s / 2 - tB / 2;
    // Keeps the square root below from going negative. Returning here leaves no plate, dimension
    // or title behind.
    if (!(k > 0) || std::fabs(m) > k / 2) return;
    const double l = LA / 2 - std::sqrt((k / 2) * (k / 2) - m * m);
    if (!(l > 0)) return;
    KvChapa* B = basecolviews::chapa(pt(Px, Py), E, hB, tB, l, 0, 0);
    // Here the plate enters the drawing before its cuts, so adicionaPlaca is told not to append it
    // again. If it is refused, the dimensions and the title are still drawn.
    if (append(B) == 0) {
      delete B;
    } else {
      chanfra(B, Px, Py, l, hB, bd);
      recorta(B, Px, Py, l, R);
      adicionaPlaca(B, 4, hB, tB, l, Px, Py, s, textoMarca, true);
    }
    quantidade = 4;
    comprimento = l;
    cotaRotacionada(kPi / 2, pt(Px, Py), pt(Px, Py + bd), pt(Px - 7 * s, Py), e);
    cotaRotacionada(kPi / 2, pt(Px + l, Py), pt(Px + l, Py + hB), pt(Px + l + 7 * s, Py), e);
    cotaRotacionada(0, pt(Px, Py), pt(Px + l, Py), pt(Px, Py - 7 * s), e);
    cotaRotacionada(0, pt(Px + l - bd, Py + hB), pt(Px + l, Py + hB), pt(Px + l, Py + hB + 7 * s),
                    e);
  } else {
    KvChapa* B = basecolviews::chapa(pt(Px, Py), E, hB, tB, LA, 0, 0);
    // The left end is chamfered when its bolt row is outside the column. A short piece with g.m at
    // 1 comes from the right side, so it takes its length from fd, which carries o in that case.
    if (g.m == 0 || g.m == 2)
      chanfra(B, Px, Py, ge - tC / 2, hB, bd);
    else if (g.m == 1 && g.q != 0)
      chanfra(B, Px, Py, fd - tC / 2, hB, bd);
    if (g.q != 0) {
      basecolviews::corta(B, pt(Px + o, Py), pt(Px + o, Py + hB), pt(Px + o + 1, Py + 1));
      recorta(B, Px, Py, o, R);
      comprimento = o;
      // Pieces on both sides count 2 * g.q; when g.m is 1 or 2 just one side has them. With g.q =
      // 2 that is 4, or 2 for one side.
      quantidade = 2 * g.q;
      if (g.m == 1 || g.m == 2) quantidade /= 2;
    } else if (g.cont == 1) {
      // Mirror of the left chamfer: with LA = 600, fd - tC / 2 = 200 and bd = 10, the top edge
      // ends at 410, while the left chamfer ends at 190.
      if (g.m == 0 || g.m == 1)
        basecolviews::corta(B, pt(Px + LA, Py + bd), pt(Px + LA - fd + tC / 2 + bd, Py + hB),
                            pt(Px + LA, Py + hB));
    } else {
      // The third point lies right of the cut, so the left half remains; two plates of two halves
      // make four pieces.
      basecolviews::corta(B, pt(Px + l1, Py), pt(Px + l1, Py + hB), pt(Px + l1 + 1, Py + 1));
      comprimento = l1;
      quantidade = 4;
    }
    adicionaPlaca(B, quantidade, hB, tB, comprimento, Px, Py, s, textoMarca, false);

    if (g.q != 0) {
      cotaAlinhada(pt(Px, Py), pt(Px + o, Py), pt(Px, Py - 7 * s), e);
      cotaAlinhada(pt(Px, Py), pt(Px, Py + bd), pt(Px - 7 * s, Py), e);
      cotaAlinhada(pt(Px + o, Py), pt(Px + o, Py + hB), pt(Px + o + 7 * s, Py), e);
    } else {
      const bool semEsq = g.m == 1 || g.m == 3;
      // xs and xt are the ends of the top edge, xe the right end of the plate, yl and ye the
      // heights of the left and right ends. An end without a chamfer keeps the full height hB.
      // They must follow the cuts above, or the dimensions would start off the outline.
      const double xs = semEsq ? 0 : ge - tC / 2 - bd, yl = semEsq ? hB : bd;
      double xe = l1, xt = l1, ye = hB;
      if (g.cont == 1) {
        xe = LA;
        if (g.m == 2 || g.m == 3) {
          xt = LA;
          ye = hB;
        } else {
          xt = LA - fd + tC / 2 + bd;
          ye = bd;
        }
      }
      const double h = kPi / 2;
      if (g.cont == 1 && (g.m == 0 || g.m == 1))
        cotaRotacionada(0, pt(Px + LA, Py + bd), pt(Px + xt, Py + hB), pt(Px + LA, Py + hB + 7 * s),
                        e);
      if (g.m == 0 || g.m == 2)
        cotaRotacionada(0, pt(Px, Py + bd), pt(Px + xs, Py + hB), pt(Px, Py + hB + 7 * s), e);
      if (g.m == 3)
        cotaRotacionada(h, pt(Px + xt, Py + hB), pt(Px + xe, Py), pt(Px + xe + 7 * s, Py), e);
      // With g.m at 3 neither end is chamfered, so the top edge measured last already gives the
      // full length.
      if (g.m != 3)
        cotaRotacionada(0, pt(Px, Py + yl), pt(Px + xe, Py + ye), pt(Px, Py + hB + 12 * s), e);
      if (g.m == 1) {
        cotaAlinhada(pt(Px + xe, Py), pt(Px + xe, Py + bd), pt(Px + xe + 7 * s, Py), e);
        cotaRotacionada(h, pt(Px, Py + hB), pt(Px, Py), pt(Px - 7 * s, Py), e);
      }
      if (g.m == 0 || g.m == 2) {
        cotaAlinhada(pt(Px, Py), pt(Px, Py + bd), pt(Px - 7 * s, Py), e);
        cotaRotacionada(h, pt(Px + xt, Py + hB), pt(Px + xe, Py), pt(Px + xe + 7 * s, Py), e);
      }
      cotaAlinhada(pt(Px + xs, Py + hB), pt(Px + xt, Py + hB), pt(Px + ge, Py + hB + 7 * s), e);
    }
  }

  // The thickness label: on the chamfer of a plate that has one at the left, else under it.
  const double H = bd + 2 * (hB - bd) / 3;
  const bool sobChapa = !g.redondo && g.q == 0;
  double G = LA / 3;
  if (g.redondo)
    G = 2 * (comprimento - bd) / 3;
  else if (g.q != 0)
    G = 2 * ((g.m == 2 ? ge : fd) - tC / 2 - bd) / 3;
  if (sobChapa) {
    adicionaTexto(textoRegua(rotuloEspessura(tB), 2 * s, AcDbMText::kMiddleLeft,
                             pt(Px + G + 9 * s, Py - 7 * s)));
    chamada({pt(Px + G, Py), pt(Px + G + 7 * s, Py - 7 * s), pt(Px + G + 8 * s, Py - 7 * s)},
            idEstiloChamada);
  } else {
    adicionaTexto(textoRegua(rotuloEspessura(tB), 2 * s, AcDbMText::kMiddleRight,
                             pt(Px + G - 9 * s, Py + H + 7 * s)));
    chamada({pt(Px + G, Py + H), pt(Px + G - 7 * s, Py + H + 7 * s),
             pt(Px + G - 8 * s, Py + H + 7 * s)},
            idEstiloChamada);
  }

  // The title clears the dimensions above the plate, which reach 12 * s; a short piece has none
  // above it, so its title sits lower.
  AcGePoint3d lugar = pt(Px + comprimento / 2, Py + hB + 24 * s);
  if (!g.redondo) {
    if (g.q != 0)
      lugar = pt(Px, Py + hB + 10 * s);
    else if (g.cont == 1)
      lugar = pt(Px + LA / 2, Py + hB + 24 * s);
    else
      lugar = pt(Px, Py + hB + 24 * s);
  }
  adicionaTexto(
      textoRegua(titulo(L'B', v.num_pec, quantidade), 3 * s, AcDbMText::kBottomCenter, lugar));
}

// One shape serves all columns; just the length and the count vary. Both bd and R come from the
// settings file here, while plate B takes its R from calculaMedidas.
void detalheChapasC(AcGePoint3d origem, AcDbObjectId idEstiloCota, AcDbObjectId idEstiloChamada,
                    double escala, const ACHAR* textoMarca) {
  const VALORES& v = dadosDesenho();
  const basecolviews::Medidas g = basecolviews::calculaMedidas(v);
  const BordaRecorte cfg = leBordaRecorte();
  const double bd = cfg.borda, R = cfg.recorte;
  const double s = escala, Px = origem.x, Py = origem.y;
  const double hC = g.hC, tC = g.tC, W = g.W, k = larguraPilar(v);
  // Space between column and plate edge: W = 500 and k = 300 leave 100.
  double l = (W - k) / 2;
  // Here the plate follows the diagonal. Stopping tC / 2 short lets its full thickness fit into
  // the square corner: W = 400, k = 200 and tC = 10 give 282.8 - 100 - 5 = 177.8. In the other
  // case plate B stands between column and plate C and takes tB off, so 100 becomes 90 for tB =
  // 10.
  if (g.redondo && g.m == 0)
    l = W * std::sqrt(2.0) / 2 - k / 2 - tC / 2;
  else if (!g.redondo && g.q == 0)
    l = (W - k) / 2 - g.tB;
  const int quantidade = g.redondo && g.m == 1 ? 2 : 4;
  const AcDbObjectId e = idEstiloCota;

  KvChapa* C = basecolviews::chapa(pt(Px, Py), KvObject::Esquerda, hC, tC, l, 0, 0);
  // The cuts come before adicionaPlaca, which closes or frees the plate.
  chanfra(C, Px, Py, l, hC, bd);
  recorta(C, Px, Py, l, R);
  adicionaPlaca(C, quantidade, hC, tC, l, Px, Py, s, textoMarca, false);

  cotaAlinhada(pt(Px, Py), pt(Px, Py + bd), pt(Px - 7 * s, Py), e);
  cotaRotacionada(0, pt(Px, Py), pt(Px + l, Py), pt(Px, Py - 7 * s), e);
  // Set at 12 * s because the cut-out's height takes the 7 * s place on the same side.
  cotaRotacionada(kPi / 2, pt(Px + l, Py), pt(Px + l, Py + hC), pt(Px + l + 12 * s, Py), e);
  cotaRotacionada(kPi / 2, pt(Px + l, Py), pt(Px + l, Py + R), pt(Px + l + 7 * s, Py), e);
  cotaRotacionada(0, pt(Px + l - bd, Py + hC), pt(Px + l, Py + hC), pt(Px + l, Py + hC + 7 * s), e);

  // Two thirds along the chamfer, so that the leader ends on it.
  const double G = 2 * (l - bd) / 3, H = bd + 2 * (hC - bd) / 3;
  adicionaTexto(textoRegua(rotuloEspessura(tC), 2 * s, AcDbMText::kMiddleRight,
                           pt(Px + G - 9 * s, Py + H + 7 * s)));
  chamada(
      {pt(Px + G, Py + H), pt(Px + G - 7 * s, Py + H + 7 * s), pt(Px + G - 8 * s, Py + H + 7 * s)},
      idEstiloChamada);
  adicionaTexto(textoRegua(titulo(L'C', v.num_pec, quantidade), 3 * s, AcDbMText::kBottomCenter,
                           pt(Px + l / 2, Py + hC + 17 * s)));
}
