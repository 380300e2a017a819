#pragma once
// A rolled I section from the American mill tables: flanges of mean thickness EspMedia, their
// inner faces sloped by Inclinacao, toe and root fillets from the flange model tipo.
#include "rolled/KvRolledFrame.h"

class KVOBJECTS18_API KvILaminadoUSA : public KvRolled<KvILaminadoUSA> {
 public:
  KV_ROLLED_DECLARE(KvILaminadoUSA);
  KV_MEMBER_NUMBER(Altura)
  KV_MEMBER_NUMBER(Largura)
  KV_MEMBER_NUMBER(Espessura)
  KV_MEMBER_NUMBER(EspMedia)
  KV_MEMBER_NUMBER(DeslocF)
  KV_MEMBER_NUMBER(Inclinacao)
  KV_MEMBER_NUMBER(RaioDobra)
  KV_MEMBER_NUMBER(Raio1)
  KV_MEMBER_NUMBER(KgMetro)
  KV_MEMBER_NUMBER(Area)

  // The flange model AutoCalc derives the fillets from; other values are kept as they come.
  enum ISolType : Adesk::Int32 { kRoundToes = 0, kSharpToes = 1, kSlopedFlanges = 2 };

  static constexpr bool kNumbersOnlyAtVersion1 = false;
  // A base record without a section generatrix gets the nodes from the numbers.
  static constexpr bool kRebuildAfterDwg = true;

  KvILaminadoUSA() = default;
  KvILaminadoUSA(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura, double Largura,
                 double Espessura, double DeslocF, double Inclinacao, double RaioDobra,
                 double Raio1, double EspMedia, double angleSecao, double Area, double KgMetro,
                 ISolType tipo);
  KvILaminadoUSA(AcGePoint3d& start, KvVistas view, double Altura, double Largura, double Espessura,
                 double DeslocF, double Inclinacao, double RaioDobra, double Raio1, double EspMedia,
                 double angleSecao, double angleVista, double comprimento, double Area,
                 double KgMetro, ISolType tipo);
  KvILaminadoUSA(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura, double Largura,
                 double Espessura, double EspMedia, ISolType tipo, double angleSecao, double Area,
                 double KgMetro);
  KvILaminadoUSA(AcGePoint3d& start, KvVistas view, double Altura, double Largura, double Espessura,
                 double EspMedia, ISolType tipo, double angleSecao, double angleVista,
                 double comprimento, double Area, double KgMetro);
  KvILaminadoUSA(KvILaminadoUSA& source);
  KvILaminadoUSA(KvILaminadoUSA* source, int flag);

  static const KvMemberSpec<KvILaminadoUSA>& spec();

  // The fillet data of tipo; the outline is not rebuilt.
  void AutoCalc();
  Acad::ErrorStatus tipo(ISolType& out) const;
  Acad::ErrorStatus setTipo(ISolType value);

  void Calcule();
  void CalculeSecao();
  void CalculeSuperior();
  void CalculeInferior();
  void CalculeEsquerda();
  void CalculeDireita();
  void appendSectionNodes(KvGeratriz& g) const;

  void getPerfil(wchar_t* text) const override;
  void getDimensoes(wchar_t* text) const override;
  double getPerimetro() const override;
  double getAltura() override;
  double getEspessura() override;
  double getLargura() override;

  // The record after the numbers: tipo.
  void dwgOutTail(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInTail(AcDbDwgFiler* filer, Adesk::UInt16 ver);
  void dxfOutTail(AcDbDxfFiler* filer) const;
  void dxfInTail(AcDbDxfFiler* filer);

 protected:
  void listLines() const override;

 private:
  void setNumbers(double Altura, double Largura, double Espessura, double DeslocF,
                  double Inclinacao, double RaioDobra, double Raio1, double EspMedia, double Area,
                  double KgMetro, ISolType tipo);
  void sideView(KvVistas view, bool webAtRight);

  ISolType m_tipo = kRoundToes;
};
