// Orienting the section outline for a view, turning and mirroring outlines and holes, and
// the bar axis made from the outline when a view lacks one.
#include <cmath>

#include "frame/KvObjHelp.h"
#include "ge/AcGeLine3d.h"
#include "object/KvObject.h"

namespace {
const double kPi = 3.14159265358979323846;
}

// angleTo gives 0 to pi without a side, so the sign of y picks the half: (0, 1, 0) gives pi/2,
// while (0, -1, 0) also measures pi/2 and becomes 3pi/2.
double KvObject::orientacao(AcGeVector3d& v) {
  const double a = v.angleTo(AcGeVector3d::kXAxis);
  return v.y < 0.0 ? 2.0 * kPi - a : a;
}

void KvObject::MidArco(AcGePoint3d p1, AcGePoint3d p2, double bulge, AcGePoint3d& mid) {
  // Without a registered procedure mid keeps the value the caller gave it.
  if (KvMidArcoProc proc = kvMidArcoProc()) proc(&p1, &p2, bulge, mid);
}

int KvObject::Bulge_6000(double bulge) {
  KvIsBulge6000Proc proc = kvIsBulge6000Proc();
  return proc != nullptr ? proc(bulge) : 0;
}

void KvObject::Gira_vetores(KvGeratriz& g, double angle) {
  if (g.isEmpty()) return;
  const AcGeMatrix3d rot = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis);
  // Turned in place: the bulges stay as they are.
  for (int i = 0; i <= g.Qtd(); ++i) g.GetVertex(static_cast<Adesk::UInt16>(i)).transformBy(rot);
}

void KvObject::Gira_furacao(KvFuro& f, double angle) { f.rotateFuros(angle); }

// Mirrors about the line through the outline's reference origin along direction, keeping the
// vertex order. With the origin at x = 10 and a vertical direction, a vertex at x = 14 goes to 6
// and its bulge 0.5 becomes -0.5, while a code such as 6001 is kept.
void KvObject::Mirror_vetores(KvGeratriz& g, AcGeVector3d direction) {
  if (g.isEmpty()) return;
  const AcGePoint3d origin = AcGePoint3d::kOrigin + g.GetRefOrigin();
  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGeLine3d(origin, direction));
  const int n = g.Qtd();
  for (int i = 0; i <= n; ++i) {
    const Adesk::UInt16 pos = static_cast<Adesk::UInt16>(i);
    AcGePoint3d p = AcGePoint3d::kOrigin + g.GetVertex(pos);
    p.transformBy(mirror);
    double b = g.GetBulge(pos);
    // Arcs turn the other way; the origin and the part markers keep their codes.
    if (i < n && !(b >= 6000.0 && b < 7000.0)) b = -b;
    g.Troca(p.asVector(), b, pos);
  }
}

void KvObject::Mirror_furacao(KvFuro& f, const AcGeVector3d& point) {
  const AcGePoint3d origin = AcGePoint3d::kOrigin + point;
  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGeLine3d(origin, AcGeVector3d::kYAxis));
  // The mirrored holes are gathered apart, so f is not altered while it is being read.
  KvFuro mirrored;
  for (int i = 0; i < f.Qtd(); ++i) {
    AcGePoint3d ini = AcGePoint3d::kOrigin + f.getIni(i);
    AcGePoint3d fim = AcGePoint3d::kOrigin + f.getFim(i);
    ini.transformBy(mirror);
    fim.transformBy(mirror);
    mirrored.Add(ini.asVector(), fim.asVector(), f.getDiametro(i), f.getStretch(i), 0.0);
  }
  f = mirrored;
}

void KvObject::Mirror_furacao(KvFuro& f, const AcGePoint3d& point) {
  Mirror_furacao(f, point.asVector());
}

void KvObject::ajustaGeratriz(KvGeratriz& g) const { ajustaGeratriz(m_vista, g); }

// Changes g in place, so callers pass a working copy. The section angle comes first, then the
// view's turn, then its mirror; the order matters. With section angle 0 and the reference origin
// at 0, vertex (3, 2) becomes (3, -2) for Inferior, (-2, -3) for Esquerda and (-2, 3) for Direita.
Acad::ErrorStatus KvObject::ajustaGeratriz(KvVistas vista, KvGeratriz& g) const {
  assertReadEnabled();
  if (g.isEmpty()) return Acad::eNotApplicable;
  // The section angle turns the copy whatever the view, the unset one included.
  Gira_vetores(g, m_angleSecao);
  if (vista == VistaIndefinida) return Acad::eNotApplicable;
  switch (vista) {
    case Inferior:
      Gira_vetores(g, kPi);
      Mirror_vetores(g, AcGeVector3d::kYAxis);
      break;
    case Esquerda:
      Gira_vetores(g, -kPi / 2.0);
      Mirror_vetores(g, AcGeVector3d::kYAxis);
      break;
    case Direita:
      Gira_vetores(g, kPi / 2.0);
      break;
    case SecaoVerso:
      Mirror_vetores(g, AcGeVector3d::kYAxis);
      break;
    default:
      break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::generateEixoBarra() {
  assertWriteEnabled();
  if (isSecao(m_vista) == Acad::eOk) return Acad::eNotApplicable;
  if (hasEixoBarra()) return Acad::eOk;
  const int l = literalIndex(m_vista);
  if (l < 0 || m_geratriz->isEmpty()) return Acad::eNotApplicable;
  KvGeratriz g;
  g = *m_geratriz;
  ajustaGeratriz(g);
  AcGePoint3d gx[4];
  g.GetExtremePoints(gx[0], gx[1], gx[2], gx[3]);
  // The sideways distance from the reference origin to the middle of the outline: extents 0 to 10
  // with the origin at x = 2 give k = 3.
  const double k = (gx[0].x + gx[2].x) / 2.0 - g.GetRefOrigin().x;
  AcGePoint3d e[4];
  GetExtremePoints(e[0], e[1], e[2], e[3], 0, 0);
  const AcGePoint3d m1 = e[0] + (e[1] - e[0]) / 2.0;
  const AcGePoint3d m2 = e[2] + (e[3] - e[2]) / 2.0;
  AcGeVector3d w = m2 - m1;
  // A zero vector cannot be normalized; it stays zero and the axis is then not shifted.
  if (!w.isZeroLength()) w = w.normal() * k;
  w.rotateBy(kPi / 2.0, m_normal);
  KvObjectArray<KvVector>& list = m_vertexLists[l];
  const int n = list.length();
  // The axis goes in just before the last vector, which stays last: five entries give index 4, an
  // empty list gives 0.
  list.AddAt(KvVector(m1 + w, m2 + w, kKvBarAxis), n > 0 ? n - 1 : 0);
  return Acad::eOk;
}
