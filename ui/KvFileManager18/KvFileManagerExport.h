#pragma once
// Export macro of the file manager library.
#include "core/Export.h"

#define KVFILEMANAGER18_API KV_DLL_EXPORT
