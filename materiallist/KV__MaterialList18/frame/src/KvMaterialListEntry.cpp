// Entry point of the bill-of-materials library: its classes come and go with it.
#include "KV__MaterialList18/KvReactors.h"
#include "frame/KvMaterialListClasses.h"
#include "rx/AcRxDynamicLinker.h"

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      kvRegisterMaterialListClasses();
      InstallEditorReator();
      kvRegisterMaterialListTestCommands();
      break;
    case AcRx::kUnloadAppMsg:
      kvRemoveMaterialListTestCommands();
      kvDeleteMaterialListClasses();
      RemoveEditorReator();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
