#pragma once
// A root of the test's own holding the shipped prototype files (the test may change them), a
// new drawing, and the prototype plug-in loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

class PrototipoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(kvwin::stateDir()) / "root";
    proto = root / "Prototipo";
    fs::create_directories(proto);
    for (const auto& f : fs::directory_iterator(fs::path(KV_TEST_ROOT) / "Prototipo"))
      if (f.path().extension() != ".arx") fs::copy_file(f.path(), proto / f.path().filename());
    SetEnvironmentVariable(L"RUVADID2010", root.wstring().c_str());
    kved::resetSystemVariables();
    kved::clearInput();
    kved::clearTranscript();
    kvlisp::install();
    doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    db = doc->database();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(kModule.c_str(), false));
  }
  void TearDown() override {
    acrxDynamicLinker->unloadAllModules();
    acDocManager->closeAllDocuments();
    SetEnvironmentVariable(L"RUVADID2010", L"" KV_TEST_ROOT);
  }
  void writeFile(const std::string& name, const std::string& text) {
    std::string crlf;
    for (char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    std::ofstream(proto / name, std::ios::binary) << crlf;
  }
  std::string readFile(const std::string& name) {
    std::ifstream in(proto / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::wstring run(const std::wstring& command, const std::vector<std::wstring>& answers = {}) {
    for (const auto& a : answers) kved::pushInput(a);
    kved::clearTranscript();
    kved::runCommandLine(command);
    kved::clearInput();
    return kved::transcript();
  }
  static std::string utf8(const std::wstring& s) { return kvwin::toUtf8(s); }

  const std::wstring kModule = L"" KV_TEST_ROOT "/Prototipo/KvPrototipo18.arx";
  fs::path root, proto;
  AcApDocument* doc = nullptr;
  AcDbDatabase* db = nullptr;
};
