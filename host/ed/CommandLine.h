#pragma once
// The scripted user: one queue of input lines (typed commands, and later the answers to
// prompts), and the command line that runs them.
#include <cstddef>
#include <string>

#include "ed/EdExport.h"

namespace kved {

KVED_API void pushInput(const std::wstring& line);
// The oldest line; false when the queue is empty.
KVED_API bool popInput(std::wstring& line);
KVED_API std::size_t pendingInput();
KVED_API void clearInput();

enum class CommandStatus {
  Ran,      // the command ran
  Empty,    // a blank line: nothing to do
  Unknown,  // no command of that name
  Busy,     // another command is running
  Failed,   // the command stopped with an error
};

// Runs one line typed at the command prompt. "_NAME" asks for the global name, ".NAME" for
// the command itself, never a redefinition.
KVED_API CommandStatus runCommandLine(const std::wstring& line);
// Pops and runs lines until the queue is empty (Ran) or a line does not run; that line is
// given in *failedLine.
KVED_API CommandStatus runQueuedCommands(std::wstring* failedLine = nullptr);
// True while a command runs.
KVED_API bool commandActive();

}  // namespace kved
