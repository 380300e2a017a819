// The half truss from the support to the crown: top nodes on the parabola at the module
// lengths along the arc, the bottom chord at the truss height, the elbow, the end post, the
// diagonals, the chords' facing, co-ordinate labels and dimensions.
#include <cmath>
#include <string>
#include <vector>

#include "Arco.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "db/Conversions.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"

namespace arco {

namespace {

constexpr double kPi = 3.141592653589793;

struct Pt {
  double x = 0, y = 0;
};

Pt polar(const Pt& p, double ang, double d) {
  return {p.x + d * std::cos(ang), p.y + d * std::sin(ang)};
}
Pt mais(const Pt& p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

// Intersection of the lines a-b and c-d (of the pieces when segmentos): true and r set, or
// false with r as it was.
bool inters(const Pt& a, const Pt& b, const Pt& c, const Pt& d, bool segmentos, Pt& r) {
  // Solves a + t(b - a) = c + w(d - c) by cross products; t and w run from 0 to 1 within the
  // pieces. For (0,0)-(10,0) and (4,-1)-(4,1), den is 20, t is 0.4 and w is 0.5, which gives (4,
  // 0). A den near zero means parallel lines. As r is then left alone, callers load it with a
  // fallback first.
  const double d1x = b.x - a.x, d1y = b.y - a.y, d2x = d.x - c.x, d2y = d.y - c.y;
  const double den = d1x * d2y - d1y * d2x;
  if (std::fabs(den) < 1e-12) return false;
  const double t = ((c.x - a.x) * d2y - (c.y - a.y) * d2x) / den;
  const double w = ((c.x - a.x) * d1y - (c.y - a.y) * d1x) / den;
  if (segmentos && (t < -1e-9 || t > 1 + 1e-9 || w < -1e-9 || w > 1 + 1e-9)) return false;
  r = {a.x + t * d1x, a.y + t * d1y};
  return true;
}
// With the vertical x = v.
bool intersVertical(const Pt& a, const Pt& b, double v, Pt& r) {
  return inters(a, b, {v, 0}, {v, 1}, false, r);
}

const double* ads(const Pt& p, ads_point& buf) {
  // Returns the caller's buffer so the call can stand inside an acedCommand argument list. Two
  // points in one command need two buffers.
  buf[0] = p.x, buf[1] = p.y, buf[2] = 0;
  return buf;
}

void camada(const wchar_t* logica) {
  // The name is copied to a writable buffer and cut at 63 characters. CLAYER stays set until the
  // next call, so code that draws after rotulo or Vestido::passo has to choose its layer again.
  wchar_t nome[64];
  wcsncpy(nome, logica, 63);
  nome[63] = L'\0';
  resbuf rb = {};
  rb.restype = RTSTR;
  rb.resval.rstring = KvLayerToUsr(nome);
  acedSetVar(L"CLAYER", &rb);
}

void linha(const Pt& a, const Pt& b) {
  ads_point pa, pb;
  // The empty string ends the LINE command after one segment; without it the command would wait
  // for a further point.
  acedCommand(RTSTR, L"._LINE", RT3DPOINT, ads(a, pa), RT3DPOINT, ads(b, pb), RTSTR, L"", RTNONE);
}

std::wstring texto(double v) {
  ACHAR buf[64] = {};
  acdbRToS(v, 2, 0, buf, 64);
  return buf;
}

// "(x, y)" of a point from P, on DIM-20; kind 1 400 to the left, kind 2 down to the right.
void rotulo(const Pt& z, const Pt& p, int tipo, const Pt* valores = nullptr) {
  const Pt v = valores ? *valores : Pt{z.x - p.x, z.y - p.y};
  const std::wstring t = L"(" + texto(v.x) + L", " + texto(v.y) + L")";
  const Pt onde = tipo == 1 ? polar(z, kPi, 400) : polar(z, 315 * kPi / 180, 70);
  camada(L"DIM-20");
  ads_point q;
  acedCommand(RTSTR, L"._TEXT", RT3DPOINT, ads(onde, q), RTSTR, L"35", RTSTR, L"0", RTSTR,
              t.c_str(), RTNONE);
}

void cota(const wchar_t* tipo, const Pt& a, const Pt& b, const Pt& local) {
  ads_point pa, pb, pl;
  // The empty string accepts the measured text, and "e" leaves the DIM mode so that the next
  // command starts from the normal prompt.
  acedCommand(RTSTR, L"_.DIM", RTSTR, tipo, RT3DPOINT, ads(a, pa), RT3DPOINT, ads(b, pb), RT3DPOINT,
              ads(local, pl), RTSTR, L"", RTSTR, L"e", RTNONE);
}

// One chord's facing: lines parallel to it at e, mitred at the nodes.
struct Vestido {
  // One offset line is always held back, because its end is known only once the next segment gives
  // the corner. inicio must come before passo, and the caller finishes the last line from s, la
  // and lb.
  Vestido(double e_, double lado_) : e(e_), lado(lado_) {}
  double e, lado;  // depth, and offset direction from the segment's slope
  bool iniciado = false;
  Pt s, la, lb;  // the pending line: its start, and two points of it
  void inicio(const Pt& u, const Pt& v, double x0) {
    // The angle comes from the slope, not the direction, so swapping u and v still puts the offset
    // on the same side. The two x values must differ.
    const double th = std::atan((u.y - v.y) / (u.x - v.x));
    la = polar(u, th + lado, e), lb = polar(v, th + lado, e);
    s = la;
    intersVertical(la, lb, x0, s);
    iniciado = true;
  }
  // The corner with the next segment's line: the pending line drawn to it.
  void passo(const Pt& u, const Pt& v) {
    const double th = std::atan((u.y - v.y) / (u.x - v.x));
    const Pt a = polar(u, th + lado, e), b = polar(v, th + lado, e);
    // If the next line is parallel there is no corner: k stays at s, a zero-length piece is drawn
    // and the next piece starts from the same point.
    Pt k = s;
    inters(la, lb, a, b, false, k);
    camada(L"FAB-REZUVID");
    linha(s, k);
    s = k, la = a, lb = b;
  }
};

}  // namespace

double G(double u, double f) {
  // This is the integral of sqrt(u^2 + 1/(4f^2)), so the arc length between two values of u is 2f
  // times the difference of G. G(0) is not 0, so only differences have a meaning. f must not be 0.
  const double a2 = 1 / (4 * f * f), raiz = std::sqrt(u * u + a2);
  return (u / 2) * raiz + (1 / (8 * f * f)) * std::log(u + raiz);
}

double Procura(double u, double alvo, double f, long* avaliacoes) {
  long n = 0;
  auto g_ = [&](double x) {
    ++n;
    return G(x, f);
  };
  // G grows with u, so the search closes in from alternating sides with steps of 1, 0.1, 0.01,
  // 0.001 and 0.0001. The four finer loops test the value from before their step, so u ends one
  // step past the last point tested. The first loop costs about one evaluation per unit of
  // distance, so a start far above the target is slow.
  double g = g_(u);
  while (g >= alvo) u -= 1, g = g_(u);
  while (g < alvo) g = g_(u), u += 0.1;
  while (g > alvo) g = g_(u), u -= 0.01;
  while (g < alvo) g = g_(u), u += 0.001;
  while (g > alvo) g = g_(u), u -= 0.0001;
  if (avaliacoes) *avaliacoes = n;
  return u;
}

bool Desenha() {
  const Estado& st = estado();
  // An empty answer is refused for the next prompt only; a cancel still makes acedGetPoint fail
  // and ends the drawing.
  acedInitGet(RSG_NONULL, nullptr);
  ads_point lido;
  if (acedGetPoint(nullptr, L"Ponto de Insercao : ", lido) != RTNORM) return false;
  const double s = st.vaoI, r = st.flechaI, h = _wtoi(st.h.c_str());
  const double e = _wtoi(st.vestir.c_str());
  const double c = _wtoi(st.cotovelo.c_str()), a = st.alturaI;
  const bool vestir = st.vestirOn == 1;
  const int n = NumModulos();
  // The point was given, so this counts as a run with nothing to draw. It also keeps the division
  // by s * s below away from zero.
  if (n < 1 || s <= 0) return true;
  // P is the foot of the end post and B its top, where the arch starts; X0 is the crown, half a
  // span to the right and r above B.
  const Pt P{lido[0], lido[1]}, B = mais(P, 0, a), X0{B.x + s / 2, B.y + r};
  // Chosen so that the parabola drops by r over half the span: with s = 60000 and r = 6000, f *
  // 30000^2 = 6000.
  const double f = 4 * r / (s * s);

  // Top nodes, from the support up.
  std::vector<Pt> T(n + 1), N(n + 1), M(n + 1);
  T[n] = B;
  double u = s / 2;
  for (int k = n; k >= 1; --k) {
    // u is the horizontal distance from the crown. Module k lies between T[k - 1] and T[k], so the
    // walk from the support runs from n down to 1. A length divided by 2f is a difference in G.
    double u2 = Procura(u, G(u, f) - st.modulos[k] / (2 * f), f);
    // A rest below 1 is taken as the crown itself, so search error does not leave T[0] slightly
    // beside it.
    if (u2 < 1) u2 = 0;
    T[k - 1] = {X0.x - u2, B.y + r - f * u2 * u2};
    u = u2;
  }
  auto theta = [&](int i) { return std::atan((T[i - 1].y - T[i].y) / (T[i - 1].x - T[i].x)); };

  // The top facing is offset downwards and the bottom one upwards, so both lie inside the truss.
  Vestido topo(e, -kPi / 2), fundo(e, kPi / 2);
  Pt CT = B, OT = B, FB = P, E = P, Q = P;
  auto ultimoFundo = [&](const Pt& uu, const Pt& vv, const Pt& Ee) {
    const double dx = Ee.x - P.x, dy = Ee.y - P.y;
    // A vertical elbow chord has no slope, so it is handled apart; when E and P coincide the angle
    // is taken as 0.
    const double phi = dx == 0 ? (dy == 0 ? 0 : (dy > 0 ? kPi / 2 : -kPi / 2)) : std::atan(dy / dx);
    const Pt p1 = polar(P, phi + kPi / 2, e), e1 = polar(Ee, phi + kPi / 2, e);
    const double th = std::atan((uu.y - vv.y) / (uu.x - vv.x));
    const Pt za = polar(uu, th + kPi / 2, e), z = polar(vv, th + kPi / 2, e);
    Pt k = fundo.s;
    inters(fundo.la, fundo.lb, za, z, false, k);
    camada(L"FAB-REZUVID");
    // If the corner with the last segment lies no higher than the elbow's facing, the pending line
    // is cut by that facing directly. Otherwise it runs to the corner and the last segment's line
    // is cut instead. FB keeps the meeting point for the end post.
    if (k.y <= e1.y) {
      inters(fundo.s, k, p1, e1, true, FB);
      linha(fundo.s, FB);
    } else {
      inters(k, z, p1, e1, true, FB);
      linha(fundo.s, k);
      linha(k, FB);
    }
  };
  bool livre = true;
  for (int i = 1; i <= n; ++i) {
    const double th = theta(i);
    camada(L"FAB-REZUVID");
    linha(T[i - 1], T[i]);
    if (vestir) {
      if (i == 1)
        topo.inicio(T[0], T[1], T[0].x);
      else
        topo.passo(T[i - 1], T[i]);
      // The last top line is not drawn yet; its start and a second point are kept until the end
      // post shows where it stops.
      if (i == n) CT = topo.s, OT = topo.lb;
    }
    M[i] = {(T[i - 1].x + T[i].x) / 2, (T[i - 1].y + T[i].y) / 2};
    // Bottom nodes lie at depth h square to the middle of each top segment, not below the top
    // nodes.
    N[i] = polar(M[i], th - kPi / 2, h);
    if (i == 1) {
      N[0] = N[1];
      // The chord starts on the crown's vertical, on the first segment's parallel at depth h.
      intersVertical(polar(T[0], th - kPi / 2, h), N[1], T[0].x, N[0]);
      Q = N[1];
      if (vestir) fundo.inicio(N[0], N[1], N[0].x);
      if (n == 1) {
        E = N[1];
        camada(L"FAB-REZUVID");
        linha(N[0], E);
        if (vestir) ultimoFundo(N[0], N[1], E);
      }
      continue;
    }
    if (!livre) continue;
    // A node stays on the chord only while it is more than c away from P horizontally and not
    // below it. The first one to fail makes the previous node the elbow and ends the chord.
    const bool esteLivre = N[i].x - P.x > c && N[i].y - P.y >= 0;
    camada(L"FAB-REZUVID");
    if (esteLivre) {
      // Drawn one segment behind, as the node before this one may still turn out to be the elbow.
      linha(N[i - 2], N[i - 1]);
      Q = N[i];
      // The last segment is left out because ultimoFundo works out that corner itself.
      if (vestir && i < n) fundo.passo(N[i - 1], N[i]);
      if (i == n) {
        E = N[n];
        linha(N[n - 1], E);
        if (vestir) ultimoFundo(N[n - 1], E, E);
      }
    } else {
      livre = false;
      E = Q;
      linha(N[i - 2], E);
      if (vestir) ultimoFundo(E, N[i], E);
    }
  }

  // Diagonals, and the web points on the elbow chord beyond the elbow.
  std::vector<Pt> alem;
  bool alemOn = false;
  for (int i = 1; i <= n; ++i) {
    Pt W = N[i];
    if (alemOn) {
      // Beyond the elbow the web point moves along the line through N[i] and M[i] until it meets
      // the elbow chord.
      inters(N[i], M[i], E, P, false, W);
      alem.push_back(W);
    } else if (N[i].x <= E.x || N[i].y <= E.y) {
      // The elbow is itself one of the nodes, so the equality in the test catches it; from the
      // next node on, points go to the elbow chord.
      W = E;
      alemOn = true;
    }
    // Set on each pass, because rotulo leaves DIM-20 as the current layer.
    camada(L"EIXO");
    linha(T[i - 1], W);
    // With an end post of no height the last top node coincides with P, and this diagonal is not
    // drawn.
    if (T[i].y > P.y) linha(W, T[i]);
    if (W.x != E.x) rotulo(W, P, 2);
  }

  camada(L"FAB-REZUVID");
  linha(B, P);
  if (alem.empty()) {
    linha(P, E);
  } else {
    // The chord is drawn in pieces from web point to web point, so the diagonals meet it at line
    // ends.
    linha(E, alem.front());
    for (std::size_t k = 1; k < alem.size(); ++k) linha(alem[k - 1], alem[k]);
    linha(alem.back(), P);
  }
  if (vestir) {
    const double dx = E.x - P.x, dy = E.y - P.y;
    const double phi = dx == 0 ? (dy == 0 ? 0 : (dy > 0 ? kPi / 2 : -kPi / 2)) : std::atan(dy / dx);
    const Pt p1 = polar(P, phi + kPi / 2, e), e1 = polar(E, phi + kPi / 2, e);
    const double vx = P.x + e;
    Pt t1 = CT, t2 = p1;
    intersVertical(CT, OT, vx, t1);
    intersVertical(p1, e1, vx, t2);
    // When the top facing is already at or below the elbow's at the post's inner face, the two
    // meet directly and the post's facing has no length. Otherwise a vertical piece joins them.
    if (t1.y <= t2.y) {
      Pt j = t1;
      inters(p1, e1, t1, CT, false, j);
      linha(CT, j);
      linha(j, FB);
    } else {
      linha(CT, t1);
      linha(t1, t2);
      linha(FB, t2);
    }
  }

  if (st.cotarOn == 1) {
    resbuf estilo = {};
    // The current style's name is kept so it can be restored at the end; its string belongs to
    // this function and is freed there.
    acedGetVar(L"DIMSTYLE", &estilo);
    camada(L"DIM-20");
    acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"RESTORE", RTSTR, L"1-20", RTNONE);
    const double off = 250;
    cota(L"vertical", T[0], mais(T[0], 0, -h), mais(T[0], off, 0));
    for (int i = 1; i <= n; ++i) {
      camada(L"DIM-20");
      cota(L"aligned", T[i - 1], T[i], polar(T[i - 1], theta(i) + kPi / 2, off));
      // The support is skipped, being straight above P at a distance of 0.
      if (T[i].x - P.x > 0) rotulo(T[i], P, 1);
    }
    const Pt zero{0, 0};
    // The label is shifted by (150, 20) for legibility, so its text is given as (0, 0) instead of
    // being taken from its place.
    rotulo(mais(P, 150, 20), P, 1, &zero);
    if (P.y < B.y) cota(L"vertical", B, P, mais(P, -off, 0));
    cota(L"horizontal", E, P, mais(P, 0, -off));
    if (P.y < E.y) cota(L"vertical", P, E, mais(E, off, 0));
    // The half span is an integer division, so an odd span loses its half unit: 60001 gives 30000.
    // The line sits at 350, below the elbow's at 250.
    cota(L"horizontal", P, {P.x + static_cast<int>(s) / 2, B.y + r - h}, mais(P, 0, -350));
    if (estilo.restype == RTSTR) {
      acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"RESTORE", RTSTR, estilo.resval.rstring, RTNONE);
      free(estilo.resval.rstring);
    }
  }
  return true;
}

}  // namespace arco
