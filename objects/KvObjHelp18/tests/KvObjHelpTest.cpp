// The helper module as the object library binds it: loaded by its Windows name, operations
// looked up by their plain names.
#include <gtest/gtest.h>

#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "win/Modules.h"

namespace {

using AppendFn = int (*)(AcDbEntity*, AcDbDatabase*, int, int, AcDbObjectId*);
using MidArcoFn = void (*)(const AcGePoint3d*, const AcGePoint3d*, double, AcGePoint3d&);
using IsBulgeFn = int (*)(double);

// Loads the module afresh for each test and looks up its three operations. The pointers are valid
// only until TearDown frees the module, so no test may keep one.
class KvObjHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(L"KvObjHelp18.dll");
    ASSERT_NE(module_, nullptr);
    append_ = reinterpret_cast<AppendFn>(GetProcAddress(module_, "kvAppendEntity"));
    midArco_ = reinterpret_cast<MidArcoFn>(GetProcAddress(module_, "kvMidArco"));
    isBulge_ = reinterpret_cast<IsBulgeFn>(GetProcAddress(module_, "kvIsBulge6000"));
    ASSERT_TRUE(append_ && midArco_ && isBulge_);
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp has failed, and then the module may be null.
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
  AppendFn append_ = nullptr;
  MidArcoFn midArco_ = nullptr;
  IsBulgeFn isBulge_ = nullptr;
};

}  // namespace

// TILEMODE 1 means model space whatever CVPORT is. With TILEMODE 0 only CVPORT 1, the paper space
// viewport itself, leads to paper space.
TEST_F(KvObjHelpTest, AppendGoesToTheSpaceOfTheViewports) {
  AcDbDatabase db;
  struct Case {
    int cvport, tilemode;
    bool model;
  } cases[] = {{2, 1, true}, {1, 1, true}, {2, 0, true}, {1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "CVPORT " << c.cvport << " TILEMODE " << c.tilemode);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId id;
    ASSERT_NE(append_(line, &db, c.cvport, c.tilemode, &id), 0);
    EXPECT_EQ(id, line->objectId());
    EXPECT_TRUE(line->isWriteEnabled());  // left open for the caller
    EXPECT_EQ(line->ownerId(), c.model ? db.modelSpaceId() : db.paperSpaceId());
    line->close();
  }
}

TEST_F(KvObjHelpTest, AppendRefusesWhatItCannotAdd) {
  AcDbDatabase db;
  AcDbObjectId id;
  EXPECT_EQ(append_(nullptr, &db, 2, 1, &id), 0);
  // A refused entity stays with the caller, so one on the stack will do here.
  AcDbLine loose;
  EXPECT_EQ(append_(&loose, nullptr, 2, 1, &id), 0);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // The id is optional: with a null pointer the entity is still added.
  ASSERT_NE(append_(line, &db, 2, 1, nullptr), 0);
  // Already in the database: not added twice.
  AcDbObjectId again;
  EXPECT_EQ(append_(line, &db, 2, 1, &again), 0);
  EXPECT_TRUE(again.isNull());
  line->close();
}

// The arc's height is bulge / 127 * chord / 2. For a chord of 2 and bulge 127 that is 1, which
// moves the midpoint (1, 0) to (1, -1); a negative bulge moves it to the other side. The z is the
// start point's.
TEST_F(KvObjHelpTest, MidPointOfAnOutlineArc) {
  struct Case {
    AcGePoint3d start, end;
    double bulge;
    AcGePoint3d mid;
  } cases[] = {
      {{0, 0, 0}, {2, 0, 0}, 127, {1, -1, 0}},
      {{0, 0, 0}, {2, 0, 0}, -127, {1, 1, 0}},
      {{0, 0, 5}, {2, 0, 5}, 0, {1, 0, 5}},
      {{0, 0, 3}, {0, 4, 3}, 127, {2, 2, 3}},  // a half circle to the right of the chord
      {{1, 1, 0}, {1, 1, 0}, 127, {1, 1, 0}},  // no chord: the point itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulge);
    // Starts far from every expected point, so a coordinate left unwritten shows up.
    AcGePoint3d mid(99, 99, 99);
    midArco_(&c.start, &c.end, c.bulge, mid);
    EXPECT_NEAR(mid.x, c.mid.x, 1e-12);
    EXPECT_NEAR(mid.y, c.mid.y, 1e-12);
    EXPECT_NEAR(mid.z, c.mid.z, 1e-12);
  }
  // With an end missing the function returns before it writes the result.
  AcGePoint3d untouched(7, 7, 7), a(0, 0, 0);
  midArco_(&a, nullptr, 127, untouched);
  EXPECT_EQ(untouched, AcGePoint3d(7, 7, 7));
}

// The range includes 6000 and excludes 7000, and the sign counts, so -6000 is no marker.
TEST_F(KvObjHelpTest, PartMarkersOfAnOutline) {
  for (double b : {6000.0, 6004.75, 6999.999}) EXPECT_EQ(isBulge_(b), 1) << b;
  for (double b : {127.0, 0.0, 5000.0, -5000.0, 7000.0, -6000.0, 5999.999})
    EXPECT_EQ(isBulge_(b), 0) << b;
}
