// The module's entry: four AutoLISP functions in every document, which the suite's menus call.
#include "Derodud18/dialogs/PilarDialogos.h"
#include "Derodud18/drawing/DesenhaPilar.h"
#include "Derodud18/frame/PilarFrame.h"
#include "Derodud18/marks/MarcaPeca.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Crt.h"

namespace {

const LispFunction kFuncoes[] = {
    {L"kv_fab_pilar", &kv_fab_pilar},
    {L"c:pilar", &kv_fab_pilar},
    {L"kv_put_marca", &kv_put_marca},
    {L"kv_put_barras", &kv_put_barras},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

}  // namespace

int PilarLoadDwg() { return kTabela.define(); }

int PilarDispatch() { return kTabela.invoke(); }

int kv_fab_pilar(resbuf*) {
  GeomPilar g;
  ClearDeferredCalls();
  if (PilarDialog(g) != RTNORM) {
    acedRetT();
    return RTNORM;
  }
  g.coleta_nos = 1;
  g.rev_diag = _wtoi(Dados().rev_diag);
  g.rezuviddo = Dados().rezuviddo;
  DesenhaPilar(g);
  acedRetNil();
  return RTNORM;
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return lispModuleEntryPoint(msg, appId, PilarLoadDwg, PilarDispatch, [](AcRx::AppMsgCode other) {
    // The functions stay defined: the document is going away with them.
    if (other == AcRx::kUnloadDwgMsg) acutPrintf(L"Unloading.\n");
  });
}
