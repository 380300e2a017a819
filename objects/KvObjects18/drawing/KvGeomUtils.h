#pragma once
// Geometric helpers of the object library: side and containment tests, angles, the bulges of
// the generating outline (127 x tan(included angle / 4), 127 a half circle, positive
// counter-clockwise), polyline scanning, arcs between coordinate systems and the automatic
// alignment of a point set.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbArc.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeDoubleArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"
#include "ge/AcGeVector3d.h"

// Tests.
// 1 when a and b lie on the same side of the line through p and q (plan).
KVOBJECTS18_API int toEqualSide(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& a,
                                const AcGePoint3d& b);
// 1 when pt lies inside the plan box min..max, bounds included.
KVOBJECTS18_API int isOnSurface2d(AcGePoint3d& min, AcGePoint3d& max, AcGePoint3d& pt);
// 1 when pt lies in the rectangle with opposite corners c1, c2 whose sides run along and across
// the direction a1 -> a2 (plan, bounds included).
KVOBJECTS18_API int PointIsOnBarra(AcGePoint3d& c1, AcGePoint3d& c2, AcGePoint3d& a1,
                                   AcGePoint3d& a2, AcGePoint3d& pt);
// 1 when the sines and the cosines differ by at most 1e-5 (whole turns apart are equal).
KVOBJECTS18_API int AngleIsEqual(double a, double b);

// Conversions.
KVOBJECTS18_API double sex2rad(double deg);
KVOBJECTS18_API double rad2sex(double rad);
KVOBJECTS18_API AcGeVector3d VectorAngleRad(double angle);
KVOBJECTS18_API AcGeVector3d VectorAngleSex(double deg);
KVOBJECTS18_API void Point_2_Vector(AcGePoint3d pt, AcGeVector3d& v);
KVOBJECTS18_API void Vector_2_Point(AcGeVector3d v, AcGePoint3d& pt);
KVOBJECTS18_API void swap_int(int& a, int& b);
// The outline bulge of the arc that rounds an inner angle between two straight parts; dir 1
// turns the other way.
KVOBJECTS18_API double Calcula_Bulge(double angle, int dir);
// Radius and included angle of an outline arc from its bulge and a chord that is not 0.
KVOBJECTS18_API void Calcula_Bulge(double bulge, double chord, double& radius, double& angle);

// Polylines and arcs.
// Appends position and bulge of every vertex, in order. eOk.
KVOBJECTS18_API Acad::ErrorStatus rx_scanPline(AcDb2dPolyline* pline, AcGePoint3dArray& points,
                                               AcGeDoubleArray& bulges);
KVOBJECTS18_API Acad::ErrorStatus rx_scanPline(AcDb3dPolyline* pline, AcGePoint3dArray& points);
// World to the entity system of normal (and back); a displacement when isVector. 1 on success.
KVOBJECTS18_API int rx_wc2ec(double in[3], double out[3], double normal[3], int isVector);
KVOBJECTS18_API int rx_ec2wc(double in[3], double out[3], double normal[3], int isVector);
// The arc of a polyline segment p1 -> p2 (plain-tangent bulge, points in the system of normal).
KVOBJECTS18_API Acad::ErrorStatus rx_makeArc(AcGePoint3d p1, AcGePoint3d p2, double bulge,
                                             AcGeVector3d normal, AcGeCircArc3d& arc);
// Copies a geometric arc into a database arc: eNullObjectPointer for null, eWrongObjectType
// for an object that is not an arc, eNotApplicable when the normal gives no ECS.
KVOBJECTS18_API Acad::ErrorStatus kvGeToDbArc(const AcGeCircArc3d& g, AcDbArc* arc);
// The rotation of the point set that gives the smallest plan bounding box; angle is left as
// it was when none is smaller than the set as given.
KVOBJECTS18_API void getAlignmentAuto(const AcGePoint3dArray& pts, double& angle);
// Component-wise maximum and minimum; unchanged for an empty array.
KVOBJECTS18_API void GetMinMaxPoints(AcGePoint3d& max, AcGePoint3d& min,
                                     const AcGePoint3dArray& pts);
