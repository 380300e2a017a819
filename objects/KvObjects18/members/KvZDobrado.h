#pragma once
// A cold-formed Z: two flanges pointing opposite ways from one web, free bend angles and
// optional lips that may open by an angle.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvZDobrado : public KvMember<KvZDobrado> {
 public:
  KV_MEMBER_DECLARE(KvZDobrado);
  KV_MEMBER_NUMBER(altura)
  KV_MEMBER_NUMBER(mesa1)
  KV_MEMBER_NUMBER(mesa2)
  KV_MEMBER_NUMBER(espessura)
  KV_MEMBER_NUMBER(raio)
  KV_MEMBER_NUMBER(ang_int1)
  KV_MEMBER_NUMBER(enrig)

  KvZDobrado() = default;
  KvZDobrado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura, double mesa1,
             double mesa2, double espessura, double raio, double ang_int1, double ang_int2,
             double angleSecao, double enrig, double ang_enrig);
  KvZDobrado(AcGePoint3d& start, KvVistas view, double altura, double mesa1, double mesa2,
             double espessura, double raio, double ang_int1, double ang_int2, double length,
             double angleSecao, double angleVista, double enrig, double ang_enrig);
  KvZDobrado(KvZDobrado* source, int flag);
  KvZDobrado(const KvZDobrado&) = default;
  KvZDobrado& operator=(const KvZDobrado&) = default;

  static const KvMemberSpec<KvZDobrado>& spec();

  void Define_geratriz(KvGeratriz& g) override;

  // No record carries the lip opening: a member read back has square lips unless its
  // stored outline says otherwise.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

  void getDimensoes(wchar_t* text) const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;

 protected:
  void listLines() const override;

 private:
  void setNumbers(double altura, double mesa1, double mesa2, double espessura, double raio,
                  double ang_int1, double ang_int2, double enrig, double ang_enrig);

  double m_ang_int2 = 0.0;
  double m_ang_enrig = 0.0;
};
