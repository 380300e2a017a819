// The two axes of a side view: the member axis (the working line) and the bar axis (the line
// of the real profile). Moving or lengthening the bar carries the modifiers and the linked
// members along.
#include <cmath>

#include "db/Conversions.h"
#include "drawing/KvLayerLock.h"
#include "ge/AcGeLine3d.h"
#include "object/KvObject.h"

namespace {
// Keeps the bar axis, the member axis, the stored length and the modifiers of a view in step.
// Changes to the bar's ends come together in offsetEixoBar, which refuses impossible moves, shifts
// the modifiers and then passes the change on to linked members. The offset readers at the end
// measure how far apart the ends of the axes lie along the bar.
const double kPi = 3.14159265358979323846;
}

// A view without a bar axis gives the zero vector, so callers test for zero length before
// normalizing.
AcGeVector3d KvObject::direction() const {
  assertReadEnabled();
  KvVector* bar = nullptr;
  if (getVectorEixoBarra(bar) != Acad::eOk) return AcGeVector3d(0, 0, 0);
  return bar->endPoint() - bar->startPoint();
}

AcGeVector3d KvObject::directionEixo() const {
  assertReadEnabled();
  return m_endPoint - m_startPoint;
}

// Carries the member axis along with the bar: it is moved by the shift of the start, turned about
// p by the change of angle, and scaled by the ratio of lengths. A bar going from 1000 to 1500
// scales the axis by 1.5.
Acad::ErrorStatus KvObject::SetPointsOfEixoBarra(const AcGePoint3d& p, const AcGePoint3d& q) {
  assertWriteEnabled();
  KvVector* bar = nullptr;
  if (getVectorEixoBarra(bar) != Acad::eOk) return Acad::eNotApplicable;
  // The old length and start must be read before bar->set overwrites them.
  const double l0 = bar->startPoint().distanceTo(bar->endPoint());
  const double l = p.distanceTo(q);
  const AcGeVector3d s = p - bar->startPoint();
  bar->set(p, q);
  const double t = AcGeVector3d::kXAxis.angleTo(q - p, AcGeVector3d::kZAxis);
  KvVector* axis = nullptr;
  if (getVectorEixo(axis) == Acad::eOk) {
    axis->transformBy(AcGeMatrix3d::translation(s));
    axis->transformBy(AcGeMatrix3d::rotation(t - m_angleVista, AcGeVector3d::kZAxis, p));
    // A bar of no length gives no ratio, and an axis of no length gives no line to find the foot
    // on.
    if (l0 > 0.0 && !axis->startPoint().isEqualTo(axis->endPoint())) {
      // Scaling about the foot of p on the axis leaves that point in place, so the distance
      // between p and the axis line does not change.
      const AcGePoint3d foot = AcGeLine3d(axis->startPoint(), axis->endPoint()).closestPointTo(p);
      axis->transformBy(AcGeMatrix3d::scaling(l / l0, foot));
    }
  }
  m_angleVista = t;
  m_comprimento = l;
  // Comes last because the view is drawn from the angle and length stored just above.
  Gera_KvVector(m_vista);
  return Acad::eOk;
}

void KvObject::GetLimitPointsOfFaces(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                                     AcGePoint3d& p4) {
  GetCornersOf(p1, p2, p3, p4);
}

// Picks the points with the smallest and largest X. The comparisons are strict, so the first point
// found wins a tie. Both outputs stay untouched when the view has no vectors.
void KvObject::GetLimitsPoints(AcGePoint3d& first, AcGePoint3d& second, KvVistas vista) const {
  assertReadEnabled();
  const KvObjectArray<KvVector>* list = currentVertexList(vista);
  if (list == nullptr || list->IsEmpty()) return;
  const Node<KvVector>* n = list->getNode(0);
  AcGePoint3d lo = n->element->startPoint(), hi = lo;
  for (n = list->nextNode(n); n != nullptr; n = list->nextNode(n)) {
    for (const AcGePoint3d& p : {n->element->startPoint(), n->element->endPoint()}) {
      if (p.x > hi.x) hi = p;
      if (p.x < lo.x) lo = p;
    }
  }
  first.set(lo.x, lo.y, 0.0);
  second.set(hi.x, hi.y, 0.0);
}

void KvObject::UpdateEixo() {
  assertWriteEnabled();
  // A unit vector square to the view angle: (0, 1, 0) for angle 0.
  const AcGeVector3d u(std::cos(m_angleVista + kPi / 2.0), std::sin(m_angleVista + kPi / 2.0), 0.0);
  for (KvVistas v : {Superior, Inferior, Esquerda, Direita}) {
    KvVector* axis = nullptr;
    if (getVectorEixo(v, axis) != Acad::eOk) continue;
    AcGePoint3d a, b;
    GetLimitsPoints(a, b, v);
    auto meet = [&](const AcGePoint3d& p, AcGePoint3d& out) {
      // The 0 passed to acdbInters treats both lines as endless, so this distance merely gives a
      // direction. Parallel lines give no point, and that end of the axis stays put.
      const AcGePoint3d far = p + 100000.0 * u;
      const ads_point f1 = {p.x, p.y, p.z}, t1 = {far.x, far.y, far.z};
      const ads_point f2 = {axis->startPoint().x, axis->startPoint().y, axis->startPoint().z};
      const ads_point t2 = {axis->endPoint().x, axis->endPoint().y, axis->endPoint().z};
      ads_point r;
      if (acdbInters(f1, t1, f2, t2, 0, r) != RTNORM) return false;
      out.set(r[0], r[1], r[2]);
      return true;
    };
    AcGePoint3d hit;
    if (meet(a, hit)) axis->setStartPoint(hit);
    if (meet(b, hit)) axis->setEndPoint(hit);
  }
}

Acad::ErrorStatus KvObject::updateEixoBarra(int propagate) {
  assertWriteEnabled();
  AcGePoint3d a, b;
  Acad::ErrorStatus es = pontosBarra(a, b, 1);
  if (es != Acad::eOk) return es;
  KvVector* bar = nullptr;
  if ((es = getVectorEixoBarra(bar)) != Acad::eOk) return es;
  const AcGeVector3d d = direction();
  const AcGeVector3d ds = a - bar->startPoint(), de = b - bar->endPoint();
  // The sign tells the direction along the bar. For a bar from 0 to 1000 that should run from 50
  // to 980, s is 50 and e is -20. Both are measured before either end moves.
  const double s = ds.isCodirectionalTo(d) ? ds.length() : -ds.length();
  const double e = de.isCodirectionalTo(d) ? de.length() : -de.length();
  offsetEixoBarraStart(s, propagate);
  offsetEixoBarraEnd(e, propagate);
  m_comprimento = getComprimento();
  return Acad::eOk;
}

// Shifts every modifier along the member.
void KvObject::shiftModifiers(double l) {
  m_planosCorte->movePlanes(l);
  m_furos->moveFuros(l);
  m_recortes[0].xOffSet(l);
  m_recortes[1].xOffSet(l);
  m_splits.zOffset(l);
}

// Assigns the contents and not the pointers, so the two members go on holding separate hole and
// cut lists.
void KvObject::copyModifiersTo(KvObject* other) const {
  *other->m_furos = *m_furos;
  *other->m_planosCorte = *m_planosCorte;
  other->m_recortes[0] = m_recortes[0];
  other->m_recortes[1] = m_recortes[1];
  other->m_splits = m_splits;
}

// Moves one end of the bar by x along its direction, in drawing units; a positive x shortens the
// bar at the start and lengthens it at the end. The checks come before the first change, so a
// refused move leaves the member as it was.
Acad::ErrorStatus KvObject::offsetEixoBar(double x, int propagate, int atStart) {
  assertWriteEnabled();
  if (isSecao(m_vista) == Acad::eOk) return Acad::eNotApplicable;
  AcGeVector3d d = direction();
  if (d.isZeroLength()) return Acad::eNotApplicable;
  d.normalize();
  KvVector* bar = nullptr;
  const Acad::ErrorStatus es = getVectorEixoBarra(bar);
  if (es != Acad::eOk) return es;
  const AcGePoint3d moved = (atStart ? bar->startPoint() : bar->endPoint()) + x * d;
  // What would remain of the bar: moving the start of a 100 long bar by 120 turns this vector
  // round, and by 100 makes it zero; both are refused.
  const AcGeVector3d rest = atStart ? bar->endPoint() - moved : moved - bar->startPoint();
  // The bar may not vanish nor turn round.
  if (!rest.isCodirectionalTo(d)) return Acad::eNotApplicable;
  // The modifiers are kept in unscaled lengths, so the drawing distance is divided by the scale.
  const double l = x / m_xScale;
  // The shift makes up for the moved zero point: with the start moved in by 50 at scale 1, the
  // modifiers shift by -50 and keep their place on the drawing.
  if (atStart && (m_vista == Superior || m_vista == Direita)) shiftModifiers(-l);
  if (!atStart && (m_vista == Inferior || m_vista == Esquerda)) shiftModifiers(l);
  if (atStart)
    bar->setStartPoint(moved);
  else
    bar->setEndPoint(moved);
  const double barLength = bar->startPoint().distanceTo(bar->endPoint());
  // The linked members below are called with propagate 0, so two members linked to each other do
  // not call back and forth.
  if (propagate == 0 || !hasValidId()) return Acad::eOk;
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    const AcDbObjectId id = (*m_relativeObj)[i];
    // Created before the open and destroyed after the close, at the end of the pass, so it covers
    // the whole time the member is open.
    kvLockLayerHelper unlocked(id);
    KvObject* other = nullptr;
    if (acdbOpenObject(other, id, AcDb::kForWrite) != Acad::eOk) continue;
    const double xs = other->m_xScale;
    const bool inverted = verifyInversion(other->m_vista) != 0;
    // A section view has no bar to lengthen, so it takes over the modifiers and the length
    // directly.
    if (isSecao(other->m_vista) == Acad::eOk) {
      copyModifiersTo(other);
      if (atStart)
        other->setComprimentoReal(barLength / m_xScale);
      else
        other->setComprimento(barLength / m_xScale);
    } else if (atStart) {
      // An inverted view runs the other way, so this start is its end and the sign flips: 50
      // inwards here is -50 at its end, also inwards. Multiplying by xs turns the length into that
      // view's scale.
      if (inverted)
        other->offsetEixoBarraEnd(-l * xs, 0);
      else
        other->offsetEixoBarraStart(l * xs, 0);
      other->setComprimentoReal(barLength / m_xScale);
    } else {
      if (inverted)
        other->offsetEixoBarraStart(-xs * l, 0);
      else
        other->offsetEixoBarraEnd(xs * l, 0);
      other->setComprimento(barLength * xs / m_xScale);
    }
    other->close();
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::offsetEixoBarraStart(double x, int propagate) {
  return offsetEixoBar(x, propagate, 1);
}

Acad::ErrorStatus KvObject::offsetEixoBarraEnd(double x, int propagate) {
  return offsetEixoBar(x, propagate, 0);
}

// Signed distance along the bar from the axis point to the member's own point, at the start when
// which is not 0. An inverted view reverses the direction and swaps the ends. With the axis point
// at 30 and the member's at 0, a view that is not inverted gives -30.
Acad::ErrorStatus KvObject::ecsZEixoOffset(double& out, int which) const {
  assertReadEnabled();
  if (isSecao(m_vista) != 2) return Acad::eNotApplicable;
  AcGePoint3d bs, be;
  const Acad::ErrorStatus es = GetPointsOfEixo(bs, be, 1);
  if (es != Acad::eOk) return es;
  AcGeVector3d d = direction();
  AcGeVector3d v;
  if (isInverted() == 0) {
    v = which != 0 ? m_startPoint - bs : m_endPoint - be;
  } else {
    d = -d;
    v = which != 0 ? m_endPoint - be : m_startPoint - bs;
  }
  if (d.isZeroLength()) return Acad::eNotApplicable;
  out = v.dotProduct(d.normal());
  return Acad::eOk;
}

// Gives 0.0 on failure as well, so a caller that must tell this from a true zero needs the form
// with a status.
double KvObject::ecsZEixoOffset(int which) const {
  double out = 0.0;
  return ecsZEixoOffset(out, which) == Acad::eOk ? out : 0.0;
}

// Measured from the member's point to the axis point, without regard to inversion, so the same 30
// and 0 give +30 here.
Acad::ErrorStatus KvObject::wcsDirEixoOffset(double& out, int which) const {
  assertReadEnabled();
  if (isSecao(m_vista) != 2) return Acad::eNotApplicable;
  AcGePoint3d bs, be;
  const Acad::ErrorStatus es = GetPointsOfEixo(bs, be, 1);
  if (es != Acad::eOk) return es;
  const AcGeVector3d d = direction();
  const AcGeVector3d v = which != 0 ? bs - m_startPoint : be - m_endPoint;
  if (d.isZeroLength()) return Acad::eNotApplicable;
  out = v.dotProduct(d.normal());
  return Acad::eOk;
}

double KvObject::wcsDirEixoOffset(int which) const {
  double out = 0.0;
  return wcsDirEixoOffset(out, which) == Acad::eOk ? out : 0.0;
}
