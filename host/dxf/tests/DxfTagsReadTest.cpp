// The tag layer on its own: group scanning at every line end and near the end of the text,
// and numbers read exactly as the general conversion reads them.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "src/DxfTags.h"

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

}  // namespace
