#pragma once
// A document with a new drawing for the tests, the scripted user's queue emptied before and
// after, and the check that nothing was left open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"

class KvUtilsDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    kved::clearInput();
    kved::resetSystemVariables();
    kved::endTranscriptLine();
    kved::clearTranscript();
    doc = acDocManager->openDocument(new AcDbDatabase(), nullptr, true);
    ASSERT_NE(doc, nullptr);
    db = doc->database();
  }
  void TearDown() override {
    EXPECT_TRUE(kvdb::openObjects().empty());
    acDocManager->closeAllDocuments();
    kved::clearInput();
  }
  void feed(const std::vector<std::wstring>& lines) {
    for (const auto& l : lines) kved::pushInput(l);
  }

  // A dimension style record added to the drawing (the caller sets it up through fill).
  template <typename Fill>
  AcDbObjectId addDimStyle(const wchar_t* name, Fill fill) {
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord();
    rec->setName(name);
    fill(*rec);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  AcDbObjectId addDimStyle(const wchar_t* name) {
    return addDimStyle(name, [](AcDbDimStyleTableRecord&) {});
  }

  AcApDocument* doc = nullptr;
  AcDbDatabase* db = nullptr;
};
