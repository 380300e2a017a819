// Settings files: whole-line reads, the file rebuilt from its defaults (or the defaults kept in
// memory when it cannot be), the bytes written, and the defaults of apoios.cfg.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/KvConnSettings.h"
#include "win/Crt.h"

namespace {

// Empties the folder before handing it out, so files left by an earlier run cannot satisfy a test.
// Each caller needs its own name, since a second call with the same name deletes what the first
// one wrote.
std::filesystem::path scratch(const char* name) {
  auto dir = std::filesystem::path(testing::TempDir()) / (std::string("kvconnset_") + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Binary mode keeps the carriage returns visible to the comparison. A file that cannot be opened
// reads as an empty string.
std::string bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The temporary stream closes at the end of the statement, so the content is on disk before the
// next read.
void write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(KvConnSettings, ReadLineTakesWholeLinesOfAnyLength) {
  const auto dir = scratch("lines");
  // Against the buffer of 10, the 30 letters leave 9 and a terminator, and the other 21 must not
  // come back as a second line.
  write(dir / "f.txt", std::string(30, 'a') + "\r\nb\r\n\r\nlast");
  FILE* file = _wfopen((dir / "f.txt").wstring().c_str(), L"r");
  ASSERT_NE(file, nullptr);
  ACHAR line[10];
  ASSERT_TRUE(KvConnReadLine(file, line, 10));
  EXPECT_STREQ(line, L"aaaaaaaaa") << "cut to the buffer, the rest of the line dropped";
  ASSERT_TRUE(KvConnReadLine(file, line, 10));
  EXPECT_STREQ(line, L"b");
  ASSERT_TRUE(KvConnReadLine(file, line, 10));
  // An empty line still returns true, so callers must take the end of the file from the result and
  // not from empty text.
  EXPECT_STREQ(line, L"");
  ASSERT_TRUE(KvConnReadLine(file, line, 10)) << "a last line without a line feed counts";
  EXPECT_STREQ(line, L"last");
  EXPECT_FALSE(KvConnReadLine(file, line, 10));
  fclose(file);
}

TEST(KvConnSettings, MissingFileIsRebuiltAndAnUnwritableOneKeepsTheDefaults) {
  const auto dir = scratch("open");
  const KvConnLines defaults{L"2", L"2.5", L"0", L"ISO-25"};
  KvConnLines lines;
  const std::wstring path = (dir / "teste.cfg").wstring();
  // Rebuilding a missing file counts as success.
  EXPECT_TRUE(KvConnOpenSettings(path.c_str(), lines, defaults));
  EXPECT_EQ(bytes(dir / "teste.cfg"), "2\r\n2.5\r\n0\r\nISO-25\r\n");
  EXPECT_EQ(lines.count(), 4);
  EXPECT_STREQ(lines.at(3), L"ISO-25");
  EXPECT_STREQ(lines.at(9), L"");
  EXPECT_EQ(lines.number(2, 7), 0);
  EXPECT_EQ(lines.number(9, 7), 7);

  // A folder in the file's place can be neither read nor written.
  std::filesystem::create_directories(dir / "pasta.cfg");
  const std::wstring folder = (dir / "pasta.cfg").wstring();
  // Starts with one stale line, so a count of 4 shows that the defaults replace the old content.
  KvConnLines kept{L"old"};
  EXPECT_FALSE(KvConnOpenSettings(folder.c_str(), kept, defaults));
  EXPECT_EQ(kept.count(), 4);
  EXPECT_STREQ(kept.at(1), L"2.5");
  EXPECT_FALSE(defaults.write(folder.c_str()));
}

TEST(KvConnSettings, ApoiosDefaults) {
  const auto dir = scratch("apoios");
  // The file name is appended directly to the prefix, hence the closing slash.
  const std::wstring prefix = dir.wstring() + L"/";
  KvApoiosDefaults values;
  EXPECT_FALSE(ReadApoiosDefaults(prefix.c_str(), values)) << "no file: the built-in values";
  EXPECT_STREQ(values.folga, L"2");
  EXPECT_EQ(values.currentStyle, 1);

  ASSERT_TRUE(WriteDefaultApoiosCfg(prefix.c_str()));
  EXPECT_EQ(bytes(dir / "apoios.cfg"), "2\r\n2\r\n2\r\n");
  ASSERT_TRUE(ReadApoiosDefaults(prefix.c_str(), values));
  EXPECT_EQ(values.currentStyle, 1) << "a file without the flag line: the current style";
  EXPECT_STREQ(values.style, L"DIMSTYLE");

  // The same record is read again, and each value here differs from the one it holds, so a field
  // left unread would show.
  write(dir / "apoios.cfg", "1.5\r\n2.5\r\n3\r\n0\r\nKV-50\r\n");
  ASSERT_TRUE(ReadApoiosDefaults(prefix.c_str(), values));
  EXPECT_STREQ(values.folga, L"1.5");
  EXPECT_STREQ(values.ab, L"2.5");
  EXPECT_STREQ(values.af, L"3");
  EXPECT_EQ(values.currentStyle, 0);
  EXPECT_STREQ(values.style, L"KV-50");
}
