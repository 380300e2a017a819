#pragma once
// The cleat angle of connection type 0, its bolt length and its gauge.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "lisp/AdsLisp.h"

// One cleat angle at the point in the view, rolled when connection item 14 is 1, else
// cold-formed; added on the user's layer of the logical name with its axis hidden, as a view
// object. Thickness and legs come back; id stays null when the drawing refuses it.
ZAVU18_API void MakeCleatAngle(AcGePoint3d point, KvObject::KvVistas view, resbuf* endList,
                               resbuf* beamData, AcDbObjectId& id, double& thickness, double length,
                               const wchar_t* layer, double& leg1, double& leg2);
// The gauge of a rolled leg from beam data items 3 and 5 (either a list or a point), the last
// tabled leg whose whole part is the leg's; false when the leg has no gauge.
ZAVU18_API bool LerGabaritoCantoneira(resbuf* beamData, double leg, double& gauge);
// Bolt length through the three thickness terms and the diameter, rounded up past 10 mm.
ZAVU18_API double CleatBoltLength(double t1, double t2, double diameter, double t3);
