// Entry point of the hole-matrix plug-in: an MFC extension library with one command.
#include "MatrizFuros18/MatrizDialogs.h"
#include "MatrizFuros18/MatrizFuros.h"
#include "MatrizFuros18/src/MatrizFrame.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "mfc/afxwin.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Modules.h"

// Loads the plug-in and runs its command. DllMain keeps the module instance before anything else
// needs it, the entry point registers the command on load and removes its group on unload, and the
// command reads the stored settings, shows the dialog and draws on OK.
HINSTANCE gMatrizFurosInstance = nullptr;

namespace {
AFX_EXTENSION_MODULE gExtension = {FALSE, nullptr, nullptr};
constexpr const wchar_t* kGrupo = L"MatrizFurosCmdGroup";
}  // namespace

std::wstring TextoMatriz(unsigned int id) {
  // One flag governs both push and pop, so the resource stack stays balanced.
  const bool empilha = acDocManager != nullptr && gMatrizFurosInstance != nullptr;
  if (empilha) acDocManager->pushResourceHandle(gMatrizFurosInstance);
  CString s;
  s.LoadString(id);
  if (empilha) acDocManager->popResourceHandle();
  return std::wstring(s.GetString());
}

void MatrizFurosCmd() {
  // The dialogs and pictures come from this module, whatever the command stack made current.
  acDocManager->pushResourceHandle(gMatrizFurosInstance);
  MatrizFuros matriz;
  MatrizFurosDialog dlg;
  // The settings come first because they decide whether the last values are read too.
  matriz.config.Load();
  if (matriz.config.salvarUltimos == 1) matriz.LoadLast(matriz.CaminhoUltimos().c_str());
  // The dialog works directly on this record, so it must be set before DoModal.
  dlg.SetMatriz(&matriz);
  if (dlg.DoModal() == IDOK) matriz.Executa();
  acDocManager->popResourceHandle();
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      acutPrintf(L"\nCarregando MatrizFuros.arx ...");
      acedRegCmds->addCommand(kGrupo, L"MatrizFuros", L"HMX", ACRX_CMD_MODAL, &MatrizFurosCmd,
                              nullptr, -1, gMatrizFurosInstance);
      break;
    case AcRx::kUnloadAppMsg:
      // Removes the command before its code is unloaded.
      acedRegCmds->removeGroup(kGrupo);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    gMatrizFurosInstance = instance;
    if (!AfxInitExtensionModule(gExtension, instance)) return FALSE;
    // MFC links this object into its resource chain and AfxTermExtensionModule frees it.
    new CDynLinkLibrary(gExtension);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(gExtension);
  }
  return TRUE;
}
