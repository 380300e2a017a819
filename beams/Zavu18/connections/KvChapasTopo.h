#pragma once
// The sizes of the flush and extended end plates and their bolt length.
#include "Zavu18/ZavuExport.h"
#include "lisp/AdsLisp.h"

struct KvChapaTopo {
  double t = 0;   // thickness
  double L = 0;   // across the flanges
  double W = 0;   // along the beam's height
  double a = 0;   // flange thickness, extended plate
  double z1 = 0;  // the two holes of a row, from the plate's edge
  double z2 = 0;
};

// false for a kind outside 1 to 9, and for the extended plate on the channels and boxes, which
// have no sizes.
ZAVU18_API bool EndPlateSizes(resbuf* endList, resbuf* beamData, resbuf* profile, bool extended,
                              KvChapaTopo& sizes);
// Through the supporting web s, 5, the diameter and the plate, rounded up past 10 mm.
ZAVU18_API double EndPlateBoltLength(double s, double d, double t);
