// Modules loaded by name at run time: the spellings a Windows name may have, exports, errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestUtil.h"
#include "win/Codepage.h"
#include "win/Modules.h"

namespace fs = std::filesystem;

namespace {

// The macro must expand to a string literal, because it is joined to the file name by literal
// concatenation.
const std::string kBuilt = KV_TEST_MODULE_DIR "/KvWinTestLib.so";

// Gives each test its own installation root, with copies of one built module under two names.
// Helper18 has the host extension .so and Plugin18 has .arx, so a request for a .dll has to find
// either kind.
class ModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string at once, because the pointer from getenv need not survive
    // the setenv below.
    savedRoot_ = std::getenv("RUVADID2010") ? std::getenv("RUVADID2010") : "";
    root_ = kvtest::freshDir("modules");
    fs::create_directories(root_ + "/Support");
    fs::copy_file(kBuilt, root_ + "/Support/Helper18.so");
    fs::copy_file(kBuilt, root_ + "/Support/Plugin18.arx");
    ::setenv("RUVADID2010", root_.c_str(), 1);
  }
  void TearDown() override { ::setenv("RUVADID2010", savedRoot_.c_str(), 1); }
  std::wstring root() const { return kvwin::fromUtf8(root_); }
  std::string root_, savedRoot_;
};

// Calls the test export. A missing export gives -1, so a comparison with 42 fails instead of
// calling through a null pointer.
int callAnswer(HMODULE module) {
  FARPROC proc = GetProcAddress(module, "kvWinTestAnswer");
  return proc ? reinterpret_cast<int (*)()>(proc)() : -1;
}

}  // namespace

TEST_F(ModulesTest, WindowsNamesFindTheBuiltModules) {
  // The spellings vary one thing at a time: case, a missing extension, the host extension, then
  // names without a drive or a folder. The plugin18 names match no .so, so they must end at
  // Plugin18.arx.
  const std::wstring names[] = {
      root() + L"\\Support\\Helper18.dll",
      root() + L"\\SUPPORT\\helper18.DLL",
      root() + L"\\Support\\Helper18",
      root() + L"\\Support\\Helper18.so",
      root() + L"\\support\\plugin18.dll",
      L"\\Support\\Helper18.dll",  // drive-less: under the installation root
      L"Helper18.dll",             // bare: the root's Support folder
      L"plugin18",
  };
  for (const std::wstring& name : names) {
    SCOPED_TRACE(kvwin::toUtf8(name));
    HMODULE module = LoadLibraryW(name.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(callAnswer(module), 42);
    EXPECT_TRUE(FreeLibrary(module));
  }
  // The narrow entry point gets a host path with forward slashes, yet the .dll ending must still
  // lead to the .so file.
  HMODULE narrow = LoadLibraryA((root_ + "/Support/Helper18.dll").c_str());
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(callAnswer(narrow), 42);
  FreeLibrary(narrow);
}

TEST_F(ModulesTest, MissingModulesAndExportsAreReported) {
  struct Case {
    const wchar_t* name;
    DWORD error;
  } cases[] = {
      {L"NoSuchModule.dll", ERROR_MOD_NOT_FOUND},
      {L"Helper18.exe", ERROR_MOD_NOT_FOUND},  // another extension is taken as it is
      {L"\\Support", ERROR_MOD_NOT_FOUND},     // a folder
      {L"", ERROR_MOD_NOT_FOUND},
      {nullptr, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? kvwin::toUtf8(c.name) : "(null)");
    // Cleared on each pass, so an error code left by the previous case cannot satisfy the check
    // below.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(c.name), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // Not a module at all.
  kvtest::writeBytes(root_ + "/Support/Broken.so", "not an object file");
  // The bare name does reach Support/Broken.so, but the loader rejects its content. That gives the
  // same error as a file that does not exist.
  EXPECT_EQ(LoadLibraryW(L"Broken.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

  HMODULE module = LoadLibraryW(L"Helper18.dll");
  ASSERT_NE(module, nullptr);
  // The module imports SetLastError from the host: an import is not an export of the module.
  for (const char* name : {"SetLastError", "kvWinTestAnswerX", static_cast<const char*>(nullptr)}) {
    // Reset before each lookup, since the three names expect the same code and a stale one would
    // go unnoticed.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, name), nullptr) << (name ? name : "(null)");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  }
  EXPECT_EQ(GetProcAddress(nullptr, "kvWinTestAnswer"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_FALSE(FreeLibrary(nullptr));
}

// A module finds its own handle from an address inside it; the program's own with no name.
TEST_F(ModulesTest, TheModuleOfAnAddress) {
  HMODULE lib = LoadLibraryW(root().append(L"\\Support\\Helper18").c_str());
  ASSERT_NE(lib, nullptr);
  // With the FROM_ADDRESS flag the name parameter carries an address instead of text, so the
  // function pointer is cast to the string type and not read as a string.
  const auto* inside = reinterpret_cast<LPCWSTR>(GetProcAddress(lib, "kvWinTestAnswer"));
  HMODULE found = nullptr, program = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, inside,
      &found));
  ASSERT_TRUE(GetModuleHandleExW(0, nullptr, &program));
  // Keeps the address lookup honest: a lookup that returned the program's handle for any address
  // would fail here.
  EXPECT_NE(found, program);
  HMODULE again = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, inside, &again));
  EXPECT_EQ(again, found);
  EXPECT_FALSE(GetModuleHandleExW(0, L"Helper18", &again));  // names are LoadLibrary's
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // The result pointer is required, even when the address itself is valid.
  EXPECT_FALSE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, inside, nullptr));
  FreeLibrary(lib);
}
