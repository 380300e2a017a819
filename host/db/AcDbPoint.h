/*
 * Holds a point entity's four values privately behind getters and setters that report an error
 * status.
 */
#pragma once
// POINT: a position, with thickness, normal and the angle of its ECS X axis.
#include "db/EntityProtocol.h"

class KVDB_API AcDbPoint : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPoint);
  AcDbPoint();
  explicit AcDbPoint(const AcGePoint3d& position);
  ~AcDbPoint() override;

  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double ecsRotation() const;
  Acad::ErrorStatus setEcsRotation(double rotation);

  KVDB_ENTITY_PROTOCOL();

 private:
  // Gives PointFields direct access to the members, bypassing the setters.
  friend struct PointFields;
  AcGePoint3d m_position;
  double m_thickness = 0.0;
  // Starts as +Z, for which the ECS axes coincide with the world axes.
  AcGeVector3d m_normal{0, 0, 1};
  double m_ecsRotation = 0.0;
};
