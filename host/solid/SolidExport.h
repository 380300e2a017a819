#pragma once
// Export macro of the solid modelling library.
#include "core/core.h"

#define KVSOLID_API KV_DLL_EXPORT
