#pragma once
// What the database tests share: a custom entity that files a bit of everything, and a
// fixture with a fresh working database that fails a test leaving objects open.
#include <gtest/gtest.h>

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTable.h"

// A point, a text, a list of numbers and a reference to another object.
class KvTestEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KvTestEntity);
  AcGePoint3d m_point;
  AcString m_text;
  AcArray<Adesk::Int32> m_numbers;
  AcDbSoftPointerId m_other;
  int m_partialValue = 0;

  void setPoint(const AcGePoint3d& p) {
    assertWriteEnabled();
    m_point = p;
  }
  // Changes the value with a partial undo record instead of a whole state.
  void setPartial(int value) {
    assertWriteEnabled(false);
    if (AcDbDwgFiler* f = undoFiler()) {
      f->writeAddress(desc());
      f->writeInt32(m_partialValue);
    }
    m_partialValue = value;
  }
  Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* filer, AcRxClass* cls) override {
    if (cls != desc()) return AcDbEntity::applyPartialUndo(filer, cls);
    Adesk::Int32 v = 0;
    filer->readInt32(&v);
    m_partialValue = v;
    return Acad::eOk;
  }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
    AcDbEntity::dwgOutFields(f);
    f->writeInt16(1);  // record version
    f->writePoint3d(m_point);
    f->writeString(m_text);
    f->writeInt32(m_numbers.length());
    for (int i = 0; i < m_numbers.length(); ++i) f->writeInt32(m_numbers[i]);
    f->writeSoftPointerId(m_other);
    f->writeInt32(m_partialValue);
    return f->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
    if (const auto es = AcDbEntity::dwgInFields(f); es != Acad::eOk) return es;
    Adesk::Int16 version = 0;
    f->readInt16(&version);
    if (version > 1) return Acad::eMakeMeProxy;
    f->readPoint3d(&m_point);
    f->readString(m_text);
    Adesk::Int32 n = 0;
    f->readInt32(&n);
    m_numbers.setLogicalLength(0);
    for (int i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
      Adesk::Int32 v = 0;
      f->readInt32(&v);
      m_numbers.append(v);
    }
    f->readSoftPointerId(&m_other);
    Adesk::Int32 partial = 0;
    f->readInt32(&partial);
    m_partialValue = partial;
    return f->filerStatus();
  }
};

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestEntity::rxInit();
    db = new AcDbDatabase;
    acdbHostApplicationServices()->setWorkingDatabase(db);
    kvdb::clearProtocolErrors();
  }
  void TearDown() override {
    EXPECT_TRUE(kvdb::openObjects().empty()) << "objects left open";
    delete db;
  }
  // A new entity in model space, closed; its id.
  AcDbObjectId append(AcDbEntity* ent, AcDbDatabase* target = nullptr) {
    AcDbDatabase* d = target ? target : db;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, d->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    ms->close();
    return id;
  }
  AcDbObjectId addLayer(const ACHAR* name, bool locked = false) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    rec->setIsLocked(locked);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  KvTestEntity* makeTestEntity() {
    auto* e = new KvTestEntity;
    e->m_point.set(1.5, -2.25, 3);
    e->m_text = L"perfil \u00e7\u00e3o";
    e->m_numbers.append(7);
    e->m_numbers.append(-9);
    return e;
  }
  AcDbDatabase* db = nullptr;
};
