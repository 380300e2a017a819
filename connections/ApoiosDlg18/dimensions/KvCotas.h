#pragma once
// Dimension requests for members, collected as entries (first point B, second point A, the
// axis measured, the row and the kind) before they are tidied and drawn as rotated and
// ordinate dimensions. The side of an entry is chosen by the order of its points.
#include "ApoiosDlg18/ApoiosExport.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGeIntArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"

class APOIOSDLG18_API KvCotas {
 public:
  KvCotas();
  virtual ~KvCotas() = default;

  // 0 to pi; 0 and unchanged otherwise.
  int setAngulo(double a);
  // vertical 0 or 1, horizontal 2 or 3; 0 and unchanged otherwise.
  int setLados(int vertical, int horizontal);
  // The style of the linear dimensions, by name in the drawing's table; 0 and unchanged for a
  // name it does not hold.
  int setEstilo(const wchar_t* nome);
  // The members of the list up to the first null id; anything else is skipped. The first
  // member's start point becomes the centre of the frame's turn. 1.
  template <class... Ids>
  int AdicionaObjetos(AcDbObjectId id, Ids... resto) {
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& i : {id, AcDbObjectId(resto)...}) {
      if (i.isNull()) break;
      ids.append(i);
    }
    return AdicionaLista(ids);
  }
  int AdicionaLista(const AcDbObjectIdArray& ids);
  // A plate: its partial edges where they do not span the outline, the overall height and
  // width on the side that already holds more, and the chains through its hole rows and
  // columns, all in the turned frame. 0 when the plate has no straight edge.
  int AdicionaChapa(AcDbObjectId id);
  // Moves the ends of an edge dimension to the far end of the edge that meets each end
  // across the measured axis, so that the dimension reaches the step it belongs to.
  void AjustaExtremos(AcGePoint3d& s, AcGePoint3d& e, const AcGePoint3dArray& arestas,
                      int orientacao) const;
  // Splits the chain on each side at every hole row (and column); the overall dimension moves
  // one row out the first time. 0 without holes.
  int AdicionaCadeia(const AcGePoint3dArray& furos, const AcGePoint3dArray& arestas);
  // Refused (0) for points closer than 1, a negative group or a kind other than 0 and 1.
  int AdicionaCota(AcGePoint3d p1, AcGePoint3d p2, int orientacao, int grupo, int tipo);
  // Side 4 is any side, group and kind -1 any.
  int ContaCotas(int lado, int grupo, int tipo) const;
  int ProcuraCota(int& i, int inicio, int lado, int grupo, int tipo) const;
  double ComprimentoCota(int i) const;
  int RemoveCota(int i);
  int NumCotas() const { return m_pontosB.length(); }
  AcGePoint3d getPontoB(int i) const { return m_pontosB[i]; }
  AcGePoint3d getPontoA(int i) const { return m_pontosA[i]; }
  int getGrupo(int i) const { return m_grupos[i]; }
  int getOrientacao(int i) const { return m_orientacoes[i]; }
  int getTipo(int i) const { return m_tipos[i]; }
  // Ordinates of the member's hole centres and outline vertices, grouped by x for a member
  // lying across, by y for one standing up; 0 when the member has no outline.
  int AdicionaPerfil(AcDbObjectId id);
  // Of exactly two linear entries on a side the longer goes (the second when equal).
  void OrganizaCotas();
  // Tidies, then draws every entry row after row outside the box, in the current space.
  void Desenha();
  double EscalaCotas() const;
  AcGePoint3dArray ParaLocal(AcGePoint3dArray pontos) const;
  AcGePoint3d ParaGlobal(AcGePoint3d ponto) const;
  void AmpliaLimites(AcGePoint3d max, AcGePoint3d min);
  static int LimitesPontos(AcGePoint3dArray pontos, AcGePoint3d& max, AcGePoint3d& min);
  int setLimites(AcGePoint3d max, AcGePoint3d min);
  int getLimites(AcGePoint3d& max, AcGePoint3d& min) const;
  double getAngulo() const { return m_angulo; }
  AcDbObjectId getEstilo() const { return m_estilo; }

 private:
  int Lado(int i) const;

  AcGePoint3d m_limiteMax, m_limiteMin;
  int m_ladoVertical = 1;
  int m_ladoHorizontal = 3;
  AcGePoint3dArray m_pontosB, m_pontosA;
  AcGeIntArray m_orientacoes, m_grupos, m_tipos;
  double m_angulo = 0.0;
  AcGePoint3d m_base;
  AcGePoint3dArray m_origens;
  AcDbObjectId m_estilo;
};

// The extreme points of pts along a direction: mode 0 the lowest and highest (ties to the
// left), 1 the same with ties to the right, 2 the leftmost and rightmost (ties upward), 3 the
// same with ties downward. 0 for fewer than two points or another mode.
APOIOSDLG18_API int ExtremosDirecao(int modo, AcGePoint3dArray pts, AcGePoint3d& pA,
                                    AcGePoint3d& pB);
// Start and end of every straight edge of a member in its own view: edge k owns points 2k and
// 2k + 1. The Objeto forms answer an empty list for an entity that is no structural member.
APOIOSDLG18_API AcGePoint3dArray PontosArestas(AcDbObjectId id);
APOIOSDLG18_API AcGePoint3dArray PontosArestasObjeto(AcDbObjectId id);
// The centre of every hole seen face-on in the member's own view.
APOIOSDLG18_API AcGePoint3dArray CentrosFuros(AcDbObjectId id);
APOIOSDLG18_API AcGePoint3dArray CentrosFurosObjeto(AcDbObjectId id);
// The axis direction modulo pi; -1 for an entity that is no structural member.
APOIOSDLG18_API double AnguloEixoObjeto(AcDbObjectId id);
// The lower-left and upper-right corner of the member's faces.
APOIOSDLG18_API void LimitesFaces(AcDbObjectId id, AcGePoint3d& inferior, AcGePoint3d& superior);
// The current dimension style of the working database.
APOIOSDLG18_API AcDbObjectId EstiloCorrente();
