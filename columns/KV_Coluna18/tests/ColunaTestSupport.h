#pragma once
// What the column module's tests share: a session with the object library, the 3D bars and
// this module loaded, the connection settings of a known file, and small builders.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KV_Coluna18/model/KV_Modelo.h"
#include "KV_Coluna18/settings/KV_Config.h"
#include "KvSession/KvSession.h"
#include "ed/Transcript.h"

namespace kvcoluna_test {

inline std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

inline std::string leArquivo(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void escreveArquivo(const std::filesystem::path& p, const std::string& texto) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << texto;
}

// A "viga.cfg" of 32 lines (CR LF), line n (from 1) replaced where asked.
inline std::string vigaCfg(const std::vector<std::pair<int, std::string>>& trocas = {},
                           int linhas = 32) {
  std::vector<std::string> v = {"VIGA_CFG", "A325", "1",  "6",    "76.2", "76.2", "6.35", "10",
                                "12.5",     "4",    "19", "50",   "30",   "0",    "1",    "0",
                                "1.6",      "50",   "0",  "stud", "100",  "2",    "2",    "35",
                                "75",       "0",    "1",  "3",    "25.4", "1",    "8",    "45"};
  for (const auto& [n, t] : trocas) v[static_cast<std::size_t>(n - 1)] = t;
  std::string s;
  for (int i = 0; i < linhas; ++i) s += v[static_cast<std::size_t>(i)] + "\r\n";
  return s;
}

class ColunaTest : public kvtest::Session {
 protected:
  explicit ColunaTest(bool withLisp = false)
      : Session({L"KvObjects18", L"KvObject3d18", L"KV_Coluna18"}, withLisp) {}

  void SetUp() override {
    Session::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(VigasConfig(), nullptr);
    ASSERT_TRUE(VigasConfig()->carregado);
  }

  // Beam-connection defaults as a test wants them.
  KV_VigasConfig& vigas() { return *VigasConfig(); }
};

}  // namespace kvcoluna_test

using kvcoluna_test::ColunaTest;
