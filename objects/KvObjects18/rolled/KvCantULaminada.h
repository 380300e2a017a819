#pragma once
// Two rolled angles in U: the legs Largura in one line, toe to toe across a gap, the legs Altura
// the sides. The constructors take the overall width.
#include "rolled/KvRolledPairs.h"

class KVOBJECTS18_API KvCantULaminada : public KvRolledAnglePair<KvCantULaminada> {
 public:
  KV_ROLLED_DECLARE(KvCantULaminada);
  friend class KvRolledAnglePair<KvCantULaminada>;

  KvCantULaminada() = default;
  KvCantULaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                  double Largura, double Espessura, double EixoX, double EixoY, double RaioDobra,
                  double largura, double angleSecao, double KgMetro, double Area);
  KvCantULaminada(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                  double Espessura, double EixoX, double EixoY, double RaioDobra, double largura,
                  double angleSecao, double angleVista, double comprimento, double KgMetro,
                  double Area);
  // The axis two thirds up the sides.
  KvCantULaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                  double Largura, double Espessura, double RaioDobra, double largura,
                  double angleSecao, double KgMetro, double Area);
  KvCantULaminada(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                  double Espessura, double RaioDobra, double largura, double angleSecao,
                  double angleVista, double comprimento, double KgMetro, double Area);
  KvCantULaminada(KvCantULaminada& source);
  KvCantULaminada(KvCantULaminada* source, int flag);

  static const KvMemberSpec<KvCantULaminada>& spec();

  void Calcule();

 private:
  static constexpr bool kRunsBack = false;
  static constexpr KvVectorType kLegInner = kKvHiddenEdge;
  static double firstX(double L, double m) { return -(L + m); }
  static double bandInner(double L, double t) { return L - t; }
};
