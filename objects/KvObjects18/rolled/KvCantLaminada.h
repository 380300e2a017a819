/*
 * Represents a single-angle member through stored numbers, with area and weight read back from
 * their fields. The section generatrix links the numbers to the views: Calcule and
 * appendSectionNodes work on the section side, and KvRolled decides when copying or reading needs
 * them. Unlike the classes that file numbers only at version 1, this one has them in each DWG
 * version it accepts.
 */
#pragma once
// A hot-rolled angle: legs Altura and Largura, thickness Espessura, a root fillet and toes
// rounded by a quarter circle of the thickness.
#include "rolled/KvRolledFrame.h"

class KVOBJECTS18_API KvCantLaminada : public KvRolled<KvCantLaminada> {
 public:
  KV_ROLLED_DECLARE(KvCantLaminada);
  KV_ROLLED_NUMBER(Altura)
  KV_ROLLED_NUMBER(Largura)
  KV_ROLLED_NUMBER(Espessura)
  KV_ROLLED_NUMBER(RaioDobra)
  KV_ROLLED_NUMBER(EixoX)
  KV_ROLLED_NUMBER(EixoY)
  KV_ROLLED_NUMBER(Area)
  KV_ROLLED_NUMBER(KgMetro)

  static constexpr bool kNumbersOnlyAtVersion1 = false;
  // Only the DXF read fills an empty generatrix; the DWG read leaves it as the base record gave
  // it.
  static constexpr bool kRebuildAfterDwg = false;

  KvCantLaminada() = default;
  // The weight comes before the area, the reverse of Kv2ULaminado and KvBNDuplaLaminada. Both are
  // doubles, so a swapped pair compiles.
  KvCantLaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura, double Largura,
                 double Espessura, double EixoX, double EixoY, double RaioDobra, double angleSecao,
                 double KgMetro, double Area);
  KvCantLaminada(AcGePoint3d& start, KvVistas view, double Altura, double Largura, double Espessura,
                 double EixoX, double EixoY, double RaioDobra, double angleSecao, double angleVista,
                 double comprimento, double KgMetro, double Area);
  KvCantLaminada(KvCantLaminada& source);
  // Chosen only for an argument of type KvVistas; a plain integer such as 1 goes to the flag
  // overload below.
  KvCantLaminada(KvCantLaminada* source, KvVistas view);
  KvCantLaminada(KvCantLaminada* source, int flag);

  // A DWG version above the one given here makes the object a proxy; a DXF version has to lie
  // between 1 and it.
  static const KvMemberSpec<KvCantLaminada>& spec();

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
  void setNumbers(double Altura, double Largura, double Espessura, double EixoX, double EixoY,
                  double RaioDobra, double KgMetro, double Area);
  // The size 4 is not enforced, as array parameters are plain pointers, so callers have to pass
  // four elements in each.
  void sideView(KvVistas view, const int legs[4], const int signs[4], const int types[4]);
};
