// The collection dialog, where the listed kinds are ticked, and the kinds' configuration
// dialogs, which edit their settings files. The DCL files and slides come from the folder
// arx_reinit_var_bom stored.
#include <cwchar>
#include <string>
#include <vector>

#include "Estado.h"
#include "dcl/AdsDcl.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"

namespace {

using lv::estado;

// ---- Collection dialog ---------------------------------------------------------------------

const wchar_t* const kToggleTiles[kNumTipos] = {
    L"tercas_tg", L"correntes_rig_tg", L"correntes_flex_tg", L"tirantes_tg", L"contraventos_tg"};
// Indexed by kind, in the same order as kToggleTiles, kDialogos and kArquivos. The index itself
// travels to the callbacks as client data, so reordering one table alone would open another kind's
// settings.
const wchar_t* const kConfigTiles[kNumTipos] = {L"config_tercas", L"config_correntes_rig",
                                                L"config_correntes_flex", L"config_tirantes",
                                                L"config_contraventos"};

// The toggles as they stood when the collection dialog opened. DialogoColeta fills it before the
// dialog runs, and cancelaColeta copies it back.
int g_lembrados[kNumTipos];

// Flips the stored state without looking at the tile's own value. The two agree because
// DialogoColeta sets the tile from the same state first; pressing a tile twice goes 0, 1, 0. A
// stored value other than 1 counts as off and becomes 1.
void inverteToggle(ads_callback_packet* p) {
  const int t = static_cast<int>(reinterpret_cast<std::intptr_t>(p->client_data));
  int& v = estado().toggles[t];
  v = v == 1 ? 0 : 1;
}

// Runs the configuration dialog from inside a callback, so it nests over the collection dialog,
// which goes on when it returns.
void abreConfig(ads_callback_packet* p) {
  DialogoConfig(static_cast<int>(reinterpret_cast<std::intptr_t>(p->client_data)));
}

// The toggles change while the dialog is up, so leaving without OK has to undo them. Having its
// own action, the cancel tile must also end the dialog here; status 0 keeps DialogoColeta from
// saving the set.
void cancelaColeta(ads_callback_packet* p) {
  for (int t = 0; t < kNumTipos; ++t) estado().toggles[t] = g_lembrados[t];
  ads_done_dialog(p->dialog, 0);
}

// ---- Configuration dialogs -----------------------------------------------------------------

enum class Teste { Positivo, NaoNegativo, NaoVazio };
// One rule applied on OK: the value at indice must pass teste, or mensagem is shown. The place in
// the list matters, since the first failure hides the later ones.
struct Checagem {
  int indice;
  Teste teste;
  const wchar_t* mensagem;
};
// Ties an edit tile to a position in the vector ConfigMembro returns for the kind. That position
// is also the value's line in the settings file, counted from 0 after the header.
struct Campo {
  const wchar_t* tile;
  int indice;
};
struct Imagem {
  const wchar_t* tile;
  const wchar_t* slide;
  int encurta;  // units the picture stays short of its tile's height
};
// What DialogoConfig needs to run one kind's dialog without code of its own for that kind, except
// for the radio buttons of the flexible rods. A new edit field needs an entry in campos and, if it
// is to be checked, one in checagens.
struct TipoDialogo {
  const wchar_t* arquivo;
  const wchar_t* dialogo;
  const wchar_t* falha;
  std::vector<Campo> campos;
  std::vector<Imagem> imagens;
  std::vector<Checagem> checagens;
};

const wchar_t kMsgMarca[] = L"Defina corretamente Marca";
const wchar_t kMsgArea[] = L"Defina corretamente área de pintura";

const TipoDialogo kDialogos[kNumTipos] = {
    {L"ter_cfg.dcl",
     L"CONFIG_TERCAS",
     L"Nao consigo Carregar DCL CONFIG_TERCAS!!",
     {{L"edit_a", cfg::A},
      {L"edit_b", cfg::B},
      {L"edit_c", cfg::C},
      {L"edit_e", cfg::E},
      {L"edit_g", cfg::G},
      {L"edit_folga_terca", cfg::FolgaMontagem},
      {L"edit_perfil", cfg::PerfilTer},
      {L"edit_dim", cfg::DimTer},
      {L"edit_dens_lin", cfg::DensTer},
      {L"edit_marca", cfg::MarcaTer},
      {L"edit_areapin", cfg::AreaTer}},
     {{L"tercas_cfg_slide", L"ListaVistas(ter_bom)", 0}},
     {{cfg::A, Teste::Positivo, L"Defina corretamente Cota \"a\""},
      {cfg::B, Teste::Positivo, L"Defina corretamente Cota \"b\""},
      {cfg::C, Teste::Positivo, L"Defina corretamente Cota \"c\""},
      {cfg::E, Teste::Positivo, L"Defina corretamente Cota \"e\""},
      {cfg::G, Teste::Positivo, L"Defina corretamente Cota \"g\""},
      {cfg::FolgaMontagem, Teste::Positivo, L"Defina corretamente Folga de Montagem"},
      {cfg::DensTer, Teste::Positivo, L"Defina corretamente Densidade Linear"},
      {cfg::MarcaTer, Teste::NaoVazio, kMsgMarca},
      {cfg::AreaTer, Teste::NaoVazio, kMsgArea}}},
    {L"rig_cfg.dcl",
     L"CONFIG_CORRENTES_RIG",
     L"Nao consigo Carregar DCL CONFIG_CORRENTES_RIGIDAS!!",
     {{L"edit_perfil", cfg::PerfilRig},
      {L"edit_dim", cfg::DimRig},
      {L"edit_folga_cor_rig", cfg::FolgaRig},
      {L"edit_dens_lin_cor_rig", cfg::DensRig},
      {L"edit_marca", cfg::MarcaRig},
      {L"edit_areapin", cfg::AreaRig}},
     {},
     {{cfg::FolgaRig, Teste::Positivo, L"Defina corretamente o valor da Folga"},
      {cfg::DensRig, Teste::Positivo, L"Defina corretamente a Densidade Linear"},
      {cfg::MarcaRig, Teste::NaoVazio, kMsgMarca},
      {cfg::AreaRig, Teste::NaoVazio, kMsgArea}}},
    {L"flex_cfg.dcl",
     L"CONFIG_CORRENTES_FLEX",
     L"Nao consigo Carregar DCL CONFIG_CORRENTES_FLEXÍVEIS!!",
     {{L"edit_folga_cor_flex", cfg::AcrescimoFlex},
      {L"edit_dens_lin_cor_flex", cfg::DensFlex},
      {L"edit_perfil", cfg::PerfilFlex},
      {L"edit_dim", cfg::DimFlex},
      {L"edit_marca", cfg::MarcaFlex},
      {L"edit_areapin", cfg::AreaFlex}},
     {},
     {{cfg::AcrescimoFlex, Teste::Positivo, L"Defina corretamente o valor do Acréscimo"},
      {cfg::DensFlex, Teste::Positivo, L"Defina corretamente a Densidade Linear"},
      {cfg::MarcaFlex, Teste::NaoVazio, kMsgMarca},
      {cfg::AreaFlex, Teste::NaoVazio, kMsgArea}}},
    {L"tir_cfg.dcl",
     L"CONFIG_TIRANTES",
     L"Nao consigo Carregar DCL CONFIG_TIRANTES!!",
     {{L"edit_perfil", cfg::PerfilTir},
      {L"edit_dim", cfg::DimTir},
      {L"edit_dens_lin", cfg::DensTir},
      {L"edit_folga_tir", cfg::AcrescimoTir},
      {L"edit_marca", cfg::MarcaTir},
      {L"edit_areapin", cfg::AreaTir}},
     {},
     {{cfg::DensTir, Teste::Positivo, L"Defina corretamente o valor da Densidade Linear"},
      {cfg::AcrescimoTir, Teste::Positivo, L"Defina corretamente o Acrescimo"},
      {cfg::MarcaTir, Teste::NaoVazio, kMsgMarca},
      {cfg::AreaTir, Teste::NaoVazio, kMsgArea}}},
    {L"ctv_cfg.dcl",
     L"CONFIG_CTV",
     L"Nao consigo Carregar DCL CONFIG_CTV!!",
     {{L"edit_d1", cfg::D1},
      {L"edit_d2", cfg::D2},
      {L"edit_d3", cfg::D3},
      {L"edit_d4", cfg::D4},
      {L"edit_ajuste_ctv", cfg::AjusteCtv},
      {L"edit_perfil", cfg::PerfilCtv},
      {L"edit_dim", cfg::DimCtv},
      {L"edit_dens_lin", cfg::DensCtv},
      {L"edit_marca", cfg::MarcaCtv},
      {L"edit_areapin", cfg::AreaCtv}},
     {{L"ctv_cfg_slide", L"ListaVistas(ctv_cfg)", 15},
      {L"det_1", L"ListaVistas(det_1)", 0},
      {L"det_2", L"ListaVistas(det_2)", 0}},
     {{cfg::D1, Teste::NaoNegativo, L"Defina corretamente Cota \"d1\""},
      {cfg::D2, Teste::NaoNegativo, L"Defina corretamente Cota \"d2\""},
      {cfg::D3, Teste::NaoNegativo, L"Defina corretamente Cota \"d3\""},
      {cfg::D4, Teste::NaoNegativo, L"Defina corretamente Cota \"d4\""},
      {cfg::DensCtv, Teste::Positivo, L"Defina corretamente Densidade Linear"},
      {cfg::MarcaCtv, Teste::NaoVazio, kMsgMarca},
      {cfg::AreaCtv, Teste::NaoVazio, kMsgArea}}},
};

// The kind aceitaConfig checks. DialogoConfig sets it before starting the dialog and puts the
// former value back afterwards.
int g_tipoAberto = 0;

// An edit tile's new value goes into its setting at once, OK or not.
void copiaCampo(ads_callback_packet* p) {
  // The client data is the address of a string inside the kind's value vector. That vector must
  // therefore keep its size while the dialog is up, or the pointer would dangle.
  auto* valor = static_cast<std::wstring*>(p->client_data);
  if (valor != nullptr) *valor = p->value ? p->value : L"";
}

// The number of lines is an int outside the string vector, so the two radio buttons set it
// directly instead of going through copiaCampo.
void prumada1(ads_callback_packet*) { PrumadasFlex() = 1; }
void prumada2(ads_callback_packet*) { PrumadasFlex() = 2; }

// Text with no leading number reads as 0.0 and so fails Positivo: "abc" is refused as a clearance
// just as "0" is. NaoNegativo lets 0 through, which the bracing dimensions d1 to d4 need.
bool passa(const Checagem& c, const std::wstring& valor) {
  switch (c.teste) {
    case Teste::Positivo:
      return _wtof(valor.c_str()) > 0.0;
    case Teste::NaoNegativo:
      return _wtof(valor.c_str()) >= 0.0;
    case Teste::NaoVazio:
      return !valor.empty();
  }
  // Reached just for a value outside the enum; the check then counts as failed.
  return false;
}

// Checks the values in the order of the kind's list and stops at the first that fails. Its message
// goes to the error tile and the dialog stays open, so the user can correct the entry and press OK
// again. The typed values are already in the vector, so there is nothing to copy here.
void aceitaConfig(ads_callback_packet* p) {
  const std::vector<std::wstring>& valores = ConfigMembro(g_tipoAberto);
  for (const Checagem& c : kDialogos[g_tipoAberto].checagens)
    if (!passa(c, valores[c.indice])) {
      ads_set_tile(p->dialog, L"error", c.mensagem);
      return;
    }
  ads_done_dialog(p->dialog, 1);
}

void desenhaImagem(ads_hdlg h, const Imagem& img) {
  short cx = 0, cy = 0;
  // A tile without dimensions is skipped, and the dialog opens without that picture.
  if (ads_dimensions_tile(h, img.tile, &cx, &cy) != RTNORM) return;
  const std::wstring slide = PastaDialogos() + img.slide;
  ads_start_image(h, img.tile);
  // The picture starts 10 units above the tile's top edge. With encurta 15 and a cy of 100, the
  // height passed is 85.
  ads_slide_image(0, -10, cx, cy - img.encurta, slide.c_str());
  ads_end_image();
}

}  // namespace

// Loads the dialog file, remembers the toggles, wires the tiles and blocks in ads_start_dialog
// until the user leaves. The callbacks change the toggles directly, so what remains after OK is to
// keep the set for the current variant.
void DialogoColeta() {
  const std::wstring arquivo = PastaDialogos() + L"listavistas.dcl";
  int dcl = -1;
  ads_hdlg h = nullptr;
  // Kept as a flag because the failure branch is shared: when the file loaded but the dialog did
  // not open, the file must still be unloaded.
  const bool carregado = ads_load_dialog(arquivo.c_str(), &dcl) == RTNORM && dcl >= 0;
  if (!carregado || ads_new_dialog(L"LISTAVISTAS", dcl, NULLCB, &h) != RTNORM || h == nullptr) {
    acdbFail(L"Nao consigo Carregar DCL !!");
    if (carregado) ads_unload_dialog(dcl);
    return;
  }
  for (int t = 0; t < kNumTipos; ++t) g_lembrados[t] = estado().toggles[t];
  for (int t = 0; t < kNumTipos; ++t) {
    void* tipo = reinterpret_cast<void*>(static_cast<std::intptr_t>(t));
    ads_action_tile(h, kToggleTiles[t], inverteToggle);
    ads_client_data_tile(h, kToggleTiles[t], tipo);
    ads_action_tile(h, kConfigTiles[t], abreConfig);
    ads_client_data_tile(h, kConfigTiles[t], tipo);
    ads_set_tile(h, kToggleTiles[t], estado().toggles[t] == 1 ? L"1" : L"0");
  }
  ads_action_tile(h, L"cancel", cancelaColeta);
  int status = 0;
  ads_start_dialog(h, &status);
  const int v = estado().variante;
  // The accept tile has no action here, so the standard OK ends with status 1. Variant 2 saves in
  // salvos[1]; with a variant other than 1 or 2 there is no slot to index, and the toggles hold
  // for the session alone.
  if (status == 1 && (v == 1 || v == 2))
    for (int t = 0; t < kNumTipos; ++t) estado().salvos[v - 1][t] = estado().toggles[t];
  ads_unload_dialog(dcl);
}

// Opens one kind's dialog over its value vector. The order is load, read the file, fill and bind
// the tiles, run, then write on OK. A kind outside the tables returns at once.
void DialogoConfig(int tipo) {
  if (tipo < 0 || tipo >= kNumTipos) return;
  const TipoDialogo& d = kDialogos[tipo];
  const std::wstring arquivo = PastaDialogos() + d.arquivo;
  int dcl = -1;
  ads_hdlg h = nullptr;
  const bool carregado = ads_load_dialog(arquivo.c_str(), &dcl) == RTNORM && dcl >= 0;
  if (!carregado || ads_new_dialog(d.dialogo, dcl, NULLCB, &h) != RTNORM || h == nullptr) {
    acdbFail(d.falha);
    if (carregado) ads_unload_dialog(dcl);
    return;
  }
  const int variante = estado().variante;
  // Read after the dialog is known to exist, so a failed load leaves the values in memory alone.
  // Reading here also drops values typed earlier and cancelled.
  LerConfig(tipo, variante);
  for (const Imagem& img : d.imagens) desenhaImagem(h, img);
  std::vector<std::wstring>& valores = ConfigMembro(tipo);
  for (const Campo& c : d.campos) {
    ads_set_tile(h, c.tile, valores[c.indice].c_str());
    ads_action_tile(h, c.tile, copiaCampo);
    // Binds the tile to the string itself; copiaCampo writes through this address.
    ads_client_data_tile(h, c.tile, &valores[c.indice]);
  }
  if (tipo == kCorFlex) {
    // Any number other than 1 shows as two lines, and exactly one of the two buttons is lit.
    const bool uma = PrumadasFlex() == 1;
    ads_set_tile(h, L"prumada_1_rd", uma ? L"1" : L"0");
    ads_set_tile(h, L"prumada_2_rd", uma ? L"0" : L"1");
    ads_action_tile(h, L"prumada_1_rd", prumada1);
    ads_action_tile(h, L"prumada_2_rd", prumada2);
  }
  const int anterior = g_tipoAberto;
  g_tipoAberto = tipo;
  ads_action_tile(h, L"accept", aceitaConfig);
  int status = 0;
  ads_start_dialog(h, &status);
  g_tipoAberto = anterior;
  // After Cancel the file stays as it was, while the typed values remain in memory until the next
  // LerConfig or ConfigPadrao for the kind.
  if (status == 1) GravarConfig(tipo, variante);
  ads_unload_dialog(dcl);
}
