#pragma once
// What the bar tests share: a session with the object library and this module loaded into a
// fresh drawing, and a recorder of what an entity draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KvObject3d18/bar/KvObject3d.h"
#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "gi/GiRecorder.h"
#include "rx/AcRxDynamicLinker.h"

constexpr double kPi = 3.14159265358979323846;

class Object3dTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kved::clearInput();
    kved::resetSystemVariables();
    kved::endTranscriptLine();
    kved::clearTranscript();
    doc_ = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObjects18", false));
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObject3d18", false));
  }
  void TearDown() override {
    acDocManager->closeAllDocuments();
    acrxDynamicLinker->unloadAllModules();
  }
  AcDbDatabase* db() const { return doc_->database(); }
  // A file in the test's own state folder.
  static std::wstring stateFile(const std::wstring& name) {
    const char* state = std::getenv("KVHOST_STATE");
    std::wstring folder = state != nullptr ? std::wstring(state, state + std::strlen(state)) : L".";
    return folder + L"/" + name;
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

  // The primitives an entity draws.
  static kvgi::Record drawn(AcDbEntity& entity) {
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    recorder.drawObject(&entity);
    return record;
  }

  AcApDocument* doc_ = nullptr;
};
