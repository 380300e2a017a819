#pragma once
// A bar record drawn as the member object of its kind: the class, view and section angle come
// from the kind and the position code, and members always run left to right.
#include "KvGBarraApp18/KvGBarra.h"
#include "zovozad18/RezuvidExport.h"
#include "db/AcDbObjectId.h"

class KvObject;

// The member, not yet in the database, or null for a kind outside 1-36 or a record whose
// dimensions are all zero. The caller owns it.
ZOVOZAD18_API void DesenhaBarra(const tagKV_GBARRA* barra, KvObject*& member);
// Builds, appends and closes the member: eOk with its id, else an error status and no member.
ZOVOZAD18_API Acad::ErrorStatus DesenhaBarra(const tagKV_GBARRA* barra, AcDbObjectId& id);

// Without an old member: draws the record as a new member. With one (open for write): draws the
// record with the insertion face on the old member's axis and puts it in the old member's place
// (same id, extended data and extension dictionary). 0 on success, 2 when the record builds no
// member, or the status of a failed hand-over, in which case the old member is left as it was
// and the caller still closes it. After a hand-over the old object is deleted here, and the
// replaced member's former links are dropped.
ZOVOZAD18_API int DesenhaOuSubstituiBarra(const tagKV_GBARRA* barra, KvObject* old, int flag);
