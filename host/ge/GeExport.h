#pragma once
// Export macro of the geometry library.
#include "core/core.h"

#define KVGE_API KV_DLL_EXPORT
