#pragma once
// A built-up member of two cold-formed angles back to back, forming a T, with a gap between their backs.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvCantTDobrada : public KvMember<KvCantTDobrada> {
 public:
  KV_MEMBER_DECLARE(KvCantTDobrada);
  KV_MEMBER_NUMBER(aba1)
  KV_MEMBER_NUMBER(aba2)
  KV_MEMBER_NUMBER(espessura)
  KV_MEMBER_NUMBER(raio)
  KV_MEMBER_NUMBER(gap)
  KV_MEMBER_NUMBER(enrig)

  KvCantTDobrada() = default;
  KvCantTDobrada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double aba1, double aba2,
                 double espessura, double raio, double gap, double angleSecao, double enrig);
  KvCantTDobrada(AcGePoint3d& start, KvVistas view, double aba1, double aba2, double espessura,
                 double raio, double gap, double length, double angleSecao, double angleVista,
                 double enrig);
  KvCantTDobrada(KvCantTDobrada* source, int flag);
  KvCantTDobrada(const KvCantTDobrada&) = default;
  KvCantTDobrada& operator=(const KvCantTDobrada&) = default;

  static const KvMemberSpec<KvCantTDobrada>& spec();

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
