#pragma once
// The end plate of one connection and its holes: the plate entity on the connection face, the
// bolt group drilled into it, further drilled copies for the detail, the second plate of a
// two-plate connection, the stiffener points and the plate's bill-of-materials row.
#include "ApoiosDlg18/ApoiosExport.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"
#include "ge/AcGeDoubleArray.h"

class CViga_Pilar;
class Linha;

// Holes relative to the plate's drilling reference, with a cursor on one of them.
class APOIOSDLG18_API CFuros {
 public:
  CFuros();
  virtual ~CFuros() = default;
  // 0 and the list unchanged for a diameter <= 0, a negative stretch or angle.
  int Adiciona(AcGePoint3d ponto, double diametro, double stretch, double angulo);
  int Define(int i, AcGePoint3d ponto, double diametro, double stretch, double angulo);
  int Seleciona(int i);
  AcGePoint3d getPonto() const;
  double getDiametro() const;
  double getStretch() const;
  double getAngulo() const;
  int getNum() const { return m_num; }
  int getAtual() const { return m_atual; }

 private:
  AcGePoint3dArray m_pontos;
  AcGeDoubleArray m_diametros, m_stretches, m_angulos;
  int m_num = 0;
  int m_atual = 0;
};

class APOIOSDLG18_API CChapa {
 public:
  // Places the plate at once; getOk says whether it was drawn.
  CChapa(CViga_Pilar* vigaPilar, double largura, double comprimento, double espessura);
  virtual ~CChapa() = default;

  int Posiciona();
  // nColunas even; 1 drilled, 0 refused with nothing drilled.
  int Furar(int nColunas, int nLinhas, double distBorda, double gabarito, double passo,
            double diametro, double stretch, double angulo);
  int FuracaoCabe(int nColunas, int nLinhas, double margemLargura, double margemComprimento,
                  double gabarito, double passo, double diametro) const;
  AcDbObjectId InsereVista(KvObject::KvVistas vista, AcGePoint3d ponto, int ancora, int semGiro);
  AcDbObjectId InsereSegundaChapa();
  int PontosNervura(AcGePoint3d& p1, AcGePoint3d& p2, double dist) const;
  double getAngulo() const;
  double getLargura() const { return m_largura; }
  double getComprimento() const { return m_comprimento; }
  double getEspessura() const { return m_espessura; }
  int getNumFuros() const { return m_furos.getNum(); }
  AcDbObjectId getId() const { return m_id; }
  int getOk() const { return m_ok; }
  AcGePoint3d getOrigem() const { return m_origem; }
  const CFuros& getFuros() const { return m_furos; }
  int LinhaLista(Linha& linha) const;

 private:
  CFuros m_furos;
  int m_ok = 0;
  AcGePoint3d m_origem;
  AcDbObjectId m_id;
  CViga_Pilar* m_vigaPilar = nullptr;
  double m_largura = 0.0;
  double m_comprimento = 0.0;
  double m_espessura = 0.0;
};
