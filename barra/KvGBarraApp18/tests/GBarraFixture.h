#pragma once
// The plug-in loaded into the session under a root of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KvGBarraApp18/KvGBarra.h"
#include "KvSession/KvSession.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace gbarratest {

namespace fs = std::filesystem;

class GBarraTest : public kvtest::Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    m_root = useOwnRoot();
    fs::create_directories(m_root / "Support");
    fs::create_directories(m_root / "Perfis" / "Listas");
  }

  std::wstring rootW() const { return kvwin::fromUtf8(m_root.string()); }
  void write(const fs::path& relative, const std::string& bytes) {
    std::ofstream(m_root / relative, std::ios::binary) << bytes;
  }
  // The plug-in reads the root's files as it starts: the test writes them first.
  void load() { ASSERT_TRUE(Session::load(L"" KV_TEST_ROOT "/Support/KvGBarraApp18.arx")); }

  fs::path m_root;
};

// A cleared record of a kind with its first dimensions.
inline tagKV_GBARRA barra(int kind, std::initializer_list<double> dims = {}) {
  tagKV_GBARRA b{};
  ResetEntityData(b.entityData);
  ClearBarra(b);
  b.tipoPerfil = kind;
  int i = 0;
  for (double d : dims) b.dim[i++] = d;
  return b;
}

}  // namespace gbarratest
