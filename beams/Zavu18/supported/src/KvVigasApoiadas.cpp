// Holes, axes and dimensions of the beams that frame into the detailed beam's web.
#include "Zavu18/supported/KvVigasApoiadas.h"

#include <vector>

#include "KvObjects18/types/KvGeratriz.h"
#include "Zavu18/description/KvDescricaoViga.h"
#include "Zavu18/frame/ZavuFrame.h"
#include "Zavu18/helpers/KvAnotacaoViga.h"
#include "Zavu18/supported/KvFurosApoiadas.h"
#include "ed/Transcript.h"
#include "ge/AcGeVector2d.h"

namespace {

// Used for the detailed beam's kind and for the supported beam's kind alike.
bool canal(int kind) { return kind == 2 || kind == 7; }

// What both hole drawers share: where the drill starts and how long it is, the first row, the
// step between rows and the mirroring of a turned channel beam.
struct Furacao {
  AcGePoint3d TL, BL, TR, BR;
  double sx = 0;
  // T is the drill's length across the web and X the coordinate where it starts.
  double T = 0, X = 0;
  // passo is the signed step used for drilling; p is the plain pitch used for the dimensions.
  double y0 = 0, passo = 0, p = 0;
  int D = 0;
  bool virada = false;

  // Turns a drilling y into the y seen in the elevation. A turned channel is mirrored about its
  // mid-height: between 0 and 300, a row drilled at 60 is drawn at 240.
  double desenho(double y) const { return virada ? TL.y - (y - BL.y) : y; }
};

Furacao furacao(resbuf* S, resbuf* G, resbuf* P, double b, KvObject* beam, bool cantoneiras,
                int colunas) {
  Furacao f;
  beam->GetLimitPointsOfFaces(f.TL, f.BL, f.TR, f.BR);
  AcGePoint3d inicio;
  beam->StartPoint(inicio);
  f.sx = inicio.x;
  const int m = Inteiro(G, 26);
  f.virada = canal(m) && Inteiro(P, 22) == 180;
  const double t = TextoReal(P, 5), gap = TextoReal(P, 20), largura = TextoReal(P, 3);
  // Three times the thickness lets the drill pass the web with one thickness to spare on each
  // side: t = 6 gives 18. For kinds 5 and 6 the thickness is both webs plus the gap.
  f.T = (m == 5 || m == 6) ? 3 * (2 * t + gap) : 3 * t;
  const double L = f.BL.x;
  if (m == 3 || m == 4) {
    f.X = largura + L + gap / 2 - f.T / 2;
  } else if (canal(m)) {
    // Across the web at the back of the channel: the outline of both channels has its web
    // at x = 0, V.x from the reference origin.
    KvGeratriz secao;
    beam->GetSecao(secao);
    f.X = L - secao.GetVertex(secao.Qtd()).x - f.T / 2;
  } else {
    f.X = L - f.T / 2;
  }
  const int n = TextoInteiro(S, 6);
  const double e = TextoReal(S, 8);
  f.p = TextoReal(S, 9);
  // Value 1 places the rows from the supported beam's top b; otherwise the first row lies a fixed
  // distance from the detailed beam's edge.
  if (TextoInteiro(G, 8) == 1) {
    if (cantoneiras) {
      // The angle is as long as its rows plus two end distances, and is centred in the height
      // given by item 0. Six bolts in two columns with p = 70 and e = 35 give 210; in a height of
      // 300 the margin is 45 and the first row lies 80 below b.
      const double angulo = f.p * (n / colunas - 1) + 2 * e;
      const double margem = (TextoReal(S, 0) - angulo) / 2;
      f.y0 = f.virada ? e + (f.BL.y - (b - f.TL.y)) + margem : b - margem - e;
    } else {
      // The plate's upper edge stands 15 above b, and the first row lies e below that edge. The
      // turned form is the same row mirrored, so desenho() brings it back.
      f.y0 = f.virada ? e + (f.BL.y - (b - f.TL.y)) - 15 : b + 15 - e;
    }
  } else {
    f.y0 = f.virada ? f.BR.y + Inteiro(G, 9) : f.TR.y - Inteiro(G, 9);
  }
  // Rows of a turned beam are drilled upwards, which makes them run downwards once mirrored into
  // the elevation.
  f.passo = f.virada ? f.p : -f.p;
  f.D = Inteiro(G, 6) + TextoInteiro(S, 7);
  return f;
}

// The columns are distances from the beam's start, not drawing coordinates; anota() adds sx to the
// same values.
void fura(const Furacao& f, KvObject* beam, const std::vector<double>& colunas, int filas) {
  double y = f.y0;
  for (int i = 0; i < filas; ++i, y += f.passo)
    for (double z : colunas)
      beam->FurarSecao(AcGePoint3d(f.X, y, z), AcGeVector2d(f.T, 0), static_cast<double>(f.D), 0, 0,
                       0, 0, 0);
}

// zL and zR of the drilled columns (one of them NaN-free flag), the orientation for one
// column, and the rows.
void anota(const Furacao& f, KvObject* beam, double a, bool esquerda, bool direita, double zL,
           double zR, int orientacao, int filas) {
  const double xL = f.sx + zL, xR = f.sx + zR, xA = f.sx + a;
  // From here on y is that of the elevation, where rows always descend by p: a first row at 220
  // with three rows at 70 ends at 80.
  const double primeiro = f.desenho(f.y0);
  const double ultimo = primeiro - (filas - 1) * f.p;
  const double D = f.D;
  if (esquerda)
    AddLinkedAxis(beam, AcGePoint3d(xL, f.TR.y + 160, 0), AcGePoint3d(xL, ultimo - D, 0));
  if (direita)
    AddLinkedAxis(beam, AcGePoint3d(xR, f.TR.y + 160, 0), AcGePoint3d(xR, ultimo - D, 0));
  AddLinkedAxis(beam, AcGePoint3d(xA, primeiro + 2 * D, 0), AcGePoint3d(xA, ultimo - 2 * D, 0));
  const double yh = ultimo - D;
  const bool duas = esquerda && direita;
  // With two columns the full spacing goes on the line at 250 and its halves on the one at 150.
  if (duas) {
    const double meio = (xL + xR) / 2;
    AddLinkedDim(beam, AcGePoint3d(xL, yh, 0), AcGePoint3d(xR, yh, 0),
                 AcGePoint3d(xL, f.BL.y - 250, 0));
    AddLinkedDim(beam, AcGePoint3d(xL, yh, 0), AcGePoint3d(meio, yh, 0),
                 AcGePoint3d(xL, f.BL.y - 150, 0));
    AddLinkedDim(beam, AcGePoint3d(meio, yh, 0), AcGePoint3d(xR, yh, 0),
                 AcGePoint3d(meio, f.BL.y - 150, 0));
  } else {
    // A single column is dimensioned to the supported beam's axis instead; orientation 180 means
    // the left column is the drilled one.
    const double xc = orientacao == 180 ? xL : xR;
    AddLinkedDim(beam, AcGePoint3d(xc, yh, 0), AcGePoint3d(xA, yh, 0),
                 AcGePoint3d(xc, f.BL.y - 150, 0));
  }
  const double xc = (duas || orientacao != 180) ? xR : xL;
  const double xd = (duas || orientacao == 180) ? xc + 150 : xc - 150;
  AcGePoint3d acima(xc, f.TL.y, 0), abaixo(xc, primeiro, 0);
  // The vertical chain starts at the beam's top edge, then takes one pitch for each further row.
  AddLinkedDim(beam, acima, abaixo, AcGePoint3d(xd, acima.y, 0));
  for (int i = 1; i < filas; ++i) {
    // The holes stand at the exact pitch; so does the chain.
    const AcGePoint3d proximo(xc, abaixo.y - f.p, 0);
    AddLinkedDim(beam, abaixo, proximo, AcGePoint3d(xd, abaixo.y, 0));
    abaixo = proximo;
  }
  AddLinkedHoleCallout(beam, AcGePoint3d(xc, f.TR.y + 150, 0),
                       AcGePoint3d(xc + 50, f.TR.y + 150, 0), f.D);
  if (duas)
    AddLinkedLeader(beam, AcGePoint3d(xL, f.TR.y + 150, 0), AcGePoint3d(xR, f.TR.y + 150, 0), L"");
}

}  // namespace

void DrillClipAngleHoles(resbuf* S, resbuf* G, double a, double b, resbuf* P, KvObject* beam) {
  if (beam == nullptr) return;
  // The gauge of the last tabled diameter whose whole part is the key's.
  std::vector<double> diametros;
  LerReais(G, 3, diametros);
  const int chave = static_cast<int>(Real(S, 10));
  int indice = -1;
  // Both sides are compared as whole numbers, so a tabled 12.7 answers to key 12. The index found
  // also selects the gauge in item 5, so the two lists must keep the same order.
  for (size_t j = 0; j < diametros.size(); ++j)
    if (static_cast<int>(diametros[j]) == chave) indice = static_cast<int>(j);
  int g = 0;
  if (indice < 0 || !LerInteiro(Lista(G, 5), indice, g)) return;
  const int s = Inteiro(S, 17);
  const bool ch = canal(s);
  const int colunas = ch ? 1 : 2;
  // w is the thickness between the faces that the angles touch: the web itself, both whole pieces
  // plus the gap for kinds 3 and 4, or both webs plus the gap for 5 and 6.
  double w = TextoReal(S, 3);
  if (s == 3 || s == 4) {
    w = 2 * TextoReal(S, 1) + TextoReal(S, 15);
  } else if (s == 5 || s == 6) {
    w = 2 * TextoReal(S, 3) + TextoReal(S, 15);
  } else if (s < 1 || s > 9) {
    acutPrintf(L"\nViga apoiada desconhecida: %d, usando valor padrão para alma.", s);
  }
  const int r = Inteiro(S, 18);
  double z0 = a;
  if (ch) {
    const double b1 = TextoReal(S, 1);
    // The axis a lies a third of the flange width from the channel's back; this moves z0 to the
    // middle of the web. With b1 = 75, w = 3 and r = 0, z0 is a - 23.5.
    z0 = r == 180 ? a + b1 / 3 - w / 2 : a - b1 / 3 + w / 2;
  }
  // The gauge counts from the web's faces: w = 6 and g = 35 put the columns 38 either side of z0.
  const double zL = z0 - g - w / 2, zR = z0 + g + w / 2;
  const bool esquerda = !ch || r == 180;
  const bool direita = !ch || r == 0;
  // A channel turned neither 0 nor 180 has no side for its angle and gets no holes.
  if (!esquerda && !direita) return;
  std::vector<double> zs;
  if (esquerda) zs.push_back(zL);
  if (direita) zs.push_back(zR);
  // Whole division: five bolts in two columns make two rows.
  const int filas = TextoInteiro(S, 6) / colunas;
  if (filas < 1) return;
  const Furacao f = furacao(S, G, P, b, beam, true, colunas);
  fura(f, beam, zs, filas);
  anota(f, beam, a, esquerda, direita, zL, zR, r, filas);
}

void DrillEndPlateHoles(resbuf* S, resbuf* G, double a, double b, resbuf* P, KvObject* beam) {
  if (beam == nullptr) return;
  const int filas = TextoInteiro(S, 6) / 2;
  if (filas < 1) return;
  const int s = Inteiro(S, 17);
  const double b1 = TextoReal(S, 1), t = TextoReal(S, 3), gap = TextoReal(S, 15);
  // Half the distance between the columns. For kinds 5 and 6 it reaches the middle of the flange
  // beyond the web: gap = 10, t = 3 and b1 = 75 give 44.
  double h = b1 * 0.25;
  if (s == 3 || s == 4)
    h = (gap + 2 * b1) * 0.25;
  else if (s == 5 || s == 6)
    h = gap / 2 + t + (b1 - t) / 2;
  double z0 = a;
  // Moves from the channel's axis to the middle of its flange, so both columns lie evenly on it.
  if (canal(s)) z0 = Inteiro(S, 18) == 180 ? a + b1 / 3 - b1 / 2 : a - b1 / 3 + b1 / 2;
  const double zL = z0 - h, zR = z0 + h;
  const Furacao f = furacao(S, G, P, b, beam, false, 2);
  fura(f, beam, {zL, zR}, filas);
  anota(f, beam, a, true, true, zL, zR, 0, filas);
}

void DimensionBeamPosition(double x1, double x2, KvObject* beam) {
  if (beam == nullptr) return;
  AcGePoint3d TL, BL, TR, BR;
  beam->GetLimitPointsOfFaces(TL, BL, TR, BR);
  AddLinkedDim(beam, AcGePoint3d(x1, BL.y, 0), AcGePoint3d(x2, BL.y, 0),
               AcGePoint3d(x1, BL.y - 350, 0));
}

// Walks the records in list order, drills each connection and chains the position dimensions from
// one beam axis to the next. The records are not sorted, so their order is the order of the chain.
void DrawSupportedBeams(resbuf* E, KvObject* beam, resbuf* G, resbuf* F) {
  if (beam == nullptr) return;
  AcGePoint3d TL, BL, TR, BR;
  beam->GetLimitPointsOfFaces(TL, BL, TR, BR);
  double x0 = BL.x, xEnd = BR.x;
  const int modulo = Inteiro(G, 0);
  // A zero modulus would divide by zero; -1 matches no connection type and leaves the setback at
  // 0.
  const int k = modulo != 0 ? Inteiro(E, 12) % modulo : -1;
  // One sub-list sets both reference ends.
  double recuo = 0;
  if (k == 0)
    recuo = Real(G, 7);
  else if (k == 1 || k == 5)
    recuo = TextoReal(E, 13);
  // The chain starts and ends at the reference points, which lie one setback outside the beam's
  // body.
  x0 -= recuo;
  xEnd += recuo;
  resbuf* registros = Lista(F, 11);
  const double quantas = TextoReal(F, 10);
  // Stops at the stated count or at the end of the records, whichever comes first.
  for (int i = 0; i < quantas && i < rbCountItems(registros); ++i) {
    resbuf* S = Lista(registros, i);
    const double a = TextoReal(S, 5) - Real(G, 14);
    // Item 4 is measured on the same scale as the beam's height, item 1 of F: 300 against 350 puts
    // the supported top 50 below TL.
    const double b = TextoReal(S, 4) + TL.y - TextoReal(F, 1);
    if (Inteiro(S, 13) % 3 == 0)
      DrillClipAngleHoles(S, G, a, b, F, beam);
    else
      DrillEndPlateHoles(S, G, a, b, F, beam);
    DimensionBeamPosition(x0, BL.x + a, beam);
    x0 = BL.x + a;
  }
  // Closes the chain from the last axis to the far reference end.
  DimensionBeamPosition(x0, xEnd, beam);
}
