// Entry point of the scaling plug-in and its AutoLISP function table.
#include <string>

#include "Escala18/Escala.h"
#include "ed/SystemVariables.h"
#include "variaveis/KvVariaveis.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Connects c:escala to KvEscala and hands the host's load and call messages to the shared AutoLISP
// entry point. DefineLispFunctions publishes the table, and each later call goes through
// InvokeLispFunction, which saves the drawing settings, runs the function and restores them.
const LispFunction kFuncoes[] = {
    {L"c:escala", &KvEscala},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

}  // namespace

int DefineLispFunctions() { return kTabela.define(); }

int InvokeLispFunction() {
  return kTabela.invoke([](const LispFunction&, auto& call) {
    const short cmdecho = lerCurto(L"CMDECHO");
    const std::wstring clayer = lerTexto(L"CLAYER");
    const short blipmode = lerCurto(L"BLIPMODE");
    const short attdia = lerCurto(L"ATTDIA");
    const std::wstring textstyle = lerTexto(L"TEXTSTYLE");
    gravarCurto(L"CMDECHO", 0);
    gravarCurto(L"BLIPMODE", 0);
    gravarCurto(L"ATTDIA", 0);
    gravarTexto(L"TEXTSTYLE", L"STANDARD");
    const int rc = call();
    // The layer is not changed here, only put back in case the call changed it. DIMSCALE is not
    // among the saved variables, so the value set for the last dimension stays.
    gravarTexto(L"CLAYER", clayer);
    gravarCurto(L"BLIPMODE", blipmode);
    gravarCurto(L"ATTDIA", attdia);
    gravarTexto(L"TEXTSTYLE", textstyle);
    gravarCurto(L"CMDECHO", cmdecho);
    return rc;
  });
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return lispModuleEntryPoint(msg, appId, DefineLispFunctions, InvokeLispFunction);
}
