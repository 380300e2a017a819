// The plug-in's only export: the connection frame with the angle-cleat connection's main
// routine.
#include "LigCant.h"
#include "base/KvConnFrame.h"
#include "rx/AcRx.h"

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return KvConnEntryPoint(msg, appId, *KvConnFindPlugin(L"ligCant18"), &RunCantConnection);
}
