// Linked into every module of the suite: calls the module's own DllMain, when it has one, as
// the module is mapped and unmapped, as the platform's loader does.
#include "win/Modules.h"
#include "win/Resources.h"

extern "C" __attribute__((weak, visibility("hidden"))) BOOL DllMain(HINSTANCE, DWORD, LPVOID);

namespace {

// Found as the module is mapped: while it is being unmapped it can no longer be looked up.
HINSTANCE gSelf = nullptr;

__attribute__((constructor)) void attach() {
  static const char anchor = 0;
  gSelf = kvwin::moduleOf(&anchor);
  if (DllMain) DllMain(gSelf, DLL_PROCESS_ATTACH, nullptr);
}

__attribute__((destructor)) void detach() {
  if (DllMain) DllMain(gSelf, DLL_PROCESS_DETACH, nullptr);
}

}  // namespace
