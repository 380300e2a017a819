#pragma once
// What the purlin plug-in exports: its data, settings and drawing, for the test module and tests.
#include "core/Export.h"

#define GERATERCA18_API KV_DLL_EXPORT
