#pragma once
// What the built-in functions share: argument checks that fail as AutoLISP does, the
// evaluator's entry points, and the table they are registered in.
#include <string>
#include <vector>

#include "State.h"
#include "lisp/Evaluator.h"

namespace kvlisp::detail {

using Args = std::vector<Value>;
using Builtin = Value (*)(const Args&);

[[noreturn]] void fail(const std::wstring& message);
[[noreturn]] void badArgument(const wchar_t* predicate, const Value& v);
void arity(const Args& a, std::size_t least, std::size_t most);

const std::wstring& stringArg(const Value& v);
Adesk::Int32 intArg(const Value& v);
double numberArg(const Value& v);
// nil or a list.
const Value& listArg(const Value& v);
const Symbol* symbolArg(const Value& v);
// A list of two or three numbers; dims gets 2 or 3.
bool pointOf(const Value& v, double p[3], int* dims = nullptr);
int pointArg(const Value& v, double p[3]);
Value pointValue(const double p[3], int dims = 3);
// A real result; NaN and infinity are errors, never values.
Value realResult(double d, const Value& argument);

// equal: numbers within fuzz, lists item by item.
bool equalValues(const Value& a, const Value& b, double fuzz = 0.0);

Value eval(const Value& x);
// Calls a function value (a lambda, a built-in, a module's function) or a symbol naming
// one.
Value callValue(const Value& fn, const Args& args);

// The current document's variable (nil when unset), and setting it (nil unsets).
Value symbolValue(const Symbol* sym);
void setSymbol(const Symbol* sym, Value v);

// Where (command ...) sends its answers.
CommandHook& commandHookRef();

// Text to a file value open for writing (bad argument type for anything else).
void writeToFile(const Value& file, const std::wstring& text);

// Prompts answered with Esc end the expression.
[[noreturn]] void cancelled();

void addBuiltin(const wchar_t* name, Builtin fn);
const Builtin* findBuiltin(const Symbol* sym);

// Each area registers its functions.
void addControlBuiltins();
void addNumberBuiltins();
void addListBuiltins();
void addStringBuiltins();
void addFileBuiltins();
void addGeometryBuiltins();
void addEntityBuiltins();
void addPromptBuiltins();
void addSystemBuiltins();

}  // namespace kvlisp::detail
