#pragma once
// What the truss module exports to the modules (and tests) that link against it.
#include "core/Export.h"

#define ZOVOZAD18_API KV_DLL_EXPORT
