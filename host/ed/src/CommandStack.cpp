/*
 * Keeps the registered commands in named groups, finds them by global or local name without regard
 * to case, and calls their functions. The stack owns its commands: the pointers handed out by
 * addCommand and the lookups are good until removeCmd or removeGroup takes the command away. A
 * newer group hides commands of the same name in older ones. A static object creates the stack,
 * the document manager and the editor at load, and then directs the runtime's messages to the
 * transcript.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "ed/src/EditorState.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "win/Codepage.h"
#include "win/Resources.h"

namespace {

// Refuses null, an empty name and any character up to and including the blank, so "MY CMD" fails
// at its fourth position.
bool validName(const ACHAR* name) {
  if (!name || !*name) return false;
  for (const ACHAR* p = name; *p; ++p)
    if (*p <= L' ') return false;
  return true;
}

// Null becomes an empty line, because a std::wstring cannot be built from a null pointer.
void transcriptSink(const ACHAR* line) { kved::writeTranscriptLine(line ? line : L""); }

}  // namespace

struct AcEdCommandStack::Impl {
  struct Group {
    std::wstring name;
    // Held by pointer so that a command keeps its address when the vectors grow or move; callers
    // hold such addresses.
    std::vector<std::unique_ptr<AcEdCommand>> commands;
  };
  std::vector<Group> groups;  // the newest last

  // The result points into the vector and is no longer valid once a group is added or erased.
  Group* group(const ACHAR* name) {
    for (Group& g : groups)
      if (kvwin::equalNoCase(g.name, name)) return &g;
    return nullptr;
  }

  // Goes from the newest group to the oldest, and inside a group in the order of registration; the
  // first match wins.
  template <typename Match>
  AcEdCommand* find(Match match) const {
    for (auto g = groups.rbegin(); g != groups.rend(); ++g)
      for (const auto& c : g->commands)
        if (match(*c)) return c.get();
    return nullptr;
  }
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommand, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject)

AcEdCommandStack::AcEdCommandStack() : impl_(new Impl) {}

AcEdCommandStack::~AcEdCommandStack() { delete impl_; }

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* cmdGroupName,
                                               const ACHAR* cmdGlobalName,
                                               const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                               AcRxFunctionPtr functionAddr,
                                               AcEdUIContext* UIContext, int fcode,
                                               HINSTANCE hResourceHandle, AcEdCommand** cmdPtrRet) {
  // Cleared before the checks, so the caller finds null after either error.
  if (cmdPtrRet) *cmdPtrRet = nullptr;
  if (!cmdLocalName) cmdLocalName = cmdGlobalName;
  if (!validName(cmdGroupName) || !validName(cmdGlobalName) || !validName(cmdLocalName) ||
      !functionAddr)
    return Acad::eInvalidInput;
  Impl::Group* g = impl_->group(cmdGroupName);
  if (g) {
    // Both new names are compared with both names of each command in the group. A new global name
    // LINE is refused even if LINE is only the local name of another command there. Other groups
    // are not looked at, since find settles such a clash by age.
    for (const auto& c : g->commands)
      for (const ACHAR* name : {cmdGlobalName, cmdLocalName})
        if (kvwin::equalNoCase(c->globalName_, name) || kvwin::equalNoCase(c->localName_, name))
          return Acad::eDuplicateKey;
  } else {
    // A group starts with its first command. The pointer is taken after push_back, which may move
    // the whole vector.
    impl_->groups.push_back({cmdGroupName, {}});
    g = &impl_->groups.back();
  }
  auto cmd = std::unique_ptr<AcEdCommand>(new AcEdCommand());
  cmd->groupName_ = g->name;
  cmd->globalName_ = cmdGlobalName;
  cmd->localName_ = cmdLocalName;
  cmd->flags_ = commandFlags;
  cmd->function_ = functionAddr;
  cmd->uiContext_ = UIContext;
  cmd->functionCode_ = fcode;
  cmd->resourceHandle_ = hResourceHandle;
  // Must come before the move below, which leaves cmd empty; the command itself does not change
  // its address.
  if (cmdPtrRet) *cmdPtrRet = cmd.get();
  g->commands.push_back(std::move(cmd));
  return Acad::eOk;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* cmdName) const {
  if (!cmdName) return nullptr;
  return impl_->find(
      [cmdName](const AcEdCommand& c) { return kvwin::equalNoCase(c.globalName(), cmdName); });
}

AcEdCommand* AcEdCommandStack::lookupLocalCmd(const ACHAR* cmdName) const {
  if (!cmdName) return nullptr;
  return impl_->find(
      [cmdName](const AcEdCommand& c) { return kvwin::equalNoCase(c.localName(), cmdName); });
}

AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* cmdName, bool globalFlag, bool, bool) const {
  return globalFlag ? lookupGlobalCmd(cmdName) : lookupLocalCmd(cmdName);
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* cmdGroupName,
                                              const ACHAR* cmdGlobalName) {
  Impl::Group* g = cmdGroupName && cmdGlobalName ? impl_->group(cmdGroupName) : nullptr;
  if (!g) return Acad::eInvalidInput;
  auto it = std::find_if(g->commands.begin(), g->commands.end(), [cmdGlobalName](const auto& c) {
    return kvwin::equalNoCase(c->globalName(), cmdGlobalName);
  });
  if (it == g->commands.end()) return Acad::eInvalidInput;
  g->commands.erase(it);
  // A group does not stay behind empty, so adding to that name later makes a new group, which is
  // then searched first. The pointer difference turns g into its index.
  if (g->commands.empty()) impl_->groups.erase(impl_->groups.begin() + (g - impl_->groups.data()));
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* groupName) {
  Impl::Group* g = groupName ? impl_->group(groupName) : nullptr;
  if (!g) return Acad::eInvalidInput;
  // Destroys the group's commands too, so pointers to them from earlier lookups dangle afterwards.
  impl_->groups.erase(impl_->groups.begin() + (g - impl_->groups.data()));
  return Acad::eOk;
}

namespace kved {

// Both classes are initialised before the stack is made and registered. It is not deleted, so it
// outlasts static objects that may use it at exit.
AcEdCommandStack* commandStack() {
  static AcEdCommandStack* stack = [] {
    AcEdCommand::rxInit();
    AcEdCommandStack::rxInit();
    auto* s = new AcEdCommandStack();
    kvrx::registerHostService(ACRX_COMMAND_DOCK, s);
    return s;
  }();
  return stack;
}

}  // namespace kved

// Returns 1 when the command is found and 0 otherwise, with retStruc left as it was. A null
// retStruc only asks whether the command exists.
int acedCmdLookup(const ACHAR* cmdStr, int globalLookup, AcEdCommandStruc* retStruc, int) {
  AcEdCommand* cmd = acedRegCmds->lookupCmd(cmdStr, globalLookup != 0);
  if (!cmd) return 0;
  if (retStruc)
    *retStruc = {cmd->functionAddr(), cmd->commandFlags(), nullptr, cmd->resourceHandle()};
  return 1;
}

namespace {

// Loading the editor makes its services visible and sends the runtime's messages to the
// transcript.
struct EditorStartup {
  EditorStartup() {
    kved::commandStack();
    kved::docManager();
    kved::editor();
    kvrx::setMessageSink(&transcriptSink);
  }
} editorStartup;

}  // namespace

namespace kved::detail {

// Function and resource handle are read before the call, because a command that removes itself
// destroys cmd while its function is still running.
void callCommandFunction(const AcEdCommand* cmd) {
  AcRxFunctionPtr function = cmd ? cmd->functionAddr() : nullptr;
  if (!function) return;
  const HINSTANCE resources = cmd->resourceHandle();
  if (!resources) return function();
  // The resources a plug-in registered its command with are the ones its dialogs and strings
  // are found in while it runs.
  struct Current {
    // Initialised before the constructor body changes the handle. The destructor puts it back even
    // when the function throws, which runCommandLine catches.
    HINSTANCE saved = kvwin::currentResourceHandle();
    explicit Current(HINSTANCE module) { kvwin::setCurrentResourceHandle(module); }
    ~Current() { kvwin::setCurrentResourceHandle(saved); }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;
  } current(resources);
  function();
}

}  // namespace kved::detail
