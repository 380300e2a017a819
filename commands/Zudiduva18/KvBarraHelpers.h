#pragma once
// Helpers of the bar-aware editing commands: the family of a bar (outline lines, closing lines,
// hole symbols and axes) found and re-pointed through its extended entity data, and small
// helpers for the current layer, group codes, LASTPOINT and the identity matrix. Entities are
// entity names; a handle is the bar's hexadecimal handle text.
#include "Zudiduva18/ZudiduvaExport.h"
#include "core/core.h"

// For a member, or an entity that is itself a bar, its own handle; otherwise the handle its
// outline data names. 1, or GetXDataBarraHandle's result.
ZUDIDUVA18_API int GetBarraHandle(ads_name ent, wchar_t* handle);
// The first 1000 string of the entity's outline data: RTNORM, or RTERROR when missing.
ZUDIDUVA18_API int GetXDataBarraHandle(ads_name ent, wchar_t* handle);
// 1 when the entity carries outline data without a 1000 item.
ZUDIDUVA18_API int IsBarra(ads_name ent);
// 1 for a member, or for an entity carrying data of that application.
ZUDIDUVA18_API int HasXDataOrIsKvObject(ads_name ent, const wchar_t* app);

// Selections ("X") of the bar's family; the caller frees a set it gets.
ZUDIDUVA18_API void SelLinhasBarra(const wchar_t* handle, ads_name ss);
// -1 when at least one was found, else 0.
ZUDIDUVA18_API int SelFurosBarra(const wchar_t* handle, ads_name ss);
ZUDIDUVA18_API void SelEixoFuros(const wchar_t* handle, ads_name ss);
ZUDIDUVA18_API void EraseHoleAxes(const wchar_t* handle);

// A copied family member given to the bar of handle H.
ZUDIDUVA18_API void RepointLinhaBarra(ads_name ent, const wchar_t* handle);
ZUDIDUVA18_API void RepointFuroBarra(ads_name ent, const wchar_t* handle);
ZUDIDUVA18_API void RepointEixoFuros(ads_name ent, const wchar_t* handle);
// Tags a new closing line of the bar of handle H.
ZUDIDUVA18_API void SetXDataFechaBarra(ads_name line, const wchar_t* handle);

// The two closing lines of a bar, between the outermost of its outline lines.
ZUDIDUVA18_API void DesenhaFechaBarra(ads_name ss);
// The two outermost lines of the selection.
ZUDIDUVA18_API void GetLinhasExtremas(ads_name ss, ads_name e1, ads_name e2);
ZUDIDUVA18_API void CopiaFechaBarra(const wchar_t* newHandle, const wchar_t* oldHandle);
ZUDIDUVA18_API void RefazFechaBarra(const wchar_t* handle);
ZUDIDUVA18_API void ApagaFuracaoBarra(const wchar_t* handle);

ZUDIDUVA18_API void RemoveAllXData(ads_name ent);
ZUDIDUVA18_API void RemoveXDataApp(const wchar_t* app, ads_name ent);
// -1 for an entity that is not a LINE and carries KV_ELEV (never a member), else 0.
ZUDIDUVA18_API int IsSecaoEntity(ads_name ent);
// A copy of the first item of the entity's list with that group code: 1, or 0 when none.
ZUDIDUVA18_API int GetEntityGroup(ads_name ent, int code, resbuf* result);
ZUDIDUVA18_API void SetCurrentLayerCmd(const wchar_t* key);
ZUDIDUVA18_API void SetLastPoint(const ads_point p);
ZUDIDUVA18_API void SetIdentityMatrix(double m[16]);

// The saved command variables: CMDECHO and CLAYER kept, CMDECHO set to 0; then CLAYER and
// CMDECHO put back.
ZUDIDUVA18_API void SaveCommandVars();
ZUDIDUVA18_API void RestoreCommandVars();
