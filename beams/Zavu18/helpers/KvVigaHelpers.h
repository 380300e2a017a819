#pragma once
// What the beam sheet's driver and its detail drawers share: text offsets from the dimension
// style, the copes of the two ends and their cutting, the plate factory and the bolt summary.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3dArray.h"
#include "lisp/AdsLisp.h"

// DIMGAP (DIMASZ) of the style times its adjusted DIMSCALE; a null style: the working
// database's variables. 0 when the style cannot be opened.
ZAVU18_API double GetDimGapScaled(const AcDbObjectId* style);
ZAVU18_API double GetDimArrowScaled(const AcDbObjectId* style);

// Length of a cope at the end described by the sub-list: the supporting member's flange
// overhang (Bs - tws) / 2 plus 2h.
ZAVU18_API double CopeLength(resbuf* endList, double h);

// Depth and length of the copes at end A (the start) and end B; 0 is no cope.
ZAVU18_API void ComputeCopes(resbuf* profile, double e, double h, double& topA, double& bottomA,
                             double& lengthA, double& topB, double& bottomB, double& lengthB,
                             resbuf* beamData);
// Cuts each non-zero cope out of the beam body, which the caller holds open for write.
ZAVU18_API void CutBeamCopes(KvObject* body, resbuf* profile, double e, double h,
                             const AcGePoint3d& TL, const AcGePoint3d& BL, const AcGePoint3d& TR,
                             const AcGePoint3d& BR, resbuf* beamData);

// A plate added to the drawing on the user's layer of the logical name, axis hidden, as a
// view object; a plate the drawing refuses is deleted and id stays null.
ZAVU18_API void MakePlate(AcGePoint3d point, double espessura, double comprimento, double largura,
                          KvObject::KvVistas view, AcDbObjectId& id, const wchar_t* layer,
                          double viewAngle);

// Adds the entity to the drawing and closes it: its id, or null when the drawing refuses it
// (the entity is then deleted).
ZAVU18_API AcDbObjectId AcrescentaEFecha(AcDbEntity* entity);
// Puts the entity (and its sub-entities) on the user's layer of the logical layer name.
ZAVU18_API void CamadaUsuario(AcDbEntity* entity, const wchar_t* logical);

// Adds one (count, diameter, length) entry to the summary: counts of an entry of the same
// diameter and length (compared exactly) grow, else the entry is appended.
ZAVU18_API void MergeBoltRow(AcGePoint3dArray& summary, const AcGePoint3d& entry);
