#pragma once
// What a PNG picture shows, for tests that check a picture instead of only its existence: the
// box of the pixels that differ from the background (the top-left pixel's colour).
#include <string>

namespace kvtest {

struct InkBox {
  bool read = false;  // the file is a PNG that could be read
  int width = 0, height = 0;
  bool any = false;                              // some pixel differs from the background
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive, pixels
};

InkBox inkBox(const std::string& pngPath);

// The drawing fills the picture as a fit to its extents does: ink on every side within the
// margin of a fit (5 %, with some slack), and along the longer way across most of it.
bool fillsPicture(const InkBox& box);

}  // namespace kvtest
