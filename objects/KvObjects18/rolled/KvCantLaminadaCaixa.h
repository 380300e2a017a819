#pragma once
// A box of two rolled angles: the second the first turned half a turn about the centre, the
// rounded toes of the two touching on the diagonal.
#include "rolled/KvRolledPairs.h"

class KVOBJECTS18_API KvCantLaminadaCaixa : public KvRolled<KvCantLaminadaCaixa> {
 public:
  KV_ROLLED_DECLARE(KvCantLaminadaCaixa);
  KV_ROLLED_NUMBER(Altura)
  KV_ROLLED_NUMBER(Largura)
  KV_ROLLED_NUMBER(Espessura)
  KV_ROLLED_NUMBER(RaioDobra)
  KV_ROLLED_NUMBER(EixoX)
  KV_ROLLED_NUMBER(EixoY)
  KV_ROLLED_NUMBER(Area)
  KV_ROLLED_NUMBER(KgMetro)

  static constexpr bool kNumbersOnlyAtVersion1 = false;
  static constexpr bool kRebuildAfterDwg = false;

  KvCantLaminadaCaixa() = default;
  KvCantLaminadaCaixa(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                      double Largura, double Espessura, double RaioDobra, double angleSecao,
                      double KgMetro, double Area);
  KvCantLaminadaCaixa(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                      double Espessura, double RaioDobra, double angleSecao, double angleVista,
                      double comprimento, double KgMetro, double Area);
  KvCantLaminadaCaixa(KvCantLaminadaCaixa& source);
  KvCantLaminadaCaixa(KvCantLaminadaCaixa* source, int flag);

  static const KvMemberSpec<KvCantLaminadaCaixa>& spec();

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
  // From a square corner to the middle of the quarter circle of radius t inscribed in it.
  double GetD_Arco() const;
  void listLines() const override;

 private:
  void setNumbers(double Altura, double Largura, double Espessura, double RaioDobra, double KgMetro,
                  double Area);
  void nodes(KvGeratriz& g, double& EixoX, double& EixoY) const;
  void sideView(KvVistas view, bool across);
};
