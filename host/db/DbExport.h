#pragma once
// Export macro of the database library.
#include "core/core.h"

#define KVDB_API KV_DLL_EXPORT
