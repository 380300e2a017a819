#pragma once
// Damaged forms of a good text file, made in the test rather than kept as files: the ways a
// settings or list file reaches the suite's readers broken (cut short, binary, empty, in
// another encoding or with other line ends, with a line of megabytes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvdamage {

struct Form {
  std::string name;
  std::string bytes;
  // The same text in another encoding or with other line ends: a reader must answer as for
  // the good file.
  bool sameText = false;
  // Holds a line far longer than any format of the suite allows (10 MB).
  bool longLine = false;
};

// The good file's lines (it is written with CR LF).
inline std::vector<std::string> linesOf(const std::string& good) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : good) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

inline std::string joined(const std::vector<std::string>& lines, const std::string& end) {
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

// 1252 text as UTF-16 with its byte-order mark (bytes above 127 as their Latin-1 character,
// which the good files' accented letters are).
inline std::string utf16(const std::string& ansi, bool littleEndian) {
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (unsigned char c : ansi) {
    out.push_back(static_cast<char>(littleEndian ? c : 0));
    out.push_back(static_cast<char>(littleEndian ? 0 : c));
  }
  return out;
}

inline std::string utf8(const std::string& ansi) {
  std::string out = "\xEF\xBB\xBF";
  for (unsigned char c : ansi) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

inline std::string noise(std::size_t size, std::uint32_t seed) {
  std::string out(size, '\0');
  for (char& c : out) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return out;
}

inline std::vector<Form> damagedForms(const std::string& good) {
  const std::vector<std::string> lines = linesOf(good);
  const std::string longLine(10u << 20, 'x');
  std::vector<Form> forms;
  forms.push_back({"empty", "", false, false});
  forms.push_back({"truncated", good.substr(0, good.size() / 2), false, false});
  forms.push_back({"binary", noise(4096, 73), false, false});
  forms.push_back({"nul bytes", std::string(64, '\0') + good, false, false});
  forms.push_back({"lf only", joined(lines, "\n"), true, false});
  forms.push_back({"cr only", joined(lines, "\r"), true, false});
  forms.push_back({"utf-8 bom", utf8(good), true, false});
  forms.push_back({"utf-16le bom", utf16(good, true), true, false});
  forms.push_back({"utf-16be bom", utf16(good, false), true, false});
  forms.push_back({"long line first", longLine + "\r\n" + good, false, true});
  forms.push_back({"long line last", good + longLine + "\r\n", false, true});
  return forms;
}

}  // namespace kvdamage
