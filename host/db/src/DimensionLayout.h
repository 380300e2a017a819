#pragma once
// The layout of a dimension: from its points and the values it is drawn with (its style's with
// its overrides) to the entities of its block, placed as the platform places them (extension
// line offsets and overshoots, arrowheads or ticks, the text's place by DIMTAD and DIMJUST, the
// fit rules when text and arrowheads do not both fit between the extension lines, and the text
// position a user gave, by DIMTMOVE).
#include <memory>
#include <vector>

#include "core/AcString.h"
#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbDimStyleTableRecord;

namespace kvdb {

// A dimension's own data, as its kind gives it.
struct DimensionGeometry {
  enum class Kind { kLinear, kOrdinate };
  Kind kind = Kind::kLinear;
  AcGeVector3d normal{0, 0, 1};
  AcString text;  // as shown; empty: no text
  bool userTextPosition = false;
  AcGePoint3d textPosition;   // the text's middle, where the user put it
  double textRotation = 0.0;  // the user's; 0: the layout's own
  // Linear (rotated, aligned): the extension line origins, a point of the dimension line, the
  // direction measured along, and the extension lines' angle from it (0: square to it).
  AcGePoint3d xLine1, xLine2, dimLine;
  AcGeVector3d direction{1, 0, 0};
  double oblique = 0.0;
  // Ordinate: the feature, the leader's end and the axis measured along.
  AcGePoint3d feature, leaderEnd;
  bool xAxis = true;
};

// The entities in block order (lines, arrowheads, leader, the MText last) and where the text
// and the dimension line came to lie.
struct DimensionLayout {
  std::vector<std::unique_ptr<AcDbEntity>> parts;
  bool hasText = false;
  AcGePoint3d textPosition;  // the text's middle
  AcGePoint3d dimLinePoint;  // linear: where the dimension line meets the second extension line
  bool lineMoved = false;    // linear: the line came to a text the user placed (DIMTMOVE 0)
};

void layOutDimension(const DimensionGeometry& geometry, const AcDbDimStyleTableRecord& values,
                     DimensionLayout& layout);

}  // namespace kvdb
