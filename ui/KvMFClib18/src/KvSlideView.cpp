/*
 * Replays the records of a slide into a bitmap and paints the window from that bitmap. Loading
 * needs an existing window, because the picture is drawn for the client size of that moment; the
 * slide itself is then dropped, so after a resize it has to be loaded again to fit. Painting only
 * copies pixels. The button variant adds the mouse: a left click calls next and a right click
 * calls prev.
 */
#include "KvMFClib18/KvSlideView.h"

#include <algorithm>
#include <cstdint>

#include "KvAcSlide.h"
#include "ed/HostDialogs.h"

namespace {

// Slide dots to window pixels: one scale, centred, y turned downwards.
struct slidePointCalc {
  // Stays 0 if either size is empty, and render then draws no records.
  double s = 0;
  int cx = 0, cy = 0, sx = 0, sy = 0;
  slidePointCalc(int w, int h, int highX, int highY)
      : cx(w / 2), cy(h / 2), sx(highX / 2), sy(highY / 2) {
    // The smaller ratio fits both ways. For a 200 x 100 window and a slide of 400 x 400, s is
    // 0.25, and dot (400, 400) maps to (150, 0).
    if (w && h && highX && highY)
      s = std::min(static_cast<double>(w) / highX, static_cast<double>(h) / highY);
  }
  POINT map(int x, int y) const {
    return POINT{static_cast<int>(cx + (x - sx) * s), static_cast<int>(cy - (y - sy) * s)};
  }
};

// Low byte first, read bytewise so that p needs no alignment.
int u16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
int s16(const std::uint8_t* p) { return static_cast<std::int16_t>(u16(p)); }
// Reads the byte as signed: 0xFE is -2.
int s8(std::uint8_t b) { return static_cast<std::int8_t>(b); }

COLORREF white() { return RGB(255, 255, 255); }

}  // namespace

BEGIN_MESSAGE_MAP(KvSlideViewCtrl, CWnd)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

KvSlideViewCtrl::KvSlideViewCtrl() = default;

KvSlideViewCtrl::~KvSlideViewCtrl() { delete m_bitmap; }

// The leading :: matters; without it the method would call itself.
void KvSlideViewCtrl::AfxSetResourceHandle(HINSTANCE instance) { ::AfxSetResourceHandle(instance); }
HINSTANCE KvSlideViewCtrl::AfxGetResourceHandle() { return ::AfxGetResourceHandle(); }

int KvSlideViewCtrl::LoadSlide(const wchar_t* name) {
  KvAcSlide slide;
  if (slide.read(name) != KvAcSlide::kOk) return 0;
  return render(slide);
}

int KvSlideViewCtrl::LoadSlide(HINSTANCE module, const wchar_t* name, const wchar_t* type) {
  KvAcSlide slide;
  if (slide.read(module, name, type) != KvAcSlide::kOk) return 0;
  return render(slide);
}

int KvSlideViewCtrl::render(const KvAcSlide& slide) {
  if (!m_hWnd) return 0;
  CRect r;
  GetClientRect(&r);
  const int w = r.Width(), h = r.Height();
  CClientDC client(this);
  CDC dc;
  if (!dc.CreateCompatibleDC(&client)) return 0;
  auto* bitmap = new CBitmap;
  if (!bitmap->CreateCompatibleBitmap(&client, w, h)) {
    delete bitmap;
    return 0;
  }
  // The old picture is given up only once its replacement exists, so a failed load leaves it on
  // display.
  delete m_bitmap;
  m_bitmap = bitmap;
  CBitmap* oldBitmap = dc.SelectObject(m_bitmap);
  dc.FillSolidRect(CRect(0, 0, w, h), RGB(0, 0, 0));

  const slidePointCalc calc(w, h, slide.highX, slide.highY);
  COLORREF color = white();
  auto* pen = new CPen(PS_SOLID, 1, color);
  auto* brush = new CBrush(color);
  CPen* oldPen = dc.SelectObject(pen);
  CBrush* oldBrush = dc.SelectObject(brush);
  int lastX = 0, lastY = 0;
  auto vector = [&](int fx, int fy, int tx, int ty) {
    const POINT a = calc.map(fx, fy), b = calc.map(tx, ty);
    dc.SetPixel(a.x, a.y, color);
    dc.MoveTo(a.x, a.y);
    // LineTo leaves out its end pixel, so the end is set separately.
    dc.SetPixel(b.x, b.y, color);
    dc.LineTo(b.x, b.y);
    // The start, not the end, becomes the reference point for the offset records that follow.
    lastX = fx, lastY = fy;
  };
  const auto& list = slide.components;
  for (std::size_t i = 0; calc.s != 0 && i < list.size(); ++i) {
    const KvAcSlideComponent& c = list[i];
    const int kind = c.kind(), low = c.head & 0xFF;
    if (kind <= 0x7F) {
      // Here the head is itself the start x; the data holds the start y and then the end point.
      vector(c.head, u16(c.data), u16(c.data + 2), u16(c.data + 4));
    } else if (kind == 0xFB) {
      // Both ends are signed offsets from the reference point. From (100, 100), the bytes 5, 0,
      // -3, 4 draw (105, 100) to (97, 104), and (105, 100) becomes the new reference.
      vector(lastX + s8(static_cast<std::uint8_t>(low)), lastY + s8(c.data[0]),
             lastX + s8(c.data[1]), lastY + s8(c.data[2]));
    } else if (kind == 0xFE) {
      // Unlike the two-ended records, this one moves the reference to its end point.
      lastX += s8(static_cast<std::uint8_t>(low));
      lastY += s8(c.data[0]);
      const POINT p = calc.map(lastX, lastY);
      dc.SetPixel(p.x, p.y, color);
      dc.LineTo(p.x, p.y);
    } else if (kind == 0xFF) {
      // A low byte of 0 keeps the current colour.
      if (low != 0) color = acedGetRGB(low);
      auto* newPen = new CPen(PS_SOLID, 1, color);
      auto* newBrush = new CBrush(color);
      // The new objects are selected before the old ones are deleted, since GDI does not delete a
      // selected object.
      dc.SelectObject(newPen);
      dc.SelectObject(newBrush);
      delete pen, delete brush;
      pen = newPen, brush = newBrush;
    } else if (kind == 0xFD) {
      // A start record (negative y) adds no vertex; the sequence ends at the next negative y.
      POINT vertices[10];
      int n = 0;
      auto add = [&](const KvAcSlideComponent& v) {
        // Vertices beyond the tenth are ignored, which keeps writes inside the array.
        if (n < 10) vertices[n++] = calc.map(s16(v.data), s16(v.data + 2));
      };
      if (s16(c.data + 2) >= 0) add(c);
      // Advances the outer index as it reads. When the closing record is met, i stops on it and
      // the outer loop continues with the one after.
      for (; i + 1 < list.size() && list[i + 1].kind() == 0xFD; ++i) {
        if (s16(list[i + 1].data + 2) < 0) {
          ++i;
          break;
        }
        add(list[i + 1]);
      }
      if (n >= 2) dc.Polygon(vertices, n);
    }
  }
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  // A bitmap can be selected into only one DC at a time, so it has to be released here for OnPaint
  // to use it.
  dc.SelectObject(oldBitmap);
  delete pen;
  delete brush;
  dc.DeleteDC();
  Invalidate(TRUE);
  return 1;
}

void KvSlideViewCtrl::OnPaint() {
  CPaintDC paint(this);
  if (!m_bitmap) return;
  CDC dc;
  if (!dc.CreateCompatibleDC(&paint)) return;
  CBitmap* old = dc.SelectObject(m_bitmap);
  const RECT& r = paint.m_ps.rcPaint;
  // Copies just the invalid part, pixel for pixel and without scaling.
  paint.BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &dc, r.left, r.top, SRCCOPY);
  dc.SelectObject(old);
}

void KvSlideViewCtrl::OnDestroy() {
  CWnd::OnDestroy();
  delete m_bitmap;
  // Cleared so that the destructor does not delete it again and a later paint finds no picture.
  m_bitmap = nullptr;
}

BEGIN_MESSAGE_MAP(KvSlideViewButton, KvSlideViewCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONDBLCLK()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void KvSlideViewButton::OnLButtonDown(UINT flags, CPoint p) {
  m_left = 1;
  // With the capture, the button-up arrives here even if the mouse has left the window.
  SetCapture();
  CWnd::OnLButtonDown(flags, p);
}

void KvSlideViewButton::OnLButtonUp(UINT flags, CPoint p) {
  if (m_left) {
    ::ReleaseCapture();
    CRect r;
    GetClientRect(&r);
    // Releasing outside the window cancels the click. The capture is already given back when next
    // runs.
    if (r.PtInRect(p)) next();
  }
  m_left = 0;
  CWnd::OnLButtonUp(flags, p);
}

void KvSlideViewButton::OnRButtonDown(UINT flags, CPoint p) {
  m_right = 1;
  SetCapture();
  CWnd::OnRButtonDown(flags, p);
}

void KvSlideViewButton::OnRButtonUp(UINT flags, CPoint p) {
  // Ignores a release whose press did not begin in this window.
  if (m_right) {
    ::ReleaseCapture();
    CRect r;
    GetClientRect(&r);
    if (r.PtInRect(p)) prev();
  }
  m_right = 0;
  CWnd::OnRButtonUp(flags, p);
}
