#pragma once
// The angle-cleat connection's tests run in an installation root of their own: the plug-in's
// dialogs and slides copied from the build's root, the list of angle sizes, the hole
// indicator block, and the settings each test writes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KvSession/KvSession.h"
#include "win/Codepage.h"

namespace canttest {

const std::wstring kPlugin = L"" KV_TEST_ROOT "/Support/ligCant18.arx";

class CantTest : public kvtest::Session {
 protected:
  CantTest() : Session({L"KvObjects18", L"KV__MaterialList18"}, true) {}

  void SetUp() override {
    Session::SetUp();
    root = useOwnRoot();
    zozaze = root / "Zozaze";
    folder = zozaze / "ligCant";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(root / "viga");
    std::filesystem::create_directories(root / "Basecol");
    const std::filesystem::path from = std::filesystem::path(KV_TEST_ROOT);
    for (const char* file :
         {"cant.dcl", "config.dcl", "simnao.dcl", "lig_cant.sld", "lig_cant2.sld"})
      std::filesystem::copy_file(from / "Zozaze" / "ligCant" / file, folder / file);
    std::filesystem::copy_file(from / "Basecol" / "IND_F4.dwg", root / "Basecol" / "IND_F4.dwg");
    for (const char* file : {"canton.lst", "vigalib.slb"})
      std::filesystem::copy_file(from / "viga" / file, root / "viga" / file);
    ASSERT_TRUE(load(kPlugin));
  }
  // The main dialog with the actions given, cancelled at the end.
  std::wstring dialog(std::vector<std::wstring> actions) {
    actions.push_back(L"{dialog cancel}");
    return run(L"kvapoiocant", actions);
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
  std::string cfg() { return bytes(folder / "cant.cfg"); }

  std::filesystem::path root, zozaze, folder;
};

}  // namespace canttest
