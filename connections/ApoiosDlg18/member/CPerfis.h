#pragma once
// One member picked for the end-plate connection, held by its id: its kind, its face code as
// drawn, its axis and face lines, its section sizes as drawn, the outline of a flange, a cut of
// its end and copies of it for the detail. Each operation opens the member and closes it again.
#include "ApoiosDlg18/ApoiosExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"
#include "ge/AcGeVector3d.h"
#include "ge/AcGeVector3dArray.h"

class APOIOSDLG18_API CPerfis {
 public:
  CPerfis() = default;
  explicit CPerfis(AcDbObjectId id);
  virtual ~CPerfis() = default;

  // 1 welded I, 2 cold-formed U, -1 another structural member, 0 anything else. An accepted
  // member loses its projeto mark here, whatever the caller does with it afterwards.
  int Define(AcDbObjectId id);
  int getTipo() const { return m_tipo; }
  AcDbObjectId getId() const { return m_id; }
  void Limpa() { m_tipo = 0; }

  // The view turned by the section angle: 1 to 4, 0 for a turn not of a quarter, 5 no member.
  int getFace() const;
  int getVista() const;
  double AnguloSecao() const;
  AcGePoint3d InicioEixo() const;
  AcGePoint3d FimEixo() const;
  double ComprimentoEixo() const;
  double AnguloEixo(int modo) const;
  // Across the axis as drawn, and perpendicular to the drawing.
  double AlturaVista() const;
  double ProfundidadeVista() const;
  double Aba(int face) const;
  AcGeVector3dArray ContornoAba(int face) const;
  AcGeVector3dArray ContornoAbaOposta(int face) const;
  // 1 right, 2 left (axis up or down the drawing); 3 upper, 4 lower (axis across it).
  AcGePoint3dArray LinhaFace(int face) const;
  AcGePoint3dArray LinhaFaceDireita() const { return LinhaFace(1); }
  AcGePoint3dArray LinhaFaceEsquerda() const { return LinhaFace(2); }
  AcGePoint3dArray LinhaFaceSuperior() const { return LinhaFace(3); }
  AcGePoint3dArray LinhaFaceInferior() const { return LinhaFace(4); }
  // Cuts across the axis at dist from its start, taking away the start side when ladoInicio
  // is set; 0 and uncut unless the axis is longer than dist.
  int CortaEm(double dist, int ladoInicio);
  // A copy for the detail; id is null when nothing could be drawn (no member, or a view the
  // angle table does not know).
  void InsereCopia(AcDbObjectId& id, int vista, AcGePoint3d ponto, int viga, int ancora);

 private:
  int m_tipo = 0;
  AcDbObjectId m_id;
};

// Modes: 0 full turn [0, 2pi), 1 direction modulo pi, 2 angle to +X, 3 that folded to
// [0, pi/2]; any other mode is mode 1.
APOIOSDLG18_API double AnguloDirecao(AcGeVector3d v, int modo);
APOIOSDLG18_API void InverteFace(int& face);
// Quarter turns only; negative angles are taken as they are.
APOIOSDLG18_API void GiraFace(int& face, double angulo);
APOIOSDLG18_API int QuadranteDirecao(AcGeVector3d v);
APOIOSDLG18_API int EhVertical(double angulo);
// Moves ponto to the anchor (1 to 8) of a rectangle of height a and width b turned by angulo.
APOIOSDLG18_API void DeslocaAncora(AcGePoint3d& ponto, double a, double b, int ancora,
                                   double angulo);
