#pragma once
// What the general editing module exports to the modules that link against it.
#include "core/Export.h"

#define ZUDIDUVA18_API KV_DLL_EXPORT
