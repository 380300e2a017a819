// Point fonts, and pictures of what was drawn on a bitmap: its recorded calls are drawn again
// as the host's primitives (device pixels, y turned up), so that curves, dashed pens and text
// show as well as the lines and fills the bitmap's own pixels hold.
#include <cmath>
#include <deque>
#include <numbers>

#include "mfc/DrawingPicture.h"

#include "gi/TextMetrics.h"

BOOL CFont::CreatePointFont(int pointSize, LPCWSTR faceName, CDC* dc) {
  // The height goes in still in tenths of a point; CreatePointFontIndirect does the conversion.
  // The zeroed struct and the stop at LF_FACESIZE - 1 keep the face name terminated, so a longer
  // name is cut.
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = pointSize;
  for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i)
    lf.lfFaceName[i] = faceName[i];
  return CreatePointFontIndirect(&lf, dc);
}

// The height is in tenths of a point: turned into the context's logical units.
BOOL CFont::CreatePointFontIndirect(const LOGFONTW* font, CDC* dc) {
  if (!font) return FALSE;
  LOGFONTW lf = *font;
  HDC screen = dc ? dc->m_hDC : ::CreateCompatibleDC(nullptr);
  // 720 is 72 points to the inch times ten: a height of 120 at 96 dpi gives 16 pixels. The origin
  // is mapped as well and subtracted below, so that only the context's scale counts and not a
  // shifted origin. The result is negated because a negative lfHeight means the em height, not the
  // cell height.
  POINT pt{0, ::MulDiv(::GetDeviceCaps(screen, LOGPIXELSY), lf.lfHeight, 720)};
  POINT origin{0, 0};
  ::DPtoLP(screen, &pt, 1);
  ::DPtoLP(screen, &origin, 1);
  lf.lfHeight = -std::abs(pt.y - origin.y);
  if (!dc) ::DeleteDC(screen);
  return CreateFontIndirect(&lf);
}

namespace kvmfc {

namespace {

constexpr double kPi = std::numbers::pi;

// Pens' dash patterns stand as linetypes of their own, named by ids of stubs held here.
class PenResolver : public kvgi::Resolver {
 public:
  // An id is the address of its stub, so stubs_ must be a container whose elements stay put as it
  // grows at the end; a vector would leave earlier ids dangling. Stub and pattern are pushed
  // together and share one index, which dashes() relies on.
  AcDbObjectId add(std::vector<double> pattern) {
    patterns_.push_back(std::move(pattern));
    return AcDbObjectId(&stubs_.emplace_back());
  }
  bool isLayerVisible(const AcDbObjectId&) const override { return true; }
  bool isLayerFrozen(const AcDbObjectId&) const override { return false; }
  std::vector<double> dashes(const AcDbObjectId& linetype, const AcDbObjectId&) const override {
    for (size_t i = 0; i < stubs_.size(); ++i)
      if (linetype.stub() == &stubs_[i]) return patterns_[i];
    // An id that was not made by add() has no dashes.
    return {};
  }
  double linetypeScale() const override { return 1.0; }

 private:
  std::deque<kvdb::ObjectStub> stubs_;
  std::deque<std::vector<double>> patterns_;
};

AcCmEntityColor rgb(COLORREF c) {
  return AcCmEntityColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Pixel centres, y up.
AcGePoint3d at(double x, double y) { return AcGePoint3d(x + 0.5, -(y + 0.5), 0.0); }

// Turns recorded calls, one at a time, into primitives appended to the record. The record and the
// resolver are held by reference and must outlive this object.
class Replay {
 public:
  Replay(kvgi::Record& record, PenResolver& resolver) : rec_(record), res_(resolver) {}

  void call(const kvwin::GdiCall& c) {
    // The clip belongs to one call, so the former call's index is dropped first. An empty clip
    // rectangle hides the whole call, hence the early return.
    clip_ = -1;
    if (c.clipped) {
      const RECT& r = c.clip;
      if (r.right <= r.left || r.bottom <= r.top) return;
      // Clip corners are pixel edges, so they are not moved to pixel centres by at(); only y is
      // turned up.
      rec_.clips.push_back({AcGePoint3d(r.left, -r.top, 0), AcGePoint3d(r.right, -r.top, 0),
                            AcGePoint3d(r.right, -r.bottom, 0), AcGePoint3d(r.left, -r.bottom, 0)});
      clip_ = static_cast<int>(rec_.clips.size()) - 1;
    }
    const std::vector<POINT>& p = c.points;
    const bool pen = c.pen.style != PS_NULL;
    const bool fill = !c.hollowBrush;
    if (c.op == L"FillRect" && p.size() == 2) {
      // A rectangle leaves out its right and bottom edges, so the polygon runs from the first
      // pixel's centre to the last one's: left 0 and right 10 give x from 0.5 to 9.5.
      if (p[1].x <= p[0].x || p[1].y <= p[0].y) return;
      kvgi::Primitive& f = add(kvgi::PrimitiveKind::kPolygon, c.brush, true);
      f.points = {at(p[0].x, p[0].y), at(p[1].x - 1, p[0].y), at(p[1].x - 1, p[1].y - 1),
                  at(p[0].x, p[1].y - 1)};
      f.closed = true;
    } else if ((c.op == L"LineTo" || c.op == L"Polyline") && pen) {
      outline(c, p, false);
    } else if (c.op == L"Polygon") {
      // The fill is added before the outline, so that the outline comes later in the record.
      if (fill) outline(c, p, true, true);
      if (pen) outline(c, p, true);
    } else if (c.op == L"Ellipse" && p.size() == 2) {
      box(c, p, 0.0, 2 * kPi, kvgi::PrimitiveKind::kCircle, kAcGiArcSimple);
    } else if ((c.op == L"Arc" || c.op == L"Pie" || c.op == L"Chord") && p.size() == 4) {
      const double cx = (p[0].x + p[1].x) / 2.0, cy = (p[0].y + p[1].y) / 2.0;
      // The third and fourth points only give directions from the box's centre; y is negated
      // because device y grows downwards. The sweep is made positive, that is counterclockwise:
      // from the right (0) to the top (pi/2) is a quarter turn, the reverse three quarters. Equal
      // directions give a full turn.
      const double a0 = std::atan2(-(p[2].y - cy), p[2].x - cx);
      double sweep = std::atan2(-(p[3].y - cy), p[3].x - cx) - a0;
      while (sweep <= 0) sweep += 2 * kPi;
      box(c, p, a0, sweep, kvgi::PrimitiveKind::kArc,
          c.op == L"Arc"   ? kAcGiArcSimple
          : c.op == L"Pie" ? kAcGiArcSector
                           : kAcGiArcChord);
    } else if (c.op == L"AngleArc" && p.size() == 2 && pen) {
      const double a0 = c.startAngle * kPi / 180.0, sweep = c.sweepAngle * kPi / 180.0;
      // The first point is where the line starts and the second is the arc's centre. A straight
      // line joins the start to the arc's first point; the sine is subtracted as y is still
      // downwards here.
      const double sx = p[1].x + c.radius * std::cos(a0), sy = p[1].y - c.radius * std::sin(a0);
      kvgi::Primitive& l = add(kvgi::PrimitiveKind::kPolyline, c.pen.color, false, &c.pen, &c);
      l.points = {at(p[0].x, p[0].y), at(sx, sy)};
      kvgi::Primitive& a = add(kvgi::PrimitiveKind::kArc, c.pen.color, false, &c.pen, &c);
      arc(a, p[1].x, p[1].y, c.radius, a0, sweep);
    } else if (c.op == L"TextOut" && !p.empty()) {
      text(c, p[0].x, p[0].y, c.textAlign);
    } else if (c.op == L"DrawText" && p.size() == 2) {
      // Aligned in the rectangle by the format; a baseline alignment of the context puts the
      // baseline where the top would be, as the platform's text output does.
      const UINT h = c.format & DT_RIGHT ? TA_RIGHT : c.format & DT_CENTER ? TA_CENTER : TA_LEFT;
      const int x = h == TA_RIGHT ? p[1].x : h == TA_CENTER ? (p[0].x + p[1].x) / 2 : p[0].x;
      UINT v = TA_TOP;
      int y = p[0].y;
      if (c.format & DT_SINGLELINE && c.format & DT_BOTTOM) v = TA_BOTTOM, y = p[1].y;
      // TA_BASELINE contains the bit of TA_BOTTOM, so the whole mask is compared; a plain bit test
      // would take bottom alignment for baseline.
      if ((c.textAlign & TA_BASELINE) == TA_BASELINE) v = TA_BASELINE;
      text(c, x, y, h | v);
    }
  }

 private:
  // Adds a primitive carrying the current clip, if there is one. A linetype is set only when both
  // pen and call are given, which fills and text leave out.
  kvgi::Primitive& add(kvgi::PrimitiveKind kind, COLORREF color, bool filled,
                       const kvwin::GdiPen* pen = nullptr, const kvwin::GdiCall* c = nullptr) {
    kvgi::Primitive& p = rec_.primitives.emplace_back();
    p.kind = kind;
    p.traits.color = rgb(color);
    p.traits.fillType = filled ? kAcGiFillAlways : kAcGiFillNever;
    if (clip_ >= 0) p.clips.push_back(clip_);
    if (pen && c) p.traits.linetype = linetype(*pen, *c);
    return p;
  }

  // Dashes in device pixels; the named styles as the platform draws them.
  AcDbObjectId linetype(const kvwin::GdiPen& pen, const kvwin::GdiCall& c) {
    // Positive lengths are drawn and negative ones are gaps, taken in turn.
    std::vector<double> pattern;
    switch (pen.style) {
      case PS_DASH:
        pattern = {18, -6};
        break;
      case PS_DOT:
        pattern = {3, -3};
        break;
      case PS_DASHDOT:
        pattern = {9, -6, 3, -6};
        break;
      case PS_DASHDOTDOT:
        pattern = {9, -3, 3, -3, 3, -3};
        break;
      case PS_USERSTYLE:
        // A user style lists dash and gap alternately in logical units, so each is scaled: 4, 2 at
        // a scale of 2 becomes 8, -4. The absolute value keeps a mirrored scale from swapping
        // dashes and gaps.
        for (size_t i = 0; i < pen.dashes.size(); ++i)
          pattern.push_back((i % 2 ? -1.0 : 1.0) * pen.dashes[i] * std::fabs(c.scaleX));
        break;
      default:
        return AcDbObjectId::kNull;
    }
    return res_.add(std::move(pattern));
  }

  void outline(const kvwin::GdiCall& c, const std::vector<POINT>& pts, bool closed,
               bool filled = false) {
    if (pts.empty()) return;
    kvgi::Primitive& p = filled
                             ? add(kvgi::PrimitiveKind::kPolygon, c.brush, true)
                             : add(kvgi::PrimitiveKind::kPolyline, c.pen.color, false, &c.pen, &c);
    for (const POINT& q : pts) p.points.push_back(at(q.x, q.y));
    p.closed = closed;
  }

  // Angles are in radians with y up. A negative sweep is stored as a positive one about a downward
  // normal, so -90 degrees becomes pi/2 turning clockwise.
  void arc(kvgi::Primitive& p, double cx, double cy, double r, double a0, double sweep) {
    p.center = at(cx, cy);
    p.radius = r;
    p.startVector = AcGeVector3d(std::cos(a0), std::sin(a0), 0.0);
    p.normal = AcGeVector3d(0, 0, sweep < 0 ? -1.0 : 1.0);
    p.sweep = std::fabs(sweep);
  }

  // Ellipse, Arc, Pie, Chord over a box: a round box as a circle or arc, an oval one as a
  // run of chords.
  void box(const kvwin::GdiCall& c, const std::vector<POINT>& p, double a0, double sweep,
           kvgi::PrimitiveKind kind, AcGiArcType type) {
    // The half taken off here is put back by at(), so the centre falls on the box's true middle:
    // edges 0 and 10 give 4.5, then 5.0.
    const double cx = (p[0].x + p[1].x) / 2.0 - 0.5, cy = (p[0].y + p[1].y) / 2.0 - 0.5;
    const double rx = std::fabs(p[1].x - p[0].x) / 2.0, ry = std::fabs(p[1].y - p[0].y) / 2.0;
    const bool closed = kind == kvgi::PrimitiveKind::kCircle || type != kAcGiArcSimple;
    // The first pass fills and the second draws the outline. An open arc has no inside, so its
    // first pass is skipped, as it is for a hollow brush.
    for (int pass = 0; pass < 2; ++pass) {
      const bool filling = pass == 0;
      if (filling && (!closed || c.hollowBrush)) continue;
      if (!filling && c.pen.style == PS_NULL) continue;
      const COLORREF color = filling ? c.brush : c.pen.color;
      // Sides are whole pixels, so half axes less than 0.5 apart mean equal sides: 20 by 20 is
      // round, 20 by 21 is oval.
      if (std::fabs(rx - ry) < 0.5) {
        kvgi::Primitive& q = filling ? add(kind, color, true) : add(kind, color, false, &c.pen, &c);
        arc(q, cx, cy, rx, a0, sweep);
        q.arcType = type;
        continue;
      }
      kvgi::Primitive& q = filling ? add(kvgi::PrimitiveKind::kPolygon, color, true)
                                   : add(kvgi::PrimitiveKind::kPolyline, color, false, &c.pen, &c);
      const int steps = 72;
      // Both ends are included, giving 73 points, so an arc reaches its exact end. A full ellipse
      // gets a chord every 5 degrees.
      for (int i = 0; i <= steps; ++i) {
        const double a = a0 + sweep * i / steps;
        q.points.push_back(at(cx + rx * std::cos(a), cy - ry * std::sin(a)));
      }
      // Closing the run through the centre makes the two straight sides of a pie; a chord closes
      // straight from end to start.
      if (type == kAcGiArcSector) q.points.push_back(at(cx, cy));
      q.closed = closed;
    }
  }

  // The font's height is its em (a cell height counts a fifth of leading less); the host's
  // font has a cap height of 0.7 em, an ascent of 0.8 and a descent of 0.2.
  void text(const kvwin::GdiCall& c, double x, double y, UINT align) {
    if (c.text.empty()) return;
    // Heights of -20 and 25 both give an em of 20. A height of zero gives none, and nothing is
    // drawn.
    const double em = c.font.lfHeight < 0 ? -c.font.lfHeight : c.font.lfHeight * 0.8;
    if (!(em > 0)) return;
    // lfEscapement is in tenths of a degree, counterclockwise: 900 makes the text run upwards.
    const double angle = c.font.lfEscapement / 10.0 * kPi / 180.0;
    const AcGeVector3d dir(std::cos(angle), std::sin(angle), 0), up(-dir.y, dir.x, 0);
    kvgi::TextFormat format;
    format.height = 0.7 * em;
    const double width =
        kvgi::measureText(kvgi::shownText(c.text.c_str(), -1, true), format, true).width();
    // Takes back the half pixel added by at(): text is placed from the pixel's corner, so (10, 20)
    // gives (10, -20).
    AcGePoint3d base = at(x, y) - AcGeVector3d(0.5, -0.5, 0);
    // TA_CENTER contains the bit of TA_RIGHT, so it has to be tested first and as a whole.
    if ((align & TA_CENTER) == TA_CENTER)
      base -= dir * (width / 2);
    else if (align & TA_RIGHT)
      base -= dir * width;
    // The base ends up on the baseline. For an em of 20 it moves up 4 from a bottom reference or
    // down 16 from a top one, along the text's own up direction so that turned text shifts
    // correctly.
    if ((align & TA_BASELINE) == TA_BASELINE) {
    } else if (align & TA_BOTTOM) {
      base += up * (0.2 * em);
    } else {
      base -= up * (0.8 * em);
    }
    kvgi::Primitive& p = add(kvgi::PrimitiveKind::kText, c.textColor, false);
    p.center = base;
    p.height = format.height;
    p.text = c.text;
    p.raw = true;
    kvgi::TextLook look;
    look.direction = dir;
    look.up = up;
    look.underlined = c.font.lfUnderline != 0;
    look.oblique = c.font.lfItalic ? 0.25 : 0.0;
    p.look = std::make_shared<const kvgi::TextLook>(look);
  }

  kvgi::Record& rec_;
  PenResolver& res_;
  // Index into the record's clips for the call being replayed, or -1 for none.
  int clip_ = -1;
};

}  // namespace

kvgi::Image drawingImage(HBITMAP bitmap) {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  // Only the size is used from here, and failure gives an empty image; the picture itself comes
  // from the recorded calls.
  if (!kvwin::bitmapPixels(bitmap, width, height, pixels)) return {};
  kvgi::Record record;
  // Must live until renderImage returns, since the primitives' linetypes point at stubs inside it.
  PenResolver resolver;
  Replay replay(record, resolver);
  for (const kvwin::GdiCall& c : kvwin::bitmapCalls(bitmap)) replay.call(c);
  kvgi::PictureOptions options;
  options.width = width;
  options.height = height;
  options.blackBackground = true;
  options.fitExtents = false;
  // The window matches at(), with y from -height to 0, so one unit is one pixel. Fitting to the
  // extents would break that match.
  options.windowMin = AcGePoint2d(0, -height);
  options.windowMax = AcGePoint2d(width, 0);
  return kvgi::renderImage(record, options, &resolver);
}

std::string drawingPngBytes(HBITMAP bitmap) { return kvgi::imagePngBytes(drawingImage(bitmap)); }

std::string windowDrawingPngBytes(HWND wnd) {
  HBITMAP surface = kvwin::windowSurface(wnd);
  // A window without a surface gives an empty string.
  return surface ? drawingPngBytes(surface) : std::string();
}

}  // namespace kvmfc
