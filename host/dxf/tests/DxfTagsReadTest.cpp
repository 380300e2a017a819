// The tag layer on its own: group scanning at every line end and near the end of the text,
// and numbers read exactly as the general conversion reads them.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "src/DxfTags.h"
#include "tests/ScanSpans.h"

namespace {

// Groups as "code@line=value" joined by '|', then "error N" with the line of a failure;
// comments are left out and lines counted from after the first `skip`.
std::string scan(const std::string& text, std::uint32_t skip = 0) {
  kvdxf::TagReader reader(text);
  kvdxf::Tag tag;
  std::string out;
  auto add = [&](const std::string& s) { out += (out.empty() ? "" : "|") + s; };
  while (reader.next(tag))
    if (tag.code != 999)
      add(std::to_string(tag.code) + "@" + std::to_string(tag.line - skip) + "=" +
          std::string(tag.value));
  if (reader.failed()) add("error " + std::to_string(reader.error().line - skip));
  return out;
}

TEST(DxfTagsTest, GroupsAreScannedAlikeWhereverTheyStand) {
  struct Case {
    const char* text;
    const char* groups;
    bool cut = false;  // the text ends inside a group
  } const cases[] = {
      {"  0\nLINE\n  8\n0\n", "0@1=LINE|8@3=0"},
      {"  0\r\nLINE\r\n 10\r\n1.5\r\n", "0@1=LINE|10@3=1.5"},
      {"0\nA\n10\nB\n100\nC\n1001\nD\n", "0@1=A|10@3=B|100@5=C|1001@7=D"},
      {"   1001\nX\n", "1001@1=X"},
      {"\t10 \nX\n+10\nY\n0010\nZ\n00010\nW\n", "10@1=X|10@3=Y|10@5=Z|10@7=W"},
      {"  8\n\n  8\r\n\r\n", "8@1=|8@3="},
      {"  1\nwith\rcr\r\n", "1@1=with\rcr"},
      {"  0\nEOF\n  0\nLINE\n", "0@1=EOF"},
      {"  0\n EOF \nanything", "0@1= EOF "},
      {"  1\nlast", "1@1=last", true},
      {"1071\nX\n1072\nY\n", "1071@1=X|error 3"},
      {"9999\nX\n", "error 1"},
      {"99999\nX\n", "error 1"},
      {"-1\nX\n", "error 1"},
      {"  0\r\r\nX\n", "error 1"},
      {" 1 0\nX\n", "error 1"},
      {"LINE\n", "error 1"},
      {"  0\nLINE\n  8", "0@1=LINE|error 3", true},
      {"  0\nLINE\n  8\n", "0@1=LINE|error 3", true},
      {"", ""},
  };
  // Each case runs alone, behind a long comment and before one, so that its groups are read
  // both right at the end of the text and far from it.
  const std::string comment = "999\n" + std::string(40, 'c') + "\n";
  for (const Case& c : cases) {
    EXPECT_EQ(scan(c.text), c.groups) << c.text;
    EXPECT_EQ(scan(comment + c.text, 2), c.groups) << c.text;
    if (!c.cut) {
      EXPECT_EQ(scan(c.text + comment), c.groups) << c.text;
    }
  }
}

// What the general conversion gives: the whole text, finite, a sign of either kind.
bool reference(const std::string& text, double& value) {
  std::string body = text;
  while (!body.empty() && (body.front() == ' ' || body.front() == '\t')) body.erase(0, 1);
  while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.pop_back();
  const bool negative = !body.empty() && body[0] == '-';
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.erase(0, 1);
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.'))
    return false;
  double v = 0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), v);
  if (r.ec != std::errc() || r.ptr != body.data() + body.size() || !std::isfinite(v)) return false;
  value = negative ? -v : v;
  return true;
}

void expectSameReal(const std::string& text) {
  double want = 0, got = 0;
  const bool ok = reference(text, want);
  ASSERT_EQ(kvdxf::parseReal(text, got), ok) << text;
  if (!ok) return;
  std::uint64_t a = 0, b = 0;
  std::memcpy(&a, &want, 8);
  std::memcpy(&b, &got, 8);
  EXPECT_EQ(a, b) << text;  // the very bits, the sign of zero included
}

TEST(DxfTagsTest, RealsAreTheNearestDoubleOfTheirText) {
  for (const char* text : {"0",
                           "0.0",
                           "-0.0",
                           "+1.5",
                           " 12.5 ",
                           "1.",
                           ".5",
                           "-.5",
                           "0.1",
                           "0.3",
                           "2.675",
                           "9007199254740991",
                           "9007199254740992",
                           "9007199254740993",
                           "123456789012345678",
                           "1234567890123456789012",
                           "0.000000000000000000001",
                           "1e22",
                           "1e23",
                           "3e-22",
                           "3e-23",
                           "1.7976931348623157e308",
                           "4.9e-324",
                           "2.2250738585072014e-308",
                           "1e-400",
                           "1e400",
                           "0e-400",
                           "1e+5",
                           "1E-5",
                           "1e0000000000000000000022",
                           "0.1000000000000000055511151231257827",
                           "100000000000000000000000000000000000000000000.0",
                           "5e",
                           "1e+",
                           "e5",
                           ".",
                           "-",
                           "",
                           "1.2.3",
                           "0x10",
                           "inf",
                           "nan",
                           "1,5",
                           "1 5",
                           "--1",
                           "+-1"})
    expectSameReal(text);
  // Many values as writers give them: shortest form, fixed digits, full precision.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  char buffer[64];
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double scale[] = {1e-6, 1e-2, 1, 1e3, 1e6, 1e12, 1e18};
    const double v = static_cast<double>(static_cast<std::int64_t>(state >> 11) - (1ll << 52)) /
                     static_cast<double>(1ll << 52) * scale[(state >> 3) % 7];
    expectSameReal(kvdxf::formatReal(v));
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(state % 12), v);
    expectSameReal(buffer);
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    expectSameReal(buffer);
  }
}

// Angles: the degrees' extended value, as the general conversion gives it, and every angle
// written comes back as the very same radians.
TEST(DxfTagsTest, DegreesReadAsTheirExtendedValue) {
  for (const char* text : {"0", "-0.0", "90", "45.5", "-30.25", "+12.5", "359.999999", "1e2", "0.1",
                           "12345678.9", "1e-20", "123456789012345678901", "7.5e-30"}) {
    std::string body = text;
    if (body[0] == '+') body.erase(0, 1);
    long double degrees = 0;
    std::from_chars(body.data(), body.data() + body.size(), degrees);
    double radians = 1;
    ASSERT_TRUE(kvdxf::radiansOf(text, radians)) << text;
    EXPECT_EQ(radians, static_cast<double>(degrees * (M_PIl / 180.0L))) << text;
    EXPECT_EQ(std::signbit(radians), std::signbit(degrees)) << text;
  }
  double unused = 0;
  EXPECT_FALSE(kvdxf::radiansOf("ninety", unused));
  std::uint64_t state = 12345;
  for (int i = 0; i < 5000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double radians =
        (static_cast<double>(state >> 11) / static_cast<double>(1ull << 53) - 0.5) *
        (i % 2 ? 20.0 : 1e-3);
    double back = 0;
    ASSERT_TRUE(kvdxf::radiansOf(kvdxf::formatDegrees(radians), back));
    EXPECT_EQ(back, radians) << kvdxf::formatDegrees(radians);
  }
}

// Forms for a scan: angles, reals, integers and handles in the format's usual places.
const kvdxf::NumberForm* testForms() {
  static const auto forms = [] {
    std::vector<kvdxf::NumberForm> f(1072, kvdxf::NumberForm::kNone);
    for (int code = 10; code < 50; ++code) f[code] = kvdxf::NumberForm::kReal;
    for (int code = 50; code <= 58; ++code) f[code] = kvdxf::NumberForm::kAngle;
    for (int code = 60; code < 100; ++code) f[code] = kvdxf::NumberForm::kInteger;
    for (int code = 330; code < 370; ++code) f[code] = kvdxf::NumberForm::kHandle;
    f[5] = kvdxf::NumberForm::kHandle;
    return f;
  }();
  return forms.data();
}

// A scan as text: every group with its offset, code, length and number (a group 0's span
// aside: where the scan gives one depends on where its pieces end), the angles' bits, and
// the error.
std::string scanned(const std::string& text, unsigned parts) {
  kvdxf::GroupScan scan;
  kvdxf::scanGroups(text, parts, testForms(), scan);
  // A group 0's span, where the scan gives one, is its record's.
  EXPECT_TRUE(kvdxf::spansAreTheirRecords(scan));
  std::string out = scan.complete ? "" : "incomplete|";
  size_t count = 0;
  for (const auto& piece : scan.pieces) {
    for (const kvdxf::ScannedGroup& g : piece) {
      const bool span = (g.word & 0x7FF) == 0;
      out += std::to_string(g.at) + ":" + std::to_string(g.word) + ":" +
             (span ? "span" : std::to_string(g.number)) + "|";
      ++count;
    }
  }
  EXPECT_EQ(count, scan.count);
  for (const double radians : scan.angles) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &radians, sizeof bits);
    out += "a" + std::to_string(bits) + "|";
  }
  for (const kvdxf::ScanMark& mark : scan.marks)
    out += "m" + std::to_string(mark.index) + ":" + std::to_string(mark.code) + ":" +
           std::to_string(static_cast<int>(mark.word)) + ":" + std::to_string(mark.number) + "|";
  out += scan.any ? "any|" : "none|";
  if (scan.error.line) out += "error " + std::to_string(scan.error.line) + " " + scan.error.message;
  return out;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Scanned in parts on threads, a text gives what one scan of it gives, wherever the parts
// begin: on a code, on a value that looks like one, inside a value that spans parts, after
// the end marker; and one scan gives what the tag reader reads.
TEST(DxfTagsTest, ScansInPartsGiveTheWholeScan) {
  std::vector<std::string> texts;
  for (const char* name : {"sample.dxf", "corpus/drawing2010.dxf", "corpus/r12.dxf",
                           "corpus/r2000-entities.dxf", "corpus/r2000.dxf"}) {
    texts.push_back(fileText(std::string(KV_TEST_SOURCE_DIR "/tests/dxf/") + name));
    ASSERT_GT(texts.back().size(), 500u) << name;
  }
  std::string integers;  // values that read as codes: every other line could start a group
  for (int i = 0; i < 400; ++i) integers += " 70\n" + std::string(i % 3 ? "  1" : "100") + "\n";
  std::string numbers = "\xEF\xBB\xBF";  // a byte order mark, CR LF lines, numbers of each form
  for (int i = 0; i < 300; ++i)
    numbers += " 10\r\n" + std::to_string(i * 0.25) + "\r\n 50\r\n" + std::to_string(i) +
               ".5\r\n 62\r\n" + std::to_string(i - 150) + "\r\n330\r\n" + (i % 7 ? "1F" : "xyz") +
               "\r\n 40\r\nnot a number\r\n";
  const std::string longValue = "  1\n" + std::string(5000, 'v') + "\n";
  texts.push_back(integers);
  texts.push_back(numbers);
  texts.push_back(integers + longValue + integers + longValue);
  texts.push_back(integers + "  0\nEOF\n" + "junk\nlines\n" + integers);  // nothing after EOF
  texts.push_back(integers + "LINE\nX\n" + integers);                     // an error midway
  texts.push_back(integers + " 70");                                      // a code without value
  texts.push_back(integers + longValue.substr(0, 3000));                  // cut in a value
  texts.push_back(std::string(3000, '\n'));
  texts.push_back("");
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60));
    const std::string whole = scanned(text, 1);
    for (unsigned parts : {2u, 3u, 4u, 7u, 8u, 33u})
      EXPECT_EQ(scanned(text, parts), whole) << parts;
    // One scan reads as the tag reader does, each number as its parse gives it.
    kvdxf::GroupScan scan;
    kvdxf::scanGroups(text, 1, testForms(), scan);
    kvdxf::TagReader reader(text);
    kvdxf::Tag tag;
    size_t index = 0, angle = 0, mark = 0;
    bool any = false;
    for (const auto& piece : scan.pieces)
      for (const kvdxf::ScannedGroup& g : piece) {
        ASSERT_TRUE(reader.next(tag));
        EXPECT_EQ(tag.line, 2 * index++ + 1);
        EXPECT_EQ(static_cast<int>(g.word & 0x7FF), tag.code);
        any = any || tag.code != 999;
        if (tag.code == 0 || tag.code == 2 || tag.code == 5 || tag.code == 9 || tag.code == 105) {
          ASSERT_LT(mark, scan.marks.size());
          const kvdxf::ScanMark& m = scan.marks[mark++];
          EXPECT_EQ(m.index, index - 1);
          EXPECT_EQ(m.code, tag.code);
          EXPECT_EQ(m.word, tag.code <= 2 ? kvdxf::markWord(tag.value) : kvdxf::MarkWord::kOther);
          if (tag.code != 0) {
            EXPECT_EQ(m.number, g.number);
          }
        }
        EXPECT_EQ(text.data() + g.at, tag.value.data());
        EXPECT_EQ(g.word >> 11, tag.value.size());
        const kvdxf::NumberForm form = testForms()[tag.code];
        double real = 0;
        long long integer = 0;
        std::uint64_t handle = 0, want = kvdxf::kNotRead;
        if ((form == kvdxf::NumberForm::kReal || form == kvdxf::NumberForm::kAngle) &&
            kvdxf::parseReal(tag.value, real))
          std::memcpy(&want, &real, sizeof want);
        if (form == kvdxf::NumberForm::kInteger && kvdxf::parseInteger(tag.value, integer))
          want = static_cast<std::uint64_t>(integer);
        if (form == kvdxf::NumberForm::kHandle && kvdxf::parseHandle(tag.value, handle))
          want = handle;
        if (tag.code != 0) {
          EXPECT_EQ(g.number, want) << tag.value;
        }
        if (form == kvdxf::NumberForm::kAngle) {
          ASSERT_LT(angle, scan.angles.size());
          double radians = 0;
          if (kvdxf::radiansOf(tag.value, radians)) {
            EXPECT_EQ(scan.angles[angle], radians);
          }
          ++angle;
        }
      }
    EXPECT_EQ(angle, scan.angles.size());
    EXPECT_EQ(mark, scan.marks.size());
    EXPECT_EQ(any, scan.any);
    EXPECT_FALSE(reader.next(tag));
    EXPECT_EQ(scan.error.line, reader.error().line);
    EXPECT_EQ(scan.error.message, reader.error().message);
  }
}

// A value too long for its word leaves nothing, however the text is cut.
TEST(DxfTagsTest, AScanWithAValueTooLongKeepsNothing) {
  const std::string text = "  0\nA\n  1\n" + std::string(3 << 20, 'x') + "\n  0\nB\n";
  for (unsigned parts : {1u, 4u}) {
    kvdxf::GroupScan scan;
    kvdxf::scanGroups(text, parts, testForms(), scan);
    EXPECT_FALSE(scan.complete);
    EXPECT_EQ(scan.count, 0u);
    EXPECT_TRUE(scan.pieces.empty());
  }
}

// A byte the plain ASCII path must not take, at every place of a text, in either encoding.
TEST(DxfTagsTest, TextsDecodeAlikeWhereverTheirSpecialByteStands) {
  struct Case {
    char byte;
    bool utf8;
    wchar_t decoded;
  } const cases[] = {
      {'\0', true, L'\0'},        {'\\', true, L'\\'},     {'\xE9', false, L'\u00E9'},
      {'\x80', false, L'\u20AC'}, {'\x7F', true, L'\x7F'},
  };
  for (const Case& c : cases)
    for (size_t size : {1u, 7u, 8u, 9u, 20u})
      for (size_t at = 0; at < size; ++at) {
        std::string bytes(size, 'a');
        bytes[at] = c.byte;
        std::wstring want(size, L'a');
        want[at] = c.decoded;
        std::wstring text = L"old";
        ASSERT_TRUE(kvdxf::decodeText(bytes, c.utf8, text)) << int(c.byte) << " " << at;
        EXPECT_EQ(text, want) << int(c.byte) << " " << size << " " << at;
      }
  std::wstring text;
  EXPECT_FALSE(kvdxf::decodeText(std::string(12, 'a') + "\xE9", true, text));  // not UTF-8
  ASSERT_TRUE(kvdxf::decodeText("abcdefgh\\U+0041", true, text));
  EXPECT_EQ(text, L"abcdefghA");
}

}  // namespace
