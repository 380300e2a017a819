// The fabrication detail of plate A, the base plate: the plate face-on with its anchor-bolt
// holes and their centre lines, its dimensions, the thickness label, the hole symbol with the
// hole diameter, the title with the count to make, and its row in the bill of materials.
#include <vector>

#include "BaseColVariaveis.h"
#include "BaseColDetalhes.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"

using namespace basecoldetalhes;

using namespace basecolvariaveis;

namespace {

// The hole symbol at the point, its attribute the hole diameter.
void insereSimboloFuro(const AcGePoint3d& ponto, double escala, double diametro) {
  // Both variables are saved here and put back after the INSERT, so the user's own settings
  // survive. ATTDIA at 0 makes INSERT ask for the attribute at the command line, where the call
  // below can answer it; with the dialog on, the diameter text would have no prompt to go to.
  const int cmdecho = leVariavel(L"CMDECHO"), attdia = leVariavel(L"ATTDIA");
  defineVariavel(L"CMDECHO", 0);
  defineVariavel(L"ATTDIA", 0);
  ACHAR bloco[300];
  baseColCaminho(L"Basecol\\IND_F4", bloco, 300);
  const ads_point p = {ponto.x, ponto.y, 0.0};
  const std::wstring texto = numero(diametro);
  // The answers follow INSERT's prompts in order: block, point, X scale, an empty answer so that Y
  // takes the X scale, an empty answer for no rotation, then the attribute text. A block with
  // another number of attributes would need another list.
  acedCommand(RTSTR, L"INSERT", RTSTR, bloco, RT3DPOINT, p, RTREAL, escala, RTSTR, L"", RTSTR, L"",
              RTSTR, texto.c_str(), RTNONE);
  defineVariavel(L"CMDECHO", cmdecho);
  defineVariavel(L"ATTDIA", attdia);
}

}  // namespace

// Draws at true size from origem, the lower left corner of the plate. escala stretches just the
// annotation: offsets such as 7 * s and 12 * s, text heights and the symbol. The measures come
// from calculaMedidas, and three layouts follow from them: a plate cut in two, a rectangular
// column, and a round one with or without g.m.
void detalheChapaA(AcGePoint3d origem, AcDbObjectId idEstiloCota, AcDbObjectId idEstiloChamada,
                   double escala, const ACHAR* textoMarca) {
  const VALORES& v = dadosDesenho();
  const basecolviews::Medidas g = basecolviews::calculaMedidas(v);
  const double s = escala, Px = origem.x, Py = origem.y;
  const int n = g.n;
  const double p = g.s, t = g.tA, a1 = g.a1, a2 = g.a2, l1 = g.l1, W = g.W, L = g.L;
  // Margin that centres n bolts of pitch p in W: W = 400, n = 3, p = 100 gives c = 100. It follows
  // that c + (n - 1) * p equals W - c, which the round layouts rely on for their last row.
  const double c = (W - (n - 1) * p) / 2;
  const bool continua = g.cont == 1;
  // Distance from the plate's end to a bolt row lying inside the column. g.m picks the rows that
  // use it: 1 the left, 2 the right, 3 both; a row outside stays at a2 from its end.
  const double dentro = g.a + g.t + g.r;
  const double eL = g.m == 1 || g.m == 3 ? dentro : a2;
  const double eR = g.m == 2 || g.m == 3 ? dentro : a2;
  // Under the web of an I with an odd number of bolts a row inside the column has no middle
  // bolt.
  const int meio = g.perfilI && n % 2 == 1 ? (n - 1) / 2 : -1;
  const bool semMeioEsq = meio >= 0 && (g.m == 1 || g.m == 3);
  const bool semMeioDir = meio >= 0 && (g.m == 2 || g.m == 3);
  const bool semMeio = semMeioEsq && semMeioDir;
  auto y = [&](int i) { return Py + a1 + i * p; };
  auto eixo = [](const AcGePoint3d& de, const AcGePoint3d& ate) {
    basecolviews::adicionaLinha(de, ate, L"EIXO");
  };

  // Count and length for the list and the title; a plate cut in two changes them to two pieces of
  // l1.
  int q = 1;
  double comprimento = L;
  KvChapa* A = basecolviews::chapa(pt(Px, Py), KvObject::Esquerda, W, t, L, 0, 0);
  if (g.redondo) {
    furaChapaPilarRedondo(A, &origem);
  } else {
    // The last argument runs from the right end: with L = 500 and eL = 50 it is 450, and the hole
    // falls on the centre line drawn at Px + 50. The height from y(i) already contains Py.
    for (int i = 0; i < n; ++i)
      if (!(semMeioEsq && i == meio)) basecolviews::fura(A, origem, t, g.df, y(i), L - eL);
    // The right row lies beyond the cut at l1, so a plate made in two pieces gets the left row
    // alone.
    if (continua)
      for (int i = 0; i < n; ++i)
        if (!(semMeioDir && i == meio)) basecolviews::fura(A, origem, t, g.df, y(i), eR);
  }

  if (!continua) {
    // The first two points give the cutting line and the third lies on the side that is dropped,
    // here just right of l1, so the left piece remains.
    basecolviews::corta(A, pt(Px + l1, Py), pt(Px + l1, Py + W), pt(Px + l1 + 1, Py + 1));
    q = 2;
    comprimento = l1;
    // The line runs on to 8 * s below the plate because the hole symbol's leader starts on it at 7
    // * s below.
    eixo(pt(Px + a2, Py - 8 * s), pt(Px + a2, Py + W - a1));
  } else if (!g.redondo) {
    eixo(pt(Px + eL, Py + a1), pt(Px + eL, Py + W - a1));
    eixo(pt(Px + L - eR, Py + a1), pt(Px + L - eR, Py + W - a1));
    // The line serves both rows, so it is left out just when the middle bolt is missing from both.
    // It passes the right edge by 8 * s to cross the leaders drawn at 7 * s.
    for (int i = 0; i < n; ++i)
      if (!(semMeio && i == meio)) eixo(pt(Px + eL, y(i)), pt(Px + L + 8 * s, y(i)));
  } else if (g.m != 0) {
    for (int i = 0; i < n; ++i)
      eixo(pt(Px + a2, Py + c + i * p), pt(Px + L + 8 * s, Py + c + i * p));
    eixo(pt(Px + a2, Py + c), pt(Px + a2, Py + W - c));
    eixo(pt(Px + L - a2, Py + c), pt(Px + L - a2, Py + W - c));
  } else {
    // With g.m at 0 the bolts run along all four sides, so the same pitch is laid out in both
    // directions. The dimensions of this layout measure heights with L, which presumes a square
    // plate.
    for (int i = 0; i < n; ++i) {
      eixo(pt(Px + a1, Py + c + i * p), pt(Px + L + 8 * s, Py + c + i * p));
      eixo(pt(Px + c + i * p, Py + a1), pt(Px + c + i * p, Py + W - a1));
    }
    eixo(pt(Px + a1, Py + c), pt(Px + a1, Py + W - c));
    eixo(pt(Px + L - a1, Py + c), pt(Px + L - a1, Py + W - c));
    eixo(pt(Px + c, Py + a1), pt(Px + L - c, Py + a1));
    eixo(pt(Px + c, Py + W - a1), pt(Px + L - c, Py + W - a1));
  }

  // A plate the drawing refuses is not listed; the rest of the detail is still drawn.
  if (append(A) == 0) {
    // A refused plate still belongs to this function and must be freed here.
    delete A;
  } else {
    // Read before fecha, after which the pointer is no longer used.
    const double peso = A->getPeso(), area = A->getAreaPintura();
    basecolviews::fecha(A, L"FAB-CHAPA");
    listaSeConectada(q, W, t, comprimento, peso, area, Px + comprimento, Py, L"Chapa Base", escala,
                     textoMarca);
  }

  const AcDbObjectId e = idEstiloCota;
  if (!g.redondo) {
    // Right ends of the dimensions: a whole plate is measured to its right bolt row and then to L,
    // a cut one straight to the cut at l1. With L = 500 and both rows at 50, the chain reads 50,
    // 400, 50 under a total of 500.
    const double X2 = continua ? L - eR : l1, XT = continua ? L : l1, YR = continua ? W - a1 : W;
    if (continua)
      cotaAlinhada(pt(Px + L - eR, Py + W), pt(Px + L, Py + W), pt(Px, Py + W + 7 * s), e);
    cotaRotacionada(0, pt(Px + eL, Py + YR), pt(Px + X2, Py + YR), pt(Px, Py + W + 7 * s), e);
    cotaAlinhada(pt(Px, Py + W), pt(Px + XT, Py + W), pt(Px, Py + W + 12 * s), e);
    cotaAlinhada(pt(Px, Py + W), pt(Px + eL, Py + W), pt(Px, Py + W + 7 * s), e);
    cotaAlinhada(pt(Px, Py), pt(Px, Py + W), pt(Px - 12 * s, Py), e);
    cotaAlinhada(pt(Px, Py), pt(Px, Py + a1), pt(Px - 7 * s, Py), e);
    cotaAlinhada(pt(Px, Py + W - a1), pt(Px, Py + W), pt(Px - 7 * s, Py + W), e);
    // The spacing of the left row; over the missing middle bolt of both rows one span of 2p.
    std::vector<std::pair<int, int>> pares;
    // With n = 5 and the middle bolt 2 missing, j = 0 gives (0,1), j = 1 gives (1,3), j = 2 is
    // skipped and j = 3 gives (3,4). A single bolt gives no pair.
    for (int j = 0; j + 1 < n; ++j) {
      if (semMeio && (j == meio - 1 || j == meio)) {
        if (j == meio - 1) pares.push_back({meio - 1, meio + 1});
        continue;
      }
      pares.push_back({j, j + 1});
    }
    for (const auto& [j0, j1] : pares) {
      // These leaders link the ends of the horizontal centre lines, which a cut plate does not
      // have.
      if (continua)
        chamada({pt(Px + L + 7 * s, y(j0)), pt(Px + L + 7 * s, y(j1))}, idEstiloChamada);
      cotaAlinhada(pt(Px + eL, y(j0)), pt(Px + eL, y(j1)), pt(Px - 7 * s, y(j0)), e);
    }
  } else if (g.m != 0) {
    const double h = kPi / 2;
    // Same height as Py + W - c, the top row of the centred pitch.
    const double yUltimo = Py + c + (n - 1) * p;
    for (int i = 0; i + 1 < n; ++i)
      cotaRotacionada(h, pt(Px + a2, Py + c + i * p), pt(Px + a2, Py + c + (i + 1) * p),
                      pt(Px - 7 * s, Py), e);
    cotaRotacionada(h, pt(Px, Py), pt(Px + a2, Py + c), pt(Px - 7 * s, Py), e);
    cotaRotacionada(h, pt(Px + a2, yUltimo), pt(Px, Py + W), pt(Px - 7 * s, Py), e);
    cotaRotacionada(h, pt(Px, Py), pt(Px, Py + W), pt(Px - 12 * s, Py), e);
    cotaRotacionada(0, pt(Px, Py + W), pt(Px + a2, yUltimo), pt(Px, Py + W + 7 * s), e);
    cotaRotacionada(0, pt(Px + a2, yUltimo), pt(Px + L - a2, Py + W - c), pt(Px, Py + W + 7 * s),
                    e);
    cotaRotacionada(0, pt(Px + L - a2, Py + W - c), pt(Px + L, Py + W), pt(Px, Py + W + 7 * s), e);
    cotaRotacionada(0, pt(Px, Py + W), pt(Px + L, Py + W), pt(Px, Py + W + 12 * s), e);
    for (int i = 0; i + 1 < n; ++i)
      chamada({pt(Px + L + 7 * s, Py + c + i * p), pt(Px + L + 7 * s, Py + c + (i + 1) * p)},
              idEstiloChamada);
  } else {
    const double h = kPi / 2;
    // Offset of the last bolt, the same from the left and from the bottom.
    const double ultimo = c + (n - 1) * p;
    for (int i = 0; i + 1 < n; ++i) {
      cotaRotacionada(0, pt(Px + c + i * p, Py + L - a1), pt(Px + c + (i + 1) * p, Py + L - a1),
                      pt(Px, Py + L + 7 * s), e);
      cotaRotacionada(h, pt(Px + a1, Py + c + i * p), pt(Px + a1, Py + c + (i + 1) * p),
                      pt(Px - 7 * s, Py), e);
    }
    // The chain across the top is edge, side row at a1, first bolt at c, the pitches, the opposite
    // side row, edge. With L = 600, a1 = 50, n = 4 and p = 100, c is 150 and the chain reads 50,
    // 100, three times 100, 100, 50, which adds up to 600.
    cotaRotacionada(0, pt(Px, Py + L), pt(Px + a1, Py + ultimo), pt(Px, Py + L + 7 * s), e);
    cotaRotacionada(0, pt(Px + a1, Py + ultimo), pt(Px + c, Py + L - a1), pt(Px, Py + L + 7 * s),
                    e);
    cotaRotacionada(0, pt(Px + ultimo, Py + L - a1), pt(Px + L - a1, Py + L - c),
                    pt(Px, Py + L + 7 * s), e);
    cotaRotacionada(0, pt(Px + L - a1, Py + L - c), pt(Px + L, Py + L), pt(Px, Py + L + 7 * s), e);
    cotaRotacionada(0, pt(Px, Py + L), pt(Px + L, Py + L), pt(Px, Py + L + 12 * s), e);
    // The same chain upwards at the left, with the pitches already drawn in the loop above.
    cotaRotacionada(h, pt(Px, Py), pt(Px + c, Py + a1), pt(Px - 7 * s, Py), e);
    cotaRotacionada(h, pt(Px + c, Py + a1), pt(Px + a1, Py + c), pt(Px - 7 * s, Py), e);
    cotaRotacionada(h, pt(Px + a1, Py + ultimo), pt(Px + c, Py + L - a1), pt(Px - 7 * s, Py), e);
    cotaRotacionada(h, pt(Px + c, Py + L - a1), pt(Px, Py + L), pt(Px - 7 * s, Py), e);
    cotaRotacionada(h, pt(Px, Py), pt(Px, Py + L), pt(Px - 12 * s, Py), e);
    for (int i = 0; i + 1 < n; ++i)
      chamada({pt(Px + L + 7 * s, Py + c + i * p), pt(Px + L + 7 * s, Py + c + (i + 1) * p)},
              idEstiloChamada);
  }

  // The thickness label and the hole symbol, each at the end of its leader.
  AcGePoint3d local, simbolo;
  if (continua) {
    const double x = Px + L / 3;
    chamada({pt(x, Py), pt(x + 7 * s, Py - 7 * s), pt(x + 8 * s, Py - 7 * s)}, idEstiloChamada);
    local = pt(x + 9 * s, Py - 7 * s);
    // For rows centred by c this is the top one; the leader climbs one more pitch from there and
    // turns to the symbol.
    const double yF = Py + W - c;
    simbolo = pt(Px + L + 9 * s, yF + p);
    chamada({pt(Px + L + 7 * s, yF), pt(Px + L + 7 * s, yF + p), simbolo}, idEstiloChamada);
  } else {
    chamada({pt(Px + l1, Py + W / 2), pt(Px + l1 + 7 * s, Py + W / 2)}, idEstiloChamada);
    local = pt(Px + l1 + 8 * s, Py + W / 2);
    simbolo = pt(Px + a2 + 7 * s, Py - 7 * s);
    chamada({pt(Px + a2, Py - 7 * s), simbolo}, idEstiloChamada);
  }
  // The text belongs to this function until adicionaTexto, so a return added between the two would
  // leak it.
  AcDbMText* rotulo = textoRegua(rotuloEspessura(t), 2 * s, AcDbMText::kMiddleLeft, local);
  insereSimboloFuro(simbolo, s, g.df);
  adicionaTexto(rotulo);

  // L / 4 is the middle of the drawn piece when the cut halves the plate.
  const AcGePoint3d lugarTitulo(Px + (continua ? L / 2 : L / 4), Py + W + 24 * s, 0);
  adicionaTexto(
      textoRegua(titulo(L'A', v.num_pec, q), 3 * s, AcDbMText::kBottomCenter, lugarTitulo));
}
