// The bar's cached section region and solid, and what is drawn and exploded of them.
#include <new>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbLine.h"
#include "db/AcDbRegion.h"
#include "gi/AcGi.h"

namespace {

void deleteEntities(AcDbVoidPtrArray& entities) {
  for (int i = 0; i < entities.length(); ++i) delete static_cast<AcDbEntity*>(entities[i]);
  entities.setLogicalLength(0);
}

}  // namespace

void KvObject3d::freeRegion() {
  delete m_region;
  m_region = nullptr;
}

void KvObject3d::freeSolid() {
  delete m_solid;
  m_solid = nullptr;
}

Acad::ErrorStatus KvObject3d::rebuildRegion() {
  assertWriteEnabled();
  if (m_objectData == nullptr) return eNoProfile;
  freeRegion();
  m_region = new (std::nothrow) AcDbRegion;
  if (m_region == nullptr) return Acad::eOutOfMemory;

  // The section drawn at the origin, unturned, in a working copy.
  KvObject* work = KvObject::cast(m_objectData->clone());
  if (work == nullptr) return Acad::eOutOfMemory;
  work->setVista(KvObject::Secao);
  work->setStartPoint(AcGePoint3d::kOrigin);
  work->setComprimento(1000.0);
  work->setAngleSecao(0.0);
  work->setAngleVista(0.0);
  work->Gera_KvVector();
  AcDbVoidPtrArray curves;
  static_cast<AcDbEntity*>(work)->explode(curves);
  delete work;

  AcDbVoidPtrArray regions;
  const Acad::ErrorStatus es = AcDbRegion::createFromCurves(curves, regions);
  deleteEntities(curves);
  if (es != Acad::eOk) {
    deleteEntities(regions);
    return es;
  }
  // Every loop is united into one region: the inside of a tube is filled, not a hole.
  // The first piece becomes the cache itself: the host unites nothing into an empty region.
  for (int i = 0; i < regions.length(); ++i) {
    auto* piece = static_cast<AcDbRegion*>(regions[i]);
    if (m_region->isNull()) {
      delete m_region;
      m_region = piece;
      continue;
    }
    m_region->booleanOper(AcDb::kBoolUnite, piece);
    delete piece;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject3d::rebuildSolid() {
  assertWriteEnabled();
  if (m_objectData == nullptr) return eNoProfile;
  if (m_region == nullptr || m_solidDraw == 0) return Acad::eNotApplicable;
  const AcGeVector3d dir = (m_end - m_start).normal();
  const AcGeVector3d y = getRefVector();
  AcGeMatrix3d placement;
  placement.setCoordSystem(m_start, dir.crossProduct(y), y, -dir);
  if (m_solid == nullptr) {
    m_solid = new (std::nothrow) AcDb3dSolid;
    if (m_solid == nullptr) return Acad::eOutOfMemory;
  }
  // The section lies in the XY plane and goes towards local minus Z, the bar's direction.
  Acad::ErrorStatus es = m_solid->extrude(m_region, -m_start.distanceTo(m_end), 0.0);
  if (es != Acad::eOk) return es;
  return m_solid->transformBy(placement);
}

Adesk::Boolean KvObject3d::subWorldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  if (m_solidDraw != 0 && m_solid != nullptr) m_solid->worldDraw(wd);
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
  if (m_solidDraw != 0 && m_solid != nullptr) {
    if (AcRxObject* copy = m_solid->clone()) entitySet.append(copy);
    return Acad::eOk;
  }
  entitySet.append(new AcDbLine(m_start, m_end));
  return Acad::eOk;
}
