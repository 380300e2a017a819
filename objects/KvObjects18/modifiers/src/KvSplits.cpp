// Splits of a member: gaps along the axis over which its side views are not drawn, kept by
// their position along the member and cut into each regenerated side view.
#include <cmath>

#include "modifiers/KvClipping.h"
#include "object/KvObject.h"

Acad::ErrorStatus KvObject::adjustSplit(KvObjectSplit& split, const AcGePoint3d& p) const {
  assertReadEnabled();
  AcGePoint3d q = p;
  vistaToSecaoXForm(q);
  split.setZPos(-q.z);
  return Acad::eOk;
}

int KvObject::addSplit(const KvObjectSplit& split, int defer) {
  assertWriteEnabled();
  m_splits.append(split);
  if (defer == 0)
    Gera_KvVector();
  else
    setToRegenAtClose();
  return m_splits.length() - 1;
}

const KvObjectSplitList& KvObject::splitList() const {
  assertReadEnabled();
  return m_splits;
}

int KvObject::numSplits() const {
  assertReadEnabled();
  return m_splits.length();
}

int KvObject::splitPoint(int i, AcGePoint3d& p) const {
  assertReadEnabled();
  if (i < 0 || i >= m_splits.length() || isSecao(m_vista) == 0) return 0;
  AcGeMatrix3d m;
  if (secaoToVistaXForm(m) != Acad::eOk) return 0;
  AcGePoint3d o = AcGePoint3d::kOrigin;
  o.transformBy(m);
  AcGeVector3d a(0, 0, -1);
  a.transformBy(m);
  if (std::fabs(a.z) >= AcGeContext::gTol.equalVector()) return 0;
  p = o + m_splits[i].zPos() * a;
  return 1;
}

void KvObject::AplicaSplits() {
  assertWriteEnabled();
  if (isSecao(m_vista) != 2 || m_splits.length() == 0) return;
  AcGeMatrix3d m;
  if (secaoToVistaXForm(m) != Acad::eOk) return;
  AcGePoint3d o = AcGePoint3d::kOrigin;
  o.transformBy(m);
  AcGeVector3d a(0, 0, -1);
  a.transformBy(m);
  const double tol = AcGeContext::gTol.equalPoint();
  for (int k = 0; k < m_splits.length(); ++k) {
    const KvObjectSplit& s = m_splits[k];
    // A split of no length is still drawn, as a narrow gap.
    const double len = std::fabs(s.length()) < tol ? 0.1 : s.length();
    const double h = 2.0 * height();
    if (std::fabs(a.z) >= AcGeContext::gTol.equalVector()) continue;
    const AcGeVector3d n = a.crossProduct(AcGeVector3d::kZAxis);
    const AcGePoint3d q[4] = {
        o + a * (s.zPos() - len / 2) + n * h, o + a * (s.zPos() - len / 2) - n * h,
        o + a * (s.zPos() + len / 2) - n * h, o + a * (s.zPos() + len / 2) + n * h};
    AcArray<AcGePoint2d> points;
    AcArray<double> bulges;
    for (const AcGePoint3d& p : q) {
      points.append(AcGePoint2d(p.x, p.y));
      bulges.append(0.0);
    }
    const AcGePoint3d c = o + a * s.zPos();
    AcGePoint2d ref(c.x, c.y);
    ::RecorteVisual(*this, points, bulges, ref, 0, RecorteRemove, nullptr);
  }
}
