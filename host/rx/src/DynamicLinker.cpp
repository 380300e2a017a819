/*
 * Loads add-on modules with dlopen, talks to each through its acrxEntryPoint, and closes them
 * again. Module messages go through Impl::call, which keeps a stack of the entry points now
 * running; currentApplication and messageDocument read their answers from that stack. An entry
 * point may call back into the linker, so the module and document lists can change in the middle
 * of a call, and loops that send messages work on copies and check again before each step. A
 * module is listed before it is initialised, and it receives messages from outside only while it
 * is Ready.
 */
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Registry.h"
#include "win/Codepage.h"

namespace {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

// A refused unload goes from Unloading back to Ready. Since unloadModule demands Ready, a module
// can be unloaded neither during its own initialisation nor a second time while its kUnloadAppMsg
// is running.
enum class State { Initialising, Ready, Unloading };

struct Module {
  std::string path;        // canonical host path: one module per file
  std::wstring fileName;   // without folder, as the file is named
  void* handle = nullptr;  // also the application id
  // The load address dladdr reports for the entry point. Another address with the same base lies
  // in this module; applicationAt and dropSlotsIn rely on that.
  const void* imageBase = nullptr;
  EntryPoint entry = nullptr;
  bool locked = true;
  bool mdiAware = false;
  State state = State::Initialising;
};

std::wstring inQuotes(const std::wstring& s) { return L"\"" + s + L"\""; }

// The comparable form of a module's file name: lower case, without ".arx".
std::wstring fileKey(const std::wstring& name) {
  // For example "Support\Tools.ARX" is cut after the backslash, lowered to "tools.arx" and
  // shortened to "tools".
  std::size_t slash = name.find_last_of(L"\\/");
  std::wstring s = kvwin::toLower(slash == std::wstring::npos ? name : name.substr(slash + 1));
  // Without the size test, size() - 4 would wrap round for a short name and compare would throw.
  if (s.size() >= 4 && s.compare(s.size() - 4, 4, L".arx") == 0) s.resize(s.size() - 4);
  return s;
}

// Resolves links and relative parts, so that two spellings of one file give the same Module::path.
// A path that cannot be resolved comes back as it was given.
std::string canonical(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::canonical(path, ec);
  return ec ? path : p.string();
}

// The entry point of the object itself: dlsym also finds one in a library it links to.
EntryPoint ownEntryPoint(void* handle, const void** imageBase) {
  void* sym = dlsym(handle, "acrxEntryPoint");
  if (!sym) return nullptr;
  Dl_info info{};
  struct link_map* map = nullptr;
  if (!dladdr(sym, &info) || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
  // dladdr names the object that holds the symbol, the link map the one that was opened. Different
  // names mean the entry point belongs to a dependency.
  if (!info.dli_fname || !map->l_name || std::strcmp(info.dli_fname, map->l_name) != 0)
    return nullptr;
  *imageBase = info.dli_fbase;
  return reinterpret_cast<EntryPoint>(sym);
}

}  // namespace

struct Call {
  void* appId;  // not the module: it may be gone before its call returns
  AcRx::AppMsgCode msg;
  void* pkt;
};

struct AcRxDynamicLinker::Impl {
  std::vector<std::unique_ptr<Module>> modules;
  std::vector<void*> libraries;  // plain shared libraries loaded by name, newest last
  std::vector<void*> documents;
  std::vector<Call> calls;  // entry points running now, innermost last
  std::vector<Listener*> listeners;

  // Compares addresses without reading m, so it may be asked about a Module that has been freed.
  bool isPresent(const Module* m) const {
    return std::any_of(modules.begin(), modules.end(), [m](const auto& p) { return p.get() == m; });
  }

  Module* byHandle(void* handle) const {
    if (!handle) return nullptr;
    for (const auto& m : modules)
      if (m->handle == handle) return m.get();
    return nullptr;
  }

  Module* byPath(const std::string& path) const {
    for (const auto& m : modules)
      if (m->path == path) return m.get();
    return nullptr;
  }

  // By the file the name resolves to, else by file name alone (a module loaded from a folder
  // the name does not lead to).
  Module* byName(const ACHAR* name) const {
    if (!name || !*name) return nullptr;
    // This looks at the file system each time, which a lookup by id does not.
    std::string path = kvrx::resolveModule(name);
    if (!path.empty())
      if (Module* m = byPath(canonical(path))) return m;
    // Of two loaded modules with the same file name the one loaded first is found, as the list is
    // in load order.
    std::wstring key = fileKey(name);
    for (const auto& m : modules)
      if (fileKey(m->fileName) == key) return m.get();
    return nullptr;
  }

  // A snapshot. The first message sent may free a module in it, so a loop must ask isPresent
  // before it uses the next pointer.
  std::vector<Module*> readyModules() const {
    std::vector<Module*> out;
    for (const auto& m : modules)
      if (m->state == State::Ready) out.push_back(m.get());
    return out;
  }

  // No exception leaves a module.
  AcRx::AppRetCode call(Module* m, AcRx::AppMsgCode msg, void* pkt) {
    // If module A loads module B from inside a message, the stack holds A, then B, and
    // currentApplication answers B until B returns.
    calls.push_back({m->handle, msg, pkt});
    AcRx::AppRetCode rc;
    try {
      rc = m->entry(msg, pkt);
    } catch (...) {
      kvrx::message(inQuotes(m->fileName) + L" failed on message " + std::to_wstring(msg) + L".");
      rc = AcRx::kRetError;
    }
    // Reached after a caught exception too, so that the stack stays matched with the calls really
    // running.
    calls.pop_back();
    return rc;
  }

  template <class F>
  void tell(F f) {
    // A listener may add or remove listeners while it is told. The copy keeps the loop valid, the
    // second search skips one removed meanwhile, and one added meanwhile waits for the next event.
    std::vector<Listener*> copy = listeners;
    for (Listener* l : copy)
      if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) f(l);
  }

  void forget(Module* m) {
    // The order matters. The handle is copied because erase frees m; listeners and dropSlotsIn
    // need the image still mapped; dlclose comes last because it may take away the code and data
    // the earlier steps refer to.
    void* handle = m->handle;
    tell([handle](Listener* l) { l->moduleUnloaded(handle); });
    kvrx::detail::dropSlotsIn(m->imageBase);
    modules.erase(
        std::find_if(modules.begin(), modules.end(), [m](const auto& p) { return p.get() == m; }));
    dlclose(handle);
  }

  bool unload(Module* m, bool force) {
    // Set before the message goes out, so that a module asking for its own unloading from its
    // handler is turned away. With force the answer is ignored. After a true result m no longer
    // exists.
    m->state = State::Unloading;
    AcRx::AppRetCode rc = call(m, AcRx::kUnloadAppMsg, m->handle);
    if (rc == AcRx::kRetError && !force) {
      m->state = State::Ready;
      kvrx::message(inQuotes(m->fileName) + L" refused to be unloaded.");
      return false;
    }
    forget(m);
    return true;
  }
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

AcRxDynamicLinker::AcRxDynamicLinker() : impl_(new Impl) {}

// Frees the records only. Sending kUnloadAppMsg and closing the handles is the work of
// unloadAllModules, which has to run before this.
AcRxDynamicLinker::~AcRxDynamicLinker() { delete impl_; }

// The last argument has no effect. A module still initialising counts as loaded, so two modules
// that load each other from kInitAppMsg do not go round in a circle; one being unloaded answers
// false.
bool AcRxDynamicLinker::loadModule(const ACHAR* fileName, bool printit, bool) {
  if (!fileName || !*fileName) {
    kvrx::message(L"Cannot load a module without a name.");
    return false;
  }
  std::string found = kvrx::resolveModule(fileName);
  if (found.empty()) {
    // Loaded from a folder the name does not lead to.
    if (Module* m = impl_->byName(fileName)) return m->state != State::Unloading;
    kvrx::message(L"Cannot load " + inQuotes(fileName) + L": no such module.");
    return false;
  }
  std::string path = canonical(found);
  if (Module* m = impl_->byPath(path)) return m->state != State::Unloading;

  // Discards older error text, so that what is read below belongs to this dlopen.
  dlerror();
  // RTLD_NOW makes a module with an unresolved symbol fail here and not at its first use;
  // RTLD_GLOBAL offers its symbols to modules loaded later.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    const char* why = dlerror();
    kvrx::message(L"Cannot load " + inQuotes(fileName) + L": " +
                  kvwin::fromUtf8(why ? why : "unknown error"));
    return false;
  }
  const void* imageBase = nullptr;
  EntryPoint entry = ownEntryPoint(handle, &imageBase);
  // The suffix decides: without an entry point of its own "x.so" is kept as a library, while
  // "x.arx" is an error. Loading a library again adds its handle again, which matches the
  // reference count of dlopen, as unloadAllModules closes once per entry.
  if (!entry && path.size() > 3 && path.compare(path.size() - 3, 3, ".so") == 0) {
    // A shared library, not a plug-in: it stays mapped until the modules go, as a library
    // the platform loads would, and takes no messages.
    impl_->libraries.push_back(handle);
    return true;
  }
  if (!entry) {
    dlclose(handle);
    kvrx::message(L"Cannot load " + inQuotes(fileName) + L": it has no acrxEntryPoint.");
    return false;
  }

  auto owned = std::make_unique<Module>();
  Module* m = owned.get();
  m->path = path;
  m->fileName = kvwin::fromUtf8(std::filesystem::path(path).filename().string());
  m->handle = handle;
  m->imageBase = imageBase;
  m->entry = entry;
  // Listed while it initialises, so that it can unlock itself and load other modules.
  impl_->modules.push_back(std::move(owned));

  // The packet is the module's id, which it needs for unlockApplication. Any answer but kRetOK, a
  // caught exception included, undoes the load without a kUnloadAppMsg.
  if (impl_->call(m, AcRx::kInitAppMsg, handle) != AcRx::kRetOK) {
    impl_->forget(m);
    kvrx::message(L"Cannot load " + inQuotes(fileName) + L": its initialisation failed.");
    return false;
  }
  m->state = State::Ready;
  // The module is Ready by now, so a document opened during this loop reaches it through
  // documentOpened; the copy keeps it from being told twice.
  std::vector<void*> documents = impl_->documents;
  for (void* doc : documents) {
    // isPresent has to come first: an earlier message may have unloaded the module, and then m
    // must not be read.
    if (!impl_->isPresent(m) || m->state != State::Ready) break;
    impl_->call(m, AcRx::kLoadDwgMsg, doc);
  }
  if (printit) kvrx::message(inQuotes(m->fileName) + L" loaded.");
  return true;
}

bool AcRxDynamicLinker::unloadModule(const ACHAR* fileName, bool) {
  Module* m = impl_->byName(fileName);
  if (!m || m->state != State::Ready) return false;
  if (m->locked) {
    kvrx::message(inQuotes(m->fileName) + L" is locked and cannot be unloaded.");
    return false;
  }
  return impl_->unload(m, false);
}

bool AcRxDynamicLinker::unlockApplication(void* appId) const {
  Module* m = impl_->byHandle(appId);
  if (m) m->locked = false;
  return m != nullptr;
}

bool AcRxDynamicLinker::lockApplication(void* appId) const {
  Module* m = impl_->byHandle(appId);
  if (m) m->locked = true;
  return m != nullptr;
}

bool AcRxDynamicLinker::isApplicationLocked(const ACHAR* appName) const {
  Module* m = impl_->byName(appName);
  // False also when no such module is loaded.
  return m && m->locked;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) const {
  Module* m = impl_->byHandle(appId);
  if (m) m->mdiAware = true;
  return m != nullptr;
}

bool AcRxDynamicLinker::isAppMDIAware(const ACHAR* appName) const {
  Module* m = impl_->byName(appName);
  return m && m->mdiAware;
}

void* AcRxDynamicLinker::getSymbolAddress(const ACHAR* appName, const ACHAR* symbol) const {
  Module* m = impl_->byName(appName);
  if (!m || !symbol) return nullptr;
  // dlsym searches the module's dependencies as well, so the symbol may come from one of them.
  return dlsym(m->handle, kvwin::toUtf8(symbol).c_str());
}

std::vector<std::wstring> AcRxDynamicLinker::loadedModules() const {
  std::vector<std::wstring> names;
  // A module still initialising is left out, as its load may yet fail; one being unloaded is still
  // named.
  for (const auto& m : impl_->modules)
    if (m->state != State::Initialising) names.push_back(m->fileName);
  return names;
}

AcRx::AppRetCode AcRxDynamicLinker::sendMessage(const ACHAR* appName, AcRx::AppMsgCode msg,
                                                void* pkt) {
  Module* m = impl_->byName(appName);
  if (!m || m->state != State::Ready) return AcRx::kRetError;
  return impl_->call(m, msg, pkt);
}

void AcRxDynamicLinker::documentOpened(void* doc) {
  auto& docs = impl_->documents;
  if (!doc || std::find(docs.begin(), docs.end(), doc) != docs.end()) return;
  // Recorded before the messages. If a handler loads module B now, loadModule finds doc here and
  // tells B, and B is not in the snapshot below, so it is told once.
  docs.push_back(doc);
  for (Module* m : impl_->readyModules())
    if (impl_->isPresent(m) && m->state == State::Ready) impl_->call(m, AcRx::kLoadDwgMsg, doc);
  impl_->tell([doc](Listener* l) { l->documentOpened(doc); });
}

void AcRxDynamicLinker::documentClosing(void* doc) {
  auto& docs = impl_->documents;
  if (!doc || std::find(docs.begin(), docs.end(), doc) == docs.end()) return;
  for (Module* m : impl_->readyModules())
    if (impl_->isPresent(m) && m->state == State::Ready) impl_->call(m, AcRx::kUnloadDwgMsg, doc);
  // Searched again because the handlers may have changed the list, or even closed this document
  // themselves.
  auto it = std::find(docs.begin(), docs.end(), doc);
  if (it != docs.end()) docs.erase(it);
  impl_->tell([doc](Listener* l) { l->documentClosed(doc); });
}

std::vector<void*> AcRxDynamicLinker::openDocuments() const { return impl_->documents; }

void AcRxDynamicLinker::unloadAllModules() {
  for (;;) {
    // Taken afresh each round, as a leaving module may load or unload others. With A, B and C
    // loaded the order is C, B, A. Modules in the middle of initialising or unloading are not
    // picked.
    std::vector<Module*> ready = impl_->readyModules();
    if (ready.empty()) break;
    impl_->unload(ready.back(), true);
  }
  // Released while the host that their own unmapping calls into is still there.
  while (!impl_->libraries.empty()) {
    dlclose(impl_->libraries.back());
    impl_->libraries.pop_back();
  }
}

void* AcRxDynamicLinker::currentApplication() const {
  return impl_->calls.empty() ? nullptr : impl_->calls.back().appId;
}

void* AcRxDynamicLinker::messageDocument() const {
  // Other messages are passed over: with a kInitAppMsg nested in a kLoadDwgMsg, the document of
  // the outer call is the answer.
  for (auto it = impl_->calls.rbegin(); it != impl_->calls.rend(); ++it)
    if (it->msg == AcRx::kLoadDwgMsg || it->msg == AcRx::kUnloadDwgMsg) return it->pkt;
  return nullptr;
}

void* AcRxDynamicLinker::applicationAt(const void* address) const {
  Dl_info info{};
  if (!address || !dladdr(address, &info)) return nullptr;
  // An address in the host or in a plain library matches no module and gives null.
  for (const auto& m : impl_->modules)
    if (m->imageBase == info.dli_fbase) return m->handle;
  return nullptr;
}

std::wstring AcRxDynamicLinker::applicationName(void* appId) const {
  Module* m = impl_->byHandle(appId);
  return m ? m->fileName : std::wstring();
}

AcRx::AppRetCode AcRxDynamicLinker::sendMessageTo(void* appId, AcRx::AppMsgCode msg, void* pkt) {
  Module* m = impl_->byHandle(appId);
  if (!m || m->state != State::Ready) return AcRx::kRetError;
  return impl_->call(m, msg, pkt);
}

void AcRxDynamicLinker::addListener(Listener* listener) {
  // A listener added twice is still told once per event. Only the pointer is kept, so it must be
  // removed before it is destroyed.
  if (listener && std::find(impl_->listeners.begin(), impl_->listeners.end(), listener) ==
                      impl_->listeners.end())
    impl_->listeners.push_back(listener);
}

void AcRxDynamicLinker::removeListener(Listener* listener) {
  auto& ls = impl_->listeners;
  ls.erase(std::remove(ls.begin(), ls.end(), listener), ls.end());
}

bool acrxLoadModule(const ACHAR* moduleName, bool printit, bool asCmd) {
  return acrxDynamicLinker->loadModule(moduleName, printit, asCmd);
}

bool acrxUnloadModule(const ACHAR* moduleName, bool asCmd) {
  return acrxDynamicLinker->unloadModule(moduleName, asCmd);
}

bool acrxUnlockApplication(void* appId) { return acrxDynamicLinker->unlockApplication(appId); }

bool acrxRegisterAppMDIAware(void* appId) { return acrxDynamicLinker->registerAppMDIAware(appId); }
