#pragma once
// Editing bars already drawn: two member bars closed against each other along a mitre at their
// node, members moved sideways so that a face lies on their former axis, and the check of a
// bar drawn as lines. The commands always answer RTNORM; their failures are told to the user.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

// "c:fechabarra": the user picks the two bars, on the parts to keep.
ZOVOZAD18_API int FechaBarra(resbuf* args);
// Cuts the ends of both members along the diagonal of their crossing that runs nearest the
// picked sides, each one held back by "FolgaEntreBarras". A pick beyond the end of a member's
// face is taken at the nearer end of that face (p2 is given back so). Nothing is cut unless
// both members can be opened for the cut. RTNORM (also when the faces do not cross), or 0 when
// the diagonals do not meet.
ZOVOZAD18_API int FechaBarraFromId(AcDbObjectId m1, AcDbObjectId m2, AcGePoint3d p1,
                                   AcGePoint3d& p2);
// "c:facear": the selected members moved toward a side point until their far face lies on the
// line their axis had.
ZOVOZAD18_API int Facear(resbuf* args);
// "c:checkbar": tells which lines of a bar drawn as lines the selection missed, and whether the
// bar has a sound number of closing lines (one or two).
ZOVOZAD18_API int CheckBar(resbuf* args);
