#pragma once
// The end connections of the beam sheet: which sub-list governs which end, the drawers of each
// connection type, and where their details go.
#include "Zavu18/ZavuExport.h"
#include "Zavu18/sheet/KvFolhaViga.h"

ZAVU18_API void DrawEndConnections(KvFolhaViga& sheet);
