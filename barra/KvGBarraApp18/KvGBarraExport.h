#pragma once
// What KvGBarraApp18 exports to the plug-ins that describe bars with its record.
#include "core/Export.h"

#define KVGBARRAAPP18_API KV_DLL_EXPORT
