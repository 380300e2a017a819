#pragma once
// Two rolled angles back to back with a gap between the upright legs: the other legs form the
// flange of a T.
#include "rolled/KvRolledPairs.h"

class KVOBJECTS18_API KvCantTEELaminada : public KvRolledAnglePair<KvCantTEELaminada> {
 public:
  KV_ROLLED_DECLARE(KvCantTEELaminada);
  friend class KvRolledAnglePair<KvCantTEELaminada>;

  KvCantTEELaminada() = default;
  KvCantTEELaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                    double Largura, double Espessura, double EixoX, double EixoY, double RaioDobra,
                    double Afastamento, double angleSecao, double KgMetro, double Area);
  KvCantTEELaminada(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                    double Espessura, double EixoX, double EixoY, double RaioDobra,
                    double Afastamento, double angleSecao, double angleVista, double comprimento,
                    double KgMetro, double Area);
  // The axis through the backs, two thirds up the stem.
  KvCantTEELaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                    double Largura, double Espessura, double RaioDobra, double Afastamento,
                    double angleSecao, double KgMetro, double Area);
  KvCantTEELaminada(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                    double Espessura, double RaioDobra, double Afastamento, double angleSecao,
                    double angleVista, double comprimento, double KgMetro, double Area);
  KvCantTEELaminada(KvCantTEELaminada& source);
  KvCantTEELaminada(KvCantTEELaminada* source, int flag);

  static const KvMemberSpec<KvCantTEELaminada>& spec();

  // The view angle and the length again from the two points, then the section.
  void Calcule();

 private:
  static constexpr bool kRunsBack = true;
  static constexpr KvVectorType kLegInner = kKvVisibleEdge;
  static double firstX(double, double m) { return m; }
  static double bandInner(double, double t) { return t; }
};
