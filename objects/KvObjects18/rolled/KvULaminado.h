#pragma once
// A hot-rolled channel with inner flange faces sloped 1 in 6, toe and root fillets.
#include "rolled/KvRolledFrame.h"

class KVOBJECTS18_API KvULaminado : public KvRolled<KvULaminado> {
 public:
  KV_ROLLED_DECLARE(KvULaminado);
  KV_MEMBER_NUMBER(Altura)
  KV_MEMBER_NUMBER(Largura)
  KV_MEMBER_NUMBER(Espessura)
  KV_MEMBER_NUMBER(DeslocF)
  KV_MEMBER_NUMBER(RaioDobra)
  KV_MEMBER_NUMBER(Raio1)
  KV_MEMBER_NUMBER(KgMetro)
  KV_MEMBER_NUMBER(EixoX)
  KV_MEMBER_NUMBER(Area)
  KV_MEMBER_NUMBER(EspMedia)

  static constexpr bool kNumbersOnlyAtVersion1 = false;
  static constexpr bool kRebuildAfterDwg = false;

  KvULaminado() = default;
  KvULaminado(AcGePoint3d& start, KvVistas view, double Altura, double Largura, double Espessura,
              double angleSecao, double angleVista, double comprimento, double Area,
              double KgMetro);
  KvULaminado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura, double Largura,
              double Espessura, double DeslocF, double RaioDobra, double Raio1, double EixoX,
              double EspMedia, double angleSecao, double Area, double KgMetro);
  KvULaminado(AcGePoint3d& start, KvVistas view, double Altura, double Largura, double Espessura,
              double DeslocF, double RaioDobra, double Raio1, double EixoX, double EspMedia,
              double angleSecao, double angleVista, double comprimento, double Area,
              double KgMetro);
  KvULaminado(KvULaminado& source);
  KvULaminado(KvULaminado* source, int flag);

  static const KvMemberSpec<KvULaminado>& spec();
  // The flange offset of a catalogue width and web thickness (slope taken as 1/6 rad).
  static double calcDeslocF(double largura, double espessura);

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
  void setNumbers(double Altura, double Largura, double Espessura, double DeslocF, double RaioDobra,
                  double Raio1, double EixoX, double EspMedia, double Area, double KgMetro);
  void sideView(KvVistas view, const char* layouts);
};

// The slope of the inner flange faces, arctan(1/6) in single precision.
KVOBJECTS18_API double kvChannelSlope();
// One rolled channel, web at p and flanges toward +x: appends its twelve entries to view 0 of
// m when m is given, and its thirteen nodes (offsets from p) to g when g is given.
KVOBJECTS18_API void kvRolledChannel(KvObject* m, const AcGePoint3d& p, double H, double B,
                                     double E, double D, double R, double r, KvGeratriz* g);
