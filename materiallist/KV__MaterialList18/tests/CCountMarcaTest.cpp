/*
 * Checks the counter that produces mark texts, as letters with a round number or as plain numbers.
 * Small tables cover the text for a count and the count for a text, and the other tests step,
 * limit, reset and assign counters.
 */
#include <gtest/gtest.h>

#include <string>

#include "KV__MaterialList18/CCountMarca.h"

namespace {

std::wstring text(int n, int type) {
  wchar_t out[32];
  return CCountMarca::makeString(n, out, type);
}

// Leaves the counter numeric, so its kind must be checked before this call.
std::wstring numberOf(CCountMarca& c) {
  c.SetNumeric();
  return c.GetCurrentPosition();
}

// The first 26 have no number. After that the number counts full rounds: 80 is 3 * 26 + 2, hence
// b3.
TEST(CCountMarca, MarkTexts) {
  struct Case {
    int n;
    int type;
    const wchar_t* expected;
  } cases[] = {
      {1, 1, L"a"},   {26, 1, L"z"},  {27, 1, L"a1"}, {52, 1, L"z1"},
      {53, 1, L"a2"}, {80, 1, L"b3"}, {80, 0, L"80"}, {27, 2, L"A1"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.n, c.type), c.expected) << c.n << " " << c.type;
}

// Case and the order of letter and digit don't matter: b3, 3b and B3 all give 80. A zero is raised
// to 1 and too many digits stop at the largest int.
TEST(CCountMarca, StartMarks) {
  struct Case {
    const wchar_t* start;
    const wchar_t* number;
    int alfa;
  } cases[] = {
      {L"b3", L"80", 1}, {L"3b", L"80", 1},   {L"B3", L"80", 1},
      {L"ab", L"2", 1},  {L"12", L"12", 0},   {L"", L"1", 0},
      {L"-0", L"1", 0},  {L"b-3 ", L"80", 1}, {L"99999999999999999999", L"2147483647", 0},
  };
  for (const Case& c : cases) {
    CCountMarca counter;
    counter.SetStartCount(const_cast<wchar_t*>(c.start));
    EXPECT_EQ(counter.CountType(), c.alfa) << c.start;
    EXPECT_EQ(numberOf(counter), c.number) << c.start;
  }
}

TEST(CCountMarca, DigitsOnlyStartLeavesTheCounterNumeric) {
  CCountMarca counter;
  counter.SetAlfanumeric();
  counter.SetStartCount(const_cast<wchar_t*>(L"7"));
  EXPECT_EQ(counter.CountType(), 0);
  EXPECT_STREQ(counter.GetCurrentPosition(), L"7");
}

// Starts of 0 and -5 are ignored, so z (26) stays, and stepping down stops at a.
TEST(CCountMarca, StepsAndLimits) {
  CCountMarca counter;
  EXPECT_STREQ(counter.GetCurrentPosition(), L"a");
  for (int i = 0; i < 26; ++i) ++counter;
  EXPECT_STREQ(counter.GetCurrentPosition(), L"a1");
  counter--;
  EXPECT_STREQ(counter.GetCurrentPosition(), L"z");
  counter.SetStartCount(0);
  counter.SetStartCount(-5);
  EXPECT_STREQ(counter.GetCurrentPosition(), L"z");
  EXPECT_EQ(numberOf(counter), L"26");

  counter.Reset();
  EXPECT_EQ(counter.CountType(), 1);
  --counter;
  counter--;
  EXPECT_STREQ(counter.GetCurrentPosition(), L"a");
}

TEST(CCountMarca, AssignmentCopiesCountAndKindOnly) {
  CCountMarca a;
  a.SetStartCount(40);
  a.SetNumeric();
  CCountMarca b;
  wchar_t* buffer = b.GetCurrentPosition();
  b = a;
  EXPECT_STREQ(buffer, L"a");  // b's last text is its own
  EXPECT_STREQ(b.GetCurrentPosition(), L"40");
}

TEST(CCountMarca, FitToStringKeepsAsciiLettersAndDigits) {
  CCountMarca counter;
  wchar_t out[16];
  counter.fitToString(L"P-1 \u00e7x/2", out);
  EXPECT_STREQ(out, L"P1x2");
  EXPECT_EQ(counter.CountType(), 1);
  counter.fitToString(L" 4-5", out);
  EXPECT_STREQ(out, L"45");
  EXPECT_EQ(counter.CountType(), 0);
}

}  // namespace
