#include "lisp/Evaluator.h"

#include <filesystem>
#include <map>
#include <optional>

#include "State.h"
#include "StartFiles.h"
#include "Variables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/Registry.h"
#include "win/TextFiles.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/HostCommands.h"

namespace kvlisp {

using detail::LispError;
using detail::state;

namespace {

constexpr int kMaxDepth = 1000;

[[noreturn]] void fail(const std::wstring& message) { throw LispError{message}; }

[[noreturn]] void badArgument(const wchar_t* predicate, const Value& v) {
  fail(std::wstring(L"bad argument type: ") + predicate + L" " + printed(v));
}

void arity(const std::vector<Value>& args, std::size_t least, std::size_t most) {
  if (args.size() < least) fail(L"too few arguments");
  if (args.size() > most) fail(L"too many arguments");
}

const std::wstring& stringArg(const Value& v) {
  if (v.kind != Value::Kind::Str) badArgument(L"stringp", v);
  return v.s;
}

// A command takes a list of two or three numbers, integers too, as a point.
resbuf* commandArgument(const Value& v) {
  bool point = v.kind == Value::Kind::List && !v.dotted && v.items.size() >= 2 && v.items.size() <= 3;
  for (std::size_t k = 0; point && k < v.items.size(); ++k) point = v.items[k].isNumber();
  if (!point) return toResbuf(v);
  resbuf* rb = acutNewRb(v.items.size() == 2 ? RTPOINT : RT3DPOINT);
  for (std::size_t k = 0; k < v.items.size(); ++k) rb->resval.rpoint[k] = v.items[k].number();
  return rb;
}

CommandHook& commandHook() {
  static CommandHook* hook = new CommandHook();
  return *hook;
}

Value eval(const Value& x);

Value evalBody(const std::vector<Value>& forms, std::size_t from) {
  Value last;
  for (std::size_t k = from; k < forms.size(); ++k) last = eval(forms[k]);
  return last;
}

// Dynamic binding: the previous values come back when the call ends, also on an error.
struct Bindings {
  detail::DocState& ds;
  std::vector<std::pair<std::wstring, std::optional<Value>>> saved;
  explicit Bindings(detail::DocState& d) : ds(d) {}
  void bind(const std::wstring& name, Value v) {
    auto it = ds.symbols.find(name);
    saved.emplace_back(name, it == ds.symbols.end() ? std::nullopt : std::optional<Value>(it->second));
    ds.symbols[name] = std::move(v);
  }
  ~Bindings() {
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second) ds.symbols[it->first] = std::move(*it->second);
      else ds.symbols.erase(it->first);
    }
  }
};

Value applyDefun(const Value& fn, const std::vector<Value>& args) {
  const std::vector<Value>& def = fn.body->items;  // (params body...)
  std::vector<std::wstring> params, locals;
  if (def.empty() || (def[0].kind != Value::Kind::List && !def[0].isNil())) fail(L"bad defun");
  bool local = false;
  for (const Value& p : def[0].items) {
    if (p.kind != Value::Kind::Sym) fail(L"bad argument list in defun");
    if (p.s == L"/") local = true;
    else (local ? locals : params).push_back(p.s);
  }
  arity(args, params.size(), params.size());
  detail::DocState& ds = detail::currentDocState();
  Bindings b(ds);
  for (std::size_t k = 0; k < params.size(); ++k) b.bind(params[k], args[k]);
  for (const std::wstring& l : locals) b.bind(l, Value::nil());
  return evalBody(def, 1);
}

std::wstring princText(const std::vector<Value>& args) {
  return args.empty() ? std::wstring() : printed(args[0], false);
}

Value cdrOf(const Value& v) {
  if (v.isNil()) return v;
  if (v.kind != Value::Kind::List) badArgument(L"consp", v);
  if (v.dotted && v.items.size() == 2) return v.items[1];
  Value rest = Value::list(std::vector<Value>(v.items.begin() + 1, v.items.end()));
  if (!rest.isNil()) rest.dotted = v.dotted;
  return rest;
}

using Builtin = Value (*)(const std::vector<Value>&);

const std::map<std::wstring, Builtin>& builtins() {
  static const std::map<std::wstring, Builtin> table = {
      {L"LIST", [](const std::vector<Value>& a) { return Value::list(a); }},
      {L"CAR",
       [](const std::vector<Value>& a) {
         arity(a, 1, 1);
         if (a[0].isNil()) return Value::nil();
         if (a[0].kind != Value::Kind::List) badArgument(L"consp", a[0]);
         return a[0].items[0];
       }},
      {L"CDR",
       [](const std::vector<Value>& a) {
         arity(a, 1, 1);
         return cdrOf(a[0]);
       }},
      {L"NTH",
       [](const std::vector<Value>& a) {
         arity(a, 2, 2);
         if (a[0].kind != Value::Kind::Int) badArgument(L"fixnump", a[0]);
         if (!a[1].isNil() && a[1].kind != Value::Kind::List) badArgument(L"consp", a[1]);
         std::size_t n = a[1].items.size() - (a[1].dotted ? 1 : 0);
         if (a[0].i < 0 || static_cast<std::size_t>(a[0].i) >= n) return Value::nil();
         return a[1].items[a[0].i];
       }},
      {L"STRCAT",
       [](const std::vector<Value>& a) {
         std::wstring s;
         for (const Value& v : a) s += stringArg(v);
         return Value::str(s);
       }},
      {L"PRINC",
       [](const std::vector<Value>& a) {
         arity(a, 0, 1);
         kved::writeTranscript(princText(a));
         return a.empty() ? Value::voidValue() : a[0];
       }},
      {L"FINDFILE",
       [](const std::vector<Value>& a) {
         arity(a, 1, 1);
         std::wstring found = findFile(stringArg(a[0]));
         return found.empty() ? Value::nil() : Value::str(found);
       }},
      {L"LOAD",
       [](const std::vector<Value>& a) {
         arity(a, 1, 2);
         const std::wstring& name = stringArg(a[0]);
         std::wstring path = findFile(name);
         if (path.empty() && std::filesystem::path(kvwin::toUtf8(name)).extension().empty())
           path = findFile(name + L".lsp");
         if (path.empty()) {
           if (a.size() == 2) return a[1];
           fail(L"LOAD failed: " + printed(a[0]));
         }
         Value last;
         if (!detail::loadPath(path, &last)) fail(L"LOAD failed: " + printed(a[0]));
         return last;
       }},
      {L"ARXLOAD",
       [](const std::vector<Value>& a) {
         arity(a, 1, 2);
         if (acedArxLoad(stringArg(a[0]).c_str()) == RTNORM) return a[0];
         if (a.size() == 2) return a[1];
         fail(L"ARXLOAD failed");
       }},
      {L"ARXUNLOAD",
       [](const std::vector<Value>& a) {
         arity(a, 1, 2);
         if (acedArxUnload(stringArg(a[0]).c_str()) == RTNORM) return a[0];
         if (a.size() == 2) return a[1];
         fail(L"ARXUNLOAD failed");
       }},
      {L"ARX",
       [](const std::vector<Value>& a) {
         arity(a, 0, 0);
         std::vector<Value> names;
         resbuf* list = acedArxLoaded();
         for (resbuf* rb = list; rb; rb = rb->rbnext)
           if (rb->restype == RTSTR) names.push_back(Value::str(rb->resval.rstring));
         acutRelRb(list);
         return Value::list(std::move(names));
       }},
      {L"GETVAR",
       [](const std::vector<Value>& a) {
         arity(a, 1, 1);
         return detail::getVariable(stringArg(a[0]));
       }},
      {L"SETVAR",
       [](const std::vector<Value>& a) {
         arity(a, 2, 2);
         return detail::setVariable(stringArg(a[0]), a[1]);
       }},
      {L"COMMAND",
       [](const std::vector<Value>& a) {
         CommandHook& hook = commandHook();
         resbuf* head = nullptr;
         resbuf** tail = &head;
         for (const Value& v : a) {
           *tail = commandArgument(v);
           while (*tail) tail = &(*tail)->rbnext;
         }
         int rc = hook ? hook(head) : acedCmd(head);
         acutRelRb(head);
         if (rc == RTCAN) fail(L"Function cancelled");
         if (rc != RTNORM) fail(L"invalid AutoCAD command");
         return Value::nil();
       }},
  };
  return table;
}

Value evalSpecial(const std::wstring& op, const std::vector<Value>& x, bool& handled) {
  handled = true;
  if (op == L"QUOTE") {
    if (x.size() != 2) fail(x.size() < 2 ? L"too few arguments" : L"too many arguments");
    return x[1];
  }
  if (op == L"SETQ") {
    if (x.size() < 3 || x.size() % 2 == 0) fail(L"too few arguments");
    Value last;
    for (std::size_t k = 1; k < x.size(); k += 2) {
      if (x[k].kind != Value::Kind::Sym) badArgument(L"symbolp", x[k]);
      last = eval(x[k + 1]);
      detail::DocState& ds = detail::currentDocState();
      if (last.isNil()) ds.symbols.erase(x[k].s);
      else ds.symbols[x[k].s] = last;
    }
    return last;
  }
  if (op == L"PROGN") return evalBody(x, 1);
  if (op == L"IF") {
    if (x.size() < 3) fail(L"too few arguments");
    if (x.size() > 4) fail(L"too many arguments");
    if (!eval(x[1]).isNil()) return eval(x[2]);
    return x.size() == 4 ? eval(x[3]) : Value::nil();
  }
  if (op == L"DEFUN") {
    if (x.size() < 3) fail(L"too few arguments");
    if (x[1].kind != Value::Kind::Sym) badArgument(L"symbolp", x[1]);
    if (x[2].kind != Value::Kind::List && !x[2].isNil()) badArgument(L"listp", x[2]);
    Value fn;
    fn.kind = Value::Kind::Func;
    fn.body = std::make_shared<const Value>(Value::list(std::vector<Value>(x.begin() + 2, x.end())));
    detail::DocState& ds = detail::currentDocState();
    ds.functions.erase(x[1].s);  // the newest definition wins
    ds.symbols[x[1].s] = fn;
    return x[1];
  }
  handled = false;
  return Value::nil();
}

struct Depth {
  Depth() {
    if (++state().depth > kMaxDepth) {
      --state().depth;
      fail(L"stack overflow");
    }
  }
  ~Depth() { --state().depth; }
};

Value eval(const Value& x) {
  switch (x.kind) {
    case Value::Kind::Sym: {
      detail::DocState& ds = detail::currentDocState();
      auto it = ds.symbols.find(x.s);
      if (it != ds.symbols.end()) return it->second;
      // PAUSE, unless set otherwise, is what a command takes as "the user answers this one".
      return x.s == L"PAUSE" ? Value::str(L"\\") : Value::nil();
    }
    case Value::Kind::List: break;
    default: return x;
  }
  if (x.dotted) fail(L"bad function: " + printed(x));
  Depth depth;
  const Value& head = x.items[0];
  if (head.kind != Value::Kind::Sym) fail(L"bad function: " + printed(head));
  bool handled = false;
  Value v = evalSpecial(head.s, x.items, handled);
  if (handled) return v;
  std::vector<Value> args;
  for (std::size_t k = 1; k < x.items.size(); ++k) args.push_back(eval(x.items[k]));
  return detail::callFunction(head.s, args);
}

// Reads and evaluates; each failing expression is reported with its text.
bool evaluateAll(const std::wstring& text, Value* last) {
  std::vector<Value> exprs;
  std::vector<std::wstring> sources;
  std::wstring readError;
  bool readOk = readAll(text, exprs, sources, readError);
  bool ok = readOk;
  Value value = Value::voidValue();
  for (std::size_t k = 0; k < exprs.size(); ++k) {
    try {
      value = eval(exprs[k]);
    } catch (const LispError& e) {
      std::wstring src = sources[k].size() > 200 ? sources[k].substr(0, 200) + L"..." : sources[k];
      kved::writeTranscriptLine(L"; error: " + e.message);
      kved::writeTranscriptLine(L";   in " + src);
      ok = false;
      value = Value::nil();
    }
  }
  if (!readOk) kved::writeTranscriptLine(L"; error: " + readError);
  if (last) *last = value;
  return ok;
}

// Parentheses still open at the end of the text (outside strings and comments).
int openParens(const std::wstring& text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    wchar_t c = text[k];
    if (inString) {
      if (c == L'\\') ++k;
      else if (c == L'"') inString = false;
    } else if (c == L'"') {
      inString = true;
    } else if (c == L';') {
      while (k < text.size() && text[k] != L'\n') ++k;
    } else if (c == L'(') {
      ++depth;
    } else if (c == L')') {
      --depth;
    }
  }
  return depth;
}

int evaluateForEditor(const std::wstring& expression, resbuf** result) {
  if (result) *result = nullptr;
  std::wstring text = expression;
  std::wstring more;
  while (openParens(text) > 0 && kved::popInput(more)) text += L"\n" + more;
  Value last;
  if (!evaluateAll(text, &last)) return RTERROR;
  if (result) {
    if (!last.isNil() && last.kind != Value::Kind::Void) *result = toResbuf(last);
  } else if (last.kind != Value::Kind::Void) {
    kved::writeTranscriptLine(printed(last));
  }
  return RTNORM;
}

bool unknownCommand(const std::wstring& name) {
  if (runLispCommand(name)) return true;
  if (!demandLoadCommand(name)) return false;
  AcEdCommandStack* stack = acedRegCmds;
  if (!stack->lookupGlobalCmd(name.c_str()) && !stack->lookupLocalCmd(name.c_str())) return runLispCommand(name);
  kved::runCommandLine(name);
  return true;
}

}  // namespace

namespace detail {

Value callFunction(const std::wstring& name, const std::vector<Value>& args) {
  DocState& ds = currentDocState();
  auto sym = ds.symbols.find(name);
  if (sym != ds.symbols.end() && sym->second.kind == Value::Kind::Func) {
    Value fn = sym->second;  // the call may redefine it
    return applyDefun(fn, args);
  }
  auto ext = ds.functions.find(name);
  if (ext != ds.functions.end()) {
    External f = ext->second;
    Value result;
    if (!callExternal(f, args, result)) fail(L"ADS request error");
    return result;
  }
  auto b = builtins().find(name);
  if (b != builtins().end()) return b->second(args);
  fail(L"no function definition: " + name);
}

bool loadPath(const std::wstring& hostPath, Value* last) {
  std::optional<std::vector<std::wstring>> lines = kvwin::readTextFile(kvwin::toUtf8(hostPath));
  if (!lines) return false;
  std::wstring text;
  for (const std::wstring& l : *lines) text += l + L"\n";
  return evaluateAll(text, last);
}

void runStartFiles(void* doc) {
  State& s = state();
  s.docOverride.push_back(doc);
  for (const wchar_t* const* f = documentStartFiles(); *f; ++f) {
    std::wstring path = findFile(*f);
    if (!path.empty()) loadPath(path, nullptr);
  }
  s.docOverride.pop_back();
}

}  // namespace detail

bool evaluate(const std::wstring& text, std::wstring* lastValue) {
  Value last;
  bool ok = evaluateAll(text, &last);
  if (lastValue) *lastValue = printed(last);
  return ok;
}

bool evaluateLine(const std::wstring& line) { return evaluateForEditor(line, nullptr) == RTNORM; }

bool loadFile(const std::wstring& name) {
  std::wstring path = findFile(name);
  if (path.empty() && std::filesystem::path(kvwin::toUtf8(name)).extension().empty()) path = findFile(name + L".lsp");
  if (path.empty()) {
    kved::writeTranscriptLine(L"; error: LOAD failed: \"" + name + L"\"");
    return false;
  }
  return detail::loadPath(path, nullptr);
}

std::wstring findFile(const std::wstring& name) {
  if (name.empty()) return {};
  namespace fs = std::filesystem;
  std::error_code ec;
  auto isFile = [&ec](const std::string& p) { return !p.empty() && fs::is_regular_file(p, ec); };
  std::string direct = kvwin::hostPath(name);
  if (isFile(direct)) return kvwin::fromUtf8(direct);
  std::wstring base = name;
  std::size_t slash = base.find_last_of(L"\\/");
  bool bare = slash == std::wstring::npos && base.find(L':') == std::wstring::npos;
  if (!bare) return {};
  std::vector<std::wstring> folders;
  if (std::optional<std::wstring> acad = kvwin::Registry::getString(kvwin::Registry::Root::LocalMachine,
                                                                     kProductKey, L"AcadLocation"))
    folders.push_back(*acad + L"\\Support");
  std::wstring root = kvwin::fromUtf8(kvwin::installRoot());
  if (!root.empty()) {
    folders.push_back(root + L"\\Support");
    folders.push_back(root);
  }
  for (const std::wstring& folder : folders) {
    std::string p = kvwin::hostPath(folder + L"\\" + name);
    if (isFile(p)) return kvwin::fromUtf8(p);
  }
  return {};
}

void setCommandHook(CommandHook hook) { commandHook() = std::move(hook); }

bool runLispCommand(const std::wstring& name) {
  std::wstring key = L"C:" + kvwin::toUpper(name);
  if (!detail::functionDefined(key)) return false;
  struct Running {
    Running() { kved::noteLispStarts(); }
    ~Running() { kved::noteLispEnds(); }
  } running;
  try {
    Value v = detail::callFunction(key, {});
    if (v.kind != Value::Kind::Void) kved::writeTranscriptLine(printed(v));
  } catch (const LispError& e) {
    kved::writeTranscriptLine(L"; error: " + e.message);
  }
  return true;
}

void install() {
  detail::ensureListening();
  kved::setLispEvaluator(evaluateForEditor);
  kved::setUnknownCommandHandler(unknownCommand);
}

const wchar_t* const* documentStartFiles() {
  static const wchar_t* const files[] = {L"acad2010doc.lsp", L"acaddoc.lsp", nullptr};
  return files;
}

}  // namespace kvlisp
