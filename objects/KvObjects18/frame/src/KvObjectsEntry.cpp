// Entry point of the core object library.
#include "rx/AcRx.h"

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return AcRx::kRetOK;
}
