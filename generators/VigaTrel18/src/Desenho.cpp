// The three views, drawn by host commands on the standard layers, in drawing units of 1 mm.
#include <cmath>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "VigaTrel.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "lisp/AdsLisp.h"
#include "db/Conversions.h"
#include "ge/acut.h"
#include "win/Environment.h"

namespace vt {

namespace {

// Draws the purlin's side view, top face and section by sending host commands, taking the sizes
// from estado(), whose span, module and members must be settled beforehand. Vista places offsets
// from a view's base point, Secao turns the outline of a profile about its corner, and zigzag
// draws the lacing with its dimension chains. The current layer is shared state: a camada call
// holds for the commands after it until the next one. With the list toggle on, each view ends with
// its rows. The side view opens the list and the section closes it, so the views must run in that
// order.
constexpr double kPi = 3.141592653589793;

// A point of a view: its base plus offsets.
struct Ponto {
  ads_point p;
  // A Ponto converts to const double*, so one point can serve as the base of another, as in
  // Ponto(u, 0, -e).
  Ponto(const double base[3], double x, double y) {
    p[0] = base[0] + x, p[1] = base[1] + y, p[2] = base[2];
  }
  Ponto(double x, double y) { p[0] = x, p[1] = y, p[2] = 0; }
  // Hands out a pointer into this object. A temporary Ponto lives until the end of the full
  // expression, so it may be passed straight to acedCommand, but the pointer must not be kept
  // beyond that.
  operator const double*() const { return p; }
};

// KvLayerToUsr is given a writable copy because the callers pass literals. wcsncpy leaves no
// terminator when the name fills the 63 characters, hence the explicit one.
void camada(const wchar_t* logica) {
  wchar_t nome[64];
  wcsncpy(nome, logica, 63);
  nome[63] = L'\0';
  acedCommand(RTSTR, L"_.LAYER", RTSTR, L"_SET", RTSTR, KvLayerToUsr(nome), RTSTR, L"", RTNONE);
}

// Makes the dimension style current for the cota and cadeia calls that follow. E leaves the DIM
// prompt; without it the next command name would be read as a DIM subcommand.
void estiloCota() {
  acedCommand(RTSTR, L"_.DIM", RTSTR, L"RESTORE", RTSTR, L"1-20", RTSTR, L"E", RTNONE);
}

// Borrows the base pointer without copying the point, so the caller's array must outlive the
// Vista.
struct Vista {
  const double* base;
  void linha(double x0, double y0, double x1, double y1) const {
    acedCommand(RTSTR, L"_.LINE", RT3DPOINT, (const double*)Ponto(base, x0, y0), RT3DPOINT,
                (const double*)Ponto(base, x1, y1), RTSTR, L"", RTNONE);
  }
  // Four outline lines and the hidden edge of a bar lying along x.
  void barra(double x0, double x1, double yTopo, double yBase, double yOculta) const {
    camada(L"FAB-REZUVID");
    linha(x0, yTopo, x1, yTopo);
    linha(x0, yBase, x1, yBase);
    linha(x0, yTopo, x0, yBase);
    linha(x1, yTopo, x1, yBase);
    // Stays current after the call, so callers must choose a layer again before they draw anything
    // else.
    camada(L"L-HIDDEN");
    linha(x0, yOculta, x1, yOculta);
  }
  // A dimension line at y (horizontal) or at x (vertical).
  void cota(const wchar_t* tipo, double x0, double y0, double x1, double y1, double xl,
            double yl) const {
    acedCommand(RTSTR, L"_.DIM", RTSTR, tipo, RT3DPOINT, (const double*)Ponto(base, x0, y0),
                RT3DPOINT, (const double*)Ponto(base, x1, y1), RT3DPOINT,
                (const double*)Ponto(base, xl, yl), RTSTR, L"", RTSTR, L"E", RTNONE);
  }
  // Only y places a horizontal dimension line; the middle x just completes the point. vertical
  // does the same with the axes exchanged.
  void horizontal(double x0, double y0, double x1, double y1, double y) const {
    cota(L"HORIZONTAL", x0, y0, x1, y1, (x0 + x1) / 2, y);
  }
  void vertical(double x0, double y0, double x1, double y1, double x) const {
    cota(L"VERTICAL", x0, y0, x1, y1, x, (y0 + y1) / 2);
  }
  void titulo(const wchar_t* texto) const {
    camada(L"REGUA120");
    // TEXT asks for a height only when the current style has no fixed one, so the answers 61 and 0
    // depend on the text style that Vgtrel makes current first.
    acedCommand(RTSTR, L"_.TEXT", RT3DPOINT, (const double*)Ponto(base, 0, 600), RTREAL, 61.0,
                RTREAL, 0.0, RTSTR, texto, RTNONE);
  }
};

// Local axes x along r and y along r + 90 degrees about O.
struct Secao {
  double ox, oy, c, s;
  // Takes the angle in degrees. At 270 the cosine comes out near -2e-16 and is set to 0, so a leg
  // meant to be vertical gets exactly the same x at both ends.
  Secao(const double base[3], double x, double y, double rGraus)
      : ox(base[0] + x),
        oy(base[1] + y),
        c(std::cos(rGraus * kPi / 180)),
        s(std::sin(rGraus * kPi / 180)) {
    // Exact quarter turns keep the outline on the grid.
    if (std::fabs(c) < 1e-12) c = 0;
    if (std::fabs(s) < 1e-12) s = 0;
  }
  // At 270 degrees c is 0 and s is -1, so (x, y) lands on (ox + y, oy - x): the leg along +x
  // points down and the one along -y points left. That is how one outline serves both chords.
  Ponto operator()(double x, double y) const {
    return Ponto(ox + x * c - y * s, oy + x * s + y * c);
  }
};

// Needs a PLINE in progress. The arc leaves the last vertex towards (tx, ty) and stops at (ex,
// ey); giving the corner as the tangent point makes a quarter circle. L returns to straight
// segments, which ate relies on.
void arco(const Secao& l, double tx, double ty, double ex, double ey) {
  acedCommand(RTSTR, L"A", RTSTR, L"D", RT3DPOINT, (const double*)l(tx, ty), RT3DPOINT,
              (const double*)l(ex, ey), RTSTR, L"L", RTNONE);
}
void ate(const Secao& l, double x, double y) {
  acedCommand(RT3DPOINT, (const double*)l(x, y), RTNONE);
}

void cantoneira(const double base[3], double a, double t, double r, double x, double y) {
  camada(L"PERFIL");
  const Secao l(base, x, y, r);
  acedCommand(RTSTR, L"_.PLINE", RT3DPOINT, (const double*)l(0, 0), RT3DPOINT,
              (const double*)l(a, 0), RTNONE);
  // The toe is rounded with radius t, from (a, 0) to (a - t, -t).
  arco(l, a, -t, a - t, -t);
  ate(l, t + 3, -t);
  // The inner corner is rounded with radius 3, which is why the straight part before it stops at t
  // + 3.
  arco(l, t, -t, t, -t - 3);
  ate(l, t, -(a - t));
  arco(l, t, -a, 0, -a);
  acedCommand(RTSTR, L"C", RTNONE);
}

// Draws a T standing on its flange: the flange is w wide and t thick from y 0 upwards, the stem t
// wide about x 0 and w high. The path starts at the middle of the underside and goes round
// counterclockwise, so C closes it along the left half of the underside.
void perfilT(const double base[3], double w, double t, double r, double x, double y) {
  camada(L"PERFIL");
  const Secao l(base, x, y, r);
  const double h = w / 2;
  acedCommand(RTSTR, L"_.PLINE", RT3DPOINT, (const double*)l(0, 0), RT3DPOINT,
              (const double*)l(h, 0), RTNONE);
  arco(l, h, t, h - t, t);
  ate(l, t / 2 + 3, t);
  arco(l, t / 2, t, t / 2, t + 3);
  ate(l, t / 2, w);
  ate(l, -t / 2, w);
  ate(l, -t / 2, t + 3);
  arco(l, -t / 2, t, -t / 2 - 3, t);
  ate(l, -h + t, t);
  arco(l, -h, t, -h, 0);
  acedCommand(RTSTR, L"C", RTNONE);
}

// The last entity moved to the user's VISTA-DIAG layer.
void paraDiagonal() {
  ads_name ultimo;
  // With no entity in the drawing there is nothing to move.
  if (acdbEntLast(ultimo) != RTNORM) return;
  resbuf* lista = acdbEntGet(ultimo);
  wchar_t nome[] = L"VISTA-DIAG";
  const wchar_t* usuario = KvLayerToUsr(nome);
  for (resbuf* rb = lista; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == 8) {
      // The list owns its strings and acutRelRb frees them with it, so the old name is released
      // first and the new one must be a heap copy, not the pointer KvLayerToUsr returned.
      acutDelString(rb->resval.rstring);
      rb->resval.rstring = static_cast<wchar_t*>(malloc((wcslen(usuario) + 1) * sizeof(wchar_t)));
      wcscpy(rb->resval.rstring, usuario);
    }
  // Changing the list alters nothing in the drawing until it is written back here.
  acdbEntMod(lista);
  acutRelRb(lista);
}

// Dimensions neighbouring points in one row, with the line dy away from the first point. DIM mode
// stays open from the first HOR through the CONT calls until E. Fewer than two points give no
// dimension: with n = 1 the lower chain is skipped and the upper one has a single dimension.
void cadeia(const std::vector<Ponto>& pontos, double dy) {
  if (pontos.size() < 2) return;
  const Ponto linha(pontos[0].p[0], pontos[0].p[1] + dy);
  acedCommand(RTSTR, L"_.DIM", RTSTR, L"HOR", RT3DPOINT, (const double*)pontos[0], RT3DPOINT,
              (const double*)pontos[1], RT3DPOINT, (const double*)linha, RTSTR, L"", RTNONE);
  for (std::size_t i = 2; i < pontos.size(); ++i)
    acedCommand(RTSTR, L"CONT", RT3DPOINT, (const double*)pontos[i], RTSTR, L"", RTNONE);
  acedCommand(RTSTR, L"E", RTNONE);
}

// The lacing bar along a face: a zigzag from U, n modules of d, depth D, entering and leaving
// e below the base line.
void zigzag(const double base[3], double ux, double uy, int d, double prof, int n, double dl,
            double e) {
  std::vector<Ponto> topo, fundo;
  const Ponto u(base, ux, uy);
  topo.push_back(u);
  // The PLINE stays open across the calls below, so nothing else may be sent until it is ended. It
  // is drawn on the layer the caller chose. With b 400, d 465, n 12 and e 5.675 it runs from (200,
  // -5.675) through (432.5, -300) and (665, 0) to (5780, -5.675).
  acedCommand(RTSTR, L"_.PLINE", RT3DPOINT, (const double*)Ponto(u, 0, -e), RTNONE);
  // Draws n - 1 modules; the last one is written out below because its bar ends at -e instead of
  // on the base line.
  for (int k = 0; k + 1 < n; ++k) {
    fundo.emplace_back(u, k * d + d / 2.0, -prof);
    topo.emplace_back(u, (k + 1.0) * d, 0);
    acedCommand(RT3DPOINT, (const double*)fundo.back(), RT3DPOINT, (const double*)topo.back(),
                RTNONE);
  }
  fundo.emplace_back(u, (n - 1.0) * d + d / 2.0, -prof);
  // The upper dimension chain measures to the base line, although the bar itself ends at fim.
  topo.emplace_back(u, 1.0 * n * d, 0);
  const Ponto fim(u, 1.0 * n * d, -e);
  acedCommand(RT3DPOINT, (const double*)fundo.back(), RT3DPOINT, (const double*)fim, RTSTR, L"",
              RTNONE);
  ads_name eixo;
  // Must come right after the polyline ends, while it is still the last entity; FILLET and OFFSET
  // work on this name.
  acdbEntLast(eixo);
  // The radius has to be set before the polyline is rounded. The axis bends at dl, so the offsets
  // of dl / 2 bend at half and at one and a half times dl.
  acedCommand(RTSTR, L"_.FILLET", RTSTR, L"RA", RTREAL, dl, RTNONE);
  acedCommand(RTSTR, L"_.FILLET", RTSTR, L"POL", RTENAME, eixo, RTNONE);
  // A point 100 to either side of the bar's end tells OFFSET which side to take. The two copies
  // lie dl apart and show the bar's edges, while the axis keeps its layer.
  for (double lado : {100.0, -100.0}) {
    acedCommand(RTSTR, L"_.OFFSET", RTREAL, dl / 2, RTENAME, eixo, RT3DPOINT,
                (const double*)Ponto(fim, lado, 0), RTSTR, L"", RTNONE);
    // Has to follow each OFFSET directly, since it moves whatever entity is last.
    paraDiagonal();
  }
  camada(L"DIM-20");
  cadeia(topo, 300);
  cadeia(fundo, -300);
}

std::wstring raiz() {
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  // _wgetenv returns null for an unset variable, and a wstring cannot be built from null.
  return r ? r : L"";
}

// The block is scaled by 20 and not turned, then each attribute prompt gets one answer, in the
// order the block asks. The prompts come on the command line because Vgtrel sets ATTDIA to 0.
void insereBloco(const Ponto& p, const wchar_t* bloco, std::vector<const wchar_t*> atributos) {
  const std::wstring caminho = raiz() + bloco;
  acedCommand(RTSTR, L"_.INSERT", RTSTR, caminho.c_str(), RT3DPOINT, (const double*)p, RTREAL, 20.0,
              RTSTR, L"", RTSTR, L"0", RTNONE);
  for (const wchar_t* a : atributos) acedCommand(RTSTR, a, RTNONE);
}

}  // namespace

// Gives for example "TERCA REZUVIDDA TRIANGULAR TT-1 (4x)"; a count below 1 leaves a blank, as in
// "( x)".
std::wstring TituloPeca() {
  const Estado& e = estado();
  std::wstring t = L"TERCA REZUVIDDA TRIANGULAR ";
  if (e.temNome) t += e.nome + L" ";
  t += L"(";
  t += e.qtd >= 1 ? std::to_wstring(e.qtd) : L" ";
  t += L"x)";
  return t;
}

void DesenhaVistaLateral(const double p[3]) {
  const Estado& e = estado();
  const double a1 = e.efetivo[0].tamanho, t1 = e.efetivo[0].espessura;
  const double a2 = e.efetivo[1].tamanho, t2 = e.efetivo[1].espessura;
  const double dl = e.efetivo[2].tamanho;
  // The chords are 20 shorter than the span: 6000 gives c = 5980.
  const double c = e.vao - 20.0, b2 = e.b / 2.0;
  // The bottom chord starts 15 inside the first lacing point and ends symmetrically: span 6000 and
  // B 400 give x0 = 215 and lb = 5550, so it ends at 5765, which is c - 215.
  const double x0 = b2 + 15, lb = e.vao - (e.b + 30.0 + 20.0);
  const Vista v{p};
  v.barra(0, c, 0, -a1, -t1);
  v.barra(x0, x0 + lb, -(300 - a2), -300, -(300 - t2));
  estiloCota();
  camada(L"DIM-20");
  v.horizontal(0, 0, c, 0, 500);
  v.horizontal(0, 0, b2, 0, 300);
  v.horizontal(c, 0, c - b2, 0, 300);
  // Ends at b2 + d / 2, the first lower bend of the lacing; the -15 cancels the +15 in x0.
  v.horizontal(x0, -300, x0 + e.d / 2.0 - 15, -300, -600);
  v.horizontal(x0 + lb, -300, x0 + lb - (e.d / 2.0 - 15), -300, -600);
  v.horizontal(x0, -300, x0 + lb, -300, -800);
  v.horizontal(x0, -300, 0, -a1, -800);
  v.horizontal(x0 + lb, -300, c, -a1, -800);
  v.vertical(c, 0, x0 + lb, -300, c + 300);
  // zigzag draws its axis on the current layer, so this must come before it.
  camada(L"EIXO");
  zigzag(p, b2, 0, e.d, 300, e.n, dl, t1 + 2.5);
  cantoneira(p, a1, t1, 0, b2, -t1);
  // Turned by 270 degrees, the legs point down and left, mirroring the angle at the other end.
  cantoneira(p, a1, t1, 270, c - b2, -t1);
  const std::wstring titulo = TituloPeca();
  insereBloco(Ponto(p, 0, 852), L"\\BLOCOS\\TOOLS\\TITULOS\\NOMEPECA",
              {titulo.c_str(), L"", L"20"});
  insereBloco(Ponto(p, e.vao / 2.0, 700), L"\\BLOCOS\\TOOLS\\SIMBOLO\\CORTE1", {L"1"});
  const Ponto baixo(p, e.vao / 2.0, -1000);
  insereBloco(baixo, L"\\BLOCOS\\TOOLS\\SIMBOLO\\CORTE1", {L"1"});
  // The lower section mark is reflected about a horizontal line through its own insertion point,
  // and Y erases the unreflected one. It must still be the last entity here.
  ads_name corte;
  if (acdbEntLast(corte) == RTNORM)
    acedCommand(RTSTR, L"_.MIRROR", RTENAME, corte, RTSTR, L"", RT3DPOINT, (const double*)baixo,
                RT3DPOINT, (const double*)Ponto(baixo, 10, 0), RTSTR, L"Y", RTNONE);
  v.titulo(L"VISTA LATERAL");
  if (e.toggle == 1) LinhasVistaLateral(p);
}

void DesenhaFaceSuperior(const double base[3]) {
  const Estado& e = estado();
  const double a1 = e.efetivo[0].tamanho, t1 = e.efetivo[0].espessura;
  const double dl = e.efetivo[2].tamanho;
  const double c = e.vao - 20.0, b2 = e.b / 2.0, a = e.a;
  const Vista v{base};
  v.barra(0, c, 0, -a1, -t1);
  // Mirrors the first chord about the middle of A, so its hidden edge lies t1 inside the outer
  // face at -a.
  v.barra(0, c, -(a - a1), -a, -(a - t1));
  estiloCota();
  camada(L"DIM-20");
  v.horizontal(0, 0, c, 0, 500);
  v.horizontal(0, 0, b2, 0, 300);
  v.horizontal(c, 0, c - b2, 0, 300);
  v.horizontal(0, -a, e.d / 2.0 + b2, -a, -a - 300);
  v.horizontal(c, -a, c - (e.d / 2.0 + b2), -a, -a - 300);
  v.horizontal(0, -a, c, -a, -a - 500);
  v.vertical(c, 0, c, -a, c + 300);
  camada(L"EIXO");
  zigzag(base, b2, 0, e.d, a, e.n, dl, t1 + 2.5);
  // The end cross angles, between the inner faces of the chords' legs.
  struct Lado {
    double x0, x1, xOculta;
  };
  // With b2 200, a1 22.225, t1 3.175 and c 8980 the left angle covers 200 to 222.225 with its
  // hidden edge at 203.175, and the right one 8757.775 to 8780 with it at 8776.825.
  for (const Lado& l : {Lado{b2, b2 + a1, b2 + t1}, Lado{c - b2 - a1, c - b2, c - b2 - t1}}) {
    camada(L"FAB-REZUVID");
    v.linha(l.x0, -t1, l.x1, -t1);
    v.linha(l.x0, -(a - t1), l.x1, -(a - t1));
    v.linha(l.x0, -t1, l.x0, -(a - t1));
    v.linha(l.x1, -t1, l.x1, -(a - t1));
    camada(L"L-HIDDEN");
    v.linha(l.xOculta, -t1, l.xOculta, -(a - t1));
  }
  v.titulo(L"FACE SUPERIOR");
  if (e.toggle == 1) LinhaFaceSuperior(base);
}

void DesenhaCorte(const double s[3]) {
  const Estado& e = estado();
  const double a1 = e.efetivo[0].tamanho, t1 = e.efetivo[0].espessura;
  const double a2 = e.efetivo[1].tamanho, t2 = e.efetivo[1].espessura;
  const double dl = e.efetivo[2].tamanho, a = e.a;
  cantoneira(s, a1, t1, 0, 0, 0);
  cantoneira(s, a1, t1, 270, a, 0);
  perfilT(s, 1.5 * a2, t2, 0, a / 2, -300);
  const double r = dl / 2;
  // The upper bars touch both inner faces of their angle: with dl 7.9375 and t1 3.175 the centre
  // is 7.14375 from each outer face. The lower two rest on the T's flange, one on each side of the
  // stem.
  const Ponto h(s, r + t1, -(r + t1)), u(s, a - (r + t1), -(r + t1));
  const Ponto cc(s, a / 2 - (r + t2), -300 + r + t2), k(s, a / 2 + r + t2, -300 + r + t2);
  // The circles land on PERFIL, left current by perfilT.
  for (const Ponto* centro : {&h, &u, &cc, &k})
    acedCommand(RTSTR, L"_.CIRCLE", RT3DPOINT, (const double*)*centro, RTREAL, r, RTNONE);
  camada(L"EIXO");
  acedCommand(RTSTR, L"_.LINE", RT3DPOINT, (const double*)h, RT3DPOINT, (const double*)u, RT3DPOINT,
              (const double*)k, RTSTR, L"", RTNONE);
  acedCommand(RTSTR, L"_.LINE", RT3DPOINT, (const double*)h, RT3DPOINT, (const double*)cc, RTSTR,
              L"", RTNONE);
  camada(L"VISTA-DIAG");
  struct Eixo {
    const Ponto *de, *para;
  };
  // For each of the three laced faces, both edges of the bar are drawn r away from its axis, at a
  // quarter turn to either side of the axis direction.
  for (const Eixo& x : {Eixo{&h, &u}, Eixo{&h, &cc}, Eixo{&u, &k}}) {
    const double ang = std::atan2(x.para->p[1] - x.de->p[1], x.para->p[0] - x.de->p[0]);
    for (double lado : {kPi / 2, 3 * kPi / 2}) {
      ads_point p0, p1;
      acutPolar(x.de->p, ang + lado, r, p0);
      acutPolar(x.para->p, ang + lado, r, p1);
      acedCommand(RTSTR, L"_.LINE", RT3DPOINT, p0, RT3DPOINT, p1, RTSTR, L"", RTNONE);
    }
  }
  estiloCota();
  camada(L"DIM-20");
  const Vista v{s};
  v.horizontal(0, 0, a, 0, 300);
  v.vertical(a / 2, -300, a, 0, a + 300);
  insereBloco(Ponto(s, 0, 500), L"\\BLOCOS\\TOOLS\\TITULOS\\NOMEPEC3",
              {L"CORTE TIP. DA VIGA", L"CORTE 1-01", L""});
  // Closes the list, so it has to come after the rows of the other two views.
  if (e.toggle == 1) LinhaCorte(s);
}

}  // namespace vt
