#pragma once
// A session with the object library and the bill-of-materials library loaded as modules, and
// an installation root of the test's own for the files the entities read and write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KV__MaterialList18/KvMarca.h"
#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Environment.h"
#include "win/Paths.h"

class EntitiesTest : public kvtest::Session {
 protected:
  EntitiesTest() : Session({L"KvObjects18", L"KV__MaterialList18"}) {}
  void SetUp() override {
    Session::SetUp();
    root = useOwnRoot();
    std::filesystem::create_directories(root / "SUPPORT");
  }

  // The mark format file, one line per element, CR LF ends.
  void writeFormat(std::initializer_list<const char*> lines) {
    std::ofstream out(root / "SUPPORT" / "CFGMARCAPOS.CFG", std::ios::binary);
    for (const char* line : lines) out << line << "\r\n";
  }

  AcDbObjectId addStyle(const wchar_t* name, double widthFactor) {
    auto* record = new AcDbTextStyleTableRecord;
    record->setName(name);
    record->setXScale(widthFactor);
    AcDbTextStyleTable* table = nullptr;
    EXPECT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }

  std::filesystem::path root;
};
