// The framework's drawing classes over the host's GDI.
#include "gi/GiPicture.h"
#include "mfc/afxwin.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CDC::~CDC() {
  // The objects wrapped for the caller belong to whoever made them.
  for (auto& p : selectedPens_) p->Detach();
  for (auto& p : selectedBrushes_) p->Detach();
  for (auto& p : selectedBitmaps_) p->Detach();
  for (auto& p : selectedFonts_) p->Detach();
  if (m_hDC) ::DeleteDC(m_hDC);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF c) {
  HBRUSH b = ::CreateSolidBrush(c);
  ::FillRect(m_hDC, r, b);
  ::DeleteObject(b);
}

CClientDC::CClientDC(CWnd* wnd) : wnd_(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::GetDC(wnd_); }
CClientDC::~CClientDC() { ::ReleaseDC(wnd_, std::exchange(m_hDC, nullptr)); }

CPaintDC::CPaintDC(CWnd* wnd) : wnd_(wnd ? wnd->m_hWnd : nullptr) {
  m_hDC = ::BeginPaint(wnd_, &m_ps);
}
CPaintDC::~CPaintDC() {
  ::EndPaint(wnd_, &m_ps);
  m_hDC = nullptr;
}

namespace kvmfc {

std::string windowPngBytes(HWND wnd) {
  kvgi::Image image;
  std::vector<COLORREF> pixels;
  if (!kvwin::bitmapPixels(kvwin::windowSurface(wnd), image.width, image.height, pixels)) return {};
  // COLORREF is 0x00BBGGRR; pictures take 0xRRGGBB.
  image.pixels.reserve(pixels.size());
  for (COLORREF c : pixels)
    image.pixels.push_back(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
  return kvgi::imagePngBytes(image);
}

}  // namespace kvmfc
