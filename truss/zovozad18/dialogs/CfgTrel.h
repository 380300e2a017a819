#pragma once
// The module's settings dialog ("c:cfgtrel"), the bolted-bar dimensioning dialog it opens, and
// the piece-mark positions of the ten bar types kept in REZUVID.INI.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"

// One bar type's piece mark: across the bar in percent, and the vertical position code.
struct PosicaoMarca {
  double HorPerCent = 50;
  int Vert = 0;
};
constexpr int kTiposMarca = 10;

// A missing percentage reads as 50, a missing code as 0.
ZOVOZAD18_API void LeCfgPosicaoMarcas(PosicaoMarca* tabela);
ZOVOZAD18_API void GravaCfgPosicaoMarcas(const PosicaoMarca* tabela);

// RTNORM in every case.
ZOVOZAD18_API int CfgTrel(resbuf* args);
// Edits the module's bolted-bar record: written on OK, read again from the file otherwise.
ZOVOZAD18_API void CfgCotasBarraParafusada();
