// Entry point of the launcher: the connection plug-ins load and unload with it.
#include <cwchar>

#include "Redare.h"
#include "base/KvConnFrame.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Environment.h"

namespace {

// The connection plug-ins, in the order they load and unload: the five DCL connections and
// the end-plate connection.
const ACHAR* const kModules[] = {L"ligCant\\ligCant",  L"ligChapa\\ligChapa", L"ligMom1\\ligMom1_",
                                 L"ligMom2\\ligMom2_", L"ligTala\\ligTala",   L"ApoiosDlg"};
constexpr int kPathSize = 260;

void commandHandler() { RunConnectionLauncher(); }

}  // namespace

ACHAR* BuildModulePath(const ACHAR* name, int kind) {
  std::wstring path;
  if (kind == 1 || kind == 2) {
    const wchar_t* root = _wgetenv(L"RUVADID2010");
    path = root != nullptr ? root : L"";
    if (kind == 1) path += L"\\support";
    if (name[0] != L'\\' && name[0] != L'/') path += L"\\";
  }
  path += name;
  path += L"18";
  path += L".arx";
  if (path.size() >= static_cast<std::size_t>(kPathSize)) return nullptr;
  auto* out = new ACHAR[kPathSize];
  std::wcscpy(out, path.c_str());
  return out;
}

void LoadConnectionModule(const ACHAR* entry, int load) {
  const std::wstring name = std::wstring(L"Zozaze\\") + entry;
  ACHAR* path = BuildModulePath(name.c_str(), 2);
  if (path == nullptr) return;
  if (load == 1)
    acrxLoadModule(path, false, false);
  else
    acrxUnloadModule(path, false);
  delete[] path;
}

void LoadConnectionModules() {
  // Without the installation root there is no path to load from.
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  if (root != nullptr && root[0] != L'\0') {
    for (const ACHAR* entry : kModules) LoadConnectionModule(entry, 1);
  }
  // Modal: the launcher opens dialogs and the connection it starts picks and inserts.
  acedRegCmds->addCommand(kDialogCommandsGroup, L"KVAPOIOS", L"KVapoios", ACRX_CMD_MODAL,
                          &commandHandler);
}

void UnloadConnectionModules() {
  // Only the launcher's own command: the connections share the group.
  acedRegCmds->removeCmd(kDialogCommandsGroup, L"KVAPOIOS");
  for (const ACHAR* entry : kModules) LoadConnectionModule(entry, 0);
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxDynamicLinker->unlockApplication(appId);
      acrxRegisterAppMDIAware(appId);
      LoadConnectionModules();
      break;
    case AcRx::kUnloadAppMsg:
      UnloadConnectionModules();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
