/*
 * Checks that drawing on a memory bitmap is kept as a list of calls, and that the list can be
 * turned into a picture. Canvas pairs a device context with its bitmap: the tests draw through the
 * one and read the record back from the other. They follow calls through the mapping modes,
 * through the pen, brush, font and clip they were made under, through copies between bitmaps, and
 * at last into pixels and PNG bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/DrawingPicture.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);
// COLORREF keeps red in its low byte, so RGB(255, 0, 0) is 0x0000FF, while the picture's pixels
// keep red in the high one; the two sets of constants cannot stand in for each other.
constexpr Adesk::UInt32 kRedPixel = 0xFF0000, kBluePixel = 0x0000FF;

// A memory context drawing on a bitmap of its own.
struct Canvas {
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  Canvas(int w, int h) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, w, h);
    old = dc.SelectObject(&bitmap);
  }
  // Members are destroyed in reverse order, the bitmap before the context, so the bitmap must be
  // out of the context by then: one in use cannot be deleted.
  ~Canvas() { dc.SelectObject(old); }
  std::vector<kvwin::GdiCall> calls() const { return kvwin::bitmapCalls(bitmap); }
};

TEST(Drawing, MappingModesCarryLogicalPointsToDevicePoints) {
  struct Case {
    int mode;
    SIZE windowExt, viewportExt;
    POINT viewportOrg, logical, device;
  };
  // Device = logical * viewport extent / window extent + viewport origin: in the third case x is
  // -100 * 500 / 1000 + 50 = 0 and y is 100 * 250 / 1000 + 60 = 85. A negative viewport extent
  // flips the axis, as in the second.
  const Case cases[] = {
      {MM_TEXT, {1000, 1000}, {10, 10}, {5, 7}, {3, 4}, {8, 11}},  // extents ignored
      {MM_ANISOTROPIC, {1000, 1000}, {500, -250}, {0, 0}, {200, 200}, {100, -50}},
      {MM_ANISOTROPIC, {1000, 1000}, {500, 250}, {50, 60}, {-100, 100}, {0, 85}},
      // Isotropic: the larger scale shrinks to the smaller one.
      {MM_ISOTROPIC, {1000, 1000}, {500, 250}, {0, 0}, {200, 200}, {50, 50}},
  };
  for (const Case& c : cases) {
    Canvas canvas(10, 10);
    canvas.dc.SetMapMode(c.mode);
    canvas.dc.SetWindowExt(c.windowExt.cx, c.windowExt.cy);
    canvas.dc.SetViewportExt(c.viewportExt.cx, c.viewportExt.cy);
    canvas.dc.SetViewportOrg(c.viewportOrg.x, c.viewportOrg.y);
    POINT p = c.logical;
    canvas.dc.LPtoDP(&p);
    EXPECT_EQ(p.x, c.device.x) << c.mode;
    EXPECT_EQ(p.y, c.device.y) << c.mode;
    canvas.dc.DPtoLP(&p);
    EXPECT_EQ(p.x, c.logical.x) << c.mode;
    EXPECT_EQ(p.y, c.logical.y) << c.mode;
    // Drawing goes through the mapping too.
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(c.logical.x, c.logical.y);
    ASSERT_EQ(canvas.calls().size(), 1u);
    EXPECT_EQ(canvas.calls()[0].points[1].x, c.device.x);
  }
}

TEST(Drawing, CallsKeepTheContextsPenBrushFontAndClip) {
  Canvas canvas(100, 80);
  CDC& dc = canvas.dc;
  const LOGBRUSH lb{BS_SOLID, kRed, 0};
  const DWORD dashes[] = {12, 4};
  CPen dashed(PS_GEOMETRIC | PS_USERSTYLE, 0, &lb, 2, dashes);
  ASSERT_NE(dashed.m_hObject, nullptr);
  EXPECT_EQ(CPen(PS_GEOMETRIC | PS_USERSTYLE, 0, &lb).m_hObject, nullptr);  // no dashes given
  CBrush brush(kBlue);
  CFont font;
  // The size is in tenths of a point: 120 / 10 * 96 / 72 = 16, negative because it measures the
  // characters and not the whole cell.
  ASSERT_TRUE(font.CreatePointFont(120, L"RomamS"));
  LOGFONTW lf{};
  ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, -16);  // 12 points at 96 pixels an inch
  EXPECT_EQ(std::wstring(lf.lfFaceName), L"RomamS");
  CRgn clip;
  ASSERT_TRUE(clip.CreateRectRgn(10, 10, 60, 50));

  CPen* oldPen = dc.SelectObject(&dashed);
  CBrush* oldBrush = dc.SelectObject(&brush);
  CFont* oldFont = dc.SelectObject(&font);
  EXPECT_NE(oldFont, nullptr);
  EXPECT_EQ(dc.SelectClipRgn(&clip), SIMPLEREGION);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kWhite);
  dc.SetTextAlign(TA_CENTER | TA_BASELINE);
  dc.Ellipse(20, 20, 40, 30);
  dc.Arc(CRect(0, 0, 20, 20), CPoint(20, 10), CPoint(0, 10));
  // Shifts the calls that follow: the polyline's first x of 0 becomes 5, the text's 30 becomes 35.
  dc.SetViewportOrg(5, 0);
  const POINT run[] = {{0, 0}, {10, 0}, {10, 10}};
  dc.Polyline(run, 3);
  dc.TextOut(30, 40, CString(L"AB"));
  CRect at(50, 60, 50, 60);
  dc.DrawText(L"x", -1, &at, DT_NOCLIP | DT_BOTTOM);
  dc.SelectClipRgn(nullptr);
  dc.AngleArc(50, 50, 10, 0.0f, 90.0f);
  // The record is read only after the old objects are back, so the checks on calls[0] and calls[3]
  // hold only if a call keeps its own copy of the pen, brush and font.
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldFont);

  const std::vector<kvwin::GdiCall> calls = canvas.calls();
  std::vector<std::wstring> ops;
  for (const auto& c : calls) ops.push_back(c.op);
  EXPECT_EQ(ops, (std::vector<std::wstring>{L"Ellipse", L"Arc", L"Polyline", L"TextOut",
                                            L"DrawText", L"AngleArc"}));
  const kvwin::GdiCall& e = calls[0];
  EXPECT_EQ(e.pen.style, PS_USERSTYLE);
  EXPECT_TRUE(e.pen.geometric);
  EXPECT_EQ(e.pen.dashes, (std::vector<DWORD>{12, 4}));
  EXPECT_EQ(e.pen.color, kRed);
  EXPECT_EQ(e.brush, kBlue);
  EXPECT_TRUE(e.clipped);
  EXPECT_EQ(e.clip.right, 60);
  EXPECT_EQ(calls[1].points.size(), 4u);
  EXPECT_EQ(calls[2].points[0].x, 5);  // moved by the viewport origin
  const kvwin::GdiCall& t = calls[3];
  EXPECT_EQ(t.text, L"AB");
  EXPECT_EQ(t.textAlign, TA_CENTER | TA_BASELINE);
  EXPECT_EQ(t.textColor, kWhite);
  EXPECT_EQ(t.bkMode, TRANSPARENT);
  EXPECT_EQ(t.font.lfHeight, -16);
  EXPECT_EQ(t.points[0].x, 35);
  EXPECT_EQ(calls[4].format, DT_NOCLIP | DT_BOTTOM);
  EXPECT_FALSE(calls[5].clipped);
  EXPECT_EQ(calls[5].radius, 10);
  EXPECT_EQ(calls[5].sweepAngle, 90.0);
}

// A fill over the whole bitmap hides everything before it, so the list restarts with that fill:
// two calls after the second ellipse, not four.
TEST(Drawing, CopiesCarryCallsAndAWholeFillStartsAfresh) {
  Canvas from(20, 20), to(40, 40);
  from.dc.FillSolidRect(CRect(0, 0, 20, 20), kBlue);
  from.dc.Ellipse(2, 2, 8, 8);
  ASSERT_EQ(from.calls().size(), 2u);
  from.dc.FillSolidRect(CRect(0, 0, 20, 20), 0);  // hides both
  from.dc.Ellipse(2, 2, 8, 8);
  ASSERT_EQ(from.calls().size(), 2u);
  EXPECT_EQ(from.calls()[0].op, L"FillRect");

  // A partial copy brings both calls along, moved by the target corner and clipped to the copied
  // box: the ellipse's left of 2 becomes 12, and the clip runs from 10 to 10 + 5 = 15.
  to.dc.BitBlt(10, 10, 5, 5, &from.dc, 0, 0, SRCCOPY);
  const auto calls = to.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].points[0].x, 12);
  EXPECT_TRUE(calls[1].clipped);
  EXPECT_EQ(calls[1].clip.left, 10);
  EXPECT_EQ(calls[1].clip.right, 15);
  // A copy over the whole target replaces what it showed.
  to.dc.BitBlt(0, 0, 40, 40, &from.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(to.calls().size(), 2u);
}

TEST(Drawing, PictureShowsCurvesDashesAndText) {
  Canvas canvas(120, 80);
  CDC& dc = canvas.dc;
  CPen red(PS_SOLID, 0, kRed);
  CBrush blue(kBlue);
  CPen* oldPen = dc.SelectObject(&red);
  CBrush* oldBrush = dc.SelectObject(&blue);
  dc.Ellipse(10, 10, 50, 50);  // a filled disc of radius 20 about (30, 30)
  const LOGBRUSH lb{BS_SOLID, kWhite, 0};
  const DWORD dashes[] = {6, 6};
  CPen dashed(PS_GEOMETRIC | PS_USERSTYLE, 0, &lb, 2, dashes);
  dc.SelectObject(&dashed);
  dc.MoveTo(60, 70);
  dc.LineTo(118, 70);
  CFont font;
  font.CreatePointFont(240, L"Arial");
  CFont* oldFont = dc.SelectObject(&font);
  dc.SetTextColor(kWhite);
  dc.SetTextAlign(TA_LEFT | TA_BASELINE);
  dc.TextOut(60, 40, CString(L"HI"));
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldFont);

  const kvgi::Image image = kvmfc::drawingImage(canvas.bitmap);
  ASSERT_EQ(image.width, 120);
  EXPECT_EQ(image.at(30, 30), kBluePixel);  // inside the disc
  EXPECT_EQ(image.at(5, 5), 0u);            // the black background
  int redPixels = 0;
  for (int x = 8; x < 13; ++x) redPixels += image.at(x, 30) == kRedPixel;
  EXPECT_GT(redPixels, 0);  // the outline at the left of the disc
  // The dashed line has dashes and gaps.
  int lit = 0, dark = 0;
  // x runs over 54 pixels, so 6 on and 6 off give about 27 of each; a bound of 10 leaves room for
  // line caps and rounding.
  for (int x = 62; x < 116; ++x) (image.at(x, 70) ? lit : dark)++;
  EXPECT_GT(lit, 10);
  EXPECT_GT(dark, 10);
  // Text stands above its baseline, not below.
  int above = 0, below = 0;
  for (int y = 20; y < 40; ++y)
    for (int x = 60; x < 100; ++x) above += image.at(x, y) != 0;
  // Capitals have no descenders. Rows 40 to 45 go uncounted, which leaves slack at the baseline,
  // and the range ends short of the dashed line at 70.
  for (int y = 46; y < 60; ++y)
    for (int x = 60; x < 100; ++x) below += image.at(x, y) != 0;
  EXPECT_GT(above, 20);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(kvmfc::drawingPngBytes(canvas.bitmap).substr(1, 3), "PNG");
  EXPECT_TRUE(kvmfc::drawingPngBytes(nullptr).empty());
}

}  // namespace
