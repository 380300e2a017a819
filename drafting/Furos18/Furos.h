#pragma once
// Hole patterns: rows and columns of round holes or slots, repeated in blocks along X, with
// their centre lines and, on request, dimensions and a label leader. Everything is drawn by
// sending the host's commands with the values as the user typed them.
#include <string>

#include "core/Export.h"
#include "core/core.h"

#define FUROS18_API KV_DLL_EXPORT

// The pattern settings as the dialogs keep them: the texts typed, and the switches.
struct FUROS18_API FurosConfig {
  std::wstring linhas = L"3";
  std::wstring colunas = L"2";
  std::wstring interLinhas = L"42";
  std::wstring interColunas = L"42";
  std::wstring diametro = L"14";
  std::wstring blocos = L"1";
  std::wstring afastamento = L"0";
  std::wstring comprimento = L"20";
  std::wstring vertical = L"0";
  std::wstring horizontal = L"1";
  int indice = 1;               // reference point: its remainder modulo 4
  bool porDistancias = false;   // the point built from two references and two distances
  bool cotar = false;           // dimensions and label leader
  bool oblongos = false;        // slots instead of round holes
  double afastamentoIdeal = 0;  // the least block spacing that keeps the blocks apart
};

// The settings of the command running now (reset at each call).
FUROS18_API FurosConfig& FurosAtual();
// The repeat switch, kept from one call to the next until the plug-in is unloaded.
FUROS18_API bool& FurosRepetir();

// The first failing check of "accept", or null when the values may be drawn.
FUROS18_API const wchar_t* FurosValida(const FurosConfig& c);
// The value written with 6 significant digits, as the dialogs show computed values.
FUROS18_API std::wstring FurosNumero(double value);

// (c:chfuros): the dialogs, then the drawing; RTNORM.
FUROS18_API int KvChFuros(resbuf* args);

FUROS18_API int DefineLispFunctions();
FUROS18_API int InvokeLispFunction();
