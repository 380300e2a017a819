#pragma once
// What the bitmaps and icons loaded from a module's resources hold, pixel by pixel, for the
// pictures of the dialogs that show them.
#include <vector>

#include "win/Windows.h"

namespace kvwin {
// The pixels of a bitmap or icon loaded from a module's resources, row by row from the top:
// uncompressed pictures of 1, 4, 8, 24 or 32 bits a pixel; an icon's transparent pixels are
// CLR_INVALID. False for any other handle or picture.
KVWIN_API bool picturePixels(HGDIOBJ picture, int& width, int& height,
                             std::vector<COLORREF>& pixels);
}  // namespace kvwin
