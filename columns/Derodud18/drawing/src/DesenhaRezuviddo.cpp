// The latticed columns: one frame (chords, crossbars, faces, working lines, nodes, dimensions
// and rows) around a module loop whose lines come from the pattern table.
#include <cmath>

#include "Derodud18/drawing/DesenhaPilar.h"
#include "ed/HostCommands.h"
#include "win/Crt.h"
#include "ge/acut.h"
#include "db/Conversions.h"

namespace {

void Polar(const ads_point p, double a, double r, ads_point out) { acutPolar(p, a, r, out); }

void Copia(ads_point destino, const ads_point origem) {
  for (int i = 0; i < 3; ++i) destino[i] = origem[i];
}

// The nodes of one module: a, A on the left line (bottom, top), b, B on the right one, and
// the mid-module nodes.
enum No { a, A, b, B, am, bm };

struct Traco {
  No de, ate;
  bool travessa;  // the strut at the top of the module, left out in the last module
};

// The lines of one module: those of an even module and those of an odd one (the same unless
// the pattern alternates), in the order drawn, and the node that the node list takes.
struct Modulo {
  Traco par[3];
  int nPar;
  Traco impar[3];
  int nImpar;
};

struct Padrao {
  Modulo layout[3];
  No colhido;
  bool meioModulo;  // the vertical line moves by half modules and the mid nodes are used
};

constexpr Traco L(No de, No ate) { return {de, ate, false}; }
constexpr Traco T(No de, No ate) { return {de, ate, true}; }

// clang-format off
constexpr Padrao kPadroes[7] = {
  // 1 zig-zag
  {{{{L(b, A), T(B, A)}, 2, {T(A, B), L(a, B)}, 2},
    {{L(b, A), T(B, A)}, 2, {T(A, B), L(a, B)}, 2},
    {{L(b, A), T(A, B)}, 2, {L(B, a), T(B, A)}, 2}}, A, false},
  // 2 zig-zag, other hand
  {{{{L(a, B), T(B, A)}, 2, {L(A, b), T(A, B)}, 2},
    {{L(a, B), T(B, A)}, 2, {L(A, b), T(A, B)}, 2},
    {{L(a, B), T(A, B)}, 2, {L(b, A), T(B, A)}, 2}}, A, false},
  // 3 parallel, rising to the right
  {{{{L(a, B), T(B, A)}, 2, {L(a, B), T(B, A)}, 2},
    {{L(B, a), T(A, B)}, 2, {L(B, a), T(A, B)}, 2},
    {{L(B, a), T(A, B)}, 2, {L(B, a), T(A, B)}, 2}}, A, false},
  // 4 parallel, rising to the left
  {{{{L(b, A), T(B, A)}, 2, {L(b, A), T(B, A)}, 2},
    {{L(A, b), T(A, B)}, 2, {L(A, b), T(A, B)}, 2},
    {{T(A, B), L(b, A)}, 2, {T(A, B), L(b, A)}, 2}}, A, false},
  // 5 two diagonals meeting on the right line
  {{{{L(a, bm), L(bm, A)}, 2, {L(a, bm), L(bm, A)}, 2},
    {{L(a, bm), L(A, bm)}, 2, {L(a, bm), L(A, bm)}, 2},
    {{L(bm, a), L(bm, A)}, 2, {L(bm, a), L(bm, A)}, 2}}, A, true},
  // 6 two diagonals meeting on the left line
  {{{{L(b, am), L(am, B)}, 2, {L(b, am), L(am, B)}, 2},
    {{L(b, am), L(am, B)}, 2, {L(b, am), L(am, B)}, 2},
    {{L(am, b), L(B, am)}, 2, {L(am, b), L(B, am)}, 2}}, B, true},
  // 7 crossed diagonals
  {{{{L(a, B), T(B, A), L(A, b)}, 3, {L(a, B), T(B, A), L(A, b)}, 3},
    {{L(A, b), L(a, B), T(B, A)}, 3, {L(A, b), L(a, B), T(B, A)}, 3},
    {{L(B, a), L(b, A), T(A, B)}, 3, {L(B, a), L(b, A), T(A, B)}, 3}}, A, false},
};
// clang-format on

// A node of the sloping line at the height of a node of the vertical one.
void NaAltura(const ads_point ini, const ads_point fim, const ads_point v, ads_point out) {
  ads_point h;
  Polar(v, kDireita, 100, h);
  if (acdbInters(ini, fim, v, h, 0, out) != RTNORM) Copia(out, v);
}

void Traca(GeomPilar& g, const ads_point p, const ads_point q) {
  SetCurrentLayerCmd(L"EIXO");
  acedCommand(RTSTR, L"_.LINE", RTPOINT, p, RTPOINT, q, RTSTR, L"", RTNONE);
  g.ContornoBarraRezuvid(p, q);
}

void AcrescentaNo(GeomPilar& g, const ads_point p) {
  if (g.coleta_nos) Copia(g.nos[g.num_nos++], p);
}

}  // namespace

void GeomPilar::ContornoBarraRezuvid(const ads_point p, const ads_point q) {
  if (rezuviddo == 0 || rev_diag == 0) return;
  const double ang = acutAngle(p, q), d = acutDistance(p, q);
  ads_point q1, q2, s, e;
  Polar(p, ang, d / 4, q1);
  Polar(q, acutAngle(q, p), d / 4, q2);
  SetCurrentLayerCmd(L"FAB-BARRAS");
  Polar(q1, ang + kCima, 18, s);
  Polar(q2, ang + kCima, 18, e);
  acedCommand(RTSTR, L"_.LINE", RTPOINT, s, RTPOINT, e, RTSTR, L"", RTNONE);
  Polar(q1, ang + kBaixo, 18, s);
  Polar(q2, ang + kBaixo, 18, e);
  acedCommand(RTSTR, L"_.LINE", RTPOINT, s, RTPOINT, e, RTSTR, L"", RTNONE);
}

void DesenhaPilarRezuviddo(GeomPilar& g, int padrao) {
  if (padrao < 1 || padrao > 7 || !g.lateral_1 || !g.lateral_2 || g.num_modulos < 1 || !g.modulos)
    return;
  const Padrao& pt = kPadroes[padrao - 1];
  const int layout = g.tipo_pilar >= 0 && g.tipo_pilar <= 2 ? g.tipo_pilar : 0;
  BarraPilar& L1 = *g.lateral_1;
  BarraPilar& L2 = *g.lateral_2;
  const bool U = L1.codigo_perfil == 1;
  const double bw = L1.B, t = L1.t, terco = bw / 3, doisTercos = 2 * bw / 3;
  if (layout == 0) g.topo = g.base;
  const double W = g.base, Wt = g.topo, Hc = g.altura - g.esp_chapa_base;
  const double* P0 = g.ponto_insercao;
  ads_point P1, tmp;
  Polar(P0, kDireita, W, P1);

  // 1. Chords.
  switch (layout) {
    case 0:
      Polar(P0, kDireita, terco, L1.ponto_ini);
      Polar(P0, kCima, Hc, tmp);
      Polar(tmp, kDireita, terco, L1.ponto_fim);
      Polar(P1, kEsquerda, terco, L2.ponto_ini);
      Polar(P1, kCima, Hc, tmp);
      Polar(tmp, kEsquerda, terco, L2.ponto_fim);
      L1.inclinacao = L2.inclinacao = 0;
      L1.orientacao_secao = U ? 2 : 1;
      L2.orientacao_secao = U ? 4 : 2;
      break;
    case 1:
      Polar(P0, kDireita, terco, L1.ponto_ini);
      Polar(L1.ponto_ini, kCima, Hc, L1.ponto_fim);
      Polar(P1, kEsquerda, terco, L2.ponto_ini);
      Polar(P0, kCima, Hc, tmp);
      Polar(tmp, kDireita, Wt, tmp);
      Polar(tmp, kEsquerda, terco, L2.ponto_fim);
      L1.inclinacao = 0;
      L2.inclinacao = 1;
      L1.orientacao_secao = U ? 2 : 1;
      L2.orientacao_secao = U ? (Wt > W ? 4 : 2) : 2;
      break;
    default:
      Polar(P1, kEsquerda, terco, L1.ponto_ini);
      Polar(L1.ponto_ini, kCima, Hc, L1.ponto_fim);
      Polar(L1.ponto_ini, kEsquerda, W - 2 * terco, L2.ponto_ini);
      Polar(L1.ponto_fim, kEsquerda, Wt - 2 * terco, L2.ponto_fim);
      L1.inclinacao = 0;
      L2.inclinacao = 1;
      L1.orientacao_secao = U ? 4 : 2;
      L2.orientacao_secao = U ? (Wt > W ? 4 : 2) : 1;
      break;
  }
  DesenhaBarraPilar(L1);
  DesenhaBarraPilar(L2);

  // 2. Crossbars between the inner faces, from L1's side.
  BarraPilar base = L1, topo = L1;
  Polar(L1.ponto_ini, acutAngle(L1.ponto_ini, L2.ponto_ini), doisTercos, tmp);
  Polar(tmp, kCima, terco, base.ponto_ini);
  Polar(L2.ponto_ini, acutAngle(L2.ponto_ini, L1.ponto_ini), doisTercos, tmp);
  Polar(tmp, kCima, terco, base.ponto_fim);
  base.orientacao_secao = U ? 4 : (layout == 2 ? 1 : 2);
  DesenhaBarraPilar(base);
  Polar(L1.ponto_fim, acutAngle(L1.ponto_fim, L2.ponto_fim), doisTercos, tmp);
  Polar(tmp, kBaixo, terco, topo.ponto_ini);
  Polar(L2.ponto_fim, acutAngle(L2.ponto_fim, L1.ponto_fim), doisTercos, tmp);
  Polar(tmp, kBaixo, terco, topo.ponto_fim);
  topo.orientacao_secao = layout == 2 ? 2 : (U ? 2 : 1);
  DesenhaBarraPilar(topo);

  // 3. The outer faces.
  const BarraPilar& esq = layout == 2 ? L2 : L1;
  const BarraPilar& dir = layout == 2 ? L1 : L2;
  if (layout == 2)
    Polar(L2.ponto_ini, kEsquerda, terco, g.fcesq_ptini);
  else
    Copia(g.fcesq_ptini, P0);
  Polar(esq.ponto_fim, kEsquerda, terco, g.fcesq_ptfim);
  Polar(dir.ponto_ini, kDireita, terco, g.fcdir_ptini);
  Polar(dir.ponto_fim, kDireita, terco, g.fcdir_ptfim);
  g.faces_definidas = true;

  // 4. Working lines, t inside the outer faces.
  ads_point e0, e1, d0, d1;
  Polar(esq.ponto_ini, kEsquerda, terco - t, e0);
  Polar(esq.ponto_fim, kEsquerda, terco - t, e1);
  Polar(dir.ponto_ini, kDireita, terco - t, d0);
  Polar(dir.ponto_fim, kDireita, terco - t, d1);
  SetCurrentLayerCmd(L"EIXO");
  const bool esqVertical = layout != 2, dirVertical = layout != 1;

  // 5. Node list.
  const int N = g.num_modulos;
  if (g.coleta_nos) {
    delete[] g.nos;
    g.nos = new ads_point[3 * N - 1];
    for (int i = 0; i < 3 * N - 1; ++i) g.nos[i][0] = g.nos[i][1] = g.nos[i][2] = 0;
    g.num_nos = 0;
    AcrescentaNo(g, padrao == 1 && layout == 0 ? e0 : g.fcesq_ptini);
  }

  // 6. Module loop.
  ads_point no[6];
  Copia(no[a], e0);
  Copia(no[b], d0);
  if (!esqVertical) NaAltura(e0, e1, no[b], no[a]);
  if (!dirVertical) NaAltura(d0, d1, no[a], no[b]);
  for (int k = 0; k < N; ++k) {
    const double mk = g.modulos[k];
    // Each vertical line moves up; a sloping line follows the vertical one's heights.
    for (No de : {a, b}) {
      const No meio = de == a ? am : bm, cima = de == a ? A : B;
      const bool vertical = de == a ? esqVertical : dirVertical;
      if (!vertical) continue;
      Polar(no[de], kCima, mk / 2, no[meio]);
      if (pt.meioModulo)
        Polar(no[meio], kCima, mk / 2, no[cima]);
      else
        Polar(no[de], kCima, mk, no[cima]);
    }
    if (!esqVertical) {
      NaAltura(e0, e1, no[bm], no[am]);
      NaAltura(e0, e1, no[B], no[A]);
    }
    if (!dirVertical) {
      NaAltura(d0, d1, no[am], no[bm]);
      NaAltura(d0, d1, no[A], no[B]);
    }
    const Modulo& mod = pt.layout[layout];
    const Traco* tracos = k % 2 == 0 ? mod.par : mod.impar;
    const int n = k % 2 == 0 ? mod.nPar : mod.nImpar;
    for (int i = 0; i < n; ++i) {
      if (tracos[i].travessa && k == N - 1) continue;
      Traca(g, no[tracos[i].de], no[tracos[i].ate]);
    }
    AcrescentaNo(g, no[pt.colhido]);
    Copia(no[a], no[A]);
    Copia(no[b], no[B]);
  }

  // 7. Dimensions, to the left of the column.
  if (g.coleta_nos) {
    CotaModulos(g, kEsquerda);
    ads_point ref;
    if (padrao == 1 && layout == 2 && W <= Wt)
      Polar(g.fcesq_ptini, kEsquerda, std::fabs(Wt - W - (g.base_af + g.afasta_2)), ref);
    else
      Copia(ref, g.fcesq_ptini);
    CotaPerfil(g, L1, ref, kEsquerda);
  }

  // 8. Material-list rows.
  TextosLista l1, l2, lb, lt;
  wchar_t quantos[8];
  if (layout == 0) {
    DescreveBarra(l1, L1);
    l1.quantidade = U ? L"2" : L"4";
    ExportaListaMaterial(l1, L1);
    DescreveBarra(lb, base);
    lb.quantidade = L"2";
    ExportaListaMaterialBase(lb, base);
  } else {
    swprintf(quantos, 8, L"%d", U ? 1 : 2);
    DescreveBarra(l1, L1);
    l1.quantidade = quantos;
    ExportaListaMaterial(l1, L1);
    DescreveBarra(l2, L2);
    l2.quantidade = quantos;
    ExportaListaMaterialMI(l2, L2);
    DescreveBarra(lb, base);
    lb.quantidade = L"1";
    ExportaListaMaterialBase(lb, base);
    DescreveBarra(lt, topo);
    lt.quantidade = L"1";
    ExportaListaMaterialTopo(lt, topo);
  }
}

void DesenhaPilarRezuviddo1(GeomPilar& g) { DesenhaPilarRezuviddo(g, 1); }
void DesenhaPilarRezuviddo2(GeomPilar& g) { DesenhaPilarRezuviddo(g, 2); }
void DesenhaPilarRezuviddo3(GeomPilar& g) { DesenhaPilarRezuviddo(g, 3); }
void DesenhaPilarRezuviddo4(GeomPilar& g) { DesenhaPilarRezuviddo(g, 4); }
void DesenhaPilarRezuviddo5(GeomPilar& g) { DesenhaPilarRezuviddo(g, 5); }
void DesenhaPilarRezuviddo6(GeomPilar& g) { DesenhaPilarRezuviddo(g, 6); }
void DesenhaPilarRezuviddo7(GeomPilar& g) { DesenhaPilarRezuviddo(g, 7); }
