#pragma once
// Pictures of a record: PNG, SVG or PDF drawn with cairo, a parallel projection along a view
// direction (in plan by default). The same record, options and resolver give the same bytes
// on every run (no dates or counters in the files).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gi/GiRecord.h"
#include "gi/GiResolver.h"

namespace kvgi {

enum class PictureFormat { kPng, kSvg, kPdf };

struct PictureOptions {
  int width = 800;  // pixels (points for SVG and PDF)
  int height = 600;
  bool blackBackground = false;
  // From the target towards the viewer, in world coordinates: (0,0,1) is the plan view.
  AcGeVector3d viewDirection{0, 0, 1};
  // Fit the drawing's extents (with a margin of 5% of the picture on every side), or show
  // the window given in view coordinates (viewPlanePoint; world x and y in plan).
  bool fitExtents = true;
  AcGePoint2d windowMin, windowMax;
  // Owners drawn highlighted, or only their primitives of one marker (marker 0: all).
  std::vector<std::pair<AcDbObjectId, Adesk::LongPtr>> highlighted;
  // Also the highlights the editor holds (gi/GiHighlight.h).
  bool showHeldHighlights = false;
};

// The view's axes in world coordinates for a view direction: right is horizontal (across
// world Z), up is the projection of world Z; in plan (and looking from below) right is world X.
// False for a null or non-finite direction (plan axes are given).
KVGI_API bool viewAxes(const AcGeVector3d& direction, AcGeVector3d& right, AcGeVector3d& up);
// A world point in view coordinates: its distances along right and up.
KVGI_API AcGePoint2d viewPlanePoint(const AcGePoint3d& point, const AcGeVector3d& direction);

// The picture by the extension of the path (.png, .svg, .pdf; case-blind), or none.
KVGI_API bool formatFromPath(const std::wstring& path, PictureFormat& format);

// Writes the picture; a Windows path is mapped to the host's. eInvalidInput for a size out
// of 1..16384 or an empty window, eFileAccessErr when the file cannot be written.
KVGI_API Acad::ErrorStatus writePicture(const Record& record, const std::wstring& path,
                                        PictureFormat format, const PictureOptions& options,
                                        const Resolver* resolver = nullptr);

// The picture as bytes of the format, empty on failure.
KVGI_API std::string pictureBytes(const Record& record, PictureFormat format,
                                  const PictureOptions& options,
                                  const Resolver* resolver = nullptr);

// Adds the extents of the record's shown primitives: those a fitted picture shows.
KVGI_API void addShownExtents(const Record& record, const Resolver& resolver, Extents3d& extents);

// A picture painted a record at a time, for a drawing too large to hold as one record: each
// record's primitives are painted over those before, as if all were one record. The
// resolver must outlive the writer.
class KVGI_API PictureWriter {
 public:
  // With options.fitExtents the picture fits `shown`: the shown extents of every record to
  // be painted (addShownExtents), fixed before the first is painted.
  PictureWriter(PictureFormat format, const PictureOptions& options, const Resolver* resolver,
                const Extents3d& shown);
  ~PictureWriter();
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  // False for a size out of 1..16384 or an empty window: nothing is painted then.
  bool ok() const;
  void paint(const Record& record);
  // The bytes of the format, empty on failure; nothing more can be painted.
  std::string finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The picture as pixels: 0xRRGGBB per pixel, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<Adesk::UInt32> pixels;
  Adesk::UInt32 at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// The pixels as PNG bytes, empty on failure (a size out of 1..16384 or too few pixels).
KVGI_API std::string imagePngBytes(const Image& image);
KVGI_API Image renderImage(const Record& record, const PictureOptions& options,
                           const Resolver* resolver = nullptr);

}  // namespace kvgi
