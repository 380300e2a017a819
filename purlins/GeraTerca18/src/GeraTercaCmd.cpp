// The purlin command: the dialog on fresh data, then the drawing of every set after OK.
#include "GeraTerca18/DadosTerca.h"
#include "GeraTerca18/TercaDialog.h"
#include "GeraTerca18/src/GeraTercaFrame.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "mfc/HostWindows.h"
#include "rx/AcRxDictionary.h"

namespace {

constexpr const wchar_t* kGrupo = L"GeraTercaCmdGroup";

AcEdCommandStack* pilha() {
  return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
}

// The plug-in's resources are current while the command runs, and given back however it ends.
struct RecursosDoPlugin {
  RecursosDoPlugin() { acDocManager->pushResourceHandle(gGeraTercaInstance); }
  ~RecursosDoPlugin() { acDocManager->popResourceHandle(); }
  RecursosDoPlugin(const RecursosDoPlugin&) = delete;
  RecursosDoPlugin& operator=(const RecursosDoPlugin&) = delete;
};

void GeraTercaCmd() {
  RecursosDoPlugin recursos;
  DadosTerca dados;
  TercaDialog dialogo(CWnd::FromHandle(adsw_acadMainWnd()));
  dialogo.Dados = &dados;
  if (dialogo.DoModal() == IDOK) {
    dados.Cfg.AplicaDimStyle();
    dados.Gera();
  }
}

}  // namespace

void RegistraComandos() {
  acutPrintf(L"\nCarregando GeraTerca.arx ...");
  if (AcEdCommandStack* s = pilha())
    s->addCommand(kGrupo, L"GeraTerca", L"GeraTerca", 0, &GeraTercaCmd, nullptr, -1, nullptr);
}

void RemoveComandos() {
  if (AcEdCommandStack* s = pilha()) s->removeGroup(kGrupo);
}
