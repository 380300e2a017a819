#pragma once
// The AutoLISP evaluator of scripts, menus and start files. Expressions run in the current
// document; an error ends the expression it happens in, is reported on the transcript with
// that expression ("; error: ..."), and the expressions after it still run.
#include <cstddef>
#include <functional>
#include <string>

#include "core/core.h"
#include "lisp/LispExport.h"

namespace kvlisp {

// Evaluates every expression of the text. False when one failed; *lastValue gets the printed
// form of the last value ("" for no value).
KVLISP_API bool evaluate(const std::wstring& text, std::wstring* lastValue = nullptr);
// A line typed at the command line: evaluated, with further lines taken from the input queue
// while parentheses are open, and its value echoed as the command line shows it.
KVLISP_API bool evaluateLine(const std::wstring& line);

// A file found as (findfile) finds it, ".lsp" added when the name has no suffix. False when
// there is no such file or an expression in it failed.
KVLISP_API bool loadFile(const std::wstring& name);
// The file found for a name: the name as a path, then the support folders (the platform's
// own "Support" folder when the registry knows its location, the root's "Support", the root).
// "" when none.
KVLISP_API std::wstring findFile(const std::wstring& name);

// Where (command ...) sends its arguments, one answer each; answers RTNORM, RTCAN or RTERROR.
// Without one (the default) they go to the host's commands through acedCmd.
using CommandHook = std::function<int(const resbuf* args)>;
KVLISP_API void setCommandHook(CommandHook hook);

// Runs the AutoLISP function "C:<name>" as a command when the current document has it; false
// when it has not. Its value is echoed.
KVLISP_API bool runLispCommand(const std::wstring& name);

// The most memory one string or one list may take: a call whose value passes it ends its
// expression with "insufficient memory".
// 64 MB unless the environment variable KV_LISP_MEMORY_MB says otherwise; 0 sets that back.
KVLISP_API void setMemoryLimit(std::size_t bytes);
KVLISP_API std::size_t memoryLimit();

// The document start files, loaded in every document opened (each from the support folders).
KVLISP_API const wchar_t* const* documentStartFiles();

}  // namespace kvlisp
