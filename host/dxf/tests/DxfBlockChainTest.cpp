// Deep chains of nested blocks and a block that holds itself, written as DXF, read back,
// measured and pictured: the walks stop at the nesting limit or at the block met again, and
// say which block; the reader refuses a block that inserts itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DxfSample.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfExchange.h"
#include "giscene/GiScene.h"
#include "rx/AcRxClass.h"
#include "win/Codepage.h"

namespace {

std::vector<std::wstring>& chainTold() {
  static std::vector<std::wstring> lines;
  return lines;
}
void tellChain(const ACHAR* line) { chainTold().push_back(line); }

class DxfBlockChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dxfsample::init();
    was = kvrx::setMessageSink(&tellChain);
    chainTold().clear();
  }
  void TearDown() override {
    kvrx::setMessageSink(was);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  // The drawing worked on, as DXFOUT writes the working one.
  static void work(AcDbDatabase* db) { acdbHostApplicationServices()->setWorkingDatabase(db); }

  // Blocks C0 ... C(depth-1): each a line at x = k and, above C0, a reference to the one
  // below; model space references the top one, or (self) a block S that holds itself.
  static void build(AcDbDatabase* db, int depth, bool self) {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId below;
    for (int k = 0; k < depth; ++k) {
      auto* block = new AcDbBlockTableRecord;
      block->setName(self ? L"S" : (L"C" + std::to_wstring(k)).c_str());
      AcDbObjectId id;
      ASSERT_EQ(table->add(id, block), Acad::eOk);
      auto* line = new AcDbLine(AcGePoint3d(k, 0, 0), AcGePoint3d(k, 1, 0));
      ASSERT_EQ(block->appendAcDbEntity(line), Acad::eOk);
      line->close();
      if (!below.isNull() || self) {
        auto* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), self ? id : below);
        ASSERT_EQ(block->appendAcDbEntity(ref), Acad::eOk);
        ref->close();
      }
      block->close();
      below = id;
    }
    table->close();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* top = new AcDbBlockReference(AcGePoint3d(0, 0, 0), below);
    ASSERT_EQ(ms->appendAcDbEntity(top), Acad::eOk);
    top->close();
    ms->close();
  }

  // The primitives the model space's reference draws.
  static size_t drawn(AcDbDatabase* db) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectId id = ms->entityIds()[0];
    ms->close();
    AcDbEntity* top = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(top, id, AcDb::kForRead), Acad::eOk);
    kvgi::Record record;
    kvgi::recordEntity(top, record);
    top->close();
    return record.primitives.size();
  }

  static int blockCount(AcDbDatabase* db) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    const int n = table->recordIds().length();
    table->close();
    return n;
  }

  kvrx::MessageSink was = nullptr;
};

}  // namespace

TEST_F(DxfBlockChainTest, ChainsDeeperThanTheLimitWriteReadAndPictureToIt) {
  for (const int depth : {10000, 100000}) {
    SCOPED_TRACE(depth);
    AcDbDatabase db;
    work(&db);
    build(&db, depth, false);
    std::string text;
    std::wstring error;
    ASSERT_EQ(kvdxf::writeDxf(&db, text, {}, &error), Acad::eOk) << kvwin::toUtf8(error);
    // The extents in the header reach as deep as the limit: C(depth-1) down to C(depth-1000).
    EXPECT_DOUBLE_EQ(db.extmin().x, depth - 1000);
    EXPECT_DOUBLE_EQ(db.extmax().x, depth - 1);
    AcDbDatabase back;
    work(&back);
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxf(&back, text, &report), Acad::eOk) << kvwin::toUtf8(report.error);
    EXPECT_EQ(blockCount(&back), depth + 2) << "every block of the chain read";
    EXPECT_EQ(drawn(&back), 1000u);
    const std::wstring fault = L"Block \"C" + std::to_wstring(depth - 1001) +
                               L"\" is nested more than 1000 deep: it and the blocks in it are "
                               L"left out.";
    EXPECT_NE(std::find(chainTold().begin(), chainTold().end(), fault), chainTold().end())
        << (chainTold().empty() ? "" : kvwin::toUtf8(chainTold().back()));
  }
}

TEST_F(DxfBlockChainTest, ABlockHoldingItselfIsMeasuredOnceAndRefusedByTheReader) {
  AcDbDatabase db;
  work(&db);
  build(&db, 1, true);
  EXPECT_EQ(drawn(&db), 1u);
  std::string text;
  std::wstring error;
  ASSERT_EQ(kvdxf::writeDxf(&db, text, {}, &error), Acad::eOk) << kvwin::toUtf8(error);
  EXPECT_EQ(db.extmax().x, 0.0);
  ASSERT_FALSE(chainTold().empty());
  EXPECT_EQ(chainTold().back(), L"Block \"S\" contains itself: it is not entered again.");
  AcDbDatabase back;
  kvdxf::DxfReadReport report;
  EXPECT_NE(kvdxf::readDxf(&back, text, &report), Acad::eOk);
  EXPECT_NE(report.error.find(L"the block 'S' inserts itself"), std::wstring::npos)
      << kvwin::toUtf8(report.error);
}
