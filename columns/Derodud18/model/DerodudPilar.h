#pragma once
// The column: the dialogs' data (DadosPilar), the record one drawing works on (GeomPilar) and
// its chord members (BarraPilar).
#include "Derodud18/DerodudExport.h"
#include "Derodud18/model/DerodudTextos.h"
#include "core/core.h"

// The texts of the dialog tiles hold at most this many characters.
constexpr int kTextoPilar = 11;

struct DERODUD18_API DadosPilar {
  using Texto = wchar_t[kTextoPilar + 1];

  // Copies the value into the field, cut to its 11 characters.
  static void Define(Texto& campo, const wchar_t* valor);
  // The column definition as each dialog run starts it (the plate settings are left alone).
  void Reset();
  // The plate settings when the settings file cannot be read.
  void ConfigPadrao();
  void CalculaModoRelease2();

  Texto altura_pilar{}, base_pilar{}, topo_pilar{}, modulos_pilar{};
  WStrList modulos;
  Texto edt_modulo{}, edt_diag_1{}, edt_diag_2{}, edt_diag_3{}, edt_diag_4{};
  int perfil_diag = 0;
  Texto rev_diag{}, num_pecas{}, nome_pilar{}, gerar_listamat{};
  int tipo_pilar = 0, tipo_rezuvid = 0, rezuviddo = 0, tipo_lateral = 1;
  Texto dn{}, num_pernas{}, esp_pernas{};
  Texto base_h{}, base_b{}, base_tf{}, base_tw{}, base_af{}, base_d{};
  Texto ch_base_continua{}, ch_base_esp{}, ch_base_l1{}, ch_b_altura{}, ch_b_esp{}, ch_c_altura{},
      afasta_1{}, afasta_2{}, esp_chapa_c{};
  Texto npeq_tog{}, central_tog{}, laterais_tog{};
  Texto edit_afi{}, edit_recorte{}, borda_edit{}, edit_folga{}, dim_cur_tog{};
  // The dimension style's name, held whole: the settings file gets it back unchanged.
  wchar_t lista_pop[256]{};
  Adesk::Int16 modo_release2 = 0;
  bool base_definida = false, chapa_definida = false, arquivo_carregado = false;
};

// The plug-in's one set of column data.
DERODUD18_API DadosPilar& Dados();

struct DERODUD18_API BarraPilar {
  // Section area in mm2 by profile code; 0 for a code without a section.
  double Area() const;
  // Volume in mm3 between the ends; a tapered member only for codes 1, 4 and 10.
  double Volume() const;

  double H = 0, B = 0, t = 0, d = 0;
  int inclinacao = 0;
  double H_final = 0;
  int codigo_perfil = 0;
  int lado = 0;
  int orientacao_secao = 0;
  ads_point ponto_ini = {0, 0, 0}, ponto_fim = {0, 0, 0};
};

class DERODUD18_API GeomPilar {
 public:
  GeomPilar() = default;
  GeomPilar(const GeomPilar&) = delete;
  GeomPilar& operator=(const GeomPilar&) = delete;
  // Publishes the face points (nil when no drawing set them) and frees what it owns.
  ~GeomPilar();

  // Stores the values, copies the module lengths and asks the insertion point; the prompt's
  // status (RTNORM when a point was given).
  int Define(int base, int topo, int altura, int num_modulos, const int* modulos, int tipo_rezuvid,
             int tipo_pilar);
  void SetLateral1(const BarraPilar& barra);
  void SetLateral2(const BarraPilar& barra);
  // The outline of one lattice line, when both switches are on.
  void ContornoBarraRezuvid(const ads_point p, const ads_point q);

  int base = 0, topo = 0, altura = 0;
  int num_modulos = 0;
  int* modulos = nullptr;
  ads_point ponto_insercao = {0, 0, 0};
  int coleta_nos = 0;
  int tipo_rezuvid = 0, tipo_pilar = 0;
  int num_pecas = 0;
  ads_point* nos = nullptr;
  int num_nos = 0;
  ads_point fcesq_ptini = {0, 0, 0}, fcesq_ptfim = {0, 0, 0};
  ads_point fcdir_ptini = {0, 0, 0}, fcdir_ptfim = {0, 0, 0};
  BarraPilar* lateral_1 = nullptr;
  BarraPilar* lateral_2 = nullptr;
  double esp_chapa_base = 0, base_af = 0, afasta_2 = 0;
  int rezuviddo = 0, rev_diag = 0;
  // Set by a drawing that placed the faces; without it the face symbols become nil.
  bool faces_definidas = false;
};
