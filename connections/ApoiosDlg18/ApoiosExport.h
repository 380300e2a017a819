#pragma once
// What the end-plate connection exports: its dialogs and settings, for its tests.
#include "core/Export.h"

#define APOIOSDLG18_API KV_DLL_EXPORT
