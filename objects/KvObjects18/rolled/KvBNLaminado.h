#pragma once
// A rolled equal-leg angle turned by 45 degrees: the heel toward -x, both toes on the y axis
// through the start point.
#include "rolled/KvRolledFrame.h"

class KVOBJECTS18_API KvBNLaminado : public KvRolled<KvBNLaminado> {
 public:
  KV_ROLLED_DECLARE(KvBNLaminado);
  KV_ROLLED_NUMBER(Aba)
  KV_ROLLED_NUMBER(Espessura)
  KV_ROLLED_NUMBER(RaioDobra)
  KV_ROLLED_NUMBER(EixoX)
  KV_ROLLED_NUMBER(KgMetro)
  KV_ROLLED_NUMBER(Area)

  static constexpr bool kNumbersOnlyAtVersion1 = false;
  static constexpr bool kRebuildAfterDwg = true;

  KvBNLaminado() = default;
  KvBNLaminado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Aba, double Espessura,
               double EixoX, double RaioDobra, double angleSecao, double KgMetro, double Area);
  KvBNLaminado(AcGePoint3d& start, KvVistas view, double Aba, double Espessura, double EixoX,
               double RaioDobra, double angleSecao, double angleVista, double comprimento,
               double KgMetro, double Area);
  KvBNLaminado(KvBNLaminado& source);
  KvBNLaminado(KvBNLaminado* source, int flag);

  static const KvMemberSpec<KvBNLaminado>& spec();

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
  void sideView(KvVistas view, bool across);
};

// The seven entries of one turned angle, toes on x = 0 through p, appended to view 0 of m.
KVOBJECTS18_API void kvBNEntries(KvObject& m, const AcGePoint3d& p, double A, double t, double r);
// Its eight counted nodes and the reference node given.
KVOBJECTS18_API void kvBNNodes(KvGeratriz& g, double A, double t, double r,
                               const AcGeVector3d& ref);
