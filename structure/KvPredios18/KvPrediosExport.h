#pragma once
// What the building generator module exports to the plug-ins that link against it.
#include "core/Export.h"

#define KVPREDIOS18_API KV_DLL_EXPORT
