// A shared library with no entry point and no link to a module that has one.
#include "core/Export.h"

extern "C" KV_DLL_EXPORT int kvHostTestPlain() { return 7; }
