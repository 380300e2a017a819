#pragma once
// Base of the curves of space.
#include "ge/AcGeEntity3d.h"

class KVGE_API AcGeCurve3d : public AcGeEntity3d {
 public:
  // The point of the curve (within its bounds) nearest to point.
  virtual AcGePoint3d closestPointTo(const AcGePoint3d& point,
                                     const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual double distanceTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;

 protected:
  AcGeCurve3d() = default;
};
