// Two plug-ins built from this file, each defining the same exported function: each must call its
// own, as a module of the platform does, whatever was loaded before it.
#include "rx/rx.h"

#define KV_TWIN_JOIN2(a, b) a##b
#define KV_TWIN_JOIN(a, b) KV_TWIN_JOIN2(a, b)

// The same name in both twins, defined in the other file.
KV_DLL_EXPORT int kvHostTestTwinName();

extern "C" KV_DLL_EXPORT int KV_TWIN_JOIN(kvHostTestTwinAsk, KV_TWIN_SUFFIX)() {
  return kvHostTestTwinName();
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* pkt) {
  if (msg == AcRx::kInitAppMsg) acrxUnlockApplication(pkt);
  return AcRx::kRetOK;
}
