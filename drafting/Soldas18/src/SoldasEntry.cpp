// Entry point of the weld symbols plug-in and its AutoLISP function table.
#include "Soldas18/Soldas.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

struct FuncaoLisp {
  const wchar_t* nome;
  int (*tratador)(resbuf*);
};

const FuncaoLisp kFuncoes[] = {
    {L"c:solda", &KvSolda},
    {L"setalayer", &KvSetaLayer},
    {L"setadimstyle", &KvSetaDimStyle},
};
constexpr int kTotalFuncoes = static_cast<int>(sizeof kFuncoes / sizeof kFuncoes[0]);

}  // namespace

int DefineLispFunctions() {
  for (int i = 0; i < kTotalFuncoes; ++i)
    if (acedDefun(kFuncoes[i].nome, i) != RTNORM) return RTERROR;
  return RTNORM;
}

int InvokeLispFunction() {
  const int codigo = acedGetFunCode();
  if (codigo < 0 || codigo >= kTotalFuncoes) {
    acdbFail(L"Received nonexistent function code.");
    return RTERROR;
  }
  resbuf* args = acedGetArgs();
  const int rc = kFuncoes[codigo].tratador(args);
  acutRelRb(args);
  return rc;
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
