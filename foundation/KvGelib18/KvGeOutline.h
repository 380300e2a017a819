#pragma once
// Plane outlines: points with one bulge per point. Bulge i is the plain tangent of a quarter of
// the included angle of the segment from point i to point i+1 (positive counter-clockwise); the
// last bulge belongs to the closing segment. An outline whose first and last points coincide is
// closed; an open one is a "fence" whose ends run on to infinity along its end tangents.
// Missing bulges (a bulge array shorter than the points) count as straight segments.
#include "KvGelib18/KvGelibExport.h"
#include "ge/ge.h"

// Crossings of a line, ray or segment with the fence: a vertex where the outline only touches
// the line gives no point, one where it crosses gives one. Results are appended; 1 when any was.
KVGELIB18_API int intersectWith2dFence(const AcGeLinearEnt2d& line,
                                       const AcArray<AcGePoint2d>& points,
                                       const AcArray<double>& bulges, AcArray<AcGePoint2d>& result);
// Every intersection with the fence, in segment order, appended; 1 when any was.
KVGELIB18_API int intersectWith(const AcGeLinearEnt2d& line, const AcArray<AcGePoint2d>& points,
                                const AcArray<double>& bulges, AcArray<AcGePoint2d>& result);
KVGELIB18_API int intersectWith(const AcGeCircArc2d& arc, const AcArray<AcGePoint2d>& points,
                                const AcArray<double>& bulges, AcArray<AcGePoint2d>& result);

// One new curve per segment (AcGeLineSeg2d, AcGeRay2d for the open ends, AcGeCircArc2d),
// appended as AcGeEntity2d pointers the caller owns. 0 for fewer than two points, else 1.
KVGELIB18_API int createCurves(const AcArray<AcGePoint2d>& points, const AcArray<double>& bulges,
                               AcArray<void*>& curves);
// 1 when the point lies on any of the curves made by createCurves.
KVGELIB18_API int contains(const AcGePoint2d& point, const AcArray<void*>& curves);
// Free every curve; the entries are left dangling for the caller to discard.
KVGELIB18_API void deleteCurves(const AcArray<void*>& curves);
KVGELIB18_API void deleteArrayItems(const AcArray<void*>& curves);
