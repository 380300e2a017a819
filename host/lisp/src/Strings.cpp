// Texts, numbers as texts in the drawing's units, and output to the command line.
#include <climits>
#include <cwchar>
#include <cwctype>

#include "Builtins.h"
#include "db/Conversions.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"

namespace kvlisp::detail {

namespace {

// Characters are the suite's 8-bit ones: codes are those of code page 1252.
Adesk::Int32 charCode(wchar_t c) {
  // A negative result means that the code page lacks the character, which then keeps its wide
  // code: the euro sign gives 128, a Greek small alpha 945.
  int b = kvwin::charToCp1252(c);
  return b >= 0 ? b : static_cast<Adesk::Int32>(c);
}

// The reverse of charCode: 0 to 255 go through the code page, so 128 gives the euro sign, and
// other numbers are taken as wide codes.
wchar_t codeChar(Adesk::Int32 n) {
  if (n >= 0 && n < 256) return kvwin::charFromCp1252(static_cast<unsigned char>(n));
  return static_cast<wchar_t>(n);
}

Value substr(const Args& a) {
  arity(a, 2, 3);
  const std::wstring& s = stringArg(a[0]);
  Adesk::Int32 start = intArg(a[1]);
  if (start < 1) fail(L"bad argument value: positive " + std::to_wstring(start));
  // Lisp counts characters from 1, wstring from 0: (substr "abcdef" 2 3) has from 1 and n 3 and
  // gives "bcd".
  std::size_t from = static_cast<std::size_t>(start - 1);
  // A start past the end gives an empty text; wstring::substr would throw for a position beyond
  // the size. The length is not looked at in this case, so even a negative one passes.
  if (from >= s.size()) return Value::str(L"");
  std::size_t n = std::wstring::npos;
  if (a.size() == 3) {
    Adesk::Int32 len = intArg(a[2]);
    if (len < 0) fail(L"bad argument value: non-negative " + std::to_wstring(len));
    n = static_cast<std::size_t>(len);
  }
  // A length that reaches past the end is cut there by wstring::substr, and npos takes all that is
  // left.
  return Value::str(s.substr(from, n));
}

Value atoi(const Args& a) {
  arity(a, 1, 1);
  // Reads leading digits and stops at the first other character: "12abc" gives 12, and a text
  // without a number 0. The wide type leaves room to see an overflow, so "3000000000" is held at
  // 2147483647 below and does not wrap.
  long long n = std::wcstoll(stringArg(a[0]).c_str(), nullptr, 10);
  if (n > INT_MAX) n = INT_MAX;
  if (n < INT_MIN) n = INT_MIN;
  return Value::integer(static_cast<Adesk::Int32>(n));
}

// -1 stands for an argument that is missing or nil. The conversion functions take it as a request
// for the drawing's current unit or precision setting.
int optionalInt(const Args& a, std::size_t k) {
  return a.size() > k && !a[k].isNil() ? intArg(a[k]) : -1;
}

Value rtos(const Args& a) {
  arity(a, 1, 3);
  double v = numberArg(a[0]);
  ACHAR buf[256];
  if (acdbRToS(v, optionalInt(a, 1), optionalInt(a, 2), buf, 256) != RTNORM)
    fail(L"bad argument value: " + printed(a[1]));
  return Value::str(buf);
}

Value angtos(const Args& a) {
  arity(a, 1, 3);
  double v = numberArg(a[0]);
  ACHAR buf[256];
  if (acdbAngToS(v, optionalInt(a, 1), optionalInt(a, 2), buf, 256) != RTNORM)
    fail(L"bad argument value: " + printed(a[1]));
  return Value::str(buf);
}

Value distof(const Args& a) {
  arity(a, 1, 2);
  ads_real v = 0;
  // A text that cannot be read as a distance answers nil and not an error, so callers can test for
  // it; angtof does the same.
  if (acdbDisToF(stringArg(a[0]).c_str(), optionalInt(a, 1), &v) != RTNORM) return Value::nil();
  return Value::real(v);
}

Value angtof(const Args& a) {
  arity(a, 1, 2);
  ads_real v = 0;
  if (acdbAngToF(stringArg(a[0]).c_str(), optionalInt(a, 1), &v) != RTNORM) return Value::nil();
  return Value::real(v);
}

// A start position for the searches, counted from 0. Missing, nil and negative all mean the
// beginning; one past the end is passed on, and find then reports no match.
std::size_t startArg(const Args& a, std::size_t k) {
  if (a.size() <= k || a[k].isNil()) return 0;
  Adesk::Int32 n = intArg(a[k]);
  return n < 0 ? 0 : static_cast<std::size_t>(n);
}

// The answer counts from 0 while substr counts from 1: "cd" in "abcd" is found at 2 but is taken
// out with a start of 3.
Value search(const Args& a) {
  arity(a, 2, 3);
  const std::wstring& pattern = stringArg(a[0]);
  const std::wstring& s = stringArg(a[1]);
  std::size_t at = s.find(pattern, startArg(a, 2));
  return at == std::wstring::npos ? Value::nil() : Value::integer(static_cast<Adesk::Int32>(at));
}

// The new text comes first, then the pattern, then the text to change. Only the first match at or
// after the start is replaced: "X" for "b" in "abcb" gives "aXcb". Without a match the text comes
// back as it was.
Value substitute(const Args& a) {
  arity(a, 3, 4);
  const std::wstring& with = stringArg(a[0]);
  const std::wstring& pattern = stringArg(a[1]);
  std::wstring s = stringArg(a[2]);
  std::size_t at = s.find(pattern, startArg(a, 3));
  if (at != std::wstring::npos) s.replace(at, pattern.size(), with);
  return Value::str(s);
}

Value trim(const Args& a, bool left, bool right) {
  arity(a, 2, 2);
  const std::wstring& chars = stringArg(a[0]);
  const std::wstring& s = stringArg(a[1]);
  std::size_t b = left ? s.find_first_not_of(chars) : 0;
  // Nothing but trim characters, or an empty text, leaves nothing to keep.
  if (b == std::wstring::npos) return Value::str(L"");
  std::size_t e = right ? s.find_last_not_of(chars) : s.size() - 1;
  // Trimming blanks from "  ab " gives b = 2 and e = 3, so two characters are kept. When only the
  // right side is trimmed and nothing remains, e is npos and the unsigned sum e - b + 1 wraps to
  // 0, which gives an empty text.
  return Value::str(s.substr(b, e - b + 1));
}

// Each character is looked up once, at its first place in from, and replaced by the one at the
// same place in to. Where to is shorter, the character stays: "abc" to "xy" turns "cab" into
// "cxy".
Value translate(const Args& a) {
  arity(a, 3, 3);
  const std::wstring& from = stringArg(a[0]);
  const std::wstring& to = stringArg(a[1]);
  std::wstring s = stringArg(a[2]);
  for (wchar_t& c : s) {
    std::size_t k = from.find(c);
    if (k != std::wstring::npos && k < to.size()) c = to[k];
  }
  return Value::str(s);
}

// The optional file argument of the output functions; null for the command line.
const Value* fileOf(const Args& a, std::size_t k) {
  return a.size() > k && !a[k].isNil() ? &a[k] : nullptr;
}

// Shared by princ, prin1, print and terpri, so the choice between a file and the command line is
// made in one place.
void output(const std::wstring& text, const Value* file) {
  if (file)
    writeToFile(*file, text);
  else
    kved::writeTranscript(text);
}

}  // namespace

void addStringBuiltins() {
  addBuiltin(L"strcat", [](const Args& a) {
    // Measured first: a string past the memory limit is never made.
    std::size_t n = 0;
    // stringArg also rejects arguments that are not texts, which is why the second loop can read
    // v.s directly.
    for (const Value& v : a) n += stringArg(v).size();
    if (n * sizeof(wchar_t) > memoryLimit()) fail(L"insufficient memory");
    std::wstring s;
    s.reserve(n);
    for (const Value& v : a) s += v.s;
    return Value::str(std::move(s));
  });
  addBuiltin(L"substr", substr);
  addBuiltin(L"strlen", [](const Args& a) {
    std::size_t n = 0;
    // Lengths are added up over all arguments: "ab" and "c" give 3, and no argument at all gives
    // 0.
    for (const Value& v : a) n += stringArg(v).size();
    return Value::integer(static_cast<Adesk::Int32>(n));
  });
  addBuiltin(L"strcase", [](const Args& a) {
    arity(a, 1, 2);
    const std::wstring& s = stringArg(a[0]);
    bool lower = a.size() == 2 && !a[1].isNil();
    return Value::str(lower ? kvwin::toLower(s) : kvwin::toUpper(s));
  });
  addBuiltin(L"itoa", [](const Args& a) {
    arity(a, 1, 1);
    return Value::str(std::to_wstring(intArg(a[0])));
  });
  addBuiltin(L"atoi", atoi);
  addBuiltin(L"atof", [](const Args& a) {
    arity(a, 1, 1);
    // Like atoi this reads as far as the number goes, so a text that does not start with one gives
    // 0.0.
    double d = std::wcstod(stringArg(a[0]).c_str(), nullptr);
    return realResult(d, a[0]);
  });
  addBuiltin(L"chr", [](const Args& a) {
    arity(a, 1, 1);
    Adesk::Int32 n = intArg(a[0]);
    // Code 0 becomes an empty text, not one holding a null character. ascii mirrors this by
    // answering 0 for an empty text.
    return Value::str(n == 0 ? std::wstring() : std::wstring(1, codeChar(n)));
  });
  addBuiltin(L"ascii", [](const Args& a) {
    arity(a, 1, 1);
    const std::wstring& s = stringArg(a[0]);
    return Value::integer(s.empty() ? 0 : charCode(s[0]));
  });
  addBuiltin(L"rtos", rtos);
  addBuiltin(L"distof", distof);
  addBuiltin(L"angtos", angtos);
  addBuiltin(L"angtof", angtof);
  addBuiltin(L"wcmatch", [](const Args& a) {
    arity(a, 2, 2);
    // The text comes first and the pattern second; acutWcMatch reports a match as RTNORM, not as a
    // true value.
    return Value::boolean(acutWcMatch(stringArg(a[0]).c_str(), stringArg(a[1]).c_str()) == RTNORM);
  });
  addBuiltin(L"vl-string-search", search);
  addBuiltin(L"vl-string-subst", substitute);
  addBuiltin(L"vl-string-trim", [](const Args& a) { return trim(a, true, true); });
  addBuiltin(L"vl-string-left-trim", [](const Args& a) { return trim(a, true, false); });
  addBuiltin(L"vl-string-right-trim", [](const Args& a) { return trim(a, false, true); });
  addBuiltin(L"vl-string-translate", translate);
  addBuiltin(L"vl-string->list", [](const Args& a) {
    arity(a, 1, 1);
    ListBuilder out;
    // Codes come from charCode, as in ascii, so vl-list->string can turn them back through
    // codeChar.
    for (wchar_t c : stringArg(a[0])) out.push(Value::integer(charCode(c)));
    return out.take();
  });
  addBuiltin(L"vl-list->string", [](const Args& a) {
    arity(a, 1, 1);
    std::wstring s;
    for (const Value* p = &listArg(a[0]); p->isList(); p = &p->cdr())
      s += codeChar(intArg(p->car()));
    return Value::str(s);
  });
  addBuiltin(L"vl-princ-to-string", [](const Args& a) {
    arity(a, 1, 1);
    return Value::str(printed(a[0], false));
  });
  addBuiltin(L"vl-prin1-to-string", [](const Args& a) {
    arity(a, 1, 1);
    return Value::str(printed(a[0], true));
  });
  addBuiltin(L"princ", [](const Args& a) {
    arity(a, 0, 2);
    // Without an argument nothing is written, and the special void value is returned in place of
    // nil.
    if (a.empty()) return Value::voidValue();
    output(printed(a[0], false), fileOf(a, 1));
    // The argument itself is returned, not its printed form, so the call can stand inside another
    // expression.
    return a[0];
  });
  addBuiltin(L"prin1", [](const Args& a) {
    arity(a, 0, 2);
    if (a.empty()) return Value::voidValue();
    output(printed(a[0], true), fileOf(a, 1));
    return a[0];
  });
  addBuiltin(L"print", [](const Args& a) {
    arity(a, 0, 2);
    if (a.empty()) return Value::voidValue();
    // Differs from prin1 only by the line break before the value and the space after it.
    output(L"\n" + printed(a[0], true) + L" ", fileOf(a, 1));
    return a[0];
  });
  addBuiltin(L"terpri", [](const Args& a) {
    arity(a, 0, 1);
    output(L"\n", fileOf(a, 0));
    return Value::nil();
  });
  addBuiltin(L"prompt", [](const Args& a) {
    arity(a, 1, 1);
    // Writes to the command line only; unlike princ it takes no file and accepts nothing but a
    // text.
    kved::writeTranscript(stringArg(a[0]));
    return Value::nil();
  });
  addBuiltin(L"alert", [](const Args& a) {
    arity(a, 1, 1);
    acedAlert(stringArg(a[0]).c_str());
    return Value::nil();
  });
}

}  // namespace kvlisp::detail
