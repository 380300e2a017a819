#pragma once
// A member with nothing of its own, and a way to add one with links to a drawing.
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "object/KvObject.h"

class KvFrameTestMember : public KvObject {
 public:
  ACRX_DECLARE_MEMBERS(KvFrameTestMember);
};

// A member linked to the given ids, appended to model space and closed.
inline AcDbObjectId addLinkedMember(AcDbDatabase* db, const AcArray<AcDbObjectId>& links,
                                    const AcDbObjectId& layer = AcDbObjectId::kNull) {
  auto* member = new KvFrameTestMember;
  AcArray<AcDbObjectId> ids = links;
  member->setRelativeObj(&ids);
  if (!layer.isNull()) member->setLayer(layer);
  AcDbBlockTableRecord* space = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete member;
    return id;
  }
  space->appendAcDbEntity(id, member);
  space->close();
  member->close();
  return id;
}

inline int linkCount(const AcDbObjectId& id) {
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForRead, true) != Acad::eOk) return -1;
  AcArray<AcDbObjectId> ids;
  member->RelativeObj(ids);
  member->close();
  return ids.length();
}
