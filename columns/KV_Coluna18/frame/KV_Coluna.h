#pragma once
// The column command: the state of one run, which every tile of the main dialog carries, and
// the loop between that dialog and the command.
#include "KV_Coluna18/KvColunaExport.h"
#include "KV_Coluna18/model/KV_Modelo.h"
#include "shared/KvStrList.h"

struct KV_COLUNA18_API DadosDialogoPilar {
  DadosDialogoPilar();

  // Bit i: edit field i of chavesCampos does not apply to section kind tipo.
  static constexpr int mascarasTipo[8] = {9, 13, 13, 12, 5, 4, 13, 9};
  static constexpr const wchar_t* chavesCampos[9] = {L"edit_enr", L"edit_tw",   L"edit_tf",
                                                     L"edit_gap", L"edit_b",    L"edit_d",
                                                     L"edit_h",   L"edit_nome", L"edit_qtd"};
  static constexpr const wchar_t* chavesFaces[4] = {L"norte_tg", L"leste_tg", L"sul_tg",
                                                    L"oeste_tg"};

  int trechoAtual = 0;
  KvStrList listaPerfis;
  KV_Pilar pilar;
};

// What the main dialog asks the command to do when it ends.
enum KvStatusPilar { kPilarDesenha = 1, kPilarImporta3d = 3, kPilarImportaEstrutura = 4 };

// The command kvcoluna.
KV_COLUNA18_API void KvColuna();
// The plug-in's start-up and its end: the settings and the command group.
KV_COLUNA18_API void KvColunaInicia();
KV_COLUNA18_API void KvColunaTermina();
