// Type 4 on the beam's elevation: the holes of the fin plate's bolts through the beam's web near
// its end, with the bolt line, the hole callout and the group's dimensions, all linked to the
// beam.
#include "KvObjects18/types/KvGeratriz.h"
#include "Zavu18/connections/KvAletaEmenda.h"
#include "Zavu18/connections/KvDetalhesLigacao.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvAnotacaoViga.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "ge/AcGeVector2d.h"

namespace {

// Drills the web bolts of connection type 4 near one end of a beam and annotates them on the
// elevation. parafusos serves both ends: corrida finds where the drilling line crosses the
// section, ComputeCopes gives the cut depths, and the rows are then placed, drilled, dimensioned
// and listed. The top row's height goes back to the caller, which hands it to the fin plate. The
// second view is reversed by inverte before the drilling and again after it, so the two calls have
// to stay paired.
void inverte(AcDbObjectId view2) {
  KvObject* v = nullptr;
  if (view2.isNull() || acdbOpenObject(v, view2, AcDb::kForWrite) != Acad::eOk || v == nullptr)
    return;
  v->swapStartEnd();
  v->close();
}

// The run across the section that crosses the web, by kind: its start x and length; false for
// the boxes, which have no single web to cross.
bool corrida(KvObject* beam, resbuf* F, int kind, double LBx, double& x, double& r) {
  const double B = TextoReal(F, 3), tw = TextoReal(F, 5), c = TextoReal(F, 20);
  switch (kind) {
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
      r = B;
      break;
    case 5:
    case 6:
      // Kinds 5 and 6 have two profiles side by side, so the run spans both: B = 50, c = 8 and tw
      // = 3 give 100 + 8 - 9 = 99.
      r = 2 * B + c - 3 * tw;
      break;
    default:
      return false;
  }
  double g = 0;
  if (kind == 2 || kind == 7) {
    KvGeratriz secao;
    beam->GetSecao(secao);
    // The x of the outline's last vertex ties the channel's outline to the corner of the view.
    g = secao.GetVertex(secao.Qtd()).x;
  }
  if (kind == 2)
    x = LBx - (B + g) - r / 2;
  else if (kind == 7)
    x = LBx - g - r / 2;
  else
    x = LBx - r / 2;
  return true;
}

void parafusos(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, double folga, double meiaFolga,
               double& yOut, AcDbObjectId view2, int flags, AcGePoint3dArray& bolts, bool fimB,
               bool anota) {
  const int kind = Inteiro(G, 26);
  double m = 0, x = 0, r = 0;
  // On this early return yOut keeps the caller's value and nothing is drilled or listed.
  if (beam == nullptr || !WebBoltTerm(F, kind, m)) return;
  AcGePoint3d LT, LB, RT, RB;
  beam->GetLimitPointsOfFaces(LT, LB, RT, RB);
  if (!corrida(beam, F, kind, LB.x, x, r)) return;
  double topA, bottomA, lengthA, topB, bottomB, lengthB;
  // The copes of both ends are computed together; the next line keeps the pair for the end being
  // drawn.
  ComputeCopes(F, folga, meiaFolga, topA, bottomA, lengthA, topB, bottomB, lengthB, G);
  const double ct = fimB ? topB : topA, cb = fimB ? bottomB : bottomA;

  const double nReal = TextoReal(E, 5);
  const int n = TextoInteiro(E, 5);
  const int d = TextoInteiro(E, 6);
  const double e = TextoReal(E, 7), p = TextoReal(E, 8);
  const int o = TextoInteiro(E, 34) == 1 ? 1 : 0;
  const int c2 = TextoInteiro(E, 35);
  // o = 0 means two bolts in a row and o = 1 means one: six bolts make 3 rows or 6.
  const int filas = n / (2 - o);
  const int furo = Inteiro(G, 6) + d;

  double y1 = 0;
  if (TextoInteiro(G, 8) == 1) {
    // ym is the middle of the web height left between the copes. Half the height of the group is
    // added to reach the top row: 3 rows at p = 70 start at ym + 70.
    const double ym = ((LT.y - ct) + (LB.y + cb)) / 2;
    y1 = (nReal / (2 - o) - 1) / 2 * p + ym;
  } else {
    // In the other mode the top row hangs at a fixed distance from the beam's top corner, whatever
    // the cope.
    y1 = LT.y - Inteiro(G, 9);
  }
  yOut = y1;

  // The holes reach the view from below through its link; it is reversed around the drilling.
  const bool segunda = TextoInteiro(G, 28) == 1;
  if (segunda) inverte(view2);
  double z = e;
  if (fimB) {
    double Lb = 0;
    beam->Comprimento(Lb);
    // End B counts from the far end and its second column steps inwards: Lb = 6000, e = 40 and p =
    // 70 give 5960 and 5890.
    z = Lb - e;
  }
  const double z2 = fimB ? z - p : z + p;
  double y = y1;
  for (int i = 0; i < filas; ++i) {
    beam->FurarSecao(AcGePoint3d(x, y, z), AcGeVector2d(r, 0), furo, 0, 0, 0, 0, 0);
    if (c2 == 1) beam->FurarSecao(AcGePoint3d(x, y, z2), AcGeVector2d(r, 0), furo, 0, 0, 0, 0, 0);
    y -= p;
  }
  if (segunda) inverte(view2);
  // The loop leaves y one pitch below the last row: y1 = 200, p = 70 and 3 rows give y0 = -10 and
  // yL = 60.
  const double y0 = y, yL = y0 + p;

  if (anota) {
    // lado points into the beam, +1 at end A and -1 at end B, so one set of formulas serves both.
    const double lado = fimB ? -1 : 1;
    const double X = fimB ? RB.x : LB.x;
    const double xb = X + lado * e;
    AddLinkedAxis(beam, AcGePoint3d(xb, y0, 0), AcGePoint3d(xb, LT.y + 160, 0));
    AddLinkedHoleCallout(beam, AcGePoint3d(xb, LT.y + 150, 0),
                         AcGePoint3d(xb + lado * 50, LT.y + 150, 0), furo);
    // Equal room above and below (to rounding of the corners) puts them below.
    const double ga = (LT.y - ct) - y1, gb = yL - (LB.y + cb);
    // The margin keeps tiny differences in the corner coordinates from switching the side when the
    // two spaces are equal.
    const bool acima = gb < ga - 1e-6;
    const double h = acima ? y1 + 85 : yL - 85;
    const double s = acima ? -15 : 15;
    const AcGePoint3d linhaH(X, h + s, 0);
    AddLinkedDim(beam, AcGePoint3d(X, h, 0), AcGePoint3d(xb, h, 0), linhaH);
    if (c2 == 1)
      AddLinkedDim(beam, AcGePoint3d(xb, h, 0), AcGePoint3d(xb + lado * p, h, 0), linhaH);
    const double fora = X - lado * 150;
    AddLinkedDim(beam, AcGePoint3d(X, LT.y - ct, 0), AcGePoint3d(X, y1, 0),
                 AcGePoint3d(fora, LT.y - ct, 0));
    const int passos = c2 == 1 ? n / 2 - 1 : n - 1;
    double yp = y1;
    for (int i = 0; i < passos; ++i, yp -= p)
      AddLinkedDim(beam, AcGePoint3d(X, yp, 0), AcGePoint3d(X, yp - p, 0),
                   AcGePoint3d(fora, LB.y, LB.z));
    AddLinkedDim(beam, AcGePoint3d(X, yL, 0), AcGePoint3d(X, LB.y + cb, 0),
                 AcGePoint3d(fora, LB.y + cb, 0));
  }
  // The bolts are listed for odd flags even when the annotation is left out.
  if (flags % 2 != 0)
    MergeBoltRow(bolts, AcGePoint3d(nReal, TextoReal(E, 6), WebBoltLength(TextoReal(E, 13), m)));
}

}  // namespace

void DrawBeamWebBoltsEndA(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, double e, double halfE,
                          double& y, AcDbObjectId view2, int flags, AcGePoint3dArray& bolts) {
  parafusos(E, G, beam, F, e, halfE, y, view2, flags, bolts, false, true);
}

// An annotate value other than 1 drops the axis, callout and dimensions, but the holes, the
// returned height and the bolt row remain.
void DrawBeamWebBoltsEndB(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, double e, double halfE,
                          double& y, AcDbObjectId view2, int flags, AcGePoint3dArray& bolts,
                          int annotate) {
  parafusos(E, G, beam, F, e, halfE, y, view2, flags, bolts, true, annotate == 1);
}
