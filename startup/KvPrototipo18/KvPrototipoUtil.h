#pragma once
// Helpers of the drawing prototype that other plug-ins use too: the current dimension style,
// restoring one, and DCL list tiles over text arrays ended by "NEOGDLEND".
#include "core/Export.h"
#include "dcl/AdsDcl.h"

#define KVPROTOTIPO18_API KV_DLL_EXPORT

constexpr const wchar_t* kvDclListEnd = L"NEOGDLEND";
// Answers of the list helpers without the end marker, and for a text not in the list.
constexpr int kvDclNoEndMarker = 301;
constexpr int kvDclNotInList = 302;

// The system variable "dimstyle" copied into name (size characters with the terminator).
KVPROTOTIPO18_API void GetCurrentDimStyleName(wchar_t* name, int size);
// Makes the named dimension style current, with the command's echo off for the call.
KVPROTOTIPO18_API void RestoreDimStyle(const wchar_t* name);
// The entries before the end marker (compared case-blind); 301 when none of the first 1000
// entries is the marker.
KVPROTOTIPO18_API int CountDclListItems(wchar_t** items);
// The position of text (exact) among the entries; 301 without a marker, 302 when absent.
KVPROTOTIPO18_API int FindDclListItem(wchar_t** items, const wchar_t* text);
// A new list on the tile with the entries; the start's result, or 301 without a marker.
KVPROTOTIPO18_API int FillDclListTile(ads_hdlg dialog, const wchar_t* key, wchar_t** items);
