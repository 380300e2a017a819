#pragma once
// AutoLISP values, their printed forms, and their result-buffer forms.
#include <memory>
#include <string>
#include <vector>

#include "core/core.h"

namespace kvlisp {

struct Value {
  enum class Kind { Nil, T, Int, Real, Str, Sym, List, Ename, Picks, Void, Func };
  Kind kind = Kind::Nil;
  Adesk::Int32 i = 0;
  double r = 0.0;
  std::wstring s;                  // string text, symbol name (upper case)
  std::vector<Value> items;        // list items; for a dotted list the last one is the tail
  bool dotted = false;
  Adesk::LongPtr name[2] = {0, 0};
  std::shared_ptr<const Value> body;  // a defun: the list (params body...)

  static Value nil() { return Value(); }
  static Value t() { Value v; v.kind = Kind::T; return v; }
  static Value integer(Adesk::Int32 n) { Value v; v.kind = Kind::Int; v.i = n; return v; }
  static Value real(double d) { Value v; v.kind = Kind::Real; v.r = d; return v; }
  static Value str(std::wstring text) { Value v; v.kind = Kind::Str; v.s = std::move(text); return v; }
  static Value sym(const std::wstring& name);
  static Value list(std::vector<Value> items);
  static Value voidValue() { Value v; v.kind = Kind::Void; return v; }

  bool isNil() const { return kind == Kind::Nil; }
  bool isNumber() const { return kind == Kind::Int || kind == Kind::Real; }
  double number() const { return kind == Kind::Int ? i : r; }
};

// The form (prin1) gives: strings quoted with escapes; princ gives strings as they are.
std::wstring printed(const Value& v, bool quoteStrings = true);

// One value as result buffers (a list becomes RTLB ... RTLE, a list of two or three reals a
// point). The caller releases the chain.
resbuf* toResbuf(const Value& v);
// The items of a chain, each a value; false for a chain whose brackets do not match.
bool fromResbufs(const resbuf* chain, std::vector<Value>& out);

// Reads the expressions of a text. False with a message on a malformed text; `out` then
// holds the expressions read before, and `sources` the text of each.
bool readAll(const std::wstring& text, std::vector<Value>& out, std::vector<std::wstring>& sources,
             std::wstring& error);

}  // namespace kvlisp
