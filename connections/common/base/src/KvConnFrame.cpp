// The connection plug-in frame: the five plug-ins' rows, the entry point and the main loop.
#include "base/KvConnFrame.h"

#include <cwchar>
#include <string>

#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Turns a plug-in's table row and main routine into a registered command and an AutoLISP function,
// and runs the main dialog both of them open. KvConnEntryPoint stores the row and the routine in
// gPlugin, gMain and LispFunctionTable, and the registration steps and both handlers read them
// from there, so it must run before them. The command and the function end in the same gMain call,
// which can hand its work to KvConnRunMain. In the rows, the insert and settings statuses are 4
// and 5 for some plug-ins and 5 and 4 for others, so a status has a meaning only together with its
// row.
const KvConnPlugin kPlugins[] = {
    {L"ligMom2_18", L"KVAPOIOMOM2", L"kvapoiomom2", L"kv_apoio_momento2", RSRSLT, L"ligmom2",
     L"ligmom2\\ligmom2.dcl", L"ligmom2", 4, 5, 6, L"ligmom2\\ligmom2.cfg",
     L"ligmom2\\ligmom2_cfg.dcl", L"ligmom2_cfg", L"ligMom2\\ligMom2.kvi", L"ligmom2\\duvida.dcl",
     L"duvida", L"ligMom2(duvida_furacao3)"},
    {L"ligMom1_18", L"KVAPOIOMOM1", L"kvapoiomom1", L"kv_apoio_momento1", RSRSLT, L"ligmom1",
     L"ligmom1\\ligmom1.dcl", L"ligmom1", 4, 5, 6, L"ligmom1\\ligmom1.cfg",
     L"ligmom1\\ligmom1_cfg.dcl", L"ligmom1_cfg", L"ligMom1\\ligMom1.kvi", L"ligmom1\\duvida.dcl",
     L"duvida", L"ligMom1(duvida_furacao1)"},
    {L"ligCant18", L"kvapoiocant", L"kvapoiocant", L"kv_apoio_cantoneira", RTNORM, L"ligCant",
     L"ligCant\\cant.dcl", L"cant", 4, 5, 6, L"ligCant\\cant.cfg", L"ligCant\\config.dcl",
     L"config", L"ligCant\\ligCant.kvi", nullptr, nullptr, nullptr},
    {L"ligTala18", L"KVAPOIOTALA", L"kvapoiotala", L"kv_apoio_tala", RSRSLT, L"ligTala",
     L"ligTala\\ligTala.dcl", L"ligTala", 5, 4, 6, L"ligTala\\ligTala.cfg", L"ligTala\\config.dcl",
     L"config", L"ligTala\\ligTala.vtr", nullptr, nullptr, nullptr},
    {L"ligChapa18", L"KVAPOIOCHAPA", L"kvapoiochapa", L"kv_apoio_chapa", RSRSLT, L"ligchapa",
     L"ligchapa\\ligchapa.dcl", L"ligchapa", 5, 4, 6, L"ligchapa\\ligchapa.cfg",
     L"ligchapa\\config.dcl", L"config", L"ligChapa\\ligChapa.kvi", L"ligchapa\\duvida.dcl",
     L"duvida", L"ligChapa(duvida_furacao)"},
};

// The plug-in this module is: each plug-in links its own copy of the frame.
const KvConnPlugin* gPlugin = nullptr;
int (*gMain)() = nullptr;

// The main routine's own status is dropped: the host gets the row's lispResult even when the
// dialog could not be loaded.
int lispHandler() {
  if (gMain != nullptr) gMain();
  return gPlugin != nullptr ? gPlugin->lispResult : RSRSLT;
}

void commandHandler() {
  if (gMain != nullptr) gMain();
}

// The name stays null until KvConnEntryPoint fills it in, and RegisterLispFunctions answers
// RTERROR while it is null.
LispFunctionRow LispFunctionTable[] = {{nullptr, &lispHandler}};

}  // namespace

const KvConnPlugin* KvConnFindPlugin(const ACHAR* module) {
  if (module == nullptr) return nullptr;
  for (const KvConnPlugin& p : kPlugins)
    if (_wcsicmp(p.module, module) == 0) return &p;
  return nullptr;
}

const LispFunctionRow* KvConnLispFunctions(int* count) {
  if (count != nullptr)
    *count = static_cast<int>(sizeof LispFunctionTable / sizeof LispFunctionTable[0]);
  return LispFunctionTable;
}

// Keeps the address of plugin, not a copy, so the row must live as long as the module can receive
// messages or run its command.
AcRx::AppRetCode KvConnEntryPoint(AcRx::AppMsgCode msg, void* appId, const KvConnPlugin& plugin,
                                  int (*mainRoutine)()) {
  gPlugin = &plugin;
  gMain = mainRoutine;
  LispFunctionTable[0].name = plugin.lispName;
  switch (msg) {
    case AcRx::kInitAppMsg:
      // ObjectARX keeps an application locked in memory by default; without this call the user
      // could not unload it.
      acrxDynamicLinker->unlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      RegisterDialogCommand();
      break;
    case AcRx::kUnloadAppMsg:
      RemoveDialogCommandsGroup();
      break;
    case AcRx::kLoadDwgMsg:
      // This message comes for each document, and AutoLISP definitions belong to one document, so
      // defining the function only at init would leave later drawings without it.
      RegisterLispFunctions();
      break;
    case AcRx::kInvkSubrMsg:
      LispFunctionTable[0].handler();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

Acad::ErrorStatus RegisterDialogCommand() {
  if (gPlugin == nullptr) return Acad::eInvalidInput;
  return acedRegCmds->addCommand(kDialogCommandsGroup, gPlugin->globalName, gPlugin->localName,
                                 ACRX_CMD_MODAL, &commandHandler);
}

Acad::ErrorStatus RemoveDialogCommandsGroup() {
  if (gPlugin == nullptr) return Acad::eInvalidInput;
  return acedRegCmds->removeCmd(kDialogCommandsGroup, gPlugin->globalName);
}

int RegisterLispFunctions() {
  int count = 0;
  const LispFunctionRow* table = KvConnLispFunctions(&count);
  // The index i goes to both acedDefun and acedRegFunc, and the shared code is what ties the name
  // to its handler. A failure stops the loop but does not undo the rows already defined.
  for (int i = 0; i < count; ++i) {
    if (table[i].name == nullptr || acedDefun(table[i].name, i) != RTNORM) return RTERROR;
    if (acedRegFunc(table[i].handler, i) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

bool KvConnZozazePrefix(ACHAR* prefix, int size) {
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  // The 9 covers the 8 characters of "\Zozaze\" and the terminator. With a size of 260, a root of
  // 250 characters passes and one of 251 is refused.
  if (root == nullptr || root[0] == L'\0' ||
      std::wcslen(root) + 9 >= static_cast<std::size_t>(size)) {
    acedAlert(L"Variável de ambiente RUVADID2010 não definida.");
    if (size > 0) prefix[0] = L'\0';
    return false;
  }
  std::wcscpy(prefix, root);
  std::wcscat(prefix, L"\\Zozaze\\");
  return true;
}

int KvConnRunMain(const KvConnPlugin& plugin, const KvConnMainSteps& steps, ACHAR* prefix,
                  int prefixSize, int* generateList) {
  // The prefix comes first: without it the routine ends before the reset, and *generateList keeps
  // its old value.
  if (!KvConnZozazePrefix(prefix, prefixSize)) return RTERROR;
  if (steps.reset != nullptr) steps.reset();
  if (generateList != nullptr) *generateList = 0;
  const std::wstring dclPath = std::wstring(prefix) + plugin.dclFile;
  int dcl = 0;
  int rc = ads_load_dialog(dclPath.c_str(), &dcl);
  if (rc != RTNORM) return rc;
  // Each pass opens a new dialog, because ads_start_dialog returns only once the previous one has
  // closed. The DCL file stays loaded across the passes and is unloaded once, after the loop.
  for (bool first = true;; first = false) {
    ads_hdlg dialog = nullptr;
    if (ads_new_dialog(plugin.dialogName, dcl, NULLCB, &dialog) != RTNORM || dialog == nullptr)
      break;
    if (steps.prepare != nullptr) steps.prepare(dialog, first);
    // Set after prepare, so the toggle shows *generateList whatever prepare put in that tile.
    ads_set_tile(dialog, L"gerar_listamat",
                 generateList != nullptr && *generateList != 0 ? L"1" : L"0");
    int status = 0;
    ads_start_dialog(dialog, &status);
    if (status == plugin.insertStatus) {
      // Without an insert step the status counts as a finished insertion and ends the loop.
      const int inserted = steps.insert != nullptr ? steps.insert() : 1;
      if (inserted != 0 || steps.insertEnds) break;
    } else if (status == plugin.settingsStatus) {
      if (steps.settings != nullptr) steps.settings();
    } else if (status == plugin.listStatus) {
      if (steps.connectList != nullptr && steps.connectList() != 0 && generateList != nullptr)
        *generateList = 1;
    } else {
      // A status that is none of the plug-in's three, such as that of a cancelled dialog, ends the
      // loop.
      break;
    }
  }
  return ads_unload_dialog(dcl);
}
