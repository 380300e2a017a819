// acedCommand and acedCmd: the host's commands run on the arguments, one answer each. A
// command that still asks when the arguments are used up waits on its own thread of
// execution (only one side runs at a time), so that the next call, or the user once the
// calling command has ended, goes on with it where it stopped.
#include <condition_variable>
#include <cstdarg>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ed/src/DatabaseLink.h"
#include "ed/src/EditorState.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"
#include "win/Codepage.h"
#include "win/Crt.h"

namespace kved::host {

namespace {

// Thrown by Fiber::yield on the body's own thread when its Fiber is destroyed, so that the body's
// stack unwinds and its destructors run. runBody lets it through and Fiber::main swallows it.
struct Abandoned {};

// A body run on its own thread, taking turns with the caller.
class Fiber {
 public:
  explicit Fiber(std::function<void()> body) : body_(std::move(body)) {}
  Fiber(const Fiber&) = delete;
  Fiber& operator=(const Fiber&) = delete;
  // A body still parked in yield has to be woken so that it can unwind, because join would
  // otherwise wait for ever. With abandon_ set, this last resume returns when main has finished. A
  // Fiber that was never resumed has no thread and nothing to undo.
  ~Fiber() {
    if (thread_.joinable()) {
      if (!done_) {
        abandon_ = true;
        resume();
      }
      thread_.join();
    }
  }

  // Runs the body until it yields or ends.
  void resume() {
    // The lock is held while the thread is created, so main cannot test bodyTurn_ before the wait
    // below releases the mutex. From then on bodyTurn_ alone says which side may run, and the
    // caller sleeps until the body yields or ends.
    std::unique_lock<std::mutex> lock(mutex_);
    if (done_) return;
    bodyTurn_ = true;
    if (!thread_.joinable()) {
      thread_ = std::thread([this] { main(); });
    } else {
      changed_.notify_all();
    }
    changed_.wait(lock, [this] { return !bodyTurn_; });
  }

  // Inside the body: back to the caller until the next resume.
  void yield() {
    std::unique_lock<std::mutex> lock(mutex_);
    bodyTurn_ = false;
    changed_.notify_all();
    changed_.wait(lock, [this] { return bodyTurn_; });
    // Tested after each wake-up, since the destructor resumes a parked body just to end it. The
    // throw releases the lock on its way out, which main needs to take again.
    if (abandon_) throw Abandoned{};
  }

  bool done() const { return done_; }

 private:
  void main() {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return bodyTurn_; });
    }
    if (!abandon_) {
      try {
        body_();
      } catch (const Abandoned&) {}
    }
    // done_ and the turn change together under the mutex, so a caller woken from resume already
    // sees done() as true when the body has ended.
    std::unique_lock<std::mutex> lock(mutex_);
    done_ = true;
    bodyTurn_ = false;
    changed_.notify_all();
  }

  std::function<void()> body_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool bodyTurn_ = false;
  bool done_ = false;
  bool abandon_ = false;
};

// Going lasts until the body has returned or thrown. Refused and Failed both become RTERROR for
// the caller and commandFailed for the reactors, but only Refused, like Cancelled, writes
// "*Cancel*".
enum class Outcome { Going, Ended, Cancelled, Refused, Failed };

// One host command started by acedCommand, from its start to its end, across as many calls as it
// takes. frame is its index in commandFrames(), and startedUndo says that no other command was
// open, so this run also makes the commandStarts and commandEnds calls.
struct Run {
  std::wstring name;
  std::function<void()> body;
  Feed feed;
  Outcome outcome = Outcome::Going;
  std::size_t frame = 0;
  bool startedUndo = false;
  // Declared last so that it is destroyed first: ending the thread unwinds the body, which may
  // still use body, feed and outcome.
  std::unique_ptr<Fiber> fiber;
};

// A row's position ties it to its thunk, and hostCommand finds the row again by comparing function
// addresses. The optional third value marks a command as transparent.
constexpr HostCommand kCommands[] = {
    // clang-format off
    {L"COPY", &copyCommand},
    {L"MOVE", &moveCommand},
    {L"ERASE", &eraseCommand},
    {L"ROTATE", &rotateCommand},
    {L"MIRROR", &mirrorCommand},
    {L"EXPLODE", &explodeCommand},
    {L"ARRAY", &arrayCommand},
    {L"BREAK", &breakCommand},
    {L"LINE", &lineCommand},
    {L"PLINE", &plineCommand},
    {L"PEDIT", &peditCommand},
    {L"TEXT", &textCommand},
    {L"CIRCLE", &circleCommand},
    {L"ARC", &arcCommand},
    {L"DONUT", &donutCommand},
    {L"LEADER", &leaderCommand},
    {L"FILLET", &filletCommand},
    {L"OFFSET", &offsetCommand},
    {L"SCALE", &scaleCommand},
    {L"LAYER", &layerCommand},
    {L"UCS", &ucsCommand},
    {L"UNDO", &undoCommand},
    {L"ZOOM", &zoomCommand, true},
    {L"REGEN", &regenCommand},
    {L"REDRAW", &redrawCommand, true},
    {L"PSPACE", &pspaceCommand},
    {L"MSPACE", &mspaceCommand},
    {L"CVPORT", &cvportCommand},
    {L"LIST", &listCommand},
    {L"MSLIDE", &mslideCommand},
    {L"VSLIDE", &vslideCommand},
    {L"DIMSTYLE", &dimstyleCommand},
    {L"DIM", &dimCommand},
    {L"INSERT", &insertCommand},
    {L"STRETCH", &stretchCmd},
    {L"GRIPDRAG", &gripDragCmd},
    {L"VPOINT", &vpointCommand},
    {L"TOOLBAR", &toolbarCommand},
    {L"BROWSER", &browserCommand},
    // clang-format on
};

constexpr const ACHAR* kGroup = L"ACAD_MAIN";

// Never destroyed: a command still waiting when the process ends is left where it is.
std::unique_ptr<Run>& gWaiting = *new std::unique_ptr<Run>();
int gBodies = 0;  // host command bodies running now

// Any other error of a body goes on to the caller, unless caught is set (then it is Failed).
Outcome runBody(const std::function<void()>& body, bool catchAll) {
  // Counts through a destructor so that the number also drops when the body throws. While the
  // count is above 0, acedCmd refuses to send commands.
  struct Count {
    Count() { ++gBodies; }
    ~Count() { --gBodies; }
  } count;
  try {
    body();
  } catch (const HostCancelled&) {
    return Outcome::Cancelled;
  } catch (const HostRefused&) {
    return Outcome::Refused;
  } catch (const Abandoned&) {
    // Must stand before the catch-all, which would otherwise turn the unwinding of a dropped fiber
    // into a Failed outcome.
    throw;
  } catch (...) {
    // Fibers pass true, because an exception that leaves a std::thread's function terminates the
    // process. typedCommand passes false and runs on the caller's own stack, so there the error
    // can travel on.
    if (!catchAll) throw;
    return Outcome::Failed;
  }
  return Outcome::Ended;
}

// At the command line the user answers everything; an unexpected error is the command line's
// to report.
template <Body B>
void typedCommand() {
  struct Restore {
    Feed* outer = currentFeed();
    ~Restore() { setFeed(outer); }
  } restore;
  // With no feed, fromArguments() is false. The previous feed comes back through Restore even when
  // the body throws.
  setFeed(nullptr);
  if (runBody(B, false) == Outcome::Refused) detail::noteCancelled(false);
}

// Turns a run-time index into a compile-time one: the pack makes one typedCommand instance per
// table row, and i picks its address.
template <std::size_t... I>
constexpr AcRxFunctionPtr thunkAt(std::size_t i, std::index_sequence<I...>) {
  constexpr AcRxFunctionPtr thunks[] = {&typedCommand<kCommands[I].body>...};
  return thunks[i];
}

AcRxFunctionPtr thunk(std::size_t i) {
  return thunkAt(i, std::make_index_sequence<sizeof(kCommands) / sizeof(kCommands[0])>());
}

// The host's command of a registered command, or of a name asked with "." (never redefined).
const HostCommand* hostCommand(const std::wstring& typed, std::wstring& globalName) {
  // There are three results: a table row for a host command, null with globalName filled for
  // another registered command, and null with globalName empty for an unknown name. "_.LINE" sets
  // both flags, so the registered commands are passed over and LINE is sought in the table
  // directly.
  bool global = false, builtin = false;
  std::size_t start = 0;
  while (start < typed.size() &&
         (typed[start] == L'_' || typed[start] == L'.' || typed[start] == L'\'')) {
    if (typed[start] == L'_') global = true;
    if (typed[start] == L'.') builtin = true;
    ++start;
  }
  std::wstring name = typed.substr(start);
  if (name.empty()) return nullptr;
  if (!builtin) {
    AcEdCommand* cmd = global ? acedRegCmds->lookupGlobalCmd(name.c_str())
                              : acedRegCmds->lookupLocalCmd(name.c_str());
    // A plain name is tried as a local name first and then as a global one; with "_" the local
    // names are not consulted.
    if (!cmd && !global) cmd = acedRegCmds->lookupGlobalCmd(name.c_str());
    if (cmd) {
      // A registered command is the host's own when its function is one of the thunks. Its row is
      // returned so that the body can run on a fiber with arguments, since the thunk itself would
      // clear the feed. Another function under the same name counts as a redefinition and is left
      // to runOtherCommand.
      for (std::size_t i = 0; i < sizeof(kCommands) / sizeof(kCommands[0]); ++i)
        if (cmd->functionAddr() == thunk(i)) {
          globalName = kCommands[i].name;
          return &kCommands[i];
        }
      globalName = cmd->globalName();
      return nullptr;
    }
  }
  for (const HostCommand& c : kCommands)
    if (kvwin::equalNoCase(c.name, name)) {
      globalName = c.name;
      return &c;
    }
  globalName.clear();
  return nullptr;
}

std::wstring stripPrefixes(const std::wstring& typed) {
  std::size_t start = typed.find_first_not_of(L"_.'");
  return start == std::wstring::npos ? std::wstring() : typed.substr(start);
}

void notifyEnd(const Run& run) {
  const ACHAR* name = run.name.c_str();
  switch (run.outcome) {
    case Outcome::Failed:
    case Outcome::Refused:
      acedEditor->notify([&](AcEditorReactor* r) { r->commandFailed(name); });
      break;
    case Outcome::Cancelled:
      acedEditor->notify([&](AcEditorReactor* r) { r->commandCancelled(name); });
      break;
    default:
      acedEditor->notify([&](AcEditorReactor* r) { r->commandEnded(name); });
      break;
  }
}

// Lets the run go on until it ends or waits for arguments; then the bookkeeping of its end.
void resume(Run& run) {
  // The feed and the body count belong to whichever side is running, so both are saved here and
  // put back when the fiber returns. For a first call from outside, gBodies is 0 here, 1 inside
  // the body, and 0 again once the body waits, which is what lets the next acedCmd through.
  Feed* outer = currentFeed();
  int bodies = gBodies;
  setFeed(&run.feed);
  run.fiber->resume();
  setFeed(outer);
  gBodies = bodies;
  // A run that merely waits keeps its frame and its open undo step, and the reactors hear nothing
  // yet.
  if (!run.fiber->done()) return;
  auto& frames = detail::commandFrames();
  if (run.frame < frames.size()) {
    // The script ran out inside it: so it did inside the command that sent it.
    if (frames[run.frame].inputEnded && run.frame > 0) frames[run.frame - 1].inputEnded = true;
    frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(run.frame));
  }
  if (run.startedUndo)
    for (const std::wstring& open : detail::commandEnds(curDoc()))
      writeTranscriptLine(L"** " + run.name + L": " + open + L" **");
  // Sent after the frame is gone and the undo step is closed, so a reactor sees the state after
  // the command.
  notifyEnd(run);
  if (run.outcome == Outcome::Refused || run.outcome == Outcome::Cancelled) {
    if (run.feed.echo) writeTranscriptLine(L"*Cancel*");
    detail::markInputEcho();
  }
}

std::unique_ptr<Run> startRun(const std::wstring& name, std::function<void()> body,
                              std::deque<Arg> args, bool echo) {
  auto run = std::make_unique<Run>();
  run->name = name;
  run->body = std::move(body);
  run->feed.args = std::move(args);
  run->feed.echo = echo;
  // The lambdas keep this raw pointer. It stays valid when the unique_ptr moves into gWaiting,
  // because the Run itself does not move.
  Run* r = run.get();
  // Hands the turn back to resume(Run&) when the body needs more arguments. The caller resets
  // gBodies in the meantime, so the body restores its own count on waking.
  run->feed.wait = [r] {
    int mine = gBodies;
    r->fiber->yield();
    gBodies = mine;
  };
  run->fiber = std::make_unique<Fiber>([r] { r->outcome = runBody(r->body, true); });
  auto& frames = detail::commandFrames();
  // Taken before the push, so it is the index of the frame about to be added.
  run->frame = frames.size();
  run->startedUndo = frames.empty();
  frames.push_back({name});
  if (run->startedUndo) detail::commandStarts(curDoc());
  // The body has not begun at this point: the fiber starts its thread at the first resume, so
  // reactors hear of the command before it does anything.
  acedEditor->notify([&](AcEditorReactor* rr) { rr->commandWillStart(name.c_str()); });
  return run;
}

int outcomeCode(Outcome o) {
  return o == Outcome::Cancelled                           ? RTCAN
         : (o == Outcome::Refused || o == Outcome::Failed) ? RTERROR
                                                           : RTNORM;
}

// The answer text of an argument as a script line, for a command that reads the input queue.
std::wstring argLine(const Arg& a) {
  switch (a.type) {
    case RTSTR:
      // One argument is one answer: a text that a line would read otherwise (a form, an
      // expression, blanks that end a word, a line feed, blanks trimmed off) goes as a form.
      if (!a.text.empty() && (a.text[0] == L'{' || a.text[0] == L'(' ||
                              a.text.find_first_of(L" \t\r\n;") != std::wstring::npos))
        return L"{text " + a.text + L"}";
      return a.text;
    case RTPOINT:
      // Seventeen significant digits bring a double back exactly when the text is read again;
      // fewer could shift a point slightly.
      return kvwin::formatW(L"%.17g,%.17g", a.point[0], a.point[1]);
    case RT3DPOINT:
      return kvwin::formatW(L"%.17g,%.17g,%.17g", a.point[0], a.point[1], a.point[2]);
    case RTREAL:
      return kvwin::formatW(L"%.17g", a.real);
    case RTSHORT:
    case RTLONG:
      return std::to_wstring(a.integer);
    case RTENAME: {
      AcDbObjectId id;
      // A name that gives no object id is sent as handle 0, so the command still receives one
      // answer for this argument.
      ACHAR handle[20] = L"0";
      if (acdbGetObjectId(id, a.name) == Acad::eOk && !id.isNull())
        id.handle().getIntoAsciiBuffer(handle);
      return std::wstring(L"{handle ") + handle + L"}";
    }
    case RTPICKS:
      return L"{set " + std::to_wstring(selectionSetNumber(a.name)) + L"}";
    default:
      return L"";
  }
}

// A module's command (or one of the application's) sent through acedCommand: it reads the
// input queue, so the arguments go in front of it; what it leaves is taken away again.
int runOtherCommand(AcEdCommand* cmd, std::deque<Arg>& args, bool echo) {
  std::size_t before = pendingInput();
  std::size_t given = args.size();
  // Pushed from last to first, so that the first argument ends up at the front: for P1, P2 the
  // queue gets P2 and then P1 before it. args is then cleared, so dispatch finds nothing more to
  // run after this command.
  for (auto it = args.rbegin(); it != args.rend(); ++it) pushInputFront(argLine(*it));
  args.clear();
  std::wstring name = cmd->globalName();
  auto& frames = detail::commandFrames();
  std::size_t index = frames.size();
  bool outermost = frames.empty();
  frames.push_back({name});
  if (outermost) detail::commandStarts(curDoc());
  if (echo) writeTranscriptLine(L"Command: " + name);
  detail::markInputEcho();
  acedEditor->notify([&](AcEditorReactor* r) { r->commandWillStart(name.c_str()); });
  bool failed = false;
  try {
    detail::callCommandFunction(cmd);
  } catch (...) {
    // The error is held as a flag so that the frame, the undo step, the reactors and the unread
    // input are still dealt with below; the caller gets RTERROR.
    failed = true;
  }
  // Read before the frame is erased, since the cancelled mark lives in it. The index is checked
  // because the command may have changed the list of frames.
  bool cancelled = index < frames.size() && frames[index].cancelled;
  if (index < frames.size()) frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(index));
  if (outermost)
    for (const std::wstring& open : detail::commandEnds(curDoc()))
      writeTranscriptLine(L"** " + name + L": " + open + L" **");
  if (failed)
    acedEditor->notify([&](AcEditorReactor* r) { r->commandFailed(name.c_str()); });
  else if (cancelled)
    acedEditor->notify([&](AcEditorReactor* r) { r->commandCancelled(name.c_str()); });
  else
    acedEditor->notify([&](AcEditorReactor* r) { r->commandEnded(name.c_str()); });
  std::wstring dropped;
  // Takes unread arguments off the front until the queue is as long as before, and never more than
  // were given. With 2 lines waiting before, 3 arguments given and 2 read, 3 lines are left and
  // one is dropped.
  for (std::size_t left = pendingInput(); left > before && given > 0; --left, --given)
    popInput(dropped);
  return failed ? RTERROR : cancelled ? RTCAN : RTNORM;
}

int dispatch(std::deque<Arg> args) {
  bool echo = intVariable(L"CMDECHO", 1) != 0;
  // A waiting command has first claim on new arguments. If it still waits afterwards the call is
  // done; if it ended normally, whatever it left unread goes on below as the next command. After a
  // cancel or an error the rest is discarded.
  if (gWaiting) {
    for (Arg& a : args) gWaiting->feed.args.push_back(std::move(a));
    args.clear();
    resume(*gWaiting);
    if (!gWaiting->fiber->done()) return RTNORM;
    // Taken out of gWaiting before the loop runs, as a later command in the same call may need to
    // wait there.
    std::unique_ptr<Run> ended = std::move(gWaiting);
    if (ended->outcome != Outcome::Ended) return outcomeCode(ended->outcome);
    args = std::move(ended->feed.args);
  }
  while (!args.empty()) {
    Arg a = std::move(args.front());
    args.pop_front();
    if (a.type == RTSTR && a.text.empty()) continue;  // Enter at the command prompt
    if (a.type != RTSTR) {
      writeTranscriptLine(L"Unknown command: a command name is expected.");
      return RTERROR;
    }
    std::wstring globalName;
    const HostCommand* mine = hostCommand(a.text, globalName);
    std::function<void()> body;
    if (mine) {
      body = mine->body;
    } else if (!globalName.empty()) {
      AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd(globalName.c_str());
      int rc = runOtherCommand(cmd, args, echo);
      if (rc != RTNORM) return rc;
      continue;
    } else if (const SystemVariableInfo* var = findSystemVariable(stripPrefixes(a.text).c_str())) {
      globalName = var->name;
      // The name is copied into the lambda, because the body may still be running on its fiber in
      // a later call, after these locals are gone.
      body = [name = var->name] { setVariableCommand(name); };
    } else {
      writeTranscriptLine(L"Unknown command \"" + kvwin::toUpper(stripPrefixes(a.text)) +
                          L"\".  Press F1 for help.");
      detail::markInputEcho();
      return RTERROR;
    }
    if (echo) writeTranscriptLine(L"Command: " + a.text);
    detail::markInputEcho();
    // The command receives the whole remainder, since dispatch cannot know how many answers it
    // will take. What it leaves comes back from its feed after it ends and is read as the next
    // command name.
    std::unique_ptr<Run> run = startRun(globalName, std::move(body), std::move(args), echo);
    args.clear();
    resume(*run);
    if (!run->fiber->done()) {
      gWaiting = std::move(run);
      return RTNORM;
    }
    if (run->outcome != Outcome::Ended) return outcomeCode(run->outcome);
    args = std::move(run->feed.args);
  }
  return RTNORM;
}

// Registers the host's commands with the command stack at load.
struct Registration {
  // Each command gets the same global and local name, and the thunk registered here is the address
  // hostCommand later compares with.
  Registration() {
    for (std::size_t i = 0; i < sizeof(kCommands) / sizeof(kCommands[0]); ++i)
      acedRegCmds->addCommand(kGroup, kCommands[i].name, kCommands[i].name,
                              kCommands[i].transparent ? ACRX_CMD_TRANSPARENT : ACRX_CMD_MODAL,
                              thunk(i));
  }
} registration;

}  // namespace

// False for a command typed by the user, which has no feed, and also once finishWaitingCommand has
// switched a run's feed over to the user.
bool fromArguments() {
  Feed* f = currentFeed();
  return f && !f->toUser;
}

}  // namespace kved::host

namespace kved {

bool hostCommandWaiting() { return host::gWaiting != nullptr; }

void finishWaitingCommand() {
  // Nothing happens while a body runs. It may be the waiting command itself, and resuming that
  // from its own thread would wait for a turn that never comes back.
  if (!host::gWaiting || host::gBodies > 0) return;
  host::gWaiting->feed.toUser = true;
  host::resume(*host::gWaiting);
  // Should the body be parked even now, destroying the run ends it through Fiber's destructor.
  host::gWaiting.reset();
}

void cancelWaitingCommand() {
  if (!host::gWaiting || host::gBodies > 0) return;
  // Works like finishWaitingCommand, but the flag tells the feed to give up instead of turning to
  // the user.
  host::gWaiting->feed.abandon = true;
  host::resume(*host::gWaiting);
  host::gWaiting.reset();
}

namespace detail {

void finishWaitingHostCommand() { finishWaitingCommand(); }

}  // namespace detail

}  // namespace kved

namespace {

// While this is on, noteSent keeps one line of text per acedCmd or acedCommand call in gSent.
bool gRecordSent = false;
std::vector<std::wstring> gSent;

std::wstring entityText(const Adesk::LongPtr name[2]) {
  const ads_name e = {name[0], name[1]};
  AcDbObjectId id;
  if (acdbGetObjectId(id, e) != Acad::eOk || id.isNull()) return L"<none>";
  ACHAR text[20] = {};
  id.handle().getIntoAsciiBuffer(text, 20);
  return text;
}

// Text for reading, unlike argLine, whose text is parsed again: 12 digits are enough here, strings
// are quoted and a set is spelled out as its entities' handles in brackets.
std::wstring argText(const kved::host::Arg& a) {
  std::wostringstream o;
  o.precision(12);
  switch (a.type) {
    case RTSTR:
      o << L'"' << a.text << L'"';
      break;
    case RTPOINT:
      o << a.point[0] << L',' << a.point[1];
      break;
    case RT3DPOINT:
      o << a.point[0] << L',' << a.point[1] << L',' << a.point[2];
      break;
    case RTREAL:
      o << a.real;
      break;
    case RTSHORT:
    case RTLONG:
      o << a.integer;
      break;
    case RTENAME:
      o << entityText(a.name);
      break;
    case RTPICKS: {
      const ads_name ss = {a.name[0], a.name[1]};
      Adesk::Int32 n = 0;
      // A name that is not a live set is shown as an empty one, [].
      if (acedSSLength(ss, &n) != RTNORM) n = 0;
      o << L'[';
      for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name e;
        if (acedSSName(ss, i, e) != RTNORM) continue;
        const Adesk::LongPtr name[2] = {e[0], e[1]};
        o << (i ? L" " : L"") << entityText(name);
      }
      o << L']';
      break;
    }
    default:
      o << L'?' << a.type;
      break;
  }
  return o.str();
}

void noteSent(const std::vector<kved::host::Arg>& args) {
  if (!gRecordSent) return;
  std::wstring line;
  // The command LINE with the 2D point 1,2 is kept as "LINE" 1,2 with the quotes.
  for (const kved::host::Arg& a : args) line += (line.empty() ? L"" : L" ") + argText(a);
  gSent.push_back(line);
}

}  // namespace

void kved::recordSentCommands(bool on) {
  gRecordSent = on;
  // The list is emptied when recording is switched off as well as on, so sentCommands has to be
  // read first.
  gSent.clear();
}

std::vector<std::wstring> kved::sentCommands() { return gSent; }

int acedCmd(const resbuf* rbp) {
  // A host command does not send commands of its own (an AutoLISP answer inside one).
  if (kved::host::gBodies > 0) return RTERROR;
  std::vector<kved::host::Arg> list = kved::host::argsFromList(rbp);
  noteSent(list);
  // A call without arguments cancels the waiting command, if there is one, and still answers
  // RTNORM.
  if (list.empty()) {
    kved::cancelWaitingCommand();
    return RTNORM;
  }
  return kved::host::dispatch(std::deque<kved::host::Arg>(list.begin(), list.end()));
}

int acedCommand(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  bool bad = false;
  // The list ends at RTNONE or 0. Each type decides how its value is read with va_arg, so a
  // missing terminator or a value of another size makes the following reads wrong.
  for (int type = rtype; type != RTNONE && type != 0; type = va_arg(ap, int)) {
    // Angles and orientations are stored as plain reals, so the code after this handles a single
    // kind of number.
    resbuf* rb = acutNewRb(type == RTANG || type == RTORINT ? RTREAL : type);
    switch (type) {
      case RTSTR: {
        const ACHAR* s = va_arg(ap, const ACHAR*);
        rb->resval.rstring = kvcore::rbDupString(s ? s : L"");
        break;
      }
      case RTPOINT:
      case RT3DPOINT: {
        const ads_real* p = va_arg(ap, const ads_real*);
        // An RTPOINT may point to just two numbers, so the third is not read and becomes 0. A null
        // pointer gives the origin.
        for (int k = 0; k < 3; ++k)
          rb->resval.rpoint[k] = p && (type == RT3DPOINT || k < 2) ? p[k] : 0.0;
        break;
      }
      case RTREAL:
      case RTANG:
      case RTORINT:
        rb->resval.rreal = va_arg(ap, double);
        break;
      case RTSHORT:
        // A short passed through an ellipsis arrives as an int and has to be read as one.
        rb->resval.rint = static_cast<short>(va_arg(ap, int));
        break;
      case RTLONG:
        rb->resval.rlong = va_arg(ap, int);
        break;
      case RTENAME:
      case RTPICKS: {
        const Adesk::LongPtr* n = va_arg(ap, const Adesk::LongPtr*);
        rb->resval.rlname[0] = n ? n[0] : 0;
        rb->resval.rlname[1] = n ? n[1] : 0;
        break;
      }
      default:
        bad = true;
        break;  // a type acedCommand does not take: its value cannot be read
    }
    *tail = rb;
    // Linked in before the test for a bad type, so that acutRelRb also frees this last node.
    tail = &rb->rbnext;
    if (bad) break;
  }
  va_end(ap);
  // One unreadable type refuses the whole call: the arguments already gathered are not sent, and a
  // waiting command is left as it was.
  int rc = bad ? RTERROR : acedCmd(head);
  acutRelRb(head);
  return rc;
}
