#pragma once
// The module bracing generator: the X bracing of the inner modules of a roof band between two
// base lines, chosen by the symmetric rule or picked, on both sides of the band. The menu code
// drives it through one AutoLISP function.
#include "core/Export.h"
#include "core/core.h"

#define MODCONTRAV18_API KV_DLL_EXPORT

// (ctv_lanter_arx N widths X0 Y1 Y2 p K1 K2 S1 S2 F1 F2 mode): nil. Without arguments it does
// nothing; a missing or mistyped argument draws nothing and answers RTERROR.
MODCONTRAV18_API int CtvLanterArx(resbuf* args);

MODCONTRAV18_API int DefineLispFunctions();
MODCONTRAV18_API int InvokeLispFunction();
