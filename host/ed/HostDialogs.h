#pragma once
// The file and colour dialogs, answered by the scripted user: {file PATH} (or a typed path)
// chooses a file, {file} with no path or {esc} cancels, Enter takes the default; a colour is
// a number (1 .. 255, and 0 BYBLOCK and 256 BYLAYER where allowed), "bylayer", "byblock" or
// a standard colour's name, and Enter keeps the colour given. No answer left cancels.
#include "core/core.h"
#include "ed/EdExport.h"

// RTNORM with result an RTSTR of the path chosen (the caller frees its string, as with
// acutRelRb of a copy); RTCAN when cancelled; RTERROR for a null result. flags as the
// platform's (1 a new file: the prompt says so); title, default and extension may be null.
KVED_API int acedGetFileD(const ACHAR* title, const ACHAR* defawlt, const ACHAR* ext, int flags,
                          resbuf* result);

// A new file (flag 1) that exists asks "replace?" in a message box ({msgbox yes}; no, or no
// answer, asks for the file again); flag 32 does not ask. Flag 8: a file to open not found as
// typed is searched along the library path. Flag 16: the default names the folder the dialog
// opens in; a relative name is taken there, and Enter chooses nothing. The extension may be a
// list ("s2k;$2k;*"): its first is added to a name without one ("*" adds none).
//
// True with nColor the colour chosen; false when cancelled. bAllowMetaColor lets BYLAYER
// and BYBLOCK be chosen; nCurLineColor is the colour BYLAYER stands for (shown only).
KVED_API Adesk::Boolean acedSetColorDialog(int& nColor, Adesk::Boolean bAllowMetaColor,
                                           int nCurLineColor);

// The red, green and blue of a colour index, as 0x00BBGGRR.
KVED_API Adesk::UInt32 acedGetRGB(int color);

#include <string>

namespace kved {
// How a file name is searched along the library path (flag 8): the full path, or "" when it
// is not there. The AutoLISP layer gives its findfile; without a finder nothing is searched.
using LibraryFinder = std::wstring (*)(const std::wstring& name);
KVED_API void setLibraryFinder(LibraryFinder finder);
// Message boxes and popup menus are answered by the scripted user from the editor's start;
// this puts those answerers back after a test has put its own in their place.
KVED_API void answerBoxesAndMenusFromScript();
}  // namespace kved
