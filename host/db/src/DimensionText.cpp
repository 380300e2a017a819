#include "db/DimensionText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "db/AcDbSymbolTable.h"
#include "win/win.h"

namespace {

// A magnitude as whole steps of its unit, halves away from zero. The nudge of a few units in
// the last place takes a value held a hair under a half (0.15 is 0.1499...) up with the half
// it was written as.
double roundedSteps(double magnitude) {
  return std::floor(magnitude * (1 + 4 * DBL_EPSILON) + 0.5);
}

// The magnitude with that many decimals after a point, every digit kept ("12.50", "0.25").
std::wstring fixedDigits(double magnitude, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double steps = roundedSteps(magnitude * scale);
  // Beyond what a 64-bit count holds the value has no decimals left to round.
  if (!(steps < 9e18)) return kvwin::formatW(L"%.*f", decimals, magnitude);
  const std::wstring all = std::to_wstring(static_cast<long long>(steps));
  const size_t places = static_cast<size_t>(decimals);
  const std::wstring padded =
      all.size() <= places ? std::wstring(places + 1 - all.size(), L'0') + all : all;
  if (places == 0) return padded;
  return padded.substr(0, padded.size() - places) + L"." + padded.substr(padded.size() - places);
}

bool showsNonZero(const std::wstring& digits) {
  return digits.find_first_of(L"123456789") != std::wstring::npos;
}

std::wstring decimalNumber(double value, int decimals, int zin, wchar_t separator) {
  const std::wstring digits = fixedDigits(std::fabs(value), decimals);
  const size_t point = digits.find(L'.');
  std::wstring whole = digits.substr(0, point);
  std::wstring fraction = point == std::wstring::npos ? std::wstring() : digits.substr(point + 1);
  if (zin & 8) {
    while (!fraction.empty() && fraction.back() == L'0') fraction.pop_back();
  }
  if ((zin & 4) && whole == L"0") whole.clear();
  if (whole.empty() && fraction.empty()) whole = L"0";
  std::wstring text = whole;
  if (!fraction.empty()) text += separator + fraction;
  return value < 0 && showsNonZero(digits) ? L"-" + text : text;
}

// One digit before the point, two of exponent with its sign.
std::wstring scientificNumber(double value, int decimals) {
  const double magnitude = std::fabs(value);
  int exponent = magnitude > 0 ? static_cast<int>(std::floor(std::log10(magnitude))) : 0;
  std::wstring mantissa = fixedDigits(magnitude / std::pow(10.0, exponent), decimals);
  // A logarithm a hair off, or a mantissa rounded up to 10: the exponent moves by one.
  const bool tenOrMore = mantissa.size() > 1 && mantissa[1] != L'.';
  const bool belowOne = mantissa[0] == L'0' && showsNonZero(mantissa);
  if (tenOrMore || belowOne) {
    exponent += tenOrMore ? 1 : -1;
    mantissa = fixedDigits(magnitude / std::pow(10.0, exponent), decimals);
  }
  const std::wstring text =
      mantissa + kvwin::formatW(L"E%c%02d", exponent < 0 ? L'-' : L'+', std::abs(exponent));
  return value < 0 && showsNonZero(mantissa) ? L"-" + text : text;
}

// DIMLUNIT, or the unit of DIMUNIT (1 to 8, its stacked and unstacked fractions apart) where
// only that was set.
int linearUnits(const AcDbDimStyleTableRecord& values) {
  const int units = values.dimlunit();
  if (units != 2) return units;
  static const int kFromDimunit[] = {2, 1, 2, 3, 4, 5, 4, 5, 6};
  const int old = values.dimunit();
  return old >= 1 && old <= 8 ? kFromDimunit[old] : units;
}

std::wstring withPost(const std::wstring& number, const std::wstring& post) {
  const size_t at = post.find(L"<>");
  if (at == std::wstring::npos) return number + post;
  return post.substr(0, at) + number + post.substr(at + 2);
}

}  // namespace

namespace kvdb {

std::wstring linearDimensionText(double measured, const AcDbDimStyleTableRecord& values) {
  double value = measured * std::fabs(values.dimlfac());
  const double step = values.dimrnd();
  if (step > 0) value = std::copysign(roundedSteps(std::fabs(value) / step) * step, value);
  const int decimals = std::clamp(values.dimdec(), 0, 8);
  const std::wstring number =
      linearUnits(values) == 1
          ? scientificNumber(value, decimals)
          : decimalNumber(value, decimals, values.dimzin(),
                          values.dimdsep() > 0 ? static_cast<wchar_t>(values.dimdsep()) : L'.');
  return withPost(number, values.dimpost() ? values.dimpost() : L"");
}

std::wstring dimensionShownText(const std::wstring& override, const std::wstring& measurement) {
  if (override.empty()) return measurement;
  if (override == L" ") return std::wstring();
  const size_t at = override.find(L"<>");
  if (at == std::wstring::npos) return override;
  return override.substr(0, at) + measurement + override.substr(at + 2);
}

}  // namespace kvdb
