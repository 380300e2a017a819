#pragma once
// What the module's parts share and do not export.
#include "KvGBarraApp18/KvGBarra.h"

// Kind, six dimensions within 0.05 and length within 0.5.
CmpGBarraArgs KvCmpGBarraPadrao();
// The root named by RUVADID2010 followed by the relative path; empty without the variable.
KvString KvGBarraRootFile(const wchar_t* relative);
// Creates the process-wide settings and reads them from the root's file: 1, or 0 when the
// defaults apply.
int InitCmpGBarraCfg();
void FreeCmpGBarraCfg();
