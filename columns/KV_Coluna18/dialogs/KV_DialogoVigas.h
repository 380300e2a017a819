#pragma once
// The supported-beam dialog "vqsawin": per floor and face, the beam that rests on the column,
// its section, span, level, side and eccentricity, its connection check and its export.
#include "KV_Coluna18/KvColunaExport.h"
#include "KV_Coluna18/model/KV_Modelo.h"
#include "dcl/AdsDcl.h"
#include "shared/KvStrList.h"

struct KV_COLUNA18_API DadosDialogoVigas {
  // Bit i: edit field i of chavesCamposViga does not apply to beam kind tipo.
  static constexpr int mascarasTipoViga[8] = {9, 13, 5, 4, 5, 4, 13, 9};
  static constexpr const wchar_t* chavesCamposViga[8] = {L"edit_enr", L"edit_tw",   L"edit_tf",
                                                         L"edit_gap", L"edit_b",    L"edit_d",
                                                         L"edit_h",   L"edit_nivel"};

  int pavimentoAtual = 0;
  int faceAtual = 0;
  KV_Viga viga;
  KvStrList listaPerfis;
  KV_Pilar pilar;
};

// Runs "vqsawin" on a copy of pilar; the copy is assigned back when confirmed (1). 0 when
// cancelled or when the dialog cannot be made.
KV_COLUNA18_API int DialogoVigas(KV_Pilar& pilar);
// The beam's eccentricity: 1 when confirmed.
KV_COLUNA18_API int DialogoExcentricidade(KV_Viga& viga);
