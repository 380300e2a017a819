#pragma once
// The process console. The host runs without a window: the calls only record whether the
// process holds a console, as Windows would answer.
#include "win/WinTypes.h"

// FALSE with ERROR_ACCESS_DENIED when the process already holds one.
KVWIN_API BOOL AllocConsole();
// FALSE with ERROR_INVALID_PARAMETER when it holds none.
KVWIN_API BOOL FreeConsole();

namespace kvwin {
// Whether the process holds a console now.
KVWIN_API bool consoleAllocated();
}  // namespace kvwin
