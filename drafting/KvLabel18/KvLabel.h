#pragma once
// Piece labels: one MText of a name and a running number at a picked point, turned to an
// entered angle or to a picked line or member outline, with its settings in a small file.
#include <string>

#include "core/Export.h"
#include "core/core.h"

#define KVLABEL18_API KV_DLL_EXPORT

// The 12 values of "ConfigPeça.cfg" as last read or written (index 0 is line 1).
constexpr int kLabelLinhas = 12;
KVLABEL18_API std::wstring* LabelLinhas();
// Reads the file into the values: a line is taken whole and cut to 9 characters. When it
// cannot be opened, values still empty get their defaults. 1 when it was read.
KVLABEL18_API int LabelLeArquivo();
// The values of the plug-in's run: set when the configuration dialog is confirmed.
struct KVLABEL18_API LabelExecucao {
  std::wstring incremento;
  std::wstring estiloDim, posicaoDim;
  std::wstring estiloTexto, posicaoTexto;
  int dimCorrente = 0, textoCorrente = 0, semiAuto = 0;
  bool configConfirmada = false;
};
KVLABEL18_API LabelExecucao& LabelRun();

// The command KVLabel.
KVLABEL18_API void KvLabelCmd();
