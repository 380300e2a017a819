// Entry point of the general editing module: its command group KV__COMMANDOS, its AutoLISP
// functions and their dispatch, and the order of start-up and unload.
#include "KvBarCommands.h"
#include "KvKernelMonitor.h"
#include "KvMemberCommands.h"
#include "Zudiduva18/KvBarraHelpers.h"
#include "Zudiduva18/KvCustomMenu.h"
#include "ZudiduvaCommands.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Modules.h"

namespace {

// Registration and removal both go by this group name, so unload takes out all the commands at
// once without naming them.
constexpr const wchar_t* kGroup = L"KV__COMMANDOS";

// Its existence marks the module as initialised; none of its notifications changes anything.
class CommandReactor : public AcEditorReactor {};

// Doubles as the start-up flag: initialise does its work only while this is null, and unload sets
// it back to null.
CommandReactor* g_commandReactor = nullptr;
KvKernelInputPointMonitor* g_monitor = nullptr;

// The module's own instance, as the loader hands it over when it maps the module.
HINSTANCE g_instance = nullptr;

HINSTANCE moduleInstance() { return g_instance; }

// Null when the editor service isn't registered, so both callers test the result before using it.
AcEditor* editorService() { return AcEditor::cast(acrxSysRegistry()->at(ACAD_EDITOR_OBJ)); }

// The handler is a template argument, so each instance is a plain function without parameters that
// fits the command table. An early return inside the handler still reaches the restore.
template <void (*Handler)()>
void wrapped() {
  SaveCommandVars();
  Handler();
  RestoreCommandVars();
}

struct Command {
  const wchar_t* name;
  AcRxFunctionPtr handler;
  bool moduleResources;  // registered with the module's instance, to find its resources
};

// In registration order. The bar-aware commands run wrapped (wrapped<Handler>).
const Command kCommands[] = {
    {L"KVUNLOAD", &KvUnload, false},
    {L"KVLOAD", &KvLoad, false},
    {L"KVRECORTE", &KvRecorte, false},
    {L"KVMOUSECUSTOMMENUCOMMAND", &KvMouseCustomMenuCommand, false},
    {L"KVMOUSECUSTOMDBLCLICKCOMMAND", &KvMouseCustomDblClickCommand, false},
    {L"KVUCS", &KvUcs, false},
    {L"KVHIDE", &KvHide, false},
    {L"KVSHOW", &KvShow, false},
    {L"KVCORTE", &KvCorte, false},
    {L"KV_HPBORVANE", &KvHpBorvane, false},
    {L"KVCOPY", &wrapped<KvCopy>, false},
    {L"KVMOVE", &wrapped<KvMove>, false},
    {L"KVERASE", &wrapped<KvErase>, false},
    {L"KVEXPLODE", &wrapped<KvExplode>, false},
    {L"KVARRAY", &wrapped<KvArray>, false},
    {L"KVMIRROR", &wrapped<KvMirror>, false},
    {L"KVROTATE", &wrapped<KvRotate>, false},
    {L"KVBREAK", &wrapped<KvBreak>, false},
};

// The row is the function code. The caller gets the result the function set, or no value:
// its status is for no one.
const LispFunction kLisp[] = {
    {L"COPYFORREZUVID", &KvCopyForRezuvid},
    {L"ROTATEFORREZUVID", &KvRotateForRezuvid},
    {L"KV_LSPUCS", &KvLspUcs},
    {L"KV_LSPCORTE", &KvLspCorte},
    {L"ERASEBARRA", &KvEraseBarra},
    {L"KVMOVELAST", &KvMoveLast},
    {L"KVAUDITCOMPRIMENTO", &KvAuditComprimento},
    {L"KVTOOLBARCMD", &KvToolbarCmd},
    {L"c:KVSCALE", &KvScale},
};
constexpr LispFunctionTable kLispTable(kLisp, kLispQuiet);

void initialise() {
  // Makes the module's own resources current during start-up. Each way out of this function must
  // pop the handle once, the early return included.
  acDocManager->pushResourceHandle(moduleInstance());
  if (g_commandReactor) {
    acDocManager->popResourceHandle();
    return;
  }
  g_commandReactor = new CommandReactor;
  if (AcEditor* ed = editorService()) ed->addReactor(g_commandReactor);
  // KvKernelReactor() hands out a reference to the stored pointer, so it can be assigned here and
  // cleared in unload. An existing reactor is reused.
  if (!KvKernelReactor()) KvKernelReactor() = new KvKernelDocManagerReactor;
  acDocManager->addReactor(KvKernelReactor());
  g_monitor = new KvKernelInputPointMonitor;
  KvKernelAddPointMonitor(g_monitor);
  InitCustomMenus();
  KvAddCustomMenu(KvObject::desc(), &FillMemberMenu);
  // Prefers the command stack registered in the system registry and falls back on acedRegCmds.
  auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
  if (!stack) stack = acedRegCmds;
  // The same word serves as global and local name, so a command is typed alike in any language of
  // the host.
  for (const Command& c : kCommands)
    stack->addCommand(kGroup, c.name, c.name, ACRX_CMD_MODAL, c.handler, nullptr, -1,
                      c.moduleResources ? moduleInstance() : nullptr);
  acDocManager->popResourceHandle();
}

// Commands go first, so none can start while the objects behind them are taken down. Each reactor
// or monitor is detached before it is deleted, since the host would otherwise notify freed memory,
// and the nulled pointers make a repeated call skip them.
void unload() {
  acedRegCmds->removeGroup(kGroup);
  if (g_commandReactor) {
    if (AcEditor* ed = editorService()) ed->removeReactor(g_commandReactor);
    delete g_commandReactor;
    g_commandReactor = nullptr;
  }
  if (g_monitor) {
    KvKernelRemovePointMonitor(g_monitor);
    delete g_monitor;
    g_monitor = nullptr;
  }
  if (KvKernelReactor()) {
    acDocManager->removeReactor(KvKernelReactor());
    delete KvKernelReactor();
    KvKernelReactor() = nullptr;
  }
  // Mirrors start-up, where the menu was added after InitCustomMenus: here it is removed before
  // CloseCustomMenus.
  KvRemoveCustomMenu(KvObject::desc(), &FillMemberMenu);
  CloseCustomMenus();
}

// Runs the requested LISP function between saving and restoring the command variables; its status
// is held until the restore is done. Functions in kLisp therefore need no wrapped<> of their own.
void dispatch() {
  kLispTable.invoke([](const LispFunction&, auto& call) {
    SaveCommandVars();
    const int rc = call();
    RestoreCommandVars();
    return rc;
  });
}

}  // namespace

bool KvCommandReactorExists() { return g_commandReactor != nullptr; }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      // Applications are locked in memory by default; unlocking lets the host unload this one on
      // request.
      if (AcRxDynamicLinker* linker =
              AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER)))
        linker->unlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      initialise();
      break;
    case AcRx::kUnloadAppMsg:
      unload();
      break;
    // LISP functions belong to a drawing's own environment, so they are defined for each drawing
    // that loads and undefined when it goes, whereas the commands are registered once in
    // initialise.
    case AcRx::kLoadDwgMsg:
      kLispTable.define();
      break;
    case AcRx::kUnloadDwgMsg:
      kLispTable.undefine();
      break;
    case AcRx::kInvkSubrMsg:
      dispatch();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  // Process attach comes before the host sends kInitAppMsg, so the instance is already set when
  // initialise pushes it as resource handle.
  if (reason == DLL_PROCESS_ATTACH) g_instance = instance;
  return TRUE;
}
