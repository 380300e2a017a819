#pragma once
// The MFC layer's export macro.
#include "core/Export.h"

#define KVMFC_API KV_DLL_EXPORT
