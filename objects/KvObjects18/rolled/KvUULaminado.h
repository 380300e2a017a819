/*
 * Declares a drawing object for two equal rolled channels, described by one channel's numbers plus
 * the gap. KvRolled takes the class itself as template argument; the Calcule methods, spec and the
 * constexpr flags are declared here without override, while the dimension queries and listLines
 * override virtuals of the base. A private setNumbers and a single sideView, told apart by the
 * view and a flag, serve the public members.
 */
#pragma once
// Two equal rolled channels side by side, a gap Afastamento between them.
#include "rolled/KvRolledFrame.h"

class KVOBJECTS18_API KvUULaminado : public KvRolled<KvUULaminado> {
 public:
  KV_ROLLED_DECLARE(KvUULaminado);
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

  // Version-0 records carry the numbers as version 1 does.
  static constexpr bool kNumbersOnlyAtVersion1 = false;
  static constexpr bool kRebuildAfterDwg = false;

  KvUULaminado() = default;
  // Takes both end points, whereas the next constructor takes one point with a view angle and a
  // length.
  KvUULaminado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura, double Largura,
               double Espessura, double Afastamento, double DeslocF, double RaioDobra, double Raio1,
               double EspMedia, double angleSecao, double Area, double KgMetro);
  KvUULaminado(AcGePoint3d& start, KvVistas view, double Altura, double Largura, double Espessura,
               double Afastamento, double DeslocF, double RaioDobra, double Raio1, double EspMedia,
               double angleSecao, double angleVista, double comprimento, double Area,
               double KgMetro);
  KvUULaminado(KvUULaminado& source);
  KvUULaminado(KvUULaminado* source, int flag);

  static const KvMemberSpec<KvUULaminado>& spec();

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
  // EixoX is the one stored number this does not take, and no constructor takes it either. The
  // arguments are ten adjacent doubles, so a swapped pair still compiles.
  void setNumbers(double Altura, double Largura, double Espessura, double Afastamento,
                  double DeslocF, double RaioDobra, double Raio1, double EspMedia, double Area,
                  double KgMetro);
  void sideView(KvVistas view, bool across);
};
