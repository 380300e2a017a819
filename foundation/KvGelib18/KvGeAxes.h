#pragma once
// Local axes of a member in space, aligned dimension points, closest points and projections.
#include "KvGelib18/KvGelibExport.h"
#include "ge/ge.h"

// The part of world Z perpendicular to dir, normalised; world X for a vertical dir.
KVGELIB18_API AcGeVector3d defaultLocalY(const AcGeVector3d& dir);
// Local axes for a member along dir rolled by beta: 0 for a zero dir (outputs unchanged).
KVGELIB18_API int kvgeLocalVectors(const AcGeVector3d& dir, double beta, AcGeVector3d& x,
                                   AcGeVector3d& y);
KVGELIB18_API int kvgeLocalX(const AcGeVector3d& dir, double beta, AcGeVector3d& x);
KVGELIB18_API int kvgeLocalY(const AcGeVector3d& dir, double beta, AcGeVector3d& y);
// The roll angle in [0, 2pi) whose local y points along y's part perpendicular to dir;
// 0 (beta unchanged) when dir or that part is a zero vector.
KVGELIB18_API int kvgeCalcBetaAngleByYLocal(const AcGeVector3d& dir, const AcGeVector3d& y,
                                            double& beta);

// Third point of an aligned dimension a-b: offset to the right of a->b seen from above,
// or on the dimension line through c.
KVGELIB18_API AcGePoint3d calcAlignedDim3rdPoint(const AcGePoint3d& a, const AcGePoint3d& b,
                                                 double offset);
KVGELIB18_API AcGePoint3d calcAlignedDim3rdPoint(const AcGePoint3d& a, const AcGePoint3d& b,
                                                 const AcGePoint3d& c);

// The point of the open polyline through points closest to p (p itself for no points).
KVGELIB18_API AcGePoint3d closestPointInPoligon(const AcArray<AcGePoint3d>& points,
                                                const AcGePoint3d& p);
// Replace each point by its foot on the unbounded line origin + t*dir (a zero dir changes nothing).
KVGELIB18_API void kvgeProjectPoints(AcArray<AcGePoint3d>& points, const AcGePoint3d& origin,
                                     const AcGeVector3d& dir);
// The foot of p on the unbounded line carrying the entity.
KVGELIB18_API AcGePoint3d kvgeProjectPointOnLine(const AcGeLinearEnt3d& line, const AcGePoint3d& p);
// 1 when the line through p1 and p2 misses the given line; a point on the line answers 1 when
// onLine is 0, else 0.
KVGELIB18_API int kvgeIsOnTheSameSide(const AcGeLine3d& line, const AcGePoint3d& p1,
                                      const AcGePoint3d& p2, int onLine, const AcGeTol& tol);

// ref turned about axis by the remainder of v's angle from ref over 2pi/n; 0 for n <= 0.
KVGELIB18_API int kvgeVecToNearestCircFractionPure(const AcGeVector3d& v, AcGeVector3d& out, int n,
                                                   const AcGeVector3d& ref,
                                                   const AcGeVector3d& axis);
// Kept for its callers: leaves out unchanged.
KVGELIB18_API int kvgeVecToNearestCircFraction(const AcGeVector3d& v, AcGeVector3d& out, int n,
                                               const AcGeVector3d& ref, const AcGeVector3d& axis);
