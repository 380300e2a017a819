#pragma once
// The gusset plate a user shapes by hand at a truss node: limit lines across the picked bars,
// an outline closed from them (polygonal, with edge edits) or dragged as a rectangle, and the
// plate member created from it, drilled with the holes of the bars it covers.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "db/AcDbObjectIdArray.h"
#include "ed/AcEdJig.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"
#include "ge/AcGeVector3d.h"
#include "zovozad18/settings/RezuvidCfg.h"

class AcDbPolyline;
struct DclFuracao;

// "c:gousset": RTNORM, or RTERROR when the plate could not be created (the outline and the
// bars are then left as they were).
ZOVOZAD18_API int Gousset(resbuf* args);

// Builds the plate from the picked members (ids, face index or raw marker, picked point, in
// pick order). RTNORM with the plate made, RTCAN when the user ended it early (nothing is
// left drawn), RTERROR when the plate could not be created.
ZOVOZAD18_API int ConstroiGousset(const AcDbObjectIdArray& ids, const AcArray<int>& faces,
                                  const AcGePoint3dArray& pts);

// The length a bolt pattern covers along its bar: (n - 1)C + F1 + F2 in one line,
// (n - 1)C + max(F1, F2) + F3 in two, 0 for any other line flag.
ZOVOZAD18_API double ComprimentoFuracao(const CfgBarraParafusada& furos);
ZOVOZAD18_API double ComprimentoFuracao(const DclFuracao& furos);

// Segments kept in ascending order of length; a new one goes after those of equal length.
class ZOVOZAD18_API ListaSegmentos {
 public:
  struct No {
    AcGePoint3d s, e;
    double comprimento;
    No* anterior;
    No* proximo;
  };

  ListaSegmentos() = default;
  ListaSegmentos(const ListaSegmentos&) = delete;
  ListaSegmentos& operator=(const ListaSegmentos&) = delete;
  ~ListaSegmentos() { Limpa(); }

  // RTNORM, or RTERROR when no node can be allocated.
  int Insere(const AcGePoint3d& s, const AcGePoint3d& e);
  // The n-th from the shortest (from 0): RTNORM, or RTERROR for n outside the list.
  int Enesimo(int n, AcGePoint3d& s, AcGePoint3d& e) const;
  // The longest (the first of equal longest): RTNORM, or RTERROR when empty.
  int Maior(AcGePoint3d& s, AcGePoint3d& e) const;
  int Quantidade() const { return m_qtd; }
  void Limpa();

 private:
  No* m_primeiro = nullptr;
  No* m_ultimo = nullptr;
  int m_qtd = 0;
};

// Drags a rectangle from a base point with two sides along a direction: the cursor is its
// opposite corner. The polyline is the caller's and need not be in a drawing.
class ZOVOZAD18_API KvGoussetJig : public AcEdJig {
 public:
  KvGoussetJig(AcDbPolyline* pline, const AcGePoint3d& base, const AcGeVector3d& direcao);
  ~KvGoussetJig() override;

  DragStatus arrasta();
  DragStatus sampler() override;
  Adesk::Boolean update() override;
  AcDbEntity* entity() const override;

  // The last sample taken, kept from one drag to the next (the origin at first).
  static AcGePoint3d& AmostraAnterior();

 private:
  AcDbPolyline* m_pline;
  AcGePoint3d m_base;
  AcGePoint3d m_cursor;
  AcGeVector3d m_direcao;
};
