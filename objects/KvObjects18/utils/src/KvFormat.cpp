// Number and text formatting.
#include "utils/KvFormat.h"

#include "win/Crt.h"

#include "db/Conversions.h"
#include "gi/AcGiTextStyle.h"

namespace {

constexpr std::size_t kFormatSize = 128;
wchar_t s_formatBuffer[kFormatSize];

// Copies at most size - 1 characters and always terminates.
void copyTruncated(wchar_t* out, std::size_t size, const wchar_t* text) {
  if (!out || size == 0) return;
  std::size_t n = text ? std::wcslen(text) : 0;
  if (n > size - 1) n = size - 1;
  if (n) std::wmemcpy(out, text, n);
  out[n] = 0;
}

double textWidth(AcGiTextStyle* style, const wchar_t* text) {
  if (!style || !text) return 0.0;
  return style->extents(text, Adesk::kFalse, -1, Adesk::kFalse).x;
}

}  // namespace

wchar_t* FormatInString(double x) {
  if (x == 0.0) {
    s_formatBuffer[0] = 0;
    return s_formatBuffer;
  }
  // The whole-number test on the double itself, so that large values are not cut to 32 bits.
  double whole = 0.0;
  const int prec = std::modf(x, &whole) == 0.0 ? 0 : 2;
  wchar_t local[kFormatSize];
  // A value too long for the buffer in decimals is written in scientific notation.
  if (acdbRToS(x, 2, prec, local, kFormatSize) != RTNORM &&
      acdbRToS(x, 1, prec, local, kFormatSize) != RTNORM)
    local[0] = 0;
  copyTruncated(s_formatBuffer, kFormatSize, local);
  return s_formatBuffer;
}

wchar_t* FormatInString(double* x) {
  if (!x) {
    s_formatBuffer[0] = 0;
    return s_formatBuffer;
  }
  return FormatInString(*x);
}

wchar_t* FormatInString(int n) {
  if (n == 0) {
    s_formatBuffer[0] = 0;
    return s_formatBuffer;
  }
  wchar_t local[34];
  _itow(n, local, 10);
  copyTruncated(s_formatBuffer, kFormatSize, local);
  return s_formatBuffer;
}

void FormatInInches(double mm, wchar_t* out, int mark, std::size_t size) {
  if (!out || size == 0) return;
  out[0] = 0;
  const double inches = mm / 25.4;
  if (!std::isfinite(inches) || std::fabs(inches) >= 1e15) return;
  // Rounding the magnitude to whole 32nds carries into the whole part (2.996 in is 3) and
  // keeps the fraction of a negative length.
  const long long steps = std::llround(std::fabs(inches) * 32.0);
  const long long whole = steps / 32;
  int num = static_cast<int>(steps % 32);
  int den = 32;
  while (num != 0 && num % 2 == 0) {
    num /= 2;
    den /= 2;
  }
  std::wstring text;
  wchar_t part[48];
  if (inches < 0 && steps != 0) text += L'-';
  if (whole != 0) {
    swprintf_s(part, L"%lld", whole);
    text += part;
  }
  if (num != 0) {
    if (whole != 0) text += L' ';
    swprintf_s(part, L"%d/%d", num, den);
    text += part;
  }
  if (mark) text += L'"';
  copyTruncated(out, size, text.c_str());
}

void FormatInInches(double mm, wchar_t* out, int mark) {
  FormatInInches(mm, out, mark, kvInchTextSize);
}

double InchToMM(int whole, int num, int den) {
  if (den == 0) return whole;
  return whole + static_cast<double>(num) / den;
}

double CenterTextHor(AcGiTextStyle* style, wchar_t* text, double& width) {
  return (width - textWidth(style, text)) * 0.5;
}

double CenterTextHor(AcGiTextStyle* style, wchar_t* text, int width) {
  double w = width;
  return CenterTextHor(style, text, w);
}

double LeftTextHor(AcGiTextStyle* style) { return textWidth(style, L"X"); }

double RigthTextHor(AcGiTextStyle* style, const wchar_t* text, double& width) {
  std::wstring withMargin = text ? text : L"";
  withMargin += L'X';
  return width - textWidth(style, withMargin.c_str());
}

double RigthTextHor(AcGiTextStyle* style, const wchar_t* text, int width) {
  double w = width;
  return RigthTextHor(style, text, w);
}
