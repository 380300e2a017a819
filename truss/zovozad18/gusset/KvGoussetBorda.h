#pragma once
// Edits of single lines of a gusset outline while it is built: each replaces the picked line
// of the working set by a new LINE on the gusset layer and deletes the old one recoverably
// (acdbEntDel on the replaced name brings it back). novo gets the new line, antigo the
// replaced one and undo is set to 1; an edit that ends early changes none of them.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"

// Aligns the line with a reference direction through a base point.
ZOVOZAD18_API void AlinhaBorda(ads_name ss, ads_name novo, ads_name antigo, int& undo);
// Lengthens the line at the end nearer the side point.
ZOVOZAD18_API void FolgaBorda(ads_name ss, ads_name novo, ads_name antigo, int& undo);
// Shortens the line at the end nearer the side point.
ZOVOZAD18_API void EncurtaBorda(ads_name ss, ads_name novo, ads_name antigo, int& undo);
// Moves the line sideways, at a right angle to the direction of what touches its start.
ZOVOZAD18_API void DeslocaBorda(ads_name ss, ads_name novo, ads_name antigo, int& undo);
