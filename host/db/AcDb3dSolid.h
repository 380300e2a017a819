#pragma once
// 3DSOLID: closed bodies of the solid modeller. A new solid is empty (null) until one of
// the create functions gives it a body. It draws its edges as polylines, snaps to their
// ends and middles, and files its body as the modeller's text form (DWG record, drawing
// file and the DXF groups 1 and 3).
#include "db/AcDbRegion.h"

class KVDB_API AcDb3dSolid : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dSolid);
  AcDb3dSolid();
  ~AcDb3dSolid() override;

  // The create functions replace the body. eInvalidInput for sizes that are not positive (a
  // frustum's top radius may be 0) and for a null or empty region; eNotApplicable when the
  // modeller fails; the body then stays as it was.
  // A box centred at the origin along the axes.
  Acad::ErrorStatus createBox(double xLen, double yLen, double zLen);
  // About the Z axis, centred at the origin: z from -height/2 to height/2, base radii
  // xRadius and yRadius, top radius topXRadius (equal radii: a cylinder; 0: a cone).
  Acad::ErrorStatus createFrustum(double height, double xRadius, double yRadius, double topXRadius);
  // The region swept along its normal by height (negative: against it). Only a taper
  // angle of 0 is built (eNotImplementedYet otherwise).
  Acad::ErrorStatus extrude(const AcDbRegion* region, double height, double taperAngle = 0.0);
  // The region turned about the axis through axisPoint by angleOfRevolution (radians; 2 pi
  // a full turn). eInvalidInput for a zero axis or angle.
  Acad::ErrorStatus revolve(const AcDbRegion* region, const AcGePoint3d& axisPoint,
                            const AcGeVector3d& axisDir, double angleOfRevolution);

  // Combines the other solid into this one; on success the other is left empty (the caller
  // still deletes it). A subtraction or intersection may leave this solid empty.
  // eInvalidInput for a null other (or this) solid; eNotApplicable when the modeller fails.
  // Subtractions (or unions) in a row are combined in one step when the solid is next read:
  // a batch the modeller cannot combine leaves the solid as before it, and the next call
  // that answers a status (the area, mass properties, extents, explode, a transform, a
  // slice, another boolean) answers eNotApplicable.
  Acad::ErrorStatus booleanOper(AcDb::BoolOperType operation, AcDb3dSolid* solid);
  // Keeps the part on the side the plane's normal points to. With getNegHalfToo, the other
  // part comes as a new solid the caller owns (null when nothing lies on that side).
  // A plane that misses the solid keeps it whole or leaves it empty.
  Acad::ErrorStatus getSlice(const AcGePlane& plane, Adesk::Boolean getNegHalfToo,
                             AcDb3dSolid*& negHalfSolid);

  // Volume, centre of mass, moments and products of inertia about the world axes, principal
  // moments and axes, radii of gyration (density 1) and the box. eNotApplicable when empty.
  Acad::ErrorStatus getMassProp(double& volume, AcGePoint3d& centroid, double momInertia[3],
                                double prodInertia[3], double prinMoments[3],
                                AcGeVector3d prinAxes[3], double radiiGyration[3],
                                AcDbExtents& extents) const;
  // The surface area.
  Acad::ErrorStatus getArea(double& area) const;
  Adesk::Boolean isNull() const;

  // Explode gives the planar faces as regions (eNotApplicable when a face is curved).
  KVDB_ENTITY_PROTOCOL();
  Acad::ErrorStatus copyFrom(const AcRxObject* pSrc) override;
  void subViewportDraw(AcGiViewportDraw* pVd) override;

  // The host's own access to the modeller body.
  const kvsolid::Body& body() const;
  void setBody(const kvsolid::Body& body);

 private:
  friend struct SolidBodyFields;
  friend struct ModelerGeometry;
  template <class>
  friend class ModelerTable;
  kvsolid::Body m_body;
  // The text form as DXF groups bring it in, read into the body at the end of the record.
  std::string m_textIn;
};
