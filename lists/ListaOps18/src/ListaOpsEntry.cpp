// Entry point of the list operations plug-in: its seven commands in the shared dialog group
// and the AutoLISP sort function.
#include "ListaOps18/ListaOps.h"
#include "ed/AcEdCommandStack.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Hooks the list operations into AutoCAD through two tables, one for commands and one for AutoLISP
// functions. Commands are registered once when the plug-in loads and taken out again by global
// name when it unloads. The AutoLISP functions are defined on the message sent for each drawing,
// because AutoLISP definitions belong to a document.
constexpr const ACHAR* kGrupo = L"DIALOG_COMMANDS";

struct Comando {
  const ACHAR* global;
  const ACHAR* local;
  void (*funcao)();
};

// Registration and removal both walk this table, so a new command needs only a row here.
const Comando kComandos[] = {
    {L"KVLISTAORDENAAZ", L"KVlistaordenaaz", &KvListaOrdenaAZ},
    {L"KVLISTAORDENAZA", L"KVlistcaordenaza", &KvListaOrdenaZA},
    {L"KVLISTAJOIN", L"DTlistajoin", &KvListaJoin},
    {L"KVLISTARESUME", L"KVlistaresume", &KvListaResume},
    {L"KVCRIALISTARESUME", L"KVCrialistaresume", &KvCriaListaResume},
    {L"KVLISTSEMPERFDUPLO", L"KVLSPD", &KvListSemPerfDuplo},
    {L"KVCRIALISTSEMPERFDUPLO", L"LSPD", &KvCriaListSemPerfDuplo},
};

struct FuncaoLisp {
  const ACHAR* nome;
  int (*funcao)();
};

const FuncaoLisp kFuncoes[] = {{L"KvListaOrdena", &KvListaOrdena}};

void registrarComandos() {
  for (const Comando& c : kComandos)
    acedRegCmds->addCommand(kGrupo, c.global, c.local, ACRX_CMD_TRANSPARENT, c.funcao);
}

// Only this plug-in's commands go: the connection plug-ins keep theirs in the same group.
void removerComandos() {
  for (const Comando& c : kComandos) acedRegCmds->removeCmd(kGrupo, c.global);
}

int RegisterLispFunctions() {
  int codigo = 0;
  for (const FuncaoLisp& f : kFuncoes) {
    // The code given to the name must be the one bound to the function, so it advances only after
    // both calls succeed.
    if (acedDefun(f.nome, codigo) != RTNORM) return RTERROR;
    if (acedRegFunc(f.funcao, codigo) != RTNORM) return RTERROR;
    ++codigo;
  }
  return RTNORM;
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      // Unlocking lets the user unload the plug-in.
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      registrarComandos();
      break;
    case AcRx::kUnloadAppMsg:
      removerComandos();
      break;
    case AcRx::kLoadDwgMsg:
      RegisterLispFunctions();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
