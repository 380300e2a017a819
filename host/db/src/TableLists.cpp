/*
 * Gives the symbol tables of the working database as result buffer lists, one record at a time. A
 * table's name is first turned into its entry in kTables, which supplies the table's id.
 * acdbTblNext walks a table with a stored position, acdbTblSearch goes straight to a name and can
 * move that position, and both build their list in recordList. acdbTblObjName yields just the
 * entity name.
 */
#include "db/TableLists.h"

#include "db/AcDbSymbolTable.h"
#include "db/EntityFields.h"
#include "src/DbInternal.h"

namespace {

struct TableKind {
  const ACHAR* name;
  AcDbObjectId (AcDbDatabase::*table)() const;
};

const TableKind kTables[] = {
    {L"LAYER", &AcDbDatabase::layerTableId},     {L"LTYPE", &AcDbDatabase::linetypeTableId},
    {L"STYLE", &AcDbDatabase::textStyleTableId}, {L"DIMSTYLE", &AcDbDatabase::dimStyleTableId},
    {L"BLOCK", &AcDbDatabase::blockTableId},     {L"APPID", &AcDbDatabase::regAppTableId},
    {L"UCS", &AcDbDatabase::UCSTableId},         {L"VIEW", &AcDbDatabase::viewTableId},
    {L"VPORT", &AcDbDatabase::viewportTableId},
};

// Returns null for a null or unknown name, which the callers turn into their own failure result.
const TableKind* kindOf(const ACHAR* name) {
  for (const TableKind& k : kTables)
    if (name && kvdb::sameName(k.name, name)) return &k;
  return nullptr;
}

// Where acdbTblNext stands, per database and table.
std::map<std::pair<const AcDbDatabase*, std::wstring>, int>& cursors() {
  static std::map<std::pair<const AcDbDatabase*, std::wstring>, int> all;
  return all;
}

bool listed(AcDbObjectId id, const TableKind& kind) {
  if (id.isErased()) return false;
  // The layouts' blocks are not listed as blocks.
  if (wcscmp(kind.name, L"BLOCK") == 0) {
    const AcString name = kvdb::recordName(id);
    return !kvdb::sameName(name, ACDB_MODEL_SPACE) && !kvdb::sameName(name, ACDB_PAPER_SPACE);
  }
  return true;
}

struct ListBuilder {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  resbuf* add(int code) {
    resbuf* rb = acutNewRb(code);
    if (tail)
      tail->rbnext = rb;
    else
      head = rb;
    tail = rb;
    return rb;
  }
  void text(int code, const ACHAR* value) {
    resbuf* rb = add(code);
    // Any string the new buffer already has is released before it is replaced. The copy takes n +
    // 1 characters to include the terminator: 6 for LAYER.
    if (rb->resval.rstring) free(rb->resval.rstring);
    const size_t n = wcslen(value ? value : L"");
    rb->resval.rstring = static_cast<ACHAR*>(malloc((n + 1) * sizeof(ACHAR)));
    wmemcpy(rb->resval.rstring, value ? value : L"", n + 1);
  }
  void shortValue(int code, int value) { add(code)->resval.rint = static_cast<short>(value); }
  void real(int code, double value) { add(code)->resval.rreal = value; }
  void point(int code, const AcGePoint3d& p) {
    resbuf* rb = add(code);
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
  }
  void name(int code, AcDbObjectId id) {
    resbuf* rb = add(code);
    rb->resval.rlname[0] = id.asOldId();
    rb->resval.rlname[1] = 0;
  }
};

// The caller owns the list and has to release it. The record is closed before the list is
// returned.
resbuf* recordList(AcDbObjectId id, const TableKind& kind) {
  AcDbSymbolTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  ListBuilder list;
  list.name(-1, id);
  list.text(0, kind.name);
  list.text(2, rec->name());
  // The record's fields, as its field table has them (the same groups as in a file).
  kvdb::GroupList groups;
  if (const kvdb::FieldTableBase* fields = kvdb::fieldTableFor(rec->isA()))
    fields->getGroups(rec, groups, false);
  for (const kvdb::DxfGroup& g : groups) {
    // The name was already added above, so a second 2 would repeat it; subclass markers are left
    // out too.
    if (g.code == AcDb::kDxfSubclass || g.code == 2) continue;
    resbuf* rb = kvdb::groupToResbuf(g);
    if (!rb) continue;
    if (list.tail)
      list.tail->rbnext = rb;
    else
      list.head = rb;
    list.tail = rb;
  }
  if (auto* block = AcDbBlockTableRecord::cast(rec)) {
    // The -2 group names the first entity that is not erased; a block without one has no -2.
    const AcDbObjectIdArray& ids = block->entityIds();
    for (int i = 0; i < ids.length(); ++i)
      if (!ids[i].isErased()) {
        list.name(-2, ids[i]);
        break;
      }
  }
  rec->close();
  return list.head;
}

}  // namespace

resbuf* acdbTblNext(const ACHAR* tblname, int rewind) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const TableKind* kind = kindOf(tblname);
  if (!db || !kind) return nullptr;
  const auto* table = AcDbSymbolTable::cast(kvdb::peek((db->*kind->table)()));
  if (!table) return nullptr;
  // The key is the name from kTables, not the caller's spelling. The reference lets the increments
  // below persist between calls.
  int& cursor = cursors()[{db, kind->name}];
  if (rewind) cursor = 0;
  const AcDbObjectIdArray& ids = table->recordIds();
  while (cursor < ids.length() && !listed(ids[cursor], *kind)) ++cursor;
  if (cursor >= ids.length()) return nullptr;
  // The position moves past the record it returns. At the end it stays there, and further calls
  // give null until a rewind or until records are added.
  return recordList(ids[cursor++], *kind);
}

resbuf* acdbTblSearch(const ACHAR* tblname, const ACHAR* sym, int setnext) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const TableKind* kind = kindOf(tblname);
  if (!db || !kind || !sym) return nullptr;
  const AcDbObjectId id = kvdb::findRecord((db->*kind->table)(), sym);
  if (id.isNull() || !listed(id, *kind)) return nullptr;
  if (setnext) {
    const auto* table = AcDbSymbolTable::cast(kvdb::peek((db->*kind->table)()));
    const AcDbObjectIdArray& ids = table->recordIds();
    // A record found at index 4 sets the position to 5, so the next acdbTblNext continues after
    // it.
    for (int i = 0; i < ids.length(); ++i)
      if (ids[i] == id) cursors()[{db, kind->name}] = i + 1;
  }
  return recordList(id, *kind);
}

// Does not apply listed(), so the layouts' blocks are not turned away here as they are in
// acdbTblSearch.
int acdbTblObjName(const ACHAR* tblname, const ACHAR* sym, ads_name result) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const TableKind* kind = kindOf(tblname);
  if (!db || !kind || !sym || !result) return RTERROR;
  const AcDbObjectId id = kvdb::findRecord((db->*kind->table)(), sym);
  if (id.isNull()) return RTERROR;
  // The same entity name the entity-list functions use.
  result[0] = id.asOldId();
  result[1] = 0;
  return RTNORM;
}
