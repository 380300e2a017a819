#pragma once
// A built-up I of two equal cold-formed channels back to back, with a gap between the webs.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvIDobrado : public KvMember<KvIDobrado> {
 public:
  KV_MEMBER_DECLARE(KvIDobrado);
  KV_MEMBER_NUMBER(espessura)
  KV_MEMBER_NUMBER(altura)
  KV_MEMBER_NUMBER(mesa1)
  KV_MEMBER_NUMBER(mesa2)
  KV_MEMBER_NUMBER(raio)
  KV_MEMBER_NUMBER(enrig)
  KV_MEMBER_NUMBER(gap)

  KvIDobrado() = default;
  KvIDobrado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura, double mesa1,
             double mesa2, double espessura, double raio, double gap, double angleSecao,
             double enrig);
  KvIDobrado(AcGePoint3d& start, KvVistas view, double altura, double mesa1, double mesa2,
             double espessura, double raio, double gap, double length, double angleSecao,
             double angleVista, double enrig);
  KvIDobrado(KvIDobrado* source, int flag);
  KvIDobrado(const KvIDobrado&) = default;
  KvIDobrado& operator=(const KvIDobrado&) = default;

  static const KvMemberSpec<KvIDobrado>& spec();

  // One channel with square bends, then its mirror image across the middle of the gap.
  void Define_geratriz(KvGeratriz& g) override;

  void getDimensoes(wchar_t* text) const override;
  // The perimeter of one channel, not of the pair.
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;

 protected:
  void listLines() const override;
};
