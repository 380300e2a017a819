#include "DxfTags.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <new>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// A code line's look: 2 for a writer's code ("  0", " 10", "100", "1001"), 1 for another
// integer a code could be, 0 for anything else.
int codeLook(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  long long code = 0;
  if (!parseInteger(line, code) || code < 0 || code > 1071) return 0;
  const bool aligned =
      (line.size() == 3 || line.size() == 4) && isDigit(line.back()) && line.front() != '+';
  return aligned && line.find('\t') == std::string_view::npos ? 2 : 1;
}

// Of the line at pos and the one after it, the one more likely a code line: the lines of
// each parity, a few pairs on, are weighed as codes. Ties go to pos.
size_t guessCodeLine(std::string_view text, size_t pos) {
  int weight[2] = {0, 0};
  size_t at = pos, second = text.size();
  for (int k = 0; k < 16 && at < text.size(); ++k) {
    const void* found = std::memchr(text.data() + at, '\n', text.size() - at);
    const size_t end =
        found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
    weight[k & 1] += codeLook(text.substr(at, end - at));
    if (k == 0) second = end + 1;
    at = end + 1;
  }
  return weight[1] > weight[0] && second < text.size() ? second : pos;
}

struct PartScan {
  size_t start = 0;  // its first code line
  size_t stop = 0;   // its groups are those whose code lines start before this
  size_t end = 0;    // where the scan stopped: the next part's first code line
  // In pieces of at most kPiece groups, each filled to the room made for it before the
  // scan (the last ones may stay empty).
  std::vector<std::vector<ScannedGroup>> pieces;
  size_t count = 0;
  std::vector<double> angles;
  std::vector<ScanMark> marks;  // indices from the part's first group
  bool any = false;
  bool ended = false;    // the text, its end marker or an error was reached
  bool tooLong = false;  // a value beyond its word
  bool noMemory = false;
  TagError error;  // lines from the part's first code line
};

// The room a part's lists are given before its scan: what a file's groups take, nearly
// always, so that a thread's scan rarely asks for memory (a thread's first requests set up
// an arena of its own, which costs far more than the scan).
constexpr size_t kPiece = size_t(1) << 16;

void makeRoom(PartScan& part) {
  const size_t bytes = part.stop > part.start ? part.stop - part.start : 0;
  for (size_t room = bytes / 8 + 16; room;) {
    const size_t n = std::min(room, kPiece);
    part.pieces.emplace_back().reserve(n);
    room -= n;
  }
  part.angles.reserve(bytes / 64 + 16);
  part.marks.reserve(bytes / 32 + 16);
}

}  // namespace

MarkWord markWord(std::string_view value) {
  value = trim(value);
  if (value == "SECTION") return MarkWord::kSection;
  if (value == "DIMSTYLE") return MarkWord::kDimstyle;
  if (value == "HEADER") return MarkWord::kHeader;
  if (value == "CLASSES") return MarkWord::kClasses;
  return MarkWord::kOther;
}

namespace {

void scanPart(std::string_view text, const NumberForm* forms, PartScan& part) {
  for (auto& piece : part.pieces) piece.clear();
  part.count = 0;
  part.angles.clear();
  part.marks.clear();
  part.any = false;
  part.ended = part.tooLong = false;
  part.error = TagError();
  TagReader in(text, part.start);
  size_t at = 0;  // the piece being filled
  if (part.pieces.empty()) part.pieces.emplace_back().reserve(kPiece);
  std::vector<ScannedGroup>* piece = &part.pieces[0];
  struct AngleSeen {
    std::string_view text;  // in the text scanned
    std::uint64_t number = kNotRead;
    double radians = 0;
  } anglesSeen[32];
  // The group 0 of the record being scanned, while its groups stay in its piece and hold no
  // comment: given its record's span when the next group 0 comes (when group 0 reads no
  // number of its own).
  const bool spans = forms[0] == NumberForm::kNone;
  ScannedGroup* head = nullptr;
  std::uint32_t headGroups = 0, headAngles = 0;
  Tag t;
  while (in.position() < part.stop && in.next(t)) {
    const size_t length = t.value.size();
    if (length >= (size_t(1) << 21)) {
      part.tooLong = part.ended = true;
      part.pieces.clear();
      return;
    }
    std::uint64_t number = kNotRead;
    switch (forms[t.code]) {
      case NumberForm::kReal: {
        double v = 0;
        if (parseReal(t.value, v)) std::memcpy(&number, &v, sizeof number);
        break;
      }
      case NumberForm::kAngle: {
        // Angles are written with all their digits, which take the slow conversions, and
        // come again and again (square corners, arcs alike): those read lately are kept.
        std::uint32_t hash = 2166136261u;
        for (const char c : t.value) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        AngleSeen& seen = anglesSeen[hash % std::size(anglesSeen)];
        if (length && seen.text == t.value) {
          number = seen.number;
          part.angles.push_back(seen.radians);
          break;
        }
        double v = 0, radians = std::nan("");
        if (parseReal(t.value, v)) {
          std::memcpy(&number, &v, sizeof number);
          radiansOf(t.value, radians);
        }
        part.angles.push_back(radians);
        seen = {t.value, number, radians};
        break;
      }
      case NumberForm::kInteger: {
        long long v = 0;
        if (parseInteger(t.value, v)) number = static_cast<std::uint64_t>(v);
        break;
      }
      case NumberForm::kHandle: {
        std::uint64_t v = 0;
        if (parseHandle(t.value, v)) number = v;
        break;
      }
      case NumberForm::kNone:
        break;
    }
    if (piece->size() == piece->capacity()) {
      if (++at == part.pieces.size()) part.pieces.emplace_back().reserve(kPiece);
      piece = &part.pieces[at];
      head = nullptr;
    }
    piece->push_back({static_cast<std::uint32_t>(t.value.data() - text.data()),
                      static_cast<std::uint32_t>(length << 11 | unsigned(t.code)), number});
    if (t.code == 0 && spans) {
      if (head) head->number = recordSpan(headGroups, headAngles);
      head = &piece->back();
      headGroups = headAngles = 0;
    } else if (head) {
      ++headGroups;
      headAngles += static_cast<unsigned>(t.code) - 50u <= 8u;
      if (t.code == 999) head = nullptr;
    }
    if (t.code == 0 || t.code == 2 || t.code == 5 || t.code == 9 || t.code == 105)
      part.marks.push_back({static_cast<std::uint32_t>(part.count),
                            static_cast<std::uint16_t>(t.code),
                            t.code <= 2 ? markWord(t.value) : MarkWord::kOther, number});
    part.any = part.any || t.code != 999;
    ++part.count;
  }
  part.end = in.position();
  part.ended = in.finished() || in.failed();
  if (in.failed()) part.error = in.error();
}

}  // namespace

struct GroupScanner::State {
  std::string_view body;
  size_t begin = 0;  // the byte order mark's length
  const NumberForm* forms = nullptr;
  GroupScan* out = nullptr;
  std::vector<PartScan> scans;
  std::vector<std::thread> threads;  // threads[p] scans part p + 1
  size_t next = 0;                   // the part the next call hands over
  size_t expected = 0;               // where the part after those handed over must begin
  std::uint32_t linesBefore = 0;
  bool finished = false;

  void run(PartScan& part) {
    try {
      if (part.start < part.stop) scanPart(body, forms, part);
    } catch (const std::bad_alloc&) {
      part.noMemory = true;
    }
  }
  void joinAll() {
    for (std::thread& thread : threads)
      if (thread.joinable()) thread.join();
  }
};

GroupScanner::GroupScanner() = default;

GroupScanner::~GroupScanner() {
  if (m_state) m_state->joinAll();
}

void GroupScanner::start(std::string_view text, unsigned parts, const NumberForm* forms,
                         GroupScan& out) {
  if (m_state) m_state->joinAll();
  m_state = std::make_unique<State>();
  State& st = *m_state;
  out = GroupScan();
  st.out = &out;
  st.forms = forms;
  // Offsets are into the text as given; lines and groups start after its byte order mark.
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    st.begin = 3;
  st.body = text.substr(st.begin);
  const std::string_view body = st.body;
  parts = std::max(1u, std::min<unsigned>(parts, static_cast<unsigned>(body.size() / 64 + 1)));
  st.scans.resize(parts);
  // The first part is scanned on the calling thread and handed over first; each part after
  // it is longer than the one before by a ratio, so that whoever walks the groups can begin
  // early and find each part scanned by the time the walk reaches it.
  constexpr double kGrowth = 1.6;
  const double whole = std::pow(kGrowth, static_cast<double>(parts)) - 1;
  auto cut = [&](unsigned p) {
    return static_cast<size_t>(static_cast<double>(body.size()) *
                               ((std::pow(kGrowth, static_cast<double>(p)) - 1) / whole));
  };
  size_t from = 0;
  for (unsigned p = 0; p < parts; ++p) {
    PartScan& part = st.scans[p];
    part.start = p == 0 ? 0 : guessCodeLine(body, from);
    size_t stop = body.size();
    if (p + 1 < parts) {
      stop = std::max(from, std::min(body.size(), cut(p + 1)));
      const void* found =
          stop < body.size() ? std::memchr(body.data() + stop, '\n', body.size() - stop) : nullptr;
      stop = found ? static_cast<size_t>(static_cast<const char*>(found) - body.data()) + 1
                   : body.size();
    }
    part.stop = stop;
    from = stop;
  }
  for (PartScan& part : st.scans) makeRoom(part);
  for (unsigned p = 1; p < parts; ++p) {
    try {
      st.threads.emplace_back([&st, p] { st.run(st.scans[p]); });
    } catch (const std::system_error&) {
      st.run(st.scans[p]);  // no thread to be had: here, then
      st.threads.emplace_back();
    }
  }
}

bool GroupScanner::finished() const { return !m_state || m_state->finished; }

bool GroupScanner::next() {
  if (!m_state || m_state->finished) return false;
  State& st = *m_state;
  GroupScan& out = *st.out;
  const size_t p = st.next++;
  if (p + 1 >= st.scans.size()) st.finished = true;
  PartScan& part = st.scans[p];
  if (p == 0)
    st.run(part);
  else if (st.threads[p - 1].joinable())
    st.threads[p - 1].join();
  // Each part in turn, from where the one before it ended: its own scan kept when it began
  // there, else scanned again from there.
  if (st.expected >= part.stop) return true;  // one value ran over the whole part
  if (part.start != st.expected || part.noMemory) {
    part.start = st.expected;
    part.noMemory = false;
    scanPart(st.body, st.forms, part);
  }
  if (part.tooLong) {
    out.complete = false;
    st.finished = true;
    st.joinAll();
    return true;
  }
  const size_t count = part.count;
  size_t first = out.count;
  for (auto& piece : part.pieces) {
    if (piece.empty()) continue;
    if (st.begin)
      for (ScannedGroup& g : piece) g.at += static_cast<std::uint32_t>(st.begin);
    out.firsts.push_back(first);
    first += piece.size();
    out.pieces.push_back(std::move(piece));
  }
  if (part.error.line) {
    out.error = std::move(part.error);
    out.error.line += st.linesBefore;
  }
  // A walker that lets go of what it has walked takes the part's lists as they are.
  if (out.angles.empty())
    out.angles.swap(part.angles);
  else
    out.angles.insert(out.angles.end(), part.angles.begin(), part.angles.end());
  if (out.marks.empty()) {
    out.marks.swap(part.marks);
    for (ScanMark& mark : out.marks) mark.index += static_cast<std::uint32_t>(out.count);
  } else {
    for (ScanMark mark : part.marks) {
      mark.index += static_cast<std::uint32_t>(out.count);
      out.marks.push_back(mark);
    }
  }
  out.any = out.any || part.any;
  out.count += count;
  st.linesBefore += static_cast<std::uint32_t>(2 * count);
  st.expected = part.end;
  if (part.ended) {
    st.finished = true;
    st.joinAll();
  }
  // What the part kept is the scan's now.
  part = PartScan();
  return true;
}

void scanGroups(std::string_view text, unsigned parts, const NumberForm* forms, GroupScan& out) {
  GroupScanner scanner;
  scanner.start(text, parts, forms, out);
  while (scanner.next()) {}
  // Nothing is kept of a scan that could not be completed.
  if (!out.complete) {
    out = GroupScan();
    out.complete = false;
  }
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

bool decodeText(std::string_view bytes, bool utf8, std::wstring& text, bool* plainText) {
  // Plain ASCII without escapes (most names and markers) reads as it stands in either
  // encoding: checked eight bytes at a time.
  bool plain = true;
  const size_t n = bytes.size();
  size_t i = 0;
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  auto hasZero = [](std::uint64_t w) { return (w - kOnes) & ~w & kHigh; };
  for (; plain && i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    plain = !(w & kHigh) && !hasZero(w) && !hasZero(w ^ (kOnes * '\\'));
  }
  for (; plain && i < n; ++i) {
    const auto u = static_cast<unsigned char>(bytes[i]);
    plain = u != 0 && u < 0x80 && u != '\\';
  }
  if (plainText) *plainText = plain;
  if (plain) {
    text.resize(n);
    wchar_t* __restrict const out = text.data();
    const char* __restrict const in = bytes.data();
    for (size_t k = 0; k < n; ++k) out[k] = static_cast<wchar_t>(in[k]);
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
  for (i = 0; i < n;) {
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

// The decimal digits of value at p (room for 20), two at a time; the end.
char* putDigits(char* p, std::uint64_t value) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // Most numbers of a drawing have a few digits: counted by comparison, not division.
  int count = 1;
  if (value >= 10) {
    count = value < 100 ? 2 : value < 1000 ? 3 : value < 10000 ? 4 : 5;
    for (std::uint64_t rest = value / 100000; rest; rest /= 10) ++count;
  }
  char* end = p + count;
  char* q = end;
  while (value >= 100) {
    const auto pair = static_cast<unsigned>(value % 100) * 2;
    value /= 100;
    *--q = kPairs[pair + 1];
    *--q = kPairs[pair];
  }
  if (value >= 10) {
    *--q = kPairs[value * 2 + 1];
    *--q = kPairs[value * 2];
  } else {
    *--q = static_cast<char>('0' + value);
  }
  return end;
}

// The characters of a text at p (room for 7 per character); the end.
char* putText(char* p, std::wstring_view text) {
  // Names and markers are plain characters: eight at a time while they are.
  const wchar_t* w4 = text.data();
  const wchar_t* const end = w4 + text.size();
#if defined(__SSE2__) && WCHAR_MAX > 0xFFFF
  const __m128i below = _mm_set1_epi16(0x1F), above = _mm_set1_epi16(0x7F);
  while (end - w4 >= 8) {
    // Narrowed with saturation: what is no plain character stays outside 0x20..0x7E.
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w4));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w4 + 4));
    const __m128i narrow = _mm_packs_epi32(low, high);
    const __m128i plain =
        _mm_and_si128(_mm_cmpgt_epi16(narrow, below), _mm_cmplt_epi16(narrow, above));
    if (_mm_movemask_epi8(plain) != 0xFFFF) break;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(narrow, narrow));
    p += 8;
    w4 += 8;
  }
#endif
  while (end - w4 >= 4) {
    const auto a = static_cast<char32_t>(w4[0]) - 0x20, b = static_cast<char32_t>(w4[1]) - 0x20,
               c = static_cast<char32_t>(w4[2]) - 0x20, d = static_cast<char32_t>(w4[3]) - 0x20;
    if (!(a < 0x5F && b < 0x5F && c < 0x5F && d < 0x5F)) break;
    p[0] = static_cast<char>(w4[0]);
    p[1] = static_cast<char>(w4[1]);
    p[2] = static_cast<char>(w4[2]);
    p[3] = static_cast<char>(w4[3]);
    p += 4;
    w4 += 4;
  }
  text.remove_prefix(static_cast<size_t>(w4 - text.data()));
  for (const wchar_t w : text) {
    const auto c = static_cast<char32_t>(w);
    if (c >= 0x20 && c < 0x7F) {
      *p++ = static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      std::memcpy(p, "\\U+00", 5);
      p[5] = kHex[(c >> 4) & 0xF];
      p[6] = kHex[c & 0xF];
      p += 7;
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      *p++ = '?';
    } else if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *p++ = static_cast<char>(0xF0 | (c >> 18));
      *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return p;
}

void appendText(std::string& out, std::wstring_view text) {
  const size_t start = out.size();
  out.resize(start + text.size() * 7);
  out.resize(static_cast<size_t>(putText(out.data() + start, text) - out.data()));
}

// Shortest digits that read back as the same double, always with a point or an exponent,
// written at p (room for 40 characters); the end.
char* putReal(char* p, double value) {
  // Zeros are the most common value of all (heights, widths, bulges, flat Z).
  if (value == 0) {
    if (std::signbit(value)) *p++ = '-';
    std::memcpy(p, "0.0", 3);
    return p + 3;
  }
  const double magnitude = std::fabs(value);
  // Whole numbers below 1e15 (most coordinates) are their digits, which is what the shortest
  // form gives whenever it is not the exponent form: that one only when it is shorter.
  const bool inRange = magnitude >= 1 && magnitude < 1e15;
  const auto whole = inRange ? static_cast<unsigned long long>(magnitude) : 0ull;
  if (inRange && static_cast<double>(whole) == magnitude) {
    // Written where they go; only one with more trailing zeros than the exponent form
    // spends (1.5e+07) is written again.
    char* const begin = p;
    if (value < 0) *p++ = '-';
    char* const digits = p;
    p = putDigits(p, whole);
    const int count = static_cast<int>(p - digits);
    if (count <= 5 || p[-1] != '0') {
      *p++ = '.';
      *p++ = '0';
      return p;
    }
    int significant = count;
    while (significant > 1 && digits[significant - 1] == '0') --significant;
    const int exponentForm = (significant == 1 ? 1 : significant + 1) + 4;
    if (count <= exponentForm) {
      *p++ = '.';
      *p++ = '0';
      return p;
    }
    p = begin;
  } else if (magnitude < 1e12 && magnitude != 0) {
    // Sixteenths (halves and quarters most often) are their exact digits, fixed: no fewer
    // digits lie within half a unit of them, and the exponent form is longer.
    const double scaled = magnitude * 16;
    const auto sixteenths = static_cast<unsigned long long>(scaled);
    if (static_cast<double>(sixteenths) == scaled) {
      // The fraction is odd / 2^places: its digits are odd * 5^places.
      unsigned odd = static_cast<unsigned>(sixteenths & 15);
      int places = 4;
      while (!(odd & 1)) {
        odd >>= 1;
        --places;
      }
      static constexpr unsigned kFives[] = {1, 5, 25, 125, 625};
      unsigned decimals = odd * kFives[places];
      if (value < 0) *p++ = '-';
      p = putDigits(p, sixteenths >> 4);
      *p++ = '.';
      for (int i = places - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
      }
      return p + places;
    }
  }
  char* const begin = p;
  p = std::to_chars(p, p + 40, value).ptr;
  for (const char* c = begin; c != p; ++c)
    if (*c == '.' || *c == 'e' || *c == 'E' || *c == 'n' || *c == 'i') return p;
  *p++ = '.';
  *p++ = '0';
  return p;
}

void appendReal(std::string& out, double value) {
  char buffer[48];
  out.append(buffer, putReal(buffer, value));
}

char* putHandle(char* p, std::uint64_t value) {
  char* const begin = p;
  p = std::to_chars(p, p + 20, value, 16).ptr;
  for (char* c = begin; c != p; ++c)
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  return p;
}

void appendHandle(std::string& out, std::uint64_t value) {
  char buffer[24];
  out.append(buffer, putHandle(buffer, value));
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

namespace {

// Printf's "%.21Lg" of a long double whose form that is fixed (1e-4 <= |v| < 1e6), from the
// exact binary value with integer arithmetic; false where it does not decide (other
// magnitudes, a value half way between two last digits), for printf to do it.
bool appendDegreeDigits(std::string& out, long double value) {
  const bool negative = std::signbit(value);
  if (negative) value = -value;
  if (!(value >= 1e-4L && value < 1e6L)) return false;
  int binaryExponent = 0;
  const long double fraction = std::frexp(value, &binaryExponent);
  // value = mantissa * 2^exponent, the 64 bits of the extended mantissa exact.
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  const int exponent = binaryExponent - 64;
  static constexpr std::uint64_t kPow5[] = {1ull,
                                            5ull,
                                            25ull,
                                            125ull,
                                            625ull,
                                            3125ull,
                                            15625ull,
                                            78125ull,
                                            390625ull,
                                            1953125ull,
                                            9765625ull,
                                            48828125ull,
                                            244140625ull,
                                            1220703125ull,
                                            6103515625ull,
                                            30517578125ull,
                                            152587890625ull,
                                            762939453125ull,
                                            3814697265625ull,
                                            19073486328125ull,
                                            95367431640625ull,
                                            476837158203125ull,
                                            2384185791015625ull,
                                            11920928955078125ull,
                                            59604644775390625ull,
                                            298023223876953125ull,
                                            1490116119384765625ull};
  using Wide = unsigned __int128;
  const Wide low = static_cast<Wide>(100000000000000000ull) * 1000;  // 1e20
  const Wide high = low * 10;
  // The decimal exponent of the first digit: a guess from the double, corrected below.
  int decimal = static_cast<int>(std::floor(std::log10(static_cast<double>(value))));
  Wide digits = 0;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 3) return false;
    const int scale = 20 - decimal;  // digits = value * 10^scale, 21 of them
    const int shift = -(exponent + scale);
    if (scale < 0 || scale > 26 || shift <= 0 || shift >= 127) return false;
    const Wide exact = static_cast<Wide>(mantissa) * kPow5[scale];
    digits = exact >> shift;
    const Wide rest = exact - (digits << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    if (digits < low) {
      --decimal;
      continue;
    }
    if (digits >= high) {
      ++decimal;
      continue;
    }
    if (rest == half) return false;  // a tie: printf's rounding rule decides
    if (rest > half && ++digits == high) {
      digits = low;
      ++decimal;
    }
    break;
  }
  char text[21];
  for (int i = 20; i >= 0; --i) {
    text[i] = static_cast<char>('0' + static_cast<int>(digits % 10));
    digits /= 10;
  }
  int last = 20;
  while (last > 0 && text[last] == '0') --last;
  if (negative) out += '-';
  if (decimal >= 0) {
    out.append(text, static_cast<size_t>(std::min(decimal, 20) + 1));
    if (last > decimal) {
      out += '.';
      out.append(text + decimal + 1, static_cast<size_t>(last - decimal));
    }
  } else {
    out += "0.";
    out.append(static_cast<size_t>(-decimal - 1), '0');
    out.append(text, static_cast<size_t>(last + 1));
  }
  return true;
}

void appendDegrees(std::string& out, double radians) {
  // Most angles of a drawing are none: what the general path below gives them.
  if (radians == 0 && !std::signbit(radians)) {
    out += '0';
    return;
  }
  const long double degrees = static_cast<long double>(radians) * (180.0L / M_PIl);
  // Twenty-one digits name one extended value, so the text reads back as these very degrees
  // and the radians they give need no parse to be known.
  const size_t start = out.size();
  if (std::isfinite(radians) && appendDegreeDigits(out, degrees)) {
    if (static_cast<double>(degrees * (M_PIl / 180.0L)) == radians) return;
    out.resize(start);
    appendReal(out, static_cast<double>(degrees));
    return;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", degrees);
  std::string text(buffer);
  // A locale with a decimal comma must not leak into the file.
  for (char& c : text)
    if (c == ',') c = '.';
  double back = 0;
  if (radiansOf(text, back) && back == radians)
    out += text;
  else
    appendReal(out, static_cast<double>(degrees));
}

}  // namespace

std::string formatDegrees(double radians) {
  std::string text;
  appendDegrees(text, radians);
  return text;
}

std::string formatHandle(std::uint64_t value) {
  std::string text;
  appendHandle(text, value);
  return text;
}

constexpr std::array<TagWriter::CodeLine, TagWriter::kCodeLines> TagWriter::codeLines() {
  std::array<CodeLine, kCodeLines> lines{};
  for (int code = 0; code < kCodeLines; ++code) {
    char digits[4] = {};
    int n = 0;
    for (int rest = code; n == 0 || rest > 0; rest /= 10)
      digits[3 - n++] = static_cast<char>('0' + rest % 10);
    CodeLine& line = lines[static_cast<size_t>(code)];
    const int width = n < 3 ? 3 : n;
    for (int i = 0; i < width - n; ++i) line.text[i] = ' ';
    for (int i = 0; i < n; ++i) line.text[width - n + i] = digits[4 - n + i];
    line.text[width] = '\r';
    line.text[width + 1] = '\n';
    line.size = static_cast<unsigned char>(width + 2);
  }
  return lines;
}

// Made while the library loads, before any code runs.
const std::array<TagWriter::CodeLine, TagWriter::kCodeLines> TagWriter::s_codeLines = codeLines();

char* TagWriter::putOtherCode(char* p, int code) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, code).ptr;
  for (long pad = 3 - (end - digits); pad > 0; --pad) *p++ = ' ';
  std::memcpy(p, digits, static_cast<size_t>(end - digits));
  p += end - digits;
  *p++ = '\r';
  *p++ = '\n';
  return p;
}

char* TagWriter::putText(char* p, std::wstring_view text) { return kvdxf::putText(p, text); }

char* TagWriter::putInteger(char* p, long long value) {
  auto magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    *p++ = '-';
    magnitude = 0 - magnitude;
  }
  return putDigits(p, magnitude);
}

char* TagWriter::putReal(char* p, double value) { return kvdxf::putReal(p, value); }

char* TagWriter::putHandle(char* p, std::uint64_t value) { return kvdxf::putHandle(p, value); }

void TagWriter::grow(size_t n) {
  size_t end = m_cursor ? written() : m_out->size();
  if (m_drain && end >= m_piece) {
    if (!m_drainFailed && !m_drain->take(std::string_view(m_out->data(), end)))
      m_drainFailed = true;
    m_drained += end;
    end = 0;
  }
  // A piece at a time: what is made room for is written at once, while it is in the cache.
  if (m_out->size() - end < n) m_out->resize(std::max(end + n, m_out->size() + (64 << 10)));
  m_cursor = m_out->data() + end;
  m_limit = m_out->data() + m_out->size();
}

void TagWriter::degrees(int code, double radians) {
  std::uint64_t bits;
  std::memcpy(&bits, &radians, sizeof bits);
  // 256 places, one picked by the top byte of a hash of the bits.
  if (!m_angles) m_angles = std::make_unique<KnownAngle[]>(256);
  KnownAngle& known = m_angles[(bits * 0x9E3779B97F4A7C15ull) >> 56];
  if (known.size && known.bits == bits) return put(code, std::string_view(known.text, known.size));
  m_scratch.clear();
  appendDegrees(m_scratch, radians);
  put(code, m_scratch);
  if (!m_scratch.empty() && m_scratch.size() <= sizeof known.text) {
    known.bits = bits;
    known.size = static_cast<unsigned char>(m_scratch.size());
    std::memcpy(known.text, m_scratch.data(), m_scratch.size());
  }
}

}  // namespace kvdxf
