// The dimension tables of the connection details and the loop that draws them.
#include "common/members/KvConnDimRows.h"

#include <utility>

#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbDimension.h"

KvConnDimTable& KvConnDimTable::horizontal(double u1, double v1, double u2, double v2) {
  return horizontalAt(lineY_, u1, v1, u2, v2);
}

KvConnDimTable& KvConnDimTable::horizontalAt(double y, double u1, double v1, double u2, double v2) {
  // The dimension line is fixed by one point: the given y at the x of the first measured point, so
  // with y = 50 and a first point at x = 10 it passes through (10, 50).
  const AcGePoint3d a = at(u1, v1);
  rows_.push_back({kDimHorizontal, a, at(u2, v2), AcGePoint3d(a.x, y, origin_.z)});
  return *this;
}

KvConnDimTable& KvConnDimTable::vertical(double u1, double v1, double u2, double v2) {
  return verticalAt(lineX_, u1, v1, u2, v2);
}

KvConnDimTable& KvConnDimTable::verticalAt(double x, double u1, double v1, double u2, double v2) {
  const AcGePoint3d a = at(u1, v1);
  rows_.push_back({kDimVertical, a, at(u2, v2), AcGePoint3d(x, a.y, origin_.z)});
  return *this;
}

int DrawDimRows(const KvConnDimRows& rows, const AcDbObjectId& style) {
  int drawn = 0;
  for (const KvConnDimRow& row : rows) {
    auto* dim =
        new AcDbRotatedDimension(row.rotation, row.first, row.second, row.line, nullptr, style);
    // A zero from append leaves the dimension with this function, so it is deleted here; the row
    // is skipped without being counted and the later rows are still drawn.
    if (append(dim) == 0) {
      delete dim;
      continue;
    }
    // The appended dimension belongs to the drawing and is still open, so it is closed, not
    // deleted.
    dim->close();
    ++drawn;
  }
  return drawn;
}
