// The wall frame of one facade: columns, floor, the purlins of every module and between them
// the sag rods, rigid ones anchored by tie rods in the top and bottom intervals. Each member
// goes to the collection right after it is drawn.
#include "Desenho.h"
#include "lisp/AdsLisp.h"

namespace fch {

namespace {

// A column's axis and outline from y0 up to y1 (the outline open at the bottom).
void pilar(double x, double y0, double y1) {
  camada(L"EIXO");
  const double a[3] = {x, y0, 0}, b[3] = {x, y1, 0};
  linha(a, b);
  camada(L"FAB-PILAR");
  const double contorno[4][3] = {
      {x - 100, y0, 0}, {x - 100, y1, 0}, {x + 100, y1, 0}, {x + 100, y0, 0}};
  linha(contorno, 4);
}

struct Vao {
  double o = 0, e = 0;  // sag-rod pitch and remainder
  std::wstring s, pitch;
};

void tirante(const Vao& v, const double a[3], const double b[3], bool meio) {
  camada(L"VS-CORRENTE");
  linha(a, b);
  const std::wstring h = ultimoHandle();
  invoca(acutBuildList(RTSTR, L"agrega_tirantes", RTSTR, v.s.c_str(), RTSTR, v.pitch.c_str(), RTSTR,
                       meio ? L"2" : L"1", RTSTR, h.c_str(), 0));
}

// The ties of rod l from the purlin at y1 to the one at y2.
void tirantes(const Vao& v, int c, int l, double x, double y1, double y2) {
  const bool meio = l == 2 && c == 3;
  if (l == 1 || meio) {
    const double a[3] = {meio ? x - v.o + 25 : x - v.o, y1, 0}, b[3] = {x - 25, y2, 0};
    tirante(v, a, b, meio);
  }
  if (l == c || meio) {
    const double a[3] = {meio ? x + v.o - 25 : x + v.o + v.e, y1, 0}, b[3] = {x + 25, y2, 0};
    tirante(v, a, b, meio);
  }
}

}  // namespace

void desenhaQuadro(const Facade& f) {
  EstadoFachada& e = Fachada();
  const double y0 = f.P[1];
  for (int i = 0; i <= f.n; ++i) {
    pilar(f.x[i], y0, f.Yc);
    if (e.lateral != 1) continue;
    bool ate = true;
    if (e.tipoTelhado == 6)
      ate = (i > 0 && i < f.n) || (i == 0 && e.orientacaoShed == 2) ||
            (i == f.n && e.orientacaoShed == 1);
    if (ate) pilar(f.x[i], f.Yc, e.cumeeira);
  }

  camada(L"vista-chapa");
  const double pisoA[3] = {f.x[0] - 1500, y0, 0}, pisoB[3] = {f.x[f.n] + 1500, y0, 0};
  linha(pisoA, pisoB);

  for (int i = 0; i < f.n; ++i) {
    const std::wstring largura = texto(f.modulos[i]);
    for (int j = 0; j <= f.k; ++j) {
      const double y = alturaTerca(f, j);
      const double a[3] = {f.x[i], y, 0}, b[3] = {f.x[i + 1], y, 0};
      camada(L"VS-TERCA");
      linha(a, b);
      invoca(acutBuildList(RTSTR, L"agrega_tercas", RTSTR, largura.c_str(), RT3DPOINT, a, RT3DPOINT,
                           b, 0));
    }
  }

  const int c = e.linhasCorrentes;
  const bool todasRigidas = inteiro(e.rigidas_tg) == 1;
  const bool soCima = inteiro(e.cima_tg) == 1;
  const int qtdInter = inteiro(e.edit_qtd_inter);
  for (int i = 0; i < f.n; ++i) {
    Vao v;
    const Adesk::Int32 m = f.modulos[i];
    const Adesk::Int32 o = m / (c + 1);
    v.o = o;
    v.e = m - (c + 1) * o;
    v.pitch = texto(o);
    for (int r = 0; r < f.k; ++r) {
      const double yt = alturaTerca(f, r), yb = yt - e.inter[r];
      v.s = texto(e.inter[r]);
      const bool rigida = todasRigidas || r == 0 || (r == f.k - 1 && !soCima);
      for (int l = 1; l <= c; ++l) {
        const double x = f.x[i] + l * v.o;
        camada(L"VS-CORRENTE");
        if (!rigida) {
          const double d = r % 2 == 1 ? 1 : -1;
          const double a[3] = {x + 25 * d, yt + 50, 0}, b[3] = {x + 25 * d, yb - 50, 0};
          linha(a, b);
          const std::wstring h = ultimoHandle();
          invoca(acutBuildList(RTSTR, L"agrega_correntes_flexiveis", RTSTR, v.s.c_str(), RTSTR,
                               h.c_str(), 0));
          continue;
        }
        if (r == 0) tirantes(v, c, l, x, yt, yb);
        if (r + 1 == qtdInter) tirantes(v, c, l, x, yb, yt);
        camada(L"VS-CORRENTE");
        const double a1[3] = {x - 25, yt, 0}, b1[3] = {x - 25, yb, 0};
        const double a2[3] = {x + 25, yt, 0}, b2[3] = {x + 25, yb, 0};
        linha(a1, b1);
        linha(a2, b2);
        const std::wstring h = ultimoHandle();
        invoca(acutBuildList(RTSTR, L"agrega_correntes_rigidas", RTSTR, v.s.c_str(), RTSTR,
                             h.c_str(), RTLONG, 0, 0));
      }
    }
  }
}

}  // namespace fch
