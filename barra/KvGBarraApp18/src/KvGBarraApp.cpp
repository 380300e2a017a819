// Entry point of the bar record module: it reads the comparison settings at load.
#include "KvGBarraAppInternal.h"
#include "mfc/afxwin.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Modules.h"

namespace {

AFX_EXTENSION_MODULE gExtension = {};

void KvGBarraAppInit() {
  if (!InitCmpGBarraCfg())
    acutPrintf(
        L"\nNão foi possível carregar dados de configuração para comparação de barras."
        L"\nAssumindo configuração padrão");
}

void KvGBarraAppUnload() {
  FreeCmpGBarraCfg();
  acedRegCmds->removeGroup(L"KvGBarraAppCmdGroup");
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      KvGBarraAppInit();
      break;
    case AcRx::kUnloadAppMsg:
      KvGBarraAppUnload();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

// An extension library: it joins the resource chain of the process while it is mapped.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(gExtension, instance)) return FALSE;
    new CDynLinkLibrary(gExtension);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(gExtension);
  }
  return TRUE;
}
