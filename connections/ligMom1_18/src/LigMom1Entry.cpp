// The plug-in's only export: the connection frame with the moment connection's main routine.
#include "LigMom1.h"
#include "base/KvConnFrame.h"
#include "rx/AcRx.h"

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return KvConnEntryPoint(msg, appId, *KvConnFindPlugin(L"ligMom1_18"), &RunMom1Connection);
}
