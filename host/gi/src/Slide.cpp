/*
 * Converts between the bytes of slide files, lists of records in memory and drawable shapes, and
 * packs several slides into one library. Reading goes from readSlide, which takes the bytes from a
 * plain file or from one library entry, to readSlideBytes, which turns them into records;
 * slideShapes then replays the records as lines and filled polygons, and fitSlide gives the scale
 * that toPixel applies to each point. Writing goes from slideBytes to writeSlide, while
 * bundleSlides parses each input first and lets slideLibraryBytes lay out directory and data.
 * Readers answer with a result code, and the encoders signal failure with an empty string.
 */
#include "gi/Slide.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace kvgi {

namespace {

// Compared and written with sizeof, so the closing zero is part of the 17 signature bytes and not
// just a terminator.
constexpr char kSlideId[17] = {'A', 'u', 't', 'o', 'C',  'A',  'D',  ' ', 'S',
                               'l', 'i', 'd', 'e', '\r', '\n', 0x1a, 0};
// 28 characters; libraryHeader pads them with zeros to the 32 bytes that stand in the file.
constexpr char kLibraryId[] = "AutoCAD Slide Library 1.0\r\n\x1a";
// 17 bytes of signature, the letter V, the level, two words of size, four bytes of aspect, and two
// more words: 17 + 1 + 1 + 4 + 4 + 4 = 31.
constexpr size_t kHeaderSize = 31;
constexpr size_t kLibraryHeaderSize = 32;
constexpr size_t kNameSize = 32;
constexpr size_t kEntrySize = kNameSize + 4;

// The cast matters where char is signed: without it the byte 0xfb would come out negative and no
// record kind would match. None of these readers checks bounds, so callers compare against size()
// first.
unsigned u8(const std::string& b, size_t at) { return static_cast<unsigned char>(b[at]); }
// Low byte first whatever the host's own order: the bytes 34 12 give 0x1234.
unsigned u16(const std::string& b, size_t at) { return u8(b, at) | (u8(b, at + 1) << 8); }
unsigned long u32(const std::string& b, size_t at) {
  return u16(b, at) | (static_cast<unsigned long>(u16(b, at + 2)) << 16);
}
int s8(const std::string& b, size_t at) { return static_cast<signed char>(b[at]); }
// Narrowing to 16 bits brings the sign back, so 0xffff reads as -1.
int s16(const std::string& b, size_t at) { return static_cast<Adesk::Int16>(u16(b, at)); }

std::string libraryHeader() {
  std::string head(kLibraryId);
  head.resize(kLibraryHeaderSize, '\0');
  return head;
}

// Keeps the low eight bits only, which is why negative offsets can be passed after a cast to
// unsigned: -1 is written as 0xff.
void put8(std::string& out, unsigned v) { out.push_back(static_cast<char>(v & 0xff)); }
void put16(std::string& out, unsigned v) {
  put8(out, v);
  put8(out, v >> 8);
}
void put32(std::string& out, unsigned long v) {
  put16(out, v & 0xffff);
  put16(out, (v >> 16) & 0xffff);
}

// Both ends belong to the range.
bool inRange(int v, int low, int high) { return v >= low && v <= high; }

// The offset of the named slide in a library's bytes.
SlideResult findInLibrary(const std::string& library, const std::wstring& name, size_t& offset) {
  // compare shortens the range to what the string holds, so a file of fewer than 32 bytes is
  // simply unequal and needs no size check of its own.
  if (library.compare(0, kLibraryHeaderSize, libraryHeader()) != 0) return kSlideNotASlide;
  for (size_t at = kLibraryHeaderSize;; at += kEntrySize) {
    // A whole entry must fit before its name and offset are read; a directory cut short counts as
    // the name not being found.
    if (at + kEntrySize > library.size()) return kSlideNotInLibrary;
    // An entry whose name starts with a zero byte closes the directory.
    if (library[at] == '\0') return kSlideNotInLibrary;
    std::string entry = library.substr(at, kNameSize);
    // A name may fill all 32 bytes without a terminator, so strnlen limits the search to the
    // field.
    entry.resize(strnlen(entry.data(), kNameSize));
    if (kvwin::equalNoCase(kvwin::fromCp1252(entry), name)) {
      // Handed on as stored; readSlide compares it with the library's size before using it.
      offset = u32(library, at + kNameSize);
      return kSlideOk;
    }
  }
}

}  // namespace

SlideResult readSlideBytes(const std::string& bytes, Slide& slide) {
  // The size test comes first because all the header reads below use fixed positions up to byte
  // 30.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kSlideId, sizeof kSlideId) != 0)
    return kSlideNotASlide;
  // Level 1 slides and slides written in the other byte order are not read.
  if (bytes[17] != 'V' || bytes[18] != 2 || u16(bytes, 29) != 0x1234) return kSlideNotASlide;
  // Records collect in a local slide, so a truncated input leaves the caller's slide as it was.
  Slide read;
  read.highX = static_cast<Adesk::UInt16>(u16(bytes, 19));
  read.highY = static_cast<Adesk::UInt16>(u16(bytes, 21));
  // The ratio is stored multiplied by ten million: 15000000 reads as 1.5.
  read.aspect = static_cast<double>(u32(bytes, 23)) / 1e7;
  size_t at = kHeaderSize;
  // Needs a whole head word. A single byte left over is ignored, and data that stops without an
  // end record is accepted.
  while (at + 2 <= bytes.size()) {
    const unsigned head = u16(bytes, at);
    // The high byte selects the kind and the low byte may carry a value: the bytes 05 fb give the
    // head 0xfb05, an offset vector whose first offset is 5. Up to 0x7f the whole word is a
    // coordinate instead.
    const unsigned kind = head >> 8;
    at += 2;
    SlideRecord r;
    size_t data = 0;
    if (kind <= 0x7f) {
      data = 6;
    } else if (kind == 0xfb) {
      data = 3;
    } else if (kind == 0xfd) {
      data = 4;
    } else if (kind == 0xfe) {
      data = 1;
    } else if (kind == 0xfc) {
      break;
    } else if (kind != 0xff) {
      continue;  // reserved: only the head word
    }
    // One check covers the field reads of every kind below; data counts the bytes after the head
    // word and stays 0 for a colour.
    if (at + data > bytes.size()) return kSlideTruncated;
    if (kind <= 0x7f) {
      r.kind = SlideRecord::Kind::kVector;
      r.values[0] = static_cast<int>(head);
      r.values[1] = static_cast<int>(u16(bytes, at));
      r.values[2] = static_cast<int>(u16(bytes, at + 2));
      r.values[3] = static_cast<int>(u16(bytes, at + 4));
    } else if (kind == 0xfb) {
      r.kind = SlideRecord::Kind::kOffsetVector;
      r.values[0] = static_cast<signed char>(head & 0xff);
      r.values[1] = s8(bytes, at);
      r.values[2] = s8(bytes, at + 1);
      r.values[3] = s8(bytes, at + 2);
    } else if (kind == 0xfd) {
      r.kind = SlideRecord::Kind::kFill;
      r.values[0] = s16(bytes, at);
      r.values[1] = s16(bytes, at + 2);
    } else if (kind == 0xfe) {
      r.kind = SlideRecord::Kind::kCommonEndpoint;
      r.values[0] = static_cast<signed char>(head & 0xff);
      r.values[1] = s8(bytes, at);
    } else {
      r.kind = SlideRecord::Kind::kColor;
      r.values[0] = static_cast<int>(head & 0xff);
    }
    at += data;
    read.records.push_back(r);
  }
  // Reached only when the parse succeeded.
  slide = std::move(read);
  return kSlideOk;
}

SlideResult readSlide(const std::wstring& path, Slide& slide) {
  // A path ending in a bracket names a slide within a library: "lib(door)" reads "lib.slb" and
  // looks for "door". The name's length is 9 - 3 - 2 = 4, the total less everything up to the
  // opening bracket and less the closing one.
  if (!path.empty() && path.back() == L')') {
    const size_t open = path.rfind(L'(');
    if (open == std::wstring::npos) return kSlideCannotOpen;
    const std::optional<std::string> library =
        kvwin::readFileBytes(kvwin::hostPath(path.substr(0, open) + L".slb"));
    if (!library) return kSlideCannotOpen;
    size_t offset = 0;
    const SlideResult found =
        findInLibrary(*library, path.substr(open + 1, path.size() - open - 2), offset);
    if (found != kSlideOk) return found;
    // Keeps substr below from being called with a start beyond the end, which would throw.
    if (offset >= library->size()) return kSlideNotASlide;
    // The rest of the library goes along, later slides included; the end record is what stops the
    // parse.
    return readSlideBytes(library->substr(offset), slide);
  }
  const std::optional<std::string> bytes = kvwin::readFileBytes(kvwin::hostPath(path));
  if (!bytes) return kSlideCannotOpen;
  return readSlideBytes(*bytes, slide);
}

SlideResult readSlideLibraryNames(const std::wstring& libraryPath,
                                  std::vector<std::wstring>& names) {
  const std::optional<std::string> library = kvwin::readFileBytes(kvwin::hostPath(libraryPath));
  if (!library) return kSlideCannotOpen;
  if (library->compare(0, kLibraryHeaderSize, libraryHeader()) != 0) return kSlideNotASlide;
  // Cleared only after the header has passed, so a failed call leaves the caller's list untouched.
  names.clear();
  // Ends as findInLibrary does: at a name starting with zero or at an entry that does not fit.
  for (size_t at = kLibraryHeaderSize; at + kEntrySize <= library->size() && (*library)[at];
       at += kEntrySize) {
    std::string entry = library->substr(at, kNameSize);
    entry.resize(strnlen(entry.data(), kNameSize));
    names.push_back(kvwin::fromCp1252(entry));
  }
  return kSlideOk;
}

// Two positions carry over between records: last, from which offsets count, and pen, the end of
// the latest line. After a vector (100,50)-(120,50), offsets 5,0,10,0 draw (105,50)-(110,50) and
// move last to (105,50); a common endpoint 3,4 then draws from the pen at (110,50) to (108,54).
std::vector<SlideShape> slideShapes(const Slide& slide) {
  std::vector<SlideShape> shapes;
  SlidePoint last, pen;
  int color = 7;
  auto line = [&](SlidePoint from, SlidePoint to) {
    shapes.push_back(SlideShape{false, color, {from, to}});
    pen = to;
  };
  const std::vector<SlideRecord>& rs = slide.records;
  for (size_t i = 0; i < rs.size(); ++i) {
    const SlideRecord& r = rs[i];
    const int* v = r.values;
    switch (r.kind) {
      case SlideRecord::Kind::kVector:
        line({v[0], v[1]}, {v[2], v[3]});
        // Offsets count from the vector's first end, while the pen stands at its second.
        last = {v[0], v[1]};
        break;
      case SlideRecord::Kind::kOffsetVector: {
        // Both ends are measured from the same last, so it may move only after the second end has
        // been worked out.
        const SlidePoint from{last.x + v[0], last.y + v[1]};
        line(from, {last.x + v[2], last.y + v[3]});
        last = from;
        break;
      }
      case SlideRecord::Kind::kCommonEndpoint: {
        const SlidePoint next{last.x + v[0], last.y + v[1]};
        line(pen, next);
        last = next;
        break;
      }
      case SlideRecord::Kind::kColor:
        // Index 0 keeps the colour in force.
        if (v[0] != 0) color = v[0];
        break;
      case SlideRecord::Kind::kFill: {
        SlideShape fill{true, color, {}};
        // A negative y marks the opening record, which is no vertex; one with y of 0 or more is
        // taken as the first vertex.
        if (v[1] >= 0) fill.points.push_back({v[0], v[1]});
        // The vertices up to the end record (a record of another kind ends a damaged
        // sequence and is read as itself).
        while (i + 1 < rs.size() && rs[i + 1].kind == SlideRecord::Kind::kFill) {
          ++i;
          // The closing record is already consumed here, so the outer loop does not mistake it for
          // the opening of another fill.
          if (rs[i].values[1] < 0) break;
          // Vertices beyond ten are passed over, not left for the outer loop.
          if (fill.points.size() < 10) fill.points.push_back({rs[i].values[0], rs[i].values[1]});
        }
        if (!fill.points.empty()) shapes.push_back(std::move(fill));
        break;
      }
    }
  }
  return shapes;
}

// Slide y grows upwards and pixel y downwards, hence the minus. For a 100 x 100 slide on 200 x 100
// pixels the scale is 1, and (100,100) lands on (100 + 50, 50 - 50) = (150,0).
SlidePoint SlideFit::toPixel(const SlidePoint& p) const {
  return {static_cast<int>(std::trunc(centerX + (p.x - slideCenterX) * scale)),
          static_cast<int>(std::trunc(centerY - (p.y - slideCenterY) * scale))};
}

SlideFit fitSlide(const Slide& slide, int width, int height) {
  SlideFit fit;
  // Guards the divisions below; the caller gets a default SlideFit.
  if (width <= 0 || height <= 0 || slide.highX == 0 || slide.highY == 0) return fit;
  // The smaller ratio keeps the whole slide visible and its proportions unchanged.
  fit.scale =
      std::min(static_cast<double>(width) / slide.highX, static_cast<double>(height) / slide.highY);
  // Integer halves: a width of 201 gives 100.
  fit.centerX = width / 2;
  fit.centerY = height / 2;
  fit.slideCenterX = slide.highX / 2;
  fit.slideCenterY = slide.highY / 2;
  return fit;
}

std::string slideBytes(const Slide& slide) {
  // Written as a negation so that NaN is refused too. The upper bound is the largest 32-bit value,
  // an aspect of about 429.5.
  if (!(slide.aspect >= 0.0) || slide.aspect * 1e7 > 4294967295.0) return {};
  std::string out(kSlideId, sizeof kSlideId);
  put8(out, 'V');
  put8(out, 2);
  put16(out, slide.highX);
  put16(out, slide.highY);
  put32(out, static_cast<unsigned long>(std::lround(slide.aspect * 1e7)));
  put16(out, 0);  // hardware fill
  // readSlideBytes checks this word to tell the byte order.
  put16(out, 0x1234);
  for (const SlideRecord& r : slide.records) {
    const int* v = r.values;
    switch (r.kind) {
      case SlideRecord::Kind::kVector:
        // The first coordinate stops at 0x7fff because it doubles as the head word: 0xfb05 would
        // be read back as an offset vector.
        if (!inRange(v[0], 0, 0x7fff) || !inRange(v[1], 0, 0xffff) || !inRange(v[2], 0, 0xffff) ||
            !inRange(v[3], 0, 0xffff))
          return {};
        put16(out, static_cast<unsigned>(v[0]));
        put16(out, static_cast<unsigned>(v[1]));
        put16(out, static_cast<unsigned>(v[2]));
        put16(out, static_cast<unsigned>(v[3]));
        break;
      case SlideRecord::Kind::kOffsetVector:
        for (int k = 0; k < 4; ++k)
          if (!inRange(v[k], -128, 127)) return {};
        // The value goes before the kind because the head word is stored low byte first.
        put8(out, static_cast<unsigned>(v[0]));
        put8(out, 0xfb);
        for (int k = 1; k < 4; ++k) put8(out, static_cast<unsigned>(v[k]));
        break;
      case SlideRecord::Kind::kCommonEndpoint:
        if (!inRange(v[0], -128, 127) || !inRange(v[1], -128, 127)) return {};
        put8(out, static_cast<unsigned>(v[0]));
        put8(out, 0xfe);
        put8(out, static_cast<unsigned>(v[1]));
        break;
      case SlideRecord::Kind::kFill:
        if (!inRange(v[0], -32768, 32767) || !inRange(v[1], -32768, 32767)) return {};
        put16(out, 0xfd00);
        put16(out, static_cast<unsigned>(v[0]) & 0xffff);
        put16(out, static_cast<unsigned>(v[1]) & 0xffff);
        break;
      case SlideRecord::Kind::kColor:
        if (!inRange(v[0], 0, 255)) return {};
        put8(out, static_cast<unsigned>(v[0]));
        put8(out, 0xff);
        break;
    }
  }
  // End record; within a library it also keeps a reader from running on into the next slide.
  put16(out, 0xfc00);
  return out;
}

bool writeSlide(const std::wstring& path, const Slide& slide) {
  const std::string bytes = slideBytes(slide);
  // Empty bytes mean that a record or the aspect did not fit the format, and then no file is
  // written.
  return !bytes.empty() && kvwin::writeFileAtomic(kvwin::hostPath(path), bytes);
}

// Lays out the header, one 36-byte entry per slide, an all-zero entry, then the slides. With two
// slides the directory takes 108 bytes, so the first slide starts at 32 + 108 = 140 and, if it is
// 50 bytes long, the second at 190.
std::string slideLibraryBytes(const std::vector<std::pair<std::wstring, std::string>>& slides) {
  std::string directory, data;
  for (size_t i = 0; i < slides.size(); ++i) {
    const std::wstring& name = slides[i].first;
    bool lossy = false;
    std::string entry = kvwin::toCp1252(name, &lossy);
    // An empty name would read as the end of the directory, and a zero inside would cut the name
    // short. At most 31 bytes leaves room for a terminator.
    if (entry.empty() || entry.size() >= kNameSize || lossy ||
        entry.find('\0') != std::string::npos)
      return {};
    // Same comparison as findInLibrary, which would only ever reach the first of two equal names.
    for (size_t j = 0; j < i; ++j)
      if (kvwin::equalNoCase(slides[j].first, name)) return {};
    entry.resize(kNameSize, '\0');
    directory += entry;
    directory.append(4, '\0');  // the offset, filled below
  }
  directory.append(kEntrySize, '\0');
  // Taken after the closing entry is appended, since offsets count from the start of the file.
  const size_t first = kLibraryHeaderSize + directory.size();
  for (size_t i = 0; i < slides.size(); ++i) {
    const size_t offset = first + data.size();
    if (offset > 0xffffffffu) return {};
    std::string word;
    put32(word, static_cast<unsigned long>(offset));
    // Overwrites four bytes with four, so the directory keeps its size and the offsets stay right.
    directory.replace(i * kEntrySize + kNameSize, 4, word);
    data += slides[i].second;
  }
  return libraryHeader() + directory + data;
}

bool bundleSlides(const std::wstring& libraryPath, const std::vector<std::wstring>& slideFiles,
                  std::wstring& error) {
  std::vector<std::pair<std::wstring, std::string>> slides;
  for (const std::wstring& file : slideFiles) {
    const std::optional<std::string> bytes = kvwin::readFileBytes(kvwin::hostPath(file));
    Slide slide;
    // The parse only serves as a check; the bytes bundled are those of the file, not a new
    // encoding.
    if (!bytes || readSlideBytes(*bytes, slide) != kSlideOk) {
      error = file + (bytes ? L": not a slide" : L": cannot be read");
      return false;
    }
    std::wstring name = file.substr(
        file.find_last_of(L"\\/") == std::wstring::npos ? 0 : file.find_last_of(L"\\/") + 1);
    const std::size_t dot = name.rfind(L'.');
    // A dot in first place is kept, so ".sld" does not become an empty name.
    if (dot != std::wstring::npos && dot > 0) name.resize(dot);
    slides.emplace_back(name, *bytes);
  }
  const std::string library = slideLibraryBytes(slides);
  // An empty list of files does not end here: it yields a header and the closing entry, 68 bytes.
  if (library.empty()) {
    error = L"slide names must be 1 to 31 characters of code page 1252, each once";
    return false;
  }
  if (!kvwin::writeFileAtomic(kvwin::hostPath(libraryPath), library)) {
    error = libraryPath + L": cannot be written";
    return false;
  }
  return true;
}

}  // namespace kvgi
