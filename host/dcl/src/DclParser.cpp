// The DCL reader: tokens, definitions, then every dialog resolved through its prototypes.
#include <cwctype>
#include <filesystem>
#include <set>

#include "dcl/DclModel.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace kvdcl {
namespace {

// The kinds the host draws; everything else is a definition of a file or of the base.
const std::set<std::wstring>& baseKinds() {
  // Built on the first call and shared afterwards. Resolver looks here before it looks at the
  // definitions, so a reference to one of these names gives the plain tile even when a file
  // defines the same name.
  static const std::set<std::wstring> kinds = {L"dialog",
                                               L"row",
                                               L"column",
                                               L"boxed_row",
                                               L"boxed_column",
                                               L"radio_row",
                                               L"radio_column",
                                               L"boxed_radio_row",
                                               L"boxed_radio_column",
                                               L"concatenation",
                                               L"paragraph",
                                               L"text",
                                               L"text_part",
                                               L"edit_box",
                                               L"toggle",
                                               L"button",
                                               L"radio_button",
                                               L"list_box",
                                               L"popup_list",
                                               L"image",
                                               L"image_button",
                                               L"slider",
                                               L"spacer",
                                               L"default_dcl_settings"};
  return kinds;
}

// The host's own definitions, read before every file.
const wchar_t* kBaseText =
    LR"(
retirement_button : button { fixed_width = true; width = 8; alignment = centered; }
ok_button : retirement_button { label = "OK"; key = "accept"; is_default = true; }
cancel_button : retirement_button { label = "Cancel"; key = "cancel"; is_cancel = true; }
help_button : retirement_button { label = "&Help..."; key = "help"; }
info_button : retirement_button { label = "&Info..."; key = "info"; }
errtile : text { label = ""; key = "error"; is_error_tile = true; width = 35; }
spacer_0 : spacer { height = 0; width = 0; }
spacer_1 : spacer { height = 1; width = 1; }
ok_only : column { fixed_width = true; alignment = centered; : ok_button { is_cancel = true; } }
ok_cancel : column { : row { fixed_width = true; alignment = centered; ok_button; cancel_button; } }
ok_cancel_help : column { : row { fixed_width = true; alignment = centered; ok_button; cancel_button; help_button; } }
ok_cancel_help_info : column { : row { fixed_width = true; alignment = centered; ok_button; cancel_button; help_button; info_button; } }
ok_cancel_err : column { ok_cancel; errtile; }
ok_cancel_help_errtile : column { ok_cancel_help; errtile; }
image_block : image { is_tab_stop = false; }
edit12_box : edit_box { edit_width = 12; edit_limit = 12; }
)";

// Include stands for the whole word @include. Its file name follows as a separate String token.
enum class Tok { Name, String, Number, Punct, Include, End };

// For a String the text has lost its quotes and its escapes are decoded; for Include and End it
// stays empty. The line is the one where the token starts.
struct Token {
  Tok kind = Tok::End;
  std::wstring text;
  int line = 0;
};

// Thrown by the lexer, the reader, the resolver and checkKeys with a finished message. readAll
// catches it and turns it into its error text and a false result.
struct Failure {
  std::wstring message;
};

// Deeper than any real dialog: a file past it is refused before the recursion of reading,
// resolving or drawing it can run out of stack.
constexpr int kMaxNesting = 100;
// References repeated inside definitions multiply: a few lines can ask for billions of tiles.
constexpr long kMaxTiles = 200000;

std::wstring where(const std::wstring& file, int line) {
  return file + L", line " + std::to_wstring(line) + L": ";
}

// Hands out tokens strictly forward, with no way to put one back, so Reader has to decide by the
// token it has just taken. The text is held by reference and must outlive the lexer.
class Lexer {
 public:
  Lexer(std::wstring file, const std::wstring& text) : file_(std::move(file)), s_(text) {}

  Token next() {
    // Blanks and comments go first, so that the line taken next is the token's own and not that of
    // the gap before it.
    skip();
    Token t;
    t.line = line_;
    // At the end of the text the default token, End, is returned, and again on each further call.
    if (i_ >= s_.size()) return t;
    wchar_t c = s_[i_];
    if (c == L'"') {
      t.kind = Tok::String;
      ++i_;
      for (;;) {
        // A string may not run over a bare line end. The message gives the line of the opening
        // quote, which is where the mistake is to be looked for.
        if (i_ >= s_.size() || s_[i_] == L'\n') fail(t.line, L"a string is not closed");
        wchar_t d = s_[i_++];
        if (d == L'"') break;
        if (d == L'\\' && i_ < s_.size()) {
          wchar_t e = s_[i_++];
          t.text += e == L'n' ? L'\n' : e == L't' ? L'\t' : e;
        } else {
          t.text += d;
        }
      }
      return t;
    }
    if (c == L'@') {
      ++i_;
      std::size_t b = i_;
      while (i_ < s_.size() && std::iswalpha(s_[i_])) ++i_;
      // Only the letters right after @ are compared, in exact case, so @Include is refused as
      // unknown.
      if (s_.substr(b, i_ - b) != L"include")
        fail(t.line, L"unknown directive @" + s_.substr(b, i_ - b));
      t.kind = Tok::Include;
      return t;
    }
    if (std::iswalpha(c) || c == L'_') {
      t.kind = Tok::Name;
      while (i_ < s_.size() && (std::iswalnum(s_[i_]) || s_[i_] == L'_')) t.text += s_[i_++];
      return t;
    }
    if (std::iswdigit(c) || c == L'-' || c == L'.') {
      t.kind = Tok::Number;
      // The number stays text, as written. No conversion is done here, and the reader stores it
      // like any other attribute value.
      while (i_ < s_.size() && (std::iswdigit(s_[i_]) || s_[i_] == L'-' || s_[i_] == L'.'))
        t.text += s_[i_++];
      return t;
    }
    if (c == L'{' || c == L'}' || c == L':' || c == L';' || c == L'=') {
      t.kind = Tok::Punct;
      t.text = std::wstring(1, c);
      ++i_;
      return t;
    }
    fail(t.line, std::wstring(L"unexpected character '") + c + L"'");
    return t;
  }

  // Never returns, so callers need no else branch after it. The file is the lexer's own, which
  // keeps messages right inside included files.
  [[noreturn]] void fail(int line, const std::wstring& why) const {
    throw Failure{where(file_, line) + why};
  }
  const std::wstring& file() const { return file_; }

 private:
  // Loops because a comment can be followed by blanks and by further comments. It stops at the
  // first character that belongs to a token, or at the end of the text.
  void skip() {
    for (;;) {
      while (i_ < s_.size() && std::iswspace(s_[i_])) {
        if (s_[i_] == L'\n') ++line_;
        ++i_;
      }
      // The position is at most the text's size, where compare sees an empty piece and matches
      // neither mark. A line comment stops before its line break, which the next round then
      // counts.
      if (s_.compare(i_, 2, L"//") == 0) {
        while (i_ < s_.size() && s_[i_] != L'\n') ++i_;
      } else if (s_.compare(i_, 2, L"/*") == 0) {
        int start = line_;
        std::size_t e = s_.find(L"*/", i_ + 2);
        if (e == std::wstring::npos) fail(start, L"a comment is not closed");
        // Line breaks inside the comment are counted here, since the jump past it would lose them
        // and shift the line of each later message.
        for (std::size_t k = i_; k < e; ++k)
          if (s_[k] == L'\n') ++line_;
        i_ = e + 2;
      } else {
        return;
      }
    }
  }

  std::wstring file_;
  const std::wstring& s_;
  std::size_t i_ = 0;
  int line_ = 1;
};

// A definition as written: its kind (a base kind or another definition), attributes and
// children, not yet resolved.
struct Written {
  std::wstring kind;  // empty for a bare "name;" reference
  std::wstring ref;   // the referenced name of "name;"
  // Holds only what the tile itself states. Inherited attributes are added by Resolver.
  std::map<std::wstring, std::wstring> attrs;
  std::vector<Written> children;
  // Definitions of several files end up in one table, so each tile carries its own place for the
  // resolver's messages.
  std::wstring file;
  int line = 0;
};

// byName keeps the last definition of a name, while order keeps the names as they first appeared.
// Both are filled together, so each name in order is found in byName.
struct Definitions {
  std::map<std::wstring, Written> byName;
  std::vector<std::wstring> order;
};

// Turns text into Written trees without looking up a kind. A definition may therefore refer to one
// that stands further down or in a file included later.
class Reader {
 public:
  Reader(Definitions& defs, std::vector<std::wstring>& including)
      : defs_(defs), including_(including) {}

  // Reads a text to its end into the shared table. An include calls this again with a lexer of its
  // own, so the included definitions are entered at the point of the @include.
  void readText(const std::wstring& file, const std::wstring& text, const std::wstring& folder) {
    Lexer lex(file, text);
    for (;;) {
      Token t = lex.next();
      if (t.kind == Tok::End) return;
      if (t.kind == Tok::Include) {
        Token name = lex.next();
        if (name.kind != Tok::String) lex.fail(t.line, L"@include needs a file name in quotes");
        include(lex, t.line, name.text, folder);
        continue;
      }
      if (t.kind != Tok::Name) lex.fail(t.line, L"a definition must start with a name");
      expect(lex, L":");
      Token kind = lex.next();
      if (kind.kind != Tok::Name) lex.fail(kind.line, L"a tile kind must follow ':'");
      Written w;
      w.kind = kind.text;
      w.file = file;
      w.line = t.line;
      expect(lex, L"{");
      readBody(lex, w, 1);
      // A repeated name keeps its first place in order, but its content is replaced. A file that
      // defines ok_button again thus changes the buttons inside ok_cancel too, because references
      // are looked up only after all reading is done.
      if (!defs_.byName.count(t.text)) defs_.order.push_back(t.text);
      defs_.byName[t.text] = std::move(w);
    }
  }

 private:
  // The kind is checked along with the text, so a quoted ":" does not pass for the mark itself.
  static void expect(Lexer& lex, const wchar_t* punct) {
    Token t = lex.next();
    if (t.kind != Tok::Punct || t.text != punct)
      lex.fail(t.line, std::wstring(L"'") + punct + L"' expected" +
                           (t.kind == Tok::End ? L" before the end of the file" : L""));
  }

  // After "{": attributes, ": kind { ... }" children and "name;" references, up to "}".
  void readBody(Lexer& lex, Written& w, int depth) {
    // Kept for the two messages about this tile as a whole. The line reached by then could be far
    // below the brace that was left open.
    int open = w.line;
    if (depth > kMaxNesting)
      lex.fail(open, L"tiles are nested deeper than " + std::to_wstring(kMaxNesting) + L" levels");
    for (;;) {
      Token t = lex.next();
      if (t.kind == Tok::End) lex.fail(open, L"'{' is not closed");
      if (t.kind == Tok::Punct && t.text == L"}") return;
      // Empty statements are allowed, so a ";" after a child's closing brace does no harm.
      if (t.kind == Tok::Punct && t.text == L";") continue;
      if (t.kind == Tok::Punct && t.text == L":") {
        Token kind = lex.next();
        if (kind.kind != Tok::Name) lex.fail(kind.line, L"a tile kind must follow ':'");
        Written c;
        c.kind = kind.text;
        c.file = lex.file();
        c.line = kind.line;
        // A child may have a body or end at once: ": spacer;" gives a tile with no attributes or
        // children of its own.
        Token b = lex.next();
        if (b.kind == Tok::Punct && b.text == L"{")
          readBody(lex, c, depth + 1);
        else if (!(b.kind == Tok::Punct && b.text == L";"))
          lex.fail(b.line, L"'{' expected after : " + kind.text);
        w.children.push_back(std::move(c));
        continue;
      }
      if (t.kind != Tok::Name) lex.fail(t.line, L"an attribute or a tile expected");
      // The name alone does not tell what it begins. A ";" makes it a reference such as
      // "ok_cancel;", a "=" makes it an attribute.
      Token after = lex.next();
      if (after.kind == Tok::Punct && after.text == L";") {
        Written c;
        // With ref set, kind stays empty. Resolver tells the two forms apart by that.
        c.ref = t.text;
        c.file = lex.file();
        c.line = t.line;
        w.children.push_back(std::move(c));
        continue;
      }
      if (!(after.kind == Tok::Punct && after.text == L"="))
        lex.fail(t.line, L"';' missing after " + t.text);
      Token value = lex.next();
      if (value.kind != Tok::String && value.kind != Tok::Name && value.kind != Tok::Number)
        lex.fail(value.line, L"a value expected for " + t.text);
      Token semi = lex.next();
      if (!(semi.kind == Tok::Punct && semi.text == L";"))
        lex.fail(value.line, L"';' missing after " + t.text + L" = " + value.text);
      // A later value for the same attribute replaces the earlier one. The token kind is dropped
      // here, so true and "true" are stored alike.
      w.attrs[t.text] = value.text;
    }
  }

  void include(Lexer& lex, int line, const std::wstring& name, const std::wstring& folder) {
    std::wstring full = name;
    // A leading slash of either sort or a colon in second place, as in "C:", marks a full path.
    // Other names are taken from the folder of the file that holds the @include.
    bool absolute = !name.empty() &&
                    (name[0] == L'\\' || name[0] == L'/' || (name.size() > 1 && name[1] == L':'));
    if (!absolute) full = folder + L"\\" + name;
    std::string host = kvwin::hostPath(full);
    std::error_code ec;
    // The name is tried as written and then with .dcl added, so "common" can find common.dcl. With
    // the error code passed in, a missing file gives false instead of an exception.
    if (!std::filesystem::is_regular_file(host, ec)) {
      host = kvwin::hostPath(full + L".dcl");
      if (!std::filesystem::is_regular_file(host, ec))
        lex.fail(line, L"the included file " + name + L" is not found");
    }
    // Different spellings of one path must compare equal below, or a circle of includes written as
    // "a.dcl" and "sub/../a.dcl" would go unnoticed.
    std::wstring canonical = kvwin::fromUtf8(std::filesystem::weakly_canonical(host, ec).string());
    // Only files still being read are in the list. Including the same file twice, one after the
    // other, is allowed and reads it again.
    for (const std::wstring& f : including_)
      if (f == canonical) lex.fail(line, L"the file " + name + L" includes itself");
    auto lines = kvwin::readTextFile(host);
    if (!lines) lex.fail(line, L"the included file " + name + L" cannot be read");
    std::wstring text;
    for (const std::wstring& l : *lines) text += l + L"\n";
    // Stays in the list exactly while the file is read. A Failure skips the pop, which does not
    // matter because the list ends with readAll.
    including_.push_back(canonical);
    // Includes inside the included file are looked up from that file's folder, not from the folder
    // of the first one.
    std::wstring sub = kvwin::fromUtf8(std::filesystem::path(host).parent_path().string());
    readText(name, text, sub);
    including_.pop_back();
  }

  Definitions& defs_;
  std::vector<std::wstring>& including_;
};

// Turns Written trees into finished tiles. One resolver serves a whole file, so the tile limit
// covers its dialogs together.
class Resolver {
 public:
  explicit Resolver(const Definitions& defs) : defs_(defs) {}

  // The tile of a written tile: its prototype chain first, then its own attributes and
  // children. Depth counts both, since references inside definitions nest too.
  Tile resolve(const Written& w, int depth = 0) {
    if (depth > 2 * kMaxNesting)
      throw Failure{where(w.file, w.line) + L"tiles are nested deeper than " +
                    std::to_wstring(2 * kMaxNesting) + L" levels through their prototypes"};
    // Each call counts, also those that only follow a prototype: "cancel_button;" takes three, for
    // the reference, for cancel_button and for retirement_button.
    if (++made_ > kMaxTiles)
      throw Failure{where(w.file, w.line) + L"the dialogs come to more than " +
                    std::to_wstring(kMaxTiles) + L" tiles"};
    Tile t;
    t.line = w.line;
    const std::wstring& kind = w.ref.empty() ? w.kind : w.ref;
    if (baseKinds().count(kind)) {
      t.kind = kind;
    } else {
      auto it = defs_.byName.find(kind);
      if (it == defs_.byName.end())
        throw Failure{where(w.file, w.line) + L"unknown tile kind " + kind};
      // Set only while this definition is being expanded, so two references side by side are fine,
      // but "a : column { a; }" meets its own name again and is refused instead of recursing.
      if (!inProgress_.insert(kind).second)
        throw Failure{where(w.file, w.line) + L"the tile kind " + kind + L" refers to itself"};
      // The prototype is expanded afresh for each use, so every tile owns its children and can be
      // changed without touching another.
      t = resolve(it->second, depth + 1);
      inProgress_.erase(kind);
      t.line = w.line;
    }
    // Own attributes go over the inherited ones. In ok_only the button keeps the label "OK" of
    // ok_button and gains is_cancel.
    for (const auto& [k, v] : w.attrs) t.attrs[k] = v;
    // Own children come after those of the prototype, in the order written.
    for (const Written& c : w.children) t.children.push_back(resolve(c, depth + 1));
    return t;
  }

 private:
  const Definitions& defs_;
  std::set<std::wstring> inProgress_;  // the definitions being resolved, outermost first
  long made_ = 0;
};

// Keys must differ within one dialog, compared by exact case. The caller passes a fresh map for
// each dialog, so two dialogs may use the same key.
void checkKeys(const Tile& t, const std::wstring& file, std::map<std::wstring, int>& seen) {
  auto it = t.attrs.find(L"key");
  if (it != t.attrs.end()) {
    if (seen.count(it->second))
      throw Failure{where(file, t.line) + L"the key " + it->second + L" is used twice (line " +
                    std::to_wstring(seen[it->second]) + L")"};
    seen[it->second] = t.line;
  }
  for (const Tile& c : t.children) checkKeys(c, file, seen);
}

bool readAll(const std::wstring& name, const std::wstring& text, const std::wstring& folder,
             const std::wstring& canonical, DclFile& file, std::wstring& error) {
  Definitions defs;
  // The file itself is the first entry, so an @include that leads back to it is caught at once.
  std::vector<std::wstring> including{canonical};
  try {
    Reader base(defs, including);
    base.readText(L"base.dcl", kBaseText, folder);
    // Names from here on come from the file. The ones before are the host's own and are not
    // resolved by themselves.
    std::size_t baseCount = defs.order.size();
    Reader reader(defs, including);
    reader.readText(name, text, folder);
    Resolver resolver(defs);
    // The result is cleared only after all reading has succeeded. A failure while resolving can
    // leave it with the dialogs finished so far, so it counts only when true is returned.
    file = {};
    file.path = name;
    for (std::size_t k = baseCount; k < defs.order.size(); ++k) {
      const Written& w = defs.byName[defs.order[k]];
      // Definitions that are no dialogs are resolved as well, so an unknown kind in one of them
      // refuses the file even if no dialog uses it.
      Tile t = resolver.resolve(w);
      // The kind is the one at the end of the chain: with "big : dialog" and "mine : big", both
      // count as dialogs.
      if (t.kind != L"dialog") continue;
      std::map<std::wstring, int> seen;
      checkKeys(t, w.file, seen);
      file.dialogs[defs.order[k]] = std::move(t);
    }
  } catch (const Failure& f) {
    error = f.message;
    return false;
  }
  return true;
}

}  // namespace

// Reads a text already in memory. The name serves for messages and gives the folder in which
// includes are looked up.
bool readDclText(const std::wstring& name, const std::wstring& text, DclFile& file,
                 std::wstring& error) {
  std::string host = kvwin::hostPath(name);
  std::wstring folder = kvwin::fromUtf8(std::filesystem::path(host).parent_path().string());
  return readAll(name, text, folder, name, file, error);
}

bool readDclFile(const std::wstring& path, DclFile& file, std::wstring& error) {
  std::string host = kvwin::hostPath(path);
  auto lines = kvwin::readTextFile(host);
  if (!lines) {
    error = path + L": the file cannot be read";
    return false;
  }
  std::wstring text;
  // Each line is ended by a line break, which the lexer needs to count lines and to end "//"
  // comments.
  for (const std::wstring& l : *lines) text += l + L"\n";
  std::error_code ec;
  std::wstring canonical = kvwin::fromUtf8(std::filesystem::weakly_canonical(host, ec).string());
  std::wstring folder = kvwin::fromUtf8(std::filesystem::path(host).parent_path().string());
  if (!readAll(path, text, folder, canonical, file, error)) return false;
  file.path = path;
  return true;
}

}  // namespace kvdcl
