// The gusset plate of one truss node drawn from the line form of its bars: the bars are turned
// to start at the node, held back from each other and closed, and the plate outline is drawn.
// Every edit replaces a line's group 10 or 11, so the lines keep handle, layer and data.
#include <cmath>
#include <cwchar>
#include <new>
#include <type_traits>
#include <vector>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint2d.h"
#include "zovozad18/gusset/KvGousset.h"
#include "lisp/AdsLisp.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

// Head of the list that the builders and search helpers below work on. MontaListaBarrasNo writes
// its first entry straight into it, so it has to be empty by then; AutoGousset frees it on each
// way out after building it.
BarraDoNo* ListaBarrasNo = nullptr;

namespace {

// Ends within this distance of each other count as meeting at the node.
constexpr double kTolNo = 15.0;
// One degree in radians, the limit within which two directions count as equal.
constexpr double kTolAngulo = 0.017453292519944444;
// The clearance kept between bars, also used as the overhang of the plate past weld points and
// lines.
constexpr double kFolga = 10.0;
// Length given to helper lines. They are used as unbounded lines, so only their direction matters.
constexpr double kConstrucao = 100.0;
constexpr double kAnguloReto = 1.570796326795;
constexpr double kMeiaVolta = 3.14159265359;
constexpr double kVolta = 6.28318530718;
constexpr const wchar_t* kSemFaces = L"Nao consigo identificar faces externas da barra.";

// A builder ends early: the command undoes its edits and returns rc.
struct Falha {
  // RTNORM when the user has already been told why no plate is possible, RTERROR when a needed
  // meeting point does not exist.
  int rc;
};

// The angle runs from 0 up to a full turn, measured from the x axis.
double direcao(const AcGePoint2d& a, const AcGePoint2d& b) { return (b - a).angle(); }
// A negative d steps backwards, which is how EstendeLinhasBarra lengthens a bar.
AcGePoint2d polar(const AcGePoint2d& a, double angulo, double d) {
  return a + AcGeVector2d(d * std::cos(angulo), d * std::sin(angulo));
}

// The meeting point of the two unbounded lines; false for parallel ones.
bool encontro(const AcGeLinearEnt2d& a, const AcGeLinearEnt2d& b, AcGePoint2d& out) {
  // Segments are replaced by the lines that carry them, so the meeting point may lie outside both
  // segments.
  AcGeLine2d la, lb;
  a.getLine(la);
  b.getLine(lb);
  return la.intersectWith(lb, out);
}

// A meeting point the builder cannot go on without.
AcGePoint2d encontroNecessario(const AcGeLinearEnt2d& a, const AcGeLinearEnt2d& b) {
  AcGePoint2d out;
  if (!encontro(a, b, out)) {
    acutPrintf(L"\nLinhas paralelas: ponto de encontro indefinido.\n");
    throw Falha{RTERROR};
  }
  return out;
}

// Never returns: the throw ends the builder, so code after a failed check may rely on the checked
// pointers.
void alerta(const wchar_t* texto) {
  acedAlert(texto);
  throw Falha{RTNORM};
}

// Groups 10 and 11 of a line, as read from the drawing now.
void extremos(const ads_name ent, AcGePoint2d& inicio, AcGePoint2d& fim) {
  // A point whose group is not found keeps the value it came in with. The z values are dropped,
  // since all the geometry here is flat.
  resbuf* list = acdbEntGet(ent);
  for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 10) inicio.set(rb->resval.rpoint[0], rb->resval.rpoint[1]);
    if (rb->restype == 11) fim.set(rb->resval.rpoint[0], rb->resval.rpoint[1]);
  }
  acutRelRb(list);
}
// Reads the drawing on each call. A segment held in a variable therefore goes stale once its line
// is moved, and has to be fetched again where the new position matters.
AcGeLineSeg2d segmento(const ads_name ent) {
  AcGePoint2d inicio, fim;
  extremos(ent, inicio, fim);
  return AcGeLineSeg2d(inicio, fim);
}
AcGeLineSeg2d segmento(const BarraDoNo* b) { return segmento(b->ent); }

// Replaces the given ends of a line (null: kept), keeping its z values.
void poeExtremos(const ads_name ent, const AcGePoint2d* inicio, const AcGePoint2d* fim) {
  resbuf* list = acdbEntGet(ent);
  for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 10 && inicio)
      rb->resval.rpoint[0] = inicio->x, rb->resval.rpoint[1] = inicio->y;
    if (rb->restype == 11 && fim) rb->resval.rpoint[0] = fim->x, rb->resval.rpoint[1] = fim->y;
  }
  // A refused change is only reported; the builder goes on with the line where it was.
  if (acdbEntMod(list) != RTNORM) acutPrintf(L"\nNão foi possível modificar entidade.\n");
  acutRelRb(list);
}

void poeInicio(const ads_name ent, const AcGePoint2d& p) { poeExtremos(ent, &p, nullptr); }

// The ends of a line as read, to be put back exactly.
struct Extremos {
  AcGePoint2d inicio, fim;
  explicit Extremos(const ads_name ent) { extremos(ent, inicio, fim); }
  void poe(const ads_name ent) const { poeExtremos(ent, &inicio, &fim); }
};

// The first string stored under the group code, or an empty one when there is none. The code must
// be that of a text group, because the value is read as a string pointer.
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

// The record starts zeroed, so a bar whose data cannot be read has type 0 and is treated as a
// chord.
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

// Decides by the second 1000 item of the line's extended data, over all applications, which must
// equal the bar's handle (group 5). A line with fewer than two such items belongs to no bar.
bool LinhaPertenceBarra(const BarraDoNo* barra, const ads_name ent) {
  const std::wstring handle = texto(barra->ent, 5);
  resbuf* apps = acutBuildList(RTSTR, L"*", 0);
  resbuf* rb = acdbEntGetX(ent, apps);
  acutRelRb(apps);
  bool pertence = false;
  bool dados = false;
  const resbuf* primeiro = nullptr;
  for (const resbuf* p = rb; p != nullptr; p = p->rbnext) {
    // Extended data starts at the -3 marker; 1000 items are counted only from there on.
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
  // Counts the flagged lines from 0. The flags are set by OrientaBarrasNo, so before that call the
  // result is null.
  for (BarraDoNo* l = barra->linhas; l != nullptr; l = l->next)
    if (l->externa && n-- == 0) return l;
  return nullptr;
}
bool FacesExternas(const BarraDoNo* barra, BarraDoNo*& a, BarraDoNo*& b) {
  a = externa(barra, 0);
  b = externa(barra, 1);
  return a != nullptr && b != nullptr;
}
// After this call both lines are set; otherwise the builder has been left through alerta.
void exigeFaces(const BarraDoNo* barra, BarraDoNo*& a, BarraDoNo*& b) {
  if (!FacesExternas(barra, a, b)) alerta(kSemFaces);
}

// The point on a line CordaoMinDeSolda away from its start, towards its end. It depends on the
// current start, so it is taken after the bar has been held back.
AcGePoint2d PontoSolda(const BarraDoNo* linha) {
  const AcGeLineSeg2d g = segmento(linha);
  return polar(g.startPoint(), direcao(g.startPoint(), g.endPoint()), CordaoMinDeSolda);
}

void PontosSoldaBarra(const BarraDoNo* barra, AcGePoint2d& a, AcGePoint2d& b) {
  BarraDoNo *f1, *f2;
  exigeFaces(barra, f1, f2);
  const AcGeLineSeg2d g1 = segmento(f1), g2 = segmento(f2);
  // Both points step along the direction of the first line, so the line through them stays
  // parallel to the one joining the two starts.
  const double t = direcao(g1.startPoint(), g1.endPoint());
  a = polar(g1.startPoint(), t, CordaoMinDeSolda);
  b = polar(g2.startPoint(), t, CordaoMinDeSolda);
}

// The line crossed by L among the candidates: a crossing segment beats a meeting line, then
// the meeting point nearest to L's start.
template <class Candidatas>
BarraDoNo* achaCruzada(const BarraDoNo* linha, Candidatas&& candidatas) {
  const AcGeLineSeg2d l = segmento(linha);
  BarraDoNo* melhor = nullptr;
  bool melhorCruza = false;
  double melhorDist = 0.0;
  candidatas([&](BarraDoNo* c) {
    // The caller's candidate list may include the line itself, which is no crossing.
    if (c == linha) return;
    const AcGeLineSeg2d g = segmento(c);
    AcGePoint2d q;
    if (!encontro(l, g, q)) return;
    AcGePoint2d dummy;
    const bool cruza = l.intersectWith(g, dummy);
    const double d = q.distanceTo(l.startPoint());
    // A real crossing 40 away beats a mere meeting point 5 away; between two of the same kind the
    // nearer wins, and on a tie the earlier one stays.
    if (melhor == nullptr || (cruza && !melhorCruza) || (cruza == melhorCruza && d < melhorDist)) {
      melhor = c;
      melhorCruza = cruza;
      melhorDist = d;
    }
  });
  // Null when there was no candidate or each of them was parallel to the line.
  return melhor;
}
// Candidates are the profile lines of every bar at the node, inner ones and the bar's own
// included; parallel ones drop out for lack of a meeting point.
BarraDoNo* AchaLinhaCruzada(const BarraDoNo* linha) {
  return achaCruzada(linha, [](auto f) {
    for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next)
      for (BarraDoNo* l = b->linhas; l != nullptr; l = l->next) f(l);
  });
}
// Unlike AchaLinhaCruzada, this looks only at the outer lines of the given bars.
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

// Moves the start of each profile line along its own direction, towards the end for a positive d.
// The bar's own line, from which the profile lines hang, is not moved.
void moveInicios(BarraDoNo* barra, double d) {
  for (BarraDoNo* l = barra->linhas; l != nullptr; l = l->next) {
    const AcGeLineSeg2d g = segmento(l);
    poeInicio(l->ent, polar(g.startPoint(), direcao(g.startPoint(), g.endPoint()), d));
  }
}
void RecuaLinhasBarra(BarraDoNo* barra, double d) { moveInicios(barra, d); }
void EstendeLinhasBarra(BarraDoNo* barra, double d) { moveInicios(barra, -d); }

// The retraction loop of one bar against the profile lines of others (all others for null).
bool recuaAteLivrar(BarraDoNo* barra, BarraDoNo* outra) {
  // A missing outer line is simply not tested, so a bar without any counts as clear at once.
  BarraDoNo* f1 = externa(barra, 0);
  BarraDoNo* f2 = externa(barra, 1);
  // Kept so that giving up restores the exact ends rather than adding the passes back.
  std::vector<std::pair<BarraDoNo*, Extremos>> antes;
  for (BarraDoNo* l = barra->linhas; l != nullptr; l = l->next)
    antes.emplace_back(l, Extremos(l->ent));
  // Ends because each pass takes PassoRecuo off every line of the bar. A line of 2.5 goes to 1.5,
  // and as the next pass would leave 0.5 the loop then gives up.
  for (;;) {
    int cruzamentos = 0;
    for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next) {
      if (b == barra || (outra != nullptr && b != outra)) continue;
      for (BarraDoNo* l = b->linhas; l != nullptr; l = l->next) {
        const AcGeLineSeg2d g = segmento(l);
        AcGePoint2d q;
        // These are bounded segments: only an actual crossing counts, not lines that would meet if
        // extended.
        if ((f1 != nullptr && g.intersectWith(segmento(f1), q)) ||
            (f2 != nullptr && g.intersectWith(segmento(f2), q)))
          ++cruzamentos;
      }
    }
    if (cruzamentos == 0) return true;
    // A bar that has to lose its whole length never clears: give up with the lines as they were.
    for (BarraDoNo* l = barra->linhas; l != nullptr; l = l->next) {
      const AcGeLineSeg2d g = segmento(l);
      // Checked for all lines before any of them moves, so a pass is made in full or not at all.
      if (g.length() - PassoRecuo < PassoRecuo) {
        for (auto& [linha, extremos] : antes) extremos.poe(linha->ent);
        acutPrintf(L"\nNao consigo afastar a barra das outras barras do no.\n");
        return false;
      }
    }
    RecuaLinhasBarra(barra, PassoRecuo);
  }
}
// Leaves the builder with RTNORM, since recuaAteLivrar has already printed the reason.
void exigeLivre(BarraDoNo* barra, BarraDoNo* outra) {
  if (!recuaAteLivrar(barra, outra)) throw Falha{RTNORM};
}

// Each outer line of b is checked against each outer line of o. Only b moves, and RecuaParaFolga
// can only shorten it, so a later call does not undo the clearance of an earlier one.
void AfastaBarraDeBarra(BarraDoNo* b, BarraDoNo* o) {
  BarraDoNo *b1, *b2, *o1, *o2;
  exigeFaces(b, b1, b2);
  exigeFaces(o, o1, o2);
  RecuaParaFolga(b1, o1, b);
  RecuaParaFolga(b2, o2, b);
  RecuaParaFolga(b2, o1, b);
  RecuaParaFolga(b1, o2, b);
}

// Joins the starts of the two outer lines. The new line is not in the working list and does not
// follow later moves, so this comes after the bar has its final position.
void FechaExtremoBarra(BarraDoNo* barra) {
  BarraDoNo *f1, *f2;
  exigeFaces(barra, f1, f2);
  const AcGePoint2d a = segmento(f1).startPoint(), b = segmento(f2).startPoint();
  SetCurrentLayer(L"PERFIL");
  ads_point pa = {a.x, a.y, 0.0}, pb = {b.x, b.y, 0.0};
  acedCommand(RTSTR, L"_.LINE", RTPOINT, pa, RTPOINT, pb, RTSTR, L"", RTNONE);
}

void AjustaBanzosQuebrados(BarraDoNo* a, BarraDoNo* b) {
  const AcGeLineSeg2d ga = segmento(a), gb = segmento(b);
  // Both bars start at the node, so b is reversed for the comparison: directions of 0 and 180
  // degrees make one straight run, which needs no cut.
  if (std::fabs(direcao(ga.startPoint(), ga.endPoint()) - direcao(gb.endPoint(), gb.startPoint())) <
      kTolAngulo)
    return;
  BarraDoNo *a1, *a2, *b1, *b2;
  exigeFaces(a, a1, a2);
  exigeFaces(b, b1, b2);
  BarraDoNo* x1 = AchaFaceCruzadaEmLista(a1, {b});
  BarraDoNo* x2 = AchaFaceCruzadaEmLista(a2, {b});
  if (x1 == nullptr || x2 == nullptr) return;
  AcGePoint2d p, q;
  if (!encontro(segmento(a1), segmento(x1), p) || !encontro(segmento(a2), segmento(x2), q)) return;
  // The cut runs through the meeting points of the two pairs of outer lines. Bringing the start of
  // every profile line of both bars onto it makes a mitre.
  const AcGeLineSeg2d corte{p, q};
  for (BarraDoNo* barra : {a, b})
    for (BarraDoNo* l = barra->linhas; l != nullptr; l = l->next) {
      AcGePoint2d n;
      if (!encontro(segmento(l), corte, n)) return;
      poeInicio(l->ent, n);
    }
}

// W brought onto X: the meeting point of X with the line through W, moved along X (towards its
// start or its end) by |O - W| cos |u - r|.
AcGePoint2d projeta(const AcGePoint2d& w, const BarraDoNo* x, const AcGeLinearEnt2d& atraves,
                    bool paraInicio, double r) {
  const AcGeLineSeg2d gx = segmento(x);
  const AcGePoint2d o = encontroNecessario(gx, atraves);
  const double u = paraInicio ? direcao(gx.endPoint(), gx.startPoint())
                              : direcao(gx.startPoint(), gx.endPoint());
  // When r is the direction from O to W this is the foot of the perpendicular. With X along the x
  // axis, O at (0, 0) and W at (30, 40), the distance 50 times cos 53.13 degrees gives 30, so the
  // result is (30, 0).
  return polar(o, u, o.distanceTo(w) * std::cos(std::fabs(u - r)));
}

// The points are joined in the order given and C closes the outline, so callers must list them in
// turn around the plate.
void desenhaChapa(const std::vector<AcGePoint2d>& pts) {
  SetCurrentLayer(L"GOUSSET");
  resbuf* head = acutBuildList(RTSTR, L"_.PLINE", 0);
  resbuf* tail = head;
  for (const AcGePoint2d& p : pts) {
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

// The n-th bar of the type in selection order, from 0, or null when there are fewer.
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

// One chord, one diagonal and one vertical. The diagonal is settled first because its weld points
// fix three sides of the plate; the vertical is then held back from the chord, and the chord is
// lengthened past the vertical.
void GoussetBanzoDiagonalMontante() {
  BarraDoNo* d = primeiraDoTipo(2);
  BarraDoNo *d1, *d2;
  exigeFaces(d, d1, d2);
  exigeLivre(d, nullptr);
  // Looked up after the diagonal has been cleared, because the nearest line depends on where its
  // lines now start.
  BarraDoNo* x1 = exigeCruzada(AchaLinhaCruzada(d1));
  BarraDoNo* x2 = exigeCruzada(AchaLinhaCruzada(d2));
  RecuaParaFolga(d1, x1, d);
  RecuaParaFolga(d2, x2, d);
  const AcGePoint2d w1 = PontoSolda(d1), w2 = PontoSolda(d2);
  // Each weld point is carried over to the line its face crosses, giving the two plate corners
  // beside the diagonal.
  AcGePoint2d p1 = projeta(w1, x1, AcGeLine2d(w1, w2), true, direcao(w1, w2));
  AcGePoint2d p2 = projeta(w2, x2, AcGeLine2d(w1, w2), true, direcao(w2, w1));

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

  const AcGeLineSeg2d gc1 = segmento(c1);
  const AcGePoint2d o1 = encontroNecessario(gc1, segmento(v1));
  const AcGePoint2d o2 = encontroNecessario(gc1, segmento(v2));
  // The meeting point farther from the chord's end belongs to the far side of the vertical, the
  // one the chord has to pass.
  const AcGePoint2d of = o1.distanceTo(gc1.endPoint()) > o2.distanceTo(gc1.endPoint()) ? o1 : o2;
  // With the chord starting at x = 0 and the vertical's lines at x = -25 and 25, the far point is
  // 25 behind the start, so the chord is lengthened by 35.
  EstendeLinhasBarra(c, gc1.startPoint().distanceTo(of) + kFolga);

  // Read again after the extension: these are the corners of the chord's new end.
  const AcGePoint2d a = segmento(c1).startPoint(), f = segmento(c2).startPoint();
  AcGePoint2d o;
  AcGePoint2d cruz;
  // One side of the plate is carried on to the chord's end line. The side through p1 is taken if
  // it passes the vertical's first line on the way; otherwise the side through p2 is tried, and p2
  // stays put if that misses too.
  if (encontro(AcGeLine2d(a, f), AcGeLine2d(p1, w1), o) &&
      AcGeLineSeg2d(p1, o).intersectWith(segmento(v1), cruz)) {
    p1 = o;
  } else {
    o = encontroNecessario(AcGeLine2d(a, f), AcGeLine2d(w2, p2));
    if (AcGeLineSeg2d(w2, o).intersectWith(segmento(v1), cruz)) p2 = o;
  }
  // The last corner is the end of the chord nearer to the point found above.
  const AcGePoint2d p5 = o.distanceTo(f) > o.distanceTo(a) ? a : f;
  FechaExtremoBarra(d);
  FechaExtremoBarra(v);
  FechaExtremoBarra(c);
  desenhaChapa({p1, w1, w2, p2, p5});
}

// Two chords, a diagonal and a vertical. The diagonal gives way to all other bars and the vertical
// to the chords; the outline is then built from both weld lines and closed on one face of each
// chord.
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
  AcGePoint2d wd1, wd2, wv1, wv2;
  PontosSoldaBarra(d, wd1, wd2);
  PontosSoldaBarra(v, wv1, wv2);
  // First the meeting point of the two weld lines; further down the same variable is reused for a
  // plate corner.
  AcGePoint2d c = encontroNecessario(AcGeLine2d(wd1, wd2), AcGeLine2d(wv1, wv2));
  BarraDoNo *fl, *el;
  exigeFaces(v, fl, el);
  const AcGePoint2d af = encontroNecessario(segmento(fl), AcGeLine2d(wd1, wd2));
  const AcGePoint2d ae = encontroNecessario(segmento(el), AcGeLine2d(wd1, wd2));
  // vn is the vertical's face nearer that meeting point, the one facing the diagonal, and vf the
  // opposite face.
  BarraDoNo* vn = c.distanceTo(ae) > c.distanceTo(af) ? fl : el;
  BarraDoNo* vf = vn == fl ? el : fl;
  BarraDoNo* dx = exigeCruzada(AchaFaceCruzada(vn, d));
  AcGePoint2d e = encontroNecessario(AcGeLine2d(c, af), segmento(dx));
  const double delta = direcao(c, wv1);
  // Goes from e parallel to the vertical's weld line direction until the far face, then 10
  // further.
  AcGePoint2d g = polar(
      encontroNecessario(segmento(vf), AcGeLine2d(e, polar(e, delta, kConstrucao))), delta, kFolga);
  // From here on c is the diagonal's weld point farther from e, so e and c span its width.
  c = wd2.distanceTo(e) > wd1.distanceTo(e) ? wd2 : wd1;
  const double normal = direcao(g, e) + kAnguloReto;
  const AcGeLine2d perp(g, polar(g, normal, kConstrucao));
  BarraDoNo* xa = exigeCruzada(AchaFaceCruzada(vf, ca));
  BarraDoNo* xb = exigeCruzada(AchaFaceCruzada(vf, cb));
  const AcGeLineSeg2d gxa = segmento(xa), gxb = segmento(xb);
  const AcGePoint2d al = encontroNecessario(perp, gxa);
  const AcGePoint2d bl = encontroNecessario(perp, gxb);
  AcGePoint2d pt;
  BarraDoNo* alvo;
  // A corner counts as lying on its chord when it is nearer the chord's end than the start is: for
  // a chord of 1000, 960 passes and 1040 does not. The first chord also needs the shorter distance
  // to its start. alvo is the other chord, where the outline comes back.
  if (bl.distanceTo(gxb.startPoint()) > al.distanceTo(gxa.startPoint()) &&
      gxa.startPoint().distanceTo(gxa.endPoint()) > al.distanceTo(gxa.endPoint())) {
    pt = al, alvo = cb;
  } else if (gxb.startPoint().distanceTo(gxb.endPoint()) > bl.distanceTo(gxb.endPoint())) {
    pt = bl, alvo = ca;
  } else {
    pt = al, alvo = cb;
  }
  const AcGePoint2d p2 = gxb.startPoint();
  BarraDoNo *d1, *d2;
  exigeFaces(d, d1, d2);
  // The diagonal's other face, on the side where the plate returns to the chord.
  BarraDoNo* j = dx == d1 ? d2 : d1;
  BarraDoNo* jl = exigeCruzada(AchaFaceCruzada(j, alvo));
  // r runs from the meeting point on J' towards c: the foot of the perpendicular from c.
  const AcGePoint2d oj = encontroNecessario(segmento(jl), AcGeLine2d(e, c));
  const AcGePoint2d k = projeta(c, jl, AcGeLine2d(e, c), true, direcao(oj, c));
  BarraDoNo* va = externa(v, 0);
  const AcGeLineSeg2d gva = segmento(va);
  AcGePoint2d x;
  // Edge g-e stays if it crosses the vertical's first outer line at least CordaoMinDeSolda from
  // its start. Otherwise both corners slide onto the vertical's weld line, which gives exactly
  // that length.
  if (!(AcGeLineSeg2d(g, e).intersectWith(gva, x) &&
        x.distanceTo(gva.startPoint()) >= CordaoMinDeSolda)) {
    const AcGePoint2d ng = encontroNecessario(AcGeLine2d(pt, g), AcGeLine2d(wv1, wv2));
    e = encontroNecessario(AcGeLine2d(e, c), AcGeLine2d(wv1, wv2));
    g = ng;
  }
  desenhaChapa({k, p2, pt, g, e, c});
  FechaExtremoBarra(d);
  FechaExtremoBarra(v);
  AjustaBanzosQuebrados(ca, cb);
}

// Turns an angle half a turn, less a full turn past it.
double meiaVolta(double a) {
  // A quarter turn becomes three quarters; three quarters make one and a quarter, reduced to a
  // quarter.
  a += kMeiaVolta;
  return a > kVolta ? a - kVolta : a;
}

// Two chords and a vertical. The chords are mitred before any plate point is taken, because the
// outline uses the start of a chord line as a corner.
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
  const AcGePoint2d w1 = PontoSolda(v1), w2 = PontoSolda(v2);
  double alfa = direcao(w1, w2);
  // Turned round, the direction makes a and b overhang the weld points: for points at x = -25 and
  // 25 they land at -35 and 35. Points 10 apart or less keep the direction, so a steps towards the
  // other point.
  if (w1.distanceTo(w2) > kFolga) alfa = meiaVolta(alfa);
  const AcGePoint2d a = polar(w1, alfa, kFolga);
  const AcGePoint2d b = polar(w2, meiaVolta(alfa), kFolga);
  BarraDoNo* x = exigeCruzada(AchaFaceCruzada(v1, ca));
  const double n = direcao(a, b) + kAnguloReto;
  AcGePoint2d g = encontroNecessario(segmento(x), AcGeLine2d(a, polar(a, n, kConstrucao)));
  BarraDoNo* par = cb;
  AcGeLineSeg2d gx = segmento(x);
  // A foot farther from the line's end than its own start lies off the chord, for example 1035 on
  // a length of 1000. Then v1 belongs to the other chord, and v2 is paired with this one.
  if (gx.endPoint().distanceTo(g) > gx.endPoint().distanceTo(gx.startPoint())) {
    x = exigeCruzada(AchaFaceCruzada(v1, cb));
    g = encontroNecessario(segmento(x), AcGeLine2d(a, polar(a, n, kConstrucao)));
    par = ca;
  }
  BarraDoNo* x2 = exigeCruzada(AchaFaceCruzada(v2, par));
  const double n2 = direcao(b, a) + kAnguloReto;
  const AcGePoint2d h = encontroNecessario(segmento(x2), AcGeLine2d(b, polar(b, n2, kConstrucao)));
  desenhaChapa({segmento(x2).startPoint(), g, a, b, h});
  FechaExtremoBarra(v);
}

// One chord and a vertical: the plate is a four-cornered piece overhanging the vertical by 10 on
// both sides, and the chord is lengthened to the plate's edge.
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
  const AcGeLineSeg2d gy = segmento(y);
  const AcGePoint2d y2 = encontroNecessario(gy, segmento(v2));
  const AcGePoint2d y1 = encontroNecessario(gy, segmento(v1));
  // vb is the vertical's line farther from the chord's end, the side towards which the chord must
  // grow.
  BarraDoNo* vb = y2.distanceTo(gy.endPoint()) < y1.distanceTo(gy.endPoint()) ? v1 : v2;
  BarraDoNo* vo = vb == v1 ? v2 : v1;
  const AcGePoint2d wb = PontoSolda(vb), wo = PontoSolda(vo);
  const double ab = direcao(wo, wb);
  const AcGePoint2d a = polar(wb, ab, kFolga);
  // Taken before the chord is lengthened. Both feet are measured on this copy, which still serves
  // afterwards because the extension keeps the line's direction.
  const AcGeLineSeg2d antes = segmento(x);
  const AcGePoint2d g =
      encontroNecessario(antes, AcGeLine2d(a, polar(a, ab + kAnguloReto, kConstrucao)));
  // With the chord starting at x = 0 and vb at x = -25, g lies at x = -35 and the chord grows by
  // 35.
  EstendeLinhasBarra(c, g.distanceTo(antes.startPoint()));
  const AcGePoint2d d = polar(wo, direcao(wb, wo), kFolga);
  const AcGePoint2d h =
      encontroNecessario(antes, AcGeLine2d(d, polar(d, ab + kAnguloReto, kConstrucao)));
  desenhaChapa({g, a, d, h});
  FechaExtremoBarra(v);
  FechaExtremoBarra(c);
}

// Two chords, two diagonals and a vertical. The plate runs from the vertical's axis on the chord
// down one diagonal, across to the other and back up.
void GoussetBanzosDiagonaisMontante() {
  BarraDoNo* da = primeiraDoTipo(2);
  BarraDoNo* db = primeiraDoTipo(2, 1);
  BarraDoNo* v = primeiraDoTipo(1);
  BarraDoNo* ca = outraBarra({da, db, v});
  BarraDoNo* cb = outraBarra({da, db, v}, 1);
  // The diagonals are cleared from the vertical and the chords, but not tested against each other.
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
  const AcGePoint2d h = PontoSolda(a1), l = PontoSolda(a2), m = PontoSolda(b1), o = PontoSolda(b2);
  // Pairs in order: (h, m), (h, o), (l, m), (l, o).
  const AcGePoint2d pd1[4] = {h, h, l, l}, pd2[4] = {m, o, m, o};
  BarraDoNo* const ld1[4] = {a1, a1, a2, a2};
  BarraDoNo* const ld2[4] = {b1, b2, b1, b2};
  // Of the four pairs the closest holds the facing sides of the diagonals and the farthest their
  // outer sides. On a tie the earlier pair stays.
  int imin = 0, imax = 0;
  for (int i = 1; i < 4; ++i) {
    if (pd1[i].distanceTo(pd2[i]) < pd1[imin].distanceTo(pd2[imin])) imin = i;
    if (pd1[i].distanceTo(pd2[i]) > pd1[imax].distanceTo(pd2[imax])) imax = i;
  }
  // Drops a weld point at right angles onto the chord face its line crosses. The point lies on the
  // line, so the direction from the crossing to the line's end is also the direction to the point.
  auto projetaNaCorda = [&](const AcGePoint2d& w, BarraDoNo* linha, BarraDoNo*& corda) {
    corda = exigeCruzada(AchaFaceCruzadaEmLista(linha, {ca, cb}));
    const AcGeLineSeg2d gl = segmento(linha);
    const AcGePoint2d q = encontroNecessario(segmento(corda), gl);
    return projeta(w, corda, gl, false, direcao(q, gl.endPoint()));
  };
  BarraDoNo *kl, *ml;
  const AcGePoint2d f = projetaNaCorda(pd1[imax], ld1[imax], kl);
  const AcGePoint2d g = projetaNaCorda(pd2[imax], ld2[imax], ml);
  const AcGeLineSeg2d gv = segmento(v);
  // Uses the vertical's own line, not a profile line, so the corner falls on its axis.
  const AcGePoint2d z = encontroNecessario(segmento(kl), gv);
  const AcGePoint2d d1Min = pd1[imin];
  // The weld points were copied unchanged, so exact comparison tells which face of the diagonal
  // was picked; the corner needed next is the opposite one.
  const AcGePoint2d d1Outro = (d1Min.x == h.x && d1Min.y == h.y) ? l : h;
  const AcGePoint2d d2Min = pd2[imin];
  const AcGePoint2d d2Outro = (d2Min.x == m.x && d2Min.y == m.y) ? o : m;
  desenhaChapa({z, f, d1Outro, d1Min, d2Min, d2Outro, g});
  FechaExtremoBarra(da);
  FechaExtremoBarra(db);
  FechaExtremoBarra(v);
  AjustaBanzosQuebrados(ca, cb);
}

// The node's lines as they were when the command started, and the last entity then: a run
// stopped part-way puts the lines back and erases what it drew.
struct Retrato {
  // Points into the working list, so restaura has to run before LiberaListaBarrasNo.
  std::vector<std::pair<BarraDoNo*, Extremos>> linhas;
  ads_name ultima = {0, 0};
  bool temUltima = false;

  // Must come before OrientaBarrasNo, which already turns lines round.
  void tira() {
    for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next) {
      linhas.emplace_back(b, Extremos(b->ent));
      for (BarraDoNo* l = b->linhas; l != nullptr; l = l->next)
        linhas.emplace_back(l, Extremos(l->ent));
    }
    temUltima = acdbEntLast(ultima) == RTNORM;
  }
  void restaura() {
    for (auto& [entrada, extremos] : linhas) extremos.poe(entrada->ent);
    ads_name e;
    std::vector<
        std::pair<std::remove_reference_t<decltype(e[0])>, std::remove_reference_t<decltype(e[0])>>>
        novas;
    // Whatever follows the remembered entity was drawn by this run.
    int rc = temUltima ? acdbEntNext(ultima, e) : acdbEntNext(nullptr, e);
    while (rc == RTNORM) {
      novas.emplace_back(e[0], e[1]);
      ads_name seguinte;
      rc = acdbEntNext(e, seguinte);
      e[0] = seguinte[0], e[1] = seguinte[1];
    }
    // The names are collected first, so the walk never continues from an entity just erased.
    for (auto& [a, b] : novas) {
      ads_name n = {a, b};
      acdbEntDel(n);
    }
  }
};

}  // namespace

// Profile lines carry a KV_BARRA record as well, but with their owner's handle as a 1000 item; a
// bar has none.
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

// Also copes with a list built only in part, and leaves the head null so that a new list can be
// started.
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
  // Points at the link to fill next, so entries are appended in selection order and the first
  // needs no special case.
  BarraDoNo** fim = &ListaBarrasNo;
  ads_name ent;
  for (Adesk::Int32 i = 0; i < total; ++i)
    if (acedSSName(ss, i, ent) == RTNORM && IsBarra(ent)) {
      // The entries made so far stay in the list; the caller frees them.
      if ((*fim = novaEntrada(ent)) == nullptr) return 0;
      fim = &(*fim)->next;
    }
  // Needs the finished bar list. Only lines within the selection are looked at, so a profile line
  // that was not picked is unknown to the builders.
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
  AcGeLineSeg2d g = segmento(primeira);
  int ns = 0, ne = 0;
  for (BarraDoNo* b = primeira->next; b != nullptr; b = b->next) {
    const AcGeLineSeg2d o = segmento(b);
    for (AcGePoint2d p : {o.startPoint(), o.endPoint()}) {
      if (p.distanceTo(g.startPoint()) <= kTolNo) ++ns;
      if (p.distanceTo(g.endPoint()) <= kTolNo) ++ne;
    }
  }
  // The node is the end of the first bar that more ends of the others touch. With none at the
  // start and two at the end the bar is turned; on a tie it stays.
  if (ns < ne) {
    InverteLinha(primeira->ent);
    g = segmento(primeira);
  }
  const AcGePoint2d no = g.startPoint();
  for (BarraDoNo* b = primeira->next; b != nullptr; b = b->next)
    if (segmento(b).startPoint().distanceTo(no) > kTolNo) InverteLinha(b->ent);
  // Runs after the bars have been turned, because each profile line is compared with its bar's
  // final direction.
  for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next) {
    const AcGeLineSeg2d gb = segmento(b);
    const double a = direcao(gb.startPoint(), gb.endPoint());
    for (BarraDoNo* l = b->linhas; l != nullptr; l = l->next) {
      const AcGeLineSeg2d gl = segmento(l);
      if (std::fabs(direcao(gl.startPoint(), gl.endPoint()) - a) > kTolAngulo) InverteLinha(l->ent);
    }
  }
  wchar_t perfil[] = L"PERFIL";
  const std::wstring camada = KvLayerToUsr(perfil);
  for (BarraDoNo* b = ListaBarrasNo; b != nullptr; b = b->next) {
    const AcGePoint2d nb = segmento(b).startPoint();
    // The lines are sorted into two sides by the direction in which their starts lie from the
    // bar's start. On each side the farthest counts as outer: of starts 30 and 24 away, the one at
    // 30.
    BarraDoNo* lado[2] = {nullptr, nullptr};
    double angulo[2] = {0.0, 0.0}, distancia[2] = {0.0, 0.0};
    for (BarraDoNo* l = b->linhas; l != nullptr; l = l->next) {
      if (texto(l->ent, 8) != camada) continue;
      // Seen from the bar's start, the lines of one side start in one direction.
      const AcGePoint2d inicio = segmento(l).startPoint();
      const double a = direcao(nb, inicio), d = nb.distanceTo(inicio);
      int i;
      if (lado[0] == nullptr || std::fabs(a - angulo[0]) <= kTolAngulo) {
        i = 0;
      } else if (lado[1] == nullptr || std::fabs(a - angulo[1]) <= kTolAngulo) {
        i = 1;
      } else {
        acedAlert(L"\nNao consigo determinar angulo.");
        // A third direction fits neither side, so the outer lines cannot be told and the command
        // stops.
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
    // A missing side only raises an alert here; a builder that needs both faces then stops in
    // exigeFaces.
    if (lado[0] == nullptr) acedAlert(L"erro na dependent esq mais externa.");
    if (lado[1] == nullptr) acedAlert(L"erro na dependent dir mais externa.");
  }
  return 1;
}

void RecuaParaFolga(BarraDoNo* linha, BarraDoNo* cruzada, BarraDoNo* barra) {
  const AcGeLineSeg2d l = segmento(linha), x = segmento(cruzada);
  // The gap is measured at right angles to X whichever way either line was drawn.
  const double seno = std::fabs(std::sin(
      std::fabs(direcao(l.startPoint(), l.endPoint()) - direcao(x.startPoint(), x.endPoint()))));
  AcGePoint2d q;
  // Nearly parallel lines have no usable crossing, and the division below would blow up.
  if (seno < 1e-9 || !encontro(l, x, q)) return;
  // The gap of 10 is turned into a length along the line: at 45 degrees 10 / 0.7071 gives 14.14.
  const double d = kFolga / seno;
  const AcGePoint2d r = polar(q, direcao(l.startPoint(), l.endPoint()), d);
  if (d <= q.distanceTo(l.startPoint())) return;
  // Rounded to whole passes: a start 14.14 short of its target gives 14. At least one pass is
  // made.
  int n = static_cast<int>((l.startPoint().distanceTo(r) + 0.5) / PassoRecuo);
  if (n < 1) n = 1;
  // All profile lines of the bar move together, so its end keeps its shape.
  for (int i = 0; i < n; ++i) RecuaLinhasBarra(barra, PassoRecuo);
}

bool RecuaAteLivrar(BarraDoNo* barra) { return recuaAteLivrar(barra, nullptr); }

int AutoGousset(resbuf*) {
  if (TipoDesenho == 0) {
    acedAlert(L"Funcao nao disponivel em modo PROJETO.");
    return RTNORM;
  }
  acutPrintf(L"\nSelecione as barras do no:");
  resbuf* filtro = acutBuildList(RTDXF0, L"LINE", 0);
  ads_name ss;
  const int sel = acedSSGet(nullptr, nullptr, nullptr, filtro, ss);
  acutRelRb(filtro);
  if (sel != RTNORM) return RTNORM;
  Adesk::Int32 total = 0;
  acedSSLength(ss, &total);
  ads_name ent;
  // Runs backwards, because removing an entity shifts the positions of those after it.
  for (Adesk::Int32 i = total - 1; i >= 0; --i) {
    tagKV_GBARRA r = {};
    if (acedSSName(ss, i, ent) == RTNORM && GetXDataBarra(ent, r) != 1) acedSSDel(ent, ss);
  }
  int montantes = 0, diagonais = 0, banzos = 0;
  acedSSLength(ss, &total);
  for (Adesk::Int32 i = 0; i < total; ++i) {
    // Profile lines have a record with a type too, and counting them would spoil the choice of
    // builder.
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
  // Stays null for a combination without a builder: the command then ends with RTNORM and no
  // plate, though the bars have been turned to start at the node.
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
      // Puts the lines back and erases what was drawn, so a builder may give up at any point.
      retrato.restaura();
      rc = falha.rc;
    }
  }
  LiberaListaBarrasNo();
  acedSSFree(ss);
  return rc;
}
