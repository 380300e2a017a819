#pragma once
// Bars made from lines: the record described once in the bar information dialog is stamped on
// every selected line, and each line is replaced by the member object the record describes.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "db/AcDbObjectIdArray.h"
#include "mfc/afxtempl.h"

// "c:criabar": an optional argument list (short mode, real factor) from the elevation module,
// which restricts the dialog to I sections of types "Pilar" and "Dizu". Always RTNORM.
ZOVOZAD18_API int CriaBarra(resbuf* args);
// The dialog on the entity's record with the module's insertion face and drawing type; null
// lists: every kind and type. RTNORM after OK, RTERROR after Cancel.
ZOVOZAD18_API int EditaDadosBarra(ads_name ent, int mode, const CArray<int, int>* perfis,
                                  const CArray<int, int>* tipos);
// Each line of the set replaced by its record's member (shifted to the module's insertion
// face); the members' ids are given back. A line whose record builds no member is kept and
// reported. RTNORM.
ZOVOZAD18_API int CriaBarrasDeLinhas(ads_name ss, AcDbObjectIdArray& ids);
// Members of type "Dizu" shortened to the project factor, "Pilar" members set to detailing.
ZOVOZAD18_API void AplicaProjecao(const AcDbObjectIdArray& ids, double factor);
// "get_info_barra": the record of a bar, or of an elevation bar through the elevation module,
// as a one-element list; nil otherwise. Always RTNORM.
ZOVOZAD18_API int GetInfoBarra(resbuf* args);
