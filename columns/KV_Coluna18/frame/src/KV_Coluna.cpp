// The command kvcoluna and the plug-in's entry point.
#include "KV_Coluna18/frame/KV_Coluna.h"

#include <cwchar>
#include <string>

#include "KV_Coluna18/dialogs/KV_DialogoPilar.h"
#include "KV_Coluna18/drawing/KV_Desenho.h"
#include "KV_Coluna18/settings/KV_Config.h"
#include "dcl/AdsDcl.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Registers the command kvcoluna when the module loads and removes it, with both settings objects,
// when it unloads. The entry point passes the load and unload messages to KvColunaInicia and
// KvColunaTermina. KvColuna reads the settings those created, then runs the dialog in a loop,
// where the closing status decides between drawing, importing and leaving.
constexpr const wchar_t* kGrupo = L"KVPILAR";

}  // namespace

DadosDialogoPilar::DadosDialogoPilar() {
  pilar.tipo = 0;
  pilar.subTipo = 0;
  pilar.rotacao = 0;
  // Comes after the type fields are set, since it passes them on.
  pilar.PropagaTipo();
  wcscpy(pilar.nome, L"P");
}

void KvColuna() {
  KV_VigasConfig* vigas = VigasConfig();
  KV_PilarConfig* config = PilarConfig();
  // Read again on each run, so a settings file put right after loading is picked up without a
  // reload.
  if (vigas == nullptr || config == nullptr || !vigas->Le()) {
    acdbFail(L"Erro ao carregar configuração dos apoios.");
    return;
  }
  // Without a readable file the derived values come from the drawing as the defaults say.
  if (!config->LePadrao()) config->Recalcula();

  // Lives outside the loop, so a reopened dialog shows what was entered or imported before.
  DadosDialogoPilar dados;
  // The variable may be unset, and a std::wstring must not be built from a null pointer.
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  const std::wstring dcl =
      std::wstring(raiz != nullptr ? raiz : L"") + L"\\coluna" + L"\\coluna.dcl";
  // Stays negative if no dialog file is loaded, which skips the unload at the end.
  int dclId = -1;
  ads_load_dialog(dcl.c_str(), &dclId);
  for (;;) {
    ads_hdlg hdlg = nullptr;
    if (ads_new_dialog(L"pilar", dclId, nullptr, &hdlg) != RTNORM || hdlg == nullptr) {
      acedAlert(L"Não Foi Possível Carregar DCL Pilar.");
      break;
    }
    AbreDialogoPilar(hdlg, dados);
    int status = 0;
    ads_start_dialog(hdlg, &status);
    // Without an insertion point the dialog opens again with everything entered.
    if (status == kPilarDesenha) {
      // Only RTCAN reopens the dialog; any other result ends the command.
      if (DesenhaPilar(dados.pilar) == RTCAN) continue;
      break;
    }
    if (status == kPilarImporta3d) {
      dados.pilar.Importa3d();
      continue;
    }
    if (status == kPilarImportaEstrutura) {
      dados.pilar.ImportaEstrutura();
      continue;
    }
    break;
  }
  if (dclId >= 0) ads_unload_dialog(dclId);
}

void KvColunaInicia() {
  VigasConfig() = new KV_VigasConfig;
  PilarConfig() = new KV_PilarConfig;
  if (!VigasConfig()->Le()) {
    // A failed read does not stop the loading: the command tries again and refuses to run if it
    // still fails.
    acdbFail(L"ATENÇÃO : Não foi possível carregar arquivo de configuração de apoios.");
    VigasConfig()->furacaoCentrada = true;
  }
  // Modal: the command opens dialogs and draws, which a transparent command may not.
  acedRegCmds->addCommand(kGrupo, L"kvcoluna", L"kvcoluna", 0, &KvColuna);
}

void KvColunaTermina() {
  delete VigasConfig();
  VigasConfig() = nullptr;
  delete PilarConfig();
  PilarConfig() = nullptr;
  // The group holds a pointer to KvColuna, which must not outlive the module.
  acedRegCmds->removeGroup(kGrupo);
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acutPrintf(L"\nAguarde...carregando KV_Coluna.arx\n");
      // ARX applications start locked; without this call the module could not be unloaded on
      // request.
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      KvColunaInicia();
      break;
    case AcRx::kUnloadAppMsg:
      KvColunaTermina();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
