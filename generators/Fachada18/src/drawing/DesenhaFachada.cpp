// desenha_fachada: the gable facade at the insertion point and the lateral facade to its
// right, each with its frame, bracing, dimensions, title, outline and column balloons, each
// collected as its own assembly.
#include <algorithm>
#include <cstdlib>

#include "Desenho.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace fch {

namespace {

// ---- Arguments ---------------------------------------------------------------------------

bool inteiroArg(const resbuf*& r, Adesk::Int32& v) {
  // r moves on only after a successful read, so the calls can be chained with ||; both integer
  // sizes are accepted and v is untouched on failure.
  if (r == nullptr) return false;
  if (r->restype == RTSHORT)
    v = r->resval.rint;
  else if (r->restype == RTLONG)
    v = r->resval.rlong;
  else
    return false;
  r = r->rbnext;
  return true;
}

// The widths of a list of texts; false when the argument is no list, holds anything but texts
// or more than 99 of them.
bool larguras(const resbuf*& r, Adesk::Int32* modulos) {
  if (r != nullptr && r->restype == RTNIL) {  // the empty list
    r = r->rbnext;
    return true;
  }
  if (r == nullptr || r->restype != RTLB) return false;
  r = r->rbnext;
  int n = 0;
  for (; r != nullptr && r->restype != RTLE; r = r->rbnext) {
    // The last slot is left zero, because montaFacade finds the end of the widths by a zero.
    if (r->restype != RTSTR || n == kMaxInter - 1) return false;
    // A text without a number becomes 0 and so ends the facade there: "6000", "0", "5000" draws
    // one module.
    modulos[n++] = inteiro(r->resval.rstring != nullptr ? r->resval.rstring : L"");
  }
  if (r == nullptr) return false;
  r = r->rbnext;
  return true;
}

// How many integers follow the roof type in the argument list, indexed by the type itself: type 3
// takes five, type 5 one, and a type outside 1 to 6 none.
int qtdValores(int tipo) {
  static const int kValores[] = {0, 2, 2, 5, 4, 1, 2};
  return tipo >= 1 && tipo <= 6 ? kValores[tipo] : 0;
}

struct Argumentos {
  double P[3] = {};
  Adesk::Int32 oitao[kMaxInter] = {}, lateral[kMaxInter] = {};
  Adesk::Int32 rotulagem = 0, tipo = 0, valores[5] = {};
};

// The order is fixed: point, gable widths, lateral widths, one ignored value, one ignored integer,
// labelling, roof type, then the values of that type. Each step leaves r on the next argument, and
// anything after the last value is not looked at.
bool leArgumentos(const resbuf* r, Argumentos& a) {
  if (r == nullptr || (r->restype != RT3DPOINT && r->restype != RTPOINT)) return false;
  a.P[0] = r->resval.rpoint[0];
  a.P[1] = r->resval.rpoint[1];
  a.P[2] = r->restype == RT3DPOINT ? r->resval.rpoint[2] : 0;
  r = r->rbnext;
  if (!larguras(r, a.oitao) || !larguras(r, a.lateral)) return false;
  if (r == nullptr) return false;
  if (r->restype == RTLB) {  // the ignored value may be a list
    // Counts open lists so that inner ones are skipped too: for (a (b) c) the level runs 1, 2, 1,
    // 0, and r ends just after the closing mark.
    int nivel = 0;
    do {
      if (r->restype == RTLB) ++nivel;
      if (r->restype == RTLE) --nivel;
      r = r->rbnext;
    } while (r != nullptr && nivel > 0);
    if (nivel > 0) return false;
  } else {
    r = r->rbnext;
  }
  Adesk::Int32 ignorado = 0;
  if (!inteiroArg(r, ignorado) || !inteiroArg(r, a.rotulagem) || !inteiroArg(r, a.tipo))
    return false;
  for (int i = 0; i < qtdValores(a.tipo); ++i)
    if (!inteiroArg(r, a.valores[i])) return false;
  return true;
}

// ---- Drawing -----------------------------------------------------------------------------

void inicioColecao() {
  EstadoFachada& e = Fachada();
  const std::wstring pasta = e.pastaBase + L"ListaVistas\\";
  invoca(acutBuildList(RTSTR, L"arx_reinit_var_bom", RTSTR, pasta.c_str(), RTLONG, 2, 0));
  invoca(acutBuildList(RTSTR, L"passa_ads", RTLONG, inteiro(e.bom_sim), RTLONG, 2, 0));
  invoca(acutBuildList(RTSTR, L"set_bom", RTLONG, 2, 0));
}

void fimColecao(const double P[3], const wchar_t* titulo) {
  // Members are sent to the collection whatever bom_sim holds; only the insertion of the list
  // depends on it.
  if (inteiro(Fachada().bom_sim) != 1) return;
  const double p[3] = {P[0], P[1] - 8000, P[2]};
  invoca(acutBuildList(RTSTR, L"insere_bom", RT3DPOINT, p, RTSHORT, 2, RTSTR, titulo, 0));
}

void titulo(const double P[3], const wchar_t* texto) {
  camada(L"REGUA175");
  const double p[3] = {P[0], P[1] - 4000, 0};
  acedCommand(RTSTR, L"_.TEXT", RT3DPOINT, p, RTSTR, L"444", RTSTR, L"0", RTSTR, texto, RTNONE);
}

void balao(const double Q[3], bool numera) {
  EstadoFachada& e = Fachada();
  // Counted up before use, so the first balloon is 1 or, as 64 + 1, the letter A; the third is 3
  // or C.
  ++e.contadorBalao;
  camada(L"EIXO");
  const double topo[3] = {Q[0], e.cumeeira + 2000, 0};
  linha(Q, topo);
  camada(L"BOLA");
  // The centre is one radius above the end of the axis line, 2230 - 230 = 2000, so the circle just
  // touches it.
  const double C[3] = {Q[0], e.cumeeira + 2230, 0};
  acedCommand(RTSTR, L"_.CIRCLE", RT3DPOINT, C, RTSTR, L"230", RTNONE);
  acedCommand(RTSTR, L"_.CECOLOR", RTSTR, L"3", RTNONE);
  const std::wstring rotulo =
      numera ? texto(e.contadorBalao) : std::wstring(1, static_cast<wchar_t>(64 + e.contadorBalao));
  const double p[3] = {C[0] - 125, C[1] - 125, 0};
  acedCommand(RTSTR, L"_.TEXT", RT3DPOINT, p, RTSTR, L"250", RTSTR, L"0", RTSTR, rotulo.c_str(),
              RTNONE);
  // Without this, everything drawn later would keep colour 3 instead of its layer's colour.
  acedCommand(RTSTR, L"_.CECOLOR", RTSTR, L"BYLAYER", RTNONE);
}

void baloes(const Facade& f, bool numera) {
  EstadoFachada& e = Fachada();
  e.contadorBalao = 0;
  // plat_sim works as a factor of 0 or 1: with an eave of 6000 and a parapet of 800 the axis lines
  // start 6800 above the floor when it is 1, else at 6000.
  double Q[3] = {f.P[0],
                 f.P[1] + inteiro(e.edit_pedir) + inteiro(e.plat_sim) * inteiro(e.edit_plat), 0};
  for (int i = 0; i < f.n; ++i) {
    balao(Q, numera);
    Q[0] += f.modulos[i];
  }
  balao(Q, numera);
}

// Besides drawing the roof line, this sets e.cumeeira, the absolute height of the roof's top,
// which the balloons and the whole lateral facade use later. The roof values are heights above the
// eave E, except v[4] of type 3 and v[3] of type 4, which are distances from the right column. For
// type 2 with the floor at 0, an eave of 6000 and values 500 and 1500, the sides rise to 6500 and
// the ridge to 7500.
void contornoOitao(const Facade& f) {
  EstadoFachada& e = Fachada();
  const Adesk::Int32* v = e.valoresTelhado;
  const double E = f.P[1] + inteiro(e.edit_pedir);
  const double xl = f.x[0], xr = f.x[f.n], xm = (xl + xr) / 2;
  double pts[6][3] = {};
  int n = 0;
  auto ponto = [&](double x, double y) {
    pts[n][0] = x;
    pts[n][1] = y;
    ++n;
  };
  camada(L"EIXO");
  switch (e.tipoTelhado) {
    case 1:
      ponto(xl, E), ponto(xl, E + v[0]), ponto(xr, E + v[1]), ponto(xr, E);
      e.cumeeira = E + std::max(v[0], v[1]);
      break;
    case 2:
      ponto(xl, E), ponto(xl, E + v[0]), ponto(xm, E + v[1]), ponto(xr, E + v[0]), ponto(xr, E);
      e.cumeeira = E + v[1];
      break;
    case 3:
      // Two points at the same x make the vertical step between the two slopes.
      ponto(xl, E), ponto(xl, E + v[0]), ponto(xr - v[4], E + v[1]), ponto(xr - v[4], E + v[2]);
      ponto(xr, E + v[3]), ponto(xr, E);
      e.cumeeira = E + std::max(v[1], v[2]);
      break;
    case 4:
      ponto(xl, E), ponto(xl, E + v[0]), ponto(xr - v[3], E + v[1]), ponto(xr, E + v[2]);
      ponto(xr, E);
      e.cumeeira = E + v[1];
      break;
    case 5: {
      const double a[3] = {xl, E, 0}, m[3] = {xm, E + v[0], 0}, b[3] = {xr, E, 0};
      // The arc is sent here as its own command; n stays 0, so no lines follow.
      acedCommand(RTSTR, L"_.ARC", RT3DPOINT, a, RT3DPOINT, m, RT3DPOINT, b, RTNONE);
      e.cumeeira = E + v[0];
      break;
    }
    case 6:
      ponto(xl, E), ponto(xl, E + v[0]), ponto(xr, E + v[0]), ponto(xr, E);
      e.cumeeira = E + v[0];
      break;
    default:
      break;
  }
  if (n > 0) linha(pts, n);
}

void contornoLateral(const Facade& f) {
  EstadoFachada& e = Fachada();
  const double E = f.P[1] + inteiro(e.edit_pedir), h = e.cumeeira;
  camada(L"EIXO");
  if (e.tipoTelhado != 6) {
    const double pts[4][3] = {{f.x[0], E, 0}, {f.x[0], h, 0}, {f.x[f.n], h, 0}, {f.x[f.n], E, 0}};
    linha(pts, 4);
    return;
  }
  // For type 6 each module is one tooth. With orientation 2 it falls from the top at its left
  // column to the eave at its right, so the first column needs this extra upright; otherwise it
  // rises to the right and drops at the right column.
  if (e.orientacaoShed == 2) {
    const double a[3] = {f.x[0], E, 0}, b[3] = {f.x[0], h, 0};
    linha(a, b);
  }
  for (int i = 0; i < f.n; ++i) {
    const double x0 = f.x[i], x1 = f.x[i + 1];
    if (e.orientacaoShed == 2) {
      const double a[3] = {x0, h, 0}, b[3] = {x1, E, 0}, c[3] = {x1, h, 0};
      linha(a, b);
      linha(c, b);
    } else {
      const double a[3] = {x0, E, 0}, b[3] = {x1, h, 0}, c[3] = {x1, E, 0};
      linha(a, b);
      linha(c, b);
    }
  }
}

void facade(const Facade& f, bool lateral) {
  EstadoFachada& e = Fachada();
  // desenhaQuadro reads this flag to carry the columns on up to e.cumeeira, so it must be set
  // before the frame is drawn.
  e.lateral = lateral ? 1 : 0;
  inicioColecao();
  desenhaQuadro(f);
  desenhaContraventamento(f);
  desenhaCotas(f);
  titulo(f.P, lateral ? L"FACHADA LATERAL" : L"FACHADA DE OITAO");
  // The outline comes before the balloons because the gable outline sets the height at which they
  // are placed.
  if (lateral)
    contornoLateral(f);
  else
    contornoOitao(f);
  // The two facades get opposite labels: rotulagem 0 numbers the lateral columns and letters the
  // gable ones, 1 does the reverse.
  const bool numera = lateral ? e.rotulagem == 0 : e.rotulagem == 1;
  baloes(f, numera);
  fimColecao(f.P, lateral ? L"Fachada Lateral" : L"Fachada de Oitao");
}

struct Variavel {
  explicit Variavel(const wchar_t* n) : nome(n) {}
  const wchar_t* nome;
  resbuf valor{};
  std::wstring texto;
};

}  // namespace

}  // namespace fch

int DesenhaFachada(resbuf* args) {
  using namespace fch;
  Argumentos a;
  // Everything is read into a local first, so a bad argument list leaves the shared state as it
  // was.
  if (!leArgumentos(args, a)) return RTERROR;
  EstadoFachada& e = Fachada();
  std::copy(a.P, a.P + 3, e.pontoInsercao);
  std::copy(a.oitao, a.oitao + kMaxInter, e.modulosOitao);
  std::copy(a.lateral, a.lateral + kMaxInter, e.modulosLateral);
  e.rotulagem = a.rotulagem;
  e.tipoTelhado = a.tipo;
  if (a.tipo == 6) {
    e.valoresTelhado[0] = a.valores[0];
    // The second value of type 6 is a direction, not a height, so it is kept apart from the roof
    // values.
    e.orientacaoShed = a.valores[1];
  } else if (qtdValores(a.tipo) > 0) {
    std::copy(a.valores, a.valores + 5, e.valoresTelhado);
  }

  // What the drawing changes, put back at the end.
  Variavel guardadas[] = {Variavel(L"osmode"), Variavel(L"cmdecho"), Variavel(L"clayer"),
                          Variavel(L"textstyle")};
  for (Variavel& v : guardadas) {
    acedGetVar(v.nome, &v.valor);
    if (v.valor.restype == RTSTR && v.valor.resval.rstring != nullptr) {
      v.texto = v.valor.resval.rstring;
      std::free(v.valor.resval.rstring);
      // The string from acedGetVar is freed after copying, and the resbuf now points into the
      // struct's own text. The struct must therefore not be copied or moved until the value is put
      // back.
      v.valor.resval.rstring = v.texto.data();
    }
  }
  resbuf zero{};
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  // With object snaps on, points sent to the commands could jump to nearby geometry.
  acedSetVar(L"osmode", &zero);
  acedSetVar(L"cmdecho", &zero);
  resbuf estilo{};
  estilo.restype = RTSTR;
  estilo.resval.rstring = const_cast<wchar_t*>(L"STANDARD");
  acedSetVar(L"textstyle", &estilo);

  acutPrintf(L"\n");
  Facade oitao = montaFacade(e.pontoInsercao, e.modulosOitao);
  // The gable must be drawn first, since the lateral facade takes its roof height from e.cumeeira.
  facade(oitao, false);
  // The lateral facade starts 10000 right of the last gable column: from x 0 with two modules of
  // 10000, at 30000. The state keeps this moved point afterwards.
  e.pontoInsercao[0] = oitao.x[oitao.n] + 10000;
  Facade lateral = montaFacade(e.pontoInsercao, e.modulosLateral);
  facade(lateral, true);

  for (Variavel& v : guardadas)
    if (v.valor.restype != 0) acedSetVar(v.nome, &v.valor);
  return RTNORM;
}
