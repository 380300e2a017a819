#pragma once
// What the drawing tests share: a fresh document as the working drawing, a member class of
// the smallest kind, and helpers that add entities and layers.
#include <gtest/gtest.h>

#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "object/KvObject.h"

// A member with nothing of its own: enough to be a KvObject.
class KvDrawingTestMember : public KvObject {
 public:
  ACRX_DECLARE_MEMBERS(KvDrawingTestMember);
};

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kved::clearInput();
    kved::resetSystemVariables();
    kved::endTranscriptLine();
    kved::clearTranscript();
    kvdb::clearProtocolErrors();
    KvObject::rxInit();
    KvDrawingTestMember::rxInit();
    acrxBuildClassHierarchy();
    doc_ = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    db_ = doc_->database();
  }
  void TearDown() override {
    EXPECT_TRUE(kvdb::openObjects().empty()) << "an object was left open";
    EXPECT_TRUE(kvdb::protocolErrors().empty());
    EXPECT_EQ(doc_->lockCount(), 0);
    acDocManager->closeDocument(doc_);
  }

  // A closed entity in model space.
  AcDbObjectId addEntity(AcDbEntity* entity, const AcDbObjectId& layer = AcDbObjectId::kNull) {
    if (!layer.isNull()) entity->setLayer(layer);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    entity->close();
    return id;
  }
  AcDbObjectId addLine(const AcDbObjectId& layer = AcDbObjectId::kNull) {
    return addEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), layer);
  }
  AcDbObjectId addLayer(const wchar_t* name, bool locked = false) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord;
    record->setName(name);
    record->setIsLocked(locked);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }
  bool isLocked(const AcDbObjectId& layer) {
    AcDbLayerTableRecord* record = nullptr;
    if (acdbOpenObject(record, layer, AcDb::kForRead) != Acad::eOk) return false;
    const bool locked = record->isLocked();
    record->close();
    return locked;
  }
  void setShort(const wchar_t* name, int value) {
    ASSERT_EQ(kved::setHostVariable(name, value), RTNORM) << name;
  }

  AcApDocument* doc_ = nullptr;
  AcDbDatabase* db_ = nullptr;
};
