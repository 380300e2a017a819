#pragma once
// Tolerances of geometric comparisons: equalPoint bounds a distance between points,
// equalVector a difference between (unit) vectors.
#include "ge/GeExport.h"

class KVGE_API AcGeTol {
 public:
  constexpr AcGeTol() = default;

  double equalPoint() const { return mEqualPoint; }
  double equalVector() const { return mEqualVector; }
  void setEqualPoint(double value) { mEqualPoint = value; }
  void setEqualVector(double value) { mEqualVector = value; }

 private:
  double mEqualPoint = 1e-10;
  double mEqualVector = 1e-10;
};
