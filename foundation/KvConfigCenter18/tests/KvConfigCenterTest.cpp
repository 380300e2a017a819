/*
 * Drives a settings store through cycles of open, read, write and close, and checks the status
 * codes, the values held in memory and the exact bytes on disk. Each test points the environment
 * variable RUVADID2010 at its own scratch folder, so paths resolve there until the old value is
 * put back. Opening yields a handle that the reads and writes go through; writes change memory,
 * and closing puts a changed section into its file. Tests of the file therefore close first, then
 * compare bytes or open the same section from a second store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../KV_MorIX/tests/TestFiles.h"
#include "KvConfigCenter18/KvConfigCenter.h"
#include "win/MessageBox.h"

namespace {

// A fresh installation root for each test, named by RUVADID2010 while it runs.
class ConfigCenter : public ::testing::Test {
 protected:
  // The old value is copied into a string before the variable changes, because setting a variable
  // can invalidate the pointer that _wgetenv returned. An unset variable is kept as an empty
  // string.
  void SetUp() override {
    const wchar_t* old = _wgetenv(L"RUVADID2010");
    m_oldRoot = old ? old : L"";
    _wputenv_s(L"RUVADID2010", root.wide().c_str());
  }
  // In the Windows runtime an empty value removes the variable, so one that was unset before the
  // test is unset again afterwards.
  void TearDown() override { _wputenv_s(L"RUVADID2010", m_oldRoot.c_str()); }

  std::string cfg(const std::string& name) { return root.host("Config/Default/" + name + ".cfg"); }

  // Declared before center and so destroyed after it: the folder outlives the store that works in
  // it.
  kvtest::ScratchFolder root;
  KvConfigCenter center;

 private:
  std::wstring m_oldRoot;
};

TEST_F(ConfigCenter, OpeningAnOpenSectionIsRefused) {
  void* handle = nullptr;
  void* again = nullptr;
  EXPECT_EQ(center.openSection(handle, L"Lista", L"Sec"), KvConfig::eOk);
  // The later tests of identity compare against this handle, so a null one ends the test here.
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(center.openSection(again, L"Lista", L"Sec"), KvConfig::eAlreadyOpen);
  // A refused open leaves the caller's handle as it was, here null.
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(center.closeSection(handle), KvConfig::eOk);
  EXPECT_EQ(center.openSection(again, L"Lista", L"Sec"), KvConfig::eOk);
  // Closing does not discard the entry: opening the same file and section again gives the same
  // handle.
  EXPECT_EQ(again, handle);

  // Names compare with case: these are other entries.
  void* other = nullptr;
  EXPECT_EQ(center.openSection(other, L"lista", L"Sec"), KvConfig::eOk);
  EXPECT_NE(other, handle);
  EXPECT_EQ(center.openSection(other, L"Outra", L"Sec"), KvConfig::eOk);
  EXPECT_NE(other, handle);
  // No profile name is set in these tests, and the files then lie under Config/Default.
  EXPECT_EQ(center.curProfileName(), nullptr);
}

TEST_F(ConfigCenter, ValuesAreWrittenAsTextAndReadBack) {
  void* h = nullptr;
  ASSERT_EQ(center.openSection(h, L"Valores", L"S"), KvConfig::eOk);
  EXPECT_EQ(center.writeValue(h, L"real", 1.5), KvConfig::eOk);
  EXPECT_EQ(center.writeValue(h, L"neg", -3), KvConfig::eOk);
  EXPECT_EQ(center.writeValue(h, L"max", 4294967295u), KvConfig::eOk);
  EXPECT_EQ(center.writeValue(h, L"text", L"12abc"), KvConfig::eOk);
  EXPECT_EQ(center.writeValue(h, L"five", L"abcde"), KvConfig::eOk);

  // One buffer serves all the rows, so their order matters: a refused read must leave the text of
  // the row before. "five" with size 5 fails because abcde needs 6 with its terminator, and the
  // "-1" from "max" stays.
  wchar_t buffer[16] = L"old";
  struct Case {
    const wchar_t* name;
    int size;
    KvConfig::ErrorStatus result;
    const wchar_t* buffer;
  } cases[] = {
      {L"real", 9, KvConfig::eOk, L"1.500000"}, {L"neg", 3, KvConfig::eOk, L"-3"},
      {L"max", 3, KvConfig::eOk, L"-1"},        {L"five", 5, KvConfig::eBufferTooSmall, L"-1"},
      {L"five", 6, KvConfig::eOk, L"abcde"},    {L"text", 0, KvConfig::eOk, L"12abc"},
      {L"absent", 8, KvConfig::eOk, L""},
  };
  // Size 0 reads without a limit, and an absent name gives eOk with an empty text. "max" shows
  // that an unsigned value is stored as signed text: 4294967295 becomes -1.
  for (const Case& c : cases) {
    EXPECT_EQ(center.readValue(h, c.name, buffer, c.size), c.result) << c.name;
    EXPECT_STREQ(buffer, c.buffer) << c.name;
  }

  int i = 99;
  unsigned int u = 0;
  double d = 0;
  // A number is read from the leading digits, so 12abc gives 12.
  EXPECT_EQ(center.readValue(h, L"text", i), KvConfig::eOk);
  EXPECT_EQ(i, 12);
  // The stored -1 converts back to 4294967295, so the unsigned value survives its signed text.
  EXPECT_EQ(center.readValue(h, L"max", u), KvConfig::eOk);
  EXPECT_EQ(u, 4294967295u);
  EXPECT_EQ(center.readValue(h, L"real", d), KvConfig::eOk);
  EXPECT_DOUBLE_EQ(d, 1.5);
  // Unlike the read into a buffer, the numeric reads report an absent name, and i keeps the 12
  // from before.
  EXPECT_EQ(center.readValue(h, L"absent", i), KvConfig::eVarNotFound);
  EXPECT_EQ(center.readValue(h, L"absent", d), KvConfig::eVarNotFound);
  EXPECT_EQ(i, 12);

  // copyValue allocates the text and the caller frees it with delete[]. For an absent name the
  // pointer is not touched, so it must not be taken for a new allocation.
  wchar_t* copy = nullptr;
  EXPECT_EQ(center.copyValue(h, L"five", copy), KvConfig::eOk);
  EXPECT_STREQ(copy, L"abcde");
  delete[] copy;
  wchar_t* untouched = buffer;
  EXPECT_EQ(center.copyValue(h, L"absent", untouched), KvConfig::eVarNotFound);
  EXPECT_EQ(untouched, buffer);
}

TEST_F(ConfigCenter, BadHandlesAreRefused) {
  // The address of a local stands for a handle that this store never gave out; it is refused just
  // like null.
  int stranger = 0;
  int value = 0;
  wchar_t buffer[4];
  EXPECT_EQ(center.closeSection(nullptr), KvConfig::eNoSection);
  EXPECT_EQ(center.closeSection(&stranger), KvConfig::eNoSection);
  EXPECT_EQ(center.writeValue(nullptr, L"a", 1), KvConfig::eNoSection);
  EXPECT_EQ(center.readValue(&stranger, L"a", value), KvConfig::eNoSection);
  EXPECT_EQ(center.readValue(nullptr, L"a", buffer, 4), KvConfig::eNoSection);
}

TEST_F(ConfigCenter, ClosingWritesOnlyAChangedSection) {
  void* h = nullptr;
  ASSERT_EQ(center.openSection(h, L"KvMaterialList", L"KvConfigListaMat"), KvConfig::eOk);
  EXPECT_EQ(center.closeSection(h), KvConfig::eOk);
  // Nothing changed: not even the folders are made.
  EXPECT_FALSE(kvtest::exists(root.host("Config")));

  ASSERT_EQ(center.openSection(h, L"KvMaterialList", L"KvConfigListaMat"), KvConfig::eOk);
  center.writeValue(h, L"Coluna", L"Peça");
  center.writeValue(h, L"Largura", 12);
  EXPECT_EQ(center.closeSection(h), KvConfig::eOk);
  // The text is stored with one byte per character, ç being E7. The literal is split after \xe7
  // because the following a is a hexadecimal digit and would be taken into the escape.
  EXPECT_EQ(kvtest::readBytes(cfg("KvMaterialList")),
            "[KvConfigListaMat]\r\nColuna=Pe\xe7"
            "a\r\nLargura=12\r\n\r\n");

  // A second centre reads what the first wrote.
  KvConfigCenter later;
  void* h2 = nullptr;
  ASSERT_EQ(later.openSection(h2, L"KvMaterialList", L"KvConfigListaMat"), KvConfig::eOk);
  wchar_t buffer[16];
  EXPECT_EQ(later.readValue(h2, L"Coluna", buffer, 16), KvConfig::eOk);
  EXPECT_STREQ(buffer, L"Peça");
}

TEST_F(ConfigCenter, ClosingKeepsTheOtherSectionsOfTheFile) {
  kvtest::writeBytes(cfg("Shared"), "[A]\r\na=1\r\n\r\n[B]\r\nb=old\r\n\r\n[C]\r\nc=3\r\n\r\n");
  void* h = nullptr;
  // Only B is opened, so A and C have to come through the rewrite from the file itself, in their
  // old places.
  ASSERT_EQ(center.openSection(h, L"Shared", L"B"), KvConfig::eOk);
  wchar_t buffer[8];
  EXPECT_EQ(center.readValue(h, L"b", buffer, 8), KvConfig::eOk);
  EXPECT_STREQ(buffer, L"old");
  center.writeValue(h, L"b", L"new");
  EXPECT_EQ(center.closeSection(h), KvConfig::eOk);
  EXPECT_EQ(kvtest::readBytes(cfg("Shared")),
            "[A]\r\na=1\r\n\r\n[B]\r\nb=new\r\n\r\n[C]\r\nc=3\r\n\r\n");
}

TEST_F(ConfigCenter, AFailedWriteIsReportedAndTriedAgain) {
  // A plain file where the Config folder should be.
  kvtest::writeBytes(root.host("Config"), "not a folder");
  void* h = nullptr;
  ASSERT_EQ(center.openSection(h, L"Falha", L"S"), KvConfig::eOk);
  center.writeValue(h, L"v", 1);
  // The failed close still releases the section; otherwise the open below would answer
  // eAlreadyOpen.
  EXPECT_EQ(center.closeSection(h), KvConfig::eFileError);

  std::filesystem::remove(root.host("Config"));
  // Reopening reads the (missing) file over memory: the change is still there and still due.
  ASSERT_EQ(center.openSection(h, L"Falha", L"S"), KvConfig::eOk);
  EXPECT_EQ(center.closeSection(h), KvConfig::eOk);
  EXPECT_EQ(kvtest::readBytes(cfg("Falha")), "[S]\r\nv=1\r\n\r\n");
}

// A file with a line longer than a settings line may be: the values before it are read, the
// user is told the file and the line at the open and again at a close that cannot write, and
// the file stays byte for byte.
TEST_F(ConfigCenter, AFileReadInPartIsToldAndNeverWrittenOver) {
  // The long line is the third one, after [S] and a=1, which is the number the message must name.
  // b=2 comes after it and so is not read.
  const std::string bytes = "[S]\r\na=1\r\n" + std::string(40000, 'x') + "\r\nb=2\r\n";
  kvtest::writeBytes(cfg("Parte"), bytes);
  std::vector<std::wstring> told;
  // The lambda holds told by reference, so it has to be taken out again before told goes out of
  // scope.
  kvwin::setMessageBoxAnswerer([&](const std::wstring& text, const std::wstring&, UINT) {
    told.push_back(text);
    return IDOK;
  });
  void* h = nullptr;
  ASSERT_EQ(center.openSection(h, L"Parte", L"S"), KvConfig::eOk);
  int a = 0, b = 0;
  EXPECT_EQ(center.readValue(h, L"a", a), KvConfig::eOk);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(center.readValue(h, L"b", b), KvConfig::eVarNotFound);
  center.writeValue(h, L"a", 5);
  // Writing would replace the file with what was read and lose b=2, so the close fails instead.
  EXPECT_EQ(center.closeSection(h), KvConfig::eFileError);
  kvwin::setMessageBoxAnswerer(nullptr);
  EXPECT_EQ(kvtest::readBytes(cfg("Parte")), bytes);
  const std::wstring where = root.wide() + L"\\Config\\Default\\Parte.cfg, linha 3";
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[0].find(where), std::wstring::npos);
  EXPECT_NE(told[1].find(where), std::wstring::npos);
  EXPECT_NE(told[1].find(L"não foram gravadas"), std::wstring::npos);
}

TEST_F(ConfigCenter, WithoutARootNothingIsReadAndAWriteFails) {
  void* h = nullptr;
  // The empty value removes the variable that SetUp set; TearDown later restores the one from
  // before the test.
  _wputenv_s(L"RUVADID2010", L"");
  ASSERT_EQ(center.openSection(h, L"SemRaiz", L"S"), KvConfig::eOk);
  center.writeValue(h, L"v", 1);
  EXPECT_EQ(center.closeSection(h), KvConfig::eFileError);
  int value = 0;
  // The handle still reads after the failed close, because the value stays in memory.
  EXPECT_EQ(center.readValue(h, L"v", value), KvConfig::eOk);
  EXPECT_EQ(value, 1);
}

TEST_F(ConfigCenter, ACopyOwnsItsEntries) {
  void* h = nullptr;
  ASSERT_EQ(center.openSection(h, L"Copia", L"S"), KvConfig::eOk);
  center.writeValue(h, L"v", 1);
  KvConfigCenter copy(center);
  void* h2 = nullptr;
  // The copy has the entry open as well, as its own.
  EXPECT_EQ(copy.openSection(h2, L"Copia", L"S"), KvConfig::eAlreadyOpen);
  // Handles belong to one store: the copy has its own entry for this section and does not know the
  // handle of the original.
  EXPECT_EQ(copy.writeValue(h, L"v", 2), KvConfig::eNoSection);
}

}  // namespace
