// Lines of a text file as the suite reads them: each encoding and line end, lines that cross
// the reader's blocks of 64 KB, and the limit and the NUL that stop the reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KV_MorIX/KvString.h"
#include "KV_MorIX/KvTextUtils.h"
#include "StringListEntries.h"
#include "TestFiles.h"

namespace {

using namespace std::string_literals;

// When result is -1, lines still holds what was read before the bad line, and problem names that
// line. On success problem is empty.
struct Case {
  const char* name;
  std::string bytes;
  unsigned long maxLength;
  std::vector<std::wstring> lines;
  int result;
  std::wstring problem;
};

// Puts the byte order mark FF FE first, then the low byte of each unit before the high one. Only
// 16 bits of a wchar_t are written, so the text must stay within the basic plane wherever wchar_t
// is wider.
std::string utf16le(const std::wstring& text) {
  std::string out = "\xFF\xFE";
  for (wchar_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>((c >> 8) & 0xFF);
  }
  return out;
}

// The same with the high byte first and the mark FE FF.
std::string utf16be(const std::wstring& text) {
  std::string out = "\xFE\xFF";
  for (wchar_t c : text) {
    out += static_cast<char>((c >> 8) & 0xFF);
    out += static_cast<char>(c & 0xFF);
  }
  return out;
}

// Counts pieces, not bytes: 200000 times a two-byte character is 400000 bytes.
std::string repeated(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(KvLeLinhasTexto, EncodingsLineEndsBlocksAndLimits) {
  // With 65535 letters the CR is byte 65536, the last of the first block, and its LF opens the
  // second. With 65534 letters both CRs fit in the first block and the LF again falls in the next,
  // so the reader has to remember them across the border.
  const std::string a65535(65535, 'a');
  const std::string a65534(65534, 'a');
  // As UTF-8 this is 400000 bytes, over six blocks, yet it passes a limit of 200000: the limit
  // counts characters, not bytes.
  const std::wstring utf8Long(200000, L'\u00E3');
  // CR CR LF is one line end, so "d\r\r\ne" has no empty line, while "x\r\ry" has one. The texts
  // with a NUL need the s suffix, since a plain literal would be cut at the NUL. In "abc\0" with a
  // limit of 3 the fourth character breaks the limit before it is looked at as a NUL. The broken
  // UTF-8 text is split before the A because \x82A would be read as one escape.
  const std::vector<Case> cases = {
      {"every line end", "a\r\nb\nc\rd\r\r\ne", 100, {L"a", L"b", L"c", L"d", L"e"}, 1, L""},
      {"CR CR before a character ends two lines", "x\r\ry", 100, {L"x", L"", L"y"}, 1, L""},
      {"empty file", "", 100, {}, 1, L""},
      {"one line end", "\n", 100, {L""}, 1, L""},
      {"1252 by default", "\xC7=\xE3\x80\r\n", 100, {L"\u00C7=\u00E3\u20AC"}, 1, L""},
      {"CR LF split by a block",
       a65535 + "\r\nb",
       100000,
       {std::wstring(65535, L'a'), L"b"},
       1,
       L""},
      {"CR CR LF split by a block",
       a65534 + "\r\r\nb",
       100000,
       {std::wstring(65534, L'a'), L"b"},
       1,
       L""},
      {"UTF-16 little-endian", utf16le(L"a\u0100\r\nb"), 100, {L"a\u0100", L"b"}, 1, L""},
      {"UTF-16 big-endian", utf16be(L"a\u0100\nb\r"), 100, {L"a\u0100", L"b"}, 1, L""},
      {"UTF-16 odd last byte is no character", utf16le(L"a\n") + "b", 100, {L"a"}, 1, L""},
      {"UTF-8 beyond the basic plane",
       "\xEF\xBB\xBF\xC3\xA3\n\xF0\x9F\x98\x80",
       100,
       {L"\u00E3", L"\xD83D\xDE00"},
       1,
       L""},
      // Not UTF-8 after all: each byte is its 1252 character, none is lost.
      {"UTF-8 broken sequence",
       "\xEF\xBB\xBF\xE2\x82"
       "A\xC3",
       100,
       {L"\u00E2\u201AA\u00C3"},
       1,
       L""},
      {"UTF-8 line over many blocks",
       "\xEF\xBB\xBF" + repeated("\xC3\xA3", 200000) + "\n",
       200000,
       {utf8Long},
       1,
       L""},
      {"UTF-8 line one over the limit",
       "\xEF\xBB\xBF" + repeated("\xC3\xA3", 200000),
       199999,
       {},
       -1,
       L"linha 1: mais de 199999 caracteres"},
      {"line at the limit, then over it",
       "abc\nabcd\n",
       3,
       {L"abc"},
       -1,
       L"linha 2: mais de 3 caracteres"},
      {"NUL within the limit", "ok\nab\0c\n"s, 3, {L"ok"}, -1, L"linha 2: caractere nulo"},
      {"NUL at the limit", "abc\0"s, 3, {}, -1, L"linha 1: mais de 3 caracteres"},
      {"UTF-16 over the limit", utf16le(L"abcd\n"), 3, {}, -1, L"linha 1: mais de 3 caracteres"},
  };
  kvtest::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvtest::writeBytes(folder.host("lines.txt"), c.bytes);
    // Both are new for each case, so no line or problem of an earlier case can be mistaken for
    // this one's.
    KvStringList lines;
    KvString problem;
    EXPECT_EQ(KvLeLinhasTexto(folder.wide("lines.txt").c_str(), lines, c.maxLength, &problem),
              c.result);
    EXPECT_EQ(entries(lines), c.lines);
    EXPECT_EQ(std::wstring(problem), c.problem);
  }
}

}  // namespace
