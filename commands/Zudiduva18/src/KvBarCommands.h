#pragma once
// The bar-aware copy, move, erase and explode commands and the AutoLISP functions other
// plug-ins call to copy and erase bars.
#include "core/core.h"

void KvCopy();
void KvMove();
void KvErase();
void KvExplode();

int KvCopyForRezuvid(resbuf* args);
int KvEraseBarra(resbuf* args);

// Copies the bars of the set with their families; plain entities are left alone.
void CopyBars(ads_name ss, const ads_point base, const ads_point second);
// Erases the plain entities of the set and takes them out of it.
void ErasePlainEntities(ads_name ss);
// Erases the bars of the set with their families.
void EraseBars(ads_name ss);
