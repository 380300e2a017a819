// Entry point of the purlin plug-in: an MFC extension library whose resources join the chain.
#include "GeraTerca18/src/GeraTercaFrame.h"
#include "mfc/afxwin.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Modules.h"

// Set by DllMain on attach, before any command can run; TextoTerca and the command use it to find
// the plug-in's resources.
HINSTANCE gGeraTercaInstance = nullptr;

namespace {
AFX_EXTENSION_MODULE gExtension = {FALSE, nullptr, nullptr};
}  // namespace

// Commands are registered on load and removed on unload, so that none is left pointing into a
// module that is gone.
KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      RegistraComandos();
      break;
    case AcRx::kUnloadAppMsg:
      RemoveComandos();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    gGeraTercaInstance = instance;
    if (!AfxInitExtensionModule(gExtension, instance)) return FALSE;
    // MFC keeps this object in its resource chain and frees it in AfxTermExtensionModule, so it is
    // not deleted here.
    new CDynLinkLibrary(gExtension);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(gExtension);
  }
  return TRUE;
}
