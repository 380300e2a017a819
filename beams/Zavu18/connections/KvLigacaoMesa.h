#pragma once
// Connection type 2: the beam end bolted to its support through the bottom flange. The holes
// go through the beam body; the second view gets the pattern's dimensions, axes and callout.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3dArray.h"
#include "lisp/AdsLisp.h"

// End A. A box kind or a row layout other than 0 to 2 drills nothing (the description check
// refuses both).
ZAVU18_API void DrawFlangeBoltingStart(resbuf* endList, resbuf* beamData, KvObject* beam,
                                       resbuf* profile, AcDbObjectId view2, int flags,
                                       AcGePoint3dArray& bolts);
// End B, measured from the far end; annotate 0 drills and counts without annotating.
ZAVU18_API void DrawFlangeBoltingEnd(resbuf* endList, resbuf* beamData, KvObject* beam,
                                     resbuf* profile, AcDbObjectId view2, int flags,
                                     AcGePoint3dArray& bolts, int annotate);
// The length of the bolts through a flange of thickness tfl: 10 more than the sum rounded down
// to a multiple of 10.
ZAVU18_API double FlangeBoltLength(double tfl, double diameter);
