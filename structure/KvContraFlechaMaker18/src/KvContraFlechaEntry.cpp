// Entry point of the camber maker: one command, registered transparent.
#include "KvContraFlecha.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {
// Registration and removal both use this name, because removeGroup takes out whatever was added
// under it.
constexpr const wchar_t* kGrupo = L"KV_CONTRAFLECHA_COMMANDS";
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      // ObjectARX keeps an application locked in memory until it unlocks itself, so this call is
      // what lets the module be unloaded.
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      acedRegCmds->addCommand(kGrupo, L"kvcontraflechamaker", L"KVCONTRAFLECHAMAKER",
                              ACRX_CMD_TRANSPARENT, &KvContraFlechaMaker);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(kGrupo);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
