#pragma once
// A body of the solid modeller as a value: planar faces (a region) or closed solids. Copies
// are cheap and independent: every operation that changes a body gives it a new shape.
// The modeller stays behind this header, so the database sees only points and vectors.
//
// Failures: eInvalidInput for arguments the operation cannot take (a null body, a zero
// height, a loop that does not close), eNotApplicable when the modeller cannot build the
// result; a failed operation leaves the body as it was.
#include <memory>
#include <string>
#include <vector>

#include "core/AcadStatus.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "solid/SolidExport.h"

namespace kvsolid {

// A piece of a face outline: a segment from start to end, an arc about center going
// counter-clockwise (seen from the tip of normal) from start to end, or a whole circle.
struct KVSOLID_API CurvePiece {
  enum Kind { kSegment, kArc, kCircle };
  Kind kind = kSegment;
  AcGePoint3d start;
  AcGePoint3d end;
  AcGePoint3d center;
  AcGeVector3d normal{0, 0, 1};
  double radius = 0.0;

  static CurvePiece segment(const AcGePoint3d& start, const AcGePoint3d& end);
  static CurvePiece arc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                        const AcGePoint3d& start, const AcGePoint3d& end);
  static CurvePiece circle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
};

enum class BoolOp { kUnite, kIntersect, kSubtract };

class KVSOLID_API Body {
 public:
  Body();
  Body(const Body&);
  Body& operator=(const Body&);
  ~Body();

  bool isNull() const;
  int faceCount() const;
  int solidCount() const;
  // A body of faces only (a region), as opposed to one with solids.
  bool isRegion() const;

  // Regions. The pieces are joined end to end (within 1e-6 of the larger coordinate) into
  // closed loops, each loop giving one planar face, in the order the loops start. The face
  // normal follows the arcs' and circles' normals; a loop of segments only faces +Z (else
  // +Y, else +X). eInvalidInput when a piece is left that closes no loop or a loop is not
  // flat; faces holds the loops that closed either way.
  static Acad::ErrorStatus facesFromCurves(const std::vector<CurvePiece>& pieces,
                                           std::vector<Body>& faces);
  // The body combined with another of its kind (faces with faces, solids with solids);
  // coplanar faces that meet become one. eInvalidInput for a null operand or mixed kinds.
  // A subtraction or intersection may leave a null body.
  // Solids subtracted (or united) in a row are kept and combined in one step of the modeller
  // when the body is next read (the same result as one step each); a motion or a uniform
  // scale keeps them waiting, and a subtraction whose box misses the body is passed over.
  // A batch the modeller cannot combine leaves the body as it was before the batch, and the
  // next call that answers a status (this one, slice, massProps, extents, a transform,
  // settle) answers eNotApplicable.
  Acad::ErrorStatus boolean(BoolOp op, const Body& other);
  // Combines what waits now; the status of a batch that failed, once (else eOk).
  Acad::ErrorStatus settle() const;
  // The area of all faces (of a solid: its surface).
  double area() const;
  // The plane of a region: a point on it and the unit normal its faces face.
  // eNotApplicable for a solid, a null body or faces in several planes.
  Acad::ErrorStatus plane(AcGePoint3d& origin, AcGeVector3d& normal) const;
  // Each face as a body of its own.
  std::vector<Body> faces() const;
  // The edges as segments, arcs and circles; edges of another kind come as the segments of
  // their polyline.
  std::vector<CurvePiece> edgeCurves() const;

  // Solids. The extrusion of a region along its normal by height (negative: the other
  // way); the taper angle must be 0 (eNotImplementedYet otherwise).
  static Acad::ErrorStatus extrusion(const Body& region, double height, double taper, Body& out);
  // The region turned about the axis by angle (2 pi or more: a full turn).
  static Acad::ErrorStatus revolution(const Body& region, const AcGePoint3d& axisPoint,
                                      const AcGeVector3d& axisDir, double angle, Body& out);
  // A frustum about the Z axis centred at the origin, z from -height/2 to height/2; the
  // base an ellipse of radii xRadius and yRadius, the top scaled by topXRadius / xRadius.
  static Acad::ErrorStatus frustum(double height, double xRadius, double yRadius, double topXRadius,
                                   Body& out);
  // A box centred at the origin.
  static Acad::ErrorStatus box(double xLen, double yLen, double zLen, Body& out);
  // Keeps the part on the side the plane's normal points to; the other part goes to
  // negativeHalf when given (null when nothing is there). A plane that misses the body
  // keeps it whole or leaves it null.
  Acad::ErrorStatus slice(const AcGePlane& plane, Body* negativeHalf);
  double volume() const;
  // The centre of mass of the solids (of the faces for a region).
  AcGePoint3d centroid() const;
  // Mass properties at density 1: moments and products of inertia about the world axes
  // (products yz, zx, xy), principal moments and axes about the centre of mass.
  struct MassProps {
    double volume = 0.0;
    AcGePoint3d centroid;
    double moments[3] = {0, 0, 0};
    double products[3] = {0, 0, 0};
    double principalMoments[3] = {0, 0, 0};
    AcGeVector3d principalAxes[3];
  };
  // eNotApplicable for a body without solids.
  Acad::ErrorStatus massProps(MassProps& props) const;
  // The exact box of the body; eInvalidInput for a null body.
  Acad::ErrorStatus extents(AcGePoint3d& min, AcGePoint3d& max) const;

  // Any affine matrix; one that does not keep angles deforms the faces' geometry.
  // eInvalidInput for a singular matrix.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
  Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, Body& copy) const;

  // Every edge as a polyline no further than deflection from the edge.
  std::vector<std::vector<AcGePoint3d>> edgePolylines(double deflection) const;
  // The ends of every edge (once each) and the middle of every edge.
  void snapPoints(std::vector<AcGePoint3d>& ends, std::vector<AcGePoint3d>& mids) const;

  // The modeller's text form (plain ASCII lines); "" for a null body.
  std::string text() const;
  // The body of a text form; "" gives a null body. eInvalidInput for a text the modeller
  // does not read.
  static Acad::ErrorStatus fromText(const std::string& text, Body& out);

  // The modeller's side of a body, opaque here.
  struct Impl;
  explicit Body(std::shared_ptr<const Impl> impl);

 private:
  std::shared_ptr<const Impl> m_impl;
};

}  // namespace kvsolid
