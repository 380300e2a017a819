// Linked into every test binary: the installation root of the build, and a host state folder
// of each test's own (build/test-state/<binary>.<suite>.<test>), whether the test runs from ctest
// or by hand. ctest runs the tests of one binary side by side, so a folder per binary would let
// two of them write the same registry, scripts and drawings. A folder is emptied before its test
// runs, so no test sees what an earlier run left. A KVHOST_STATE given by the caller wins.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string g_binary;

std::string folderOf(const ::testing::TestInfo& test) {
  std::string name = g_binary + "." + test.test_suite_name() + "." + test.name();
  // Parameterised names hold slashes; one folder per test all the same.
  for (char& c : name)
    if (c == '/') c = '-';
  return (std::filesystem::path(KV_TEST_STATE_BASE) / name).string();
}

void useState(const std::string& folder) { setenv("KVHOST_STATE", folder.c_str(), 1); }

class PerTestState : public ::testing::EmptyTestEventListener {
  // Suite set-up runs before the first test's start, so the folders are made ready here and the
  // suite works in its first test's folder (under ctest, the only test of the process).
  void OnTestSuiteStart(const ::testing::TestSuite& suite) override {
    bool first = true;
    for (int i = 0; i < suite.total_test_count(); ++i) {
      const ::testing::TestInfo* test = suite.GetTestInfo(i);
      if (!test->should_run()) continue;
      const std::string folder = folderOf(*test);
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
      std::filesystem::create_directories(folder, ignored);
      if (first) useState(folder);
      first = false;
    }
  }
  void OnTestStart(const ::testing::TestInfo& test) override { useState(folderOf(test)); }
};

struct TestEnvironment {
  TestEnvironment() {
    setenv("RUVADID2010", KV_TEST_ROOT, 0);
    g_binary = program_invocation_short_name;
    if (const char* given = std::getenv("KVHOST_STATE"); given && *given) return;
    // Until a test starts (global set-up), the binary's own folder.
    useState((std::filesystem::path(KV_TEST_STATE_BASE) / g_binary).string());
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestState);
  }
} environment;

}  // namespace
