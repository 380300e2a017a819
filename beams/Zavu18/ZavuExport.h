#pragma once
// What the beam plug-in exports: its list helpers and drawers, for the test module and tests.
#include "core/Export.h"

#define ZAVU18_API KV_DLL_EXPORT
