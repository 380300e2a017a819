// Logic, evaluation and the handling of errors.
#include <cmath>

#include "Builtins.h"

namespace kvlisp::detail {

namespace {

// The test behind eq, and the last step of equal. Lists match when they share a cell, so two lists
// built separately from the same items differ here.
bool sameAtom(const Value& a, const Value& b) {
  if (a.kind != b.kind) {
    // 1 and 1.0 are the same number to eq and equal
    return a.isNumber() && b.isNumber() && a.number() == b.number();
  }
  switch (a.kind) {
    // These kinds carry no data, so equal kinds are enough.
    case Value::Kind::Nil:
    case Value::Kind::T:
    case Value::Kind::Void:
      return true;
    case Value::Kind::Int:
      return a.i == b.i;
    case Value::Kind::Real:
      return a.r == b.r;
    case Value::Kind::Str:
    case Value::Kind::Subr:
    case Value::Kind::Error:
      return a.s == b.s;
    case Value::Kind::Sym:
      return a.symbol == b.symbol;
    case Value::Kind::Ename:
    case Value::Kind::Picks:
      return a.name[0] == b.name[0] && a.name[1] == b.name[1];
    // Copies of one function value share their body. Two lambdas with the same text have separate
    // bodies and differ.
    case Value::Kind::Func:
      return a.body == b.body;
    case Value::Kind::File:
      return a.res == b.res;
    case Value::Kind::List:
      return a.cell == b.cell;
  }
  return false;
}

}  // namespace

bool equalValues(const Value& a, const Value& b, double fuzz) {
  // The bound is inclusive, and integers and reals mix: 1 and 1.25 are equal with a fuzz of 0.25.
  if (a.isNumber() && b.isNumber()) return std::fabs(a.number() - b.number()) <= fuzz;
  if (a.isList() && b.isList()) {
    const Value* p = &a;
    const Value* q = &b;
    // Goes along the list in a loop and recurses for the items, so a long flat list doesn't deepen
    // the native stack.
    for (; p->isList() && q->isList(); p = &p->cdr(), q = &q->cdr())
      if (!equalValues(p->car(), q->car(), fuzz)) return false;
    // Compares what is left when either list ends. (1 2) against (1 2 3) leaves nil against (3),
    // which differ; dotted tails such as (1 . 2.0) are compared here with the fuzz.
    return equalValues(*p, *q, fuzz);
  }
  return sameAtom(a, b);
}

namespace {

Value typeOf(const Args& a) {
  arity(a, 1, 1);
  const wchar_t* name = nullptr;
  switch (a[0].kind) {
    case Value::Kind::Nil:
      return Value::nil();
    case Value::Kind::T:
    case Value::Kind::Sym:
      name = L"SYM";
      break;
    case Value::Kind::Int:
      name = L"INT";
      break;
    case Value::Kind::Real:
      name = L"REAL";
      break;
    case Value::Kind::Str:
      name = L"STR";
      break;
    case Value::Kind::List:
      name = L"LIST";
      break;
    case Value::Kind::Ename:
      name = L"ENAME";
      break;
    case Value::Kind::Picks:
      name = L"PICKSET";
      break;
    case Value::Kind::Func:
      name = L"USUBR";
      break;
    case Value::Kind::Subr:
      // The value holds just a name, so the current document's function table tells a module's
      // function from a built-in.
      name = currentDocState().functions.count(a[0].s) ? L"EXRXSUBR" : L"SUBR";
      break;
    case Value::Kind::File:
      name = L"FILE";
      break;
    case Value::Kind::Error:
      name = L"VL-CATCH-ALL-APPLY-ERROR";
      break;
    case Value::Kind::Void:
      return Value::nil();
  }
  return Value::sym(internUpper(name));
}

Value mapcar(const Args& a) {
  arity(a, 2, 1000);
  // These point into the arguments, which outlive the loop, and move forward one item per round,
  // so no list is copied.
  std::vector<const Value*> lists;
  for (std::size_t k = 1; k < a.size(); ++k) lists.push_back(&listArg(a[k]));
  ListBuilder out;
  for (;;) {
    Args call;
    for (const Value*& l : lists) {
      // The shortest list ends the result, and a half-filled call is dropped: + over (1 2 3) and
      // (10 20) gives (11 22).
      if (!l->isList()) return out.take();
      call.push_back(l->car());
      l = &l->cdr();
    }
    out.push(callValue(a[0], call));
  }
}

Value applyFn(const Args& a) {
  arity(a, 2, 2);
  Args call;
  if (!listItems(listArg(a[1]), call)) badArgument(L"listp", a[1]);
  return callValue(a[0], call);
}

// Turns a LispError from the call into an Error value holding its message. exit and quit end by
// the same exception, so they are caught too. A bad argument list fails before the try and goes to
// the caller.
Value catchAllApply(const Args& a) {
  arity(a, 1, 2);
  Args call;
  if (a.size() == 2 && !listItems(listArg(a[1]), call)) badArgument(L"listp", a[1]);
  State& s = state();
  // While this is above zero, callUserErrorHandler declines to run *error*. Both ways out must
  // lower it again, or later errors would never reach the user's handler.
  ++s.catchDepth;
  try {
    Value v = callValue(a[0], call);
    --s.catchDepth;
    return v;
  } catch (const LispError& e) {
    --s.catchDepth;
    Value err;
    err.kind = Value::Kind::Error;
    err.s = e.message;
    return err;
  }
}

Value readFn(const Args& a) {
  arity(a, 0, 1);
  if (a.empty()) return Value::nil();
  std::vector<Value> exprs;
  std::vector<std::wstring> sources;
  std::wstring error;
  // A reading error counts only if no expression came before it. From several expressions the
  // first is returned, so "1 2" gives 1.
  if (!readAll(stringArg(a[0]), exprs, sources, error) && exprs.empty()) fail(error);
  return exprs.empty() ? Value::nil() : exprs[0];
}

}  // namespace

void addControlBuiltins() {
  addBuiltin(L"not", [](const Args& a) {
    arity(a, 1, 1);
    return Value::boolean(a[0].isNil());
  });
  addBuiltin(L"null", [](const Args& a) {
    arity(a, 1, 1);
    return Value::boolean(a[0].isNil());
  });
  addBuiltin(L"eq", [](const Args& a) {
    arity(a, 2, 2);
    return Value::boolean(sameAtom(a[0], a[1]));
  });
  addBuiltin(L"equal", [](const Args& a) {
    arity(a, 2, 3);
    double fuzz = a.size() == 3 ? numberArg(a[2]) : 0.0;
    return Value::boolean(equalValues(a[0], a[1], fuzz));
  });
  addBuiltin(L"type", typeOf);
  addBuiltin(L"mapcar", mapcar);
  addBuiltin(L"apply", applyFn);
  addBuiltin(L"eval", [](const Args& a) {
    arity(a, 1, 1);
    return eval(a[0]);
  });
  addBuiltin(L"read", readFn);
  addBuiltin(L"set", [](const Args& a) {
    arity(a, 2, 2);
    setSymbol(symbolArg(a[0]), a[1]);
    return a[1];
  });
  // symbolValue looks at assigned variables alone, so the name of a built-in that nobody has set
  // counts as unbound.
  addBuiltin(L"boundp", [](const Args& a) {
    arity(a, 1, 1);
    return Value::boolean(!symbolValue(symbolArg(a[0])).isNil());
  });
  // Ends the expression by throwing, so the bindings of the calls in progress are restored on the
  // way out. The return type is spelled out because the body never returns a value.
  addBuiltin(L"exit", [](const Args& a) -> Value {
    arity(a, 0, 0);
    fail(L"quit / exit abort");
  });
  addBuiltin(L"quit", [](const Args& a) -> Value {
    arity(a, 0, 0);
    fail(L"quit / exit abort");
  });
  addBuiltin(L"vl-catch-all-apply", catchAllApply);
  addBuiltin(L"vl-catch-all-error-p", [](const Args& a) {
    arity(a, 1, 1);
    return Value::boolean(a[0].kind == Value::Kind::Error);
  });
  addBuiltin(L"vl-catch-all-error-message", [](const Args& a) {
    arity(a, 1, 1);
    if (a[0].kind != Value::Kind::Error) badArgument(L"vl-catch-all-apply-error-p", a[0]);
    return Value::str(a[0].s);
  });
}

}  // namespace kvlisp::detail
