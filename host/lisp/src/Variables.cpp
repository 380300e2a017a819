/*
 * Passes system variables between the host's result buffers and AutoLISP values.
 */
#include "Variables.h"

#include "State.h"
#include "ed/SystemVariables.h"

namespace kvlisp::detail {

Value getVariable(const std::wstring& name) {
  resbuf rb;
  if (acedGetVar(name.c_str(), &rb) != RTNORM) return Value::nil();
  // fromResbufs follows this link, and the buffer on the stack is a chain of one.
  rb.rbnext = nullptr;
  std::vector<Value> items;
  bool ok = fromResbufs(&rb, items);
  if (rb.restype == RTSTR) std::free(rb.resval.rstring);
  return ok && !items.empty() ? items[0] : Value::nil();
}

Value setVariable(const std::wstring& name, const Value& value) {
  resbuf* rb = toResbuf(value);
  // The value must fit one buffer: a point does, a bracketed list is refused without asking the
  // host.
  int rc = rb && !rb->rbnext ? acedSetVar(name.c_str(), rb) : RTERROR;
  acutRelRb(rb);
  if (rc != RTNORM)
    throw LispError{L"AutoCAD variable setting rejected: \"" + name + L"\" " + printed(value)};
  return value;
}

std::optional<int> intVariable(const std::wstring& name) {
  if (!kved::findSystemVariable(name.c_str())) return std::nullopt;
  return kved::intVariable(name.c_str());
}

}  // namespace kvlisp::detail
