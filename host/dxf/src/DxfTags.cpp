#include "DxfTags.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace kvdxf {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A value shown in a message: short, printable.
std::string shown(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 40))
    out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (s.size() > 40) out += "...";
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

wchar_t fromCp1252(unsigned char b) {
  static constexpr wchar_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : static_cast<wchar_t>(b);
}

// \U+XXXX escapes in a decoded text (most texts have none, and stay as they are).
void unescape(std::wstring& text) {
  if (text.find(L"\\U+") == std::wstring::npos) return;
  const std::wstring in = std::move(text);
  std::wstring out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == L'\\' && i + 6 < in.size() && in[i + 1] == L'U' && in[i + 2] == L'+') {
      unsigned value = 0;
      bool ok = true;
      for (size_t k = 3; k < 7; ++k) {
        const wchar_t c = in[i + k];
        const int d = c < 0x80 ? hexDigit(static_cast<char>(c)) : -1;
        if (d < 0) {
          ok = false;
          break;
        }
        value = value * 16 + static_cast<unsigned>(d);
      }
      if (ok && value != 0 && !(value >= 0xD800 && value <= 0xDFFF)) {
        out += static_cast<wchar_t>(value);
        i += 6;
        continue;
      }
    }
    out += in[i];
  }
  text = std::move(out);
}

}  // namespace

TagReader::TagReader(std::string_view text) : m_text(text) {
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    m_text.remove_prefix(3);
}

// A line from pos: up to its LF (or the end of the text), one CR before it removed.
inline std::string_view TagReader::lineAt(size_t pos, size_t& after) const {
  const char* begin = m_text.data() + pos;
  const void* found = std::memchr(begin, '\n', m_text.size() - pos);
  const size_t end =
      found ? static_cast<size_t>(static_cast<const char*>(found) - m_text.data()) : m_text.size();
  std::string_view line(begin, end - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  after = end + 1;
  return line;
}

// The code line the quick scan did not take: any integer with blanks around it.
bool TagReader::slowCode(std::uint32_t codeAt, int& code) {
  size_t after = 0;
  const std::string_view codeLine = lineAt(m_pos, after);
  m_pos = after;
  long long wide = 0;
  if (!parseInteger(codeLine, wide)) {
    m_error = {codeAt, "group code expected, found '" + shown(codeLine) + "'"};
    return false;
  }
  if (wide < 0 || wide > 1071) {
    m_error = {codeAt, "group code " + std::to_string(wide) + " does not exist"};
    return false;
  }
  code = static_cast<int>(wide);
  return true;
}

bool TagReader::fault(std::uint32_t codeAt, int code) {
  if (code > 1071)
    m_error = {codeAt, "group code " + std::to_string(code) + " does not exist"};
  else
    m_error = {codeAt,
               "the file ends after group code " + std::to_string(code) + ", before its value"};
  return false;
}

bool TagReader::endMarker(std::string_view value) { return trim(value) == "EOF"; }

bool splitTags(std::string_view text, std::vector<Tag>& tags, TagError& error) {
  tags.clear();
  TagReader reader(text);
  Tag tag;
  while (reader.next(tag)) tags.push_back(tag);
  if (reader.failed()) {
    error = reader.error();
    return false;
  }
  return true;
}

bool parseInteger(std::string_view text, long long& value) {
  text = trim(text);
  if (text.empty()) return false;
  size_t i = 0;
  if (text[0] == '+' || text[0] == '-') i = 1;
  if (i >= text.size() || text.size() - i > 18) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (!isDigit(text[k])) return false;
  long long v = 0;
  for (size_t k = i; k < text.size(); ++k) v = v * 10 + (text[k] - '0');
  value = text[0] == '-' ? -v : v;
  return true;
}

namespace {

// A number's text taken apart: its digits as a whole number while that is exact, and the
// power of ten that scales it. False when the text is no number.
struct RealParts {
  std::uint64_t whole = 0;
  int scale = 0;
  bool negative = false;
  bool exact = true;  // no digit was left out of whole
  size_t body = 0;    // where the text after the sign starts
};

[[gnu::always_inline]] inline bool scanReal(std::string_view text, RealParts& r) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p < end && (*p == '+' || *p == '-')) r.negative = *p++ == '-';
  r.body = static_cast<size_t>(p - text.data());
  // Past 1e17 digits are dropped (and the whole is beyond the exact range anyway).
  constexpr std::uint64_t kFull = 100000000000000000ull;
  std::uint64_t whole = 0;
  int scale = 0;
  const char* digits = p;
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - '0';
    if (d > 9) break;
    if (whole < kFull)
      whole = whole * 10 + d;
    else if (scale < 100000)
      ++scale, r.exact = false;
  }
  size_t count = static_cast<size_t>(p - digits);
  if (p < end && *p == '.') {
    const char* fraction = ++p;
    for (; p < end; ++p) {
      const unsigned d = static_cast<unsigned char>(*p) - '0';
      if (d > 9) break;
      if (whole < kFull && scale > -100000)
        whole = whole * 10 + d, --scale;
      else
        r.exact = false;
    }
    count += static_cast<size_t>(p - fraction);
  }
  if (count == 0) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool minus = false;
    if (p < end && (*p == '+' || *p == '-')) minus = *p++ == '-';
    const char* first = p;
    int exponent = 0;
    for (; p < end; ++p) {
      const unsigned d = static_cast<unsigned char>(*p) - '0';
      if (d > 9) break;
      if (exponent < 10000) exponent = exponent * 10 + static_cast<int>(d);
    }
    if (p == first) return false;
    scale += minus ? -exponent : exponent;  // both bounded: no overflow
  }
  if (p != end) return false;
  r.whole = whole;
  r.scale = scale;
  return true;
}

// A whole number below 2^53 times or over an exact power of ten is one correctly rounded
// operation on exact values: the very value the general conversion gives.
bool quickReal(const RealParts& r) {
  return r.exact && r.whole < (std::uint64_t(1) << 53) && r.scale >= -22 && r.scale <= 22;
}

constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

bool parseReal(std::string_view text, double& value) {
  // Values stand without blanks, nearly always.
  if (!text.empty() && (isBlank(text.front()) || isBlank(text.back()))) text = trim(text);
  RealParts r;
  if (!scanReal(text, r)) return false;
  if (quickReal(r)) {
    double v = static_cast<double>(r.whole);
    v = r.scale < 0 ? v / kPowers[-r.scale] : v * kPowers[r.scale];
    value = r.negative ? -v : v;
    return true;
  }
  // from_chars takes no plus sign.
  std::string_view body = text.substr(r.body);
  double v = 0;
  const auto result = std::from_chars(body.data(), body.data() + body.size(), v);
  if (result.ec != std::errc() || result.ptr != body.data() + body.size() || !std::isfinite(v))
    return false;
  value = r.negative ? -v : v;
  return true;
}

bool parseHandle(std::string_view text, std::uint64_t& value) {
  text = trim(text);
  if (text.empty() || text.size() > 16) return false;
  std::uint64_t v = 0;
  for (char c : text) {
    const int d = hexDigit(c);
    if (d < 0) return false;
    v = (v << 4) | static_cast<std::uint64_t>(d);
  }
  value = v;
  return true;
}

bool parseHex(std::string_view text, std::vector<char>& bytes) {
  text = trim(text);
  bytes.clear();
  if (text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<char>(hi * 16 + lo));
  }
  return true;
}

bool decodeText(std::string_view bytes, bool utf8, std::wstring& text) {
  // Plain ASCII without escapes (most names and markers) reads as it stands in either
  // encoding.
  bool plain = true;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    plain &= u != 0 && u < 0x80 && u != '\\';
  }
  if (plain) {
    text.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<wchar_t>(bytes[i]);
    return true;
  }
  std::wstring out;
  out.reserve(bytes.size());
  if (!utf8) {
    for (char c : bytes) out += fromCp1252(static_cast<unsigned char>(c));
    unescape(out);
    text = std::move(out);
    return true;
  }
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    char32_t c = 0;
    size_t extra = 0;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      c = b & 0x1F;
      extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      c = b & 0x0F;
      extra = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
      c = b & 0x07;
      extra = 3;
    } else {
      return false;
    }
    if (n - i - 1 < extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      c = (c << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
      return false;
    out += static_cast<wchar_t>(c);
    i += extra + 1;
  }
  unescape(out);
  text = std::move(out);
  return true;
}

namespace {

void appendText(std::string& out, std::wstring_view text) {
  for (wchar_t w : text) {
    const auto c = static_cast<char32_t>(w);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\U+00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      out += '?';
    } else {
      appendUtf8(out, c);
    }
  }
}

// Shortest digits that read back as the same double, always with a point or an exponent.
void appendReal(std::string& out, double value) {
  // Whole numbers below 1e15 (most coordinates) are their digits, which is what the shortest
  // form gives whenever it is not the exponent form: that one only when it is shorter.
  const double magnitude = std::fabs(value);
  if (magnitude >= 1 && magnitude < 1e15 && value == std::trunc(value)) {
    auto n = static_cast<unsigned long long>(magnitude);
    char digits[20];
    int count = 0, trailing = 0;
    bool inTrailing = true;
    for (; n; n /= 10) {
      const char d = static_cast<char>('0' + n % 10);
      inTrailing = inTrailing && d == '0';
      trailing += inTrailing ? 1 : 0;
      digits[count++] = d;
    }
    const int significant = count - trailing;
    const int exponentForm = (significant == 1 ? 1 : significant + 1) + 4;  // 1.5e+07
    if (count <= exponentForm) {
      if (value < 0) out += '-';
      while (count) out += digits[--count];
      out += ".0";
      return;
    }
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
  for (const char* c = buffer; c != result.ptr; ++c)
    if (*c == '.' || *c == 'e' || *c == 'E' || *c == 'n' || *c == 'i') return;
  out += ".0";
}

void appendHandle(std::string& out, std::uint64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  for (char* c = buffer; c != result.ptr; ++c)
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  out.append(buffer, result.ptr);
}

}  // namespace

std::string encodeText(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  appendText(out, text);
  return out;
}

std::string formatReal(double value) {
  std::string text;
  appendReal(text, value);
  return text;
}

bool radiansOf(std::string_view degreesText, double& radians) {
  double check = 0;
  if (!parseReal(degreesText, check)) return false;
  std::string_view body = trim(degreesText);
  RealParts r;
  scanReal(body, r);
  long double degrees = 0;
  // The extended value of the text: exact operands again, one rounding (2^64 holds 10^19
  // and the whole numbers below 2^53).
  if (quickReal(r) && r.scale >= -19 && r.scale <= 19) {
    long double power = 1;
    for (int i = 0; i < (r.scale < 0 ? -r.scale : r.scale); ++i) power *= 10;
    const auto whole = static_cast<long double>(r.whole);
    degrees = r.scale < 0 ? whole / power : whole * power;
    if (r.negative) degrees = -degrees;
  } else {
    if (!body.empty() && body[0] == '+') body.remove_prefix(1);
    const auto result = std::from_chars(body.data(), body.data() + body.size(), degrees);
    if (result.ec != std::errc()) degrees = check;
  }
  radians = static_cast<double>(degrees * (M_PIl / 180.0L));
  return true;
}

std::string formatDegrees(double radians) {
  // Most angles of a drawing are none: what the general path below gives them.
  if (radians == 0 && !std::signbit(radians)) return "0";
  const long double degrees = static_cast<long double>(radians) * (180.0L / M_PIl);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", degrees);
  std::string text(buffer);
  // A locale with a decimal comma must not leak into the file.
  for (char& c : text)
    if (c == ',') c = '.';
  double back = 0;
  if (radiansOf(text, back) && back == radians) return text;
  return formatReal(static_cast<double>(degrees));
}

std::string formatHandle(std::uint64_t value) {
  std::string text;
  appendHandle(text, value);
  return text;
}

void TagWriter::codeLine(int code) {
  // Right-aligned in three columns, as readers of fixed columns expect.
  char line[16] = {' ', ' '};
  char* digits = line + 2;
  const auto result = std::to_chars(digits, line + sizeof line - 2, code);
  const char* begin = result.ptr - digits >= 3 ? digits : result.ptr - 3;
  char* end = result.ptr;
  *end++ = '\r';
  *end++ = '\n';
  m_out->append(begin, static_cast<size_t>(end - begin));
}

void TagWriter::text(int code, std::wstring_view value) {
  codeLine(code);
  appendText(*m_out, value);
  m_out->append("\r\n", 2);
}

void TagWriter::integer(int code, long long value) {
  codeLine(code);
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  m_out->append(buffer, result.ptr);
  m_out->append("\r\n", 2);
}

void TagWriter::real(int code, double value) {
  codeLine(code);
  appendReal(*m_out, value);
  m_out->append("\r\n", 2);
}

void TagWriter::handle(int code, std::uint64_t value) {
  codeLine(code);
  appendHandle(*m_out, value);
  m_out->append("\r\n", 2);
}

}  // namespace kvdxf
