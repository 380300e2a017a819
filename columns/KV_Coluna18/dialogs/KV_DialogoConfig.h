#pragma once
// The drawing settings dialog "PilarConfig": styles, layers, colours and distances of the
// column drawing, kept in "coluna.cfg".
#include "KV_Coluna18/KvColunaExport.h"

// 1 when confirmed (the settings are then written to the default "coluna.cfg"), 0 when
// cancelled or when the dialog cannot be made.
KV_COLUNA18_API int DialogoConfiguracao();
