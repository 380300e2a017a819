/*
 * Evaluates AutoLISP text: readAll turns it into expressions, eval works out each one, and
 * callSymbol chooses between a user's function, a module's and a built-in. Variables live in the
 * current document's symbol table; a call binds its parameters there and puts the old values back,
 * so a called function sees its caller's locals. Failures travel as LispError, and what
 * vl-catch-all-apply doesn't stop is reported by evaluateAll or runLispCommand unless *error* has
 * handled it. install connects expression evaluation and unknown commands to the editor.
 */
#include "lisp/Evaluator.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "Builtins.h"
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
#include "ed/HostDialogs.h"

namespace kvlisp {

using detail::LispError;
using detail::state;

namespace detail {

[[noreturn]] void fail(const std::wstring& message) { throw LispError{message}; }

[[noreturn]] void badArgument(const wchar_t* predicate, const Value& v) {
  fail(std::wstring(L"bad argument type: ") + predicate + L" " + printed(v));
}

// Both bounds are inclusive, so arity(a, 1, 1) asks for exactly one argument.
void arity(const Args& args, std::size_t least, std::size_t most) {
  if (args.size() < least) fail(L"too few arguments");
  if (args.size() > most) fail(L"too many arguments");
}

const std::wstring& stringArg(const Value& v) {
  if (v.kind != Value::Kind::Str) badArgument(L"stringp", v);
  return v.s;
}

Adesk::Int32 intArg(const Value& v) {
  if (v.kind != Value::Kind::Int) badArgument(L"fixnump", v);
  return v.i;
}

double numberArg(const Value& v) {
  if (!v.isNumber()) badArgument(L"numberp", v);
  return v.number();
}

const Value& listArg(const Value& v) {
  if (!v.isNil() && !v.isList()) badArgument(L"listp", v);
  return v;
}

const Symbol* symbolArg(const Value& v) {
  if (v.kind != Value::Kind::Sym) badArgument(L"symbolp", v);
  return v.symbol;
}

// (1 2) gives 1, 2, 0 with dims 2. One number, four numbers, a non-number or a dotted tail gives
// false, and p may then be partly overwritten, so callers must not read it.
bool pointOf(const Value& v, double p[3], int* dims) {
  int n = 0;
  p[2] = 0.0;
  const Value* c = &v;
  for (; c->isList(); c = &c->cdr()) {
    if (n == 3 || !c->car().isNumber()) return false;
    p[n++] = c->car().number();
  }
  if (!c->isNil() || n < 2) return false;
  if (dims) *dims = n;
  return true;
}

int pointArg(const Value& v, double p[3]) {
  int dims = 0;
  if (!pointOf(v, p, &dims)) badArgument(L"pointp", v);
  return dims;
}

Value pointValue(const double p[3], int dims) {
  std::vector<Value> xyz;
  for (int k = 0; k < dims; ++k) xyz.push_back(Value::real(p[k]));
  return Value::list(std::move(xyz));
}

Value realResult(double d, const Value& argument) {
  if (std::isnan(d)) fail(L"function undefined for argument: " + printed(argument));
  if (std::isinf(d)) fail(L"floating-point overflow");
  return Value::real(d);
}

[[noreturn]] void cancelled() { fail(L"Function cancelled"); }

namespace {

std::unordered_map<const Symbol*, Builtin>& builtinMap() {
  // Built on first use, so registration doesn't depend on the order of static initialization, and
  // never deleted, so lookups still work while the program shuts down.
  static auto* table = new std::unordered_map<const Symbol*, Builtin>();
  return *table;
}

}  // namespace

void addBuiltin(const wchar_t* name, Builtin fn) { builtinMap()[intern(name)] = fn; }

const Builtin* findBuiltin(const Symbol* sym) {
  static bool filled = false;
  if (!filled) {
    // Set before the functions are added, so a lookup made during registration doesn't start it
    // over.
    filled = true;
    addControlBuiltins();
    addNumberBuiltins();
    addListBuiltins();
    addStringBuiltins();
    addFileBuiltins();
    addGeometryBuiltins();
    addEntityBuiltins();
    addPromptBuiltins();
    addSystemBuiltins();
  }
  auto it = builtinMap().find(sym);
  return it == builtinMap().end() ? nullptr : &it->second;
}

// Sees assigned variables alone. eval goes further and asks functionValue for names that aren't
// set.
Value symbolValue(const Symbol* sym) {
  DocState& ds = currentDocState();
  auto it = ds.symbols.find(sym);
  return it == ds.symbols.end() ? Value::nil() : it->second;
}

void setSymbol(const Symbol* sym, Value v) {
  DocState& ds = currentDocState();
  // Nil is stored as absence. After (setq car nil) the name has no entry, so eval and callSymbol
  // find the built-in CAR again.
  if (v.isNil())
    ds.symbols.erase(sym);
  else
    ds.symbols[sym] = std::move(v);
}

}  // namespace detail

using namespace detail;

namespace {

// Limit on list forms being evaluated inside one another, so that runaway recursion ends as a LISP
// error before the native stack runs out.
constexpr int kMaxDepth = 1000;

// Interned once, so the checks against these names are pointer comparisons.
const Symbol* const kQuote = internUpper(L"QUOTE");
const Symbol* const kErrorHandler = internUpper(L"*ERROR*");
const Symbol* const kPause = internUpper(L"PAUSE");
const Symbol* const kSlash = internUpper(L"/");
const Symbol* const kPi = internUpper(L"PI");

CommandHook& commandHook() {
  static CommandHook* hook = new CommandHook();
  return *hook;
}

Value evalBody(const Value* forms) {
  Value last;
  // The last form's value is the result; an empty body gives a default Value.
  for (; forms->isList(); forms = &forms->cdr()) last = eval(forms->car());
  return last;
}

// Dynamic binding: the previous values come back when the call ends, also on an error.
struct Bindings {
  detail::DocState& ds;
  std::vector<std::pair<const Symbol*, std::optional<Value>>> saved;
  explicit Bindings(detail::DocState& d) : ds(d) {}
  void bind(const Symbol* name, Value v) {
    auto it = ds.symbols.find(name);
    // nullopt records that the name was unset. The value is moved out of the table, which does no
    // harm because its entry is erased or overwritten next.
    saved.emplace_back(
        name, it == ds.symbols.end() ? std::nullopt : std::optional<Value>(std::move(it->second)));
    if (v.isNil())
      ds.symbols.erase(name);
    else
      ds.symbols[name] = std::move(v);
  }
  ~Bindings() {
    // Goes backwards because a name may be bound twice. With x at 5, a call with 1 to a function
    // with (x / x) saves 5 and then 1; undoing puts back 1 and then 5. Forwards, x would be left
    // at 1.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second)
        ds.symbols[it->first] = std::move(*it->second);
      else
        ds.symbols.erase(it->first);
    }
  }
};

// Calls the user's *error* with the message while the bindings of the failing calls still
// hold (a function's local *error* is found); its own errors are only reported.
bool callUserErrorHandler(const std::wstring& message) {
  State& s = state();
  // Errors inside *error* don't start it again, and errors under vl-catch-all-apply belong to that
  // call.
  if (s.inErrorHandler || s.catchDepth > 0) return false;
  Value handler = symbolValue(kErrorHandler);
  if (handler.kind != Value::Kind::Func) return false;
  s.inErrorHandler = true;
  try {
    callValue(handler, {Value::str(message)});
  } catch (const LispError& e) {
    kved::writeTranscriptLine(L"; error: " + e.message);
  }
  s.inErrorHandler = false;
  // Also true when the handler itself failed: that error has been written out, and the caller has
  // nothing left to report.
  return true;
}

Value applyLambda(const Value& fn, const Args& args) {
  const Value& def = *fn.body;  // (params body...)
  if (!def.isList()) fail(L"bad defun");
  const Value& params = def.car();
  // Counts the parameters before the slash. (a b / c) wants two arguments, and c is a local.
  std::size_t wanted = 0;
  bool local = false;
  for (const Value* p = &params; p->isList(); p = &p->cdr()) {
    const Value& param = p->car();
    if (param.kind != Value::Kind::Sym) fail(L"bad argument list in defun");
    if (param.symbol == kSlash)
      local = true;
    else if (!local)
      ++wanted;
  }
  // Checked before anything is bound, so a call with the wrong number of arguments changes no
  // variable.
  arity(args, wanted, wanted);
  detail::DocState& ds = detail::currentDocState();
  Bindings b(ds);
  std::size_t k = 0;
  for (const Value* p = &params; p->isList(); p = &p->cdr()) {
    const Symbol* name = p->car().symbol;
    if (name == kSlash) continue;
    // k isn't advanced for the slash, so in (a b / c) called with 1 and 2, c comes at k = 2, which
    // is past the arguments, and starts as nil.
    b.bind(name, k < wanted ? args[k] : Value::nil());
    ++k;
  }
  try {
    return evalBody(&def.cdr());
  } catch (LispError& e) {
    // Runs while b still holds this call's bindings. The innermost call tries first; if it finds
    // no handler, each outer call tries with its own bindings. The exception is caught by
    // reference, so the flag travels on with it and *error* runs once.
    if (!e.handled) e.handled = callUserErrorHandler(e.message);
    throw;
  }
}

struct Depth {
  Depth() {
    if (++state().depth > kMaxDepth) {
      // The destructor doesn't run for an object whose constructor throws, so the count is taken
      // back here.
      --state().depth;
      fail(L"stack overflow");
    }
  }
  ~Depth() { --state().depth; }
};

Value makeLambda(const Value& paramsAndBody) {
  if (!paramsAndBody.isList()) fail(L"too few arguments");
  if (!paramsAndBody.car().isNil() && !paramsAndBody.car().isList())
    badArgument(L"listp", paramsAndBody.car());
  Value fn;
  fn.kind = Value::Kind::Func;
  // Copies of the function value share this one body, so passing functions around doesn't copy
  // code.
  fn.body = std::make_shared<const Value>(paramsAndBody);
  return fn;
}

// Forms whose arguments are not evaluated first. x is the whole form.
using Special = Value (*)(const Value& x);

// Leaves out the head: (if a b) has length 3 and gives 2.
std::size_t formArgs(const Value& x) { return listLength(x) - 1; }
// Doesn't check k against the length; the forms below look at formArgs first.
const Value& arg(const Value& x, std::size_t k) {
  const Value* p = &x.cdr();
  while (k--) p = &p->cdr();
  return p->car();
}

const std::unordered_map<const Symbol*, Special>& specials() {
  static const auto* table = new std::unordered_map<const Symbol*, Special>{
      {kQuote,
       [](const Value& x) {
         std::size_t n = formArgs(x);
         if (n != 1) fail(n < 1 ? L"too few arguments" : L"too many arguments");
         return arg(x, 0);
       }},
      {internUpper(L"FUNCTION"),
       [](const Value& x) {
         if (formArgs(x) != 1) fail(formArgs(x) < 1 ? L"too few arguments" : L"too many arguments");
         const Value& f = arg(x, 0);
         // A symbol stays a name and is looked up at each call, so a later redefinition takes
         // effect. A lambda form becomes a function value now.
         return f.kind == Value::Kind::Sym ? f : eval(f);
       }},
      {internUpper(L"SETQ"),
       [](const Value& x) {
         std::size_t n = formArgs(x);
         // An odd count fails before the first assignment, so (setq a 1 b) leaves a as it was.
         if (n < 2 || n % 2) fail(L"too few arguments");
         Value last;
         for (const Value* p = &x.cdr(); p->isList(); p = &p->cdr().cdr()) {
           const Symbol* name = symbolArg(p->car());
           last = eval(p->cdr().car());
           // Stored before the next pair is evaluated, so (setq a 1 b a) sets b to 1.
           setSymbol(name, last);
         }
         return last;
       }},
      {internUpper(L"PROGN"), [](const Value& x) { return evalBody(&x.cdr()); }},
      {internUpper(L"IF"),
       [](const Value& x) {
         std::size_t n = formArgs(x);
         if (n < 2) fail(L"too few arguments");
         if (n > 3) fail(L"too many arguments");
         if (!eval(arg(x, 0)).isNil()) return eval(arg(x, 1));
         return n == 3 ? eval(arg(x, 2)) : Value::nil();
       }},
      {internUpper(L"DEFUN"),
       [](const Value& x) {
         if (formArgs(x) < 2) fail(L"too few arguments");
         const Symbol* name = symbolArg(arg(x, 0));
         // What follows the name is (params body...), the layout applyLambda expects.
         Value fn = makeLambda(x.cdr().cdr());
         detail::DocState& ds = detail::currentDocState();
         ds.functions.erase(name->name);  // the newest definition wins
         ds.symbols[name] = fn;
         return Value::sym(name);
       }},
      {internUpper(L"LAMBDA"), [](const Value& x) { return makeLambda(x.cdr()); }},
      {internUpper(L"AND"),
       [](const Value& x) {
         // Stops at the first nil, so later arguments aren't evaluated. The result is T, not the
         // last value, and with no arguments it is T as well.
         for (const Value* p = &x.cdr(); p->isList(); p = &p->cdr())
           if (eval(p->car()).isNil()) return Value::nil();
         return Value::t();
       }},
      {internUpper(L"OR"),
       [](const Value& x) {
         // Stops at the first value that isn't nil, and gives T in its place.
         for (const Value* p = &x.cdr(); p->isList(); p = &p->cdr())
           if (!eval(p->car()).isNil()) return Value::t();
         return Value::nil();
       }},
      {internUpper(L"COND"),
       [](const Value& x) {
         for (const Value* p = &x.cdr(); p->isList(); p = &p->cdr()) {
           const Value& clause = p->car();
           if (!clause.isList()) badArgument(L"listp", clause);
           Value test = eval(clause.car());
           if (test.isNil()) continue;
           // A clause with a test and no body gives the test's own value, evaluated once.
           return clause.cdr().isNil() ? test : evalBody(&clause.cdr());
         }
         return Value::nil();
       }},
      {internUpper(L"WHILE"),
       [](const Value& x) {
         if (formArgs(x) < 1) fail(L"too few arguments");
         Value last;
         while (!eval(x.cdr().car()).isNil()) last = evalBody(&x.cdr().cdr());
         return last;
       }},
      {internUpper(L"REPEAT"),
       [](const Value& x) {
         if (formArgs(x) < 1) fail(L"too few arguments");
         Value count = eval(x.cdr().car());
         // The count is evaluated once, before the first round, and must be an integer. Zero or
         // less runs the body no times.
         Adesk::Int32 n = intArg(count);
         Value last;
         for (Adesk::Int32 k = 0; k < n; ++k) last = evalBody(&x.cdr().cdr());
         return last;
       }},
      {internUpper(L"FOREACH"),
       [](const Value& x) {
         if (formArgs(x) < 2) fail(L"too few arguments");
         const Symbol* name = symbolArg(arg(x, 0));
         // A copy, so the body may assign a new list to the variable it came from without
         // disturbing the walk.
         Value list = listArg(eval(arg(x, 1)));
         detail::DocState& ds = detail::currentDocState();
         Bindings b(ds);
         // Saves the outer value of the loop variable, which comes back when b goes out of scope,
         // also on an error. setSymbol below then overwrites the variable without saving again.
         b.bind(name, Value::nil());
         Value last;
         for (const Value* p = &list; p->isList(); p = &p->cdr()) {
           setSymbol(name, p->car());
           last = evalBody(&x.cdr().cdr().cdr());
         }
         return last;
       }},
  };
  return *table;
}

// The value an unset symbol names: a built-in or a module's function, else nil.
Value functionValue(const Symbol* sym) {
  DocState& ds = currentDocState();
  if (ds.functions.count(sym->name) || findBuiltin(sym)) {
    Value v;
    v.kind = Value::Kind::Subr;
    // Only the name is kept; callSymbol finds the function when it is called.
    v.s = sym->name;
    return v;
  }
  // PAUSE, unless set otherwise, is what a command takes as "the user answers this one".
  if (sym == kPause) return Value::str(L"\\");
  if (sym == kPi) return Value::real(3.14159265358979323846);
  return Value::nil();
}

Value callSymbol(const Symbol* sym, const Args& args) {
  DocState& ds = currentDocState();
  auto bound = ds.symbols.find(sym);
  // A variable that holds anything but a function is passed over here, so a variable named list
  // doesn't hide the function LIST.
  if (bound != ds.symbols.end()) {
    if (bound->second.kind == Value::Kind::Func) {
      Value fn = bound->second;  // the call may redefine it
      return applyLambda(fn, args);
    }
    // Follows an alias: after (setq first car), FIRST holds CAR and the call goes there. Without
    // the name test, (setq car car) would make CAR call itself without end.
    if (bound->second.kind == Value::Kind::Subr && bound->second.s != sym->name)
      return callFunction(bound->second.s, args);
  }
  auto ext = ds.functions.find(sym->name);
  if (ext != ds.functions.end()) {
    // Copied because the called function may change the table that ext points into.
    External f = ext->second;
    Value result;
    if (!callExternal(f, args, result)) fail(L"ADS request error");
    return result;
  }
  if (const Builtin* b = findBuiltin(sym)) {
    // A string or a list grown past the limit ends the expression, as the platform's memory
    // running out does, before a loop that doubles it takes the machine's.
    Value result = (*b)(args);
    // The result already exists when it is measured, so the limit bounds what is kept, not the
    // peak. At 64 MB and 4 bytes a character, 16777216 characters are exactly 67108864 bytes and
    // pass; the next doubling fails.
    const std::size_t limit = memoryLimit();
    if ((result.kind == Value::Kind::Str && result.s.size() * sizeof(wchar_t) > limit) ||
        listBytes(result) > limit)
      fail(L"insufficient memory");
    return result;
  }
  fail(L"no function definition: " + sym->name);
}

}  // namespace

namespace detail {

Value eval(const Value& x) {
  switch (x.kind) {
    case Value::Kind::Sym: {
      DocState& ds = currentDocState();
      // A value set by the program comes before the built-in meaning of a name, so PI and PAUSE
      // can be reassigned.
      auto it = ds.symbols.find(x.symbol);
      if (it != ds.symbols.end()) return it->second;
      return functionValue(x.symbol);
    }
    case Value::Kind::List:
      break;
    default:
      return x;
  }
  // Placed after the switch so that symbols and constants, which don't recurse, aren't counted.
  Depth depth;
  const Value& head = x.car();
  if (head.kind == Value::Kind::Sym) {
    // Comes before the arguments are evaluated and before the user's functions are searched, so a
    // defun named IF doesn't replace the special form.
    auto special = specials().find(head.symbol);
    if (special != specials().end()) return special->second(x);
  }
  Args args;
  const Value* p = &x.cdr();
  // Arguments are evaluated from left to right, and before a head that is itself a list.
  for (; p->isList(); p = &p->cdr()) args.push_back(eval(p->car()));
  if (!p->isNil()) fail(L"bad function: " + printed(x));
  if (head.kind == Value::Kind::Sym) return callSymbol(head.symbol, args);
  if (head.isList()) {
    // Covers ((lambda (x) ...) 1): evaluating the head makes the function that is then called.
    Value fn = eval(head);
    if (fn.isFunction()) return callValue(fn, args);
  }
  fail(L"bad function: " + printed(head));
}

Value callValue(const Value& fn, const Args& args) {
  switch (fn.kind) {
    case Value::Kind::Func:
      return applyLambda(fn, args);
    case Value::Kind::Subr:
      // Goes through callSymbol again, so a name redefined since the value was taken calls the new
      // definition.
      return callSymbol(internUpper(fn.s), args);
    case Value::Kind::Sym:
      return callSymbol(fn.symbol, args);
    case Value::Kind::List:
      // '(lambda (x) ...) quoted as data
      if (fn.car().kind == Value::Kind::Sym && fn.car().symName() == L"LAMBDA")
        return applyLambda(makeLambda(fn.cdr()), args);
      break;
    default:
      break;
  }
  fail(L"bad function: " + printed(fn));
}

}  // namespace detail

namespace {

// Reads and evaluates; each failing expression is reported with its text.
bool evaluateAll(const std::wstring& text, Value* last) {
  std::vector<Value> exprs;
  std::vector<std::wstring> sources;
  std::wstring readError;
  bool readOk = readAll(text, exprs, sources, readError);
  bool ok = readOk;
  // Text without expressions, such as a comment alone, keeps this value, and evaluateForEditor
  // then prints nothing.
  Value value = Value::voidValue();
  for (std::size_t k = 0; k < exprs.size(); ++k) {
    // The try is inside the loop, so a failing expression doesn't stop the ones after it, but the
    // whole text still counts as failed.
    try {
      value = eval(exprs[k]);
    } catch (const LispError& e) {
      // An error raised outside any user function hasn't met *error* yet, so it is offered here,
      // with just the outermost bindings in force.
      if (!e.handled && !callUserErrorHandler(e.message)) {
        std::wstring src =
            sources[k].size() > 200 ? sources[k].substr(0, 200) + L"..." : sources[k];
        kved::writeTranscriptLine(L"; error: " + e.message);
        kved::writeTranscriptLine(L";   in " + src);
      }
      ok = false;
      value = Value::nil();
    }
  }
  // Reported last, because the expressions read before the fault have already been run.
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
      // Skips the character after a backslash, so an escaped quote doesn't end the string.
      if (c == L'\\')
        ++k;
      else if (c == L'"')
        inString = false;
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
  // Negative when there are too many closing ones; evaluateForEditor then asks for no more input,
  // and the reader deals with the text.
  return depth;
}

int evaluateForEditor(const std::wstring& expression, resbuf** result) {
  if (result) *result = nullptr;
  std::wstring text = expression;
  // While parentheses are open, further lines are taken from the pending input: "(+ 1" followed by
  // "2)" is evaluated as one expression. They are joined by a line break so that a comment ends
  // with its own line.
  std::wstring more;
  while (openParens(text) > 0 && kved::popInput(more)) text += L"\n" + more;
  Value last;
  if (!evaluateAll(text, &last)) return RTERROR;
  if (result) {
    // Nil and void leave the result null, so a caller can't tell them apart from the chain alone.
    if (!last.isNil() && last.kind != Value::Kind::Void) *result = toResbuf(last);
  } else if (last.kind != Value::Kind::Void) {
    kved::writeTranscriptLine(printed(last));
  }
  return RTNORM;
}

bool unknownCommand(const std::wstring& name) {
  if (runLispCommand(name)) return true;
  // Reached when no C: function has the name. A false result here tells the editor that nobody
  // knows the command.
  if (!demandLoadCommand(name)) return false;
  // The module just loaded may have registered the command on the stack or defined it as a C:
  // function. The command line is run only for a name the stack knows.
  AcEdCommandStack* stack = acedRegCmds;
  if (!stack->lookupGlobalCmd(name.c_str()) && !stack->lookupLocalCmd(name.c_str()))
    return runLispCommand(name);
  kved::runCommandLine(name);
  return true;
}

}  // namespace

namespace detail {

Value callFunction(const std::wstring& name, const std::vector<Value>& args) {
  return callSymbol(internUpper(name), args);
}

CommandHook& commandHookRef() { return commandHook(); }

bool loadPath(const std::wstring& hostPath, Value* last) {
  std::optional<std::vector<std::wstring>> lines = kvwin::readTextFile(kvwin::toUtf8(hostPath));
  // False stands for a file that can't be read as well as for an expression that failed.
  if (!lines) return false;
  std::wstring text;
  for (const std::wstring& l : *lines) text += l + L"\n";
  return evaluateAll(text, last);
}

void runStartFiles(void* doc) {
  State& s = state();
  // The override has to cover these files and nothing after them. evaluateAll catches their LISP
  // errors itself, so one failing file neither stops the next nor skips the pop.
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
  // The name is tried as given first, so for "tools" a file of just that name comes before
  // tools.lsp. A name with an extension gets no second try.
  std::wstring path = findFile(name);
  if (path.empty() && std::filesystem::path(kvwin::toUtf8(name)).extension().empty())
    path = findFile(name + L".lsp");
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
  // Passing ec keeps a path that can't be examined from throwing; it counts as no file.
  auto isFile = [&ec](const std::string& p) { return !p.empty() && fs::is_regular_file(p, ec); };
  std::string direct = kvwin::hostPath(name);
  if (isFile(direct)) return kvwin::fromUtf8(direct);
  std::wstring base = name;
  std::size_t slash = base.find_last_of(L"\\/");
  // A name with a slash or a drive colon says where the file is, so the library folders aren't
  // searched for it.
  bool bare = slash == std::wstring::npos && base.find(L':') == std::wstring::npos;
  if (!bare) return {};
  // Searched in this order, and the first file found wins: Support under the registered location,
  // Support under the install root, then the root itself.
  std::vector<std::wstring> folders;
  if (std::optional<std::wstring> acad = kvwin::Registry::getString(
          kvwin::Registry::Root::LocalMachine, kProductKey, L"AcadLocation"))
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

// The host's file dialogs search the library path as findfile does.
const bool kLibrarySearched = (kved::setLibraryFinder(&findFile), true);

void setCommandHook(CommandHook hook) { commandHook() = std::move(hook); }

bool runLispCommand(const std::wstring& name) {
  std::wstring key = L"C:" + kvwin::toUpper(name);
  // False means there is no such function. Once it exists the result is true even if it fails, so
  // the caller doesn't go on looking for the command.
  if (!detail::functionDefined(key)) return false;
  // Pairs the two notes on every way out. As it is declared before the try, the end is noted after
  // the value or the error has been written.
  struct Running {
    Running() { kved::noteLispStarts(); }
    ~Running() { kved::noteLispEnds(); }
  } running;
  try {
    Value v = detail::callFunction(key, {});
    if (v.kind != Value::Kind::Void) kved::writeTranscriptLine(printed(v));
  } catch (const LispError& e) {
    if (!e.handled && !callUserErrorHandler(e.message))
      kved::writeTranscriptLine(L"; error: " + e.message);
  }
  return true;
}

void install() {
  detail::ensureListening();
  kved::setLispEvaluator(evaluateForEditor);
  kved::setUnknownCommandHandler(unknownCommand);
}

namespace {
// Zero means not set, so setMemoryLimit(0) goes back to the environment's value.
std::size_t memoryLimitSet = 0;
}  // namespace

void setMemoryLimit(std::size_t bytes) { memoryLimitSet = bytes; }

std::size_t memoryLimit() {
  if (memoryLimitSet != 0) return memoryLimitSet;
  // Read once, so changing the variable later in the process has no effect.
  static const std::size_t fromEnvironment = [] {
    const char* mb = std::getenv("KV_LISP_MEMORY_MB");
    const long long n = mb != nullptr ? std::atoll(mb) : 0;
    // A missing, unreadable, zero or negative setting gives 64, and 64 << 20 is 67108864 bytes.
    return static_cast<std::size_t>(n > 0 ? n : 64) << 20;
  }();
  return fromEnvironment;
}

const wchar_t* const* documentStartFiles() {
  // Loaded in this order by runStartFiles, which stops at the closing null.
  static const wchar_t* const files[] = {L"acad2010doc.lsp", L"acaddoc.lsp", nullptr};
  return files;
}

}  // namespace kvlisp
