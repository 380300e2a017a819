#pragma once
// VIEWPORT: a paper-space window onto model space: its centre, width and height on the
// sheet, its number, and the view it shows (centre, height, target and direction).
#include "db/EntityProtocol.h"
#include "ge/AcGePoint2d.h"

class KVDB_API AcDbViewport : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbViewport);
  AcDbViewport();
  ~AcDbViewport() override;

  double height() const;
  Acad::ErrorStatus setHeight(double height);
  double width() const;
  Acad::ErrorStatus setWidth(double width);
  AcGePoint3d centerPoint() const;
  Acad::ErrorStatus setCenterPoint(const AcGePoint3d& center);
  // The viewport's number: 1 for the sheet's own, then 2, 3 ...; -1 until it is given one.
  int number() const;
  Acad::ErrorStatus setNumber(int number);
  Adesk::Boolean isOn() const;
  Acad::ErrorStatus setOn();
  Acad::ErrorStatus setOff();

  AcGePoint2d viewCenter() const;
  Acad::ErrorStatus setViewCenter(const AcGePoint2d& center);
  double viewHeight() const;
  Acad::ErrorStatus setViewHeight(double height);
  AcGePoint3d viewTarget() const;
  Acad::ErrorStatus setViewTarget(const AcGePoint3d& target);
  AcGeVector3d viewDirection() const;
  Acad::ErrorStatus setViewDirection(const AcGeVector3d& direction);
  // Sheet units per model unit: height / viewHeight.
  double customScale() const;

  KVDB_ENTITY_PROTOCOL();

 private:
  friend struct ViewportFields;
  AcGePoint3d m_center;
  double m_width = 0.0;
  double m_height = 0.0;
  int m_number = -1;
  bool m_on = true;
  Adesk::Int16 m_status = 0;
  AcGePoint3d m_viewCenter;  // z unused
  double m_viewHeight = 1.0;
  AcGePoint3d m_viewTarget;
  AcGeVector3d m_viewDirection{0, 0, 1};
};
