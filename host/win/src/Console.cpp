/*
 * Tracks in one atomic process-wide flag whether a console counts as allocated; a repeated
 * AllocConsole or FreeConsole fails with a last error.
 */
#include "win/Console.h"

#include <atomic>

namespace {
std::atomic<bool> gConsole{false};
}

BOOL AllocConsole() {
  if (gConsole.exchange(true)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

BOOL FreeConsole() {
  if (!gConsole.exchange(false)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

namespace kvwin {
bool consoleAllocated() { return gConsole.load(); }
}  // namespace kvwin
