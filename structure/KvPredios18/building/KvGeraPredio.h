#pragma once
// The building generator's command and the solid of one bar.
#include "db/AcDb3dSolid.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// The solid of a bar (start s, direction d, reference vector r) extruded from its section and
// moved by offset; null when the code or the section gives none. The caller owns it.
AcDb3dSolid* kvSolidoDaBarra(const AcGePoint3d& s, const AcGeVector3d& d, const AcGeVector3d& r,
                             const wchar_t* misc, int code, const AcGeVector3d& offset);
// The command gen3dpredio.
void kvGen3dPredio();
