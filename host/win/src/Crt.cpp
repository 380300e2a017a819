// Number conversions and case-blind text functions of the Windows run time.
#define KVWIN_NO_CRT_MACROS
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <string>

#include "core/Adesk.h"
#include "win/Codepage.h"
#include "win/Crt.h"

namespace {

// Space and the range from tab to carriage return (9 to 13), whatever the current locale says.
bool isSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Leading white space, a sign and decimal digits; saturates at the limits of [lo, hi].
template <class Ch>
long long parseInteger(const Ch* s, long long lo, long long hi) {
  // A null text counts as 0, and so does text without digits.
  if (!s) return 0;
  while (isSpace(static_cast<wchar_t>(*s))) ++s;
  bool neg = false;
  if (*s == Ch('+') || *s == Ch('-')) neg = *s++ == Ch('-');
  unsigned long long mag = 0;
  // The largest magnitude allowed for this sign. Negating lo + 1 and adding 1 afterwards avoids
  // the overflow of -lo: for INT32_MIN it gives 2147483648.
  const unsigned long long limit =
      neg ? static_cast<unsigned long long>(-(lo + 1)) + 1 : static_cast<unsigned long long>(hi);
  bool over = false;
  for (; *s >= Ch('0') && *s <= Ch('9'); ++s) {
    unsigned d = static_cast<unsigned>(*s - Ch('0'));
    // Tests before multiplying, so mag never passes limit. With limit 2147483647 and mag
    // 214748364, a digit 7 still fits, but for 8 the right side is 214748363 and the number is
    // over.
    if (over || mag > (limit - d) / 10) {
      over = true;
      continue;
    }
    mag = mag * 10 + d;
  }
  if (over) return neg ? lo : hi;
  // The subtraction is done unsigned, so that the magnitude of the lowest value, which has no
  // positive signed form, also comes out right.
  return neg ? static_cast<long long>(0 - mag) : static_cast<long long>(mag);
}

// Shared end of the integer-to-text functions, for both character types. The buffer's size is
// unknown here: the caller must leave room for the digits, a sign and the terminator, which is 65
// characters for a 64-bit value in radix 2.
template <class Ch>
Ch* toText(unsigned long long mag, bool negative, Ch* buffer, int radix) {
  if (!buffer) return nullptr;
  // A radix outside 2 to 36 gives an empty string, since the digits run from 0 to 9 and a to z.
  if (radix < 2 || radix > 36) {
    buffer[0] = Ch(0);
    return buffer;
  }
  Ch tmp[72];
  int n = 0;
  // Digits come out lowest first into tmp and are copied back in reverse. The body runs at least
  // once, so 0 prints as "0".
  do {
    int d = static_cast<int>(mag % static_cast<unsigned>(radix));
    tmp[n++] = static_cast<Ch>(d < 10 ? '0' + d : 'a' + d - 10);
    mag /= static_cast<unsigned>(radix);
  } while (mag);
  Ch* p = buffer;
  if (negative) *p++ = Ch('-');
  while (n) *p++ = tmp[--n];
  *p = Ch(0);
  return buffer;
}

// Signed values print a minus sign only in radix 10; other radixes show the bits.
template <class Ch, class S, class U>
Ch* signedToText(S value, Ch* buffer, int radix) {
  // Negated in the unsigned type U, because the lowest value of S has no positive counterpart in
  // S.
  if (radix == 10 && value < 0)
    return toText(static_cast<unsigned long long>(0 - static_cast<U>(value)), true, buffer, radix);
  // Going through U first keeps the width of the type: an int of -1 in radix 16 is "ffffffff" and
  // not sixteen digits.
  return toText(static_cast<unsigned long long>(static_cast<U>(value)), false, buffer, radix);
}

// Created on first use and kept for the life of the process. _wtof parses with it so that the
// decimal point stays '.' whatever setlocale has chosen.
locale_t cLocale() {
  static locale_t loc = ::newlocale(LC_ALL_MASK, "C", nullptr);
  return loc;
}

}  // namespace

int _wtoi(const wchar_t* text) {
  return static_cast<int>(parseInteger(text, INT32_MIN, INT32_MAX));
}
// Saturates at the 32-bit limits even where long is wider: "3000000000" gives 2147483647.
long _wtol(const wchar_t* text) {
  return static_cast<long>(parseInteger(text, INT32_MIN, INT32_MAX));
}
long long _wtoi64(const wchar_t* text) { return parseInteger(text, INT64_MIN, INT64_MAX); }
long long _atoi64(const char* text) { return parseInteger(text, INT64_MIN, INT64_MAX); }

// Copies the accepted part of the text into num and has strtod_l convert that. Forms that strtod
// would take by itself, such as hexadecimal, "inf" and "nan", are thus kept out: "0x10" gives 0.
double _wtof(const wchar_t* text) {
  if (!text) return 0.0;
  const wchar_t* s = text;
  while (isSpace(*s)) ++s;
  // Only the decimal form: [sign] digits [. digits] [e [sign] digits].
  std::string num;
  if (*s == L'+' || *s == L'-') num.push_back(static_cast<char>(*s++));
  bool digits = false;
  for (; *s >= L'0' && *s <= L'9'; ++s) num.push_back(static_cast<char>(*s)), digits = true;
  if (*s == L'.') {
    num.push_back('.');
    for (++s; *s >= L'0' && *s <= L'9'; ++s) num.push_back(static_cast<char>(*s)), digits = true;
  }
  // A sign or a point without any digit is not a number.
  if (!digits) return 0.0;
  if (*s == L'e' || *s == L'E') {
    const wchar_t* e = s + 1;
    std::string exp = "e";
    if (*e == L'+' || *e == L'-') exp.push_back(static_cast<char>(*e++));
    // The exponent is added only if it has a digit, so "2e+" reads as 2.
    if (*e >= L'0' && *e <= L'9') {
      for (; *e >= L'0' && *e <= L'9'; ++e) exp.push_back(static_cast<char>(*e));
      num += exp;
    }
  }
  return ::strtod_l(num.c_str(), nullptr, cLocale());
}

wchar_t* _itow(int value, wchar_t* buffer, int radix) {
  return signedToText<wchar_t, int, unsigned>(value, buffer, radix);
}
// The value is narrowed first, so the text does not depend on how wide long is on this platform.
wchar_t* _ltow(long value, wchar_t* buffer, int radix) {
  return signedToText<wchar_t, Adesk::Int32, Adesk::UInt32>(static_cast<Adesk::Int32>(value),
                                                            buffer, radix);
}
wchar_t* _ultow(unsigned long value, wchar_t* buffer, int radix) {
  return toText(static_cast<Adesk::UInt32>(value), false, buffer, radix);
}
wchar_t* _i64tow(long long value, wchar_t* buffer, int radix) {
  return signedToText<wchar_t, long long, unsigned long long>(value, buffer, radix);
}
wchar_t* _ui64tow(unsigned long long value, wchar_t* buffer, int radix) {
  return toText(value, false, buffer, radix);
}
char* _itoa(int value, char* buffer, int radix) {
  return signedToText<char, int, unsigned>(value, buffer, radix);
}
char* _ltoa(long value, char* buffer, int radix) {
  return signedToText<char, Adesk::Int32, Adesk::UInt32>(static_cast<Adesk::Int32>(value), buffer,
                                                         radix);
}
char* _ultoa(unsigned long value, char* buffer, int radix) {
  return toText(static_cast<Adesk::UInt32>(value), false, buffer, radix);
}
char* _i64toa(long long value, char* buffer, int radix) {
  return signedToText<char, long long, unsigned long long>(value, buffer, radix);
}

namespace kvwin {

// Formats with at most the given number of significant digits and always leaves a decimal point in
// finite values: 1234.5 with 6 digits is "1234.5", 1500 is "1500." and 0.05 is "5.e-002".
std::string gcvt(double value, int digits) {
  if (digits < 1) digits = 1;
  // This limit also keeps the printed form within the 160 characters of buf.
  if (digits > 100) digits = 100;
  if (!std::isfinite(value)) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
  }
  if (value == 0.0) return std::signbit(value) ? "-0." : "0.";
  // The digits rounded from the exact binary value, and the power of ten of the first.
  char buf[160];
  // Taking the exponent after rounding matters: 999.96 with 4 digits prints as 1.000e+03, so its
  // exponent is 3 and not 2, and the result is "1000.".
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
  std::string s = buf;
  std::string sign;
  if (s[0] == '-') sign = "-", s.erase(0, 1);
  std::size_t e = s.find('e');
  int exponent = std::atoi(s.c_str() + e + 1);
  std::string mant;
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') mant.push_back(s[i]);
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();

  std::string out = sign;
  // Plain notation serves from 0.1 up to as many integer digits as were asked for; outside that
  // range the exponent form is used.
  if (exponent >= -1 && exponent < digits) {
    if (exponent == -1) {
      out += "0." + mant;
    } else {
      auto intDigits = static_cast<std::size_t>(exponent) + 1;
      // Puts back zeros that were stripped but belong to the integer part: "15" with exponent 3
      // becomes "1500".
      if (mant.size() < intDigits) mant.append(intDigits - mant.size(), '0');
      out += mant.substr(0, intDigits) + "." + mant.substr(intDigits);
    }
    return out;
  }
  out += mant.substr(0, 1) + "." + mant.substr(1);
  char ex[16];
  // The exponent has a sign and at least three digits.
  std::snprintf(ex, sizeof ex, "e%c%03d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  return out + ex;
}

std::wstring gcvtW(double value, int digits) { return fromCp1252(gcvt(value, digits)); }

// Returns a pointer into text at the first match, or null. An empty pattern matches at once, even
// in an empty text.
const wchar_t* wcsistr(const wchar_t* text, const wchar_t* pattern) {
  if (!text || !pattern) return nullptr;
  std::size_t n = std::wcslen(pattern);
  for (const wchar_t* t = text;; ++t) {
    std::size_t i = 0;
    while (i < n && t[i] && foldUpper(t[i]) == foldUpper(pattern[i])) ++i;
    // Tested before the end of the text, otherwise an empty pattern would not be found in an empty
    // text.
    if (i == n) return t;
    if (!*t) return nullptr;
  }
}

// The place to continue from is kept per thread, so a thread can split only one text at a time
// with this form. Nested splitting needs the form with a context.
wchar_t* wcstok(wchar_t* text, const wchar_t* delimiters) {
  static thread_local wchar_t* next = nullptr;
  return wcstok(text, delimiters, &next);
}

// Cuts the text in place by writing terminators over delimiters, so it must be writable and
// outlive the tokens. A null text continues from the context.
wchar_t* wcstok(wchar_t* text, const wchar_t* delimiters, wchar_t** context) {
  if (!delimiters || !context) return nullptr;
  wchar_t* s = text ? text : *context;
  if (!s) return nullptr;
  // Skips a whole run of delimiters, so empty fields are not reported: "a,,b" split at "," gives
  // "a" and "b".
  s += std::wcsspn(s, delimiters);
  if (!*s) {
    *context = s;
    return nullptr;
  }
  wchar_t* end = s + std::wcscspn(s, delimiters);
  // At the end of the text the context stays on the terminator, and the next call then returns
  // null.
  if (*end) *end++ = L'\0';
  *context = end;
  return s;
}

}  // namespace kvwin

char* _gcvt(double value, int digits, char* buffer) {
  if (!buffer) return nullptr;
  std::string s = kvwin::gcvt(value, digits);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return buffer;
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) {
  if (!a || !b) return _NLSCMPERROR;
  return kvwin::compareNoCase(a, b);
}

int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count) {
  if (!a || !b) return _NLSCMPERROR;
  // The length is cut at count or at the terminator, whichever comes first. A count of 0 therefore
  // compares equal.
  return kvwin::compareNoCase(std::wstring_view(a, ::wcsnlen(a, count)),
                              std::wstring_view(b, ::wcsnlen(b, count)));
}

// Bytes are read as Windows-1252, so accented letters can be matched without regard to case too.
int _stricmp(const char* a, const char* b) {
  if (!a || !b) return _NLSCMPERROR;
  return kvwin::compareNoCase(kvwin::fromCp1252(a), kvwin::fromCp1252(b));
}

int _strnicmp(const char* a, const char* b, std::size_t count) {
  if (!a || !b) return _NLSCMPERROR;
  return kvwin::compareNoCase(kvwin::fromCp1252(std::string_view(a, ::strnlen(a, count))),
                              kvwin::fromCp1252(std::string_view(b, ::strnlen(b, count))));
}

wchar_t* _wcsupr(wchar_t* text) {
  if (text)
    for (wchar_t* p = text; *p; ++p) *p = kvwin::foldUpper(*p);
  return text;
}

wchar_t* _wcslwr(wchar_t* text) {
  if (text)
    for (wchar_t* p = text; *p; ++p) *p = kvwin::foldLower(*p);
  return text;
}

namespace {
// Folds in place through the wide form. A byte stays as it is when its folded character has no
// Windows-1252 byte, so the length does not change.
template <wchar_t (*Fold)(wchar_t)>
char* foldNarrow(char* text) {
  if (!text) return text;
  for (char* p = text; *p; ++p) {
    int b = kvwin::charToCp1252(Fold(kvwin::charFromCp1252(static_cast<unsigned char>(*p))));
    if (b >= 0) *p = static_cast<char>(b);
  }
  return text;
}
}  // namespace

char* _strupr(char* text) { return foldNarrow<kvwin::foldUpper>(text); }
char* _strlwr(char* text) { return foldNarrow<kvwin::foldLower>(text); }

// The copy comes from malloc and belongs to the caller, who releases it with free.
wchar_t* _wcsdup(const wchar_t* text) {
  if (!text) return nullptr;
  std::size_t n = std::wcslen(text) + 1;
  auto* p = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (p) std::wmemcpy(p, text, n);
  return p;
}

char* _strdup(const char* text) {
  if (!text) return nullptr;
  std::size_t n = std::strlen(text) + 1;
  auto* p = static_cast<char*>(std::malloc(n));
  if (p) std::memcpy(p, text, n);
  return p;
}

wchar_t* wcstok_s(wchar_t* text, const wchar_t* delimiters, wchar_t** context) {
  return kvwin::wcstok(text, delimiters, context);
}
