#pragma once
// The launcher's tests run in an installation root of their own: the launcher's dialogs and
// slide library copied from the build's root, and the table each test writes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KvSession/KvSession.h"

namespace redaretest {

const std::wstring kLauncher = L"" KV_TEST_ROOT "/Support/Redare18.arx";
const std::wstring kTestPlugin = L"" KV_TEST_MODULE_DIR "/KvConnTestFrame1.arx";

class LauncherTest : public kvtest::Session {
 protected:
  LauncherTest() : Session({}, true) {}

  void SetUp() override {
    Session::SetUp();
    root = useOwnRoot();
    folder = root / "Zozaze";
    std::filesystem::create_directories(folder);
    for (const char* file : {"apoios.dcl", "apoios_cfg.dcl", "Zozaze.slb"})
      std::filesystem::copy_file(std::filesystem::path(KV_TEST_ROOT) / "Zozaze" / file,
                                 folder / file);
  }
  // apoios.lst: its two header lines, then the rows as given.
  void table(const std::string& rows) {
    write(folder / "apoios.lst", "Tabela de teste\r\nNome\tFuncao\tSlide\tModulo\r\n" + rows);
  }
  void loadLauncher() { ASSERT_TRUE(load(kLauncher)); }

  static void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static int count(const std::wstring& text, const std::wstring& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  static bool has(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
  }

  std::filesystem::path root, folder;
};

}  // namespace redaretest
