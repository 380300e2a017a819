#pragma once
// A cold-formed angle: two legs and one bend, a free inner angle, optional lips at the leg ends.
#include "members/KvMemberFrame.h"

class KVOBJECTS18_API KvCantoneiraDobrada : public KvMember<KvCantoneiraDobrada> {
 public:
  KV_MEMBER_DECLARE(KvCantoneiraDobrada);
  KV_MEMBER_NUMBER(aba1)
  KV_MEMBER_NUMBER(aba2)
  KV_MEMBER_NUMBER(espessura)
  KV_MEMBER_NUMBER(raio)
  KV_MEMBER_NUMBER(ang_int)
  KV_MEMBER_NUMBER(enrig)

  KvCantoneiraDobrada() = default;
  KvCantoneiraDobrada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double aba1, double aba2,
                      double espessura, double raio, double ang_int, double angleSecao,
                      double enrig);
  KvCantoneiraDobrada(AcGePoint3d& start, KvVistas view, double aba1, double aba2, double espessura,
                      double raio, double ang_int, double length, double angleSecao,
                      double angleVista, double enrig);
  KvCantoneiraDobrada(KvCantoneiraDobrada* source, int flag);
  // The same angle drawn in another view: placement, name, material and truss holes only.
  KvCantoneiraDobrada(KvCantoneiraDobrada* source, KvVistas view);
  KvCantoneiraDobrada(const KvCantoneiraDobrada&) = default;
  KvCantoneiraDobrada& operator=(const KvCantoneiraDobrada&) = default;

  static const KvMemberSpec<KvCantoneiraDobrada>& spec();

  void Define_geratriz(KvGeratriz& g) override;

  // The class data follows the base data whatever the base returned.
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  void getDimensoes(wchar_t* text) const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;

  // The LIST text of an angle: aba1 x aba2 x espessura, and the lip when there is one.
  std::wstring listText() const;

 protected:
  void listLines() const override;

 private:
  void setNumbers(double aba1, double aba2, double espessura, double raio, double ang_int,
                  double enrig);
};
