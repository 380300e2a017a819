#pragma once
// The batten plates the built-up commands share.
#include "KvObjects18/object/KvObject.h"
#include "VaDurudi18/engine/KvPerfilEngine.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGePoint3d.h"

// A plate of width C, thickness t and the given length on the plates' layer, appended, closed
// and linked to the member; its id at the end of ids.
void AcrescentaChapa(const EstadoPerfil& e, AcGePoint3d p, KvObject::KvVistas vista,
                     double anguloSecao, double anguloVista, double comprimento, KvObject* membro,
                     AcDbObjectIdArray& ids);
// The plates of a longitudinal view at height y: the first at x, the last C before the end,
// then the inner ones from the start at the spacing. The side view draws them across the
// member (view 0), the top view from above (view 4).
void FileiraDeChapas(const EstadoPerfil& e, AcGePoint3d inicio, bool lateral, double comprimento,
                     int internas, KvObject* membro, AcDbObjectIdArray& ids);

// The routines of the two folded angles in T that other built-ups share: the batten height
// range and data check, the plates (height A, above the legs), the dimensions.
void LimitesEmT(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel);
bool ValidosEmT(const EstadoPerfil& e);
void ChapasEmT(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro,
               AcDbObjectIdArray& ids);
int CotasEmT(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids);
