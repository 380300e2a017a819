// The formatter of the printf family with the Windows conversions, and every function
// of the family built on it.
#define KVWIN_NO_CRT_MACROS
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "core/Adesk.h"
#include "win/Codepage.h"
#include "win/Crt.h"
#include "StreamIo.h"

namespace kvwin {
namespace {

// One parsed conversion, filled from left to right by formatInto and then read by the padding and
// text helpers. A precision of -1 means none was written, which differs from 0: "%f" takes the
// default of six decimals, "%.0f" takes none.
struct Spec {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  int width = 0;
  int precision = -1;
  // Ptr covers the bare I, z, t and j modifiers, read at pointer width. I32 has no case of its own
  // in the integer conversions and takes the plain int branch.
  enum Length { None, HH, H, L, LL, LD, I32, I64, Ptr } length = None;
  bool wideFlag = false;  // 'w' modifier
  wchar_t conv = 0;
};

// Pads with spaces up to the width and never cuts: a body as long as the width or longer goes out
// whole. With width 5, "ab" gets three spaces, after it when left is set and before it otherwise.
void pad(std::wstring& out, const std::wstring& body, const Spec& s) {
  int fill = s.width - static_cast<int>(body.size());
  if (fill <= 0) {
    out += body;
  } else if (s.left) {
    out += body;
    out.append(static_cast<std::size_t>(fill), L' ');
  } else {
    out.append(static_cast<std::size_t>(fill), L' ');
    out += body;
  }
}

// Zero padding goes after a sign and a 0x prefix.
void padNumber(std::wstring& out, const std::wstring& body, const Spec& s, bool zeroAllowed) {
  // The sign and prefix are already part of body, so they count against the width. "%08d" of -42
  // has the body "-42", a fill of 5 and at = 1, which gives "-0000042"; "%#08x" of 255 gives
  // "0x0000ff".
  int fill = s.width - static_cast<int>(body.size());
  // Left alignment beats the zero flag. Callers clear zeroAllowed for integers with a precision
  // and for infinities and NaN, and those are padded with spaces.
  if (fill <= 0 || s.left || !s.zero || !zeroAllowed) {
    pad(out, body, s);
    return;
  }
  std::size_t at = 0;
  if (at < body.size() && (body[at] == L'-' || body[at] == L'+' || body[at] == L' ')) ++at;
  if (at + 1 < body.size() && body[at] == L'0' && (body[at + 1] == L'x' || body[at + 1] == L'X'))
    at += 2;
  out.append(body, 0, at);
  out.append(static_cast<std::size_t>(fill), L'0');
  out.append(body, at, std::wstring::npos);
}

// Rebuilds the conversion as a narrow spec for the C library's snprintf. Callers here leave the
// width out because padNumber applies it afterwards, once the exponent has its final length;
// applying it in both places would pad before the text is complete.
std::string cSpec(const Spec& s, bool withWidth, bool withPrecision, const char* length,
                  char conv) {
  std::string f = "%";
  if (s.left) f += '-';
  if (s.plus) f += '+';
  if (s.space) f += ' ';
  if (s.alt) f += '#';
  if (s.zero) f += '0';
  if (withWidth && s.width > 0) f += std::to_string(s.width);
  // A precision of -1 is left out of the spec, so the library's own default applies.
  if (withPrecision && s.precision >= 0) f += "." + std::to_string(s.precision);
  f += length;
  f += conv;
  return f;
}

// Going through unsigned char keeps a byte of 0x80 or more from turning into a negative value when
// it is widened.
std::wstring widenAscii(const char* s) {
  std::wstring w;
  for (; *s; ++s) w.push_back(static_cast<unsigned char>(*s));
  return w;
}

// The value's type must match the length in spec, as snprintf can't check it: the callers pair
// "ll" with the long long types and an empty length with double.
template <class T>
std::wstring cFormat(const std::string& spec, T value) {
  char buf[512];
  // snprintf returns the full length even when it cuts the text, so one failed try is enough to
  // size the second. "%.600f" of 1.0 needs 602 characters, more than buf holds, and is formatted
  // again into 603 bytes, terminator included.
  int n = std::snprintf(buf, sizeof buf, spec.c_str(), value);
  // A failed conversion becomes an empty body, so at most its padding reaches the output.
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof buf) return widenAscii(buf);
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  big.resize(static_cast<std::size_t>(n));
  return widenAscii(big.c_str());
}

// The Windows run time writes at least three exponent digits.
void widenExponent(std::wstring& s) {
  // "1.5e+05" has its e at index 3 and two digits after the sign, so one zero goes in at index 5
  // and gives "1.5e+005". Three digits or more are left alone, and "inf" and "nan" have no e to
  // find.
  std::size_t e = s.find_first_of(L"eE");
  if (e == std::wstring::npos || e + 1 >= s.size() || (s[e + 1] != L'+' && s[e + 1] != L'-'))
    return;
  std::size_t digits = s.size() - (e + 2);
  if (digits < 3) s.insert(e + 2, 3 - digits, L'0');
}

// The precision cuts first and the width pads what is left: "%6.3s" of "abcdef" gives three spaces
// and "abc". The "(null)" text takes the same path, so "%.3s" of a null pointer gives "(nu".
void appendText(std::wstring& out, const std::wstring& text, const Spec& s) {
  if (s.precision >= 0 && text.size() > static_cast<std::size_t>(s.precision))
    pad(out, text.substr(0, static_cast<std::size_t>(s.precision)), s);
  else
    pad(out, text, s);
}

// narrowFormat: the format came as 1252 bytes, so %s and %c are narrow and %S, %C wide.
void formatInto(std::wstring& out, const wchar_t* f, bool narrowFormat, va_list ap) {
  // Arguments come off ap strictly in format order, a '*' width first, then a '*' precision, then
  // the value. Each branch must read exactly the type the caller passed, or every later conversion
  // reads the wrong argument.
  while (*f) {
    if (*f != L'%') {
      out.push_back(*f++);
      continue;
    }
    ++f;
    // A plain "%%" ends here and takes no argument. "%5%" goes through the parser instead and
    // reaches the default case, which prints the percent sign without padding.
    if (*f == L'%') {
      out.push_back(*f++);
      continue;
    }
    Spec s;
    // Flags may come in any order and may repeat. A leading 0 is taken here as a flag, so the
    // width digits that follow start at 1 or higher.
    for (;; ++f) {
      if (*f == L'-')
        s.left = true;
      else if (*f == L'+')
        s.plus = true;
      else if (*f == L' ')
        s.space = true;
      else if (*f == L'#')
        s.alt = true;
      else if (*f == L'0')
        s.zero = true;
      else
        break;
    }
    if (*f == L'*') {
      s.width = va_arg(ap, int);
      // A negative width from the argument list means left alignment with its absolute value.
      // INT32_MIN has no positive counterpart in an int, so it becomes 0, no width at all.
      if (s.width < 0) {
        s.left = true;
        s.width = s.width == INT32_MIN ? 0 : -s.width;
      }
      ++f;
    } else {
      while (*f >= L'0' && *f <= L'9') s.width = s.width * 10 + (*f++ - L'0');
    }
    if (*f == L'.') {
      ++f;
      // A dot with no digits after it means precision 0, not a missing one.
      s.precision = 0;
      if (*f == L'*') {
        s.precision = va_arg(ap, int);
        // A negative precision from the argument list counts as none given, which is what -1
        // stands for in Spec.
        if (s.precision < 0) s.precision = -1;
        ++f;
      } else {
        while (*f >= L'0' && *f <= L'9') s.precision = s.precision * 10 + (*f++ - L'0');
      }
    }
    // Length modifiers, the Windows ones included.
    if (f[0] == L'I' && f[1] == L'6' && f[2] == L'4') {
      s.length = Spec::I64, f += 3;
    } else if (f[0] == L'I' && f[1] == L'3' && f[2] == L'2') {
      s.length = Spec::I32, f += 3;
    } else if (*f == L'I' || *f == L'z' || *f == L't' || *f == L'j') {
      s.length = Spec::Ptr, ++f;
    } else if (f[0] == L'h' && f[1] == L'h') {
      s.length = Spec::HH, f += 2;
    } else if (*f == L'h') {
      s.length = Spec::H, ++f;
    } else if (f[0] == L'l' && f[1] == L'l') {
      s.length = Spec::LL, f += 2;
    } else if (*f == L'l') {
      s.length = Spec::L, ++f;
    } else if (*f == L'L') {
      s.length = Spec::LD, ++f;
    } else if (*f == L'q') {
      s.length = Spec::LL, ++f;
    } else if (*f == L'w') {
      s.wideFlag = true, ++f;
    }
    s.conv = *f;
    // The format ended inside a conversion. Nothing is printed for it, so "abc%5" gives "abc", and
    // f is not moved past the terminator.
    if (!s.conv) break;
    ++f;
    switch (s.conv) {
      case L'd':
      case L'i': {
        long long v;
        switch (s.length) {
          case Spec::HH:
            // A char or short arrives promoted to int, and the cast takes it back to its own
            // width: "%hhd" of 300 prints 44.
            v = static_cast<signed char>(va_arg(ap, int));
            break;
          case Spec::H:
            v = static_cast<short>(va_arg(ap, int));
            break;
          case Spec::L:
            // The argument must be read as the host's own long, since that is what the caller
            // passed; only then is it cut to 32 bits.
            v = static_cast<Adesk::Int32>(va_arg(ap, long));
            break;  // long is 32-bit there
          case Spec::LL:
          case Spec::I64:
            v = va_arg(ap, long long);
            break;
          case Spec::Ptr:
            v = static_cast<long long>(va_arg(ap, std::intptr_t));
            break;
          default:
            v = va_arg(ap, int);
            break;
        }
        // v is already widened, so one "ll" spec serves every length. A given precision turns zero
        // padding off: "%08.3d" of 5 gives five spaces and "005".
        padNumber(out, cFormat(cSpec(s, false, true, "ll", 'd'), v), s, s.precision < 0);
        break;
      }
      case L'o':
      case L'u':
      case L'x':
      case L'X': {
        unsigned long long v;
        switch (s.length) {
          case Spec::HH:
            // The unsigned casts drop the upper bits before widening, so "%hhx" of 0x1FF prints
            // "ff".
            v = static_cast<unsigned char>(va_arg(ap, unsigned int));
            break;
          case Spec::H:
            v = static_cast<unsigned short>(va_arg(ap, unsigned int));
            break;
          case Spec::L:
            v = static_cast<Adesk::UInt32>(va_arg(ap, unsigned long));
            break;
          case Spec::LL:
          case Spec::I64:
            v = va_arg(ap, unsigned long long);
            break;
          case Spec::Ptr:
            v = static_cast<unsigned long long>(va_arg(ap, std::uintptr_t));
            break;
          default:
            v = va_arg(ap, unsigned int);
            break;
        }
        padNumber(out, cFormat(cSpec(s, false, true, "ll", static_cast<char>(s.conv)), v), s,
                  s.precision < 0);
        break;
      }
      case L'e':
      case L'E':
      case L'f':
      case L'F':
      case L'g':
      case L'G':
      case L'a':
      case L'A': {
        // A long double has to be taken off the list at its own size, even though it is then
        // formatted with the precision of a double.
        double v = s.length == Spec::LD ? static_cast<double>(va_arg(ap, long double))
                                        : va_arg(ap, double);
        std::wstring body = cFormat(cSpec(s, false, true, "", static_cast<char>(s.conv)), v);
        // Hexadecimal floats are left out because e can be one of their digits, and their exponent
        // is marked by p.
        if (s.conv != L'a' && s.conv != L'A') widenExponent(body);
        // Infinities and NaN have no digits to extend, so "%08f" of infinity is padded with
        // spaces.
        padNumber(out, body, s, std::isfinite(v));
        break;
      }
      case L'c':
      case L'C': {
        int v = va_arg(ap, int);
        // %c follows the format's own width; %C, %hc and %lc/%wc say which it is.
        bool narrowArg = s.conv == L'c' ? narrowFormat : !narrowFormat;
        // A modifier overrides what the letter and the format imply. The wide test comes last, so
        // l or w settles it.
        if (s.length == Spec::H) narrowArg = true;
        if (s.length == Spec::L || s.wideFlag) narrowArg = false;
        wchar_t ch =
            narrowArg ? charFromCp1252(static_cast<unsigned char>(v)) : static_cast<wchar_t>(v);
        // The precision plays no part for a character. A zero character is appended too, so the
        // result may hold embedded zeros and its length must come from size().
        pad(out, std::wstring(1, ch), s);
        break;
      }
      case L's':
      case L'S': {
        bool narrowArg = s.conv == L's' ? narrowFormat : !narrowFormat;
        if (s.length == Spec::H) narrowArg = true;
        if (s.length == Spec::L || s.wideFlag) narrowArg = false;
        if (narrowArg) {
          const char* p = va_arg(ap, const char*);
          if (!p) {
            appendText(out, L"(null)", s);
          } else {
            // With a precision the argument need not be terminated, as long as that many
            // characters can be read. strnlen stops at the limit, where strlen would run on past
            // it.
            std::size_t n = s.precision >= 0 ? ::strnlen(p, static_cast<std::size_t>(s.precision))
                                             : std::strlen(p);
            appendText(out, fromCp1252(std::string_view(p, n)), s);
          }
        } else {
          const wchar_t* p = va_arg(ap, const wchar_t*);
          if (!p) {
            appendText(out, L"(null)", s);
          } else {
            std::size_t n = s.precision >= 0 ? ::wcsnlen(p, static_cast<std::size_t>(s.precision))
                                             : std::wcslen(p);
            appendText(out, std::wstring(p, n), s);
          }
        }
        break;
      }
      case L'p': {
        auto v = reinterpret_cast<std::uintptr_t>(va_arg(ap, void*));
        // Pointers print as sixteen upper-case hex digits without a prefix: 255 gives
        // "00000000000000FF". A wider field is filled with spaces, whatever the zero flag says.
        pad(out, cFormat("%016llX", static_cast<unsigned long long>(v)), s);
        break;
      }
      // The pointer is still taken off the list, so the conversions after it read their own
      // arguments.
      case L'n':
        // Writing through the argument is refused, as the secure run time does.
        (void)va_arg(ap, void*);
        break;
      // No argument is consumed here, since its type can't be known.
      default:
        // An unknown conversion prints its character.
        out.push_back(s.conv);
        break;
    }
  }
}

// Copies text into buffer (count characters at most, terminator included when it fits).
int copyOut(wchar_t* buffer, std::size_t count, const std::wstring& text) {
  // Strictly less, because the terminator needs a place too. With count 5, "abcd" fits and returns
  // 4, while "abcde" leaves "abcd" in the buffer and returns -1.
  if (text.size() < count) {
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
  }
  if (count > 0) {
    std::wmemcpy(buffer, text.c_str(), count - 1);
    buffer[count - 1] = L'\0';
  }
  return -1;
}

// The narrow twin of the function above; vsnprintf uses it only for the copy and ignores its
// result.
int copyOut(char* buffer, std::size_t count, const std::string& text) {
  if (text.size() < count) {
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
  }
  if (count > 0) {
    std::memcpy(buffer, text.c_str(), count - 1);
    buffer[count - 1] = '\0';
  }
  return -1;
}

// The _snprintf contract: no terminator when the text fills the buffer, -1 when it is cut.
template <class Ch, class Str>
int copyNoTerminator(Ch* buffer, std::size_t count, const Str& text) {
  // With count 4, "abc" is terminated and returns 3, "abcd" fills the buffer without a terminator
  // and returns 4, and "abcde" stores "abcd" and returns -1. With count 0 any text that isn't
  // empty returns -1, not its length.
  std::size_t n = text.size() < count ? text.size() : count;
  std::memcpy(buffer, text.data(), n * sizeof(Ch));
  if (text.size() < count) buffer[text.size()] = Ch(0);
  return text.size() <= count ? static_cast<int>(text.size()) : -1;
}

}  // namespace

std::wstring vformatW(const wchar_t* format, va_list args) {
  std::wstring out;
  if (!format) return out;
  va_list ap;
  // Formatting runs on a copy, so the caller's list stays where it was and can be used again.
  va_copy(ap, args);
  formatInto(out, format, false, ap);
  va_end(ap);
  return out;
}

std::wstring formatW(const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::wstring s = vformatW(format, ap);
  va_end(ap);
  return s;
}

// The narrow format is widened and run through the same formatter as the wide one. Passing true
// for narrowFormat keeps %s and %c reading narrow arguments, and the finished text goes back to
// 1252 bytes at the end.
std::string vformatA(const char* format, va_list args) {
  if (!format) return {};
  std::wstring out;
  std::wstring wfmt = fromCp1252(format);
  va_list ap;
  va_copy(ap, args);
  formatInto(out, wfmt.c_str(), true, ap);
  va_end(ap);
  return toCp1252(out);
}

std::string formatA(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string s = vformatA(format, ap);
  va_end(ap);
  return s;
}

// ---- wide ----
int vswprintf(wchar_t* buffer, const wchar_t* format, va_list args) {
  // No size is passed in, so the caller must supply room for the whole text and its terminator.
  if (!buffer || !format) return -1;
  std::wstring s = vformatW(format, args);
  std::wmemcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<int>(s.size());
}

// Text that doesn't fit is cut and terminated, and the result is -1 rather than the length needed.
int vswprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args) {
  if (!buffer || !format || count == 0) return -1;
  return copyOut(buffer, count, vformatW(format, args));
}

int swprintf(wchar_t* buffer, const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = vswprintf(buffer, format, ap);
  va_end(ap);
  return n;
}

int swprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = vswprintf(buffer, count, format, ap);
  va_end(ap);
  return n;
}

int vfwprintf(FILE* file, const wchar_t* format, va_list args) {
  if (!file || !format) return -1;
  std::wstring s = vformatW(format, args);
  bool lossy = false;
  if (!detail::writeWide(file, s, &lossy)) return -1;
  // A write that succeeds but is reported as lossy also returns -1, so -1 doesn't mean that
  // nothing was written.
  return lossy ? -1 : static_cast<int>(s.size());
}

int fwprintf(FILE* file, const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  // FILE is a global type, so an unqualified call could also bring in the C library's function of
  // the same name.
  int n = kvwin::vfwprintf(file, format, ap);
  va_end(ap);
  return n;
}

int vwprintf(const wchar_t* format, va_list args) { return kvwin::vfwprintf(stdout, format, args); }

int wprintf(const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = kvwin::vfwprintf(stdout, format, ap);
  va_end(ap);
  return n;
}

// ---- narrow ----
int vsprintf(char* buffer, const char* format, va_list args) {
  if (!buffer || !format) return -1;
  std::string s = vformatA(format, args);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<int>(s.size());
}

int sprintf(char* buffer, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = vsprintf(buffer, format, ap);
  va_end(ap);
  return n;
}

// Returns the full length even when the text is cut, unlike the wide counted version. A null
// buffer with count 0 is therefore a way to measure.
int vsnprintf(char* buffer, std::size_t count, const char* format, va_list args) {
  if (!format || (!buffer && count > 0)) return -1;
  std::string s = vformatA(format, args);
  if (count > 0) copyOut(buffer, count, s);
  return static_cast<int>(s.size());
}

int snprintf(char* buffer, std::size_t count, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = vsnprintf(buffer, count, format, ap);
  va_end(ap);
  return n;
}

int vfprintf(FILE* file, const char* format, va_list args) {
  if (!file || !format) return -1;
  std::string s = vformatA(format, args);
  // The size is passed on explicitly, so zero characters printed by %c are written as well.
  if (!detail::writeBytes(file, s.data(), s.size())) return -1;
  return static_cast<int>(s.size());
}

int fprintf(FILE* file, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = kvwin::vfprintf(file, format, ap);
  va_end(ap);
  return n;
}

int vprintf(const char* format, va_list args) { return kvwin::vfprintf(stdout, format, args); }

int printf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = kvwin::vfprintf(stdout, format, ap);
  va_end(ap);
  return n;
}

}  // namespace kvwin

// ---- the Windows-only names ----
int _vswprintf(wchar_t* buffer, const wchar_t* format, va_list args) {
  return kvwin::vswprintf(buffer, format, args);
}

int _swprintf(wchar_t* buffer, const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = kvwin::vswprintf(buffer, format, ap);
  va_end(ap);
  return n;
}

int _vsnwprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args) {
  // A null buffer is accepted only together with count 0.
  if (!format || (!buffer && count > 0)) return -1;
  return kvwin::copyNoTerminator(buffer, count, kvwin::vformatW(format, args));
}

int _snwprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = _vsnwprintf(buffer, count, format, ap);
  va_end(ap);
  return n;
}

int vswprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args) {
  if (!buffer || count == 0) return -1;
  if (!format) {
    buffer[0] = L'\0';
    return -1;
  }
  std::wstring s = kvwin::vformatW(format, args);
  // Text that doesn't fit leaves an empty string, not a cut one: with count 4, "abcd" would need 5
  // places, so the buffer becomes "" and the result is -1.
  if (s.size() >= count) {
    buffer[0] = L'\0';
    return -1;
  }
  std::wmemcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<int>(s.size());
}

int swprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = vswprintf_s(buffer, count, format, ap);
  va_end(ap);
  return n;
}

// Formats only to count. The result leaves out the terminator, so a buffer for the text needs one
// more character.
int _scwprintf(const wchar_t* format, ...) {
  if (!format) return -1;
  va_list ap;
  va_start(ap, format);
  std::wstring s = kvwin::vformatW(format, ap);
  va_end(ap);
  return static_cast<int>(s.size());
}

int _vsnprintf(char* buffer, std::size_t count, const char* format, va_list args) {
  if (!format || (!buffer && count > 0)) return -1;
  return kvwin::copyNoTerminator(buffer, count, kvwin::vformatA(format, args));
}

int _snprintf(char* buffer, std::size_t count, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = _vsnprintf(buffer, count, format, ap);
  va_end(ap);
  return n;
}

// Follows the same rule as vswprintf_s: the buffer gets the whole text or, when that or the format
// is missing, an empty string.
int vsprintf_s(char* buffer, std::size_t count, const char* format, va_list args) {
  if (!buffer || count == 0) return -1;
  if (!format) {
    buffer[0] = '\0';
    return -1;
  }
  std::string s = kvwin::vformatA(format, args);
  if (s.size() >= count) {
    buffer[0] = '\0';
    return -1;
  }
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<int>(s.size());
}

int sprintf_s(char* buffer, std::size_t count, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = vsprintf_s(buffer, count, format, ap);
  va_end(ap);
  return n;
}
