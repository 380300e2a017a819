/*
 * Exercises text helpers that mostly work in place: the cutting functions put a terminator over
 * the matched character and return a pointer to what follows, so the checks look at both the
 * returned pointer and the array left behind. Texts that get cut or replaced are therefore
 * writable arrays, not literals. The assignment query runs from a table instead, with a freshly
 * filled destination for each row.
 */
#include <gtest/gtest.h>

#include <string>

#include "KV_MorIX/KvTextUtils.h"

namespace {

TEST(CloseInChar, CutsAtTheFirstCharacterOfTheSet) {
  wchar_t line[] = L"ab\r\ncd";
  // The text decides where the cut falls, not the order of the set: \r at index 2 comes first
  // although \n is listed first, and the \n after it stays in the rest.
  wchar_t* rest = CloseInChar(line, L"\n\r");
  EXPECT_STREQ(line, L"ab");
  EXPECT_EQ(rest, line + 3);
  EXPECT_STREQ(rest, L"\ncd");

  // Only the first separator is cut, so a value may itself contain one.
  wchar_t pair[] = L"key=value=x";
  EXPECT_STREQ(CloseInChar(pair, L'='), L"value=x");
  EXPECT_STREQ(pair, L"key");

  // Not found: the same pointer, the text untouched.
  wchar_t plain[] = L"abc";
  EXPECT_EQ(CloseInChar(plain, L'x'), plain);
  EXPECT_EQ(CloseInChar(plain, L""), plain);
  EXPECT_EQ(CloseInChar(plain, L"xy"), plain);
  EXPECT_STREQ(plain, L"abc");

  EXPECT_EQ(CloseInChar(nullptr, L'x'), nullptr);
  // Searching for the terminator itself gives null, while a character that is merely absent gives
  // the text back.
  EXPECT_EQ(CloseInChar(plain, L'\0'), nullptr);
  EXPECT_EQ(CloseInChar(nullptr, L"x"), nullptr);
  EXPECT_EQ(CloseInChar(plain, static_cast<const wchar_t*>(nullptr)), nullptr);
}

TEST(CloseInMinChar, CutsAtTheFirstCodeBelowTheLimit) {
  // The limit is exclusive: the space is code 32 and survives, the tab is code 9 and is cut.
  wchar_t line[] = L"ab c\td";
  EXPECT_STREQ(CloseInMinChar(line, 32), L"d");
  EXPECT_STREQ(line, L"ab c");
  wchar_t plain[] = L"abc";
  EXPECT_EQ(CloseInMinChar(plain, 32), plain);
  EXPECT_EQ(CloseInMinChar(plain, 0), nullptr);
  EXPECT_EQ(CloseInMinChar(nullptr, 32), nullptr);
}

TEST(Stristr, FindsWithoutRegardToCase) {
  const wchar_t* line = L"x [Sec] y";
  EXPECT_EQ(stristr(line, L"[SEC]"), line + 2);
  const wchar_t* accented = L"Configuração";
  // Case folding has to cover accented letters too; the match starts at the a, index 8.
  EXPECT_EQ(stristr(accented, L"AÇÃO"), accented + 8);
  EXPECT_EQ(stristr(line, L""), line);
  EXPECT_EQ(stristr(line, L"[Z]"), nullptr);
  EXPECT_EQ(stristr(nullptr, L"a"), nullptr);
  EXPECT_EQ(stristr(line, nullptr), nullptr);
}

TEST(KvStrCommaToDot, ReplacesEveryComma) {
  wchar_t number[] = L"1,5,2";
  EXPECT_STREQ(kvStrCommaToDot(number), L"1.5.2");
  wchar_t other[] = L"a-b-c";
  EXPECT_STREQ(kvStrReplaceChr(other, L'-', L'+'), L"a+b+c");
  EXPECT_EQ(kvStrCommaToDot(nullptr), nullptr);
}

TEST(KvQueryVarInString, PicksTheValueOfAnAssignment) {
  struct Case {
    const wchar_t* text;
    const wchar_t* name;
    // Counts the terminator: CD needs 3, so 2 is refused with the buffer unchanged.
    int size;
    // Zero affects the value as well as the search: cd comes back as CD.
    int caseSensitive;
    Morix::ErrorStatus result;
    const wchar_t* value;  // what the destination holds afterwards
  } cases[] = {
      {L"x=1\tab=cd", L"ab", 3, 0, Morix::eOk, L"CD"},
      {L"x=1\tab=cd", L"ab", 2, 0, Morix::eBufferTooSmall, L"old"},
      {L"x=1\tab=cd", L"ab", -1, 0, Morix::eOk, L"CD"},
      {L"h=10 k=", L"k", 5, 0, Morix::eOk, L""},
      {L"K=v", L"k", 5, 1, Morix::eVarNotFound, L"old"},
      {L"K=v", L"K", 5, 1, Morix::eOk, L"v"},
      {L"p=a=b q=2", L"p", 9, 1, Morix::eOk, L"a=b"},
      // A name never matches the tail of a longer one.
      {L"ta=5", L"a", 9, 0, Morix::eVarNotFound, L"old"},
      {L"ta=5 a=7", L"a", 9, 0, Morix::eOk, L"7"},
      {L"data=1\tta=2\ta=3", L"a", 9, 1, Morix::eOk, L"3"},
      {L"a=1", L"b", 9, 0, Morix::eVarNotFound, L"old"},
  };
  for (const Case& c : cases) {
    wchar_t destination[16] = L"old";
    EXPECT_EQ(kvQueryVarInString(c.text, c.name, destination, c.size, c.caseSensitive), c.result)
        << c.text << " / " << c.name;
    EXPECT_STREQ(destination, c.value) << c.text << " / " << c.name;
  }

  wchar_t destination[4] = L"old";
  EXPECT_EQ(kvQueryVarInString(nullptr, L"a", destination, 4, 0), Morix::eNullArgument);
  EXPECT_EQ(kvQueryVarInString(L"a=1", nullptr, destination, 4, 0), Morix::eNullArgument);
  EXPECT_EQ(kvQueryVarInString(L"a=1", L"a", nullptr, 4, 0), Morix::eNullArgument);
  EXPECT_STREQ(destination, L"old");
}

}  // namespace
