/*
 * Lets GoogleTest print points and vectors and compare them, and 4x4 matrices, entry by entry
 * within an absolute tolerance. The comparisons return an AssertionResult, so a failure inside
 * EXPECT_TRUE shows the values involved. The rest builds tolerances and puts the global one back
 * when a scope ends.
 */
#pragma once
// Comparison helpers for the geometry tests.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "ge/ge.h"

inline std::ostream& operator<<(std::ostream& os, const AcGePoint2d& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const AcGeVector2d& v) {
  return os << "<" << v.x << ", " << v.y << ">";
}
inline std::ostream& operator<<(std::ostream& os, const AcGePoint3d& p) {
  return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const AcGeVector3d& v) {
  return os << "<" << v.x << ", " << v.y << ", " << v.z << ">";
}

constexpr double kPi = 3.14159265358979323846;
constexpr double kNear = 1e-9;

// A must hold nothing but doubles and offer operator[], because sizeof(A) / sizeof(double) gives
// the number of coordinates: 3 for a 3D point. The negated <= makes a NaN coordinate count as a
// difference.
template <class A>
::testing::AssertionResult near(const A& actual, const A& expected, double tol = kNear) {
  for (unsigned i = 0; i < sizeof(A) / sizeof(double); ++i)
    if (!(std::fabs(actual[i] - expected[i]) <= tol))
      return ::testing::AssertionFailure() << actual << " is not " << expected;
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult nearMatrix(const AcGeMatrix3d& a, const AcGeMatrix3d& b,
                                             double tol = kNear) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (!(std::fabs(a.entry[i][j] - b.entry[i][j]) <= tol))
        return ::testing::AssertionFailure() << "entry[" << i << "][" << j << "] is "
                                             << a.entry[i][j] << ", expected " << b.entry[i][j];
  return ::testing::AssertionSuccess();
}

inline AcGeTol makeTol(double point, double vector) {
  AcGeTol tol;
  tol.setEqualPoint(point);
  tol.setEqualVector(vector);
  return tol;
}

// Restores the process-wide tolerance after a test that changes it.
class GlobalTolGuard {
 public:
  // Takes a copy, so later writes to gTol leave the saved value alone.
  GlobalTolGuard() : mSaved(AcGeContext::gTol) {}
  ~GlobalTolGuard() { AcGeContext::gTol = mSaved; }

 private:
  AcGeTol mSaved;
};
