// The round-hole and slot dialogs: one set of handlers for both, the checks of "accept" and
// the slide that shows where the insertion point lies.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "Furos18/Furos.h"
#include "Furos18/src/FurosFrame.h"
#include "dcl/AdsDcl.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Holds the settings being edited and runs the dialogs that edit them. executa fills the tiles
// from gConfig, ties the handlers to them and waits; each handler writes its tile's text back and
// may recompute values that depend on it. Accept closes with status 1 only once FurosValida finds
// nothing wrong. Switching dialogs closes with 0 like cancel, but flips the slot flag, which makes
// FurosDialogos open the other one. KvChFuros starts from default settings and draws after an
// accept.
FurosConfig gConfig;
// Kept apart from FurosConfig because KvChFuros replaces gConfig at each call.
bool gRepetir = false;

double numero(const std::wstring& t) { return _wtof(t.c_str()); }
int inteiro(const std::wstring& t) { return _wtoi(t.c_str()); }

// A tile's value as the tile holds it: no longer than its width.
std::wstring corta(const ACHAR* valor, std::size_t largura) {
  // A null value becomes empty text, which the conversions read as 0.
  std::wstring t = valor != nullptr ? valor : L"";
  if (t.size() > largura) t.resize(largura);
  return t;
}

void mostra(ads_hdlg h, const wchar_t* chave, const std::wstring& valor) {
  ads_set_tile(h, chave, valor.c_str());
}

// The proposed spacing is three diameters: 14 gives "42".
std::wstring tresD() { return FurosNumero(3 * numero(gConfig.diametro)); }

// The ideal is the width between the outer columns plus three diameters: 2 columns at 42 with
// diameter 14 give 42 + 42 = 84, one column gives 42. It replaces the spacing in the tile, even
// one the user typed.
void recalculaIdeal(ads_hdlg h) {
  FurosConfig& c = gConfig;
  const int colunas = inteiro(c.colunas);
  // With values too small to compute from, the previous ideal stands and is written again.
  if (colunas > 0 && inteiro(c.diametro) > 1 && inteiro(c.interColunas) > 1) {
    const double d = numero(c.diametro);
    c.afastamentoIdeal = colunas == 1 ? 3 * d : 3 * d + numero(c.interColunas) * (colunas - 1);
  }
  c.afastamento = FurosNumero(c.afastamentoIdeal);
  mostra(h, L"edit_aft", c.afastamento);
}

// Compares the two radio texts, "1" and "0", as the drawing code does; equal texts count as
// horizontal.
bool horizontalEmVigor() { return gConfig.vertical.compare(gConfig.horizontal) <= 0; }

std::wstring nomeSlide() {
  static const wchar_t* const furos[4] = {L"slide4", L"slide1", L"slide2", L"slide3"};
  static const wchar_t* const horiz[4] = {L"ob_h4", L"ob_h1", L"ob_h2", L"ob_h3"};
  static const wchar_t* const vert[4] = {L"ob_v4", L"ob_v1", L"ob_v2", L"ob_v3"};
  // A remainder of 0 picks the first entry, which is the fourth picture, so index 4 shows slide4
  // and index 5 shows slide1 again.
  const int i = ((gConfig.indice % 4) + 4) % 4;
  const wchar_t* slide = !gConfig.oblongos ? furos[i] : horizontalEmVigor() ? horiz[i] : vert[i];
  // The name in parentheses picks one slide out of the slide library furos.
  return FurosPasta() + L"furos(" + slide + L")";
}

void desenhaSlide(ads_hdlg h) {
  short cx = 0, cy = 0;
  ads_dimensions_tile(h, L"slide_1", &cx, &cy);
  const int x = gConfig.oblongos ? 85 : 70, y = gConfig.oblongos ? -5 : 0;
  ads_start_image(h, L"slide_1");
  // Fills the tile first, so the previous picture does not show through the new one. Both calls
  // must stay between the start and the end of the image.
  ads_fill_image(x, y, cx, cy, BGLCOLOR);
  ads_slide_image(x, y, cx, cy, nomeSlide().c_str());
  ads_end_image();
}

// ---- Tile actions --------------------------------------------------------------------------

void emLinhas(ads_callback_packet* p) {
  gConfig.linhas = corta(p->value, 5);
  // More than one row resets the row spacing to three diameters, over anything typed before. With
  // a single row the spacing is not used and stays as it is.
  if (inteiro(gConfig.linhas) > 1) {
    gConfig.interLinhas = tresD();
    mostra(p->dialog, L"edit_inter_linhas", gConfig.interLinhas);
  }
}

void emColunas(ads_callback_packet* p) {
  gConfig.colunas = corta(p->value, 5);
  if (inteiro(gConfig.colunas) > 1) {
    gConfig.interColunas = tresD();
    mostra(p->dialog, L"edit_inter_colunas", gConfig.interColunas);
  }
  // Also needed for a single column, since the ideal block spacing depends on the count.
  recalculaIdeal(p->dialog);
}

void emInterLinhas(ads_callback_packet* p) {
  gConfig.interLinhas = corta(p->value, 5);
  // Only a warning: the value stays, and with several rows FurosValida refuses it at accept.
  // Diameter 14 warns below 42.
  if (3 * numero(gConfig.diametro) > numero(gConfig.interLinhas))
    acedAlert(L"Inter Linhas Abaixo do Ideal");
}

void emInterColunas(ads_callback_packet* p) {
  gConfig.interColunas = corta(p->value, 5);
  if (3 * numero(gConfig.diametro) > numero(gConfig.interColunas))
    acedAlert(L"Inter Colunas Abaixo do Ideal");
  // The new column spacing changes the block width: 50 with 2 columns and diameter 14 makes the
  // ideal 92.
  recalculaIdeal(p->dialog);
}

// A new diameter resets the spacings in use first, because the ideal is computed from the column
// spacing. With 2 columns, 20 gives spacings of 60 and then 60 + 60 = 120.
void emDiametro(ads_callback_packet* p) {
  gConfig.diametro = corta(p->value, 5);
  if (inteiro(gConfig.linhas) > 1) {
    gConfig.interLinhas = tresD();
    mostra(p->dialog, L"edit_inter_linhas", gConfig.interLinhas);
  }
  if (inteiro(gConfig.colunas) > 1) {
    gConfig.interColunas = tresD();
    mostra(p->dialog, L"edit_inter_colunas", gConfig.interColunas);
  }
  recalculaIdeal(p->dialog);
}

void emBlocos(ads_callback_packet* p) {
  gConfig.blocos = corta(p->value, 5);
  // A single block has no neighbour, so the spacing is proposed only from two blocks on.
  if (inteiro(gConfig.blocos) > 1) recalculaIdeal(p->dialog);
}

void emAfastamento(ads_callback_packet* p) {
  gConfig.afastamento = corta(p->value, 5);
  if (numero(gConfig.afastamento) < gConfig.afastamentoIdeal)
    acedAlert(L"Afastamento Menor que o Ideal");
}

void emComprimento(ads_callback_packet* p) {
  gConfig.comprimento = corta(p->value, 7);
  if (!(numero(gConfig.comprimento) > numero(gConfig.diametro))) {
    acedAlert(L"Comprimento DEVE ser MAIOR que Diametro");
    // Falls back to the next whole number above the diameter: 14 gives 15, and so does 14.5.
    gConfig.comprimento = std::to_wstring(static_cast<int>(numero(gConfig.diametro)) + 1);
    mostra(p->dialog, L"edit_comprim", gConfig.comprimento);
  }
}

// Flips the flag instead of reading the tile, which works because executa sets the tile from the
// same flag before the dialog starts.
void emCotar(ads_callback_packet*) { gConfig.cotar = !gConfig.cotar; }
void emPick(ads_callback_packet*) { gConfig.porDistancias = false; }
void emXy(ads_callback_packet*) { gConfig.porDistancias = true; }
void emRepetir(ads_callback_packet*) { gRepetir = !gRepetir; }

void emSlide(ads_callback_packet* p) {
  // The index just grows; its readers take the remainder modulo 4.
  ++gConfig.indice;
  desenhaSlide(p->dialog);
}

void emVertical(ads_callback_packet* p) {
  // Both texts change together, since the direction is decided by comparing them.
  gConfig.vertical = L"1";
  gConfig.horizontal = L"0";
  mostra(p->dialog, L"vertical_rd", L"1");
  desenhaSlide(p->dialog);
}

void emHorizontal(ads_callback_packet* p) {
  gConfig.vertical = L"0";
  gConfig.horizontal = L"1";
  mostra(p->dialog, L"horizontal_rd", L"1");
  desenhaSlide(p->dialog);
}

// Closes with the same status as cancel; the changed flag is what tells FurosDialogos to open the
// slot dialog.
void emOblongos(ads_callback_packet* p) {
  gConfig.oblongos = true;
  ads_done_dialog(p->dialog, 0);
}

void emFurosBt(ads_callback_packet* p) {
  gConfig.oblongos = false;
  ads_done_dialog(p->dialog, 0);
}

void emAceitar(ads_callback_packet* p) {
  // A failed check shows its message and leaves the dialog open for correction.
  if (const wchar_t* erro = FurosValida(gConfig)) {
    mostra(p->dialog, L"error", erro);
    return;
  }
  ads_done_dialog(p->dialog, 1);
}

void emCancelar(ads_callback_packet* p) { ads_done_dialog(p->dialog, 0); }

struct Acao {
  const wchar_t* chave;
  CLIENTFUNC funcao;
};

// The tiles that both dialogs share; their button for switching to the other dialog differs and is
// tied separately.
const Acao kAcoes[] = {
    {L"edit_linhas", emLinhas},
    {L"edit_colunas", emColunas},
    {L"edit_inter_linhas", emInterLinhas},
    {L"edit_inter_colunas", emInterColunas},
    {L"edit_diam_furos", emDiametro},
    {L"edit_qtd_blocos", emBlocos},
    {L"edit_aft", emAfastamento},
    {L"cotar_tg", emCotar},
    {L"pick_rd", emPick},
    {L"xy_rd", emXy},
    {L"des_mult", emRepetir},
    {L"slide_1", emSlide},
    {L"accept", emAceitar},
    {L"cancel", emCancelar},
};

const Acao kAcoesOblongos[] = {
    {L"edit_comprim", emComprimento},
    {L"vertical_rd", emVertical},
    {L"horizontal_rd", emHorizontal},
    {L"furos_bt", emFurosBt},
};

// Runs one dialog: its status, or -1 when it could not be made.
int executa(const wchar_t* arquivo, const wchar_t* nome) {
  const bool oblongos = gConfig.oblongos;
  int dcl = -1;
  const std::wstring caminho = FurosPasta() + arquivo;
  // An empty folder means the root variable is not set, so no load is tried.
  if (FurosPasta().empty() || ads_load_dialog(caminho.c_str(), &dcl) != RTNORM || dcl < 0)
    return -1;
  ads_hdlg h = nullptr;
  if (ads_new_dialog(nome, dcl, NULLCB, &h) != RTNORM || h == nullptr) {
    // The dialog file is already loaded here, so it must be released on this way out too.
    ads_unload_dialog(dcl);
    return -1;
  }
  const FurosConfig& c = gConfig;
  mostra(h, L"edit_linhas", c.linhas);
  mostra(h, L"edit_colunas", c.colunas);
  mostra(h, L"edit_inter_linhas", c.interLinhas);
  mostra(h, L"edit_inter_colunas", c.interColunas);
  mostra(h, L"edit_diam_furos", c.diametro);
  mostra(h, L"edit_qtd_blocos", c.blocos);
  mostra(h, L"edit_aft", c.afastamento);
  if (oblongos) {
    mostra(h, L"edit_comprim", c.comprimento);
    mostra(h, L"vertical_rd", c.vertical);
    mostra(h, L"horizontal_rd", c.horizontal);
  }
  // One of the two point choices is always on: the pick by default, then the distances over it if
  // they are in force.
  mostra(h, L"pick_rd", L"1");
  if (c.porDistancias) mostra(h, L"xy_rd", L"1");
  mostra(h, L"cotar_tg", c.cotar ? L"1" : L"0");
  mostra(h, L"des_mult", gRepetir ? L"1" : L"0");
  desenhaSlide(h);
  for (const Acao& a : kAcoes) ads_action_tile(h, a.chave, a.funcao);
  if (oblongos)
    for (const Acao& a : kAcoesOblongos) ads_action_tile(h, a.chave, a.funcao);
  else
    ads_action_tile(h, L"oblongos_bt", emOblongos);
  int status = 0;
  // Returns once a handler has called ads_done_dialog, whose value arrives in status.
  ads_start_dialog(h, &status);
  ads_unload_dialog(dcl);
  return status;
}

}  // namespace

FurosConfig& FurosAtual() { return gConfig; }
bool& FurosRepetir() { return gRepetir; }

std::wstring FurosPasta() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  if (raiz == nullptr || *raiz == 0) return L"";
  return std::wstring(raiz) + L"\\FUROS\\";
}

std::wstring FurosNumero(double value) {
  char texto[40];
  // The conversion leaves a bare point on whole numbers: 42 comes out as "42." and becomes "42".
  _gcvt(value, 6, texto);
  std::size_t n = std::strlen(texto);
  // The tiles show a whole number without the point the conversion keeps.
  if (n > 1 && texto[n - 1] == '.') texto[--n] = 0;
  return std::wstring(texto, texto + n);
}

// The order matters, as only the first message is shown. Text that is not a number reads as 0 and
// so fails the checks against 1.
const wchar_t* FurosValida(const FurosConfig& c) {
  const double d3 = 3 * numero(c.diametro);
  if (numero(c.linhas) < 1) return L"Defina corretamente o Numero de Linhas";
  if (numero(c.colunas) < 1) return L"Defina corretamente o Numero de Colunas";
  // A spacing counts only with more than one row, so 0 passes for a single row.
  if (numero(c.interLinhas) < 1 && inteiro(c.linhas) > 1)
    return L"Defina corretamente o Inter Linhas";
  if (numero(c.interColunas) < 1 && inteiro(c.colunas) > 1)
    return L"Defina corretamente o Inter Colunas";
  if (numero(c.diametro) < 1) return L"Defina corretamente o Diametro dos Furos";
  // Exactly three diameters is allowed: with diameter 14 a spacing of 42 passes and 40 does not.
  if (numero(c.linhas) > 1 && d3 > numero(c.interLinhas))
    return L"Inter Linhas e Diametro INCOMPATIVEIS";
  if (numero(c.colunas) > 1 && d3 > numero(c.interColunas))
    return L"Inter Colunas e Diametro INCOMPATIVEIS";
  if (numero(c.blocos) < 1) return L"Defina corretamente a Quantidade de Blocos";
  return nullptr;
}

int FurosDialogos() {
  for (;;) {
    const bool oblongos = gConfig.oblongos;
    const int status =
        oblongos ? executa(L"oblongos.dcl", L"OBLONGOS") : executa(L"furos.dcl", L"FUROS");
    if (status < 0) {
      acdbFail(oblongos ? L"Nao consigo Carregar DCL -   OBLONGOS !!"
                        : L"Nao consigo Carregar DCL !!");
      return 0;
    }
    if (status == 1) return 1;
    // Closed without accepting: the same flag as before means cancel, a changed one goes round to
    // the other dialog with the values kept.
    if (gConfig.oblongos == oblongos) return 0;
  }
}

int KvChFuros(resbuf*) {
  // Sets the LISP result to nil first, so it holds however the command ends.
  acedRetNil();
  gConfig = FurosConfig();
  if (FurosDialogos() == 1) FurosDesenha();
  return RTNORM;
}
