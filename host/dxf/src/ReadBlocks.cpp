// DXF reading, the BLOCKS section: each block with its entities; a block may not insert
// itself.
#include "DxfReader.h"

namespace kvdxf {

void Reader::blocks() {
  while (more() && !atZero("ENDSEC")) {
    checkOpen(L"BLOCKS");
    if (cur().code != 0)
      fail(cur().line, L"group " + std::to_wstring(cur().code) + L" outside a block");
    if (!atZero("BLOCK"))
      fail(cur().line, L"'" + widen(trimmed(cur().value)) + L"' outside a block (BLOCK missing)");
    Record head = record();
    Parsed p = parse(head);
    std::wstring name, path, description;
    AcGePoint3d origin;
    for (const Group& g : p.groups) {
      if (g.g.code == 2)
        name = g.g.text;
      else if (g.g.code == 10)
        origin = g.g.point;
      else if (g.g.code == 1)
        path = g.g.text;
      else if (g.g.code == 4)
        description = g.g.text;
    }
    if (name.empty()) fail(head.line, L"a BLOCK without its name (group 2)");
    // R12 names the layout blocks so.
    if (sameName(name.c_str(), L"$MODEL_SPACE"))
      name = ACDB_MODEL_SPACE;
    else if (sameName(name.c_str(), L"$PAPER_SPACE"))
      name = ACDB_PAPER_SPACE;
    m_blocksDefined.insert(lower(name.c_str()));
    AcDbObjectId block;
    if (const auto* rec = AcDbBlockTableRecord::cast(residentObject(p.owner));
        rec && sameName(rec->name(), name.c_str()))
      block = p.owner;
    else
      block = ensureRecord(TableType::kBlockRecord, name.c_str(), head.line, false);
    if (auto* rec = AcDbBlockTableRecord::cast(residentObject(block))) {
      FilingHold hold(block, true);
      rec->setOrigin(origin);
      if (!path.empty()) rec->setPathName(path.c_str());
      if (!description.empty()) rec->setComments(description.c_str());
    }
    while (true) {
      if (!more()) endOfSection(L"BLOCKS");
      if (atZero("ENDBLK")) {
        endSequence(cur().line, true);
        const Parsed end = parse(record());
        if (auto* rec = AcDbBlockTableRecord::cast(residentObject(block))) {
          FilingHold hold(block, true);
          setBlockMarkerHandles(rec, p.handle, end.handle);
        }
        break;
      }
      if (atZero("ENDSEC") || atZero("EOF") || atZero("SECTION") || atZero("BLOCK"))
        fail(cur().line, L"the block '" + shown(name) + L"' is not closed (ENDBLK missing)");
      const Record& rec = record(true);
      entity(rec, block, true);
    }
  }
}

// A dimension's graphics block is what other programs show of it: kept for every dimension
// that names it (the host's own kinds draw into it when they change); one no dimension names
// is dropped.
void Reader::dropRedrawnDimensionBlocks() {
  auto& names = m_names[static_cast<int>(TableType::kBlockRecord)];
  for (auto it = names.begin(); it != names.end();) {
    if (!isDimensionBlock(it->first) || m_keptDimensionBlocks.count(it->first)) {
      ++it;
      continue;
    }
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, it->second, AcDb::kForWrite) == Acad::eOk) {
      AcDbObjectIdArray entities = record->entityIds();
      for (int i = 0; i < entities.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, entities[i], AcDb::kForWrite) == Acad::eOk) {
          entity->erase();
          entity->close();
        }
      }
      record->erase();
      record->close();
    }
    it = names.erase(it);
  }
  m_spellings[static_cast<int>(TableType::kBlockRecord)].clear();
}

// A dimension that came without a block of its graphics gets the host's.
void Reader::drawBlocklessDimensions() {
  for (AcDbObjectId id : m_readDimensions) {
    AcDbDimension* dim = nullptr;
    if (acdbOpenObject(dim, id, AcDb::kForRead) != Acad::eOk) continue;
    const bool without = dim->dimBlockId().isNull();
    dim->close();
    if (!without || acdbOpenObject(dim, id, AcDb::kForWrite) != Acad::eOk) continue;
    dim->recomputeDimBlock();
    dim->close();
  }
  m_readDimensions.clear();
}

void Reader::reportUndefinedBlocks() {
  for (const auto& [name, line] : m_blocksMade)
    if (!m_blocksDefined.count(lower(name.c_str())))
      repair(line, L"the block '" + shown(name) + L"' is not defined; an empty one is made", true);
  m_blocksMade.clear();
}

void Reader::checkBlockCycles() {
  // Each block's INSERTs, then a walk that reports the first block reached from itself.
  std::map<AcDbObjectId, std::vector<std::pair<AcDbObjectId, AcDbObjectId>>>
      inserts;  // block -> (insert, target)
  // The references are those the reader made, taken in the order of their handles.
  std::vector<std::pair<Adesk::UInt64, AcDbObjectId>> made;
  made.reserve(m_insertLines.size());
  for (const auto& [id, line] : m_insertLines)
    made.emplace_back(static_cast<Adesk::UInt64>(id.handle()), id);
  std::sort(made.begin(), made.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [handle, id] : made)
    if (const auto* ref = AcDbBlockReference::cast(residentObject(id)))
      inserts[ref->ownerId()].push_back({id, ref->blockTableRecord()});
  // An explicit stack: a file may nest blocks deeper than the call stack goes.
  std::map<AcDbObjectId, int> state;  // 1 on the path, 2 done
  for (const auto& [root, list] : inserts) {
    if (state[root] != 0) continue;
    std::vector<std::pair<AcDbObjectId, size_t>> path{{root, 0}};
    state[root] = 1;
    while (!path.empty()) {
      auto& [block, next] = path.back();
      const auto& edges = inserts[block];
      if (next >= edges.size()) {
        state[block] = 2;
        path.pop_back();
        continue;
      }
      const auto [insert, target] = edges[next++];
      if (state[target] == 1) {
        const AcDbObjectId cycle = insert;
        const auto at = std::find_if(m_insertLines.begin(), m_insertLines.end(),
                                     [&](const auto& made) { return made.first == cycle; });
        const std::uint32_t line = at != m_insertLines.end() ? at->second : 0;
        fail(line, L"the block '" + shown(recordName(target).kwszPtr()) + L"' inserts itself");
      }
      if (state[target] == 0) {
        state[target] = 1;
        path.push_back({target, 0});
      }
    }
  }
}

}  // namespace kvdxf
