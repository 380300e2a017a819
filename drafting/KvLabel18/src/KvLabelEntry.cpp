// Entry point of the piece-label plug-in: one transparent command.
#include "KvLabel18/KvLabel.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {
constexpr const wchar_t* kGrupo = L"OARX__KVLABEL__COMMANDS";
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      acedRegCmds->addCommand(kGrupo, L"KVLabel", L"KVLabel", ACRX_CMD_TRANSPARENT, &KvLabelCmd);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(kGrupo);
      // What this run chose and read goes with the plug-in.
      LabelRun() = LabelExecucao();
      for (int i = 0; i < kLabelLinhas; ++i) LabelLinhas()[i].clear();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
