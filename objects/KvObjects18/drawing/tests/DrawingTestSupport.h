#pragma once
// What the drawing tests share: the session's drawing, a member class of the smallest kind,
// and helpers that add entities and layers, locked or not.
#include <gtest/gtest.h>

#include <string>

#include "KvSession/KvSession.h"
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

class DrawingTest : public kvtest::Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    KvObject::rxInit();
    KvDrawingTestMember::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override {
    EXPECT_EQ(doc->lockCount(), 0);
    Session::TearDown();
  }

  using Session::addLayer;
  using Session::addLine;
  // A closed entity in model space.
  AcDbObjectId addEntity(AcDbEntity* entity, const AcDbObjectId& layer = AcDbObjectId::kNull) {
    if (!layer.isNull()) entity->setLayer(layer);
    return append(entity);
  }
  AcDbObjectId addLine(const AcDbObjectId& layer = AcDbObjectId::kNull) {
    return addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), layer);
  }
  AcDbObjectId addLayer(const wchar_t* name, bool locked) {
    const AcDbObjectId id = addLayer(name);
    AcDbLayerTableRecord* record = nullptr;
    EXPECT_EQ(acdbOpenObject(record, id, AcDb::kForWrite), Acad::eOk);
    if (record == nullptr) return id;
    record->setIsLocked(locked);
    record->close();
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
};
