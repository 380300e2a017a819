#pragma once
// The drawing the pick, scene and selection tests share: vector i under marker i + 1, a polyline
// (0,0)-(10,0)-(10,5), a three-point sector arc from (20,0) through (25,5) to (30,0), a filled
// square (40..44, 0..4) in colour 5 and a text "A1" at (50,0).
#include "gi/AcGi.h"

namespace kvtest {

void drawMarked(AcGiWorldDraw* wd);

}  // namespace kvtest
