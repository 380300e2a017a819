#pragma once
// A cross of two rolled angles heel to heel about the start point, the second the first turned
// half a turn, the heels kept apart by a horizontal and a vertical gap.
#include "rolled/KvRolledPairs.h"

class KVOBJECTS18_API KvCantCruzLaminada : public KvRolledGappedPair<KvCantCruzLaminada> {
 public:
  KV_ROLLED_DECLARE(KvCantCruzLaminada);
  friend class KvRolledGappedPair<KvCantCruzLaminada>;
  KV_ROLLED_NUMBER(AfastamentoHor)
  KV_ROLLED_NUMBER(AfastamentoVer)

  KvCantCruzLaminada() = default;
  KvCantCruzLaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                     double Largura, double Espessura, double RaioDobra, double AfastamentoHor,
                     double AfastamentoVer, double angleSecao, double KgMetro, double Area);
  KvCantCruzLaminada(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                     double Espessura, double RaioDobra, double AfastamentoHor,
                     double AfastamentoVer, double angleSecao, double angleVista,
                     double comprimento, double KgMetro, double Area);
  KvCantCruzLaminada(KvCantCruzLaminada& source);
  KvCantCruzLaminada(KvCantCruzLaminada* source, int flag);

  static const KvMemberSpec<KvCantCruzLaminada>& spec();

  void Calcule();
  void CalculeSecao();
  void CalculeSuperior();
  void CalculeInferior();
  void CalculeEsquerda();
  void CalculeDireita();
  void appendSectionNodes(KvGeratriz& g) const;

  void getDimensoes(wchar_t* text) const override;

 private:
  static constexpr double KvCantCruzLaminada::*kGapH = &KvCantCruzLaminada::m_AfastamentoHor;
  static constexpr double KvCantCruzLaminada::*kGapV = &KvCantCruzLaminada::m_AfastamentoVer;

  // shownAt0 and shownAt90: which of the inner lines, 2 or 9, is seen at 0 and pi, at pi/2 and
  // 3pi/2.
  void sideView(KvVistas view, bool across, int shownAt0, int shownAt90);
};
