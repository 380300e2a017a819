// Entry point of the bill-of-materials module: its command group KVCFGLISTA, its AutoLISP
// functions and their dispatch, its classes, its editor reactor and the list's right-click menu.
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/KvReactors.h"
#include "KV__MaterialList18/commands/src/KvListCommands.h"
#include "KV__MaterialList18/interface/src/KvListaLisp.h"
#include "Zudiduva18/KvCustomMenu.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "KV__MaterialList18/frame/KvMaterialListClasses.h"
#include "KV__MaterialList18/frame/KvMaterialListFrame.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "mfc/afxwin.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Modules.h"

namespace {

constexpr const wchar_t* kGroup = L"KVCFGLISTA";

AFX_EXTENSION_MODULE gExtension = {FALSE, nullptr, nullptr};
// Set when the library is attached; the commands are registered with it and kvMaterialListInstance
// hands it out.
HINSTANCE gInstance = nullptr;

struct Command {
  const wchar_t* name;
  Adesk::Int32 flags;
  AcRxFunctionPtr handler;
};

// Each name serves as both the global and the local command name. ACRX_CMD_USEPICKSET lets
// ddcfgmarcaloc use objects selected before it was started.
const Command kCommands[] = {
    {L"ddcfglista", ACRX_CMD_MODAL, &kvDdCfgLista},
    {L"addconjunto", ACRX_CMD_MODAL, &kvAddConjunto},
    {L"addtolista", ACRX_CMD_MODAL, &kvAddToLista},
    {L"addtoconjunto", ACRX_CMD_MODAL, &kvAddToConjunto},
    {L"ddcfgmarca", ACRX_CMD_MODAL, &kvDdCfgMarca},
    {L"ddcfgmarcaloc", ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET, &kvDdCfgMarcaLoc},
    {L"ddeditlista", ACRX_CMD_MODAL, &kvDdEditLista},
};

// The row is the function code. Each function sets its own result; its status is for no one.
const LispFunction kLisp[] = {
    {L"KV__CONNECTLISTA", &KvLspConnectLista}, {L"KV__OPENLISTA", &KvLspOpenLista},
    {L"KV__CLOSELISTA", &KvLspCloseLista},     {L"KV__GETMARCA", &KvLspGetMarca},
    {L"KV__GETNEXTMARCA", &KvLspGetNextMarca}, {L"KV__ADDMARCA", &KvLspAddMarca},
    {L"KV__ADDTOLISTA", &KvLspAddToLista},     {L"TRE", &KvLspTre},
};
constexpr LispFunctionTable kLispTable(kLisp, kLispQuiet);

// One item is filled and added twice, which works because CArray::Add stores a copy.
int fillListMenu(CArray<KvCustomMenuItem, KvCustomMenuItem>& items, const AcDbObjectId&, int,
                 const AcGePoint3d&) {
  KvCustomMenuItem item;
  item.set(0, L"&Editar", &kvEditarLista, 0, 0);
  items.Add(item);
  item.set(0, L"&Propriedades", &kvPropriedadesLista, 0, 0);
  items.Add(item);
  return 1;
}

// The classes come before the menu, because KvMaterialList::desc() has nothing to give until
// rxInit has run.
void initialise() {
  for (const Command& c : kCommands)
    acedRegCmds->addCommand(kGroup, c.name, c.name, c.flags, c.handler, nullptr, -1, gInstance);
  kvRegisterMaterialListClasses();
  InstallEditorReator();
  KvAddCustomMenu(KvMaterialList::desc(), &fillListMenu);
  kvRegisterMaterialListTestCommands();
}

void unload() {
  acedRegCmds->removeGroup(kGroup);
  kvRemoveMaterialListTestCommands();
  // The menu is found by the class descriptor, so it must go before the classes are deleted.
  KvRemoveCustomMenu(KvMaterialList::desc(), &fillListMenu);
  kvDeleteMaterialListClasses();
  RemoveEditorReator();
}

}  // namespace

HINSTANCE kvMaterialListInstance() { return gInstance; }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  AfxOleInit();
  switch (msg) {
    case AcRx::kInitAppMsg:
      // Without the unlock the module could not be unloaded, and without the MDI registration the
      // host would treat it as fit for a single document only.
      acrxUnlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      initialise();
      break;
    case AcRx::kUnloadAppMsg:
      unload();
      break;
    case AcRx::kLoadDwgMsg:
      // AutoLISP functions belong to a document, so they are defined again for each drawing that
      // loads and undefined when it unloads.
      kLispTable.define();
      break;
    case AcRx::kUnloadDwgMsg:
      kLispTable.undefine();
      break;
    case AcRx::kInvkSubrMsg:
      kLispTable.invoke();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

// An extension library: its resources join the process's chain while it is mapped.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    gInstance = instance;
    // FALSE during process attach makes the load of the library fail.
    if (!AfxInitExtensionModule(gExtension, instance)) return FALSE;
    // Not kept in a variable: the object links itself into the module's chain, and
    // AfxTermExtensionModule releases it on detach.
    new CDynLinkLibrary(gExtension);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(gExtension);
  }
  return TRUE;
}
