// A module that reaches the functions of other modules only by name: (kvt_relay NAME args...)
// calls NAME through acedInvoke and gives back its value, or "invoke failed".
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/rx.h"

namespace {

// Leaves its argument list to the host, as some modules do.
int relay() {
  resbuf* args = acedGetArgs();
  resbuf* result = nullptr;
  int rc = acedInvoke(args, &result);
  if (rc != RTNORM) {
    acedRetStr(L"invoke failed");
  } else if (!result) {
    acedRetVoid();
  } else {
    acedRetVal(result);
  }
  acutRelRb(result);
  return RTNORM;
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* pkt) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(pkt);
      break;
    case AcRx::kLoadDwgMsg:
      acedDefun(L"kvt_relay", 0);
      break;
    case AcRx::kInvkSubrMsg:
      if (acedGetFunCode() == 0) relay();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
