#pragma once
// Export macro of the graphics library.
#include "core/core.h"

#define KVGI_API KV_DLL_EXPORT
