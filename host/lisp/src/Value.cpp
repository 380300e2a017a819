/*
 * Builds AutoLISP values and carries them between three outside forms: printed text, result-buffer
 * chains and source text. A list is a chain of cells that values share, and its cells get their
 * lengths from cons or from ListBuilder, so the size of a list needs no walk. Both the buffer
 * reader and the text reader recurse into nested lists and collect the items with a ListBuilder.
 * Symbols and selection-set owners sit in two process-wide tables: the first keeps its objects for
 * good, the second merely watches them, so that an owned set is freed with the last value holding
 * it.
 */
#include "Value.h"

#include <cmath>
#include <cwchar>
#include <map>
#include <unordered_map>

#include "ed/Selection.h"

#include "win/Codepage.h"

namespace kvlisp {

// The name must already be in upper case: "abc" passed here would get a symbol apart from ABC, and
// comparing addresses would then tell them apart. The table is never destroyed, so symbol pointers
// stay good until the process ends.
const Symbol* internUpper(const std::wstring& upperName) {
  static auto* table = new std::unordered_map<std::wstring, std::unique_ptr<Symbol>>();
  auto it = table->find(upperName);
  if (it != table->end()) return it->second.get();
  auto sym = std::make_unique<Symbol>(Symbol{upperName});
  const Symbol* out = sym.get();
  table->emplace(upperName, std::move(sym));
  return out;
}

const Symbol* intern(const std::wstring& name) { return internUpper(kvwin::toUpper(name)); }

Value Value::sym(const std::wstring& name) {
  std::wstring upper = kvwin::toUpper(name);
  // These two have kinds of their own. A symbol named NIL would not pass isNil, so the folded name
  // is checked before interning.
  if (upper == L"NIL") return nil();
  if (upper == L"T") return t();
  return sym(internUpper(upper));
}

Value Value::cons(Value car, Value cdr) {
  auto cell = std::make_shared<Cell>();
  cell->car = std::move(car);
  cell->cdr = std::move(cdr);
  // Putting an item before a list of two cells gives 2 + 1 = 3. Before an atom or nil the length
  // stays at its default of 1.
  if (cell->cdr.isList()) cell->length = cell->cdr.cell->length + 1;
  Value v;
  v.kind = Kind::List;
  v.cell = std::move(cell);
  return v;
}

Value Value::list(std::vector<Value> items) { return list(std::move(items), Value()); }

Value Value::list(std::vector<Value> items, Value tail) {
  Value out = std::move(tail);
  // Works from the back, since a cell needs its finished cdr: for items a, b and tail c it makes
  // (b . c) first, then (a b . c).
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    out = cons(std::move(*it), std::move(out));
  return out;
}

// A cell and the shared pointer's block around it.
std::size_t listBytes(const Value& list) {
  // Counts the cells of the top level, with no walk. Strings and nested lists held in the cars are
  // not included.
  return list.isList() ? list.cell->length * (sizeof(Cell) + 2 * sizeof(void*)) : 0;
}

Cell::~Cell() {
  std::shared_ptr<const Cell> next = std::move(cdr.cell);
  // A count above one means that another value still holds the rest of the chain, so the walk
  // stops there and leaves it whole.
  while (next && next.use_count() == 1) {
    // The last holder: take its successor before it goes, so that nothing recurses.
    std::shared_ptr<const Cell> after = std::move(const_cast<Cell&>(*next).cdr.cell);
    // The old cell dies here with its cdr pointer already moved out, so its own destructor finds
    // nothing to walk.
    next = std::move(after);
  }
}

// Appends in constant time through last_, a bare pointer kept alive by the chain that starts at
// head_. The cells carry a length of 1 until take sets the real ones.
void ListBuilder::push(Value item) {
  auto cell = std::make_shared<Cell>();
  cell->car = std::move(item);
  Cell* raw = cell.get();
  Value link;
  link.kind = Value::Kind::List;
  link.cell = std::move(cell);
  if (last_)
    last_->cdr = std::move(link);
  else
    head_ = std::move(link);
  last_ = raw;
  ++count_;
}

// Has to be the last step before take: last_ does not move, so a later push would overwrite the
// tail. A list is accepted too, as in (a . (b c)), and its cell count is kept for take.
void ListBuilder::tail(Value atom) {
  tailLength_ = atom.isList() ? atom.cell->length : 0;
  if (last_)
    last_->cdr = std::move(atom);
  else
    head_ = std::move(atom);
}

Value ListBuilder::take() {
  // The lengths are known once the list is whole: the first cell has them all.
  std::size_t left = count_ + tailLength_;
  // With two pushed items and a tail list of two cells, left starts at 4: the pushed cells get 4
  // and 3, and the loop stops at 2. The tail's cells may be shared and already have their lengths,
  // so they are not touched.
  for (Value* v = &head_; v->isList() && left > tailLength_; v = &const_cast<Cell&>(*v->cell).cdr)
    const_cast<Cell&>(*v->cell).length = left--;
  last_ = nullptr;
  count_ = tailLength_ = 0;
  return std::move(head_);
}

// On false, out still holds the items before the closing atom: (1 2 . 3) leaves 1 and 2 there. A
// plain atom leaves it empty.
bool listItems(const Value& v, std::vector<Value>& out) {
  out.clear();
  const Value* p = &v;
  for (; p->isList(); p = &p->cdr()) out.push_back(p->car());
  return p->isNil();
}

std::size_t listLength(const Value& v) {
  std::size_t n = 0;
  for (const Value* p = &v; p->isList(); p = &p->cdr()) ++n;
  return n;
}

// An atom is its own tail. The reference points into v's chain and is good only as long as that
// chain lives.
const Value& listTail(const Value& v) {
  const Value* p = &v;
  while (p->isList()) p = &p->cdr();
  return *p;
}

namespace {

std::wstring realText(double d) {
  if (std::isnan(d)) return L"-1.#IND";
  if (std::isinf(d)) return d > 0 ? L"1.#INF" : L"-1.#INF";
  wchar_t buf[64];
  // Six significant digits, so printing loses precision: 0.1234567 gives 0.123457. 3.0 comes out
  // as "3" and gets ".0" below, or it would read back as an integer; 1e+20 has its e and stays.
  std::swprintf(buf, 64, L"%.6g", d);
  std::wstring s = buf;
  if (s.find_first_of(L".e") == std::wstring::npos) s += L".0";
  return s;
}

// The escapes written here are ones that Reader::readString undoes, so a quoted string reads back
// as the same text.
std::wstring quoted(const std::wstring& s) {
  std::wstring out = L"\"";
  for (wchar_t c : s) {
    switch (c) {
      case L'"':
        out += L"\\\"";
        break;
      case L'\\':
        out += L"\\\\";
        break;
      case L'\n':
        out += L"\\n";
        break;
      case L'\r':
        out += L"\\r";
        break;
      case L'\t':
        out += L"\\t";
        break;
      case 27:
        out += L"\\e";
        break;
      default:
        out += c;
    }
  }
  return out + L"\"";
}

std::wstring hex(Adesk::LongPtr n) {
  wchar_t buf[32];
  // The cast makes a negative name print as its unsigned bit pattern instead of with a sign.
  std::swprintf(buf, 32, L"%llx", static_cast<unsigned long long>(n));
  return buf;
}

}  // namespace

std::wstring printed(const Value& v, bool quoteStrings) {
  switch (v.kind) {
    case Value::Kind::Nil:
      return L"nil";
    case Value::Kind::T:
      return L"T";
    case Value::Kind::Int:
      return std::to_wstring(v.i);
    case Value::Kind::Real:
      return realText(v.r);
    case Value::Kind::Str:
      return quoteStrings ? quoted(v.s) : v.s;
    case Value::Kind::Sym:
      return v.symName();
    case Value::Kind::Ename:
      return L"<Entity name: " + hex(v.name[0]) + L">";
    case Value::Kind::Picks:
      return L"<Selection set: " + hex(v.name[0]) + L">";
    case Value::Kind::Void:
      return L"";
    case Value::Kind::Func:
      return L"#<USUBR>";
    case Value::Kind::Subr:
      return L"#<SUBR " + v.s + L">";
    case Value::Kind::File:
      return L"#<FILE>";
    case Value::Kind::Error:
      return L"#<%catch-all-apply-error%>";
    case Value::Kind::List: {
      std::wstring out = L"(";
      const Value* p = &v;
      // Walks along the cdrs and recurses for the cars alone, so a long list does not deepen the
      // stack, though a deeply nested one does.
      for (bool first = true; p->isList(); p = &p->cdr(), first = false) {
        if (!first) out += L" ";
        out += printed(p->car(), quoteStrings);
      }
      // A closing atom other than nil is shown after a dot: (1 2 . 3).
      if (!p->isNil()) out += L" . " + printed(*p, quoteStrings);
      return out + L")";
    }
  }
  return L"";
}

namespace {

// Only reals qualify: (1.0 2.0) is a point, while (1 2), (1.0 2) and the dotted (1.0 2.0 . 3.0)
// are not.
bool isPoint(const Value& v) {
  std::size_t n = 0;
  const Value* p = &v;
  for (; p->isList(); p = &p->cdr(), ++n)
    if (p->car().kind != Value::Kind::Real) return false;
  return p->isNil() && n >= 2 && n <= 3;
}

// Takes a single buffer or a whole chain, and leaves tail at the last empty link, ready for the
// next call.
void append(resbuf**& tail, resbuf* rb) {
  *tail = rb;
  while (*tail) tail = &(*tail)->rbnext;
}

resbuf* atom(const Value& v) {
  resbuf* rb = nullptr;
  switch (v.kind) {
    case Value::Kind::Nil:
      return acutNewRb(RTNIL);
    case Value::Kind::T:
      return acutNewRb(RTT);
    case Value::Kind::Void:
      return acutNewRb(RTVOID);
    case Value::Kind::Int:
      // The range of a 16-bit short: 32767 goes out as RTSHORT, 32768 as RTLONG. Receivers have to
      // be ready for both types.
      if (v.i >= -32768 && v.i <= 32767) {
        rb = acutNewRb(RTSHORT);
        rb->resval.rint = static_cast<short>(v.i);
      } else {
        rb = acutNewRb(RTLONG);
        rb->resval.rlong = v.i;
      }
      return rb;
    case Value::Kind::Real:
      rb = acutNewRb(RTREAL);
      rb->resval.rreal = v.r;
      return rb;
    case Value::Kind::Str:
    case Value::Kind::Sym:
    case Value::Kind::Func:
    case Value::Kind::Subr:
    case Value::Kind::File:
    case Value::Kind::Error: {
      rb = acutNewRb(RTSTR);
      std::wstring text = v.kind == Value::Kind::Str    ? v.s
                          : v.kind == Value::Kind::Sym  ? v.symName()
                          : v.kind == Value::Kind::Subr ? v.s
                                                        : std::wstring();
      // The buffer needs its own copy, since text ends with this block while the chain lives on
      // until the caller releases it.
      rb->resval.rstring = kvcore::rbDupString(text.c_str());
      return rb;
    }
    case Value::Kind::Ename:
    case Value::Kind::Picks:
      rb = acutNewRb(v.kind == Value::Kind::Ename ? RTENAME : RTPICKS);
      rb->resval.rlname[0] = v.name[0];
      rb->resval.rlname[1] = v.name[1];
      return rb;
    case Value::Kind::List:
      break;
  }
  return nullptr;
}

}  // namespace

// The list (1 "a" (2.0 3.0)) becomes RTLB, RTSHORT, RTSTR, RTPOINT, RTLE. Since the inner point
// takes one buffer without brackets, callers can tell a single-buffer value by its null rbnext.
resbuf* toResbuf(const Value& v) {
  if (!v.isList()) return atom(v);
  if (isPoint(v)) {
    resbuf* rb = acutNewRb(listLength(v) == 2 ? RTPOINT : RT3DPOINT);
    int k = 0;
    // isPoint has limited the list to three items, so k stays inside rpoint.
    for (const Value* p = &v; p->isList(); p = &p->cdr()) rb->resval.rpoint[k++] = p->car().r;
    return rb;
  }
  resbuf* head = acutNewRb(RTLB);
  resbuf** tail = &head->rbnext;
  const Value* p = &v;
  for (; p->isList(); p = &p->cdr()) append(tail, toResbuf(p->car()));
  if (!p->isNil()) {
    // (1 . 2) becomes RTLB, 1, RTDOTE, 2, RTLE, the order that readOne expects on the way back.
    append(tail, acutNewRb(RTDOTE));
    append(tail, toResbuf(*p));
  }
  append(tail, acutNewRb(RTLE));
  return head;
}

namespace {

// Owns one selection set for the values holding it.
struct SetOwner : Resource {
  Adesk::LongPtr name[2];
  SetOwner(const Adesk::LongPtr n[2]) : name{n[0], n[1]} {}
  ~SetOwner() override;
};

// Maps the first half of a set's name to its owner. The pointers are weak, so being listed here
// does not keep a set alive, and the table is never destroyed, so an owner that dies late in the
// process can still remove its entry.
std::map<Adesk::LongPtr, std::weak_ptr<SetOwner>>& setOwners() {
  static auto* owners = new std::map<Adesk::LongPtr, std::weak_ptr<SetOwner>>();
  return *owners;
}

SetOwner::~SetOwner() {
  // The entry goes before the set is freed, so the table has no leftover for a name that is about
  // to become invalid.
  setOwners().erase(name[0]);
  acedSSFree(name);
}

}  // namespace

Value picksValue(const Adesk::LongPtr name[2], bool adopt) {
  Value v;
  v.kind = Value::Kind::Picks;
  v.name[0] = name[0];
  v.name[1] = name[1];
  ads_name n = {name[0], name[1]};
  if (kved::selectionSetNumber(n) == 0) return v;  // not a live set: nothing to own
  auto found = setOwners().find(name[0]);
  // An owner found here is shared even without adopt: the set is AutoLISP's already, and the new
  // value has to keep it alive like the others.
  std::shared_ptr<SetOwner> owner = found == setOwners().end() ? nullptr : found->second.lock();
  if (!owner && !adopt) return v;  // the caller's set, which it frees itself
  std::weak_ptr<SetOwner>& slot = setOwners()[name[0]];
  if (!owner) {
    owner = std::make_shared<SetOwner>(name);
    slot = owner;
  }
  v.res = std::move(owner);
  return v;
}

namespace {

bool isResultCode(int t) { return t >= RTNONE && t <= RTRESBUF; }

// One value from *p on; *p moves past it.
bool readOne(const resbuf*& p, Value& out, bool adopt) {
  const resbuf* rb = p;
  // Moved on before the type is looked at, so in the cases below p is already at the first item of
  // a list or at whatever follows a single value.
  p = rb->rbnext;
  switch (rb->restype) {
    case RTLB: {
      ListBuilder items;
      while (p && p->restype != RTLE) {
        // A dot with no item before it does not match here; it goes to readOne, which rejects it.
        if (p->restype == RTDOTE && !items.empty()) {
          // (a . b): the value after the dot ends the list.
          p = p->rbnext;
          if (!p || p->restype == RTLE) return false;
          Value tail;
          if (!readOne(p, tail, adopt)) return false;
          if (!p || p->restype != RTLE) return false;
          items.tail(std::move(tail));
          break;
        }
        Value item;
        if (!readOne(p, item, adopt)) return false;
        items.push(std::move(item));
      }
      // The chain ran out before its RTLE, so the brackets do not match.
      if (!p) return false;
      p = p->rbnext;
      out = items.take();
      return true;
    }
    case RTLE:
    case RTDOTE:
      return false;
    case RTNIL:
    case RTNONE:
      out = Value::nil();
      return true;
    case RTT:
      out = Value::t();
      return true;
    case RTVOID:
      out = Value::voidValue();
      return true;
    case RTSHORT:
      out = Value::integer(rb->resval.rint);
      return true;
    case RTLONG:
      out = Value::integer(rb->resval.rlong);
      return true;
    case RTREAL:
    case RTANG:
    case RTORINT:
      out = Value::real(rb->resval.rreal);
      return true;
    case RTSTR:
      out = Value::str(rb->resval.rstring ? rb->resval.rstring : L"");
      return true;
    case RTPOINT:
    case RT3DPOINT: {
      std::vector<Value> xyz;
      for (int k = 0; k < (rb->restype == RTPOINT ? 2 : 3); ++k)
        xyz.push_back(Value::real(rb->resval.rpoint[k]));
      out = Value::list(std::move(xyz));
      return true;
    }
    case RTENAME:
      out = Value();
      out.kind = Value::Kind::Ename;
      out.name[0] = rb->resval.rlname[0];
      out.name[1] = rb->resval.rlname[1];
      return true;
    case RTPICKS:
      out = picksValue(rb->resval.rlname, adopt);
      return true;
    default:
      break;
  }
  // Result types without a case above become nil. RTDXF0 is let through because it stands for
  // group code 0.
  if (isResultCode(rb->restype) && rb->restype != RTDXF0) {
    out = Value::nil();
    return true;
  }
  // A group of an entity list: (code . value), or (code x y z) for a point.
  int code = rb->restype == RTDXF0 ? 0 : rb->restype;
  Value value;
  switch (kvcore::rbValueKind(code)) {
    case kvcore::RbValueKind::Real:
      value = Value::real(rb->resval.rreal);
      break;
    case kvcore::RbValueKind::Short:
      value = Value::integer(rb->resval.rint);
      break;
    case kvcore::RbValueKind::Long:
      value = Value::integer(rb->resval.rlong);
      break;
    case kvcore::RbValueKind::String:
      value = Value::str(rb->resval.rstring ? rb->resval.rstring : L"");
      break;
    case kvcore::RbValueKind::Name:
      value.kind = Value::Kind::Ename;
      value.name[0] = rb->resval.rlname[0];
      value.name[1] = rb->resval.rlname[1];
      break;
    case kvcore::RbValueKind::Point:
      // A point group is always given three coordinates after its code, unlike RTPOINT, which
      // gives two reals.
      out = Value::list({Value::integer(code), Value::real(rb->resval.rpoint[0]),
                         Value::real(rb->resval.rpoint[1]), Value::real(rb->resval.rpoint[2])});
      return true;
    default:
      // With no value kind known for the code, the bare code is all that is returned.
      out = Value::integer(code);
      return true;
  }
  // A group 8 holding the string "WALLS" becomes (8 . "WALLS").
  out = Value::cons(Value::integer(code), std::move(value));
  return true;
}

}  // namespace

// The chain stays the caller's to release. A null chain gives no items and true; on false, out
// keeps the values read before the fault.
bool fromResbufs(const resbuf* chain, std::vector<Value>& out, bool adoptSets) {
  out.clear();
  const resbuf* p = chain;
  while (p) {
    Value v;
    if (!readOne(p, v, adoptSets)) return false;
    out.push_back(std::move(v));
  }
  return true;
}

// ---- reader ----

namespace {

// Recursive-descent reader over one text, which it holds by reference and which must outlive it.
// pos is the next unread character; when a read returns false, error holds the message.
struct Reader {
  const std::wstring& text;
  std::size_t pos = 0;
  std::wstring error;

  // Skips white space, ; comments to the end of the line and ;| ... |; blocks. True means that pos
  // is at a character to read, false that the text has ended; a block that is never closed runs to
  // the end.
  bool skipBlank() {
    while (pos < text.size()) {
      wchar_t c = text[pos];
      if (c == L';') {
        if (pos + 1 < text.size() && text[pos + 1] == L'|') {
          std::size_t end = text.find(L"|;", pos + 2);
          pos = end == std::wstring::npos ? text.size() : end + 2;
        } else {
          while (pos < text.size() && text[pos] != L'\n') ++pos;
        }
      } else if (std::iswspace(c)) {
        ++pos;
      } else {
        return true;
      }
    }
    return false;
  }

  static bool delimiter(wchar_t c) {
    return std::iswspace(c) || c == L'(' || c == L')' || c == L'\'' || c == L'"' || c == L';';
  }

  bool readString(Value& out) {
    std::wstring s;
    ++pos;
    while (pos < text.size() && text[pos] != L'"') {
      wchar_t c = text[pos++];
      if (c != L'\\' || pos >= text.size()) {
        s += c;
        continue;
      }
      wchar_t e = text[pos++];
      switch (e) {
        case L'n':
          s += L'\n';
          break;
        case L'r':
          s += L'\r';
          break;
        case L't':
          s += L'\t';
          break;
        case L'e':
          s += wchar_t(27);
          break;
        default:
          // Up to three octal digits: \101 gives 1, then 1 * 8 + 0 = 8, then 8 * 8 + 1 = 65, the
          // letter A.
          if (e >= L'0' && e <= L'7') {
            int n = e - L'0';
            for (int k = 0; k < 2 && pos < text.size() && text[pos] >= L'0' && text[pos] <= L'7';
                 ++k)
              n = n * 8 + (text[pos++] - L'0');
            s += static_cast<wchar_t>(n);
          } else {
            s += e;
          }
      }
    }
    if (pos >= text.size()) {
      error = L"malformed string on input";
      return false;
    }
    ++pos;
    out = Value::str(std::move(s));
    return true;
  }

  // False means that the token is a symbol: "1+" fails on a sign that follows no e, "-" has no
  // digit, and "1e" is not used up by wcstod. "-5" is an integer, ".5" and "1e3" are reals.
  static bool number(const std::wstring& tok, Value& out) {
    if (tok.empty()) return false;
    std::size_t k = 0;
    if (tok[0] == L'+' || tok[0] == L'-') k = 1;
    bool digits = false, realForm = false;
    for (std::size_t j = k; j < tok.size(); ++j) {
      wchar_t c = tok[j];
      if (std::iswdigit(c))
        digits = true;
      else if (c == L'.' || c == L'e' || c == L'E' ||
               ((c == L'+' || c == L'-') && (tok[j - 1] == L'e' || tok[j - 1] == L'E')))
        realForm = true;
      else
        return false;
    }
    if (!digits) return false;
    wchar_t* end = nullptr;
    if (!realForm) {
      long long n = std::wcstoll(tok.c_str(), &end, 10);
      // A whole number outside 32 bits falls through and is read as a real, so 3000000000 becomes
      // 3000000000.0.
      if (*end == 0 && n >= INT32_MIN && n <= INT32_MAX) {
        out = Value::integer(static_cast<Adesk::Int32>(n));
        return true;
      }
    }
    double d = std::wcstod(tok.c_str(), &end);
    if (*end != 0) return false;
    out = Value::real(d);
    return true;
  }

  int depth = 0;

  bool readValue(Value& out) {
    // Deeper than any script needs; deeper still would exhaust the stack.
    if (depth > 1000) {
      error = L"malformed list on input";
      return false;
    }
    // Counts nested lists and quotes alike, since both come back through readValue.
    ++depth;
    bool ok = readNested(out);
    --depth;
    return ok;
  }

  bool readNested(Value& out) {
    if (!skipBlank()) {
      error = L"malformed list on input";
      return false;
    }
    wchar_t c = text[pos];
    if (c == L')') {
      error = L"extra right paren on input";
      return false;
    }
    if (c == L'\'') {
      ++pos;
      Value quoted;
      if (!readValue(quoted)) return false;
      // 'x is read as the list (QUOTE x).
      out = Value::list({Value::sym(internUpper(L"QUOTE")), std::move(quoted)});
      return true;
    }
    if (c == L'"') return readString(out);
    if (c == L'(') {
      ++pos;
      ListBuilder items;
      bool dotted = false;
      for (;;) {
        if (!skipBlank()) {
          error = L"malformed list on input";
          return false;
        }
        if (text[pos] == L')') {
          ++pos;
          break;
        }
        if (dotted) {
          error = L"bad dotted pair on input";
          return false;
        }
        // The dot counts as a dotted pair only with a delimiter after it, so (1 .5) still holds
        // the real 0.5.
        if (text[pos] == L'.' && pos + 1 < text.size() && delimiter(text[pos + 1]) &&
            !items.empty()) {
          ++pos;
          Value tail;
          if (!readValue(tail)) return false;
          items.tail(std::move(tail));
          dotted = true;
          // Just one value may follow the dot: (a . b c) stops here with an error.
          if (!skipBlank() || text[pos] != L')') {
            error = L"bad dotted pair on input";
            return false;
          }
          continue;
        }
        Value item;
        if (!readValue(item)) return false;
        items.push(std::move(item));
      }
      out = items.take();
      return true;
    }
    // Blanks, parentheses, quotes and comments have been dealt with above, so the token has at
    // least one character and the reader moves on.
    std::size_t start = pos;
    while (pos < text.size() && !delimiter(text[pos])) ++pos;
    std::wstring tok = text.substr(start, pos - start);
    if (!number(tok, out)) out = Value::sym(tok);
    return true;
  }
};

}  // namespace

bool readAll(const std::wstring& text, std::vector<Value>& out, std::vector<std::wstring>& sources,
             std::wstring& error) {
  Reader reader{text, 0, {}, 0};
  while (reader.skipBlank()) {
    // Taken after the blanks, so the source text of an expression leaves out comments and spaces
    // in front of it.
    std::size_t start = reader.pos;
    Value v;
    if (!reader.readValue(v)) {
      error = reader.error;
      return false;
    }
    out.push_back(std::move(v));
    sources.push_back(text.substr(start, reader.pos - start));
  }
  return true;
}

}  // namespace kvlisp
