// Entry point of the plain-entity material table plug-in and its AutoLISP function table.
#include <string>

#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "listamat18/ListaMat.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// The codes are the row indices.
const LispFunction kFuncoes[] = {
    {L"c:kvmarca", &KvMarcaCmd},
    {L"kv_add_lista", &KvAddLista},
    {L"c:kvtable", &KvTableCmd},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

// The variables a call changes, as they were before it.
struct Variaveis {
  // CLAYER and TEXTSTYLE hold strings, which these buffers own until devolver frees them.
  resbuf cmdecho{}, clayer{}, blipmode{}, attdia{}, textstyle{}, osmode{};
};

void gravarInteiro(const wchar_t* nome, int valor) {
  resbuf rb = {nullptr, RTSHORT, {}};
  rb.resval.rint = static_cast<short>(valor);
  acedSetVar(nome, &rb);
}

// A variable that cannot be read is marked RTNONE, which makes devolver leave it alone.
void guardar(const wchar_t* nome, resbuf& onde) {
  if (acedGetVar(nome, &onde) != RTNORM) onde.restype = RTNONE;
  onde.rbnext = nullptr;
}

void devolver(const wchar_t* nome, resbuf& valor) {
  if (valor.restype == RTNONE) return;
  acedSetVar(nome, &valor);
  // The string that acedGetVar allocated is freed only after the variable has been set from it.
  if (valor.restype == RTSTR) {
    free(valor.resval.rstring);
    valor.resval.rstring = nullptr;
  }
}

// All the values are saved before the first one is changed.
void SaveSysVars(Variaveis& v) {
  guardar(L"CMDECHO", v.cmdecho);
  guardar(L"CLAYER", v.clayer);
  guardar(L"BLIPMODE", v.blipmode);
  guardar(L"ATTDIA", v.attdia);
  guardar(L"TEXTSTYLE", v.textstyle);
  guardar(L"OSMODE", v.osmode);
  gravarInteiro(L"CMDECHO", 0);
  gravarInteiro(L"BLIPMODE", 0);
  gravarInteiro(L"ATTDIA", 0);
  gravarInteiro(L"OSMODE", 0);
  // This buffer points to a literal and is never passed to devolver, which would free it.
  resbuf estilo = {nullptr, RTSTR, {}};
  estilo.resval.rstring = const_cast<wchar_t*>(L"STANDARD");
  acedSetVar(L"TEXTSTYLE", &estilo);
}

// CMDECHO comes last, so echo is still off while the others are put back.
void RestoreSysVars(Variaveis& v) {
  devolver(L"CLAYER", v.clayer);
  devolver(L"BLIPMODE", v.blipmode);
  devolver(L"ATTDIA", v.attdia);
  devolver(L"TEXTSTYLE", v.textstyle);
  devolver(L"OSMODE", v.osmode);
  devolver(L"CMDECHO", v.cmdecho);
}

}  // namespace

int DefineLispFunctions() { return kTabela.define(); }

int InvokeLispFunction() {
  // Wraps every function of the table, and the result is held until the variables are restored.
  // c:kvtable calls KvAddLista directly, not through here, so a whole regrouping saves and
  // restores once.
  return kTabela.invoke([](const LispFunction&, auto& chama) {
    Variaveis v;
    SaveSysVars(v);
    const int rc = chama();
    RestoreSysVars(v);
    return rc;
  });
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return lispModuleEntryPoint(msg, appId, DefineLispFunctions, InvokeLispFunction,
                              [](AcRx::AppMsgCode other) {
                                if (other == AcRx::kUnloadDwgMsg) acutPrintf(L"Unloading.\n");
                              });
}
