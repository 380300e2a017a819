#pragma once
// Code page 1252 (the suite's 8-bit text: files, narrow strings), UTF-8 (host file names,
// the process environment) and case folding by the 1252 letters.
//
// Every byte has a wide character: the five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same value, as Windows maps them, so
// bytes -> wide -> bytes is lossless. Characters outside 1252 become '?' and are reported.
#include <string>
#include <string_view>

#include "win/WinTypes.h"

namespace kvwin {

// The wide character of one 1252 byte.
KVWIN_API wchar_t charFromCp1252(unsigned char byte);
// The 1252 byte of a character, or -1 when 1252 has none.
KVWIN_API int charToCp1252(wchar_t ch);

KVWIN_API std::wstring fromCp1252(std::string_view bytes);
// Characters outside 1252 are written as '?'; *lossy (when given) tells whether any was.
KVWIN_API std::string toCp1252(std::wstring_view text, bool* lossy = nullptr);

KVWIN_API std::string toUtf8(std::wstring_view text);
// A byte that is not part of valid UTF-8 is read as its 1252 character, so that names
// written by a Windows tool in 1252 still come through.
KVWIN_API std::wstring fromUtf8(std::string_view bytes);
KVWIN_API bool isValidUtf8(std::string_view bytes);

// Case folding by the 1252 letters (ASCII, the accented letters, Š Œ Ž Ÿ), the same in
// every process locale. Other characters are left as they are.
KVWIN_API wchar_t foldUpper(wchar_t ch);
KVWIN_API wchar_t foldLower(wchar_t ch);
KVWIN_API std::wstring toUpper(std::wstring_view text);
KVWIN_API std::wstring toLower(std::wstring_view text);
// Case-blind comparison by lower-case folding: <0, 0 or >0.
KVWIN_API int compareNoCase(std::wstring_view a, std::wstring_view b);
inline bool equalNoCase(std::wstring_view a, std::wstring_view b) {
  return compareNoCase(a, b) == 0;
}

}  // namespace kvwin

// Code pages of MultiByteToWideChar / WideCharToMultiByte. The ANSI and OEM pages are 1252.
constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_UTF8 = 65001;
constexpr DWORD MB_PRECOMPOSED = 0x01;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x08;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;

// Counts are in characters (wide) or bytes (narrow); -1 means null-terminated and includes
// the terminator in the result. A zero output size asks for the size needed.
KVWIN_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes, LPWSTR out,
                                  int outChars);
KVWIN_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int chars, LPSTR out,
                                  int outBytes, LPCSTR defaultChar, LPBOOL usedDefault);
