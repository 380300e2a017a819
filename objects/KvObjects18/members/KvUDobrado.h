/*
 * Declares a folded channel member on the KvMember template, which takes the class itself as its
 * argument. The section is held as eight numbers: seven declared through KV_MEMBER_NUMBER and a
 * second bend angle kept as a private field. Both constructors that take dimensions receive those
 * eight together with the placement, and setNumbers takes the same eight without it.
 */
#pragma once
// A cold-formed channel: a U folded from a plate, plain or with lips at both flange tips.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvUDobrado : public KvMember<KvUDobrado> {
 public:
  KV_MEMBER_DECLARE(KvUDobrado);
  KV_MEMBER_NUMBER(altura)
  KV_MEMBER_NUMBER(mesa1)
  KV_MEMBER_NUMBER(mesa2)
  KV_MEMBER_NUMBER(espessura)
  KV_MEMBER_NUMBER(raio)
  KV_MEMBER_NUMBER(ang_int1)
  KV_MEMBER_NUMBER(enrig)

  KvUDobrado() = default;
  KvUDobrado(AcGePoint3d& start, KvVistas view, double altura, double mesa1, double mesa2,
             double espessura, double raio, double ang_int1, double ang_int2, double length,
             double angleSecao, double angleVista, double enrig);
  // The end point stands here in place of the length and angleVista of the constructor above.
  KvUDobrado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura, double mesa1,
             double mesa2, double espessura, double raio, double ang_int1, double ang_int2,
             double angleSecao, double enrig);
  KvUDobrado(KvUDobrado* source, int flag);
  // With flag defaulted this is the copy constructor, and it takes a non-const reference: a const
  // KvUDobrado cannot be copy-constructed, though it can be assigned from.
  KvUDobrado(KvUDobrado& source, int flag = 1);
  KvUDobrado& operator=(const KvUDobrado&) = default;

  static const KvMemberSpec<KvUDobrado>& spec();
  // The centre line such a channel holds, without making its view.
  static KvGeratriz centreLine(double altura, double mesa1, double mesa2, double espessura,
                               double raio, double ang_int1, double ang_int2, double enrig);

  void getDimensoes(wchar_t* text) const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;

 protected:
  void listLines() const override;

 private:
  void Define_geratriz(KvGeratriz& g) override;
  void setNumbers(double altura, double mesa1, double mesa2, double espessura, double raio,
                  double ang_int1, double ang_int2, double enrig);

  double m_ang_int2 = 0.0;
};
