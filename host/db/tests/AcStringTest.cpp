/*
 * Checks the string class through its public calls, mostly with tables of cases run in a loop,
 * where SCOPED_TRACE names the failing row. The tests cover construction from null, narrow and
 * wide text, comparison with and without case, concatenation, search and taking parts. Null counts
 * as empty text throughout, except in a search, where it is not found.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AcString.h"

namespace {

TEST(AcString, NullAndEmptyTextsGiveAnEmptyNonNullString) {
  const AcString fromNull(static_cast<const ACHAR*>(nullptr));
  const AcString fromNarrowNull(static_cast<const char*>(nullptr));
  for (const AcString* s : {&fromNull, &fromNarrowNull}) {
    ASSERT_NE(s->kwszPtr(), nullptr);
    EXPECT_TRUE(s->isEmpty());
    EXPECT_EQ(s->length(), 0);
    EXPECT_STREQ(s->constPtr(), L"");
  }
  EXPECT_TRUE(AcString() == fromNull);
  EXPECT_TRUE(AcString() == static_cast<const ACHAR*>(nullptr));
}

TEST(AcString, NarrowTextIsCodePage1252) {
  const struct {
    const char* narrow;
    const wchar_t* wide;
  } cases[] = {
      {"abc", L"abc"},
      {"\xE7\xE3o", L"\u00E7\u00E3o"},  // ção
      {"\x80 \x8A \x9F", L"\u20AC \u0160 \u0178"},
      {"\x81\x9D", L"\u0081\u009D"},  // undefined bytes keep their value
      {"\xFF", L"\u00FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.narrow);
    EXPECT_STREQ(AcString(c.narrow).kwszPtr(), c.wide);
  }
}

TEST(AcString, CompareByCodeAndWithoutCase) {
  // Comparison results are exactly -1, 0 or 1. By code L"B" (0x42) comes before L"a" (0x61), so
  // exact is -1; with case folded b follows a, so noCase is 1.
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    int exact;
    int noCase;
  } cases[] = {
      {L"abc", L"abc", 0, 0},         {L"abc", L"ABC", 1, 0},
      {L"a", L"b", -1, -1},           {L"B", L"a", -1, 1},
      {L"ab", L"abc", -1, -1},        {L"\u00C7\u00C3O", L"\u00E7\u00E3o", -1, 0},  // ÇÃO / ção
      {L"\u0152", L"\u0153", -1, 0},                                                // Œ / œ
      {L"\u00D7", L"\u00F7", -1, -1},  // × and ÷ are not letters
      {L"", nullptr, 0, 0},           {L"x", nullptr, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::wstring(c.a) + L" / " + (c.b ? c.b : L"(null)"));
    EXPECT_EQ(AcString(c.a).compare(c.b), c.exact);
    EXPECT_EQ(AcString(c.a).compareNoCase(c.b), c.noCase);
    EXPECT_EQ(AcString(c.a) == c.b, c.exact == 0);
    EXPECT_EQ(AcString(c.a) != AcString(c.b), c.exact != 0);
  }
}

TEST(AcString, ConcatenationAndSearch) {
  AcString s(L"KV");
  s += L'_';
  s += L"Mor";
  s += AcString(L"IX");
  s += static_cast<const ACHAR*>(nullptr);
  EXPECT_STREQ(s, L"KV_MorIX");
  EXPECT_STREQ(L"[" + s + L"]", L"[KV_MorIX]");
  EXPECT_STREQ(s + s, L"KV_MorIXKV_MorIX");

  // Positions count from 0 and -1 means not found: in KV_MorIX the underscore is at 2.
  EXPECT_EQ(s.find(L'_'), 2);
  EXPECT_EQ(s.find(L"MorIX"), 3);
  EXPECT_EQ(s.find(L"morix"), -1);
  EXPECT_EQ(s.find(L'z'), -1);
  EXPECT_EQ(s.find(static_cast<const ACHAR*>(nullptr)), -1);
}

TEST(AcString, MidAndSubstr) {
  const AcString s(L"abcdef");
  // A count of -1 takes the rest, and one past the end is cut: 2 and 100 give cdef. A start below
  // 0 or at the length, a count of 0 and a count of -5 give an empty string.
  const struct {
    int start;
    int count;
    const wchar_t* expected;
  } cases[] = {
      {0, -1, L"abcdef"}, {2, -1, L"cdef"}, {2, 2, L"cd"}, {2, 100, L"cdef"}, {5, 1, L"f"},
      {6, 1, L""},        {-1, 2, L""},     {0, 0, L""},   {1, -5, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "," << c.count);
    EXPECT_STREQ(s.mid(c.start, c.count), c.expected);
    EXPECT_STREQ(s.substr(c.start, c.count), c.expected);
  }
}

}  // namespace
