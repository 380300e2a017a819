#pragma once
// What the entity tests share: a working database for each test, one sample of every
// standard entity kind with values off their defaults, and the groups that compare two
// entities field by field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityFields.h"
#include "db/EntityLists.h"
#include "db/StandardEntities.h"
#include "db/AcDbMText.h"

class EntityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvdb::initStandardEntities();
    db = new AcDbDatabase;
    acdbHostApplicationServices()->setWorkingDatabase(db);
    kvdb::clearProtocolErrors();
  }
  void TearDown() override {
    EXPECT_TRUE(kvdb::openObjects().empty()) << "objects left open";
    for (const std::wstring& line : kvdb::protocolErrors())
      ADD_FAILURE() << std::string(line.begin(), line.end());
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }

  // Appends to model space and closes; the id.
  AcDbObjectId append(AcDbEntity* entity) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    entity->close();
    return id;
  }

  // Changes the current dimension style's own record: what a dimension made through the
  // classes, with no overrides, is drawn with (the header's values are not).
  void changeCurrentStyle(const std::function<void(AcDbDimStyleTableRecord&)>& change) {
    AcDbDimStyleTableRecord* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForWrite), Acad::eOk);
    change(*style);
    style->close();
  }

  AcDbDatabase* db = nullptr;
};

struct EntitySample {
  const char* kind;
  std::function<AcDbEntity*()> make;
};

// One entity of each standard kind, every field off its default where it has one.
std::vector<EntitySample> entitySamples();

// The class's own groups, defaults included: what a faithful copy must give back.
kvdb::GroupList fieldGroups(const AcDbEntity* entity);
std::string describe(const kvdb::GroupList& groups);

namespace kvdb {
inline void PrintTo(const DxfGroup& group, std::ostream* out) {
  *out << describe(GroupList{group});
}
}  // namespace kvdb

// What a dimension's block holds, read back: its lines, its closed filled arrowheads (SOLIDs:
// tip, pointing direction, length), its MTexts, how many other entities (INSERTs of arrow
// blocks), and each entity's layer.
namespace kvtest {
struct Segment {
  AcGePoint3d a, b;
  Adesk::UInt16 color = 0;
};
struct Arrowhead {
  AcGePoint3d tip;
  AcGeVector3d direction;
  double size = 0;
  Adesk::UInt16 color = 0;
};
struct DimensionText {
  AcGePoint3d at;
  AcGeVector3d direction;
  double height = 0;
  std::wstring contents;
  AcDbMText::AttachmentPoint attachment = AcDbMText::kTopLeft;
  Adesk::UInt16 color = 0;
};
struct DimensionContents {
  AcDbObjectId block;
  std::vector<Segment> lines;
  std::vector<Arrowhead> arrows;
  std::vector<DimensionText> texts;
  int others = 0;
  std::vector<std::wstring> layers;
};
DimensionContents dimensionContents(AcDbObjectId dimension);

// A dimension style record added to the drawing, set as the caller says before it is added.
AcDbObjectId addDimStyle(AcDbDatabase* db, const ACHAR* name,
                         const std::function<void(AcDbDimStyleTableRecord&)>& set = {});
}  // namespace kvtest
