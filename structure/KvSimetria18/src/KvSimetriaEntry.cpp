// Entry point of the symmetry module: its class and its command group.
#include "KvSimetria18/KvSimetria.h"
#include "KvSimetria18/src/KvSimetriaModule.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Registers the axis class and its two commands on load and takes the commands away on unload.
// Once a drawing is reported to hold an axis, g_held is set and the module is locked in the
// linker; an unload that happens all the same then leaves the class registered.
constexpr const wchar_t* kGroup = L"SIMETRIA_COMMANDS";

void* g_appId = nullptr;
bool g_held = false;

void initModule(void* appId) {
  g_appId = appId;
  g_held = false;
  KvSimetria::rxInit();
  // Must follow rxInit: a new class joins the runtime tree when the hierarchy is rebuilt.
  acrxBuildClassHierarchy();
  acedRegCmds->addCommand(kGroup, L"KvSimetriaEixo", L"KvSimetriaEixo", ACRX_CMD_TRANSPARENT,
                          &kvSimetriaEixoCommand);
  acedRegCmds->addCommand(kGroup, L"KvSimetria", L"KvSimetria", ACRX_CMD_TRANSPARENT,
                          &kvSimetriaCommand);
}

void unloadModule() {
  acedRegCmds->removeGroup(kGroup);
  // Axes still held by a drawing need their class: it stays registered.
  if (!g_held) {
    if (AcRxClass* cls = KvSimetria::desc()) deleteAcRxClass(cls);
  }
  g_appId = nullptr;
}

}  // namespace

void kvSimetriaHeldByDrawing() {
  // Later reports change nothing, so the module is locked once per load.
  if (g_held || g_appId == nullptr) return;
  g_held = true;
  acrxDynamicLinker->lockApplication(g_appId);
}

bool kvSimetriaHeld() { return g_held; }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      // An ARX application starts out locked; without this it could not be unloaded even with no
      // axis drawn.
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      initModule(appId);
      break;
    case AcRx::kUnloadAppMsg:
      unloadModule();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
