// The module's entry: it keeps itself loaded while the drawing code is in use.
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  if (msg == AcRx::kInitAppMsg) acrxUnlockApplication(appId);
  return AcRx::kRetOK;
}
