// Transforms between section coordinates (X, Y across the member, Z along it) and the
// drawing, and the scaling of the drawn outline about the bar axis.
#include <cmath>

#include "object/KvObject.h"

namespace {

// Builds the matrix that carries section coordinates into the drawing, and scales points and
// vectors about the bar axis. In side views both depend on the stored bar axis and on the same
// choice of origin: its end for Inferior and Esquerda, its start for the others. The point and
// vector overloads apply the matrix only when it could be built, and the unscale methods are the
// scale methods run with division.
const double kPi = 3.14159265358979323846;

AcGeMatrix3d rotZ(double a) { return AcGeMatrix3d::rotation(a, AcGeVector3d::kZAxis); }

// Scales the three components of v by k (or divides them) in the frame turned by angle.
AcGeVector3d scaledInFrame(AcGeVector3d v, double angle, double kx, double ky, double kz,
                           int inverse) {
  // Scaling must happen along the member's own directions, so v is turned into that frame and
  // back. With angle 90 degrees and kx 2, (0, 3, 0) becomes (3, 0, 0), then (6, 0, 0), and ends as
  // (0, 6, 0).
  v.rotateBy(-angle, AcGeVector3d::kZAxis);
  if (inverse != 0)
    v.set(v.x / kx, v.y / ky, v.z / kz);
  else
    v.set(v.x * kx, v.y * ky, v.z * kz);
  v.rotateBy(angle, AcGeVector3d::kZAxis);
  return v;
}

}  // namespace

Acad::ErrorStatus KvObject::secaoToVistaXForm(AcGeMatrix3d& m) const {
  assertReadEnabled();
  if (m_vista == Secao || m_vista == SecaoVerso) {
    // SecaoVerso turns the section the opposite way from Secao.
    const double s = m_vista == Secao ? m_angleSecao : -m_angleSecao;
    m = AcGeMatrix3d::translation(m_startPoint.asVector()) * rotZ(m_angleVista + s);
    return Acad::eOk;
  }
  if (isSecao(m_vista) != 2) return static_cast<Acad::ErrorStatus>(1);
  AcGePoint3d a, b;
  const Acad::ErrorStatus es = GetPointsOfEixo(a, b, 1);
  if (es != Acad::eOk) return es;
  AcGePoint3d origin;
  AcGeVector3d r;
  double a1 = 0.0, a2 = 0.0;
  switch (m_vista) {
    case Superior:
      origin = a;
      r = AcGeVector3d::kXAxis;
      a1 = kPi / 2.0;
      a2 = -kPi / 2.0;
      break;
    case Inferior:
      origin = b;
      r = AcGeVector3d::kXAxis;
      a1 = kPi / 2.0;
      a2 = kPi / 2.0;
      break;
    case Esquerda:
      origin = b;
      r = AcGeVector3d::kYAxis;
      a1 = 0.0;
      a2 = -kPi / 2.0;
      break;
    default:
      origin = a;
      r = AcGeVector3d::kYAxis;
      a1 = 0.0;
      a2 = kPi / 2.0;
      break;
  }
  // Read from right to left: turn the section, tilt it about r, turn it in the drawing plane, move
  // it to the origin. At section angle 0 the tilt points +Y at the viewer for Superior, -Y for
  // Inferior, -X for Esquerda and +X for Direita, the directions switchToVista measures against.
  // Changing a1, a2 or r means changing both.
  m = AcGeMatrix3d::translation(origin.asVector()) * rotZ(m_angleVista - a1) *
      AcGeMatrix3d::rotation(-a2, r) * rotZ(m_angleSecao);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::secaoToVistaXForm(AcGePoint3d& p) const {
  AcGeMatrix3d m;
  const Acad::ErrorStatus es = secaoToVistaXForm(m);
  if (es == Acad::eOk) p.transformBy(m);
  return es;
}

Acad::ErrorStatus KvObject::secaoToVistaXForm(AcGeVector3d& v) const {
  AcGeMatrix3d m;
  const Acad::ErrorStatus es = secaoToVistaXForm(m);
  if (es == Acad::eOk) v.transformBy(m);
  return es;
}

Acad::ErrorStatus KvObject::vistaToSecaoXForm(AcGeMatrix3d& m) const {
  const Acad::ErrorStatus es = secaoToVistaXForm(m);
  // The inversion runs whatever the status, so m means something only when eOk is returned.
  m = m.inverse();
  return es;
}

Acad::ErrorStatus KvObject::vistaToSecaoXForm(AcGePoint3d& p) const {
  AcGeMatrix3d m;
  const Acad::ErrorStatus es = vistaToSecaoXForm(m);
  if (es == Acad::eOk) p.transformBy(m);
  return es;
}

Acad::ErrorStatus KvObject::vistaToSecaoXForm(AcGeVector3d& v) const {
  AcGeMatrix3d m;
  const Acad::ErrorStatus es = vistaToSecaoXForm(m);
  if (es == Acad::eOk) v.transformBy(m);
  return es;
}

Acad::ErrorStatus KvObject::scaleRef(AcGePoint3d& p, int inverse) const {
  assertReadEnabled();
  if (isSecao(m_vista) != 2) return Acad::eNotApplicable;
  AcGePoint3d a, b;
  const Acad::ErrorStatus es = GetPointsOfEixo(a, b, 1);
  if (es != Acad::eOk) return es;
  // This point stays fixed under scaling and must remain the origin used by secaoToVistaXForm.
  const AcGePoint3d o = m_vista == Inferior || m_vista == Esquerda ? b : a;
  p = o + scaledInFrame(p - o, m_angleVista, m_xScale, m_yScale, m_zScale, inverse);
  return Acad::eOk;
}

// A vector has no position, so unlike the point overloads this one needs no bar axis.
Acad::ErrorStatus KvObject::scaleRef(AcGeVector3d& v, int inverse) const {
  assertReadEnabled();
  if (isSecao(m_vista) != 2) return Acad::eNotApplicable;
  v = scaledInFrame(v, m_angleVista, m_xScale, m_yScale, m_zScale, inverse);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::scaleRef(AcGePoint2d& p, int inverse) const {
  assertReadEnabled();
  // Section views are let through here, unlike in the 3D overloads, but a bar axis is still
  // required.
  if (literalIndex(m_vista) < 0 || m_vista == VistaIndefinida)
    return static_cast<Acad::ErrorStatus>(1);
  AcGePoint3d a, b;
  const Acad::ErrorStatus es = GetPointsOfEixo(a, b, 1);
  if (es != Acad::eOk) return es;
  const AcGePoint3d o3 = m_vista == Inferior || m_vista == Esquerda ? b : a;
  // With the origin at (10, 0), x scale 2, y scale 1 and no view angle, (30, 10) gives an offset
  // of (40, 10) and so the point (50, 10).
  const AcGeVector3d d = scaledInFrame(AcGeVector3d(p.x - o3.x, p.y - o3.y, 0.0), m_angleVista,
                                       m_xScale, m_yScale, 1.0, inverse);
  p.set(o3.x + d.x, o3.y + d.y);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::unscaleRef(AcGePoint3d& p) const { return scaleRef(p, 1); }
Acad::ErrorStatus KvObject::unscaleRef(AcGeVector3d& v) const { return scaleRef(v, 1); }
Acad::ErrorStatus KvObject::unscaleRef(AcGePoint2d& p) const { return scaleRef(p, 1); }
