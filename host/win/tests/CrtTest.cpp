/*
 * Pins down the text the C run time functions must produce or accept: number formatting and
 * parsing, case-blind comparison, tokenizing and hex reading. Most tests run a table of inputs and
 * exact results, followed by single checks for null arguments and limits. The expected values
 * follow the Windows run time, where long has 32 bits, even though the host's long is wider.
 */
#include "win/win.h"

#include <gtest/gtest.h>

namespace {

TEST(GcvtTest, TwentyDigitForms) {
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  // Twenty digits go past what identifies a double, so the stored binary value shows, as in 0.1.
  // Trailing zeros are dropped but the point stays. Fixed form holds from 0.1 up to values with as
  // many whole digits as asked for: 1234567 with 6 digits needs the exponent form, while 0.05 is
  // already too small.
  const Case cases[] = {
      {5, 20, "5."},
      {1.0, 20, "1."},
      {200.0, 20, "200."},
      {0.5, 20, "0.5"},
      {-2.5, 20, "-2.5"},
      {0.0, 20, "0."},
      {0.1, 20, "0.10000000000000000555"},
      {0.3, 20, "0.2999999999999999889"},
      {123.456, 20, "123.45600000000000307"},
      {333333333333333.3, 20, "333333333333333.3125"},
      {1e19, 20, "10000000000000000000."},  // last power of ten in fixed form
      {1e20, 20, "1.e+020"},
      {0.05, 20, "5.0000000000000002776e-002"},
      {1e-5, 20, "1.0000000000000000818e-005"},
      {-1.2345678901234567e-200, 20, "-1.2345678901234567107e-200"},
      {12, 6, "12."},
      {1234567.0, 6, "1.23457e+006"},
      {9.9999999, 3, "10."},  // rounding moves the first digit
  };
  for (const auto& c : cases) {
    char buf[64];
    EXPECT_STREQ(_gcvt(c.value, c.digits, buf), c.text) << c.value;
    EXPECT_EQ(kvwin::gcvtW(c.value, c.digits), kvwin::fromCp1252(c.text));
  }
  char buf[64];
  // Sign, first digit, point, 19 more digits and "e-200" make 1 + 1 + 1 + 19 + 5 = 27 characters,
  // so a buffer needs 28 with the terminator.
  EXPECT_EQ(std::strlen(_gcvt(-1.2345678901234567e-200, 20, buf)), 27u);
  EXPECT_EQ(_gcvt(1.0, 20, nullptr), nullptr);
}

TEST(IntegerTextTest, ItowAndFriendsAre32BitWhereLongIs) {
  wchar_t w[80];
  struct Case {
    // Each call below writes into the same buffer, so the result has to be copied into a string
    // before the next call overwrites it.
    std::wstring got, want;
  };
  unsigned int allOnes = 4294967295u;
  // A radix outside 2 to 36 gives an empty text, as 1 and 37 show. The long forms use only the low
  // 32 bits, so 0x1FFFFFFFF prints as ffffffff.
  const Case cases[] = {
      {_itow(0, w, 10), L"0"},
      {_itow(-1, w, 10), L"-1"},
      {_itow(static_cast<int>(allOnes), w, 10), L"-1"},
      {_itow(INT32_MIN, w, 10), L"-2147483648"},
      {_itow(INT32_MAX, w, 10), L"2147483647"},
      {_itow(-1, w, 16), L"ffffffff"},  // no sign outside radix 10
      {_itow(5, w, 2), L"101"},
      {_itow(35, w, 36), L"z"},
      {_itow(5, w, 1), L""},
      {_itow(5, w, 37), L""},
      {_ltow(4294967295L, w, 10), L"-1"},  // long holds 32 bits there
      {_ultow(4294967295UL, w, 10), L"4294967295"},
      {_ultow(0x1FFFFFFFFUL, w, 16), L"ffffffff"},
      {_i64tow(INT64_MIN, w, 10), L"-9223372036854775808"},
      {_i64tow(-1, w, 16), L"ffffffffffffffff"},
      {_ui64tow(UINT64_MAX, w, 10), L"18446744073709551615"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << i;
  char n[40];
  EXPECT_STREQ(_itoa(-42, n, 10), "-42");
  EXPECT_STREQ(_ltoa(4294967295L, n, 10), "-1");
  EXPECT_STREQ(_i64toa(1234567890123LL, n, 10), "1234567890123");
  EXPECT_EQ(_itow(1, nullptr, 10), nullptr);
}

TEST(IntegerTextTest, WtoiPrefixParseAndSaturation) {
  struct Case {
    const wchar_t* text;
    int value;
  };
  // Leading white space and one sign directly before the digits are accepted, and reading stops at
  // the first other character, so "0x1A" gives the 0 before the x. Values out of range stop at the
  // nearest limit instead of wrapping.
  const Case cases[] = {
      {L"42", 42},
      {L"  42abc", 42},
      {L"\t\r\n 7", 7},
      {L"-17", -17},
      {L"+5", 5},
      {L"abc", 0},
      {L"", 0},
      {L"- 5", 0},
      {L"0x1A", 0},
      {L"12.9", 12},
      {L"2147483647", INT32_MAX},
      {L"2147483648", INT32_MAX},
      {L"-2147483648", INT32_MIN},
      {L"-2147483649", INT32_MIN},
      {L"99999999999999999999", INT32_MAX},
      {nullptr, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(_wtoi(c.text), c.value) << (c.text ? kvwin::toUtf8(c.text) : "null");
    // _wtol must stop at the 32-bit limits too, although the host's long could hold 2147483648.
    EXPECT_EQ(_wtol(c.text), c.value);
  }
  EXPECT_EQ(_wtoi64(L" 9223372036854775807x"), INT64_MAX);
  EXPECT_EQ(_wtoi64(L"9223372036854775808"), INT64_MAX);
  EXPECT_EQ(_wtoi64(L"-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(_wtoi64(L"-99999999999999999999"), INT64_MIN);
  EXPECT_EQ(_wtoi64(L"4294967296"), 4294967296LL);
  EXPECT_EQ(_atoi64("  -12345678901"), -12345678901LL);
}

TEST(IntegerTextTest, WtofDecimalPrefixOnly) {
  struct Case {
    const wchar_t* text;
    double value;
  };
  // An exponent without digits is ignored, so "1e+" is 1. Hex, "inf" and "nan" are not numbers
  // here, and a comma ends the number.
  const Case cases[] = {
      {L"3.5e2x", 350.0}, {L" -0.25", -0.25}, {L".5", 0.5},  {L"5.", 5.0},   {L"1e", 1.0},
      {L"1e+", 1.0},      {L"2E-3", 0.002},   {L"abc", 0.0}, {L"0x10", 0.0}, {L"inf", 0.0},
      {L"nan", 0.0},      {L"1,5", 1.0},      {L".", 0.0},   {L"+.e5", 0.0}, {nullptr, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(_wtof(c.text), c.value) << (c.text ? kvwin::toUtf8(c.text) : "null");
  // Too large for a double, so the result is infinity rather than the largest finite value.
  EXPECT_TRUE(std::isinf(_wtof(L"1e400")));
}

TEST(CaseBlindTest, ComparesAndFoldsBy1252Letters) {
  EXPECT_EQ(_wcsicmp(L"Não", L"NÃO"), 0);
  EXPECT_EQ(_wcsicmp(L"Seleção", L"SELEÇÃO"), 0);
  EXPECT_LT(_wcsicmp(L"abc", L"ABD"), 0);
  EXPECT_GT(_wcsicmp(L"b", L"A"), 0);
  // The underscore is 0x5F, between "A" (0x41) and "a" (0x61), so folding to upper case would
  // reverse this result.
  EXPECT_LT(_wcsicmp(L"_", L"a"), 0);  // folded to lower case, as the run time does
  EXPECT_EQ(_wcsnicmp(L"ÇÃOx", L"çãoY", 3), 0);
  EXPECT_NE(_wcsnicmp(L"ÇÃOx", L"çãoY", 4), 0);
  EXPECT_EQ(_wcsicmp(nullptr, L"a"), _NLSCMPERROR);
  // The literals are split because a hex escape takes in all hex digits that follow: "\xc7A" would
  // be read as one character.
  EXPECT_EQ(_stricmp("Pe\xc7"
                     "A",
                     "pe\xe7"
                     "a"),
            0);
  EXPECT_EQ(_strnicmp("ABCx", "abcy", 3), 0);

  // An array, not a pointer to a literal, because the conversion changes the text in place.
  wchar_t up[] = L"seleção não œ";
  EXPECT_STREQ(_wcsupr(up), L"SELEÇÃO NÃO Œ");
  EXPECT_STREQ(_wcslwr(up), L"seleção não œ");
  char nu[] =
      "pe\xe7"
      "a";
  EXPECT_STREQ(_strupr(nu),
               "PE\xc7"
               "A");
  EXPECT_EQ(_wcsupr(nullptr), nullptr);

  const wchar_t* text = L"Seleção de Perfis";
  // The result points into the searched text: ç is at index 4 of "Seleção de Perfis" and P at
  // index 11.
  EXPECT_EQ(kvwin::wcsistr(text, L"ÇÃO"), text + 4);
  EXPECT_EQ(kvwin::wcsistr(text, L"PERFIS"), text + 11);
  EXPECT_EQ(kvwin::wcsistr(text, L""), text);
  EXPECT_EQ(kvwin::wcsistr(text, L"perfisx"), nullptr);
  EXPECT_EQ(kvwin::wcsistr(static_cast<const wchar_t*>(nullptr), L"a"), nullptr);
  EXPECT_EQ(kvwin::wcsistr(text, nullptr), nullptr);

  wchar_t* copy = _wcsdup(L"cópia");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, L"cópia");
  // The copy belongs to the caller and is released with free.
  std::free(copy);
  EXPECT_EQ(_wcsdup(nullptr), nullptr);
}

TEST(WcstokTest, TwoArgumentFormKeepsHiddenState) {
  // A run of separators counts as one, so ",," yields no empty token, and separators at either end
  // are skipped.
  wchar_t text[] = L"  a,,b ;c  ";
  std::vector<std::wstring> tokens;
  for (wchar_t* t = wcstok(text, L" ,;"); t; t = wcstok(nullptr, L" ,;")) tokens.push_back(t);
  EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_EQ(wcstok(nullptr, L" ,;"), nullptr);  // stays at the end

  wchar_t only[] = L",,,";
  EXPECT_EQ(wcstok(only, L","), nullptr);

  // The three-argument form keeps its own place.
  wchar_t a[] = L"x y", b[] = L"1 2";
  // The calls on a and b alternate on purpose: if both forms shared one place, the third call
  // would return "2" instead of "y".
  wchar_t* ctx = nullptr;
  EXPECT_STREQ(wcstok(a, L" "), L"x");
  EXPECT_STREQ(wcstok(b, L" ", &ctx), L"1");
  EXPECT_STREQ(wcstok(nullptr, L" "), L"y");
  EXPECT_STREQ(wcstok(nullptr, L" ", &ctx), L"2");
}

TEST(WcstoulTest, HexValuesOfTheDataFiler) {
  wchar_t* end = nullptr;
  EXPECT_EQ(wcstoul(L"FFFFFFFF", &end, 16), 4294967295UL);
  EXPECT_EQ(*end, L'\0');
  // Reading stops at Z, the first character that is not a hex digit, and end points to it; 1a2b is
  // 6699.
  EXPECT_EQ(wcstoul(L"1a2bZ", &end, 16), 0x1a2bUL);
  EXPECT_EQ(*end, L'Z');
}

}  // namespace
