/*
 * Loads and unloads modules through acrxDynamicLinker for LISP callers, and loads registered
 * applications at startup or when a command name turns out to be theirs. The explicit calls and
 * the automatic ones share isLoaded, which compares modules by file name alone, so one name in two
 * folders counts as one module. The automatic paths read the application list afresh from the
 * machine registry on each call.
 */
#include "lisp/ArxLoad.h"

#include <optional>

#include "State.h"
#include "Variables.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"
#include "win/Registry.h"

namespace {

using kvwin::Registry;
constexpr Registry::Root kMachine = Registry::Root::LocalMachine;

// The comparable form of a module name: its file name, lower case, without ".arx".
std::wstring moduleKey(const std::wstring& name) {
  // Lower case comes before the suffix test, so "C:\Apps\Tool.ARX" and "tool" both end as "tool".
  std::size_t slash = name.find_last_of(L"\\/");
  std::wstring s = kvwin::toLower(slash == std::wstring::npos ? name : name.substr(slash + 1));
  if (s.size() >= 4 && s.compare(s.size() - 4, 4, L".arx") == 0) s.resize(s.size() - 4);
  return s;
}

// A name that resolves to no path is compared as given, so a loaded module still matches when its
// file can't be found.
bool isLoaded(const std::wstring& name) {
  std::string path = kvrx::resolveModule(name.c_str());
  std::wstring key = moduleKey(path.empty() ? name : kvwin::fromUtf8(path));
  for (const std::wstring& loaded : acrxDynamicLinker->loadedModules())
    if (moduleKey(loaded) == key) return true;
  return false;
}

struct Entry {
  std::wstring key;
  unsigned controls = 0;
  std::wstring loader;
};

std::vector<Entry> entries() {
  std::vector<Entry> out;
  for (const std::wstring& app : Registry::subKeys(kMachine, kvlisp::kApplicationsKey)) {
    std::wstring key = std::wstring(kvlisp::kApplicationsKey) + L"\\" + app;
    Entry e;
    e.key = key;
    // A missing LOADCTRLS reads as 0, which sets neither load flag, so the automatic paths pass
    // the entry over.
    e.controls = Registry::getDword(kMachine, key, L"LOADCTRLS").value_or(0);
    e.loader = Registry::getString(kMachine, key, L"Loader").value_or(L"");
    if (!e.loader.empty()) out.push_back(std::move(e));
  }
  return out;
}

// The value's name is tried first and its text second, both without regard to case.
bool listsCommand(const Entry& e, const std::wstring& name) {
  std::wstring commands = e.key + L"\\Commands";
  for (const std::wstring& global : Registry::valueNames(kMachine, commands)) {
    if (kvwin::compareNoCase(global, name) == 0) return true;
    std::optional<std::wstring> local = Registry::getString(kMachine, commands, global);
    if (local && kvwin::compareNoCase(*local, name) == 0) return true;
  }
  return false;
}

}  // namespace

int acedArxLoad(const ACHAR* app) {
  if (!app || !*app) return RTERROR;
  if (isLoaded(app)) {
    kved::writeTranscriptLine(L"\"" + std::wstring(app) + L"\" is already loaded.");
    return RTERROR;
  }
  return acrxDynamicLinker->loadModule(app, false) ? RTNORM : RTERROR;
}

int acedArxUnload(const ACHAR* app) {
  if (!app || !*app) return RTERROR;
  if (!isLoaded(app)) {
    kved::writeTranscriptLine(L"\"" + std::wstring(app) + L"\" is not loaded.");
    return RTERROR;
  }
  return acrxDynamicLinker->unloadModule(app) ? RTNORM : RTERROR;
}

resbuf* acedArxLoaded() {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  // tail holds the link to fill next, which keeps the linker's order; with no modules the result
  // stays null. The caller owns the chain.
  for (const std::wstring& name : acrxDynamicLinker->loadedModules()) {
    resbuf* rb = acutNewRb(RTSTR);
    rb->resval.rstring = kvcore::rbDupString(name.c_str());
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}

namespace kvlisp {

int loadStartupApplications() {
  int loaded = 0;
  // isLoaded is asked as each entry comes up, so two entries with the same loader load it once.
  // Failed loads aren't counted.
  for (const Entry& e : entries())
    if ((e.controls & kLoadOnStartup) && !isLoaded(e.loader) &&
        acrxDynamicLinker->loadModule(e.loader.c_str(), false))
      ++loaded;
  return loaded;
}

bool demandLoadCommand(const std::wstring& name) {
  if (name.empty()) return false;
  std::optional<int> demand = detail::intVariable(L"DEMANDLOAD");
  // An unset DEMANDLOAD allows the load. Otherwise bit 2 decides: 3 & 2 is 2 and goes on, 1 & 2 is
  // 0 and stops.
  if (demand && !(*demand & 2)) return false;
  // The first entry that passes all three tests settles the answer; if its load fails, later
  // entries aren't tried.
  for (const Entry& e : entries())
    if ((e.controls & kLoadOnCommand) && listsCommand(e, name) && !isLoaded(e.loader))
      return acrxDynamicLinker->loadModule(e.loader.c_str(), false);
  return false;
}

}  // namespace kvlisp
