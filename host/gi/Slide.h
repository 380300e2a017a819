#pragma once
// Slides: small vector pictures in the slide file format (.sld) and slide libraries (.slb)
// that bundle them. Read into records as the file holds them, resolved into shapes (lines and
// filled polygons with their colour numbers) for whoever draws them, and written back.
//
// Numbers in the files are little-endian. A slide is a 31-byte header (identification, type
// 'V', level 2, high X and Y dot, aspect ratio x 1e7, fill flag, test number 0x1234) and
// records, each starting with a 16-bit head word whose high byte gives the kind. A library
// is a 32-byte header, a directory of 32-byte names with 4-byte offsets (an entry whose name
// starts with NUL ends it) and the slides.
#include <string>
#include <utility>
#include <vector>

#include "gi/GiExport.h"

namespace kvgi {

// Results of reading.
enum SlideResult : int {
  kSlideOk = 0,
  kSlideCannotOpen = 1,   // the file, or the library, cannot be opened
  kSlideTruncated = 2,    // a record's data bytes are cut off
  kSlideNotASlide = 3,    // header refused: not a slide (level 1, other byte order ...) or
                          // not a slide library
  kSlideNotInLibrary = 4  // the library has no slide of that name
};

struct SlideRecord {
  enum class Kind {
    kVector,          // fromX, fromY, toX, toY (0..32767 for fromX, 0..65535 for the rest)
    kOffsetVector,    // fromDx, fromDy, toDx, toDy: -128..127 from the last point
    kCommonEndpoint,  // dx, dy: -128..127 from the last point
    kFill,            // x, y: signed 16-bit; a negative y starts or ends a fill sequence
    kColor            // colour number 0..255
  };
  Kind kind = Kind::kVector;
  int values[4] = {0, 0, 0, 0};
  bool operator==(const SlideRecord&) const = default;
};

struct Slide {
  Adesk::UInt16 highX = 0, highY = 0;  // the drawing area in dots; y grows upwards
  double aspect = 0.0;                 // width over height of the area it was made on
  std::vector<SlideRecord> records;    // in file order
};

// Reads a slide file, or "library(name)": the file "library.slb" and in it the slide of that
// name, found whatever its case. The path is a Windows path (mapped to the host's). A slide
// ending without its end record reads whole. Nothing of a refused slide is kept.
KVGI_API SlideResult readSlide(const std::wstring& path, Slide& slide);
// A slide from bytes that start with its header.
KVGI_API SlideResult readSlideBytes(const std::string& bytes, Slide& slide);
// The names of a library's slides in directory order; kSlideOk or why not.
KVGI_API SlideResult readSlideLibraryNames(const std::wstring& libraryPath,
                                           std::vector<std::wstring>& names);

// What a slide draws, in slide dots, in drawing order. Colours are colour numbers: 7 until a
// colour record changes it, 0 keeping the one in force. A fill takes the vertices of the
// fill records after its start, up to ten, and ends at the next negative y.
struct SlidePoint {
  int x = 0, y = 0;
  bool operator==(const SlidePoint&) const = default;
};
struct SlideShape {
  bool filled = false;  // a filled polygon; else a line of two points
  int color = 7;
  std::vector<SlidePoint> points;  // two for a line, the polygon's vertices for a fill
};
// Offset and common-endpoint records before any other vector start from (0, 0).
KVGI_API std::vector<SlideShape> slideShapes(const Slide& slide);

// The slide fitted into a width x height picture as slide views show it: one scale for both
// axes, centred, y turned downwards. Nothing fits (scale 0) when a size is 0.
struct KVGI_API SlideFit {
  double scale = 0.0;
  int centerX = 0, centerY = 0, slideCenterX = 0, slideCenterY = 0;
  bool empty() const { return scale == 0.0; }
  // The picture pixel of a slide point (truncated toward zero).
  SlidePoint toPixel(const SlidePoint& p) const;
};
KVGI_API SlideFit fitSlide(const Slide& slide, int width, int height);

// Bytes of a slide, or "" when a record cannot be held (a value out of its range).
KVGI_API std::string slideBytes(const Slide& slide);
// Writes a slide file (a Windows path); false when it cannot be written or held.
KVGI_API bool writeSlide(const std::wstring& path, const Slide& slide);
// Bytes of a library of named slide files' bytes, "" when a name is empty, longer than 31
// characters, outside code page 1252 or given twice (case-blind).
KVGI_API std::string slideLibraryBytes(
    const std::vector<std::pair<std::wstring, std::string>>& slides);

// Bundles slide files into a library, each under its file name without the extension, in the
// order given. Every file must read as a slide; false with the reason otherwise (the library
// is then not written).
KVGI_API bool bundleSlides(const std::wstring& libraryPath,
                           const std::vector<std::wstring>& slideFiles, std::wstring& error);

}  // namespace kvgi
