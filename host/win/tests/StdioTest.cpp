/*
 * Pins down how the stdio calls translate text. Streams opened by path in text mode hold 1252 with
 * CR LF on disk and give wide or narrow characters with plain LF to the program; binary mode
 * changes nothing, and a stream made by tmpfile keeps LF and takes wide text as UTF-8. Most tests
 * use stdio for one direction and kvtest's raw byte helpers for the other, so that two opposite
 * errors cannot cancel out.
 */
#include "win/win.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

namespace {

// Gives each test an empty folder and two spellings of a path in it: win() with a backslash for
// the calls under test, host() with a slash for looking at the real file.
class StdioTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = kvtest::freshDir("stdio"); }
  // The file's Windows-style path (backslashes below the host folder).
  std::wstring win(const std::wstring& rel) const { return kvwin::fromUtf8(dir_) + L"\\" + rel; }
  std::string host(const std::string& rel) const { return dir_ + "/" + rel; }
  // Reads a whole file in text mode through fgetws. The size includes the closing null, so a piece
  // has at most size - 1 characters and a longer line comes back as several entries. A file that
  // does not open gives an empty list, the same as an empty file.
  std::vector<std::wstring> readLines(const std::wstring& path, int size) {
    std::vector<std::wstring> out;
    FILE* f = _wfopen(path.c_str(), L"rt");
    if (!f) return out;
    std::vector<wchar_t> buf(static_cast<std::size_t>(size));
    while (fgetws(buf.data(), size, f)) out.push_back(buf.data());
    // fgetws answers null at the end and on an error alike; this makes sure that it was the end.
    EXPECT_TRUE(feof(f));
    fclose(f);
    return out;
  }
  std::string dir_;
};

TEST_F(StdioTest, WideTextIn1252WithCrLf) {
  FILE* f = _wfopen(win(L"Peça.cfg").c_str(), L"wt");
  ASSERT_NE(f, nullptr);
  EXPECT_GE(fputws(L"ção ã €\n", f), 0);
  // The count is in characters before translation: "Importação=5" has 12 and the line end is one
  // more, though it takes two bytes on disk.
  EXPECT_EQ(fwprintf(f, L"%s=%d\n", L"Importação", 5), 13);
  EXPECT_EQ(fputwc(L'ç', f), static_cast<wint_t>(L'ç'));
  EXPECT_EQ(fclose(f), 0);
  EXPECT_EQ(kvtest::readBytes(host("Peça.cfg")),
            "\xe7\xe3o \xe3 \x80\r\nImporta\xe7\xe3o=5\r\n\xe7");
  // The file was made as Peça.cfg, so opening it must ignore case, for the accented letter as
  // well. The last line has no line end and comes back without one.
  EXPECT_EQ(readLines(win(L"PEÇA.CFG"), 100),
            (std::vector<std::wstring>{L"ção ã €\n", L"Importação=5\n", L"ç"}));
}

TEST_F(StdioTest, LfCrLfAndLoneCrRead) {
  struct Case {
    std::string bytes;
    std::vector<std::wstring> lines;
  };
  const Case cases[] = {
      {"a\nb\n", {L"a\n", L"b\n"}}, {"a\r\nb\r\n", {L"a\n", L"b\n"}},
      {"a\r\nb", {L"a\n", L"b"}},   {"a\rb\r", {L"a\rb\r"}},  // a lone CR is no line end
      {"\r\n\r\n", {L"\n", L"\n"}}, {"", {}},
  };
  for (const auto& c : cases) {
    kvtest::writeBytes(host("in.txt"), c.bytes);
    EXPECT_EQ(readLines(win(L"in.txt"), 50), c.lines) << c.bytes;
  }
}

TEST_F(StdioTest, TextModeWritesCrCrLfForCrLf) {
  FILE* f = _wfopen(win(L"LayersUSR.cfg").c_str(), L"w");
  ASSERT_NE(f, nullptr);
  // Text mode puts a CR before each LF without looking at what precedes it, so the three
  // characters become the four bytes x, CR, CR, LF.
  fputs("x\r\n", f);
  fprintf(f, "%s", "$IDKVLAYERFILE");
  fclose(f);
  std::string bytes = kvtest::readBytes(host("LayersUSR.cfg"));
  EXPECT_EQ(bytes, "x\r\r\n$IDKVLAYERFILE");
  // Those four bytes are the first line; what is left is the 14 characters of the second text.
  EXPECT_EQ(bytes.size() - 4, 14u);
}

TEST_F(StdioTest, BinaryModeIsUntouched) {
  FILE* f = _wfopen(win(L"furos.cfg").c_str(), L"wb");
  ASSERT_NE(f, nullptr);
  // The bytes are ones that translation could change: a lone LF, a CR LF pair, a zero and 0xff. As
  // the array is listed byte by byte it has no closing null, and its size is 6.
  const char data[] = {'a', '\n', '\r', '\n', '\0', '\xff'};
  EXPECT_EQ(fwrite(data, 1, sizeof data, f), sizeof data);
  fputc('\n', f);
  fclose(f);
  EXPECT_EQ(kvtest::readBytes(host("furos.cfg")), std::string(data, sizeof data) + "\n");
  f = _wfopen(win(L"furos.cfg").c_str(), L"rb");
  char back[16];
  // Seven bytes come back: the six of data and the LF that fputc added, still without a CR.
  EXPECT_EQ(fread(back, 1, sizeof back, f), sizeof data + 1);
  EXPECT_EQ(std::string(back, sizeof data), std::string(data, sizeof data));
  fclose(f);
}

TEST_F(StdioTest, LongLinesComeBackInPieces) {
  std::wstring line(300, L'x');
  kvtest::writeBytes(host("long.txt"), std::string(300, 'x') + "\r\nend\r\n");
  // A buffer of 119 holds 118 characters: the pieces are 118, 118 and the rest.
  EXPECT_EQ(readLines(win(L"long.txt"), 119),
            (std::vector<std::wstring>{line.substr(0, 118), line.substr(0, 118),
                                       line.substr(0, 64) + L"\n", L"end\n"}));
  FILE* f = fopen(host("long.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[200];
  ASSERT_NE(fgets(buf, 200, f), nullptr);
  // The narrow calls split in the same way: 200 leaves room for 199 characters, the next call gets
  // the other 101 and the line end, and a buffer of 2 takes a single character.
  EXPECT_EQ(std::strlen(buf), 199u);
  ASSERT_NE(fgets(buf, 200, f), nullptr);
  EXPECT_EQ(std::string(buf), std::string(101, 'x') + "\n");
  ASSERT_NE(fgets(buf, 2, f), nullptr);
  EXPECT_STREQ(buf, "e");
  fclose(f);
}

TEST_F(StdioTest, CharacterAndBlockReadsTranslateInTextMode) {
  kvtest::writeBytes(host("t.txt"), "ab\r\ncd\r\n");
  FILE* f = _wfopen(win(L"t.txt").c_str(), L"r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fgetc(f), 'a');
  EXPECT_EQ(getc(f), 'b');
  EXPECT_EQ(fgetc(f), '\n');
  EXPECT_EQ(ftell(f), 4);  // the position counts the bytes on disk
  char rest[8];
  // Four bytes are left on disk, but CR LF turns into one character, so the count is 3.
  EXPECT_EQ(fread(rest, 1, sizeof rest, f), 3u);
  EXPECT_EQ(std::string(rest, 3), "cd\n");
  EXPECT_EQ(fgetwc(f), WEOF);
  rewind(f);
  EXPECT_EQ(fgetwc(f), static_cast<wint_t>(L'a'));
  // Offset 2 is the CR of the first line end; reading from there still takes the pair as one LF.
  fseek(f, 2, SEEK_SET);
  EXPECT_EQ(fgetc(f), '\n');
  fclose(f);

  // A block that ends between CR and LF, and CRs that stay: one before another CR, a last one.
  kvtest::writeBytes(host("t.txt"), "abc\r\nd\r\r\ne\r");
  f = _wfopen(win(L"t.txt").c_str(), L"r");
  ASSERT_NE(f, nullptr);
  char block[16];
  // The fourth byte on disk is a CR, so the read has to look at the fifth before it can deliver
  // the LF. The next read must not deliver that LF a second time.
  EXPECT_EQ(fread(block, 1, 4, f), 4u);
  EXPECT_EQ(std::string(block, 4), "abc\n");
  EXPECT_EQ(fread(block, 1, sizeof block, f), 5u);
  EXPECT_EQ(std::string(block, 5), "d\r\ne\r");
  fclose(f);
}

TEST_F(StdioTest, AppendAndUpdateModes) {
  FILE* f = _wfopen(win(L"log.txt").c_str(), L"wt+");
  ASSERT_NE(f, nullptr);
  fputws(L"one\n", f);
  // A stream opened for update needs a reposition between writing and reading; it also goes back
  // to the start of the line just written.
  rewind(f);
  wchar_t buf[16];
  ASSERT_NE(fgetws(buf, 16, f), nullptr);
  EXPECT_STREQ(buf, L"one\n");
  fclose(f);
  // The name differs in case only, so the text must be added to log.txt and not go into a second
  // file.
  f = _wfopen(win(L"LOG.TXT").c_str(), L"a");
  fputws(L"two\n", f);
  fclose(f);
  EXPECT_EQ(kvtest::readBytes(host("log.txt")), "one\r\ntwo\r\n");
}

TEST_F(StdioTest, CharactersOutside1252AreReported) {
  FILE* f = _wfopen(win(L"u.txt").c_str(), L"w");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fputws(L"a\u4E2Db", f), static_cast<int>(WEOF));
  EXPECT_EQ(fputwc(L'\u4E2D', f), WEOF);
  EXPECT_EQ(fwprintf(f, L"%s", L"\u4E2D"), -1);
  fclose(f);
  EXPECT_EQ(kvtest::readBytes(host("u.txt")), "a?b??");
}

TEST_F(StdioTest, BadArgumentsFailCleanly) {
  EXPECT_EQ(_wfopen(win(L"missing.txt").c_str(), L"r"), nullptr);
  EXPECT_EQ(_wfopen(kvwin::fromUtf8(dir_).c_str(), L"r"), nullptr);  // a folder
  EXPECT_EQ(_wfopen(win(L"x.txt").c_str(), L"q"), nullptr);
  EXPECT_EQ(_wfopen(nullptr, L"r"), nullptr);
  EXPECT_EQ(fopen(nullptr, "r"), nullptr);
  EXPECT_EQ(fclose(nullptr), EOF);
  EXPECT_EQ(fgets(nullptr, 10, stdin), nullptr);
  wchar_t buf[4];
  EXPECT_EQ(fgetws(buf, 4, nullptr), nullptr);
  EXPECT_EQ(fputws(nullptr, stdout), static_cast<int>(WEOF));
  FILE* f = nullptr;
  EXPECT_NE(_wfopen_s(&f, win(L"missing.txt").c_str(), L"r"), 0);
  EXPECT_EQ(f, nullptr);
}

TEST_F(StdioTest, NarrowPathsIn1252) {
  // The literal is split after \xe7 because the following 'a' is a hex digit and would be read as
  // part of the escape.
  FILE* f = fopen((dir_ + "\\Pe\xe7"
                          "a.txt")
                      .c_str(),
                  "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  // The single byte 0xe7 in the path has to reach the disk as the letter ç of the host's file
  // name.
  EXPECT_TRUE(std::filesystem::exists(host("Peça.txt")));
}

TEST_F(StdioTest, ForeignStreamsPassBytesAndWriteUtf8) {
  // This stream does not come from opening a path, so text mode does not apply to it: LF gets no
  // CR, and wide characters are turned into UTF-8 and back.
  FILE* f = tmpfile();
  ASSERT_NE(f, nullptr);
  fputs("a\n", f);
  fwprintf(f, L"%s\n", L"ção");
  rewind(f);
  char buf[32] = {};
  std::size_t n = fread(buf, 1, sizeof buf, f);
  EXPECT_EQ(std::string(buf, n), "a\nção\n");
  rewind(f);
  wchar_t w[8];
  // Reads past the first line with a narrow call, so the wide read that follows starts at the
  // second one.
  fgets(buf, sizeof buf, f);
  ASSERT_NE(fgetws(w, 8, f), nullptr);
  EXPECT_STREQ(w, L"ção\n");
  fclose(f);
}

}  // namespace
