#pragma once
// What KV_MorIX exports to the other libraries and plug-ins of the suite.
#include "core/Export.h"

#define KV_MORIX_API KV_DLL_EXPORT
