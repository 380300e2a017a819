#pragma once
// What a scan tells of records at their group 0, checked against the groups themselves.
#include <cstddef>
#include <cstdint>

#include "src/DxfTags.h"

namespace kvdxf {

// Whether every span a scan gives is its record's: the groups up to the next group 0, in the
// same piece and with no comment among them, and the angles (codes 50 to 58) among them.
inline bool spansAreTheirRecords(const GroupScan& scan) {
  for (const auto& piece : scan.pieces)
    for (size_t i = 0; i < piece.size(); ++i) {
      if ((piece[i].word & 0x7FF) != 0 || piece[i].number == kNotRead) continue;
      std::uint32_t groups = 0, angles = 0;
      size_t k = i + 1;
      for (; k < piece.size() && (piece[k].word & 0x7FF) != 0; ++k, ++groups) {
        const unsigned code = piece[k].word & 0x7FF;
        if (code == 999) return false;
        angles += code >= 50 && code <= 58;
      }
      if (k == piece.size() || piece[i].number != recordSpan(groups, angles)) return false;
    }
  return true;
}

}  // namespace kvdxf
