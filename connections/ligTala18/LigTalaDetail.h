#pragma once
// The plate drawings of the splice-plate detail as data, worked out before anything is drawn:
// where the two plates, their holes, axes, markers, labels and dimensions go.
#include <vector>

#include "LigTala.h"
#include "common/members/KvConnDimRows.h"
#include "ge/AcGePoint3d.h"

struct TalaAxis {
  AcGePoint3d from, to;
};

// A hole-diameter marker: its shoulder at P0, joined to P1 when the group has two lines.
struct TalaMarker {
  AcGePoint3d P0, P1;
  bool joined = false;
  double diameter = 0.0;
};

struct TalaPlateHole {
  AcGePoint3d point;
  double diameter = 0.0;
};

struct TalaPlateDrawing {
  AcGePoint3d origin;  // lower left corner, the plate's start
  double length = 0.0;
  std::vector<TalaPlateHole> holes;  // in the plate's section frame
  AcGePoint3d label;                 // the thickness label's start
  std::vector<TalaAxis> axes;
  std::vector<TalaMarker> markers;
  KvConnDimRows dims;
};

struct TalaDetailLayout {
  double s = 1.0;
  TalaSizes sizes;
  AcGePoint3d title;
  TalaPlateDrawing columnPlate, splicePlate;
};

LIGTALA18_API TalaDetailLayout LayoutTalaDetail(const AcGePoint3d& P, const TalaParameters& p,
                                                double f1, double f2, double s);
