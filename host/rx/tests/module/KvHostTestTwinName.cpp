// The twin's function of the shared name, in a file of its own: a call from another file of the
// same plug-in goes through the dynamic linker.
#include "core/Export.h"

KV_DLL_EXPORT int kvHostTestTwinName() { return KV_TWIN_LETTER; }
