// Stand-in for the cached region and solid while the host has no regions and solids.
#include "KvObject3d18/bar/KvObject3d.h"
#include "db/AcDbLine.h"
#include "gi/AcGi.h"

void KvObject3d::freeRegion() {}
void KvObject3d::freeSolid() {}
Acad::ErrorStatus KvObject3d::rebuildRegion() {
  assertWriteEnabled();
  if (m_objectData == nullptr) return eNoProfile;
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus KvObject3d::rebuildSolid() {
  assertWriteEnabled();
  if (m_objectData == nullptr) return eNoProfile;
  if (m_region == nullptr || m_solidDraw == 0) return Acad::eNotApplicable;
  return Acad::eNotImplementedYet;
}

Adesk::Boolean KvObject3d::subWorldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  // A bar without length has no plane for its circle.
  if (m_showSecCirc != 0 && !(m_end - m_start).isZeroLength())
    wd->geometry().circle(m_start, m_comprimento / 10.0, m_end - m_start);
  if (m_show == 1) {
    const AcGePoint3d points[2] = {m_start, m_end};
    wd->geometry().polyline(2, points, nullptr, -1);
  }
  return Adesk::kTrue;
}

Acad::ErrorStatus KvObject3d::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  entitySet.append(new AcDbLine(m_start, m_end));
  return Acad::eOk;
}
