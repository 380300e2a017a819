#pragma once
// The C run-time library with the behaviour of the Windows one the suite was written for:
// number conversions, case-blind text functions by the 1252 letters, formatted output with
// its conversions (%s follows the format's width, %S the other one; three exponent digits;
// 32-bit %ld), and files with text mode (CR LF on disk, '\n' in memory) and 1252 wide I/O.
//
// Functions that exist only on Windows (_wtoi, _wfopen ...) are plain functions. The ones
// whose names glibc also has (swprintf, fopen, fgets ...) are function-like macros onto
// kvwin:: below, so every standard header is included first: a later include of one of
// them is a no-op. Do not qualify those names (std::fopen) where this header is included.
// On streams these functions did not open (stdout, stderr ...) narrow I/O passes bytes
// through untouched and wide I/O is UTF-8, as a console shows it.

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <ios>
#include <iostream>
#include <istream>
#include <iterator>
#include <limits>
#include <list>
#include <locale>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <shared_mutex>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>
#include <ext/stdio_filebuf.h>
#include <ext/stdio_sync_filebuf.h>

#include "win/WinTypes.h"

#define _NLSCMPERROR 2147483647
#define _TRUNCATE (static_cast<std::size_t>(-1))
#ifndef _countof
#define _countof(array) (sizeof(array) / sizeof((array)[0]))
#endif

// ---- Numbers <-> text -----------------------------------------------------------------
// Prefix parse after leading white space; 0 when there is no number. _wtoi and _wtol give
// 32-bit values (saturated), _wtoi64 and _atoi64 64-bit ones.
KVWIN_API int _wtoi(const wchar_t* text);
KVWIN_API long _wtol(const wchar_t* text);
KVWIN_API long long _wtoi64(const wchar_t* text);
KVWIN_API long long _atoi64(const char* text);
KVWIN_API double _wtof(const wchar_t* text);

// Radix 2-36; a minus sign only in radix 10. long is 32-bit here, as on the original
// platform. A bad radix gives an empty text.
KVWIN_API wchar_t* _itow(int value, wchar_t* buffer, int radix);
KVWIN_API wchar_t* _ltow(long value, wchar_t* buffer, int radix);
KVWIN_API wchar_t* _ultow(unsigned long value, wchar_t* buffer, int radix);
KVWIN_API wchar_t* _i64tow(long long value, wchar_t* buffer, int radix);
KVWIN_API wchar_t* _ui64tow(unsigned long long value, wchar_t* buffer, int radix);
KVWIN_API char* _itoa(int value, char* buffer, int radix);
KVWIN_API char* _ltoa(long value, char* buffer, int radix);
KVWIN_API char* _ultoa(unsigned long value, char* buffer, int radix);
KVWIN_API char* _i64toa(long long value, char* buffer, int radix);

// digits significant digits; fixed notation when the power of ten of the first digit lies in
// [-1, digits-1], else "d.ddde+NNN"; trailing zeros dropped, the point always kept ("200.").
KVWIN_API char* _gcvt(double value, int digits, char* buffer);

// ---- Case-blind text (1252 letters, any locale) --------------------------------------
KVWIN_API int _wcsicmp(const wchar_t* a, const wchar_t* b);
KVWIN_API int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count);
KVWIN_API int _stricmp(const char* a, const char* b);
KVWIN_API int _strnicmp(const char* a, const char* b, std::size_t count);
KVWIN_API wchar_t* _wcsupr(wchar_t* text);
KVWIN_API wchar_t* _wcslwr(wchar_t* text);
KVWIN_API char* _strupr(char* text);
KVWIN_API char* _strlwr(char* text);
// Copies with malloc (free them with free); null for null.
KVWIN_API wchar_t* _wcsdup(const wchar_t* text);
KVWIN_API char* _strdup(const char* text);
// The three-argument form with an explicit context.
KVWIN_API wchar_t* wcstok_s(wchar_t* text, const wchar_t* delimiters, wchar_t** context);

// ---- Formatted output (Windows-only names) --------------------------------------------
// _snwprintf/_snprintf: at most count characters; no terminator when the text fills the
// buffer exactly, and -1 when it does not fit. The _s forms: -1 and an empty buffer when
// the text does not fit, never an overrun.
KVWIN_API int _swprintf(wchar_t* buffer, const wchar_t* format, ...);
KVWIN_API int _vswprintf(wchar_t* buffer, const wchar_t* format, va_list args);
KVWIN_API int _snwprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, ...);
KVWIN_API int _vsnwprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args);
KVWIN_API int swprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, ...);
KVWIN_API int vswprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args);
KVWIN_API int _scwprintf(const wchar_t* format, ...);
KVWIN_API int _snprintf(char* buffer, std::size_t count, const char* format, ...);
KVWIN_API int _vsnprintf(char* buffer, std::size_t count, const char* format, va_list args);
KVWIN_API int sprintf_s(char* buffer, std::size_t count, const char* format, ...);
KVWIN_API int vsprintf_s(char* buffer, std::size_t count, const char* format, va_list args);

template <std::size_t N>
int swprintf_s(wchar_t (&buffer)[N], const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vswprintf_s(buffer, N, format, args);
  va_end(args);
  return n;
}
template <std::size_t N>
int sprintf_s(char (&buffer)[N], const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vsprintf_s(buffer, N, format, args);
  va_end(args);
  return n;
}

// ---- Files ---------------------------------------------------------------------------
// Paths go through kvwin::hostPath. Modes "r", "w", "a" with "+", "t" or "b"; without "b"
// the file is in text mode. A folder never opens as a file.
KVWIN_API FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
KVWIN_API errno_t _wfopen_s(FILE** file, const wchar_t* path, const wchar_t* mode);
KVWIN_API errno_t fopen_s(FILE** file, const char* path, const char* mode);

namespace kvwin {

// Formatting with the Windows conversions: the one formatter behind every function here.
// Narrow text is code page 1252; a wide character 1252 lacks prints as '?'.
KVWIN_API std::wstring vformatW(const wchar_t* format, va_list args);
KVWIN_API std::wstring formatW(const wchar_t* format, ...);
KVWIN_API std::string vformatA(const char* format, va_list args);
KVWIN_API std::string formatA(const char* format, ...);

// _gcvt's text, and a wide copy of it.
KVWIN_API std::string gcvt(double value, int digits);
KVWIN_API std::wstring gcvtW(double value, int digits);

// Case-blind search (1252 letters): the match in text, or null (also for null arguments).
KVWIN_API const wchar_t* wcsistr(const wchar_t* text, const wchar_t* pattern);
inline wchar_t* wcsistr(wchar_t* text, const wchar_t* pattern) {
  return const_cast<wchar_t*>(wcsistr(static_cast<const wchar_t*>(text), pattern));
}

// Two-argument wcstok keeps its place per thread, as the old run time did.
KVWIN_API wchar_t* wcstok(wchar_t* text, const wchar_t* delimiters);
KVWIN_API wchar_t* wcstok(wchar_t* text, const wchar_t* delimiters, wchar_t** context);

// The wide forms: legacy (buffer, format, ...) without a size, and (buffer, count, format,
// ...) that writes at most count characters with the terminator, -1 when cut.
KVWIN_API int swprintf(wchar_t* buffer, const wchar_t* format, ...);
KVWIN_API int swprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, ...);
KVWIN_API int vswprintf(wchar_t* buffer, const wchar_t* format, va_list args);
KVWIN_API int vswprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args);
KVWIN_API int fwprintf(FILE* file, const wchar_t* format, ...);
KVWIN_API int vfwprintf(FILE* file, const wchar_t* format, va_list args);
KVWIN_API int wprintf(const wchar_t* format, ...);
KVWIN_API int vwprintf(const wchar_t* format, va_list args);
KVWIN_API int sprintf(char* buffer, const char* format, ...);
KVWIN_API int vsprintf(char* buffer, const char* format, va_list args);
// The standard form: the text cut to count-1 characters, the full length returned.
KVWIN_API int snprintf(char* buffer, std::size_t count, const char* format, ...);
KVWIN_API int vsnprintf(char* buffer, std::size_t count, const char* format, va_list args);
KVWIN_API int fprintf(FILE* file, const char* format, ...);
KVWIN_API int vfprintf(FILE* file, const char* format, va_list args);
KVWIN_API int printf(const char* format, ...);
KVWIN_API int vprintf(const char* format, va_list args);

KVWIN_API FILE* fopen(const char* path, const char* mode);
KVWIN_API int fclose(FILE* file);
KVWIN_API char* fgets(char* buffer, int size, FILE* file);
KVWIN_API int fputs(const char* text, FILE* file);
KVWIN_API int fgetc(FILE* file);
KVWIN_API int fputc(int ch, FILE* file);
KVWIN_API std::size_t fread(void* buffer, std::size_t size, std::size_t count, FILE* file);
KVWIN_API std::size_t fwrite(const void* data, std::size_t size, std::size_t count, FILE* file);
// Wide I/O on 1252 bytes. A character 1252 lacks is written as '?' and the call answers
// WEOF (fputws, fputwc) or -1 (fwprintf), as the run time reports a failed conversion.
KVWIN_API wchar_t* fgetws(wchar_t* buffer, int size, FILE* file);
KVWIN_API int fputws(const wchar_t* text, FILE* file);
KVWIN_API wint_t fgetwc(FILE* file);
KVWIN_API wint_t fputwc(wchar_t ch, FILE* file);

inline int getc(FILE* file) { return kvwin::fgetc(file); }
inline int putc(int ch, FILE* file) { return kvwin::fputc(ch, file); }
inline wint_t getwc(FILE* file) { return kvwin::fgetwc(file); }
inline wint_t putwc(wchar_t ch, FILE* file) { return kvwin::fputwc(ch, file); }

// Whether a stream was opened here in text mode.
KVWIN_API bool isTextMode(FILE* file);

}  // namespace kvwin

#ifndef KVWIN_NO_CRT_MACROS
#define swprintf(...) kvwin::swprintf(__VA_ARGS__)
#define vswprintf(...) kvwin::vswprintf(__VA_ARGS__)
#define fwprintf(...) kvwin::fwprintf(__VA_ARGS__)
#define vfwprintf(...) kvwin::vfwprintf(__VA_ARGS__)
#define wprintf(...) kvwin::wprintf(__VA_ARGS__)
#define vwprintf(...) kvwin::vwprintf(__VA_ARGS__)
#define sprintf(...) kvwin::sprintf(__VA_ARGS__)
#define vsprintf(...) kvwin::vsprintf(__VA_ARGS__)
#define snprintf(...) kvwin::snprintf(__VA_ARGS__)
#define vsnprintf(...) kvwin::vsnprintf(__VA_ARGS__)
#define fprintf(...) kvwin::fprintf(__VA_ARGS__)
#define vfprintf(...) kvwin::vfprintf(__VA_ARGS__)
#define printf(...) kvwin::printf(__VA_ARGS__)
#define vprintf(...) kvwin::vprintf(__VA_ARGS__)
#define fopen(...) kvwin::fopen(__VA_ARGS__)
#define fclose(...) kvwin::fclose(__VA_ARGS__)
#define fgets(...) kvwin::fgets(__VA_ARGS__)
#define fputs(...) kvwin::fputs(__VA_ARGS__)
#define fgetc(...) kvwin::fgetc(__VA_ARGS__)
#define getc(...) kvwin::getc(__VA_ARGS__)
#define fputc(...) kvwin::fputc(__VA_ARGS__)
#define putc(...) kvwin::putc(__VA_ARGS__)
#define fread(...) kvwin::fread(__VA_ARGS__)
#define fwrite(...) kvwin::fwrite(__VA_ARGS__)
#define fgetws(...) kvwin::fgetws(__VA_ARGS__)
#define fputws(...) kvwin::fputws(__VA_ARGS__)
#define fgetwc(...) kvwin::fgetwc(__VA_ARGS__)
#define getwc(...) kvwin::getwc(__VA_ARGS__)
#define fputwc(...) kvwin::fputwc(__VA_ARGS__)
#define putwc(...) kvwin::putwc(__VA_ARGS__)
#define wcstok(...) kvwin::wcstok(__VA_ARGS__)
#endif
