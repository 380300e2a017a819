/*
 * Passes each variable through a result buffer on the stack: a read checks the returned type
 * before it touches the value union, and a write sets the type first and ignores the result of
 * acedSetVar.
 */
#include "variaveis/KvVariaveis.h"

#include <cstdlib>

#include "core/core.h"
#include "ed/SystemVariables.h"

short lerCurto(const wchar_t* nome) {
  resbuf rb;
  if (acedGetVar(nome, &rb) != RTNORM || rb.restype != RTSHORT) return 0;
  return rb.resval.rint;
}

void gravarCurto(const wchar_t* nome, short valor) {
  resbuf rb;
  rb.rbnext = nullptr;
  rb.restype = RTSHORT;
  rb.resval.rint = valor;
  acedSetVar(nome, &rb);
}

std::wstring lerTexto(const wchar_t* nome) {
  resbuf rb;
  std::wstring t;
  if (acedGetVar(nome, &rb) != RTNORM) return t;
  if (rb.restype == RTSTR && rb.resval.rstring != nullptr) {
    t = rb.resval.rstring;
    // acedGetVar allocates the string, so it is released once copied.
    free(rb.resval.rstring);
  }
  return t;
}

void gravarTexto(const wchar_t* nome, const std::wstring& valor) {
  resbuf rb;
  rb.rbnext = nullptr;
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<wchar_t*>(valor.c_str());
  acedSetVar(nome, &rb);
}
