/*
 * Adds construction, resetting, transforming and cloning to AcGeLinearEnt2d, whose point and
 * vector fields hold the line's state; this class declares no fields.
 */
#pragma once
// An unbounded line of the plane.
#include "ge/AcGeLinearEnt2d.h"

class KVGE_API AcGeLine2d : public AcGeLinearEnt2d {
 public:
  AcGeLine2d();  // the X axis
  AcGeLine2d(const AcGePoint2d& point, const AcGeVector2d& direction);
  AcGeLine2d(const AcGePoint2d& point1, const AcGePoint2d& point2);

  AcGeLine2d& set(const AcGePoint2d& point, const AcGeVector2d& direction);
  AcGeLine2d& set(const AcGePoint2d& point1, const AcGePoint2d& point2);

  // The narrowed return type keeps chained calls typed as AcGeLine2d.
  AcGeLine2d& transformBy(const AcGeMatrix2d& m) override;
  AcGeEntity2d* copy() const override;
};
