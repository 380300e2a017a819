/*
 * Draws in memory: contexts, pens, brushes, fonts, regions and bitmaps live in one shared Gdi
 * instance, and a handle is the address of its object. A drawing call looks up its context, maps
 * logical points to device pixels, picks the selected bitmap or the window's surface as target,
 * sets pixels there and usually records the call with the state it used. BitBlt carries both
 * pixels and recorded calls from one target to another. The kvwin functions read the results back,
 * track invalid areas, send WM_PAINT and delete objects.
 */
#include "win/Gdi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "win/Resources.h"

namespace {

// One struct serves every kind of object, and kind says which fields mean something. Width is a
// pen's width or a bitmap's, and a bitmap's pixels hold width times height colours, row by row
// from the top.
struct GdiObject {
  enum class Kind { kPen, kBrush, kBitmap, kFont, kRegion } kind = Kind::kPen;
  COLORREF color = 0;
  int style = PS_SOLID;
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  // Two logs of the same drawing: short text lines here, full records in calls. A fill or copy
  // that covers the whole bitmap clears calls but leaves these lines.
  std::vector<std::wstring> drawing;
  std::vector<kvwin::GdiCall> calls;  // bitmap
  std::vector<DWORD> dashes;          // pen
  bool geometric = false;             // pen
  bool hollow = false;                // brush
  LOGFONTW font{};                    // font
  RECT rect{};                        // region
};

// The object pointers are not owned. makeDc points them at stock objects and SelectObject swaps in
// only objects it has found, so drawing code uses them without null checks.
struct Dc {
  HWND wnd = nullptr;  // a window's context draws on its surface
  GdiObject* bitmap = nullptr;
  GdiObject* pen = nullptr;
  GdiObject* brush = nullptr;
  GdiObject* font = nullptr;
  // Kept in logical units and mapped only when a line is drawn, so a change of mapping between
  // MoveToEx and LineTo applies to both ends.
  POINT pos{0, 0};
  COLORREF textColor = 0;
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  bool clipped = false;
  // In device pixels, a copy of the region's rectangle; it has meaning only while clipped is true.
  RECT clip{};
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0}, viewportOrg{0, 0};
  SIZE windowExt{1, 1}, viewportExt{1, 1};
};

GdiObject make(GdiObject::Kind kind, COLORREF color, int width, int height) {
  GdiObject o;
  o.kind = kind, o.color = color, o.width = width, o.height = height;
  return o;
}

struct Gdi {
  // Owns every created object under its own address. Going through the map is what tells a live
  // handle from a deleted or foreign one.
  std::map<void*, std::unique_ptr<GdiObject>> objects;
  std::map<void*, std::unique_ptr<Dc>> dcs;
  std::map<HWND, std::unique_ptr<GdiObject>> surfaces;
  // An entry means the window needs painting; a valid window has none.
  std::map<HWND, RECT> invalid;
  // The stock objects are members and not entries in objects, so object() doesn't find them.
  // SelectObject therefore accepts them by address, and deleteGdiObject answers -1 for them.
  GdiObject blackPen = make(GdiObject::Kind::kPen, 0, 1, 0);
  GdiObject whiteBrush = make(GdiObject::Kind::kBrush, RGB(255, 255, 255), 0, 0);
  // A new memory context draws on this single pixel until a bitmap is selected, so there is a
  // target from the start.
  GdiObject onePixel = [] {
    GdiObject b = make(GdiObject::Kind::kBitmap, 0, 1, 1);
    b.pixels = {0};
    return b;
  }();
  GdiObject systemFont = [] {
    GdiObject f;
    f.kind = GdiObject::Kind::kFont;
    f.font.lfHeight = 16;
    f.font.lfWeight = FW_BOLD;
    const wchar_t face[] = L"System";
    // The range of the array includes its terminator, so the face name is copied complete.
    std::copy(std::begin(face), std::end(face), f.font.lfFaceName);
    return f;
  }();
};
Gdi& gdi() {
  static Gdi g;
  return g;
}

// The handle is only compared with the keys and not dereferenced, so an unknown or deleted one
// gives nullptr.
GdiObject* object(HGDIOBJ h) {
  auto it = gdi().objects.find(h);
  return it == gdi().objects.end() ? nullptr : it->second.get();
}

GdiObject* makeObject(GdiObject o) {
  auto p = std::make_unique<GdiObject>(std::move(o));
  GdiObject* raw = p.get();
  // The map holds pointers, so the object keeps its address when others are added or removed, and
  // the handle stays good until the object is erased.
  gdi().objects[raw] = std::move(p);
  return raw;
}

Dc* dcOf(HDC h) {
  auto it = gdi().dcs.find(h);
  return it == gdi().dcs.end() ? nullptr : it->second.get();
}

HDC makeDc(HWND wnd) {
  auto d = std::make_unique<Dc>();
  d->wnd = wnd;
  // Starting from stock objects gives the first SelectObject something to return, which the caller
  // can select again later.
  d->bitmap = &gdi().onePixel;
  d->pen = &gdi().blackPen;
  d->brush = &gdi().whiteBrush;
  d->font = &gdi().systemFont;
  HDC h = reinterpret_cast<HDC>(d.get());
  gdi().dcs[h] = std::move(d);
  return h;
}

// The window's surface follows its client size; a new size starts it again, black.
GdiObject* surfaceOf(HWND wnd) {
  RECT r{};
  GetClientRect(wnd, &r);
  // A window with an empty client area still gets a surface of at least one pixel each way.
  const int w = std::max<int>(r.right, 1), h = std::max<int>(r.bottom, 1);
  auto& s = gdi().surfaces[wnd];
  // The replacement is a new object, so the recorded calls and text lines go with the old pixels,
  // and a handle from windowSurface no longer names the surface.
  if (!s || s->width != w || s->height != h) {
    s = std::make_unique<GdiObject>();
    s->kind = GdiObject::Kind::kBitmap;
    s->width = w, s->height = h;
    s->pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  }
  return s.get();
}

// For a window this may rebuild the surface, so a target is fetched anew in each drawing call and
// not kept between calls.
GdiObject* target(Dc* d) { return d->wnd ? surfaceOf(d->wnd) : d->bitmap; }

// Points off the bitmap are dropped here, which lets lines and fills run past the edges without
// clipping themselves.
void plot(GdiObject* b, int x, int y, COLORREF c) {
  if (x < 0 || y < 0 || x >= b->width || y >= b->height) return;
  b->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b->width) +
            static_cast<std::size_t>(x)] = c;
}

// Bresenham from (x0, y0) towards (x1, y1), the end pixel left out as GDI does.
void line(GdiObject* b, int x0, int y0, int x1, int y1, COLORREF c) {
  // From (0,0) to (3,1) dx is 3, dy is -1 and err starts at 2. The loop plots (0,0), (1,0) and
  // (2,1), then stops on reaching (3,1). With equal end points it plots nothing.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    plot(b, x0, y0, c);
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

// Only the null style suppresses drawing. Every other pen is plotted as a solid line one pixel
// wide; its real width, style and dashes are kept in the recorded call.
bool drawsPen(const GdiObject* pen) { return (pen->style & PS_STYLE_MASK) != PS_NULL; }

// lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

// Device units a logical unit, on each axis.
double scaleX(const Dc* d) {
  // Outside the two scaling modes the extents are ignored. In them, a window extent of 100 and a
  // viewport extent of 50 give 0.5, and a negative extent flips the axis.
  if (d->mapMode != MM_ISOTROPIC && d->mapMode != MM_ANISOTROPIC) return 1.0;
  return d->windowExt.cx ? static_cast<double>(d->viewportExt.cx) / d->windowExt.cx : 1.0;
}
double scaleY(const Dc* d) {
  if (d->mapMode != MM_ISOTROPIC && d->mapMode != MM_ANISOTROPIC) return 1.0;
  return d->windowExt.cy ? static_cast<double>(d->viewportExt.cy) / d->windowExt.cy : 1.0;
}
POINT toDevice(const Dc* d, int x, int y) {
  // The window origin comes off before scaling and the viewport origin is added after it. With
  // window origin 10, scale 0.5 and viewport origin 5, x = 30 gives 20 * 0.5 + 5 = 15.
  return POINT{roundToInt((x - d->windowOrg.x) * scaleX(d)) + d->viewportOrg.x,
               roundToInt((y - d->windowOrg.y) * scaleY(d)) + d->viewportOrg.y};
}

// Isotropic mapping keeps one scale: the viewport extent shrinks on the axis that would
// scale more, keeping its sign.
void fitIsotropic(Dc* d) {
  // Window 100 by 100 with viewport 200 by 50 has scales 2 and 0.5; the smaller wins and the
  // viewport becomes 50 by 50. The result overwrites the extent that was set, so the original
  // can't be recovered later.
  if (d->mapMode != MM_ISOTROPIC || !d->windowExt.cx || !d->windowExt.cy) return;
  const double sx = std::fabs(static_cast<double>(d->viewportExt.cx) / d->windowExt.cx);
  const double sy = std::fabs(static_cast<double>(d->viewportExt.cy) / d->windowExt.cy);
  const double k = std::min(sx, sy);
  auto sign = [](LONG v) { return v < 0 ? -1 : 1; };
  d->viewportExt.cx = sign(d->viewportExt.cx) * roundToInt(k * std::abs(d->windowExt.cx));
  d->viewportExt.cy = sign(d->viewportExt.cy) * roundToInt(k * std::abs(d->windowExt.cy));
}

// Copies the drawing state by value, so a record stays true after the pen, brush or font is
// changed or deleted. The caller adds the points, text and whatever else belongs to its operation.
kvwin::GdiCall newCall(const Dc* d, const wchar_t* op) {
  kvwin::GdiCall c;
  c.op = op;
  c.pen.style = d->pen->style & PS_STYLE_MASK;
  c.pen.width = d->pen->width;
  c.pen.color = d->pen->color;
  c.pen.geometric = d->pen->geometric;
  c.pen.dashes = d->pen->dashes;
  c.brush = d->brush->color;
  c.hollowBrush = d->brush->hollow;
  c.font = d->font->font;
  c.textColor = d->textColor;
  c.bkMode = d->bkMode;
  c.textAlign = d->textAlign;
  c.scaleX = scaleX(d);
  c.scaleY = scaleY(d);
  c.clipped = d->clipped;
  c.clip = d->clip;
  return c;
}

void record(GdiObject* b, kvwin::GdiCall c) { b->calls.push_back(std::move(c)); }

// The outline of an ellipse arc in device pixels, from angle a0 through sweep (radians,
// counter-clockwise on the screen, whose y runs down).
std::vector<POINT> ellipsePoints(double cx, double cy, double rx, double ry, double a0,
                                 double sweep) {
  std::vector<POINT> pts;
  // About one step for every four pixels of angle times the summed radii, and at least 8. A full
  // circle of radius 100 gives 314.2, so 315 steps and 316 points, the last falling on the first.
  const int steps = std::max(8, static_cast<int>(std::ceil(std::fabs(sweep) * (rx + ry) / 4)));
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + sweep * i / steps;
    pts.push_back(POINT{roundToInt(cx + rx * std::cos(a)), roundToInt(cy - ry * std::sin(a))});
  }
  return pts;
}

// Each segment leaves its end pixel to the next one, which starts there. An open path therefore
// lacks its very last pixel, while a closed one returns to the first point; two points are not
// closed.
void strokePoints(GdiObject* b, const std::vector<POINT>& pts, bool closed, COLORREF c) {
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    line(b, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, c);
  if (closed && pts.size() > 2) line(b, pts.back().x, pts.back().y, pts[0].x, pts[0].y, c);
}

// Declared ahead because its body comes in a later block of the same unnamed namespace.
void fillPoints(GdiObject* b, const std::vector<POINT>& pts, COLORREF c);

}  // namespace

// Every call makes a fresh context with default settings, so nothing selected or set in an earlier
// one carries over.
HDC GetDC(HWND wnd) { return IsWindow(wnd) ? makeDc(wnd) : nullptr; }

int ReleaseDC(HWND, HDC dc) { return gdi().dcs.erase(dc) ? 1 : 0; }

HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps) {
  if (!IsWindow(wnd) || !ps) return nullptr;
  RECT client{};
  GetClientRect(wnd, &client);
  auto it = gdi().invalid.find(wnd);
  // Without a pending invalid area the whole client rectangle is reported.
  ps->rcPaint = it != gdi().invalid.end() ? it->second : client;
  ps->fErase = TRUE;
  // The area is cleared before the caller starts painting, so an invalidation made during painting
  // is kept for the next round.
  gdi().invalid.erase(wnd);
  return ps->hdc = makeDc(wnd);
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) { return ps && gdi().dcs.erase(ps->hdc) ? TRUE : FALSE; }

HDC CreateCompatibleDC(HDC) { return makeDc(nullptr); }

BOOL DeleteDC(HDC dc) {
  Dc* d = dcOf(dc);
  // Window contexts are refused here; they end through ReleaseDC or EndPaint.
  if (!d || d->wnd) return FALSE;
  gdi().dcs.erase(dc);
  return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  // Only positive sizes are accepted, so a bitmap always has at least one pixel.
  if (width <= 0 || height <= 0) return nullptr;
  GdiObject o;
  o.kind = GdiObject::Kind::kBitmap;
  o.width = width, o.height = height;
  o.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return reinterpret_cast<HBITMAP>(makeObject(std::move(o)));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  GdiObject o;
  o.kind = GdiObject::Kind::kPen;
  o.style = style, o.width = width, o.color = color;
  return reinterpret_cast<HPEN>(makeObject(std::move(o)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  GdiObject o;
  o.kind = GdiObject::Kind::kBrush;
  o.color = color;
  return reinterpret_cast<HBRUSH>(makeObject(std::move(o)));
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ h) {
  Dc* d = dcOf(dc);
  GdiObject* o = object(h);
  // Stock objects are not in the table, but a caller restoring what an earlier selection returned
  // will pass one, so they are recognised by address.
  if (!o && (h == &gdi().blackPen || h == &gdi().whiteBrush || h == &gdi().onePixel ||
             h == &gdi().systemFont))
    o = static_cast<GdiObject*>(h);
  if (!d || !o) return nullptr;
  GdiObject* old = nullptr;
  switch (o->kind) {
    case GdiObject::Kind::kPen:
      old = std::exchange(d->pen, o);
      break;
    case GdiObject::Kind::kBrush:
      old = std::exchange(d->brush, o);
      break;
    case GdiObject::Kind::kBitmap:
      // A window's context always draws on the window's surface, so it can't take a bitmap.
      if (d->wnd) return nullptr;
      old = std::exchange(d->bitmap, o);
      break;
    case GdiObject::Kind::kFont:
      old = std::exchange(d->font, o);
      break;
    // Only the region's rectangle is copied into the context, so the region need not outlive the
    // selection.
    case GdiObject::Kind::kRegion:
      // Selecting a region sets the clip; the answer is the region's kind.
      SelectClipRgn(dc, static_cast<HRGN>(h));
      return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(SIMPLEREGION));
  }
  return old;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  Dc* d = dcOf(dc);
  if (!d) return CLR_INVALID;
  GdiObject* b = target(d);
  // The bounds are tested here as well as in plot because the caller has to learn that the point
  // was outside.
  if (x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
  plot(b, x, y, color);
  return color;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  Dc* d = dcOf(dc);
  if (!d) return CLR_INVALID;
  GdiObject* b = target(d);
  if (x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
  return b->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b->width) +
                   static_cast<std::size_t>(x)];
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  Dc* d = dcOf(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->pos;
  d->pos = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  Dc* d = dcOf(dc);
  if (!d) return FALSE;
  GdiObject* b = target(d);
  // Both ends go through the mapping in force now. The text log keeps the logical coordinates, the
  // recorded call the device ones.
  const POINT from = toDevice(d, d->pos.x, d->pos.y), to = toDevice(d, x, y);
  if (drawsPen(d->pen)) line(b, from.x, from.y, to.x, to.y, d->pen->color);
  b->drawing.push_back(L"LineTo " + std::to_wstring(x) + L"," + std::to_wstring(y));
  kvwin::GdiCall c = newCall(d, L"LineTo");
  c.points = {from, to};
  record(b, std::move(c));
  // The position moves even when a null pen draws nothing.
  d->pos = POINT{x, y};
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* logical, int count) {
  Dc* d = dcOf(dc);
  if (!d || !logical || count < 2) return FALSE;
  GdiObject* b = target(d);
  std::vector<POINT> device;
  for (int i = 0; i < count; ++i) device.push_back(toDevice(d, logical[i].x, logical[i].y));
  const POINT* points = device.data();
  // Pixel centres inside by the alternate rule are filled.
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i)
    top = std::min<int>(top, points[i].y), bottom = std::max<int>(bottom, points[i].y);
  // Rows are limited to the bitmap first, so a polygon reaching far outside costs no extra passes.
  for (int y = std::max(top, 0); y <= std::min(bottom, b->height - 1); ++y) {
    // Vertices have whole coordinates and the scan runs through pixel centres, so a row never
    // passes exactly through a vertex.
    const double cy = y + 0.5;
    std::vector<double> xs;
    for (int i = 0; i < count; ++i) {
      const POINT& p = points[i];
      const POINT& q = points[(i + 1) % count];
      // Edges with both ends on the same side of the row don't cross it. This also skips
      // horizontal edges, so q.y - p.y is never zero in the division below.
      if ((p.y <= cy) == (q.y <= cy)) continue;
      xs.push_back(p.x + (cy - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings pair up as entry and exit. Crossings at 2.0 and 5.0 fill x = 2, 3 and 4: a
    // pixel counts when its centre lies before the exit.
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int x = static_cast<int>(std::ceil(xs[k] - 0.5)); x + 0.5 < xs[k + 1]; ++x)
        if (!d->brush->hollow) plot(b, x, y, d->brush->color);
  }
  // The outline comes after the fill so that it stays on top.
  if (drawsPen(d->pen))
    for (int i = 0; i < count; ++i) {
      const POINT& p = points[i];
      const POINT& q = points[(i + 1) % count];
      line(b, p.x, p.y, q.x, q.y, d->pen->color);
    }
  b->drawing.push_back(L"Polygon " + std::to_wstring(count));
  kvwin::GdiCall c = newCall(d, L"Polygon");
  // The move has to come after the last use of points, which points into this vector.
  c.points = std::move(device);
  record(b, std::move(c));
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Dc* d = dcOf(dc);
  GdiObject* br = object(brush);
  // The brush must be a live brush from the table; it is used directly, and the one selected in
  // the context stays as it is.
  if (!d || !rect || !br || br->kind != GdiObject::Kind::kBrush) return 0;
  GdiObject* b = target(d);
  // The right and bottom edges are left out of the fill, so neighbouring rectangles can share an
  // edge without overlapping.
  const POINT a = toDevice(d, rect->left, rect->top), z = toDevice(d, rect->right, rect->bottom);
  for (int y = a.y; y < z.y; ++y)
    for (int x = a.x; x < z.x; ++x)
      if (!d->clipped ||
          (x >= d->clip.left && x < d->clip.right && y >= d->clip.top && y < d->clip.bottom))
        plot(b, x, y, br->color);
  // A fill over the whole bitmap hides everything drawn before.
  if (!d->clipped && a.x <= 0 && a.y <= 0 && z.x >= b->width && z.y >= b->height) b->calls.clear();
  kvwin::GdiCall c = newCall(d, L"FillRect");
  c.points = {a, z};
  // The record should show the brush that was passed in, not the selected one that newCall copied.
  c.brush = br->color;
  c.hollowBrush = false;
  record(b, std::move(c));
  return 1;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  Dc* d = dcOf(dest);
  Dc* s = dcOf(source);
  // Plain copying is the only raster operation supported; any other fails before anything changes.
  if (!d || !s || rop != SRCCOPY) return FALSE;
  GdiObject* to = target(d);
  GdiObject* from = target(s);
  // The calls come along, moved by the copy's offset and limited to its rectangle.
  const std::vector<kvwin::GdiCall> calls = from->calls;
  // Within one bitmap only the pixels move, and its recorded calls stay as they are.
  if (to != from) {
    // A copy that covers the whole destination hides what was drawn there, so the older calls are
    // dropped first.
    if (x <= 0 && y <= 0 && x + width >= to->width && y + height >= to->height) to->calls.clear();
    const RECT box{x, y, x + width, y + height};
    for (kvwin::GdiCall c : calls) {
      // A copy from (10, 0) to (30, 0) moves each recorded point 20 to the right. The loop works
      // on its own copy of the call, so the source keeps its records.
      for (POINT& p : c.points) p.x += x - sx, p.y += y - sy;
      RECT limit = box;
      // A clip the call already had moves by the same offset and is intersected with the copied
      // rectangle. A call that falls wholly outside is kept, with an empty clip.
      if (c.clipped) {
        const RECT moved{c.clip.left + x - sx, c.clip.top + y - sy, c.clip.right + x - sx,
                         c.clip.bottom + y - sy};
        limit = RECT{std::max(box.left, moved.left), std::max(box.top, moved.top),
                     std::min(box.right, moved.right), std::min(box.bottom, moved.bottom)};
      }
      c.clipped = true;
      c.clip = limit;
      to->calls.push_back(std::move(c));
    }
  }
  std::vector<COLORREF> copy = from->pixels;  // the two may be one bitmap
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const int fx = sx + i, fy = sy + j;
      // Where the source has no pixel, the destination keeps the one it had.
      if (fx < 0 || fy < 0 || fx >= from->width || fy >= from->height) continue;
      plot(to, x + i, y + j,
           copy[static_cast<std::size_t>(fy) * static_cast<std::size_t>(from->width) +
                static_cast<std::size_t>(fx)]);
    }
  return TRUE;
}

namespace {

void fillPoints(GdiObject* b, const std::vector<POINT>& pts, COLORREF c) {
  // Fewer than three points enclose nothing. The rest fills by the same rule as Polygon, for
  // outlines already in device pixels.
  if (pts.size() < 3) return;
  int top = pts[0].y, bottom = pts[0].y;
  for (const POINT& p : pts) top = std::min<int>(top, p.y), bottom = std::max<int>(bottom, p.y);
  const std::size_t n = pts.size();
  for (int y = std::max(top, 0); y <= std::min(bottom, b->height - 1); ++y) {
    const double cy = y + 0.5;
    std::vector<double> xs;
    for (std::size_t i = 0; i < n; ++i) {
      const POINT& p = pts[i];
      const POINT& q = pts[(i + 1) % n];
      if ((p.y <= cy) == (q.y <= cy)) continue;
      xs.push_back(p.x + (cy - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int x = static_cast<int>(std::ceil(xs[k] - 0.5)); x + 0.5 < xs[k + 1]; ++x)
        plot(b, x, y, c);
  }
}

// Finds created fonts only; the stock system font is not in the table and gives nullptr.
GdiObject* fontOf(HGDIOBJ h) {
  GdiObject* o = object(h);
  return o && o->kind == GdiObject::Kind::kFont ? o : nullptr;
}

constexpr double kPi = 3.14159265358979323846;

// Ellipse, Arc, Pie and Chord: the box in logical units, start and end radials.
BOOL boxShape(HDC dc, const wchar_t* op, int left, int top, int right, int bottom, int xs, int ys,
              int xe, int ye) {
  Dc* d = dcOf(dc);
  if (!d) return FALSE;
  GdiObject* b = target(d);
  const POINT a = toDevice(d, left, top), z = toDevice(d, right, bottom);
  const POINT s = toDevice(d, xs, ys), e = toDevice(d, xe, ye);
  kvwin::GdiCall c = newCall(d, op);
  const std::wstring name = op;
  c.points = {a, z};
  // An ellipse has no radials, so its record holds only the two corners of the box.
  if (name != L"Ellipse") c.points.push_back(s), c.points.push_back(e);
  const double cx = (a.x + z.x) / 2.0, cy = (a.y + z.y) / 2.0;
  const double rx = std::fabs(z.x - a.x) / 2.0, ry = std::fabs(z.y - a.y) / 2.0;
  double a0 = 0.0, sweep = 2 * kPi;
  if (name != L"Ellipse") {
    // The y difference is negated because the screen's y runs down while the angles count upwards.
    // The sweep is then brought above zero, so the arc runs counter-clockwise: starting right and
    // ending at the top sweeps 90 degrees, the reverse 270, and equal radials a full turn.
    a0 = std::atan2(-(s.y - cy), s.x - cx);
    sweep = std::atan2(-(e.y - cy), e.x - cx) - a0;
    while (sweep <= 0) sweep += 2 * kPi;
  }
  std::vector<POINT> pts = ellipsePoints(cx, cy, rx, ry, a0, sweep);
  // With the centre as an extra last point, closing the outline draws both straight sides of the
  // pie. A chord has no such point and closes straight from end to start.
  if (name == L"Pie") pts.push_back(POINT{roundToInt(cx), roundToInt(cy)});
  const bool closed = name != L"Arc";
  if (closed && !d->brush->hollow) fillPoints(b, pts, d->brush->color);
  if (drawsPen(d->pen)) strokePoints(b, pts, closed, d->pen->color);
  b->drawing.push_back(name);
  record(b, std::move(c));
  return TRUE;
}

}  // namespace

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD count,
                  const DWORD* styles) {
  if (!brush) return nullptr;
  const int kind = static_cast<int>(style) & PS_STYLE_MASK;
  // A dash array is required for PS_USERSTYLE and refused for every other style.
  if ((kind == PS_USERSTYLE) != (count > 0 && styles)) return nullptr;
  GdiObject o;
  o.kind = GdiObject::Kind::kPen;
  o.style = kind;
  o.width = static_cast<int>(width);
  o.color = brush->lbColor;
  o.geometric = (style & PS_GEOMETRIC) != 0;
  if (kind == PS_USERSTYLE) o.dashes.assign(styles, styles + count);
  // A null brush makes a pen that draws nothing, whatever style was asked for.
  if (brush->lbStyle == BS_NULL) o.style = PS_NULL;
  return reinterpret_cast<HPEN>(makeObject(std::move(o)));
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return nullptr;
  GdiObject o;
  o.kind = GdiObject::Kind::kFont;
  o.font = *font;
  // Forces a terminator into the last place, so the stored face name can be read as a string even
  // if the caller filled the whole array.
  o.font.lfFaceName[LF_FACESIZE - 1] = 0;
  return reinterpret_cast<HFONT>(makeObject(std::move(o)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  GdiObject o;
  o.kind = GdiObject::Kind::kRegion;
  // The corners are sorted, so later code can rely on left not exceeding right and top not
  // exceeding bottom.
  o.rect = RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
  return reinterpret_cast<HRGN>(makeObject(std::move(o)));
}

HRGN CreateRectRgnIndirect(const RECT* r) {
  return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

int SelectClipRgn(HDC dc, HRGN region) {
  Dc* d = dcOf(dc);
  if (!d) return RGN_ERROR;
  // A null region removes the clip altogether, which is different from an empty region, which lets
  // no pixel through.
  if (!region) {
    d->clipped = false;
    return SIMPLEREGION;
  }
  GdiObject* o = object(region);
  if (!o || o->kind != GdiObject::Kind::kRegion) return RGN_ERROR;
  d->clipped = true;
  // The rectangle is copied, so deleting the region afterwards doesn't change the clip.
  d->clip = o->rect;
  return o->rect.right > o->rect.left && o->rect.bottom > o->rect.top ? SIMPLEREGION : NULLREGION;
}

int SetBkMode(HDC dc, int mode) {
  Dc* d = dcOf(dc);
  // The previous mode is returned on success, so 0 is left to mean failure.
  if (!d || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(d->bkMode, mode);
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  Dc* d = dcOf(dc);
  return d ? std::exchange(d->textColor, color) : CLR_INVALID;
}

UINT SetTextAlign(HDC dc, UINT align) {
  Dc* d = dcOf(dc);
  return d ? std::exchange(d->textAlign, align) : 0xFFFFFFFF;
}

UINT GetTextAlign(HDC dc) {
  Dc* d = dcOf(dc);
  return d ? d->textAlign : 0xFFFFFFFF;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  // The radials are passed as zeros because boxShape doesn't use them for an ellipse.
  return boxShape(dc, L"Ellipse", left, top, right, bottom, 0, 0, 0, 0);
}
BOOL Arc(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return boxShape(dc, L"Arc", l, t, r, b, xs, ys, xe, ye);
}
BOOL Pie(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return boxShape(dc, L"Pie", l, t, r, b, xs, ys, xe, ye);
}
BOOL Chord(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return boxShape(dc, L"Chord", l, t, r, b, xs, ys, xe, ye);
}

BOOL AngleArc(HDC dc, int x, int y, DWORD radius, float startAngle, float sweepAngle) {
  Dc* d = dcOf(dc);
  if (!d || radius > 0x7FFFFFFF) return FALSE;
  GdiObject* b = target(d);
  const POINT from = toDevice(d, d->pos.x, d->pos.y), centre = toDevice(d, x, y);
  const double r = static_cast<double>(radius) * std::fabs(scaleX(d));
  const double a0 = startAngle * kPi / 180.0, sweep = sweepAngle * kPi / 180.0;
  std::vector<POINT> pts = ellipsePoints(centre.x, centre.y, r, r, a0, sweep);
  // The current position goes in front of the arc's points, which draws the line joining it to the
  // start of the arc.
  pts.insert(pts.begin(), from);
  if (drawsPen(d->pen)) strokePoints(b, pts, false, d->pen->color);
  kvwin::GdiCall c = newCall(d, L"AngleArc");
  c.points = {from, centre};
  c.radius = roundToInt(r);
  c.startAngle = startAngle;
  c.sweepAngle = sweepAngle;
  record(b, std::move(c));
  b->drawing.push_back(L"AngleArc");
  // The current position ends at the arc's end, in logical units.
  const double ae = a0 + sweep;
  // Computed from the logical centre and radius, not from rounded device pixels. With centre (100,
  // 100), radius 50, start 0 and sweep 90 the position ends at (100, 50).
  d->pos = POINT{roundToInt(x + radius * std::cos(ae)), roundToInt(y - radius * std::sin(ae))};
  return TRUE;
}

// Neither starts from the current position nor moves it.
BOOL Polyline(HDC dc, const POINT* points, int count) {
  Dc* d = dcOf(dc);
  if (!d || !points || count < 2) return FALSE;
  GdiObject* b = target(d);
  std::vector<POINT> device;
  for (int i = 0; i < count; ++i) device.push_back(toDevice(d, points[i].x, points[i].y));
  if (drawsPen(d->pen)) strokePoints(b, device, false, d->pen->color);
  b->drawing.push_back(L"Polyline " + std::to_wstring(count));
  kvwin::GdiCall c = newCall(d, L"Polyline");
  c.points = std::move(device);
  record(b, std::move(c));
  return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
  Dc* d = dcOf(dc);
  if (!d || !text) return FALSE;
  GdiObject* b = target(d);
  kvwin::GdiCall c = newCall(d, L"TextOut");
  c.points = {toDevice(d, x, y)};
  // A negative count means the text is terminated. Otherwise at most count characters are taken,
  // fewer if a terminator comes first. Text sets no pixels and is found only in the two logs.
  c.text = count < 0 ? std::wstring(text) : std::wstring(text, wcsnlen(text, count));
  b->drawing.push_back(L"TextOut " + c.text);
  record(b, std::move(c));
  return TRUE;
}

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  Dc* d = dcOf(dc);
  if (!d || !text || !rect) return 0;
  const std::wstring shown =
      count < 0 ? std::wstring(text) : std::wstring(text, wcsnlen(text, count));
  // The font height may be negative, so its size is taken without the sign.
  const int height = std::abs(d->font->font.lfHeight);
  // Measuring changes only the rectangle and records nothing. Ten characters in a font of height
  // 16 give 10 * 16 / 2 = 80 wide and 16 high.
  if (format & DT_CALCRECT) {
    // The host's text is as wide as the font's average character (half its height) each.
    rect->right = rect->left + static_cast<LONG>(shown.size()) * height / 2;
    rect->bottom = rect->top + height;
    return height;
  }
  GdiObject* b = target(d);
  kvwin::GdiCall c = newCall(d, L"DrawText");
  c.points = {toDevice(d, rect->left, rect->top), toDevice(d, rect->right, rect->bottom)};
  c.text = shown;
  c.format = format;
  b->drawing.push_back(L"DrawText " + c.text);
  record(b, std::move(c));
  return height;
}

int SetMapMode(HDC dc, int mode) {
  Dc* d = dcOf(dc);
  if (!d || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  const int old = std::exchange(d->mapMode, mode);
  // Going back to MM_TEXT resets the extents, so a scale set earlier doesn't return with the next
  // scaling mode. The origins are kept.
  if (mode == MM_TEXT) d->windowExt = d->viewportExt = SIZE{1, 1};
  fitIsotropic(d);
  return old;
}

int GetMapMode(HDC dc) {
  Dc* d = dcOf(dc);
  return d ? d->mapMode : 0;
}

// Extents are kept only in the two scaling modes; a zero extent is refused.
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous) {
  Dc* d = dcOf(dc);
  if (!d) return FALSE;
  // The old extent is handed out before the checks, so the caller gets it even when the new one is
  // ignored or refused.
  if (previous) *previous = d->windowExt;
  if (d->mapMode != MM_ISOTROPIC && d->mapMode != MM_ANISOTROPIC) return TRUE;
  if (!x || !y) return FALSE;
  d->windowExt = SIZE{x, y};
  fitIsotropic(d);
  return TRUE;
}

// In isotropic mode set the window extent first, because every change refits the viewport. Window
// 400 by 100 and then viewport 200 by 50 keeps 200 by 50; starting from window 1 by 1, the reverse
// order first shrinks the viewport to 50 by 50 and ends at 50 by 13.
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous) {
  Dc* d = dcOf(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->viewportExt;
  if (d->mapMode != MM_ISOTROPIC && d->mapMode != MM_ANISOTROPIC) return TRUE;
  if (!x || !y) return FALSE;
  d->viewportExt = SIZE{x, y};
  fitIsotropic(d);
  return TRUE;
}

// The origins take effect in every mapping mode, unlike the extents.
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous) {
  Dc* d = dcOf(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->windowOrg;
  d->windowOrg = POINT{x, y};
  return TRUE;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  Dc* d = dcOf(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->viewportOrg;
  d->viewportOrg = POINT{x, y};
  return TRUE;
}

BOOL LPtoDP(HDC dc, POINT* points, int count) {
  Dc* d = dcOf(dc);
  if (!d || !points) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = toDevice(d, points[i].x, points[i].y);
  return TRUE;
}

BOOL DPtoLP(HDC dc, POINT* points, int count) {
  Dc* d = dcOf(dc);
  if (!d || !points) return FALSE;
  // Undoes toDevice step by step: with viewport origin 5, scale 0.5 and window origin 10, device
  // 15 gives 10 / 0.5 + 10 = 30. Rounding can keep a point from coming back exactly: logical 31
  // maps to 16, which returns as 32.
  const double sx = scaleX(d), sy = scaleY(d);
  for (int i = 0; i < count; ++i)
    points[i] = POINT{roundToInt((points[i].x - d->viewportOrg.x) / sx) + d->windowOrg.x,
                      roundToInt((points[i].y - d->viewportOrg.y) / sy) + d->windowOrg.y};
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  Dc* d = dcOf(dc);
  if (!d) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case HORZRES:
      // The resolution is the size of the bitmap or surface the context draws on, not that of a
      // screen.
      return target(d)->width;
    case VERTRES:
      return target(d)->height;
    default:
      return 0;
  }
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // The product needs 64 bits, as two large ints would overflow before the division brings the
  // value back into range.
  const long long p = static_cast<long long>(number) * numerator;
  // Rounded half away from zero, as the platform does.
  const long long q = (std::llabs(p) + std::llabs(denominator) / 2) / std::llabs(denominator);
  // The division works on absolute values and the sign is put back here: 7 * 1 / 2 becomes (7 + 1)
  // / 2 = 4, and -7 gives -4.
  const long long r = ((p < 0) != (denominator < 0)) ? -q : q;
  // -1 reports overflow and a zero denominator, but it can also be a true result.
  if (r > 0x7FFFFFFF || r < -0x7FFFFFFFLL - 1) return -1;
  return static_cast<int>(r);
}

namespace kvwin {

bool bitmapPixels(HBITMAP bitmap, int& width, int& height, std::vector<COLORREF>& pixels) {
  GdiObject* o = object(bitmap);
  // Window surfaces are owned by their own map, so a handle from windowSurface is looked for there
  // when the object table doesn't know it. The pixels are copied out, and later drawing doesn't
  // change them.
  if (!o) {
    for (auto& [wnd, s] : gdi().surfaces)
      if (s.get() == static_cast<void*>(bitmap)) o = s.get();
  }
  if (!o || o->kind != GdiObject::Kind::kBitmap) return false;
  width = o->width, height = o->height, pixels = o->pixels;
  return true;
}

namespace {
// Accepts a created bitmap as well as a window surface; an object of another kind gives nullptr.
GdiObject* bitmapOrSurface(HBITMAP bitmap) {
  GdiObject* o = object(bitmap);
  if (!o)
    for (auto& [wnd, s] : gdi().surfaces)
      if (s.get() == static_cast<void*>(bitmap)) o = s.get();
  return o && o->kind == GdiObject::Kind::kBitmap ? o : nullptr;
}
}  // namespace

std::vector<GdiCall> bitmapCalls(HBITMAP bitmap) {
  GdiObject* o = bitmapOrSurface(bitmap);
  return o ? o->calls : std::vector<GdiCall>{};
}

int gdiFontObject(HGDIOBJ h, int size, void* buffer) {
  GdiObject* o = fontOf(h);
  if (!o) return 0;
  // A null buffer asks for the size needed. A buffer that is too small gets nothing and returns 0,
  // never part of the structure.
  if (!buffer) return sizeof(LOGFONTW);
  if (size < static_cast<int>(sizeof(LOGFONTW))) return 0;
  *static_cast<LOGFONTW*>(buffer) = o->font;
  return sizeof(LOGFONTW);
}

std::vector<std::wstring> bitmapDrawing(HBITMAP bitmap) {
  GdiObject* o = object(bitmap);
  return o ? o->drawing : std::vector<std::wstring>{};
}

// Gives nullptr until something has made the surface. The handle is not the caller's to delete and
// ends when the surface is rebuilt or forgotten.
HBITMAP windowSurface(HWND wnd) {
  auto it = gdi().surfaces.find(wnd);
  return it == gdi().surfaces.end() ? nullptr : reinterpret_cast<HBITMAP>(it->second.get());
}

void invalidateWindow(HWND wnd, const RECT* rect) {
  RECT client{};
  GetClientRect(wnd, &client);
  RECT r = rect ? *rect : client;
  auto it = gdi().invalid.find(wnd);
  // Areas merge into one bounding rectangle, not a list: (0, 0, 10, 10) and (50, 50, 60, 60)
  // become (0, 0, 60, 60), including the part between that neither touched.
  if (it != gdi().invalid.end()) {
    const RECT& o = it->second;
    r = RECT{std::min(o.left, r.left), std::min(o.top, r.top), std::max(o.right, r.right),
             std::max(o.bottom, r.bottom)};
  }
  gdi().invalid[wnd] = r;
}

bool paintWindow(HWND wnd) {
  // Without a pending area no message is sent, and the result tells the caller whether there was
  // anything to paint.
  if (!gdi().invalid.count(wnd)) return false;
  SendMessageW(wnd, WM_PAINT, 0, 0);
  // A window that does not paint is valid afterwards all the same.
  gdi().invalid.erase(wnd);
  return true;
}

void forgetWindowSurface(HWND wnd) {
  // Both maps are keyed by the window handle, so leftovers would pass to a later window given the
  // same handle.
  gdi().surfaces.erase(wnd);
  gdi().invalid.erase(wnd);
}

int gdiBitmapObject(HGDIOBJ h, int size, void* buffer) {
  GdiObject* o = object(h);
  if (!o || o->kind != GdiObject::Kind::kBitmap) return 0;
  if (!buffer) return sizeof(BITMAP);
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP b{};
  b.bmWidth = o->width, b.bmHeight = o->height, b.bmPlanes = 1, b.bmBitsPixel = 32;
  // At 32 bits a pixel a row takes four bytes each: a width of 10 gives 40.
  b.bmWidthBytes = o->width * 4;
  *static_cast<BITMAP*>(buffer) = b;
  return sizeof(BITMAP);
}

int deleteGdiObject(HGDIOBJ h) {
  // The results are -1 for a handle not in the table, 0 for an object still in use and 1 for a
  // deletion. The check comes before the erase because contexts hold plain pointers, which would
  // be left pointing at freed memory.
  if (!object(h)) return -1;
  // A bitmap still selected into a context is not deleted, as GDI refuses it.
  for (auto& [k, d] : gdi().dcs)
    if (d->bitmap == h || d->pen == h || d->brush == h) return 0;
  gdi().objects.erase(h);
  return 1;
}

}  // namespace kvwin
