/*
 * Decodes slides from memory after fetching the bytes from a plain file, a slide library or a
 * module resource. The path and resource readers both end in the byte reader, which fills a local
 * slide and moves it over this object once decoding has succeeded. A failed read therefore leaves
 * the earlier contents in place.
 */
#include "KvAcSlide.h"

#include <cstdio>
#include <cstring>
#include <cwctype>
#include <string>

#include "win/Crt.h"
#include "win/Resources.h"

namespace {

constexpr char kSlideId[17] = {'A', 'u', 't', 'o', 'C',  'A',  'D',  ' ', 'S',
                               'l', 'i', 'd', 'e', '\r', '\n', 0x1A, 0};
constexpr char kLibraryId[] = "AutoCAD Slide Library 1.0\r\n\x1a";

std::uint16_t word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The whole file; false when it cannot be opened.
bool readFile(const std::wstring& path, std::string& bytes) {
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (!f) return false;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  fclose(f);
  return true;
}

// A library name is 8-bit text; letters compare as code page 1252 folds them.
bool sameName(const std::uint8_t* entry, const std::wstring& name) {
  std::size_t i = 0;
  // A name of the full 32 bytes has no terminator, so the length bound ends the loop as well as a
  // zero byte.
  for (; i < 32 && entry[i]; ++i)
    if (i >= name.size() || std::towlower(static_cast<wchar_t>(entry[i])) != std::towlower(name[i]))
      return false;
  // Rejects an entry that is just the beginning of the wanted name, such as "ab" for "abc".
  return i == name.size();
}

}  // namespace

int KvAcSlide::read(const std::uint8_t* bytes, std::size_t size) {
  // The header: identification, type, level, area, aspect, fill flag, test number.
  if (size < 31 || std::memcmp(bytes, kSlideId, 17) != 0) return kNotASlide;
  const std::uint8_t* h = bytes + 17;
  if (h[0] != 'V' || h[1] != 2 || word(h + 12) != 0x1234) return kNotASlide;
  KvAcSlide s;
  s.highX = word(h + 2);
  s.highY = word(h + 4);
  const std::uint32_t aspect = static_cast<std::uint32_t>(h[6]) | (h[7] << 8) | (h[8] << 16) |
                               (static_cast<std::uint32_t>(h[9]) << 24);
  // The file holds the ratio as an integer scaled by ten million: 15000000 becomes 1.5.
  s.aspect = aspect / 1e7;
  // Running out of bytes ends the slide just as the 0xFC record does, and a single leftover byte
  // is ignored.
  for (std::size_t at = 31; at + 2 <= size;) {
    KvAcSlideComponent c;
    c.head = word(bytes + at);
    at += 2;
    const int kind = c.kind();
    std::size_t extra = 0;
    // The high byte of the head decides how many bytes follow: a head of 0xFB07 has kind 0xFB and
    // 3 more bytes.
    if (kind <= 0x7F)
      extra = 6;
    else if (kind == 0xFB)
      extra = 3;
    else if (kind == 0xFC)
      break;
    else if (kind == 0xFD)
      extra = 4;
    else if (kind == 0xFE)
      extra = 1;
    else if (kind != 0xFF)
      continue;  // reserved: only the head word
    // The loop condition keeps at within size, so this subtraction cannot wrap.
    if (size - at < extra) return kTruncated;
    std::memcpy(c.data, bytes + at, extra);
    at += extra;
    s.components.push_back(c);
  }
  *this = std::move(s);
  return kOk;
}

int KvAcSlide::read(const wchar_t* path) {
  if (!path) return kCannotOpen;
  std::wstring p = path;
  std::string bytes;
  std::size_t offset = 0;
  if (!p.empty() && p.back() == L')') {
    // The last parenthesis counts, so folder names may contain some: "a(b)\lib(x)" looks for x in
    // "a(b)\lib.slb".
    const std::size_t open = p.rfind(L'(');
    if (open == std::wstring::npos) return kCannotOpen;
    const std::wstring name = p.substr(open + 1, p.size() - open - 2);
    if (!readFile(p.substr(0, open) + L".slb", bytes)) return kCannotOpen;
    if (bytes.size() < 32 || std::memcmp(bytes.data(), kLibraryId, sizeof kLibraryId - 1) != 0)
      return kNotASlide;
    for (std::size_t k = sizeof kLibraryId - 1; k < 32; ++k)
      if (bytes[k] != 0) return kNotASlide;
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // Directory entries take 36 bytes: 32 for the name, then the slide's offset from the start of
    // the file, low byte first.
    for (std::size_t at = 32;; at += 36) {
      if (bytes.size() - at < 36) return kNotInLibrary;
      if (b[at] == 0) return kNotInLibrary;
      if (sameName(b + at, name)) {
        offset = static_cast<std::uint32_t>(b[at + 32]) | (b[at + 33] << 8) | (b[at + 34] << 16) |
                 (static_cast<std::uint32_t>(b[at + 35]) << 24);
        break;
      }
    }
  } else if (!readFile(p, bytes)) {
    return kCannotOpen;
  }
  // An offset past the end leaves no header to read.
  if (offset > bytes.size()) return kNotASlide;
  // The size passed reaches to the end of the file, so for a library it can cover later slides
  // too; the 0xFC record is what stops the decoding.
  return read(reinterpret_cast<const std::uint8_t*>(bytes.data()) + offset, bytes.size() - offset);
}

int KvAcSlide::read(HINSTANCE module, const wchar_t* name, const wchar_t* type) {
  HRSRC r = FindResourceW(module, name, type);
  if (!r) return kNoResource;
  HGLOBAL g = LoadResource(module, r);
  const void* data = g ? LockResource(g) : nullptr;
  if (!data) return kNoResource;
  return read(static_cast<const std::uint8_t*>(data), SizeofResource(module, r));
}
