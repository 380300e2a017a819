// Entry point of the block browser and module loader plug-in.
#include "Navegador18/KvNavegador.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Connects the plug-in to the host: the table pairs LISP names with handlers, and the entry point
// defines or invokes them as messages arrive. The layer code is started and ended with the
// application, not with each drawing.
const LispFunction kFuncoes[] = {
    {L"c:nav", &KvNav},
    {L"kv_morix", &KvMorix},
    {L"kv_file_rename", &KvFileRename},
    {L"kv_file_erase", &KvFileErase},
    {L"kv_getMorixVer", &KvGetMorixVer},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRserr);

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      acutPrintf(L"\nKV_MorIX: Carregando Navegador");
      UsrLayerInit();
      UsrLayerMain();
      break;
    case AcRx::kUnloadAppMsg:
      UsrLayerExit();
      break;
    case AcRx::kLoadDwgMsg:
      // LISP functions belong to a drawing, so they are defined again for each one opened.
      kTabela.define();
      break;
    case AcRx::kUnloadDwgMsg:
      acutPrintf(L"Unloading.\n");
      break;
    case AcRx::kInvkSubrMsg:
      kTabela.invoke();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
