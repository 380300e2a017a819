#pragma once
// The AutoLISP side's process-wide state: per document the functions modules defined and the
// variables, per module the handlers it registered, and the calls running now.
#include <functional>
#include <map>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "Value.h"

namespace kvlisp::detail {

struct External {
  std::wstring name;  // as defined
  int code = 0;
  void* app = nullptr;
};

struct DocState {
  std::map<std::wstring, External> functions;        // by upper-case name
  std::unordered_map<const Symbol*, Value> symbols;  // defuns are values too; nil is no entry
};

// One call of an external function.
struct Frame {
  int code = 0;
  resbuf* args = nullptr;  // the host's; handlers get copies
  Value result;
  bool failed = false;
  bool argsFetched = false;
};

struct State {
  std::map<void*, DocState> docs;
  std::map<std::pair<void*, int>, int (*)()> handlers;  // (module, code)
  std::vector<Frame*> frames;
  std::vector<void*> docOverride;  // a document made current for its start files
  int depth = 0;
  int catchDepth = 0;           // vl-catch-all-apply calls running: their errors are caught
  bool inErrorHandler = false;  // a user's *error* runs: its own errors go to the transcript
};

State& state();
// The document AutoLISP works in now: the one a module is being told of, else the current
// one, else the first the linker knows (null when none).
void* currentDocument();
DocState& currentDocState();

// An error inside the evaluator; it ends the expression being evaluated.
struct LispError {
  std::wstring message;
  bool handled = false;  // a user's *error* has had it
};

// Calls the function of that name (upper case): a defun, a module's function, a built-in.
// Throws LispError.
Value callFunction(const std::wstring& name, const std::vector<Value>& args);
// A module's function; false when it failed.
bool callExternal(const External& f, const std::vector<Value>& args, Value& result);
// True when a function of that name (upper case) is defined in the current document.
bool functionDefined(const std::wstring& name);

// Evaluates a file (host path); false when it cannot be read or an expression failed.
bool loadPath(const std::wstring& hostPath, Value* last);

// Makes sure the linker tells us of modules and documents.
void ensureListening();

}  // namespace kvlisp::detail
