#pragma once
// Scaling that keeps what the dimensions show: the selection is scaled with the host's SCALE,
// and each selected dimension keeps its former text while its annotation grows by the factor.
#include "core/Export.h"
#include "core/core.h"

#define ESCALA18_API KV_DLL_EXPORT

// (c:escala): selection, factor and base point asked; RTNORM however it ends.
ESCALA18_API int KvEscala(resbuf* args);

// Defines the table's one row in the current document; RTERROR when it fails.
ESCALA18_API int DefineLispFunctions();
// Calls the row of the current function code with the command echo, blips and attribute
// dialog off and the text style STANDARD, and gives them and the layer back after it.
ESCALA18_API int InvokeLispFunction();
