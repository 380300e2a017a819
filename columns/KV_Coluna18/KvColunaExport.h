#pragma once
// What the column-detailing module exports (its tests link against it).
#include "core/Export.h"

#define KV_COLUNA18_API KV_DLL_EXPORT
