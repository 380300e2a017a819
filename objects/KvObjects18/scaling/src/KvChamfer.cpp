// Trimming a member's end back to a line (the face of another member) with a clearance:
// optionally the outline is first stretched or shortened to the line and the member's axis end
// moved onto it, then the end is cut along the line shifted toward the part that stays.
#include "ge/AcGeLine3d.h"
#include "object/KvObject.h"

namespace {

// Strict, so perpendicular or zero vectors do not count as the same way.
bool sameWay(const AcGeVector3d& a, const AcGeVector3d& b) { return a.dotProduct(b) > 0.0; }

}  // namespace

// Finds a point r on the side of the line that is to stay. If the line crosses the outline, p
// names the side and may not lie on the line; otherwise the middle of the first straight edge
// serves. A result of 0 with es still eOk means that no such edge was found.
int KvObject::chanfroRefPoint(const AcGeLine3d& line, double d, const AcGePoint3d& p,
                              AcGePoint3d& r, Acad::ErrorStatus& es) {
  es = Acad::eOk;
  AcGeVector3d o(0, 0, 0);
  const bool onLine = line.isOn(p) != 0;
  if (!onLine) o = d * (p - line.closestPointTo(p)).normal();
  AcGePoint3dArray crossings;
  const bool crosses = GetIntersectionPoints(line, crossings) != 0;
  if (crosses && onLine) {
    es = Acad::eNotApplicable;
    return 0;
  }
  if (crosses) {
    // Moves p away from the line by d: with the line at x = 900, p at 400 and d = 10, r is at 390.
    r = p + o;
    return 1;
  }
  const KvObjectArray<KvVector>* list = currentVertexList(m_vista);
  if (list == nullptr) return 0;
  for (int i = 0; i < list->length(); ++i) {
    const KvVector& v = (*list)[i];
    if (v.type() == kKvHiddenEdge || v.type() == kKvVisibleEdge) {
      r = v.centerPoint() - o;
      return 1;
    }
  }
  return 0;
}

Acad::ErrorStatus KvObject::ChanfroRefPoint(const AcGeLine3d& line, double d, const AcGePoint3d& p,
                                            AcGePoint3d& r) {
  assertReadEnabled();
  Acad::ErrorStatus es = Acad::eOk;
  chanfroRefPoint(line, d, p, r, es);
  return es;
}

Acad::ErrorStatus KvObject::ChanfraBarra(const AcGeLine3d& line, double d, const AcGePoint3d& p,
                                         int extend, int moveAxis) {
  assertWriteEnabled();
  if (m_vista < Superior || m_vista > Direita) return Acad::eNotApplicable;
  if (m_startPoint.isEqualTo(m_endPoint)) return Acad::eNotApplicable;
  const AcGeLine3d axisLine(m_startPoint, m_endPoint);
  if (axisLine.isParallelTo(line)) return Acad::eNotApplicable;

  AcGePoint3d r;
  Acad::ErrorStatus es = Acad::eOk;
  // Without a reference point no side can be kept: nothing is cut.
  if (chanfroRefPoint(line, d, p, r, es) == 0) return es != Acad::eOk ? es : Acad::eNotApplicable;
  const AcGePoint3d f = line.closestPointTo(r);
  if (f.isEqualTo(r)) return Acad::eNotApplicable;
  // n points from the line to the part that stays, so the clearance comes off this member: a line
  // at 900 with d = 10 cuts at 890.
  const AcGeVector3d n = (r - f).normal();
  AcGeLine3d shifted(line);
  shifted.transformBy(AcGeMatrix3d::translation(d * n));

  const AcGePoint3d a = axisLine.closestPointTo(r);
  AcGePoint3d x = a;
  const bool meetsLine = axisLine.intersectWith(line, x) != 0;
  // Runs along the axis from beside r to the line, and so tells which end is being cut.
  const AcGeVector3d w = x - a;

  if (extend != 0) {
    AcGePoint3d e[4];
    viewExtremePoints(e);
    const AcGeVector3d u = (m_endPoint - m_startPoint).normal();
    AcGePoint3d hA = e[0], hB = e[1];
    shifted.intersectWith(AcGeLine3d(e[0], u), hA);
    shifted.intersectWith(AcGeLine3d(e[1], u), hB);
    const int end = sameWay(m_endPoint - m_startPoint, w) ? 0 : 1;
    RemoveCortes(end, 0);
    RemoveRecortes(end, 0);
    const double lA = sameWay(hA - e[0], w) ? hA.distanceTo(e[0]) : -hA.distanceTo(e[0]);
    const double lB = sameWay(hB - e[1], w) ? hB.distanceTo(e[1]) : -hB.distanceTo(e[1]);
    // The new square end goes through the farther of the two hits, so an oblique cut finds
    // material across the full width: with lA = 120 and lB = 100 it starts at hA.
    KvVector edge = lB < lA ? KvVector(hA, hA + (e[1] - e[0]), kKvVisibleEdge)
                            : KvVector(hB, hB + (e[0] - e[1]), kKvVisibleEdge);
    edge.setTipo(kKvOutlineEdge);
    AddVertex(edge);
    updateEixoBarra(1);
    Gera_KvVector(m_vista);
    for (int i = 0; m_relativeObj != nullptr && i < m_relativeObj->length(); ++i) {
      KvObject* son = nullptr;
      if (kvOpenSon(son, i, AcDb::kForWrite, 0, 1) != Acad::eOk) continue;
      son->Gera_KvVector(son->m_vista);
      son->close();
    }
  }

  AcGePoint3d q;
  if (!shifted.intersectWith(axisLine, q)) return Acad::eNotApplicable;
  // The axis ends on the line itself, without the clearance. The stored end points are then read
  // back from the axis vector so that both agree.
  if (moveAxis != 0 && meetsLine) {
    KvVector* axis = nullptr;
    if (getVectorEixo(axis) == Acad::eOk) {
      if (sameWay(m_endPoint - m_startPoint, w))
        axis->setEndPoint(x);
      else
        axis->setStartPoint(x);
      m_startPoint = axis->startPoint();
      m_endPoint = axis->endPoint();
    }
  }
  // One unit past the cut, on the side away from r: 891 in the example.
  AcGePoint3d t = q + (f - r).normal();
  return Corte(shifted, t, 1, 0);
}
