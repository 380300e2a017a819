#pragma once
// The bar-aware copy, move, erase and explode commands and the AutoLISP functions other
// plug-ins call to copy and erase bars.
#include <vector>

#include "KvSelectionSets.h"
#include "core/core.h"

void KvCopy();
void KvMove();
void KvErase();
void KvExplode();
void KvRotate();
void KvArray();
void KvBreak();
void KvMirror();

int KvCopyForRezuvid(resbuf* args);
int KvEraseBarra(resbuf* args);
int KvRotateForRezuvid(resbuf* args);

// Copies the bars of the set with their families; plain entities are left alone.
void CopyBars(ads_name ss, const ads_point base, const ads_point second);
// Erases the plain entities of the set and takes them out of it.
void ErasePlainEntities(ads_name ss);
// Erases the bars of the set with their families.
void EraseBars(ads_name ss);
// Rotates the bars of the set with their families about the base, from the reference angle
// to the new one.
void RotateBars(ads_name ss, const ads_point base, double reference, double target);

// Shared by the bar-aware commands.
bool IsMemberEntity(ads_name ent);
// True for an entity carrying any of the suite's bar data, and for a member.
bool IsBarRelatedEntity(ads_name ent);
// The distinct bars the set touches, in the order of first appearance; the caller frees it.
void GatherBars(const ads_name ss, ads_name bars);
// The same bars as names, taken out before any command changes the drawing.
std::vector<kvsets::Name> GatheredBars(const ads_name ss);
