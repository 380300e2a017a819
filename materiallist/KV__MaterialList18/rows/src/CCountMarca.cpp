/*
 * Counts piece marks as one integer from 1 up and turns it into text only when asked, as a decimal
 * or as a letter followed by a number: 1 is "a", 26 is "z", 27 is "a1". Start texts are parsed
 * back to the same integer.
 */
#include "KV__MaterialList18/CCountMarca.h"

#include <cwchar>
#include <vector>

namespace {

bool isAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool isAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

}  // namespace

CCountMarca::CCountMarca() : m_text(new wchar_t[kBufferSize]) { m_text[0] = L'\0'; }

CCountMarca::~CCountMarca() { delete[] m_text; }

// The text buffer is not shared, since each object deletes its own.
CCountMarca& CCountMarca::operator=(CCountMarca& other) {
  m_count = other.m_count;
  m_alfa = other.m_alfa;
  return *this;
}

void CCountMarca::Reset() {
  m_count = 1;
  m_alfa = 1;
}

void CCountMarca::SetStartCount(int n) {
  if (n > 0) m_count = n;
}

// Keeps ASCII letters and digits only and sets the kind from them, overriding the one chosen
// before: "7" counts in decimals.
void CCountMarca::fitToString(const wchar_t* text, wchar_t* out) {
  bool letters = false;
  wchar_t* w = out;
  for (const wchar_t* c = text; c != nullptr && *c != L'\0'; ++c) {
    if (isAsciiLetter(*c)) letters = true;
    if (isAsciiLetter(*c) || isAsciiDigit(*c)) *w++ = *c;
  }
  *w = L'\0';
  m_alfa = letters ? 1 : 0;
}

void CCountMarca::SetStartCount(wchar_t* text) {
  std::vector<wchar_t> filtered((text != nullptr ? std::wcslen(text) : 0) + 1);
  fitToString(text, filtered.data());
  // Counted in 64 bits and clamped: a long run of digits must not overflow.
  long long digits = 0;
  int letter = 0;
  for (const wchar_t* c = filtered.data(); *c != L'\0'; ++c) {
    if (isAsciiDigit(*c)) {
      if (digits < 100000000000LL) digits = digits * 10 + (*c - L'0');
    } else {
      // The last letter wins and case is lost: "C2" gives 2 * 26 + 2 + 1 = 55, shown as "c2".
      letter = (*c >= L'a') ? *c - L'a' : *c - L'A';
    }
  }
  long long value = m_alfa ? digits * 26 + letter + 1 : digits;
  if (value > 0x7fffffffLL) value = 0x7fffffffLL;
  m_count = value <= 0 ? 1 : static_cast<int>(value);
}

// Points into the object's buffer, which the next call overwrites.
wchar_t* CCountMarca::GetCurrentPosition() {
  return makeString(m_count, m_text, m_alfa ? LowerCase : Decimal);
}

CCountMarca& CCountMarca::operator++() {
  ++m_count;
  return *this;
}

CCountMarca& CCountMarca::operator--() {
  if (m_count > 1) --m_count;
  return *this;
}

wchar_t* CCountMarca::makeString(int n, wchar_t* out, TextType type) {
  if (type == Decimal) {
    std::swprintf(out, kBufferSize, L"%d", n);
    return out;
  }
  const wchar_t base = type == LowerCase ? L'a' : L'A';
  // Floor division, so that a number below 1 still gives a letter.
  int r = (n - 1) % 26;
  int q = (n - 1) / 26;
  // For n = 0, -1 and 0 become 25 and -1, giving "z-1".
  if (r < 0) {
    r += 26;
    --q;
  }
  out[0] = static_cast<wchar_t>(base + r);
  if (q != 0)
    std::swprintf(out + 1, kBufferSize - 1, L"%d", q);
  else
    out[1] = L'\0';
  return out;
}
