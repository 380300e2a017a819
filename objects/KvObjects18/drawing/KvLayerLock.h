#pragma once
// Unlocking the layer of an entity for the length of an operation, and giving it its former
// state back afterwards.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"

// Gives the layer record the lock state lock (non-zero locks) and tells whether it was locked.
// The record is opened for write only when the state changes.
KVOBJECTS18_API Acad::ErrorStatus kvLockLayer(AcDbObjectId layer, int lock, int& wasLocked);
// The same for the layer of an entity (erased entities too), whose id it also gives.
KVOBJECTS18_API Acad::ErrorStatus kvLockLayerFromObj(AcDbObjectId entity, int lock, int& wasLocked,
                                                     AcDbObjectId& layer);

// Unlocks the entity's layer; the destructor restores the state it had. Copies restore the
// same layer.
class KVOBJECTS18_API kvLockLayerHelper {
 public:
  kvLockLayerHelper();
  explicit kvLockLayerHelper(const AcDbObjectId& entity);
  ~kvLockLayerHelper();
  // Unlocks the entity's layer; a layer held before is forgotten without being restored.
  void set(const AcDbObjectId& entity);

 private:
  AcDbObjectId m_layerId;
  int m_wasLocked = 0;
};
