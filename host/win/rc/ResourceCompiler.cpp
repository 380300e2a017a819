/*
 * Turns a Windows resource script into C++ source that fills a kvwin::ResourceTable and registers
 * it when the generated code's statics are initialised. Reader goes first: it follows the
 * directives, decodes each line and gathers tokens, defines, dependencies and the headers to pass
 * on. Parser then walks the finished token list once, front to back, and writes C++ text into body
 * and arrays. Expressions are copied as text and not computed, so symbols get their values when
 * the generated source is compiled. A fault in the script is thrown as ScriptError and ends up as
 * the error text in compileResourceScript, which joins the pieces.
 */
#include "rc/ResourceCompiler.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include "win/Codepage.h"

namespace fs = std::filesystem;

namespace kvrc {
namespace {

// A fault of the script, where it is.
struct ScriptError : std::runtime_error {
  // The text reads like a compiler's message, for instance "app.rc:12: error: string not closed",
  // and is handed on unchanged as the result's error.
  ScriptError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": error: " + what) {}
};

struct Token {
  // Starts as kEnd, so a default Token already means the end of the script; peek relies on this.
  enum Kind { kIdent, kNumber, kString, kPunct, kEnd } kind = kEnd;
  std::string text;  // identifier, number or punctuation as written
  std::wstring str;  // a string's characters, escapes resolved
  std::string file;
  // The first physical line of a continued line, so messages point to where the statement line
  // starts.
  int line = 0;
};

// Headers of the platform a script includes: they are not read, their symbols come from the
// host's own headers in the generated source.
const std::map<std::string, std::string> kPlatformHeaders = {
    {"windows.h", "win/Windows.h"}, {"winres.h", "win/Windows.h"},
    {"winuser.h", "win/Windows.h"}, {"afxres.h", "mfc/afxres.h"},
    {"commctrl.h", "mfc/afxcmn.h"}, {"winresrc.h", "win/Windows.h"}};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char above 127 may have.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The test against 128 comes first because std::isalpha accepts only values that fit an unsigned
// char; letters beyond ASCII therefore do not start an identifier.
bool identStart(wchar_t c) { return (c < 128 && std::isalpha(static_cast<int>(c))) || c == L'_'; }
bool identChar(wchar_t c) { return (c < 128 && std::isalnum(static_cast<int>(c))) || c == L'_'; }

// The preprocessor and tokenizer: directives act as they are met; the other lines of
// scripts (not of headers) become tokens.
class Reader {
 public:
  Reader(std::vector<std::string> dirs) : dirs_(std::move(dirs)) {}

  // In reading order over the script and the scripts it includes, as if they were one text. Parser
  // keeps references into this vector, so it must not grow once parsing starts.
  std::vector<Token> tokens;
  // Filled from headers too. The text after the name is kept as written; it is used by #if, while
  // Parser asks only whether a name is here.
  std::map<std::string, std::string> defines;
  std::vector<std::string> dependencies;
  std::vector<std::string> passThrough;  // headers the generated source includes

  // Reads one file line by line and calls itself, through directive, for each include. With
  // tokensToo false only the directives count, which is how headers are read. fromFile and
  // fromLine name the place of the #include, so a file that cannot be opened is reported there.
  void readFile(const std::string& path, bool tokensToo, const std::string& fromFile,
                int fromLine) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(fromFile, fromLine, "cannot open \"" + path + "\"");
    // Only files still being read are compared, so a file may be included twice in a row, but not
    // from within itself.
    if (std::find(open_.begin(), open_.end(), path) != open_.end())
      throw ScriptError(fromFile, fromLine, "\"" + path + "\" includes itself");
    open_.push_back(path);
    // Noted before the content is looked at, so the list also names this file when a fault in it
    // stops the run.
    dependencies.push_back(path);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    bool utf8 = false;
    bool inComment = false;
    // The number of conditions open on entry; it must be the same at the end, so an #if opened
    // here has to be closed here.
    const std::size_t depth = conditions_.size();
    int lineNo = 0;
    std::size_t pos = 0;
    // With "<=" a file that ends in a newline gives one more, empty line; then pos is size + 1 and
    // the loop ends.
    while (pos <= bytes.size()) {
      std::size_t end = bytes.find('\n', pos);
      if (end == std::string::npos) end = bytes.size();
      std::string raw = bytes.substr(pos, end - pos);
      pos = end + 1;
      ++lineNo;
      int firstLine = lineNo;
      // A directive continues on the next line after a backslash.
      while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\\') && pos <= bytes.size()) {
        // The carriage return goes first, so that in a CRLF file the backslash before it is seen
        // as the last character.
        if (raw.back() == '\r') {
          raw.pop_back();
          continue;
        }
        // Drops the backslash and appends the next physical line. lineNo moves on with it while
        // firstLine stays, so later lines keep their right numbers.
        raw.pop_back();
        std::size_t e2 = bytes.find('\n', pos);
        if (e2 == std::string::npos) e2 = bytes.size();
        raw += bytes.substr(pos, e2 - pos);
        pos = e2 + 1;
        ++lineNo;
      }
      const std::wstring line = utf8 ? kvwin::fromUtf8(raw) : kvwin::fromCp1252(raw);
      std::size_t k = line.find_first_not_of(L" \t");
      // Directives are handled before the active() test, because #else and #endif must be seen
      // inside an inactive branch too.
      if (!inComment && k != std::wstring::npos && line[k] == L'#') {
        directive(line.substr(k + 1), path, firstLine, utf8);
        continue;
      }
      if (!active()) continue;
      if (tokensToo) tokenize(line, path, firstLine, inComment);
    }
    if (conditions_.size() != depth) throw ScriptError(path, lineNo, "#if without #endif");
    open_.pop_back();
  }

 private:
  // One open #if. parentActive is the state around it, active whether its current branch counts,
  // taken whether some branch has already been chosen.
  struct Condition {
    bool parentActive, active, taken;
  };
  std::vector<std::string> dirs_;
  // The chain of files being read, outermost first; it serves only to detect a file that includes
  // itself.
  std::vector<std::string> open_;
  std::vector<Condition> conditions_;

  // Looking at the innermost condition is enough, since each one has already been combined with
  // the state of its parent.
  bool active() const { return conditions_.empty() || conditions_.back().active; }

  // Tries the directory of the including file, then dirs_ in the given order; the first regular
  // file wins. The error code overload makes an unreadable path count as not found instead of
  // throwing. Returns an empty string when nothing fits.
  std::string find(const std::string& name, const std::string& from) const {
    std::vector<fs::path> where = {fs::path(from).parent_path()};
    for (const auto& d : dirs_) where.emplace_back(d);
    for (const auto& w : where) {
      fs::path p = w / name;
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return p.lexically_normal().string();
    }
    return "";
  }

 public:
  // A file a resource embeds, found as includes are.
  std::string findFile(const std::string& name, const Token& at) {
    // Searched from the file the token stands in, so a script in a subdirectory can name files
    // next to itself.
    std::string p = find(name, at.file);
    if (p.empty()) throw ScriptError(at.file, at.line, "cannot find \"" + name + "\"");
    dependencies.push_back(p);
    return p;
  }

 private:
  void directive(const std::wstring& wtext, const std::string& file, int line, bool& utf8) {
    std::string text = kvwin::toUtf8(wtext);
    std::size_t k = 0;
    while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k]))) ++k;
    std::size_t e = k;
    while (e < text.size() && std::isalpha(static_cast<unsigned char>(text[e]))) ++e;
    const std::string word = text.substr(k, e - k);
    std::string rest = text.substr(e);
    if (auto c = rest.find("//"); c != std::string::npos) rest.erase(c);
    // A blank text comes out empty: the first erase removes everything when no other character is
    // found, and npos + 1 is 0 in the second.
    auto trim = [](std::string s) {
      s.erase(0, s.find_first_not_of(" \t"));
      s.erase(s.find_last_not_of(" \t\r") + 1);
      return s;
    };
    rest = trim(rest);
    if (word == "ifdef" || word == "ifndef" || word == "if") {
      // For #ifdef and #ifndef the test "is defined" is compared with "the word is ifdef", so
      // #ifndef gives the opposite result.
      bool value = word == "if" ? evaluate(rest, file, line)
                                : (defines.count(firstWord(rest)) > 0) == (word == "ifdef");
      bool parent = active();
      // taken holds the value without the parent's state; active needs both, so nothing inside an
      // inactive branch becomes active.
      conditions_.push_back({parent, parent && value, value});
      return;
    }
    if (word == "elif" || word == "else") {
      if (conditions_.empty()) throw ScriptError(file, line, "#" + word + " without #if");
      Condition& c = conditions_.back();
      // Once a branch was taken the expression is not evaluated. For "#if 0, #elif 1, #else" the
      // value is false, then true, then false again because taken is set.
      bool value = !c.taken && (word == "else" || evaluate(rest, file, line));
      c.active = c.parentActive && value;
      c.taken = c.taken || value;
      return;
    }
    if (word == "endif") {
      if (conditions_.empty()) throw ScriptError(file, line, "#endif without #if");
      conditions_.pop_back();
      return;
    }
    if (!active()) return;
    if (word == "define") {
      std::string name = firstWord(rest);
      if (name.empty()) throw ScriptError(file, line, "#define without a name");
      // The rest of the line is the value, possibly empty; a second #define of the same name
      // replaces the first.
      defines[name] = trim(rest.substr(name.size()));
    } else if (word == "undef") {
      defines.erase(firstWord(rest));
    } else if (word == "include") {
      if (rest.size() < 2 || !((rest.front() == '"' && rest.back() == '"') ||
                               (rest.front() == '<' && rest.back() == '>')))
        throw ScriptError(file, line, "#include needs a \"file\" or <file>");
      std::string name = rest.substr(1, rest.size() - 2);
      // The search comes before the platform table, so a project's own file of the same name is
      // preferred. Quotes and angle brackets are searched alike.
      std::string found = find(name, file);
      if (found.empty()) {
        // Only the last part of the path is compared, in lower case, so "Windows.h" and
        // "sys/WINDOWS.H" both match windows.h.
        auto platform = kPlatformHeaders.find(lower(fs::path(name).filename().string()));
        if (platform == kPlatformHeaders.end())
          throw ScriptError(file, line, "cannot find \"" + name + "\"");
        passThrough.push_back(platform->second);
        return;
      }
      std::string ext = lower(fs::path(found).extension().string());
      bool header = ext == ".h" || ext == ".hpp" || ext == ".hh";
      // The path is made absolute because the generated source may lie in another directory than
      // the script.
      if (header) passThrough.push_back(fs::absolute(found).string());
      // A header gives only its defines and its own includes; any other file, such as an .rc2,
      // adds its tokens at this place.
      readFile(found, !header, file, line);
    } else if (word == "pragma") {
      if (rest.rfind("code_page", 0) == 0) {
        auto open = rest.find('('), close = rest.find(')');
        std::string page = open != std::string::npos && close != std::string::npos
                               ? trim(rest.substr(open + 1, close - open - 1))
                               : "";
        // Takes effect with the next line of the file, as this one is already decoded.
        if (page == "65001")
          utf8 = true;
        else if (page == "1252" || page == "DEFAULT")
          utf8 = false;
        else
          throw ScriptError(file, line, "code page " + page + " is not supported (1252, 65001)");
      }
    } else if (word == "error") {
      throw ScriptError(file, line, "#error " + rest);
    } else {
      throw ScriptError(file, line, "unknown directive #" + word);
    }
  }

  // The longest run of letters, digits and underscores at the start; empty when the text starts
  // with something else. Numbers count as words too, which evaluate uses.
  static std::string firstWord(const std::string& s) {
    std::size_t e = 0;
    while (e < s.size() && (std::isalnum(static_cast<unsigned char>(s[e])) || s[e] == '_')) ++e;
    return s.substr(0, e);
  }

  // #if: integers, defined(X), !, &&, ||, ==, !=, parentheses; symbols by their #define.
  bool evaluate(const std::string& text, const std::string& file, int line) {
    std::size_t p = 0;
    int depth = 0;
    // Each level calls the one that binds tighter: orExpr, andExpr, cmpExpr, unary, and unary
    // returns to orExpr for parentheses. All of them share p, the position in text, and so must
    // consume exactly what they read.
    std::function<long long()> orExpr, andExpr, cmpExpr, unary;
    auto skip = [&] {
      while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    };
    // Skips blanks, then moves p past s only if s stands there; otherwise p rests on the next
    // visible character.
    auto take = [&](const char* s) {
      skip();
      if (text.compare(p, std::strlen(s), s) == 0) return p += std::strlen(s), true;
      return false;
    };
    unary = [&]() -> long long {
      skip();
      if (take("!")) return !unary();
      if (take("(")) {
        // Each parenthesis costs several nested calls; the limit keeps a long row of them from
        // using up the stack.
        if (++depth > 64) throw ScriptError(file, line, "#if nests too deep");
        long long v = orExpr();
        --depth;
        if (!take(")")) throw ScriptError(file, line, "#if misses a ')'");
        return v;
      }
      std::string w = firstWord(text.substr(p));
      if (w.empty()) throw ScriptError(file, line, "#if cannot read \"" + text + "\"");
      p += w.size();
      // The name is read straight from the text and not replaced by its value, with or without
      // parentheses around it.
      if (w == "defined") {
        bool paren = take("(");
        skip();
        std::string name = firstWord(text.substr(p));
        p += name.size();
        if (paren && !take(")")) throw ScriptError(file, line, "#if misses a ')'");
        return defines.count(name) > 0;
      }
      // Base 0 follows C's prefixes: 0x10 is 16, 010 is 8. Reading stops at a suffix, so 10L is
      // 10.
      if (std::isdigit(static_cast<unsigned char>(w[0]))) return std::stoll(w, nullptr, 0);
      auto d = defines.find(w);
      // An undefined symbol counts as 0, as in C. So does one whose value is empty or does not
      // start with a digit; a symbol defined as another symbol is not followed.
      if (d == defines.end() || d->second.empty() ||
          !std::isdigit(static_cast<unsigned char>(d->second[0])))
        return 0;
      return std::stoll(d->second, nullptr, 0);
    };
    cmpExpr = [&]() -> long long {
      long long v = unary();
      if (take("==")) return v == unary();
      if (take("!=")) return v != unary();
      return v;
    };
    andExpr = [&]() -> long long {
      // The call stands left of && on purpose: if v came first and were 0, the right side would be
      // skipped and its text left unread. The || loop does the same.
      long long v = cmpExpr();
      while (take("&&")) v = cmpExpr() && v;
      return v;
    };
    orExpr = [&]() -> long long {
      long long v = andExpr();
      while (take("||")) v = andExpr() || v;
      return v;
    };
    long long v = orExpr();
    skip();
    // Text left over is an error, for example the second comparison in "1 == 1 == 1", since
    // cmpExpr takes only one.
    if (p != text.size()) throw ScriptError(file, line, "#if cannot read \"" + text + "\"");
    return v != 0;
  }

  // Splits one decoded line into tokens and appends them. inComment lives in the caller, so a
  // block comment can run over several lines.
  void tokenize(const std::wstring& s, const std::string& file, int line, bool& inComment) {
    std::size_t i = 0;
    while (i < s.size()) {
      if (inComment) {
        std::size_t e = s.find(L"*/", i);
        if (e == std::wstring::npos) return;
        i = e + 2;
        inComment = false;
        continue;
      }
      wchar_t c = s[i];
      if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\f') {
        ++i;
        continue;
      }
      if (s.compare(i, 2, L"//") == 0) return;
      if (s.compare(i, 2, L"/*") == 0) {
        inComment = true;
        i += 2;
        continue;
      }
      Token t;
      t.file = file;
      t.line = line;
      // The L prefix is skipped; a string is held as wide characters with or without it. This test
      // must precede the identifier test, which would take the L as a name.
      if (c == L'"' || (c == L'L' && i + 1 < s.size() && s[i + 1] == L'"')) {
        if (c == L'L') ++i;
        t.kind = Token::kString;
        t.str = readString(s, i, file, line);
      } else if (identStart(c)) {
        t.kind = Token::kIdent;
        std::size_t b = i;
        while (i < s.size() && identChar(s[i])) ++i;
        t.text = kvwin::toUtf8(s.substr(b, i - b));
      } else if (c < 128 && std::isdigit(static_cast<int>(c))) {
        // Takes letters along with the digits, so 0x1F and 10L become one token, and 12ab is
        // refused as a whole instead of being split in two.
        t.kind = Token::kNumber;
        std::size_t b = i;
        while (i < s.size() && identChar(s[i])) ++i;
        t.text = kvwin::toUtf8(s.substr(b, i - b));
        if (!validNumber(t.text)) throw ScriptError(file, line, "bad number " + t.text);
      } else if (std::wstring(L",|&+-~()*/^{}").find(c) != std::wstring::npos) {
        // Each of these characters is a token of its own; comment openings were already dealt with
        // above, so a '/' here is a division.
        t.kind = Token::kPunct;
        t.text = std::string(1, static_cast<char>(c));
        ++i;
      } else {
        throw ScriptError(file, line,
                          "unexpected character '" + kvwin::toUtf8(std::wstring(1, c)) + "'");
      }
      tokens.push_back(std::move(t));
    }
  }

  // Works on a copy, from which any run of L and U suffixes is cut. "0x1FUL" is checked as hex
  // digits 1F; a bare "0x" fails since it is too short to count as hex and x is no decimal digit.
  static bool validNumber(std::string t) {
    while (!t.empty() && (t.back() == 'L' || t.back() == 'l' || t.back() == 'U' || t.back() == 'u'))
      t.pop_back();
    if (t.empty()) return false;
    std::size_t b = 0;
    bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
    if (hex) b = 2;
    for (std::size_t k = b; k < t.size(); ++k)
      if (!(hex ? std::isxdigit(static_cast<unsigned char>(t[k]))
                : std::isdigit(static_cast<unsigned char>(t[k]))))
        return false;
    return true;
  }

  // The caller must have checked for a hex digit. Setting bit 0x20 turns capitals into small
  // letters: 'F' (0x46) becomes 'f' (0x66), 5 after 'a', hence 15.
  static unsigned hexValue(wchar_t c) {
    return c <= L'9' ? static_cast<unsigned>(c - L'0')
                     : static_cast<unsigned>((c | 0x20) - L'a' + 10);
  }

  // A string: "" is a quote; \n \t \r \a \\ \" \0, octal and \x escapes.
  static std::wstring readString(const std::wstring& s, std::size_t& i, const std::string& file,
                                 int line) {
    // On entry i is at the opening quote, on return just past the closing one. s is a single line,
    // so a string must close on it.
    std::wstring out;
    ++i;  // the opening quote
    while (true) {
      if (i >= s.size()) throw ScriptError(file, line, "string not closed");
      wchar_t c = s[i++];
      if (c == L'"') {
        // A doubled quote is one character of the text: "a""b" gives a"b.
        if (i < s.size() && s[i] == L'"') {
          out += L'"';
          ++i;
          continue;
        }
        return out;
      }
      if (c != L'\\' || i >= s.size()) {
        out += c;
        continue;
      }
      wchar_t e = s[i++];
      switch (e) {
        case L'n':
          out += L'\n';
          break;
        case L't':
          out += L'\t';
          break;
        case L'r':
          out += L'\r';
          break;
        case L'a':
          out += L'\b';
          break;
        case L'\\':
          out += L'\\';
          break;
        case L'"':
          out += L'"';
          break;
        case L'x':
        case L'X': {
          unsigned v = 0;
          int n = 0;
          // At most four digits are taken: \x41BCD is the character 0x41BC followed by the letter
          // D.
          while (n < 4 && i < s.size() && s[i] < 128 && std::isxdigit(static_cast<int>(s[i])))
            v = v * 16 + hexValue(s[i++]), ++n;
          if (!n) throw ScriptError(file, line, "\\x without digits");
          out += static_cast<wchar_t>(v);
          break;
        }
        default:
          if (e >= L'0' && e <= L'7') {
            // Up to two more octal digits follow: \101 runs 1, 8, 65, which is 'A'.
            unsigned v = static_cast<unsigned>(e - L'0');
            for (int n = 0; n < 2 && i < s.size() && s[i] >= L'0' && s[i] <= L'7'; ++n)
              v = v * 8 + static_cast<unsigned>(s[i++] - L'0');
            if (v) out += static_cast<wchar_t>(v);  // "\0" ends strings of string tables
          } else {
            // An unknown escape keeps its backslash, so "C:\dir" stays as it is written.
            out += L'\\';
            out += e;
          }
      }
    }
  }
};

// The C++ literal of a text.
std::string wideLiteral(const std::wstring& s) {
  // Plain ASCII is copied; quote, backslash and all other characters are written as hex escapes.
  // The question mark is among them so that no trigraph can arise in the generated source.
  std::string out = "L\"";
  for (wchar_t c : s) {
    if (c >= 0x20 && c < 0x7F && c != L'"' && c != L'\\' && c != L'?') {
      out += static_cast<char>(c);
    } else {
      char buf[16];
      // The literal is closed and reopened after each escape, because a hex escape in C++ takes
      // every hex digit that follows. An é before "a" becomes L"\x00E9" L"a" and not the single
      // escape \x00E9a. The buffer holds even eight digits: 14 characters and the final zero.
      std::snprintf(buf, sizeof buf, "\\x%04X\" L\"", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out + "\"";
}

// Makes the C++ compiler report errors, such as an unknown symbol, at the script's own line. A
// directive must start a line, so the text written before each mark has to end with a newline.
// Backslashes and quotes in the path are escaped for the literal.
std::string lineMark(const Token& t) {
  std::string f;
  for (char c : t.file) {
    if (c == '\\' || c == '"') f += '\\';
    f += c;
  }
  return "#line " + std::to_string(t.line) + " \"" + f + "\"\n";
}

// What a statement's default style is, besides WS_CHILD | WS_VISIBLE.
struct ControlForm {
  const char* className;
  // True when the statement starts with a text and a comma; the others start directly with the id.
  bool hasText;
  unsigned defaultStyle;
};
// Keyed by the statement's keyword. For CONTROL only hasText is used: the script itself gives the
// class and the style.
const std::map<std::string, ControlForm> kControls = {
    {"LTEXT", {"Static", true, 0x00020000}},
    {"RTEXT", {"Static", true, 0x00020002}},
    {"CTEXT", {"Static", true, 0x00020001}},
    {"PUSHBUTTON", {"Button", true, 0x00010000}},
    {"DEFPUSHBUTTON", {"Button", true, 0x00010001}},
    {"PUSHBOX", {"Button", true, 0x0001000A}},
    {"CHECKBOX", {"Button", true, 0x00010002}},
    {"AUTOCHECKBOX", {"Button", true, 0x00010003}},
    {"STATE3", {"Button", true, 0x00010005}},
    {"AUTO3STATE", {"Button", true, 0x00010006}},
    {"RADIOBUTTON", {"Button", true, 0x00000004}},
    {"AUTORADIOBUTTON", {"Button", true, 0x00000009}},
    {"GROUPBOX", {"Button", true, 0x00000007}},
    {"EDITTEXT", {"Edit", false, 0x00810000}},
    {"COMBOBOX", {"ComboBox", false, 0x00010001}},
    {"LISTBOX", {"ListBox", false, 0x00800001}},
    {"SCROLLBAR", {"ScrollBar", false, 0x00000000}},
    {"ICON", {"Static", true, 0x00000003}},
    {"CONTROL", {"", true, 0x00000000}}};
const std::map<std::string, const char*> kClassKeywords = {
    {"BUTTON", "Button"},   {"EDIT", "Edit"},         {"STATIC", "Static"},
    {"LISTBOX", "ListBox"}, {"COMBOBOX", "ComboBox"}, {"SCROLLBAR", "ScrollBar"}};
// The flag each option word adds to a menu entry; several are combined with OR in options().
const std::map<std::string, unsigned> kMenuOptions = {
    {"CHECKED", 0x0008},   {"GRAYED", 0x0001},       {"INACTIVE", 0x0002},
    {"MENUBREAK", 0x0040}, {"MENUBARBREAK", 0x0020}, {"HELP", 0x4000}};
const std::set<std::string> kMemoryOptions = {"DISCARDABLE", "MOVEABLE", "FIXED",
                                              "PURE",        "IMPURE",   "PRELOAD",
                                              "LOADONCALL",  "SHARED",   "NONSHARED"};
// Resource types accepted in a script but left out of the result: statement() steps over their
// whole block.
const std::set<std::string> kSkippedBlocks = {"VERSIONINFO", "ACCELERATORS",      "TEXTINCLUDE",
                                              "DESIGNINFO",  "GUIDELINES",        "DLGINIT",
                                              "TOOLBAR",     "AFX_DIALOG_LAYOUT", "DLGINCLUDE"};

struct Name {
  // Whoever uses a Name tests this field first; name counts only when it is empty.
  std::string idExpr;  // a number or symbol, or empty for a name
  std::wstring name;
};

// Width, height and bits per pixel of a bitmap or icon file; false when it is not one.
bool pictureSize(const std::string& bytes, bool icon, int& w, int& h, int& bpp) {
  // Reads little-endian values byte by byte, whatever the host's byte order. No bounds are checked
  // here, so the size tests below must come before the reads.
  auto u16 = [&](std::size_t at) {
    return static_cast<int>(static_cast<unsigned char>(bytes[at]) |
                            (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  auto i32 = [&](std::size_t at) {
    return static_cast<int>(static_cast<unsigned>(u16(at)) |
                            (static_cast<unsigned>(u16(at + 2)) << 16));
  };
  if (icon) {
    // 22 bytes are the 6-byte icon header and the first 16-byte directory entry. Only that first
    // image is looked at.
    if (bytes.size() < 22 || u16(0) != 0 || u16(2) != 1 || u16(4) < 1) return false;
    // The format has one byte for each side and writes 256 as 0.
    w = static_cast<unsigned char>(bytes[6]) ? static_cast<unsigned char>(bytes[6]) : 256;
    h = static_cast<unsigned char>(bytes[7]) ? static_cast<unsigned char>(bytes[7]) : 256;
    bpp = u16(12);
    return true;
  }
  if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  int header = i32(14);
  // The header's own size tells its kind: 12 is the old form with 16-bit sides, 40 or more the
  // form with 32-bit sides.
  if (header == 12) {
    w = u16(18), h = u16(20), bpp = u16(24);
  } else {
    if (header < 40 || bytes.size() < 30) return false;
    // A negative height marks a bitmap stored from the top row down; -32 is a picture 32 high.
    w = i32(18), h = std::abs(i32(22)), bpp = u16(28);
  }
  return w > 0 && h > 0;
}

class Parser {
 public:
  // Holds references only: the Reader must outlive the Parser and have finished reading before
  // run() is called.
  Parser(Reader& r) : r_(r), t_(r.tokens) {}

  // Statements for the inside of the generated kvrcTable function, where the table is called t.
  std::string body;
  // Definitions of the byte arrays, kept apart from body since they stand at namespace level ahead
  // of the function that uses them.
  std::string arrays;

  void run() {
    while (!atEnd()) statement();
  }

 private:
  Reader& r_;
  const std::vector<Token>& t_;
  std::size_t p_ = 0;
  // Numbers the arrays, so their names stay unique in the generated source.
  int files_ = 0;
  std::map<std::string, std::string> seen_;  // each resource's kind and name: where it was made

  // A second resource of a kind and name would hide the first: refused. Symbols are compared
  // as written (the compiler alone knows their values).
  void once(const std::string& kind, const std::string& name, const Token& at) {
    const std::string where = at.file + ":" + std::to_string(at.line);
    // emplace leaves an existing entry alone, so it->second is still the place of the first one.
    auto [it, fresh] = seen_.emplace(kind + " " + name, where);
    if (!fresh) fail(at, kind + " " + name + " is made twice (first at " + it->second + ")");
  }
  void once(const std::string& kind, const Name& n, const Token& at) {
    // Names get quotes in the key, so a resource named "5" and one with the id 5 do not collide.
    once(kind, n.idExpr.empty() ? "\"" + kvwin::toUtf8(n.name) + "\"" : n.idExpr, at);
  }

  bool atEnd() const { return p_ >= t_.size(); }
  // Looks ahead without moving and never runs off the list: past the end it gives a kEnd token
  // placed at the last real token, so messages still show a useful line. Loops that wait for END
  // therefore stop with an error when the script breaks off.
  const Token& peek(std::size_t ahead = 0) const {
    static Token end;
    if (p_ + ahead < t_.size()) return t_[p_ + ahead];
    end.file = t_.empty() ? "" : t_.back().file;
    end.line = t_.empty() ? 0 : t_.back().line;
    return end;
  }
  // The reference points into the token list and stays valid while parsing goes on, which lets
  // callers keep it for later messages and line marks.
  const Token& next() {
    const Token& t = peek();
    if (atEnd()) throw ScriptError(t.file, t.line, "the script ends too early");
    ++p_;
    return t;
  }
  [[noreturn]] void fail(const Token& at, const std::string& what) const {
    throw ScriptError(at.file, at.line, what);
  }
  static std::string shown(const Token& t) {
    if (t.kind == Token::kEnd) return "the end of the script";
    if (t.kind == Token::kString) return "\"" + kvwin::toUtf8(t.str) + "\"";
    return "'" + t.text + "'";
  }
  // The comparison is exact: keywords count only in capitals.
  bool isWord(const Token& t, const char* w) const {
    return t.kind == Token::kIdent && t.text == w;
  }
  bool isPunct(const Token& t, const char* p) const {
    return t.kind == Token::kPunct && t.text == p;
  }
  bool isBegin(const Token& t) const { return isWord(t, "BEGIN") || isPunct(t, "{"); }
  bool isEndWord(const Token& t) const { return isWord(t, "END") || isPunct(t, "}"); }
  bool takeComma() {
    if (isPunct(peek(), ",")) return ++p_, true;
    return false;
  }
  void comma() {
    if (!takeComma()) fail(peek(), "expected ',' before " + shown(peek()));
  }
  void begin() {
    if (!isBegin(peek())) fail(peek(), "expected BEGIN before " + shown(peek()));
    ++p_;
  }
  std::wstring string() {
    const Token& t = peek();
    if (t.kind != Token::kString) fail(t, "expected a string before " + shown(t));
    ++p_;
    // "ab" "cd" gives abcd. A caller for which the next string starts something new must use
    // next() instead, as fileResource does.
    std::wstring s = t.str;
    while (peek().kind == Token::kString) s += next().str;  // adjacent strings join
    return s;
  }

  static bool isOperator(const Token& t) {
    return t.kind == Token::kPunct && std::string("|&+-*/^").find(t.text) != std::string::npos;
  }
  // Returns C++ text for one term, signs and parentheses included. NOT, BEGIN and END are refused
  // as symbols, so a missing value is reported here and the block's END is not swallowed.
  std::string operand() {
    const Token& t = peek();
    if (isPunct(t, "-") || isPunct(t, "~")) {
      ++p_;
      return t.text + operand();
    }
    if (isPunct(t, "(")) {
      ++p_;
      std::string e = expression();
      if (!isPunct(peek(), ")")) fail(peek(), "expected ')' before " + shown(peek()));
      ++p_;
      return "(" + e + ")";
    }
    if (t.kind == Token::kNumber || (t.kind == Token::kIdent && !isWord(t, "NOT") &&
                                     !isWord(t, "BEGIN") && !isWord(t, "END"))) {
      ++p_;
      return t.text;
    }
    fail(t, "expected a number or a symbol before " + shown(t));
  }
  // Joins terms in the order written and adds no parentheses; which operator binds tighter is left
  // to the C++ compiler.
  std::string expression() {
    std::string e = operand();
    while (isOperator(peek())) {
      std::string op = next().text;
      e += " " + op + " " + operand();
    }
    return e;
  }
  // A style: terms joined by operators; "NOT X" clears X from what stands before it.
  std::string style(const std::string& base) {
    // Without a base the first term replaces the "0"; with one it is added to the base by "|".
    std::string acc = base.empty() ? "0" : base;
    std::string op = base.empty() ? "" : "|";
    while (true) {
      if (isWord(peek(), "NOT")) {
        ++p_;
        // The operator before NOT is dropped, as the term clears bits. With base B, "NOT X | Y"
        // becomes "(B & ~(X))" and then "((B & ~(X)) | Y)". The parentheses make the terms act
        // strictly from left to right.
        acc = "(" + acc + " & ~(" + operand() + "))";
      } else {
        std::string x = operand();
        acc = op.empty() ? x : "(" + acc + " " + op + " " + x + ")";
      }
      if (!isOperator(peek())) break;
      op = next().text;
    }
    return "static_cast<DWORD>(" + acc + ")";
  }

  // A resource's name: a number or a defined symbol is an id; anything else a name.
  Name name(const Token& t) {
    // Names go through toUpper, so that spellings which differ only in case meet as one in once().
    Name n;
    if (t.kind == Token::kNumber || (t.kind == Token::kIdent && r_.defines.count(t.text)))
      n.idExpr = t.text;
    else if (t.kind == Token::kIdent)
      n.name = kvwin::toUpper(kvwin::fromUtf8(t.text));
    else if (t.kind == Token::kString)
      n.name = kvwin::toUpper(t.str);
    else
      fail(t, "expected a resource name before " + shown(t));
    return n;
  }
  static std::string assignName(const std::string& var, const Name& n) {
    if (!n.idExpr.empty()) return var + ".id = static_cast<int>(" + n.idExpr + ");\n";
    return var + ".name = " + wideLiteral(n.name) + ";\n";
  }

  // Steps over any options up to BEGIN, then counts nested blocks until the first one is closed.
  // An unclosed block ends in the error of next().
  void skipBlock() {
    while (!isBegin(peek())) next();
    int depth = 0;
    do {
      const Token& t = next();
      if (isBegin(t)) ++depth;
      if (isEndWord(t)) --depth;
    } while (depth > 0);
  }

  // Reads one top-level statement. LANGUAGE and STRINGTABLE have no name in front; every other
  // statement is a name, a type and optional memory options, and is passed on by its type.
  void statement() {
    const Token& first = next();
    if (isWord(first, "LANGUAGE")) {
      // The comma operator runs the three calls from left to right; both numbers are read and
      // dropped.
      expression(), comma(), expression();
      return;
    }
    if (isWord(first, "STRINGTABLE")) return stringTable();
    if (first.kind == Token::kPunct) fail(first, "unexpected " + shown(first));
    Name n = name(first);
    const Token& type = next();
    if (isBegin(type) || type.kind == Token::kPunct)
      fail(first, "unknown statement " + shown(first));
    // Tested after the name is read and before once(), so skipped blocks are never reported as
    // duplicates.
    if (type.kind == Token::kIdent && kSkippedBlocks.count(type.text)) return skipBlock();
    while (peek().kind == Token::kIdent && kMemoryOptions.count(peek().text)) ++p_;
    if (isWord(type, "DIALOG") || isWord(type, "DIALOGEX")) return dialog(first, n);
    if (isWord(type, "MENU")) return menu(first, n);
    if (isWord(type, "MENUEX")) fail(type, "MENUEX is not supported: write a MENU");
    if (type.kind != Token::kIdent && type.kind != Token::kNumber && type.kind != Token::kString)
      fail(type, "expected a resource type before " + shown(type));
    if (isBegin(peek())) fail(peek(), "data written in the script is not supported: name a file");
    if (peek().kind != Token::kString) fail(peek(), "expected a file name before " + shown(peek()));
    fileResource(first, n, type);
  }

  void stringTable() {
    while (peek().kind == Token::kIdent &&
           (kMemoryOptions.count(peek().text) || isWord(peek(), "LANGUAGE"))) {
      if (isWord(next(), "LANGUAGE")) expression(), comma(), expression();
    }
    begin();
    while (!isEndWord(peek())) {
      // Taken before expression() moves on, so messages and the line mark point to the id.
      const Token& at = peek();
      std::string id = expression();
      once("string", id, at);
      // The comma between id and text is optional.
      takeComma();
      std::wstring s = string();
      body += lineMark(at) + "t.strings[static_cast<int>(" + id + ")] = " + wideLiteral(s) + ";\n";
    }
    ++p_;
  }

  // Writes a block with its own variable d, so several dialogs can follow each other in one
  // function. Statements go into body as they are read, except the style, which waits until the
  // header is complete.
  void dialog(const Token& at, const Name& n) {
    once("dialog", n, at);
    body += lineMark(at) + "{\nkvwin::DialogTemplate d;\n" + assignName("d", n);
    std::string coords[4];
    for (int k = 0; k < 4; ++k) {
      if (k) comma();
      coords[k] = expression();
    }
    if (takeComma()) expression();  // help id
    body += "d.x = " + coords[0] + ", d.y = " + coords[1] + ", d.cx = " + coords[2] +
            ", d.cy = " + coords[3] + ";\n";
    std::string styleText = "static_cast<DWORD>(0x80880000)";  // WS_POPUP | WS_BORDER | WS_SYSMENU
    bool caption = false;
    while (!isBegin(peek())) {
      const Token& s = next();
      if (isWord(s, "STYLE")) {
        // Replaces the default style altogether instead of adding to it.
        styleText = style("");
      } else if (isWord(s, "EXSTYLE") || isWord(s, "CHARACTERISTICS") || isWord(s, "VERSION")) {
        expression();
      } else if (isWord(s, "CAPTION")) {
        body += lineMark(s) + "d.caption = " + wideLiteral(string()) + ";\n";
        caption = true;
      } else if (isWord(s, "FONT")) {
        std::string size = expression();
        comma();
        body += lineMark(s) + "d.fontSize = static_cast<int>(" + size +
                ");\nd.font = " + wideLiteral(string()) + ";\n";
        // Up to three further values after the font's name are read and dropped.
        for (int k = 0; k < 3 && takeComma(); ++k) expression();
      } else if (isWord(s, "MENU")) {
        Name m = name(next());
        body += lineMark(s) +
                (m.idExpr.empty() ? "d.menuName = " + wideLiteral(m.name)
                                  : "d.menu = static_cast<int>(" + m.idExpr + ")") +
                ";\n";
      } else if (isWord(s, "CLASS")) {
        if (peek().kind == Token::kString)
          string();
        else
          expression();
      } else if (isWord(s, "LANGUAGE")) {
        expression(), comma(), expression();
      } else {
        fail(s, "unexpected " + shown(s) + " in the dialog's header");
      }
    }
    // Written after the loop because CAPTION may stand before or after STYLE; either way its bits
    // are added to the final style.
    body += "d.style = " + styleText + (caption ? " | 0x00C00000u" : "") + ";\n";
    ++p_;
    while (!isEndWord(peek())) control();
    ++p_;
    body += "t.dialogs.push_back(std::move(d));\n}\n";
  }

  // Reads one control and writes one DialogItem: keyword, class, text, id, style, then x, y, width
  // and height. CONTROL names class and style before the coordinates; the other statements take
  // the class from kControls and may add a style after them.
  void control() {
    const Token& kw = next();
    auto form = kw.kind == Token::kIdent ? kControls.find(kw.text) : kControls.end();
    if (form == kControls.end()) fail(kw, "unknown control statement " + shown(kw));
    const bool isControl = kw.text == "CONTROL";
    // Holds C++ code for the text, not the text itself, since the variant with an id is an
    // expression.
    std::string text = "L\"\"";
    if (form->second.hasText) {
      const Token& t = peek();
      if (t.kind == Token::kString) {
        text = wideLiteral(string());
      } else if (t.kind == Token::kNumber ||
                 (t.kind == Token::kIdent && r_.defines.count(t.text))) {
        ++p_;
        // The number behind a symbol is known only to the C++ compiler, so the generated code
        // builds the text: an id of 101 gives "#101".
        text = "L\"#\" + std::to_wstring(" + t.text + ")";  // a picture named by its id
      } else if (t.kind == Token::kIdent) {
        ++p_;
        text = wideLiteral(kvwin::fromUtf8(t.text));
      } else {
        fail(t, "expected the control's text before " + shown(t));
      }
      comma();
    }
    std::string id = expression();
    std::string className = form->second.className;
    std::string styleText;
    comma();
    if (isControl) {
      const Token& c = peek();
      if (c.kind == Token::kString) {
        className = kvwin::toUtf8(string());
      } else if (c.kind == Token::kIdent && kClassKeywords.count(c.text)) {
        ++p_;
        className = kClassKeywords.at(c.text);
      } else {
        fail(c, "expected the control's class before " + shown(c));
      }
      comma();
      // The base keeps the control a visible child; "NOT WS_VISIBLE" in the script can still clear
      // that part.
      styleText = style("0x50000000u");
      comma();
    }
    std::string coords[4];
    const bool sizeOptional = kw.text == "ICON";
    for (int k = 0; k < 4; ++k) {
      // ICON may stop after x and y. The check comes before comma(), which would fail there, and
      // the missing sizes become 0.
      if (k == 2 && sizeOptional && !isPunct(peek(), ",")) {
        coords[2] = coords[3] = "0";
        break;
      }
      if (k) comma();
      coords[k] = expression();
    }
    if (!isControl) {
      char base[32];
      // For CHECKBOX, 0x50000000 and 0x00010002 give "0x50010002u". It is the base of style(), so
      // NOT can also remove a default bit.
      std::snprintf(base, sizeof base, "0x%08Xu", 0x50000000u | form->second.defaultStyle);
      styleText = takeComma() ? style(base) : "static_cast<DWORD>(" + std::string(base) + ")";
    }
    while (takeComma()) expression();  // extended style, help id
    body += lineMark(kw) + "d.items.push_back(kvwin::DialogItem{L\"" + kw.text + "\", " +
            wideLiteral(kvwin::fromUtf8(className)) + ", " + text + ", static_cast<int>(" + id +
            "), " + styleText + ", " + coords[0] + ", " + coords[1] + ", " + coords[2] + ", " +
            coords[3] + "});\n";
  }

  // Returns the entries between BEGIN and END as a C++ initializer list, each with text, id, flags
  // and sub-entries. A POPUP calls this again for its own entries, so menus nest as in the script.
  std::string menuItems() {
    begin();
    std::string items;
    while (!isEndWord(peek())) {
      const Token& kw = next();
      if (isWord(kw, "MENUITEM")) {
        if (isWord(peek(), "SEPARATOR")) {
          ++p_;
          // A separator has neither text nor id; the flag alone marks it.
          items += lineMark(kw) + "kvwin::MenuEntry{L\"\", 0, 0x0800u, {}},\n";
          continue;
        }
        std::wstring text = string();
        comma();
        std::string id = expression();
        unsigned flags = 0;
        flags |= options();
        items += lineMark(kw) + "kvwin::MenuEntry{" + wideLiteral(text) + ", static_cast<int>(" +
                 id + "), " + std::to_string(flags) + "u, {}},\n";
      } else if (isWord(kw, "POPUP")) {
        std::wstring text = string();
        // The options stand before the popup's BEGIN, so they must be read before menuItems() is
        // called for its entries. The entry's id is written as 0.
        unsigned flags = 0x0010 | options();
        std::string sub = menuItems();
        items += lineMark(kw) + "kvwin::MenuEntry{" + wideLiteral(text) + ", 0, " +
                 std::to_string(flags) + "u, {\n" + sub + "}},\n";
      } else {
        fail(kw, "expected MENUITEM or POPUP before " + shown(kw));
      }
    }
    ++p_;
    return items;
  }
  // Collects options with or without commas between them: ", GRAYED, CHECKED" gives 0x0001 |
  // 0x0008 = 9. It stops at the first word that is no option, but a comma must be followed by one.
  unsigned options() {
    unsigned flags = 0;
    while (true) {
      std::size_t save = p_;
      bool comma = takeComma();
      const Token& o = peek();
      if (o.kind == Token::kIdent && kMenuOptions.count(o.text)) {
        ++p_;
        flags |= kMenuOptions.at(o.text);
        continue;
      }
      if (comma) fail(o, "unknown menu option " + shown(o));
      p_ = save;
      return flags;
    }
  }

  void menu(const Token& at, const Name& n) {
    once("menu", n, at);
    // Built completely before body is extended, so the nested entries land inside this menu's
    // braces.
    std::string items = menuItems();
    body += lineMark(at) + "{\nkvwin::MenuTemplate m;\n" + assignName("m", n) + "m.items = {\n" +
            items + "};\nt.menus.push_back(std::move(m));\n}\n";
  }

  // Embeds a file: its bytes become an array in arrays, and body gets a FileResource that copies
  // them. The file is read now, so the generated source needs it no more.
  void fileResource(const Token& at, const Name& n, const Token& type) {
    // One string: a quoted name on the next line starts the next resource, it is not joined.
    const Token& fileTok = next();
    // Also records the file as a dependency, so a changed picture can be noticed like a changed
    // script.
    std::string path = r_.findFile(kvwin::toUtf8(fileTok.str), fileTok);
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    std::wstring typeName =
        type.kind == Token::kString ? kvwin::toUpper(type.str) : kvwin::fromUtf8(type.text);
    int w = 0, h = 0, bpp = 0;
    once(kvwin::toUtf8(kvwin::toLower(typeName)), n, at);
    const bool picture = typeName == L"BITMAP" || typeName == L"ICON";
    // Fills w, h and bpp as a side effect; for types other than BITMAP and ICON they stay 0.
    if (picture && !pictureSize(bytes, typeName == L"ICON", w, h, bpp))
      fail(fileTok, "\"" + path + "\" is not a" + (typeName == L"ICON" ? "n icon" : " bitmap"));
    std::string array = "kvrcFile" + std::to_string(files_++);
    // C++ has no arrays of length zero, so an empty file gets no array, and the assign below is
    // left out to match.
    if (!bytes.empty()) {
      arrays += "const unsigned char " + array + "[] = {";
      for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (k % 24 == 0) arrays += "\n";
        arrays += std::to_string(static_cast<unsigned char>(bytes[k])) + ",";
      }
      arrays += "};\n";
    }
    body += lineMark(at) + "{\nkvwin::FileResource f;\nf.type = " + wideLiteral(typeName) + ";\n" +
            assignName("f", n) + "f.width = " + std::to_string(w) +
            ", f.height = " + std::to_string(h) + ", f.bitsPerPixel = " + std::to_string(bpp) +
            ";\n" +
            (bytes.empty() ? ""
                           : "f.bytes.assign(reinterpret_cast<const char*>(" + array +
                                 "), sizeof " + array + ");\n") +
            "t.files.push_back(std::move(f));\n}\n";
  }
};

}  // namespace

// Runs both stages and joins their text. On a ScriptError the source is not set and error tells
// the place; the dependencies are returned in both cases.
Compiled compileResourceScript(const std::string& path,
                               const std::vector<std::string>& includeDirs) {
  Compiled out;
  Reader reader(includeDirs);
  try {
    reader.readFile(path, true, path, 0);
    Parser parser(reader);
    parser.run();
    std::string src = "// Made by kvrc from " + path + ": change the script, not this file.\n";
    src += "#include <string>\n#include <utility>\n\n#include \"win/Resources.h\"\n";
    std::set<std::string> seen;
    // The same header may be noted several times; the set lets only the first through and keeps
    // the order in which they were met.
    for (const auto& h : reader.passThrough)
      if (seen.insert(h).second) src += "#include \"" + h + "\"\n";
    // The headers stand before this, as body uses their symbols. The last generated lines make a
    // constant whose initializer calls registerModuleResources; the comma operator then yields
    // true, whatever the call returns.
    src += "\nnamespace {\n" + parser.arrays +
           "\nkvwin::ResourceTable kvrcTable() {\nkvwin::ResourceTable t;\n" + parser.body +
           "return t;\n}\n\nconst bool kvrcRegistered =\n"
           "    (kvwin::registerModuleResources(&kvrcRegistered, &kvrcTable), true);\n"
           "}  // namespace\n";
    out.source = std::move(src);
    out.ok = true;
  } catch (const ScriptError& e) {
    out.error = e.what();
  }
  // Outside the try block on purpose, so a failed run still tells which files it had reached.
  out.dependencies = reader.dependencies;
  return out;
}

}  // namespace kvrc
