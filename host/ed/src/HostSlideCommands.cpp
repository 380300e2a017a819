// MSLIDE and VSLIDE: a slide of what the current view shows, and a slide shown (told in the
// transcript, as the host has no screen).
#include <cmath>
#include <string>

#include "db/AcDbDatabase.h"
#include "ed/SystemVariables.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"
#include "gi/GiGeometry.h"
#include "gi/Slide.h"
#include "giscene/GiScene.h"
#include "win/Crt.h"

namespace kved::host {

namespace {

// A file name as the two commands take it: ".sld" added when it has no extension; a library
// reference "lib(name)" is left as it is.
std::wstring slideName(std::wstring name, bool libraryAllowed) {
  if (libraryAllowed && !name.empty() && name.back() == L')') return name;
  const std::size_t slash = name.find_last_of(L"\\/");
  const std::size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) name += L".sld";
  return name;
}

// The colour number a primitive is drawn in; true colours and by-block show as 7.
int colorNumber(const kvgi::Primitive& p, const kvgi::Resolver& resolver) {
  AcCmEntityColor c = p.traits.color;
  if (c.isByLayer()) c = resolver.layerColor(p.traits.layer);
  if (c.isByACI()) {
    const int n = c.colorIndex();
    if (n > 0 && n < 256) return n;
  }
  return 7;
}

// Cuts a segment to the window (Liang-Barsky); false when nothing of it is inside.
bool clip(AcGePoint2d& a, AcGePoint2d& b, const AcGePoint2d& min, const AcGePoint2d& max) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - min.x, max.x - a.x, a.y - min.y, max.y - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  const AcGePoint2d from(a.x + t0 * dx, a.y + t0 * dy);
  b = AcGePoint2d(a.x + t1 * dx, a.y + t1 * dy);
  a = from;
  return true;
}

}  // namespace

// The slide covers the view as the screen shows it: VIEWSIZE high about VIEWCTR, as wide as
// SCREENSIZE's proportion, one dot a screen pixel.
void mslideCommand() {
  const std::wstring typed = askText(L"\nEnter name of slide file to create: ");
  if (typed.empty()) throw HostRefused{};
  const std::wstring name = slideName(typed, false);
  AcDbDatabase* db = drawing();

  ads_point screen = {1280, 720, 0};
  pointVariable(L"SCREENSIZE", screen);
  const int width = screen[0] >= 2 ? static_cast<int>(screen[0]) : 1280;
  const int height = screen[1] >= 2 ? static_cast<int>(screen[1]) : 720;
  ads_point ctr = {0, 0, 0};
  pointVariable(L"VIEWCTR", ctr);
  const double viewHeight = realVariable(L"VIEWSIZE", 297.0);
  const double viewWidth = viewHeight * width / height;
  const AcGePoint2d min(ctr[0] - viewWidth / 2, ctr[1] - viewHeight / 2);
  const AcGePoint2d max(ctr[0] + viewWidth / 2, ctr[1] + viewHeight / 2);

  kvgi::Slide slide;
  slide.highX = static_cast<Adesk::UInt16>(std::min(width - 1, 0x7fff));
  slide.highY = static_cast<Adesk::UInt16>(std::min(height - 1, 0xffff));
  slide.aspect = static_cast<double>(width) / height;
  auto dot = [&](const AcGePoint2d& p, int& x, int& y) {
    x = static_cast<int>(std::lround((p.x - min.x) / viewWidth * slide.highX));
    y = static_cast<int>(std::lround((p.y - min.y) / viewHeight * slide.highY));
  };

  kvgi::Record record;
  if (viewHeight > 0.0 && kvgi::recordBlock(db, record, db->currentSpaceId()) == Acad::eOk) {
    const kvgi::DatabaseResolver resolver(db);
    int color = 7;
    for (const kvgi::Primitive& p : record.primitives) {
      if (!kvgi::isShown(p, resolver)) continue;
      const int wanted = colorNumber(p, resolver);
      bool colorWritten = wanted == color;
      for (const kvgi::Outline& o : kvgi::outlines(p)) {
        const std::size_t n = o.points.size();
        const std::size_t segments = o.closed && n > 2 ? n : (n > 0 ? n - 1 : 0);
        for (std::size_t i = 0; i < segments; ++i) {
          AcGePoint2d a(o.points[i].x, o.points[i].y);
          AcGePoint2d b(o.points[(i + 1) % n].x, o.points[(i + 1) % n].y);
          if (!clip(a, b, min, max)) continue;
          if (!colorWritten) {
            slide.records.push_back({kvgi::SlideRecord::Kind::kColor, {wanted, 0, 0, 0}});
            color = wanted;
            colorWritten = true;
          }
          kvgi::SlideRecord r{kvgi::SlideRecord::Kind::kVector, {}};
          dot(a, r.values[0], r.values[1]);
          dot(b, r.values[2], r.values[3]);
          slide.records.push_back(r);
        }
      }
    }
  }
  if (!kvgi::writeSlide(name, slide)) {
    say(L"Unable to create slide file " + name + L".");
    throw HostRefused{};
  }
}

void vslideCommand() {
  const std::wstring typed = askText(L"\nEnter name of slide file to view: ");
  if (typed.empty()) throw HostRefused{};
  const std::wstring name = slideName(typed, true);
  kvgi::Slide slide;
  const kvgi::SlideResult result = kvgi::readSlide(name, slide);
  if (result != kvgi::kSlideOk) {
    say(result == kvgi::kSlideCannotOpen     ? L"Unable to open slide file " + name + L"."
        : result == kvgi::kSlideNotInLibrary ? L"Slide not found in library: " + name + L"."
                                             : name + L" is not a valid slide file.");
    throw HostRefused{};
  }
  std::size_t lines = 0, fills = 0;
  for (const kvgi::SlideShape& s : kvgi::slideShapes(slide)) (s.filled ? fills : lines)++;
  say(L"Slide " + name + L": " + std::to_wstring(slide.highX) + L" x " +
      std::to_wstring(slide.highY) + L" dots, " + std::to_wstring(lines) + L" vectors, " +
      std::to_wstring(fills) + L" fills.");
}

}  // namespace kved::host
