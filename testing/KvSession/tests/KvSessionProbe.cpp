// A module that tells the transcript when it is loaded and unloaded and when a drawing it
// knows of closes, so that a test can read the order of a session's end. Built locked too, as a
// module that never allows its unloading.
#include "ed/Transcript.h"
#include "rx/rx.h"

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* pkt) {
  switch (msg) {
    case AcRx::kInitAppMsg:
#ifndef KV_PROBE_LOCKED
      acrxUnlockApplication(pkt);
#endif
      acutPrintf(L"%s loaded\n", KV_PROBE_NAME);
      break;
    case AcRx::kUnloadDwgMsg:
      acutPrintf(L"%s drawing closed\n", KV_PROBE_NAME);
      break;
    case AcRx::kUnloadAppMsg:
      acutPrintf(L"%s unloaded\n", KV_PROBE_NAME);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
