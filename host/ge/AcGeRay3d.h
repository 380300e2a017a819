#pragma once
// A ray of space: from its start point along its direction, without end.
#include "ge/AcGeLinearEnt3d.h"

class KVGE_API AcGeRay3d : public AcGeLinearEnt3d {
 public:
  AcGeRay3d();  // from the origin along +X
  AcGeRay3d(const AcGePoint3d& start, const AcGeVector3d& direction);
  AcGeRay3d(const AcGePoint3d& start, const AcGePoint3d& throughPoint);

  AcGeRay3d& set(const AcGePoint3d& start, const AcGeVector3d& direction);
  AcGeRay3d& set(const AcGePoint3d& start, const AcGePoint3d& throughPoint);

  AcGeRay3d& transformBy(const AcGeMatrix3d& m) override;
  AcGeEntity3d* copy() const override;
};
