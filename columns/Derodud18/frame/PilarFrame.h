#pragma once
// The module's AutoLISP frame: the function table and the column command.
#include "Derodud18/DerodudExport.h"
#include "core/core.h"

// Defines the four functions in the current document; RTERROR at the first refused.
DERODUD18_API int PilarLoadDwg();
// Calls the function of the current code; RTERROR for a code without a row.
DERODUD18_API int PilarDispatch();
// (kv_fab_pilar): nil when a column was drawn, T when nothing was.
DERODUD18_API int kv_fab_pilar(resbuf* args);
