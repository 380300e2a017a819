#pragma once
// The beam and, optionally, the column of one end-plate connection: the pick dialogue with its
// checks, the connection point on the beam face, bringing the column to it and making room for
// the plates; and the section adapters of the two member kinds the connection takes.
#include "ApoiosDlg18/ApoiosExport.h"
#include "ApoiosDlg18/member/CPerfis.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"
#include "ge/AcGeVector3dArray.h"

class APOIOSDLG18_API CViga_Pilar {
 public:
  // Runs the pick dialogue.
  CViga_Pilar();
  virtual ~CViga_Pilar() = default;

  // Both members: the point on the beam face, found from the crossing of the faces (the
  // column is cut there) or asked (the column is moved to it). 1 when the point is set; 0,
  // nothing cut or moved, otherwise.
  int Posiciona(int tipo);
  int PosicionaMembroUnico();
  // Moves or cuts the column by a plate thickness; 0 unless both members and a point are set.
  int AfastaEspessura(double t);

  int TemMembroInsercao() const { return m_tipoInsercao != 0 ? 1 : 0; }
  AcGePoint3d getPontoInsercao() const { return m_ptInsercao; }
  int getFaceApoio() const { return m_face; }
  int getAutomatico() const { return m_bAutomatico; }
  int temViga() const { return m_bViga; }
  int temPilar() const { return m_bPilar; }
  AcDbObjectId getIdViga() const;
  AcDbObjectId getIdPilar() const;
  double AnguloViga() const;
  double AnguloMembro() const { return AnguloViga(); }
  double AlturaViga() const;
  double AlturaMembro() const;
  double BordaFace() const;
  double BordaFaceOposta() const;
  AcGeVector3dArray ContornoFace() const;
  AcGeVector3dArray ContornoFaceOposta() const;
  AcGePoint3d PontoEsquerdoViga() const;
  AcGePoint3d PontoDireitoViga() const;
  AcDbObjectId InsereCopiaViga(int vista, AcGePoint3d ponto, int ancora);
  AcDbObjectId InsereCopiaPilar(int vista, AcGePoint3d ponto, int ancora);
  static void InverteFace(int& face) { ::InverteFace(face); }
  static int CodigoFace(int face) { return face >= 1 && face <= 4 ? face : 0; }
  static double AnguloDirecao(AcGeVector3d v, int modo) { return ::AnguloDirecao(v, modo); }
  // 3 when (x, y) lies on the upper side of the beam axis as drawn, else 4.
  int LadoNaViga(const AcGePoint3d& p) const;
  void Limpa();

 private:
  int Seleciona();
  int ConfirmaSelecao();
  void CarregaFaces();
  int PedePontoInsercao(AcGePoint3d& ponto);
  void MovePilar(const AcGePoint3d& p);

  int m_bViga = 0;
  int m_bPilar = 0;
  AcGePoint3dArray m_faceLinhasViga[2];
  int m_tipoInsercao = 0;
  AcGePoint3d m_ptInsercao;
  CPerfis m_pilar;
  CPerfis m_viga;
  int m_face = 0;
  int m_bAutomatico = 0;
};

// Welded I: sizes of the KvISoldado it names.
class APOIOSDLG18_API CISoldado {
 public:
  explicit CISoldado(AcDbObjectId id) : m_id(id) {}
  virtual ~CISoldado() = default;
  double Altura() const;
  double MeiaAltura() const { return Altura() / 2.0; }
  double Mesa() const;
  double MeiaMesa() const { return Mesa() / 2.0; }
  double Aba(int face) const;
  AcGeVector3dArray ContornoAba(int face, int faceMembro) const;
  AcDbObjectId CriaCopia(AcGePoint3d ponto, int vista, double anguloVista,
                         double anguloSecao) const;

 private:
  AcDbObjectId m_id;
};

// Cold-formed U: sizes of the KvUDobrado it names.
class APOIOSDLG18_API CUDobrado {
 public:
  explicit CUDobrado(AcDbObjectId id) : m_id(id) {}
  virtual ~CUDobrado() = default;
  double Altura() const;
  double MeiaAltura() const { return Altura() / 2.0; }
  double Mesa() const;
  double FracaoMesa(int meia) const { return meia ? Mesa() / 2.0 : Mesa() / 3.0; }
  double Aba(int face) const;
  AcGeVector3dArray ContornoAba(int face, int faceMembro) const;
  // The copy's start is shifted by a sixth of the flange so that the web lies where the
  // member's does.
  AcDbObjectId CriaCopia(AcGePoint3d ponto, int vista, double anguloVista,
                         double anguloSecao) const;

 private:
  AcDbObjectId m_id;
};

APOIOSDLG18_API void GiraPonto(AcGePoint3d& ponto, double angulo, const AcGePoint3d& centro);
APOIOSDLG18_API int GiraPontos(AcGePoint3dArray& pontos, double angulo, const AcGePoint3d& centro);
// Quadrants 1 to 4 of the full-turn angle, each widened by 1e-6 at both ends.
APOIOSDLG18_API int NoQuadrante(AcGeVector3d v, int quadrante);
