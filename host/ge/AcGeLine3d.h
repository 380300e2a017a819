/*
 * Adds construction, resetting, transforming and cloning to AcGeLinearEnt3d, which stores the
 * point and vector and declares the queries, such as intersection and closest point.
 */
#pragma once
// An unbounded line of space.
#include "ge/AcGeLinearEnt3d.h"

class KVGE_API AcGeLine3d : public AcGeLinearEnt3d {
 public:
  AcGeLine3d();  // the X axis
  AcGeLine3d(const AcGePoint3d& point, const AcGeVector3d& direction);
  AcGeLine3d(const AcGePoint3d& point1, const AcGePoint3d& point2);

  AcGeLine3d& set(const AcGePoint3d& point, const AcGeVector3d& direction);
  AcGeLine3d& set(const AcGePoint3d& point1, const AcGePoint3d& point2);

  AcGeLine3d& transformBy(const AcGeMatrix3d& m) override;
  // Typed as the base pointer, so a caller needing set() must cast the result.
  AcGeEntity3d* copy() const override;
};
