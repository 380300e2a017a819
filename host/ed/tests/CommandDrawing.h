#pragma once
// A fixture for the host command tests: a new drawing, the editor's input, variables,
// selection sets and transcript as a fresh start leaves them, and no command left waiting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"

class CommandDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kved::cancelWaitingCommand();
    kved::clearInput();
    kved::resetSystemVariables();
    kved::freeAllSelectionSets();
    doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    db = doc->database();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    kved::endTranscriptLine();
    kved::clearTranscript();
  }
  void TearDown() override {
    kved::cancelWaitingCommand();
    kved::clearInput();
    kved::freeAllSelectionSets();
    acDocManager->closeAllDocuments();
  }

  void feed(const std::vector<std::wstring>& lines) {
    for (const auto& l : lines) kved::pushInput(l);
  }

  AcApDocument* doc = nullptr;
  AcDbDatabase* db = nullptr;
};
