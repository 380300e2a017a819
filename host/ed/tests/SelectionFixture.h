/*
 * Gives the selection tests a drawing to fill and short ways to read results back. SetUp prepares
 * the entity classes and clears highlights before the base fixture runs; append and its shorthand
 * line then put entities into a space and return their ids. Tests compare those ids with what idOf
 * and members read from ADS names and selection sets. Entities are closed again before the id is
 * returned, so the code under test can open them.
 */
#pragma once
// A document with a small drawing for the pick, selection and drag tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "gi/AcGi.h"
#include "gi/GiHighlight.h"
#include "gi/tests/support/MarkedEntity.h"
#include "rx/AcRxClass.h"
#include "CommandDrawing.h"

namespace edtest {

// Characters outside ASCII become '?', which keeps failure messages printable.
inline std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

class DrawingTest : public CommandDrawingTest {
 protected:
  void SetUp() override {
    // The custom class is registered before the hierarchy is built, since the build is what links
    // new classes into the runtime tree.
    MarkedEntity::rxInit();
    acrxBuildClassHierarchy();
    kvgi::clearAllHighlights();
    CommandDrawingTest::SetUp();
  }
  void TearDown() override {
    CommandDrawingTest::TearDown();
    kvgi::clearAllHighlights();
  }

  // The entity passes to the database and must not be deleted by the caller. A null space means
  // model space.
  AcDbObjectId append(AcDbEntity* ent, const ACHAR* layer = nullptr,
                      AcDbObjectId space = AcDbObjectId::kNull) {
    if (layer) ent->setLayer(layer);
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, space.isNull() ? db->modelSpaceId() : space, AcDb::kForWrite),
              Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    block->close();
    return id;
  }
  AcDbObjectId line(double x0, double y0, double x1, double y1, const ACHAR* layer = nullptr) {
    return append(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)), layer);
  }
  void addLayer(const ACHAR* name, bool frozen) {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    rec->setIsFrozen(frozen);
    ASSERT_EQ(table->add(rec), Acad::eOk);
    rec->close();
    table->close();
  }
  void setXData(const AcDbObjectId& id, const std::vector<const ACHAR*>& apps) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
    for (const ACHAR* app : apps) {
      acdbRegApp(app);
      resbuf* xd = acutBuildList(1001, app, 1000, L"x", 0);
      // setXData leaves the list with the caller, so it is released on the next line.
      EXPECT_EQ(e->setXData(xd), Acad::eOk);
      acutRelRb(xd);
    }
    e->close();
  }

 public:
  static AcDbObjectId idOf(const ads_name n) {
    AcDbObjectId id;
    acdbGetObjectId(id, n);
    return id;
  }
  static std::vector<AcDbObjectId> members(const ads_name ss) {
    AcDbObjectIdArray ids;
    kved::selectionSetIds(ss, ids);
    std::vector<AcDbObjectId> out;
    for (int i = 0; i < ids.length(); ++i) out.push_back(ids[i]);
    return out;
  }
};

}  // namespace edtest
