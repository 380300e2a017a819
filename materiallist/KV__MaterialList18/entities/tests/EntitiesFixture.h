#pragma once
// A document with the object library and the bill-of-materials library loaded as modules,
// and an installation root of the test's own for the files the entities read and write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KV__MaterialList18/KvMarca.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Environment.h"
#include "win/Paths.h"

class EntitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kved::clearInput();
    kved::clearTranscript();
    doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    db = doc->database();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObjects18", false));
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KV__MaterialList18", false));
    const wchar_t* old = _wgetenv(L"RUVADID2010");
    oldRoot = old != nullptr ? old : L"";
    root = std::filesystem::path(kvwin::stateDir()) / "root";
    std::filesystem::create_directories(root / "SUPPORT");
    _wputenv_s(L"RUVADID2010", root.wstring().c_str());
  }
  void TearDown() override {
    _wputenv_s(L"RUVADID2010", oldRoot.c_str());
    acDocManager->closeAllDocuments();
    acrxDynamicLinker->unloadModule(L"KV__MaterialList18");
    acrxDynamicLinker->unloadModule(L"KvObjects18");
    EXPECT_TRUE(kvdb::openObjects().empty()) << "objects left open";
  }

  // The mark format file, one line per element, CR LF ends.
  void writeFormat(std::initializer_list<const char*> lines) {
    std::ofstream out(root / "SUPPORT" / "CFGMARCAPOS.CFG", std::ios::binary);
    for (const char* line : lines) out << line << "\r\n";
  }

  AcDbObjectId append(AcDbEntity* entity, AcDbDatabase* into = nullptr) {
    AcDbBlockTableRecord* ms = nullptr;
    AcDbDatabase* target = into != nullptr ? into : db;
    EXPECT_EQ(acdbOpenObject(ms, target->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    ms->close();
    return id;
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

  AcApDocument* doc = nullptr;
  AcDbDatabase* db = nullptr;
  std::filesystem::path root;
  std::wstring oldRoot;
};
