/*
 * Reads symbol tables through the C-style calls and compares the result-buffer lists they return
 * with the records behind them. The layer test sets up one record and looks at its groups; the
 * walking test steps through several tables with a cursor that acdbTblNext keeps between calls.
 * Each list that comes back is released by the test.
 */
#include <string>
#include <vector>

#include "db/TableLists.h"
#include "tests/DbTestSupport.h"

namespace {

const resbuf* group(const resbuf* list, int code) {
  for (; list; list = list->rbnext)
    if (list->restype == code) return list;
  return nullptr;
}

TEST_F(DbTest, LayerRecordListCarriesFlagsColourAndLinetype) {
  const AcDbObjectId id = addLayer(L"Chapas");
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForWrite), Acad::eOk);
  layer->setIsFrozen(true);
  layer->setIsLocked(true);
  layer->setIsOff(true);
  AcCmColor red;
  red.setColorIndex(1);
  layer->setColor(red);
  layer->setLinetypeObjectId(kvdb::findRecord(db->linetypeTableId(), L"Continuous"));
  layer->close();
  resbuf* list = acdbTblSearch(L"layer", L"CHAPAS");
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(group(list, 0)->resval.rstring, L"LAYER");
  EXPECT_STREQ(group(list, 2)->resval.rstring, L"Chapas");
  // Frozen gives 1 and locked gives 4, so 70 holds 5. Being off is not a flag here: it makes the
  // colour negative, so colour 1 is listed as -1.
  EXPECT_EQ(group(list, 70)->resval.rint, 1 | 4);
  EXPECT_EQ(group(list, 62)->resval.rint, -1);
  EXPECT_STREQ(group(list, 6)->resval.rstring, L"Continuous");
  EXPECT_EQ(group(list, -1)->resval.rlname[0], id.asOldId());
  acutRelRb(list);
  ads_name name;
  ASSERT_EQ(acdbTblObjName(L"LAYER", L"chapas", name), RTNORM);
  EXPECT_EQ(name[0], id.asOldId());
  EXPECT_EQ(acdbTblObjName(L"LAYER", L"nada", name), RTERROR);
  EXPECT_EQ(acdbTblSearch(L"NOTABLE", L"0"), nullptr);
}

TEST_F(DbTest, TblNextWalksLiveRecordsInOrder) {
  addLayer(L"A1");
  const AcDbObjectId gone = addLayer(L"A2");
  addLayer(L"A3");
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(o, gone, AcDb::kForWrite), Acad::eOk);
  o->erase();
  o->close();
  struct Case {
    const ACHAR* table;
    std::vector<std::wstring> names;
  };
  const Case cases[] = {{L"LAYER", {L"0", L"A1", L"A3"}},
                        {L"BLOCK", {}},
                        {L"DIMSTYLE", {L"Standard", L"ISO-25"}},
                        {L"APPID", {L"ACAD"}}};
  for (const Case& c : cases) {
    std::vector<std::wstring> names;
    // The 1 starts again at the first record; the calls without it go on from there.
    for (resbuf* r = acdbTblNext(c.table, 1); r; r = acdbTblNext(c.table)) {
      names.push_back(group(r, 2)->resval.rstring);
      acutRelRb(r);
    }
    EXPECT_EQ(names, c.names) << c.table;
  }
  // The 1 moves the cursor to A1, so the next call gives A3, the erased A2 being passed over.
  resbuf* r = acdbTblSearch(L"LAYER", L"A1", 1);
  acutRelRb(r);
  r = acdbTblNext(L"LAYER");
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(group(r, 2)->resval.rstring, L"A3");
  acutRelRb(r);
}

}  // namespace
