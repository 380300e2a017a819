#pragma once
// The geometry the standard entities share: a curve as a chain of straight and circular
// pieces, which answers intersections (with extension and an optional projection plane),
// extents, object snaps and closest points the same way for lines, arcs, circles and
// every kind of polyline.
#include <vector>

#include "db/DbExport.h"
#include "ge/ge.h"

namespace kvdb {

struct KVDB_API CurvePiece {
  enum Kind { kLine, kArc, kEllipse };
  Kind kind = kLine;
  // kLine: from start to end.
  AcGePoint3d start, end;
  // kArc: center + radius * (cos a * xAxis + sin a * (normal x xAxis)), a from startAngle
  // over sweep (0 < sweep <= 2pi, counter-clockwise about normal).
  // kEllipse: the same with the second term times ratio: radius is the major radius along
  // xAxis, a the ellipse's parameter.
  AcGePoint3d center;
  AcGeVector3d normal{0, 0, 1};
  AcGeVector3d xAxis{1, 0, 0};
  double radius = 0.0;
  double ratio = 1.0;
  double startAngle = 0.0;
  double sweep = 0.0;

  static CurvePiece line(const AcGePoint3d& start, const AcGePoint3d& end);
  // normal need not be unit; angles measured from the normal's arbitrary-axis X direction.
  static CurvePiece arc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                        double startAngle, double endAngle);
  static CurvePiece circle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  // A polyline segment from start to end with a bulge (tan of a quarter of the included
  // angle, positive counter-clockwise about normal); bulge 0 gives a line.
  static CurvePiece bulged(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                           const AcGeVector3d& normal);
  // majorAxis from the centre to the end of the major axis (perpendicular to normal);
  // ratio minor / major; parameters as for AcDbEllipse (endParam <= startParam wraps).
  static CurvePiece ellipse(const AcGePoint3d& center, const AcGeVector3d& normal,
                            const AcGeVector3d& majorAxis, double ratio, double startParam,
                            double endParam);

  bool isFullCircle() const;
  // The piece's own parameter: 0..1 along a line, the angle along an arc.
  double startParam() const { return kind == kLine ? 0.0 : startAngle; }
  double endParam() const { return kind == kLine ? 1.0 : startAngle + sweep; }
  AcGePoint3d pointAt(double param) const;
  // Of an arc or ellipse: the point at the parameter less the centre (pointAt is the centre
  // plus this), which does not move when the piece is only moved.
  AcGeVector3d offsetAt(double param) const;
  // Of an arc or ellipse: the parameters of the points its box is made of, the ends first,
  // in the order extents takes them: how many (at most kExtremeParams).
  static constexpr int kExtremeParams = 8;
  int extremeParams(double* params) const;
  AcGePoint3d startPoint() const { return kind == kLine ? start : pointAt(startAngle); }
  AcGePoint3d endPoint() const { return kind == kLine ? end : pointAt(startAngle + sweep); }
  // Halfway along: by parameter for lines and arcs, by length for an ellipse.
  AcGePoint3d midPoint() const;
  // The parameter (within the piece) a given distance along it from its start.
  double paramAtLength(double distance) const;
  double length() const;
  AcGePoint3d closestPointTo(const AcGePoint3d& point) const;
  void transformBy(const AcGeMatrix3d& xform);
};

// A chain of pieces. "Extending" a path extends its open ends: a line both ways without
// bound, an arc to its whole circle; a closed path does not extend.
struct KVDB_API CurvePath {
  std::vector<CurvePiece> pieces;
  bool closed = false;

  // Adds the extreme points of every piece to the box (min, max); false when empty.
  bool extents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const;
  AcGePoint3d closestPointTo(const AcGePoint3d& point) const;
  void transformBy(const AcGeMatrix3d& xform);
};

// The points common to the two paths, as points of `self`. With a projection plane both are
// seen along its normal and the crossings found there are carried back onto `self`.
// Points closer than the tolerance count once; they come in the order of self's pieces.
KVDB_API void intersectPaths(const CurvePath& self, bool extendSelf, const CurvePath& other,
                             bool extendOther, const AcGePlane* projectionPlane,
                             AcGePoint3dArray& points);

// As intersectPaths for two single lines (extend: the line's carrier, else the segment), with
// no paths to build: the point where they meet, false where they do not.
KVDB_API bool intersectLines(const AcGePoint3d& from1, const AcGePoint3d& to1, bool extend1,
                             const AcGePoint3d& from2, const AcGePoint3d& to2, bool extend2,
                             AcGePoint3d& point);

// The foot of the perpendicular from `from` onto each piece, within the piece's bounds.
KVDB_API void perpendicularFeet(const CurvePath& path, const AcGePoint3d& from,
                                AcGePoint3dArray& points);

// Whether the transform keeps circles circles: orthogonal axes of one common length.
KVDB_API bool keepsCircles(const AcGeMatrix3d& xform);

}  // namespace kvdb
