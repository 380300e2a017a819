#pragma once
// The steel plate: a width by a thickness carried along the member, with its own drawing,
// grips, thickness change and weights.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvChapa : public KvMember<KvChapa> {
 public:
  typedef int CHAPA_SPECIFICATION;

  KV_MEMBER_DECLARE(KvChapa);
  KV_MEMBER_NUMBER(largura)

  KvChapa() = default;
  KvChapa(AcGePoint3d& start, KvVistas view, double largura, double espessura, double length,
          double angleSecao, double angleVista);
  KvChapa(KvChapa& source, int flag = 1);
  KvChapa(KvChapa* source, int flag);
  KvChapa& operator=(const KvChapa&) = default;

  static const KvMemberSpec<KvChapa>& spec();

  void Create(AcGePoint3d start, double espessura, double length, double largura, KvVistas view);

  double espessura() const;
  Acad::ErrorStatus espessura(double& value) const;
  // Moves the holes through the plate and gives linked plates the new thickness.
  Acad::ErrorStatus setespessura(double value);
  double largura() const;
  CHAPA_SPECIFICATION getType() const;
  void setType(CHAPA_SPECIFICATION type);
  // 1 when the hole, widened by its clearance, lies inside the current view's outline.
  int FuroIsInside(KvVector& hole) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  Acad::ErrorStatus Corte(KvObjectArray<KvVector>& contour, AcGePoint3d& side) override;
  Acad::ErrorStatus Corte(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& side, int a,
                          int b) override;

  void getDimensoes(wchar_t* text) const override;
  double getPeso() const override;
  double getArea() const override;
  double getAreaPintura() const override;
  double getAltura() override;
  double getEspessura() override;
  AcGeDoubleArray GeratrizLength() override;
  virtual double getVolume() const;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  void subList() const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                        const AcGeVector3d& offset) override;

 private:
  void Define_geratriz(KvGeratriz& g) override;
  Acad::ErrorStatus setespessura(double value, int propagate);
  // A plate made without one (default, DXF, version-0 record) gets its outline from largura.
  void ensureGeratriz();
  void hideAxis();
  double storedLength() const;

  double m_espessura = 0.0;
  CHAPA_SPECIFICATION m_type = 0;
};
