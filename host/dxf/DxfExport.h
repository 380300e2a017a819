#pragma once
// Export macro of the DXF exchange library.
#include "core/core.h"

#define KVDXF_API KV_DLL_EXPORT
