#pragma once
// The AutoLISP functions of the block browser and loader plug-in; each takes the call's
// argument list and answers as the plug-in's dispatcher expects (RTNORM, RSERR or RTCAN).
#include "core/core.h"

int KvNav(resbuf* args);
int KvMorix(resbuf* args);
int KvFileRename(resbuf* args);
int KvFileErase(resbuf* args);
int KvGetMorixVer(resbuf* args);
