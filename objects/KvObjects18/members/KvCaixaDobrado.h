#pragma once
// A box of two equal cold-formed channels facing each other, a gap between their free edges.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvCaixaDobrado : public KvMember<KvCaixaDobrado> {
 public:
  KV_MEMBER_DECLARE(KvCaixaDobrado);
  KV_MEMBER_NUMBER(espessura)
  KV_MEMBER_NUMBER(altura)
  KV_MEMBER_NUMBER(mesa)
  KV_MEMBER_NUMBER(raio)
  KV_MEMBER_NUMBER(enrig)
  KV_MEMBER_NUMBER(gap)

  KvCaixaDobrado() = default;
  KvCaixaDobrado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura, double mesa,
                 double espessura, double raio, double gap, double angleSecao, double enrig);
  KvCaixaDobrado(AcGePoint3d& start, KvVistas view, double altura, double mesa, double espessura,
                 double raio, double gap, double length, double angleSecao, double angleVista,
                 double enrig);
  // A copy of the other box (its placement, numbers, outlines and hole pattern).
  KvCaixaDobrado(KvCaixaDobrado& source);
  KvCaixaDobrado(KvCaixaDobrado* source, int flag);
  KvCaixaDobrado& operator=(const KvCaixaDobrado&) = default;

  static const KvMemberSpec<KvCaixaDobrado>& spec();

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
