#pragma once
// The spreadsheet writer's export macro.
#include "core/Export.h"

#define KVXLS_API KV_DLL_EXPORT
