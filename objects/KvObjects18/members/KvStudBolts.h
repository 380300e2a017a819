#pragma once
// The stud bolt (shear connector) as a flat entity: a base (shank) and a head along an axis
// in the plan, drawn in one of three views, with one grip and eight stretch points.
#include "KvObjects18/KvObjectsExport.h"
#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class KVOBJECTS18_API KvStudBolts : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KvStudBolts);
  // 0 and 1: seen along the axis (1 in colour 1); 2: seen from the side.
  typedef int KvVista;

  KvStudBolts();
  KvStudBolts(AcGePoint3d start, KvVista vista, double baseHeight, double baseDiameter,
              double headDiameter, double headThickness, double angle);
  ~KvStudBolts() override;
  // The stud's own fields; the copy is in no database.
  KvStudBolts(const KvStudBolts& src);
  KvStudBolts& operator=(const KvStudBolts& src);
  static void* operator new[](std::size_t) = delete;
  static void operator delete[](void*) = delete;

  void setStartPoint(AcGePoint3d p);
  void setEndPoint(AcGePoint3d p);
  void setBaseHeight(double v);
  void setBaseDiameter(double v);
  void setHeadDiameter(double v);
  void setHeadThickness(double v);
  void setVista(KvVista v);
  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;
  KvVista vista() const;
  AcGeVector3d direction() const;
  double getAngle() const;
  void getDimensoes(double& baseHeight, double& baseDiameter, double& headDiameter,
                    double& headThickness) const;
  // Five points each, the last repeating the first.
  void pointsBase(AcGePoint3d* pts) const;
  void pointsHead(AcGePoint3d* pts) const;
  // Corner 4 or 5 of the head, corner 0 or 1 of the base.
  void moveHeadDiameterStud(AcGeVector3d offset, int corner);
  void moveHeadThicknessStud(AcGeVector3d offset);
  void moveBaseDiameterStud(AcGeVector3d offset, int corner);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& out) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                        const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                           const AcGeVector3d& offset) override;

 private:
  // The eight corners: base 0-3, head 4-7.
  void corners(AcGePoint3d* c) const;
  void moveStart(const AcGeVector3d& offset);

  double m_baseHeight = 2.0;
  double m_baseDiameter = 1.0;
  double m_headDiameter = 2.0;
  double m_headThickness = 1.0;
  AcGePoint3d m_startPoint;
  AcGePoint3d m_endPoint;
  KvVista m_vista = 2;
};
