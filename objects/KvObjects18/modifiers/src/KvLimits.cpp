// The visual representation limits (break symbols hiding the ends of a long member), the
// shortened representation of a side view, and regenerating at close.
#include <algorithm>
#include <cmath>

#include "ge/AcGeLine3d.h"
#include "modifiers/KvClipping.h"
#include "object/KvObject.h"

void KvObject::setToRegenAtClose() {
  assertWriteEnabled();
  m_regenAtClose = 1;
}

Acad::ErrorStatus KvObject::subClose() {
  const Acad::ErrorStatus es = AcDbEntity::subClose();
  if (es != Acad::eOk) return es;
  // A new member that lists cropping objects (a copy of a cropped one) joins them.
  if (isNewObject() && isWriteEnabled() && !isErased() && m_croppingIds.length() > 0)
    registerWithCroppers();
  // A member changed while it has cropping objects is clipped again by them.
  if (isWriteEnabled() && !isErased() && !isUndoing() &&
      (m_regenAtClose != 0 || (isModified() && m_croppingIds.length() > 0)))
    Gera_KvVector();
  m_regenAtClose = 0;
  return Acad::eOk;
}

void KvObject::setVisualRepStart(double t) {
  assertWriteEnabled();
  if (!(t < m_visualRepEnd)) return;
  m_visualRepStart = std::max(t, 0.0);
  setToRegenAtClose();
}

void KvObject::setVisualRepEnd(double t) {
  assertWriteEnabled();
  if (!(t > m_visualRepStart)) return;
  m_visualRepEnd = std::min(t, 1.0);
  setToRegenAtClose();
}

void KvObject::setVisualRepScale(double s) {
  assertWriteEnabled();
  m_visualRepScale = s;
  setToRegenAtClose();
}

double KvObject::visualRepStart() const {
  assertReadEnabled();
  return m_visualRepStart;
}

double KvObject::visualRepEnd() const {
  assertReadEnabled();
  return m_visualRepEnd;
}

double KvObject::visualRepScale() const {
  assertReadEnabled();
  return m_visualRepScale;
}

Acad::ErrorStatus KvObject::visualRepStartPoint(AcGePoint3d& p) const {
  assertReadEnabled();
  if (isSecao(m_vista) != 2) return Acad::eNotApplicable;
  AcGePoint3d s, e;
  const Acad::ErrorStatus es = GetPointsOfEixo(s, e, 1);
  if (es != Acad::eOk) return es;
  p = s + m_visualRepStart * (e - s);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::visualRepEndPoint(AcGePoint3d& p) const {
  assertReadEnabled();
  if (isSecao(m_vista) != 2) return Acad::eNotApplicable;
  AcGePoint3d s, e;
  const Acad::ErrorStatus es = GetPointsOfEixo(s, e, 1);
  if (es != Acad::eOk) return es;
  p = s + m_visualRepEnd * (e - s);
  return Acad::eOk;
}

namespace {

double along(const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e) {
  const AcGeVector3d d = e - s;
  const double l2 = d.dotProduct(d);
  return l2 > 0.0 ? (p - s).dotProduct(d) / l2 : 0.0;
}

}  // namespace

void KvObject::setVisualRepStart(const AcGePoint3d& p, int adjustAxis) {
  assertWriteEnabled();
  AcGePoint3d s8, e8, s0, e0;
  if (GetPointsOfEixo(s8, e8, 1) != Acad::eOk) return;
  const bool hasAxis = GetPointsOfEixo(s0, e0, 0) == Acad::eOk;
  const double t0 = hasAxis ? along(p, s0, e0) : -1.0;
  KvVector* axis = nullptr;
  if (adjustAxis != 0 && t0 >= 0.0 && t0 <= 1.0 && getVectorEixo(axis) == Acad::eOk &&
      !s0.isEqualTo(e0))
    axis->setStartPoint(AcGeLine3d(s0, e0).closestPointTo(p));
  setVisualRepStart(along(p, s8, e8));
}

void KvObject::setVisualRepEnd(const AcGePoint3d& p, int adjustAxis) {
  assertWriteEnabled();
  AcGePoint3d s8, e8, s0, e0;
  if (GetPointsOfEixo(s8, e8, 1) != Acad::eOk) return;
  const bool hasAxis = GetPointsOfEixo(s0, e0, 0) == Acad::eOk;
  const double t0 = hasAxis ? along(p, s0, e0) : -1.0;
  KvVector* axis = nullptr;
  if (adjustAxis != 0 && t0 >= 0.0 && t0 <= 1.0 && getVectorEixo(axis) == Acad::eOk &&
      !s0.isEqualTo(e0))
    axis->setEndPoint(AcGeLine3d(s0, e0).closestPointTo(p));
  setVisualRepEnd(along(p, s8, e8));
}

void KvObject::AplicaRepLimits() {
  assertWriteEnabled();
  if (isSecao(m_vista) != 2) return;
  KvObjectArray<KvVector>* list = vertexList(m_vista);
  if (list == nullptr) return;
  // Most members show whole: the view's extent is worked out only for one that does not.
  if (!(m_visualRepEnd > m_visualRepStart)) return;
  const double tol = AcGeContext::gTol.equalPoint();
  const bool fs = m_visualRepStart > tol;
  const bool fe = m_visualRepEnd + tol < 1.0;
  if (!fs && !fe) return;
  AcGePoint3d e[4];
  viewExtremePoints(e);
  const AcGePoint3d a = e[0] + (e[1] - e[0]) / 2.0;
  const AcGePoint3d b = e[2] + (e[3] - e[2]) / 2.0;

  AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis;
  x.rotateBy(m_angleVista, AcGeVector3d::kZAxis);
  y.rotateBy(m_angleVista, AcGeVector3d::kZAxis);
  const double w = e[0].distanceTo(e[1]);
  double s = m_visualRepScale;
  // The symbol always fits the member.
  if (50.0 * s > w || s < 0.0) s = w / 50.0;
  const double k = 0.06;
  const AcGeVector3d rel[6] = {
      y * ((0.5 + k) * w),        y * (10 * s),  -x * (15 * s) + y * (2 * s),
      x * (15 * s) - y * (2 * s), -y * (10 * s), -y * ((0.5 + k) * w)};
  auto apply = [&](double t, const AcGePoint3d& refPoint) {
    const AcGePoint3d base = a + t * (b - a);
    AcArray<AcGePoint2d> points;
    AcArray<double> bulges;
    AcGePoint3d q[6];
    for (int i = 0; i < 6; ++i) {
      q[i] = base + rel[i];
      points.append(AcGePoint2d(q[i].x, q[i].y));
      bulges.append(0.0);
    }
    AcGePoint2d ref(refPoint.x, refPoint.y);
    ::RecHideVisual(*this, points, bulges, ref);
    for (int i = 4; i >= 0; --i) {
      KvVector v(q[i], q[i + 1], kKvVisibleEdge);
      v.setVectorFlag(kKvLimitEdge);
      list->AddAt(v, 0);
    }
  };
  if (fs) apply(m_visualRepStart, a);
  if (fe) apply(m_visualRepEnd, b);
}

void KvObject::SetToProjeto(int flag, double factor) {
  assertWriteEnabled();
  if (isSecao(m_vista) != 2) return;
  if (flag == 0) {
    if (m_projeto != 0) {
      m_projeto = 0;
      Gera_KvVector();
    }
    return;
  }
  m_projeto = flag;
  m_projetoFactor = factor;
  UnLinkMeObj();
  KvObjectArray<KvVector>* list = vertexList(m_vista);
  AcGePoint3d s, e;
  if (list == nullptr || GetPointsOfEixo(s, e, 0) != Acad::eOk || s.isEqualTo(e)) return;
  const AcGeVector3d dir = e - s;
  const double len = dir.length();
  AcGeVector3d across = dir;
  across.rotateBy(1.5707963267948966, m_normal);
  const AcGeLine3d ps(s, across), pe(e, across);
  for (int i = list->length() - 1; i >= 0; --i) {
    KvVector& v = (*list)[i];
    const int kind = v.type();
    const AcGeVector3d old = v.endPoint() - v.startPoint();
    const bool parallel = kind != kKvArc && !v.isFuro() && kind != kKvCircle &&
                          !old.isZeroLength() && old.isParallelTo(dir);
    if (!parallel) {
      list->removeAt(i);
      continue;
    }
    if (kind != kKvHiddenEdge && kind != kKvVisibleEdge) continue;
    const AcGeLine3d own(v.startPoint(), v.endPoint());
    AcGePoint3d q1, q2;
    if (!own.intersectWith(ps, q1) || !own.intersectWith(pe, q2) || q1.isEqualTo(q2)) {
      list->removeAt(i);
      continue;
    }
    const AcGeVector3d u = (q2 - q1).normal();
    q1 += u * ((1.0 - factor) * len / 2.0);
    q2 -= u * ((1.0 - factor) * len / 2.0);
    if ((q2 - q1).dotProduct(old) < 0.0) std::swap(q1, q2);
    const KvVectorType t = v.type();
    v.set(q1, q2, t);
  }
}
