// DXF writing, the BLOCKS section: each block with its entities, and the dimensions' graphics.
#include "DxfWriter.h"

namespace kvdxf {

// Writes a BLOCK and ENDBLK pair for each record of the block table, then one for each dimension
// in m_dimBlocks, which must be filled beforehand. Calls put groups out in file order, so each has
// to stay behind its class marker. Contents come from entity() for ordinary blocks and from
// primitives() for dimensions.
void Writer::blocks(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "BLOCKS");
  const auto* table = AcDbBlockTable::cast(object(m_d.blockTable));
  const AcDbObjectIdArray& ids = table->recordIds();
  for (int i = 0; i < ids.length(); ++i) {
    const auto* block = AcDbBlockTableRecord::cast(object(ids[i]));
    if (!block) continue;
    FilingHold hold(ids[i]);
    const bool model = ids[i] == m_d.modelSpace;
    const bool paper = ids[i] == m_d.paperSpace;
    const std::uint64_t owner = handleOf(ids[i]);
    std::uint64_t beginHandle = 0, endHandle = 0;
    blockMarkerHandles(block, beginHandle, endHandle);
    w.put(0, "BLOCK");
    w.handle(5, keptHandle(beginHandle));
    w.handle(330, owner);
    w.put(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    w.put(8, "0");
    w.put(100, "AcDbBlockBegin");
    const std::wstring name = blockName(block->name());
    w.text(2, name);
    // The flags add up: an anonymous block with attribute definitions gets 1 + 2 = 3.
    w.integer(70, (block->isAnonymous() ? 1 : 0) | (block->hasAttributeDefinitions() ? 2 : 0));
    w.point(10, block->origin().x, block->origin().y, block->origin().z);
    w.text(3, name);
    // pathName allocates the string and the caller frees it; deleting a path left null does no
    // harm.
    ACHAR* path = nullptr;
    block->pathName(path);
    w.text(1, path ? path : L"");
    delete[] path;
    // The spaces' entities go to ENTITIES.
    if (!model && !paper) {
      const AcDbObjectIdArray& entities = block->entityIds();
      for (int k = 0; k < entities.length(); ++k)
        if (written(entities[k])) entity(w, entities[k], false);
    }
    w.put(0, "ENDBLK");
    w.handle(5, keptHandle(endHandle));
    w.handle(330, owner);
    w.put(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    w.put(8, "0");
    w.put(100, "AcDbBlockEnd");
  }
  // Each dimension's graphics, which readers expect in a block of its own.
  for (const auto& [dim, block] : m_dimBlocks) {
    const auto* ent = AcDbEntity::cast(object(dim));
    if (!ent) continue;
    FilingHold hold(dim);
    w.put(0, "BLOCK");
    // These blocks are made up for the output and have no stored marker handles, so both ends take
    // new ones.
    w.handle(5, newHandle());
    w.handle(330, block.record);
    w.put(100, "AcDbEntity");
    w.put(8, "0");
    w.put(100, "AcDbBlockBegin");
    w.text(2, blockName(block.name.c_str()));
    w.integer(70, 1);
    w.point(10, 0, 0, 0);
    w.text(3, blockName(block.name.c_str()));
    w.put(1, "");
    primitives(w, ent, block.record, false);
    w.put(0, "ENDBLK");
    w.handle(5, newHandle());
    w.handle(330, block.record);
    w.put(100, "AcDbEntity");
    w.put(8, "0");
    w.put(100, "AcDbBlockEnd");
  }
  w.put(0, "ENDSEC");
}

}  // namespace kvdxf
