#pragma once
// Base of the plane's geometric entities: curves are owned and deleted through this base.
#include "ge/AcGePoint2d.h"

class AcGeMatrix2d;

class KVGE_API AcGeEntity2d {
 public:
  virtual ~AcGeEntity2d();

  virtual Adesk::Boolean isOn(const AcGePoint2d& point,
                              const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual AcGeEntity2d& transformBy(const AcGeMatrix2d& m) = 0;
  virtual AcGeEntity2d* copy() const = 0;  // a new entity of the same class; the caller owns it

 protected:
  AcGeEntity2d() = default;
  AcGeEntity2d(const AcGeEntity2d&) = default;
  AcGeEntity2d& operator=(const AcGeEntity2d&) = default;
};
