// Arithmetic on 32-bit integers (wrapping as the platform's do) and reals, and comparisons.
#include <cmath>
#include <cstdint>
#include <numeric>

#include "Builtins.h"

namespace kvlisp::detail {

namespace {

// Implements arithmetic, bit operations and comparisons over arguments that may mix integers and
// reals. For the folding functions anyReal checks the arguments and picks the path: one real
// anywhere moves the whole calculation to double, otherwise it runs in 64 bits and wrap cuts the
// result back to 32. The cut keeps the low 32 bits, so 2147483647 + 1 becomes -2147483648.
// Comparisons reduce a pair to -1, 0 or 1 in compare, and chain puts a test to neighbouring pairs.
// addNumberBuiltins registers it all, with the short operations written in place.
Adesk::Int32 wrap(std::int64_t n) {
  return static_cast<Adesk::Int32>(static_cast<std::uint32_t>(n));
}

// The loop has no early exit: numberArg must also see the arguments after the first real, because
// the callers then read number() or i without a check of their own.
bool anyReal(const Args& a) {
  bool real = false;
  for (const Value& v : a) {
    numberArg(v);
    real = real || v.kind == Value::Kind::Real;
  }
  return real;
}

// (+), (-), (*) fold their arguments; one argument of - negates it.
enum class Op { Add, Sub, Mul };
// No arguments give 0, for * as well. Otherwise the first argument is the start value and the rest
// are applied from the left: (- 10 3 2) gives 7 and then 5.
Value fold(const Args& a, Op op) {
  if (a.empty()) return Value::integer(0);
  if (anyReal(a)) {
    double acc = a[0].number();
    if (a.size() == 1 && op == Op::Sub) acc = -acc;
    for (std::size_t k = 1; k < a.size(); ++k) {
      double x = a[k].number();
      acc = op == Op::Add ? acc + x : op == Op::Sub ? acc - x : acc * x;
    }
    return realResult(acc, a[0]);
  }
  std::int64_t acc = a[0].i;
  if (a.size() == 1 && op == Op::Sub) acc = -acc;
  for (std::size_t k = 1; k < a.size(); ++k) {
    std::int64_t x = a[k].i;
    // Wrapping at each step keeps acc within 32 bits, so the next product of two such values still
    // fits in 64.
    acc = wrap(op == Op::Add ? acc + x : op == Op::Sub ? acc - x : acc * x);
  }
  return Value::integer(wrap(acc));
}

// One real makes all the divisions real, wherever it stands: (/ 7 2 2.0) gives 1.75, while (/ 7 2
// 2) drops the fraction at each step, giving 3 and then 1. A single integer comes back unchanged.
Value divide(const Args& a) {
  if (a.empty()) return Value::integer(0);
  bool real = anyReal(a);
  if (real) {
    double acc = a[0].number();
    for (std::size_t k = 1; k < a.size(); ++k) {
      if (a[k].number() == 0.0) fail(L"divide by zero");
      acc /= a[k].number();
    }
    return realResult(acc, a[0]);
  }
  std::int64_t acc = a[0].i;
  for (std::size_t k = 1; k < a.size(); ++k) {
    if (a[k].i == 0) fail(L"divide by zero");
    // In 64 bits -2147483648 / -1 is a valid 2147483648, which wrap turns into -2147483648; a
    // 32-bit division would overflow.
    acc = wrap(acc / a[k].i);
  }
  return Value::integer(wrap(acc));
}

// Folds from the left, so (rem 17 10 4) goes to 7 and then 3. The sign follows the dividend in
// both branches: (rem -7 3) gives -1.
Value remainder(const Args& a) {
  if (a.empty()) return Value::integer(0);
  if (anyReal(a)) {
    double acc = a[0].number();
    for (std::size_t k = 1; k < a.size(); ++k) {
      if (a[k].number() == 0.0) fail(L"divide by zero");
      acc = std::fmod(acc, a[k].number());
    }
    return realResult(acc, a[0]);
  }
  std::int64_t acc = a[0].i;
  for (std::size_t k = 1; k < a.size(); ++k) {
    if (a[k].i == 0) fail(L"divide by zero");
    acc %= a[k].i;
  }
  return Value::integer(wrap(acc));
}

// Tracks the index of the winner, and the strict comparison keeps the first of equal values. A
// real anywhere makes the answer real even when an integer wins: (max 3 2.0) gives 3.0.
Value extreme(const Args& a, bool max) {
  arity(a, 1, 100000);
  bool real = anyReal(a);
  std::size_t best = 0;
  for (std::size_t k = 1; k < a.size(); ++k)
    if (max ? a[k].number() > a[best].number() : a[k].number() < a[best].number()) best = k;
  return real ? Value::real(a[best].number()) : a[best];
}

double oneReal(const Args& a) {
  arity(a, 1, 1);
  return numberArg(a[0]);
}

// Numbers with numbers, texts with texts.
int compare(const Value& x, const Value& y) {
  // Texts are ordered by character value, so case matters and "B" comes before "a".
  if (x.kind == Value::Kind::Str && y.kind == Value::Kind::Str)
    return x.s < y.s ? -1 : x.s > y.s ? 1 : 0;
  // A text paired with a number also gets here, and numberArg rejects it.
  double p = numberArg(x);
  double q = numberArg(y);
  return p < q ? -1 : p > q ? 1 : 0;
}

// Compares neighbours only and stops at the first pair that fails. (< 1 3 2) passes 1 and 3, fails
// on 3 and 2 and gives nil; (/= 1 2 1) gives T although its first and last arguments are equal.
template <typename Test>
Value chain(const Args& a, Test test) {
  arity(a, 1, 100000);
  if (a.size() == 1) {
    // A lone argument has no neighbour to be compared with, but it must still be a text or a
    // number.
    if (a[0].kind != Value::Kind::Str) numberArg(a[0]);
    return Value::t();
  }
  for (std::size_t k = 1; k < a.size(); ++k)
    if (!test(compare(a[k - 1], a[k]))) return Value::nil();
  return Value::t();
}

Value bitwise(const Args& a, bool all) {
  // The start value is the one that changes nothing: all ones for "and", zero for "or". 12 and 10
  // then give 8 with logand and 14 with logior.
  std::uint32_t acc = all ? 0xFFFFFFFFu : 0u;
  if (a.empty()) return Value::integer(0);
  for (const Value& v : a) {
    std::uint32_t x = static_cast<std::uint32_t>(intArg(v));
    acc = all ? (acc & x) : (acc | x);
  }
  return Value::integer(static_cast<Adesk::Int32>(acc));
}

}  // namespace

void addNumberBuiltins() {
  addBuiltin(L"+", [](const Args& a) { return fold(a, Op::Add); });
  addBuiltin(L"-", [](const Args& a) { return fold(a, Op::Sub); });
  addBuiltin(L"*", [](const Args& a) { return fold(a, Op::Mul); });
  addBuiltin(L"/", divide);
  addBuiltin(L"rem", remainder);
  addBuiltin(L"abs", [](const Args& a) {
    arity(a, 1, 1);
    numberArg(a[0]);
    // The negation is done in 64 bits; -2147483648 has no positive 32-bit counterpart and wraps
    // back to itself.
    if (a[0].kind == Value::Kind::Int)
      return Value::integer(wrap(a[0].i < 0 ? -std::int64_t(a[0].i) : a[0].i));
    return Value::real(std::fabs(a[0].r));
  });
  addBuiltin(L"min", [](const Args& a) { return extreme(a, false); });
  addBuiltin(L"max", [](const Args& a) { return extreme(a, true); });
  addBuiltin(L"fix", [](const Args& a) {
    // trunc drops the fraction towards zero, so -2.7 gives -2.
    double d = std::trunc(oneReal(a));
    if (a[0].kind == Value::Kind::Int) return a[0];
    // Beyond 32 bits the truncated real stays a real.
    if (d < -2147483648.0 || d > 2147483647.0) return Value::real(d);
    return Value::integer(static_cast<Adesk::Int32>(d));
  });
  addBuiltin(L"float", [](const Args& a) { return Value::real(oneReal(a)); });
  addBuiltin(L"1+", [](const Args& a) {
    arity(a, 1, 1);
    numberArg(a[0]);
    if (a[0].kind == Value::Kind::Int) return Value::integer(wrap(std::int64_t(a[0].i) + 1));
    return Value::real(a[0].r + 1.0);
  });
  addBuiltin(L"1-", [](const Args& a) {
    arity(a, 1, 1);
    numberArg(a[0]);
    if (a[0].kind == Value::Kind::Int) return Value::integer(wrap(std::int64_t(a[0].i) - 1));
    return Value::real(a[0].r - 1.0);
  });
  addBuiltin(L"gcd", [](const Args& a) {
    arity(a, 2, 2);
    std::int64_t x = intArg(a[0]), y = intArg(a[1]);
    // Signs are dropped in 64 bits, where negating -2147483648 cannot overflow; -12 and 18 give 6.
    return Value::integer(wrap(std::gcd(x < 0 ? -x : x, y < 0 ? -y : y)));
  });
  addBuiltin(L"sqrt", [](const Args& a) {
    double x = oneReal(a);
    if (x < 0) fail(L"function undefined for argument: " + printed(a[0]));
    return Value::real(std::sqrt(x));
  });
  addBuiltin(L"exp", [](const Args& a) { return realResult(std::exp(oneReal(a)), a[0]); });
  addBuiltin(L"log", [](const Args& a) {
    double x = oneReal(a);
    if (x <= 0) fail(L"function undefined for argument: " + printed(a[0]));
    return Value::real(std::log(x));
  });
  addBuiltin(L"expt", [](const Args& a) {
    arity(a, 2, 2);
    double b = numberArg(a[0]), e = numberArg(a[1]);
    // Two integers stay integers only while the exponent is 0 or more. A negative one goes on to
    // pow, so (expt 2 -1) gives 0.5.
    if (a[0].kind == Value::Kind::Int && a[1].kind == Value::Kind::Int && a[1].i >= 0) {
      std::uint32_t acc = 1, base = static_cast<std::uint32_t>(a[0].i);
      // Squares base for each bit of n and multiplies acc by it where the bit is set. For 3 to the
      // power 5, acc becomes 3, base goes to 9 and 81, and acc ends at 243. Unsigned arithmetic
      // wraps on overflow, where signed arithmetic would be undefined.
      for (Adesk::Int32 n = a[1].i; n > 0; n >>= 1, base *= base)
        if (n & 1) acc *= base;
      return Value::integer(static_cast<Adesk::Int32>(acc));
    }
    if (b == 0.0 && e < 0) fail(L"divide by zero");
    return realResult(std::pow(b, e), a[0]);
  });
  addBuiltin(L"sin", [](const Args& a) { return realResult(std::sin(oneReal(a)), a[0]); });
  addBuiltin(L"cos", [](const Args& a) { return realResult(std::cos(oneReal(a)), a[0]); });
  addBuiltin(L"atan", [](const Args& a) {
    arity(a, 1, 2);
    double y = numberArg(a[0]);
    if (a.size() == 1) return Value::real(std::atan(y));
    // Two arguments keep both signs and with them the quadrant: (atan 1 -1) gives about 2.356, not
    // the -0.785 of their quotient.
    return Value::real(std::atan2(y, numberArg(a[1])));
  });
  addBuiltin(L"logand", [](const Args& a) { return bitwise(a, true); });
  addBuiltin(L"logior", [](const Args& a) { return bitwise(a, false); });
  addBuiltin(L"lsh", [](const Args& a) {
    arity(a, 0, 2);
    std::uint32_t n = a.empty() ? 0 : static_cast<std::uint32_t>(intArg(a[0]));
    Adesk::Int32 bits = a.size() < 2 ? 0 : intArg(a[1]);
    // C++ leaves a shift of 32 or more undefined for a 32-bit value. Here all bits have been
    // pushed out by then, so the answer is 0.
    if (bits >= 32 || bits <= -32) return Value::integer(0);
    // n is unsigned, so a right shift fills with zeros: (lsh -1 -28) gives 15, not -1.
    n = bits >= 0 ? n << bits : n >> -bits;
    return Value::integer(static_cast<Adesk::Int32>(n));
  });
  addBuiltin(L"~", [](const Args& a) {
    arity(a, 1, 1);
    return Value::integer(~intArg(a[0]));
  });
  addBuiltin(L"=", [](const Args& a) { return chain(a, [](int c) { return c == 0; }); });
  addBuiltin(L"/=", [](const Args& a) { return chain(a, [](int c) { return c != 0; }); });
  addBuiltin(L"<", [](const Args& a) { return chain(a, [](int c) { return c < 0; }); });
  addBuiltin(L">", [](const Args& a) { return chain(a, [](int c) { return c > 0; }); });
  addBuiltin(L"<=", [](const Args& a) { return chain(a, [](int c) { return c <= 0; }); });
  addBuiltin(L">=", [](const Args& a) { return chain(a, [](int c) { return c >= 0; }); });
  addBuiltin(L"minusp", [](const Args& a) { return Value::boolean(oneReal(a) < 0); });
  addBuiltin(L"zerop", [](const Args& a) { return Value::boolean(oneReal(a) == 0); });
  addBuiltin(L"numberp", [](const Args& a) {
    arity(a, 1, 1);
    return Value::boolean(a[0].isNumber());
  });
}

}  // namespace kvlisp::detail
