#pragma once
// Section views of an I column or beam, drawn at the points the user picks.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"

// The profile and bar type come from the bar dialog (or from a bar picked there); each point
// given then gets one section of 1000 drawn at it. Always RTNORM.
ZOVOZAD18_API int KvElevSecaoVP(resbuf* args);
