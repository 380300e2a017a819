#pragma once
// The lighter moment connection's tests run in an installation root of their own: the plug-in's
// dialogs and slide library copied from the build's root, and the settings each test writes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KvSession/KvSession.h"
#include "win/Codepage.h"

namespace mom1test {

const std::wstring kPlugin = L"" KV_TEST_ROOT "/Support/ligMom1_18.arx";

class Mom1Test : public kvtest::Session {
 protected:
  Mom1Test() : Session({L"KvObjects18", L"KV__MaterialList18"}, true) {}

  void SetUp() override {
    Session::SetUp();
    root = useOwnRoot();
    zozaze = root / "Zozaze";
    folder = zozaze / "ligmom1";
    std::filesystem::create_directories(folder);
    for (const char* file :
         {"ligmom1.dcl", "ligmom1_cfg.dcl", "duvida.dcl", "simnao.dcl", "ligMom1.slb"})
      std::filesystem::copy_file(std::filesystem::path(KV_TEST_ROOT) / "Zozaze" / "ligmom1" / file,
                                 folder / file);
    ASSERT_TRUE(load(kPlugin));
  }
  // The main dialog with the actions given, cancelled at the end.
  std::wstring dialog(std::vector<std::wstring> actions) {
    actions.push_back(L"{dialog cancel}");
    return run(L"KVAPOIOMOM1", actions);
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

}  // namespace mom1test
