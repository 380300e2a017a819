#include "db/TableLists.h"

#include "db/AcDbSymbolTable.h"
#include "src/DbInternal.h"

namespace {

struct TableKind {
  const ACHAR* name;
  AcDbObjectId (AcDbDatabase::*table)() const;
};

const TableKind kTables[] = {
    {L"LAYER", &AcDbDatabase::layerTableId},       {L"LTYPE", &AcDbDatabase::linetypeTableId},
    {L"STYLE", &AcDbDatabase::textStyleTableId},   {L"DIMSTYLE", &AcDbDatabase::dimStyleTableId},
    {L"BLOCK", &AcDbDatabase::blockTableId},       {L"APPID", &AcDbDatabase::regAppTableId},
    {L"UCS", &AcDbDatabase::UCSTableId},           {L"VIEW", &AcDbDatabase::viewTableId},
    {L"VPORT", &AcDbDatabase::viewportTableId},
};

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
    if (tail) tail->rbnext = rb;
    else head = rb;
    tail = rb;
    return rb;
  }
  void text(int code, const ACHAR* value) {
    resbuf* rb = add(code);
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

resbuf* recordList(AcDbObjectId id, const TableKind& kind) {
  AcDbSymbolTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  ListBuilder list;
  list.name(-1, id);
  list.text(0, kind.name);
  list.text(2, rec->name());
  int flags = rec->flagBits() & ~7;
  if (auto* layer = AcDbLayerTableRecord::cast(rec)) {
    flags |= (layer->isFrozen() ? 1 : 0) | (layer->VPDFLT() ? 2 : 0) | (layer->isLocked() ? 4 : 0);
    list.shortValue(70, flags);
    const int color = layer->color().colorIndex();
    list.shortValue(62, layer->isOff() ? -color : color);
    list.text(6, kvdb::recordName(layer->linetypeObjectId()));
  } else if (auto* style = AcDbTextStyleTableRecord::cast(rec)) {
    list.shortValue(70, flags | (style->isShapeFile() ? 1 : 0) | (style->isVertical() ? 4 : 0));
    list.real(40, style->textSize());
    list.real(41, style->xScale());
    list.real(50, style->obliquingAngle());
    list.shortValue(71, style->textGenerationFlags());
    list.real(42, style->priorSize());
    const ACHAR* font = nullptr;
    style->fileName(font);
    list.text(3, font);
    style->bigFontFileName(font);
    list.text(4, font);
  } else if (auto* ltype = AcDbLinetypeTableRecord::cast(rec)) {
    list.shortValue(70, flags);
    const ACHAR* text = nullptr;
    ltype->comments(text);
    list.text(3, text);
    list.shortValue(72, 65);
    list.shortValue(73, ltype->numDashes());
    list.real(40, ltype->patternLength());
    for (int i = 0; i < ltype->numDashes(); ++i) list.real(49, ltype->dashLengthAt(i));
  } else if (auto* block = AcDbBlockTableRecord::cast(rec)) {
    list.shortValue(70, flags | (block->hasAttributeDefinitions() ? 2 : 0));
    list.point(10, block->origin());
    const AcDbObjectIdArray& ids = block->entityIds();
    for (int i = 0; i < ids.length(); ++i)
      if (!ids[i].isErased()) {
        list.name(-2, ids[i]);
        break;
      }
  } else if (auto* dim = AcDbDimStyleTableRecord::cast(rec)) {
    list.shortValue(70, flags);
    list.text(3, dim->dimpost());
    list.real(40, dim->dimscale());
    list.real(41, dim->dimasz());
    list.real(140, dim->dimtxt());
    list.real(147, dim->dimgap());
    list.shortValue(178, dim->dimclrt().colorIndex());
    list.shortValue(271, dim->dimdec());
    list.shortValue(272, dim->dimtdec());
    list.name(340, dim->dimtxsty());
  } else if (auto* ucs = AcDbUCSTableRecord::cast(rec)) {
    list.shortValue(70, flags);
    list.point(10, ucs->origin());
    const AcGeVector3d x = ucs->xAxis(), y = ucs->yAxis();
    list.point(11, AcGePoint3d(x.x, x.y, x.z));
    list.point(12, AcGePoint3d(y.x, y.y, y.z));
  } else if (auto* view = AcDbAbstractViewTableRecord::cast(rec)) {
    list.shortValue(70, flags);
    list.real(40, view->height());
    list.real(41, view->width() / (view->height() != 0 ? view->height() : 1.0));
    const AcGePoint2d c = view->centerPoint();
    list.point(12, AcGePoint3d(c.x, c.y, 0));
    const AcGeVector3d d = view->viewDirection();
    list.point(16, AcGePoint3d(d.x, d.y, d.z));
    list.point(17, view->target());
  } else {
    list.shortValue(70, flags);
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
  int& cursor = cursors()[{db, kind->name}];
  if (rewind) cursor = 0;
  const AcDbObjectIdArray& ids = table->recordIds();
  while (cursor < ids.length() && !listed(ids[cursor], *kind)) ++cursor;
  if (cursor >= ids.length()) return nullptr;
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
    for (int i = 0; i < ids.length(); ++i)
      if (ids[i] == id) cursors()[{db, kind->name}] = i + 1;
  }
  return recordList(id, *kind);
}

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
