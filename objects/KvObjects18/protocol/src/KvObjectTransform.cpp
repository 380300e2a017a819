// Moves, rotations, scales and mirrors of a member. A member is a drawing of one view in the
// XY plane: a transformation that tilts that plane cannot be applied and is refused.
#include <cmath>

#include "ge/acut.h"
#include "object/KvObject.h"

namespace {

// The first vector of that kind in the list, null when there is none.
KvVector* firstOfKind(KvObjectArray<KvVector>& list, int kind) {
  for (int i = 0; i < list.length(); ++i) {
    if (list[i].type() == kind) return &list[i];
  }
  return nullptr;
}

void reverse(KvVector& v) {
  const int hidden = v.hidden();
  const AcGePoint3d s = v.startPoint(), e = v.endPoint();
  v.set(e, s);
  v.setHidden(hidden);
}

}  // namespace

Acad::ErrorStatus KvObject::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  const Acad::ErrorStatus kind = isSecao();
  if (kind == Acad::eNotImplementedYet) return Acad::eNotImplementedYet;
  const AcGeVector3d x = xform * AcGeVector3d::kXAxis;
  const AcGeVector3d y = xform * AcGeVector3d::kYAxis;
  const AcGeVector3d z = xform * AcGeVector3d::kZAxis;
  if (!z.isParallelTo(AcGeVector3d::kZAxis)) return Acad::eNotApplicable;
  const bool mirrored = x.crossProduct(y).z < 0.0;
  const bool side = kind == Acad::eNotApplicable;
  KvObjectArray<KvVector>& list = m_vertexLists[literalIndex(m_vista)];
  KvVector* axis = nullptr;
  KvVector* bar = nullptr;
  if (mirrored && side) {
    // Without both axes the reversed member cannot be told apart: refused, nothing changed.
    axis = firstOfKind(list, kKvAxisLine);
    bar = firstOfKind(list, kKvBarAxis);
    if (axis == nullptr || bar == nullptr) return Acad::eNotApplicable;
  }

  m_startPoint.transformBy(xform);
  m_endPoint.transformBy(xform);
  for (int i = 0; i < list.length(); ++i) list[i].transformBy(xform);

  const double along = getComprimentoReal();
  if (mirrored && side) {
    reverse(*axis);
    reverse(*bar);
    std::swap(m_startPoint, m_endPoint);
    m_furos->inverteFuros(along);
    m_planosCorte->invertePlanos(along);
    m_recortes[0].inverteRecortes(along);
    m_recortes[1].inverteRecortes(along);
    const double start = m_visualRepStart;
    m_visualRepStart = 1.0 - m_visualRepEnd;
    m_visualRepEnd = 1.0 - start;
  } else if (mirrored) {
    const KvVistas to = m_vista == Secao ? SecaoVerso : Secao;
    m_vertexLists[literalIndex(to)] = list;
    list.Clear();
    m_vista = to;
    m_furos->inverteFuros(along);
  }

  // A mirrored member is no longer the same piece as its linked copies.
  if (mirrored && hasValidId()) UnLinkMeObj();

  const double s = mirrored ? -1.0 : 1.0;
  const AcGeVector3d from = s * AcGeVector3d::kXAxis;
  const double a = std::atan2(from.x * x.y - from.y * x.x, from.x * x.x + from.y * x.y);
  if (m_vista == Secao) {
    m_angleSecao += a;
  } else if (m_vista == SecaoVerso) {
    m_angleSecao -= a;
  } else {
    const ads_point p = {m_startPoint.x, m_startPoint.y, 0.0};
    const ads_point q = {m_endPoint.x, m_endPoint.y, 0.0};
    m_angleVista = acutAngle(p, q);
  }
  const double k = xform.scale();
  m_comprimento *= k;
  m_xScale *= k;
  m_yScale *= k;
  m_zScale *= k;
  return Acad::eOk;
}
