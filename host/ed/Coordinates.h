#pragma once
// Points between the coordinate systems of the prompt interface: the world, the current UCS
// (the one prompts answer in and acedCommand takes), the display and an entity's own.
#include "core/core.h"
#include "ed/EdExport.h"
#include "ge/AcGeMatrix3d.h"

// from and to: an RTSHORT code (0 world, 1 current UCS, 2 display, 3 paper-space display), an
// RTENAME (that entity's ECS) or an RT3DPOINT (the ECS of that normal). disp non-zero moves a
// displacement (no origin). RTNORM, or RTERROR for a null argument or a code not known.
KVED_API int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp,
                       ads_point result);

// The current UCS of the current drawing as its UCS-to-world matrix. Setting one keeps the
// one it replaces for UCS Previous, as the UCS command does. eNoDatabase without a drawing;
// eInvalidInput for axes that make no coordinate system.
KVED_API Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat);
KVED_API Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat);
