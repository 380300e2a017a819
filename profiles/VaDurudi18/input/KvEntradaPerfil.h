#pragma once
// Placing a new member by points: the drag that stretches and turns it to the cursor, two
// picked points with a rubber band, the plug-in's dimensioning and pick-and-go flags, moving a
// side view onto its insertion point, and the rotate command left waiting on what was made.
#include "KvObjects18/object/KvObject.h"
#include "VaDurudi18/VaDurudiExport.h"
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"
#include "ge/AcGePoint3d.h"

// 1 while the inserted members are dimensioned; every command starts with it at 0.
VADURUDI18_API int* GetDimensionarFlag();
// 1 while members are inserted between picked points, again and again.
VADURUDI18_API int* GetPickNGoFlag();

class VADURUDI18_API KvObjectJig : public AcEdJig {
 public:
  // The member is the caller's until the drag appends it.
  explicit KvObjectJig(KvObject* membro);
  ~KvObjectJig() override;

  DragStatus sampler() override;
  Adesk::Boolean update() override;
  AcDbEntity* entity() const override;

  // Drags the member's end point: on a normal end the member is appended and closed; on any
  // other the member is deleted. The drag's status.
  DragStatus ArrastaPerfil();

  const AcGePoint3d& ponto() const { return m_ponto; }
  // The sample a drag last took; kept from one drag to the next.
  static AcGePoint3d amostraAnterior();
  static void reiniciaAmostra();

 private:
  KvObject* m_membro;
  AcGePoint3d m_ponto;
};

// Start and end points in world coordinates; RTCAN when either is not given.
VADURUDI18_API int PedePontosPerfil(AcGePoint3d& inicio, AcGePoint3d& fim);
// Starts "_.rotate" on the member, the further ids, the dimensions, the mark and the two
// single ids (null ones left out), with the base point, and leaves it waiting for the angle.
// 0 when the member or its layer cannot be read, or the layer is frozen, locked or off.
VADURUDI18_API int RotacionaObjetos(AcGePoint3d base, AcDbObjectId membro,
                                    const AcDbObjectId* cotas, int numCotas, AcDbObjectId marca,
                                    const AcDbObjectId* outros, int numOutros, AcDbObjectId outro1,
                                    AcDbObjectId outro2);
// "_.rotate" on the ids in order; nothing while dimensioning is on.
VADURUDI18_API int RotacionaListaObjetos(AcGePoint3d base, const AcDbObjectIdArray& ids);
// Moves a member not yet in the drawing from its start point to the point of insertion point
// 1..5 on its faces; that point.
VADURUDI18_API void PosicionaPerfilVista(AcGePoint3d& ponto, KvObject* membro, int insercao);
