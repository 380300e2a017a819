#pragma once
// A ray of the plane: from its start point along its direction, without end.
#include "ge/AcGeLinearEnt2d.h"

class KVGE_API AcGeRay2d : public AcGeLinearEnt2d {
 public:
  AcGeRay2d();  // from the origin along +X
  AcGeRay2d(const AcGePoint2d& start, const AcGeVector2d& direction);
  AcGeRay2d(const AcGePoint2d& start, const AcGePoint2d& throughPoint);

  AcGeRay2d& set(const AcGePoint2d& start, const AcGeVector2d& direction);
  AcGeRay2d& set(const AcGePoint2d& start, const AcGePoint2d& throughPoint);

  AcGeRay2d& transformBy(const AcGeMatrix2d& m) override;
  AcGeEntity2d* copy() const override;
};
