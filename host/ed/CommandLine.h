#pragma once
// The scripted user: one queue of input lines (typed commands, and later the answers to
// prompts), and the command line that runs them.
#include <cstddef>
#include <functional>
#include <string>

#include "core/core.h"
#include "ed/EdExport.h"

namespace kved {

KVED_API void pushInput(const std::wstring& line);
// The oldest line; false when the queue is empty.
KVED_API bool popInput(std::wstring& line);
KVED_API std::size_t pendingInput();
KVED_API void clearInput();
// Puts a line back at the front of the queue (the rest of a line a prompt did not take).
KVED_API void pushInputFront(const std::wstring& line);

enum class CommandStatus {
  Ran,         // the command ran
  Empty,       // a blank line: nothing to do
  Unknown,     // no command of that name
  Busy,        // another command is running
  Failed,      // the command stopped with an error
  InputEnded,  // the script ran out of answers inside the command: it was cancelled
};

// Runs one line typed at the command prompt. "_NAME" asks for the global name, ".NAME" for
// the command itself, never a redefinition.
KVED_API CommandStatus runCommandLine(const std::wstring& line);
// Pops and runs lines until the queue is empty (Ran) or a line does not run; that line is
// given in *failedLine.
KVED_API CommandStatus runQueuedCommands(std::wstring* failedLine = nullptr);
// True while a command runs.
KVED_API bool commandActive();
// The global names of the running commands, outermost first (a transparent command runs inside
// another).
KVED_API std::wstring activeCommandNames();

// AutoLISP at the command line and at prompts: a line that begins with "(" goes to the
// evaluator the AutoLISP library registers. It may take further lines of the expression from
// the input queue (popInput). At the command line it also prints the value, as the command line
// shows it. It answers RTNORM, or an error code after telling the error in the transcript; when result is not null it gives the value as a list the caller frees with
// acutRelRb (null for nil). An empty function removes the evaluator.
using LispEvaluator = std::function<int(const std::wstring& expression, resbuf** result)>;
KVED_API void setLispEvaluator(LispEvaluator evaluator);
KVED_API bool hasLispEvaluator();
// RTERROR, with a message, when no evaluator is registered.
KVED_API int evaluateLisp(const std::wstring& expression, resbuf** result = nullptr);

// A command name that no registered command has is offered to this fallback (AutoLISP "C:NAME"
// functions, demand loading) before it is reported unknown. It gets the name without its "_"
// and "." prefixes and answers true when it handled it. It is called with no command running,
// so it may load a module and run the command through runCommandLine.
using UnknownCommandHandler = std::function<bool(const std::wstring& name)>;
KVED_API void setUnknownCommandHandler(UnknownCommandHandler handler);
// An AutoLISP evaluation the editor did not start (a C: function run as a command) begins or
// ends: CMDACTIVE has its bit 32 while one runs.
KVED_API void noteLispStarts();
KVED_API void noteLispEnds();

}  // namespace kved
