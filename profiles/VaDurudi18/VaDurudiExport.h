#pragma once
// What the profile plug-in exports: its engine, dialogs and input routines, for the modules and
// tests that drive them.
#include "core/Export.h"

#define VADURUDI18_API KV_DLL_EXPORT
