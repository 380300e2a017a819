#pragma once
// Loading and unloading modules, the application messages, and the documents they are told of.
#include <string>
#include <vector>

#include "rx/AcRxObject.h"

// A module is named by a path or a bare name, with or without ".arx", in any case; see
// kvrx::resolveModule. Its application id is the handle the system loader gave it.
class KVRX_API AcRxDynamicLinker : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

  AcRxDynamicLinker();
  ~AcRxDynamicLinker() override;

  // Loads the module, sends it kInitAppMsg and then kLoadDwgMsg for every open document.
  // A module already loaded is not loaded again (true). False, with a message, when the
  // module is not found, cannot be loaded, has no entry point or fails its initialisation.
  bool loadModule(const ACHAR* fileName, bool printit, bool asCmd = false);
  // Sends kUnloadAppMsg and unloads. Refused (false) when the module is not loaded, has not
  // unlocked itself, or answers kRetError.
  bool unloadModule(const ACHAR* fileName, bool asCmd = false);

  // A module starts locked; it unlocks itself to allow its unloading. False for an unknown id.
  bool unlockApplication(void* appId) const;
  bool lockApplication(void* appId) const;
  bool isApplicationLocked(const ACHAR* appName) const;
  bool registerAppMDIAware(void* appId) const;
  bool isAppMDIAware(const ACHAR* appName) const;
  // An exported symbol of a loaded module, or null.
  void* getSymbolAddress(const ACHAR* appName, const ACHAR* symbol) const;

  // Host side.
  // File names (without folder) of the loaded modules, in load order.
  std::vector<std::wstring> loadedModules() const;
  // A message to a loaded module's entry point; kRetError when it is not loaded.
  AcRx::AppRetCode sendMessage(const ACHAR* appName, AcRx::AppMsgCode msg, void* pkt);
  // The documents the editor opens and closes. Each loaded module gets kLoadDwgMsg (at the
  // open, or when it is loaded later) and kUnloadDwgMsg at the close, with the document as
  // the packet.
  void documentOpened(void* doc);
  void documentClosing(void* doc);
  std::vector<void*> openDocuments() const;
  // At the end of a session: kUnloadAppMsg to every module, locked or not, newest first.
  void unloadAllModules();

  // The application id of the module whose entry point runs now (the innermost call), or null.
  void* currentApplication() const;
  // The document of the innermost kLoadDwgMsg or kUnloadDwgMsg being delivered, or null.
  void* messageDocument() const;
  // The loaded module whose image holds the address, or null.
  void* applicationAt(const void* address) const;
  // The file name of a loaded module; "" for an unknown id.
  std::wstring applicationName(void* appId) const;
  // A message to the module of that id; kRetError when it is not loaded and ready.
  AcRx::AppRetCode sendMessageTo(void* appId, AcRx::AppMsgCode msg, void* pkt);

  // Told after the modules had their message: a module leaving (also one whose initialisation
  // failed), before its image is unmapped, a document opened and a document closed.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void moduleUnloaded(void* appId) { (void)appId; }
    virtual void documentOpened(void* doc) { (void)doc; }
    virtual void documentClosed(void* doc) { (void)doc; }
  };
  void addListener(Listener* listener);
  void removeListener(Listener* listener);

 private:
  struct Impl;
  Impl* impl_;
};

namespace kvrx {
KVRX_API AcRxDynamicLinker* dynamicLinker();
}
#define acrxDynamicLinker (::kvrx::dynamicLinker())

KVRX_API bool acrxLoadModule(const ACHAR* moduleName, bool printit, bool asCmd = false);
KVRX_API bool acrxUnloadModule(const ACHAR* moduleName, bool asCmd = false);
KVRX_API bool acrxUnlockApplication(void* appId);
KVRX_API bool acrxRegisterAppMDIAware(void* appId);

namespace kvrx {

// The host file of a module, or "" when none is found. Tried in order, each with and
// without ".arx": the name as a path; its file name in the installation root's module
// folders (Support, Prototipo); the alias table Support/ModuleAliases.txt of the root, whose
// `name = deliverable` lines are matched by the whole name (relative to the root when it lies
// in it) or by its file name, without regard to case or to the ".arx" suffix.
KVRX_API std::string resolveModule(const ACHAR* name);

}  // namespace kvrx
