// The writer's formatting against the plain forms it must equal byte for byte: angles against
// printf's extended digits checked by reading them back, code lines against "%3d".
#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "src/DxfTags.h"

namespace {

// Printf's 21 digits when they read back as the same radians, else the shortest double.
std::string plainDegrees(double radians) {
  if (radians == 0 && !std::signbit(radians)) return "0";
  const long double degrees = static_cast<long double>(radians) * (180.0L / M_PIl);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", degrees);
  double back = 0;
  if (kvdxf::radiansOf(buffer, back) && back == radians) return buffer;
  return kvdxf::formatReal(static_cast<double>(degrees));
}

TEST(DxfTagsTest, AnglesAreWrittenAsPrintfsDigitsThatReadBack) {
  const double cases[] = {0.0,
                          -0.0,
                          M_PI,
                          -M_PI,
                          M_PI / 2,
                          2 * M_PI,
                          0.25,
                          2.5,
                          1.0,
                          1e-300,
                          1e-10,
                          1e-6,
                          1.7453292519943295e-6,  // about 1e-4 degrees, the edge of the digits
                          1.7453292519943295e-5,
                          17453.292519943295,  // about 1e6 degrees
                          17453.29251994329,
                          1e10,
                          -1e10,
                          1e300,
                          M_PI / 180 * 45,
                          M_PI / 180 * 359.999999,
                          std::nextafter(2 * M_PI, 0.0)};
  for (double radians : cases)
    EXPECT_EQ(kvdxf::formatDegrees(radians), plainDegrees(radians)) << radians;
  // Angles of every size and sign, the fixed digits' range most of all; a writer keeps the
  // digits of angles it wrote lately, so each goes through one twice, some again later.
  kvdxf::TagWriter w;
  std::string written;
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    const int power = static_cast<int>((state >> 3) % 16) - 8;
    double radians = unit * std::pow(10.0, power) * (state & 1 ? 1 : -1);
    if (i % 4 == 0) radians = static_cast<double>((state >> 20) % 100000) / 4096.0;  // short binary
    const std::string text = kvdxf::formatDegrees(radians);
    ASSERT_EQ(text, plainDegrees(radians)) << radians;
    double back = 0;
    ASSERT_TRUE(kvdxf::radiansOf(text, back)) << text;
    ASSERT_EQ(back, radians) << text;
    if (i % 10 == 0) {
      const double again = i % 20 == 0 || i < 10000 ? radians : cases[i % std::size(cases)];
      for (double angle : {radians, again}) {
        w.degrees(50, angle);
        written += " 50\r\n" + plainDegrees(angle) + "\r\n";
      }
    }
  }
  EXPECT_TRUE(w.out() == written);
}

// The shortest form with a point added where it has neither point nor exponent.
std::string plainReal(double value) {
  char buffer[64];
  std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  if (text.find_first_of(".eni") == std::string::npos) text += ".0";
  return text;
}

TEST(DxfTagsTest, RealsAreTheShortestFormThatReadsBack) {
  std::uint64_t state = 0x2545F4914F6CDD1Dull;
  for (int i = 0; i < 300000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double sign = state & 1 ? -1.0 : 1.0;
    const auto bits = static_cast<double>(state >> 14);
    double value = 0;
    switch (i % 4) {
      case 0:  // halves to sixteenths, up to where the last of them is lost
        value = sign * std::ldexp(bits, -static_cast<int>((state >> 1) % 5) -
                                            static_cast<int>((state >> 4) % 10) * 4);
        break;
      case 1:  // whole numbers
        value = sign * std::floor(std::ldexp(bits, -static_cast<int>((state >> 1) % 40)));
        break;
      case 2:  // decimals of a few places
        value = sign * static_cast<double>((state >> 20) % 1000000) / 1000.0;
        break;
      default: {
        std::uint64_t raw = state;
        std::memcpy(&value, &raw, sizeof value);
        break;
      }
    }
    ASSERT_EQ(kvdxf::formatReal(value), plainReal(value)) << value;
  }
  for (double value : {0.0, -0.0, 0.5, -0.0625, 1e12 - 0.5, 1e12 + 0.5, 4503599627370495.5, 1e15,
                       1e300, 1e-300, 5e-324})
    EXPECT_EQ(kvdxf::formatReal(value), plainReal(value)) << value;
}

// Long texts go out in runs of plain characters: what lies between and across them stays.
TEST(DxfTagsTest, TextsKeepEveryCharacterAcrossLongRuns) {
  std::wstring text;
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    if (i == 64 || i == 200) {
      text += L'\u00e9';
      expected += "\xC3\xA9";
    } else if (i == 130) {
      text += L'\n';
      expected += "\\U+000A";
    } else if (i == 250) {
      text += static_cast<wchar_t>(0x1F600);
      expected += "\xF0\x9F\x98\x80";
    } else {
      text += static_cast<wchar_t>(L'a' + i % 26);
      expected += static_cast<char>('a' + i % 26);
    }
  }
  EXPECT_EQ(kvdxf::encodeText(text), expected);
}

// Plain characters go out several at a time: a character that is not plain stops the run
// wherever it lies, and one whose low bits look plain is still not taken for one.
TEST(DxfTagsTest, TextsTakeNoOtherCharacterForAPlainOne) {
  const wchar_t others[] = {0x1F, 0x7F, 0x80, 0xE9, 0xD800, 0x8020, 0x10041, 0x1F600, 0x20, 0x7E};
  for (wchar_t other : others)
    for (size_t at = 0; at < 12; ++at) {
      std::wstring text = L"ABCDEFGHIJKL";
      text[at] = other;
      std::string expected;
      for (wchar_t c : text) expected += kvdxf::encodeText(std::wstring(1, c));
      EXPECT_EQ(kvdxf::encodeText(text), expected) << static_cast<unsigned>(other) << " at " << at;
    }
}

TEST(DxfTagsTest, GroupCodesAreRightAlignedInThreeColumns) {
  for (int code : {0, 5, 10, 62, 100, 330, 999, 1000, 1071}) {
    kvdxf::TagWriter w;
    w.integer(code, 7);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%3d\r\n7\r\n", code);
    EXPECT_EQ(w.out(), expected);
  }
}

TEST(DxfTagsTest, IntegersAreTheirPlainDigits) {
  for (long long value :
       {0ll, 7ll, -1ll, 10ll, -99ll, 100ll, 1234567890123ll, LLONG_MAX, LLONG_MIN}) {
    kvdxf::TagWriter w;
    w.integer(90, value);
    EXPECT_EQ(w.out(), " 90\r\n" + std::to_string(value) + "\r\n");
  }
}

}  // namespace
