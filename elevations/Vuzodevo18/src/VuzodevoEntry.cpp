// Entry point of the elevation module.
#include "Vuzodevo18/KvRetornaParaRezuvid.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// A call with a code outside the table calls nothing and gives no value.
const LispFunction kFuncoes[] = {
    {L"RETORNAPARAREZUVID", &RetornaParaRezuvid},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispQuiet);

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      break;
    case AcRx::kLoadDwgMsg:
      kTabela.define();
      break;
    case AcRx::kUnloadDwgMsg:
      kTabela.undefine();
      break;
    case AcRx::kInvkSubrMsg:
      kTabela.invoke();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
