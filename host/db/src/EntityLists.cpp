/*
 * Turns database objects into resbuf lists and back, and on that base reads, changes, makes,
 * deletes and walks entities by their ads_name. Reading collects DxfGroups from the common
 * properties and the class's field table and chains them up; applyList takes such groups the other
 * way. A made entity goes straight into the current space, except a polyline or an insert with
 * attributes, which waits in one pending sequence until its SEQEND list. The walk calls share a
 * sorted id order of model and paper space that is rebuilt when the entity lists change.
 */
#include "db/EntityLists.h"

#include <algorithm>
#include <memory>

#include "EntityCommon.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"
#include "db/StandardEntities.h"

namespace {

using kvdb::DxfGroup;
using kvdb::GroupList;

AcDbObjectId idOfName(const ads_name name) {
  return name ? kvdb::idOfOldId(name[0]) : AcDbObjectId();
}

void setName(ads_name name, AcDbObjectId id) {
  name[0] = id.asOldId();
  name[1] = 0;
}

// Climbs from the class to its parents until one has a DXF name. The result is never null, only
// empty, so callers may compare or copy it.
const ACHAR* dxfNameOf(const AcRxClass* cls) {
  for (; cls; cls = cls->myParent())
    if (cls->dxfName()) return cls->dxfName();
  return L"";
}

AcDbDatabase* workingDatabase() {
  return acdbHostApplicationServices() ? acdbHostApplicationServices()->workingDatabase() : nullptr;
}

// Takes over a whole chain, not just one node, and leaves tail at the last null link, so the next
// append does not walk the list again. A null chain adds nothing.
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
  // Once the table has taken the record, it belongs to the database and is closed; until then it
  // is still ours and has to be deleted.
  if (es == Acad::eOk) es = table->add(record);
  if (es == Acad::eOk)
    record->close();
  else
    delete record;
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
    case 6:
      return entity->setLinetype(group.text.c_str());
    case 62:
      // 0 stands for by block and 256 for by layer; anything outside that range, such as a
      // negative number, is refused.
      if (group.integer < 0 || group.integer > 256) return Acad::eInvalidInput;
      return entity->setColorIndex(static_cast<Adesk::UInt16>(group.integer));
    // The three parts are packed in one number with red highest: 16744448 is 0xFF8000, giving 255,
    // 128 and 0. entityToList writes 62 ahead of this code, and groups are applied in list order,
    // so the true colour comes last.
    case 420: {
      AcCmColor color = entity->color();
      color.setRGB(Adesk::UInt8(group.integer >> 16), Adesk::UInt8(group.integer >> 8),
                   Adesk::UInt8(group.integer));
      return entity->setColor(color);
    }
    case 440: {
      AcCmTransparency transparency;
      transparency.serializeIn(static_cast<Adesk::UInt32>(group.integer));
      return entity->setTransparency(transparency);
    }
    case 48:
      // Written as a negated test so that a NaN is refused as well as zero and negative scales.
      if (!(group.real > 0)) return Acad::eInvalidInput;
      return entity->setLinetypeScale(group.real);
    case 60:
      return entity->setVisibility(group.integer ? AcDb::kInvisible : AcDb::kVisible);
    case 370:
      return entity->setLineWeight(static_cast<AcDb::LineWeight>(group.integer));
    // Codes that isCommonCode knows but that have no case above (-1, 0, 5, 330, 67 and 410) end
    // here and change nothing, so a list may carry them without harm.
    default:
      return Acad::eOk;
  }
}

// Decides which groups applyList sends to applyCommon. A code given a case there must be listed
// here too, or it goes to the class's field table instead.
bool isCommonCode(int code) {
  switch (code) {
    case -1:
    case 0:
    case 5:
    case 330:
    case 8:
    case 6:
    case 62:
    case 420:
    case 440:
    case 48:
    case 60:
    case 370:
    case 67:
    case 410:
      return true;
    default:
      return false;
  }
}

// The entities of model and paper space in creation (handle) order, erased ones included
// (a walk skips them). Kept from call to call until a block's entity list changes, so that a
// walk of the drawing by entnext costs a search per step, not a sort.
const std::vector<AcDbObjectId>& drawingEntities(AcDbDatabase* db) {
  struct Order {
    AcDbDatabase* db = nullptr;
    std::uint64_t generation = 0;
    AcDbObjectId modelSpace, paperSpace;
    std::vector<AcDbObjectId> ids;
  };
  // One order for the whole process, holding one database at a time, so going back and forth
  // between two drawings rebuilds it at each change. Callers get a reference into it, and a later
  // call may fill it anew.
  static Order order;
  const std::uint64_t generation = kvdb::entityListGeneration();
  if (!db) {
    static const std::vector<AcDbObjectId> none;
    return none;
  }
  if (order.db == db && order.generation == generation && order.modelSpace == db->modelSpaceId() &&
      order.paperSpace == db->paperSpaceId())
    return order.ids;
  order.db = db;
  order.generation = generation;
  order.modelSpace = db->modelSpaceId();
  order.paperSpace = db->paperSpaceId();
  order.ids.clear();
  // Tracks whether the ids already rise. With 10 and 30 in model space and 20 in paper space, 20
  // after 30 clears the flag and the final sort gives 10, 20, 30; the binary searches on the list
  // depend on that order.
  bool sorted = true;
  for (const AcDbObjectId space : {db->modelSpaceId(), db->paperSpaceId()}) {
    AcDbBlockTableRecord* record = nullptr;
    if (space.isNull() || acdbOpenObject(record, space, AcDb::kForRead) != Acad::eOk) continue;
    const AcDbObjectIdArray& entities = record->entityIds();
    for (int i = 0; i < entities.length(); ++i) {
      if (entities[i].isNull()) continue;
      sorted = sorted && (order.ids.empty() || order.ids.back() < entities[i]);
      order.ids.push_back(entities[i]);
    }
    record->close();
  }
  if (!sorted) std::sort(order.ids.begin(), order.ids.end());
  return order.ids;
}

// The first entity not erased at or after the place.
AcDbObjectId liveFrom(const std::vector<AcDbObjectId>& ids,
                      std::vector<AcDbObjectId>::const_iterator at) {
  for (; at != ids.end(); ++at)
    if (!at->isErased()) return *at;
  return AcDbObjectId();
}

// ids must be sorted. The answer is also false for an erased entity, an entity of a block, and a
// vertex, attribute or SEQEND, which acdbEntNext then tells apart.
bool inDrawing(const std::vector<AcDbObjectId>& ids, const AcDbObjectId& id) {
  return std::binary_search(ids.begin(), ids.end(), id) && !id.isErased();
}

// The entities of a complex entity that follow it in a walk: the vertices (or attributes)
// not erased, then its SEQEND.
void appendSequence(const AcDbObjectId& id, std::vector<AcDbObjectId>& out) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return;
  AcDbObjectIdArray owned;
  AcDbObjectId end;
  // openSequenceEnd leaves the SEQEND open, so only its id is kept and it is closed below, ahead
  // of its owner. An entity that matches none of the three casts adds nothing.
  AcDbSequenceEnd* seqEnd = nullptr;
  if (auto* p2 = AcDb2dPolyline::cast(entity)) {
    owned = p2->vertexIds();
    if (p2->openSequenceEnd(seqEnd, AcDb::kForRead) == Acad::eOk) end = seqEnd->objectId();
  } else if (auto* p3 = AcDb3dPolyline::cast(entity)) {
    owned = p3->vertexIds();
    if (p3->openSequenceEnd(seqEnd, AcDb::kForRead) == Acad::eOk) end = seqEnd->objectId();
  } else if (auto* ref = AcDbBlockReference::cast(entity)) {
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (; !it->done(); it->step()) owned.append(it->objectId());
    if (ref->openSequenceEnd(seqEnd, AcDb::kForRead) == Acad::eOk) end = seqEnd->objectId();
  }
  if (seqEnd) seqEnd->close();
  entity->close();
  for (int i = 0; i < owned.length(); ++i)
    if (!owned[i].isErased()) out.push_back(owned[i]);
  if (!end.isNull() && !end.isErased()) out.push_back(end);
}

// A sequence that acdbEntMake holds until its SEQEND list: the head entity (not yet in
// the database) and the lists of its vertices or attributes.
struct PendingSequence {
  // The drawing the sequence was begun in. A null head means that no sequence is in progress; head
  // and parts own their entities, so dropping them frees everything collected.
  AcDbDatabase* db = nullptr;
  std::unique_ptr<AcDbEntity> head;
  std::vector<std::unique_ptr<AcDbEntity>> parts;
};

PendingSequence& pendingSequence() {
  static PendingSequence pending;
  return pending;
}

const ACHAR* listType(const resbuf* list) {
  // The loop has no break, so if a list has several type groups the last one counts; extended data
  // after -3 is not searched.
  const ACHAR* type = nullptr;
  for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext)
    if ((rb->restype == 0 || rb->restype == RTDXF0) && rb->resval.rstring)
      type = rb->resval.rstring;
  return type;
}

bool listHasAttributes(const resbuf* list) {
  for (const resbuf* rb = list; rb && rb->restype != -3; rb = rb->rbnext)
    if (rb->restype == 66) return rb->resval.rint != 0;
  return false;
}

// A new entity of the class made from the list, with the database's defaults; null when
// the list does not fit the class.
std::unique_ptr<AcDbEntity> entityFromList(const AcRxClass* cls, const resbuf* list,
                                           AcDbDatabase* db) {
  if (!cls) return nullptr;
  std::unique_ptr<AcDbEntity> entity(AcDbEntity::cast(cls->create()));
  if (!entity) return nullptr;
  // Defaults go in first so that the list's own groups overwrite them. When applyList refuses the
  // list, the half-filled entity is freed with the pointer.
  entity->setDatabaseDefaults(db);
  if (kvdb::applyList(entity.get(), list, true) != Acad::eOk) return nullptr;
  return entity;
}

// On success the entity belongs to the database and stays open, so the caller must release its
// pointer and close it; on failure the caller still owns it.
Acad::ErrorStatus appendToCurrentSpace(AcDbDatabase* db, AcDbEntity* entity) {
  AcDbBlockTableRecord* space = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  es = space->appendAcDbEntity(entity);
  space->close();
  return es;
}

// The head goes into the space, then its parts join it; the head's own close files the
// polyline's SEQEND.
int commitSequence(PendingSequence& pending) {
  // Head and parts are moved out at once, so the pending sequence is empty however this ends and
  // the next list starts afresh.
  std::unique_ptr<AcDbEntity> head = std::move(pending.head);
  std::vector<std::unique_ptr<AcDbEntity>> parts = std::move(pending.parts);
  pending.parts.clear();
  if (appendToCurrentSpace(pending.db, head.get()) != Acad::eOk) return RTERROR;
  AcDbEntity* owner = head.release();
  for (std::unique_ptr<AcDbEntity>& part : parts) {
    Acad::ErrorStatus es = Acad::eInvalidInput;
    if (auto* p2 = AcDb2dPolyline::cast(owner)) {
      if (auto* v = AcDb2dVertex::cast(part.get())) es = p2->appendVertex(v);
    } else if (auto* p3 = AcDb3dPolyline::cast(owner)) {
      if (auto* v = AcDb3dPolylineVertex::cast(part.get())) es = p3->appendVertex(v);
    } else if (auto* ref = AcDbBlockReference::cast(owner)) {
      if (auto* a = AcDbAttribute::cast(part.get())) {
        es = ref->appendAttribute(a);
        if (es == Acad::eOk) a->close();
      }
    }
    if (es == Acad::eOk) part.release();
  }
  owner->close();
  return RTNORM;
}

int makeSequencePart(const ACHAR* type, const resbuf* list) {
  PendingSequence& pending = pendingSequence();
  // A sequence begun in another drawing is dropped once the working database has changed, and the
  // part is then rejected for want of a head.
  if (pending.head && pending.db != workingDatabase()) {
    pending.head.reset();
    pending.parts.clear();
  }
  const std::wstring name = type;
  if (!pending.head) return RTREJ;
  if (name == L"SEQEND") return commitSequence(pending);
  const bool insert = AcDbBlockReference::cast(pending.head.get()) != nullptr;
  // A part that does not suit its head, such as an ATTRIB under a polyline, leaves cls null;
  // entityFromList then returns null, and the whole sequence is thrown away with RTREJ.
  const AcRxClass* cls = nullptr;
  if (name == L"ATTRIB" && insert)
    cls = AcDbAttribute::desc();
  else if (name == L"VERTEX" && AcDb2dPolyline::cast(pending.head.get()))
    cls = AcDb2dVertex::desc();
  else if (name == L"VERTEX" && AcDb3dPolyline::cast(pending.head.get()))
    cls = AcDb3dPolylineVertex::desc();
  std::unique_ptr<AcDbEntity> part = entityFromList(cls, list, pending.db);
  if (!part) {
    pending.head.reset();
    pending.parts.clear();
    return RTREJ;
  }
  pending.parts.push_back(std::move(part));
  return RTNORM;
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

// Groups are gathered first and chained afterwards. Properties that are by layer, of scale 1 or
// visible are left out, so a by-layer entity gives no 62 while a red one gives 62 with 1. The
// caller owns the returned chain and frees it.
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
  const AcCmColor color = entity->color();
  if (color.isByColor())
    groups.push_back(DxfGroup::ofInt(420, (Adesk::Int32(color.red()) << 16) |
                                              (Adesk::Int32(color.green()) << 8) | color.blue()));
  if (!entity->transparency().isByLayer())
    groups.push_back(
        DxfGroup::ofInt(440, static_cast<Adesk::Int32>(entity->transparency().serializeOut())));
  if (entity->lineWeight() != AcDb::kLnWtByLayer)
    groups.push_back(DxfGroup::ofInt(370, entity->lineWeight()));
  if (entity->linetypeScale() != 1.0)
    groups.push_back(DxfGroup::ofReal(48, entity->linetypeScale()));
  if (entity->visibility() == AcDb::kInvisible) groups.push_back(DxfGroup::ofInt(60, 1));
  if (const FieldTableBase* table = fieldTableFor(entity->isA()))
    table->getGroups(entity, groups, false);
  // On a SEQEND, -2 leads back to the entity that owns it.
  if (AcDbSequenceEnd::cast(entity)) groups.push_back(DxfGroup::ofId(-2, entity->ownerId()));

  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const DxfGroup& group : groups) append(tail, groupToResbuf(group));

  resbuf* xdata = nullptr;
  resbuf** xtail = &xdata;
  for (const resbuf* app = apps; app; app = app->rbnext) {
    if (app->restype != RTSTR || !app->resval.rstring) continue;
    // The name * asks for every application's data, so the loop ends after it.
    const bool all = std::wstring(app->resval.rstring) == L"*";
    append(xtail, entity->xData(all ? nullptr : app->resval.rstring));
    if (all) break;
  }
  // The -3 node is the border at which readers of the list stop taking ordinary groups, so it is
  // added only when data follows.
  if (xdata) {
    append(tail, acutNewRb(-3));
    append(tail, xdata);
  }
  return head;
}

// Common groups take effect as they are met, the class's groups together after the loop, and
// extended data after those. A failure returns at once with the earlier changes still on the
// entity, so callers must cancel or discard it, as acdbEntMod and entityFromList do.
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
    // The 100 markers are gathered as well, so they reach the table with the class's groups. For a
    // class with no field table everything gathered here is dropped.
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
  kvdb::dimensionListApplied(entity);
  return Acad::eOk;
}

}  // namespace kvdb

resbuf* acdbEntGet(const ads_name ent) { return acdbEntGetX(ent, nullptr); }

namespace {

// An object that is no entity (a dictionary, a layout, plot settings, a table record) as its
// field table gives it, after the object's own groups; null for a class without a table.
resbuf* objectToList(const AcDbObject* object, const resbuf* apps) {
  const kvdb::FieldTableBase* table = kvdb::fieldTableFor(object->isA());
  if (!table) return nullptr;
  GroupList groups;
  groups.push_back(DxfGroup::ofId(-1, object->objectId()));
  groups.push_back(DxfGroup::ofText(0, dxfNameOf(object->isA())));
  ACHAR handle[20] = L"";
  object->handle().getIntoAsciiBuffer(handle);
  groups.push_back(DxfGroup::ofText(5, handle));
  groups.push_back(DxfGroup::ofId(330, object->ownerId()));
  table->getGroups(object, groups, false);
  // A block's list leads to its first entity, from which acdbEntNext walks the block.
  if (const auto* block = AcDbBlockTableRecord::cast(object)) {
    const AcDbObjectIdArray& ids = block->entityIds();
    // Erased entities are passed over, and a block with no live entity gets no -2 group at all.
    for (int i = 0; i < ids.length(); ++i)
      if (!ids[i].isErased()) {
        groups.push_back(DxfGroup::ofId(-2, ids[i]));
        break;
      }
  }
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const DxfGroup& group : groups) append(tail, groupToResbuf(group));
  resbuf* xdata = nullptr;
  resbuf** xtail = &xdata;
  for (const resbuf* app = apps; app; app = app->rbnext) {
    if (app->restype != RTSTR || !app->resval.rstring) continue;
    const bool all = std::wstring(app->resval.rstring) == L"*";
    append(xtail, object->xData(all ? nullptr : app->resval.rstring));
    if (all) break;
  }
  if (xdata) {
    append(tail, acutNewRb(-3));
    append(tail, xdata);
  }
  return head;
}

}  // namespace

resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps) {
  const AcDbObjectId id = idOfName(ent);
  if (id.isNull() || !id.isValid()) return nullptr;
  AcDbEntity* entity = nullptr;
  // The last argument lets an erased entity give its list too. What does not open as an entity is
  // tried as a plain object, and that open does not ask for erased ones.
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, true) != Acad::eOk) {
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    resbuf* list = objectToList(object, apps);
    object->close();
    return list;
  }
  resbuf* list = kvdb::entityToList(entity, apps);
  entity->close();
  return list;
}

namespace {

// An object's list through its class's field table. A symbol table record's list
// (acdbTblSearch's form) does not change its name nor the list's own groups (-1, 0, -2);
// another object's list (acdbEntGet's) changes nothing before its first subclass marker
// (its name, type, handle and owner) nor its extended data.
int modifyRecord(AcDbObjectId id, const resbuf* list) {
  AcDbObject* object = nullptr;
  if (acdbOpenAcDbObject(object, id, AcDb::kForWrite) != Acad::eOk) return RTERROR;
  const kvdb::FieldTableBase* table = kvdb::fieldTableFor(object->isA());
  if (!table) {
    object->close();
    return RTERROR;
  }
  const bool record = AcDbSymbolTableRecord::cast(object) != nullptr;
  bool inFields = false;
  kvdb::GroupList groups;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == -3) break;
    if (rb->restype == 100) inFields = true;
    if (!record && !inFields) continue;
    // In a layer's list of 0 LAYER, 2 WALLS, 70 and 62, the type and the name are passed over, and
    // 70 and 62 go on to the table. Code 2 is skipped for records only.
    if (rb->restype <= 0 || rb->restype == RTDXF0 || (record && rb->restype == 2)) continue;
    kvdb::DxfGroup group;
    if (!kvdb::groupFromResbuf(*rb, group)) {
      // cancel closes the object and gives up the write, so a list that fails halfway leaves it as
      // it was.
      object->cancel();
      return RTERROR;
    }
    groups.push_back(std::move(group));
  }
  if (table->setGroups(object, groups, false) != Acad::eOk) {
    object->cancel();
    return RTERROR;
  }
  object->close();
  return RTNORM;
}

}  // namespace

int acdbEntMod(const resbuf* ent) {
  if (!ent || ent->restype != -1) return RTERROR;
  const AcDbObjectId id = idOfName(ent->resval.rlname);
  if (id.isNull() || !id.isValid()) return RTERROR;
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return modifyRecord(id, ent);
  // The type cannot change through a list.
  for (const resbuf* rb = ent; rb && rb->restype != -3; rb = rb->rbnext) {
    // Checked before anything is applied; a list without a type group passes.
    if ((rb->restype == 0 || rb->restype == RTDXF0) && rb->resval.rstring &&
        std::wstring(rb->resval.rstring) != dxfNameOf(entity->isA())) {
      entity->cancel();
      return RTERROR;
    }
  }
  if (kvdb::applyList(entity, ent, false) != Acad::eOk) {
    // By now applyList may have set some common properties; cancel takes them back.
    entity->cancel();
    return RTERROR;
  }
  entity->close();
  return RTNORM;
}

int acdbEntMake(const resbuf* ent) {
  AcDbDatabase* db = workingDatabase();
  if (!ent || !db) return RTERROR;
  const ACHAR* type = listType(ent);
  if (!type) return RTERROR;
  kvdb::initStandardEntities();
  const std::wstring name = type;
  if (name == L"VERTEX" || name == L"ATTRIB" || name == L"SEQEND")
    return makeSequencePart(type, ent);
  // Any other list ends a sequence left without its SEQEND.
  PendingSequence& pending = pendingSequence();
  // When the unfinished sequence is of this drawing, the list that ended it is rejected too and
  // has to be sent again; one left from another drawing is dropped quietly and this list goes on.
  const bool abandoned = pending.head != nullptr && pending.db == db;
  pending.head.reset();
  pending.parts.clear();
  if (abandoned) return RTREJ;
  const AcRxClass* cls = kvdb::standardEntityClass(type, ent);
  std::unique_ptr<AcDbEntity> entity = entityFromList(cls, ent, db);
  if (!entity) return RTERROR;
  if (name == L"POLYLINE" || (AcDbBlockReference::cast(entity.get()) && listHasAttributes(ent))) {
    // RTNORM here only means that the head was accepted: it is not in the drawing until SEQEND, so
    // acdbEntLast does not find it yet.
    pending.db = db;
    pending.head = std::move(entity);
    return RTNORM;
  }
  if (appendToCurrentSpace(db, entity.get()) != Acad::eOk) return RTERROR;
  entity.release()->close();
  return RTNORM;
}

int acdbEntDel(const ads_name ent) {
  const AcDbObjectId id = idOfName(ent);
  if (id.isNull() || !id.isValid()) return RTERROR;
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite, true) != Acad::eOk) return RTERROR;
  // A toggle: the first call erases the entity and a second brings it back, which is why it is
  // opened even when erased.
  const Acad::ErrorStatus es = entity->erase(!entity->isErased());
  entity->close();
  return es == Acad::eOk ? RTNORM : RTERROR;
}

int acdbEntLast(ads_name result) {
  if (!result) return RTERROR;
  // The last live one of the drawing's kept order: a script may ask for the last entity at
  // every command of a large drawing.
  AcDbDatabase* db = workingDatabase();
  if (!db) return RTERROR;
  const std::vector<AcDbObjectId>& ids = drawingEntities(db);
  AcDbObjectId last;
  // Parts are not in this order, so after a polyline is made the result is the polyline itself and
  // not its SEQEND.
  for (auto it = ids.rbegin(); it != ids.rend() && last.isNull(); ++it)
    if (!it->isErased()) last = *it;
  if (last.isNull()) return RTERROR;
  setName(result, last);
  return RTNORM;
}

int acdbEntNext(const ads_name ent, ads_name result) {
  if (!result) return RTERROR;
  const std::vector<AcDbObjectId>& ids = drawingEntities(workingDatabase());
  const AcDbObjectId after = idOfName(ent);
  if (after.isNull()) {
    const AcDbObjectId first = liveFrom(ids, ids.begin());
    if (first.isNull()) return RTERROR;
    setName(result, first);
    return RTNORM;
  }
  // From an entity of a block (a walk begun at the block's first entity, as acdbTblSearch
  // gives it), the walk goes through the block's entities and ends with them.
  if (!inDrawing(ids, after)) {
    AcDbObjectId owner;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, after, AcDb::kForRead, true) == Acad::eOk) {
      owner = entity->ownerId();
      entity->close();
    }
    AcDbBlockTableRecord* block = nullptr;
    if (!owner.isNull() && acdbOpenObject(block, owner, AcDb::kForRead) == Acad::eOk) {
      // An erased entity of model or paper space comes this way too; its block is a layout, so it
      // is left to the drawing order below.
      const bool inBlock = !block->isLayout();
      AcDbObjectId next;
      const AcDbObjectIdArray& entities = block->entityIds();
      bool found = false;
      for (int i = 0; inBlock && i < entities.length() && next.isNull(); ++i) {
        // next is tested before found is set, so the entity itself is not returned. From A in A, B
        // (erased), C, the loop passes B and stops at C.
        if (found && !entities[i].isErased()) next = entities[i];
        found = found || entities[i] == after;
      }
      block->close();
      if (inBlock) {
        if (next.isNull()) return RTERROR;
        setName(result, next);
        return RTNORM;
      }
    }
  }
  // Within a complex entity the walk goes through its parts, then on after the entity.
  AcDbObjectId top = after;
  if (!inDrawing(ids, after)) {
    AcDbEntity* part = nullptr;
    if (acdbOpenAcDbEntity(part, after, AcDb::kForRead, true) == Acad::eOk) {
      top = part->ownerId();
      part->close();
    }
  }
  if (inDrawing(ids, top)) {
    std::vector<AcDbObjectId> parts;
    appendSequence(top, parts);
    // From the entity itself the walk takes its first part; from a part, the one after it. With a
    // polyline P, its vertices V1 and V2, its SEQEND S and then a line L, the calls give P, V1,
    // V2, S, L. An erased part is not among the parts, so from there the walk goes on after P.
    auto at = top == after ? parts.begin() : std::find(parts.begin(), parts.end(), after);
    if (at != parts.end() && top != after) ++at;
    if (at != parts.end()) {
      setName(result, *at);
      return RTNORM;
    }
  } else {
    // An erased entity of a space gets here, since its owner is the space and not a drawing
    // entity. Searching from its own id keeps its place in the walk.
    top = after;
  }
  const AcDbObjectId next = liveFrom(ids, std::upper_bound(ids.begin(), ids.end(), top));
  if (next.isNull()) return RTERROR;
  setName(result, next);
  return RTNORM;
}

int acdbHandEnt(const ACHAR* handle, ads_name entres) {
  AcDbDatabase* db = workingDatabase();
  if (!handle || !*handle || !entres || !db) return RTERROR;
  AcDbObjectId id;
  if (db->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk || id.isNull())
    return RTERROR;
  AcDbEntity* entity = nullptr;
  // Opened only to make sure that the handle is an entity's; an erased entity is accepted, but a
  // table record or a dictionary is not.
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, true) != Acad::eOk) return RTERROR;
  entity->close();
  setName(entres, id);
  return RTNORM;
}

int acdbEntUpd(const ads_name ent) {
  const AcDbObjectId id = idOfName(ent);
  // Only the name is checked; applyList has already recorded the graphics change when a list was
  // applied.
  return id.isNull() || !id.isValid() ? RTERROR : RTNORM;
}
