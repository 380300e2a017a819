// DXF writing, the TABLES section: every symbol table and its records.
#include "DxfWriter.h"

#include <algorithm>

namespace kvdxf {

// Writes the TABLES section, one table after another in a fixed order, with the block records
// last. Each goes through table, which gathers the records, writes the table's head and hands
// every record to record. Blocks made for dimensions (m_dimBlocks) and layouts made for spaces
// (m_madeLayouts) are woven into the block records, so both maps must be filled beforehand.
void Writer::tables(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "TABLES");
  table(w, L"VPORT", m_d.viewportTable);
  table(w, L"LTYPE", m_d.linetypeTable);
  table(w, L"LAYER", m_d.layerTable);
  table(w, L"STYLE", m_d.textStyleTable);
  table(w, L"VIEW", m_d.viewTable);
  table(w, L"UCS", m_d.ucsTable);
  table(w, L"APPID", m_d.regAppTable);
  table(w, L"DIMSTYLE", m_d.dimStyleTable);
  table(w, L"BLOCK_RECORD", m_d.blockTable);
  w.put(0, "ENDSEC");
}

// An id that gives no symbol table writes nothing at all, not even an empty TABLE.
void Writer::table(TagWriter& w, const ACHAR* name, AcDbObjectId tableId) {
  const auto* tableObject = AcDbSymbolTable::cast(object(tableId));
  if (!tableObject) return;
  FilingHold hold(tableId);
  std::vector<const AcDbSymbolTableRecord*> records;
  const AcDbObjectIdArray& ids = tableObject->recordIds();
  // Gathered before anything is written because the count precedes the records; ids that give no
  // record are left out of both.
  for (int i = 0; i < ids.length(); ++i)
    if (const auto* rec = AcDbSymbolTableRecord::cast(object(ids[i]))) records.push_back(rec);
  w.put(0, "TABLE");
  w.text(2, name);
  putPrefix(w, tableObject);
  w.handle(330, 0);
  w.put(100, "AcDbSymbolTable");
  const bool blockTable = wcscmp(name, L"BLOCK_RECORD") == 0;
  // The count is a 16-bit group that readers only take as a hint: a larger table says the
  // most it can.
  auto count = [](size_t n) { return static_cast<long long>(std::min<size_t>(n, 32767)); };
  // The blocks made for dimensions count too: 40 records and 3 such blocks give 43, while 40000
  // records give 32767 and are still all written.
  w.integer(70, count(records.size() + (blockTable ? m_dimBlocks.size() : 0)));
  if (wcscmp(name, L"DIMSTYLE") == 0) {
    w.put(100, "AcDbDimStyleTable");
    w.integer(71, count(records.size()));
  }
  for (const AcDbSymbolTableRecord* rec : records) {
    FilingHold recordHold(rec->objectId());
    record(w, wcscmp(name, L"BLOCK_RECORD") == 0 ? L"BLOCK_RECORD" : name, tableId, rec);
  }
  if (blockTable) {
    // These blocks have no record among those gathered, so the groups that record would give are
    // written by hand, with the handle set aside in block.record and no layout.
    for (const auto& [dim, block] : m_dimBlocks) {
      w.put(0, "BLOCK_RECORD");
      w.handle(5, block.record);
      w.handle(330, handleOf(tableId));
      w.put(100, "AcDbSymbolTableRecord");
      w.put(100, "AcDbBlockTableRecord");
      w.text(2, blockName(block.name.c_str()));
      w.handle(340, 0);
      w.integer(70, 0);
      w.integer(280, 1);
      w.integer(281, 0);
    }
  }
  w.put(0, "ENDTAB");
}

void Writer::record(TagWriter& w, const ACHAR* type, AcDbObjectId tableId,
                    const AcDbSymbolTableRecord* rec) {
  w.text(0, type);
  putPrefix(w, rec);
  w.handle(330, handleOf(tableId));
  w.put(100, "AcDbSymbolTableRecord");
  if (const auto* r = AcDbBlockTableRecord::cast(rec)) {
    w.put(100, "AcDbBlockTableRecord");
    w.text(2, blockName(r->name()));
    // The block's own layout wins; failing that, the handle of the one made for it, and 0 for a
    // block with neither.
    std::uint64_t layout = handleOf(r->getLayoutId());
    if (!layout) {
      auto it = m_madeLayouts.find(r->objectId());
      if (it != m_madeLayouts.end()) layout = it->second;
    }
    w.handle(340, layout);
    w.integer(70, 0);
    w.integer(280, 1);
    w.integer(281, 0);
  } else {
    // Every other record as its class's field table has it, angles in degrees.
    GroupList groups;
    // Without a field table the groups stay empty, and the record keeps just its common part and
    // extended data.
    if (const FieldTableBase* fields = fieldTableFor(rec->isA()))
      fields->getGroups(rec, groups, false);
    putGroups(w, groups, type, false, true);
  }
  // A layer's transparency, among others, is extended data of the record.
  putXData(w, rec);
}

}  // namespace kvdxf
