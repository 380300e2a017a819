#pragma once
// One stiffener kind of an end-plate connection: a plate of fixed height, length and thickness
// placed by an anchor; in the side views it follows the member's flange, has a diagonal edge
// with straight ends and a weld cut-out at its inner corner.
#include "ApoiosDlg18/ApoiosExport.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvObjectArray.h"
#include "KvObjects18/types/KvVector.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3dArray.h"

class Linha;

class APOIOSDLG18_API CNervura {
 public:
  CNervura(double largura, double comprimento, double espessura);
  virtual ~CNervura() = default;

  // Null when the sizes were not all positive.
  AcDbObjectId Insere(AcGePoint3d ponto, KvObject::KvVistas vista, double angulo, int ancora);
  // 1 and stored for a value > 0, else 0 and unchanged.
  int setBorda(double borda);
  int setRecorteSolda(double recorte);
  int setContorno(AcGeVector3dArray contorno);
  double getLargura() const { return m_largura; }
  double getComprimento() const { return m_comprimento; }
  double getEspessura() const { return m_espessura; }
  AcDbObjectId getIdPrimeira() const { return m_idPrimeira; }
  int getOk() const { return m_ok; }
  // 0, with the row untouched, while no stiffener was drawn.
  int LinhaLista(Linha& linha) const;

  // The segments of the outline walked from inicio that lie inside the rectangle pMin-pMax
  // (no limits when both corners are the origin); inicio moves back with the first segment.
  static KvObjectArray<KvVector>* CortesContorno(const AcGeVector3dArray& contorno,
                                                 AcGePoint3d& inicio, AcGePoint3d pMin,
                                                 AcGePoint3d pMax);
  static void EspelhaContorno(AcGeVector3dArray& contorno);
  // The inner corner of a stiffener's outline in view 3 or 4; found 0 when the outline has
  // no corner where three segment ends meet.
  static AcGePoint3d PontoCanto(const KvObject* nervura, KvObject::KvVistas vista, int& achado);

  double m_folga = 0.0;

 private:
  int m_ok = 0;
  double m_largura = 0.0;
  double m_comprimento = 0.0;
  double m_espessura = 0.0;
  double m_borda = 0.0;
  double m_recorteSolda = 0.0;
  AcDbObjectId m_idPrimeira;
  AcGeVector3dArray m_contorno;
};
