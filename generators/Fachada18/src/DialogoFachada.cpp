// The facade dialog, where the eave height, parapet, sag rods, bracing step and bill of
// materials are set and the purlin, list, settings and import steps are started, and the
// facade settings dialog with the defaults of the purlin distances.
#include <string>

#include "Interno.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace fch {

// Runs the facade dialog and its settings dialog directly on the shared state. Each tile callback
// writes its field at once, so Cancel works by putting saved copies back and OK by checking the
// state and writing a file. Edits of the eave height or parapet pass through AcoplaPeDireito and
// then RecalculaVao, in that order. The helpers at the top, which load a dialog, draw a slide and
// read a tile, serve the purlin and import code too.
ads_hdlg g_dialogoTercas = nullptr;
// Holds the handle while the dialog runs and is null otherwise; AcoplaPeDireito uses it to update
// the tiles of the open dialog.
ads_hdlg g_dialogoFachada = nullptr;

// A missing packet or value gives an empty text; longer text is cut to n characters.
std::wstring valorTile(const ads_callback_packet* p, std::size_t n) {
  std::wstring v = p != nullptr && p->value != nullptr ? p->value : L"";
  if (v.size() > n) v.resize(n);
  return v;
}

// On success the caller owns dcl and must unload it after the dialog ends. On failure nothing
// stays loaded and h is null, so the caller can just return.
bool abreDialogo(const wchar_t* arquivo, const wchar_t* nome, int& dcl, ads_hdlg& h) {
  const std::wstring caminho = Fachada().pastaDialogos + arquivo;
  dcl = -1;
  h = nullptr;
  const bool carregado = ads_load_dialog(caminho.c_str(), &dcl) == RTNORM && dcl >= 0;
  if (carregado && ads_new_dialog(nome, dcl, NULLCB, &h) == RTNORM && h != nullptr) return true;
  acdbFail(L"Nao consigo Carregar DCL !!");
  if (carregado) ads_unload_dialog(dcl);
  h = nullptr;
  return false;
}

void mostraSlide(ads_hdlg h, const wchar_t* tile, const wchar_t* nome, bool preenche) {
  short cx = 0, cy = 0;
  if (ads_dimensions_tile(h, tile, &cx, &cy) != RTNORM) return;
  // Library and slide are named in AutoCAD's library(slide) form, so the slide "terca" is asked
  // for as "fachada(terca)" in the dialog folder.
  const std::wstring slide = Fachada().pastaDialogos + L"fachada(" + nome + L")";
  ads_start_image(h, tile);
  if (preenche) ads_fill_image(0, 0, cx, cy, BGLCOLOR);
  ads_slide_image(0, 0, cx, cy, slide.c_str());
  ads_end_image();
}

}  // namespace fch

namespace {

using fch::inteiro;

// The field a plain tile edits; the toggles keep at most two characters.
struct CampoFachada {
  const wchar_t* tile;
  // A pointer to member lets the single callback guardaCampo serve every row of the table.
  std::wstring EstadoFachada::*campo;
  std::size_t limite;
};
const CampoFachada kSimples[] = {
    {L"rigidas_tg", &EstadoFachada::rigidas_tg, 2},
    {L"cima_tg", &EstadoFachada::cima_tg, 2},
    {L"manual_tg", &EstadoFachada::manual_tg, 2},
    {L"bom_sim", &EstadoFachada::bom_sim, 2},
    {L"edit_passo", &EstadoFachada::edit_passo, std::wstring::npos},
};
// The button at index i stands for linhasCorrentes i + 1.
const wchar_t* const kRadios[3] = {L"lc1_rd", L"lc2_rd", L"lc3_rd"};

void guardaCampo(ads_callback_packet* p) {
  // The client data is a row of kSimples, which outlives the dialog.
  const auto* c = static_cast<const CampoFachada*>(p->client_data);
  Fachada().*(c->campo) = fch::valorTile(p, c->limite);
}

void linhasCorrentes(ads_callback_packet* p) {
  // The number itself travels in the pointer, so nothing is dereferenced here.
  Fachada().linhasCorrentes = static_cast<int>(reinterpret_cast<std::intptr_t>(p->client_data));
}

void peDireito(ads_callback_packet* p) {
  Fachada().edit_pedir = fch::valorTile(p);
  // After an import this may rewrite the parapet height, which the span depends on, so the span is
  // computed after it.
  AcoplaPeDireito(2);
  RecalculaVao();
}

void modoPlatibanda(ads_hdlg h) {
  ads_mode_tile(h, L"edit_plat", inteiro(Fachada().plat_sim) == 1 ? MODE_ENABLE : MODE_DISABLE);
}

void platibanda(ads_callback_packet* p) {
  Fachada().plat_sim = fch::valorTile(p, 2);
  modoPlatibanda(p->dialog);
  RecalculaVao();
}

void alturaPlatibanda(ads_callback_packet* p) {
  Fachada().edit_plat = fch::valorTile(p);
  // The reverse of peDireito: after an import a new parapet height changes the eave height, again
  // before the span is computed.
  AcoplaPeDireito(3);
  RecalculaVao();
}

void tercas(ads_callback_packet*) { DialogoTercas(); }

void listaMateriais(ads_callback_packet*) {
  // The function is called by name through acedInvoke, so the module that defines it must be
  // loaded. The zero ends the argument list, and both the arguments and the result are released
  // here.
  resbuf* args = acutBuildList(RTSTR, L"arx_bom_fct", RTLONG, 2, 0);
  resbuf* resultado = nullptr;
  acedInvoke(args, &resultado);
  acutRelRb(args);
  acutRelRb(resultado);
}

void configuracao(ads_callback_packet*) { DialogoConfigFachada(); }

// Closes with a status of its own, so that the caller can run the import with no facade dialog on
// the screen.
void importacao(ads_callback_packet* p) { ads_done_dialog(p->dialog, 1010); }

// The first rule that fails, or null.
const wchar_t* erroFachada() {
  EstadoFachada& e = Fachada();
  if (inteiro(e.edit_pedir) <= 0) return L"Corrigir Pe Direito";
  const int passo = inteiro(e.edit_passo);
  if (passo <= 0 || passo > 3) return L"Passo de Contraventamento fora dos Limites";
  if (e.tercasConfirmadas != 1) return L"Verificar Dados de Inter Tercas";
  // Computes the span from the fields as they are now, since the list was confirmed against an
  // earlier one if a height has changed meanwhile.
  RecalculaVao();
  if (SomaInter() != e.vao) return L"Erro no Somatorio de Modulos - Inter Tercas";
  if (inteiro(e.plat_sim) == 1 && inteiro(e.edit_plat) <= 0) return L"Verificar Platibanda";
  return nullptr;
}

void aceitaFachada(ads_callback_packet* p) {
  if (const wchar_t* erro = erroFachada()) {
    // The dialog stays open with the message, so the user can correct the field and try again.
    ads_set_tile(p->dialog, L"error", erro);
    return;
  }
  ads_done_dialog(p->dialog, 1);
}

// What Cancel puts back.
struct CopiaFachada {
  int linhasCorrentes;
  std::wstring edit_pedir, rigidas_tg, cima_tg, edit_passo, manual_tg, bom_sim, plat_sim;
};

void guardaCfg(ads_callback_packet* p) {
  *static_cast<std::wstring*>(p->client_data) = fch::valorTile(p);
}

void guardaCotar(ads_callback_packet* p) { Fachada().cotar_inter_tg = fch::valorTile(p, 2); }

}  // namespace

// Returns -1 when the dialog cannot be opened, otherwise its closing status: 0 for Cancel, 1 for
// OK, 1010 for the hand-over to the import.
int DialogoFachada() {
  EstadoFachada& e = Fachada();
  int dcl = -1;
  ads_hdlg h = nullptr;
  if (!fch::abreDialogo(L"Fachada.dcl", L"FACHADA", dcl, h)) return -1;
  fch::mostraSlide(h, L"planta_bt", L"fachada", true);
  const CopiaFachada copia{e.linhasCorrentes, e.edit_pedir, e.rigidas_tg, e.cima_tg,
                           e.edit_passo,      e.manual_tg,  e.bom_sim,    e.plat_sim};
  if (e.swapLido == 1) RecalculaVao();
  // The number may come from the swap file, so it is checked before it serves as an index.
  if (e.linhasCorrentes >= 1 && e.linhasCorrentes <= 3)
    ads_set_tile(h, kRadios[e.linhasCorrentes - 1], L"1");
  for (const CampoFachada& c : kSimples) ads_set_tile(h, c.tile, (e.*(c.campo)).c_str());
  ads_set_tile(h, L"edit_pedir", e.edit_pedir.c_str());
  ads_set_tile(h, L"plat_sim", e.plat_sim.c_str());
  ads_set_tile(h, L"edit_plat", e.edit_plat.c_str());

  ads_action_tile(h, L"edit_pedir", peDireito);
  for (int i = 0; i < 3; ++i) {
    ads_action_tile(h, kRadios[i], linhasCorrentes);
    ads_client_data_tile(h, kRadios[i], reinterpret_cast<void*>(static_cast<std::intptr_t>(i + 1)));
  }
  for (const CampoFachada& c : kSimples) {
    ads_action_tile(h, c.tile, guardaCampo);
    // The client data takes a plain void pointer; the callback only reads the row.
    ads_client_data_tile(h, c.tile, const_cast<CampoFachada*>(&c));
  }
  ads_action_tile(h, L"plat_sim", platibanda);
  ads_action_tile(h, L"edit_plat", alturaPlatibanda);
  ads_action_tile(h, L"tercas_bt", tercas);
  ads_action_tile(h, L"bom_bt", listaMateriais);
  ads_action_tile(h, L"config_bt", configuracao);
  ads_action_tile(h, L"import_bt", importacao);
  ads_action_tile(h, L"accept", aceitaFachada);
  // Sets the starting state of the parapet field, as platibanda runs only when the switch is
  // changed.
  modoPlatibanda(h);

  const ads_hdlg anterior = fch::g_dialogoFachada;
  fch::g_dialogoFachada = h;
  // Starting at 0 makes a dialog that fails to start count as cancelled.
  int status = 0;
  ads_start_dialog(h, &status);
  fch::g_dialogoFachada = anterior;
  if (status == 1) {
    GravarSwap();
  } else if (status == 0) {
    e.linhasCorrentes = copia.linhasCorrentes;
    e.edit_pedir = copia.edit_pedir;
    e.rigidas_tg = copia.rigidas_tg;
    e.cima_tg = copia.cima_tg;
    e.edit_passo = copia.edit_passo;
    e.manual_tg = copia.manual_tg;
    e.bom_sim = copia.bom_sim;
    e.plat_sim = copia.plat_sim;
  } else if (status == 1010) {
    // The edits stay in memory without being written, so the next fachada_dcl must keep them and
    // not read the older swap file.
    e.swapDesatualizado = 1;
  }
  ads_unload_dialog(dcl);
  return status;
}

void DialogoConfigFachada() {
  EstadoFachada& e = Fachada();
  // Reads the file again first, so the dialog shows what is saved, and the copies taken below for
  // Cancel hold the same values.
  LerConfigFachada();
  int dcl = -1;
  ads_hdlg h = nullptr;
  if (!fch::abreDialogo(L"cfg_face.dcl", L"CFG_FACHADA", dcl, h)) return;
  const std::wstring cotar = e.cotar_inter_tg, aft1 = e.edit_aft1_cfg, aft2 = e.edit_aft2_cfg;
  ads_set_tile(h, L"cotar_inter_tg", e.cotar_inter_tg.c_str());
  ads_set_tile(h, L"edit_aft1_cfg", e.edit_aft1_cfg.c_str());
  ads_set_tile(h, L"edit_aft2_cfg", e.edit_aft2_cfg.c_str());
  ads_action_tile(h, L"cotar_inter_tg", guardaCotar);
  ads_action_tile(h, L"edit_aft1_cfg", guardaCfg);
  // The callback gets the address of the string it has to fill, so one function serves both
  // distances.
  ads_client_data_tile(h, L"edit_aft1_cfg", &e.edit_aft1_cfg);
  ads_action_tile(h, L"edit_aft2_cfg", guardaCfg);
  ads_client_data_tile(h, L"edit_aft2_cfg", &e.edit_aft2_cfg);
  int status = 0;
  ads_start_dialog(h, &status);
  if (status == 1) {
    GravarConfigFachada();
  } else if (status == 0) {
    e.cotar_inter_tg = cotar;
    e.edit_aft1_cfg = aft1;
    e.edit_aft2_cfg = aft2;
  }
  ads_unload_dialog(dcl);
}
