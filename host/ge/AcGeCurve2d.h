#pragma once
// Base of the plane's curves.
#include "ge/AcGeEntity2d.h"

class KVGE_API AcGeCurve2d : public AcGeEntity2d {
 public:
  // The point of the curve (within its bounds) nearest to point.
  virtual AcGePoint2d closestPointTo(const AcGePoint2d& point,
                                     const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual double distanceTo(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const;

 protected:
  AcGeCurve2d() = default;
};
