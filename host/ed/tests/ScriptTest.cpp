// Reading script lines as answers: plain text, points, numbers and the forms in braces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ed/Script.h"
#include "win/Codepage.h"

// The word after the opening brace and the options are matched without regard to case and come
// back in lower case, while window titles and file paths keep their spelling. {text} drops a
// single blank after its name, so the second blank and the one before the closing brace survive.
TEST(ScriptTest, Answers) {
  using K = kved::AnswerKind;
  // A null text marks a malformed row. For it the parser puts the reason into text, which is
  // checked just for being there, and the words are not compared.
  struct Case {
    const wchar_t* line;
    K kind;
    const wchar_t* text;
    std::vector<std::wstring> words;
  } cases[] = {
      {L"", K::Empty, L"", {}},
      {L"   \r", K::Empty, L"", {}},
      {L"  duas palavras ", K::Text, L"duas palavras", {}},
      {L"(setq a 1)", K::Lisp, L"(setq a 1)", {}},
      {L"{esc}", K::Escape, L"", {}},
      {L"{ ESC }", K::Escape, L"", {}},
      {L"{esc now}", K::Malformed, nullptr, {}},
      {L"{pick 10,20}", K::Pick, L"", {L"10,20"}},
      {L"{pick @5<90}", K::Pick, L"", {L"@5<90"}},
      {L"{pick here}", K::Malformed, nullptr, {}},
      {L"{handle 2A}", K::Handle, L"", {L"2A"}},
      {L"{handle 2G}", K::Malformed, nullptr, {}},
      {L"{last}", K::Last, L"", {}},
      {L"{window close AutoCAD 2011 - [Drawing1.dwg]}",
       K::Window,
       L"AutoCAD 2011 - [Drawing1.dwg]",
       {L"close"}},
      {L"{window close}", K::Malformed, nullptr, {}},
      {L"{window open X}", K::Malformed, nullptr, {}},
      {L"{select Window 0,0 10,10}", K::Select, L"", {L"window", L"0,0", L"10,10"}},
      {L"{select crossing 0,0}", K::Malformed, nullptr, {}},
      {L"{select fence 0,0 1,1 2,0}", K::Select, L"", {L"fence", L"0,0", L"1,1", L"2,0"}},
      {L"{select all}", K::Select, L"", {L"all"}},
      {L"{select previous}", K::Select, L"", {L"previous"}},
      {L"{select remove}", K::Select, L"", {L"remove"}},
      {L"{select around}", K::Malformed, nullptr, {}},
      {L"{set 12}", K::Set, L"", {L"12"}},
      {L"{set -1}", K::Malformed, nullptr, {}},
      {L"{set}", K::Malformed, nullptr, {}},
      {L"{dialog press accept}", K::Dialog, L"", {L"press", L"accept"}},
      {L"{dialog}", K::Malformed, nullptr, {}},
      {L"{msgbox Yes}", K::MessageBox, L"", {L"yes"}},
      {L"{msgbox maybe}", K::Malformed, nullptr, {}},
      {L"{file C:\\Obras\\a b.kvi}", K::File, L"C:\\Obras\\a b.kvi", {}},
      {L"{file}", K::File, L"", {}},
      {L"{text  {pick 1,2} }", K::Text, L" {pick 1,2} ", {}},
      {L"{frobnicate}", K::Malformed, nullptr, {}},
      {L"{esc", K::Malformed, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.line));
    kved::ScriptAnswer a = kved::parseAnswer(c.line);
    EXPECT_EQ(a.kind, c.kind);
    if (c.text) {
      EXPECT_EQ(a.text, c.text);
    } else {
      EXPECT_FALSE(a.text.empty());  // the reason
    }
    if (c.kind != K::Malformed) {
      EXPECT_EQ(a.words, c.words);
    }
  }
}

// Relative forms start from last = 1,2,3: "@1,1" gives 2,3 and keeps z = 3, and "@2<180" gives 1 -
// 2 = -1. Without "@" a polar form starts at the origin with z = 0. "1e999,0" is refused because
// the number does not fit a double.
TEST(ScriptTest, PointsAndNumbers) {
  const AcGePoint3d last(1, 2, 3);
  struct Case {
    const wchar_t* text;
    bool ok;
    double x, y, z;
  } cases[] = {
      {L"4,5", true, 4, 5, 0},
      {L"4,5,6", true, 4, 5, 6},
      {L" -1.5e1 , .5 ", true, -15, 0.5, 0},
      {L"@1,1", true, 2, 3, 3},
      {L"@1,1,1", true, 2, 3, 4},
      {L"@", true, 1, 2, 3},
      {L"2<90", true, 0, 2, 0},
      {L"@2<180", true, -1, 2, 3},
      {L"@-2<0", true, -1, 2, 3},
      {L"4", false, 0, 0, 0},
      {L"4,5,6,7", false, 0, 0, 0},
      {L"4,,5", false, 0, 0, 0},
      {L"a,b", false, 0, 0, 0},
      {L"4,5x", false, 0, 0, 0},
      {L"<90", false, 0, 0, 0},
      {L"1e999,0", false, 0, 0, 0},
      {L"", false, 0, 0, 0},
      {L"@@1,1", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.text));
    // The starting value differs from each expected coordinate, so a point that was not stored
    // cannot pass.
    AcGePoint3d p(-9, -9, -9);
    ASSERT_EQ(kved::parsePoint(c.text, last, p), c.ok);
    if (c.ok) {
      // Polar rows need the tolerance: 2·cos 90° comes out near 1.2e-16 in doubles, not exactly 0.
      EXPECT_NEAR(p.x, c.x, 1e-12);
      EXPECT_NEAR(p.y, c.y, 1e-12);
      EXPECT_NEAR(p.z, c.z, 1e-12);
    }
  }
  double v;
  // The whole text has to be a decimal number. Hexadecimal, "nan" and "inf", which the C library's
  // strtod accepts, are refused, and so is anything left over after a number.
  for (const wchar_t* bad : {L"", L"-", L".", L"1e", L"1.2.3", L"0x10", L"nan", L"inf", L"1 2"})
    EXPECT_FALSE(kved::parseNumber(bad, v)) << kvwin::toUtf8(bad);
  ASSERT_TRUE(kved::parseNumber(L" +2.5E-1 ", v));
  EXPECT_DOUBLE_EQ(v, 0.25);
}
