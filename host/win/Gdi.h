#pragma once
// GDI, headless: device contexts over bitmaps held in memory, pens, solid brushes, pixels,
// lines, polygons, fills and block copies. A window's device context draws on the window's
// own surface, sized to its client area, which tests read back (or picture) as the user would
// have seen it. Painting happens when UpdateWindow finds the window invalidated.
#include <string>
#include <vector>

#include "win/Windows.h"

KVWIN_DECLARE_HANDLE(HPEN);

constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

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

namespace kvwin {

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
// Deletes a pen, brush or bitmap made here: 1, or 0 while it is selected into a context;
// -1 when it was not made here.
int deleteGdiObject(HGDIOBJ object);

}  // namespace kvwin
