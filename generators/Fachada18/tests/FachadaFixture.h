#pragma once
// A session with the facade module loaded and reinitialised on a base folder of the test's own
// that holds copies of the shipped dialog files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Fachada18/Fachada.h"
#include "KvSession/KvSession.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "lisp/Evaluator.h"

namespace fchtest {

namespace fs = std::filesystem;

inline const std::wstring kModulo = L"" KV_TEST_ROOT "/Support/Fachada18.arx";

inline std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void escreve(const fs::path& p, const std::string& conteudo) {
  std::ofstream(p, std::ios::binary) << conteudo;
}

class FachadaTest : public kvtest::Session {
 protected:
  explicit FachadaTest(std::vector<std::wstring> antes = {}) : Session(std::move(antes), true) {}
  void SetUp() override {
    Session::SetUp();
    base = useOwnRoot() / "Fachada";
    fs::create_directories(base / "fachada");
    for (const auto& f : fs::directory_iterator(fs::path(KV_TEST_ROOT) / "Fachada" / "fachada"))
      fs::copy_file(f.path(), base / "fachada" / f.path().filename());
    ASSERT_TRUE(load(kModulo));
    reinit();
    kved::clearTranscript();
  }

  // (reinit_var_arx_fachada base), the base ending in its separator.
  void reinit() { lisp(L"(reinit_var_arx_fachada \"" + pasta() + L"\")"); }
  std::wstring pasta() const { return base.wstring() + L"/"; }
  fs::path swap() const { return base / "vistas.swp"; }
  fs::path cfg() const { return base / "fachada" / "Fachada.cfg"; }

  // The value of an expression as AutoLISP prints it.
  static std::wstring lisp(const std::wstring& expressao) {
    std::wstring v;
    kvlisp::evaluate(expressao, &v);
    return v;
  }
  static bool disse(const std::wstring& t) {
    return kved::transcript().find(t) != std::wstring::npos;
  }
  static std::vector<int> lista() {
    std::vector<int> v;
    for (int i = 0; i < kMaxInter && Fachada().inter[i] != 0; ++i) v.push_back(Fachada().inter[i]);
    return v;
  }
  static void defineLista(const std::vector<int>& v) {
    for (int i = 0; i < kMaxInter; ++i)
      Fachada().inter[i] = i < static_cast<int>(v.size()) ? v[i] : 0;
  }

  fs::path base;
};

}  // namespace fchtest
