/*
 * Gives entity classes three macros that expand, inside a class body, to override declarations and
 * nothing else, so each class that uses one must define every function it declares or the program
 * will not link. The filing macro is nested in the entity protocol macro, while the curve macro
 * stands apart and is added by classes that are curves. Because expansion happens at the point of
 * use, the types named in the signatures must be known there, and the class must derive from a
 * base that declares these functions virtual with exactly the same signatures, since override
 * turns a mismatch into a compile error.
 */
#pragma once
// The overrides every standard entity gives: filing and the geometric protocol. Declared
// through one macro so that each entity's header lists only its own properties.
#include "db/AcDbEntity.h"

// The last declaration has no semicolon, so the use supplies it, as KVDB_ENTITY_PROTOCOL does
// below. Access is left public for whatever follows. The In functions are non-const because they
// fill the object; the Out ones are const and can file an object held as const.
#define KVDB_ENTITY_FILING()                                           \
 public:                                                               \
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;        \
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override; \
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;        \
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override

// Already contains the filing overrides: a class that also names KVDB_ENTITY_FILING would declare
// the same members twice and not compile. The sub functions are protected, and the closing public:
// restores access for what comes next, which KVDB_CURVE_PROTOCOL relies on when it follows, as it
// sets no access of its own. Both subIntersectWith overloads are declared together because
// overriding just one would hide the other in the class; the third argument, a point array or a
// plane, tells them apart.
#define KVDB_ENTITY_PROTOCOL()                                                                     \
  KVDB_ENTITY_FILING();                                                                            \
                                                                                                   \
 protected:                                                                                        \
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;                            \
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;                        \
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;                        \
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,  \
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,  \
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints, \
                                      AcDbIntArray& geomIds) const override;                       \
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,              \
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,   \
                                     Adesk::GsMarker otherGsMarker = 0) const override;            \
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,              \
                                     const AcGePlane& projPlane, AcGePoint3dArray& points,         \
                                     Adesk::GsMarker thisGsMarker = 0,                             \
                                     Adesk::GsMarker otherGsMarker = 0) const override;            \
  void subList() const override;                                                                   \
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* pWd) override;                                        \
                                                                                                   \
 public:

// The curve protocol of the standard curves (parameters as each class documents).
#define KVDB_CURVE_PROTOCOL()                                                                   \
  Adesk::Boolean isClosed() const override;                                                     \
  Adesk::Boolean isPlanar() const override;                                                     \
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& type) const override;           \
  Acad::ErrorStatus getStartParam(double& param) const override;                                \
  Acad::ErrorStatus getEndParam(double& param) const override;                                  \
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;                           \
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;                             \
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;           \
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;    \
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;                  \
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;                  \
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;      \
  Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;             \
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve, \
                                      Adesk::Boolean extend = false) const override;            \
  Acad::ErrorStatus getArea(double& area) const override
