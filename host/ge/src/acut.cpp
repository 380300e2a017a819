/*
 * Computes angle, distance and polar offset for points passed as coordinate arrays. The angle
 * looks at X and Y only, while the distance includes Z. A null pointer gives 0.0, or RTERROR with
 * nothing written from acutPolar.
 */
#include "ge/acut.h"

#include <cmath>

#include "GeMath.h"

ads_real acutAngle(const ads_point pt1, const ads_point pt2) {
  if (pt1 == nullptr || pt2 == nullptr) return 0.0;
  const double dx = pt2[X] - pt1[X], dy = pt2[Y] - pt1[Y];
  if (dx == 0.0 && dy == 0.0) return 0.0;
  return kvge::normalizeAngle(std::atan2(dy, dx));
}

ads_real acutDistance(const ads_point pt1, const ads_point pt2) {
  if (pt1 == nullptr || pt2 == nullptr) return 0.0;
  const double dx = pt2[X] - pt1[X], dy = pt2[Y] - pt1[Y], dz = pt2[Z] - pt1[Z];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result) {
  if (pt == nullptr || result == nullptr) return RTERROR;
  // The offset stays at the height of pt: from (1,2,3) at angle 0 and distance 5 the result is
  // (6,2,3).
  const double x = pt[X] + dist * std::cos(angle);
  const double y = pt[Y] + dist * std::sin(angle);
  const double z = pt[Z];
  result[X] = x;  // result may be pt itself
  result[Y] = y;
  result[Z] = z;
  return RTNORM;
}
