/*
 * Pins the string class and the two lists built around it: number formatting, conversions,
 * copying, splitting and replacing, then list growth, order and ownership. Much of it is about
 * what happens at a border, such as a text that moves between the string's own storage and the
 * heap, an assignment from inside the same string, or a list that gains or loses a block of slots.
 * Comparisons go through text and entries, which turn the library's types into standard ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KV_MorIX/KvString.h"
#include "StringListEntries.h"

namespace {

// The cast picks the conversion to text among the several the class has. The result is a copy, so
// it stays valid when s is a temporary.
std::wstring text(const KvString& s) { return static_cast<const wchar_t*>(s); }

TEST(KvString, NumbersBecomeWindowsTexts) {
  EXPECT_EQ(text(KvString(0)), L"0");
  EXPECT_EQ(text(KvString(-3)), L"-3");
  // Unsigned long is a 32-bit value printed as signed, as on 32-bit Windows.
  EXPECT_EQ(text(KvString(4294967295ul)), L"-1");
  // From 2147483648 up, 4294967296 is taken off: 2147483648 becomes -2147483648, and 2147483647 is
  // the last value that keeps its sign.
  EXPECT_EQ(text(KvString(2147483648ul)), L"-2147483648");
  EXPECT_EQ(text(KvString(2147483647ul)), L"2147483647");

  // Up to 20 significant digits are written, trailing zeros are dropped and the point stays. 0.05
  // shows all 20 because the nearest double lies slightly above it. 1e20 would need 21 digits
  // before the point, so it takes the exponent form.
  struct Case {
    double value;
    const wchar_t* expected;
  } cases[] = {
      {1.0, L"1."},
      {5.0, L"5."},
      {200.0, L"200."},
      {0.5, L"0.5"},
      {-2.25, L"-2.25"},
      {0.0, L"0."},
      {0.05, L"5.0000000000000002776e-002"},
      {1e20, L"1.e+020"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(KvString(c.value)), c.expected) << c.value;

  // The longest form: sign, 20 digits, point, exponent of three digits.
  KvString longest(-1.2345678901234567e-200);
  // 1 for the sign, 20 digits, 1 for the point and 5 for "e-200" make 27, so the exponent starts
  // at index 22.
  EXPECT_EQ(longest.length(), 27u);
  EXPECT_EQ(text(longest).substr(0, 3), L"-1.");
  EXPECT_EQ(text(longest).substr(22), L"e-200");
}

// The number counts significant digits, not decimals: 3 gives 3.14, and with 2 the four digits
// before the point of 1234.5 do not fit, so the exponent form is used. A null buffer gives null
// back.
TEST(KvString, KvDoubleToStrHonoursTheDigits) {
  wchar_t buffer[64];
  EXPECT_STREQ(kvDoubleToStr(3.14159, 3, buffer), L"3.14");
  EXPECT_STREQ(kvDoubleToStr(1234.5, 2, buffer), L"1.2e+003");
  EXPECT_EQ(kvDoubleToStr(1.0, 20, nullptr), nullptr);
}

// A null text counts as an empty one when constructing, assigning and appending. The casts are
// there to choose the overload for texts.
TEST(KvString, NullTextsAreEmpty) {
  KvString s(static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(text(s), L"");
  s = L"abc";
  s = static_cast<const wchar_t*>(nullptr);
  EXPECT_EQ(s.length(), 0u);
  EXPECT_EQ(text(KvString(L"x") + static_cast<const wchar_t*>(nullptr)), L"x");
}

// Leading blanks are skipped and reading stops at the first character that is no part of a number;
// with no digits the result is 0. 9000000000 does not fit in 32 bits, so it needs the conversion
// to long long.
TEST(KvString, ConvertsLikeTheRuntime) {
  EXPECT_EQ(static_cast<int>(KvString(L"  12abc")), 12);
  EXPECT_EQ(static_cast<int>(KvString(L"abc")), 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(KvString(L"1.5x")), 1.5);
  EXPECT_EQ(static_cast<long long>(KvString(L"9000000000")), 9000000000LL);
}

TEST(KvString, ConcatenationAndPartialCopies) {
  KvString s(L"ab");
  // Appending the NUL character leaves the text and its length as they were.
  EXPECT_EQ(text(s + L'\0'), L"ab");
  EXPECT_EQ(text(s + L'c'), L"abc");
  // The source is the string itself, so its length has to be taken before the text grows.
  s += s;
  EXPECT_EQ(text(s), L"abab");
  s = 42;
  EXPECT_EQ(text(s), L"42");

  KvString part;
  // nCopy replaces the old text with at most the given number of characters and nCat adds at most
  // that many. Both stop at the end of the source, so asking for 10 of "xy" adds two, and a count
  // of 0 leaves nothing.
  EXPECT_EQ(text(part.nCopy(L"abcdef", 3)), L"abc");
  EXPECT_EQ(text(part.nCat(L"xy", 10)), L"abcxy");
  EXPECT_EQ(text(part.nCopy(L"ab", 0)), L"");
}

// Texts of up to nine characters stand in the string itself, longer ones on the heap: every
// way between the two keeps the text, also when the new text lies inside the old one.
TEST(KvString, ShortAndLongTextsCrossOver) {
  // Nine characters is the longest text kept inside the string and ten the shortest on the heap;
  // the third is well beyond both.
  const std::wstring nine(L"123456789"), ten(L"1234567890"), long20(L"abcdefghijklmnopqrst");
  for (const std::wstring& start : {nine, ten, long20}) {
    KvString s(start.c_str());
    EXPECT_EQ(text(s), start);
    KvString copy(s);
    // The source lies in the buffer being replaced, so it must not be freed or overwritten before
    // it is copied. Starting from ten characters, the nine left also move from the heap back into
    // the string.
    copy = static_cast<const wchar_t*>(copy) + 1;  // its own tail
    EXPECT_EQ(text(copy), start.substr(1));
    // Takes the nine characters to ten, which is the step onto the heap.
    s += L"x";
    EXPECT_EQ(text(s), start + L"x");
    // Keeps the last three characters, again from inside the old text: "123456789x" becomes "89x".
    // In start + "x" they begin at start.size() - 2.
    s = static_cast<const wchar_t*>(s) + s.length() - 3;  // back to a short text
    EXPECT_EQ(text(s), (start + L"x").substr(start.size() - 2));
    s += s;
    EXPECT_EQ(text(s),
              (start + L"x").substr(start.size() - 2) + (start + L"x").substr(start.size() - 2));
    s = s;
    KvString other(ten.c_str());
    // other was on the heap with ten characters and now receives the six that s holds.
    other = s;
    EXPECT_EQ(text(other), text(s));
  }
  KvString grown;
  // The tenth letter moves the text to the heap; the ones before and after it are added in place
  // or by growing.
  for (int i = 0; i < 12; ++i) grown += L'a';
  EXPECT_EQ(text(grown), std::wstring(12, L'a'));
  grown[3] = L'\0';  // cut in place: a heap buffer holding a short text
  // The text now ends at index 3, so the new letters must follow "aaa" and not the twelve letters
  // that were there before the cut.
  grown += L"bc";
  EXPECT_EQ(text(grown), L"aaabc");
}

TEST(KvString, SeparateKeepsEmptyFieldsAndNoRepeatDropsThem) {
  // Separate gives one field more than there are delimiters found, so a tab at the end adds an
  // empty field. Each character of delimiters parts by itself. With no delimiters at all, Separate
  // gives no fields while SeparateNoRepeat gives the whole text.
  struct Case {
    const wchar_t* source;
    const wchar_t* delimiters;
    std::vector<std::wstring> separate;
    std::vector<std::wstring> noRepeat;
  } cases[] = {
      {L"x\ty\t", L"\t", {L"x", L"y", L""}, {L"x", L"y"}},
      {L"\t\tx\t\ty", L"\t", {L"", L"", L"x", L"", L"y"}, {L"x", L"y"}},
      {L"", L"\t", {L""}, {}},
      {L"a,b;c", L",;", {L"a", L"b", L"c"}, {L"a", L"b", L"c"}},
      {L"abc", L"", {}, {L"abc"}},
  };
  for (const Case& c : cases) {
    KvStringList fields;
    // Shows that Separate empties the list first. SeparateNoRepeat is then given the same list,
    // still full of the first result, and has to do likewise.
    fields.append(L"stale");
    KvString(c.source).Separate(fields, c.delimiters);
    EXPECT_EQ(entries(fields), c.separate) << c.source;
    KvString(c.source).SeparateNoRepeat(fields, c.delimiters);
    EXPECT_EQ(entries(fields), c.noRepeat) << c.source;
  }
}

TEST(KvString, ReplaceScansLeftToRightWithoutRescanning) {
  // In "aaa" the first two letters are taken and the last is left, giving "ba" and a count of 1.
  // Replacing b by bb ends because the inserted text is not searched again. An empty search text
  // matches nothing.
  struct Case {
    const wchar_t* source;
    const wchar_t* search;
    const wchar_t* replacement;
    int count;
    const wchar_t* result;
  } cases[] = {
      {L"aaa", L"aa", L"b", 1, L"ba"},  {L"abcabc", L"b", L"bb", 2, L"abbcabbc"},
      {L"abc", L"", L"x", 0, L"abc"},   {L"abc", L"B", L"x", 0, L"abc"},
      {L"a.b.c", L".", L"", 2, L"abc"},
  };
  for (const Case& c : cases) {
    KvString s(c.source);
    EXPECT_EQ(s.Replace(c.search, c.replacement), c.count) << c.source;
    EXPECT_EQ(text(s), c.result) << c.source;
  }

  KvString accented(L"Seção e SEÇÃO");
  // Letters with accents are matched without regard to case as well, so ÇÃO is found by ção. The
  // replacement goes in exactly as given.
  EXPECT_EQ(accented.ReplaceNoCase(L"ção", L"Xy"), 2);
  EXPECT_EQ(text(accented), L"SeXy e SEXy");
}

// ---- KvVoidPtrList -------------------------------------------------------------------------

TEST(KvVoidPtrList, GrowsByTheStepAndShrinksBackKeepingOrder) {
  // Just the addresses are used, so the values can stay unset.
  int values[9];
  KvVoidPtrList list;
  EXPECT_EQ(list.PhisicLength(), 8u);
  EXPECT_EQ(list.GrowLength(), 8u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(list.append(&values[i]), static_cast<unsigned long>(i));
  // The ninth pointer did not fit in 8 slots, so one step of 8 was added.
  EXPECT_EQ(list.PhisicLength(), 16u);

  // Removing from the front: the first removal leaves 8 in 16 slots, the next one shrinks.
  const unsigned long capacities[9] = {16, 8, 8, 8, 8, 8, 8, 8, 8};
  // The list shrinks once a whole step and more is free: 8 items in 16 slots stay, 7 move to 8
  // slots. It never goes below 8, not even when empty.
  for (int removed = 0; removed < 9; ++removed) {
    EXPECT_EQ(list.removeAt(0), 1);
    EXPECT_EQ(list.PhisicLength(), capacities[removed]) << removed;
    ASSERT_EQ(list.length(), static_cast<unsigned long>(8 - removed));
    // After removed + 1 removals from the front, item i is the one that was appended at removed +
    // 1 + i.
    for (unsigned long i = 0; i < list.length(); ++i) EXPECT_EQ(list[i], &values[removed + 1 + i]);
  }
}

TEST(KvVoidPtrList, InsertsAndRemovesInTheMiddle) {
  int a, b, c, d;
  KvVoidPtrList list;
  list.append(&a);
  list.append(&c);
  EXPECT_EQ(list.addAt(&b, 1), 1u);
  // An index equal to the length is allowed and appends; one beyond it is refused further down.
  EXPECT_EQ(list.addAt(&d, 3), 3u);
  EXPECT_EQ(list.first(), &a);
  EXPECT_EQ(list.last(), &d);
  EXPECT_EQ(list.at(2), &c);
  // The order was a, b, c, d and is now d, b, c, a. Removing index 1 then takes out b and moves c
  // into its place.
  EXPECT_EQ(list.swap(0, 3), 1);
  EXPECT_EQ(list.at(0), &d);
  EXPECT_EQ(list.removeAt(1), 1);
  EXPECT_EQ(list.at(1), &c);

  // Out of range: refused, nothing changes.
  EXPECT_EQ(list.addAt(&a, 9), static_cast<unsigned long>(-1));
  // Three items are left, so the valid indices are 0 to 2.
  EXPECT_EQ(list.removeAt(3), 0);
  EXPECT_EQ(list.swap(0, 7), 0);
  EXPECT_EQ(list.at(3), nullptr);
  EXPECT_EQ(list.length(), 3u);
  KvVoidPtrList empty;
  EXPECT_EQ(empty.first(), nullptr);
  EXPECT_EQ(empty.last(), nullptr);
}

TEST(KvVoidPtrList, ClearGoesBackToEightAndCopiesOwnTheirArray) {
  int a, b;
  KvVoidPtrList wide(32);
  // The constructor's argument sets both the first capacity and the step.
  EXPECT_EQ(wide.PhisicLength(), 32u);
  EXPECT_EQ(wide.GrowLength(), 32u);
  wide.append(&a);
  KvVoidPtrList copy(wide);
  EXPECT_EQ(copy.PhisicLength(), 32u);
  copy[0] = &b;
  EXPECT_EQ(wide.at(0), &a);

  // Clear does not return to the 32 given at construction: capacity and step both become 8.
  wide.Clear();
  EXPECT_EQ(wide.length(), 0u);
  EXPECT_EQ(wide.PhisicLength(), 8u);
  EXPECT_EQ(wide.GrowLength(), 8u);

  // Assignment takes over the step of the source along with its items, which undoes the 8 that
  // Clear left.
  wide = copy;
  EXPECT_EQ(wide.at(0), &b);
  EXPECT_EQ(wide.GrowLength(), 32u);

  // A step of 0 still makes room.
  KvVoidPtrList none(0ul);
  none.append(&a);
  none.append(&b);
  EXPECT_EQ(none.at(1), &b);
}

// ---- KvStringList --------------------------------------------------------------------------

TEST(KvStringList, OwnsCopiesOfWhatItHolds) {
  KvString source(L"one");
  KvStringList list;
  list.append(source);
  // The list must have copied the text on append, or this change would show through in list[0].
  source = L"changed";
  EXPECT_EQ(text(list[0]), L"one");

  list.append(L"two");
  list.addAt(L"zero", 0ul);
  KvStringList copy(list);
  copy[1] = L"uno";
  EXPECT_EQ(entries(list), (std::vector<std::wstring>{L"zero", L"one", L"two"}));
  EXPECT_EQ(entries(copy), (std::vector<std::wstring>{L"zero", L"uno", L"two"}));

  copy = list;
  // Assigning the list to itself must not free its strings before they are copied.
  copy = copy;
  EXPECT_EQ(entries(copy), entries(list));
  EXPECT_EQ(copy.removeAt(0), 1);
  EXPECT_EQ(copy.removeAt(5), 0);
  EXPECT_EQ(entries(copy), (std::vector<std::wstring>{L"one", L"two"}));
  EXPECT_EQ(text(copy.at(1)), L"two");
  // Reading past the end gives an empty string, where the pointer list gives null.
  EXPECT_EQ(text(copy.at(2)), L"");
  // The conversion gives an array of pointers to strings, hence the extra step to reach each text.
  KvString** raw = copy;
  EXPECT_EQ(text(*raw[0]), L"one");

  copy.Clear();
  EXPECT_EQ(copy.length(), 0u);
  EXPECT_EQ(copy.PhisicLength(), 8u);
}

TEST(KvStringList, FindFromAStartIndex) {
  KvStringList list;
  // A null pointer in the array becomes an empty entry, so the positions of the others are kept.
  const wchar_t* texts[] = {L"a", L"b", L"a", nullptr};
  list.set(texts, 4);
  EXPECT_EQ(entries(list), (std::vector<std::wstring>{L"a", L"b", L"a", L""}));

  unsigned long index = 99;
  EXPECT_EQ(list.find(L"a", index), 1);
  EXPECT_EQ(index, 0u);
  // The search includes the start index: from 1 it passes the "a" at 0 and finds the one at 2.
  EXPECT_EQ(list.find(L"a", index, 1), 1);
  EXPECT_EQ(index, 2u);
  // Set to a value no search here returns, to show that a failed find leaves index as it was.
  // Starting at 7, past the four entries, is just a failed search, and "A" does not match "a".
  index = 99;
  EXPECT_EQ(list.find(L"a", index, 7), 0);
  EXPECT_EQ(list.find(L"A", index), 0);
  EXPECT_EQ(index, 99u);
  EXPECT_EQ(list.contains(KvString(L"b")), 1);
  EXPECT_EQ(list.contains(KvString(L"c")), 0);
}

TEST(KvStrDup, CopiesOrGivesNull) {
  EXPECT_EQ(kvStrDup(nullptr), nullptr);
  wchar_t* copy = kvStrDup(L"ação");
  EXPECT_STREQ(copy, L"ação");
  // The caller owns the copy and has to release it with delete[], as it is an array.
  delete[] copy;
}

}  // namespace
