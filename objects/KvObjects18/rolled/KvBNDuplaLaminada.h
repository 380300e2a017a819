/*
 * Holds the numbers of a double-angle member and recovers its section nodes from them when a file
 * brings none. KvRolled reads the base record first, then the version and the numbers, and only
 * then asks appendSectionNodes for nodes, since these depend on the numbers. The same callback
 * serves DWG and DXF. Copies either take over the source's views or clear the generatrix and run
 * Calcule.
 */
#pragma once
// Two turned rolled angles heel to heel with a gap between the heels, each the mirror image of
// the other.
#include "rolled/KvRolledFrame.h"

class KVOBJECTS18_API KvBNDuplaLaminada : public KvRolled<KvBNDuplaLaminada> {
 public:
  KV_ROLLED_DECLARE(KvBNDuplaLaminada);
  // Area and KgMetro are numbers of their own: setting a new leg here leaves both as they were,
  // until their own setters are called.
  KV_ROLLED_NUMBER(Aba)
  KV_ROLLED_NUMBER(Espessura)
  KV_ROLLED_NUMBER(RaioDobra)
  KV_ROLLED_NUMBER(EixoX)
  KV_ROLLED_NUMBER(KgMetro)
  KV_ROLLED_NUMBER(Area)
  KV_ROLLED_NUMBER(Afastamento)

  // A version-0 record carries no numbers.
  static constexpr bool kNumbersOnlyAtVersion1 = true;
  // Nodes that came with the DWG record are kept; only a generatrix with none is filled from the
  // numbers.
  static constexpr bool kRebuildAfterDwg = true;

  KvBNDuplaLaminada() = default;
  KvBNDuplaLaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Aba,
                    double Espessura, double Afastamento, double RaioDobra, double EixoX,
                    double angleSecao, double Area, double KgMetro);
  KvBNDuplaLaminada(AcGePoint3d& start, KvVistas view, double Aba, double Espessura,
                    double Afastamento, double RaioDobra, double EixoX, double angleSecao,
                    double angleVista, double comprimento, double Area, double KgMetro);
  // Differs from the overload above only in lacking EixoX: nine doubles after the view instead of
  // ten. Leaving out one argument of the longer call still compiles and shifts the rest into this
  // one.
  KvBNDuplaLaminada(AcGePoint3d& start, KvVistas view, double Aba, double Espessura,
                    double Afastamento, double RaioDobra, double angleSecao, double angleVista,
                    double comprimento, double Area, double KgMetro);
  KvBNDuplaLaminada(KvBNDuplaLaminada& source);
  KvBNDuplaLaminada(KvBNDuplaLaminada* source, int flag);

  static const KvMemberSpec<KvBNDuplaLaminada>& spec();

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
  void setNumbers(double Aba, double Espessura, double Afastamento, double RaioDobra, double EixoX,
                  double Area, double KgMetro);
  void sideView(KvVistas view, bool across);
};
