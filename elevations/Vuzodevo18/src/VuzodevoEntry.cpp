// Entry point of the elevation module: its AutoLISP functions, each call inside the bracket
// that keeps the user's settings.
#include "Vuzodevo18/KvAfastaBarra.h"
#include "Vuzodevo18/KvAnotacaoElev.h"
#include "Vuzodevo18/KvDadosBarra.h"
#include "Vuzodevo18/KvElevFrame.h"
#include "Vuzodevo18/KvListaElev.h"
#include "Vuzodevo18/KvPerfilElev.h"
#include "Vuzodevo18/KvEntregaElev.h"
#include "Vuzodevo18/KvUneLinhas.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// The function code of a call is its row.
const LispFunction kFuncoes[] = {
    {L"C:CONFIGELEV", &ConfigElevDlg},
    {L"C:CRIAPILAR", &CriaPilar},
    {L"C:PUTBASE", &PutBase},
    {L"C:RECUAVIGA", &RecuaViga},
    {L"C:COTAELEV", &CotaElev},
    {L"C:MARCAELEV", &MarcaElev},
    {L"C:MARCAEIXO_INF", &MarcaEixoInf},
    {L"C:MARCAEIXO_SUP", &MarcaEixoSup},
    {L"C:MARCAEIXO_ESQ", &MarcaEixoEsq},
    {L"C:MARCAEIXO_DIR", &MarcaEixoDir},
    {L"C:TEXTOVIGA", &TextoViga},
    {L"C:TEXTOPILAR", &TextoPilar},
    {L"C:DRAWSECAO", &DrawSecao},
    {L"C:INFOELEV", &InfoElev},
    {L"C:JOINLINES", &JoinLines},
    {L"C:BREAKLINES", &BreakLines},
    {L"C:CHAMFRAELEV", &ChanfraElev},
    {L"C:LISTAELEV", &ListaElev},
    {L"C:INDICAELEV", &IndicaElev},
    {L"ELEV2VIGA", &Elev2Viga},
    {L"RETORNAPARAREZUVID", &RetornaParaRezuvid},
    {L"C:ALINHAELEV", &AlinhaElev},
};
constexpr LispFunctionTable kTabela(kFuncoes, kLispQuiet);

// A call with a code outside the table calls nothing; the user's settings still come back.
void ElevInvoke() {
  SalvaVarsElev();
  kTabela.invoke();
  RestauraVarsElev();
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      ElevInit();
      break;
    case AcRx::kUnloadAppMsg:
      ElevUnload();
      break;
    case AcRx::kLoadDwgMsg:
      kTabela.define();
      break;
    case AcRx::kUnloadDwgMsg:
      kTabela.undefine();
      break;
    case AcRx::kInvkSubrMsg:
      ElevInvoke();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
