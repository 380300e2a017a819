#pragma once
// What the core object library exports to the modules that link against it.
#include "core/Export.h"

#define KVOBJECTS18_API KV_DLL_EXPORT
