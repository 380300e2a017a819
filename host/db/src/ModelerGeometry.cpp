/*
 * Writes a body's text form as DXF text groups and passes its edges, snap points and extents on to
 * the entities. It also holds the per-thread mark that ModelerGeometry::copy sets, by which the
 * field writer leaves out the text of the body being copied.
 */
#include "ModelerGeometry.h"

#include <algorithm>

#include "gi/AcGi.h"

namespace kvdb {

namespace {
// A DXF string holds at most this many characters.
constexpr size_t kChunk = 255;
}  // namespace

void appendTextGroups(const std::string& text, GroupList& out) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end + 1;
    // The first pass runs even for an empty line, as the reader counts groups 1 to restore line
    // breaks. A line of 600 characters gives a group 1 of 255 and groups 3 of 255 and 90.
    for (size_t k = 0; k == 0 || k < line.size(); k += kChunk) {
      const std::string part = line.substr(k, kChunk);
      out.push_back(DxfGroup::ofText(k == 0 ? 1 : 3, std::wstring(part.begin(), part.end())));
    }
  }
}

void drawBodyEdges(const kvsolid::Body& body, AcGiWorldDraw* draw) {
  AcGePoint3d lo, hi;
  if (body.extents(lo, hi) != Acad::eOk) return;
  // A thousandth of the box's diagonal, 0.1 for 100, with a floor that keeps it above zero for a
  // body shrunk to a point.
  const double deflection = std::max(lo.distanceTo(hi) * 1e-3, 1e-6);
  const auto lines = body.edgePolylines(deflection);
  for (size_t i = 0; i < lines.size(); ++i) {
    draw->subEntityTraits().setSelectionMarker(static_cast<Adesk::GsMarker>(i + 1));
    draw->geometry().polyline(static_cast<Adesk::UInt32>(lines[i].size()), lines[i].data());
  }
}

void bodyOsnaps(const kvsolid::Body& body, AcDb::OsnapMode mode, AcGePoint3dArray& points) {
  if (mode != AcDb::kOsModeEnd && mode != AcDb::kOsModeMid) return;
  std::vector<AcGePoint3d> ends, mids;
  body.snapPoints(ends, mids);
  for (const AcGePoint3d& p : mode == AcDb::kOsModeEnd ? ends : mids) points.append(p);
}

// Grows extents by the body's box; on failure they stay unchanged.
Acad::ErrorStatus bodyExtents(const kvsolid::Body& body, AcDbExtents& extents) {
  AcGePoint3d lo, hi;
  if (body.extents(lo, hi) != Acad::eOk) return Acad::eInvalidExtents;
  extents.addPoint(lo);
  extents.addPoint(hi);
  return Acad::eOk;
}

}  // namespace kvdb

namespace {
// One per thread, so a copy on one thread doesn't suppress text filed on another.
thread_local const void* tCopiedBodyOwner = nullptr;
}  // namespace

const void* ModelerGeometry::copiedBodyOwner() { return tCopiedBodyOwner; }
void ModelerGeometry::setCopiedBodyOwner(const void* owner) { tCopiedBodyOwner = owner; }

std::string ModelerGeometry::narrow(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  // The text form is plain ASCII; anything else cannot belong to it.
  for (wchar_t c : text) out += (c > 0 && c < 128) ? static_cast<char>(c) : '?';
  return out;
}
