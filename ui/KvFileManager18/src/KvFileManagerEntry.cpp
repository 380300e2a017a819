// Entry point of the file manager library: it registers no commands of its own.
#include "ed/AcEdCommandStack.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(L"testedialog");
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
