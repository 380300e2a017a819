// Cut planes of a member: made from a cut line drawn in a side view, kept in section
// coordinates, turned back into cut lines of the current view at each regeneration, found,
// moved and removed per member end.
#include <cmath>

#include "drawing/KvLayerLock.h"
#include "ed/Transcript.h"
#include "ge/AcGeLine3d.h"
#include "modifiers/KvContours.h"
#include "modifiers/KvCorteVista.h"
#include "object/KvObject.h"

namespace {

// The break symbols stay where they were drawn when a cut changes the length.
class LimitPoints : public KvCutLimitKeeper {
 public:
  void save(const KvObject& obj) override {
    const double tol = AcGeContext::gTol.equalPoint();
    hasStart = std::fabs(obj.visualRepStart()) >= tol && obj.visualRepStartPoint(start) == 0;
    hasEnd = std::fabs(1.0 - obj.visualRepEnd()) >= tol && obj.visualRepEndPoint(end) == 0;
  }
  void restore(KvObject& obj) override {
    if (hasStart) obj.setVisualRepStart(start, 0);
    if (hasEnd) obj.setVisualRepEnd(end, 0);
  }

 private:
  bool hasStart = false, hasEnd = false;
  AcGePoint3d start, end;
};

bool meet(const AcGeLine3d& line, const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& at) {
  if (a.isEqualTo(b)) return false;
  return line.intersectWith(AcGeLine3d(a, b), at) != 0;
}

}  // namespace

void KvObject::viewExtremePoints(AcGePoint3d* e) const {
  GetExtremePoints(e, 0, 0);
  double frame = m_angleVista;
  if (isSecao(m_vista) == 2) {
    AcGePoint3d a, b;
    GetPointsOfEixo(a, b, 0);
    frame = (b - a).isZeroLength() ? 0.0 : AcGeVector3d::kXAxis.angleTo(b - a, m_normal);
  } else if (m_vista == Secao) {
    frame += m_angleSecao;
  } else if (m_vista == SecaoVerso) {
    frame -= m_angleSecao;
  }
  for (int i = 0; i < 4; ++i) e[i].rotateBy(frame, m_normal, m_startPoint);
}

Acad::ErrorStatus KvObject::Corte(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side, int a,
                                  int b) {
  assertWriteEnabled();
  if (m_projeto != 0) return Acad::eNotApplicable;
  if (p1.isEqualTo(p2)) return Acad::eNotApplicable;
  const AcGeLine3d line(p1, p2);
  if (line.isOn(side)) return Acad::eNotApplicable;
  if (isSecao(m_vista) != 2 && m_objectType == ObjetoPai) {
    acutPrintf(L"\nNão é possível cortar vista.");
    return Acad::eNotApplicable;
  }
  AcGePoint3d e[4];
  viewExtremePoints(e);
  if (e[1].isEqualTo(e[3])) return Acad::eNotApplicable;
  const AcGeVector3d u = (e[3] - e[1]).normal();
  AcGePoint3d i0, i1;
  if (!meet(line, e[0], e[2], i0) || !meet(line, e[1], e[3], i1)) return Acad::eNotApplicable;
  const double tol = AcGeContext::gTol.equalPoint();
  const double d0 = (i0 - e[1]).dotProduct(u), d1 = (i1 - e[1]).dotProduct(u);
  const double len = m_comprimento;
  if ((d0 < tol && d1 < tol) || (d0 > len - tol && d1 > len - tol)) return Acad::eNotApplicable;

  RegistraCorte(p1, p2, side);
  const int n = numCortes();
  if (n == 0) return Acad::eOk;
  // The copies take the plane as it was made: a cut that trims the bar's start shifts this
  // member's stored planes along with its new start, which the copies' starts do not share.
  const NoPlano plane = m_planosCorte->last();
  CorteVista(i0, i1, side, m_vista, a, b, n - 1);

  for (int i = 0; i < m_relativeObj->length(); ++i) {
    kvLockLayerHelper unlock((*m_relativeObj)[i]);
    KvObject* son = nullptr;
    if (kvOpenSon(son, i, AcDb::kForWrite, 0, 0) != Acad::eOk) continue;
    if (isSecao(son->m_vista) == 0) {
      opDataCopyTo(son);
    } else {
      son->assertWriteEnabled();
      son->m_planosCorte->Add(plane);
      son->AplicaCorte(son->numCortes() - 1, a, b);
    }
    son->close();
  }
  return Acad::eOk;
}

// A cut by a contour is a cut-out: circles and holes take no part in it.
Acad::ErrorStatus KvObject::Corte(KvObjectArray<KvVector>& contour, AcGePoint3d& ref) {
  assertWriteEnabled();
  KvObjectArray<KvVector> edges;
  for (int i = 0; i < contour.length(); ++i) {
    KvVector v = contour[i];
    const int kind = v.type();
    if (kind >= kKvCircle && kind <= kKvHoleSide) continue;
    if (kind != kKvVisibleEdge && kind != kKvArc) v.setType(kKvVisibleEdge);
    edges.append(v);
  }
  AcArray<AcGePoint2d> points;
  AcArray<double> bulges;
  if (edges.length() > 0) ::pontosDeCortePorContorno(edges, points, bulges);
  AcGePoint2d r(ref.x, ref.y);
  return Recorte(points, bulges, r);
}

int KvObject::GetLinhaCorte(AcGeLine3d& line, AcGePoint3d& side, int i) {
  return GetLinhaCorte(line, side, i, 0);
}

int KvObject::GetLinhaCorte(AcGeLine3d& line, AcGePoint3d& side, int i, int onlyEdgeOn) {
  assertReadEnabled();
  if (i < 0 || i >= numCortes()) return 0;
  AcGeMatrix3d m;
  if (secaoToVistaXForm(m) != Acad::eOk) return 0;
  AcGePlane plane = m_planosCorte->GetPlane(static_cast<Adesk::UInt16>(i));
  AcGePoint3d s = m_planosCorte->GetSide(static_cast<Adesk::UInt16>(i));
  plane.transformBy(m);
  s.transformBy(m);
  const AcGePlane view;
  AcGeLine3d cut;
  if (plane.isPerpendicularTo(view) && plane.intersectWith(view, cut)) {
    AcGePoint3d q1 = cut.pointOnLine(), q2 = q1 + cut.direction();
    q1.z = q2.z = 0.0;
    scaleRef(q1, 0);
    scaleRef(q2, 0);
    s.z = 0.0;
    scaleRef(s, 0);
    line.set(q1, q2);
    side = s;
    return 1;
  }
  if (onlyEdgeOn != 0) return 0;

  // Seen obliquely: turn a bare copy of the member until the plane stands edge-on, cut it
  // there and take the corner of the cut that lies outermost.
  AcGeVector3d axis = AcGeVector3d::kZAxis;
  axis.transformBy(m);
  if (axis.isZeroLength()) return 0;
  axis.normalize();
  const AcGeVector3d normal = plane.normal();
  const AcGeVector3d across = normal - normal.dotProduct(axis) * axis;
  const AcGeVector3d w = axis.crossProduct(AcGeVector3d::kZAxis);
  if (across.isZeroLength() || w.isZeroLength()) return 0;

  KvObject turned(*this);
  turned.m_angleSecao += across.angleTo(w, axis);
  turned.m_furos->Clear();
  turned.m_planosCorte->Clear();
  turned.m_recortes[0].Clear();
  turned.m_recortes[1].Clear();
  turned.m_projeto = 0;
  turned.Gera_KvVector();
  AcGeMatrix3d mt;
  if (turned.secaoToVistaXForm(mt) != Acad::eOk) return 0;
  *turned.m_planosCorte = *m_planosCorte;
  turned.AplicaCortes(1);
  AcGePoint3d e[4];
  turned.viewExtremePoints(e);

  AcGePlane p = m_planosCorte->GetPlane(static_cast<Adesk::UInt16>(i));
  AcGePoint3d sp = m_planosCorte->GetSide(static_cast<Adesk::UInt16>(i));
  p.transformBy(mt);
  sp.transformBy(mt);
  AcGeVector3d toSide = p.normal() * p.signedDistanceTo(sp);
  const AcGeVector3d h = toSide.dotProduct(axis) * axis;
  const AcGePoint3d corner = h.dotProduct(e[3] - e[1]) > 0.0 ? e[3] : e[1];
  toSide.z = 0.0;
  line.set(corner, w);
  side = corner + toSide;
  return 1;
}

void KvObject::AplicaCorte(int i, int b, int c) { AplicaCorte(i, b, c, 0); }

void KvObject::AplicaCorte(int i, int b, int c, int onlyEdgeOn) {
  assertWriteEnabled();
  if (isSecao(m_vista) != 2) return;
  AcGeLine3d line;
  AcGePoint3d side;
  if (GetLinhaCorte(line, side, i, onlyEdgeOn) == 0) return;
  AcGePoint3d e[4];
  viewExtremePoints(e);
  AcGePoint3d i0, i1;
  if (!meet(line, e[0], e[2], i0) || !meet(line, e[1], e[3], i1)) return;
  // Pushed apart so that the cut spans the whole outline.
  AcGePoint3d a = i0 + (i0 - i1);
  AcGePoint3d z = i1 + (i1 - a);
  CorteVista(a, z, side, m_vista, b, c, i);
}

void KvObject::AplicaCortes(int onlyEdgeOn) {
  assertWriteEnabled();
  if (isSecao(m_vista) == 0) return;
  for (int k = 0; k < numCortes(); ++k) AplicaCorte(k, 0, 0, onlyEdgeOn);
}

int KvObject::getCortesExtremidade(int end, AcArray<int>& indexes) const {
  return getCortesExtremidade(end, &indexes);
}

int KvObject::getCortesExtremidade(int end, AcArray<int>* indexes) const {
  assertReadEnabled();
  AcGeMatrix3d m;
  if (secaoToVistaXForm(m) != Acad::eOk) return -1;
  AcGeVector3d d = direction();
  if (end == 1) d = -d;
  int count = 0;
  for (int k = 0; k < numCortes(); ++k) {
    AcGePlane plane = m_planosCorte->GetPlane(static_cast<Adesk::UInt16>(k));
    AcGePoint3d s = m_planosCorte->GetSide(static_cast<Adesk::UInt16>(k));
    plane.transformBy(m);
    s.transformBy(m);
    const AcGeVector3d v = plane.normal() * plane.signedDistanceTo(s);
    if (v.dotProduct(d) > 0.0) {
      ++count;
      if (indexes != nullptr) indexes->append(k);
    }
  }
  return count;
}

void KvObject::RemoveCortes() { RemoveMods(ModCortes, -1); }

void KvObject::RemoveCortes(int end, int regenerate) {
  assertWriteEnabled();
  AcArray<int> found;
  getCortesExtremidade(end, &found);
  for (int j = found.length() - 1; j >= 0; --j)
    m_planosCorte->removeAt(static_cast<Adesk::UInt16>(found[j]));
  if (regenerate == 1) Gera_KvVector();
  if (!hasValidId()) return;
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    KvObject* son = nullptr;
    if (kvOpenSon(son, i, AcDb::kForWrite, 0, 1) != Acad::eOk) continue;
    *son->m_planosCorte = *m_planosCorte;
    if (isSecao(son->m_vista) == 2 && regenerate != 0) son->Gera_KvVector();
    son->close();
  }
}

Acad::ErrorStatus KvObject::moveCortesVista(const AcGeVector3d& v, const AcArray<int>& indexes) {
  assertWriteEnabled();
  AcGeMatrix3d m;
  const Acad::ErrorStatus es = vistaToSecaoXForm(m);
  if (es != Acad::eOk) return es;
  AcGeVector3d w = v;
  w.transformBy(m);
  m_planosCorte->movePlanes(indexes, -w.z);
  if (!hasValidId()) return Acad::eOk;
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    KvObject* son = nullptr;
    if (kvOpenSon(son, i, AcDb::kForWrite, 0, 1) != Acad::eOk) continue;
    *son->m_planosCorte = *m_planosCorte;
    son->close();
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::CorteVista(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side,
                                       KvVistas vista, int a, int b, int c) {
  LimitPoints limits;
  return ::CorteVista(*this, p1, p2, side, vista, a, b, c, &limits);
}

Acad::ErrorStatus KvObject::CorteVista(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side,
                                       KvVistas vista, int a, int b) {
  return CorteVista(p1, p2, side, vista, a, b, -1);
}

Acad::ErrorStatus KvObject::CorteArestaVista(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side,
                                             KvVistas vista, int a, int b) {
  return ::CorteArestaVista(*this, p1, p2, side, vista, a, b);
}
