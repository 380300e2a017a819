#pragma once
// The platform's small string class over wide text. Header-only, so that every area and
// module can pass texts by value without linking anything.
#include <string>
#include <string_view>

#include "core/Adesk.h"
#include "core/Cp1252.h"

class AcString {
 public:
  AcString() = default;
  // A null pointer is the empty text.
  AcString(const ACHAR* text) : m_text(text ? text : L"") {}
  // Narrow text is read as code page 1252, the suite's 8-bit encoding.
  explicit AcString(const char* text) {
    if (!text) return;
    for (const char* p = text; *p; ++p)
      m_text.push_back(fromCp1252(static_cast<unsigned char>(*p)));
  }
  explicit AcString(std::wstring_view text) : m_text(text) {}

  // Never null: an empty string gives L"".
  const ACHAR* kwszPtr() const { return m_text.c_str(); }
  const ACHAR* constPtr() const { return m_text.c_str(); }
  operator const ACHAR*() const { return m_text.c_str(); }

  int length() const { return static_cast<int>(m_text.size()); }
  bool isEmpty() const { return m_text.empty(); }

  // <0, 0 or >0, by character code.
  int compare(const ACHAR* other) const { return sign(m_text.compare(other ? other : L"")); }
  int compare(const AcString& other) const { return sign(m_text.compare(other.m_text)); }
  // Case-blind by the 1252 letters, the same in every process locale.
  int compareNoCase(const ACHAR* other) const {
    const ACHAR* a = m_text.c_str();
    const ACHAR* b = other ? other : L"";
    for (;; ++a, ++b) {
      const ACHAR ca = foldLower(*a), cb = foldLower(*b);
      if (ca != cb) return ca < cb ? -1 : 1;
      if (ca == 0) return 0;
    }
  }
  int compareNoCase(const AcString& other) const { return compareNoCase(other.kwszPtr()); }

  bool operator==(const AcString& other) const { return m_text == other.m_text; }
  bool operator==(const ACHAR* other) const { return compare(other) == 0; }

  AcString& operator+=(const AcString& other) {
    m_text += other.m_text;
    return *this;
  }
  AcString& operator+=(const ACHAR* other) {
    if (other) m_text += other;
    return *this;
  }
  AcString& operator+=(ACHAR ch) {
    m_text.push_back(ch);
    return *this;
  }
  friend AcString operator+(AcString a, const AcString& b) { return a += b; }
  friend AcString operator+(AcString a, const ACHAR* b) { return a += b; }
  friend AcString operator+(const ACHAR* a, const AcString& b) { return AcString(a) += b; }

  // Index of the first occurrence, or -1.
  int find(ACHAR ch) const { return position(m_text.find(ch)); }
  int find(const ACHAR* text) const { return text ? position(m_text.find(text)) : -1; }
  int find(const AcString& text) const { return position(m_text.find(text.m_text)); }

  // count -1 takes the rest; a start outside the text gives the empty text.
  AcString mid(int start, int count = -1) const {
    if (start < 0 || start >= length() || count == 0 || count < -1) return AcString();
    return AcString(std::wstring_view(m_text).substr(
        static_cast<size_t>(start), count < 0 ? std::wstring::npos : static_cast<size_t>(count)));
  }
  AcString substr(int start, int count = -1) const { return mid(start, count); }

 private:
  static int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
  static int position(size_t pos) { return pos == std::wstring::npos ? -1 : static_cast<int>(pos); }

  static ACHAR fromCp1252(unsigned char byte) { return kvcore::charFromCp1252(byte); }
  static ACHAR foldLower(ACHAR ch) { return kvcore::foldLower1252(ch); }

  std::wstring m_text;
};
