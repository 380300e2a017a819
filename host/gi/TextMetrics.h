#pragma once
// The host's text metrics: a built-in table of a simple monoline font (cap height 6 units,
// strokes without width), so that the size of a text depends on nothing but the text and
// its format. Pictures draw each character at the place this table gives it.
#include <string>
#include <vector>

#include "gi/GiExport.h"

namespace kvgi {

// One character of the font, in font units (cap height 6, baseline 0): the pen advance and
// the box of its ink. A character with no ink (space) has inkLeft > inkRight.
struct GlyphMetrics {
  double advance;
  double inkLeft, inkRight, inkBottom, inkTop;
  bool hasInk() const { return inkLeft <= inkRight; }
};
constexpr double kFontCapHeight = 6.0;
constexpr double kUnderlineY = -1.0;  // font units
constexpr double kOverlineY = 7.0;

KVGI_API GlyphMetrics glyphMetrics(wchar_t c);

// The characters a text shows. Unless raw, the control codes %%d (degree), %%p (plus-minus),
// %%c (diameter), %%% (percent) and %%nnn (character nnn) are replaced, and %%u / %%o switch
// underline / overline; any other "%%x" is shown as written. len < 0: up to the end.
struct ShownText {
  std::wstring chars;
  std::vector<bool> underlined;  // per character
  std::vector<bool> overlined;
};
KVGI_API ShownText shownText(const wchar_t* text, int len, bool raw);

struct TextFormat {
  double height = 1.0;
  double widthFactor = 1.0;
  double oblique = 0.0;     // radians, slanting forward
  double tracking = 1.0;    // factor on every advance
  bool underlined = false;  // the whole text
  bool overlined = false;
};

// A box in the text's own frame: x along the baseline from the insertion point, y up.
struct TextBox {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  bool empty = true;
  double width() const { return empty ? 0.0 : maxX - minX; }
  double height() const { return empty ? 0.0 : maxY - minY; }
  void add(double x, double y);
};

// The box of the shown text. penups: the pen's path counts (from the insertion point along
// the baseline to the end of the last advance), else only the ink and the under/overlines.
KVGI_API TextBox measureText(const ShownText& text, const TextFormat& format, bool penups);

// The pen position (distance along the baseline, before oblique) of each character and,
// as the last element, of the end of the text.
KVGI_API std::vector<double> penPositions(const ShownText& text, const TextFormat& format);

}  // namespace kvgi
