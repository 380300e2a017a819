#pragma once
// The splice-plate connection's tests run in an installation root of their own: the plug-in's
// dialogs and slide library copied from the build's root, and the settings each test writes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KvSession/KvSession.h"
#include "win/Codepage.h"

namespace talatest {

const std::wstring kPlugin = L"" KV_TEST_ROOT "/Support/ligTala18.arx";

class TalaTest : public kvtest::Session {
 protected:
  TalaTest() : Session({L"KvObjects18", L"KV__MaterialList18"}, true) {}

  void SetUp() override {
    Session::SetUp();
    root = useOwnRoot();
    zozaze = root / "Zozaze";
    folder = zozaze / "ligTala";
    std::filesystem::create_directories(folder);
    for (const char* file : {"ligTala.dcl", "config.dcl", "simnao.dcl", "ligTala.slb"})
      std::filesystem::copy_file(std::filesystem::path(KV_TEST_ROOT) / "Zozaze" / "ligTala" / file,
                                 folder / file);
    ASSERT_TRUE(load(kPlugin));
  }
  // The main dialog with the actions given, cancelled at the end.
  std::wstring dialog(std::vector<std::wstring> actions) {
    actions.push_back(L"{dialog cancel}");
    return run(L"KVAPOIOTALA", actions);
  }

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

  std::filesystem::path root, zozaze, folder;
};

}  // namespace talatest
