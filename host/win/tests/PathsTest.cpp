/*
 * Checks how Windows paths become host paths, and how environment variables look through the wide
 * and narrow calls. A path that starts with a backslash resolves below the installation root, and
 * one with a drive letter below the state folder. Each component is matched to an existing entry
 * without regard to case. The fixture builds a small tree and points the root variable at it, so
 * expected paths are written as the root plus a tail. The environment test stands apart and works
 * on a variable of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestUtil.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace {

// The folder and file names are in mixed case on purpose, so an expected path can be met only by
// reading the real names from disk. Lig1 and lig2 hold the same file name in different case and
// with different content, to show when a lookup strays into the sibling.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = std::getenv("RUVADID2010") ? std::getenv("RUVADID2010") : "";
    root_ = kvtest::freshDir("paths");
    // Same-named files in sibling folders, mixed case, a 1252 name.
    kvtest::writeBytes(root_ + "/Support/Lig1/config.dcl", "one");
    kvtest::writeBytes(root_ + "/Support/lig2/CONFIG.DCL", "two");
    kvtest::writeBytes(root_ + "/Perfis/Listas/HEA.lst", "hea");
    kvtest::writeBytes(root_ + "/Config/ConfigPeça.cfg", "peca");
    ::setenv("RUVADID2010", root_.c_str(), 1);
  }
  void TearDown() override { ::setenv("RUVADID2010", savedRoot_.c_str(), 1); }
  std::string root_, savedRoot_;
};

TEST_F(PathsTest, ResolvesEachComponentWithoutRegardToCase) {
  struct Case {
    std::wstring in;
    std::string out;  // below the root
  };
  // In the ligmom case Support is found and takes its real spelling, while the rest has no match
  // and stays as typed. Doubled and mixed separators count as one, and Lig1\..\LIG2\. comes down
  // to lig2. A lone backslash gives the root without a trailing slash.
  const Case cases[] = {
      {L"\\Support\\Lig1\\config.dcl", "/Support/Lig1/config.dcl"},
      {L"\\SUPPORT\\LIG1\\CONFIG.DCL", "/Support/Lig1/config.dcl"},
      {L"\\support\\ligmom\\x.dcl", "/Support/ligmom/x.dcl"},  // missing tail kept as given
      {L"\\support\\LIG2\\config.dcl", "/Support/lig2/CONFIG.DCL"},
      {L"\\perfis\\listas\\hea.LST", "/Perfis/Listas/HEA.lst"},
      {L"\\Perfis/Listas\\\\HEA.lst", "/Perfis/Listas/HEA.lst"},
      {L"\\CONFIG\\CONFIGPEÇA.CFG", "/Config/ConfigPeça.cfg"},
      {L"\\config\\configpeça.cfg", "/Config/ConfigPeça.cfg"},
      {L"\\Support\\Lig1\\..\\LIG2\\.\\config.dcl", "/Support/lig2/CONFIG.DCL"},
      {L"\\Novo\\Sub\\file.txt", "/Novo/Sub/file.txt"},
      {L"\\", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kvwin::hostPath(c.in), root_ + c.out) << kvwin::toUtf8(c.in);
    // The root as the suite gets it from the environment, joined with backslashes.
    std::wstring joined = kvwin::fromUtf8(root_) + c.in;
    // The joined form starts with the host's own absolute path, which must not be placed below the
    // root a second time.
    EXPECT_EQ(kvwin::hostPath(joined), root_ + c.out) << kvwin::toUtf8(joined);
  }
}

TEST_F(PathsTest, SiblingFoldersKeepTheirOwnFiles) {
  EXPECT_EQ(kvtest::readBytes(kvwin::hostPath(L"\\SUPPORT\\LIG1\\CONFIG.DCL")), "one");
  EXPECT_EQ(kvtest::readBytes(kvwin::hostPath(L"\\support\\lig2\\config.dcl")), "two");
}

// Needs a file system that tells case apart, since Lig1 and lig1 must exist side by side. LIG1
// matches neither exactly, and Lig1 wins because a capital L sorts before a small one.
TEST_F(PathsTest, ExactNameWinsOverACaseBlindOne) {
  kvtest::writeBytes(root_ + "/Support/lig1/config.dcl", "lower");
  EXPECT_EQ(kvwin::hostPath(L"\\Support\\lig1\\config.dcl"), root_ + "/Support/lig1/config.dcl");
  EXPECT_EQ(kvwin::hostPath(L"\\Support\\Lig1\\config.dcl"), root_ + "/Support/Lig1/config.dcl");
  // No exact match: the smallest candidate, whatever the directory order.
  EXPECT_EQ(kvwin::hostPath(L"\\Support\\LIG1\\config.dcl"), root_ + "/Support/Lig1/config.dcl");
}

// The drive letter becomes a lower-case folder under drives. Folders that do not exist keep their
// spelling, as Program Files does. Once Dados/Obra.txt is on disk, the case-blind match works
// below a drive too.
TEST_F(PathsTest, DriveLettersMapIntoTheStateFolder) {
  std::string drives = kvwin::stateDir() + "/drives";
  EXPECT_EQ(kvwin::hostPath(L"C:\\Program Files\\KV"), drives + "/c/Program Files/KV");
  EXPECT_EQ(kvwin::hostPath(L"d:/x.txt"), drives + "/d/x.txt");
  EXPECT_EQ(kvwin::hostPath(L"C:"), drives + "/c");
  kvtest::writeBytes(drives + "/c/Dados/Obra.txt", "x");
  EXPECT_EQ(kvwin::hostPath(L"c:\\DADOS\\obra.TXT"), drives + "/c/Dados/Obra.txt");
}

TEST_F(PathsTest, NarrowPathsInUtf8Or1252) {
  // The literal is split because the a after it is a hex digit and would be taken into the escape.
  EXPECT_EQ(kvwin::hostPathA("\\config\\configpe\xc3\xa7"
                             "a.cfg"),
            root_ + "/Config/ConfigPeça.cfg");
  // E7 followed by an a is not valid UTF-8, so the text is read as 1252 and leads to the same
  // file.
  EXPECT_EQ(kvwin::hostPathA("\\config\\configpe\xe7"
                             "a.cfg"),
            root_ + "/Config/ConfigPeça.cfg");
  EXPECT_EQ(kvwin::hostPathA(nullptr), "");
  EXPECT_EQ(kvwin::hostPath(static_cast<const wchar_t*>(nullptr)), "");
}

TEST_F(PathsTest, RootAndStateFolder) {
  ::setenv("RUVADID2010", (root_ + "/").c_str(), 1);
  // The trailing slash is dropped, so a tail that begins with a separator can be appended
  // directly.
  EXPECT_EQ(kvwin::installRoot(), root_);
  std::string state = kvtest::freshDir("state-on-demand") + "/deeper/state";
  const char* saved = std::getenv("KVHOST_STATE");
  // The text is copied before setenv can invalidate it. The pointer is kept only to tell an unset
  // variable from an empty one when the old state is put back.
  std::string keep = saved ? saved : "";
  ::setenv("KVHOST_STATE", state.c_str(), 1);
  // The path is two levels below a fresh folder and does not exist yet: asking for it creates it.
  EXPECT_EQ(kvwin::stateDir(), state);
  EXPECT_TRUE(std::filesystem::is_directory(state));
  if (saved)
    ::setenv("KVHOST_STATE", keep.c_str(), 1);
  else
    ::unsetenv("KVHOST_STATE");
}

// The steps build on one another through the same variable: set, replaced, emptied, then removed.
TEST(EnvironmentTest, WideAndNarrowSeeTheSameValues) {
  ASSERT_EQ(_wputenv(L"KV_ENV_TEST=Seleção"), 0);
  EXPECT_STREQ(std::getenv("KV_ENV_TEST"), "Seleção");
  wchar_t* first = _wgetenv(L"kv_env_test");  // names are case-blind
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, L"Seleção");

  ASSERT_EQ(_wputenv_s(L"KV_ENV_TEST", L"other"), 0);
  EXPECT_STREQ(_wgetenv(L"KV_ENV_TEST"), L"other");
  EXPECT_STREQ(first, L"Seleção");  // an earlier pointer stays valid

  wchar_t buf[6];
  // On success the result is 5, the length without the terminator. One element less gives 6, the
  // size needed, so a caller knows the text was cut when the result is not below the size it
  // passed.
  EXPECT_EQ(GetEnvironmentVariableW(L"KV_ENV_TEST", buf, 6), 5u);
  EXPECT_STREQ(buf, L"other");
  EXPECT_EQ(GetEnvironmentVariableW(L"KV_ENV_TEST", buf, 5),
            6u);  // too small: size with terminator
  EXPECT_EQ(GetEnvironmentVariableW(L"KV_ENV_TEST", nullptr, 0), 6u);

  // The two interfaces treat an empty value differently: this call keeps the variable with no
  // text, while an assignment with nothing after the equals sign removes it.
  ASSERT_TRUE(SetEnvironmentVariableW(L"KV_ENV_TEST", L""));
  EXPECT_STREQ(std::getenv("KV_ENV_TEST"), "");
  ASSERT_EQ(_wputenv(L"KV_ENV_TEST="), 0);  // an empty assignment removes
  EXPECT_EQ(std::getenv("KV_ENV_TEST"), nullptr);
  EXPECT_EQ(_wgetenv(L"KV_ENV_TEST"), nullptr);
  EXPECT_EQ(GetEnvironmentVariableW(L"KV_ENV_TEST", buf, 6), 0u);
  // An empty value would also give a length of 0, so the error code is what shows that the
  // variable is missing.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));

  EXPECT_EQ(_wputenv(L"no equals sign"), -1);
  EXPECT_EQ(_wputenv(nullptr), -1);
  EXPECT_EQ(_wgetenv(nullptr), nullptr);
  // An equals sign ends the name in an environment entry, so a name that contains one is refused.
  EXPECT_FALSE(SetEnvironmentVariableW(L"A=B", L"x"));
}

}  // namespace
