// DXF reading, the TABLES section: the symbol tables and their records, and the records
// the drawing names but its tables lack.
#include "DxfReader.h"

namespace kvdxf {

DatabaseLoader::Slot Reader::tableSlot(TableType type) {
  using S = DatabaseLoader::Slot;
  switch (type) {
    case TableType::kVport: return S::kViewportTable;
    case TableType::kLtype: return S::kLinetypeTable;
    case TableType::kLayer: return S::kLayerTable;
    case TableType::kStyle: return S::kTextStyleTable;
    case TableType::kView: return S::kViewTable;
    case TableType::kUcs: return S::kUcsTable;
    case TableType::kAppid: return S::kRegAppTable;
    case TableType::kDimstyle: return S::kDimStyleTable;
    case TableType::kBlockRecord: return S::kBlockTable;
  }
  return S::kBlockTable;
}

AcDbSymbolTable* newTable(TableType type) {
  switch (type) {
    case TableType::kVport: return new AcDbViewportTable;
    case TableType::kLtype: return new AcDbLinetypeTable;
    case TableType::kLayer: return new AcDbLayerTable;
    case TableType::kStyle: return new AcDbTextStyleTable;
    case TableType::kView: return new AcDbViewTable;
    case TableType::kUcs: return new AcDbUCSTable;
    case TableType::kAppid: return new AcDbRegAppTable;
    case TableType::kDimstyle: return new AcDbDimStyleTable;
    case TableType::kBlockRecord: return new AcDbBlockTable;
  }
  return nullptr;
}

AcDbSymbolTableRecord* newRecord(TableType type) {
  switch (type) {
    case TableType::kVport: return new AcDbViewportTableRecord;
    case TableType::kLtype: return new AcDbLinetypeTableRecord;
    case TableType::kLayer: return new AcDbLayerTableRecord;
    case TableType::kStyle: return new AcDbTextStyleTableRecord;
    case TableType::kView: return new AcDbViewTableRecord;
    case TableType::kUcs: return new AcDbUCSTableRecord;
    case TableType::kAppid: return new AcDbRegAppTableRecord;
    case TableType::kDimstyle: return new AcDbDimStyleTableRecord;
    case TableType::kBlockRecord: return new AcDbBlockTableRecord;
  }
  return nullptr;
}

AcDbObjectId Reader::ensureTable(TableType type) {
  const DatabaseLoader::Slot slot = tableSlot(type);
  if (m_load.slot(slot).isNull()) m_load.setSlot(slot, addNew(newTable(type)));
  return m_load.slot(slot);
}

AcDbObjectId Reader::ensureRecord(TableType type, const ACHAR* name, std::uint32_t line, bool report) {
  const AcDbObjectId table = ensureTable(type);
  AcDbObjectId id = findName(type, name);
  if (!id.isNull()) return id;
  AcDbSymbolTableRecord* rec = newRecord(type);
  if (rec->setName(name) != Acad::eOk) {
    delete rec;
    fail(line, L"'" + std::wstring(name) + L"' is not a valid name");
  }
  if (auto* layer = AcDbLayerTableRecord::cast(rec)) layer->setLinetypeObjectId(ensureRecord(TableType::kLtype, L"Continuous", 0, false));
  id = addNew(rec);
  m_load.setOwner(rec, table);
  m_load.appendRecord(table, id);
  m_names[static_cast<int>(type)][lower(name)] = id;
  if (type == TableType::kBlockRecord) {
    if (sameName(name, ACDB_MODEL_SPACE)) m_load.setSlot(DatabaseLoader::Slot::kModelSpace, id);
    if (sameName(name, ACDB_PAPER_SPACE)) m_load.setSlot(DatabaseLoader::Slot::kPaperSpace, id);
  }
  // The records every drawing has are made without a word.
  const bool standard = sameName(name, L"0") || sameName(name, L"Standard");
  if (report && !standard) {
    const ACHAR* kind = type == TableType::kLayer ? L"layer" : type == TableType::kStyle ? L"text style" : L"dimension style";
    repair(line, std::wstring(L"the ") + kind + L" '" + name + L"' was not defined; it is now");
  }
  return id;
}

void Reader::tableRecord(const Record& rec, TableType type, AcDbObjectId tableId) {
  Parsed parsed = parse(rec, type == TableType::kDimstyle);
  if (type == TableType::kLtype) checkCount(parsed, 73, 49, L"dashes");
  std::wstring name;
  for (const Group& g : parsed.groups)
    if (g.g.code == 2) name = g.g.text;
  if (name.empty()) fail(rec.line, L"a " + rec.type + L" record without its name (group 2)");
  // Dimension graphics blocks: the host draws its dimensions itself.
  if (type == TableType::kBlockRecord && isDimensionBlock(name)) return;
  if (!findName(type, name).isNull()) fail(rec.line, L"a second " + rec.type + L" named '" + name + L"'");
  AcDbSymbolTableRecord* r = newRecord(type);
  if (r->setName(name.c_str()) != Acad::eOk) {
    delete r;
    fail(rec.line, L"'" + name + L"' is not a valid " + rec.type + L" name");
  }
  bind(r, parsed, rec);
  {
    FilingHold hold(r->objectId(), true);
  const double toRadians = M_PI / 180.0;
  Adesk::Int16 flags = 0;
  std::vector<double> dashes;
  for (const Group& gr : parsed.groups) {
    const DxfGroup& g = gr.g;
    if (g.code == 70) flags = static_cast<Adesk::Int16>(g.integer);
    if (auto* layer = AcDbLayerTableRecord::cast(r)) {
      if (g.code == 62) {
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(g.integer < 0 ? -g.integer : g.integer));
        layer->setColor(color);
        layer->setIsOff(g.integer < 0);
      } else if (g.code == 6) {
        // The LTYPE table may come after this one: resolved at the end of the tables.
        m_layerLinetypes.push_back({r->objectId(), g.text.empty() ? L"Continuous" : g.text, gr.line});
      } else if (g.code == 290) {
        layer->setIsPlottable(g.integer != 0);
      } else if (g.code == 370) {
        layer->setLineWeight(static_cast<AcDb::LineWeight>(g.integer));
      }
    } else if (auto* lt = AcDbLinetypeTableRecord::cast(r)) {
      if (g.code == 3) lt->setComments(g.text.c_str());
      else if (g.code == 40) lt->setPatternLength(g.real);
      else if (g.code == 49) dashes.push_back(g.real);
    } else if (auto* style = AcDbTextStyleTableRecord::cast(r)) {
      if (g.code == 40) style->setTextSize(g.real);
      else if (g.code == 41) style->setXScale(g.real);
      else if (g.code == 50) style->setObliquingAngle(g.real * toRadians);
      else if (g.code == 71) style->setTextGenerationFlags(static_cast<Adesk::UInt8>(g.integer));
      else if (g.code == 42) style->setPriorSize(g.real);
      else if (g.code == 3) style->setFileName(g.text.c_str());
      else if (g.code == 4) style->setBigFontFileName(g.text.c_str());
    } else if (auto* dim = AcDbDimStyleTableRecord::cast(r)) {
      if (g.code == 3) dim->setDimpost(g.text.c_str());
      auto take = [&](auto& setter, auto sample) {
        using V = std::decay_t<decltype(sample)>;
        if constexpr (std::is_same_v<V, double>) setter(g.real);
        else if constexpr (std::is_same_v<V, bool>) setter(g.integer != 0);
        else if constexpr (std::is_same_v<V, int>) setter(static_cast<int>(g.integer));
        else if constexpr (std::is_same_v<V, AcDb::LineWeight>) setter(static_cast<AcDb::LineWeight>(g.integer));
        else if constexpr (std::is_same_v<V, AcCmColor>) {
          AcCmColor c;
          c.setColorIndex(static_cast<Adesk::UInt16>(g.integer));
          setter(c);
        } else if constexpr (std::is_same_v<V, AcDbObjectId>) {
          setter(g.id);
        }
      };
#define KVDB_DIMVAR_TAKE(TYPE, NAME, SETTER, INIT)                                  \
  if (g.code == dimVarCode(L## #NAME) && g.code != 0) {                        \
    auto setter = [&](const TYPE& v) { dim->SETTER(v); };                           \
    take(setter, TYPE(INIT));                                                       \
  }
      KVDB_DIMVARS(KVDB_DIMVAR_TAKE)
#undef KVDB_DIMVAR_TAKE
    } else if (auto* block = AcDbBlockTableRecord::cast(r)) {
      if (g.code == 340 && !g.id.isNull()) block->setLayoutId(g.id);
    } else if (auto* ucs = AcDbUCSTableRecord::cast(r)) {
      if (g.code == 10) ucs->setOrigin(g.point);
      else if (g.code == 11) ucs->setXAxis(g.point.asVector());
      else if (g.code == 12) ucs->setYAxis(g.point.asVector());
    } else if (auto* vp = AcDbViewportTableRecord::cast(r)) {
      if (g.code == 10) vp->setLowerLeftCorner(AcGePoint2d(g.point.x, g.point.y));
      else if (g.code == 11) vp->setUpperRightCorner(AcGePoint2d(g.point.x, g.point.y));
      else if (g.code == 12) vp->setCenterPoint(AcGePoint2d(g.point.x, g.point.y));
      else if (g.code == 16) vp->setViewDirection(g.point.asVector());
      else if (g.code == 17) vp->setTarget(g.point);
      else if (g.code == 40) vp->setHeight(g.real);
      else if (g.code == 41) vp->setWidth(g.real * vp->height());
      else if (g.code == 51) vp->setViewTwist(g.real * toRadians);
    } else if (auto* view = AcDbViewTableRecord::cast(r)) {
      if (g.code == 10) view->setCenterPoint(AcGePoint2d(g.point.x, g.point.y));
      else if (g.code == 11) view->setViewDirection(g.point.asVector());
      else if (g.code == 12) view->setTarget(g.point);
      else if (g.code == 40) view->setHeight(g.real);
      else if (g.code == 41) view->setWidth(g.real);
      else if (g.code == 50) view->setViewTwist(g.real * toRadians);
    }
  }
  if (auto* layer = AcDbLayerTableRecord::cast(r)) {
    layer->setIsFrozen((flags & 1) != 0);
    layer->setVPDFLT((flags & 2) != 0);
    layer->setIsLocked((flags & 4) != 0);
  } else if (auto* lt = AcDbLinetypeTableRecord::cast(r)) {
    lt->setNumDashes(static_cast<int>(dashes.size()));
    for (size_t i = 0; i < dashes.size(); ++i) lt->setDashLengthAt(static_cast<int>(i), dashes[i]);
  } else if (auto* style = AcDbTextStyleTableRecord::cast(r)) {
    style->setIsShapeFile((flags & 1) != 0);
    style->setIsVertical((flags & 4) != 0);
  }
  r->setFlagBits(static_cast<Adesk::Int16>(flags & ~7));
  }
  finishObject(r, parsed, rec);
  m_load.setOwner(r, tableId);
  m_load.appendRecord(tableId, r->objectId());
  m_names[static_cast<int>(type)][lower(name.c_str())] = r->objectId();
  setXData(r, parsed, rec);
  if (type == TableType::kBlockRecord) {
    if (sameName(name.c_str(), ACDB_MODEL_SPACE)) m_load.setSlot(DatabaseLoader::Slot::kModelSpace, r->objectId());
    if (sameName(name.c_str(), ACDB_PAPER_SPACE)) m_load.setSlot(DatabaseLoader::Slot::kPaperSpace, r->objectId());
  }
}

void Reader::tables() {
  while (more() && !atZero("ENDSEC")) {
    checkOpen(L"TABLES");
    if (cur().code != 0) fail(cur().line, L"group " + std::to_wstring(cur().code) + L" outside a table");
    if (!atZero("TABLE")) fail(cur().line, L"'" + widen(trimmed(cur().value)) + L"' where a TABLE belongs");
    Record head = record();
    Parsed p = parse(head);
    std::wstring name;
    for (const Group& g : p.groups)
      if (g.g.code == 2) name = upper(g.g.text);
    // R2000 and later files name the table before the first marker.
    for (size_t i = head.begin; i < head.end && name.empty(); ++i)
      if (tag(i).code == 2) name = upper(text(tag(i)));
    const TableInfo* info = nullptr;
    for (const TableInfo& t : kTableInfo)
      if (name == t.name) info = &t;
    AcDbObjectId tableId;
    if (info) {
      const DatabaseLoader::Slot slot = tableSlot(info->type);
      if (!m_seenTables.insert(info->type).second) fail(head.line, L"a second " + name + L" table");
      if (m_load.slot(slot).isNull()) {
        AcDbSymbolTable* table = newTable(info->type);
        bind(table, p, head);
        finishObject(table, p, head);
        m_load.setSlot(slot, table->objectId());
      }
      tableId = m_load.slot(slot);
    }
    while (true) {
      if (!more()) endOfSection(L"TABLES");
      if (atZero("ENDTAB")) {
        record();
        break;
      }
      if (atZero("ENDSEC") || atZero("EOF") || atZero("SECTION") || atZero("TABLE"))
        fail(cur().line, L"the table " + name + L" is not closed (ENDTAB missing)");
      Record rec = record();
      if (!info) continue;  // a table the host does not keep
      const bool matches = rec.type == name;
      if (!matches) fail(rec.line, L"a " + rec.type + L" record in the " + name + L" table");
      tableRecord(rec, info->type, tableId);
    }
  }
  resolveLayerLinetypes();
}

void Reader::resolveLayerLinetypes() {
  for (const LayerLinetype& l : m_layerLinetypes) {
    auto* layer = AcDbLayerTableRecord::cast(residentObject(l.layer));
    if (!layer) continue;
    AcDbObjectId lt = findName(TableType::kLtype, l.linetype);
    if (lt.isNull()) {
      // The standard ones every drawing has are made without a word.
      if (!sameName(l.linetype.c_str(), L"Continuous"))
        repair(l.line, L"the linetype '" + l.linetype + L"' of the layer is not in the LTYPE table; the layer takes Continuous");
      lt = ensureRecord(TableType::kLtype, L"Continuous", 0, false);
    }
    FilingHold hold(l.layer, true);
    layer->setLinetypeObjectId(lt);
  }
  m_layerLinetypes.clear();
  // Layers that named none.
  const auto* table = AcDbSymbolTable::cast(residentObject(m_load.slot(DatabaseLoader::Slot::kLayerTable)));
  if (!table) return;
  const AcDbObjectIdArray& ids = table->recordIds();
  for (int i = 0; i < ids.length(); ++i) {
    auto* layer = AcDbLayerTableRecord::cast(residentObject(ids[i]));
    if (!layer || !layer->linetypeObjectId().isNull()) continue;
    const AcDbObjectId continuous = ensureRecord(TableType::kLtype, L"Continuous", 0, false);
    FilingHold hold(ids[i], true);
    layer->setLinetypeObjectId(continuous);
  }
}

}  // namespace kvdxf
