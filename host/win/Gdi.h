#pragma once
// GDI, headless: device contexts over bitmaps held in memory, pens, solid brushes, pixels,
// lines, polygons, fills and block copies. A window's device context draws on the window's
// own surface, sized to its client area, which tests read back (or picture) as the user would
// have seen it. Painting happens when UpdateWindow finds the window invalidated.
//
// Besides its pixels, every bitmap keeps the calls drawn on it, each with the context's state
// (pen, brush, font, text colour and alignment, clip), in device coordinates: curves and text
// exist only there (their pixels are not drawn), and a picture of a bitmap is made from them.
// A copy (BitBlt) carries the calls along; a fill or copy over the whole bitmap starts afresh.
#include <string>
#include <vector>

#include "win/Windows.h"

KVWIN_DECLARE_HANDLE(HPEN);
KVWIN_DECLARE_HANDLE(HRGN);

constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
              PS_USERSTYLE = 7, PS_STYLE_MASK = 0xF, PS_COSMETIC = 0, PS_GEOMETRIC = 0x10000,
              PS_ENDCAP_FLAT = 0x200, PS_JOIN_MITER = 0x2000;
constexpr UINT BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = BS_NULL;
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

constexpr LONG FW_NORMAL = 400, FW_BOLD = 700;
constexpr int LF_FACESIZE = 32;
constexpr BYTE OUT_DEVICE_PRECIS = 5, CLIP_DEFAULT_PRECIS = 0, DEFAULT_QUALITY = 0,
               DEFAULT_CHARSET = 1, ANSI_CHARSET = 0;
struct LOGFONTW {
  LONG lfHeight;  // pixels: > 0 the cell height, < 0 the character height
  LONG lfWidth;
  LONG lfEscapement;  // tenths of a degree, counter-clockwise
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTW;
using LPLOGFONTW = LOGFONTW*;
using LPLOGFONT = LOGFONTW*;

constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr UINT TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8,
               TA_BASELINE = 24, TA_UPDATECP = 1;
constexpr UINT DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_BOTTOM = 8,
               DT_SINGLELINE = 0x20, DT_NOCLIP = 0x100, DT_CALCRECT = 0x400;
constexpr int MM_TEXT = 1, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;
constexpr int HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90;
constexpr int NULLREGION = 1, SIMPLEREGION = 2, RGN_ERROR = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

// The window's context draws on its surface; released with ReleaseDC.
KVWIN_API HDC GetDC(HWND wnd);
KVWIN_API int ReleaseDC(HWND wnd, HDC dc);
// The window's context for WM_PAINT, with the invalid rectangle; the window is valid after.
KVWIN_API HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps);
KVWIN_API BOOL EndPaint(HWND wnd, const PAINTSTRUCT* ps);
// A memory context holding a 1 x 1 bitmap until another is selected.
KVWIN_API HDC CreateCompatibleDC(HDC dc);
KVWIN_API BOOL DeleteDC(HDC dc);
// Null when a size is not positive.
KVWIN_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
KVWIN_API HPEN CreatePen(int style, int width, COLORREF color);
KVWIN_API HBRUSH CreateSolidBrush(COLORREF color);
// The object of the same kind selected before, or null when the object is no pen, brush or
// bitmap (a bitmap can be selected into a memory context only).
KVWIN_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

KVWIN_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the bitmap.
KVWIN_API COLORREF GetPixel(HDC dc, int x, int y);
KVWIN_API BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// A line with the current pen from the current position, its last pixel left out.
KVWIN_API BOOL LineTo(HDC dc, int x, int y);
// Filled with the current brush (alternate rule), outlined with the current pen.
KVWIN_API BOOL Polygon(HDC dc, const POINT* points, int count);
KVWIN_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
KVWIN_API BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
                      DWORD rop);

// Pens with a style of their own (PS_USERSTYLE: dash and gap lengths in logical units).
KVWIN_API HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD count,
                            const DWORD* styles);
KVWIN_API HFONT CreateFontIndirectW(const LOGFONTW* font);
KVWIN_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
KVWIN_API HRGN CreateRectRgnIndirect(const RECT* rect);
// The region (device units) limits what is drawn after; null removes the limit.
KVWIN_API int SelectClipRgn(HDC dc, HRGN region);
KVWIN_API int SetBkMode(HDC dc, int mode);
KVWIN_API COLORREF SetTextColor(HDC dc, COLORREF color);
KVWIN_API UINT SetTextAlign(HDC dc, UINT align);
KVWIN_API UINT GetTextAlign(HDC dc);

// Outlined with the current pen and filled with the current brush (Ellipse, Pie, Chord).
// Arcs run counter-clockwise from the radial through the start point to that through the end.
KVWIN_API BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
KVWIN_API BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart,
                   int xEnd, int yEnd);
KVWIN_API BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart,
                   int xEnd, int yEnd);
KVWIN_API BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart,
                     int xEnd, int yEnd);
// A line from the current position to the arc's start, then the arc (degrees,
// counter-clockwise); the current position ends at the arc's end.
KVWIN_API BOOL AngleArc(HDC dc, int x, int y, DWORD radius, float startAngle, float sweepAngle);
KVWIN_API BOOL Polyline(HDC dc, const POINT* points, int count);
// count -1: up to the terminating zero.
KVWIN_API BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
KVWIN_API int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);

// Logical to device units: MM_TEXT is one to one; MM_ISOTROPIC and MM_ANISOTROPIC scale by
// viewport extent / window extent (isotropic keeps one scale on both axes).
KVWIN_API int SetMapMode(HDC dc, int mode);
KVWIN_API int GetMapMode(HDC dc);
KVWIN_API BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous);
KVWIN_API BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* previous);
KVWIN_API BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
KVWIN_API BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
KVWIN_API BOOL LPtoDP(HDC dc, POINT* points, int count);
KVWIN_API BOOL DPtoLP(HDC dc, POINT* points, int count);
// 96 pixels an inch; the size of the bitmap drawn on.
KVWIN_API int GetDeviceCaps(HDC dc, int index);
KVWIN_API int MulDiv(int number, int numerator, int denominator);

#define CreateFontIndirect CreateFontIndirectW
#define TextOut TextOutW
#define DrawText DrawTextW

namespace kvwin {

// One drawing call as it was made, in device units.
struct GdiPen {
  int style = PS_SOLID;  // PS_SOLID, PS_DASH ... PS_NULL, PS_USERSTYLE
  int width = 0;         // device units; 0: one pixel
  COLORREF color = 0;
  bool geometric = false;
  std::vector<DWORD> dashes;  // PS_USERSTYLE: dash, gap, dash ... in logical units
};
struct GdiCall {
  // "LineTo", "Polyline", "Polygon", "Ellipse", "Arc", "Pie", "Chord", "AngleArc", "TextOut",
  // "DrawText", "FillRect", "SetPixel".
  std::wstring op;
  // LineTo: from, to. Polyline, Polygon: the points. Ellipse: the box's corners. Arc, Pie,
  // Chord: the box's corners, start and end. AngleArc: the current position, the centre.
  // TextOut: the point. DrawText, FillRect: the rectangle's corners. SetPixel: the pixel.
  std::vector<POINT> points;
  int radius = 0;                             // AngleArc, device units
  double startAngle = 0.0, sweepAngle = 0.0;  // AngleArc, degrees
  std::wstring text;                          // TextOut, DrawText
  UINT format = 0;                            // DrawText
  GdiPen pen;
  COLORREF brush = 0;  // the brush's colour (FillRect: the fill; SetPixel: the pixel's)
  bool hollowBrush = false;
  LOGFONTW font{};
  COLORREF textColor = 0;
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  double scaleX = 1.0, scaleY = 1.0;  // device units a logical unit (dash lengths)
  bool clipped = false;
  RECT clip{};
};
// The calls drawn on a bitmap (or window surface), oldest first.
KVWIN_API std::vector<GdiCall> bitmapCalls(HBITMAP bitmap);

// The pixels of a bitmap, row by row from the top; false when it is none.
KVWIN_API bool bitmapPixels(HBITMAP bitmap, int& width, int& height, std::vector<COLORREF>& pixels);
// What was drawn on a bitmap, one line a call ("Polygon 10", "LineTo 3,4" ...), for tests.
KVWIN_API std::vector<std::wstring> bitmapDrawing(HBITMAP bitmap);
// The surface a window's contexts draw on; null before the window was first drawn on.
KVWIN_API HBITMAP windowSurface(HWND wnd);
// Marks the window for painting (the whole client area when rect is null).
KVWIN_API void invalidateWindow(HWND wnd, const RECT* rect);
// Sends WM_PAINT when the window is marked; true when it was.
KVWIN_API bool paintWindow(HWND wnd);
// Drops what a window being destroyed had drawn and pending.
void forgetWindowSurface(HWND wnd);
// The BITMAP of a bitmap made here, as GetObject answers it; 0 when it is none.
int gdiBitmapObject(HGDIOBJ object, int size, void* buffer);
// The LOGFONTW of a font made here, as GetObject answers it; 0 when it is none.
int gdiFontObject(HGDIOBJ object, int size, void* buffer);
// Deletes a pen, brush or bitmap made here: 1, or 0 while it is selected into a context;
// -1 when it was not made here.
int deleteGdiObject(HGDIOBJ object);

}  // namespace kvwin
