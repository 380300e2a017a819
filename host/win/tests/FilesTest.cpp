/*
 * Runs the Windows file calls against a real folder on the host and compares both the reported
 * error and the bytes left on disk. Each FilesTest case starts from the same small tree, built by
 * SetUp, and reaches it through win() with Windows-style paths. Names are often written in another
 * case than on disk, since lookups must ignore case while keeping the stored spelling. Steps
 * within a test build on each other, so their order matters. Two tests outside the fixture cover
 * wildcard matching, system messages and the command line.
 */
#include "win/win.h"

#include <gtest/gtest.h>

#include "TestUtil.h"
#include "win/Process.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = kvtest::freshDir("files");
    // The lengths and contents differ, so a later check of the bytes tells which file ended up
    // under a name. The extensions differ in case to exercise matching.
    kvtest::writeBytes(dir_ + "/Dcl/A.dcl", "aaaa");
    kvtest::writeBytes(dir_ + "/Dcl/b.DCL", "bb");
    kvtest::writeBytes(dir_ + "/Dcl/c.txt", "c");
    std::filesystem::create_directories(dir_ + "/Dcl/Sub");
  }
  // Joins the host path of the test folder and a relative Windows path with a backslash, so the
  // calls under test get mixed separators.
  std::wstring win(const std::wstring& rel) const { return kvwin::fromUtf8(dir_) + L"\\" + rel; }
  // Lists the names a pattern finds, in the order they are returned. When nothing matches it
  // returns at once, so the caller can still read the error from FindFirstFileW.
  std::vector<std::wstring> find(const std::wstring& pattern) {
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(win(pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    // The first match is already in fd after FindFirstFileW, so it is stored before asking for the
    // next.
    do out.push_back(fd.cFileName);
    while (FindNextFileW(h, &fd));
    // Read before FindClose, which could change the last error. It shows that the listing ended
    // normally and did not break off.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));
    return out;
  }
  std::string dir_;
};

TEST_F(FilesTest, FindWithWildcardsWithoutRegardToCase) {
  using V = std::vector<std::wstring>;
  EXPECT_EQ(find(L"dcl\\*.dcl"), (V{L"A.dcl", L"b.DCL"}));
  // The order is part of the check: the dot entries come first, then the names sorted without
  // regard to case.
  EXPECT_EQ(find(L"DCL\\*"), (V{L".", L"..", L"A.dcl", L"b.DCL", L"c.txt", L"Sub"}));
  // "*.*" also finds Sub, which has no dot.
  EXPECT_EQ(find(L"Dcl\\*.*"), (V{L".", L"..", L"A.dcl", L"b.DCL", L"c.txt", L"Sub"}));
  EXPECT_EQ(find(L"Dcl\\?.TXT"), (V{L"c.txt"}));
  EXPECT_EQ(find(L"Dcl\\sub"), (V{L"Sub"}));
  EXPECT_EQ(find(L"Dcl\\x*"), V{});
  // The folder exists but nothing in it matches; a missing folder gives ERROR_PATH_NOT_FOUND
  // instead, as checked next.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(find(L"Nowhere\\*"), V{});
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(win(L"Dcl\\a.DCL").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(fd.nFileSizeLow, 4u);
  EXPECT_FALSE(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
  EXPECT_FALSE(FindNextFileW(h, &fd));  // closed
  EXPECT_EQ(FindFirstFileW(nullptr, &fd), INVALID_HANDLE_VALUE);
}

TEST(WildcardTest, Matches) {
  struct Case {
    const wchar_t *pattern, *name;
    bool match;
  };
  // The pattern has to cover the whole name, so "*.dcl" rejects "x.dclx". A question mark stands
  // for exactly one character, while a star may stand for none.
  const Case cases[] = {
      {L"*", L"abc", true},     {L"*.dcl", L"X.DCL", true}, {L"*.dcl", L"x.dclx", false},
      {L"a?c", L"ABC", true},   {L"a?c", L"ac", false},     {L"*a*b*", L"xxaYYbzz", true},
      {L"*.*", L"noext", true}, {L"ção*", L"ÇÃO1", true},   {L"", L"a", false},
      {L"a*", L"", false},      {L"**", L"", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kvwin::wildcardMatch(c.pattern, c.name), c.match) << kvwin::toUtf8(c.pattern);
}

TEST_F(FilesTest, FoldersFollowTheWindowsRules) {
  EXPECT_TRUE(CreateDirectoryW(win(L"Config").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(win(L"CONFIG").c_str(), nullptr));  // the same folder
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryW(win(L"No\\Parent").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // Lands in the Config folder made above in spite of the other spelling, which the check on the
  // host path confirms.
  EXPECT_EQ(_wmkdir(win(L"config\\Default").c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/Config/Default"));

  // Config still holds Default, so it can be removed only after the inner folder is gone.
  EXPECT_FALSE(RemoveDirectoryW(win(L"Config").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  EXPECT_EQ(_wrmdir(win(L"CONFIG\\DEFAULT").c_str()), 0);
  EXPECT_TRUE(RemoveDirectoryW(win(L"config").c_str()));

  // Compared as a whole value, so a plain folder must carry no other attribute bit.
  EXPECT_EQ(GetFileAttributesW(win(L"dcl").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(GetFileAttributesW(win(L"dcl\\a.dcl").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(win(L"dcl\\none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FilesTest, RemovingAndRenamingNeverTouchOtherFiles) {
  EXPECT_EQ(_wremove(win(L"Dcl\\Sub").c_str()), -1);  // a folder is not a file
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/Dcl/Sub"));
  EXPECT_FALSE(DeleteFileW(win(L"Dcl\\Sub").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(DeleteFileW(win(L"Dcl\\none").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // A rename onto an existing file fails and keeps both.
  EXPECT_EQ(_wrename(win(L"Dcl\\a.dcl").c_str(), win(L"Dcl\\B.dcl").c_str()), -1);
  EXPECT_FALSE(MoveFileW(win(L"Dcl\\a.dcl").c_str(), win(L"Dcl\\c.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Reading both files back proves that the two refused renames changed nothing; the last error
  // alone would not show that.
  EXPECT_EQ(kvtest::readBytes(dir_ + "/Dcl/b.DCL"), "bb");
  EXPECT_EQ(kvtest::readBytes(dir_ + "/Dcl/A.dcl"), "aaaa");
  // Changing only the case is a rename.
  EXPECT_EQ(_wrename(win(L"Dcl\\A.dcl").c_str(), win(L"Dcl\\a.DCL").c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/Dcl/a.DCL"));
  EXPECT_TRUE(MoveFileW(win(L"Dcl\\a.DCL").c_str(), win(L"Dcl\\Sub\\moved.dcl").c_str()));
  // Deletes by a spelling that differs in each part of the path, so folders as well as the file
  // must be found without regard to case.
  EXPECT_EQ(_wremove(win(L"DCL\\SUB\\MOVED.DCL").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/Dcl/Sub/moved.dcl"));
  EXPECT_EQ(_waccess(win(L"dcl\\c.txt").c_str(), 0), 0);
  EXPECT_EQ(_waccess(win(L"dcl\\none").c_str(), 0), -1);
}

TEST_F(FilesTest, MoveFileExReplacesAFileOnlyWhenAsked) {
  EXPECT_FALSE(MoveFileExW(win(L"Dcl\\a.dcl").c_str(), win(L"Dcl\\c.txt").c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // The existing name is found without regard to case and keeps its spelling.
  EXPECT_TRUE(MoveFileExW(win(L"Dcl\\a.dcl").c_str(), win(L"DCL\\B.DCL").c_str(),
                          MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(kvtest::readBytes(dir_ + "/Dcl/b.DCL"), "aaaa");
  // Together with the bytes above this shows a move: the content is now under b.DCL and the old
  // name is gone.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/Dcl/A.dcl"));
  // Even with MOVEFILE_REPLACE_EXISTING a folder cannot be the target.
  EXPECT_FALSE(
      MoveFileExW(win(L"Dcl\\b.dcl").c_str(), win(L"Dcl\\Sub").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(MoveFileExW(win(L"Dcl\\none").c_str(), win(L"Dcl\\b.dcl").c_str(),
                           MOVEFILE_REPLACE_EXISTING));
  // A missing source must fail before the target is touched, or b.DCL would be lost.
  EXPECT_EQ(kvtest::readBytes(dir_ + "/Dcl/b.DCL"), "aaaa");
  // A read-only file is not replaced, even for root.
  std::filesystem::permissions(
      dir_ + "/Dcl/b.DCL", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_FALSE(MoveFileExW(win(L"Dcl\\c.txt").c_str(), win(L"Dcl\\b.dcl").c_str(),
                           MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(kvtest::readBytes(dir_ + "/Dcl/b.DCL"), "aaaa");
  // The refused move must leave its source in place as well.
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/Dcl/c.txt"));
}

TEST(SystemTexts, FormatMessageAndTheCommandLine) {
  wchar_t text[128];
  EXPECT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           ERROR_ACCESS_DENIED, 0, text, 128, nullptr),
            0u);
  // System messages end with a carriage return and line feed, which count as part of the text.
  EXPECT_STREQ(text, L"Access is denied.\r\n");
  // Eight characters cannot hold the message, so the call returns 0 instead of a shortened text.
  EXPECT_EQ(
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_CANTWRITE, 0, text, 8, nullptr),
      0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // The quotes and the space must come back unchanged, since the command line is handed over as
  // one unparsed string.
  kvwin::setCommandLine(L"\"C:\\Program Files\\P.exe\" /silent");
  EXPECT_STREQ(GetCommandLineW(), L"\"C:\\Program Files\\P.exe\" /silent");
}

TEST_F(FilesTest, CopyFileHonoursFailIfExists) {
  EXPECT_TRUE(CopyFileW(win(L"Dcl\\a.dcl").c_str(), win(L"Dcl\\copy.dcl").c_str(), TRUE));
  EXPECT_EQ(kvtest::readBytes(dir_ + "/Dcl/copy.dcl"), "aaaa");
  // With TRUE an existing target stops the copy. The code is ERROR_FILE_EXISTS here, while
  // MoveFileW reports ERROR_ALREADY_EXISTS for the same situation.
  EXPECT_FALSE(CopyFileW(win(L"Dcl\\b.dcl").c_str(), win(L"Dcl\\copy.dcl").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(kvtest::readBytes(dir_ + "/Dcl/copy.dcl"), "aaaa");
  EXPECT_TRUE(CopyFileW(win(L"Dcl\\b.dcl").c_str(), win(L"Dcl\\copy.dcl").c_str(), FALSE));
  // Exactly "bb" means the longer old content "aaaa" was replaced as a whole and not just
  // overwritten at its start.
  EXPECT_EQ(kvtest::readBytes(dir_ + "/Dcl/copy.dcl"), "bb");
  EXPECT_FALSE(CopyFileW(win(L"Dcl\\none").c_str(), win(L"Dcl\\x").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
