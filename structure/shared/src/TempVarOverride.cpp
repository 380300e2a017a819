/*
 * Sets a host system variable for the life of an object and puts the former value back when the
 * object is destroyed or given another variable. SetVar saves the current value first, since its
 * type decides how the new one is converted, and restore writes it back and clears what was held.
 * A variable that could not be read is neither set nor restored; a null value saves without
 * setting.
 */
#include "shared/TempVarOverride.h"

#include <cstdlib>
#include <cwchar>

#include "ed/SystemVariables.h"

namespace {

// The new value in the type the variable has: numbers convert, anything else keeps its value.
resbuf inTypeOf(short type, const resbuf& value) {
  resbuf out = value;
  out.rbnext = nullptr;
  const bool integer = value.restype == RTSHORT || value.restype == RTLONG;
  if (type == RTREAL && integer) {
    out.resval.rreal = value.restype == RTSHORT ? value.resval.rint : value.resval.rlong;
  } else if (type == RTSHORT && value.restype == RTLONG) {
    out.resval.rint = static_cast<short>(value.resval.rlong);
  } else if (type == RTLONG && value.restype == RTSHORT) {
    out.resval.rlong = value.resval.rint;
  } else if ((type == RTSHORT || type == RTLONG) && value.restype == RTREAL) {
    if (type == RTSHORT)
      out.resval.rint = static_cast<short>(value.resval.rreal);
    else
      out.resval.rlong = static_cast<Adesk::Int32>(value.resval.rreal);
  }
  auto numeric = [](short t) { return t == RTSHORT || t == RTLONG || t == RTREAL; };
  if (numeric(type) && numeric(value.restype)) out.restype = type;
  return out;
}

}  // namespace

TempVarOverride::TempVarOverride(const wchar_t* name, const resbuf* value) { SetVar(name, value); }

TempVarOverride::~TempVarOverride() { restore(); }

void TempVarOverride::SetVar(const wchar_t* name, const resbuf* value) {
  restore();
  if (name == nullptr) return;
  std::size_t n = std::wcslen(name) + 1;
  m_name = new wchar_t[n];
  std::wmemcpy(m_name, name, n);
  m_saved = resbuf{};
  m_held = acedGetVar(m_name, &m_saved) == RTNORM;
  if (m_held && value != nullptr) {
    resbuf typed = inTypeOf(m_saved.restype, *value);
    acedSetVar(m_name, &typed);
  }
}

void TempVarOverride::restore() {
  if (m_held) {
    acedSetVar(m_name, &m_saved);
    // The saved text is freed only after acedSetVar above has read it.
    if (m_saved.restype == RTSTR) std::free(m_saved.resval.rstring);
  }
  m_held = false;
  // Cleared, so that a second restore, from SetVar or the destructor, sets nothing.
  m_saved = resbuf{};
  delete[] m_name;
  m_name = nullptr;
}
