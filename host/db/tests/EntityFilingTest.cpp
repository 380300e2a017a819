// Every entity kind the host holds goes through the host's drawing file and comes back field
// by field, also when its style or block was made after it (a lower handle than the record it
// names, as drawings read from other programs' files have).
#include <unistd.h>

#include <filesystem>
#include <string>

#include "EntityTestSupport.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObjectIterator.h"
#include "db/MemoryDwgFiler.h"

namespace {

AcDbObjectId addTextStyle(AcDbDatabase* db, const ACHAR* name) {
  AcDbTextStyleTable* table = nullptr;
  EXPECT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbTextStyleTableRecord;
  rec->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, rec), Acad::eOk);
  rec->close();
  table->close();
  return id;
}

// A block with a line and an attribute definition.
AcDbObjectId addBlock(AcDbDatabase* db, const ACHAR* name, AcDbObjectId style) {
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, block), Acad::eOk);
  table->close();
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  block->appendAcDbEntity(line);
  line->close();
  auto* tag =
      new AcDbAttributeDefinition(AcGePoint3d(0, -1, 0), L"P1", L"MARCA", L"Marca da peça", style);
  tag->setHeight(0.5);
  block->appendAcDbEntity(tag);
  tag->close();
  block->close();
  return id;
}

std::wstring tempFile(const char* name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("kvdb-filing-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).wstring();
}

// Model space's entities and, after each insert, its attributes: their field groups.
std::vector<std::pair<std::string, kvdb::GroupList>> contents(AcDbDatabase* db) {
  std::vector<std::pair<std::string, kvdb::GroupList>> out;
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    std::string name;
    for (const ACHAR* p = e->isA()->name(); *p; ++p) name += static_cast<char>(*p);
    out.emplace_back(name, fieldGroups(e));
    if (auto* ref = AcDbBlockReference::cast(e)) {
      AcDbObjectIterator* it = ref->attributeIterator();
      for (; !it->done(); it->step()) {
        AcDbEntity* a = nullptr;
        if (acdbOpenAcDbEntity(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        out.emplace_back(name + " attribute", fieldGroups(a));
        a->close();
      }
      delete it;
    }
    e->close();
  }
  return out;
}

}  // namespace

TEST_F(EntityTest, EveryKindSavedReopensTheSame) {
  std::vector<EntitySample> samples = entitySamples();
  samples.push_back(
      {"plain text",
       [] { return new AcDbText(AcGePoint3d(1, 2, 0), L"R12", AcDbObjectId::kNull, 2.5, 0); }});
  samples.push_back({"aligned text", [] {
                       auto* t = new AcDbText(AcGePoint3d(0, 0, 0), L"Alinhado",
                                              AcDbObjectId::kNull, 2.0, 0);
                       t->setHorizontalMode(AcDb::kTextAlign);
                       t->setAlignmentPoint(AcGePoint3d(10, 0, 0));
                       return t;
                     }});
  samples.push_back({"fitted text", [] {
                       auto* t = new AcDbText(AcGePoint3d(0, 5, 0), L"Ajustado",
                                              AcDbObjectId::kNull, 2.0, 0);
                       t->setHorizontalMode(AcDb::kTextFit);
                       t->setAlignmentPoint(AcGePoint3d(12, 5, 0));
                       return t;
                     }});
  // Every entity first, and then the records they are given: their handles are the lower ones.
  std::vector<AcDbObjectId> made;
  for (const EntitySample& sample : samples) made.push_back(append(sample.make()));
  const AcDbObjectId style = addTextStyle(db, L"KV_TEXTO");
  const AcDbObjectId dimStyle = kvtest::addDimStyle(db, L"KV_COTA");
  const AcDbObjectId insert =
      append(new AcDbBlockReference(AcGePoint3d(5, 5, 0), AcDbObjectId::kNull));
  const AcDbObjectId block = addBlock(db, L"KV_PECA", style);
  for (AcDbObjectId id : made) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
    if (auto* t = AcDbText::cast(e)) {
      EXPECT_EQ(t->setTextStyle(style), Acad::eOk);
    } else if (auto* m = AcDbMText::cast(e)) {
      EXPECT_EQ(m->setTextStyle(style), Acad::eOk);
    } else if (auto* d = AcDbDimension::cast(e)) {
      EXPECT_EQ(d->setDimensionStyle(dimStyle), Acad::eOk);
    }
    e->close();
  }
  {
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, insert, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ref->setBlockTableRecord(block), Acad::eOk);
    auto* attribute = new AcDbAttribute(AcGePoint3d(5, 4, 0), L"P7", L"MARCA", style);
    attribute->setHeight(0.5);
    EXPECT_EQ(ref->appendAttribute(attribute), Acad::eOk);
    attribute->close();
    ref->close();
  }
  const auto before = contents(db);
  ASSERT_EQ(before.size(), samples.size() + 2);

  const std::wstring file = tempFile("every-kind.kvd");
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk) << db->lastFileError();
  AcDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDwgFile(file.c_str()), Acad::eOk) << reopened.lastFileError();
  acdbHostApplicationServices()->setWorkingDatabase(&reopened);
  const auto after = contents(&reopened);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].first, before[i].first);
    EXPECT_EQ(after[i].second, before[i].second) << before[i].first << "\n"
                                                 << describe(after[i].second) << "\n"
                                                 << describe(before[i].second);
  }
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

// A line weight is one of the platform's: setters refuse other numbers, and a record read with
// one (damaged, or written by a careless program) gets the owner's default instead of passing
// it on to every file written after.
TEST_F(EntityTest, LineWeightsReadAreLineWeights) {
  for (int bad : {-29441, -4, 7, 212, 32767}) {
    SCOPED_TRACE(bad);
    const auto weight = static_cast<AcDb::LineWeight>(bad);
    AcDbLine line;
    EXPECT_EQ(line.setLineWeight(weight), Acad::eInvalidInput);
    AcDbLayerTableRecord layer;
    EXPECT_EQ(layer.setLineWeight(weight), Acad::eInvalidInput);
    AcDbDimStyleTableRecord dimStyle;
    EXPECT_EQ(dimStyle.setDimlwd(weight), Acad::eInvalidInput);
    EXPECT_EQ(db->setCelweight(weight), Acad::eInvalidInput);

    // Forged records: the weight item (counted from the record's end) replaced by the number.
    auto forge = [&](const AcDbObject& from, int fromEnd, kvdb::MemoryDwgFiler& filer) {
      ASSERT_EQ(from.dwgOutFields(&filer), Acad::eOk);
      ASSERT_EQ(filer.seek(filer.itemCount() - fromEnd, AcDb::kSeekFromStart), Acad::eOk);
      filer.writeInt16(static_cast<Adesk::Int16>(bad));
      filer.rewind();
    };
    {
      AcDbLine source(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
      source.setLineWeight(AcDb::kLnWt050);
      // The entity's common fields alone: they end with the weight and the transparency.
      kvdb::MemoryDwgFiler common;
      ASSERT_EQ(source.AcDbEntity::dwgOutFields(&common), Acad::eOk);
      ASSERT_EQ(common.seek(common.itemCount() - 2, AcDb::kSeekFromStart), Acad::eOk);
      common.writeInt16(static_cast<Adesk::Int16>(bad));
      common.rewind();
      AcDbLine read;
      ASSERT_EQ(read.AcDbEntity::dwgInFields(&common), Acad::eOk);
      EXPECT_EQ(read.lineWeight(), AcDb::kLnWtByLayer);
    }
    {
      AcDbLayerTableRecord source;
      source.setName(L"KV_PESO");
      source.setLineWeight(AcDb::kLnWt035);
      kvdb::MemoryDwgFiler filer;
      forge(source, 2, filer);  // before the description
      AcDbLayerTableRecord read;
      ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
      EXPECT_EQ(read.lineWeight(), AcDb::kLnWtByLwDefault);
    }
    {
      AcDbDimStyleTableRecord source;
      source.setName(L"KV_COTA");
      source.setDimlwe(AcDb::kLnWt025);
      kvdb::MemoryDwgFiler filer;
      forge(source, 3, filer);  // dimlwe, before the text suffix and DIMDLE
      AcDbDimStyleTableRecord read;
      ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
      EXPECT_EQ(read.dimlwe(), AcDb::kLnWtByBlock);
    }
  }
  AcDbLayerTableRecord layer;
  EXPECT_EQ(layer.setLineWeight(AcDb::kLnWt211), Acad::eOk);
  EXPECT_EQ(db->setCelweight(AcDb::kLnWtByBlock), Acad::eOk);
}

// Other numbers filed for enumerations: a dictionary's merge style and an entity's
// transparency method that is none of the platform's read as their defaults.
TEST_F(EntityTest, EnumerationsReadAreTheirOwn) {
  for (int bad : {-768, 6, 32767}) {
    SCOPED_TRACE(bad);
    AcDbDictionary source;
    source.setMergeStyle(AcDb::kDrcMangleName);
    kvdb::MemoryDwgFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    // Of an empty dictionary: the hard flag, the merge style, the count.
    ASSERT_EQ(filer.seek(filer.itemCount() - 2, AcDb::kSeekFromStart), Acad::eOk);
    filer.writeInt16(static_cast<Adesk::Int16>(bad));
    filer.rewind();
    AcDbDictionary read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.mergeStyle(), AcDb::kDrcIgnore);
  }
  AcDbLine source(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  source.setTransparency(AcCmTransparency(Adesk::UInt8(40)));
  kvdb::MemoryDwgFiler common;
  ASSERT_EQ(source.AcDbEntity::dwgOutFields(&common), Acad::eOk);
  ASSERT_EQ(common.seek(common.itemCount() - 1, AcDb::kSeekFromStart), Acad::eOk);
  common.writeUInt32(0x7F000010);
  common.rewind();
  AcDbLine read;
  read.setTransparency(AcCmTransparency(Adesk::UInt8(9)));
  ASSERT_EQ(read.AcDbEntity::dwgInFields(&common), Acad::eOk);
  EXPECT_TRUE(read.transparency().isByLayer());
  AcCmTransparency invalid;
  invalid.serializeIn(0x7F000010);
  EXPECT_EQ(read.setTransparency(invalid), Acad::eInvalidInput);
}
