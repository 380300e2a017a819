/*
 * Turns one line of scripted input into a typed answer, and reads the numbers and points such
 * lines hold. parseAnswer trims the line and sorts it by its first character: a parenthesis makes
 * it Lisp, a brace hands the inside to parseForm, and the rest is plain text. parseForm checks the
 * words of a form, and a bad one comes back as Malformed with a message in text. parsePoint builds
 * on parseNumber, and parseForm uses it to test point words without keeping the coordinates. No
 * state is kept between calls.
 */
#include "ed/Script.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

#include "win/Codepage.h"

namespace {

std::wstring trim(std::wstring_view s) {
  std::size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring_view::npos) return {};
  std::size_t e = s.find_last_not_of(L" \t\r\n");
  return std::wstring(s.substr(b, e - b + 1));
}

std::vector<std::wstring> splitBlanks(std::wstring_view s) {
  std::vector<std::wstring> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == L' ' || s[i] == L'\t')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != L' ' && s[i] != L'\t') ++i;
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

// Takes the answer by value, so the line and the words split so far stay in the result beside the
// message.
kved::ScriptAnswer malformed(kved::ScriptAnswer a, const std::wstring& why) {
  a.kind = kved::AnswerKind::Malformed;
  a.text = why;
  return a;
}

// Sixteen hexadecimal digits fill 64 bits, so a longer word is refused, and so is an empty one.
bool isHex(const std::wstring& s) {
  if (s.empty() || s.size() > 16) return false;
  for (wchar_t c : s)
    if (!std::iswxdigit(c)) return false;
  return true;
}

// Testing against the origin is enough even for relative points, because whether a text parses
// does not depend on the last point.
bool isPointText(const std::wstring& s) {
  AcGePoint3d p;
  return kved::parsePoint(s, AcGePoint3d(), p);
}

kved::ScriptAnswer parseForm(kved::ScriptAnswer a, std::wstring_view inner) {
  std::wstring body = trim(inner);
  std::size_t blank = body.find_first_of(L" \t");
  std::wstring name = kvwin::toLower(body.substr(0, blank));
  // A form without arguments has no blank, and substr(npos) would throw, so that case gets an
  // empty rest of its own.
  std::wstring rest =
      blank == std::wstring::npos ? std::wstring() : trim(std::wstring_view(body).substr(blank));
  if (name == L"text") {
    // Kept as written between "{text " and the closing brace.
    std::wstring_view raw = inner;
    std::size_t at = raw.find(L"text");
    raw.remove_prefix(at + 4);
    if (!raw.empty() && (raw[0] == L' ' || raw[0] == L'\t')) raw.remove_prefix(1);
    a.kind = kved::AnswerKind::Text;
    a.text = std::wstring(raw);
    return a;
  }
  a.words = splitBlanks(rest);
  std::size_t n = a.words.size();
  if (name == L"esc") {
    if (n) return malformed(a, L"{esc} takes nothing");
    a.kind = kved::AnswerKind::Escape;
  } else if (name == L"last") {
    if (n) return malformed(a, L"{last} takes nothing");
    a.kind = kved::AnswerKind::Last;
  } else if (name == L"pick") {
    if (n != 1 || !isPointText(a.words[0])) return malformed(a, L"{pick} needs one point");
    a.kind = kved::AnswerKind::Pick;
  } else if (name == L"rclick" || name == L"dblclick") {
    if (n != 1 || !isPointText(a.words[0])) return malformed(a, L"{" + name + L"} needs one point");
    a.kind = name == L"rclick" ? kved::AnswerKind::RightClick : kved::AnswerKind::DoubleClick;
  } else if (name == L"drag") {
    if (n != 1 || !isPointText(a.words[0])) return malformed(a, L"{drag} needs one point");
    a.kind = kved::AnswerKind::Drag;
  } else if (name == L"handle") {
    if (n != 1 || !isHex(a.words[0])) return malformed(a, L"{handle} needs one hexadecimal handle");
    a.kind = kved::AnswerKind::Handle;
  } else if (name == L"select") {
    if (n == 0) return malformed(a, L"{select} needs a mode");
    // Lowercased in place, so that later readers of words[0] can compare the mode with lowercase
    // literals.
    a.words[0] = kvwin::toLower(a.words[0]);
    const std::wstring& mode = a.words[0];
    std::size_t points = n - 1;
    for (std::size_t k = 1; k < n; ++k)
      if (!isPointText(a.words[k])) return malformed(a, L"{select} takes points after its mode");
    // Two corners for window and crossing, two or more points for fence, none for the others.
    // "window 0,0 5,5" has n = 3 and points = 2 and passes; "all 0,0" has points = 1 and is
    // refused.
    bool ok = (mode == L"window" || mode == L"crossing") ? points == 2
              : mode == L"fence"                         ? points >= 2
              : (mode == L"all" || mode == L"last" || mode == L"previous" || mode == L"remove" ||
                 mode == L"add")
                  ? points == 0
                  : false;
    if (!ok) return malformed(a, L"{select " + mode + L"} is not a selection");
    a.kind = kved::AnswerKind::Select;
  } else if (name == L"set") {
    // At most nine digits keep the number below 1,000,000,000, which fits a 32-bit integer.
    bool digits = n == 1 && !a.words[0].empty() && a.words[0].size() <= 9;
    for (std::size_t k = 0; digits && k < a.words[0].size(); ++k)
      digits = std::iswdigit(a.words[0][k]) != 0;
    if (!digits) return malformed(a, L"{set} needs the number of a selection set");
    a.kind = kved::AnswerKind::Set;
  } else if (name == L"dialog") {
    if (n == 0) return malformed(a, L"{dialog} needs an action");
    a.kind = kved::AnswerKind::Dialog;
  } else if (name == L"msgbox") {
    static const wchar_t* buttons[] = {L"ok",    L"cancel", L"yes",   L"no",
                                       L"abort", L"retry",  L"ignore"};
    if (n != 1) return malformed(a, L"{msgbox} needs one button");
    a.words[0] = kvwin::toLower(a.words[0]);
    bool known = false;
    for (const wchar_t* b : buttons) known = known || a.words[0] == b;
    if (!known) return malformed(a, L"{msgbox} button " + a.words[0] + L" is not known");
    a.kind = kved::AnswerKind::MessageBox;
  } else if (name == L"popup") {
    if (n == 0) return malformed(a, L"{popup} needs an item's id or text");
    a.kind = kved::AnswerKind::Popup;
    a.text = rest;
  } else if (name == L"window") {
    // The title is the rest of the form, blanks and brackets included.
    if (n < 2 || kvwin::toLower(a.words[0]) != L"close")
      return malformed(a, L"{window} needs close and a window's title");
    a.kind = kved::AnswerKind::Window;
    // With n at least 2, rest has a blank after its first word, so the search cannot return npos.
    // Cutting from rest and not from words keeps runs of blanks inside the title.
    a.text = trim(std::wstring_view(rest).substr(rest.find_first_of(L" \t")));
    a.words = {L"close"};
  } else if (name == L"file") {
    a.kind = kved::AnswerKind::File;
    a.text = rest;
    // The split words would break a name at its blanks, so just the whole text is handed on.
    a.words.clear();
  } else {
    return malformed(a, L"{" + name + L"} is not a script form");
  }
  return a;
}

}  // namespace

namespace kved {

ScriptAnswer parseAnswer(const std::wstring& line) {
  ScriptAnswer a;
  a.line = trim(line);
  if (a.line.empty()) return a;
  if (a.line[0] == L'(') {
    a.kind = AnswerKind::Lisp;
    a.text = a.line;
    return a;
  }
  if (a.line[0] == L'{') {
    // A line that is a lone opening brace fails here too, so size() - 2 below cannot wrap around.
    if (a.line.back() != L'}') return malformed(a, L"a form in braces must end with }");
    return parseForm(a, std::wstring_view(a.line).substr(1, a.line.size() - 2));
  }
  a.kind = AnswerKind::Text;
  a.text = a.line;
  return a;
}

// Walks the syntax by hand before the conversion, since wcstod alone also takes inf, nan and
// hexadecimal and stops quietly at trailing text. "1." and ".5" pass because digits counts both
// sides of the point; "." and "1e" fail. value is written only on success.
bool parseNumber(std::wstring_view text, double& value) {
  std::wstring s = trim(text);
  if (s.empty()) return false;
  std::size_t i = 0;
  if (s[i] == L'+' || s[i] == L'-') ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::iswdigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == L'.') {
    ++i;
    while (i < s.size() && std::iswdigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
    ++i;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && std::iswdigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != s.size()) return false;
  double v = std::wcstod(s.c_str(), nullptr);
  // A text such as 1e999 has the right syntax but overflows to infinity, and is refused here.
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

// Takes x,y or x,y,z or distance<angle in degrees, each also after @ to count from lastPoint. With
// lastPoint 10,5,2 the text @3,4 gives 13,9,2 and @2<90 gives 10,7,2. result is written only on
// success.
bool parsePoint(std::wstring_view text, const AcGePoint3d& lastPoint, AcGePoint3d& result) {
  std::wstring s = trim(text);
  if (s.empty()) return false;
  bool relative = s[0] == L'@';
  std::wstring_view body = std::wstring_view(s).substr(relative ? 1 : 0);
  AcGePoint3d origin = relative ? lastPoint : AcGePoint3d();
  if (relative && trim(body).empty()) {
    result = lastPoint;
    return true;
  }
  std::size_t lt = body.find(L'<');
  if (lt != std::wstring_view::npos) {
    double d, a;
    if (!parseNumber(body.substr(0, lt), d) || !parseNumber(body.substr(lt + 1), a)) return false;
    double rad = a * M_PI / 180.0;
    result = AcGePoint3d(origin.x + d * std::cos(rad), origin.y + d * std::sin(rad), origin.z);
    return true;
  }
  double c[3] = {0, 0, 0};
  int count = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = body.find(L',', start);
    std::wstring_view part = body.substr(
        start, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - start);
    // The count is tested first, because with a fourth part c[count] would lie outside the array.
    // An empty part, as in 1,,2, fails in parseNumber.
    if (count == 3 || !parseNumber(part, c[count])) return false;
    ++count;
    if (comma == std::wstring_view::npos) break;
    start = comma + 1;
  }
  if (count < 2) return false;
  // A 2D point lies in the current plane: absolute at elevation 0, relative at the last point's.
  if (count == 2) c[2] = 0.0;
  result = AcGePoint3d(origin.x + c[0], origin.y + c[1], origin.z + c[2]);
  return true;
}

}  // namespace kved
