#pragma once
// Shear connectors on the top flange and diaphragm plates between the flanges.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "db/AcDbObjectId.h"
#include "lisp/AdsLisp.h"

ZAVU18_API void DrawShearConnectors(resbuf* profile, resbuf* beamData, KvObject* beam,
                                    AcDbObjectId section, int flags);
ZAVU18_API void DrawDiaphragms(resbuf* profile, resbuf* beamData, KvObject* beam, int flags);
