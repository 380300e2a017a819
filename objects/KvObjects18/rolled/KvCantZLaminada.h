#pragma once
// A Z of two rolled angles: the second the first turned half a turn about the centre, the
// horizontal legs end to end across one gap and one above the other across another. The
// constructors take the overall width.
#include "rolled/KvRolledPairs.h"

class KVOBJECTS18_API KvCantZLaminada : public KvRolledGappedPair<KvCantZLaminada> {
 public:
  KV_ROLLED_DECLARE(KvCantZLaminada);
  friend class KvRolledGappedPair<KvCantZLaminada>;
  KV_ROLLED_NUMBER(AfastamentoH)
  KV_ROLLED_NUMBER(AfastamentoV)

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

 private:
  static constexpr double KvCantZLaminada::*kGapH = &KvCantZLaminada::m_AfastamentoH;
  static constexpr double KvCantZLaminada::*kGapV = &KvCantZLaminada::m_AfastamentoV;

  // The horizontal gap from the overall width; a width below both legs alerts and gives 0.
  static double gapOf(double largura, double Largura);
  void nodes(KvGeratriz& g, double& EixoX, double& EixoY) const;
  void sideView(KvVistas view, bool across, bool innerShown);
};
