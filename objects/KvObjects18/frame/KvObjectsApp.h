#pragma once
// Start-up and shut-down of the object library, and the configuration centre it owns.
#include "KvConfigCenter18/KvConfigCenter.h"
#include "KvObjects18/KvObjectsExport.h"

// The one configuration centre of the process: null before the library's start-up and after
// its unload.
KVOBJECTS18_API KvConfigCenter* getKvConfigCenter();

// What the entry point runs on its init and unload messages. Each step goes on when an
// earlier one failed.
KVOBJECTS18_API void initObjectLibrary();
KVOBJECTS18_API void unloadObjectLibrary();
