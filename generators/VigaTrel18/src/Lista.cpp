// The purlin's five bill-of-materials rows, each with its piece mark, added as the views end.
#include <cmath>
#include <string>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/Linha.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "VigaTrel.h"
#include "ed/Transcript.h"
#include "ge/acut.h"

namespace vt {

namespace {

constexpr double kPi = 3.141592653589793;

double escala() {
  resbuf rb = {};
  if (curDimScale(&rb) != RTNORM || rb.restype != RTREAL) return 1.0;
  return rb.resval.rreal;
}

std::wstring dimCantoneira(const Membro& m) {
  return std::wstring(Polegada(m.tamanho)) + L"x" + Polegada(m.espessura) + L"\"";
}
std::wstring dimBarra(const Membro& m) { return std::wstring(Polegada(m.tamanho)) + L"\""; }

// A mark from a point of the member towards the text point, at polar(angle, dist) from it.
void marca(Linha& linha, const double base[3], double x, double y, double graus, double dist) {
  AcGePoint3d p1(base[0] + x, base[1] + y, base[2]);
  ads_point a = {p1.x, p1.y, p1.z}, b;
  acutPolar(a, graus * kPi / 180, dist, b);
  AcGePoint3d p2(b[0], b[1], b[2]);
  auto* m = new KvMarca(p1, p2, estado().marca.GetCurrentPosition());
  AcDbObjectId id;
  if (append(m, id) == 0) {
    delete m;
    return;
  }
  m->close();
  AcDbSoftPointerId soft = id;
  linha.AddObjId(soft);
}

// areaPeca: one piece's painting area; the row holds that of all its pieces, as its weight.
void adiciona(const wchar_t* perfil, const std::wstring& dim, int qtd, double comp, double unitario,
              double total, double areaPeca, const double base[3], double x, double y, double graus,
              double dist) {
  Linha linha(estado().marca.GetCurrentPosition(), qtd, perfil, dim.c_str(), L"", comp, unitario,
              total, areaPeca * qtd, L"");
  marca(linha, base, x, y, graus, dist);
  KvArxAddToLista(linha);
}

}  // namespace

void LinhasVistaLateral(const double p[3]) {
  Estado& e = estado();
  const double ds = escala();
  const Membro &m1 = e.efetivo[0], &m2 = e.efetivo[1], &ml = e.efetivo[2];
  const int c = e.qtd;
  const double vao = e.vao;
  AcGePoint3d ponto(p[0], p[1] - 900, p[2]);
  if (KvArxOpenLista(e.novaLista, e.lista, e.modo, e.conjunto, c, e.marca, ponto) == 0) {
    acedAlert(L"Não consigo manipular lista.");
    return;
  }
  const double u1 = (vao - 20) * m1.massa / 1000;
  adiciona(L"L", dimCantoneira(m1), 2 * c, vao, u1, u1 * 2 * c,
           Perimetro(m1.tamanho, m1.espessura) * vao * 1e-6, p, vao / 2, 0, 135, 7.5 * ds);
  ++e.marca;
  const double lb = vao - 20 - e.b - 30;
  const double u2 = lb * m2.massa / 1000;
  // The bottom chord is painted as the top chord's perimeter over the span.
  adiciona(L"T", dimCantoneira(m2), c, lb, u2, u2 * c,
           2 * Perimetro(m1.tamanho, m1.espessura) * vao * 1e-6, p, e.b / 2.0 + 15 + vao / 2, -300,
           315, 5.5 * ds);
  ++e.marca;
  // A round bar is painted round its circumference, pi times its diameter.
  const double ls = 2.0 * e.n * std::sqrt((e.d / 2.0) * (e.d / 2.0) + 300.0 * 300.0);
  const double us = ls * ml.massa / 1000;
  adiciona(L"%%C ", dimBarra(ml), 2 * c, ls, us, us * 2 * c, kPi * ml.tamanho * ls * 1e-6, p,
           e.b / 2.0 + e.d / 4.0, -m1.tamanho - 150, 225, 5.5 * ds);
}

void LinhaFaceSuperior(const double v[3]) {
  Estado& e = estado();
  const Membro& m1 = e.efetivo[0];
  const int c = e.qtd;
  ++e.marca;
  const double lc = e.a - 2 * m1.espessura - 4;
  adiciona(L"L", dimCantoneira(m1), 2 * c, lc, lc * m1.massa / 1000, lc * m1.massa * 2 / 1000 * c,
           Perimetro(m1.tamanho, m1.espessura) * lc * 1e-6, v, e.vao - 20 - e.b / 2.0, -e.a / 2.0,
           45, 7.5 * escala());
}

void LinhaCorte(const double s[3]) {
  Estado& e = estado();
  const Membro& ml = e.efetivo[2];
  const int c = e.qtd;
  const double ds = escala();
  ++e.marca;
  const double lt = 2.0 * e.n * std::sqrt(1.0 * e.a * e.a + (e.d / 2.0) * (e.d / 2.0));
  const double ut = lt * ml.massa / 1000;
  adiciona(L"%%C", dimBarra(ml), c, lt, ut, ut * c, kPi * ml.tamanho * lt * 1e-6, s, e.a / 2.0, 0,
           135, 7.5 * ds);
  KvArxCloseLista();
}

}  // namespace vt
