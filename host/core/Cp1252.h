#pragma once
// Code page 1252, the suite's 8-bit encoding: the byte table and its case folding, kept in one
// place for the host's text files and for AcString.
namespace kvcore {

// 0x80..0x9F differ from Latin-1; the five undefined positions keep their own value.
inline constexpr wchar_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr wchar_t charFromCp1252(unsigned char byte) {
  return (byte >= 0x80 && byte < 0xA0) ? kCp1252High[byte - 0x80] : static_cast<wchar_t>(byte);
}

// Case folding by the letters of 1252, the same in every process locale.
constexpr wchar_t foldUpper1252(wchar_t ch) {
  if (ch >= L'a' && ch <= L'z') return ch - 32;
  if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 32;
  switch (ch) {
    case 0xFF:
      return 0x178;  // ÿ Ÿ
    case 0x161:
      return 0x160;  // š Š
    case 0x153:
      return 0x152;  // œ Œ
    case 0x17E:
      return 0x17D;  // ž Ž
    default:
      return ch;
  }
}

constexpr wchar_t foldLower1252(wchar_t ch) {
  if (ch >= L'A' && ch <= L'Z') return ch + 32;
  if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return ch + 32;
  switch (ch) {
    case 0x178:
      return 0xFF;
    case 0x160:
      return 0x161;
    case 0x152:
      return 0x153;
    case 0x17D:
      return 0x17E;
    default:
      return ch;
  }
}

}  // namespace kvcore
