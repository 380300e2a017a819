#pragma once
// Export macro of the geometry helper library.
#include "core/Export.h"

#define KVGELIB18_API KV_DLL_EXPORT
