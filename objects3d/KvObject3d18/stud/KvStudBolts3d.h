#pragma once
// A stud bolt as a host 3D solid: a shank with a wider head, the body a revolution of its
// half-section about the axis, rebuilt from the foot point and four dimensions whenever the
// entity is closed after a change.
#include "KvObject3d18/KvObject3dExport.h"
#include "db/AcDb3dSolid.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

class KVOBJECT3D18_API KvStudBolts3d : public AcDb3dSolid {
 public:
  ACRX_DECLARE_MEMBERS(KvStudBolts3d);

  KvStudBolts3d();
  KvStudBolts3d(AcGePoint3d start, AcGePoint3d end, double baseHeight, double baseDiameter,
                double headDiameter, double headThickness);
  ~KvStudBolts3d() override;

  // Each stores its value; the body follows at the next close.
  void setBaseHeight(double v);
  void setBaseDiameter(double v);
  void setHeadDiameter(double v);
  void setHeadThickness(double v);
  void setStartPoint(AcGePoint3d p);
  void setEndPoint(AcGePoint3d p);
  void getDimensoes(double& baseHeight, double& baseDiameter, double& headDiameter,
                    double& headThickness) const;
  AcGePoint3d startPoint() const;
  // The top of the head once the body has been built.
  AcGePoint3d endPoint() const;
  AcGeVector3d direction() const;
  // Shank along local X from the start; world Z as third axis when the bar runs along world Y.
  void matrixModified(AcGeMatrix3d& m) const;
  // The closed half-section as lines, appended to curves (the caller owns them); the end
  // point moves to the top of the head.
  void createRegion(AcDbVoidPtrArray& curves);
  // 1 when the body was rebuilt; 0 leaves the previous one.
  int regenSolid();

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  // eNotApplicable when the changed stud could not be rebuilt.
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                        const AcGeVector3d& offset) override;

 private:
  double m_baseHeight = 2.0;
  double m_baseDiameter = 1.0;
  double m_headDiameter = 2.0;
  double m_headThickness = 1.0;
  AcGePoint3d m_start;
  AcGePoint3d m_end;
};
