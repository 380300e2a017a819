#pragma once
// The base-plate plug-in's tests run in an installation root of their own: the plug-in's
// dialogs, slide libraries, profile lists and title block copied from the build's root, and
// the settings and user files each test writes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BaseCol.h"
#include "KvSession/KvSession.h"
#include "win/Codepage.h"

namespace basecoltest {

const std::wstring kPlugin = L"" KV_TEST_ROOT "/Support/baseCol18.arx";

class BaseColTest : public kvtest::Session {
 protected:
  BaseColTest() : Session({L"KvObjects18", L"KV__MaterialList18"}, true) {}

  void SetUp() override {
    Session::SetUp();
    root = useOwnRoot();
    namespace fs = std::filesystem;
    const fs::path from(KV_TEST_ROOT);
    for (const char* folder : {"Basecol", "pilares", "Perfis/Listas", "BLOCOS/TOOLS/Titulos"}) {
      fs::create_directories(root / folder);
      fs::copy(from / folder, root / folder, fs::copy_options::recursive);
    }
    fs::create_directories(root / "Support");
    fs::copy_file(from / "Support" / "File.dcl", root / "Support" / "File.dcl");
    ASSERT_TRUE(load(kPlugin));
    dadosBase = VALORES();
    baseColDrawers() = BaseColDrawers();
  }

  // The base dialog with the actions given, cancelled at the end.
  std::wstring dialog(std::vector<std::wstring> actions) {
    actions.push_back(L"{dialog cancel}");
    return run(L"baseCol", actions);
  }
  // The base dialog's tiles for a welded I of 300 x 150 x 8 x 6.3 with three 16 mm bolts,
  // its plates confirmed (A 25, B 150 x 10, C none, Af1 50, Af2 50).
  static std::vector<std::wstring> weldedI(std::vector<std::wstring> more = {}) {
    std::vector<std::wstring> a = {L"{dialog press img3}",         L"{dialog set base_h 300}",
                                   L"{dialog set base_b 150}",     L"{dialog set base_tf 8}",
                                   L"{dialog set base_tw 6.3}",    L"{dialog set base_af 48}",
                                   L"{dialog set dn 16}",          L"{dialog set num_pernas 3}",
                                   L"{dialog set esp_pernas 120}", L"{dialog press chapa_base}",
                                   L"{dialog set ch_base_esp 25}", L"{dialog set ch_b_altura 150}",
                                   L"{dialog set ch_b_esp 10}",    L"{dialog set ch_c_altura 0}",
                                   L"{dialog set esp_chapa_c 0}",  L"{dialog set afasta_1 50}",
                                   L"{dialog set afasta_2 50}",    L"{dialog ok}"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }

  std::filesystem::path cfgPath() const { return root / "Basecol" / "baseCol.cfg"; }
  static void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static bool has(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
  }
  static int count(const std::wstring& text, const std::wstring& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  std::filesystem::path root;
};

}  // namespace basecoltest
