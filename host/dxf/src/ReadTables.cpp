// DXF reading, the TABLES section: the symbol tables and their records, and the records
// the drawing names but its tables lack.
#include "DxfReader.h"
#include "db/MemoryDwgFiler.h"

namespace kvdxf {

// Turns each TABLE into a symbol table kept in a loader slot and its records into table records
// appended to it. tables() drives the work: it finds the type by the table's name, makes the table
// if its slot is empty and hands each record to tableRecord, which names, binds, fills and
// registers it in m_names. What may point forward is queued: layer linetypes and early extended
// data are settled at the end of tables(), dimension style names in resolveDimStyleNames.
// ensureRecord makes a missing record on demand, using the same slots and the same name map.
DatabaseLoader::Slot Reader::tableSlot(TableType type) {
  using S = DatabaseLoader::Slot;
  switch (type) {
    case TableType::kVport:
      return S::kViewportTable;
    case TableType::kLtype:
      return S::kLinetypeTable;
    case TableType::kLayer:
      return S::kLayerTable;
    case TableType::kStyle:
      return S::kTextStyleTable;
    case TableType::kView:
      return S::kViewTable;
    case TableType::kUcs:
      return S::kUcsTable;
    case TableType::kAppid:
      return S::kRegAppTable;
    case TableType::kDimstyle:
      return S::kDimStyleTable;
    case TableType::kBlockRecord:
      return S::kBlockTable;
  }
  return S::kBlockTable;
}

// The result goes into the slot tableSlot gives for the same type, so a new table type needs a
// case there, here and in newRecord.
AcDbSymbolTable* newTable(TableType type) {
  switch (type) {
    case TableType::kVport:
      return new AcDbViewportTable;
    case TableType::kLtype:
      return new AcDbLinetypeTable;
    case TableType::kLayer:
      return new AcDbLayerTable;
    case TableType::kStyle:
      return new AcDbTextStyleTable;
    case TableType::kView:
      return new AcDbViewTable;
    case TableType::kUcs:
      return new AcDbUCSTable;
    case TableType::kAppid:
      return new AcDbRegAppTable;
    case TableType::kDimstyle:
      return new AcDbDimStyleTable;
    case TableType::kBlockRecord:
      return new AcDbBlockTable;
  }
  return nullptr;
}

// The record comes back without a name and outside the database. Until it is added or bound the
// caller owns it, which is why both callers delete it when its name is refused.
AcDbSymbolTableRecord* newRecord(TableType type) {
  switch (type) {
    case TableType::kVport:
      return new AcDbViewportTableRecord;
    case TableType::kLtype:
      return new AcDbLinetypeTableRecord;
    case TableType::kLayer:
      return new AcDbLayerTableRecord;
    case TableType::kStyle:
      return new AcDbTextStyleTableRecord;
    case TableType::kView:
      return new AcDbViewTableRecord;
    case TableType::kUcs:
      return new AcDbUCSTableRecord;
    case TableType::kAppid:
      return new AcDbRegAppTableRecord;
    case TableType::kDimstyle:
      return new AcDbDimStyleTableRecord;
    case TableType::kBlockRecord:
      return new AcDbBlockTableRecord;
  }
  return nullptr;
}

// Makes the table only while its slot is empty, so a record can be asked for before its TABLE is
// read or when the file has none. tables() later finds the slot filled and adds to that same
// table.
AcDbObjectId Reader::ensureTable(TableType type) {
  const DatabaseLoader::Slot slot = tableSlot(type);
  if (m_load.slot(slot).isNull()) m_load.setSlot(slot, addNew(newTable(type)));
  return m_load.slot(slot);
}

// The name is looked up only if the table exists; otherwise the other overload makes the table and
// the record together.
AcDbObjectId Reader::ensureRecord(TableType type, const std::wstring& name, std::uint32_t line,
                                  bool report) {
  if (!m_load.slot(tableSlot(type)).isNull())
    if (const AcDbObjectId id = findName(type, name); !id.isNull()) return id;
  return ensureRecord(type, name.c_str(), line, report);
}

// Finds the record or makes it, so repeated calls with one name give one record. The line is used
// for messages alone, and callers with no line in the file to point at pass 0.
AcDbObjectId Reader::ensureRecord(TableType type, const ACHAR* name, std::uint32_t line,
                                  bool report) {
  const AcDbObjectId table = ensureTable(type);
  AcDbObjectId id = findName(type, name);
  if (!id.isNull()) return id;
  AcDbSymbolTableRecord* rec = newRecord(type);
  if (rec->setName(name) != Acad::eOk && !keepOddName(rec, name, line)) {
    // The record is freed first because fail does not come back here; the code below would
    // otherwise go on with a deleted record.
    delete rec;
    fail(line, L"'" + shown(name) + L"' is not a valid name");
  }
  // A new layer gets its linetype at once, which may make Continuous and even the linetype table
  // through this same method. The inner call asks for a linetype, not a layer, so the recursion
  // stops after one level.
  if (auto* layer = AcDbLayerTableRecord::cast(rec))
    layer->setLinetypeObjectId(ensureRecord(TableType::kLtype, L"Continuous", 0, false));
  id = addNew(rec);
  m_load.setOwner(rec, table);
  m_load.appendRecord(table, id);
  m_names[static_cast<int>(type)][lower(name)] = id;
  // A space made here on demand must fill its slot just as one read from the file does in
  // tableRecord.
  if (type == TableType::kBlockRecord) {
    if (sameName(name, ACDB_MODEL_SPACE)) m_load.setSlot(DatabaseLoader::Slot::kModelSpace, id);
    if (sameName(name, ACDB_PAPER_SPACE)) m_load.setSlot(DatabaseLoader::Slot::kPaperSpace, id);
  }
  // The records every drawing has are made without a word.
  const bool standard = sameName(name, L"0") || sameName(name, L"Standard");
  if (report && !standard) {
    // Any type other than layer and text style is worded as a dimension style, so another type
    // that is to be reported needs its own word here.
    const ACHAR* kind = type == TableType::kLayer   ? L"layer"
                        : type == TableType::kStyle ? L"text style"
                                                    : L"dimension style";
    repair(line,
           std::wstring(L"the ") + kind + L" '" + shown(name) + L"' was not defined; it is now");
  }
  return id;
}

// Reads one record into its table. Name checks come before bind, while a refused record can still
// simply be deleted; filling, ownership, the append and the entry in m_names need the id that bind
// gives.
void Reader::tableRecord(const Record& rec, TableType type, AcDbObjectId tableId) {
  Parsed parsed = parse(rec, type == TableType::kDimstyle);
  if (type == TableType::kLtype) checkCount(parsed, 73, 49, L"dashes");
  std::wstring name;
  // With several groups 2 the last one counts.
  for (const Group& g : parsed.groups)
    if (g.g.code == 2) name = g.g.text;
  if (name.empty()) fail(rec.line, L"a " + rec.type + L" record without its name (group 2)");
  if (!findName(type, name).isNull())
    fail(rec.line, L"a second " + rec.type + L" named '" + shown(name) + L"'");
  AcDbSymbolTableRecord* r = newRecord(type);
  if (r->setName(name.c_str()) != Acad::eOk && !keepOddName(r, name, rec.line)) {
    delete r;
    fail(rec.line, L"'" + shown(name) + L"' is not a valid " + rec.type + L" name");
  }
  bind(r, parsed, rec);
  // Text styles and blocks named here may not be read yet, so each reference is kept with its
  // group code and line for resolveDimStyleNames.
  for (const Group& g : parsed.names)
    m_dimStyleNames.push_back({r->objectId(), g.g.code, g.g.text, g.line});
  {
    // The record's groups through its class's field table, angles taken in radians. A
    // layer's linetype waits for the end of the tables (the LTYPE table may come later).
    GroupList groups;
    groups.reserve(parsed.groups.size());
    for (const Group& gr : parsed.groups) {
      if (type == TableType::kLayer && gr.g.code == 6) {
        // An empty linetype name becomes Continuous here, which resolveLayerLinetypes can make
        // without a message if the table lacks it.
        m_layerLinetypes.push_back(
            {r->objectId(), gr.g.text.empty() ? L"Continuous" : gr.g.text, gr.line});
        continue;
      }
      groups.push_back(gr.g);
      // Only the copy handed to the field table gets radians; the group in parsed keeps its value
      // as read. The kind is checked because codes 50 to 58 need not hold a real number.
      if (gr.g.code >= 50 && gr.g.code <= 58 && gr.g.kind() == DxfValueKind::kDouble)
        groups.back().real = gr.radians;
    }
    if (const FieldTableBase* fields = fieldTableFor(r->isA())) {
      FilingHold hold(r->objectId(), true);
      const Acad::ErrorStatus es = fields->setGroups(r, groups, false);
      if (es != Acad::eOk)
        fail(rec.line, L"the " + rec.type + L" record '" + shown(name) +
                           L"' cannot be read (status " + std::to_wstring(static_cast<int>(es)) +
                           L")");
    }
  }
  finishObject(r, parsed, rec);
  m_load.setOwner(r, tableId);
  m_load.appendRecord(tableId, r->objectId());
  // The key is put in lower case here and in ensureRecord; both must fold names alike, or one name
  // could be entered twice.
  m_names[static_cast<int>(type)][lower(name.c_str())] = r->objectId();
  // Extended data names registered applications, so a record read before the APPID table waits
  // until tables() ends. APPID records themselves do not wait. Moving parsed is possible because
  // nothing below reads it again.
  if (!parsed.xdata.empty() && type != TableType::kAppid && !m_seenTables.count(TableType::kAppid))
    m_pendingXData.push_back({r->objectId(), std::move(parsed), rec});
  else
    setXData(r, parsed, rec);
  if (type == TableType::kBlockRecord) {
    if (sameName(name.c_str(), ACDB_MODEL_SPACE))
      m_load.setSlot(DatabaseLoader::Slot::kModelSpace, r->objectId());
    if (sameName(name.c_str(), ACDB_PAPER_SPACE))
      m_load.setSlot(DatabaseLoader::Slot::kPaperSpace, r->objectId());
  }
}

// One pass of the outer loop takes a TABLE up to and including its ENDTAB. The section's ENDSEC is
// left as the current tag for the caller.
void Reader::tables() {
  while (more() && !atZero("ENDSEC")) {
    checkOpen(L"TABLES");
    if (cur().code != 0)
      fail(cur().line, L"group " + std::to_wstring(cur().code) + L" outside a table");
    if (!atZero("TABLE"))
      fail(cur().line, L"'" + widen(trimmed(cur().value)) + L"' where a TABLE belongs");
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
      // The insert both refuses a repeated table and marks this one as seen before its records are
      // read, which tableRecord relies on for APPID.
      if (!m_seenTables.insert(info->type).second) fail(head.line, L"a second " + name + L" table");
      // The slot can already be filled by ensureTable. The header's groups are then not bound to
      // anything, and the records join the existing table.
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
        // Reading ENDTAB as a record moves past it, so the outer loop starts at the next marker.
        record();
        break;
      }
      // Without this check a missing ENDTAB would let the markers of the next table or section be
      // taken for records of this one.
      if (atZero("ENDSEC") || atZero("EOF") || atZero("SECTION") || atZero("TABLE"))
        fail(cur().line, L"the table " + name + L" is not closed (ENDTAB missing)");
      Record rec = record();
      if (!info) continue;  // a table the host does not keep
      const bool matches = rec.type == name;
      if (!matches) fail(rec.line, L"a " + rec.type + L" record in the " + name + L" table");
      tableRecord(rec, info->type, tableId);
    }
  }
  // Both queues can be worked off now that the linetypes and applications of all tables are in.
  // Extended data whose object is not resident is dropped with the queue.
  resolveLayerLinetypes();
  for (PendingXData& pending : m_pendingXData)
    if (AcDbObject* object = residentObject(pending.object))
      setXData(object, pending.parsed, pending.rec);
  m_pendingXData.clear();
}

// A name other programs allow but the platform refuses when typed ('?', '<' ...): kept as
// the file has it, said once. Names with control characters or too long stay refused.
bool Reader::keepOddName(AcDbSymbolTableRecord* record, const std::wstring& name,
                         std::uint32_t line) {
  // Reached only after setName has refused the name. 'A?B' goes on from here; an empty name, one
  // of 256 characters or one holding a tab returns false, and the callers then fail.
  if (name.empty() || name.size() > 255 ||
      std::any_of(name.begin(), name.end(), [](wchar_t c) { return c < 32; }))
    return false;
  // The record's own fields as a drawing file gives them, which takes any name.
  MemoryDwgFiler filer;
  // These writes must keep the order and types in which dwgInFields reads them back. Owner,
  // extension dictionary and flags are the record's own present values, so the name is the only
  // thing meant to change.
  filer.writeSoftPointerId(AcDbSoftPointerId(record->ownerId()));
  filer.writeHardOwnershipId(AcDbHardOwnershipId(record->extensionDictionary()));
  filer.writeInt32(0);
  filer.writeString(name.c_str());
  filer.writeInt16(record->flagBits());
  // Reading has to start again at the first field written.
  filer.rewind();
  // The qualified call bypasses the override of the derived class, whose further fields are not in
  // the filer. Comparing the name afterwards makes sure it was taken over unchanged.
  if (record->AcDbSymbolTableRecord::dwgInFields(&filer) != Acad::eOk || name != record->name())
    return false;
  // The flag belongs to the reader, so one message covers all odd names of the file.
  if (!m_saidOddName)
    repair(line,
           L"the name '" + shown(name) +
               L"' holds characters that cannot be typed; it is kept as read (and any others)");
  m_saidOddName = true;
  return true;
}

// A DIMSTYLE's text style (340) and arrow blocks (341-344) given by name: the record of
// that name, or no reference when there is none.
void Reader::resolveDimStyleNames() {
  for (const NamedReference& ref : m_dimStyleNames) {
    const bool style = ref.code == 340;
    // Group 340 is looked up among the text styles and the other codes among the blocks; an empty
    // name is not looked up at all.
    const AcDbObjectId target =
        ref.name.empty() ? AcDbObjectId()
                         : findName(style ? TableType::kStyle : TableType::kBlockRecord, ref.name);
    if (target.isNull()) {
      repair(ref.line,
             ref.name.empty()
                 ? L"an empty reference (group " + std::to_wstring(ref.code) +
                       L") of the dimension style; it is left out"
                 : std::wstring(L"the ") + (style ? L"text style" : L"block") + L" '" +
                       shown(ref.name) + L"' of the dimension style (group " +
                       std::to_wstring(ref.code) + L") is not defined; the reference is left out",
             true);
      continue;
    }
    // A style that is not resident, or is no dimension style, is passed over without a message.
    auto* dimStyle = AcDbDimStyleTableRecord::cast(residentObject(ref.style));
    if (!dimStyle) continue;
    FilingHold hold(ref.style, true);
    switch (ref.code) {
      case 340:
        dimStyle->setDimtxsty(target);
        break;
      case 341:
        dimStyle->setDimldrblk(target);
        break;
      case 342:
        dimStyle->setDimblk(target);
        break;
      case 343:
        dimStyle->setDimblk1(target);
        break;
      // Group 344 lands here, as would any code outside 340 to 343.
      default:
        dimStyle->setDimblk2(target);
        break;
    }
  }
  m_dimStyleNames.clear();
}

// Works in two rounds: first the layers whose linetype name was queued, then the layers in the
// table that still have none. Clearing the queue between them keeps a later call from applying the
// names again.
void Reader::resolveLayerLinetypes() {
  for (const LayerLinetype& l : m_layerLinetypes) {
    auto* layer = AcDbLayerTableRecord::cast(residentObject(l.layer));
    if (!layer) continue;
    AcDbObjectId lt = findName(TableType::kLtype, l.linetype);
    if (lt.isNull()) {
      // The standard ones every drawing has are made without a word.
      if (!sameName(l.linetype.c_str(), L"Continuous"))
        repair(l.line, L"the linetype '" + shown(l.linetype) +
                           L"' of the layer is not in the LTYPE table; the layer takes Continuous");
      // An existing Continuous is reused, so all layers that fall back share one record.
      lt = ensureRecord(TableType::kLtype, L"Continuous", 0, false);
    }
    FilingHold hold(l.layer, true);
    layer->setLinetypeObjectId(lt);
  }
  m_layerLinetypes.clear();
  // Layers that named none.
  const auto* table =
      AcDbSymbolTable::cast(residentObject(m_load.slot(DatabaseLoader::Slot::kLayerTable)));
  if (!table) return;
  // The loop may add to the linetype table but not to the layer table, so the list it walks stays
  // the same length.
  const AcDbObjectIdArray& ids = table->recordIds();
  for (int i = 0; i < ids.length(); ++i) {
    auto* layer = AcDbLayerTableRecord::cast(residentObject(ids[i]));
    // Layers settled above, and those ensureRecord made with a linetype, are left as they are.
    if (!layer || !layer->linetypeObjectId().isNull()) continue;
    const AcDbObjectId continuous = ensureRecord(TableType::kLtype, L"Continuous", 0, false);
    FilingHold hold(ids[i], true);
    layer->setLinetypeObjectId(continuous);
  }
}

}  // namespace kvdxf
