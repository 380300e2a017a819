// Entry point of the elevation module.
#include "KvRetornaParaRezuvid.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

struct FuncaoLisp {
  const wchar_t* nome;
  int (*tratador)(resbuf*);
};

// A function's index here is the code given to acedDefun and handed back by acedGetFunCode, so a
// new row needs no other change in this file.
const FuncaoLisp kFuncoes[] = {
    {L"RETORNAPARAREZUVID", &RetornaParaRezuvid},
};
constexpr int kTotalFuncoes = static_cast<int>(sizeof kFuncoes / sizeof kFuncoes[0]);

int definirFuncoes() {
  for (int i = 0; i < kTotalFuncoes; ++i)
    if (acedDefun(kFuncoes[i].nome, i) != RTNORM) return RSERR;
  return RTNORM;
}

int executarFuncao() {
  const int codigo = acedGetFunCode();
  if (codigo < 0 || codigo >= kTotalFuncoes) {
    acdbFail(L"Received nonexistent function code.");
    return RSERR;
  }
  resbuf* args = acedGetArgs();
  const int rc = kFuncoes[codigo].tratador(args);
  // The argument list is released only after the handler returns; a handler must neither free it
  // nor keep pointers into it.
  acutRelRb(args);
  return rc;
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      break;
    case AcRx::kLoadDwgMsg:
      // AutoLISP functions belong to a document, so they are defined again for each drawing
      // loaded.
      definirFuncoes();
      break;
    case AcRx::kInvkSubrMsg:
      executarFuncao();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
