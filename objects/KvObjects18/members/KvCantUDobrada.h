#pragma once
// A built-up member of two cold-formed angles facing each other, forming a U, with a gap between their free ends.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvCantUDobrada : public KvMember<KvCantUDobrada> {
 public:
  KV_MEMBER_DECLARE(KvCantUDobrada);
  KV_MEMBER_NUMBER(aba1)
  KV_MEMBER_NUMBER(aba2)
  KV_MEMBER_NUMBER(espessura)
  KV_MEMBER_NUMBER(raio)
  KV_MEMBER_NUMBER(gap)
  KV_MEMBER_NUMBER(enrig)

  KvCantUDobrada() = default;
  KvCantUDobrada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double aba1, double aba2,
                 double espessura, double raio, double gap, double angleSecao, double enrig);
  KvCantUDobrada(AcGePoint3d& start, KvVistas view, double aba1, double aba2, double espessura,
                 double raio, double gap, double length, double angleSecao, double angleVista,
                 double enrig);
  KvCantUDobrada(KvCantUDobrada* source, int flag);
  KvCantUDobrada(const KvCantUDobrada&) = default;
  KvCantUDobrada& operator=(const KvCantUDobrada&) = default;

  static const KvMemberSpec<KvCantUDobrada>& spec();

  void Define_geratriz(KvGeratriz& g) override;

  // The class data follows the base data whatever the base returned.
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  void getDimensoes(wchar_t* text) const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;

 protected:
  void listLines() const override;

 private:
  void setNumbers(double aba1, double aba2, double espessura, double raio, double gap,
                  double enrig);
};
