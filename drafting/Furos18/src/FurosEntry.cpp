// Entry point of the hole-pattern plug-in and its AutoLISP function table.
#include "Furos18/Furos.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Publishes the command to AutoLISP through one table, which serves both defining the functions
// and invoking them, and hands the host's messages to the shared module entry point.
const LispFunction kFuncoes[] = {
    {L"c:chfuros", &KvChFuros},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

}  // namespace

int DefineLispFunctions() { return kTabela.define(); }

int InvokeLispFunction() { return kTabela.invoke(); }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return lispModuleEntryPoint(msg, appId, DefineLispFunctions, InvokeLispFunction,
                              [](AcRx::AppMsgCode other) {
                                // The switch outlives single calls, so unloading has to clear it.
                                if (other == AcRx::kUnloadAppMsg) FurosRepetir() = false;
                              });
}
