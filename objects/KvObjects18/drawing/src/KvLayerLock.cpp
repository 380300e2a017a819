/*
 * Sets or clears the lock of a layer and reports its earlier state. The helper class uses this to
 * unlock an entity's layer for as long as the helper lives, and its destructor puts the earlier
 * state back.
 */
#include "drawing/KvLayerLock.h"

#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"

Acad::ErrorStatus kvLockLayer(AcDbObjectId layer, int lock, int& wasLocked) {
  AcDbLayerTableRecord* record = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(record, layer, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  const bool locked = record->isLocked();
  record->close();
  wasLocked = locked ? 1 : 0;
  // A layer already in the wanted state is never opened for write.
  if ((lock != 0) == locked) return Acad::eOk;
  es = acdbOpenObject(record, layer, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  record->setIsLocked(lock != 0);
  record->close();
  return Acad::eOk;
}

Acad::ErrorStatus kvLockLayerFromObj(AcDbObjectId entity, int lock, int& wasLocked,
                                     AcDbObjectId& layer) {
  AcDbEntity* object = nullptr;
  // The last argument opens erased entities too, so their layer can still be found.
  const Acad::ErrorStatus es = acdbOpenObject(object, entity, AcDb::kForRead, true);
  if (es != Acad::eOk) return es;
  layer = object->layerId();
  object->close();
  return kvLockLayer(layer, lock, wasLocked);
}

kvLockLayerHelper::kvLockLayerHelper() = default;

kvLockLayerHelper::kvLockLayerHelper(const AcDbObjectId& entity) { set(entity); }

kvLockLayerHelper::~kvLockLayerHelper() {
  // A null id means that set failed or was not called, so there is nothing to restore.
  if (m_layerId.isNull()) return;
  int ignored = 0;
  kvLockLayer(m_layerId, m_wasLocked, ignored);
}

void kvLockLayerHelper::set(const AcDbObjectId& entity) {
  AcDbObjectId layer;
  int wasLocked = 0;
  if (kvLockLayerFromObj(entity, 0, wasLocked, layer) != Acad::eOk) {
    m_layerId = AcDbObjectId::kNull;
    m_wasLocked = 0;
    return;
  }
  m_layerId = layer;
  m_wasLocked = wasLocked;
}
