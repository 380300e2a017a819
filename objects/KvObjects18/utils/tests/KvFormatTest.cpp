// Lengths and counts as texts, and texts placed in a field.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "utils/KvFormat.h"
#include "db/Conversions.h"
#include "gi/AcGiTextStyle.h"

namespace {

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

}  // namespace

TEST(KvFormatTest, FormatInStringWritesWholeNumbersPlainAndOthersWithTwoDecimals) {
  wchar_t decimals[100];
  ASSERT_EQ(acdbRToS(25.5, 2, 2, decimals), RTNORM);
  struct Case {
    double x;
    std::wstring text;
  } cases[] = {
      {0.0, L""},
      {-0.0, L""},
      {25.0, L"25"},
      {-3.0, L"-3"},
      {25.5, decimals},
      {1e10, L"10000000000"},  // whole beyond 32 bits still written without decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(std::wstring(FormatInString(c.x)), c.text);
    double x = c.x;
    EXPECT_EQ(std::wstring(FormatInString(&x)), c.text);
  }
  EXPECT_EQ(std::wstring(FormatInString(static_cast<double*>(nullptr))), L"");
}

TEST(KvFormatTest, FormatInStringOfIntegers) {
  EXPECT_EQ(std::wstring(FormatInString(0)), L"");
  EXPECT_EQ(std::wstring(FormatInString(12)), L"12");
  EXPECT_EQ(std::wstring(FormatInString(INT_MIN)), L"-2147483648");
}

TEST(KvFormatTest, FormatInStringSharesOneBuffer) {
  const wchar_t* first = FormatInString(1.0);
  const wchar_t* second = FormatInString(2);
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::wstring(first), L"2");
}

TEST(KvFormatTest, FormatInStringOfAHugeValueStaysInItsBuffer) {
  // 1e200 has 201 digits in decimals: written in scientific notation instead.
  std::wstring text = FormatInString(1e200);
  EXPECT_FALSE(text.empty());
  EXPECT_LT(text.size(), 128u);
  EXPECT_NE(text.find(L"E+200"), std::wstring::npos) << narrow(text);
}

TEST(KvFormatTest, FormatInInchesRoundsToThirtySecondsInLowestTerms) {
  struct Case {
    double mm;
    int mark;
    std::wstring text;
  } cases[] = {
      {25.4, 1, L"1\""},
      {38.1, 0, L"1 1/2"},
      {12.7, 0, L"1/2"},
      {19.05, 0, L"3/4"},  // 24/32 reduced
      {25.4 * 5.0 / 32, 0, L"5/32"},
      {26.0, 0, L"1 1/32"},  // 1.0236 in: nearer 1 1/32 than 1
      {25.6, 0, L"1"},       // 1.0079 in: nearer 1
      {76.1, 0, L"3"},       // 2.996 in carries into the whole part
      {76.1, 1, L"3\""},
      {0.0, 0, L""},
      {0.0, 1, L"\""},
      {-38.1, 0, L"-1 1/2"},  // the sign and the fraction of a negative length
      {-12.7, 1, L"-1/2\""},
      {-0.1, 0, L""},  // rounds to nothing: no lone minus
      {std::numeric_limits<double>::quiet_NaN(), 1, L""},
      {std::numeric_limits<double>::infinity(), 0, L""},
      {1e20, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mm);
    wchar_t out[kvInchTextSize];
    out[0] = L'?';
    FormatInInches(c.mm, out, c.mark);
    EXPECT_EQ(std::wstring(out), c.text);
  }
}

TEST(KvFormatTest, FormatInInchesWritesNoMoreThanTheBufferHolds) {
  wchar_t out[8];
  std::wmemset(out, L'#', 8);
  FormatInInches(38.1, out, 1, 4);
  EXPECT_EQ(std::wstring(out), L"1 1");
  EXPECT_EQ(out[4], L'#');
  FormatInInches(38.1, nullptr, 1, 4);  // no buffer: nothing happens
  FormatInInches(38.1, out, 1, 0);
  EXPECT_EQ(std::wstring(out), L"1 1");

  // A long whole part with a fraction and the mark fits the documented size.
  wchar_t longest[kvInchTextSize];
  FormatInInches(-(9.99e12 + 31.0 / 32) * 25.4, longest, 1);
  EXPECT_EQ(std::wstring(longest), L"-9990000000000 31/32\"");
}

TEST(KvFormatTest, InchToMMIsTheMixedNumber) {
  EXPECT_DOUBLE_EQ(InchToMM(1, 1, 2), 1.5);
  EXPECT_DOUBLE_EQ(InchToMM(0, 3, 8), 0.375);
  EXPECT_DOUBLE_EQ(InchToMM(2, 1, 0), 2.0);  // no fraction without a denominator
}

TEST(KvFormatTest, TextsPlacedInAField) {
  AcGiTextStyle style;
  style.setTextSize(2.5);
  wchar_t text[] = L"HEA 200";
  const double extent = style.extents(text, Adesk::kFalse, -1, Adesk::kFalse).x;
  const double margin = style.extents(L"X", Adesk::kFalse, -1, Adesk::kFalse).x;
  ASSERT_GT(extent, 0.0);
  ASSERT_GT(margin, 0.0);

  double width = 40.0;
  const double centre = CenterTextHor(&style, text, width);
  EXPECT_NEAR(centre + extent + centre, width, 1e-9);  // as much room on both sides
  EXPECT_DOUBLE_EQ(CenterTextHor(&style, text, 40), centre);

  EXPECT_DOUBLE_EQ(LeftTextHor(&style), margin);

  const double right = RigthTextHor(&style, text, width);
  const double withMargin = style.extents(L"HEA 200X", Adesk::kFalse, -1, Adesk::kFalse).x;
  EXPECT_NEAR(right + withMargin, width, 1e-9);
  EXPECT_LT(right + extent, width);  // the margin is kept on the right
  EXPECT_DOUBLE_EQ(RigthTextHor(&style, text, 40), right);

  // Without a style or a text nothing is measured.
  EXPECT_DOUBLE_EQ(CenterTextHor(nullptr, text, width), 20.0);
  EXPECT_DOUBLE_EQ(CenterTextHor(&style, nullptr, width), 20.0);
  EXPECT_DOUBLE_EQ(RigthTextHor(&style, nullptr, width), width - margin);
}
