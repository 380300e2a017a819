/*
 * Converts text between wide strings, Windows-1252 bytes and UTF-8, folds and compares it without
 * regard to case, and keeps the last-error code of each thread. The kvwin functions do the work on
 * whole strings. MultiByteToWideChar and WideCharToMultiByte check the arguments, choose a
 * converter by code page, and only then deal with the caller's buffer. One wchar_t stands for one
 * whole code point here, so characters above U+FFFF are not split into surrogate pairs.
 */
#include "win/Codepage.h"

#include <cstring>

#include "core/Cp1252.h"

namespace kvwin {
namespace {

using kvcore::kCp1252High;

// One value per thread, so a failing call on one thread does not disturb the code another thread
// is about to read.
thread_local DWORD tLastError = 0;

}  // namespace

wchar_t charFromCp1252(unsigned char byte) { return kvcore::charFromCp1252(byte); }

// Gives the byte for a character, or -1 when the code page has none. ASCII and 0xA0 to 0xFF map to
// themselves.
int charToCp1252(wchar_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  // The table covers bytes 0x80 to 0x9F, so the index plus 0x80 is the byte. The euro sign, first
  // in Windows-1252, gives 0x80.
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == ch) return 0x80 + i;
  return -1;
}

std::wstring fromCp1252(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (char c : bytes) out.push_back(charFromCp1252(static_cast<unsigned char>(c)));
  return out;
}

// Writes exactly one byte per input character. WideCharToMultiByte relies on this when it patches
// replaced characters by index.
std::string toCp1252(std::wstring_view text, bool* lossy) {
  std::string out;
  out.reserve(text.size());
  bool lost = false;
  for (wchar_t ch : text) {
    int b = charToCp1252(ch);
    if (b < 0) {
      lost = true;
      b = '?';
    }
    out.push_back(static_cast<char>(b));
  }
  if (lossy) *lossy = lost;
  return out;
}

std::string toUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    // Surrogates and values past U+10FFFF have no UTF-8 form and become the replacement character
    // U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // U+20AC, for example, gives E2 82 AC: the top 4 bits, then 6, then 6.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

namespace {
// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t utf8Sequence(std::string_view s, std::size_t i, std::uint32_t& cp) {
  auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t len;
  std::uint32_t min;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    // min is the smallest code point that needs this length; the check at the end uses it to
    // refuse overlong forms such as C0 80.
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, and this test keeps the loop below
  // inside s.
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}
}  // namespace

// Never fails: a byte that starts no valid sequence is read as Windows-1252 and the scan moves on
// by one. The bytes E9 61 thus give "éa".
std::wstring fromUtf8(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    std::uint32_t cp = 0;
    std::size_t len = utf8Sequence(bytes, i, cp);
    if (len == 0) {
      out.push_back(charFromCp1252(static_cast<unsigned char>(bytes[i])));
      ++i;
    } else {
      out.push_back(static_cast<wchar_t>(cp));
      i += len;
    }
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    std::uint32_t cp = 0;
    std::size_t len = utf8Sequence(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

wchar_t foldUpper(wchar_t ch) { return kvcore::foldUpper1252(ch); }

wchar_t foldLower(wchar_t ch) { return kvcore::foldLower1252(ch); }

std::wstring toUpper(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) c = foldUpper(c);
  return out;
}

std::wstring toLower(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) c = foldLower(c);
  return out;
}

// Returns -1, 0 or 1. When one text is the start of the other, the shorter sorts first: "ab" comes
// before "ABC".
int compareNoCase(std::wstring_view a, std::wstring_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<std::int64_t>(foldLower(a[i]));
    auto y = static_cast<std::int64_t>(foldLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace kvwin

DWORD GetLastError() { return kvwin::tLastError; }
void SetLastError(DWORD code) { kvwin::tLastError = code; }

using namespace kvwin;

namespace {
bool isUtf8Page(UINT cp) { return cp == CP_UTF8; }
bool isAnsiPage(UINT cp) {
  return cp == CP_ACP || cp == CP_OEMCP || cp == CP_THREAD_ACP || cp == 1252;
}
}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int bytes, LPWSTR out,
                        int outChars) {
  if (!text || bytes == 0 || bytes < -1 || outChars < 0 ||
      (!isUtf8Page(codePage) && !isAnsiPage(codePage))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the terminator is part of the input, so it is converted and counted in the result too.
  std::size_t n = bytes == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(bytes);
  std::string_view in(text, n);
  if (isUtf8Page(codePage) && (flags & MB_ERR_INVALID_CHARS) && !isValidUtf8(in)) {
    SetLastError(1113);  // ERROR_NO_UNICODE_TRANSLATION
    return 0;
  }
  std::wstring w = isUtf8Page(codePage) ? fromUtf8(in) : fromCp1252(in);
  // A size of 0 asks only for the needed length; nothing is written.
  if (outChars == 0) return static_cast<int>(w.size());
  if (!out || w.size() > static_cast<std::size_t>(outChars)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, w.data(), w.size() * sizeof(wchar_t));
  return static_cast<int>(w.size());
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int chars, LPSTR out,
                        int outBytes, LPCSTR defaultChar, LPBOOL usedDefault) {
  if (!text || chars == 0 || chars < -1 || outBytes < 0 ||
      (!isUtf8Page(codePage) && !isAnsiPage(codePage))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::size_t n = chars == -1 ? std::wcslen(text) + 1 : static_cast<std::size_t>(chars);
  std::wstring_view in(text, n);
  std::string s;
  if (isUtf8Page(codePage)) {
    s = toUtf8(in);
  } else {
    bool lossy = false;
    s = toCp1252(in, &lossy);
    // toCp1252 has already put '?' in place of lost characters, so a second pass is needed only
    // for another default character.
    if (lossy && defaultChar && *defaultChar != '?') {
      for (std::size_t i = 0; i < n; ++i)
        if (charToCp1252(in[i]) < 0) s[i] = *defaultChar;
    }
    // Set only for the one-byte pages; a conversion to UTF-8 leaves the caller's variable as it
    // was.
    if (usedDefault) *usedDefault = lossy ? TRUE : FALSE;
  }
  if (outBytes == 0) return static_cast<int>(s.size());
  if (!out || s.size() > static_cast<std::size_t>(outBytes)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, s.data(), s.size());
  return static_cast<int>(s.size());
}
