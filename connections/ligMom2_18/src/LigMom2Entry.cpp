// The plug-in's only export: the connection frame with the moment connection's main routine.
#include "LigMom2.h"
#include "base/KvConnFrame.h"
#include "rx/AcRx.h"

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return KvConnEntryPoint(msg, appId, *KvConnFindPlugin(L"ligMom2_18"), &RunMom2Connection);
}
