#pragma once
// Point helpers of the prompt interface, on ads_point values.
#include "core/AdsTypes.h"
#include "ge/GeExport.h"

// The angle of the direction from pt1 to pt2 in the XY plane, counter-clockwise from +X, in
// [0, 2pi); 0 for points of one plan position or a null pointer.
KVGE_API ads_real acutAngle(const ads_point pt1, const ads_point pt2);
// The distance between the two points in space; 0 for a null pointer.
KVGE_API ads_real acutDistance(const ads_point pt1, const ads_point pt2);
// result = pt moved by dist along the plan angle; Z is kept. RTNORM, or RTERROR for a null pointer.
KVGE_API int acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result);
