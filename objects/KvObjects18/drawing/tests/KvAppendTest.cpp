// Putting entities into the drawing, the object helpers and the small numeric helpers.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "DrawingTestSupport.h"
#include "core/Resbuf.h"
#include "db/AcDbDictionary.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/EntityLists.h"
#include "drawing/KvGeomUtils.h"
#include "ed/Selection.h"
#include "drawing/KvAppend.h"
#include "frame/KvObjHelp.h"
#include "win/Codepage.h"
#include "win/Paths.h"

// Runs the append, lookup, clone, selection, polyline and list helpers and checks their results,
// return codes and printed messages. Tests on the KvAppendTest fixture have a session drawing and
// bind the helper operations before the body runs; global append depends on that binding and adds
// nothing once it is gone. The fixture's add functions return ids of closed entities, so a test
// that needs the object opens it by id and closes it again. List and number tests need neither
// drawing nor binding. The macro here supplies the definitions for the members declared in the
// shared header's test class.
ACRX_CONS_DEFINE_MEMBERS(KvDrawingTestMember, KvObject, 1)

namespace {

class KvAppendTest : public DrawingTest {
 protected:
  // The session and the class registration come first, then the binding. A failed ASSERT here
  // makes GoogleTest skip the test body but still run TearDown, so freeing must also cope with a
  // bind that failed.
  void SetUp() override {
    DrawingTest::SetUp();
    ASSERT_TRUE(kvBindHelperOperations());
  }
  // Undoes SetUp in reverse: the helpers are released while the session still exists, and the base
  // then checks that no document lock is left.
  void TearDown() override {
    kvFreeHelperOperations();
    DrawingTest::TearDown();
  }
  AcDbObjectId addMember() { return addEntity(new KvDrawingTestMember); }
};

}  // namespace

// TILEMODE 1 means model space. With TILEMODE 0, CVPORT decides: 1 is the paper sheet itself,
// while 2 is a viewport on it, through which new entities go to model space.
TEST_F(KvAppendTest, AppendPutsTheEntityInTheCurrentSpace) {
  struct Case {
    int tilemode, cvport;
    bool model;
  } cases[] = {{1, 2, true}, {0, 1, false}, {0, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "TILEMODE " << c.tilemode << " CVPORT " << c.cvport);
    setShort(L"TILEMODE", c.tilemode);
    setShort(L"CVPORT", c.cvport);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    AcDbObjectId id;
    // The leading :: is needed because the fixture inherits an append member that would hide the
    // global function. After success the line belongs to the database but is still open, so its id
    // and owner can be read directly and the test must close it.
    ASSERT_NE(::append(line, id), 0);
    EXPECT_EQ(id, line->objectId());
    EXPECT_EQ(line->ownerId(), c.model ? db->modelSpaceId() : db->paperSpaceId());
    line->close();
  }
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  ASSERT_NE(::append(line), 0);
  line->close();
}

TEST_F(KvAppendTest, WithoutTheHelperModuleNothingIsAdded) {
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string saved = std::getenv("RUVADID2010") ? std::getenv("RUVADID2010") : "";
  const std::string empty = kvwin::stateDir() + "/no-helper";
  std::filesystem::create_directories(empty);
  ::setenv("RUVADID2010", empty.c_str(), 1);
  kved::clearTranscript();
  // SetUp has already bound the helpers, so this failed second bind must also drop the earlier
  // pointers: the three getters below have to answer null.
  EXPECT_FALSE(kvBindHelperOperations());
  ::setenv("RUVADID2010", saved.c_str(), 1);
  EXPECT_EQ(kved::transcript(),
            L"\nNão foi possível carregar uma DLL, o KV_MorIX não irá funcionar corretamente.");
  EXPECT_EQ(kvAppendEntityProc(), nullptr);
  EXPECT_EQ(kvMidArcoProc(), nullptr);
  EXPECT_EQ(kvIsBulge6000Proc(), nullptr);

  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  AcDbObjectId id;
  EXPECT_EQ(::append(line, id), 0);
  EXPECT_TRUE(line->objectId().isNull());  // still the caller's
  delete line;
  // Still one message: the failed append adds no second one to what the bind printed.
  EXPECT_EQ(kved::transcript(),
            L"\nNão foi possível carregar uma DLL, o KV_MorIX não irá funcionar corretamente.");
}

TEST_F(KvAppendTest, SymbolTableLookups) {
  const AcDbObjectId gone = addLayer(L"Antiga");
  AcDbLayerTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, gone, AcDb::kForWrite), Acad::eOk);
  record->erase();
  record->close();

  AcDbObjectId id;
  EXPECT_EQ(getLayerIdFromString(L"antiga", id), Acad::eOk);  // erased records are found too
  EXPECT_EQ(id, gone);
  EXPECT_EQ(getLayerIdFromString(L"NoSuchLayer", id), Acad::eKeyNotFound);
  EXPECT_EQ(getLinetypeIdFromString(L"CONTINUOUS", id), Acad::eOk);
  EXPECT_EQ(getTextStyleIdFromString(L"Standard", id), Acad::eOk);
  EXPECT_EQ(getDimStyleIdFromString(L"Standard", id), Acad::eOk);
  // The id was last filled by the dimension style lookup, so the name tests below read that
  // record.
  AcDbObjectId standard = id;

  // The size counts the terminator: 9 just holds the eight letters of Standard, 4 leaves room for
  // Sta, and 1 for the terminator alone. Cutting a name short still answers eOk.
  struct Case {
    std::size_t size;
    const wchar_t* name;
  } cases[] = {{kvSymbolNameSize, L"Standard"}, {9, L"Standard"}, {4, L"Sta"}, {1, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // One element longer than the largest size, so that buf[c.size] is a valid marker to inspect
    // in each case.
    wchar_t buf[kvSymbolNameSize + 1];
    wmemset(buf, L'#', kvSymbolNameSize + 1);
    EXPECT_EQ(kvGetSymbolName(standard, buf, c.size), Acad::eOk);
    EXPECT_STREQ(buf, c.name);
    EXPECT_EQ(buf[c.size], L'#');  // nothing written past the buffer
  }
  wchar_t buf[kvSymbolNameSize];
  EXPECT_EQ(kvGetSymbolName(standard, nullptr), Acad::eInvalidInput);
  EXPECT_EQ(kvGetSymbolName(addLine(), buf), Acad::eNotThatKindOfClass);  // not a record
  EXPECT_EQ(kvGetSymbolName(AcDbObjectId::kNull, buf), Acad::eNullObjectId);
}

TEST_F(KvAppendTest, KvObjectTestAndFilter) {
  AcDbObjectId line = addLine(), m1 = addMember(), m2 = addMember(), none;
  EXPECT_EQ(IsKvObject(line), 0);
  EXPECT_EQ(IsKvObject(m1), 1);
  EXPECT_EQ(doc->lockCount(), 0);
  EXPECT_EQ(kved::transcript(), L"");
  // A null id is answered as not a KvObject, with one message and no lock left behind. The empty
  // transcript checked just before shows that the message comes from this call.
  EXPECT_EQ(IsKvObject(none), 0);
  EXPECT_EQ(kved::transcript(), L"\nNão foi possível abrir entidade.");
  EXPECT_EQ(doc->lockCount(), 0);

  ads_name name = {0, 0};
  acdbGetAdsName(name, m2);
  EXPECT_EQ(IsKvObject(name), 1);

  AcDbObjectIdArray ids;
  KvAcDbFiltro(ids);
  EXPECT_EQ(ids.length(), 0);
  ids.append(line);
  ids.append(m1);
  ids.append(m2);
  // Filters the caller's array in place and keeps the order: of line, m1, m2 only the last two
  // stay. An empty array is accepted.
  KvAcDbFiltro(ids);
  ASSERT_EQ(ids.length(), 2);
  EXPECT_EQ(ids[0], m1);
  EXPECT_EQ(ids[1], m2);
}

TEST_F(KvAppendTest, OwnerSearch) {
  const AcDbObjectId line = addLine();
  AcDbObjectId owner;
  // The walk goes up one owner at a time: from the line to the model space record, and from there
  // to the block table, which the second search finds.
  EXPECT_EQ(KvAcDbLookForOwner(AcDbBlockTableRecord::desc(), line, owner), Acad::eOk);
  EXPECT_EQ(owner, db->modelSpaceId());
  EXPECT_EQ(KvAcDbLookForOwner(AcDbBlockTable::desc(), line, owner), Acad::eOk);
  EXPECT_EQ(owner, db->blockTableId());
  // No owner of that class: the walk ends at the top with the failing open, owner untouched.
  owner = AcDbObjectId::kNull;
  EXPECT_EQ(KvAcDbLookForOwner(AcDbLayerTable::desc(), line, owner), Acad::eNullObjectId);
  EXPECT_TRUE(owner.isNull());
}

TEST_F(KvAppendTest, CloneMakesACopyInPlaceOrSaysItDidNot) {
  // Both variables must read the same after the clone as before it; OSMODE is checked again after
  // the failures.
  setShort(L"CMDECHO", 1);
  setShort(L"OSMODE", 37);
  AcDbObjectId line = addLine(), copy;
  ASSERT_EQ(CloneObject(line, copy), 1);
  ASSERT_FALSE(copy.isNull());
  EXPECT_NE(copy, line);
  AcDbLine* copied = nullptr;
  ASSERT_EQ(acdbOpenObject(copied, copy, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(copied->endPoint(), AcGePoint3d(10, 0, 0));
  copied->close();
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
  EXPECT_EQ(kved::intVariable(L"OSMODE"), 37);

  // The copy command takes nothing from a locked layer: no new entity, no copy answered.
  const AcDbObjectId locked = addLayer(L"Travada", true);
  AcDbObjectId onLocked = addLine(locked);
  // Starts from a valid id, so the null found afterwards proves that a failed clone clears its
  // output.
  copy = line;
  EXPECT_EQ(CloneObject(onLocked, copy), 0);
  EXPECT_TRUE(copy.isNull());
  AcDbObjectId none;
  EXPECT_EQ(CloneObject(none, copy), 0);
  EXPECT_TRUE(copy.isNull());
  EXPECT_EQ(kved::intVariable(L"OSMODE"), 37);
}

TEST_F(KvAppendTest, SelectionSetsToIds) {
  const AcDbObjectId a = addLine(), b = addMember();
  ads_name na, nb, ss;
  acdbGetAdsName(na, a);
  acdbGetAdsName(nb, b);
  // A null set name makes acedSSAdd create a new set holding the first entity; the next call adds
  // the second to that same set.
  ASSERT_EQ(acedSSAdd(na, nullptr, ss), RTNORM);
  ASSERT_EQ(acedSSAdd(nb, ss, ss), RTNORM);
  AcDbObjectIdArray ids;
  ids.append(AcDbObjectId::kNull);  // appended to, not replaced
  EXPECT_EQ(SelSetToIds(ids, ss), 1);
  ASSERT_EQ(ids.length(), 3);
  EXPECT_EQ(ids[1], a);
  EXPECT_EQ(ids[2], b);
  acedSSFree(ss);
  AcDbObjectIdArray none;
  EXPECT_EQ(SelSetToIds(none, ss), 0);  // freed
  EXPECT_EQ(none.length(), 0);
}

TEST_F(KvAppendTest, PolylineVertices) {
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(5, 0, 0));
  pts.append(AcGePoint3d(5, 5, 0));
  AcGeDoubleArray bulges;
  bulges.append(0);
  bulges.append(1);
  bulges.append(0);
  auto* flat = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 0, Adesk::kFalse, 0, 0, &bulges);
  AcDbObjectId flatId = addEntity(flat);
  AcDb2dPolyline* p2 = nullptr;
  ASSERT_EQ(acdbOpenObject(p2, flatId, AcDb::kForRead), Acad::eOk);
  AcGePoint3dArray got;
  AcGeDoubleArray gotBulges;
  // This extra point shifts the points by one against the bulges: got[2] and gotBulges[1] both
  // belong to the second vertex, (5, 0, 0).
  got.append(AcGePoint3d(9, 9, 9));  // appended after what is there
  EXPECT_EQ(rx_scanPline(p2, got, gotBulges), Acad::eOk);
  p2->close();
  ASSERT_EQ(got.length(), 4);
  EXPECT_EQ(got[2], AcGePoint3d(5, 0, 0));
  ASSERT_EQ(gotBulges.length(), 3);
  EXPECT_EQ(gotBulges[1], 1.0);

  // Only the third vertex is raised, so the last check shows that each vertex keeps its own Z.
  pts[2].z = 7;
  AcDbObjectId spaceId = addEntity(new AcDb3dPolyline(AcDb::k3dSimplePoly, pts));
  AcDb3dPolyline* p3 = nullptr;
  ASSERT_EQ(acdbOpenObject(p3, spaceId, AcDb::kForRead), Acad::eOk);
  AcGePoint3dArray got3;
  EXPECT_EQ(rx_scanPline(p3, got3), Acad::eOk);
  p3->close();
  ASSERT_EQ(got3.length(), 3);
  EXPECT_EQ(got3[2], AcGePoint3d(5, 5, 7));
}

TEST(KvAppendListTest, EndOfTheEnclosingList) {
  // (1 (2 3) 4)
  resbuf* list =
      acutBuildList(RTLB, RTSHORT, 1, RTLB, RTSHORT, 2, RTSHORT, 3, RTLE, RTSHORT, 4, RTLE, 0);
  resbuf* two = list->rbnext->rbnext->rbnext;
  ASSERT_EQ(two->resval.rint, 2);
  resbuf* after = rbOutOfThisList(two);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->restype, RTSHORT);
  EXPECT_EQ(after->resval.rint, 4);
  // Starting from 1, the search must pass over the whole inner list. Stopping at the first RTLE
  // would wrongly return the 4.
  EXPECT_EQ(rbOutOfThisList(list->rbnext), nullptr);  // the outer list's RTLE is the last node
  EXPECT_EQ(rbOutOfThisList(nullptr), nullptr);
  acutRelRb(list);
}

TEST(KvAppendListTest, ReturnedListStaysTheCallers) {
  resbuf* list = acutBuildList(RTSHORT, 1, RTSTR, L"a", 0);
  // The call brackets the list while trying to return it. On failure the two nodes must be as they
  // were, since the test still owns the list and releases it.
  EXPECT_EQ(KVads_retlist(list), RTERROR);  // not inside an AutoLISP call
  ASSERT_NE(list->rbnext, nullptr);
  EXPECT_EQ(list->rbnext->rbnext, nullptr);  // the brackets are gone again
  acutRelRb(list);
}

TEST(KvAppendNumbersTest, Rounding) {
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Values beyond the int range
  // stop at its limits, and NaN gives 0.
  struct Case {
    double x;
    int rounded;
  } cases[] = {{2.5, 3}, {2.49, 2}, {-2.7, -3},      {-2.5, -3},       {-2.49, -2},
               {0.0, 0}, {-0.4, 0}, {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::nan(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.x), c.rounded) << c.x;
  EXPECT_TRUE(DoubleIsEqual(1.0, 1.04, 0.05));
  EXPECT_FALSE(DoubleIsEqual(1.0, 1.06, 0.05));
  EXPECT_EQ(SomaPontos(AcGePoint3d(1, 2, 3), AcGePoint3d(10, 20, 30)), AcGePoint3d(11, 22, 33));
}
