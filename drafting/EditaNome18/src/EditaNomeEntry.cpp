// Entry point of the names and templates editors: an MFC extension library with two commands.
#include "EditaNome18/EditaNome.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "mfc/HostWindows.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Modules.h"

namespace {
// Registers the two editor commands with the host when the library is loaded and removes their
// group when it is unloaded. DllMain runs first and stores the instance handle that executa later
// needs to find the dialog resources.
HINSTANCE gInstancia = nullptr;
AFX_EXTENSION_MODULE gExtensao = {FALSE, nullptr, nullptr};
constexpr const wchar_t* kGrupo = L"EditaNomeCmdGroup";

template <class Dialogo>
void executa() {
  // Dialog templates are looked up in this library while its handle is pushed. The inner block
  // destroys the dialog before the handle is popped.
  acDocManager->pushResourceHandle(gInstancia);
  {
    Dialogo dlg(CWnd::FromHandle(adsw_acadMainWnd()));
    dlg.DoModal();
  }
  acDocManager->popResourceHandle();
}
}  // namespace

void KvEditaNomeCmd() { executa<EditaNomeDialog>(); }

void KvDimEditCmd() { executa<EditNameDialog>(); }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      // Not unlocked: the host keeps the editors loaded.
      acrxRegisterAppMDIAware(appId);
      acedRegCmds->addCommand(kGrupo, L"KvEditaNome", L"KvEditaNome", ACRX_CMD_MODAL,
                              &KvEditaNomeCmd);
      acedRegCmds->addCommand(kGrupo, L"KvDimEdit", L"KvDimEdit", ACRX_CMD_MODAL, &KvDimEditCmd);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(kGrupo);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    gInstancia = instance;
    if (!AfxInitExtensionModule(gExtensao, instance)) return FALSE;
    // Adds this library to the chain MFC searches for resources; MFC keeps the pointer, so it is
    // not deleted here.
    new CDynLinkLibrary(gExtensao);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(gExtensao);
  }
  return TRUE;
}
