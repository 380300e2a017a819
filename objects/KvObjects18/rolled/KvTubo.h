#pragma once
// A round tube given by its outer and inner diameters; area and mass per metre follow from
// them. The section is two circles, built only as the section generatrix.
#include "rolled/KvRolledFrame.h"

class KVOBJECTS18_API KvTubo : public KvRolled<KvTubo> {
 public:
  KV_ROLLED_DECLARE(KvTubo);
  KV_ROLLED_NUMBER(Diametro)
  KV_ROLLED_NUMBER(DiametroInt)
  KV_ROLLED_NUMBER(Area)
  KV_ROLLED_NUMBER(KgMetro)

  static constexpr bool kNumbersOnlyAtVersion1 = false;
  static constexpr bool kRebuildAfterDwg = false;

  KvTubo() = default;
  KvTubo(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Diametro, double DiametroInt);
  KvTubo(AcGePoint3d& start, KvVistas view, double Diametro, double DiametroInt, double angleVista,
         double comprimento);
  KvTubo(KvTubo& source);
  KvTubo(KvTubo* source);

  static const KvMemberSpec<KvTubo>& spec();

  void Calcule();
  void CalculeSecao();
  void CalculeSuperior();
  void CalculeInferior();
  void CalculeEsquerda();
  void CalculeDireita();
  void appendSectionNodes(KvGeratriz& g) const;

  // The weight of a tube is its area's, not a catalogue figure.
  int getLinearWeight(double& w) const override { return KvObject::getLinearWeight(w); }
  void getDimensoes(wchar_t* text) const override;
  double getArea() const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;
  AcGeDoubleArray GeratrizLength() override;

 protected:
  void listLines() const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& out) const override;

 private:
  void setDiameters(double Diametro, double DiametroInt);
  void sideView(KvVistas view);
};
