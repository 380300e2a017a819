// Writing entities, a block or the whole drawing out into a new database.
#include <memory>
#include <vector>

#include "EntityTestSupport.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLine.h"

// A named object that names an entity, as the suite's reactor objects do.
class KvRefObject : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(KvRefObject);
  // A soft pointer refers to its target without owning it. It is filed as a pointer and not as a
  // plain number, so copying can swap it for the id of the copied entity.
  AcDbSoftPointerId m_ref;
  // Writes the base class fields, then the reference; dwgInFields must read in this same order.
  // The result comes from the filer after both writes.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
    AcDbObject::dwgOutFields(f);
    f->writeSoftPointerId(m_ref);
    return f->filerStatus();
  }
  // Stops when the base fields cannot be read, which leaves m_ref as it was instead of filling it
  // from the wrong place in the data.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
    if (const auto es = AcDbObject::dwgInFields(f); es != Acad::eOk) return es;
    return f->readSoftPointerId(&m_ref);
  }
};
ACRX_DXF_DEFINE_MEMBERS(KvRefObject, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KV_REF_OBJECT, KvTests)

namespace {

// Fixture with a small source drawing in db. A test calls wblock and hands the result to out, and
// the helpers then look into that second database.
class WblockTest : public EntityTest {
 protected:
  // The order matters: the layer exists before a line is put on it by name, and FURO before PLACA,
  // whose insert needs FURO's id.
  void SetUp() override {
    EntityTest::SetUp();
    // Block "PLACA" holding a line on layer "Chapas" and an insert of block "FURO".
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(L"Chapas");
    ASSERT_EQ(layers->add(layer), Acad::eOk);
    layer->close();
    layers->close();
    furo = addBlock(L"FURO", AcGePoint3d(), [](AcDbBlockTableRecord* b) {
      auto* c = new AcDbCircle(AcGePoint3d(), AcGeVector3d::kZAxis, 0.5);
      b->appendAcDbEntity(c);
      c->close();
    });
    // The tests rely on the append order: entry 0 is the line, entry 1 the insert of FURO. The
    // origin is away from zero so that it can be recognised later as an insertion base.
    placa = addBlock(L"PLACA", AcGePoint3d(5, 5, 0), [this](AcDbBlockTableRecord* b) {
      auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
      l->setLayer(L"Chapas");
      b->appendAcDbEntity(l);
      l->close();
      auto* r = new AcDbBlockReference(AcGePoint3d(2, 2, 0), furo);
      b->appendAcDbEntity(r);
      r->close();
    });
  }
  // Deletes the output database while the base fixture is still up, then lets the base class take
  // down its own state.
  void TearDown() override {
    out.reset();
    EntityTest::TearDown();
  }

  // Adds the record to the table before fill runs, so entities are appended to a block already in
  // the database. The record stays open for write during fill, which closes the entities it makes.
  // EXPECT is used because ASSERT cannot return from a function with a result.
  template <class Fill>
  AcDbObjectId addBlock(const ACHAR* name, const AcGePoint3d& origin, Fill fill) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    block->setOrigin(origin);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Acad::eOk);
    table->close();
    fill(block);
    block->close();
    return id;
  }
  // Takes a new entity, appends it and closes it, so the caller goes on with the id and must not
  // use the pointer as an open object.
  AcDbObjectId appendTo(AcDbObjectId spaceId, AcDbEntity* ent) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, spaceId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    space->close();
    return id;
  }
  // The classes of the live entities of a block of the output, in order.
  std::vector<const AcRxClass*> classesIn(AcDbObjectId blockId) {
    std::vector<const AcRxClass*> classes;
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    if (!block) return classes;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      EXPECT_EQ(it->getEntity(e), Acad::eOk);
      if (!e) continue;
      // Catches an entity listed in the output block that still belongs to the source database.
      EXPECT_EQ(e->database(), block->database());
      classes.push_back(e->isA());
      e->close();
    }
    delete it;
    block->close();
    return classes;
  }
  // Needs out to be set. A name the output lacks gives a null id, which the tests use to show that
  // a block was left behind.
  AcDbObjectId outBlock(const ACHAR* name) { return kvdb::findRecord(out->blockTableId(), name); }

  AcDbObjectId furo, placa;
  std::unique_ptr<AcDbDatabase> out;
};

TEST_F(WblockTest, TheWholeDrawingLeavesPaperSpaceBehind) {
  appendTo(db->modelSpaceId(), new AcDbBlockReference(AcGePoint3d(), placa));
  appendTo(db->modelSpaceId(), new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 0)));
  appendTo(db->paperSpaceId(), new AcDbLine(AcGePoint3d(), AcGePoint3d(2, 2, 0)));
  AcDbDatabase* written = nullptr;
  ASSERT_EQ(db->wblock(written), Acad::eOk);
  // The caller owns the new database. Handing it to out at once means a later failed ASSERT still
  // frees it.
  out.reset(written);
  EXPECT_EQ(classesIn(out->modelSpaceId()),
            (std::vector<const AcRxClass*>{AcDbBlockReference::desc(), AcDbLine::desc()}));
  EXPECT_TRUE(classesIn(out->paperSpaceId()).empty());
}

// Just the model space insert is passed in. PLACA is reached through that insert and FURO through
// the insert inside PLACA, so both steps of the chain must be followed.
TEST_F(WblockTest, InsertsTakeTheirBlocksAlongNestedOnesIncluded) {
  const AcDbObjectId ref =
      appendTo(db->modelSpaceId(), new AcDbBlockReference(AcGePoint3d(), placa));
  AcDbObjectIdArray ids;
  ids.append(ref);
  AcDbDatabase* written = nullptr;
  ASSERT_EQ(db->wblock(written, ids, AcGePoint3d(3, 4, 0)), Acad::eOk);
  out.reset(written);
  EXPECT_TRUE(out->insbase().isEqualTo(AcGePoint3d(3, 4, 0)));
  const AcDbObjectId outPlaca = outBlock(L"PLACA"), outFuro = outBlock(L"FURO");
  ASSERT_FALSE(outPlaca.isNull());
  ASSERT_FALSE(outFuro.isNull());
  EXPECT_EQ(classesIn(outPlaca),
            (std::vector<const AcRxClass*>{AcDbLine::desc(), AcDbBlockReference::desc()}));
  EXPECT_EQ(classesIn(outFuro), (std::vector<const AcRxClass*>{AcDbCircle::desc()}));
  // The insert in the copy of PLACA names the copy of FURO; the line keeps its layer.
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, outPlaca, AcDb::kForRead), Acad::eOk);
  // The ids are kept in an array of their own, so the block can be closed before its entities are
  // opened. inner[0] is the line and inner[1] the insert, as SetUp appended them.
  const AcDbObjectIdArray inner = block->entityIds();
  block->close();
  AcDbBlockReference* nested = nullptr;
  ASSERT_EQ(acdbOpenObject(nested, inner[1], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(nested->blockTableRecord(), outFuro);
  nested->close();
  AcDbEntity* line = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(line, inner[0], AcDb::kForRead), Acad::eOk);
  // Ids belong to one database, so a layer id still pointing into the source would not equal the
  // one found here.
  EXPECT_EQ(line->layerId(), kvdb::findRecord(out->layerTableId(), L"Chapas"));
  line->close();
  // The output is whole: it audits clean and files.
  AcDbAuditInfo info;
  EXPECT_EQ(out->audit(&info), Acad::eOk);
}

// PLACA's contents become model space and its origin (5, 5, 0) becomes the insertion base. No
// block PLACA remains, while FURO is still needed by the insert and stays a block.
TEST_F(WblockTest, ABlockBecomesTheModelSpaceOfTheOutput) {
  AcDbDatabase* written = nullptr;
  ASSERT_EQ(db->wblock(written, placa), Acad::eOk);
  out.reset(written);
  EXPECT_TRUE(out->insbase().isEqualTo(AcGePoint3d(5, 5, 0)));
  EXPECT_EQ(classesIn(out->modelSpaceId()),
            (std::vector<const AcRxClass*>{AcDbLine::desc(), AcDbBlockReference::desc()}));
  EXPECT_FALSE(outBlock(L"FURO").isNull());
  EXPECT_TRUE(outBlock(L"PLACA").isNull());
}

TEST_F(WblockTest, ErasedEntitiesOfACopiedBlockLeaveNoHoles) {
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, placa, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId first = block->entityIds()[0];
  block->close();
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, first, AcDb::kForWrite), Acad::eOk);
  e->erase();
  e->close();
  // The insert gives the written drawing a reference to PLACA.
  appendTo(db->modelSpaceId(), new AcDbBlockReference(AcGePoint3d(), placa));
  AcDbDatabase* written = nullptr;
  ASSERT_EQ(db->wblock(written), Acad::eOk);
  out.reset(written);
  AcDbBlockTableRecord* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, outBlock(L"PLACA"), AcDb::kForRead), Acad::eOk);
  // PLACA held 2 entities and the line was erased, so the copy must list 1, the insert of FURO.
  EXPECT_EQ(copy->entityIds().length(), 1);
  copy->close();
}

TEST_F(WblockTest, NamedObjectsGoAlongAndStillNameTheirEntities) {
  // The class must be registered with the runtime before an object of it is made, filed or opened
  // by type.
  KvRefObject::rxInit();
  const AcDbObjectId line =
      appendTo(db->modelSpaceId(), new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)));
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* mine = new AcDbDictionary;
  AcDbObjectId mineId;
  ASSERT_EQ(nod->setAt(L"KV__DICT", mine, mineId), Acad::eOk);
  nod->close();
  auto* ref = new KvRefObject;
  // This is an id of the source database; the copy must hold the id of the copied line instead.
  ref->m_ref = line;
  AcDbObjectId refId;
  ASSERT_EQ(mine->setAt(L"REATOR", ref, refId), Acad::eOk);
  ref->close();
  mine->close();

  AcDbDatabase* written = nullptr;
  ASSERT_EQ(db->wblock(written), Acad::eOk);
  out.reset(written);
  AcDbDictionary* outNod = nullptr;
  ASSERT_EQ(out->getNamedObjectsDictionary(outNod, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(outNod->has(L"ACAD_LAYOUT"));
  AcDbObject* copied = nullptr;
  ASSERT_EQ(outNod->getAt(L"KV__DICT", copied, AcDb::kForRead), Acad::eOk);
  outNod->close();
  AcDbObjectId copiedRef;
  ASSERT_EQ(AcDbDictionary::cast(copied)->getAt(L"REATOR", copiedRef), Acad::eOk);
  copied->close();
  KvRefObject* outRef = nullptr;
  ASSERT_EQ(acdbOpenObject(outRef, copiedRef, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, out->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray model = ms->entityIds();
  ms->close();
  // With exactly one entity in the output's model space, model[0] can only be the copy of the
  // line.
  ASSERT_EQ(model.length(), 1);
  EXPECT_EQ(outRef->m_ref, model[0]);
  outRef->close();
}

// The text style is reached by two routes: directly from the text, and from the dimension through
// style KV and its dimtxsty. Neither style is in the list passed to wblock.
TEST_F(WblockTest, StylesNamedByEntitiesAndByStylesComeAlong) {
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  auto* regua = new AcDbTextStyleTableRecord;
  regua->setName(L"REGUA80");
  AcDbObjectId reguaId;
  ASSERT_EQ(styles->add(reguaId, regua), Acad::eOk);
  regua->close();
  styles->close();
  AcDbDimStyleTable* dims = nullptr;
  ASSERT_EQ(db->getDimStyleTable(dims, AcDb::kForWrite), Acad::eOk);
  auto* kv = new AcDbDimStyleTableRecord;
  kv->setName(L"KV");
  kv->setDimtxsty(reguaId);
  AcDbObjectId kvId;
  ASSERT_EQ(dims->add(kvId, kv), Acad::eOk);
  kv->close();
  dims->close();
  AcDbObjectIdArray ids;
  // The text goes in first and the dimension second, which is why copies[0] and copies[1] are
  // opened as those types below.
  ids.append(appendTo(db->modelSpaceId(), new AcDbText(AcGePoint3d(), L"W 200", reguaId, 2.5, 0)));
  ids.append(
      appendTo(db->modelSpaceId(), new AcDbAlignedDimension(AcGePoint3d(), AcGePoint3d(3, 4, 0),
                                                            AcGePoint3d(0, 1, 0), nullptr, kvId)));
  AcDbDatabase* written = nullptr;
  ASSERT_EQ(db->wblock(written, ids, AcGePoint3d()), Acad::eOk);
  out.reset(written);
  const AcDbObjectId outRegua = kvdb::findRecord(out->textStyleTableId(), L"REGUA80");
  const AcDbObjectId outKv = kvdb::findRecord(out->dimStyleTableId(), L"KV");
  ASSERT_FALSE(outRegua.isNull());
  ASSERT_FALSE(outKv.isNull());
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, out->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray copies = ms->entityIds();
  ms->close();
  ASSERT_EQ(copies.length(), 2);
  AcDbText* text = nullptr;
  ASSERT_EQ(acdbOpenObject(text, copies[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(text->textStyle(), outRegua);
  text->close();
  AcDbDimension* dim = nullptr;
  ASSERT_EQ(acdbOpenObject(dim, copies[1], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(dim->dimensionStyle(), outKv);
  dim->close();
  AcDbDimStyleTableRecord* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, outKv, AcDb::kForRead), Acad::eOk);
  // The pointer from style to style must lead to the same REGUA80 record the text uses, not to the
  // source's record or a second copy.
  EXPECT_EQ(style->dimtxsty(), outRegua);
  style->close();
}

TEST_F(WblockTest, RefusedInputs) {
  // Starts as a non-null value that is not dereferenced, so the null check after the refused call
  // proves that wblock cleared it.
  AcDbDatabase* written = reinterpret_cast<AcDbDatabase*>(1);
  AcDbObjectIdArray ids;
  // A layer record is a valid object of this database but not an entity, so the refusal is about
  // its kind.
  ids.append(kvdb::findRecord(db->layerTableId(), L"0"));
  EXPECT_EQ(db->wblock(written, ids, AcGePoint3d()), Acad::eNotAnEntity);
  EXPECT_EQ(written, nullptr);
  AcDbDatabase other;
  AcDbObjectIdArray foreign;
  // This id is also a layer record, so it is wrong in two ways. Expecting eWrongDatabase fixes
  // which check wins: the database is tested before the kind of object.
  foreign.append(kvdb::findRecord(other.layerTableId(), L"0"));
  EXPECT_EQ(db->wblock(written, foreign, AcGePoint3d()), Acad::eWrongDatabase);
  // The overload for a single block gets the id of a table, which is not a block record.
  EXPECT_EQ(db->wblock(written, db->layerTableId()), Acad::eInvalidInput);
  EXPECT_EQ(written, nullptr);
}

}  // namespace
