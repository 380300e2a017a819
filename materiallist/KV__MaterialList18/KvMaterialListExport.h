#pragma once
// What the bill-of-materials library exports to the modules that link against it.
#include "core/Export.h"

#define KV__MATERIALLIST18_API KV_DLL_EXPORT
