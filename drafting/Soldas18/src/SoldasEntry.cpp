// Entry point of the weld symbols plug-in and its AutoLISP function table.
#include "Soldas18/Soldas.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Binds AutoLISP names to their functions. The row order gives the function codes, so defining the
// names and invoking them must go through this same table, and every handler takes the call's
// argument list and returns a status.
const LispFunction kFuncoes[] = {
    {L"c:solda", &KvSolda},
    {L"setalayer", &KvSetaLayer},
    {L"setadimstyle", &KvSetaDimStyle},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

}  // namespace

int DefineLispFunctions() { return kTabela.define(); }

int InvokeLispFunction() { return kTabela.invoke(); }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return lispModuleEntryPoint(msg, appId, DefineLispFunctions, InvokeLispFunction);
}
