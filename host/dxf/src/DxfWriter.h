#pragma once
// The DXF writer, shared by the files of its sections
// (WriteHeader.cpp, WriteClasses.cpp, WriteTables.cpp, WriteBlocks.cpp, WriteEntities.cpp,
// WriteObjects.cpp). BLOCK/ENDBLK markers, layouts the database lacks and the pieces of
// exploded custom entities get handles above the seed, and $HANDSEED is written past them.
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "DxfInternal.h"
#include "DxfTags.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfExchange.h"
#include "db/EntityFields.h"
#include "db/MemoryDxfFiler.h"
#include "db/StandardEntities.h"
#include "gi/GiRecorder.h"
#include "db/FileAccess.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace kvdxf {

using namespace kvdb;

struct CustomClass {
  std::wstring dxfName;
  std::wstring appName;
  int proxyFlags = 0;
  bool entity = false;
  int count = 0;
};

inline bool isStandardClass(const AcRxClass* cls) {
  const ACHAR* app = cls->appName();
  return app && wcscmp(app, L"AcDb") == 0;
}

class Writer {
 public:
  Writer(AcDbDatabase* db, const DxfWriteOptions& options)
      : m_db(db), m_options(options), m_next(static_cast<Adesk::UInt64>(db->handseed())) {
    m_d.blockTable = db->blockTableId();
    m_d.layerTable = db->layerTableId();
    m_d.linetypeTable = db->linetypeTableId();
    m_d.textStyleTable = db->textStyleTableId();
    m_d.dimStyleTable = db->dimStyleTableId();
    m_d.regAppTable = db->regAppTableId();
    m_d.ucsTable = db->UCSTableId();
    m_d.viewTable = db->viewTableId();
    m_d.viewportTable = db->viewportTableId();
    m_d.namedObjects = db->namedObjectsDictionaryId();
    m_d.layouts = db->layoutDictionaryId();
    m_d.modelSpace = db->modelSpaceId();
    m_d.paperSpace = db->paperSpaceId();
  }

  // The whole text into out; with a drain, a piece at a time into the drain, with the
  // header and classes written again over the first ones at offset 0 (then
  // eNotApplicable when they no longer take the same room, for the caller to write the
  // text whole).
  class OffsetDrain : public TagDrain {
   public:
    virtual bool takeAt(std::uint64_t offset, std::string_view text) = 0;
  };
  Acad::ErrorStatus run(std::string& out, std::wstring& error, OffsetDrain* drain = nullptr);
  // What goes to a drain at a time: small enough to stay in the caches.
  static constexpr size_t kPiece = size_t{1} << 20;

 private:
  // Handles and references.
  std::uint64_t handleOf(AcDbObjectId id) const {
    if (id.isNull() || id.database() != m_db || !written(id)) return 0;
    return static_cast<Adesk::UInt64>(id.handle());
  }
  bool written(AcDbObjectId id) const { return residentObject(id) != nullptr; }
  std::uint64_t newHandle() { return m_next++; }
  // A handle a file gave a record that is no object (a block's markers): kept while no
  // object or other record has it and it lies below the seed, else a new one.
  std::uint64_t keptHandle(std::uint64_t handle) {
    AcDbObjectId taken;
    if (!handle || handle >= m_seed || m_keptHandles.count(handle) ||
        m_db->getAcDbObjectId(taken, false, AcDbHandle(handle)) == Acad::eOk)
      return newHandle();
    m_keptHandles.insert(handle);
    return handle;
  }
  AcDbObject* object(AcDbObjectId id) const { return residentObject(id); }

  // Groups.
  class Sink;
  bool groupsOf(const AcDbObject* object, GroupList& groups);
  void putGroups(TagWriter& w, const GroupList& groups, const std::wstring& type, bool paper,
                 bool entity);
  // The object's own groups, from its dxfOutFields straight into the text; false (with the
  // error noted) when they cannot be written.
  // How a record's groups are formatted, from its type (see Sink).
  struct SinkShape {
    bool degrees = false, flatTens = false, hatch = false, vport = false;
  };
  static SinkShape sinkShape(const std::wstring& type, bool entity);
  bool streamGroups(TagWriter& w, const AcDbObject* object, const SinkShape& shape, bool paper,
                    const std::wstring* dimensionBlock);
  void putXData(TagWriter& w, const AcDbObject* object);
  void putPrefix(TagWriter& w, const AcDbObject* object);

  // What the writer asks of an object's class, worked out once per class: a large drawing
  // has a few classes and many objects, and each kind-of question walks the class tree.
  struct ClassFacts {
    bool entity = false;
    bool proxy = false;  // a proxy entity or object
    bool standard = false;
    bool tableOrRecord = false;
    bool sequenceEnd = false;
    bool dimension = false;
    bool dimStyle = false;
    bool dictionary = false;
    enum Parts { kNoParts, kVertices2d, kVertices3d, kAttributes } parts = kNoParts;
    std::wstring type;  // its DXF type while it is not a DXF proxy
    SinkShape shape;    // an entity of the type's
  };
  const ClassFacts& factsOf(const AcDbObject* object) {
    const AcRxClass* cls = object->isA();
    if (cls != m_lastClass || !m_lastFacts) {
      m_lastClass = cls;
      auto it = m_facts.find(cls);
      if (it == m_facts.end()) it = m_facts.emplace(cls, classFacts(object)).first;
      m_lastFacts = &it->second;
    }
    return *m_lastFacts;
  }
  static ClassFacts classFacts(const AcDbObject* object);
  bool fail(const std::wstring& message) {
    if (m_error.empty()) m_error = message;
    return false;
  }
  std::wstring describe(const AcDbObject* object) const {
    ACHAR text[20];
    object->handle().getIntoAsciiBuffer(text);
    return std::wstring(object->isA()->name()) + L" " + text;
  }

  // Sections.
  void header(TagWriter& w);
  void classes(TagWriter& w);
  void tables(TagWriter& w);
  void table(TagWriter& w, const ACHAR* name, AcDbObjectId tableId);
  void record(TagWriter& w, const ACHAR* type, AcDbObjectId tableId,
              const AcDbSymbolTableRecord* rec);
  void blocks(TagWriter& w);
  void entities(TagWriter& w);
  void entity(TagWriter& w, AcDbObjectId id, bool paper);
  void exploded(TagWriter& w, const AcDbEntity* entity, bool paper);
  // A block's name as written: viewers of plain drawings pass over "*D" blocks, taking them
  // for dimension graphics they draw themselves.
  std::wstring blockName(const ACHAR* name) const;
  void primitives(TagWriter& w, const AcDbEntity* entity, std::uint64_t owner, bool paper);
  void objects(TagWriter& w);
  void dictionary(TagWriter& w, const AcDbDictionary* dict);
  void plainObject(TagWriter& w, const AcDbObject* object);
  void synthesizedLayout(TagWriter& w, std::uint64_t handle, const ACHAR* name, AcDbObjectId block,
                         int order);

  std::wstring dxfTypeOf(const AcDbObject* object) const;
  // The type of an object known not to be a DXF proxy.
  static std::wstring classDxfType(const AcDbObject* object);
  void noteCustom(const AcDbObject* object);

  AcDbDatabase* m_db;
  // The database's tables, dictionaries and spaces.
  struct {
    AcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, dimStyleTable, regAppTable,
        ucsTable, viewTable, viewportTable, namedObjects, layouts, modelSpace, paperSpace;
  } m_d;
  // Every object, in handle order; those that are no entity, table or record.
  std::vector<AcDbObjectId> m_all, m_others;
  DxfWriteOptions m_options;
  // The first number past the drawing's "*U<n>" blocks: a plain drawing's dimension blocks
  // take their names from it.
  long long m_plainBlockBase = 1;
  std::uint64_t m_next;
  const std::uint64_t m_seed = m_next;
  std::set<std::uint64_t> m_keptHandles;
  std::wstring m_error;
  std::map<std::wstring, CustomClass> m_custom;
  std::unordered_map<const AcRxClass*, ClassFacts> m_facts;
  const AcRxClass* m_lastClass = nullptr;
  const ClassFacts* m_lastFacts = nullptr;
  std::map<AcDbObjectId, AcDbObjectId> m_seqEnds;  // owner -> its SEQEND
  // Layouts written for space blocks that have none: block -> handle.
  std::map<AcDbObjectId, std::uint64_t> m_madeLayouts;
  // Dimensions' graphics blocks ("*D1" ...): dimension -> block name and record handle.
  struct DimBlock {
    std::wstring name;
    std::uint64_t record = 0;
  };
  std::map<AcDbObjectId, DimBlock> m_dimBlocks;
};

}  // namespace kvdxf
