/*
 * Reads single numbers out of a bar's misc text. kvMiscValue cuts out the piece behind a key and
 * kvMiscNumber parses and range-checks it, so both refuse the same input.
 */
#include "KvPredios18/profiles/KvMiscStr.h"

#include <cmath>
#include <cwchar>

#include "KvPredios18/KvPredios.h"

bool kvMiscNumber(const wchar_t* text, double& value) {
  if (text == nullptr) return false;
  wchar_t* end = nullptr;
  const double v = std::wcstod(text, &end);
  if (end == text || !std::isfinite(v) || std::fabs(v) > kvPrediosMaxValue) return false;
  // Written only on success, so a caller's earlier value survives a refusal.
  value = v;
  return true;
}

double kvMiscValue(const wchar_t* misc, const wchar_t* key) {
  if (misc == nullptr || key == nullptr) return 0.0;
  const std::wstring text(misc);
  const std::size_t at = text.find(std::wstring(key) + L"=");
  if (at == std::wstring::npos) return 0.0;
  // For key B in "H=200 B=100", at is 6 and from is 8, which leaves "100".
  const std::size_t from = at + std::wcslen(key) + 1;
  const std::size_t blank = text.find(L' ', from);
  const std::wstring number =
      text.substr(from, blank == std::wstring::npos ? std::wstring::npos : blank - from);
  double v = 0.0;
  return kvMiscNumber(number.c_str(), v) ? v : 0.0;
}
