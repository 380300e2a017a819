/*
 * Checks that the printf family gives Windows results on the host: three-digit exponents, a 32-bit
 * long, 1252 narrow text and the meanings of %s and %S. The two conversion tables call formatW and
 * formatA, which return strings, so they test the text alone. The buffer test then calls the
 * C-style functions and checks return values, cuts and terminators. The last test reaches the
 * formatter through a va_list and through a call that only counts.
 */
#include "win/win.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kvwin::formatA;
using kvwin::formatW;

// Both strings are filled while the table is built, so every format call has run before the first
// comparison. A crash in a conversion therefore shows no case number.
struct Case {
  std::wstring got, want;
};

TEST(FormatTest, WideConversions) {
  // The second escape ends at the o, which is not a hex digit, so this is the three bytes E7 E3
  // 6F.
  const char* narrow = "\xe7\xe3o";  // "ção" in 1252
  // Widths count the longer exponent: -1.235e+004 has 11 characters, so %012.3e adds one zero
  // after the sign. Infinity is padded with spaces even under the 0 flag. Short sizes keep the low
  // bits: 65537 is 65536 + 1 and prints 1 under %hd, as 257 does under %hhd.
  const Case cases[] = {
      // floating point, three exponent digits
      {formatW(L"%e", 1e5), L"1.000000e+005"},
      {formatW(L"%g", 1e-5), L"1e-005"},
      {formatW(L"%E", 1.5e-10), L"1.500000E-010"},
      {formatW(L"%g", 1e100), L"1e+100"},
      {formatW(L"%G", 123456789.0), L"1.23457E+008"},
      {formatW(L"%12.3e|", 12345.678), L"  1.235e+004|"},
      {formatW(L"%012.3e", -12345.678), L"-01.235e+004"},  // padded after the exponent grew
      {formatW(L"%-12.3e|", 12345.678), L"1.235e+004  |"},
      {formatW(L"%f", 1.5), L"1.500000"},
      {formatW(L"%.2f", 3.14159), L"3.14"},
      {formatW(L"%.4f", 3.14159), L"3.1416"},
      {formatW(L"%g", 0.0001), L"0.0001"},
      {formatW(L"%g", 100000.0), L"100000"},
      {formatW(L"%g", 1000000.0), L"1e+006"},
      {formatW(L"%+.1f", 2.0), L"+2.0"},
      {formatW(L"%5.1f|%05.1f", INFINITY, INFINITY), L"  inf|  inf"},
      {formatW(L"%Lf", 2.5L), L"2.500000"},
      // integers
      {formatW(L"%d", -5), L"-5"},
      {formatW(L"%5d|%-5d|", 42, 42), L"   42|42   |"},
      {formatW(L"%05d", -42), L"-0042"},
      {formatW(L"%+d % d", 5, 5), L"+5  5"},
      {formatW(L"%*d|%-*d|", 6, 42, 4, 7), L"    42|7   |"},
      {formatW(L"%*d", -4, 7), L"7   "},
      {formatW(L"%.3d|%6.3d", 7, -7), L"007|  -007"},
      {formatW(L"%x %X %o", 255, 255, 8), L"ff FF 10"},
      {formatW(L"%08x", 255), L"000000ff"},
      {formatW(L"%#x %#010x", 255, 255), L"0xff 0x000000ff"},
      {formatW(L"%u", -1), L"4294967295"},
      {formatW(L"%ld", 4294967295L), L"-1"},  // long holds 32 bits there
      {formatW(L"%lu", 0x1FFFFFFFFUL), L"4294967295"},
      {formatW(L"%I64d", INT64_MIN), L"-9223372036854775808"},
      {formatW(L"%I64u", UINT64_MAX), L"18446744073709551615"},
      {formatW(L"%I64x", 0x123456789abLL), L"123456789ab"},
      {formatW(L"%I32d", -1), L"-1"},
      {formatW(L"%lld %hd %hhd", -3LL, 65537, 257), L"-3 1 1"},
      // characters and texts: %s follows the format, %S the other width
      {formatW(L"%c%d", L'A', 5), L"A5"},
      {formatW(L"%s$%d", L"abc", 3), L"abc$3"},
      {formatW(L"%s", L"ção €"), L"ção €"},
      {formatW(L"%S|%hs|%ls|%ws", narrow, narrow, L"w", L"v"), L"ção|ção|w|v"},
      {formatW(L"%C%hc%lc", 0xE7, 0xE3, L'€'), L"çã€"},
      {formatW(L"%-10s|%10s|", L"ab", L"cd"), L"ab        |        cd|"},
      {formatW(L"%.2s|%.2S|", L"abcdef", "xyz"), L"ab|xy|"},
      {formatW(L"%s %S", static_cast<wchar_t*>(nullptr), static_cast<char*>(nullptr)),
       L"(null) (null)"},
      // the rest
      {formatW(L"100%%"), L"100%"},
      {formatW(L"%p", reinterpret_cast<void*>(0x12AB)), L"00000000000012AB"},
      {formatW(L"%y|"), L"y|"},
      {formatW(L"end%"), L"end"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i << ": " << kvwin::toUtf8(cases[i].got);
  EXPECT_EQ(formatW(nullptr), L"");
}

// In a narrow format the roles turn round: %s takes char text and %S takes wide text, which is
// converted to 1252. The euro sign becomes the single byte 80, and a character with no place in
// 1252 becomes a question mark.
TEST(FormatTest, NarrowConversions) {
  struct NCase {
    std::string got, want;
  };
  const NCase cases[] = {
      {formatA("%s|%c", "\xe7", 'x'), "\xe7|x"},
      {formatA("%S|%ls|%C", L"ção", L"€", L'ã'), "\xe7\xe3o|\x80|\xe3"},
      {formatA("%S", L"a\u4E2Db"), "a?b"},  // outside 1252
      {formatA("%e|%g", 1e5, 1e-5), "1.000000e+005|1e-005"},
      {formatA("%ld|%I64d", 4294967295L, -2LL), "-1|-2"},
      {formatA("%-4s|%04d", "a", 7), "a   |0007"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// The steps share their buffers, and some expectations include characters left by an earlier call,
// so the order of the calls matters.
TEST(FormatTest, BufferContracts) {
  wchar_t w[8];
  // Legacy two-argument swprintf: no size.
  EXPECT_EQ(swprintf(w, L"%d-%s", 7, L"x"), 3);
  EXPECT_STREQ(w, L"7-x");
  EXPECT_EQ(_swprintf(w, L"%s", L"ab"), 2);
  // The counted form: cut with a terminator, -1.
  EXPECT_EQ(swprintf(w, 4, L"%s", L"abcdef"), -1);
  // The count of 4 includes the terminator, which leaves room for three characters.
  EXPECT_STREQ(w, L"abc");
  EXPECT_EQ(swprintf(w, 8, L"%s", L"abc"), 3);

  // _snwprintf: no terminator when the text fills the buffer, -1 when cut.
  wmemset(w, L'#', 8);
  EXPECT_EQ(_snwprintf(w, 3, L"%s", L"abc"), 3);
  EXPECT_EQ(std::wstring(w, 4), L"abc#");
  // Two characters are written and nothing else is touched: the c comes from the call before and
  // the # from wmemset, hence xyc#.
  EXPECT_EQ(_snwprintf(w, 2, L"%s", L"xyz"), -1);
  EXPECT_EQ(std::wstring(w, 4), L"xyc#");
  EXPECT_EQ(_snwprintf(w, 8, L"%d", 12), 2);
  EXPECT_STREQ(w, L"12");

  // The secure forms never overrun and leave an empty buffer.
  wchar_t small[4];
  // The size of 4 is taken from the array type. The text needs 7 elements with its terminator, so
  // the call fails and the buffer is emptied, not cut.
  EXPECT_EQ(swprintf_s(small, L"%s", L"abcdef"), -1);
  EXPECT_STREQ(small, L"");
  EXPECT_EQ(swprintf_s(small, L"%d", 123), 3);
  EXPECT_STREQ(small, L"123");
  EXPECT_EQ(swprintf_s(small, 4, nullptr), -1);

  char n[6];
  EXPECT_EQ(sprintf(n, "%d", -12), 3);
  EXPECT_STREQ(n, "-12");
  EXPECT_EQ(snprintf(n, sizeof n, "%s", "abcdefgh"), 8);  // full length, cut text
  EXPECT_STREQ(n, "abcde");
  // A null buffer with size 0 measures the text: five digits, terminator not counted.
  EXPECT_EQ(snprintf(nullptr, 0, "%d", 12345), 5);
  std::memset(n, '#', sizeof n);
  EXPECT_EQ(_snprintf(n, 3, "%s", "abc"), 3);
  EXPECT_EQ(std::string(n, 4), "abc#");
  // Seven characters and a terminator do not fit in six bytes. The buffer still held abc, so the
  // empty string shows that the failed call cleared it.
  EXPECT_EQ(sprintf_s(n, "%s", "toolong"), -1);
  EXPECT_STREQ(n, "");
  EXPECT_EQ(sprintf_s(n, 6, "%s", "ok"), 2);
}

// The va_list entry points over a caller's arguments, as acutPrintf and Format use them.
std::wstring viaVa(const wchar_t* fmt, ...) {
  // The text is copied into a string before va_end, so nothing depends on the argument list
  // afterwards.
  va_list ap;
  va_start(ap, fmt);
  std::wstring s = kvwin::vformatW(fmt, ap);
  va_end(ap);
  return s;
}

TEST(FormatTest, VaListEntryPoints) {
  EXPECT_EQ(viaVa(L"%s=%g (%d)", L"x", 1e-7, 3), L"x=1e-007 (3)");
  // Counts without a buffer: 00001 is five characters, without the terminator.
  EXPECT_EQ(_scwprintf(L"%05d", 1), 5);
}

}  // namespace
