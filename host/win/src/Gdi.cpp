#include "win/Gdi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "win/Resources.h"

namespace {

struct GdiObject {
  enum class Kind { kPen, kBrush, kBitmap } kind = Kind::kPen;
  COLORREF color = 0;
  int style = PS_SOLID;
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  std::vector<std::wstring> drawing;
};

struct Dc {
  HWND wnd = nullptr;  // a window's context draws on its surface
  GdiObject* bitmap = nullptr;
  GdiObject* pen = nullptr;
  GdiObject* brush = nullptr;
  POINT pos{0, 0};
};

struct Gdi {
  std::map<void*, std::unique_ptr<GdiObject>> objects;
  std::map<void*, std::unique_ptr<Dc>> dcs;
  std::map<HWND, std::unique_ptr<GdiObject>> surfaces;
  std::map<HWND, RECT> invalid;
  GdiObject blackPen{GdiObject::Kind::kPen, 0, PS_SOLID, 1, 0, {}, {}};
  GdiObject whiteBrush{GdiObject::Kind::kBrush, RGB(255, 255, 255), PS_SOLID, 0, 0, {}, {}};
  GdiObject onePixel{GdiObject::Kind::kBitmap, 0, PS_SOLID, 1, 1, {0}, {}};
};
Gdi& gdi() {
  static Gdi g;
  return g;
}

GdiObject* object(HGDIOBJ h) {
  auto it = gdi().objects.find(h);
  return it == gdi().objects.end() ? nullptr : it->second.get();
}

GdiObject* makeObject(GdiObject o) {
  auto p = std::make_unique<GdiObject>(std::move(o));
  GdiObject* raw = p.get();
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
  d->bitmap = &gdi().onePixel;
  d->pen = &gdi().blackPen;
  d->brush = &gdi().whiteBrush;
  HDC h = reinterpret_cast<HDC>(d.get());
  gdi().dcs[h] = std::move(d);
  return h;
}

// The window's surface follows its client size; a new size starts it again, black.
GdiObject* surfaceOf(HWND wnd) {
  RECT r{};
  GetClientRect(wnd, &r);
  const int w = std::max<int>(r.right, 1), h = std::max<int>(r.bottom, 1);
  auto& s = gdi().surfaces[wnd];
  if (!s || s->width != w || s->height != h) {
    s = std::make_unique<GdiObject>();
    s->kind = GdiObject::Kind::kBitmap;
    s->width = w, s->height = h;
    s->pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  }
  return s.get();
}

GdiObject* target(Dc* d) { return d->wnd ? surfaceOf(d->wnd) : d->bitmap; }

void plot(GdiObject* b, int x, int y, COLORREF c) {
  if (x < 0 || y < 0 || x >= b->width || y >= b->height) return;
  b->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b->width) +
            static_cast<std::size_t>(x)] = c;
}

// Bresenham from (x0, y0) towards (x1, y1), the end pixel left out as GDI does.
void line(GdiObject* b, int x0, int y0, int x1, int y1, COLORREF c) {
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

bool drawsPen(const GdiObject* pen) { return pen->style != PS_NULL; }

}  // namespace

HDC GetDC(HWND wnd) { return IsWindow(wnd) ? makeDc(wnd) : nullptr; }

int ReleaseDC(HWND, HDC dc) { return gdi().dcs.erase(dc) ? 1 : 0; }

HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps) {
  if (!IsWindow(wnd) || !ps) return nullptr;
  RECT client{};
  GetClientRect(wnd, &client);
  auto it = gdi().invalid.find(wnd);
  ps->rcPaint = it != gdi().invalid.end() ? it->second : client;
  ps->fErase = TRUE;
  gdi().invalid.erase(wnd);
  return ps->hdc = makeDc(wnd);
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) { return ps && gdi().dcs.erase(ps->hdc) ? TRUE : FALSE; }

HDC CreateCompatibleDC(HDC) { return makeDc(nullptr); }

BOOL DeleteDC(HDC dc) {
  Dc* d = dcOf(dc);
  if (!d || d->wnd) return FALSE;
  gdi().dcs.erase(dc);
  return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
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
  if (!o && (h == &gdi().blackPen || h == &gdi().whiteBrush || h == &gdi().onePixel))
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
      if (d->wnd) return nullptr;
      old = std::exchange(d->bitmap, o);
      break;
  }
  return old;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  Dc* d = dcOf(dc);
  if (!d) return CLR_INVALID;
  GdiObject* b = target(d);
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
  if (drawsPen(d->pen)) line(b, d->pos.x, d->pos.y, x, y, d->pen->color);
  b->drawing.push_back(L"LineTo " + std::to_wstring(x) + L"," + std::to_wstring(y));
  d->pos = POINT{x, y};
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  Dc* d = dcOf(dc);
  if (!d || !points || count < 2) return FALSE;
  GdiObject* b = target(d);
  // Pixel centres inside by the alternate rule are filled.
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i)
    top = std::min<int>(top, points[i].y), bottom = std::max<int>(bottom, points[i].y);
  for (int y = std::max(top, 0); y <= std::min(bottom, b->height - 1); ++y) {
    const double cy = y + 0.5;
    std::vector<double> xs;
    for (int i = 0; i < count; ++i) {
      const POINT& p = points[i];
      const POINT& q = points[(i + 1) % count];
      if ((p.y <= cy) == (q.y <= cy)) continue;
      xs.push_back(p.x + (cy - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int x = static_cast<int>(std::ceil(xs[k] - 0.5)); x + 0.5 < xs[k + 1]; ++x)
        plot(b, x, y, d->brush->color);
  }
  if (drawsPen(d->pen))
    for (int i = 0; i < count; ++i) {
      const POINT& p = points[i];
      const POINT& q = points[(i + 1) % count];
      line(b, p.x, p.y, q.x, q.y, d->pen->color);
    }
  b->drawing.push_back(L"Polygon " + std::to_wstring(count));
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Dc* d = dcOf(dc);
  GdiObject* br = object(brush);
  if (!d || !rect || !br || br->kind != GdiObject::Kind::kBrush) return 0;
  GdiObject* b = target(d);
  for (int y = rect->top; y < rect->bottom; ++y)
    for (int x = rect->left; x < rect->right; ++x) plot(b, x, y, br->color);
  return 1;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  Dc* d = dcOf(dest);
  Dc* s = dcOf(source);
  if (!d || !s || rop != SRCCOPY) return FALSE;
  GdiObject* to = target(d);
  GdiObject* from = target(s);
  std::vector<COLORREF> copy = from->pixels;  // the two may be one bitmap
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const int fx = sx + i, fy = sy + j;
      if (fx < 0 || fy < 0 || fx >= from->width || fy >= from->height) continue;
      plot(to, x + i, y + j,
           copy[static_cast<std::size_t>(fy) * static_cast<std::size_t>(from->width) +
                static_cast<std::size_t>(fx)]);
    }
  return TRUE;
}

namespace kvwin {

bool bitmapPixels(HBITMAP bitmap, int& width, int& height, std::vector<COLORREF>& pixels) {
  GdiObject* o = object(bitmap);
  if (!o) {
    for (auto& [wnd, s] : gdi().surfaces)
      if (s.get() == static_cast<void*>(bitmap)) o = s.get();
  }
  if (!o || o->kind != GdiObject::Kind::kBitmap) return false;
  width = o->width, height = o->height, pixels = o->pixels;
  return true;
}

std::vector<std::wstring> bitmapDrawing(HBITMAP bitmap) {
  GdiObject* o = object(bitmap);
  return o ? o->drawing : std::vector<std::wstring>{};
}

HBITMAP windowSurface(HWND wnd) {
  auto it = gdi().surfaces.find(wnd);
  return it == gdi().surfaces.end() ? nullptr : reinterpret_cast<HBITMAP>(it->second.get());
}

void invalidateWindow(HWND wnd, const RECT* rect) {
  RECT client{};
  GetClientRect(wnd, &client);
  RECT r = rect ? *rect : client;
  auto it = gdi().invalid.find(wnd);
  if (it != gdi().invalid.end()) {
    const RECT& o = it->second;
    r = RECT{std::min(o.left, r.left), std::min(o.top, r.top), std::max(o.right, r.right),
             std::max(o.bottom, r.bottom)};
  }
  gdi().invalid[wnd] = r;
}

bool paintWindow(HWND wnd) {
  if (!gdi().invalid.count(wnd)) return false;
  SendMessageW(wnd, WM_PAINT, 0, 0);
  // A window that does not paint is valid afterwards all the same.
  gdi().invalid.erase(wnd);
  return true;
}

void forgetWindowSurface(HWND wnd) {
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
  b.bmWidthBytes = o->width * 4;
  *static_cast<BITMAP*>(buffer) = b;
  return sizeof(BITMAP);
}

int deleteGdiObject(HGDIOBJ h) {
  if (!object(h)) return -1;
  // A bitmap still selected into a context is not deleted, as GDI refuses it.
  for (auto& [k, d] : gdi().dcs)
    if (d->bitmap == h || d->pen == h || d->brush == h) return 0;
  gdi().objects.erase(h);
  return 1;
}

}  // namespace kvwin
