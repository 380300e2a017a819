#pragma once
// The truss module's own resources made current for a dialog or a whole command, and given
// back however it ends.
#include "ed/AcApDocument.h"
#include "win/Modules.h"

inline HMODULE ModuloRezuvid() {
  HMODULE m = nullptr;
  GetModuleHandleEx(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ModuloRezuvid), &m);
  return m;
}

struct RecursosDoModulo {
  RecursosDoModulo() { acDocManager->pushResourceHandle(ModuloRezuvid()); }
  ~RecursosDoModulo() { acDocManager->popResourceHandle(); }
  RecursosDoModulo(const RecursosDoModulo&) = delete;
  RecursosDoModulo& operator=(const RecursosDoModulo&) = delete;
};
