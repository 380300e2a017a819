// The gusset plate of one truss node drawn from the line form of its bars: the bars are turned
// to start at the node, held back from each other and closed, and the plate outline is drawn.
// Every edit replaces a line's group 10 or 11, so the lines keep handle, layer and data.
#include <cmath>
#include <cwchar>
#include <new>
#include <type_traits>
#include <vector>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "barra/KvXDataBarra.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "gusset/KvGousset.h"
#include "lisp/AdsLisp.h"
#include "settings/RezuvidCfg.h"
#include "shared/KvTrelicaUtil.h"

BarraDoNo* ListaBarrasNo = nullptr;

namespace {

constexpr double kTolNo = 15.0;
constexpr double kTolAngulo = 0.017453292519944444;
constexpr double kFolga = 10.0;
constexpr double kConstrucao = 100.0;
constexpr double kAnguloReto = 1.570796326795;
constexpr double kMeiaVolta = 3.14159265359;
constexpr double kVolta = 6.28318530718;
constexpr const wchar_t* kSemFaces = L"Nao consigo identificar faces externas da barra.";

// A builder ends early: the command undoes its edits and returns rc.
struct Falha {
  int rc;
};

struct P {
  double x = 0.0, y = 0.0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, double k) { return {a.x * k, a.y * k}; }
double cruz(P a, P b) { return a.x * b.y - a.y * b.x; }
double dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }
double direcao(P a, P b) {
  double t = std::atan2(b.y - a.y, b.x - a.x);
  return t < 0.0 ? t + 2.0 * M_PI : t;
}
P polar(P a, double angulo, double d) {
  return {a.x + d * std::cos(angulo), a.y + d * std::sin(angulo)};
}

struct Seg {
  P s, e;
};

// The meeting point of the two infinite lines; false for parallel ones.
bool encontro(Seg a, Seg b, P& out) {
  const P da = a.e - a.s, db = b.e - b.s;
  const double den = cruz(da, db);
  const double escala = std::hypot(da.x, da.y) * std::hypot(db.x, db.y);
  if (escala == 0.0 || std::fabs(den) <= 1e-12 * escala) return false;
  const double t = cruz(b.s - a.s, db) / den;
  out = a.s + da * t;
  return true;
}
// Where two segments cross (ends included); false when they do not.
bool cruzam(Seg a, Seg b, P& out) {
  if (!encontro(a, b, out)) return false;
  const double eps = 1e-9;
  auto dentro = [&](Seg g) {
    const P d = g.e - g.s;
    const double l2 = d.x * d.x + d.y * d.y;
    const double t = ((out.x - g.s.x) * d.x + (out.y - g.s.y) * d.y) / l2;
    return t >= -eps && t <= 1.0 + eps;
  };
  return dentro(a) && dentro(b);
}

// A meeting point the builder cannot go on without.
P encontroNecessario(Seg a, Seg b) {
  P out;
  if (!encontro(a, b, out)) {
    acutPrintf(L"\nLinhas paralelas: ponto de encontro indefinido.\n");
    throw Falha{RTERROR};
  }
  return out;
}

void alerta(const wchar_t* texto) {
  acedAlert(texto);
  throw Falha{RTNORM};
}

// Groups 10 and 11 of a line, as read from the drawing now.
Seg segmento(const ads_name ent) {
  Seg g;
  resbuf* list = acdbEntGet(ent);
  for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 10) g.s = {rb->resval.rpoint[0], rb->resval.rpoint[1]};
    if (rb->restype == 11) g.e = {rb->resval.rpoint[0], rb->resval.rpoint[1]};
  }
  acutRelRb(list);
  return g;
}
Seg segmento(const BarraDoNo* b) { return segmento(b->ent); }

// Replaces both ends of a line, keeping its z values.
void poeSegmento(const ads_name ent, Seg g) {
  resbuf* list = acdbEntGet(ent);
  for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 10) rb->resval.rpoint[0] = g.s.x, rb->resval.rpoint[1] = g.s.y;
    if (rb->restype == 11) rb->resval.rpoint[0] = g.e.x, rb->resval.rpoint[1] = g.e.y;
  }
  if (acdbEntMod(list) != RTNORM) acutPrintf(L"\nNão foi possível modificar entidade.\n");
  acutRelRb(list);
}

void poeInicio(const ads_name ent, P p) {
  Seg g = segmento(ent);
  g.s = p;
  poeSegmento(ent, g);
}

std::wstring texto(const ads_name ent, int code) {
  std::wstring out;
  resbuf* list = acdbEntGet(ent);
  for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == code && rb->resval.rstring != nullptr) {
      out = rb->resval.rstring;
      break;
    }
  acutRelRb(list);
  return out;
}

int tipoBarra(const BarraDoNo* b) {
  tagKV_GBARRA r = {};
  ads_name ent = {b->ent[0], b->ent[1]};
  GetXDataBarra(ent, r);
  return static_cast<int>(r.tipoBarra);
}

BarraDoNo* novaEntrada(const ads_name ent) {
  auto* b = new (std::nothrow) BarraDoNo{{ent[0], ent[1]}, 0, nullptr, nullptr};
  if (b == nullptr) acutPrintf(L"\nMemoria Insuficiente.\n");
  return b;
}

bool LinhaPertenceBarra(const BarraDoNo* barra, const ads_name ent) {
  const std::wstring handle = texto(barra->ent, 5);
  resbuf* apps = acutBuildList(RTSTR, L"*", 0);
  resbuf* rb = acdbEntGetX(ent, apps);
  acutRelRb(apps);
  bool pertence = false;
  bool dados = false;
  const resbuf* primeiro = nullptr;
  for (const resbuf* p = rb; p != nullptr; p = p->rbnext) {
    if (p->restype == -3) dados = true;
    if (!dados || p->restype != 1000) continue;
    if (primeiro == nullptr) {
      primeiro = p;
      continue;
    }
    pertence = p->resval.rstring != nullptr && handle == p->resval.rstring;
    break;
  }
  acutRelRb(rb);
  return pertence;
}

// The outer lines of a bar in list order.
BarraDoNo* externa(const BarraDoNo* barra, int n) {
  for (BarraDoNo* l = barra->linhas; l != nullptr; l = l->next)
    if (l->externa && n-- == 0) return l;
  return nullptr;
}
bool FacesExternas(const BarraDoNo* barra, BarraDoNo*& a, BarraDoNo*& b) {
  a = externa(barra, 0);
  b = externa(barra, 1);
  return a != nullptr && b != nullptr;
}
void exigeFaces(const BarraDoNo* barra, BarraDoNo*& a, BarraDoNo*& b) {
  if (!FacesExternas(barra, a, b)) alerta(kSemFaces);
}

P PontoSolda(const BarraDoNo* linha) {
  const Seg g = segmento(linha);
  return polar(g.s, direcao(g.s, g.e), CordaoMinDeSolda);
}

void PontosSoldaBarra(const BarraDoNo* barra, P& a, P& b) {
  BarraDoNo *f1, *f2;
  exigeFaces(barra, f1, f2);
  const Seg g1 = segmento(f1), g2 = segmento(f2);
  const double t = direcao(g1.s, g1.e);
  a = polar(g1.s, t, CordaoMinDeSolda);
  b = polar(g2.s, t, CordaoMinDeSolda);
}

// The line crossed by L among the candidates: a crossing segment beats a meeting line, then
// the meeting point nearest to L's start.
template <class Candidatas>
BarraDoNo* achaCruzada(const BarraDoNo* linha, Candidatas&& candidatas) {
  const Seg l = segmento(linha);
  BarraDoNo* melhor = nullptr;
  bool melhorCruza = false;
  double melhorDist = 0.0;
  candidatas([&](BarraDoNo* c) {
    if (c == linha) return;
    const Seg g = segmento(c);
    P q;
    if (!encontro(l, g, q)) return;
    P dummy;
    const bool cruza = cruzam(l, g, dummy);
    const double d = dist(q, l.s);
    if (melhor == nullptr || (cruza && !melhorCruza) || (cruza == melhorCruza && d < melhorDist)) {
      melhor = c;
      melhorCruza = cruza;
      melhorDist = d;
    }
  });
  return melhor;
}
BarraDoNo* AchaLinhaCruzada(const BarraDoNo* linha) {
  return achaCruzada(linha, [](auto f) {
    for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next)
      for (BarraDoNo* l = b->linhas; l != nullptr; l = l->next) f(l);
  });
}
BarraDoNo* AchaFaceCruzadaEmLista(const BarraDoNo* linha, std::vector<BarraDoNo*> barras) {
  return achaCruzada(linha, [&](auto f) {
    for (BarraDoNo* b : barras)
      for (BarraDoNo* l = b->linhas; l != nullptr; l = l->next)
        if (l->externa) f(l);
  });
}
BarraDoNo* AchaFaceCruzada(const BarraDoNo* linha, BarraDoNo* barra) {
  return AchaFaceCruzadaEmLista(linha, {barra});
}
BarraDoNo* exigeCruzada(BarraDoNo* linha) {
  if (linha == nullptr) alerta(L"Nao consigo criar gousset.");
  return linha;
}

void moveInicios(BarraDoNo* barra, double d) {
  for (BarraDoNo* l = barra->linhas; l != nullptr; l = l->next) {
    const Seg g = segmento(l);
    poeInicio(l->ent, polar(g.s, direcao(g.s, g.e), d));
  }
}
void RecuaLinhasBarra(BarraDoNo* barra, double d) { moveInicios(barra, d); }
void EstendeLinhasBarra(BarraDoNo* barra, double d) { moveInicios(barra, -d); }

// The retraction loop of one bar against the profile lines of others (all others for null).
bool recuaAteLivrar(BarraDoNo* barra, BarraDoNo* outra) {
  BarraDoNo* f1 = externa(barra, 0);
  BarraDoNo* f2 = externa(barra, 1);
  std::vector<std::pair<BarraDoNo*, Seg>> antes;
  for (BarraDoNo* l = barra->linhas; l != nullptr; l = l->next) antes.emplace_back(l, segmento(l));
  for (;;) {
    int cruzamentos = 0;
    for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next) {
      if (b == barra || (outra != nullptr && b != outra)) continue;
      for (BarraDoNo* l = b->linhas; l != nullptr; l = l->next) {
        const Seg g = segmento(l);
        P q;
        if ((f1 != nullptr && cruzam(g, segmento(f1), q)) ||
            (f2 != nullptr && cruzam(g, segmento(f2), q)))
          ++cruzamentos;
      }
    }
    if (cruzamentos == 0) return true;
    // A bar that has to lose its whole length never clears: give up with the lines as they were.
    for (BarraDoNo* l = barra->linhas; l != nullptr; l = l->next) {
      const Seg g = segmento(l);
      if (dist(g.s, g.e) - PassoRecuo < PassoRecuo) {
        for (auto& [linha, seg] : antes) poeSegmento(linha->ent, seg);
        acutPrintf(L"\nNao consigo afastar a barra das outras barras do no.\n");
        return false;
      }
    }
    RecuaLinhasBarra(barra, PassoRecuo);
  }
}
void exigeLivre(BarraDoNo* barra, BarraDoNo* outra) {
  if (!recuaAteLivrar(barra, outra)) throw Falha{RTNORM};
}

void AfastaBarraDeBarra(BarraDoNo* b, BarraDoNo* o) {
  BarraDoNo *b1, *b2, *o1, *o2;
  exigeFaces(b, b1, b2);
  exigeFaces(o, o1, o2);
  RecuaParaFolga(b1, o1, b);
  RecuaParaFolga(b2, o2, b);
  RecuaParaFolga(b2, o1, b);
  RecuaParaFolga(b1, o2, b);
}

void FechaExtremoBarra(BarraDoNo* barra) {
  BarraDoNo *f1, *f2;
  exigeFaces(barra, f1, f2);
  const P a = segmento(f1).s, b = segmento(f2).s;
  SetCurrentLayer(L"PERFIL");
  ads_point pa = {a.x, a.y, 0.0}, pb = {b.x, b.y, 0.0};
  acedCommand(RTSTR, L"_.LINE", RTPOINT, pa, RTPOINT, pb, RTSTR, L"", RTNONE);
}

void AjustaBanzosQuebrados(BarraDoNo* a, BarraDoNo* b) {
  const Seg ga = segmento(a), gb = segmento(b);
  if (std::fabs(direcao(ga.s, ga.e) - direcao(gb.e, gb.s)) < kTolAngulo) return;
  BarraDoNo *a1, *a2, *b1, *b2;
  exigeFaces(a, a1, a2);
  exigeFaces(b, b1, b2);
  BarraDoNo* x1 = AchaFaceCruzadaEmLista(a1, {b});
  BarraDoNo* x2 = AchaFaceCruzadaEmLista(a2, {b});
  if (x1 == nullptr || x2 == nullptr) return;
  P p, q;
  if (!encontro(segmento(a1), segmento(x1), p) || !encontro(segmento(a2), segmento(x2), q)) return;
  const Seg corte{p, q};
  for (BarraDoNo* barra : {a, b})
    for (BarraDoNo* l = barra->linhas; l != nullptr; l = l->next) {
      P n;
      if (!encontro(segmento(l), corte, n)) return;
      poeInicio(l->ent, n);
    }
}

// W brought onto X: the meeting point of X with the line through W, moved along X (towards its
// start or its end) by |O - W| cos |u - r|.
P projeta(P w, const BarraDoNo* x, Seg atraves, bool paraInicio, double r) {
  const Seg gx = segmento(x);
  const P o = encontroNecessario(gx, atraves);
  const double u = paraInicio ? direcao(gx.e, gx.s) : direcao(gx.s, gx.e);
  return polar(o, u, dist(o, w) * std::cos(std::fabs(u - r)));
}

void desenhaChapa(const std::vector<P>& pts) {
  SetCurrentLayer(L"GOUSSET");
  resbuf* head = acutBuildList(RTSTR, L"_.PLINE", 0);
  resbuf* tail = head;
  for (const P& p : pts) {
    tail->rbnext = acutNewRb(RTPOINT);
    tail = tail->rbnext;
    tail->resval.rpoint[0] = p.x;
    tail->resval.rpoint[1] = p.y;
    tail->resval.rpoint[2] = 0.0;
  }
  tail->rbnext = acutBuildList(RTSTR, L"C", 0);
  acedCmd(head);
  acutRelRb(head);
}

BarraDoNo* primeiraDoTipo(int tipo, int n = 0) {
  for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next)
    if (tipoBarra(b) == tipo && n-- == 0) return b;
  return nullptr;
}
// The n-th bar that is none of the given ones.
BarraDoNo* outraBarra(std::vector<BarraDoNo*> fora, int n = 0) {
  for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next) {
    bool excluida = false;
    for (BarraDoNo* f : fora) excluida = excluida || f == b;
    if (!excluida && n-- == 0) return b;
  }
  return nullptr;
}

void GoussetBanzoDiagonalMontante() {
  BarraDoNo* d = primeiraDoTipo(2);
  BarraDoNo *d1, *d2;
  exigeFaces(d, d1, d2);
  exigeLivre(d, nullptr);
  BarraDoNo* x1 = exigeCruzada(AchaLinhaCruzada(d1));
  BarraDoNo* x2 = exigeCruzada(AchaLinhaCruzada(d2));
  RecuaParaFolga(d1, x1, d);
  RecuaParaFolga(d2, x2, d);
  const P w1 = PontoSolda(d1), w2 = PontoSolda(d2);
  P p1 = projeta(w1, x1, {w1, w2}, true, direcao(w1, w2));
  P p2 = projeta(w2, x2, {w1, w2}, true, direcao(w2, w1));

  BarraDoNo* v = primeiraDoTipo(1);
  if (v == nullptr) alerta(L"Nao consigo determinar montante.");
  BarraDoNo* c = outraBarra({d, v});
  if (c == nullptr) alerta(L"Nao consigo determinar banzo.");
  exigeLivre(v, c);
  BarraDoNo *v1, *v2, *c1, *c2;
  exigeFaces(v, v1, v2);
  exigeFaces(c, c1, c2);
  RecuaParaFolga(v1, c1, v);
  RecuaParaFolga(v2, c2, v);
  RecuaParaFolga(v2, c1, v);
  RecuaParaFolga(v1, c2, v);

  const Seg gc1 = segmento(c1);
  const P o1 = encontroNecessario(gc1, segmento(v1));
  const P o2 = encontroNecessario(gc1, segmento(v2));
  const P of = dist(o1, gc1.e) > dist(o2, gc1.e) ? o1 : o2;
  EstendeLinhasBarra(c, dist(gc1.s, of) + kFolga);

  const P a = segmento(c1).s, f = segmento(c2).s;
  P o;
  P cruz;
  if (encontro({a, f}, {p1, w1}, o) && cruzam({p1, o}, segmento(v1), cruz)) {
    p1 = o;
  } else {
    o = encontroNecessario({a, f}, {w2, p2});
    if (cruzam({w2, o}, segmento(v1), cruz)) p2 = o;
  }
  const P p5 = dist(o, f) > dist(o, a) ? a : f;
  FechaExtremoBarra(d);
  FechaExtremoBarra(v);
  FechaExtremoBarra(c);
  desenhaChapa({p1, w1, w2, p2, p5});
}

void GoussetBanzosDiagonalMontante() {
  BarraDoNo* d = primeiraDoTipo(2);
  BarraDoNo* v = primeiraDoTipo(1);
  BarraDoNo* ca = outraBarra({d, v});
  BarraDoNo* cb = outraBarra({d, v}, 1);
  exigeLivre(d, nullptr);
  exigeLivre(v, nullptr);
  AfastaBarraDeBarra(d, v);
  AfastaBarraDeBarra(d, ca);
  AfastaBarraDeBarra(d, cb);
  AfastaBarraDeBarra(v, ca);
  AfastaBarraDeBarra(v, cb);
  P wd1, wd2, wv1, wv2;
  PontosSoldaBarra(d, wd1, wd2);
  PontosSoldaBarra(v, wv1, wv2);
  P c = encontroNecessario({wd1, wd2}, {wv1, wv2});
  BarraDoNo *fl, *el;
  exigeFaces(v, fl, el);
  const P af = encontroNecessario(segmento(fl), {wd1, wd2});
  const P ae = encontroNecessario(segmento(el), {wd1, wd2});
  BarraDoNo* vn = dist(c, ae) > dist(c, af) ? fl : el;
  BarraDoNo* vf = vn == fl ? el : fl;
  BarraDoNo* dx = exigeCruzada(AchaFaceCruzada(vn, d));
  P e = encontroNecessario({c, af}, segmento(dx));
  const double delta = direcao(c, wv1);
  P g = polar(encontroNecessario(segmento(vf), {e, polar(e, delta, kConstrucao)}), delta, kFolga);
  c = dist(wd2, e) > dist(wd1, e) ? wd2 : wd1;
  const double normal = direcao(g, e) + kAnguloReto;
  const Seg perp{g, polar(g, normal, kConstrucao)};
  BarraDoNo* xa = exigeCruzada(AchaFaceCruzada(vf, ca));
  BarraDoNo* xb = exigeCruzada(AchaFaceCruzada(vf, cb));
  const Seg gxa = segmento(xa), gxb = segmento(xb);
  const P al = encontroNecessario(perp, gxa);
  const P bl = encontroNecessario(perp, gxb);
  P pt;
  BarraDoNo* alvo;
  if (dist(bl, gxb.s) > dist(al, gxa.s) && dist(gxa.s, gxa.e) > dist(al, gxa.e)) {
    pt = al, alvo = cb;
  } else if (dist(gxb.s, gxb.e) > dist(bl, gxb.e)) {
    pt = bl, alvo = ca;
  } else {
    pt = al, alvo = cb;
  }
  const P p2 = gxb.s;
  BarraDoNo *d1, *d2;
  exigeFaces(d, d1, d2);
  BarraDoNo* j = dx == d1 ? d2 : d1;
  BarraDoNo* jl = exigeCruzada(AchaFaceCruzada(j, alvo));
  // r runs from the meeting point on J' towards c: the foot of the perpendicular from c.
  const P oj = encontroNecessario(segmento(jl), {e, c});
  const P k = projeta(c, jl, {e, c}, true, direcao(oj, c));
  BarraDoNo* va = externa(v, 0);
  const Seg gva = segmento(va);
  P x;
  if (!(cruzam({g, e}, gva, x) && dist(x, gva.s) >= CordaoMinDeSolda)) {
    const P ng = encontroNecessario({pt, g}, {wv1, wv2});
    e = encontroNecessario({e, c}, {wv1, wv2});
    g = ng;
  }
  desenhaChapa({k, p2, pt, g, e, c});
  FechaExtremoBarra(d);
  FechaExtremoBarra(v);
  AjustaBanzosQuebrados(ca, cb);
}

// Turns an angle half a turn, less a full turn past it.
double meiaVolta(double a) {
  a += kMeiaVolta;
  return a > kVolta ? a - kVolta : a;
}

void GoussetBanzosMontante() {
  BarraDoNo* v = primeiraDoTipo(1);
  BarraDoNo* ca = outraBarra({v});
  BarraDoNo* cb = outraBarra({v}, 1);
  exigeLivre(v, ca);
  exigeLivre(v, cb);
  AfastaBarraDeBarra(v, ca);
  AfastaBarraDeBarra(v, cb);
  AjustaBanzosQuebrados(ca, cb);
  BarraDoNo *v1, *v2;
  exigeFaces(v, v1, v2);
  const P w1 = PontoSolda(v1), w2 = PontoSolda(v2);
  double alfa = direcao(w1, w2);
  if (dist(w1, w2) > kFolga) alfa = meiaVolta(alfa);
  const P a = polar(w1, alfa, kFolga);
  const P b = polar(w2, meiaVolta(alfa), kFolga);
  BarraDoNo* x = exigeCruzada(AchaFaceCruzada(v1, ca));
  const double n = direcao(a, b) + kAnguloReto;
  P g = encontroNecessario(segmento(x), {a, polar(a, n, kConstrucao)});
  BarraDoNo* par = cb;
  Seg gx = segmento(x);
  if (dist(gx.e, g) > dist(gx.e, gx.s)) {
    x = exigeCruzada(AchaFaceCruzada(v1, cb));
    g = encontroNecessario(segmento(x), {a, polar(a, n, kConstrucao)});
    par = ca;
  }
  BarraDoNo* x2 = exigeCruzada(AchaFaceCruzada(v2, par));
  const double n2 = direcao(b, a) + kAnguloReto;
  const P h = encontroNecessario(segmento(x2), {b, polar(b, n2, kConstrucao)});
  desenhaChapa({segmento(x2).s, g, a, b, h});
  FechaExtremoBarra(v);
}

void GoussetBanzoMontante() {
  BarraDoNo* v = primeiraDoTipo(1);
  BarraDoNo* c = outraBarra({v});
  exigeLivre(v, c);
  AfastaBarraDeBarra(v, c);
  BarraDoNo *v1, *v2, *c1, *c2;
  exigeFaces(v, v1, v2);
  exigeFaces(c, c1, c2);
  BarraDoNo* x = exigeCruzada(AchaFaceCruzada(v1, c));
  BarraDoNo* y = x == c1 ? c2 : c1;
  const Seg gy = segmento(y);
  const P y2 = encontroNecessario(gy, segmento(v2));
  const P y1 = encontroNecessario(gy, segmento(v1));
  BarraDoNo* vb = dist(y2, gy.e) < dist(y1, gy.e) ? v1 : v2;
  BarraDoNo* vo = vb == v1 ? v2 : v1;
  const P wb = PontoSolda(vb), wo = PontoSolda(vo);
  const double ab = direcao(wo, wb);
  const P a = polar(wb, ab, kFolga);
  const Seg antes = segmento(x);
  const P g = encontroNecessario(antes, {a, polar(a, ab + kAnguloReto, kConstrucao)});
  EstendeLinhasBarra(c, dist(g, antes.s));
  const P d = polar(wo, direcao(wb, wo), kFolga);
  const P h = encontroNecessario(antes, {d, polar(d, ab + kAnguloReto, kConstrucao)});
  desenhaChapa({g, a, d, h});
  FechaExtremoBarra(v);
  FechaExtremoBarra(c);
}

void GoussetBanzosDiagonaisMontante() {
  BarraDoNo* da = primeiraDoTipo(2);
  BarraDoNo* db = primeiraDoTipo(2, 1);
  BarraDoNo* v = primeiraDoTipo(1);
  BarraDoNo* ca = outraBarra({da, db, v});
  BarraDoNo* cb = outraBarra({da, db, v}, 1);
  for (auto [b, o] :
       {std::pair{da, v}, {db, v}, {db, ca}, {db, cb}, {da, ca}, {da, cb}, {v, ca}, {v, cb}})
    exigeLivre(b, o);
  AfastaBarraDeBarra(da, v);
  AfastaBarraDeBarra(db, v);
  AfastaBarraDeBarra(v, ca);
  AfastaBarraDeBarra(v, cb);
  BarraDoNo *v1, *v2, *a1, *a2, *b1, *b2;
  exigeFaces(v, v1, v2);
  exigeFaces(da, a1, a2);
  exigeFaces(db, b1, b2);
  const P h = PontoSolda(a1), l = PontoSolda(a2), m = PontoSolda(b1), o = PontoSolda(b2);
  // Pairs in order: (h, m), (h, o), (l, m), (l, o).
  const P pd1[4] = {h, h, l, l}, pd2[4] = {m, o, m, o};
  BarraDoNo* const ld1[4] = {a1, a1, a2, a2};
  BarraDoNo* const ld2[4] = {b1, b2, b1, b2};
  int imin = 0, imax = 0;
  for (int i = 1; i < 4; ++i) {
    if (dist(pd1[i], pd2[i]) < dist(pd1[imin], pd2[imin])) imin = i;
    if (dist(pd1[i], pd2[i]) > dist(pd1[imax], pd2[imax])) imax = i;
  }
  auto projetaNaCorda = [&](const P& w, BarraDoNo* linha, BarraDoNo*& corda) {
    corda = exigeCruzada(AchaFaceCruzadaEmLista(linha, {ca, cb}));
    const Seg gl = segmento(linha);
    const P q = encontroNecessario(segmento(corda), gl);
    return projeta(w, corda, gl, false, direcao(q, gl.e));
  };
  BarraDoNo *kl, *ml;
  const P f = projetaNaCorda(pd1[imax], ld1[imax], kl);
  const P g = projetaNaCorda(pd2[imax], ld2[imax], ml);
  const Seg gv = segmento(v);
  const P z = encontroNecessario(segmento(kl), gv);
  const P d1Min = pd1[imin];
  const P d1Outro = (d1Min.x == h.x && d1Min.y == h.y) ? l : h;
  const P d2Min = pd2[imin];
  const P d2Outro = (d2Min.x == m.x && d2Min.y == m.y) ? o : m;
  desenhaChapa({z, f, d1Outro, d1Min, d2Min, d2Outro, g});
  FechaExtremoBarra(da);
  FechaExtremoBarra(db);
  FechaExtremoBarra(v);
  AjustaBanzosQuebrados(ca, cb);
}

// The node's lines as they were when the command started, and the last entity then: a run
// stopped part-way puts the lines back and erases what it drew.
struct Retrato {
  std::vector<std::pair<BarraDoNo*, Seg>> linhas;
  ads_name ultima = {0, 0};
  bool temUltima = false;

  void tira() {
    for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next) {
      linhas.emplace_back(b, segmento(b));
      for (BarraDoNo* l = b->linhas; l != nullptr; l = l->next) linhas.emplace_back(l, segmento(l));
    }
    temUltima = acdbEntLast(ultima) == RTNORM;
  }
  void restaura() {
    for (auto& [entrada, seg] : linhas) poeSegmento(entrada->ent, seg);
    ads_name e;
    std::vector<
        std::pair<std::remove_reference_t<decltype(e[0])>, std::remove_reference_t<decltype(e[0])>>>
        novas;
    int rc = temUltima ? acdbEntNext(ultima, e) : acdbEntNext(nullptr, e);
    while (rc == RTNORM) {
      novas.emplace_back(e[0], e[1]);
      ads_name seguinte;
      rc = acdbEntNext(e, seguinte);
      e[0] = seguinte[0], e[1] = seguinte[1];
    }
    for (auto& [a, b] : novas) {
      ads_name n = {a, b};
      acdbEntDel(n);
    }
  }
};

}  // namespace

int IsBarra(ads_name ent) {
  resbuf* apps = acutBuildList(RTSTR, L"KV_BARRA", 0);
  resbuf* rb = acdbEntGetX(ent, apps);
  acutRelRb(apps);
  bool dados = false, texto1000 = false;
  for (const resbuf* p = rb; p != nullptr; p = p->rbnext) {
    if (p->restype == 1001 && p->resval.rstring != nullptr &&
        std::wcscmp(p->resval.rstring, L"KV_BARRA") == 0)
      dados = true;
    if (dados && p->restype == 1000) texto1000 = true;
  }
  acutRelRb(rb);
  return dados && !texto1000 ? 1 : 0;
}

void LiberaListaBarrasNo() {
  while (ListaBarrasNo != nullptr) {
    BarraDoNo* b = ListaBarrasNo;
    ListaBarrasNo = b->next;
    while (b->linhas != nullptr) {
      BarraDoNo* l = b->linhas;
      b->linhas = l->next;
      delete l;
    }
    delete b;
  }
}

int MontaListaBarrasNo(ads_name ss) {
  Adesk::Int32 total = 0;
  acedSSLength(ss, &total);
  BarraDoNo** fim = &ListaBarrasNo;
  ads_name ent;
  for (Adesk::Int32 i = 0; i < total; ++i)
    if (acedSSName(ss, i, ent) == RTNORM && IsBarra(ent)) {
      if ((*fim = novaEntrada(ent)) == nullptr) return 0;
      fim = &(*fim)->next;
    }
  for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next) {
    BarraDoNo** linhas = &b->linhas;
    for (Adesk::Int32 i = 0; i < total; ++i)
      if (acedSSName(ss, i, ent) == RTNORM && LinhaPertenceBarra(b, ent)) {
        if ((*linhas = novaEntrada(ent)) == nullptr) return 0;
        linhas = &(*linhas)->next;
      }
  }
  return 1;
}

int OrientaBarrasNo() {
  BarraDoNo* primeira = ListaBarrasNo;
  if (primeira == nullptr) return 0;
  Seg g = segmento(primeira);
  int ns = 0, ne = 0;
  for (BarraDoNo* b = primeira->next; b != nullptr; b = b->next) {
    const Seg o = segmento(b);
    for (P p : {o.s, o.e}) {
      if (dist(p, g.s) <= kTolNo) ++ns;
      if (dist(p, g.e) <= kTolNo) ++ne;
    }
  }
  if (ns < ne) {
    InverteLinha(primeira->ent);
    g = segmento(primeira);
  }
  const P no = g.s;
  for (BarraDoNo* b = primeira->next; b != nullptr; b = b->next)
    if (dist(segmento(b).s, no) > kTolNo) InverteLinha(b->ent);
  for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next) {
    const Seg gb = segmento(b);
    const double a = direcao(gb.s, gb.e);
    for (BarraDoNo* l = b->linhas; l != nullptr; l = l->next) {
      const Seg gl = segmento(l);
      if (std::fabs(direcao(gl.s, gl.e) - a) > kTolAngulo) InverteLinha(l->ent);
    }
  }
  wchar_t perfil[] = L"PERFIL";
  const std::wstring camada = KvLayerToUsr(perfil);
  for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next) {
    const P nb = segmento(b).s;
    BarraDoNo* lado[2] = {nullptr, nullptr};
    double angulo[2] = {0.0, 0.0}, distancia[2] = {0.0, 0.0};
    for (BarraDoNo* l = b->linhas; l != nullptr; l = l->next) {
      if (texto(l->ent, 8) != camada) continue;
      // Seen from the bar's start, the lines of one side start in one direction.
      const P inicio = segmento(l).s;
      const double a = direcao(nb, inicio), d = dist(nb, inicio);
      int i;
      if (lado[0] == nullptr || std::fabs(a - angulo[0]) <= kTolAngulo) {
        i = 0;
      } else if (lado[1] == nullptr || std::fabs(a - angulo[1]) <= kTolAngulo) {
        i = 1;
      } else {
        acedAlert(L"\nNao consigo determinar angulo.");
        return 0;
      }
      if (lado[i] == nullptr) {
        lado[i] = l;
        angulo[i] = a;
        distancia[i] = d;
      } else if (d > distancia[i]) {
        lado[i] = l;
        distancia[i] = d;
      }
    }
    for (BarraDoNo* l : lado)
      if (l != nullptr) l->externa = -1;
    if (lado[0] == nullptr) acedAlert(L"erro na dependent esq mais externa.");
    if (lado[1] == nullptr) acedAlert(L"erro na dependent dir mais externa.");
  }
  return 1;
}

void RecuaParaFolga(BarraDoNo* linha, BarraDoNo* cruzada, BarraDoNo* barra) {
  const Seg l = segmento(linha), x = segmento(cruzada);
  // The gap is measured at right angles to X whichever way either line was drawn.
  const double seno = std::fabs(std::sin(std::fabs(direcao(l.s, l.e) - direcao(x.s, x.e))));
  P q;
  if (seno < 1e-9 || !encontro(l, x, q)) return;
  const double d = kFolga / seno;
  const P r = polar(q, direcao(l.s, l.e), d);
  if (d <= dist(q, l.s)) return;
  int n = static_cast<int>((dist(l.s, r) + 0.5) / PassoRecuo);
  if (n < 1) n = 1;
  for (int i = 0; i < n; ++i) RecuaLinhasBarra(barra, PassoRecuo);
}

bool RecuaAteLivrar(BarraDoNo* barra) { return recuaAteLivrar(barra, nullptr); }

int AutoGousset(resbuf*) {
  if (TipoDesenho == 0) {
    acedAlert(L"Funcao nao disponivel em modo PROJETO.");
    return RTNORM;
  }
  acutPrintf(L"\nSelecione as barras do no:");
  resbuf* filtro = acutBuildList(0, L"LINE", 0);
  ads_name ss;
  const int sel = acedSSGet(nullptr, nullptr, nullptr, filtro, ss);
  acutRelRb(filtro);
  if (sel != RTNORM) return RTNORM;
  Adesk::Int32 total = 0;
  acedSSLength(ss, &total);
  ads_name ent;
  for (Adesk::Int32 i = total - 1; i >= 0; --i) {
    tagKV_GBARRA r = {};
    if (acedSSName(ss, i, ent) == RTNORM && GetXDataBarra(ent, r) != 1) acedSSDel(ent, ss);
  }
  int montantes = 0, diagonais = 0, banzos = 0;
  acedSSLength(ss, &total);
  for (Adesk::Int32 i = 0; i < total; ++i) {
    if (acedSSName(ss, i, ent) != RTNORM || !IsBarra(ent)) continue;
    tagKV_GBARRA r = {};
    GetXDataBarra(ent, r);
    const int tipo = static_cast<int>(r.tipoBarra);
    if (tipo == 1)
      ++montantes;
    else if (tipo == 2)
      ++diagonais;
    else
      ++banzos;
  }
  if (!MontaListaBarrasNo(ss)) {
    acutPrintf(L"\nMemoria Insuficiente.\n");
    LiberaListaBarrasNo();
    acutPrintf(L"\nNao consigo criar lista para trabalho.\n");
    acedSSFree(ss);
    return RTERROR;
  }
  Retrato retrato;
  retrato.tira();
  if (!OrientaBarrasNo()) {
    LiberaListaBarrasNo();
    acedSSFree(ss);
    return RTERROR;
  }
  void (*construtor)() = nullptr;
  if (montantes == 1) {
    if (banzos == 1 && diagonais == 1) construtor = &GoussetBanzoDiagonalMontante;
    if (banzos == 2 && diagonais == 1) construtor = &GoussetBanzosDiagonalMontante;
    if (banzos == 2 && diagonais == 0) construtor = &GoussetBanzosMontante;
    if (banzos == 1 && diagonais == 0) construtor = &GoussetBanzoMontante;
    if (banzos == 2 && diagonais == 2) construtor = &GoussetBanzosDiagonaisMontante;
  }
  int rc = RTNORM;
  if (construtor != nullptr) {
    try {
      construtor();
    } catch (const Falha& falha) {
      retrato.restaura();
      rc = falha.rc;
    }
  }
  LiberaListaBarrasNo();
  acedSSFree(ss);
  return rc;
}
