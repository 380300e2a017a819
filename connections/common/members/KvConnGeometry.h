#pragma once
// The geometric queries a connection makes on the column and the beam it joins, and the
// clone, copy, trim and layer steps of its detail. Every helper opens the member by id, reads
// or changes it and closes it before it returns; none keeps state. An id that does not open
// as a member gives the helper's failure value (0, the origin or a failure status).
#include "KvObjects18/object/KvObject.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// Face codes of a member's sides, as its views are numbered.
enum KvConnFace { kFaceSuperior = 1, kFaceInferior = 2, kFaceEsquerda = 3, kFaceDireita = 4 };

// The face-limit points of a member turned by its view angle a, put in the order the
// connection reads them (P1-P3 and P2-P4 the two face lines along the member). a is brought
// below 2pi first; a negative angle is taken as it is.
void ReorderFacePoints(double a, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                       AcGePoint3d& p4);

// Mode 0: the direction angle from +X in [0, 2pi); mode 1: the same modulo pi, in [0, pi];
// mode 2: the unsigned angle to +X.
double GetVectorAngle(AcGeVector3d v, int mode);
double GetAxisAngle(AcDbObjectId member, int mode);
double GetAxisLength(AcDbObjectId member);
// The member's height when it is seen from a side (real view 3 or 4), else its width.
double GetSectionSizeInView(AcDbObjectId member);
AcGePoint3d GetBarStartPoint(AcDbObjectId member);
AcGePoint3d GetBarEndPoint(AcDbObjectId member);

// The point at height R.y of the line parallel to the axis P-Q whose distance from it is R's
// horizontal distance from the axis' lower end; the origin when the lines do not meet.
AcGePoint3d IntersectHorizontalWithAxis(AcGePoint3d p, AcGePoint3d q, AcGePoint3d r);

// The face a code names once the section is turned by a quarter, half or three-quarter
// turn; any other angle, and any code outside 1 to 4, leave the code as it is.
int RotateFaceCode(double sectionAngle, int face);

// 2 when each face line of the beam crosses a face line of the column, 1 when only one of
// them does, 0 when none does.
int BeamMeetsColumnFaces(AcDbObjectId column, AcDbObjectId beam);

int IsMemberProjeto(AcDbObjectId member);
// Puts the member back into its full representation; 1, or 0 when it cannot be opened.
int ClearMemberProjeto(AcDbObjectId member);

// The point of the column outline at which the beam's bar axis, extended, enters the column;
// farEnd set takes it from the other side. 1 found; 0 with result untouched otherwise.
int FindColumnFacePoint(AcDbObjectId column, AcDbObjectId beam, AcGePoint3d& result, int farEnd);

// Cuts the member by a slanted line at distance d from its axis start and takes away the
// part towards the start (startSide set) or towards the end. 1 when cut; 0, unchanged, for a
// plate, a member not longer than d or an id that is no member.
int CutMemberEnd(AcDbObjectId member, double d, int startSide);

// Puts the entity on the user's layer of a logical layer name.
void SetMemberLayer(AcDbObjectId entity, const ACHAR* logicalLayer);

// 1 when the midpoint of q's bar axis lies to the right of (or on) p's axis directed
// upwards, else 0.
int GetSideOfAxis(AcDbObjectId p, AcDbObjectId q);

// A view copy of the open member in that view and section angle, moved so that its reference
// point meets the member's: the start point for a section view, else the bar-axis start.
Acad::ErrorStatus CloneAndAlign(KvObject* member, KvObject::KvVistas view, AcDbObjectId& clone,
                                double sectionAngle);

// A full copy of the member (holes and cuts included) in the current space, linked to no
// other member, so that trimming it leaves the model as it is.
Acad::ErrorStatus CopyMember(AcDbObjectId member, AcDbObjectId& copy);
