#pragma once
// The dimensions of a connection detail as data: each table is a list of rows (rotation,
// first extension point, second extension point, dimension-line point) that one loop draws,
// so that a test can compare the rows with the table and every detail draws them the same way.
#include <vector>

#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

// Rotation of a horizontal dimension (its line at the row's y) and of a vertical one (its
// line at the row's x).
constexpr double kDimHorizontal = 0.0;
constexpr double kDimVertical = 1.57079632679489661923;

struct KvConnDimRow {
  double rotation = kDimHorizontal;
  AcGePoint3d first, second;
  AcGePoint3d line;  // a point of the dimension line
  bool operator==(const KvConnDimRow&) const = default;
};
using KvConnDimRows = std::vector<KvConnDimRow>;

// Builds a table whose points are offsets (u, v) from an origin O, written O + (u, v) =
// (O.x + u, O.y + v, O.z). Horizontal rows put their line at y = lineY, vertical rows at
// x = lineX, unless a row names its own; the line point takes the first point's other
// coordinate.
class KvConnDimTable {
 public:
  KvConnDimTable(const AcGePoint3d& origin, double lineY, double lineX)
      : origin_(origin), lineY_(lineY), lineX_(lineX) {}

  AcGePoint3d at(double u, double v) const {
    return AcGePoint3d(origin_.x + u, origin_.y + v, origin_.z);
  }
  // (u1, v1) to (u2, v2) measured along X, at the table's line or at y.
  KvConnDimTable& horizontal(double u1, double v1, double u2, double v2);
  KvConnDimTable& horizontalAt(double y, double u1, double v1, double u2, double v2);
  // (u1, v1) to (u2, v2) measured along Y, at the table's line or at x.
  KvConnDimTable& vertical(double u1, double v1, double u2, double v2);
  KvConnDimTable& verticalAt(double x, double u1, double v1, double u2, double v2);

  const KvConnDimRows& rows() const { return rows_; }
  // The rows, for a function that returns the table.
  KvConnDimRows take() { return std::move(rows_); }

 private:
  AcGePoint3d origin_;
  double lineY_, lineX_;
  KvConnDimRows rows_;
};

// Draws the rows in order, each an AcDbRotatedDimension showing its measured length (no
// text) with the style (a null id is kept: the drawing's current style applies), appended to the
// current space and closed before the next. The detail's scale s is in the rows' points (the
// Parts place the lines at multiples of s); the dimensions' own sizes come from the style.
// The number drawn; a row that cannot be appended is dropped and the rest are drawn.
int DrawDimRows(const KvConnDimRows& rows, const AcDbObjectId& style);
