#pragma once
// A bounded segment of the plane from its start point to its end point.
#include "ge/AcGeLinearEnt2d.h"

class KVGE_API AcGeLineSeg2d : public AcGeLinearEnt2d {
 public:
  AcGeLineSeg2d();  // from the origin to (1, 0)
  AcGeLineSeg2d(const AcGePoint2d& start, const AcGePoint2d& end);
  AcGeLineSeg2d(const AcGePoint2d& start, const AcGeVector2d& vector);  // to start + vector

  AcGeLineSeg2d& set(const AcGePoint2d& start, const AcGePoint2d& end);
  AcGeLineSeg2d& set(const AcGePoint2d& start, const AcGeVector2d& vector);

  AcGePoint2d startPoint() const { return mPoint; }
  AcGePoint2d endPoint() const { return mPoint + mVector; }
  AcGePoint2d midPoint() const { return mPoint + mVector * 0.5; }
  double length() const { return mVector.length(); }
  AcGeLineSeg2d& reverseParam();  // exchanges start and end

  AcGeLineSeg2d& transformBy(const AcGeMatrix2d& m) override;
  AcGeEntity2d* copy() const override;
};
