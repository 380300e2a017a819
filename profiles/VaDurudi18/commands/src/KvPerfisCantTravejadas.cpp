// Built-up members of two angles joined by batten plates: folded angles side by side as a U
// and in cross, rolled angles in T, side by side and set on their points. The rolled three
// take the read-only angle catalogue and twice one angle's mass and area.
#include <algorithm>
#include <cmath>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/members/KvCantUDobrada.h"
#include "KvObjects18/members/KvXDobrado.h"
#include "KvObjects18/rolled/KvBNDuplaLaminada.h"
#include "KvObjects18/rolled/KvCantTEELaminada.h"
#include "KvObjects18/rolled/KvCantULaminada.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "VaDurudi18/commands/src/KvLaminados.h"
#include "VaDurudi18/commands/src/KvTravejados.h"
#include "ge/AcGeVector3d.h"

namespace {

using laminados::cota;
using laminados::em;

const wchar_t* const kInsU[3] = {L"RIGHT", L"LEFT", L"CENTER"};
const wchar_t* const kInsX[3] = {L"RIGHT DOWN", L"LEFT DOWN", L"CENTER"};
const wchar_t* const kInsT[2] = {L"MID TOP", L"CENTER"};

double sen45() { return std::sin(sex2rad(45.0)); }

// Along and across per insertion point 1..5 of a longitudinal view; any other is 3.
int indice(const EstadoPerfil& e) {
  // Folding strays to 3 keeps the lookups in kFx and kFy in bounds, and 3 carries a zero in both,
  // so an unknown point moves nothing.
  return e.PontoInsercao >= 1 && e.PontoInsercao <= 5 ? e.PontoInsercao : 3;
}
// Slot 0 is never read because indice returns 1 to 5; it is there so that the point number can be
// the index.
const int kFx[6] = {0, 0, 1, 0, 0, 1};
const int kFy[6] = {0, -1, -1, 0, 1, 1};

bool lateral(int vista) { return vista == KvObject::Esquerda || vista == KvObject::Direita; }

// Views 2 and 4 are drawn as 1 and 3.
int vistaEspelhada(EstadoPerfil& e) {
  // Writes the result back into e, so code that reads e.Vista afterwards sees the replaced view
  // and not the one chosen.
  if (e.Vista == KvObject::Inferior) e.Vista = KvObject::Superior;
  if (e.Vista == KvObject::Direita) e.Vista = KvObject::Esquerda;
  return e.Vista;
}

// Two angles side by side, a the overall width: the reference point at mid-width, a third up
// the legs.
void secaoU(const EstadoPerfil& e, AcGePoint3d& p) {
  if (e.PontoSecao != 0 && e.PontoSecao != 1) return;
  // With a 200 and h 90, RIGHT moves the point by (-100, -30) and LEFT by (100, -30): the outer
  // corners are half the overall width from the middle.
  p.x += e.PontoSecao == 0 ? -e.A() / 2.0 : e.A() / 2.0;
  p.y -= e.H() / 3.0;
}

// The folded pair shifts by real halves; the rolled pair by whole millimetres.
void vistaU(const EstadoPerfil& e, AcGePoint3d& p, bool inteiro) {
  const int ip = indice(e);
  double d = 0.0;
  if (lateral(e.Vista)) {
    // h / 6 is the distance between a third of the leg and its middle. With h 90, points 1 and 2
    // get 15 - 45 = -30 and points 4 and 5 get 15 + 45 = 60. Point 3 skips it, or it would leave
    // the reference point.
    if (ip != 3) p.y += e.H() / 6.0;
    d = e.H() / 2.0;
  } else {
    d = e.A() / 2.0;
  }
  // Cuts toward zero, so an a of 125 gives 62 instead of 62.5. Only this shift across is cut; h /
  // 6 and the half length keep their fractions.
  if (inteiro) d = static_cast<int>(d);
  p.x -= kFx[ip] * e.Comprimento / 2.0;
  p.y += kFy[ip] * d;
}
void vistaUDob(const EstadoPerfil& e, AcGePoint3d& p) { vistaU(e, p, false); }
void vistaULam(const EstadoPerfil& e, AcGePoint3d& p) { vistaU(e, p, true); }

// Two angles on their points with a the gap: the reference point on the gap's mid-line, the
// leg h at 45 degrees below it.
void secaoX(const EstadoPerfil& e, AcGePoint3d& p) {
  if (e.PontoSecao != 0 && e.PontoSecao != 1) return;
  // c is the leg's reach at 45 degrees and x adds half the gap: h 100 and a 10 give c 70.71 and x
  // 75.71, so RIGHT DOWN moves by (-75.71, 70.71).
  const double c = sen45() * e.H(), x = c + e.A() / 2.0;
  p.x += e.PontoSecao == 0 ? -x : x;
  p.y += c;
}

void vistaX(const EstadoPerfil& e, AcGePoint3d& p) {
  const int ip = indice(e);
  const double c = sen45();
  // In a side view the upward shift comes from leg h and the downward one from leg b. Elsewhere
  // the longer leg sets the reach on both sides of the gap, 75.71 for legs of 100 and a gap of 10.
  // Point 3 gets a d too, but its factor is 0.
  const double d = lateral(e.Vista) ? (ip > 3 ? c * e.H() : c * e.B())
                                    : e.A() / 2.0 + c * std::max(e.H(), e.B());
  p.x -= kFx[ip] * e.Comprimento / 2.0;
  p.y += kFy[ip] * d;
}

// The rolled T: as the folded one, by real halves.
void secaoTLam(const EstadoPerfil& e, AcGePoint3d& p) {
  // MID TOP lies a third of the leg plus one t above the reference point: h 90 and t 8 move it
  // down by 38.
  if (e.PontoSecao == 0) p.y -= e.H() / 3.0 + e.T();
}

void vistaTLam(const EstadoPerfil& e, AcGePoint3d& p) {
  const int ip = indice(e);
  double d = 0.0;
  if (lateral(e.Vista)) {
    if (ip != 3) p.y += e.H() / 6.0;
    d = e.H() / 2.0;
  } else {
    // Here a is the gap between the legs, not the overall width as in vistaU, so the half width is
    // a / 2 + b: 65 for a 10 and b 60.
    d = e.A() / 2.0 + e.B();
  }
  p.x -= kFx[ip] * e.Comprimento / 2.0;
  p.y += kFy[ip] * d;
}

// Members.

KvObject* membroUDob(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double l,
                     double) {
  // The constructor takes the clear gap while e.A() is the overall width, so both legs come off: a
  // 200 and b 60 leave 80. validosUDob is the check that rejects a gap below 0.
  return new KvCantUDobrada(p, v, e.H(), e.B(), e.T(), e.T(), e.A() - 2.0 * e.B(), l, 0.0, 0.0,
                            0.0);
}
KvObject* membroUDobPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                           KvObject::KvVistas v) {
  return new KvCantUDobrada(a, f, v, e.H(), e.B(), e.T(), e.T(), e.A() - 2.0 * e.B(), 0.0, 0.0);
}

KvObject* membroXDob(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double l,
                     double) {
  return new KvXDobrado(p, v, e.H(), e.B(), e.T(), e.T(), M_PI / 2, e.A(), l, 0.0, 0.0, 0.0);
}
KvObject* membroXDobPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                           KvObject::KvVistas v) {
  return new KvXDobrado(a, f, v, e.H(), e.B(), e.T(), e.T(), M_PI / 2, e.A(), 0.0, 0.0);
}

// Both angles of a rolled pair count: twice the row's mass and area.
double kgPar(const EstadoPerfil& e) { return 2.0 * MassaPorMetro(e); }
// Starts from the doubled mass, so the result already covers both angles and must not be doubled
// again.
double areaPar(const EstadoPerfil& e) { return laminados::area(kgPar(e)); }

KvObject* membroTLam(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double l,
                     double) {
  const double h = e.H(), t = e.T();
  return new KvCantTEELaminada(p, v, h, e.B(), t, 0.0, 2.0 * h / 3.0, t, e.A(), 0.0, 0.0, l,
                               kgPar(e), areaPar(e));
}
KvObject* membroTLamPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                           KvObject::KvVistas v) {
  const double h = e.H(), t = e.T();
  return new KvCantTEELaminada(a, f, v, h, e.B(), t, 0.0, 2.0 * h / 3.0, t, e.A(), 0.0, kgPar(e),
                               areaPar(e));
}

// Hands over the overall width a unreduced, whereas the folded pair's constructor gets the gap a -
// 2b.
KvObject* membroULam(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double l,
                     double) {
  const double h = e.H(), t = e.T();
  return new KvCantULaminada(p, v, h, e.B(), t, 0.0, 2.0 * h / 3.0, t, e.A(), 0.0, 0.0, l, kgPar(e),
                             areaPar(e));
}
KvObject* membroULamPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                           KvObject::KvVistas v) {
  const double h = e.H(), t = e.T();
  return new KvCantULaminada(a, f, v, h, e.B(), t, 0.0, 2.0 * h / 3.0, t, e.A(), 0.0, kgPar(e),
                             areaPar(e));
}

// The class takes its area before its mass.
KvObject* membroXLam(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double l,
                     double) {
  const double t = e.T();
  return new KvBNDuplaLaminada(p, v, e.H(), t, e.A(), t, 0.0, 0.0, 0.0, l, areaPar(e), kgPar(e));
}
// Keeps the same order, area first: both values are doubles, so swapping them would compile
// without a word.
KvObject* membroXLamPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                           KvObject::KvVistas v) {
  const double t = e.T();
  return new KvBNDuplaLaminada(a, f, v, e.H(), t, e.A(), t, 0.0, 0.0, areaPar(e), kgPar(e));
}

// Battens.

int entreExtremos(const EstadoPerfil& e) {
  return NumeroDeChapasEntreExtremos(e.Comprimento, e.LarguraTrav, e.Espacamento);
}

// A side or top view of the pairs counted from the first plate to the last needs both.
bool chapasDasExtremidades(const EstadoPerfil& e, double espacamento) {
  // The order of the tests means the count is worked out only with a spacing and a plate width
  // above 0. The count itself reads e.Espacamento, even when aceitoX passes the confirmed spacing.
  return espacamento > 0.0 && e.LarguraTrav > 0.0 && entreExtremos(e) >= 2;
}

// The U of rolled angles: plates of height A above the legs as the T's, counted from the
// first to the last.
void chapasULam(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro,
                AcDbObjectIdArray& ids) {
  const double h = e.H(), t = e.T(), a = e.AlturaTrav;
  // One plate in the section, centred in x by stepping back half its height a, and set h / 3 up,
  // at the level secaoU measures down from.
  if (e.Secao) {
    AcrescentaChapa(e, em(r.x - a / 2.0, r.y + h / 3.0, r), KvObject::Direita, 0.0, 0.0, a, membro,
                    ids);
    return;
  }
  const bool deLado = e.VistaEfetiva == KvObject::Esquerda;
  // With h 90 and t 8 the side view's row runs 34 above the reference point, half a thickness over
  // the legs; in the top view it starts half the plate height up.
  const double y = deLado ? r.y + h / 3.0 + t / 2.0 : r.y + a / 2.0;
  // The count includes the first and last plates, so 2 comes off to leave those between: 6 plates
  // pass 4. aceitoULam asks for at least 2 outside the section, below which this would go
  // negative.
  FileiraDeChapas(e, em(r.x, y, r), deLado, a, entreExtremos(e) - 2, membro, ids);
}

// The angles on their points: plates always the gap a long, across the gap's mid-line.
void chapasX(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro,
             AcDbObjectIdArray& ids) {
  // a is the gap here, where chapasULam reads AlturaTrav; the plate height in e plays no part.
  const double a = e.A();
  if (e.Secao) {
    AcrescentaChapa(e, em(r.x - a / 2.0, r.y - e.T() / 2.0, r), KvObject::Direita, 0.0, 0.0, a,
                    membro, ids);
    return;
  }
  const bool deLado = lateral(e.VistaEfetiva);
  FileiraDeChapas(e, em(r.x, deLado ? r.y : r.y + a / 2.0, r), deLado, a, entreExtremos(e) - 2,
                  membro, ids);
}

// With a 200, b 60 and t 5 the limits are 80 and 320, while validosUDob stops at 190.
void limitesUDob(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel) {
  minimo = e.A() - 2.0 * e.B();
  maximo = e.A() + 2.0 * e.B();
  editavel = 1;
}
void limitesULam(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel) {
  minimo = e.A() - 2.0 * e.B();
  // The upper limit equals the bound in validosULam: a 200 and t 8 give 184, the overall width
  // less both thicknesses.
  maximo = e.A() - 2.0 * e.T();
  editavel = 1;
}
void limitesX(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel) {
  // editavel 0 with a range only 1 wide pins the height to the gap; kTravX sets alturaFixa to
  // match.
  minimo = e.A() - 1.0;
  maximo = e.A();
  editavel = 0;
}

// Strictly above 0, so a tile left at its initial 0 makes the data invalid.
bool positivos(const EstadoPerfil& e) { return e.H() > 0.0 && e.B() > 0.0 && e.T() > 0.0; }
// The dialog lets the U's plates reach a + 2b; only this check holds them inside the legs.
bool validosUDob(const EstadoPerfil& e) {
  // A gap of exactly 0, legs touching, passes here but not in validosULam.
  return positivos(e) && e.A() - 2.0 * e.B() >= 0.0 && e.AlturaTrav <= e.A() - 2.0 * e.T();
}
bool validosULam(const EstadoPerfil& e) {
  return positivos(e) && e.A() - 2.0 * e.B() > 0.0 && e.A() >= 0.0 &&
         e.AlturaTrav <= e.A() - 2.0 * e.T();
}
bool validosX(const EstadoPerfil& e) { return positivos(e) && e.A() > 0.0; }

// The T's rule with the gap between the legs in the place of a.
bool aceitoUDob(const EstadoPerfil& e) { return TravejamentoAceitoComVao(e, e.A() - 2.0 * e.B()); }
bool aceitoULam(const EstadoPerfil& e) {
  // The plate must be strictly taller than the gap to lap onto the legs: a 200 and b 60 leave 80,
  // so 80 fails and 81 passes. In section that is the whole test; a view also needs at least two
  // plates.
  const bool acimaDoVao = e.A() - 2.0 * e.B() < e.AlturaTrav;
  if (e.Secao) return acimaDoVao;
  return acimaDoVao && chapasDasExtremidades(e, e.Espacamento);
}
// A fixed height needs the battening confirmed in this run; the section none.
bool aceitoX(const EstadoPerfil& e) {
  return e.Secao || chapasDasExtremidades(e, e.EspacamentoConfirmado);
}
bool travejarX(const EstadoPerfil& e, bool validos) {
  return !e.Secao && validos && e.Comprimento > 0.0;
}

// Dimensions.

// The U's section (the T's with its height down to P1 itself) and its side view.
int cotasSecaoU(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), b = e.B(), t = e.T();
  // One line point serves leg, gap and leg so that they read as a chain, and the overall width
  // goes 7 s further out. With a 200 and b 60 the chain is 60, 80, 60 under 200.
  const AcGePoint3d acima = em(p[0].x, p[0].y + 10 * s, p[0]);
  cota(p[0], em(p[0].x, p[0].y - t, p[0]), em(p[0].x - 10 * s, p[0].y, p[0]), ids[0]);
  // Turned by -90 degrees, it measures only the vertical distance between p[0] and p[1], and
  // stands 17 s out to clear the thickness at 10 s.
  CriaCotaRotacionadaComEstilo(p[0], p[1], em(p[0].x - 17 * s, p[0].y, p[0]), ids[1], -M_PI / 2,
                               nullptr, nullptr);
  cota(p[0], em(p[0].x + b, p[0].y, p[0]), acima, ids[2]);
  cota(em(p[0].x + b, p[0].y, p[0]), em(p[2].x - b, p[2].y, p[2]), acima, ids[3]);
  cota(em(p[2].x - b, p[2].y, p[2]), p[2], acima, ids[4]);
  cota(p[0], p[2], em(p[0].x, p[0].y + 17 * s, p[0]), ids[5]);
  return 6;
}

// The top view of the U: length, two spacings at the plates' edge, then the width as leg,
// gap and leg. The folded U keeps the T's entries and spacings only with plates; the rolled
// one always has all seven in their order.
int cotasU(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids, bool laminado) {
  if (e.VistaEfetiva == KvObject::Secao) return cotasSecaoU(e, p, ids);
  const double s = GetScale(), b = e.B();
  if (e.VistaEfetiva == KvObject::Esquerda) {
    // A single point serves both: being right of and below p[3], it places the length under the
    // member and the height beside it.
    const AcGePoint3d linha = em(p[3].x + 10 * s, p[3].y - 10 * s, p[3]);
    cota(p[1], p[3], linha, ids[0]);
    cota(p[2], p[3], linha, ids[1]);
    return 2;
  }
  // Both dimension lines stand a fixed 250 drawing units off the member.
  const double c = e.LarguraTrav, l1 = e.Espacamento;
  cota(p[1], p[3], em(p[1].x, p[1].y - 250, p[1]), ids[0]);
  const bool espacos = laminado || e.AlturaTrav > 0.0;
  // The folded U puts its spacings in the last slots, 5 and 6, so leaving them out still fills 0
  // to 4 without a hole and the count of 5 holds. The rolled one fills them always and can keep
  // them in drawing order.
  const int e1 = laminado ? 1 : 5, e2 = laminado ? 2 : 6;
  if (espacos) {
    // Lower edge of plates centred in the width: a 200 and a plate height of 120 put it 40 above
    // p[1].
    const double yb = p[1].y + (e.A() - e.AlturaTrav) / 2.0;
    const AcGePoint3d linha = em(p[1].x, p[1].y - 250 + 7 * s, p[1]);
    // The first spacing starts at the member's end and so takes in half a plate: width 100 and
    // spacing 500 give 550, the next one 500.
    cota(em(p[1].x, yb, p[1]), em(p[1].x + c / 2 + l1, yb, p[1]), linha, ids[e1]);
    cota(em(p[1].x + c / 2 + 2 * l1, yb, p[1]), em(p[1].x + c / 2 + l1, yb, p[1]), linha, ids[e2]);
  }
  const AcGePoint3d lado = em(p[2].x + 250 - 7 * s, p[2].y, p[2]);
  const AcGePoint3d baixo = em(p[2].x, p[2].y - b, p[2]), alto = em(p[3].x, p[3].y + b, p[3]);
  cota(p[2], p[3], em(p[2].x + 250, p[2].y, p[2]), ids[3]);
  cota(p[2], baixo, lado, ids[4]);
  cota(baixo, alto, lado, ids[laminado ? 5 : 1]);
  cota(alto, p[3], lado, ids[laminado ? 6 : 2]);
  return espacos ? 7 : 5;
}
int cotasUDob(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  return cotasU(e, p, ids, false);
}
int cotasULam(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  return cotasU(e, p, ids, true);
}

// A leg along 45 degrees: the three points placed level, then turned about o.
void cotaA45(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d linha, const AcGePoint3d& o,
             AcDbObjectId& id) {
  // The points are copies, so the caller's stay level; turning the line point along with them
  // keeps its distance from the leg.
  for (AcGePoint3d* q : {&p1, &p2, &linha}) q->rotateBy(M_PI / 4, AcGeVector3d::kZAxis, o);
  // The dimension is rotated by the same 45 degrees, or it would measure the leg's projection,
  // 70.71 instead of 100.
  CriaCotaRotacionadaComEstilo(p1, p2, linha, id, M_PI / 4, nullptr, nullptr);
}

// The angles on their points in side and top view; w is how far each angle reaches across.
int cotasVistaX(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), c = sen45();
  if (lateral(e.VistaEfetiva)) {
    const AcGePoint3d linha = em(p[3].x + 10 * s, p[3].y - 10 * s, p[3]);
    const AcGePoint3d perna = em(p[3].x, p[3].y + c * e.H(), p[3]);
    cota(p[1], p[3], linha, ids[0]);
    cota(p[2], perna, linha, ids[1]);
    cota(perna, p[3], linha, ids[2]);
    return 3;
  }
  // w is the same reach as in vistaX, so angle, gap and angle add up to the full width: 70.71 + 10
  // + 70.71 for legs of 100 and a gap of 10.
  const double w = c * std::max(e.H(), e.B()), l1 = e.Espacamento, meio = e.LarguraTrav / 2;
  const AcGePoint3d linha = em(p[1].x, p[1].y - 250 + 7 * s, p[1]);
  cota(p[1], p[3], em(p[1].x, p[1].y - 250, p[1]), ids[0]);
  cota(em(p[1].x, p[1].y + w, p[1]), em(p[1].x + meio + l1, p[1].y + w, p[1]), linha, ids[1]);
  cota(em(p[1].x + meio + l1, p[1].y + w, p[1]), em(p[1].x + meio + 2 * l1, p[1].y + w, p[1]),
       linha, ids[2]);
  const AcGePoint3d lado = em(p[3].x + 10 * s, p[3].y, p[3]);
  const AcGePoint3d vao1 = em(p[3].x, p[3].y + w, p[3]),
                    vao2 = em(p[3].x, p[3].y + w + e.A(), p[3]);
  cota(p[3], vao1, lado, ids[3]);
  cota(vao1, vao2, lado, ids[4]);
  cota(vao2, p[2], lado, ids[5]);
  return 6;
}

// The folded cross: each leg measured from its bend, set in by a fixed 0.83 t.
int cotasXDob(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  // Side and top views are dimensioned alike for the folded and the rolled cross, so both hand
  // them to cotasVistaX and only the section differs.
  if (e.VistaEfetiva != KvObject::Secao) return cotasVistaX(e, p, ids);
  const double s = GetScale(), c = sen45(), h = e.H(), b = e.B(), t = e.T(), a = e.A();
  const double xm = (p[1].x + p[3].x) / 2.0;
  // The pivot for leg h: with h 100, a 10 and t 5 it lies 71.56 left of the middle, that is 5 +
  // 70.71 less the inset of 4.15.
  const AcGePoint3d o0 = em(xm - a / 2 - c * h + 0.83 * t, p[1].y, p[1]);
  cotaA45(em(o0.x + h, p[1].y + t + 10 * s, p[1]), em(o0.x, p[1].y + t, p[1]),
          em(o0.x, p[1].y + t + 10 * s, p[1]), o0, ids[0]);
  // The other angle mirrored: leg b is laid leftwards from the pivot with its offsets downwards,
  // so the same turn of 45 degrees swings it down towards the gap.
  const AcGePoint3d o1 = em(xm + a / 2 + c * b - 0.83 * t, p[0].y, p[0]);
  cotaA45(em(o1.x - b, p[0].y - t - 10 * s, p[0]), em(o1.x, p[0].y - t, p[0]),
          em(o1.x, p[0].y - t - 10 * s, p[0]), o1, ids[1]);
  // The gap is measured level with the heels, c * h above the lower edge, plus half a thickness.
  const double ym = p[1].y + c * h + t / 2;
  cota(em(xm - a / 2, ym, p[1]), em(xm + a / 2, ym, p[1]), em(xm - a / 2, ym + 10 * s, p[1]),
       ids[2]);
  return 3;
}

// The rolled angles on their points: each leg from its heel.
int cotasXLam(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  if (e.VistaEfetiva != KvObject::Secao) return cotasVistaX(e, p, ids);
  const double s = GetScale(), c = sen45(), h = e.H(), b = e.B(), t = e.T(), a = e.A();
  const double xm = (p[1].x + p[3].x) / 2.0, d = 10 * s + t;
  // The pivots lie at the full reach of each leg, 75.71 from the middle for legs of 100 and a gap
  // of 10, without the folded cross's inset.
  const double c1 = xm - a / 2 - h * c, c2 = xm + a / 2 + b * c;
  cotaA45(em(c1 + h, p[1].y + d, p[1]), em(c1, p[1].y, p[1]), em(c1, p[1].y + d, p[1]),
          em(c1, p[1].y, p[1]), ids[0]);
  cotaA45(em(c2 - b, p[0].y - d, p[0]), em(c2, p[0].y, p[0]), em(c2, p[0].y - d, p[0]),
          em(c2, p[0].y, p[0]), ids[1]);
  const double ym = p[1].y + h * c + t / 2;
  cota(em(xm - a / 2, ym, p[1]), em(xm + a / 2, ym, p[1]), em(xm - a / 2, ym + 10 * s, p[1]),
       ids[2]);
  return 3;
}

const DescricaoTravejado kTravUDob = {.limites = limitesUDob,
                                      .dadosValidos = validosUDob,
                                      .chapas = ChapasEmT,
                                      .chapaDaLista = 1,
                                      .aceito = aceitoUDob};
// Serves both the folded and the rolled cross, so a change here reaches kvPcantXdob and
// kvPcantCruzlam. numeroDeChapas and chapasX rest on the same entreExtremos, which keeps the count
// and the plates drawn in step.
const DescricaoTravejado kTravX = {.limites = limitesX,
                                   .dadosValidos = validosX,
                                   .chapas = chapasX,
                                   .chapaDaLista = 1,
                                   .alturaFixa = true,
                                   .sempreChapas = true,
                                   .numeroDeChapas = entreExtremos,
                                   .aceito = aceitoX,
                                   .travejarHabilitado = travejarX};
// Brings no function of its own: limits, checks and plates are the common T ones, and aceito is
// left at its default.
const DescricaoTravejado kTravTLam = {
    .limites = LimitesEmT, .dadosValidos = ValidosEmT, .chapas = ChapasEmT, .chapaDaLista = 1};
const DescricaoTravejado kTravULam = {.limites = limitesULam,
                                      .dadosValidos = validosULam,
                                      .chapas = chapasULam,
                                      .chapaDaLista = 1,
                                      .sempreChapas = true,
                                      .numeroDeChapas = entreExtremos,
                                      .aceito = aceitoULam};

}  // namespace

// numCotas 7 is the most cotasU returns for the folded pair, in a top view with plates; the
// section gives 6 and the side view 2.
const DescricaoPerfil kvPcantUdob = {.nome = L"pcantudob",
                                     .dialogo = L"plf_geracao",
                                     .biblioteca = L"plf",
                                     .catalogo = L"plf.lst",
                                     .grava = true,
                                     .vistas = 2,
                                     .numDims = 4,
                                     .tiles = {L"h", L"b", L"t", L"a"},
                                     .iniciais = {L"0", L"0", L"0.00", L"0"},
                                     .dimsComAcao = 4,
                                     .insList = kInsU,
                                     .numInsList = 3,
                                     .listaSempre = true,
                                     .pickNGo = DescricaoPerfil::kDoisPontos,
                                     .ajustaPontoSecao = secaoU,
                                     .ajustaPontoVista = vistaUDob,
                                     .vistaInsercao = vistaEspelhada,
                                     .membro = membroUDob,
                                     .membroEntrePontos = membroUDobPontos,
                                     .numCotas = 7,
                                     .cotaPerfil = cotasUDob,
                                     .travejado = &kTravUDob};

// Tile a has no action of its own: the buttons follow it at the next action.
const DescricaoPerfil kvPcantXdob = {.nome = L"pcantxdob",
                                     .dialogo = L"plv_geracao",
                                     .biblioteca = L"plv",
                                     .catalogo = L"plv.lst",
                                     .grava = true,
                                     .vistas = 2,
                                     .numDims = 4,
                                     .tiles = {L"h", L"b", L"t", L"a"},
                                     .iniciais = {L"0", L"0", L"0.00", L"0"},
                                     .dimsComAcao = 3,
                                     .insList = kInsX,
                                     .numInsList = 3,
                                     .listaSempre = true,
                                     .pickNGo = DescricaoPerfil::kDoisPontos,
                                     .ajustaPontoSecao = secaoX,
                                     .ajustaPontoVista = vistaX,
                                     .vistaInsercao = laminados::vistaComoEscolhida,
                                     .membro = membroXDob,
                                     .membroEntrePontos = membroXDobPontos,
                                     .numCotas = 6,
                                     .cotaPerfil = cotasXDob,
                                     .travejado = &kTravX};

// dimsDaLinha is 3 against four tiles: the same pl_lam.lst feeds the single angles, which have h,
// b and t only, so the gap a is not taken from the row.
const DescricaoPerfil kvPcantTelam = {.nome = L"pcanttelam",
                                      .dialogo = L"p2la_lam_geracao",
                                      .biblioteca = L"pla_lam",
                                      .catalogo = L"pl_lam.lst",
                                      .grava = false,
                                      .vistas = 2,
                                      .numDims = 4,
                                      .tiles = {L"h", L"b", L"t", L"a"},
                                      .iniciais = {L"0", L"0", L"0.00", L"0"},
                                      .dimsComAcao = 4,
                                      .insList = kInsT,
                                      .numInsList = 2,
                                      .listaSempre = true,
                                      .pickNGo = DescricaoPerfil::kDoisPontos,
                                      .ajustaPontoSecao = secaoTLam,
                                      .ajustaPontoVista = vistaTLam,
                                      .vistaInsercao = vistaEspelhada,
                                      .membro = membroTLam,
                                      .membroEntrePontos = membroTLamPontos,
                                      .numCotas = 7,
                                      .cotaPerfil = CotasEmT,
                                      .travejado = &kTravTLam,
                                      .somenteLeitura = true,
                                      .dimsDaLinha = 3};

// Shares secaoU and the insertion list with the folded U, but shifts by whole millimetres through
// vistaULam, and its top view has all seven dimensions whatever the plates.
const DescricaoPerfil kvPcantUlam = {.nome = L"pcantulam",
                                     .dialogo = L"plf_lam_geracao",
                                     .biblioteca = L"plf_lam",
                                     .catalogo = L"pl_lam.lst",
                                     .grava = false,
                                     .vistas = 2,
                                     .numDims = 4,
                                     .tiles = {L"h", L"b", L"t", L"a"},
                                     .iniciais = {L"0", L"0", L"0.00", L"0"},
                                     .dimsComAcao = 4,
                                     .insList = kInsU,
                                     .numInsList = 3,
                                     .listaSempre = true,
                                     .pickNGo = DescricaoPerfil::kDoisPontos,
                                     .ajustaPontoSecao = secaoU,
                                     .ajustaPontoVista = vistaULam,
                                     .vistaInsercao = vistaEspelhada,
                                     .membro = membroULam,
                                     .membroEntrePontos = membroULamPontos,
                                     .numCotas = 7,
                                     .cotaPerfil = cotasULam,
                                     .travejado = &kTravULam,
                                     .somenteLeitura = true,
                                     .dimsDaLinha = 3};

// The view stays as the views dialog left it.
const DescricaoPerfil kvPcantCruzlam = {.nome = L"pcantcruzlam",
                                        .dialogo = L"plv_lam_geracao",
                                        .biblioteca = L"plv_lam",
                                        .catalogo = L"pl_lam.lst",
                                        .grava = false,
                                        .vistas = 2,
                                        .numDims = 4,
                                        .tiles = {L"h", L"b", L"t", L"a"},
                                        .iniciais = {L"0", L"0", L"0.00", L"0"},
                                        .dimsComAcao = 4,
                                        .insList = kInsX,
                                        .numInsList = 3,
                                        .listaSempre = true,
                                        .pickNGo = DescricaoPerfil::kDoisPontos,
                                        .ajustaPontoSecao = secaoX,
                                        .ajustaPontoVista = vistaX,
                                        .vistaInsercao = laminados::vistaComoEscolhida,
                                        .membro = membroXLam,
                                        .membroEntrePontos = membroXLamPontos,
                                        .numCotas = 6,
                                        .cotaPerfil = cotasXLam,
                                        .travejado = &kTravX,
                                        .somenteLeitura = true,
                                        .dimsDaLinha = 3};
