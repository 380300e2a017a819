#pragma once
// The connection dialog "APOIOS": the kind of a beam's connection to the column face, its
// bolts, plate and cleats. It works on copies; only an accepted dialog changes the beam.
#include <string>

#include "KV_Coluna18/KvColunaExport.h"
#include "KV_Coluna18/model/KV_Modelo.h"
#include "dcl/AdsDcl.h"
#include "shared/KvStrList.h"

struct KV_COLUNA18_API ContextoApoio {
  static constexpr int kNumTipos = 7;
  static constexpr int kNumChaves = 13;
  // Bit i: tile i of chaves applies to the connection kind.
  static constexpr int mascarasTipo[kNumTipos] = {0xFE0F, 0xA1F, 0, 0, 0, 0x81D, 0};
  static constexpr const wchar_t* chavesApoio[kNumChaves] = {L"diam_paraf_apoios",
                                                             L"qtd_paraf_apoios",
                                                             L"edit_ab",
                                                             L"edit_af",
                                                             L"edit_t",
                                                             L"a_user",
                                                             L"b_user",
                                                             L"t_user",
                                                             L"n_cols_rdrow",
                                                             L"cabeca_row",
                                                             L"cantoneiras_box",
                                                             L"paraf_rdrow",
                                                             L"gcfur"};

  ContextoApoio();
  ContextoApoio(const ContextoApoio&) = delete;
  ContextoApoio& operator=(const ContextoApoio&) = delete;

  // Row 0 of the connection being edited.
  LinhaApoio& Linha() const { return atual->linhas[0]; }

  ads_hdlg hdlg = nullptr;
  const int* mascaras = mascarasTipo;
  const wchar_t* const* chaves = chavesApoio;
  int paridadeFace = 0;
  double espaco = 0.0;
  double fator = 0.0;
  KV_Viga viga;
  KV_Apoio* atual = nullptr;
  KV_Apoio apoios[kNumTipos];
};

// The connection of viga on a face espaco wide (fator of it on the negative side); paridadeFace
// 1 for a web face. 1 when accepted (the beam's connection replaced), 0 when cancelled or when
// the dialog cannot be made.
KV_COLUNA18_API int EditaApoio(KV_Viga& viga, int paridadeFace, double espaco, double fator);

// Fills the context for viga: its copy and the seven slots, the beam's own kind a copy of its
// connection and the one edited.
KV_COLUNA18_API void PreparaContextoApoio(ContextoApoio& ctx, const KV_Viga& viga, int paridadeFace,
                                          double espaco, double fator);
// Fills a new "APOIOS" from ctx and binds every action to it.
KV_COLUNA18_API void AbreDialogoApoio(ads_hdlg hdlg, ContextoApoio& ctx);
// The next kind the beam allows, passo steps on (0: the current one if allowed), and its picture.
KV_COLUNA18_API void MudaTipo(ContextoApoio& ctx, int passo);
KV_COLUNA18_API void MostraSlide(ContextoApoio& ctx);
// The picture's name in the slide library ("lig_cant2", "ap_sold1" ...); empty for a kind
// without one.
KV_COLUNA18_API std::wstring NomeSlideApoio(const ContextoApoio& ctx);
