#pragma once
// What the symmetry tests share: a document with the object library and the symmetry module
// loaded, members and lines put into model space, and a command run with its answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvObjects18/members/KvBarraRedonda.h"
#include "KvSimetria18/KvSimetria.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "gi/GiHighlight.h"
#include "rx/AcRxDynamicLinker.h"

class SimetriaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kved::clearInput();
    kved::resetSystemVariables();
    kved::endTranscriptLine();
    kved::clearTranscript();
    kvgi::clearAllHighlights();
    doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    db = doc->database();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObjects18", false));
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvSimetria18", false));
  }
  void TearDown() override {
    kved::clearInput();
    kved::freeAllSelectionSets();
    EXPECT_TRUE(kvdb::openObjects().empty()) << "objects left open";
    acDocManager->closeAllDocuments();
    acrxDynamicLinker->unloadAllModules();
    kvgi::clearAllHighlights();
  }

  AcDbObjectId add(AcDbEntity* entity, AcDbDatabase* into = nullptr) {
    AcDbBlockTableRecord* ms = nullptr;
    AcDbDatabase* target = into != nullptr ? into : db;
    EXPECT_EQ(acdbOpenObject(ms, target->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    ms->close();
    return id;
  }
  AcDbObjectId member(AcGePoint3d a, AcGePoint3d b) {
    return add(new KvBarraRedonda(a, b, KvObject::Superior, 20));
  }
  AcDbObjectId line(AcGePoint3d a, AcGePoint3d b) { return add(new AcDbLine(a, b)); }
  AcDbObjectId axis(AcGePoint3d base, const AcDbObjectIdArray& kept, AcDbDatabase* into = nullptr) {
    auto* s = new KvSimetria(base, 1.0);
    s->appendMirror(kept);
    return add(s, into);
  }

  // The kept objects of an axis; empty when it does not open.
  static AcDbObjectIdArray kept(const AcDbObjectId& id) {
    KvSimetria* s = nullptr;
    if (acdbOpenObject(s, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectIdArray();
    const AcDbObjectIdArray out = s->NotMirror();
    s->close();
    return out;
  }
  // The axes of a drawing's model space, in drawing order.
  static std::vector<AcDbObjectId> axes(AcDbDatabase* in) {
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, in->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    const AcDbObjectIdArray ids = space->entityIds();
    space->close();
    for (int i = 0; i < ids.length(); ++i) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      if (KvSimetria::cast(e) != nullptr) out.push_back(ids[i]);
      e->close();
    }
    return out;
  }
  static std::wstring handleOf(const AcDbObjectId& id) {
    ACHAR text[32];
    id.handle().getIntoAsciiBuffer(text);
    return L"{handle " + std::wstring(text) + L"}";
  }

  // Runs a command with its answers; the transcript of the command alone.
  static std::wstring run(const std::wstring& command,
                          const std::vector<std::wstring>& answers = {}) {
    for (const auto& a : answers) kved::pushInput(a);
    kved::endTranscriptLine();
    kved::clearTranscript();
    kved::runCommandLine(command);
    kved::clearInput();
    return kved::transcript();
  }

  AcApDocument* doc = nullptr;
  AcDbDatabase* db = nullptr;
};
