// Bolting through the bottom flange, at either end.
#include "Zavu18/connections/KvLigacaoMesa.h"

#include <algorithm>
#include <cmath>

#include "KvObjects18/types/KvGeratriz.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/helpers/KvAnotacaoViga.h"
#include "Zavu18/helpers/KvVigaHelpers.h"
#include "ge/AcGeVector2d.h"

namespace {

// Bolts a beam down through its bottom flange, at the start or the end. The two public drawers
// share desenha, which first derives the hole pattern from the end, beam and profile lists, then
// drills the beam, annotates the second view if there is one and merges the bolts into the
// caller's rows. Padrao carries that pattern between the steps: d spaces the holes across the
// flange, e places the first row from the beam's end and f separates the rows. When the pattern
// cannot be derived, nothing is drilled, annotated or listed.
struct Padrao {
  int kind = 0;
  int bolts = 0;
  int porFila = 0;  // holes per row
  int furo = 0;     // hole diameter
  int rotacao = 0;
  double d = 0, e = 0, f = 0, tfl = 0, t = 0, H = 0, B = 0;
  bool segundaFila = false;
};

bool canal(int kind) { return kind == 2 || kind == 7; }

// false for the box kinds and for an undefined row layout: nothing to drill.
bool padrao(resbuf* E, resbuf* G, resbuf* F, Padrao& p) {
  p.kind = Inteiro(G, 26);
  if (p.kind < 1 || p.kind > 9 || p.kind == 3 || p.kind == 4) return false;
  const int divisor = Inteiro(G, 10);
  // The divisor is tested before it is used, since a remainder by zero is undefined.
  if (divisor == 0) return false;
  const int k = TextoInteiro(E, 37) % divisor;
  // The remainder keeps the sign of its left operand, so a negative item gives a negative k; only
  // layouts 0, 1 and 2 go on.
  if (k < 0 || k > 2) return false;
  const double Hs = TextoReal(E, 0), Bs = TextoReal(E, 1), tfs = TextoReal(E, 2),
               tws = TextoReal(E, 3);
  p.bolts = TextoInteiro(E, 5);
  p.furo = Inteiro(G, 6) + TextoInteiro(E, 6);
  p.H = TextoReal(F, 2);
  p.B = TextoReal(F, 3);
  const double B = p.B;
  p.t = TextoReal(F, 5);
  const double gap = TextoReal(F, 20);
  p.rotacao = Inteiro(F, 22);
  p.tfl = (p.kind == 1 || p.kind == 8 || p.kind == 9) ? TextoReal(F, 4) : TextoReal(F, 5);
  if (canal(p.kind)) {
    // Channel holes divide the flange beyond the web into equal spaces: with B = 100 and t = 10,
    // two holes give d = 30 and one gives d = 45.
    p.porFila = (p.bolts == 4 || k == 2) ? 2 : 1;
    p.d = (B - p.t) / (p.porFila == 2 ? 3 : 2);
  } else if (p.kind == 5) {
    p.porFila = 2;
    p.d = (B - p.t) / 2 + p.t + gap / 2;
  } else if (p.kind == 6) {
    p.porFila = 2;
    p.d = (B - 2 * p.t) / 2 + p.t + gap / 2;
  } else {
    p.porFila = 2;
    p.d = (B - p.t) / 4;
  }
  // In layout 2 the row sits at half of Hs and f stays 0, which rules out a second row; Hs = 300
  // gives e = 150.
  if (k == 2) {
    p.e = Hs * 0.5;
    p.f = 0;
    p.d = std::min(p.d, (Bs - tws) / 4);
  } else {
    // The two rows lie evenly about the support's web: Bs = 200 and tws = 10 give e = 47.5 and f =
    // 105, leaving another 47.5 on the far side.
    p.e = (Bs - tws) * 0.25;
    p.f = tws + 2 * p.e;
    if (k == 1) p.d = std::min(p.d, (Hs - 2 * tfs) / 4);
  }
  // Four bolts make two rows of two; a channel with one hole in a row needs the second row to make
  // a pair.
  p.segundaFila = p.f > 0 && (p.bolts == 4 || p.porFila == 1);
  return true;
}

// Calling it twice restores the view, which is what fura relies on. A view that cannot be opened
// is left as it is.
void inverte(AcDbObjectId view2) {
  KvObject* v = nullptr;
  if (acdbOpenObject(v, view2, AcDb::kForWrite) != Acad::eOk || v == nullptr) return;
  v->swapStartEnd();
  v->close();
}

// The holes of both rows; the second view is reversed around the drilling as the body's
// holes are taken from it.
void fura(const Padrao& p, KvObject* beam, AcDbObjectId view2, bool segunda, double z0,
          double passo) {
  AcGePoint3d TL, BL, TR, BR;
  beam->GetLimitPointsOfFaces(TL, BL, TR, BR);
  double y = BL.y - p.tfl;
  if (canal(p.kind) && p.rotacao == 180) y += p.H - p.t;
  // The run starts tfl under the flange and must come out above it: with tfl = 10 and the 4 * tfl
  // case it goes from -10 to 30 relative to BL.y.
  const double D = (p.kind == 7 || p.kind == 8 || p.kind == 9) ? p.H / 2 : 4 * p.tfl;
  double x = BL.x - p.d;
  double segundo = 2 * p.d;
  if (canal(p.kind)) {
    KvGeratriz secao;
    beam->GetSecao(secao);
    const AcGeVector3d V = secao.GetVertex(secao.Qtd());
    // Measured from the flange tips for both channels: the rolled channel's outline, like the
    // folded one's, has its web at the outline's x = 0, so x - V.x - d would lie in the air.
    x = BL.x - (V.x - p.B) - p.d;
    // Steps from the first channel hole away from the tips, so the holes stand at d and 2 * d from
    // them.
    segundo = -p.d;
  }
  if (segunda) inverte(view2);
  const int filas = p.segundaFila ? 2 : 1;
  for (int fila = 0; fila < filas; ++fila) {
    // passo is negative at end B, so the second row moves back into the beam there.
    const double z = z0 + fila * passo;
    for (int h = 0; h < p.porFila; ++h)
      beam->FurarSecao(AcGePoint3d(x + h * segundo, y, z), AcGeVector2d(0, D),
                       static_cast<double>(p.furo), 0, 0, 0, 0, 0);
  }
  if (segunda) inverte(view2);
}

// lado +1 at end A (chain on the start edge, rows counted forwards), -1 at end B.
void anota(const Padrao& p, AcDbObjectId view2, int lado) {
  KvObject* v = nullptr;
  if (acdbOpenObject(v, view2, AcDb::kForWrite) != Acad::eOk || v == nullptr) return;
  AcGePoint3d P1, P2, P3, P4;
  v->GetLimitPointsOfFaces(P1, P2, P3, P4);
  // P1 and P2 are the top and bottom corners of the start edge, P3 and P4 those of the end edge;
  // the signs in lado then mirror the whole annotation.
  const AcGePoint3d topo = lado > 0 ? P1 : P3;
  const AcGePoint3d base = lado > 0 ? P2 : P4;
  const double X = topo.x;
  const double fora = X - lado * 150;
  const double mid = P2.y + (P1.y - P2.y) / 2;
  const AcGePoint3d R1(base.x + lado * p.e, P2.y, 0);
  if (canal(p.kind)) {
    // A channel is dimensioned from its top edge down, one space at a time; turned by 180 its web
    // thickness comes first, so t is added.
    const double g = p.d + (p.rotacao == 180 ? p.t : 0);
    AcGePoint3d ultimo(X, topo.y - g, 0);
    AddLinkedDim(v, topo, ultimo, AcGePoint3d(fora, topo.y - g, 0));
    if (p.porFila == 2) {
      const AcGePoint3d proximo(X, topo.y - g - p.d, 0);
      AddLinkedDim(v, ultimo, proximo, AcGePoint3d(fora, proximo.y, 0));
      ultimo = proximo;
    }
    AddLinkedDim(v, ultimo, base, AcGePoint3d(base.x - lado * 150, base.y, 0));
  } else {
    // Other kinds have their holes symmetric about mid, so the two edge spaces carry an equals
    // sign in place of a value.
    AddLinkedDim(v, topo, AcGePoint3d(X, mid + p.d, 0), AcGePoint3d(fora, mid + p.d, 0), L"=");
    AddLinkedDim(v, AcGePoint3d(X, mid + p.d, 0), AcGePoint3d(X, mid, 0),
                 AcGePoint3d(fora, mid, 0));
    AddLinkedDim(v, AcGePoint3d(X, mid, 0), AcGePoint3d(X, mid - p.d, 0),
                 AcGePoint3d(fora, mid, 0));
    AddLinkedDim(v, AcGePoint3d(X, mid - p.d, 0), base, AcGePoint3d(fora, mid - p.d, 0), L"=");
  }
  AddLinkedDim(v, base, R1, AcGePoint3d(base.x, P2.y - 150, 0));
  const AcGePoint3d R2(R1.x + lado * p.f, P2.y, 0);
  if (p.segundaFila) AddLinkedDim(v, R1, R2, AcGePoint3d(R1.x, P2.y - 150, 0));
  AddLinkedAxis(v, R1, AcGePoint3d(R1.x, P1.y + 160, 0));
  AddLinkedHoleCallout(v, AcGePoint3d(R1.x, P1.y + 150, 0),
                       AcGePoint3d(R1.x - lado * 50, P1.y + 150, 0), p.furo);
  if (p.f > 0 && p.bolts == 4) {
    AddLinkedAxis(v, R2, AcGePoint3d(R2.x, P1.y + 160, 0));
    AddLinkedLeader(v, AcGePoint3d(R2.x, P1.y + 150, 0), AcGePoint3d(R1.x, P1.y + 150, 0), L"");
  }
  v->close();
}

void lista(const Padrao& p, resbuf* E, int flags, AcGePoint3dArray& bolts) {
  // Only odd flags ask for the bolts to be listed.
  if (flags % 2 == 0) return;
  const double diametro = TextoReal(E, 6);
  MergeBoltRow(bolts, AcGePoint3d(TextoReal(E, 5), diametro, FlangeBoltLength(p.tfl, diametro)));
}

void desenha(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, AcDbObjectId view2, int flags,
             AcGePoint3dArray& bolts, bool fim, bool anotar) {
  Padrao p;
  if (beam == nullptr || !padrao(E, G, F, p)) return;
  const bool segunda = TextoInteiro(G, 28) == 1;
  double L = 0;
  beam->Comprimento(L);
  // End B measures from the far end: L = 6000, e = 47.5 and f = 105 put the rows at 5952.5 and
  // 5847.5.
  fura(p, beam, view2, segunda, fim ? L - p.e : p.e, fim ? -p.f : p.f);
  if (segunda && anotar) anota(p, view2, fim ? -1 : 1);
  lista(p, E, flags, bolts);
}

}  // namespace

// Rounds up to a multiple of 10 that is strictly greater than the sum: tfl = 10 and diameter 16
// give 61, hence 70, and a sum of exactly 60 also gives 70.
double FlangeBoltLength(double tfl, double diameter) {
  return 10 * (std::floor((3 * tfl + 5 + diameter + 10) / 10) + 1);
}

void DrawFlangeBoltingStart(resbuf* endList, resbuf* beamData, KvObject* beam, resbuf* profile,
                            AcDbObjectId view2, int flags, AcGePoint3dArray& bolts) {
  desenha(endList, beamData, beam, profile, view2, flags, bolts, false, true);
}

// annotate governs the dimensions only; the holes are drilled and the bolts listed whatever its
// value.
void DrawFlangeBoltingEnd(resbuf* endList, resbuf* beamData, KvObject* beam, resbuf* profile,
                          AcDbObjectId view2, int flags, AcGePoint3dArray& bolts, int annotate) {
  desenha(endList, beamData, beam, profile, view2, flags, bolts, true, annotate == 1);
}
