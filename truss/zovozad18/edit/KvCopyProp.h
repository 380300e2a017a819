#pragma once
// The profile of a source member given to other bars: each target, a member or a LINE, is
// replaced by a clone of the source laid along its axis.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"

// "c:CopyProp": RTCAN once the target selection is cancelled, RTERROR when the source is not
// a member, or the failing status of a target selection.
ZOVOZAD18_API int CopyProp(resbuf* args);
