#pragma once
// The body of one straight bar as a host 3D solid: the section of an attached profile member
// extruded between a start and an end point (each shifted by an offset), turned about the bar
// axis by beta, drawn only between two fractions of its length. The entity keeps what the body
// is made of and rebuilds it when that changes, at once or when real-time rebuild is switched
// back on.
#include "KvObject3d18/KvObject3dExport.h"
#include "KvObject3d18/solid/KvObjectRecortePlane.h"
#include "KvObjects18/types/KvFuro.h"
#include "KvObjects18/types/KvPlanoCorte.h"
#include "db/AcDb3dSolid.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbRegion;
class AcGePlane;
class AcGeVector2d;
class KvObject;

class KVOBJECT3D18_API KvObject3dSolid : public AcDb3dSolid {
 public:
  ACRX_DECLARE_MEMBERS(KvObject3dSolid);

  static constexpr Adesk::UInt16 kVersion = 3;
  static constexpr Adesk::UInt16 kCopeVersion = 2;
  // Asked for a region or a body without an attached profile.
  static constexpr Acad::ErrorStatus eNoProfile = static_cast<Acad::ErrorStatus>(15);
  // Flags: rebuild at every change, a rebuild is pending, draw the axis line.
  enum Flags { kRealTime = 1, kPending = 2, kShowAxis = 4 };

  KvObject3dSolid();
  KvObject3dSolid(AcGePoint3d start, AcGePoint3d end);
  ~KvObject3dSolid() override;
  KvObject3dSolid(const KvObject3dSolid&) = delete;
  KvObject3dSolid& operator=(const KvObject3dSolid&) = delete;

  const AcGePoint3d& startPoint() const;
  const AcGePoint3d& endPoint() const;
  // End minus start, not normalised.
  AcGeVector3d direction() const;
  // 0: the body length (distance - startOffset + endOffset); otherwise the plain distance.
  double comprimento(int plain) const;
  double betaAngle() const;
  double startOffset() const;
  double endOffset() const;
  double visualRepStart() const;
  double visualRepEnd() const;
  const KvObject* objectData() const;
  // The section region; null until a profile is attached (also after reading a record whose
  // profile gave none).
  const AcDbRegion* region() const;
  AcGeVector3d getDefaultRefVector() const;
  AcGeVector3d getRefVector() const;
  int showAxis() const;
  int realTimeRebuild() const;
  // Whether a change waits for real-time rebuild to be switched back on.
  bool rebuildPending() const;

  // Each ends by rebuilding the body (or marking it pending).
  void setStartPoint(const AcGePoint3d& p);
  void setEndPoint(const AcGePoint3d& p);
  void setStartEndPoint(const AcGePoint3d& start, AcGeVector3d v);
  void setBetaAngle(double beta);
  void setStartOffset(double d);
  void setEndOffset(double d);
  void setVisualRepStart(double fraction);
  void setVisualRepEnd(double fraction);
  // The fraction of the body length where the point projects onto the bar: clamped to 0 at
  // the start (start form) or to 1 at the end (end form) only.
  void setVisualRepStart(const AcGePoint3d& p);
  void setVisualRepEnd(const AcGePoint3d& p);
  // eNotApplicable for a zero vector or one parallel to the bar (beta kept).
  Acad::ErrorStatus setRefVector(const AcGeVector3d& v);

  // Attaches a prepared copy of p (section view at the origin, no modifiers) and rebuilds the
  // region and the body; null detaches. A p that is no profile member changes nothing but the
  // body's rebuild; a copy that cannot be made answers null and changes nothing.
  const KvObject* setObjectData(const KvObject* p);
  void setShowAxis(int on);
  // Off: changes only mark the body pending. On: a pending rebuild is made now.
  void enableRealTimeRebuild(int on);

  // eNoProfile without a profile; the host's status when the outline gives no region.
  Acad::ErrorStatus rebuildRegion();
  // eNoProfile without a profile, eNotApplicable without a region; a failing host step answers
  // its status and the body stays as it was.
  Acad::ErrorStatus rebuildSolid();

  // Holes, cuts and copes, kept in the local frame (getEcs) and applied at every rebuild in
  // this order. Each answers eNoProfile on a solid without a profile and changes nothing.
  // Drills the profile's section as the profile member itself would (point z along the bar
  // from the start point); answers the drilling's status.
  Acad::ErrorStatus FurarSecao(const AcGePoint3d& point, const AcGeVector2d& dir, double diametro,
                               double stretch, double angle, int n, int axis, int m);
  // The plane is world unless local; extend lengthens the offsets so that every corner of the
  // section reaches it. The body keeps the side the normal points to.
  Acad::ErrorStatus AddCorte(const AcGePlane& plane, int extend, int local);
  // eInvalidIndex for fewer than two points. The points are ordered so that side lies to the
  // left of the polyline.
  Acad::ErrorStatus AddRecorte(double angle, const AcGePoint2dArray& points,
                               const AcGePoint2d& side);
  Acad::ErrorStatus AddRecorte(const KvObjectRecortePlane& cope);
  void removeFuros();
  void removeCortes();
  void removeRecortes();
  int recorteLenght() const;
  // The cope's angle and points and a side point one unit to the left of its first segment;
  // eInvalidIndex for a missing cope or one of fewer than two points.
  Acad::ErrorStatus getDadosRecorte(double& angle, AcGePoint2dArray& points, AcGePoint2d& side,
                                    int index) const;

  const KvFuro& furos() const;
  const KvPlanoCorte& cortes() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void getEcs(AcGeMatrix3d& retVal) const override;

 protected:
  Acad::ErrorStatus subClose() override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                      const AcGePoint3d& pick, const AcGePoint3d& last,
                                      const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                        const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                           const AcGeVector3d& offset) override;

 private:
  void invalidateSolid();
  // The body's steps on this solid; the caller restores the body when one fails.
  Acad::ErrorStatus buildBody();
  AcGeMatrix3d localFrame() const;
  // Each answers 0 for an index outside its list; local 0 carries the tool into the world.
  int applyFuro(int index, int local);
  int applyCorte(int index, int local);
  int applyRecorte(int index, int local);
  void applyFuro(const NoFuro& hole, int local);
  void applyCorte(const NoPlano& cut, int local);
  void applyRecorte(const KvObjectRecortePlane& cope, int local);

  AcGePoint3d m_start;
  AcGePoint3d m_end;
  double m_beta = 0.0;
  double m_startOffset = 0.0;
  double m_endOffset = 0.0;
  double m_visualRepStart = 0.0;
  double m_visualRepEnd = 1.0;
  KvObject* m_objectData = nullptr;
  AcDbRegion* m_region = nullptr;
  KvFuro m_furos;
  KvPlanoCorte m_cortes;
  KvObjectArray<KvObjectRecortePlane> m_recortes;
  int m_flags = kRealTime | kShowAxis;
};
