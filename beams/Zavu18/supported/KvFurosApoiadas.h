#pragma once
// The holes of one supported beam's connection in the web of the detailed beam, with their
// axes, dimensions and callout, and the dimensions of the supported beams' positions.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "lisp/AdsLisp.h"

// a: the supported beam's axis along the beam (drawing x = start x + a); b: the drawing y of
// its top. A bolt diameter without a gauge drills nothing (the description check refuses it).
ZAVU18_API void DrillClipAngleHoles(resbuf* record, resbuf* beamData, double a, double b,
                                    resbuf* profile, KvObject* beam);
// Two columns at a quarter of the supported beam's flange; fewer than two bolts drill nothing.
ZAVU18_API void DrillEndPlateHoles(resbuf* record, resbuf* beamData, double a, double b,
                                   resbuf* profile, KvObject* beam);
// One aligned dimension from x1 to x2 along the beam's bottom edge, its line 350 below it.
ZAVU18_API void DimensionBeamPosition(double x1, double x2, KvObject* beam);
