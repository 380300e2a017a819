#pragma once
// The integer system variables the base-plate drawing turns off around a block insertion and
// gives back after it.
#include "core/core.h"
#include "ed/SystemVariables.h"

namespace basecolvariaveis {

// -1 when the variable cannot be read.
inline int leVariavel(const ACHAR* nome) {
  resbuf rb;
  if (acedGetVar(nome, &rb) != RTNORM) return -1;
  return rb.resval.rint;
}

// A value below 0 (one that could not be read) is not written back.
inline void defineVariavel(const ACHAR* nome, int valor) {
  if (valor < 0) return;
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = valor;
  acedSetVar(nome, &rb);
}

}  // namespace basecolvariaveis
