#pragma once
// The session's drawing for the utility tests, and dimension styles added to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"

class KvUtilsDrawing : public kvtest::Session {
 protected:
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
};
