/*
 * Takes one line of input at a time and runs it as an AutoLISP expression, a mouse click, a
 * registered command or an answer for a waiting host command. One shared state holds the queue of
 * lines still to be read, the frames of the running commands and the count of running evaluations.
 * For a command, runCommandLine pushes a frame, tells the reactors, calls the function, pops the
 * frame and reports the outcome. Code inside the command marks its frame through noteCancelled,
 * and the marks are read once the function returns. runQueuedCommands feeds the queue through the
 * same path until it is empty or a line does not run.
 */
#include "ed/CommandLine.h"

#include <deque>

#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/HostCommands.h"
#include "ed/Transcript.h"
#include "ed/WinMessages.h"
#include "ed/src/DatabaseLink.h"
#include "ed/src/EditorState.h"

namespace {

struct State;
State& state();

struct State {
  std::deque<std::wstring> input;
  std::vector<kved::detail::CommandFrame> frames;
  kved::LispEvaluator lisp;
  kved::UnknownCommandHandler unknown;
  int lispDepth = 0;  // AutoLISP evaluations running now
};

// Counts an AutoLISP evaluation for CMDACTIVE while it runs.
struct LispRunning {
  LispRunning() { ++state().lispDepth; }
  ~LispRunning() { --state().lispDepth; }
  LispRunning(const LispRunning&) = delete;
  LispRunning& operator=(const LispRunning&) = delete;
};

// Created on first use and not deleted, so it can be used from static constructors and is still
// there for code that runs at exit.
State& state() {
  static State* s = new State();
  return *s;
}

std::wstring trim(const std::wstring& s) {
  std::size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return {};
  std::size_t e = s.find_last_not_of(L" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Whatever code the evaluator returns, the status is Ran; the code only chooses between
// lispCancelled and lispEnded. The evaluator is called through a copy, so an expression that
// installs another one does not destroy the one running.
kved::CommandStatus runLisp(const std::wstring& typed) {
  State& s = state();
  if (!s.lisp) {
    kved::writeTranscriptLine(L"AutoLISP is not available: " + typed);
    kved::endTranscriptLine();
    return kved::CommandStatus::Failed;
  }
  acedEditor->notify([&](AcEditorReactor* r) { r->lispWillStart(typed.c_str()); });
  // An error in the expression is the evaluator's to tell; the session goes on.
  kved::LispEvaluator evaluator = s.lisp;
  int rc = 0;
  {
    // The inner block takes the count down again before the tests that follow, so after an
    // outermost expression lispDepth is 0 there and the open objects are listed.
    LispRunning running;
    rc = evaluator(typed, nullptr);
  }
  kved::detail::finishWaitingHostCommand();
  // As at the end of a command: an expression typed at the prompt closes what it opened.
  if (s.frames.empty() && s.lispDepth == 0)
    for (const std::wstring& open : kved::detail::openObjectLines())
      kved::writeTranscriptLine(L"** AutoLISP: " + open + L" **");
  acedEditor->notify(
      [&](AcEditorReactor* r) { rc == RTCAN ? r->lispCancelled() : r->lispEnded(); });
  kved::endTranscriptLine();
  return kved::CommandStatus::Ran;
}

// The handler is asked only when no command is running. If it returns true, the line counts as run
// and unknownCommand is not sent.
kved::CommandStatus reportUnknown(const std::wstring& typed, const std::wstring& name) {
  State& s = state();
  if (s.unknown && s.frames.empty()) {
    kved::UnknownCommandHandler handler = s.unknown;
    if (handler(name)) return kved::CommandStatus::Ran;
  }
  acedEditor->notify([&](AcEditorReactor* r) { r->unknownCommand(name.c_str(), nullptr); });
  kved::writeTranscriptLine(L"Unknown command \"" + typed + L"\".");
  kved::endTranscriptLine();
  return kved::CommandStatus::Unknown;
}

}  // namespace

namespace kved {

namespace detail {

std::vector<CommandFrame>& commandFrames() { return state().frames; }

std::size_t activeCommandDepth() { return state().frames.size(); }

int lispEvaluationDepth() { return state().lispDepth; }

// Marks the innermost running command and does nothing when there is none. A later call with
// inputEnded false does not take back an earlier true.
void noteCancelled(bool inputEnded) {
  auto& frames = state().frames;
  if (frames.empty()) return;
  frames.back().cancelled = true;
  if (inputEnded) frames.back().inputEnded = true;
}

}  // namespace detail

void pushInput(const std::wstring& line) { state().input.push_back(line); }

void pushInputFront(const std::wstring& line) { state().input.push_front(line); }

bool popInput(std::wstring& line) {
  State& s = state();
  if (s.input.empty()) return false;
  line = std::move(s.input.front());
  s.input.pop_front();
  return true;
}

std::size_t pendingInput() { return state().input.size(); }

void clearInput() { state().input.clear(); }

bool commandActive() { return !state().frames.empty(); }

// The outermost command comes first: LINE with ZOOM running inside it gives LINE'ZOOM.
std::wstring activeCommandNames() {
  std::wstring names;
  for (const auto& f : state().frames) names += (names.empty() ? L"" : L"'") + f.globalName;
  return names;
}

void setLispEvaluator(LispEvaluator evaluator) { state().lisp = std::move(evaluator); }

bool hasLispEvaluator() { return static_cast<bool>(state().lisp); }

// Unlike runLisp, this sends no reactor messages and does not echo the expression. The result is
// null before the evaluator is looked for, so the caller also finds null when there is none.
int evaluateLisp(const std::wstring& expression, resbuf** result) {
  if (result) *result = nullptr;
  State& s = state();
  if (!s.lisp) {
    writeTranscriptLine(L"AutoLISP is not available: " + expression);
    return RTERROR;
  }
  LispEvaluator evaluator = s.lisp;
  LispRunning running;
  return evaluator(expression, result);
}

void setUnknownCommandHandler(UnknownCommandHandler handler) {
  state().unknown = std::move(handler);
}

void noteLispStarts() { ++state().lispDepth; }

// An end without a start leaves the count at 0; a negative count would make the tests for depth 0
// fail.
void noteLispEnds() {
  if (state().lispDepth > 0) --state().lispDepth;
}

CommandStatus runCommandLine(const std::wstring& line) {
  State& s = state();
  std::wstring typed = trim(line);
  if (typed.empty()) return CommandStatus::Empty;
  // "'NAME" asks for a transparent command, the only kind that runs inside another.
  bool transparentForm = typed[0] == L'\'';
  if (!s.frames.empty() && !transparentForm) {
    // A line typed while a host command waits for answers is its answer.
    if (s.frames.size() == 1 && hostCommandWaiting()) {
      // The line goes back untrimmed and to the front, so the host command reads it before the
      // lines already queued.
      pushInputFront(line);
      detail::finishWaitingHostCommand();
      return CommandStatus::Ran;
    }
    return CommandStatus::Busy;
  }
  // A line in braces that is no click with a readable point falls through and is looked up as a
  // command name.
  if (typed[0] == L'{' && s.frames.empty()) {
    // The mouse in the drawing view while the command line waits.
    const ScriptAnswer a = parseAnswer(typed);
    AcGePoint3d p;
    if ((a.kind == AnswerKind::RightClick || a.kind == AnswerKind::DoubleClick) &&
        parsePoint(a.words[0], AcGePoint3d(), p)) {
      writeTranscriptLine(L"Command: " + typed);
      detail::markInputEcho();
      mouseClick(
          a.kind == AnswerKind::RightClick ? MouseEvent::RightClick : MouseEvent::DoubleClick, p);
      return CommandStatus::Ran;
    }
  }
  writeTranscriptLine(L"Command: " + typed);
  detail::markInputEcho();
  // Until the outermost command or expression ends the command line shows what was typed.
  struct ShowsCommand {
    // Fixed at construction, so the destructor resets the command line exactly when the
    // constructor set it, whatever the depth is by then.
    bool outermost;
    explicit ShowsCommand(const std::wstring& typed, bool outer) : outermost(outer) {
      if (outermost) detail::showOnCommandLine(L"Command: " + typed);
    }
    ~ShowsCommand() {
      if (outermost) detail::showOnCommandLine(L"Command: ");
    }
    ShowsCommand(const ShowsCommand&) = delete;
    ShowsCommand& operator=(const ShowsCommand&) = delete;
  } shows(typed, s.frames.empty() && s.lispDepth == 0);
  // No command is running here: a line starting with a parenthesis lacks the apostrophe, so the
  // test above has already turned it away in that case.
  if (typed[0] == L'(') return runLisp(typed);

  // "_" asks for the global name; "." for the command itself (no redefinitions exist yet).
  bool global = false;
  // The marks may come in either order and be repeated: '_.LINE moves start from 1 to 3, sets
  // global and leaves the name LINE.
  std::size_t start = transparentForm ? 1 : 0;
  while (start < typed.size() && (typed[start] == L'_' || typed[start] == L'.')) {
    if (typed[start] == L'_') global = true;
    ++start;
  }
  std::wstring name = typed.substr(start);
  AcEdCommandStack* stack = acedRegCmds;
  AcEdCommand* cmd = name.empty() ? nullptr
                     : global     ? stack->lookupGlobalCmd(name.c_str())
                                  : stack->lookupLocalCmd(name.c_str());
  // Without an underscore the local name wins, and the global name is the second try.
  if (!cmd && !global && !name.empty()) cmd = stack->lookupGlobalCmd(name.c_str());
  if (!cmd) return reportUnknown(typed, name);
  if (!s.frames.empty() && !(cmd->commandFlags() & ACRX_CMD_TRANSPARENT)) {
    writeTranscriptLine(L"** That command may not be invoked transparently **");
    return CommandStatus::Busy;
  }

  // Copied because the command may remove itself from the stack, which destroys cmd, while the
  // name is still needed for the messages below.
  std::wstring globalName = cmd->globalName();
  CommandStatus status = CommandStatus::Ran;
  s.frames.push_back({globalName});
  // Compared with the current document at the end: if another one is current by then, commandEnds
  // gets null and this pointer is not followed.
  AcApDocument* doc = curDoc();
  if (s.frames.size() == 1) detail::commandStarts(doc);
  acedEditor->notify([&](AcEditorReactor* r) { r->commandWillStart(globalName.c_str()); });
  try {
    detail::callCommandFunction(cmd);
  } catch (...) {
    writeTranscriptLine(L"Command \"" + typed + L"\" stopped on an unexpected error.");
    status = CommandStatus::Failed;
  }
  // A host command the command sent and left waiting goes on with the user, inside it.
  if (status == CommandStatus::Failed)
    cancelWaitingCommand();
  else
    detail::finishWaitingHostCommand();
  // Copied before the pop, since both marks are read after the frame has gone. The pop itself
  // comes before the final message, so reactors no longer find this command among the active ones.
  detail::CommandFrame frame = s.frames.back();
  s.frames.pop_back();
  if (s.frames.empty()) {
    // Objects are opened for one operation and closed at once; one left open is a fault.
    for (const std::wstring& open : detail::commandEnds(doc == curDoc() ? doc : nullptr))
      writeTranscriptLine(L"** " + globalName + L": " + open + L" **");
  }
  if (status == CommandStatus::Failed)
    acedEditor->notify([&](AcEditorReactor* r) { r->commandFailed(globalName.c_str()); });
  else if (frame.cancelled)
    acedEditor->notify([&](AcEditorReactor* r) { r->commandCancelled(globalName.c_str()); });
  else
    acedEditor->notify([&](AcEditorReactor* r) { r->commandEnded(globalName.c_str()); });
  // InputEnded makes runQueuedCommands stop; a command cancelled while input was left stays at
  // Ran, and the queue goes on.
  if (status == CommandStatus::Ran && frame.inputEnded) status = CommandStatus::InputEnded;
  // A transparent command leaves the prompt it interrupted to be shown again.
  if (s.frames.empty()) endTranscriptLine();
  return status;
}

// Each line leaves the queue before it runs, so after a stop the lines behind the failed one are
// still waiting. failedLine is written only on a stop.
CommandStatus runQueuedCommands(std::wstring* failedLine) {
  std::wstring line;
  while (popInput(line)) {
    CommandStatus status = runCommandLine(line);
    if (status != CommandStatus::Ran && status != CommandStatus::Empty) {
      if (failedLine) *failedLine = line;
      return status;
    }
  }
  return CommandStatus::Ran;
}

}  // namespace kved
