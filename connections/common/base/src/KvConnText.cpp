// Field checks, line cutting, number formatting and help-text wrapping of the connections.
#include "base/KvConnText.h"

#include <cwchar>
#include <string>

#include "win/Crt.h"

// Checks, cuts and formats the short texts that pass between dialog fields, settings files and
// help lists. The functions work in place or in buffers the caller owns and sizes; only Texto
// keeps its own storage. IsValidNumber scans all n positions, even past a terminator, so the
// buffer must hold n characters; after the first blank or terminator a digit or point makes the
// field invalid, as in "1 2".
int IsValidNumber(const ACHAR* text, int n) {
  bool valid = true, ended = false, dotPending = false, dotSeen = false;
  for (int i = 0; i < n; ++i) {
    const ACHAR c = text[i];
    if (c >= L'0' && c <= L'9' && !ended) {
      dotPending = false;
    } else if (c == L'.' && !ended) {
      if (dotSeen) valid = false;
      dotPending = dotSeen = true;
    } else if (dotPending) {
      valid = false;
    } else if (c == L' ' || c == L'\0') {
      ended = true;
    } else {
      valid = false;
    }
  }
  return valid ? 1 : 0;
}

ACHAR* FillBlanks(ACHAR* buffer, int n) {
  for (int i = 0; i < n; ++i) buffer[i] = L' ';
  return buffer;
}

ACHAR* TrimLine(ACHAR* line, int n) {
  // Stops at the terminator: what lies past it is not the line's.
  for (int i = 0; i < n && line[i] != L'\0'; ++i) {
    // Cuts one character per call, and only at the very end: "12." becomes "12", while "2.5"
    // stays.
    if ((line[i] == L'\n' || line[i] == L'.') && line[i + 1] == L'\0') line[i] = L'\0';
  }
  return line;
}

ACHAR* kvDoubleToStr(double value, int digits, ACHAR* dest) {
  // The 16 extra characters leave room for the sign, the point, the exponent and the terminator.
  std::string digitsText(static_cast<std::size_t>(digits > 0 ? digits : 1) + 16, '\0');
  _gcvt(value, digits, digitsText.data());
  std::size_t i = 0;
  for (; digitsText[i] != '\0'; ++i) dest[i] = static_cast<unsigned char>(digitsText[i]);
  dest[i] = L'\0';
  return dest;
}

Texto::Texto(const ACHAR* texto) {
  const int len = texto != nullptr ? static_cast<int>(std::wcslen(texto)) : 0;
  int pos = 0;
  for (int k = 1; pos < len; ++k) {
    ACHAR linha[kLargura];
    int n = 0;
    while (n < kLargura - 1 && pos < len) linha[n++] = texto[pos++];
    // The last stretch reaches the end of the text and is kept whole; any other is walked back to
    // a break. With the last blank of a 60-character text at index 44, the walk goes from 47 to
    // 44, the line keeps 44 characters and the next one starts at 45.
    if (pos < len) {
      const int cheio = n, fim = pos;
      while (n > 0) {
        if (texto[pos] == L' ') {
          ++pos;
          break;
        }
        if (texto[pos - 1] == L'.') break;
        --n;
        --pos;
      }
      // A stretch without a blank or a point is cut where it is full.
      if (n == 0) {
        n = cheio;
        pos = fim;
      }
    }
    linha[n] = L'\0';
    // Lines past the tenth are still wrapped but not stored, so the rest of a long text is
    // dropped.
    if (k <= kMaxLinhas) {
      std::wmemcpy(linhas_[k - 1], linha, static_cast<std::size_t>(n) + 1);
      count_ = k;
    }
  }
}

const ACHAR* Texto::GetLinha(int i) const {
  if (i < 1 || i > count_) return L"";
  return linhas_[i - 1];
}
