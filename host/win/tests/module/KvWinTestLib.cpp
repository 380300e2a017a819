// A module for the run-time loading tests: one export of its own, and an import of the host.
#include "core/Export.h"
#include "win/WinTypes.h"

extern "C" KV_DLL_EXPORT int kvWinTestAnswer() {
  SetLastError(0);
  return 42;
}
