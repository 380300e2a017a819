#pragma once
// The tag layer of ASCII DXF: a file split into (group code, value text) pairs with their
// line numbers, the strict value syntax, text encodings, and the writer's formatting. It
// knows nothing of objects, so it can be checked (and fuzzed) on its own.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvdxf {

struct Tag {
  int code = 0;
  std::string_view value;  // into the text that was split, line end removed
  std::uint32_t line = 0;  // line of the group code, from 1
};

struct TagError {
  std::uint32_t line = 0;
  std::string message;
};

// Reads the groups of a text one at a time, keeping none of them: LF or CR LF lines, a UTF-8
// byte order mark skipped. A code line must be an integer with optional blanks around it; a
// code without its value line fails. Nothing after the end of file marker is read.
class TagReader {
 public:
  explicit TagReader(std::string_view text);
  // From a code line at an offset of a text whose byte order mark is gone (a piece of a
  // file scanned on its own): lines count from that code line, as line 1.
  TagReader(std::string_view text, size_t from) : m_text(text), m_pos(from) {}
  // The next group; false at the end, or on a syntax error (then failed() and error()).
  bool next(Tag& tag);
  bool failed() const { return m_error.line != 0; }
  const TagError& error() const { return m_error; }
  // Where the next code line starts; whether the text (or its end marker) was reached.
  size_t position() const { return m_pos; }
  bool finished() const { return m_done; }

 private:
  std::string_view lineAt(size_t pos, size_t& after) const;
  bool slowCode(std::uint32_t codeAt, int& code);
  bool fault(std::uint32_t codeAt, int code);
  static bool endMarker(std::string_view value);

  std::string_view m_text;
  size_t m_pos = 0;
  std::uint32_t m_line = 0;
  bool m_done = false;
  TagError m_error;
};

// Inline: both of the reader's passes run it for every group of the file.
inline bool TagReader::next(Tag& tag) {
  if (m_done || m_error.line) return false;
  const size_t size = m_text.size();
  size_t pos = m_pos;
  if (pos >= size) {
    m_done = true;
    return false;
  }
  const std::uint32_t codeAt = m_line + 1;
  m_line += 2;
  // Writers right-align codes in three columns ("  0", " 10", "100", "1001"): such a line is
  // read as it is scanned, away from the end of the text; anything else takes the general
  // parse.
  const char* const text = m_text.data();
  int code = 0;
  bool quick = false;
  if (size - pos >= 16) {
    const char* p = text + pos;
    unsigned k = 0;
    while (k < 3 && p[k] == ' ') ++k;
    unsigned d = static_cast<unsigned char>(p[k]) - '0';
    if (d <= 9) {
      code = static_cast<int>(d);
      const unsigned last = k + 4;
      for (++k; k < last && (d = static_cast<unsigned char>(p[k]) - '0') <= 9; ++k)
        code = code * 10 + static_cast<int>(d);
      if (p[k] == '\n') {
        pos += k + 1;
        quick = true;
      } else if (p[k] == '\r' && p[k + 1] == '\n') {
        pos += k + 2;
        quick = true;
      }
    }
  }
  if (quick) {
    m_pos = pos;
    if (code > 1071) return fault(codeAt, code);
  } else {
    if (!slowCode(codeAt, code)) return false;
    pos = m_pos;
  }
  if (pos >= size) return fault(codeAt, code);
  const char* begin = text + pos;
  const void* found = std::memchr(begin, '\n', size - pos);
  const size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - text) : size;
  size_t length = end - pos;
  if (length && begin[length - 1] == '\r') --length;
  tag.code = code;
  tag.value = std::string_view(begin, length);
  tag.line = codeAt;
  m_pos = end + 1;
  // What follows the end of file marker is not part of the drawing.
  if (code == 0 && endMarker(tag.value)) m_done = true;
  return true;
}

// Every group of the text at once (what the reader itself never needs).
bool splitTags(std::string_view text, std::vector<Tag>& tags, TagError& error);

// What a scan reads ahead of a group's value, by group code: an angle is a real, in degrees,
// whose radians (radiansOf) are read ahead too.
enum class NumberForm : unsigned char { kNone, kReal, kInteger, kHandle, kAngle };

// No number read ahead: the code takes none, or its text is no such number (its reader
// parses it then, and says why). A NaN pattern no parse gives, beyond every integer parsed;
// a handle of this very value is left to its reader too.
inline constexpr std::uint64_t kNotRead = 0x7FF4000000000000ull;

// A group as a scan keeps it: where its value starts in the text, its length and code in one
// word (the code in the low 11 bits), and its number as parseReal (the double's bits),
// parseInteger or parseHandle gives it, or kNotRead. A group 0's number is its record's span
// (recordSpan) when the record's groups lie in the group's piece with no comment among them.
struct ScannedGroup {
  std::uint32_t at;
  std::uint32_t word;
  std::uint64_t number;
};

// The groups of a record after its group 0 (up to the next group 0), and how many of them
// are angles (codes 50 to 58): the count in the low 32 bits, the angles above.
inline std::uint64_t recordSpan(std::uint32_t groups, std::uint32_t angles) {
  return std::uint64_t(angles) << 32 | groups;
}

// The words of a group 0 or 2 the reader's first pass goes by (its record's type, its
// section's name), told apart by the scan.
enum class MarkWord : std::uint8_t { kOther, kSection, kDimstyle, kHeader, kClasses };
MarkWord markWord(std::string_view value);

// A group 0, 2, 5, 9 or 105 as the scan found it: with what the first pass needs of it, so
// that the pass does not go back to the groups or the text.
struct ScanMark {
  std::uint32_t index;  // of the group, in the file's order
  std::uint16_t code;
  MarkWord word;         // for the groups 0 and 2
  std::uint64_t number;  // as the group's ScannedGroup holds it
  bool operator==(const ScanMark&) const = default;
};

struct GroupScan {
  // The groups in order, in pieces (of at most 2^16): a reader lets each go once it has
  // walked it.
  std::vector<std::vector<ScannedGroup>> pieces;
  std::vector<size_t> firsts;  // the index of each piece's first group
  size_t count = 0;
  // The radians of each angle group, in order (NaN where its text is no number).
  std::vector<double> angles;
  // Where the groups 0, 2, 5, 9 and 105 stand (what tells sections, records, handles and
  // header variables apart), in order; whether any group is no comment (999).
  std::vector<ScanMark> marks;
  bool any = false;
  // False when a value is too long for its word (2 MiB): nothing is kept then.
  bool complete = true;
  // The syntax error that ends the groups (line 0: none), as TagReader gives it.
  TagError error;
};

// All groups of a text (below 4 GiB) as TagReader gives them, with their numbers read ahead
// as forms says for each code (1072 of them): the same for any count of parts. The text is
// cut in that many parts at line ends, each scanned by a thread of its own from the line
// that looks like its first code line; a part whose start the part before it does not
// confirm is scanned again, on the calling thread, from where that one ended.
void scanGroups(std::string_view text, unsigned parts, const NumberForm* forms, GroupScan& out);

// The same scan handed over a part at a time, so that the groups can be walked while the
// rest are scanned. start() sets the parts after the first to be scanned on threads; each
// next() adds the next part to the scan (scanning the first on the calling thread), and is
// false once every part is in. The parts handed over stay as they are: a walker may let go
// of their pieces. A value too long for its word leaves the scan incomplete (complete
// false), the parts before it kept. The threads are joined at the latest by the end.
class GroupScanner {
 public:
  GroupScanner();
  ~GroupScanner();
  GroupScanner(const GroupScanner&) = delete;
  GroupScanner& operator=(const GroupScanner&) = delete;
  void start(std::string_view text, unsigned parts, const NumberForm* forms, GroupScan& out);
  bool next();
  bool finished() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// Strict numbers: the whole text (blanks around allowed), nothing else.
bool parseInteger(std::string_view text, long long& value);
// Decimal or exponent form; the value must be finite.
bool parseReal(std::string_view text, double& value);
// A handle: 1 to 16 hexadecimal digits.
bool parseHandle(std::string_view text, std::uint64_t& value);
// Pairs of hexadecimal digits.
bool parseHex(std::string_view text, std::vector<char>& bytes);

// Text values: UTF-8 (checked) or code page 1252; \U+XXXX escapes decoded in both.
// plain, when given, says whether the bytes were ASCII with no escape and no NUL (the text
// is then the bytes, widened).
bool decodeText(std::string_view bytes, bool utf8, std::wstring& text, bool* plain = nullptr);
// UTF-8 for the file; control characters are written as \U+00XX (the format's own escape),
// so a line end can never come out, and lone surrogates as '?'.
std::string encodeText(std::wstring_view text);

// Shortest text that reads back as the same double.
std::string formatReal(double value);
std::string formatHandle(std::uint64_t value);
// Angles are radians in memory and degrees in files. The degrees are written with the
// digits of an extended precision value, so that radiansOf(text) gives back the very same
// radians (other readers take the nearest double, as always).
std::string formatDegrees(double radians);
bool radiansOf(std::string_view degreesText, double& radians);

// Where a long text goes while it is written (a file), a piece at a time.
class TagDrain {
 public:
  virtual ~TagDrain() = default;
  // The next piece; false when it could not be taken.
  virtual bool take(std::string_view text) = 0;
};

// Collects the lines of a file being written, CR LF ended: into a string of its own, or at
// the end of the one it is given (which a drain may empty as it fills). Values are formatted in place, straight into the string's
// room (its size runs ahead of the text while writing): out() gives the text as it stands.
class TagWriter {
 public:
  TagWriter() : m_out(&m_own) {}
  explicit TagWriter(std::string& target) : m_out(&target) {}
  ~TagWriter() { settle(); }
  TagWriter(const TagWriter&) = delete;
  TagWriter& operator=(const TagWriter&) = delete;

  // Inline, with the value's own formatting out of line: a drawing's text is millions of
  // groups, and the code's line and the line end are a few stores each.
  void put(int code, std::string_view value) {
    char* p = putCode(room(value.size() + 24), code);
    std::memcpy(p, value.data(), value.size());
    endLine(p + value.size());
  }
  void text(int code, std::wstring_view value) {
    endLine(putText(putCode(room(value.size() * 7 + 24), code), value));
  }
  void integer(int code, long long value) { endLine(putInteger(putCode(room(48), code), value)); }
  void real(int code, double value) {
    char* p = putCode(room(64), code);
    // Zeros are the most common value of all (heights, widths, bulges, flat Z).
    if (value == 0 && !std::signbit(value)) {
      std::memcpy(p, "0.0", 3);
      return endLine(p + 3);
    }
    endLine(putReal(p, value));
  }
  // An angle held in radians, as formatDegrees writes it.
  void degrees(int code, double radians);
  void point(int code, double x, double y, double z) {
    real(code, x);
    real(code + 10, y);
    real(code + 20, z);
  }
  void point2d(int code, double x, double y) {
    real(code, x);
    real(code + 10, y);
  }
  void handle(int code, std::uint64_t value) { endLine(putHandle(putCode(room(48), code), value)); }
  std::string& out() {
    settle();
    return *m_out;
  }
  // From now on, whenever the text reaches piece characters, it goes to the drain and the
  // string starts again empty (out() is then what came after).
  void drainInto(TagDrain* drain, size_t piece) {
    m_drain = drain;
    m_piece = piece;
  }
  // How many characters went to the drain; whether it took them all.
  std::uint64_t drained() const { return m_drained; }
  bool drainFailed() const { return m_drainFailed; }

 private:
  // Room for n more characters at the end of the text; the place to write them.
  char* room(size_t n) {
    if (static_cast<size_t>(m_limit - m_cursor) < n) grow(n);
    return m_cursor;
  }
  void grow(size_t n);
  // The text written up to end (within the last room).
  void advance(char* end) { m_cursor = end; }
  // The length of the text written (within the last room).
  size_t written() const { return static_cast<size_t>(m_cursor - m_out->data()); }
  void settle() {
    if (!m_cursor) return;
    m_out->resize(written());
    m_cursor = m_limit = nullptr;
  }
  void endLine(char* p) {
    p[0] = '\r';
    p[1] = '\n';
    advance(p + 2);
  }
  // Every group code's line, right-aligned in three columns as readers of fixed columns
  // expect, CR LF ended.
  struct CodeLine {
    char text[7];
    unsigned char size;
  };
  static constexpr int kCodeLines = 1072;
  static constexpr std::array<CodeLine, kCodeLines> codeLines();
  static const std::array<CodeLine, kCodeLines> s_codeLines;
  // The code's line at p (room for 16 characters); the end.
  static char* putCode(char* p, int code) {
    if (static_cast<unsigned>(code) >= static_cast<unsigned>(kCodeLines))
      return putOtherCode(p, code);
    const CodeLine& line = s_codeLines[code];
    std::memcpy(p, line.text, sizeof line.text);
    return p + line.size;
  }
  static char* putOtherCode(char* p, int code);
  // The value's characters at p (room for 7 per character of a text, 40 else); the end.
  static char* putText(char* p, std::wstring_view text);
  static char* putInteger(char* p, long long value);
  static char* putReal(char* p, double value);
  static char* putHandle(char* p, std::uint64_t value);

  std::string m_own;
  std::string m_scratch;  // an angle's digits, kept between groups
  // The digits of angles written lately, by their radians' bits: a drawing's angles repeat
  // (the rotations of its texts and inserts, the ends of its arcs), and each takes an exact
  // conversion to find.
  struct KnownAngle {
    std::uint64_t bits = 0;
    unsigned char size = 0;  // none while 0
    char text[39];
  };
  std::unique_ptr<KnownAngle[]> m_angles;
  std::string* m_out;
  TagDrain* m_drain = nullptr;
  size_t m_piece = 0;
  std::uint64_t m_drained = 0;
  bool m_drainFailed = false;
  // While writing: where the next character goes, and the end of the room (the string's
  // size runs ahead of the text); both null while the string holds just the text.
  char* m_cursor = nullptr;
  char* m_limit = nullptr;
};

}  // namespace kvdxf
