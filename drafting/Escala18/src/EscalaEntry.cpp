// Entry point of the scaling plug-in and its AutoLISP function table.
#include <string>

#include "Escala18/Escala.h"
#include "ed/SystemVariables.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

const LispFunction kFuncoes[] = {
    {L"c:escala", &KvEscala},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

short lerCurto(const wchar_t* nome) {
  resbuf rb;
  if (acedGetVar(nome, &rb) != RTNORM || rb.restype != RTSHORT) return 0;
  return rb.resval.rint;
}

void gravarCurto(const wchar_t* nome, short valor) {
  resbuf rb;
  rb.rbnext = nullptr;
  rb.restype = RTSHORT;
  rb.resval.rint = valor;
  acedSetVar(nome, &rb);
}

std::wstring lerTexto(const wchar_t* nome) {
  resbuf rb;
  std::wstring t;
  if (acedGetVar(nome, &rb) != RTNORM || rb.restype != RTSTR) return t;
  if (rb.resval.rstring != nullptr) t = rb.resval.rstring;
  free(rb.resval.rstring);
  return t;
}

void gravarTexto(const wchar_t* nome, const std::wstring& valor) {
  resbuf rb;
  rb.rbnext = nullptr;
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<wchar_t*>(valor.c_str());
  acedSetVar(nome, &rb);
}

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
    gravarTexto(L"CLAYER", clayer);
    gravarCurto(L"BLIPMODE", blipmode);
    gravarCurto(L"ATTDIA", attdia);
    gravarTexto(L"TEXTSTYLE", textstyle);
    gravarCurto(L"CMDECHO", cmdecho);
    return rc;
  });
}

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
    default:
      break;
  }
  return AcRx::kRetOK;
}
