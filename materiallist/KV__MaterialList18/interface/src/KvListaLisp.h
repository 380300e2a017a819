#pragma once
// The AutoLISP forms of the list interface: each sets its own result.
#include "core/core.h"

int KvLspConnectLista(resbuf* args);
int KvLspOpenLista(resbuf* args);
int KvLspCloseLista(resbuf* args);
int KvLspGetMarca(resbuf* args);
int KvLspGetNextMarca(resbuf* args);
int KvLspAddMarca(resbuf* args);
int KvLspAddToLista(resbuf* args);
