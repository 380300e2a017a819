// DXF reading, the ENTITIES section and every entity wherever it is read: the records its
// names need, its class, and the sequences of vertices and attributes.
#include "DxfReader.h"

namespace kvdxf {

// Layers, styles and blocks an entity names but the tables lack.
void Reader::resolveNames(const Record& rec, Parsed& parsed) {
  bool hasLayer = false;
  // A light polyline's vertex count, checked against its vertices on the way.
  const bool vertices = rec.kind == RecordKind::kLwPolyline;
  // (The count's value kept: groups are put in and taken out below.)
  bool counted = false;
  long long count = 0, items = 0;
  std::uint32_t countLine = 0;
  for (auto it = parsed.groups.begin(); it != parsed.groups.end();) {
    Group& g = *it;
    // Names stand in groups 2 to 8 only.
    if (g.g.code > 8) {
      if (vertices) {
        if (g.g.code == 10) ++items;
        if (g.g.code == 90 && !counted) {
          counted = true;
          count = g.g.integer;
          countLine = g.line;
        }
      }
      ++it;
      continue;
    }
    if (g.g.code == 8) {
      hasLayer = true;
      if (g.g.text.empty()) {
        repair(g.line, L"an empty layer name; the entity goes to layer 0");
        g.g.text = L"0";
        g.source = std::string_view();  // no longer what the file says
      }
      if (!g.named.isNull()) {
        // The same plain name as a record of the type before: its layer.
        parsed.layer = g.named;
      } else {
        const AcDbObjectId layer = ensureRecord(TableType::kLayer, g.g.text, g.line, true);
        const bool ascii = std::all_of(g.g.text.begin(), g.g.text.end(),
                                       [](wchar_t c) { return c > 0 && c < 0x80; });
        parsed.layer = ascii ? layer : AcDbObjectId();
        g.named = parsed.layer;
      }
      ++parsed.layerGroups;
    } else if (g.g.code == 6) {
      if (!sameName(g.g.text.c_str(), L"ByLayer") && !sameName(g.g.text.c_str(), L"ByBlock") &&
          findName(TableType::kLtype, g.g.text).isNull()) {
        repair(g.line, L"the linetype '" + shown(g.g.text) +
                           L"' is not in the LTYPE table; the entity takes its layer's");
        it = parsed.groups.erase(it);
        continue;
      }
    } else if (g.g.code == 7 &&
               (rec.kind == RecordKind::kText || rec.kind == RecordKind::kMText ||
                rec.kind == RecordKind::kAttdef || rec.kind == RecordKind::kAttrib)) {
      if (!g.g.text.empty()) ensureRecord(TableType::kStyle, g.g.text, g.line, true);
    } else if (g.g.code == 3 &&
               (rec.kind == RecordKind::kDimension || rec.kind == RecordKind::kLeader)) {
      if (!g.g.text.empty()) ensureRecord(TableType::kDimstyle, g.g.text, g.line, true);
    } else if (g.g.code == 2 && rec.kind == RecordKind::kInsert) {
      if (g.g.text.empty()) fail(g.line, L"an INSERT without a block name");
      if (findName(TableType::kBlockRecord, g.g.text).isNull()) {
        // Its definition may follow: said at the end, when none did.
        m_blocksMade.push_back({g.g.text, g.line});
        ensureRecord(TableType::kBlockRecord, g.g.text.c_str(), g.line, false);
      }
    }
    ++it;
  }
  if (!hasLayer) {
    ensureRecord(TableType::kLayer, L"0", 0, false);
    Group g;
    g.g = DxfGroup::ofText(8, L"0");
    g.line = rec.line;
    // The layer belongs to the common part, before the class's groups.
    auto at = parsed.groups.begin();
    if (parsed.markers && at != parsed.groups.end() && at->g.code == 100) ++at;
    parsed.groups.insert(at, g);
  }
  if (counted) reportCount(count, countLine, items, L"vertices");
}

// What other programs write and the entity cannot hold: a reference scaled by 0 (a flat
// drawing's z, often) is scaled by 1 there, and an arc of no radius is left out. Each is
// said once, at the group that holds the value.
bool Reader::mendShape(const Record& rec, Parsed& parsed) {
  auto named = [&] {
    return L"the " + rec.type +
           (parsed.handle ? L" (handle " + hexText(parsed.handle) + L")" : std::wstring());
  };
  if (rec.kind == RecordKind::kArc) {
    for (const Group& g : parsed.groups)
      if (g.g.code == 40 && g.g.real == 0) {
        repair(g.line, named() + L" has a radius of 0; it is left out");
        return false;
      }
    return true;
  }
  std::wstring codes;
  int zeros = 0;
  std::uint32_t line = 0;
  for (Group& g : parsed.groups)
    if (g.g.code >= 41 && g.g.code <= 43 && g.g.real == 0) {
      g.g.real = 1.0;
      codes += (zeros++ ? L", " : L"") + std::to_wstring(g.g.code);
      if (!line) line = g.line;
    }
  if (zeros)
    repair(line, named() + L" has a scale of 0 (group" + (zeros > 1 ? L"s " : L" ") + codes +
                     L"); it is taken as 1");
  return true;
}

// Counts in the file are never trusted: the items decide, and a count that disagrees is
// reported.
void Reader::checkCount(const Parsed& parsed, int countCode, int itemCode, const ACHAR* what) {
  const Group* count = nullptr;
  long long items = 0;
  for (const Group& g : parsed.groups) {
    if (g.g.code == countCode && !count) count = &g;
    if (g.g.code == itemCode) ++items;
  }
  if (count) reportCount(count->g.integer, count->line, items, what);
}

void Reader::reportCount(long long count, std::uint32_t line, long long items, const ACHAR* what) {
  if (count >= 0 && count != items)
    repair(line, L"the count " + std::to_wstring(count) + L" disagrees with the " +
                     std::to_wstring(items) + L" " + what + L" that follow; they decide");
}

AcDbEntity* Reader::newEntity(const Record& rec, const Parsed& parsed) {
  auto flags = [&](int code) {
    for (const Group& g : parsed.groups)
      if (g.g.code == code) return g.g.integer;
    return Adesk::Int64(0);
  };
  const std::wstring& type = rec.type;
  const AcRxClass* cls = nullptr;
  if (rec.kind == RecordKind::kPolyline) {
    const auto f = flags(70);
    if (f & (16 | 64)) return nullptr;  // meshes: not a host class
    cls = (f & 8) ? AcDb3dPolyline::desc() : AcDb2dPolyline::desc();
  } else if (rec.kind == RecordKind::kDimension) {
    switch (flags(70) & 0x0F) {
      case 0:
        cls = AcDbRotatedDimension::desc();
        break;
      case 1:
        cls = AcDbAlignedDimension::desc();
        break;
      case 6:
        cls = AcDbOrdinateDimension::desc();
        break;
      default:
        return nullptr;
    }
  } else if (rec.kind == RecordKind::kInsert) {
    // A grid of references: its marker says so, or in R12 its counts.
    bool grid = false;
    for (const Group& g : parsed.groups)
      grid = grid || (g.g.code == 100 && textIs(g.g.text, L"AcDbMInsertBlock")) ||
             (!parsed.markers && (g.g.code == 70 || g.g.code == 71) && g.g.integer > 1);
    cls = grid ? AcDbMInsertBlock::desc() : AcDbBlockReference::desc();
  } else if (rec.kind == RecordKind::kAttrib) {
    cls = AcDbAttribute::desc();
  } else if (rec.kind == RecordKind::kVertex) {
    cls = AcDb2dPolyline::cast(m_seqHead) ? AcDb2dVertex::desc() : AcDb3dPolylineVertex::desc();
  } else if (rec.kind == RecordKind::kSeqEnd) {
    cls = AcDbSequenceEnd::desc();
  } else {
    auto known = std::find_if(m_entityClasses.begin(), m_entityClasses.end(),
                              [&](const auto& entry) { return entry.first == type; });
    if (known == m_entityClasses.end()) {
      m_entityClasses.emplace_back(type, standardEntityClass(type.c_str()));
      known = m_entityClasses.end() - 1;
    }
    cls = known->second;
  }
  AcRxObject* made = nullptr;
  if (cls) {
    made = cls->create();
  } else if (auto it = m_classes.find(type); it != m_classes.end()) {
    made = kvrx::createByName(it->second.first.c_str());
  }
  AcDbEntity* entity = AcDbEntity::cast(made);
  if (made && !entity) delete made;
  return entity;
}

void Reader::endSequence(std::uint32_t line, bool reported) {
  if (m_mesh) {
    if (reported)
      repair(line, L"the sequence begun at line " + std::to_wstring(m_mesh->rec.line) +
                       L" has no SEQEND; it ends here");
    finishMesh();
    return;
  }
  if (!m_seqHead) return;
  if (reported)
    repair(line, L"the sequence begun at line " + std::to_wstring(m_seqLine) +
                     L" has no SEQEND; it ends here");
  m_seqHead = nullptr;
}

void Reader::entity(const Record& rec, AcDbObjectId block, bool inBlocks) {
  const bool part = rec.kind == RecordKind::kVertex || rec.kind == RecordKind::kAttrib ||
                    rec.kind == RecordKind::kSeqEnd;
  if (part && m_mesh) {
    meshPart(rec);
    return;
  }
  if (!part) endSequence(rec.line, true);
  if (part && !m_seqHead)
    fail(rec.line, L"a " + rec.type + L" without the POLYLINE or INSERT it belongs to");
  if (rec.kind == RecordKind::kSeqEnd) {
    m_seqHead = nullptr;
    return;
  }
  if (rec.kind == RecordKind::kVertex && AcDbBlockReference::cast(m_seqHead))
    fail(rec.line, L"a VERTEX after an INSERT");
  if (rec.kind == RecordKind::kAttrib && !AcDbBlockReference::cast(m_seqHead))
    fail(rec.line, L"an ATTRIB after a POLYLINE");

  Parsed parsed = parse(rec);
  const GiveBack giveBack{roomOf(rec), parsed};
  if ((rec.kind == RecordKind::kInsert || rec.kind == RecordKind::kArc) && !mendShape(rec, parsed))
    return;
  resolveNames(rec, parsed);
  AcDbEntity* ent = newEntity(rec, parsed);
  if (!ent && rec.kind == RecordKind::kPolyline) {
    // A mesh is kept whole, as it came: it is made when its sequence ends.
    m_mesh = std::make_unique<PendingMesh>();
    m_mesh->rec = rec;
    m_mesh->parsed = std::move(parsed);
    m_mesh->block = block;
    m_mesh->inBlocks = inBlocks;
    return;
  }
  AcDbObject* object = ent;
  const bool isProxy = !ent;
  if (isProxy) {
    if (part) fail(rec.line, L"a " + rec.type + L" of an unknown kind");
    object = proxy(rec, parsed, true);
  }
  if (rec.kind == RecordKind::kDimension)
    for (const Group& g : parsed.groups)
      if (g.g.code == 2) m_keptDimensionBlocks.insert(lower(g.g.text.c_str()));
  if (part) {
    // Vertices and attributes join their head, which gives them their handles.
    std::unique_ptr<AcDbEntity> owned(ent);
    awaitScan();
    // Names (layer, style) resolve in the drawing being read.
    ent->setIntendedDatabase(&m_db);
    if (!fill(ent, parsed, rec, true))
      fail(rec.line, m_fillRefused.empty() ? L"the " + rec.type + L" is newer than its class here"
                                           : m_fillRefused);
    setXData(ent, parsed, rec);
    FilingHold headHold(m_seqHead->objectId(), true);
    Acad::ErrorStatus es = Acad::eOk;
    if (auto* p = AcDb2dPolyline::cast(m_seqHead))
      es = p->appendVertex(AcDb2dVertex::cast(ent));
    else if (auto* p3 = AcDb3dPolyline::cast(m_seqHead))
      es = p3->appendVertex(AcDb3dPolylineVertex::cast(ent));
    else if (auto* ref = AcDbBlockReference::cast(m_seqHead)) {
      es = ref->appendAttribute(AcDbAttribute::cast(ent));
      if (es == Acad::eOk) ent->close();
    }
    if (es != Acad::eOk) fail(rec.line, L"the " + rec.type + L" cannot join its sequence");
    owned.release();
    return;
  }
  place(rec, parsed, block, inBlocks, object, isProxy);
}

// What the reader asks of an object's class, found once per class.
const Reader::ClassKinds& Reader::classKinds(const AcRxClass* cls) {
  // Records of one class come in runs.
  if (m_lastKinds < m_classKinds.size() && m_classKinds[m_lastKinds].first == cls)
    return m_classKinds[m_lastKinds].second;
  for (m_lastKinds = 0; m_lastKinds < m_classKinds.size(); ++m_lastKinds)
    if (m_classKinds[m_lastKinds].first == cls) return m_classKinds[m_lastKinds].second;
  ClassKinds kinds;
  kinds.reference = cls && cls->isDerivedFrom(AcDbBlockReference::desc());
  kinds.polyline = cls && (cls->isDerivedFrom(AcDb2dPolyline::desc()) ||
                           cls->isDerivedFrom(AcDb3dPolyline::desc()));
  kinds.byTable = dxfInByTableOf(cls);
  m_classKinds.emplace_back(cls, kinds);
  m_lastKinds = m_classKinds.size() - 1;
  return m_classKinds.back().second;
}

// The entity joins its block: in ENTITIES, the space its owner or paper space flag names.
void Reader::place(const Record& rec, Parsed& parsed, AcDbObjectId block, bool inBlocks,
                   AcDbObject* object, bool isProxy) {
  AcDbEntity* ent = isProxy ? nullptr : AcDbEntity::cast(object);
  AcDbObjectId owner = block;
  if (!inBlocks) {
    const auto* ownerBlock = AcDbBlockTableRecord::cast(residentObject(parsed.owner));
    if (ownerBlock &&
        (parsed.owner == m_load.slot(DatabaseLoader::Slot::kModelSpace) ||
         parsed.owner == m_load.slot(DatabaseLoader::Slot::kPaperSpace) || ownerBlock->isLayout()))
      owner = parsed.owner;
    else
      owner = parsed.paper ? ensureRecord(TableType::kBlockRecord, ACDB_PAPER_SPACE, 0, false)
                           : ensureRecord(TableType::kBlockRecord, ACDB_MODEL_SPACE, 0, false);
  }
  parsed.owner = owner;
  bind(object, parsed, rec);
  if (!isProxy && !fill(object, parsed, rec, true)) {
    object = becomeProxy(object, parsed, rec, true);
    ent = nullptr;
  }
  finishObject(object, parsed, rec);
  m_load.setOwner(object, owner);
  m_load.appendEntity(owner, object->objectId());
  setXData(object, parsed, rec);
  if (rec.kind == RecordKind::kDimension && AcDbDimension::cast(object))
    m_readDimensions.push_back(object->objectId());
  const ClassKinds& kinds = classKinds(object->isA());
  if (kinds.reference) {
    auto* ref = static_cast<AcDbBlockReference*>(object);
    m_insertLines.emplace_back(object->objectId(), rec.line);
    for (const Group& g : parsed.groups)
      if (g.g.code == 66 && g.g.integer) {
        m_seqHead = ref;
        m_seqLine = rec.line;
      }
  } else if (kinds.polyline) {
    m_seqHead = ent;
    m_seqLine = rec.line;
  }
}

// The groups of a record without subclass markers (R12) under the markers of its classes,
// the entity's common part first, as later versions write them.
std::vector<Group> Reader::withMarkers(const Parsed& parsed,
                                       std::initializer_list<const ACHAR*> classes) {
  if (parsed.markers) return parsed.groups;
  auto common = [](int code) {
    return code == 8 || code == 6 || code == 62 || code == 420 || code == 440 || code == 48 ||
           code == 60 || code == 370 || code == 67;
  };
  auto marker = [](const ACHAR* name) {
    Group g;
    g.g = DxfGroup::ofText(100, name);
    return g;
  };
  std::vector<Group> out{marker(L"AcDbEntity")};
  for (const Group& g : parsed.groups)
    if (common(g.g.code)) out.push_back(g);
  for (const ACHAR* name : classes) out.push_back(marker(name));
  for (const Group& g : parsed.groups)
    if (!common(g.g.code)) out.push_back(g);
  return out;
}

// A vertex or the end of a mesh: its record, as written after the mesh.
void Reader::meshPart(const Record& rec) {
  Parsed parsed = parse(rec);
  resolveNames(rec, parsed);
  if (!parsed.xdata.empty())
    parsed.groups.insert(parsed.groups.end(), parsed.xdata.begin(), parsed.xdata.end());
  m_mesh->parts.push_back({rec, std::move(parsed)});
  if (rec.kind == RecordKind::kSeqEnd) finishMesh();
}

// A handle no object of the drawing has: the database's next, taken.
std::uint64_t Reader::freshHandle() {
  awaitScan();
  const AcDbHandle next = m_db.handseed();
  const auto value = static_cast<std::uint64_t>(static_cast<Adesk::UInt64>(next));
  m_db.setHandseed(AcDbHandle(value + 1));
  return value;
}

void Reader::finishMesh() {
  std::unique_ptr<PendingMesh> mesh = std::move(m_mesh);
  Parsed& head = mesh->parsed;
  const bool polyface = [&] {
    for (const Group& g : head.groups)
      if (g.g.code == 70) return (g.g.integer & 64) != 0;
    return false;
  }();
  if (!head.handle) head.handle = freshHandle();
  const Parsed original = head;
  head.groups = withMarkers(head, {polyface ? L"AcDbPolyFaceMesh" : L"AcDbPolygonMesh"});
  bool ended = false;
  TagWriter w;
  for (auto& [rec, parsed] : mesh->parts) {
    const bool end = rec.kind == RecordKind::kSeqEnd;
    ended = ended || end;
    std::vector<Group> groups;
    if (end) {
      groups = withMarkers(parsed, {});
    } else {
      Adesk::Int64 flags = 0;
      for (const Group& g : parsed.groups)
        if (g.g.code == 70) flags = g.g.integer;
      groups = withMarkers(parsed, {L"AcDbVertex", !polyface    ? L"AcDbPolygonMeshVertex"
                                                   : flags & 64 ? L"AcDbPolyFaceMeshVertex"
                                                                : L"AcDbFaceRecord"});
    }
    w.text(0, rec.type);
    w.handle(5, parsed.handle ? parsed.handle : freshHandle());
    w.handle(330, head.handle);
    w.out() += groupText(groups);
  }
  if (!ended) {
    // The end marker the file left out.
    w.put(0, "SEQEND");
    w.handle(5, freshHandle());
    w.handle(330, head.handle);
    Parsed none;
    for (const Group& g : original.groups)
      if (g.g.code == 8 || g.g.code == 67) none.groups.push_back(g);
    w.out() += groupText(withMarkers(none, {}));
  }
  AcDbObject* object = proxy(mesh->rec, head, true, w.out());
  place(mesh->rec, head, mesh->block, mesh->inBlocks, object, true);
}

void Reader::entities() {
  while (more()) {
    if (cur().code != 0)
      fail(cur().line, L"group " + std::to_wstring(cur().code) + L" outside an entity");
    // Each record's type, looked at once.
    const std::string_view word = trimmed(cur().value);
    if (word == "ENDSEC") break;
    if (word == "SECTION" || word == "EOF")
      fail(cur().line, L"the section ENTITIES is not closed (ENDSEC missing)");
    entity(record(true), AcDbObjectId(), false);
  }
  endSequence(more() ? cur().line : 0, true);
}

}  // namespace kvdxf
