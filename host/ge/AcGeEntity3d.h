#pragma once
// Base of the geometric entities of space: curves are owned and deleted through this base.
#include "ge/AcGePoint3d.h"

class AcGeMatrix3d;

class KVGE_API AcGeEntity3d {
 public:
  virtual ~AcGeEntity3d();

  virtual Adesk::Boolean isOn(const AcGePoint3d& point,
                              const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual AcGeEntity3d& transformBy(const AcGeMatrix3d& m) = 0;
  virtual AcGeEntity3d* copy() const = 0;  // a new entity of the same class; the caller owns it

 protected:
  AcGeEntity3d() = default;
  AcGeEntity3d(const AcGeEntity3d&) = default;
  AcGeEntity3d& operator=(const AcGeEntity3d&) = default;
};
