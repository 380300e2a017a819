// The library is an extension module: while it is mapped its dialogs join the resource chain.
#include "mfc/afxwin.h"
#include "win/Modules.h"

namespace {
AFX_EXTENSION_MODULE gExtension = {FALSE, nullptr, nullptr};
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(gExtension, instance)) return FALSE;
    new CDynLinkLibrary(gExtension);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(gExtension);
  }
  return TRUE;
}
