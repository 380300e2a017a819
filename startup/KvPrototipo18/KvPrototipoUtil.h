#pragma once
// Helpers of the drawing prototype: DCL list tiles over text arrays ended by "NEOGDLEND". The
// current dimension style and restoring one are in the shared source (shared/KvCotas.h).
#include "core/Export.h"
#include "dcl/AdsDcl.h"
#include "shared/KvCotas.h"

#define KVPROTOTIPO18_API KV_DLL_EXPORT

constexpr const wchar_t* kvDclListEnd = L"NEOGDLEND";
// Answers of the list helpers without the end marker, and for a text not in the list.
constexpr int kvDclNoEndMarker = 301;
constexpr int kvDclNotInList = 302;

// The entries before the end marker (compared case-blind); 301 when none of the first 1000
// entries is the marker.
KVPROTOTIPO18_API int CountDclListItems(wchar_t** items);
// The position of text (exact) among the entries; 301 without a marker, 302 when absent.
KVPROTOTIPO18_API int FindDclListItem(wchar_t** items, const wchar_t* text);
// A new list on the tile with the entries; the start's result, or 301 without a marker.
KVPROTOTIPO18_API int FillDclListTile(ads_hdlg dialog, const wchar_t* key, wchar_t** items);
