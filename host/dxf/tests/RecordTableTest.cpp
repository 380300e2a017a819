// Every kind of symbol table record and standard object through the four forms its field
// table drives: DXF out, DXF in, the list out (acdbTblSearch, acdbEntGet) and back in
// (acdbEntMod), each giving the same values; the header variables through DXF.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db/AcDbDictionary.h"
#include "db/AcDbLayout.h"
#include "db/AcDbSymbolTable.h"
#include "db/HeaderFields.h"
#include "db/EntityFields.h"
#include "db/EntityLists.h"
#include "db/StandardEntities.h"
#include "db/TableLists.h"
#include "dxf/DxfExchange.h"

namespace {

// One row drives a whole round trip: the test names and adds what make returns, then uses the
// table member pointer on three databases in turn (the source, the one read from DXF and the fresh
// one) to find the record called name in each.
struct RecordCase {
  const ACHAR* list;  // the table's name in the list functions
  const ACHAR* name;
  AcDbObjectId (AcDbDatabase::*table)() const;
  // The database is passed in because a record may refer to others in it, as the LAYER row does
  // with its linetype. The record comes back without a name and in no table; the caller does both.
  std::function<AcDbSymbolTableRecord*(AcDbDatabase&)>
      make;  // a record with values off their defaults
};

AcCmColor colour(int index) {
  AcCmColor c;
  c.setColorIndex(static_cast<Adesk::UInt16>(index));
  return c;
}

// Values equal to the defaults would prove nothing: a field lost on the way would read back as the
// default and still compare equal. A field added to a record needs a value here to be tested.
const RecordCase kCases[] = {
    {L"LAYER", L"KV_CHAPAS", &AcDbDatabase::layerTableId,
     [](AcDbDatabase& db) {
       auto* r = new AcDbLayerTableRecord;
       r->setColor(colour(5));
       r->setIsOff(true);
       r->setIsLocked(true);
       r->setIsPlottable(false);
       r->setLineWeight(AcDb::kLnWt035);
       // The id has to come from the database the layer will be added to. The comparison later
       // checks only whether it is null, since ids differ between databases.
       r->setLinetypeObjectId(kvdb::findRecord(db.linetypeTableId(), L"Continuous"));
       return r;
     }},
    {L"LTYPE", L"KV_TRACO", &AcDbDatabase::linetypeTableId,
     [](AcDbDatabase&) {
       auto* r = new AcDbLinetypeTableRecord;
       r->setComments(L"Traco __ __");
       r->setPatternLength(1.5);
       // The count comes before the lengths so that dashes 0 and 1 exist when they are set. The
       // sizes add up to the pattern length, 1.0 + 0.5 = 1.5; the negative one is a gap.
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
       // The axes are the world's turned 90 degrees about Z. They stay perpendicular unit vectors,
       // and X cross Y is still (0, 0, 1).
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
  // A record that is missing or cannot be opened gives an empty list, not a failure. The caller
  // checks that the first list is not empty, so later empty ones fail on their size.
  AcDbObject* rec = nullptr;
  kvdb::GroupList groups;
  if (acdbOpenAcDbObject(rec, kvdb::findRecord((db.*c.table)(), c.name), AcDb::kForRead) !=
      Acad::eOk)
    return groups;
  kvdb::fieldTableFor(rec->isA())->getGroups(rec, groups, true);
  rec->close();
  return groups;
}

// The size check comes first because the loop indexes both lists by the same i. Being an ASSERT,
// it leaves only this function; the calling test goes on.
void expectSame(const kvdb::GroupList& want, const kvdb::GroupList& got, const std::wstring& what) {
  ASSERT_EQ(want.size(), got.size()) << std::string(what.begin(), what.end());
  for (size_t i = 0; i < want.size(); ++i) {
    // The wanted group's kind picks the comparison. Ids are numbered per database, so only null
    // against not null can match; reals may differ by less than 1e-12 after passing through text;
    // everything else uses the group's own equality.
    const bool same = want[i].kind() == kvdb::DxfValueKind::kObjectId
                          ? want[i].id.isNull() == got[i].id.isNull()
                      : want[i].kind() == kvdb::DxfValueKind::kDouble
                          ? std::abs(want[i].real - got[i].real) < 1e-12
                          : want[i] == got[i];
    EXPECT_TRUE(same) << std::string(what.begin(), what.end()) << ": group " << want[i].code;
  }
}

// The two trips are chained: the DXF text is read into back, and the list is taken from back, not
// from the first database. A value lost in DXF therefore shows up in the list comparison too.
TEST(RecordTableTest, EveryRecordKindKeepsItsValuesThroughFilesAndLists) {
  kvdb::initStandardEntities();
  for (const RecordCase& c : kCases) {
    AcDbDatabase db;
    AcDbSymbolTable* table = nullptr;
    ASSERT_EQ(acdbOpenObject(table, (db.*c.table)(), AcDb::kForWrite), Acad::eOk);
    AcDbSymbolTableRecord* rec = c.make(db);
    rec->setName(c.name);
    // Kept now because the record is closed before the list trip, which needs the class to create
    // an empty record of the same kind.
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
    // Built with its defaults, so any value that matches made in the end can only have come
    // through the list.
    AcDbDatabase fresh;
    {
      AcDbSymbolTable* t = nullptr;
      ASSERT_EQ(acdbOpenObject(t, (fresh.*c.table)(), AcDb::kForWrite), Acad::eOk);
      AcDbSymbolTableRecord* r = AcDbSymbolTableRecord::cast(cls->create());
      ASSERT_NE(r, nullptr);
      r->setName(c.name);
      ASSERT_EQ(t->add(r), Acad::eOk);
      r->close();
      t->close();
    }
    // Point the list at the fresh record.
    list->resval.rlname[0] = kvdb::findRecord((fresh.*c.table)(), c.name).asOldId();
    // The record to change lives in fresh, so the working database moves there from back before
    // acdbEntMod runs.
    acdbHostApplicationServices()->setWorkingDatabase(&fresh);
    EXPECT_EQ(acdbEntMod(list), RTNORM) << std::string(c.name, c.name + wcslen(c.name));
    acutRelRb(list);
    kvdb::GroupList listed = fieldsOf(fresh, c);
    // The list cannot carry what only a block's contents decide.
    expectSame(made, listed, std::wstring(L"list ") + c.list);
    // back and fresh are destroyed at the end of this pass; the host must not keep a pointer to
    // either as its working database.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
}

// The standard objects, each put in a dictionary of its own under the named object
// dictionary, with every field its table takes moved off the value it had.
struct ObjectCase {
  const char* what;
  std::function<AcDbObject*()> make;
  // Codes its table writes but never takes (a dictionary's entries).
  std::vector<int> writtenOnly;
};

// The dictionary takes over the object, which is closed here, so callers go on with the id alone.
// The id is null when the named object dictionary cannot be opened.
AcDbObjectId addUnderNod(AcDbDatabase& db, const ACHAR* key, AcDbObject* object) {
  AcDbDictionary* nod = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(nod, db.namedObjectsDictionaryId(), AcDb::kForWrite) != Acad::eOk) return id;
  nod->setAt(key, object, id);
  object->close();
  nod->close();
  return id;
}

kvdb::GroupList objectFields(AcDbObjectId id) {
  kvdb::GroupList groups;
  AcDbObject* object = nullptr;
  if (acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk) return groups;
  kvdb::fieldTableFor(object->isA())->getGroups(object, groups, true);
  object->close();
  return groups;
}

// Every value moved: numbers up, texts longer, points along, flags toggled.
kvdb::GroupList moved(kvdb::GroupList groups) {
  for (kvdb::DxfGroup& g : groups) {
    switch (g.kind()) {
      case kvdb::DxfValueKind::kDouble:
        g.real += 1.5;
        break;
      case kvdb::DxfValueKind::kString:
        // Group 100 is a subclass marker, not a value: changed, it would no longer name the class
        // section its fields belong to.
        if (g.code != 100) g.text += L"_KV";
        break;
      case kvdb::DxfValueKind::kPoint:
        g.point += AcGeVector3d(1, 2, 3);
        break;
      case kvdb::DxfValueKind::kInt8:
      case kvdb::DxfValueKind::kInt16:
      case kvdb::DxfValueKind::kInt32:
      case kvdb::DxfValueKind::kBool:
        // Flipping the lowest bit toggles a flag and moves other integers by one, up or down: 4
        // becomes 5, 5 becomes 4. That keeps small codes near their valid range.
        g.integer ^= 1;
        break;
      // Ids and the remaining kinds stay as they are; a shifted id would refer to no object.
      default:
        break;
    }
  }
  return groups;
}

kvdb::GroupList without(kvdb::GroupList groups, const std::vector<int>& codes) {
  std::erase_if(groups, [&](const kvdb::DxfGroup& g) {
    return std::find(codes.begin(), codes.end(), g.code) != codes.end();
  });
  return groups;
}

TEST(RecordTableTest, EveryStandardObjectKeepsItsValuesThroughFilesAndLists) {
  kvdb::initStandardEntities();
  const ObjectCase cases[] = {
      {"dictionary", [] { return new AcDbDictionary; }, {3, 350, 360}},
      {"plot settings", [] { return new AcDbPlotSettings; }, {}},
      {"layout", [] { return new AcDbLayout; }, {}},
  };
  for (const ObjectCase& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase db;
    AcDbObject* object = c.make();
    const AcRxClass* cls = object->isA();
    const AcDbObjectId id = addUnderNod(db, L"KV_OBJETO", object);
    ASSERT_FALSE(id.isNull());
    // An entry is added so that the dictionary has name and id groups to carry through DXF; an
    // empty one would leave them untested.
    if (cls == AcDbDictionary::desc()) {
      AcDbDictionary* dict = nullptr;
      ASSERT_EQ(acdbOpenObject(dict, id, AcDb::kForWrite), Acad::eOk);
      AcDbObjectId inner;
      auto* entry = new AcDbDictionary;
      dict->setAt(L"KV_ENTRADA", entry, inner);
      entry->close();
      dict->close();
    }
    {
      AcDbObject* o = nullptr;
      ASSERT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForWrite), Acad::eOk);
      const kvdb::FieldTableBase* table = kvdb::fieldTableFor(o->isA());
      ASSERT_NE(table, nullptr);
      kvdb::GroupList groups;
      table->getGroups(o, groups, true);
      EXPECT_EQ(table->setGroups(o, moved(groups), false), Acad::eOk);
      o->close();
    }
    // The baseline is read back from the object, not taken from moved(), so it holds what the
    // object really accepted.
    const kvdb::GroupList made = objectFields(id);
    ASSERT_FALSE(made.empty());

    std::string text;
    ASSERT_EQ(kvdxf::writeDxf(&db, text), Acad::eOk);
    AcDbDatabase back(false);
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxf(&back, text, &report), Acad::eOk);
    AcDbObjectId backId;
    // Handles are kept in DXF while ids are not, so the object is found again by its old handle;
    // false means no new id is made for an unknown one.
    ASSERT_EQ(back.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
    expectSame(made, objectFields(backId), L"DXF");

    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, backId), Acad::eOk);
    resbuf* list = acdbEntGet(name);
    ASSERT_NE(list, nullptr);
    AcDbDatabase fresh;
    const AcDbObjectId freshId =
        addUnderNod(fresh, L"KV_OBJETO", AcDbObject::cast(const_cast<AcRxClass*>(cls)->create()));
    list->resval.rlname[0] = freshId.asOldId();
    EXPECT_EQ(acdbEntMod(list), RTNORM);
    acutRelRb(list);
    // The list does not bring entries over, so the fresh dictionary lacks KV_ENTRADA. Dropping the
    // written-only codes from both sides keeps the sizes equal.
    expectSame(without(made, c.writtenOnly), without(objectFields(freshId), c.writtenOnly),
               L"list");
  }
}

// Every header variable the table declares goes out and comes back with a value off its
// default.
TEST(RecordTableTest, EveryHeaderVariableKeepsItsValueThroughFiles) {
  kvdb::initStandardEntities();
  AcDbDatabase db;
  std::vector<std::pair<const kvdb::HeaderField*, resbuf>> set;
  for (const kvdb::HeaderField& f : kvdb::headerFields()) {
    // Record references cannot be shifted like numbers. The rfind at position 0 is a prefix test,
    // which also leaves out variables whose names begin with "ext".
    if (f.kind == kvdb::HeaderField::kRecord || std::wstring(f.var).rfind(L"ext", 0) == 0) continue;
    resbuf value{};
    ASSERT_EQ(kvdb::getHeaderVar(&db, f.var, value), Acad::eOk);
    // A short one step down (0 up), so that colours, weights and units stay valid.
    if (value.restype == RTSHORT)
      value.resval.rint = static_cast<short>(value.resval.rint == 0 ? 1 : value.resval.rint - 1);
    if (value.restype == RTREAL) value.resval.rreal += 0.5;
    if (value.restype == RT3DPOINT) {
      value.resval.rpoint[0] += 1;
      value.resval.rpoint[1] += 2;
      // Two-dimensional points also come as RT3DPOINT, so the field's kind decides whether z
      // moves: a kPoint at (0, 0, 0) becomes (1, 2, 3), another point (1, 2, 0).
      if (f.kind == kvdb::HeaderField::kPoint) value.resval.rpoint[2] += 3;
    }
    EXPECT_EQ(kvdb::setHeaderVar(&db, f.var, value), Acad::eOk) << f.dxfName;
    set.push_back({&f, value});
  }
  ASSERT_FALSE(set.empty());
  std::string text;
  ASSERT_EQ(kvdxf::writeDxf(&db, text), Acad::eOk);
  AcDbDatabase back(false);
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxf(&back, text, &report), Acad::eOk);
  for (const auto& [f, want] : set) {
    resbuf got{};
    ASSERT_EQ(kvdb::getHeaderVar(&back, f->var, got), Acad::eOk);
    // resval is a union, so the types must agree before a member is compared.
    ASSERT_EQ(got.restype, want.restype) << f->dxfName;
    if (want.restype == RTSHORT) {
      EXPECT_EQ(got.resval.rint, want.resval.rint) << f->dxfName;
    } else if (want.restype == RTREAL) {
      EXPECT_NEAR(got.resval.rreal, want.resval.rreal, 1e-12) << f->dxfName;
    } else if (want.restype == RT3DPOINT) {
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got.resval.rpoint[i], want.resval.rpoint[i], 1e-12) << f->dxfName;
    }
  }
  // The dimension values are the header's: the current style keeps its own.
  EXPECT_DOUBLE_EQ(back.dimscale(), 1.5);
  // The loop above moved the header's scale from 1.0 to 1.5. The style must still hold 1.0, which
  // shows that neither setting nor reading header variables writes into the current style's
  // record.
  AcDbDimStyleTableRecord* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, back.dimstyle(), AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(style->dimscale(), 1.0);
  style->close();
}

}  // namespace
