#pragma once
// Joining bars that continue one another into one bar: two line bars given by entity name
// ("joininrezuvid"), or, repeatedly, every pair of equal members of a selection that touch end
// to end ("c:UniBarras").
#include "KvGBarraApp18/KvGBarra.h"
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeTol.h"

// AutoLISP (joininrezuvid e1 e2): RTNORM in every case, refusals reported in the transcript.
int JoinInRezuvid(resbuf* args);
// The command: RTNORM, RTERROR for fewer than two members, or the selection's status.
int UniBarras(resbuf* args);

// The pair of end points, one of each line, farthest apart (the first from line 1).
ZOVOZAD18_API void GetFarthestEndPoints(ads_name linha1, ads_name linha2, AcGePoint3d& p1,
                                        AcGePoint3d& p2);
// Both bar records of the same kind with exactly equal D0 to D3; the first record is left in
// BarraCorrente.
ZOVOZAD18_API bool BarrasIguais(ads_name barra1, ads_name barra2);
// The two lines parallel, and the second not reaching across the start of the first.
ZOVOZAD18_API bool LinhasColineares(ads_name linha1, ads_name linha2);

// 0 when the two members may be joined, 2 when not, or the status of a failed open.
ZOVOZAD18_API int PodemSerUnidas(AcDbObjectId id1, AcDbObjectId id2, const CmpGBarraArgs& cfg);
// Joins two members that touch end to end: 0 with the joined member's id, 2 when they cannot
// be joined, or the status of the step that failed, the two members then left as they were.
// Replacing, the joined member keeps one member's identity, and the other, whose holes and
// far-end cuts it took, is erased; otherwise the joined member is a new one and both stay.
ZOVOZAD18_API int UneBarras(AcDbObjectId id1, AcDbObjectId id2, AcDbObjectId& novo,
                            const CmpGBarraArgs& cfg, int substitui, const AcGeTol& tol);
