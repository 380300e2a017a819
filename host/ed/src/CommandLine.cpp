#include "ed/CommandLine.h"

#include <deque>

#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"

namespace {

struct State {
  std::deque<std::wstring> input;
  bool active = false;
};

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

}  // namespace

namespace kved {

void pushInput(const std::wstring& line) { state().input.push_back(line); }

bool popInput(std::wstring& line) {
  State& s = state();
  if (s.input.empty()) return false;
  line = std::move(s.input.front());
  s.input.pop_front();
  return true;
}

std::size_t pendingInput() { return state().input.size(); }

void clearInput() { state().input.clear(); }

bool commandActive() { return state().active; }

CommandStatus runCommandLine(const std::wstring& line) {
  State& s = state();
  std::wstring typed = trim(line);
  if (typed.empty()) return CommandStatus::Empty;
  if (s.active) return CommandStatus::Busy;
  writeTranscriptLine(L"Command: " + typed);

  // "_" asks for the global name; "." for the command itself (no redefinitions exist yet).
  bool global = false;
  std::size_t start = 0;
  while (start < typed.size() && (typed[start] == L'_' || typed[start] == L'.')) {
    if (typed[start] == L'_') global = true;
    ++start;
  }
  std::wstring name = typed.substr(start);
  AcEdCommandStack* stack = acedRegCmds;
  AcEdCommand* cmd = name.empty() ? nullptr
                     : global     ? stack->lookupGlobalCmd(name.c_str())
                                  : stack->lookupLocalCmd(name.c_str());
  if (!cmd && !global && !name.empty()) cmd = stack->lookupGlobalCmd(name.c_str());
  if (!cmd) {
    writeTranscriptLine(L"Unknown command \"" + typed + L"\".");
    endTranscriptLine();
    return CommandStatus::Unknown;
  }

  AcRxFunctionPtr function = cmd->functionAddr();
  CommandStatus status = CommandStatus::Ran;
  s.active = true;
  try {
    function();
  } catch (...) {
    writeTranscriptLine(L"Command \"" + typed + L"\" stopped on an unexpected error.");
    status = CommandStatus::Failed;
  }
  s.active = false;
  endTranscriptLine();
  return status;
}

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
