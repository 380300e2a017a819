#pragma once
// A Z of two rolled angles: the second the first turned half a turn about the centre, the
// horizontal legs end to end across one gap and one above the other across another. The
// constructors take the overall width.
#include "rolled/KvRolledPairs.h"

class KVOBJECTS18_API KvCantZLaminada : public KvRolled<KvCantZLaminada> {
 public:
  KV_ROLLED_DECLARE(KvCantZLaminada);
  KV_ROLLED_NUMBER(Altura)
  KV_ROLLED_NUMBER(Largura)
  KV_ROLLED_NUMBER(Espessura)
  KV_ROLLED_NUMBER(RaioDobra)
  KV_ROLLED_NUMBER(AfastamentoH)
  KV_ROLLED_NUMBER(AfastamentoV)
  KV_ROLLED_NUMBER(EixoX)
  KV_ROLLED_NUMBER(EixoY)
  KV_ROLLED_NUMBER(Area)
  KV_ROLLED_NUMBER(KgMetro)

  static constexpr bool kNumbersOnlyAtVersion1 = false;
  static constexpr bool kRebuildAfterDwg = false;

  KvCantZLaminada() = default;
  KvCantZLaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                  double Largura, double Espessura, double RaioDobra, double largura,
                  double AfastamentoV, double angleSecao, double KgMetro, double Area);
  // The length comes before the two angles.
  KvCantZLaminada(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                  double Espessura, double RaioDobra, double largura, double AfastamentoV,
                  double comprimento, double angleSecao, double angleVista, double KgMetro,
                  double Area);
  KvCantZLaminada(KvCantZLaminada& source);
  KvCantZLaminada(KvCantZLaminada* source, int flag);

  static const KvMemberSpec<KvCantZLaminada>& spec();

  void Calcule();
  void CalculeSecao();
  void CalculeSuperior();
  void CalculeInferior();
  void CalculeEsquerda();
  void CalculeDireita();
  void appendSectionNodes(KvGeratriz& g) const;

  void getDimensoes(wchar_t* text) const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;

 protected:
  void listLines() const override;

 private:
  void setNumbers(double Altura, double Largura, double Espessura, double RaioDobra,
                  double AfastamentoH, double AfastamentoV, double KgMetro, double Area);
  // The horizontal gap from the overall width; a width below both legs alerts and gives 0.
  static double gapOf(double largura, double Largura);
  void nodes(KvGeratriz& g, double& EixoX, double& EixoY) const;
  void sideView(KvVistas view, bool across, bool innerShown);
};
