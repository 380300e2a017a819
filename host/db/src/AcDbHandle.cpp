/*
 * Converts a 64-bit handle from hexadecimal text in either letter case, and back to upper-case
 * text without leading zeros.
 */
#include "db/AcDbHandle.h"

namespace {

int hexDigitValue(ACHAR ch) {
  if (ch >= L'0' && ch <= L'9') return ch - L'0';
  if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
  if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
  return -1;
}

}  // namespace

AcDbHandle& AcDbHandle::operator=(const ACHAR* hexText) {
  // Cleared first, so null, empty, non-hex or over-long text leaves 0; "1F" gives 1 * 16 + 15 =
  // 31.
  m_value = 0;
  if (!hexText || !*hexText) return *this;
  Adesk::UInt64 value = 0;
  int digits = 0;
  for (const ACHAR* p = hexText; *p; ++p) {
    const int digit = hexDigitValue(*p);
    if (digit < 0 || ++digits > 16) return *this;
    value = (value << 4) | static_cast<Adesk::UInt64>(digit);
  }
  m_value = value;
  return *this;
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength) const {
  if (!buffer || bufferLength == 0) return false;
  ACHAR digits[17];
  size_t count = 0;
  Adesk::UInt64 rest = m_value;
  // Digits come out lowest first; testing at the end gives zero its one digit.
  do {
    digits[count++] = L"0123456789ABCDEF"[rest & 0xF];
    rest >>= 4;
  } while (rest != 0);
  if (bufferLength < count + 1) {
    buffer[0] = L'\0';
    return false;
  }
  for (size_t i = 0; i < count; ++i) buffer[i] = digits[count - 1 - i];
  buffer[count] = L'\0';
  return true;
}
