#pragma once
// The explode command: members, bars of three-dimensional models, bills of materials and piece
// marks among a selection become the plain entities they break into; other entities stay.
// The command itself is KvExplodeKv, declared with the frame's handlers.
#include "db/AcDbObjectIdArray.h"

// Explodes the entities of the list that are of the suite's classes, in order. An entity is
// replaced only when its explosion succeeded and gave something; one that gave nothing or
// failed stays as it was. While lists and marks go, the bill-of-materials reactors are held
// so that the rows keep their pieces and the list's marks stay. Returns how many were
// replaced.
int ExplodeKvEntities(const AcDbObjectIdArray& ids);
