// Entry point of the end-plate connection: an MFC extension library whose commands run with
// its own resources current. It stays loaded once loaded: it never unlocks itself.
#include "ApoiosDlg18/ApoiosModule.h"
#include "ApoiosDlg18/frame/ApoiosFrame.h"
#include "ed/AcEdCommandStack.h"
#include "lisp/AdsLisp.h"
#include "mfc/afxwin.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Modules.h"

namespace {

AFX_EXTENSION_MODULE gExtension = {FALSE, nullptr, nullptr};

// The launcher's entry: the connection routine, with no value of its own.
int ApoioTopoLisp() {
  KvApTopo();
  return RTNORM;
}

const ApoiosLispRow kLispFunctions[] = {{L"kv_apoio_topo", &ApoioTopoLisp}};

void registraComandos() {
  acedRegCmds->addCommand(kApoiosGroup, L"KVAPTOPO", L"KVAPTOPO", ACRX_CMD_MODAL, &KvApTopo,
                          nullptr, -1, gApoiosInstance);
  acedRegCmds->addCommand(kApoiosGroup, L"KVCOTAR", L"KVCOTAR", ACRX_CMD_MODAL, &KvCotar, nullptr,
                          -1, gApoiosInstance);
}

}  // namespace

int RegisterLispFunctions() {
  const int linhas = static_cast<int>(sizeof kLispFunctions / sizeof kLispFunctions[0]);
  for (int i = 0; i < linhas; ++i) {
    if (acedDefun(kLispFunctions[i].name, i) != RTNORM) return RTERROR;
    if (acedRegFunc(kLispFunctions[i].handler, i) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      registraComandos();
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(kApoiosGroup);
      break;
    case AcRx::kLoadDwgMsg:
      RegisterLispFunctions();
      break;
    case AcRx::kInvkSubrMsg:
      KvApTopo();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    gApoiosInstance = instance;
    if (!AfxInitExtensionModule(gExtension, instance)) return FALSE;
    new CDynLinkLibrary(gExtension);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(gExtension);
  }
  return TRUE;
}
