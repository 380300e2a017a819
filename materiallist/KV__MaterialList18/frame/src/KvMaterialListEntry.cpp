// Entry point of the bill-of-materials library: its classes come and go with it.
#include "frame/KvMaterialListClasses.h"
#include "rx/AcRxDynamicLinker.h"

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      kvRegisterMaterialListClasses();
      break;
    case AcRx::kUnloadAppMsg:
      kvDeleteMaterialListClasses();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
