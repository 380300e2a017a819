// Entry point of the building generator: its command group.
#include "KvPredios18/building/KvGeraPredio.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr const wchar_t* kGrupo = L"KV_PREDIOS";

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      acedRegCmds->addCommand(kGrupo, L"gen3dpredio", L"g3dp", 0, &kvGen3dPredio);
      break;
    case AcRx::kUnloadAppMsg:
      // The command would call into the unloaded module.
      acedRegCmds->removeGroup(kGrupo);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
