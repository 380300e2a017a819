// Entry point of the hole-pattern plug-in and its AutoLISP function table.
#include "Furos18/Furos.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

const LispFunction kFuncoes[] = {
    {L"c:chfuros", &KvChFuros},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

}  // namespace

int DefineLispFunctions() { return kTabela.define(); }

int InvokeLispFunction() { return kTabela.invoke(); }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      break;
    case AcRx::kLoadDwgMsg:
      DefineLispFunctions();
      break;
    case AcRx::kInvkSubrMsg:
      InvokeLispFunction();
      break;
    case AcRx::kUnloadAppMsg:
      FurosRepetir() = false;
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
