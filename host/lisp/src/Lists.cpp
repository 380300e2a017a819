// Lists: building, taking apart, searching, sorting.
#include <algorithm>

#include "Builtins.h"
#include "win/Codepage.h"

namespace kvlisp::detail {

namespace {

// Implements the list functions as callbacks that take the arguments and return a Value. Searches
// and copies walk the cells through a pointer that starts in the arguments and moves by cdr until
// isList fails, so a dotted tail ends such a walk just as nil does. A list result is a part of the
// input or is built anew through ListBuilder, cons or a vector. Predicates run through callValue,
// and nil counts as false. addListBuiltins registers the functions under their Lisp names.
const Value& carOf(const Value& v) {
  if (v.isNil()) return v;
  if (!v.isList()) badArgument(L"consp", v);
  return v.car();
}

// nil passes through, as in carOf, so a path such as cadr can run off the end of a short list and
// still answer nil. The cdr of a dotted pair may be an atom, and a further step on it fails as
// consp.
const Value& cdrOf(const Value& v) {
  if (v.isNil()) return v;
  if (!v.isList()) badArgument(L"consp", v);
  return v.cdr();
}

// c[ad]{1,4}r: the letters are applied from the right.
constexpr const wchar_t* kPaths[] = {
    L"a",    L"d",    L"aa",   L"ad",   L"da",   L"dd",   L"aaa",  L"aad",  L"ada",  L"add",
    L"daa",  L"dad",  L"dda",  L"ddd",  L"aaaa", L"aaad", L"aada", L"aadd", L"adaa", L"adad",
    L"adda", L"addd", L"daaa", L"daad", L"dada", L"dadd", L"ddaa", L"ddad", L"ddda", L"dddd"};

// N picks the path at compile time, so each name gets a plain function of its own. For cadr the
// path is "ad": read backwards, d runs first and then a, so (1 2 3) gives (2 3) and then 2.
template <int N>
Value cxr(const Args& a) {
  arity(a, 1, 1);
  std::wstring path = kPaths[N];
  const Value* v = &a[0];
  for (auto it = path.rbegin(); it != path.rend(); ++it) v = *it == L'a' ? &carOf(*v) : &cdrOf(*v);
  return *v;
}

// The names are static because addBuiltin receives a bare pointer to their characters, which must
// not dangle once this function has returned.
template <int... N>
void addCxr(std::integer_sequence<int, N...>) {
  static std::wstring names[sizeof...(N)];
  ((names[N] = L"c" + std::wstring(kPaths[N]) + L"r", addBuiltin(names[N].c_str(), cxr<N>)), ...);
}

std::vector<Value> items(const Value& v) {
  std::vector<Value> out;
  if (!listItems(listArg(v), out)) badArgument(L"listp", v);
  return out;
}

Value nth(const Args& a) {
  arity(a, 2, 2);
  Adesk::Int32 n = intArg(a[0]);
  const Value* p = &listArg(a[1]);
  // The index is zero-based. A negative one, like one past the end, answers nil instead of
  // failing.
  if (n < 0) return Value::nil();
  for (; n > 0 && p->isList(); --n) p = &p->cdr();
  return p->isList() ? p->car() : Value::nil();
}

// Works from the right: the last argument becomes the tail, and the lists before it are put in
// front one by one. For (1) (2 3) (4) the result grows from (4) to (2 3 4) to (1 2 3 4).
Value append(const Args& a) {
  if (a.empty()) return Value::nil();
  Value result = listArg(a.back());
  // The test comes before the decrement, so the unsigned index ends at 0 without wrapping into the
  // body, and a single argument skips the loop.
  for (std::size_t k = a.size() - 1; k-- > 0;) {
    std::vector<Value> front = items(a[k]);
    result = Value::list(std::move(front), std::move(result));
  }
  return result;
}

Value assoc(const Args& a) {
  arity(a, 2, 2);
  for (const Value* p = &listArg(a[1]); p->isList(); p = &p->cdr()) {
    const Value& entry = p->car();
    // Elements that are not lists are passed over without an error; of duplicate keys the first
    // wins.
    if (entry.isList() && equalValues(entry.car(), a[0])) return entry;
  }
  return Value::nil();
}

// Answers the rest of the list from the first match on, not the element alone: 2 in (1 2 3) gives
// (2 3).
Value member(const Args& a) {
  arity(a, 2, 2);
  for (const Value* p = &listArg(a[1]); p->isList(); p = &p->cdr())
    if (equalValues(p->car(), a[0])) return *p;
  return Value::nil();
}

Value reverse(const Args& a) {
  arity(a, 1, 1);
  Value out;
  for (const Value* p = &listArg(a[0]); p->isList(); p = &p->cdr())
    out = Value::cons(p->car(), std::move(out));
  return out;
}

// Stops at the last cell and takes its car, so the dotted pair (1 . 2) gives 1.
Value last(const Args& a) {
  arity(a, 1, 1);
  const Value* p = &listArg(a[0]);
  if (p->isNil()) return Value::nil();
  while (p->cdr().isList()) p = &p->cdr();
  return p->car();
}

// Only top-level elements are compared; a nested list is replaced whole or kept whole. A dotted
// tail is carried over without being compared.
Value subst(const Args& a) {
  arity(a, 3, 3);
  ListBuilder out;
  const Value* p = &listArg(a[2]);
  for (; p->isList(); p = &p->cdr()) out.push(equalValues(p->car(), a[1]) ? a[0] : p->car());
  if (!p->isNil()) out.tail(*p);
  return out.take();
}

Value position(const Args& a) {
  arity(a, 2, 2);
  Adesk::Int32 k = 0;
  for (const Value* p = &listArg(a[1]); p->isList(); p = &p->cdr(), ++k)
    if (equalValues(p->car(), a[0])) return Value::integer(k);
  return Value::nil();
}

Value removeIf(const Args& a, bool keepMatching) {
  arity(a, 2, 2);
  ListBuilder out;
  for (const Value* p = &listArg(a[1]); p->isList(); p = &p->cdr()) {
    // An element stays when its test result equals keepMatching, which lets one loop serve both
    // vl-remove-if and vl-remove-if-not.
    bool match = !callValue(a[0], {p->car()}).isNil();
    if (match == keepMatching) out.push(p->car());
  }
  return out.take();
}

// vl-some and vl-every: the predicate over the lists side by side, up to the shortest.
Value someEvery(const Args& a, bool every) {
  arity(a, 2, 1000);
  std::vector<const Value*> lists;
  for (std::size_t k = 1; k < a.size(); ++k) lists.push_back(&listArg(a[k]));
  for (;;) {
    Args call;
    for (const Value*& l : lists) {
      // The first list to run out ends the walk: vl-every has met no nil and answers true, vl-some
      // has met nothing else and answers nil. An empty list decides this before the predicate is
      // ever called.
      if (!l->isList()) return Value::boolean(every);
      call.push_back(l->car());
      l = &l->cdr();
    }
    Value r = callValue(a[0], call);
    if (every && r.isNil()) return Value::nil();
    // vl-some hands back the predicate's own value, not just T.
    if (!every && !r.isNil()) return r;
  }
}

}  // namespace

void addListBuiltins() {
  // 30 is 2 + 4 + 8 + 16, the paths of one to four letters, and must match the length of kPaths.
  addCxr(std::make_integer_sequence<int, 30>());
  addBuiltin(L"list", [](const Args& a) { return Value::list(a); });
  addBuiltin(L"nth", nth);
  addBuiltin(L"cons", [](const Args& a) {
    arity(a, 2, 2);
    return Value::cons(a[0], a[1]);
  });
  addBuiltin(L"append", append);
  addBuiltin(L"assoc", assoc);
  addBuiltin(L"length", [](const Args& a) {
    arity(a, 1, 1);
    return Value::integer(static_cast<Adesk::Int32>(listLength(listArg(a[0]))));
  });
  addBuiltin(L"reverse", reverse);
  addBuiltin(L"member", member);
  addBuiltin(L"last", last);
  addBuiltin(L"subst", subst);
  addBuiltin(L"listp", [](const Args& a) {
    arity(a, 1, 1);
    return Value::boolean(a[0].isNil() || a[0].isList());
  });
  addBuiltin(L"atom", [](const Args& a) {
    arity(a, 1, 1);
    return Value::boolean(!a[0].isList());
  });
  addBuiltin(L"vl-position", position);
  addBuiltin(L"vl-remove", [](const Args& a) {
    arity(a, 2, 2);
    ListBuilder out;
    for (const Value* p = &listArg(a[1]); p->isList(); p = &p->cdr())
      if (!equalValues(p->car(), a[0])) out.push(p->car());
    return out.take();
  });
  addBuiltin(L"vl-remove-if", [](const Args& a) { return removeIf(a, false); });
  addBuiltin(L"vl-remove-if-not", [](const Args& a) { return removeIf(a, true); });
  addBuiltin(L"vl-member-if", [](const Args& a) {
    arity(a, 2, 2);
    for (const Value* p = &listArg(a[1]); p->isList(); p = &p->cdr())
      if (!callValue(a[0], {p->car()}).isNil()) return *p;
    return Value::nil();
  });
  addBuiltin(L"vl-some", [](const Args& a) { return someEvery(a, false); });
  addBuiltin(L"vl-every", [](const Args& a) { return someEvery(a, true); });
  addBuiltin(L"vl-sort", [](const Args& a) {
    arity(a, 2, 2);
    std::vector<Value> v = items(a[0]);
    const Value& pred = a[1];
    // The sort is stable, so elements that the predicate ranks as equal are all kept, in the order
    // they came.
    std::stable_sort(v.begin(), v.end(), [&pred](const Value& x, const Value& y) {
      return !callValue(pred, {x, y}).isNil();
    });
    return Value::list(std::move(v));
  });
  addBuiltin(L"acad_strlsort", [](const Args& a) {
    arity(a, 1, 1);
    std::vector<Value> v = items(a[0]);
    // One element that is not a text makes the whole call answer nil; the comparison below reads s
    // without looking at the kind.
    for (const Value& s : v)
      if (s.kind != Value::Kind::Str) return Value::nil();
    std::stable_sort(v.begin(), v.end(), [](const Value& x, const Value& y) {
      return kvwin::compareNoCase(x.s, y.s) < 0;
    });
    return Value::list(std::move(v));
  });
}

}  // namespace kvlisp::detail
