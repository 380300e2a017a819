// Text extents from the built-in font: exact numbers, the same on every machine.
#include <gtest/gtest.h>

#include <numbers>
#include <ostream>

#include "gi/AcGiTextStyle.h"
#include "gi/TextMetrics.h"

namespace {

struct ExtentsCase {
  const wchar_t* text;
  bool penups;
  int len;
  bool raw;
  double width, height;  // at text size 6 (one font unit = 1)
};

// Named by what it measures, in the test list and in a failure, instead of its bytes.
void PrintTo(const ExtentsCase& c, std::ostream* os) {
  *os << '"';
  for (const wchar_t* p = c.text; p && *p; ++p) {
    if (*p >= 0x20 && *p < 0x7f)
      *os << static_cast<char>(*p);
    else
      *os << "\\u" << std::hex << static_cast<unsigned>(*p) << std::dec;
  }
  *os << '"' << (c.penups ? " with pen-ups" : "") << (c.raw ? " raw" : "");
  if (c.len >= 0) *os << " len " << c.len;
}

class TextExtents : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(TextExtents, MeasuresTheFontTable) {
  const ExtentsCase& c = GetParam();
  AcGiTextStyle style;
  style.setTextSize(6.0);
  const AcGePoint2d e = style.extents(c.text, c.penups, c.len, c.raw);
  EXPECT_DOUBLE_EQ(e.x, c.width);
  EXPECT_DOUBLE_EQ(e.y, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextExtents,
    ::testing::Values(
        ExtentsCase{L"X", false, -1, false, 4, 6}, ExtentsCase{L"X", true, -1, false, 6, 6},
        ExtentsCase{L"XX", false, -1, false, 10, 6}, ExtentsCase{L"XX", true, -1, false, 12, 6},
        // A trailing space is only a pen move.
        ExtentsCase{L"X ", false, -1, false, 4, 6}, ExtentsCase{L"X ", true, -1, false, 11, 6},
        ExtentsCase{L"   ", false, -1, false, 0, 0}, ExtentsCase{L"   ", true, -1, false, 15, 0},
        // len counts characters of the text as written.
        ExtentsCase{L"XY", false, 1, false, 4, 6}, ExtentsCase{L"XY", false, 0, false, 0, 0},
        // Control codes: the degree sign, or three plain characters when raw.
        ExtentsCase{L"%%d", false, -1, false, 1, 2}, ExtentsCase{L"%%d", false, -1, true, 17, 6},
        ExtentsCase{L"%%%", true, -1, false, 7, 6},
        // Underline runs below the baseline along the advances.
        ExtentsCase{L"%%uX", false, -1, false, 6, 7}, ExtentsCase{L"%%uX", false, -1, true, 23, 6},
        // Descenders and small letters.
        ExtentsCase{L"g", false, -1, false, 3, 6}, ExtentsCase{L"ace", false, -1, false, 13, 4},
        ExtentsCase{L"\u00e7", false, -1, false, 3, 6},
        ExtentsCase{L"\u00c9", false, -1, false, 4, 8}, ExtentsCase{L"", true, -1, false, 0, 0},
        // Beyond Latin-1: the diameter sign, and a character the font lacks.
        ExtentsCase{L"\u2300", false, -1, false, 4, 7},
        ExtentsCase{L"\u4e00", true, -1, false, 6, 6},
        ExtentsCase{nullptr, true, -1, false, 0, 0}));

TEST(TextStyle, ScalesWithSizeWidthFactorAndOblique) {
  AcGiTextStyle style;
  style.setTextSize(2.5);
  AcGePoint2d e = style.extents(L"X", false, -1, false);
  EXPECT_DOUBLE_EQ(e.x, 4.0 / 6.0 * 2.5);
  EXPECT_DOUBLE_EQ(e.y, 2.5);

  style.setTextSize(6.0);
  style.setXScale(0.5);
  EXPECT_DOUBLE_EQ(style.extents(L"X", true, -1, false).x, 3.0);

  // Slanting forward by 45 degrees moves the top of the ink right by its height.
  style.setXScale(1.0);
  style.setObliquingAngle(std::numbers::pi / 4);
  e = style.extents(L"X", false, -1, false);
  EXPECT_NEAR(e.x, 10.0, 1e-12);
  EXPECT_DOUBLE_EQ(e.y, 6.0);

  // A style underline covers the whole text.
  style.setObliquingAngle(0.0);
  style.setUnderlined(true);
  e = style.extents(L"XX", false, -1, false);
  EXPECT_DOUBLE_EQ(e.x, 12.0);
  EXPECT_DOUBLE_EQ(e.y, 7.0);
}

TEST(TextStyle, KeepsItsValues) {
  AcGiTextStyle style(L"romans.shx", L"", 3.5, 0.8, 0.2, 1.0, true, false, false, false, true,
                      L"REGUA80");
  EXPECT_STREQ(style.fileName(), L"romans.shx");
  EXPECT_STREQ(style.styleName(), L"REGUA80");
  EXPECT_DOUBLE_EQ(style.textSize(), 3.5);
  EXPECT_DOUBLE_EQ(style.xScale(), 0.8);
  EXPECT_DOUBLE_EQ(style.obliquingAngle(), 0.2);
  EXPECT_TRUE(style.isBackward());
  EXPECT_TRUE(style.isUnderlined());
  EXPECT_FALSE(style.isVertical());
  EXPECT_EQ(style.loadStyleRec(), 0);
  ASSERT_EQ(style.setFont(L"Arial", true, false, 0, 34), Acad::eOk);
  ACHAR* face = nullptr;
  Adesk::Boolean bold = false, italic = true;
  int charset = -1, pitch = -1;
  style.font(face, bold, italic, charset, pitch);
  EXPECT_STREQ(face, L"Arial");
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(pitch, 34);
}

TEST(ShownText, InterpretsControlCodesUnlessRaw) {
  struct Case {
    const wchar_t* text;
    bool raw;
    const wchar_t* shown;
  } cases[] = {
      {L"10%%d", false, L"10\u00b0"}, {L"%%p0.5", false, L"\u00b10.5"},
      {L"%%c12", false, L"\u00d812"}, {L"50%%%", false, L"50%"},
      {L"%%065B", false, L"AB"},      {L"%%uA%%u", false, L"A"},
      {L"%%x", false, L"%%x"},        {L"5%", false, L"5%"},
      {L"%%d", true, L"%%d"},         {L"%%", false, L"%%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kvgi::shownText(c.text, -1, c.raw).chars, c.shown)
        << static_cast<const void*>(c.text);
  }
  const kvgi::ShownText under = kvgi::shownText(L"A%%uBC%%uD", -1, false);
  EXPECT_EQ(under.chars, L"ABCD");
  EXPECT_EQ(under.underlined, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
