#pragma once
// The single-plate connection's tests run in an installation root of their own: the plug-in's
// dialogs and slide library copied from the build's root, and the settings each test writes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KvSession/KvSession.h"
#include "win/Codepage.h"

namespace chapatest {

const std::wstring kPlugin = L"" KV_TEST_ROOT "/Support/ligChapa18.arx";

class ChapaTest : public kvtest::Session {
 protected:
  ChapaTest() : Session({L"KvObjects18", L"KV__MaterialList18"}, true) {}

  void SetUp() override {
    Session::SetUp();
    root = useOwnRoot();
    zozaze = root / "Zozaze";
    folder = zozaze / "ligchapa";
    std::filesystem::create_directories(folder);
    for (const char* file :
         {"ligchapa.dcl", "config.dcl", "duvida.dcl", "simnao.dcl", "ligChapa.slb"})
      std::filesystem::copy_file(std::filesystem::path(KV_TEST_ROOT) / "Zozaze" / "ligchapa" / file,
                                 folder / file);
    ASSERT_TRUE(load(kPlugin));
  }
  // The main dialog with the actions given, cancelled at the end.
  std::wstring dialog(std::vector<std::wstring> actions) {
    actions.push_back(L"{dialog cancel}");
    return run(L"KVAPOIOCHAPA", actions);
  }
  std::string cfg() { return bytes(folder / "ligchapa.cfg"); }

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

}  // namespace chapatest
