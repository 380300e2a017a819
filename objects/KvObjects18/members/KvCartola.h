/*
 * Holds the five section numbers and the centre line they define, while the KvMember frame does
 * the filing, the area and the building of views from that outline.
 */
#pragma once
// A hat section: two bottom lips, two webs and a top flange folded from one strip.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvCartola : public KvMember<KvCartola> {
 public:
  KV_MEMBER_DECLARE(KvCartola);
  // A setter changes the number alone; the outline and views stay as they were until rebuilt.
  KV_MEMBER_NUMBER(espessura)
  KV_MEMBER_NUMBER(altura)
  KV_MEMBER_NUMBER(mesa)
  KV_MEMBER_NUMBER(raio)
  KV_MEMBER_NUMBER(enrig)

  KvCartola() = default;
  KvCartola(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura, double mesa,
            double espessura, double raio, double enrig, double angleSecao);
  KvCartola(AcGePoint3d& start, KvVistas view, double altura, double mesa, double espessura,
            double raio, double enrig, double length, double angleSecao, double angleVista);
  KvCartola(KvCartola* source, int flag);
  KvCartola(const KvCartola&) = default;
  KvCartola& operator=(const KvCartola&) = default;

  static const KvMemberSpec<KvCartola>& spec();

  void Define_geratriz(KvGeratriz& g) override;

  void getDimensoes(wchar_t* text) const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;

 protected:
  void listLines() const override;

 private:
  // The order here starts with altura, not with espessura as in the declarations above; all five
  // are doubles, so swapped arguments still compile.
  void setNumbers(double altura, double mesa, double espessura, double raio, double enrig);
};
