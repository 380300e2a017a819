#pragma once
// A root of the test's own holding the shipped prototype files (the test may change them), the
// session's drawing, and the prototype plug-in loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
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

class PrototipoFixture : public kvtest::Session {
 protected:
  PrototipoFixture() : Session({kModule}, true) {}
  // The root is the test's own before the plug-in loads, as the plug-in reads it when it starts.
  void SetUp() override {
    root = useOwnRoot();
    proto = root / "Prototipo";
    fs::create_directories(proto);
    for (const auto& f : fs::directory_iterator(fs::path(KV_TEST_ROOT) / "Prototipo"))
      if (f.path().extension() != ".arx") fs::copy_file(f.path(), proto / f.path().filename());
    Session::SetUp();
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
  static std::string utf8(const std::wstring& s) { return kvwin::toUtf8(s); }

  static inline const std::wstring kModule = L"" KV_TEST_ROOT "/Prototipo/KvPrototipo18.arx";
  fs::path root, proto;
};
