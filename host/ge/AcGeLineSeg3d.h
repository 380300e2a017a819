#pragma once
// A bounded segment of space from its start point to its end point.
#include "ge/AcGeLinearEnt3d.h"

class KVGE_API AcGeLineSeg3d : public AcGeLinearEnt3d {
 public:
  AcGeLineSeg3d();  // from the origin to (1, 0, 0)
  AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end);
  AcGeLineSeg3d(const AcGePoint3d& start, const AcGeVector3d& vector);  // to start + vector

  AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end);
  AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGeVector3d& vector);

  AcGePoint3d startPoint() const { return mPoint; }
  AcGePoint3d endPoint() const { return mPoint + mVector; }
  AcGePoint3d midPoint() const { return mPoint + mVector * 0.5; }
  double length() const { return mVector.length(); }
  AcGeLineSeg3d& reverseParam();  // exchanges start and end

  AcGeLineSeg3d& transformBy(const AcGeMatrix3d& m) override;
  AcGeEntity3d* copy() const override;
};
