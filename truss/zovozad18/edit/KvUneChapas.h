#pragma once
// Plates that touch or overlap merged into one: the outline of the result is the union of
// their outlines and it carries the holes of all of them.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"

// "c:JoinChapas": joins the picked plates that touch, chain by chain. RTNORM.
ZOVOZAD18_API int JoinChapas(resbuf* args);
// 1 when the union of the two plates' outlines is one face, else 0.
ZOVOZAD18_API int ChapasSeTocam(AcDbObjectId p1, AcDbObjectId p2);
// Replaces the two plates by one with both outlines, both sets of holes and the thickness of
// c; c receives the new plate's id. The originals go only once the new plate exists: when it
// cannot be built (or a plate cannot be opened for write) both stay as they were and c is
// unchanged.
ZOVOZAD18_API void UneChapas(AcDbObjectId& c, AcDbObjectId p);
