/*
 * Checks the conversions between 1252, UTF-8 and wide text, the Windows calls for the same work,
 * and the reading and writing of whole text files. Expected 1252 bytes are written as escapes, so
 * they do not depend on the encoding of the source.
 */
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "win/Codepage.h"
#include "win/TextFiles.h"

namespace {

TEST(Cp1252Test, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    std::string s(1, static_cast<char>(b));
    // Starts as true, so the check below also shows that the call sets the flag when nothing was
    // lost.
    bool lossy = true;
    EXPECT_EQ(kvwin::toCp1252(kvwin::fromCp1252(s), &lossy), s) << b;
    EXPECT_FALSE(lossy);
  }
}

TEST(Cp1252Test, HighTableAndUnmappableCharacters) {
  struct Case {
    unsigned char byte;
    wchar_t ch;
  };
  // 0x81 has no character in 1252 and maps to the code point of the same value, which lets all 256
  // bytes make the round trip.
  const Case cases[] = {{0x80, L'€'}, {0x8A, L'Š'}, {0x8C, L'Œ'}, {0x92, L'’'}, {0x96, L'–'},
                        {0x99, L'™'}, {0x9F, L'Ÿ'}, {0x81, 0x81}, {0xE7, L'ç'}, {0xE3, L'ã'}};
  for (const auto& c : cases) {
    EXPECT_EQ(kvwin::charFromCp1252(c.byte), c.ch) << int(c.byte);
    EXPECT_EQ(kvwin::charToCp1252(c.ch), c.byte) << int(c.byte);
  }
  bool lossy = false;
  EXPECT_EQ(kvwin::toCp1252(L"a\u03A9b\u4E2D", &lossy), "a?b?");
  EXPECT_TRUE(lossy);
}

TEST(Cp1252Test, CaseFoldingByThe1252Letters) {
  // ÿ and Ÿ are 0xFF and 0x9F in 1252, so adding or taking 0x20 is not enough. The signs × and ÷
  // do lie 0x20 apart, like a letter pair, and must still stay as they are.
  EXPECT_EQ(kvwin::toUpper(L"Não Seleção œuvre ÿ ß ÷"), L"NÃO SELEÇÃO ŒUVRE Ÿ ß ÷");
  EXPECT_EQ(kvwin::toLower(L"ÇÃO ŠŽ ×"), L"ção šž ×");
  EXPECT_EQ(kvwin::compareNoCase(L"SELEÇÃO", L"seleção"), 0);
  // '_' is 0x5F, between 'A' at 0x41 and 'a' at 0x61. It sorts first only because both sides are
  // folded to lower case.
  EXPECT_LT(kvwin::compareNoCase(L"_", L"A"), 0);  // lower-case folding, as the CRT does
  EXPECT_LT(kvwin::compareNoCase(L"abc", L"ABCD"), 0);
}

TEST(Cp1252Test, Utf8BothWaysAndStray1252Bytes) {
  EXPECT_EQ(kvwin::toUtf8(L"Importação €"), "Importação €");
  EXPECT_EQ(kvwin::fromUtf8("Importação €"), L"Importação €");
  // A lone 0xe7 is no valid UTF-8, so the text is read as 1252 instead.
  EXPECT_EQ(kvwin::fromUtf8("Pe\xe7"
                            "a"),
            L"Peça");
  EXPECT_FALSE(
      kvwin::isValidUtf8("Pe\xe7"
                         "a"));
  EXPECT_FALSE(kvwin::isValidUtf8("\xc0\x80"));  // overlong
}

TEST(Cp1252Test, WindowsConversionCalls) {
  wchar_t w[8];
  // A length of -1 converts the closing null too, and it is counted: two characters give 3.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80\xe7", -1, w, 8), 3);
  EXPECT_STREQ(w, L"€ç");
  // With no buffer the call answers the size it needs, again with the null.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ç€", -1, nullptr, 0), 3);
  // Three characters do not fit into two places. The call answers 0 and the reason is in
  // GetLastError.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, w, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  char n[8];
  BOOL used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"ç\u4E2D", -1, n, 8, nullptr, &used), 3);
  EXPECT_STREQ(n, "\xe7?");
  EXPECT_TRUE(used);
  // In UTF-8 ç takes two bytes, so with the null the size is 3.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"ç", -1, nullptr, 0, nullptr, nullptr), 3);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, nullptr, -1, n, 8, nullptr, nullptr), 0);
}

TEST(TextFilesTest, WritesCrLfIn1252AndReadsEitherLineEnd) {
  std::string dir = kvtest::freshDir("textfiles");
  std::string f = dir + "/a.txt";
  ASSERT_TRUE(kvwin::writeTextFileAtomic(f, {L"ção €", L"", L"end"}));
  EXPECT_EQ(kvtest::readBytes(f), "\xe7\xe3o \x80\r\n\r\nend\r\n");
  EXPECT_EQ(kvwin::readTextFile(f), (std::vector<std::wstring>{L"ção €", L"", L"end"}));

  kvtest::writeBytes(f, "a\nb\r\nc\rd\ne");
  // A lone CR stays inside its line, and a last line without a line end still counts.
  EXPECT_EQ(kvwin::readTextFile(f), (std::vector<std::wstring>{L"a", L"b", L"c\rd", L"e"}));

  // A line 1252 cannot hold leaves the old file as it was.
  EXPECT_FALSE(kvwin::writeTextFileAtomic(f, {L"\u4E2D"}));
  EXPECT_EQ(kvtest::readBytes(f), "a\nb\r\nc\rd\ne");
  // A file that cannot be read gives no value at all, which callers can tell from an empty list of
  // lines.
  EXPECT_EQ(kvwin::readTextFile(dir + "/missing.txt"), std::nullopt);
  EXPECT_EQ(kvwin::readTextFile(dir), std::nullopt);
  // The writer does not create missing folders.
  EXPECT_FALSE(kvwin::writeTextFileAtomic(dir + "/no/such/dir/x.txt", {L"x"}));
}

}  // namespace
