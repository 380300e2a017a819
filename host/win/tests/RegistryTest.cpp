/*
 * Checks a Windows registry that is kept in a text file. The tests go in through the Reg functions
 * with handles, or through the static kvwin::Registry methods, and both work on the same data.
 * Each test names its own file. Reloading, or replacing the file from outside, then shows what was
 * really written and what is read back. Error codes, size reporting and enumeration order are
 * checked as callers of the Windows functions rely on them.
 */
#include "win/win.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

namespace {

constexpr const wchar_t* kProduct = L"SOFTWARE\\Borvane\\KV_MorIX2010";

// Every test gets a registry file in a fresh folder, so keys from one test are not seen by the
// next. The file is selected before any key is touched, because the registry state is shared by
// the whole process.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = kvtest::freshDir("registry") + "/registry.txt";
    kvwin::setRegistryFile(file_);
  }
  void TearDown() override { kvwin::setRegistryFile(""); }
  // Returns an open handle that the caller must close. A failure is recorded but does not stop the
  // test, and the handle is then whatever the call left, null at first.
  HKEY create(HKEY root, const wchar_t* path, DWORD* disposition = nullptr) {
    HKEY k = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &k, disposition),
              ERROR_SUCCESS);
    return k;
  }
  // The size is in bytes and includes the terminator, as the registry stores strings: a text of 5
  // characters is written as 6 wide characters.
  void setString(HKEY k, const wchar_t* name, const std::wstring& v, DWORD type = REG_SZ) {
    EXPECT_EQ(RegSetValueExW(k, name, 0, type, reinterpret_cast<const BYTE*>(v.c_str()),
                             static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }
  std::string file_;
};

TEST_F(RegistryTest, CreateReportsCreatedOrOpened) {
  DWORD d = 0;
  HKEY k = create(HKEY_LOCAL_MACHINE, kProduct, &d);
  EXPECT_EQ(d, REG_CREATED_NEW_KEY);
  RegCloseKey(k);
  // Another spelling of the same path must open the key made above, not create a second one.
  k = create(HKEY_LOCAL_MACHINE, L"software\\BORVANE\\kv_morix2010", &d);
  EXPECT_EQ(d, REG_OPENED_EXISTING_KEY);
  RegCloseKey(k);
  HKEY other = nullptr;
  // The same path under the other root is a different key, and a failed open leaves the handle
  // null.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProduct, 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(other, nullptr);
}

TEST_F(RegistryTest, QuerySizesAndMoreData) {
  HKEY k = create(HKEY_LOCAL_MACHINE, kProduct);
  setString(k, L"RUVADID2010", L"C:\\KV");
  DWORD ctrls = 14;
  ASSERT_EQ(RegSetValueExW(k, L"LoadCtrls", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&ctrls), 4),
            ERROR_SUCCESS);
  RegCloseKey(k);

  // The 32-bit view flag is accepted and leads to the same key that was created without it.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProduct, 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &k),
            ERROR_SUCCESS);
  // C:\KV is five characters, and the stored terminator makes six.
  const DWORD need = 6 * sizeof(wchar_t);
  DWORD type = 0, size = 0;
  // Without a data buffer the call only reports type and size, and that counts as success.
  EXPECT_EQ(RegQueryValueExW(k, L"ruvadid2010", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, need);

  wchar_t buf[16];
  // One byte too few is enough for ERROR_MORE_DATA. The size variable goes in as capacity and
  // comes out as the size needed, so it has to be set again before each call.
  size = need - 1;
  EXPECT_EQ(
      RegQueryValueExW(k, L"RUVADID2010", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size),
      ERROR_MORE_DATA);
  EXPECT_EQ(size, need);
  size = need;
  EXPECT_EQ(
      RegQueryValueExW(k, L"RUVADID2010", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size),
      ERROR_SUCCESS);
  EXPECT_STREQ(buf, L"C:\\KV");

  DWORD value = 0;
  size = sizeof value;
  EXPECT_EQ(
      RegQueryValueExW(k, L"LOADCTRLS", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
      ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(value, 14u);
  EXPECT_EQ(RegQueryValueExW(k, L"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A data buffer without a size gives the call no limit to write within, so it is refused.
  EXPECT_EQ(
      RegQueryValueExW(k, L"LoadCtrls", nullptr, &type, reinterpret_cast<BYTE*>(&value), nullptr),
      ERROR_INVALID_PARAMETER);
  // A query-only key refuses changes.
  EXPECT_EQ(RegSetValueExW(k, L"X", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
            ERROR_ACCESS_DENIED);
  RegCloseKey(k);
}

TEST_F(RegistryTest, PersistsAcrossAReloadOfTheFile) {
  HKEY k = create(HKEY_CURRENT_USER, L"Software\\App\\Profiles\\<<Unnamed>>\\General");
  // Holds what a line-based text file has to escape or encode: a quote, a backslash, a line break,
  // a tab and characters outside ASCII.
  const std::wstring tricky = L"a\"b\\c\nd ção € \t end";
  setString(k, L"ACAD", tricky);
  setString(k, L"Path", L"%RUVADID2010%\\Support", REG_EXPAND_SZ);
  // A null name sets the key's default value, which is read back below under the empty name.
  setString(k, nullptr, L"default");
  const BYTE bin[] = {0, 1, 0xFF};
  ASSERT_EQ(RegSetValueExW(k, L"Bin", 0, REG_BINARY, bin, 3), ERROR_SUCCESS);
  // The array has 9 elements: two words of three letters, the two written nulls and the one the
  // compiler adds. The list thus ends in a double null, and sizeof stores all of it.
  const wchar_t multi[] = L"one\0two\0";
  ASSERT_EQ(RegSetValueExW(k, L"Multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi),
                           sizeof multi),
            ERROR_SUCCESS);
  RegCloseKey(k);
  // A key without values has no value lines to carry it, so the file must record the key itself.
  RegCloseKey(create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Empty\\Key"));

  // From here on the answers have to come from the file, not from what the calls above left in
  // memory.
  kvwin::Registry::reload();
  using R = kvwin::Registry;
  const std::wstring general = L"software\\app\\profiles\\<<unnamed>>\\general";
  EXPECT_EQ(R::getString(R::Root::CurrentUser, general, L"acad"), tricky);
  EXPECT_EQ(R::getString(R::Root::CurrentUser, general, L"PATH"), L"%RUVADID2010%\\Support");
  EXPECT_EQ(R::getString(R::Root::CurrentUser, general, L""), L"default");
  EXPECT_TRUE(R::keyExists(R::Root::LocalMachine, L"SOFTWARE\\Empty\\Key"));
  // Names keep the case they were created with, although the lookups above ignore case, and they
  // come back in the order they were set, the default value included.
  EXPECT_EQ(R::valueNames(R::Root::CurrentUser, general),
            (std::vector<std::wstring>{L"ACAD", L"Path", L"", L"Bin", L"Multi"}));

  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, general.c_str(), 0, KEY_READ, &k), ERROR_SUCCESS);
  BYTE got[8];
  DWORD type = 0, size = sizeof got;
  EXPECT_EQ(RegQueryValueExW(k, L"Bin", nullptr, &type, got, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(std::vector<BYTE>(got, got + size), (std::vector<BYTE>{0, 1, 0xFF}));
  wchar_t m[16];
  size = sizeof m;
  EXPECT_EQ(RegQueryValueExW(k, L"Multi", nullptr, &type, reinterpret_cast<BYTE*>(m), &size),
            ERROR_SUCCESS);
  // The length is given explicitly, because a comparison by terminator would stop after the first
  // word.
  EXPECT_EQ(std::wstring(m, size / sizeof(wchar_t)), std::wstring(multi, 9));
  RegCloseKey(k);
  // The file stays readable text.
  std::string text = kvtest::readBytes(file_);
  // In the file itself the backslash is doubled, so the single one before Support appears as two,
  // and as four in this literal.
  EXPECT_NE(text.find("\"Path\"=expand_sz:\"%RUVADID2010%\\\\Support\""), std::string::npos)
      << text;
}

TEST_F(RegistryTest, EnumeratesKeysInNameOrderAndValuesInOrderMade) {
  HKEY apps = create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Apps");
  // Created out of order, so a sorted result cannot come from the order of creation.
  for (const wchar_t* n : {L"zeta", L"Alpha", L"beta"}) RegCloseKey(create(apps, n));
  setString(apps, L"second", L"2");
  setString(apps, L"first", L"1");
  std::vector<std::wstring> keys;
  wchar_t name[260];
  for (DWORD i = 0;; ++i) {
    // The count goes in as the buffer's capacity and comes out as the name's length without the
    // terminator. Left alone, the 5 from Alpha would be the capacity on the next pass.
    DWORD n = 260;
    LONG r = RegEnumKeyExW(apps, i, name, &n, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(r, ERROR_SUCCESS);
    EXPECT_EQ(n, std::wcslen(name));
    keys.push_back(name);
  }
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"Alpha", L"beta", L"zeta"}));
  // Alpha needs five characters and a terminator, so a capacity of 3 must fail instead of
  // returning a cut name.
  DWORD n = 3;
  EXPECT_EQ(RegEnumKeyExW(apps, 0, name, &n, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  n = 260;
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegEnumValueW(apps, 0, name, &n, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_STREQ(name, L"second");
  EXPECT_EQ(size, 2 * sizeof(wchar_t));
  n = 260;
  // The two values have indexes 0 and 1, so index 2 is the first past the end.
  EXPECT_EQ(RegEnumValueW(apps, 2, name, &n, nullptr, &type, nullptr, &size), ERROR_NO_MORE_ITEMS);

  DWORD subKeys = 0, values = 0, maxSub = 0;
  EXPECT_EQ(RegQueryInfoKeyW(apps, nullptr, nullptr, nullptr, &subKeys, &maxSub, nullptr, &values,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 3u);
  EXPECT_EQ(values, 2u);
  // The longest subkey name is Alpha with 5 characters; the terminator is not counted.
  EXPECT_EQ(maxSub, 5u);
  RegCloseKey(apps);
}

// Keys have to be deleted from the bottom up. The parent is refused while Commands exists and goes
// once it is removed, even though a handle to it is still open.
TEST_F(RegistryTest, DeletingAKeyWithSubkeysIsRefused) {
  HKEY app = create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Apps\\KV");
  RegCloseKey(create(app, L"Commands"));
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Apps\\KV"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(app, L"commands"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(app, L"commands"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"software\\apps\\kv"), ERROR_SUCCESS);
  // The open handle now names a deleted key.
  setString(HKEY_LOCAL_MACHINE, L"x", L"y");
  DWORD size = 0;
  // The value x was just set on the root, so a dead handle that fell back to the root would find
  // it. The error also differs from that of a missing value.
  EXPECT_EQ(RegQueryValueExW(app, L"x", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  // A handle outlives its key and still has to be closed. Closing ends it, so a second close is an
  // invalid handle.
  EXPECT_EQ(RegCloseKey(app), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(app), ERROR_INVALID_HANDLE);
  kvwin::Registry::reload();
  EXPECT_FALSE(
      kvwin::Registry::keyExists(kvwin::Registry::Root::LocalMachine, L"SOFTWARE\\Apps\\KV"));
  // Deleting a key leaves its parent in place, even when the parent has no other subkeys.
  EXPECT_TRUE(kvwin::Registry::keyExists(kvwin::Registry::Root::LocalMachine, L"SOFTWARE\\Apps"));
}

TEST_F(RegistryTest, MalformedLinesAreSkippedReportedAndKept) {
  kvtest::writeBytes(file_,
                     "; a comment\r\n"
                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Good]\r\n"
                     "\"A\"=sz:\"first\"\r\n"
                     "garbage without form\r\n"
                     "\"B\"=dword:nothex\r\n"
                     "\"C\"=sz:\"unterminated\r\n"
                     "[HKEY_NOWHERE\\X]\r\n"
                     "\"D\"=sz:\"under a bad key\"\r\n"
                     "[HKLM\\SOFTWARE\\Good\\Sub]\r\n"
                     "\"E\"=dword:0000002a\r\n"
                     "[HKEY_CURRENT_USER\\Trunc");
  using R = kvwin::Registry;
  // The capture covers the first lookup as well as the reload, so a report counts whichever of the
  // two reads the file.
  testing::internal::CaptureStderr();
  R::reload();
  EXPECT_EQ(R::getString(R::Root::LocalMachine, L"SOFTWARE\\Good", L"A"), L"first");
  std::string err = testing::internal::GetCapturedStderr();
  for (const char* line : {":4:", ":5:", ":6:", ":7:", ":8:", ":11:"})
    EXPECT_NE(err.find(line), std::string::npos) << line;
  EXPECT_EQ(R::getDword(R::Root::LocalMachine, L"SOFTWARE\\Good\\Sub", L"E"), 42u);
  EXPECT_EQ(R::getDword(R::Root::LocalMachine, L"SOFTWARE\\Good", L"B"), std::nullopt);

  // A change writes the file again: the unreadable lines survive as comments, twice over.
  ASSERT_TRUE(R::setDword(R::Root::LocalMachine, L"SOFTWARE\\Good", L"F", 7));
  testing::internal::CaptureStderr();
  // The rejected lines now start with a semicolon and a question mark. They are read as comments,
  // so the second load has nothing to report.
  R::reload();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // This second write starts from a file in which the bad lines are already comments, and they
  // must be carried over again.
  ASSERT_TRUE(R::setDword(R::Root::LocalMachine, L"SOFTWARE\\Good", L"G", 8));
  std::string text = kvtest::readBytes(file_);
  for (const char* kept :
       {";? garbage without form", ";? \"B\"=dword:nothex", ";? [HKEY_NOWHERE\\X]",
        ";? \"D\"=sz:\"under a bad key\"", ";? [HKEY_CURRENT_USER\\Trunc"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept;
  EXPECT_EQ(R::getString(R::Root::LocalMachine, L"SOFTWARE\\Good", L"A"), L"first");
  EXPECT_EQ(R::getDword(R::Root::LocalMachine, L"SOFTWARE\\Good", L"F"), 7u);
}

// The handle is opened before the file changes and no reload is called, so the query itself has to
// notice the new file.
TEST_F(RegistryTest, SeesChangesAnotherProcessWrote) {
  using R = kvwin::Registry;
  ASSERT_TRUE(R::setDword(R::Root::LocalMachine, L"SOFTWARE\\KV", L"A", 1));
  HKEY k = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\KV", 0, KEY_READ, &k), ERROR_SUCCESS);
  std::string other = file_ + ".other";
  kvtest::writeBytes(other, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KV]\n\"A\"=dword:00000002\n");
  // The rename puts a complete file in place in one step, so a half-written one is never read.
  std::filesystem::rename(other, file_);
  DWORD v = 0, size = 4;
  EXPECT_EQ(RegQueryValueExW(k, L"A", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(v, 2u);
  RegCloseKey(k);
}

TEST_F(RegistryTest, CppInterface) {
  using R = kvwin::Registry;
  const std::wstring app = L"SOFTWARE\\Autodesk\\R18.0\\ACAD-8001:409\\Applications\\KV";
  ASSERT_TRUE(R::setDword(R::Root::LocalMachine, app, L"LOADCTRLS", 14));
  ASSERT_TRUE(
      R::setString(R::Root::LocalMachine, app, L"LOADER", L"C:\\KV\\Support\\Rezuvid18.arx"));
  ASSERT_TRUE(R::setString(R::Root::LocalMachine, app + L"\\Commands", L"KVGO", L"KVGO"));
  EXPECT_EQ(
      R::subKeys(R::Root::LocalMachine, L"software\\autodesk\\r18.0\\acad-8001:409\\applications"),
      (std::vector<std::wstring>{L"KV"}));
  EXPECT_EQ(R::getDword(R::Root::LocalMachine, app, L"loadctrls"), 14u);
  // The value exists but holds a number. Asking for text gives nothing instead of a converted 14.
  EXPECT_EQ(R::getString(R::Root::LocalMachine, app, L"LOADCTRLS"), std::nullopt);  // wrong type
  EXPECT_TRUE(R::deleteValue(R::Root::LocalMachine, app, L"loader"));
  EXPECT_FALSE(R::deleteValue(R::Root::LocalMachine, app, L"loader"));
  // Removes the key together with its Commands subkey, where RegDeleteKeyW would refuse.
  EXPECT_TRUE(R::deleteTree(R::Root::LocalMachine, app));
  EXPECT_FALSE(R::keyExists(R::Root::LocalMachine, app + L"\\Commands"));
  EXPECT_EQ(kvwin::registryFile(), file_);
}

TEST_F(RegistryTest, UnwritableFileIsReportedNotSuccess) {
  // A folder where the file should be: nothing can be written there.
  std::filesystem::create_directories(file_);
  // The file is selected again after the folder has taken its place, so the registry starts from
  // the blocked path.
  kvwin::setRegistryFile(file_);
  testing::internal::CaptureStderr();
  HKEY k = nullptr;
  EXPECT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, L"X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
      ERROR_CANTWRITE);
  // The C++ interface has no error code to return, so the failed write must show as false.
  EXPECT_FALSE(kvwin::Registry::setDword(kvwin::Registry::Root::CurrentUser, L"X", L"v", 1));
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  // The failed writes must not have replaced or removed what stood at the path.
  EXPECT_TRUE(std::filesystem::is_directory(file_));
}

}  // namespace
