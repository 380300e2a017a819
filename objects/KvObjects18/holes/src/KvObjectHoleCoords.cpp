// Where a hole is seen in the drawing: its world coordinates in the current view, the vectors
// that draw it in a section, and the hole vectors of the current view.
#include <algorithm>
#include <cmath>

#include "ge/AcGeLine2d.h"
#include "object/KvObject.h"

namespace {
// Converts stored holes into what the current view shows, and keeps the drawn hole vectors in step
// with the hole list. wcsCoordFuroCommon works out drawing coordinates for both public variants,
// while KvVector_InFur draws new holes, either as two vectors appended to a section or through
// desenhaFurosVista in a side view. That method adds just the new holes when m_sideDrawn, the
// record left by noteSideDrawn, still matches the member, and otherwise has Gera_KvVector draw the
// view again. The last methods look up hole vectors in the current view's list.
const double kPi = 3.14159265358979323846;

AcGePoint3d asPoint(const AcGeVector3d& v) { return AcGePoint3d::kOrigin + v; }
}  // namespace

// Works on copies of the hole and the section adjusted to the view, so the stored ones stay as
// they are. Each refusal returns before an output is written, so the caller's values survive it.
Acad::ErrorStatus KvObject::wcsCoordFuroCommon(int i, AcGePoint3d& p, AcGePoint3d& q,
                                               double& diametro, double& stretch, double& angle,
                                               int top, unsigned long mask, int* kind) const {
  assertReadEnabled();
  if (i < 0 || i >= m_furos->Qtd()) return Acad::eInvalidIndex;
  // View 5 has no orientation, and a side view is measured from its bar axis.
  const bool side = isSecao(m_vista) == 2;
  KvVector* bar = nullptr;
  if (m_vista == VistaIndefinida || (side && getVectorEixo(m_vista, bar, 1) != Acad::eOk))
    return Acad::eNotApplicable;
  KvFuro one;
  one.Add(m_furos->getNo(i));
  KvGeratriz g;
  g = *m_geratriz;
  ajustaGeratriz(m_vista, g);
  const AcGeVector3d r = g.GetRefOrigin();
  if (ajustaFuros(m_vista, one, asPoint(r)) != Acad::eOk) return Acad::eNotApplicable;
  // Puts the stored angle back after ajustaFuros, so the angle worked out below starts from the
  // member's own value.
  one.setAngle(0, m_furos->getAngle(i));
  const AcGeVector3d a = one.getIni(0), b = one.getFim(0);
  if (asPoint(a).isEqualTo(asPoint(b))) return Acad::eNotApplicable;

  if (top != 0) {
    // A hole that is a single point in the section plane gives no line to cross the outline with.
    if (AcGePoint2d(a.x, a.y).isEqualTo(AcGePoint2d(b.x, b.y))) return Acad::eNotApplicable;
    AcGeLine2d line(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y));
    AcArray<AcGeVector3d> hits;
    InterceptaLinhas(line, hits, &g);
    if (hits.isEmpty()) return Acad::eNotApplicable;
    // The highest crossing must be one end of the hole. With crossings at y = 0, 3, 57 and 60, a
    // hole from 60 to 57 passes and one from 3 to 0 is refused.
    AcGeVector3d high = hits[0];
    for (int k = 1; k < hits.length(); ++k)
      if (hits[k].y > high.y) high = hits[k];
    // Only holes that reach the top face of the view.
    if (!asPoint(high).isEqualTo(AcGePoint3d(a.x, a.y, 0)) &&
        !asPoint(high).isEqualTo(AcGePoint3d(b.x, b.y, 0)))
      return Acad::eNotApplicable;
  }

  const AcGeVector3d d = b - a;
  const AcGeVector3d ref = side ? AcGeVector3d::kYAxis : AcGeVector3d::kZAxis;
  // The direction becomes one bit that mask can select: 1 along the reference axis, 2 square to
  // it, 4 for anything between. The axis is y in a side view and z in a section.
  const int found = d.isParallelTo(ref) ? 1 : d.isPerpendicularTo(ref) ? 2 : 4;
  if ((mask & static_cast<unsigned long>(found)) == 0) return Acad::eNotApplicable;

  AcGePoint3d base;
  double len = 0.0;
  if (side) {
    base = bar->startPoint();
    len = bar->startPoint().distanceTo(bar->endPoint());
    p = q = base;
    // Across the section becomes down the drawing: a hole 5 to the right of the reference origin
    // lies 5 below the bar axis.
    p.y -= a.x - r.x;
    q.y -= b.x - r.x;
  } else {
    base = m_startPoint;
    p = q = base;
  }
  double turn = m_angleVista;
  switch (m_vista) {
    case Secao:
    case SecaoVerso:
      p += a - r;
      q += b - r;
      // The section angle changes sign in SecaoVerso, as it does in KvVector_InFurTrace.
      turn = m_vista == Secao ? m_angleVista + m_angleSecao : m_angleVista - m_angleSecao;
      break;
    case Superior:
    case Direita:
      p.x += a.z;
      q.x += b.z;
      break;
    default:
      // Here z counts from the far end, so the bar's length is added: z = -300 on a bar of 1000
      // lands 700 from its start.
      p.x += a.z + len;
      q.x += b.z + len;
      break;
  }
  // The offsets above are for an unturned view, so the turn about base comes after them.
  const AcGeMatrix3d rot = AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, base);
  p.transformBy(rot);
  q.transformBy(rot);
  const double holeAngle = one.getAngle(0);
  if (m_vista == Superior || m_vista == Esquerda)
    angle = kPi - holeAngle;
  else if (m_vista == Inferior || m_vista == Direita)
    angle = holeAngle;
  angle += m_angleVista;
  diametro = one.getDiametro(0);
  stretch = one.getStretch(0);
  if (kind != nullptr) *kind = found;
  return Acad::eOk;
}

// Mask 1 accepts only holes along the reference axis, and only the start point is handed out.
Acad::ErrorStatus KvObject::wcsCoordFuro(int i, AcGePoint3d& p, double& diametro, double& stretch,
                                         double& angle, int top) const {
  AcGePoint3d end;
  return wcsCoordFuroCommon(i, p, end, diametro, stretch, angle, top, 1, nullptr);
}

// Mask 2 accepts only holes square to the reference axis, those lying in the plane of the view,
// and returns both ends.
Acad::ErrorStatus KvObject::wcsCoordFuroTrace(int i, AcGePoint3d& p, AcGePoint3d& q,
                                              double& diametro, double& stretch, double& angle,
                                              int top) const {
  return wcsCoordFuroCommon(i, p, q, diametro, stretch, angle, top, 2, nullptr);
}

// In a section, index is the one hole to draw. In a side view it is the first of the new holes,
// and all from there on are drawn, so one call is enough for a batch.
void KvObject::KvVector_InFur(int index) {
  assertWriteEnabled();
  if (m_vista == Secao || m_vista == SecaoVerso)
    KvVector_InFurTrace(m_geratriz, m_furos, index);
  else if (isSecao(m_vista) == 2)
    desenhaFurosVista(index);
}

namespace {
// Exact on purpose of the record: even a shift below the drawing tolerance makes the record stale
// and leads to a whole drawing.
bool same(const AcGePoint3d& a, const AcGePoint3d& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
}  // namespace

// True when the member has no project, split, cut, crop or scale and is shown over its full
// length, so hole vectors can be added without redoing such work. An end fraction of 0.5, for
// example, gives false.
bool KvObject::holesDrawnLast() const {
  const double tol = AcGeContext::gTol.equalPoint();
  return m_projeto == 0 && m_splits.length() == 0 && numCortes() == 0 &&
         m_recortes[0].length() == 0 && m_recortes[1].length() == 0 &&
         m_croppingIds.length() == 0 && m_xScale == 1.0 && m_yScale == 1.0 && m_zScale == 1.0 &&
         !(m_visualRepStart > tol) && !(m_visualRepEnd + tol < 1.0);
}

// Forgets the old record first, so a view that fails one of the checks is left with none and its
// next hole is drawn with the whole view.
void KvObject::noteSideDrawn(KvVistas vista, bool whole) {
  forgetSideDrawn();
  const int l = literalIndex(vista);
  if (isSecao(vista) != 2 || l < 0 || !holesDrawnLast()) return;
  const KvObjectArray<KvVector>& list = m_vertexLists[l];
  const int n = list.length();
  if (n < 2) return;
  const KvVector& bar = list[n - 2];
  const KvVector& axis = list[n - 1];
  if (bar.type() != kKvBarAxis || axis.type() != kKvAxisLine) return;
  // The two at the end answer for the view's axes only when no other vector of their kinds
  // comes before them: a search takes the first. Holes drawn alone add hole vectors only.
  int k = 0;
  for (const Node<KvVector>* node = list.getNode(0); whole && node != nullptr && k < n - 2;
       node = list.nextNode(node), ++k)
    if (node->element->type() == kKvAxisLine || node->element->type() == kKvBarAxis) return;
  // These are the values sideDrawnAxis and sideDrawnHolds compare; a new input that affects the
  // side view has to be added both here and there.
  m_sideDrawn.view = vista;
  m_sideDrawn.holes = m_furos->Qtd();
  m_sideDrawn.vectors = n;
  m_sideDrawn.start = m_startPoint;
  m_sideDrawn.end = m_endPoint;
  m_sideDrawn.barStart = bar.startPoint();
  m_sideDrawn.axisEnd = axis.endPoint();
  m_sideDrawn.comprimento = m_comprimento;
  m_sideDrawn.angleVista = m_angleVista;
  m_sideDrawn.angleSecao = m_angleSecao;
}

// Gives the bar axis for a nonzero bar, otherwise the axis line, straight from the last two places
// of the list. Null means the record no longer fits. The pointer leads into the member's own list,
// so the caller does not own it.
KvVector* KvObject::sideDrawnAxis(KvVistas view, int bar) const {
  const SideDrawn& d = m_sideDrawn;
  const int l = literalIndex(view);
  if (d.view != view || l < 0) return nullptr;
  const KvObjectArray<KvVector>& list = m_vertexLists[l];
  const int n = list.length();
  if (n != d.vectors || n < 2) return nullptr;
  KvVector& b = list[n - 2];
  KvVector& axis = list[n - 1];
  if (b.type() != kKvBarAxis || axis.type() != kKvAxisLine || !same(b.startPoint(), d.barStart) ||
      !same(axis.endPoint(), d.axisEnd))
    return nullptr;
  return bar != 0 ? &b : &axis;
}

// The recorded hole count must equal first, meaning that every earlier hole is already drawn.
// After a drawing with 5 holes, first = 5 holds, but first = 6 does not, as hole 5 would be
// skipped.
bool KvObject::sideDrawnHolds(int first) const {
  const SideDrawn& d = m_sideDrawn;
  return d.holes == first && first <= m_furos->Qtd() && same(m_startPoint, d.start) &&
         same(m_endPoint, d.end) && d.comprimento == m_comprimento &&
         d.angleVista == m_angleVista && d.angleSecao == m_angleSecao &&
         sideDrawnAxis(m_vista, 0) != nullptr;
}

// Draws the holes from first on by themselves if the recorded drawing still holds and furoFora
// rejects none of them; otherwise the whole view is drawn.
void KvObject::desenhaFurosVista(int first) {
  assertWriteEnabled();
  const int count = m_furos->Qtd();
  bool alone = first >= 0 && first < count && m_geratriz->Qtd() > 0 && holesDrawnLast() &&
               sideDrawnHolds(first);
  // The whole drawing audits every hole: one it would drop needs it.
  const double len = alone ? getComprimentoReal() : 0.0;
  const double tol = AcGeContext::gTol.equalPoint();
  for (int k = first; alone && k < count; ++k) alone = !furoFora(k, len, tol);
  if (!alone) {
    Gera_KvVector(m_vista);
    return;
  }
  const KvObjectArray<KvVector>& list = m_vertexLists[literalIndex(m_vista)];
  const KvVector& bar = list[list.length() - 2];
  const KvVector& axis = list[list.length() - 1];
  // Copied by value, since the list that axis refers to changes before they are used for the last
  // time.
  const AcGePoint3d p1 = axis.startPoint(), p2 = axis.endPoint();

  // The new holes through what the whole drawing does for each hole.
  KvGeratriz w;
  // The view adjustment is made on a copy of the section and a list of just the new holes, leaving
  // the stored ones unturned.
  w = *m_geratriz;
  KvFuro added;
  for (int k = first; k < count; ++k)
    added.Add(m_furos->getIni(k), m_furos->getFim(k), m_furos->getDiametro(k),
              m_furos->getStretch(k), m_furos->getAngle(k));
  ajustaGeratriz(m_vista, w);
  if (w.Qtd() > 0) ajustaFuros(m_vista, added, AcGePoint3d::kOrigin + w.GetRefOrigin());
  KvGeratriz outline, lines;
  gera_Vista(w, outline, lines, added);
  // Placed from the bar's start, as the whole drawing places the view.
  m_startPoint = bar.startPoint();
  // When the bar and the axis line run opposite ways, the view is placed from the axis line's
  // start instead.
  if (!(bar.endPoint() - bar.startPoint()).isCodirectionalTo(p2 - p1)) m_startPoint = p1;
  // The list of new holes counts from 0, so first is passed along to tie them to the member's
  // numbering.
  KvVector_InFuros(m_vista, outline, lines, first);
  // The end points must be back on the axis line before noteSideDrawn records them, or the next
  // sideDrawnHolds would compare against the temporary start.
  m_startPoint = p1;
  m_endPoint = p2;
  noteSideDrawn(m_vista, false);
}

// Appends two vectors for the hole, its axis and its body, both tagged with the hole's index. An
// index out of range draws nothing.
void KvObject::KvVector_InFurTrace(KvGeratriz* g, KvFuro* f, int index) {
  assertWriteEnabled();
  if (g == nullptr || f == nullptr || index < 0 || index >= f->Qtd()) return;
  AcGeVector3d r = g->GetRefOrigin();
  const AcGeVector3d s = m_startPoint.asVector();
  AcGeVector3d a = f->getIni(index), b = f->getFim(index);
  a.z = b.z = 0.0;
  double sec = m_angleSecao;
  if (m_vista == SecaoVerso) {
    // The section seen from behind is mirrored in x, reference origin included, so the angle turns
    // the other way.
    a.x = -a.x;
    b.x = -b.x;
    r.x = -r.x;
    sec = -sec;
  }
  if (sec != 0.0 || m_angleVista != 0.0) {
    const AcGeMatrix3d rot = AcGeMatrix3d::rotation(m_angleVista, AcGeVector3d::kZAxis) *
                             AcGeMatrix3d::rotation(sec, AcGeVector3d::kZAxis);
    // Turns about the reference origin, which is the point that lands on the member's start.
    a = r + rot * (a - r);
    b = r + rot * (b - r);
  }
  // The axis runs one hole length past each end: a hole from 0 to 3 gets an axis from 6 to -3.
  KvVector axis(asPoint(2.0 * b - a - r + s), asPoint(2.0 * a - b - r + s), kKvHoleAxis);
  axis.setTypeEx(kKvFromHole);
  axis.setIndexFur(index);
  AddVertex(axis);
  KvVector body(asPoint(a - r + s), asPoint(b - r + s), kKvHoleSide);
  // A slot widens the body by its stretch across the section: diameter 18 and stretch 20 at a
  // right angle give 38, so a radius of 19; at angle 0 the radius is 9.
  const double w = isSecao(m_vista) == Acad::eOk
                       ? f->getDiametro(index) + f->getStretch(index) * std::sin(f->getAngle(index))
                       : 0.0;
  body.setRaio(w / 2.0);
  body.setTypeEx(kKvFromHole);
  body.setIndexFur(index);
  AddVertex(body);
}

// Found vectors are appended, so out should come in empty for the result to speak for this view
// alone.
int KvObject::GetFuros(KvObjectArray<KvVector>& out) {
  getFurosBarra(out);
  return out.IsEmpty() ? 0 : 1;
}

Acad::ErrorStatus KvObject::getFurosBarra(KvObjectArray<KvVector>& out) const {
  assertReadEnabled();
  const KvObjectArray<KvVector>* list = currentVertexList(m_vista);
  for (const Node<KvVector>* n = list != nullptr ? list->getNode(0) : nullptr; n != nullptr;
       n = list->nextNode(n))
    if (n->element->type() == kKvHoleFace) out.append(*n->element);
  return Acad::eOk;
}

// Takes the first face or side vector with this hole index and counts its place from 0. Hole axes
// are passed over although they carry the index too. When nothing matches, v and position keep
// their values.
int KvObject::getFuroVertex(KvVector*& v, int index, int& position) const {
  assertReadEnabled();
  const KvObjectArray<KvVector>* list = currentVertexList(m_vista);
  int k = 0;
  for (const Node<KvVector>* n = list != nullptr ? list->getNode(0) : nullptr; n != nullptr;
       n = list->nextNode(n), ++k) {
    const KvVector& e = *n->element;
    if ((e.type() == kKvHoleFace || e.type() == kKvHoleSide) && e.IndexFur() == index) {
      v = n->element;
      position = k;
      return 1;
    }
  }
  return 0;
}

int KvObject::getFuroVertex(KvVector*& v, int index) const {
  int position = 0;
  return getFuroVertex(v, index, position);
}
