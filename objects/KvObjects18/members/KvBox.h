/*
 * Holds the four section numbers and supplies the centre line through Define_geratriz; the
 * KvMember frame turns that into the section outline and views, and files the numbers through
 * spec().
 */
#pragma once
// A closed rectangular hollow section of constant wall with rounded corners.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvBox : public KvMember<KvBox> {
 public:
  KV_MEMBER_DECLARE(KvBox);
  KV_MEMBER_NUMBER(altura)
  KV_MEMBER_NUMBER(largura)
  KV_MEMBER_NUMBER(espessura)
  KV_MEMBER_NUMBER(raio)

  KvBox() = default;
  KvBox(AcGePoint3d& start, KvVistas view, double altura, double largura, double espessura,
        double raio, double length, double angleSecao, double angleVista);
  KvBox(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura, double largura,
        double espessura, double raio, double angleSecao);
  KvBox(KvBox* source, int flag);
  // With its default flag this is the class's copy constructor; the non-const reference means a
  // const or temporary box cannot be copied.
  KvBox(KvBox& source, int flag = 1);
  KvBox& operator=(const KvBox&) = default;

  static const KvMemberSpec<KvBox>& spec();

  void getDimensoes(wchar_t* text) const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;

 protected:
  void listLines() const override;

 private:
  void Define_geratriz(KvGeratriz& g) override;
};
