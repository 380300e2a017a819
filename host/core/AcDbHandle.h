#pragma once
// The 64-bit handle of a database object: unique within its database, kept across saves,
// written as hexadecimal text (DXF group 5, and between modules).
#include <compare>
#include <cstddef>

#include "core/core.h"

class AcDbHandle {
 public:
  constexpr AcDbHandle() = default;
  constexpr AcDbHandle(Adesk::UInt64 value) : m_value(value) {}
  constexpr AcDbHandle(Adesk::UInt32 low, Adesk::UInt32 high)
      : m_value((static_cast<Adesk::UInt64>(high) << 32) | low) {}
  // Hexadecimal text of 1 to 16 digits, either case ("1F" is 31). Anything else, and a
  // null pointer, gives the null handle.
  explicit AcDbHandle(const ACHAR* hexText) { *this = hexText; }
  AcDbHandle& operator=(const ACHAR* hexText) {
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

  // Upper-case hexadecimal without leading zeros ("0" for the null handle). False, with an
  // empty text when there is room for one, when the buffer is too small.
  bool getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength) const {
    if (!buffer || bufferLength == 0) return false;
    ACHAR digits[17];
    size_t count = 0;
    Adesk::UInt64 rest = m_value;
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
  template <size_t N>
  bool getIntoAsciiBuffer(ACHAR (&buffer)[N]) const {
    return getIntoAsciiBuffer(buffer, N);
  }

  constexpr bool isNull() const { return m_value == 0; }
  constexpr void setNull() { m_value = 0; }
  constexpr bool isOne() const { return m_value == 1; }
  constexpr Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(m_value); }
  constexpr Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(m_value >> 32); }
  constexpr void setLow(Adesk::UInt32 low) { m_value = (m_value & 0xFFFFFFFF00000000ull) | low; }
  constexpr void setHigh(Adesk::UInt32 high) {
    m_value = (m_value & 0xFFFFFFFFull) | (static_cast<Adesk::UInt64>(high) << 32);
  }
  constexpr explicit operator Adesk::UInt64() const { return m_value; }

  constexpr void increment() { ++m_value; }
  constexpr void decrement() { --m_value; }
  constexpr AcDbHandle& operator++() {
    ++m_value;
    return *this;
  }
  constexpr AcDbHandle operator++(int) {
    AcDbHandle before = *this;
    ++m_value;
    return before;
  }
  constexpr AcDbHandle operator+(const AcDbHandle& other) const {
    return AcDbHandle(m_value + other.m_value);
  }
  constexpr AcDbHandle& operator+=(const AcDbHandle& other) {
    m_value += other.m_value;
    return *this;
  }

  constexpr bool operator==(const AcDbHandle& other) const = default;
  constexpr auto operator<=>(const AcDbHandle& other) const = default;

 private:
  static constexpr int hexDigitValue(ACHAR ch) {
    if (ch >= L'0' && ch <= L'9') return ch - L'0';
    if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
    if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
    return -1;
  }
  Adesk::UInt64 m_value = 0;
};
