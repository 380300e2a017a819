#pragma once
// In-place sorting of numbers and points, angle normalisation and sums.
// Angles are radians, counter-clockwise positive.
#include "KvGelib18/KvGelibExport.h"
#include "ge/ge.h"

// Sort values[lo..hi] (both inclusive) ascending; an empty range or a null array does nothing.
KVGELIB18_API void QuickSort(double* values, int lo, int hi);
KVGELIB18_API void QuickSort(int* values, int lo, int hi);
// Sort points[lo..hi] by x (coord 0), y (1) or, in 3D, z (2); any other coord does nothing.
KVGELIB18_API void QuickSort(AcGePoint2d* points, int lo, int hi, int coord);
KVGELIB18_API void QuickSort(AcGePoint3d* points, int lo, int hi, int coord);
// Sort by position along a direction (ascending projection on it); a zero direction sorts by x.
KVGELIB18_API void QuickSort(AcArray<AcGePoint2d>& points, const AcGeVector2d& dir);
KVGELIB18_API void QuickSort(AcGePoint3d* points, int n, const AcGeVector3d& dir);
// Sort by angle around centre counted from start: counter-clockwise when clockwise is 0.
KVGELIB18_API void QuickSortAngular(const AcGePoint2d& centre, double start,
                                    AcArray<AcGePoint2d>& points, int clockwise);

// The angle brought into [0, 2pi).
KVGELIB18_API double GetAngle(double angle);
// 1 when angle lies strictly inside the counter-clockwise range from..to (wrapping through 0
// when to <= from), else 0.
KVGELIB18_API int isAngleBetween(double angle, double from, double to);

// a - b*q with q = a/b truncated toward zero to a 32-bit integer.
KVGELIB18_API double KvDoubleMod(double a, double b);
KVGELIB18_API double KvDoubleMod(double a, double b, int& q);

KVGELIB18_API double sum(const AcArray<double>& values);
KVGELIB18_API double sumAbs(const AcArray<double>& values);
