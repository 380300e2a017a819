#pragma once
// The "cype_assoc" dialog over one program's series association table: the user steps through
// the profile kinds and lists, adds and removes the outside series of each. The table file is
// written only when the user accepts.
#include "zovozad18/RezuvidExport.h"

// seriesName (may be null) is shown in the title and offered in the edit box. 1 accepted and
// saved, 0 cancelled, RTNORM when the dialog cannot be created.
ZOVOZAD18_API int AssociaSeriesCype(const wchar_t* seriesName);
ZOVOZAD18_API int AssociaSeriesAutoMetal(const wchar_t* seriesName);
ZOVOZAD18_API int AssociaSeriesStrap(const wchar_t* seriesName);
