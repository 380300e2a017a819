#pragma once
// The face drawing of a column: its section with the compass, title and quantity, one
// elevation per face that carries beams (pieces, beams in section, connection parts, height
// and level dimensions, hole notes, face title), the ground line, the level symbol and the
// bill of materials.
#include "KV_Coluna18/KvColunaExport.h"
#include "KV_Coluna18/model/KV_Modelo.h"

// 1 when it drew; RTCAN when no insertion point was given, the column then as it was.
KV_COLUNA18_API int DesenhaPilar(KV_Pilar& pilar);
