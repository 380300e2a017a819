// The command echo and current layer kept around the bar-aware commands and AutoLISP calls.
#include <cstdlib>

#include "Zudiduva18/KvBarraHelpers.h"
#include "ed/SystemVariables.h"

namespace {

short g_cmdecho = 1;
wchar_t* g_clayer = nullptr;  // owned until the restore

}  // namespace

void SaveCommandVars() {
  resbuf rb;
  if (acedGetVar(L"CMDECHO", &rb) == RTNORM && rb.restype == RTSHORT) g_cmdecho = rb.resval.rint;
  if (acedGetVar(L"CLAYER", &rb) == RTNORM && rb.restype == RTSTR) {
    std::free(g_clayer);
    g_clayer = rb.resval.rstring;
  }
  resbuf off;
  off.rbnext = nullptr;
  off.restype = RTSHORT;
  off.resval.rint = 0;
  acedSetVar(L"CMDECHO", &off);
}

void RestoreCommandVars() {
  if (g_clayer) {
    resbuf layer;
    layer.rbnext = nullptr;
    layer.restype = RTSTR;
    layer.resval.rstring = g_clayer;
    acedSetVar(L"CLAYER", &layer);
    std::free(g_clayer);
    g_clayer = nullptr;
  }
  resbuf echo;
  echo.rbnext = nullptr;
  echo.restype = RTSHORT;
  echo.resval.rint = g_cmdecho;
  acedSetVar(L"CMDECHO", &echo);
}
