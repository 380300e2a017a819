#pragma once
// What the building generator's tests share: a session with the object library, the 3D
// entities and this module loaded into a fresh drawing, bars made in it, and the commands
// run with their answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvPredios18/KvPredios.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"

inline std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

class PrediosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kved::clearInput();
    kved::resetSystemVariables();
    kved::endTranscriptLine();
    kved::clearTranscript();
    doc_ = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObjects18", false));
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObject3d18", false));
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvPredios18", false));
  }
  void TearDown() override {
    kved::clearInput();
    acDocManager->closeAllDocuments();
    acrxDynamicLinker->unloadAllModules();
  }
  AcDbDatabase* db() const { return doc_->database(); }

  // A bar of the model in the current space.
  AcDbObjectId bar(AcGePoint3d s, AcGePoint3d e, int code = 10,
                   const wchar_t* misc = L"H=200 B=100 T=8 D=6 P=20 ANG=0") {
    auto* b = new KvObject3d(s, e);
    b->setPerfilCode(code);
    b->setMiscelaneaStr(misc);
    AcDbObjectId id;
    if (!append(b, id)) {
      delete b;
      return id;
    }
    b->close();
    return id;
  }
  static std::wstring handle(const AcDbObjectId& id) {
    wchar_t h[32] = L"";
    id.handle().getIntoAsciiBuffer(h);
    return L"{handle " + std::wstring(h) + L"}";
  }
  // The entities of the current space of a class, in drawing order.
  std::vector<AcDbObjectId> entities(AcRxClass* cls) const {
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db()->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
      if (e->isKindOf(cls)) out.push_back(e->objectId());
      e->close();
    }
    delete it;
    space->close();
    return out;
  }
  static void feed(const std::vector<std::wstring>& answers) {
    for (const auto& a : answers) kved::pushInput(a);
  }
  // Runs a command with its answers; the transcript of the command alone.
  static std::wstring run(const std::wstring& command,
                          const std::vector<std::wstring>& answers = {}) {
    feed(answers);
    kved::endTranscriptLine();
    kved::clearTranscript();
    kved::runCommandLine(command);
    kved::clearInput();
    return kved::transcript();
  }

  AcApDocument* doc_ = nullptr;
};
