// Linked into every module of the suite: calls the module's own DllMain, when it has one, as
// the module is mapped and unmapped, as the platform's loader does.
#include "win/Modules.h"
#include "win/Resources.h"

extern "C" __attribute__((weak, visibility("hidden"))) BOOL DllMain(HINSTANCE, DWORD, LPVOID);

namespace {

HINSTANCE self() {
  static const char anchor = 0;
  return kvwin::moduleOf(&anchor);
}

__attribute__((constructor)) void attach() {
  if (DllMain) DllMain(self(), DLL_PROCESS_ATTACH, nullptr);
}

__attribute__((destructor)) void detach() {
  if (DllMain) DllMain(self(), DLL_PROCESS_DETACH, nullptr);
}

}  // namespace
