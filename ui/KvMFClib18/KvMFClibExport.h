#pragma once
// Export macro of the dialog control library.
#include "core/Export.h"

#define KVMFCLIB18_API KV_DLL_EXPORT
