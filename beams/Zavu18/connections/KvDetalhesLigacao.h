/*
 * Declares the drawers that put the pieces of one end connection on the sheet, grouped by
 * connection type, all fed by the same text lists: the end sub-list E, the beam data G and the
 * profile F. For the cleat angles, the elevation drawer of an end has to run first, because it
 * creates the angle whose id the plan, section and detail drawers take to link their own views to
 * it. Those elevation drawers also read corner points straight from the beam, so it must already
 * be open, and they add their bolts to the array the caller passes from end to end. End B is
 * separate because it is placed from the beam's far end and its annotations can be shifted or left
 * out.
 */
#pragma once
// The detail drawers of the connection types with a piece: cleat angles (0), flush and
// extended end plates (1, 5), splice plates with a fin plate (3) and a fin plate bolted to the
// web (4). Ids come back through the reference arguments, null when nothing was drawn.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"
#include "ge/AcGeVector3d.h"
#include "lisp/AdsLisp.h"

// Type 0.
ZAVU18_API void DrawCleatAnglesEndA(resbuf* E, double g1, resbuf* G, KvObject* beam, resbuf* F,
                                    AcDbObjectId& a, int flags, AcGePoint3dArray& bolts);
// The offset moves only the weld symbol, leader, note and mark, never the angle itself. With own
// other than 1 those annotations and the list row are left out, yet the bolts are still merged
// when flags is odd.
ZAVU18_API void DrawCleatAnglesEndB(resbuf* E, double g2, resbuf* G, KvObject* beam, resbuf* F,
                                    AcDbObjectId& b, AcGeVector3d offset, int flags,
                                    AcGePoint3dArray& bolts, int own);
// P is the centre the angles are set out from, and section is the drawn entity whose corners are
// read; if that entity cannot be opened nothing is drawn. The row dimensions are added just for
// dimension equal to 1.
ZAVU18_API void DrawCleatAnglesSection(AcGePoint3d P, KvObject* beam, resbuf* F, resbuf* E,
                                       resbuf* G, double g, AcDbObjectId angle,
                                       AcDbObjectId section, int dimension);
// Needs no profile, since it uses just the row count, gauge and hole diameter, which come from E
// and G.
ZAVU18_API void DrawCleatAngleDetail(AcGePoint3d P, AcDbObjectId angle, resbuf* E, resbuf* G,
                                     double g);
ZAVU18_API void DrawCleatAnglesPlanEndA(AcDbObjectId angle, AcDbObjectId view2, resbuf* E,
                                        resbuf* G, double g1, resbuf* F);
// p1 is the angle below the beam's axis and p2 the one above. A channel has a single angle: p2
// always receives it, p1 only when the profile rotation is not 180. The offset shifts the
// dimensions alone, and own equal to 1 draws them.
ZAVU18_API void DrawCleatAnglesPlanEndB(AcDbObjectId angle, AcDbObjectId view2, resbuf* E,
                                        resbuf* G, double g2, resbuf* F, AcDbObjectId& p1,
                                        AcDbObjectId& p2, AcGeVector3d offset, int own);
// Types 1 and 5.
ZAVU18_API void DrawEndPlateA(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, AcDbObjectId& a,
                              int flags, AcGePoint3dArray& bolts);
ZAVU18_API void DrawEndPlateB(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, AcDbObjectId& b,
                              int flags, AcGePoint3dArray& bolts, int own);
ZAVU18_API void DrawExtendedEndPlateA(resbuf* E, resbuf* G, KvObject* beam, resbuf* F,
                                      AcDbObjectId& a, int flags, AcGePoint3dArray& bolts);
ZAVU18_API void DrawExtendedEndPlateB(resbuf* E, resbuf* G, KvObject* beam, resbuf* F,
                                      AcDbObjectId& b, int flags, AcGePoint3dArray& bolts, int own);
ZAVU18_API void DrawEndPlateFaceView(AcGePoint3d P, KvObject* beam, resbuf* F, resbuf* E, resbuf* G,
                                     AcDbObjectId plate, AcDbObjectId section, int dimension);
ZAVU18_API void DrawEndPlateFabrication(AcGePoint3d Q, AcDbObjectId plate, resbuf* E, resbuf* G,
                                        resbuf* F);
ZAVU18_API void DrawEndPlateBottomViewA(AcDbObjectId plate, AcDbObjectId view2, resbuf* E,
                                        resbuf* F, AcDbObjectId& out, resbuf* G);
ZAVU18_API void DrawEndPlateBottomViewB(AcDbObjectId plate, AcDbObjectId view2, resbuf* E,
                                        resbuf* F, AcDbObjectId& out, AcGeVector3d offset,
                                        resbuf* G, int dimension);
// Type 3.
ZAVU18_API void DrawSplicePlateEndA(resbuf* E, KvObject* beam, resbuf* G, resbuf* F, double& y,
                                    AcDbObjectId& plate, double& a, int flags,
                                    AcGePoint3dArray& bolts);
ZAVU18_API void DrawSplicePlateEndB(resbuf* E, KvObject* beam, resbuf* G, resbuf* F, double& y,
                                    AcDbObjectId& plate, double& a, AcGeVector3d D, int flags,
                                    AcGePoint3dArray& bolts);
ZAVU18_API void DrawSplicePlatesPlanEndA(AcDbObjectId plate, AcDbObjectId view2, resbuf* G,
                                         double a, resbuf* F);
ZAVU18_API void DrawSplicePlatesPlanEndB(AcDbObjectId plate, AcDbObjectId view2, resbuf* G,
                                         double a, AcDbObjectIdArray& ids, resbuf* F);
// Types 3 and 4: the fin plate beside the supporting member, and the fabrication details.
ZAVU18_API void DrawFinPlateEndA(AcGePoint3d Q, resbuf* E, resbuf* G, double y,
                                 AcDbObjectId support, AcDbObjectId& fin, resbuf* F, int flags,
                                 int dimension);
ZAVU18_API void DrawFinPlateEndB(AcGePoint3d Q, resbuf* E, resbuf* G, double y,
                                 AcDbObjectId support, AcDbObjectId& fin, int flags, int dimension);
ZAVU18_API void DrawFinPlateDetail(AcGePoint3d P, resbuf* E, resbuf* G, AcDbObjectId fin);
ZAVU18_API void DrawSplicePlateDetail(AcGePoint3d P, resbuf* E, resbuf* G, AcDbObjectId plate);
// Type 4.
ZAVU18_API void DrawBeamWebBoltsEndA(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, double e,
                                     double halfE, double& y, AcDbObjectId view2, int flags,
                                     AcGePoint3dArray& bolts);
ZAVU18_API void DrawBeamWebBoltsEndB(resbuf* E, resbuf* G, KvObject* beam, resbuf* F, double e,
                                     double halfE, double& y, AcDbObjectId view2, int flags,
                                     AcGePoint3dArray& bolts, int annotate);
