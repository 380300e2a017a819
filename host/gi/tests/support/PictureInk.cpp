/*
 * Measures where a PNG has ink and judges whether that ink fills the picture. inkBox compares each
 * pixel with the top-left one and grows a box around those that differ; fillsPicture works on that
 * box alone. The measure therefore needs a plain background that reaches the top-left corner.
 */
#include "gi/tests/support/PictureInk.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>

namespace kvtest {

InkBox inkBox(const std::string& pngPath) {
  InkBox box;
  cairo_surface_t* s = cairo_image_surface_create_from_png(pngPath.c_str());
  // On failure cairo returns an error surface, not null, and it is destroyed like any other.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return box;
  }
  cairo_surface_flush(s);
  box.read = true;
  box.width = cairo_image_surface_get_width(s);
  box.height = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const cairo_format_t format = cairo_image_surface_get_format(s);
  if (data && box.width > 0 && box.height > 0 &&
      (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)) {
    // The top byte of an RGB24 pixel is undefined and must not count as a difference.
    const std::uint32_t mask = format == CAIRO_FORMAT_RGB24 ? 0x00ffffffu : 0xffffffffu;
    const std::uint32_t background = *reinterpret_cast<const std::uint32_t*>(data) & mask;
    // Starts beyond the far edge so that the first ink pixel wins; without ink it stays there, so
    // check any first.
    box.left = box.width;
    box.top = box.height;
    for (int y = 0; y < box.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; x < box.width; ++x) {
        if ((row[x] & mask) == background) continue;
        box.any = true;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    }
  }
  cairo_surface_destroy(s);
  return box;
}

bool fillsPicture(const InkBox& box) {
  if (!box.read || !box.any) return false;
  // A fit leaves 5 % on each side; anti-aliasing and line widths reach a little further.
  const double slack = 0.03;
  const bool inside = box.left >= slack * box.width && box.top >= slack * box.height &&
                      box.right <= (1 - slack) * box.width &&
                      box.bottom <= (1 - slack) * box.height;
  // The box is inclusive, hence the + 1.
  const double across = std::max(static_cast<double>(box.right - box.left + 1) / box.width,
                                 static_cast<double>(box.bottom - box.top + 1) / box.height);
  return inside && across >= 0.8;
}

}  // namespace kvtest
