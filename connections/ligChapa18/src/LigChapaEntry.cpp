// The plug-in's only export: the connection frame with the single-plate connection's main
// routine.
#include "LigChapa.h"
#include "base/KvConnFrame.h"
#include "rx/AcRx.h"

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return KvConnEntryPoint(msg, appId, *KvConnFindPlugin(L"ligChapa18"), &RunChapaConnection);
}
