/*
 * Declares the cross member on the KvMember template. A single set of aba1, aba2, espessura, raio
 * and ang_int is held for the whole cross, with gap beside it. setNumbers takes these six and
 * enrig, the same seven that both constructors with dimensions receive along with the placement.
 */
#pragma once
// A cross of two cold-formed angles turned by 45 degrees, heel facing heel across a gap.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvXDobrado : public KvMember<KvXDobrado> {
 public:
  KV_MEMBER_DECLARE(KvXDobrado);
  KV_MEMBER_NUMBER(aba1)
  KV_MEMBER_NUMBER(aba2)
  KV_MEMBER_NUMBER(espessura)
  KV_MEMBER_NUMBER(raio)
  KV_MEMBER_NUMBER(ang_int)
  KV_MEMBER_NUMBER(gap)

  KvXDobrado() = default;
  KvXDobrado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double aba1, double aba2,
             double espessura, double raio, double ang_int, double gap, double angleSecao,
             double enrig);
  // Takes length and angleVista where the constructor above takes an end point; start is a
  // non-const reference, so a temporary point cannot be passed.
  KvXDobrado(AcGePoint3d& start, KvVistas view, double aba1, double aba2, double espessura,
             double raio, double ang_int, double gap, double length, double angleSecao,
             double angleVista, double enrig);
  KvXDobrado(KvXDobrado* source, int flag);
  KvXDobrado(const KvXDobrado&) = default;
  KvXDobrado& operator=(const KvXDobrado&) = default;

  static const KvMemberSpec<KvXDobrado>& spec();

  void Define_geratriz(KvGeratriz& g) override;

  void getDimensoes(wchar_t* text) const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;

 protected:
  void listLines() const override;

 private:
  void setNumbers(double aba1, double aba2, double espessura, double raio, double ang_int,
                  double gap, double enrig);

  double m_enrig = 0.0;
};
