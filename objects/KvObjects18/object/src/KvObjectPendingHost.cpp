// Host requests whose own behaviour is not built yet: listing, explode and audit keep the
// host's entity behaviour meanwhile (explode answers eNotImplementedYet).
#include "object/KvObject.h"

void KvObject::subList() const {
  assertReadEnabled();
  AcDbEntity::subList();
}

Acad::ErrorStatus KvObject::explode(AcDbVoidPtrArray&, int) const {
  assertReadEnabled();
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus KvObject::subExplode(AcDbVoidPtrArray& out) const { return explode(out, 1); }

Acad::ErrorStatus KvObject::audit(AcDbAuditInfo* info) { return AcDbEntity::audit(info); }
