#pragma once
// Queries the bar dimensioning shares with the bill of materials and the sketches.
#include "KvObjects18/object/KvObject.h"
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "ge/AcGePoint3d.h"

// The candidate nearer to p; the second when both are equally near.
ZOVOZAD18_API AcGePoint3d PontoMaisProximo(const AcGePoint3d& p, const AcGePoint3d& a,
                                           const AcGePoint3d& b);
// The centre of a hole symbol: the mid-point of its first two vertices, z 0. False when the
// entity has fewer than two vertices.
ZOVOZAD18_API bool CentroDonut(ads_name ent, AcGePoint3d& centro);
// The bar role of a member: 1, or 0 when the entity is no member or has no role.
ZOVOZAD18_API int TipoBarraObjeto(ads_name ent, KvObject::TipoBarra& tipo);
