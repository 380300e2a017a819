// The module frame: the entry point and the AutoLISP functions the menu code drives the facade
// generator with. The module has no command of its own.
#include <string>

#include "Interno.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Files.h"

namespace {

// The first argument's text; false when the call brought none.
bool primeiroTexto(const resbuf* args, std::wstring& t) {
  if (args == nullptr || args->restype != RTSTR || args->resval.rstring == nullptr) return false;
  t = args->resval.rstring;
  return true;
}

int FachadaDcl(resbuf*) {
  EstadoFachada& e = Fachada();
  // After a hand-over to the import, or an import, the state in memory is the newer one.
  if (e.swapDesatualizado == 1)
    e.swapDesatualizado = 0;
  else
    LerSwap();
  const int status = DialogoFachada();
  if (status >= 0) acedRetInt(status);
  return RTNORM;
}

int ReinitVarArxFachada(resbuf* args) {
  std::wstring pasta;
  if (primeiroTexto(args, pasta)) ReinicializaFachada(pasta);
  return RTNORM;
}

int ArxDeleta(resbuf* args) {
  std::wstring caminho;
  if (primeiroTexto(args, caminho)) _wremove(caminho.c_str());
  return RTNORM;
}

int ArxLeSwap(resbuf*) {
  LerSwap();
  RecalculaVao();
  return RTNORM;
}

int ImportFachadaArx(resbuf*) {
  acedRetInt(ImportaFachada() == 1 ? 1 : 0);
  return RTNORM;
}

// The function codes are the row indices.
const LispFunction kFuncoes[] = {
    {L"fachada_dcl", &FachadaDcl},         {L"reinit_var_arx_fachada", &ReinitVarArxFachada},
    {L"desenha_fachada", &DesenhaFachada}, {L"arx_deleta", &ArxDeleta},
    {L"arx_le_swap", &ArxLeSwap},          {L"import_fachada_arx", &ImportFachadaArx},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

}  // namespace

int DefineLispFunctions() { return kTabela.define(); }

int InvokeLispFunction() { return kTabela.invoke(); }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return lispModuleEntryPoint(msg, appId, DefineLispFunctions, InvokeLispFunction);
}
