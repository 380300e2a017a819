// The dimensions and position marks that belong to a member, and turning a member end for end.
#include <cmath>

#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "object/KvObject.h"

namespace {

const double kPi = 3.14159265358979323846;

Acad::ErrorStatus removeFrom(AcArray<AcDbObjectId>& list, const AcDbObjectId& id) {
  int i = 0;
  if (!list.find(id, i)) return Acad::eInvalidInput;
  list.removeAt(i);
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus KvObject::LinkDim(AcDbObjectId& id) {
  assertWriteEnabled();
  // Only read: a dimension on a locked layer links too.
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(obj, id, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  const AcRxClass* c = obj->isA();
  obj->close();
  if (c != AcDbAlignedDimension::desc() && c != AcDbRotatedDimension::desc() &&
      c != AcDbOrdinateDimension::desc() && c != AcDbLeader::desc())
    return Acad::eNotApplicable;
  if (m_relativeDim->contains(id)) return Acad::eAlreadyPresent;
  m_relativeDim->append(id);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::LinkPos(AcDbObjectId& id) {
  assertWriteEnabled();
  if (!m_relativePos->contains(id)) m_relativePos->append(id);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::removeRelObj(AcDbObjectId& id) {
  assertWriteEnabled();
  return removeFrom(*m_relativeObj, id);
}

Acad::ErrorStatus KvObject::removeRelDim(AcDbObjectId& id) {
  assertWriteEnabled();
  return removeFrom(*m_relativeDim, id);
}

Acad::ErrorStatus KvObject::removeRelPos(AcDbObjectId& id) {
  assertWriteEnabled();
  return removeFrom(*m_relativePos, id);
}

Acad::ErrorStatus KvObject::removeRelObjAll() {
  assertWriteEnabled();
  while (!m_relativeObj->isEmpty()) m_relativeObj->removeAt(0);
  return Acad::eOk;
}

void KvObject::swapStartEnd() {
  assertWriteEnabled();
  const AcGePoint3d e = m_endPoint, s = m_startPoint;
  m_endPoint = s;
  m_startPoint = e;
  // From the new end to the new start, in [0, 2pi).
  double a = std::atan2(e.y - s.y, e.x - s.x);
  if (a < 0.0) a += 2.0 * kPi;
  m_angleVista = a;
  Gera_KvVector();
}
