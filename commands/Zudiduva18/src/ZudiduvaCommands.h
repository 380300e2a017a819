#pragma once
// The module's commands and AutoLISP functions, as the frame's tables name them.
#include "core/core.h"

// Commands.
void KvRecorte();
void KvLoad();
void KvUnload();
void KvMouseCustomMenuCommand();
void KvMouseCustomDblClickCommand();

// AutoLISP functions: each takes the argument list the host handed over.
int KvLspCorte(resbuf* args);
int KvMoveLast(resbuf* args);
int KvToolbarCmd(resbuf* args);
int KvScale(resbuf* args);

// The context-menu interface's set-up and teardown.
void InitCustomMenus();
void CloseCustomMenus();
bool KvCommandReactorExists();
