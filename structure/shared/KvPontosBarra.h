#pragma once
// The end points of a bar, for the truss commands and the column import.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

// The axis ends of a member, a 3D bar or a LINE: 1, else 0 (another entity, or one that cannot
// be opened).
int GetPontosBarra(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end);
