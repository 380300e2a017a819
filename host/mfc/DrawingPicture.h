#pragma once
// The picture of the calls drawn on a bitmap or window surface (win/Gdi.h), drawn again
// through the host's pictures: curves, dashed pens and text as well as lines and fills, on
// black, one pixel a device unit.
#include <string>

#include "gi/GiPicture.h"
#include "mfc/afxwin.h"

namespace kvmfc {

// Empty when it is no bitmap.
KVMFC_API kvgi::Image drawingImage(HBITMAP bitmap);
KVMFC_API std::string drawingPngBytes(HBITMAP bitmap);
// Of the window's surface; empty before the window was drawn on.
KVMFC_API std::string windowDrawingPngBytes(HWND wnd);

}  // namespace kvmfc
