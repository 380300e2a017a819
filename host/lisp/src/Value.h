#pragma once
// AutoLISP values, their printed forms, and their result-buffer forms. Lists are chains of
// shared cells: car, cdr and cons take constant time and share what they are given.
#include <memory>
#include <string>
#include <vector>

#include "core/core.h"

namespace kvlisp {

// Symbols are interned: one object per upper-case name, never freed, compared by address.
struct Symbol {
  std::wstring name;
};
const Symbol* intern(const std::wstring& name);  // the name folded to upper case first
const Symbol* internUpper(const std::wstring& upperName);

// What a value holds that must be let go with the last value holding it (a selection set,
// an open file).
struct Resource {
  virtual ~Resource() = default;
};

struct Cell;

struct Value {
  enum class Kind {
    Nil,
    T,
    Int,
    Real,
    Str,
    Sym,
    List,
    Ename,
    Picks,
    Void,
    Func,
    Subr,
    File,
    Error
  };
  Kind kind = Kind::Nil;
  Adesk::Int32 i = 0;
  double r = 0.0;
  std::wstring s;                     // string text; Subr: its name; Error: the message
  const Symbol* symbol = nullptr;     // Sym
  std::shared_ptr<const Cell> cell;   // List
  Adesk::LongPtr name[2] = {0, 0};    // Ename, Picks
  std::shared_ptr<const Value> body;  // Func: the list (params body...)
  std::shared_ptr<Resource> res;      // Picks: the set's owner; File: the stream

  static Value nil() { return Value(); }
  static Value t() {
    Value v;
    v.kind = Kind::T;
    return v;
  }
  static Value integer(Adesk::Int32 n) {
    Value v;
    v.kind = Kind::Int;
    v.i = n;
    return v;
  }
  static Value real(double d) {
    Value v;
    v.kind = Kind::Real;
    v.r = d;
    return v;
  }
  static Value str(std::wstring text) {
    Value v;
    v.kind = Kind::Str;
    v.s = std::move(text);
    return v;
  }
  static Value sym(const std::wstring& name);  // nil and T are not symbols
  static Value sym(const Symbol* symbol) {
    Value v;
    v.kind = Kind::Sym;
    v.symbol = symbol;
    return v;
  }
  static Value cons(Value car, Value cdr);
  // A proper list of the items (nil for none); with a non-nil tail, the list ends in it.
  static Value list(std::vector<Value> items);
  static Value list(std::vector<Value> items, Value tail);
  static Value boolean(bool b) { return b ? t() : nil(); }
  static Value voidValue() {
    Value v;
    v.kind = Kind::Void;
    return v;
  }

  bool isNil() const { return kind == Kind::Nil; }
  bool isList() const { return kind == Kind::List; }
  bool isNumber() const { return kind == Kind::Int || kind == Kind::Real; }
  double number() const { return kind == Kind::Int ? i : r; }
  bool isFunction() const { return kind == Kind::Func || kind == Kind::Subr; }
  const std::wstring& symName() const { return symbol->name; }
  // car and cdr of a list cell (the value must be one).
  const Value& car() const;
  const Value& cdr() const;
};

struct Cell {
  Value car;
  Value cdr;
  // The cells from this one to the end of its list, so that a list's size is known at once.
  std::size_t length = 1;
  // Long lists are let go cell by cell, not by recursion.
  ~Cell();
};

// The memory a list's cells take.
std::size_t listBytes(const Value& list);

inline const Value& Value::car() const { return cell->car; }
inline const Value& Value::cdr() const { return cell->cdr; }

// Builds a list front to back.
class ListBuilder {
 public:
  void push(Value item);
  // Ends the list in a non-nil atom (a dotted list).
  void tail(Value atom);
  Value take();
  bool empty() const { return head_.isNil(); }

 private:
  Value head_;
  Cell* last_ = nullptr;
  std::size_t count_ = 0;
  std::size_t tailLength_ = 0;
};

// The items of a proper list (nil: none); false for an atom or a dotted list.
bool listItems(const Value& v, std::vector<Value>& out);
// The number of cells of a list (the proper part of a dotted one).
std::size_t listLength(const Value& v);
// The atom that ends a list: nil for a proper list.
const Value& listTail(const Value& v);

// The form (prin1) gives: strings quoted with escapes; princ gives strings as they are.
std::wstring printed(const Value& v, bool quoteStrings = true);

// One value as result buffers (a list becomes RTLB ... RTLE, a list of two or three reals a
// point). The caller releases the chain.
resbuf* toResbuf(const Value& v);
// The items of a chain, each a value; false for a chain whose brackets do not match.
// adoptSets: the selection sets in it are AutoLISP's from now on (see picksValue).
bool fromResbufs(const resbuf* chain, std::vector<Value>& out, bool adoptSets = true);
// A selection-set value for a set name. Every value of one set shares one owner, and the
// set is freed once no value holds it. A set AutoLISP does not own yet is adopted only with
// adopt: a module passing its own set along (acedInvoke, acedPutSym) still frees it.
Value picksValue(const Adesk::LongPtr name[2], bool adopt = true);

// Reads the expressions of a text. False with a message on a malformed text; `out` then
// holds the expressions read before, and `sources` the text of each.
bool readAll(const std::wstring& text, std::vector<Value>& out, std::vector<std::wstring>& sources,
             std::wstring& error);

}  // namespace kvlisp
