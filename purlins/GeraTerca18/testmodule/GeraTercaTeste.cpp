// Test-only module: TERCATESTE draws the purlin sets of a data file, as the purlin command does
// after OK, without its dialog: the file is read, the settings' style applied, the sets drawn.
#include "GeraTerca18/DadosTerca.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr const wchar_t* kGrupo = L"GERATERCATESTE";

void TercaTeste() {
  wchar_t caminho[512] = L"";
  if (acedGetString(1, L"\nArquivo de tercas: ", caminho, 512) != RTNORM) return;
  DadosTerca dados;
  if (!dados.Carrega(caminho)) {
    acutPrintf(L"\n%ls", static_cast<const wchar_t*>(TextoTerca(10)));
    return;
  }
  dados.Cfg.AplicaDimStyle();
  acutPrintf(dados.Gera() ? L"\nTercas desenhadas." : L"\nTercas nao desenhadas.");
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      acedRegCmds->addCommand(kGrupo, L"TERCATESTE", L"TERCATESTE", ACRX_CMD_MODAL, &TercaTeste,
                              nullptr, -1);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(kGrupo);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
