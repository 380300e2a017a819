#include "KvConnTestFixture.h"

#include <gtest/gtest.h>

namespace kvconntest {

ConnTest::ConnTest(PluginFiles plugin)
    : Session({L"KvObjects18", L"KV__MaterialList18"}, true), plugin_(std::move(plugin)) {}

void ConnTest::SetUp() {
  Session::SetUp();
  root = useOwnRoot();
  zozaze = root / "Zozaze";
  folder = zozaze / plugin_.folder;
  std::filesystem::create_directories(folder);
  const std::filesystem::path from = std::filesystem::path(KV_TEST_ROOT);
  for (const std::string& file : plugin_.files)
    std::filesystem::copy_file(from / "Zozaze" / plugin_.folder / file, folder / file);
  copyMore(from);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(load(plugin_.module));
}

std::wstring ConnTest::dialog(std::vector<std::wstring> actions) {
  actions.push_back(L"{dialog cancel}");
  return run(plugin_.command, actions);
}

void ConnTest::write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ConnTest::bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int ConnTest::count(const std::wstring& text, const std::wstring& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace kvconntest
