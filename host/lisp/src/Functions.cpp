/*
 * Lets loaded modules define functions for Lisp, and carries arguments and results across. A
 * definition is kept per document under its upper-case name, with the module and a function code.
 * callExternal pushes a Frame, runs the handler registered for that module and code or else sends
 * the module a message, then pops the Frame. In between, the module fetches its code and arguments
 * and sets its result, all on the top Frame, so these calls fail when no function is running. In
 * the other direction, modules can call Lisp functions and get or set symbols.
 */
#include <cstring>

#include "State.h"
#include "StartFiles.h"
#include "ed/AcApDocument.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"

namespace kvlisp::detail {

namespace {

class Listener : public AcRxDynamicLinker::Listener {
 public:
  // Some modules never undefine their functions: they go with the module.
  void moduleUnloaded(void* appId) override {
    // A handler is a raw pointer into the module's code, so an entry left behind would be called
    // after that code is gone. erase returns the next iterator, which is why the loops step on
    // only when they keep an entry.
    State& s = state();
    for (auto& [doc, ds] : s.docs)
      for (auto it = ds.functions.begin(); it != ds.functions.end();)
        it = it->second.app == appId ? ds.functions.erase(it) : std::next(it);
    for (auto it = s.handlers.begin(); it != s.handlers.end();)
      it = it->first.first == appId ? s.handlers.erase(it) : std::next(it);
  }
  void documentOpened(void* doc) override { runStartFiles(doc); }
  // Dropping the state means that a later document at the same address starts empty.
  void documentClosed(void* doc) override { state().docs.erase(doc); }
};

// The module that owns what a call defines: the one being told a message, else the one whose
// code made the call.
void* owningModule(const void* caller) {
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  if (void* app = linker->currentApplication()) return app;
  return linker->applicationAt(caller);
}

// The innermost call, as a function may call back into Lisp and so start another external function
// before it ends.
Frame* currentFrame() {
  State& s = state();
  return s.frames.empty() ? nullptr : s.frames.back();
}

// A later call replaces an earlier result; the value is handed over only when the function
// returns.
int setResult(Value v) {
  Frame* f = currentFrame();
  if (!f) return RTERROR;
  f->result = std::move(v);
  return RTNORM;
}

}  // namespace

State& state() {
  // Never deleted, so the state stays usable while other statics are destroyed at exit.
  static State* s = new State();
  return *s;
}

void ensureListening() {
  static Listener* listener = nullptr;
  if (listener) return;
  listener = new Listener();
  acrxDynamicLinker->addListener(listener);
}

// The first match wins: an explicit override, the document of the message being handled, the
// current document, then the first open one. Null comes back when there is none.
void* currentDocument() {
  State& s = state();
  if (!s.docOverride.empty()) return s.docOverride.back();
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  if (void* doc = linker->messageDocument()) return doc;
  if (AcApDocument* doc = curDoc()) return doc;
  std::vector<void*> docs = linker->openDocuments();
  return docs.empty() ? nullptr : docs.front();
}

// Creates the state on first use. Listening starts first, so that the document's closing is heard
// and the entry removed.
DocState& currentDocState() {
  ensureListening();
  return state().docs[currentDocument()];
}

// A name counts as defined through a module's function or through a symbol holding a function
// value; a symbol with other data does not count.
bool functionDefined(const std::wstring& name) {
  DocState& ds = currentDocState();
  if (ds.functions.count(name)) return true;
  auto it = ds.symbols.find(internUpper(name));
  return it != ds.symbols.end() && it->second.kind == Value::Kind::Func;
}

// Returns false when the module reports an error, the handler throws, or acdbFail was called
// during the run. result is overwritten in each case.
bool callExternal(const External& f, const std::vector<Value>& args, Value& result) {
  State& s = state();
  Frame frame;
  frame.code = f.code;
  resbuf** tail = &frame.args;
  // One value may become several linked buffers, as a list does, so tail walks to the end of each
  // before the next is attached.
  for (const Value& a : args) {
    *tail = toResbuf(a);
    while (*tail) tail = &(*tail)->rbnext;
  }
  // The stack holds a pointer to a local, so the pop below must be reached before this function
  // returns.
  s.frames.push_back(&frame);
  bool failed = false;
  auto h = s.handlers.find({f.app, f.code});
  if (h != s.handlers.end()) {
    int rc = RTERROR;
    try {
      // Nothing may be thrown past this point, or the pop and the release of the arguments would
      // be skipped.
      rc = h->second();
    } catch (...) {
      rc = RTERROR;
    }
    failed = rc == RSERR || rc < 0;
  } else {
    int rc = acrxDynamicLinker->sendMessageTo(f.app, AcRx::kInvkSubrMsg, f.app);
    // Dispatchers that pass their own answer on give RSERR (the error code) or an RT error.
    failed = rc == AcRx::kRetError || rc < 0;
  }
  s.frames.pop_back();
  acutRelRb(frame.args);
  result = std::move(frame.result);
  return !failed && !frame.failed;
}

}  // namespace kvlisp::detail

using namespace kvlisp;
using namespace kvlisp::detail;

int acedDefun(const ACHAR* name, int funcNumber) {
  // The return address has to be taken here, in the function the module calls; taken in a helper,
  // it would point into this code instead.
  void* app = owningModule(__builtin_return_address(0));
  if (!name || !*name || funcNumber < 0 || !app) return RTERROR;
  std::wstring key = kvwin::toUpper(name);
  DocState& ds = currentDocState();
  ds.functions[key] = External{name, funcNumber, app};
  // The newest definition wins: a Lisp function of the same name is dropped, while a variable
  // holding other data stays.
  auto sym = ds.symbols.find(internUpper(key));
  if (sym != ds.symbols.end() && sym->second.kind == Value::Kind::Func) ds.symbols.erase(sym);
  return RTNORM;
}

int acedUndef(const ACHAR* name, int funcNumber) {
  if (!name) return RTERROR;
  DocState& ds = currentDocState();
  auto it = ds.functions.find(kvwin::toUpper(name));
  // The code must match too. If FOO was defined with code 1 and then again with 2, undefining it
  // with 1 gives RTERROR and keeps the newer one.
  if (it == ds.functions.end() || it->second.code != funcNumber) return RTERROR;
  ds.functions.erase(it);
  return RTNORM;
}

// A null handler removes the entry, after which callExternal goes back to sending the module a
// message.
int acedRegFunc(int (*handler)(), int funcNumber) {
  void* app = owningModule(__builtin_return_address(0));
  if (!app) return RTERROR;
  ensureListening();
  if (handler)
    state().handlers[{app, funcNumber}] = handler;
  else
    state().handlers.erase({app, funcNumber});
  return RTNORM;
}

int acedSetFunHelp(const ACHAR* functionName, const ACHAR*, const ACHAR*, int) {
  return functionName && *functionName ? RTNORM : RTERROR;
}

int acedGetFunCode() {
  Frame* f = currentFrame();
  return f ? f->code : RTERROR;
}

// The caller gets a copy of its own to release, as callExternal frees the original. Null means
// either no running call or a call without arguments.
resbuf* acedGetArgs() {
  Frame* f = currentFrame();
  if (f != nullptr) f->argsFetched = true;
  return f ? acutRbDup(f->args) : nullptr;
}

// Runs a function by its code with no arguments and discards its result. argsFetched tells whether
// the function asked for arguments all the same.
int kvlisp::invokeFunctionCode(const ACHAR* app, int code, bool* argsFetched) {
  State& s = state();
  Frame frame;
  frame.code = code;
  s.frames.push_back(&frame);
  const int rc = acrxDynamicLinker->sendMessage(app, AcRx::kInvkSubrMsg, nullptr);
  s.frames.pop_back();
  acutRelRb(frame.args);
  if (argsFetched != nullptr) *argsFetched = frame.argsFetched;
  return rc == AcRx::kRetError || frame.failed ? RTERROR : RTNORM;
}

// Only the low 16 bits survive the cast: 40000 becomes -25536.
int acedRetInt(int value) { return setResult(Value::integer(static_cast<short>(value))); }
int acedRetReal(ads_real value) { return setResult(Value::real(value)); }

int acedRetPoint(const ads_point point) {
  if (!point) return RTERROR;
  return setResult(
      Value::list({Value::real(point[0]), Value::real(point[1]), Value::real(point[2])}));
}

int acedRetStr(const ACHAR* text) { return setResult(Value::str(text ? text : L"")); }

int acedRetName(const ads_name name, int type) {
  if (!name || (type != RTENAME && type != RTPICKS)) return RTERROR;
  if (type == RTPICKS) return setResult(picksValue(name));
  Value v;
  v.kind = Value::Kind::Ename;
  v.name[0] = name[0];
  v.name[1] = name[1];
  return setResult(v);
}

int acedRetList(const resbuf* list) {
  std::vector<Value> items;
  if (!currentFrame() || !fromResbufs(list, items)) return RTERROR;
  // A chain that is already one bracketed list is returned as it is; wrapping it again would give
  // a list inside a list. A single bare 1 still becomes a list of one.
  if (list && list->restype == RTLB && items.size() == 1) return setResult(std::move(items[0]));
  return setResult(Value::list(std::move(items)));
}

int acedRetVal(const resbuf* value) {
  std::vector<Value> items;
  if (!value || !currentFrame() || !fromResbufs(value, items) || items.empty()) return RTERROR;
  // Items after the first are ignored.
  return setResult(std::move(items[0]));
}

int acedRetT() { return setResult(Value::t()); }
int acedRetNil() { return setResult(Value::nil()); }
int acedRetVoid() { return setResult(Value::voidValue()); }

int acedInvoke(const resbuf* args, resbuf** result) {
  // Cleared before any check, so that the caller finds null after a failure. It also stays null,
  // with RTNORM, when the function returns void.
  if (result) *result = nullptr;
  if (!args || args->restype != RTSTR || !args->resval.rstring || !*args->resval.rstring)
    return RTERROR;
  std::vector<Value> values;
  if (!fromResbufs(args->rbnext, values, false)) return RTERROR;
  std::wstring name = kvwin::toUpper(args->resval.rstring);
  Value v;
  // The caller hears of a failure by RTERROR: a user's *error* is not called for it.
  ++state().catchDepth;
  try {
    v = callFunction(name, values);
  } catch (const LispError&) {
    --state().catchDepth;
    return RTERROR;
  }
  --state().catchDepth;
  if (result && v.kind != Value::Kind::Void) *result = toResbuf(v);
  return RTNORM;
}

int acedPutSym(const ACHAR* name, resbuf* value) {
  if (!name || !*name) return RTERROR;
  std::vector<Value> items;
  if (!fromResbufs(value, items, false)) return RTERROR;
  Value v = items.empty() ? Value::nil() : std::move(items[0]);
  std::wstring key = kvwin::toUpper(name);
  // The constants cannot be assigned, whatever case the name is written in.
  if (key == L"NIL" || key == L"T") return RTERROR;
  DocState& ds = currentDocState();
  // nil is stored by removing the symbol, which fits acedGetSym: it answers RTNIL for a name it
  // does not find.
  if (v.isNil())
    ds.symbols.erase(internUpper(key));
  else
    ds.symbols[internUpper(key)] = std::move(v);
  return RTNORM;
}

int acedGetSym(const ACHAR* name, resbuf** value) {
  if (!value) return RTERROR;
  *value = nullptr;
  if (!name || !*name) return RTERROR;
  DocState& ds = currentDocState();
  auto it = ds.symbols.find(intern(name));
  *value = it == ds.symbols.end() ? acutNewRb(RTNIL) : toResbuf(it->second);
  return RTNORM;
}

// Leading line breaks are dropped, so "\nBad" is reported as "Application ERROR: Bad". During a
// call this also makes callExternal return false, even if the handler returns RTNORM; outside one,
// only the transcript line is written.
int acdbFail(const ACHAR* text) {
  std::wstring t = text ? text : L"";
  while (!t.empty() && (t.front() == L'\n' || t.front() == L'\r')) t.erase(t.begin());
  kved::writeTranscriptLine(L"Application ERROR: " + t);
  // The evaluator takes the report as the call's failure.
  if (Frame* f = currentFrame()) f->failed = true;
  return RTNORM;
}

// Makes a deep copy in the same order, which the caller must release; a null list gives null.
resbuf* acutRbDup(const resbuf* list) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    resbuf* copy = acutNewRb(rb->restype);
    // Copies the whole union, which is enough for numbers, points and names. Strings and binary
    // data need their own memory below, or releasing both lists would free the same block twice.
    copy->resval = rb->resval;
    switch (kvcore::rbValueKind(rb->restype)) {
      case kvcore::RbValueKind::String:
        copy->resval.rstring =
            rb->resval.rstring ? kvcore::rbDupString(rb->resval.rstring) : nullptr;
        break;
      case kvcore::RbValueKind::Binary: {
        short n = rb->resval.rbinary.clen;
        // Clears the pointer just copied, so an empty chunk does not share the source's buffer.
        copy->resval.rbinary.buf = nullptr;
        if (rb->resval.rbinary.buf && n > 0) {
          copy->resval.rbinary.buf = static_cast<char*>(std::malloc(n));
          if (copy->resval.rbinary.buf)
            std::memcpy(copy->resval.rbinary.buf, rb->resval.rbinary.buf, n);
        }
        break;
      }
      default:
        break;
    }
    *tail = copy;
    tail = &copy->rbnext;
  }
  return head;
}
