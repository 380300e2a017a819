/*
 * Checks drawing at the pixel level, first on a memory bitmap and then on a window that paints
 * itself. The first test draws, reads pixels back and copies a part to a second bitmap; the second
 * takes a Painted window through invalidation and update, then reads its surface. A selected
 * bitmap cannot be deleted, so the old objects are put back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/afxwin.h"

namespace {

constexpr COLORREF kPenBlack = RGB(0, 0, 0), kPenRed = RGB(255, 0, 0), kPenBlue = RGB(0, 0, 255);

// A window that paints a red square from its own bitmap.
class Painted : public CWnd {
 public:
  int paints = 0;
  RECT painted{};
  void OnPaint() {
    // CPaintDC takes the update region and marks it valid, so a second UpdateWindow finds nothing
    // to paint.
    CPaintDC dc(this);
    ++paints;
    painted = dc.m_ps.rcPaint;
    dc.FillSolidRect(CRect(2, 2, 4, 4), kPenRed);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Painted, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(Gdi, MemoryBitmapLinesPolygonsAndCopies) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  EXPECT_FALSE(CBitmap().CreateCompatibleBitmap(&dc, 0, 5));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 10, 10));
  CBitmap* old = dc.SelectObject(&bitmap);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(dc.GetPixel(3, 3), kPenBlack);
  // x runs from 0 to 9, so 10 lies just outside.
  EXPECT_EQ(dc.SetPixel(10, 0, kPenRed), CLR_INVALID);

  CPen pen(PS_SOLID, 1, kPenRed);
  CBrush brush(kPenBlue);
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  dc.MoveTo(0, 0);
  dc.LineTo(5, 0);
  EXPECT_EQ(dc.GetPixel(4, 0), kPenRed);
  EXPECT_EQ(dc.GetPixel(5, 0), kPenBlack);  // the last pixel is left out
  const POINT square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
  EXPECT_TRUE(dc.Polygon(square, 4));
  EXPECT_EQ(dc.GetPixel(5, 5), kPenBlue);  // filled
  EXPECT_EQ(dc.GetPixel(2, 5), kPenRed);   // outlined
  EXPECT_EQ(dc.GetPixel(9, 9), kPenBlack);
  EXPECT_EQ(kvwin::bitmapDrawing(bitmap), (std::vector<std::wstring>{L"LineTo 5,0", L"Polygon 4"}));

  // A bitmap in use is not deleted.
  EXPECT_FALSE(::DeleteObject(bitmap.m_hObject));
  EXPECT_EQ(dc.GetPixel(5, 5), kPenBlue);

  CDC other;
  ASSERT_TRUE(other.CreateCompatibleDC(&dc));
  CBitmap copy;
  ASSERT_TRUE(copy.CreateCompatibleBitmap(&dc, 4, 4));
  CBitmap* otherOld = other.SelectObject(&copy);
  // Target (0, 0) takes source (6, 6), inside the square, and target (3, 3) takes (9, 9), beyond
  // its edge at 8.
  EXPECT_TRUE(other.BitBlt(0, 0, 4, 4, &dc, 6, 6, SRCCOPY));
  EXPECT_EQ(other.GetPixel(0, 0), kPenBlue);
  EXPECT_EQ(other.GetPixel(3, 3), kPenBlack);  // from outside the square
  other.SelectObject(otherOld);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  dc.SelectObject(old);
  EXPECT_TRUE(pen.DeleteObject());
}

TEST(Gdi, WindowsPaintWhenUpdatedAfterInvalidation) {
  Painted w;
  ASSERT_TRUE(w.CreateEx(0, L"Static", L"", WS_CHILD, CRect(0, 0, 6, 5), nullptr, 0));
  EXPECT_TRUE(kvmfc::windowPngBytes(w.m_hWnd).empty());  // never drawn on
  w.UpdateWindow();
  // Nothing has been invalidated yet, so the update sends no paint.
  EXPECT_EQ(w.paints, 0);
  const RECT part{1, 1, 3, 3};
  ::InvalidateRect(w.m_hWnd, &part, TRUE);
  w.UpdateWindow();
  w.UpdateWindow();
  EXPECT_EQ(w.paints, 1);
  EXPECT_EQ(w.painted.right, 3);
  int width = 0, height = 0;
  std::vector<COLORREF> px;
  ASSERT_TRUE(kvwin::bitmapPixels(kvwin::windowSurface(w.m_hWnd), width, height, px));
  EXPECT_EQ(width, 6);
  EXPECT_EQ(height, 5);
  // Pixels lie row by row, so this is column 3 of row 2; the fill covers columns and rows 2 and 3.
  EXPECT_EQ(px[2 * 6 + 3], kPenRed);
  EXPECT_EQ(kvmfc::windowPngBytes(w.m_hWnd).substr(0, 4), "\x89PNG");

  w.SetCapture();
  EXPECT_EQ(CWnd::GetCapture(), &w);
  // Destroying the window also gives up the mouse capture.
  w.DestroyWindow();
  EXPECT_EQ(::GetCapture(), nullptr);
}

}  // namespace
