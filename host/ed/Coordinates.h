#pragma once
// Points between the coordinate systems of the prompt interface: the world, the current UCS
// (the one prompts answer in and acedCommand takes), the display and an entity's own.
#include "core/core.h"
#include "ed/EdExport.h"

// from and to: an RTSHORT code (0 world, 1 current UCS, 2 display, 3 paper-space display), an
// RTENAME (that entity's ECS) or an RT3DPOINT (the ECS of that normal). disp non-zero moves a
// displacement (no origin). RTNORM, or RTERROR for a null argument or a code not known.
KVED_API int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp,
                       ads_point result);
