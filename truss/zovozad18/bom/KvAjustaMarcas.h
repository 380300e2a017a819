#pragma once
// Mark adjustment of bills of materials ("AJMARCASINT", "AJMARCASEXT"): rows of equal pieces
// merged, and equal pieces given the first row's Item on their rows and marks.
#include "zovozad18/RezuvidExport.h"
#include "db/AcDbObjectId.h"

// Within one list: equal rows merged (count, weights and marks summed), then equal rows of
// later entries given the earlier row's Item. A list that does not open is left alone.
ZOVOZAD18_API void AjustaListaInterna(AcDbObjectId lista);
// Equal pieces of destino take origem's Items; rows are not merged across lists.
ZOVOZAD18_API void LevaMarcasEntreListas(AcDbObjectId origem, AcDbObjectId destino);
