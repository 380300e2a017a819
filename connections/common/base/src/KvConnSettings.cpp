// Settings files read and written one whole line at a time, and apoios.cfg.
#include "base/KvConnSettings.h"

#include <cwchar>

#include "base/KvConnText.h"
#include "win/Crt.h"

// Moves settings between text files and memory as a list of whole lines, where a value's position
// is its only key. KvConnReadLine feeds KvConnLines::read, KvConnOpenSettings adds the rebuilding
// from defaults, and the apoios.cfg functions turn line positions into named fields. Inserting or
// removing a line therefore shifts the meaning of those after it. An empty line still counts as a
// line, since the result tells whether a character was read, not whether text was kept.
bool KvConnReadLine(FILE* file, ACHAR* buffer, int size) {
  if (file == nullptr || size <= 0) return false;
  int n = 0;
  bool any = false;
  for (wint_t c = fgetwc(file); c != WEOF; c = fgetwc(file)) {
    any = true;
    if (c == L'\n') break;
    // Characters past the limit are still read and dropped, so the next call starts at the next
    // line and not in the middle of this one.
    if (n < size - 1) buffer[n++] = static_cast<ACHAR>(c);
  }
  // A line read in binary mode, or written with a lone CR LF pair, keeps no CR.
  if (n > 0 && buffer[n - 1] == L'\r') --n;
  buffer[n] = L'\0';
  return any;
}

const ACHAR* KvConnLines::at(int i) const {
  if (i < 0 || i >= count()) return L"";
  return lines_[static_cast<std::size_t>(i)].c_str();
}

int KvConnLines::number(int i, int fallback) const {
  if (i < 0 || i >= count()) return fallback;
  return _wtoi(at(i));
}

bool KvConnLines::read(const ACHAR* path) {
  FILE* file = path != nullptr ? _wfopen(path, L"r") : nullptr;
  if (file == nullptr) return false;
  std::vector<std::wstring> lines;
  // Keeps up to 511 characters of a line.
  ACHAR line[512];
  while (KvConnReadLine(file, line, 512)) lines.emplace_back(line);
  fclose(file);
  lines_ = std::move(lines);
  return true;
}

bool KvConnLines::write(const ACHAR* path) const {
  FILE* file = path != nullptr ? _wfopen(path, L"w") : nullptr;
  if (file == nullptr) return false;
  // A failed line does not stop the writing, but the result remembers it.
  bool ok = true;
  for (const std::wstring& line : lines_) {
    if (fputws(line.c_str(), file) < 0 || fputws(L"\n", file) < 0) ok = false;
  }
  // Buffered text may reach the disk only here, so a full disk can first show up as a failing
  // fclose.
  if (fclose(file) != 0) ok = false;
  return ok;
}

bool KvConnOpenSettings(const ACHAR* path, KvConnLines& lines, const KvConnLines& defaults) {
  if (lines.read(path)) return true;
  // The result of the write is not needed: if it failed, the second read fails too and the
  // defaults are taken from memory.
  defaults.write(path);
  if (lines.read(path)) return true;
  lines = defaults;
  return false;
}

KvApoiosDefaults ApoiosDefaultsFrom(const KvConnLines& lines) {
  KvApoiosDefaults out;
  // Copies at most 9 characters into a 10-character field and cuts a final point, so "2." becomes
  // "2". A missing line leaves the built-in value, but an empty line replaces it with an empty
  // text.
  auto value = [&](int i, ACHAR* into) {
    if (i >= lines.count()) return;
    std::wcsncpy(into, lines.at(i), 9);
    into[9] = L'\0';
    TrimLine(into, 9);
  };
  value(0, out.folga);
  value(1, out.ab);
  value(2, out.af);
  // Without its flag line the file asks for the drawing's current settings.
  out.currentStyle = lines.number(3, 1) != 0 ? 1 : 0;
  if (out.currentStyle == 0) {
    if (lines.count() > 4) {
      std::wcsncpy(out.style, lines.at(4), 49);
      out.style[49] = L'\0';
      TrimLine(out.style, 49);
    } else {
      std::wcscpy(out.style, L"ISO-25");
    }
  }
  return out;
}

bool ReadApoiosDefaults(const ACHAR* folder, KvApoiosDefaults& out) {
  out = KvApoiosDefaults();
  const std::wstring path = std::wstring(folder != nullptr ? folder : L"") + kApoiosCfg;
  KvConnLines lines;
  if (!lines.read(path.c_str())) return false;
  out = ApoiosDefaultsFrom(lines);
  return true;
}

// With no fourth line, ApoiosDefaultsFrom reads these back as flag 1, the current style.
KvConnLines DefaultApoiosCfgLines() { return KvConnLines{L"2", L"2", L"2"}; }

bool WriteDefaultApoiosCfg(const ACHAR* folder) {
  const std::wstring path = std::wstring(folder != nullptr ? folder : L"") + kApoiosCfg;
  return DefaultApoiosCfgLines().write(path.c_str());
}
