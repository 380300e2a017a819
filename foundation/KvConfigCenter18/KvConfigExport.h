#pragma once
// What KvConfigCenter18 exports to the plug-ins of the suite.
#include "core/Export.h"

#define KV_CONFIGCENTER_API KV_DLL_EXPORT
