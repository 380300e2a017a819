// A test module in place of the member collection: it defines the collection's functions and
// writes each call, with its arguments and their types, to the transcript as one line
// "[lv] name arg arg ...", so that a test reads what the generators asked and in what order.
#include <cstdio>
#include <string>

#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

int grava(resbuf* args);

const LispFunction kFuncoes[] = {
    {L"arx_bom_fct", &grava},
    {L"agrega_correntes_rigidas", &grava},
    {L"agrega_correntes_flexiveis", &grava},
    {L"agrega_tirantes", &grava},
    {L"agrega_tercas", &grava},
    {L"agrega_ctv", &grava},
    {L"arx_reinit_var_bom", &grava},
    {L"insere_bom", &grava},
    {L"passa_ads", &grava},
    {L"set_bom", &grava},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

std::wstring numero(double v) {
  wchar_t b[64];
  std::swprintf(b, 64, L"%g", v);
  return b;
}

int grava(resbuf* args) {
  std::wstring linha = L"[lv] ";
  linha += kFuncoes[acedGetFunCode()].name;
  for (const resbuf* r = args; r != nullptr; r = r->rbnext) {
    linha += L' ';
    switch (r->restype) {
      case RTSTR:
        linha += L"\"" + std::wstring(r->resval.rstring) + L"\"";
        break;
      case RTSHORT:
        linha += L"S" + std::to_wstring(r->resval.rint);
        break;
      case RTLONG:
        linha += L"L" + std::to_wstring(r->resval.rlong);
        break;
      case RTREAL:
        linha += L"R" + numero(r->resval.rreal);
        break;
      case RT3DPOINT:
        linha += L"(" + numero(r->resval.rpoint[0]) + L"," + numero(r->resval.rpoint[1]) + L"," +
                 numero(r->resval.rpoint[2]) + L")";
        break;
      default:
        linha += L"?" + std::to_wstring(r->restype);
        break;
    }
  }
  acutPrintf(L"\n%ls\n", linha.c_str());
  acedRetVoid();
  return RTNORM;
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return lispModuleEntryPoint(
      msg, appId, [] { return kTabela.define(); }, [] { return kTabela.invoke(); });
}
