#pragma once
// Holes, axes and dimensions of the beams that the detailed beam carries.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "lisp/AdsLisp.h"

ZAVU18_API void DrawSupportedBeams(resbuf* endList, KvObject* beam, resbuf* beamData,
                                   resbuf* profile);
