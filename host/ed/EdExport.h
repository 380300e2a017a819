#pragma once
// The editor's export macro.
#include "core/Export.h"

#define KVED_API KV_DLL_EXPORT
