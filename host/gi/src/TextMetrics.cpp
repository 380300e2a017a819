// The built-in font table and the measuring of texts with it.
#include "gi/TextMetrics.h"

#include <cmath>
#include <cwchar>

namespace kvgi {

namespace {

struct Entry {
  wchar_t c;
  GlyphMetrics m;
};

// The numbers are the advance, then the left, right, bottom and top of the ink, in font units with
// the baseline at 0: a small letter with a descender reaches from -2 to 4.
constexpr GlyphMetrics kCapital{6, 0, 4, 0, 6};
constexpr GlyphMetrics kSmall{5, 0, 3, 0, 4};
constexpr GlyphMetrics kSmallTall{5, 0, 3, 0, 6};
constexpr GlyphMetrics kSmallDescender{5, 0, 3, -2, 4};
// For characters that no rule covers, so that they still take up width and ink.
constexpr GlyphMetrics kUnknown{6, 0, 4, 0, 6};

// Printable ASCII that differs from the three standard shapes above.
constexpr Entry kSpecial[] = {
    {L' ', {5, 1, 0, 0, 0}},
    {L'!', {2, 0, 0, 0, 6}},
    {L'"', {3, 0, 1, 4, 6}},
    {L'#', {6, 0, 4, 0, 6}},
    {L'$', {6, 0, 4, -1, 7}},
    {L'%', {7, 0, 5, 0, 6}},
    {L'&', {6, 0, 4, 0, 6}},
    {L'\'', {2, 0, 0, 4, 6}},
    {L'(', {3, 0, 1, -1, 7}},
    {L')', {3, 0, 1, -1, 7}},
    {L'*', {5, 0, 3, 1, 5}},
    {L'+', {6, 0, 4, 1, 5}},
    {L',', {2, 0, 0, -1, 0.5}},
    {L'-', {5, 0, 3, 3, 3}},
    {L'.', {2, 0, 0, 0, 0.5}},
    {L'/', {5, 0, 3, 0, 6}},
    {L':', {2, 0, 0, 0, 4}},
    {L';', {2, 0, 0, -1, 4}},
    {L'<', {5, 0, 3, 1, 5}},
    {L'=', {6, 0, 4, 2, 4}},
    {L'>', {5, 0, 3, 1, 5}},
    {L'?', {5, 0, 3, 0, 6}},
    {L'@', {7, 0, 5, -1, 6}},
    {L'I', {2, 0, 0, 0, 6}},
    {L'J', {5, 0, 3, 0, 6}},
    {L'M', {7, 0, 5, 0, 6}},
    {L'W', {7, 0, 5, 0, 6}},
    {L'[', {3, 0, 1, -1, 7}},
    {L'\\', {5, 0, 3, 0, 6}},
    {L']', {3, 0, 1, -1, 7}},
    {L'^', {5, 0, 3, 4, 6}},
    {L'_', {6, 0, 4, -1, -1}},
    {L'`', {2, 0, 0, 5, 6}},
    {L'1', {6, 1, 2, 0, 6}},
    {L'b', kSmallTall},
    {L'd', kSmallTall},
    {L'f', {4, 0, 2, 0, 6}},
    {L'g', kSmallDescender},
    {L'h', kSmallTall},
    {L'i', {2, 0, 0, 0, 5.5}},
    {L'j', {3, 0, 1, -2, 5.5}},
    {L'k', kSmallTall},
    {L'l', {2, 0, 0, 0, 6}},
    {L'm', {7, 0, 5, 0, 4}},
    {L'p', kSmallDescender},
    {L'q', kSmallDescender},
    {L'r', {4, 0, 2, 0, 4}},
    {L't', {4, 0, 2, 0, 5}},
    {L'w', {7, 0, 5, 0, 4}},
    {L'y', kSmallDescender},
    {L'{', {3, 0, 1, -1, 7}},
    {L'|', {2, 0, 0, -1, 7}},
    {L'}', {3, 0, 1, -1, 7}},
    {L'~', {6, 0, 4, 3, 4}},
    {0x00B0, {3, 0, 1, 4, 6}},  // degree
    {0x00B1, {6, 0, 4, 0, 5}},  // plus-minus
    {0x00D8, {6, 0, 4, -0.5, 6.5}},
    {0x2205, {6, 0, 4, -0.5, 6.5}},
    {0x2300, {6, 0, 4, -0.5, 6.5}},
    {0x00BA, {3, 0, 1, 4, 6}},
    {0x00AA, {3, 0, 1, 4, 6}},  // ordinal indicators
    {0x00B2, {3, 0, 1.5, 3, 6}},
    {0x00B3, {3, 0, 1.5, 3, 6}},  // superscripts
};

// The unaccented letter of a Latin-1 letter (0 when it is not one).
wchar_t baseLetter(wchar_t c) {
  // Indexed by distance from the first code, so each string must keep exactly 32 characters. The x
  // and the slash hold the places of the multiplication and division signs.
  static const wchar_t* const upper = L"AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTs";  // 0xC0..0xDF
  static const wchar_t* const lower = L"aaaaaaaceeeeiiiidnooooo/ouuuuyty";  // 0xE0..0xFF
  if (c >= 0xC0 && c <= 0xDF) return upper[c - 0xC0];
  if (c >= 0xE0 && c <= 0xFF) return lower[c - 0xE0];
  return 0;
}

GlyphMetrics lookUp(wchar_t c) {
  for (const Entry& e : kSpecial)
    if (e.c == c) return e.m;
  if (c >= L'A' && c <= L'Z') return kCapital;
  if (c >= L'0' && c <= L'9') return kCapital;
  if (c >= L'a' && c <= L'z') return kSmall;
  if (const wchar_t base = baseLetter(c)) {
    // Accents stand above the letter; the cedilla hangs below it.
    GlyphMetrics m = lookUp(base);
    // For example, 0xC9 takes the shape of E with its top raised from 6 to 8, and 0xE7 that of c
    // with its bottom lowered to -2. The codes excluded below have no mark above them.
    if (c == 0xC7 || c == 0xE7)
      m.inkBottom = -2;
    else if (c != 0xD7 && c != 0xF7 && c != 0xDF && c != 0xD8 && c != 0xF8)
      m.inkTop += 2;
    return m;
  }
  return kUnknown;
}

// Latin-1 from a table made once: texts are measured for every extents and every picture.
struct Latin1 {
  GlyphMetrics m[256];
  Latin1() {
    for (int c = 0; c < 256; ++c) m[c] = lookUp(static_cast<wchar_t>(c));
  }
};

}  // namespace

GlyphMetrics glyphMetrics(wchar_t c) {
  // Built on the first call; the language makes that initialisation happen once even with several
  // threads.
  static const Latin1 latin1;
  // The cast turns a negative wchar_t, possible where the type is signed, into a large number, so
  // it cannot index before the table.
  if (static_cast<unsigned>(c) < 256) return latin1.m[c];
  return lookUp(c);
}

// Fills three lists of equal length, one item per visible character, which measureText relies on
// when it indexes them together. A negative len means the text ends at its zero; otherwise reading
// stops at len or at an earlier zero. With raw set, percent codes are shown as they stand.
ShownText shownText(const wchar_t* text, int len, bool raw) {
  ShownText out;
  if (!text) return out;
  const size_t n = len < 0 ? wcslen(text) : wcsnlen(text, static_cast<size_t>(len));
  out.chars.reserve(n);
  out.underlined.reserve(n);
  out.overlined.reserve(n);
  bool under = false, over = false;
  auto put = [&](wchar_t c) {
    out.chars.push_back(c);
    out.underlined.push_back(under);
    out.overlined.push_back(over);
  };
  for (size_t i = 0; i < n; ++i) {
    // A code needs a third character, so two percent signs at the very end are shown literally.
    if (!raw && text[i] == L'%' && i + 2 < n && text[i + 1] == L'%') {
      const wchar_t code = text[i + 2];
      switch (code) {
        case L'd':
        case L'D':
          put(0x00B0);
          // Two here and one from the loop skip the three characters of the code.
          i += 2;
          continue;
        case L'p':
        case L'P':
          put(0x00B1);
          i += 2;
          continue;
        case L'c':
        case L'C':
          put(0x00D8);
          i += 2;
          continue;
        case L'%':
          put(L'%');
          i += 2;
          continue;
        case L'u':
        case L'U':
          // Switches the state for the characters that follow and shows nothing itself; a line
          // left open runs to the end of the text.
          under = !under;
          i += 2;
          continue;
        case L'o':
        case L'O':
          over = !over;
          i += 2;
          continue;
        default:
          break;
      }
      // Up to three digits give a character code: "%%065" shows A, and in "%%0651" the last 1 is
      // ordinary text.
      if (code >= L'0' && code <= L'9') {
        size_t j = i + 2;
        int value = 0;
        while (j < n && j < i + 5 && text[j] >= L'0' && text[j] <= L'9')
          value = value * 10 + (text[j++] - L'0');
        put(static_cast<wchar_t>(value));
        // Steps back by one because the loop's own increment follows.
        i = j - 1;
        continue;
      }
    }
    // Also reached by unknown codes, whose percent signs then appear as typed.
    put(text[i]);
  }
  return out;
}

void TextBox::add(double x, double y) {
  // The first point sets all four bounds, so the box does not take in the origin by accident.
  if (empty) {
    minX = maxX = x;
    minY = maxY = y;
    empty = false;
    return;
  }
  minX = std::fmin(minX, x);
  maxX = std::fmax(maxX, x);
  minY = std::fmin(minY, y);
  maxY = std::fmax(maxY, y);
}

// Gives one position more than there are characters, the last being where the text ends. For
// advances 6 and 2 with unit and tracking 1 the result is 0, 6, 8.
std::vector<double> penPositions(const ShownText& text, const TextFormat& format) {
  const double unit = format.height / kFontCapHeight * format.widthFactor;
  std::vector<double> pens;
  pens.reserve(text.chars.size() + 1);
  double pen = 0.0;
  for (wchar_t c : text.chars) {
    pens.push_back(pen);
    pen += glyphMetrics(c).advance * unit * format.tracking;
  }
  pens.push_back(pen);
  return pens;
}

TextBox measureText(const ShownText& text, const TextFormat& format, bool penups) {
  const double unitX = format.height / kFontCapHeight * format.widthFactor;
  const double unitY = format.height / kFontCapHeight;
  const double slant = std::tan(format.oblique);
  const std::vector<double> pens = penPositions(text, format);
  TextBox box;
  // Shears after scaling: a point moves sideways in proportion to its height, so points on the
  // baseline stay put.
  auto addInk = [&](double x, double y) { box.add(x + y * slant, y); };
  for (size_t i = 0; i < text.chars.size(); ++i) {
    const GlyphMetrics m = glyphMetrics(text.chars[i]);
    if (m.hasInk()) {
      // All four corners count, because the slant shifts the top and bottom of the ink by
      // different amounts.
      for (double gx : {m.inkLeft, m.inkRight})
        for (double gy : {m.inkBottom, m.inkTop}) addInk(pens[i] + gx * unitX, gy * unitY);
    }
    if (format.underlined || text.underlined[i]) {
      // Runs from pen to pen rather than over the ink, so underlined blanks widen the box as well.
      addInk(pens[i], kUnderlineY * unitY);
      addInk(pens[i + 1], kUnderlineY * unitY);
    }
    if (format.overlined || text.overlined[i]) {
      addInk(pens[i], kOverlineY * unitY);
      addInk(pens[i + 1], kOverlineY * unitY);
    }
  }
  // Takes in both ends of the pen's path on the baseline, so blanks at the start or end of the
  // text count.
  if (penups && !text.chars.empty()) {
    box.add(0.0, 0.0);
    box.add(pens.back(), 0.0);
  }
  return box;
}

}  // namespace kvgi
