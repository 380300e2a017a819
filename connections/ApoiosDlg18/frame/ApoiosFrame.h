#pragma once
// The plug-in frame of the end-plate connection: the command group APOIOSDLG with KVAPTOPO
// and KVCOTAR, and the AutoLISP function kv_apoio_topo that the connection launcher calls.
#include "core/core.h"

constexpr const ACHAR* kApoiosGroup = L"APOIOSDLG";

// The AutoLISP functions of the module, one row each: the row index is the function code.
struct ApoiosLispRow {
  const ACHAR* name;
  int (*handler)();
};

// Defines each row's function in the current document and registers its handler: RTNORM, or
// RTERROR at the first row the host refuses.
int RegisterLispFunctions();

// The command routines.
void KvApTopo();
void KvCotar();
