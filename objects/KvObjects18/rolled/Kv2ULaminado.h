/*
 * Keeps a double-channel member as stored catalogue numbers, from which its section is built. Area
 * and weight are answered from the fields Area and KgMetro, not worked out from the dimensions.
 * KvRolled does the filing and copying and calls back into this class for the section nodes. Views
 * are derived from the section generatrix, so its nodes have to be there before a view is
 * regenerated.
 */
#pragma once
// Two equal rolled channels back to back, a gap Afastamento between the webs.
#include "rolled/KvRolledFrame.h"

class KVOBJECTS18_API Kv2ULaminado : public KvRolled<Kv2ULaminado> {
 public:
  KV_ROLLED_DECLARE(Kv2ULaminado);
  KV_MEMBER_NUMBER(Altura)
  KV_MEMBER_NUMBER(Largura)
  KV_MEMBER_NUMBER(Espessura)
  KV_MEMBER_NUMBER(Afastamento)
  KV_MEMBER_NUMBER(DeslocF)
  KV_MEMBER_NUMBER(RaioDobra)
  KV_MEMBER_NUMBER(Raio1)
  KV_MEMBER_NUMBER(EixoX)
  KV_MEMBER_NUMBER(EspMedia)
  KV_MEMBER_NUMBER(Area)
  KV_MEMBER_NUMBER(KgMetro)

  // A version-0 record carries no numbers.
  static constexpr bool kNumbersOnlyAtVersion1 = true;
  // An empty generatrix stays empty after a DWG read. A DXF read ignores this constant and fills
  // it through appendSectionNodes.
  static constexpr bool kRebuildAfterDwg = false;

  Kv2ULaminado() = default;
  Kv2ULaminado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura, double Largura,
               double Espessura, double Afastamento, double DeslocF, double RaioDobra, double Raio1,
               double EixoX, double EspMedia, double angleSecao, double Area, double KgMetro);
  Kv2ULaminado(AcGePoint3d& start, KvVistas view, double Altura, double Largura, double Espessura,
               double Afastamento, double DeslocF, double RaioDobra, double Raio1, double EixoX,
               double EspMedia, double angleSecao, double angleVista, double comprimento,
               double Area, double KgMetro);
  // The source is a non-const reference, so a const object or a temporary cannot be copied this
  // way.
  Kv2ULaminado(Kv2ULaminado& source);
  Kv2ULaminado(Kv2ULaminado* source, int flag);

  // KvRolled files the numbers in the order of this list, not of the declarations above, so
  // reordering the list changes the DWG and DXF record.
  static const KvMemberSpec<Kv2ULaminado>& spec();

  // copyReference and copyFlagged can call this right after clearing the section generatrix, so it
  // has to work from the numbers and fill the nodes again.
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
  void setNumbers(double Altura, double Largura, double Espessura, double Afastamento,
                  double DeslocF, double RaioDobra, double Raio1, double EixoX, double EspMedia,
                  double Area, double KgMetro);
  void sideView(KvVistas view, bool across);
};
