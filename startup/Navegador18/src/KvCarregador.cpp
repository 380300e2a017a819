// The suite module loader: the core modules in their fixed order, once per session, with a
// splash dialog and the status bar's progress meter.
#include <cwchar>

#include "Navegador18/KvNavegador.h"
#include "Navegador18/resource.h"
#include "ed/AcApDocument.h"
#include "ed/StatusBar.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "mfc/HostWindows.h"
#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "win/Modules.h"

namespace {

// Loads the suite's modules one after another and shows the progress on a splash dialog and in the
// status bar. KvMorix takes the root from the environment, builds the table of folders and names,
// creates the modeless dialog from this plug-in's own resources and passes each table row to
// carregarModulo. The progress control is bound in DoDataExchange while Create runs, so it can be
// used only after Create succeeds. g_carregado turns later calls into no-ops.
class CKvLoadingDlg : public CDialog {
 public:
  CProgressCtrl m_progresso;

  BOOL Create(UINT templateId, CWnd* parent = nullptr) override {
    return CDialog::Create(templateId, parent);
  }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PROGRESS, m_progresso);
  }
};

struct Modulo {
  const wchar_t* pasta;
  const wchar_t* nome;
};

bool g_carregado = false;

// The folder must end in a backslash, since nothing is put between the parts: "C:\KV\SUPPORT\" and
// "Soldas" give "C:\KV\SUPPORT\Soldas18". KvMorix ignores the result, so one failed module does
// not stop the rest.
int carregarModulo(const wchar_t* pasta, const wchar_t* nome) {
  wchar_t caminho[1100];
  swprintf(caminho, 1100, L"%s%s18", pasta, nome);
  const int rc = acedArxLoad(caminho);
  // A module that does not come up is named, so that a broken installation shows which.
  if (rc != RTNORM) acutPrintf(L"\nKV_MorIX: não foi possível carregar %s", caminho);
  return rc;
}

}  // namespace

int KvMorix(resbuf*) {
  acedRetVoid();
  if (g_carregado) return RTNORM;
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  if (!raiz) {
    // Without the root nothing can be found; a later call may try again.
    acutPrintf(L"\nKV_MorIX: instalação não registrada; aplicativos não carregados.");
    return RTNORM;
  }
  wchar_t support[540], prototipo[540];
  swprintf(support, 540, L"%s\\SUPPORT\\", raiz);
  swprintf(prototipo, 540, L"%s\\PROTOTIPO\\", raiz);
  const Modulo modulos[] = {
      {support, L"KvMfcLib"},         {support, L"KvObjects"}, {support, L"KvGBarraApp"},
      {support, L"KV__MaterialList"}, {support, L"Rezuvid"},   {support, L"Soldas"},
      {support, L"ListaMat"},         {support, L"Commands"},  {prototipo, L"kvprototipo"},
      {support, L"KvObject3d"},
  };
  const int total = static_cast<int>(sizeof modulos / sizeof modulos[0]);

  auto* dlg = new CKvLoadingDlg;
  HMODULE modulo = nullptr;
  // Finds the module that holds KvMorix itself. The reference count is left unchanged, so no
  // FreeLibrary is owed.
  GetModuleHandleEx(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&KvMorix), &modulo);
  // The dialog template is looked up in this plug-in only while its handle is pushed; the pop must
  // follow whether Create succeeds or not.
  acDocManager->pushResourceHandle(modulo);
  const BOOL criado = dlg->Create(IDD_KVLOADING, acedGetAcadFrame());
  acDocManager->popResourceHandle();
  if (criado) {
    dlg->ShowWindow(SW_SHOW);
    dlg->m_progresso.SetRange(0, static_cast<short>(total));
    dlg->m_progresso.ShowWindow(SW_SHOW);
  }
  acedSetStatusBarProgressMeter(L"KV_MorIX - Carregando Aplicativos:", 0, total);
  for (int i = 0; i < total; ++i) {
    carregarModulo(modulos[i].pasta, modulos[i].nome);
    acedSetStatusBarProgressMeterPos(i + 1);
    if (criado) dlg->m_progresso.SetPos(i + 1);
  }
  acedRestoreStatusBar();
  if (criado) {
    dlg->ShowWindow(SW_HIDE);
    dlg->DestroyWindow();
  }
  resbuf rb;
  if (acedGetVar(L"demandload", &rb) == RTNORM) {
    rb.restype = RTSHORT;
    rb.resval.rint = 3;
    acedSetVar(L"demandload", &rb);
  }
  // Set even when some modules failed, so they are not tried again this session.
  g_carregado = true;
  delete dlg;
  return RTNORM;
}
