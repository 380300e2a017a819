#include "db/EntityLists.h"

#include <algorithm>
#include <memory>

#include "EntityCommon.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

namespace {

using kvdb::DxfGroup;
using kvdb::GroupList;

AcDbObjectId idOfName(const ads_name name) {
  AcDbObjectId id;
  if (name) id.setFromOldId(name[0]);
  return id;
}

void setName(ads_name name, AcDbObjectId id) {
  name[0] = id.asOldId();
  name[1] = 0;
}

const ACHAR* dxfNameOf(const AcRxClass* cls) {
  for (; cls; cls = cls->myParent())
    if (cls->dxfName()) return cls->dxfName();
  return L"";
}

AcDbDatabase* workingDatabase() {
  return acdbHostApplicationServices() ? acdbHostApplicationServices()->workingDatabase() : nullptr;
}

void append(resbuf**& tail, resbuf* rb) {
  *tail = rb;
  while (*tail) tail = &(*tail)->rbnext;
}

// The layer of the name in the database, made when missing (entity lists may name a new
// layer, as the platform allows).
Acad::ErrorStatus ensureLayer(AcDbDatabase* db, const ACHAR* name) {
  if (!db || !kvdb::recordIdByName(db, kvdb::TableKind::kLayer, name).isNull()) return Acad::eOk;
  AcDbLayerTable* table = nullptr;
  Acad::ErrorStatus es = db->getLayerTable(table, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  auto* record = new AcDbLayerTableRecord();
  es = record->setName(name);
  if (es == Acad::eOk) es = table->add(record);
  if (es == Acad::eOk) record->close();
  else delete record;
  table->close();
  return es;
}

Acad::ErrorStatus applyCommon(AcDbEntity* entity, const DxfGroup& group) {
  switch (group.code) {
    case 8: {
      if (group.text.empty()) return Acad::eInvalidInput;
      const Acad::ErrorStatus es = ensureLayer(kvdb::namesDatabase(entity), group.text.c_str());
      if (es != Acad::eOk) return es;
      return entity->setLayer(group.text.c_str());
    }
    case 6: return entity->setLinetype(group.text.c_str());
    case 62:
      if (group.integer < 0 || group.integer > 256) return Acad::eInvalidInput;
      return entity->setColorIndex(static_cast<Adesk::UInt16>(group.integer));
    case 48:
      if (!(group.real > 0)) return Acad::eInvalidInput;
      return entity->setLinetypeScale(group.real);
    case 60: return entity->setVisibility(group.integer ? AcDb::kInvisible : AcDb::kVisible);
    case 370: return entity->setLineWeight(static_cast<AcDb::LineWeight>(group.integer));
    default: return Acad::eOk;
  }
}

bool isCommonCode(int code) {
  switch (code) {
    case -1: case 0: case 5: case 330: case 8: case 6: case 62: case 48: case 60: case 370: case 67: case 410:
      return true;
    default: return false;
  }
}

// The entities of model and paper space in creation (handle) order, erased ones left out.
std::vector<AcDbObjectId> drawingEntities(AcDbDatabase* db) {
  std::vector<AcDbObjectId> ids;
  if (!db) return ids;
  for (const AcDbObjectId space : {db->modelSpaceId(), db->paperSpaceId()}) {
    AcDbBlockTableRecord* record = nullptr;
    if (space.isNull() || acdbOpenObject(record, space, AcDb::kForRead) != Acad::eOk) continue;
    const AcDbObjectIdArray& entities = record->entityIds();
    for (int i = 0; i < entities.length(); ++i)
      if (!entities[i].isErased()) ids.push_back(entities[i]);
    record->close();
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId) {
  setName(objName, objId);
  return objId.isNull() ? Acad::eNullObjectId : Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName) {
  objId = idOfName(objName);
  return objId.isNull() ? Acad::eNullObjectId : Acad::eOk;
}

namespace kvdb {

resbuf* entityToList(const AcDbEntity* entity, const resbuf* apps) {
  if (!entity) return nullptr;
  GroupList groups;
  groups.push_back(DxfGroup::ofId(-1, entity->objectId()));
  groups.push_back(DxfGroup::ofText(0, dxfNameOf(entity->isA())));
  groups.push_back(DxfGroup::ofId(330, entity->ownerId()));
  ACHAR handle[20] = L"";
  entity->handle().getIntoAsciiBuffer(handle);
  groups.push_back(DxfGroup::ofText(5, handle));
  groups.push_back(DxfGroup::ofText(100, L"AcDbEntity"));
  const AcDbDatabase* db = entity->database();
  if (db && !entity->ownerId().isNull() && entity->ownerId() == db->paperSpaceId())
    groups.push_back(DxfGroup::ofInt(67, 1));
  groups.push_back(DxfGroup::ofText(8, entity->layer().kwszPtr()));
  const AcString linetype = entity->linetype();
  if (!linetype.isEmpty() && linetype.compareNoCase(L"ByLayer") != 0)
    groups.push_back(DxfGroup::ofText(6, linetype.kwszPtr()));
  if (entity->colorIndex() != 256) groups.push_back(DxfGroup::ofInt(62, entity->colorIndex()));
  if (entity->lineWeight() != AcDb::kLnWtByLayer) groups.push_back(DxfGroup::ofInt(370, entity->lineWeight()));
  if (entity->linetypeScale() != 1.0) groups.push_back(DxfGroup::ofReal(48, entity->linetypeScale()));
  if (entity->visibility() == AcDb::kInvisible) groups.push_back(DxfGroup::ofInt(60, 1));
  if (const FieldTableBase* table = fieldTableFor(entity->isA())) table->getGroups(entity, groups, false);

  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const DxfGroup& group : groups) append(tail, groupToResbuf(group));

  resbuf* xdata = nullptr;
  resbuf** xtail = &xdata;
  for (const resbuf* app = apps; app; app = app->rbnext) {
    if (app->restype != RTSTR || !app->resval.rstring) continue;
    const bool all = std::wstring(app->resval.rstring) == L"*";
    append(xtail, entity->xData(all ? nullptr : app->resval.rstring));
    if (all) break;
  }
  if (xdata) {
    append(tail, acutNewRb(-3));
    append(tail, xdata);
  }
  return head;
}

Acad::ErrorStatus applyList(AcDbEntity* entity, const resbuf* list, bool requireAll) {
  if (!entity) return Acad::eNullObjectPointer;
  GroupList groups;
  const resbuf* xdata = nullptr;
  bool inClassData = false;
  const FieldTableBase* table = fieldTableFor(entity->isA());
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == -3) {
      xdata = rb->rbnext;
      break;
    }
    DxfGroup group;
    if (!groupFromResbuf(*rb, group)) return Acad::eInvalidDxfCode;
    // After the class's own marker, a code the class has is the class's (a hatch's 330
    // sources); the common ones are taken anywhere else.
    if (group.code == 100 && group.text != L"AcDbEntity") inClassData = true;
    if (isCommonCode(group.code) && !(inClassData && table && table->claims(group.code))) {
      const Acad::ErrorStatus es = applyCommon(entity, group);
      if (es != Acad::eOk) return es;
      continue;
    }
    groups.push_back(std::move(group));
  }
  if (table) {
    const Acad::ErrorStatus es = table->setGroups(entity, groups, requireAll, nullptr);
    if (es != Acad::eOk) return es;
  }
  if (xdata) {
    const Acad::ErrorStatus es = entity->setXData(xdata);
    if (es != Acad::eOk) return es;
  }
  entity->recordGraphicsModified();
  return Acad::eOk;
}

}  // namespace kvdb

resbuf* acdbEntGet(const ads_name ent) { return acdbEntGetX(ent, nullptr); }

resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps) {
  const AcDbObjectId id = idOfName(ent);
  if (id.isNull() || !id.isValid()) return nullptr;
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, true) != Acad::eOk) return nullptr;
  resbuf* list = kvdb::entityToList(entity, apps);
  entity->close();
  return list;
}

int acdbEntMod(const resbuf* ent) {
  if (!ent || ent->restype != -1) return RTERROR;
  const AcDbObjectId id = idOfName(ent->resval.rlname);
  if (id.isNull() || !id.isValid()) return RTERROR;
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return RTERROR;
  // The type cannot change through a list.
  for (const resbuf* rb = ent; rb && rb->restype != -3; rb = rb->rbnext) {
    if ((rb->restype == 0 || rb->restype == RTDXF0) && rb->resval.rstring &&
        std::wstring(rb->resval.rstring) != dxfNameOf(entity->isA())) {
      entity->cancel();
      return RTERROR;
    }
  }
  if (kvdb::applyList(entity, ent, false) != Acad::eOk) {
    entity->cancel();
    return RTERROR;
  }
  entity->close();
  return RTNORM;
}

int acdbEntMake(const resbuf* ent) {
  AcDbDatabase* db = workingDatabase();
  if (!ent || !db) return RTERROR;
  const ACHAR* type = nullptr;
  for (const resbuf* rb = ent; rb && rb->restype != -3; rb = rb->rbnext)
    if (rb->restype == 0 || rb->restype == RTDXF0) type = rb->resval.rstring;
  if (!type) return RTERROR;
  kvdb::initStandardEntities();
  const AcRxClass* cls = kvdb::standardEntityClass(type);
  if (!cls) return RTERROR;
  std::unique_ptr<AcDbEntity> entity(AcDbEntity::cast(cls->create()));
  if (!entity) return RTERROR;
  entity->setDatabaseDefaults(db);
  if (kvdb::applyList(entity.get(), ent, true) != Acad::eOk) return RTERROR;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return RTERROR;
  const Acad::ErrorStatus es = space->appendAcDbEntity(entity.get());
  space->close();
  if (es != Acad::eOk) return RTERROR;
  entity.release()->close();
  return RTNORM;
}

int acdbEntDel(const ads_name ent) {
  const AcDbObjectId id = idOfName(ent);
  if (id.isNull() || !id.isValid()) return RTERROR;
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite, true) != Acad::eOk) return RTERROR;
  const Acad::ErrorStatus es = entity->erase(!entity->isErased());
  entity->close();
  return es == Acad::eOk ? RTNORM : RTERROR;
}

int acdbEntLast(ads_name result) {
  if (!result) return RTERROR;
  const std::vector<AcDbObjectId> ids = drawingEntities(workingDatabase());
  if (ids.empty()) return RTERROR;
  setName(result, ids.back());
  return RTNORM;
}

int acdbEntNext(const ads_name ent, ads_name result) {
  if (!result) return RTERROR;
  const std::vector<AcDbObjectId> ids = drawingEntities(workingDatabase());
  const AcDbObjectId after = idOfName(ent);
  if (after.isNull()) {
    if (ids.empty()) return RTERROR;
    setName(result, ids.front());
    return RTNORM;
  }
  const auto next = std::upper_bound(ids.begin(), ids.end(), after);
  if (next == ids.end()) return RTERROR;
  setName(result, *next);
  return RTNORM;
}

int acdbHandEnt(const ACHAR* handle, ads_name entres) {
  AcDbDatabase* db = workingDatabase();
  if (!handle || !*handle || !entres || !db) return RTERROR;
  AcDbObjectId id;
  if (db->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk || id.isNull()) return RTERROR;
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, true) != Acad::eOk) return RTERROR;
  entity->close();
  setName(entres, id);
  return RTNORM;
}

int acdbEntUpd(const ads_name ent) {
  const AcDbObjectId id = idOfName(ent);
  return id.isNull() || !id.isValid() ? RTERROR : RTNORM;
}
