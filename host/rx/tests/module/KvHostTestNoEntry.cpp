// A module without an entry point of its own, linked to one that has one.
#include "core/Export.h"

extern "C" KV_DLL_EXPORT const wchar_t* kvHostTestModuleLog();

extern "C" KV_DLL_EXPORT int kvHostTestNoEntry() { return kvHostTestModuleLog() != nullptr; }
