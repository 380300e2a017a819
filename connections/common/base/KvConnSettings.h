#pragma once
// Settings files of the connections: text, one value a line, each line read whole. A missing
// file is rebuilt from its defaults; one that can be neither read nor written leaves the
// defaults in memory. apoios.cfg holds the defaults every connection starts from.
#include <string>
#include <vector>

#include "core/core.h"

// Reads one whole line into buffer (at most size - 1 characters, the rest of the line
// dropped), without its line end. False at the end of the file, when nothing was left; a
// last line without a line feed is a line.
bool KvConnReadLine(FILE* file, ACHAR* buffer, int size);

// The values of a settings file, in order.
class KvConnLines {
 public:
  KvConnLines() = default;
  KvConnLines(std::initializer_list<std::wstring> values) : lines_(values) {}

  void add(const std::wstring& value) { lines_.push_back(value); }
  // A line that is there only when the condition holds (a style name after a flag 0).
  void addIf(bool condition, const std::wstring& value) {
    if (condition) add(value);
  }
  int count() const { return static_cast<int>(lines_.size()); }
  // Line i from 0; "" past the end.
  const ACHAR* at(int i) const;
  // Line i as an integer (_wtoi); fallback past the end.
  int number(int i, int fallback) const;

  // Replaces the lines by those of the file; false (lines untouched) when it cannot be opened.
  bool read(const ACHAR* path);
  // Writes the file, one line each ended by a line feed; false when it cannot be written.
  bool write(const ACHAR* path) const;

 private:
  std::vector<std::wstring> lines_;
};

// Reads a settings file into lines; a missing file is first written from the defaults. When
// it still cannot be read, lines are the defaults. True when lines came from the file.
bool KvConnOpenSettings(const ACHAR* path, KvConnLines& lines, const KvConnLines& defaults);

// apoios.cfg: folga, Ab, Af, the current-style flag and, with flag 0, the style name.
struct KvApoiosDefaults {
  ACHAR folga[10] = L"2";
  ACHAR ab[10] = L"2";
  ACHAR af[10] = L"2";
  int currentStyle = 1;  // also for a file without the flag line
  ACHAR style[50] = L"DIMSTYLE";
};
// The file name in the launcher folder.
constexpr const ACHAR* kApoiosCfg = L"apoios.cfg";
// The values of apoios.cfg's lines; missing lines keep the built-in values.
KvApoiosDefaults ApoiosDefaultsFrom(const KvConnLines& lines);
// Reads folder + "apoios.cfg" (folder ends with a backslash); a missing file leaves the
// built-in values. False when the file could not be read.
bool ReadApoiosDefaults(const ACHAR* folder, KvApoiosDefaults& out);
// The default file's lines.
KvConnLines DefaultApoiosCfgLines();
// "2\n2\n2\n": folga, Ab and Af 2, no flag line. False when it cannot be written.
bool WriteDefaultApoiosCfg(const ACHAR* folder);
