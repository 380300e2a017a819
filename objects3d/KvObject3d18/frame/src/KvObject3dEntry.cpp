// Entry point of the module of the three-dimensional entities: its classes and command groups.
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObject3d18/frame/src/KvObject3dModule.h"
#include "KvObject3d18/solid/KvObject3dSolid.h"
#include "KvObject3d18/stud/KvStudBolts3d.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr const wchar_t* kTestGroup = L"TESTE";
constexpr const wchar_t* kCommandGroup = L"KVOBJECT3DCOMMANDS";
// Transparent lets a command run while another one is active; the other flag lets it use objects
// selected beforehand.
constexpr Adesk::Int32 kFlags = ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET;

void* g_appId = nullptr;
bool g_held = false;

void object3dToSolid() {}

// The classes are registered before acrxBuildClassHierarchy, which links them into the runtime
// class tree. Clearing g_held makes each load start unheld.
void initModule(void* appId) {
  g_appId = appId;
  g_held = false;
  KvObject3d::rxInit();
  KvObject3dSolid::rxInit();
  KvStudBolts3d::rxInit();
  acrxBuildClassHierarchy();
  acedRegCmds->addCommand(kTestGroup, L"TESTEOBJ3D", L"TOBJ3D", kFlags, &kvTesteObj3d);
  acedRegCmds->addCommand(kTestGroup, L"TESTEANGLE", L"TANGLE", kFlags, &kvTesteAngle);
  acedRegCmds->addCommand(kTestGroup, L"TESTEOBJ", L"TOBJ", kFlags, &kvTesteObj);
  acedRegCmds->addCommand(kCommandGroup, L"OBJECT3DTOSOLID", L"OBJ3DTOS", kFlags, &object3dToSolid);
}

// Removing a whole group takes its commands along, so a command added to either group needs no
// extra line here.
void unloadModule() {
  acedRegCmds->removeGroup(kTestGroup);
  acedRegCmds->removeGroup(kCommandGroup);
  // Bars and solids still held by a drawing need their class: it stays registered until the end.
  if (!g_held) {
    if (AcRxClass* cls = KvStudBolts3d::desc()) deleteAcRxClass(cls);
    if (AcRxClass* cls = KvObject3dSolid::desc()) deleteAcRxClass(cls);
    if (AcRxClass* cls = KvObject3d::desc()) deleteAcRxClass(cls);
  }
  g_appId = nullptr;
}

}  // namespace

// Only the first report after a load locks the module; later ones find g_held set, so entities may
// call this at every close. Without an application id there is nothing to lock, and the call
// returns.
void kvObject3dHeldByDrawing() {
  if (g_held || g_appId == nullptr) return;
  g_held = true;
  acrxDynamicLinker->lockApplication(g_appId);
}

bool kvObject3dHeld() { return g_held; }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      // An application starts out locked; without this call an unload request would be refused.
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
