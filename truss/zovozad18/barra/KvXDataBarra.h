#pragma once
// The bar record carried in extended entity data: on the LINE of a bar, on the entities drawn
// around a bar (closing lines, hole symbols, hole axes) and on gusset plates. Other modules
// read these records too, so their item layouts never change. Entities are entity names; a
// handle is the bar's hexadecimal handle text.
#include "KvGBarraApp18/KvGBarra.h"
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "zovozad18/settings/RezuvidCfg.h"

// The module's current bar record, insertion face (-1 lower face, 0 axis, 1 upper face) and
// lacing flag, kept while the module is loaded.
extern ZOVOZAD18_API tagKV_GBARRA BarraCorrente;
extern ZOVOZAD18_API int FaceInsercao;
extern ZOVOZAD18_API int TravejarBarras;

// Writes KV_BARRA (kind, bar type, position code, D0 to D6), replacing any earlier record.
ZOVOZAD18_API void SetXDataBarra(ads_name ent, const tagKV_GBARRA& barra);
ZOVOZAD18_API void SetXDataBarra(AcDbObjectId id, const tagKV_GBARRA& barra);
// 1 when a record was read (points from the bar's LINE, z = 0); 0 without one, or when its
// items do not follow the record's form (a LINE still gives its points).
ZOVOZAD18_API int GetXDataBarra(ads_name ent, tagKV_GBARRA& barra);

ZOVOZAD18_API void SetXDataFechaBarra(ads_name ent, const wchar_t* handle);
ZOVOZAD18_API void SetXDataEixoFuros(ads_name ent, const wchar_t* handle);
ZOVOZAD18_API void SetXDataFurosBarra(ads_name ent, const wchar_t* handle,
                                      const CfgBarraParafusada& furos);

// The handle of the bar the entity is (1) or belongs to (GetXDataBarraHandle's result).
ZOVOZAD18_API int GetBarraHandle(ads_name ent, wchar_t* handle);
// The 1000 string of the entity's KV_BARRA data: RTNORM, or RTERROR when there is none.
ZOVOZAD18_API int GetXDataBarraHandle(ads_name ent, wchar_t* handle);

// The lines drawn for the bar, and its hole symbols ("X" selections; the caller frees them).
ZOVOZAD18_API void SelLinhasBarra(const wchar_t* handle, ads_name ss);
ZOVOZAD18_API void SelFurosBarra(const wchar_t* handle, ads_name ss);
// The hole layout of the bar's first hole symbol: 1, or 0 when there is none.
ZOVOZAD18_API int GetFuracaoBarra(const wchar_t* handle, CfgBarraParafusada& furos);

// A member's holes and hole pattern cleared; a line bar's hole symbols and axes erased.
ZOVOZAD18_API void ApagaFuracaoBarra(const wchar_t* handle);
ZOVOZAD18_API void ApagaFechaBarra(const wchar_t* handle);
ZOVOZAD18_API void ApagaBarra(const wchar_t* handle);

ZOVOZAD18_API void SetXDataChapaGousset(ads_name ent);
ZOVOZAD18_API int IsChapaGousset(ads_name ent);

// 1 when the record's dimensions fit its kind; else 0 with the reason in the buffer (when
// one is given). Kind 14 takes D1 := D0 first.
ZOVOZAD18_API int ConsistencyCheck(tagKV_GBARRA& barra, wchar_t* message);

class KvObject;
// The bar record of a member: kind, dimensions, position code, angles, length, points and
// entity data by the member's exact class; 0 for a class that is no bar. Reading a member in a
// side view also sets FaceInsercao from the face its axis runs on.
ZOVOZAD18_API int GetXDataEntKvObject(AcDbObjectId id, tagKV_GBARRA* barra);
ZOVOZAD18_API int GetXDataEntKvObject(KvObject* member, tagKV_GBARRA* barra);
