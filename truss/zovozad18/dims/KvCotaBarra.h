#pragma once
// Queries the bar dimensioning shares with the bill of materials and the sketches.
#include "KvObjects18/object/KvObject.h"
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "ge/AcGePoint3d.h"
#include "zovozad18/settings/RezuvidCfg.h"

// The candidate nearer to p; the second when both are equally near.
ZOVOZAD18_API AcGePoint3d PontoMaisProximo(const AcGePoint3d& p, const AcGePoint3d& a,
                                           const AcGePoint3d& b);
// The centre of a hole symbol: the mid-point of its first two vertices, z 0. False when the
// entity has fewer than two vertices.
ZOVOZAD18_API bool CentroDonut(ads_name ent, AcGePoint3d& centro);
// The bar role of a member: 1, or 0 when the entity is no member or has no role.
ZOVOZAD18_API int TipoBarraObjeto(ads_name ent, KvObject::TipoBarra& tipo);
// The hole chains of a drilled bar from one of its faces: working points, hole distances,
// pitches, face, end distances and gauges, by the switches and offsets of the current layout and
// the hole layout stored with the bar. A null side point is asked (unless every dimension is
// placed by the user); the marker names a member's face.
ZOVOZAD18_API void CotaBarraFurada(ads_name face, const CfgBarraParafusada& furos,
                                   const AcGePoint3d* lado, int marcador);
