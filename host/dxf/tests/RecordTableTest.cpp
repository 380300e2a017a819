// Every kind of symbol table record through the four forms its field table drives: DXF out,
// DXF in, the table list out (acdbTblSearch) and back in (acdbEntMod), each giving the same
// values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db/AcDbSymbolTable.h"
#include "db/EntityFields.h"
#include "db/EntityLists.h"
#include "db/StandardEntities.h"
#include "db/TableLists.h"
#include "dxf/DxfExchange.h"

namespace {

struct RecordCase {
  const ACHAR* list;  // the table's name in the list functions
  const ACHAR* name;
  AcDbObjectId (AcDbDatabase::*table)() const;
  std::function<AcDbSymbolTableRecord*(AcDbDatabase&)>
      make;  // a record with values off their defaults
};

AcCmColor colour(int index) {
  AcCmColor c;
  c.setColorIndex(static_cast<Adesk::UInt16>(index));
  return c;
}

const RecordCase kCases[] = {
    {L"LAYER", L"KV_CHAPAS", &AcDbDatabase::layerTableId,
     [](AcDbDatabase& db) {
       auto* r = new AcDbLayerTableRecord;
       r->setColor(colour(5));
       r->setIsOff(true);
       r->setIsLocked(true);
       r->setIsPlottable(false);
       r->setLineWeight(AcDb::kLnWt035);
       r->setLinetypeObjectId(kvdb::findRecord(db.linetypeTableId(), L"Continuous"));
       return r;
     }},
    {L"LTYPE", L"KV_TRACO", &AcDbDatabase::linetypeTableId,
     [](AcDbDatabase&) {
       auto* r = new AcDbLinetypeTableRecord;
       r->setComments(L"Traco __ __");
       r->setPatternLength(1.5);
       r->setNumDashes(2);
       r->setDashLengthAt(0, 1.0);
       r->setDashLengthAt(1, -0.5);
       return r;
     }},
    {L"STYLE", L"KV_COTAS", &AcDbDatabase::textStyleTableId,
     [](AcDbDatabase&) {
       auto* r = new AcDbTextStyleTableRecord;
       r->setTextSize(2.5);
       r->setXScale(0.8);
       r->setObliquingAngle(0.2);
       r->setFileName(L"romans.shx");
       r->setIsVertical(true);
       return r;
     }},
    {L"DIMSTYLE", L"KV_DIM", &AcDbDatabase::dimStyleTableId,
     [](AcDbDatabase&) {
       auto* r = new AcDbDimStyleTableRecord;
       r->setDimscale(20.0);
       r->setDimtxt(3.5);
       r->setDimdec(1);
       r->setDimclrt(colour(3));
       r->setDimpost(L"<> mm");
       return r;
     }},
    {L"APPID", L"KV_APP", &AcDbDatabase::regAppTableId,
     [](AcDbDatabase&) { return new AcDbRegAppTableRecord; }},
    {L"UCS", L"KV_UCS", &AcDbDatabase::UCSTableId,
     [](AcDbDatabase&) {
       auto* r = new AcDbUCSTableRecord;
       r->setOrigin(AcGePoint3d(10, 20, 30));
       r->setXAxis(AcGeVector3d(0, 1, 0));
       r->setYAxis(AcGeVector3d(-1, 0, 0));
       return r;
     }},
    {L"VIEW", L"KV_VISTA", &AcDbDatabase::viewTableId,
     [](AcDbDatabase&) {
       auto* r = new AcDbViewTableRecord;
       r->setCenterPoint(AcGePoint2d(50, 40));
       r->setHeight(80);
       r->setWidth(120);
       r->setTarget(AcGePoint3d(1, 2, 3));
       r->setViewDirection(AcGeVector3d(1, 1, 1));
       r->setViewTwist(0.5);
       return r;
     }},
    {L"VPORT", L"KV_JANELA", &AcDbDatabase::viewportTableId,
     [](AcDbDatabase&) {
       auto* r = new AcDbViewportTableRecord;
       r->setLowerLeftCorner(AcGePoint2d(0, 0));
       r->setUpperRightCorner(AcGePoint2d(0.5, 1));
       r->setCenterPoint(AcGePoint2d(7, 8));
       r->setHeight(30);
       r->setWidth(45);
       r->setViewTwist(0.25);
       return r;
     }},
    {L"BLOCK", L"KV_PECA", &AcDbDatabase::blockTableId,
     [](AcDbDatabase&) {
       auto* r = new AcDbBlockTableRecord;
       r->setOrigin(AcGePoint3d(5, 6, 0));
       return r;
     }},
};

// The record's groups as its field table gives them, the table list's extras left out.
kvdb::GroupList fieldsOf(AcDbDatabase& db, const RecordCase& c) {
  AcDbObject* rec = nullptr;
  kvdb::GroupList groups;
  if (acdbOpenAcDbObject(rec, kvdb::findRecord((db.*c.table)(), c.name), AcDb::kForRead) !=
      Acad::eOk)
    return groups;
  kvdb::fieldTableFor(rec->isA())->getGroups(rec, groups, true);
  rec->close();
  return groups;
}

void expectSame(const kvdb::GroupList& want, const kvdb::GroupList& got, const std::wstring& what) {
  ASSERT_EQ(want.size(), got.size()) << std::string(what.begin(), what.end());
  for (size_t i = 0; i < want.size(); ++i) {
    const bool same = want[i].kind() == kvdb::DxfValueKind::kObjectId
                          ? want[i].id.isNull() == got[i].id.isNull()
                      : want[i].kind() == kvdb::DxfValueKind::kDouble
                          ? std::abs(want[i].real - got[i].real) < 1e-12
                          : want[i] == got[i];
    EXPECT_TRUE(same) << std::string(what.begin(), what.end()) << ": group " << want[i].code;
  }
}

TEST(RecordTableTest, EveryRecordKindKeepsItsValuesThroughFilesAndLists) {
  kvdb::initStandardEntities();
  for (const RecordCase& c : kCases) {
    AcDbDatabase db;
    AcDbSymbolTable* table = nullptr;
    ASSERT_EQ(
        acdbOpenAcDbObject(reinterpret_cast<AcDbObject*&>(table), (db.*c.table)(), AcDb::kForWrite),
        Acad::eOk);
    AcDbSymbolTableRecord* rec = c.make(db);
    rec->setName(c.name);
    AcRxClass* cls = rec->isA();
    ASSERT_EQ(table->add(rec), Acad::eOk) << std::string(c.name, c.name + wcslen(c.name));
    rec->close();
    table->close();
    const kvdb::GroupList made = fieldsOf(db, c);
    ASSERT_FALSE(made.empty());

    // DXF out and in.
    std::string text;
    ASSERT_EQ(kvdxf::writeDxf(&db, text), Acad::eOk);
    AcDbDatabase back(false);
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxf(&back, text, &report), Acad::eOk);
    expectSame(made, fieldsOf(back, c), std::wstring(L"DXF ") + c.list);

    // The table list out, then into a fresh record of the same name.
    acdbHostApplicationServices()->setWorkingDatabase(&back);
    resbuf* list = acdbTblSearch(c.list, c.name);
    ASSERT_NE(list, nullptr);
    AcDbDatabase fresh;
    {
      AcDbSymbolTable* t = nullptr;
      ASSERT_EQ(acdbOpenAcDbObject(reinterpret_cast<AcDbObject*&>(t), (fresh.*c.table)(),
                                   AcDb::kForWrite),
                Acad::eOk);
      AcDbSymbolTableRecord* r = AcDbSymbolTableRecord::cast(cls->create());
      ASSERT_NE(r, nullptr);
      r->setName(c.name);
      ASSERT_EQ(t->add(r), Acad::eOk);
      r->close();
      t->close();
    }
    // Point the list at the fresh record.
    list->resval.rlname[0] = kvdb::findRecord((fresh.*c.table)(), c.name).asOldId();
    acdbHostApplicationServices()->setWorkingDatabase(&fresh);
    EXPECT_EQ(acdbEntMod(list), RTNORM) << std::string(c.name, c.name + wcslen(c.name));
    acutRelRb(list);
    kvdb::GroupList listed = fieldsOf(fresh, c);
    // The list cannot carry what only a block's contents decide.
    expectSame(made, listed, std::wstring(L"list ") + c.list);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
}

}  // namespace
