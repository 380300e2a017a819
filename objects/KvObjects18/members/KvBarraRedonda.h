#pragma once
// The solid round bar: a diameter alone; its section circle goes straight into the member's
// section outline.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvBarraRedonda : public KvMember<KvBarraRedonda> {
 public:
  KV_MEMBER_DECLARE(KvBarraRedonda);
  KV_MEMBER_NUMBER(diametro)

  KvBarraRedonda() = default;
  KvBarraRedonda(AcGePoint3d& start, KvVistas view, double diametro, double length,
                 double angleVista);
  KvBarraRedonda(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double diametro);
  KvBarraRedonda(KvBarraRedonda& source, int flag = 1);
  KvBarraRedonda(KvBarraRedonda* source, int flag);
  KvBarraRedonda& operator=(const KvBarraRedonda&) = default;

  static const KvMemberSpec<KvBarraRedonda>& spec();

  // Appends the circle to the section outline and generates the current view from it.
  void Calcule();

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  void getDimensoes(wchar_t* text) const override;
  double getArea() const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;
  AcGeDoubleArray GeratrizLength() override;

 protected:
  void subList() const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& out) const override;
};
