#pragma once
// The collection state the module's sources share, process-wide.
#include <string>
#include <vector>

#include "ListaVistas18/ListaVistas.h"

namespace lv {

struct Coleta {
  std::vector<GrupoMembro> grupos;
  int offset = 0;
  int continuar = 0;  // take <key>_pos as the offset at the next member
};

struct Estado {
  std::wstring pasta;  // of the dialog files, ending in a separator
  int variante = 0;
  int flagMarca = 0;
  int toggles[kNumTipos] = {};
  int salvos[2][kNumTipos] = {};
  Coleta coleta[kNumTipos];
};

Estado& estado();

// The short key of a kind ("ter" ...), which names its symbols.
const wchar_t* chaveTipo(int tipo);

}  // namespace lv
