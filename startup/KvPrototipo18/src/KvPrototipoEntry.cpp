// Entry point of the drawing prototype plug-in: its command group and AutoLISP functions.
#include <cstdlib>
#include <cwchar>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvPrototipo18/KvPrototipo.h"
#include "ed/AcEdCommandStack.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr const wchar_t* kGrupo = L"KvPrototipo";

// DWGTITLED is 0 while the drawing has no name yet, so a drawing already saved under a name is
// left alone. If the variable cannot be read, the prototype is loaded too.
int prototipoLoad(resbuf*) {
  resbuf rb;
  if (acedGetVar(L"DWGTITLED", &rb) != RTNORM || rb.resval.rint == 0) KvPrototipoLoadCmd();
  acedRetVoid();
  return RTNORM;
}

// Looks at the first argument only and gives null when it is missing or not a string. The pointer
// still belongs to the argument list.
const wchar_t* textoArg(resbuf* args) {
  return args && args->restype == RTSTR ? args->resval.rstring : nullptr;
}

// Makes the user's layer for a standard name current. KvLayerToUsr takes a writable buffer, so it
// gets a copy and the AutoLISP argument stays untouched.
int setaLayerKV(resbuf* args) {
  const wchar_t* nome = textoArg(args);
  if (!nome) {
    acdbFail(L"argumento inválido: nome de layer esperado");
    return RSERR;
  }
  wchar_t copia[kvUsrLayerBufferSize];
  std::wcsncpy(copia, nome, kvUsrLayerBufferSize - 1);
  // wcsncpy writes no terminator when the name fills the buffer; a longer name is cut.
  copia[kvUsrLayerBufferSize - 1] = L'\0';
  resbuf layer;
  layer.restype = RTSTR;
  layer.resval.rstring = KvLayerToUsr(copia);
  acedSetVar(L"CLAYER", &layer);
  acedRetVoid();
  return RTNORM;
}

// Returns the user's name for a standard layer and leaves CLAYER alone.
int layerKV(resbuf* args) {
  const wchar_t* nome = textoArg(args);
  if (!nome) {
    acdbFail(L"argumento inválido: nome de layer esperado");
    return RSERR;
  }
  wchar_t copia[kvUsrLayerBufferSize];
  std::wcsncpy(copia, nome, kvUsrLayerBufferSize - 1);
  copia[kvUsrLayerBufferSize - 1] = L'\0';
  acedRetStr(KvLayerToUsr(copia));
  return RTNORM;
}

const LispFunction kFuncoes[] = {
    {L"KvPrototipoLoad", &prototipoLoad},
    {L"SetaLayerKV", &setaLayerKV},
    {L"LayerKV", &layerKV},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRserr);

// Every command goes into the one group that the unload message removes.
void registrarComandos() {
  struct Comando {
    const wchar_t* nome;
    AcRxFunctionPtr funcao;
  };
  const Comando comandos[] = {
      {L"KvLayersLoad", &KvLayersLoadCmd},
      {L"KvDimStylesLoad", &KvDimStylesLoadCmd},
      {L"KvTextStylesLoad", &KvTextStylesLoadCmd},
      {L"KvPrototipoLoad_cmd", &KvPrototipoLoadCmd},
      {L"KvLayerEdit", &KvLayerEdit},
      {L"KvLayerRestaurar", &KvLayerRestaurar},
  };
  for (const Comando& c : comandos) acedRegCmds->addCommand(kGrupo, c.nome, c.nome, 0, c.funcao);
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      registrarComandos();
      break;
    case AcRx::kUnloadAppMsg:
      // The commands point into this module: they go with it.
      acedRegCmds->removeGroup(kGrupo);
      break;
    case AcRx::kLoadDwgMsg:
      // AutoLISP functions belong to a document, so they are defined for each drawing, while the
      // commands are registered once per load.
      kTabela.define();
      break;
    case AcRx::kInvkSubrMsg:
      kTabela.invoke();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
