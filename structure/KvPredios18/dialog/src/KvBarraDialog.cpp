// The bar-profile dialog "xdata_barra": kind, quarter-turn position, dimensions, the kind's
// favourites and the bar type of the bars about to become members.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "KV_MorIX/KvPerfilTipo.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvGelib18/KvGeSort.h"
#include "KvObjects18/utils/KvFormat.h"
#include "KvPredios18/KvPredios.h"
#include "KvPredios18/profiles/KvMiscStr.h"
#include "dcl/AdsDcl.h"
#include "lisp/AdsLisp.h"
#include "shared/KvFuncoesComuns.h"
#include "shared/KvStrList.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Kinds are numbered 1 to 36 in the state and at the interface, while kTabela and the "perfil"
// list count from 0. Code crossing between the two adds or subtracts 1: list entry 9 is kind 10,
// the "I".
constexpr int kTipos = 36;
// The dialog has six edit rows, but the value array has nine places. The values after E have no
// edit box and travel through the dialog beside the others.
constexpr int kLinhas = 6;

// Row h, b, t, d, a, e of a kind: its label (null: an empty edit, not validated) and whether
// it is disabled.
struct Tipo {
  const wchar_t* nome;
  const wchar_t* colunas;
  // The file name under perfis\listas. Kinds may share a file: "L" and "BN" both name pl.lst, so a
  // favourite saved for one also appears for the other.
  const wchar_t* lista;
  const wchar_t* secao;
  // Just the stem of the slide name, unlike secao, which is a complete slide reference.
  // desenhaPosicao adds the position number and the closing parenthesis.
  const wchar_t* vista;
  // Labels left out at the end of an entry become null, which mostraValores and validaDados take
  // as a row without a value.
  const wchar_t* rotulos[kLinhas];
  // Letters rather than row numbers, so their order is free. Being disabled is independent of
  // having a label: "LLam" disables all six rows yet labels H, B and t, so those three must be
  // filled from the list before the dialog accepts.
  const char* desabilitadas;  // of "hbtdae"
  bool favoritos;
};

// The place in this table is the kind number, so an entry inserted in the middle would renumber
// the kinds after it. The same number is handed to GetPerfilTraits and BarraFromListIndex and goes
// back to the caller.
const Tipo kTabela[kTipos] = {
    {L"[", L"H\tb\tt", L"pu.lst", L"rezuvid(pud_secao)", L"pud", {L"H", L"B", L"t"}, "dae", true},
    {L"[]",
     L"H\tb\tt\td",
     L"puf.lst",
     L"rezuvid(pufd_secao)",
     L"pufd",
     {L"H", L"B", L"t", L"d"},
     "ae",
     true},
    {L"][",
     L"H\tb\tt\td",
     L"pua.lst",
     L"rezuvid(puad_secao)",
     L"puad",
     {L"H", L"B", L"t", L"d"},
     "ae",
     true},
    {L"L", L"H\tb\tt", L"pl.lst", L"rezuvid(pld_secao)", L"pld", {L"H", L"B", L"t"}, "dae", true},
    {L"LLa",
     L"H\tb\tt\td",
     L"pltee.lst",
     L"rezuvid(pla_secao)",
     L"pla",
     {L"H", L"B", L"t", L"d"},
     "ae",
     true},
    {L"LLf",
     L"H\tb\tt\td",
     L"plf.lst",
     L"rezuvid(plf_secao)",
     L"plf",
     {L"H", L"B", L"t", L"d"},
     "ae",
     true},
    {L">-<",
     L"H\tb\tt\td",
     L"plv.lst",
     L"rezuvid(plv_secao)",
     L"plv",
     {L"H", L"B", L"t", L"d"},
     "ae",
     true},
    {L"CART",
     L"H\tb\tt\td",
     L"pc.lst",
     L"rezuvid(pcart_secao)",
     L"pcart",
     {L"H", L"B", L"t", L"d"},
     "ae",
     true},
    {L"UEnr",
     L"H\tb\tt\td",
     L"pur.lst",
     L"rezuvid(puenr_secao)",
     L"puenr",
     {L"H", L"B", L"t", L"d"},
     "ae",
     true},
    {L"I",
     L"H\tb\ttf\ttw",
     L"vi.lst",
     L"rezuvid(pvi_secao)",
     L"pvi",
     {L"H", L"B", L"tf", L"tw"},
     "ae",
     true},
    {L"CAIXA",
     L"H\tb\tt\td",
     L"pur.lst",
     L"rezuvid(pcaixa_secao)",
     L"pcaixa",
     {L"H", L"B", L"t", L"d"},
     "ae",
     true},
    {L"LLam",
     L"H\tb\tt\tKg/m",
     L"pl_lam.lst",
     L"rezuvid(pllam_secao)",
     L"pllam",
     {L"H", L"B", L"t"},
     "hbtdae",
     false},
    {L"2LLam",
     L"H\tb\tt\tKg/m",
     L"pl_lam.lst",
     L"rezuvid(p2llam_secao)",
     L"p2llam",
     {L"H", L"B", L"t", L"d"},
     "hbtae",
     false},
    {L"LLLam",
     L"H\tb\tt\tKg/m",
     L"pl_lam.lst",
     L"rezuvid(pllflam_secao)",
     L"pllflam",
     {L"H", L"B", L"t", L"d"},
     "hbtae",
     false},
    {L"VVLam",
     L"H\tb\tt\tKg/m",
     L"pl_lam.lst",
     L"rezuvid(plvlam_secao)",
     L"plvlam",
     {L"H", L"B", L"t", L"d"},
     "hbtae",
     false},
    {L"BN",
     L"H\tb\tt",
     L"pl.lst",
     L"rezuvid(pldbn_secao)",
     L"pldbn",
     {L"H", L"B", L"t"},
     "dae",
     true},
    {L"BNLam",
     L"H\tb\tt\tKg/m",
     L"pl_lam.lst",
     L"rezuvid(pllbn_secao)",
     L"pllbn",
     {L"H", L"B", L"t"},
     "hbtdae",
     false},
    {L"VS",
     L"Tipo\tH\tKg/m",
     L"vi_vs.lst",
     L"rezuvid(pvi_secao)",
     L"pvi",
     {L"H", L"B", L"tf", L"tw"},
     "hbtdae",
     false},
    {L"CVS",
     L"Tipo\tH\tKg/m",
     L"vi_cvs.lst",
     L"rezuvid(pvi_secao)",
     L"pvi",
     {L"H", L"B", L"tf", L"tw"},
     "hbtdae",
     false},
    {L"CS",
     L"Tipo\tH\tKg/m",
     L"vi_cs.lst",
     L"rezuvid(pvi_secao)",
     L"pvi",
     {L"H", L"B", L"tf", L"tw"},
     "hbtdae",
     false},
    {L"ILam",
     L"Tipo\tH\tKg/m",
     L"vi_lam.lst",
     L"rezuvid(pvil_secao)",
     L"pvil",
     {L"H", L"B", L"tf", L"tw"},
     "hbtdae",
     false},
    {L"ULam",
     L"H\tb\tt\tKg/m",
     L"pu_lam.lst",
     L"rezuvid(pul_secao)",
     L"pul",
     {L"H", L"B", L"t"},
     "hbtdae",
     false},
    {L"UULam",
     L"H\tb\tt\tKg/m",
     L"pu_lam.lst",
     L"rezuvid(puul_secao)",
     L"puul",
     {L"H", L"B", L"t", L"d"},
     "hbtae",
     false},
    {L"2ULam",
     L"H\tb\tt\tKg/m",
     L"pu_lam.lst",
     L"rezuvid(p2ul_secao)",
     L"p2ul",
     {L"H", L"B", L"t", L"d"},
     "hbtae",
     false},
    {L"Z",
     L"H\tb\tt\td",
     L"pz.lst",
     L"rezuvid(pz_secao)",
     L"pz",
     {L"H", L"B", L"t", L"d"},
     "ae",
     true},
    {L"LCaixa",
     L"H\tb\tt\tKg/m",
     L"pl_lam.lst",
     L"rezuvid(plcaixa_secao)",
     L"plcaixa",
     {L"H", L"B", L"t"},
     "hbtdae",
     false},
    {L"LCruz",
     L"H\tb\tt\tKg/m",
     L"pl_lam.lst",
     L"rezuvid(plcruz_secao)",
     L"plcruz",
     {L"H", L"b", L"t", L"AH", L"AV"},
     "hbte",
     false},
    {L"LZ",
     L"H\tb\tt\tKg/m",
     L"pl_lam.lst",
     L"rezuvid(plz_secao)",
     L"plz",
     {L"H", L"b", L"t", L"AH", L"AV"},
     "hbte",
     false},
    {L"O", L"D", L"pbr.lst", L"rezuvid(pbr_secao)", L"pbr", {L"D"}, "btdae", true},
    {L"Tubo", L"Re\tt", L"ptb.lst", L"rezuvid(ptubo_secao)", L"ptubo", {L"Re", L"t"}, "tdae", true},
    {L"Box",
     L"H\tb\tt",
     L"pbox.lst",
     L"rezuvid(pbox_secao)",
     L"pbox",
     {L"H", L"B", L"t"},
     "dae",
     true},
    {L"IEnr",
     L"H\tb\tt\td",
     L"puaenr.lst",
     L"rezuvid(ienr_secao)",
     L"ienr",
     {L"H", L"B", L"t", L"d"},
     "ae",
     true},
    {L"I Acominas",
     L"Bitolas",
     L"BitolasAcoMinas.lst",
     L"rezuvid(pvil_secao)",
     L"pvil",
     {L"H", L"B", L"tf", L"tw"},
     "hbtdae",
     false},
    {L"I PSA",
     L"H\tBb\ttfb\tBc\ttfc\ttw",
     L"psa.lst",
     L"rezuvid(pipsa_secao)",
     L"pipsa",
     {L"H", L"Bb", L"tfb", L"Bc", L"tfc", L"tw"},
     "",
     true},
    {L"I Cartola",
     L"H\tb\tt\tA\tE",
     L"picart.lst",
     L"rezuvid(picart_secao)",
     L"picart",
     {L"H", L"B", L"t", L"A", L"E"},
     "e",
     true},
    {L"I Americano",
     L"H\tKg/m",
     L"vi_usa.lst",
     L"rezuvid(pvil_secao)",
     L"pvil",
     {L"H", L"B", L"tf", L"tw"},
     "hbtdae",
     false},
};

// Suffixes of the row_, txt_ and edt_ tile keys. Their order is also the order of valores and of
// the letters in desabilitada, so the three must change together.
const wchar_t* const kLetras[kLinhas] = {L"h", L"b", L"t", L"d", L"a", L"e"};
// The index is the bar type and the text is the key of its button. Types 7 and 8 have no button;
// their empty keys are skipped when the actions are registered.
const wchar_t* const kChavesTipo[10] = {L"bt_barra", L"bt_mt",    L"bt_di", L"bt_bi", L"bt_bs",
                                        L"bt_viga",  L"bt_pilar", L"",      L"",      L"bt_terca"};

// One dialog runs at a time; these are its values while it runs.
struct Estado {
  int tipo = 1;
  int posicao = 1;
  // Order H, B, T, D, A, E, then P at index 6. The last two places are copied in and out with the
  // rest.
  double valores[9] = {};
  int tipoBarra = 0;
  KvStrList lista;
};
// The callbacks reach the values through this pointer, which aims at a local of DialogoDadosBarra.
// It must be set before the first drawing helper runs, since they dereference it without a test.
Estado* g_estado = nullptr;

// A kind outside 1 to 36 gets the first entry, so the index stays inside the table.
const Tipo& tabela(int tipo) { return kTabela[(tipo >= 1 && tipo <= kTipos ? tipo : 1) - 1]; }

// The row picks its letter from "hbtdae", so row 3 asks for 'd'. Keep linha below 6: index 6 is
// the string's terminator, which strchr finds in any string.
bool desabilitada(const Tipo& t, int linha) {
  return std::strchr(t.desabilitadas, "hbtdae"[linha]) != nullptr;
}

std::wstring raiz() {
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  return r != nullptr ? r : L"";
}

std::wstring arquivoLista(int tipo) { return raiz() + L"\\perfis\\listas\\" + tabela(tipo).lista; }

std::wstring chave(const wchar_t* prefixo, int linha) {
  return std::wstring(prefixo) + kLetras[linha];
}

void desenhaSecao(ads_hdlg dlg) {
  const std::wstring slide = raiz() + L"\\support\\" + tabela(g_estado->tipo).secao;
  DesenhaSlideImagem(slide.c_str(), dlg, L"img_perfil", 1, 1, 1, BGLCOLOR);
}

// Builds a slide library reference: kind 1 in position 2 gives "rezuvid(pud_vista2)" under the
// support folder.
void desenhaPosicao(ads_hdlg dlg) {
  wchar_t nome[64];
  swprintf(nome, 64, L"%s_vista%d)", tabela(g_estado->tipo).vista, g_estado->posicao);
  const std::wstring slide = raiz() + L"\\support\\rezuvid(" + nome;
  DesenhaSlideImagem(slide.c_str(), dlg, L"img_posicao", 1, 1, 1, BGLCOLOR);
}

// Values are shown with two decimals and validaDados reads the boxes back, so 4.756 is shown as
// 4.76 and the finer digits are gone once the boxes are read. A row without a label is blank and
// comes back as 0.
void mostraValores(ads_hdlg dlg) {
  const Tipo& t = tabela(g_estado->tipo);
  for (int i = 0; i < kLinhas; ++i) {
    wchar_t texto[64] = L"";
    if (t.rotulos[i] != nullptr) swprintf(texto, 64, L"%.2f", g_estado->valores[i]);
    ads_set_tile(dlg, chave(L"edt_", i).c_str(), texto);
  }
}

void mostraLinhas(ads_hdlg dlg) {
  const Tipo& t = tabela(g_estado->tipo);
  for (int i = 0; i < kLinhas; ++i) {
    ads_mode_tile(dlg, chave(L"row_", i).c_str(), desabilitada(t, i) ? MODE_DISABLE : MODE_ENABLE);
    ads_set_tile(dlg, chave(L"txt_", i).c_str(), t.rotulos[i] != nullptr ? t.rotulos[i] : L"");
  }
  ads_mode_tile(dlg, L"fav_bt_row", t.favoritos ? MODE_ENABLE : MODE_DISABLE);
  ads_set_tile(dlg, L"title_list", t.colunas);
}

void preencheLista(ads_hdlg dlg) {
  // Emptied before loading, so a list that cannot be loaded does not leave the lines of the kind
  // before.
  g_estado->lista.Clear();
  g_estado->lista.Load(arquivoLista(g_estado->tipo).c_str());
  g_estado->lista.FillDclList(dlg, L"lista");
}

void mostraPosicao(ads_hdlg dlg) {
  desenhaPosicao(dlg);
  ads_set_tile(dlg, L"posicao", std::to_wstring(g_estado->posicao - 1).c_str());
}

void mudaTipo(ads_hdlg dlg) {
  desenhaSecao(dlg);
  preencheLista(dlg);
  ads_set_tile(dlg, L"perfil", std::to_wstring(g_estado->tipo - 1).c_str());
  mostraLinhas(dlg);
  // A kind whose dimensions come only from its list starts empty, so that its values are
  // taken from an entry and not left over from the kind before.
  const Tipo& t = tabela(g_estado->tipo);
  // A disabled H row marks such a kind. Just its disabled rows are cleared: going to "2LLam"
  // ("hbtae") zeroes H, B, T, A and E but keeps D, which the user may type. This has to come
  // before mostraValores, which copies the values into the boxes.
  if (desabilitada(t, 0))
    for (int i = 0; i < kLinhas; ++i)
      if (desabilitada(t, i)) g_estado->valores[i] = 0.0;
  mostraValores(dlg);
  desenhaPosicao(dlg);
}

// Gives -1 for a null, empty or non-numeric text, which the callers reject as no selection. Text
// after leading digits is ignored.
int indice(const wchar_t* valor) {
  if (valor == nullptr || valor[0] == L'\0') return -1;
  wchar_t* fim = nullptr;
  const long n = std::wcstol(valor, &fim, 10);
  return fim == valor ? -1 : static_cast<int>(n);
}

// The six edit boxes into H .. E; false when a labelled one holds 0 or a number out of range.
bool validaDados(ads_hdlg dlg) {
  const Tipo& t = tabela(g_estado->tipo);
  bool ok = true;
  for (int i = 0; i < kLinhas; ++i) {
    wchar_t texto[64] = L"";
    ads_get_tile(dlg, chave(L"edt_", i).c_str(), texto, 64);
    double v = 0.0;
    // An empty box counts as read, with value 0; whether that is acceptable depends on the label
    // below.
    const bool lido = texto[0] == L'\0' || kvMiscNumber(texto, v);
    // Stored before the verdict and without leaving the loop early, so the state follows all six
    // boxes even when the data is refused.
    g_estado->valores[i] = v;
    // For kind 29, "O", only the first row is labelled: D must not be 0, while the other five may
    // be blank.
    if (!lido || (t.rotulos[i] != nullptr && v == 0.0)) ok = false;
  }
  return ok;
}

// The fields and their order come from the kind's traits; colunas is just the heading above the
// list. The text built here is also what cbAdd and cbSub compare to detect a duplicate.
std::wstring linhaFavorito() {
  const double* v = g_estado->valores;
  const KvPerfilCamposLista& campos = GetPerfilTraits(g_estado->tipo).lista;
  std::wstring linha;
  for (int i = 0; i < campos.quantos; ++i) {
    if (i > 0) linha += L"\t";
    linha += FormatInString(v[campos.dims[i]]);
  }
  return linha;
}

void mostraErro(ads_hdlg dlg, const wchar_t* texto) { ads_set_tile(dlg, L"info_list", texto); }

void selecionaLinha(ads_hdlg dlg, int linha) {
  if (linha >= 0) ads_set_tile(dlg, L"lista", std::to_wstring(linha).c_str());
}

// The kind's list file rewritten from the lines, and the list box refilled from it.
void gravaLista(ads_hdlg dlg, const KvStrList& linhas, int selecao) {
  linhas.Save(arquivoLista(g_estado->tipo).c_str());
  // The box is refilled from the saved file, and the selection is set afterwards because filling
  // replaces the entries it refers to.
  preencheLista(dlg);
  selecionaLinha(dlg, selecao);
}

int linhaSelecionada(ads_hdlg dlg) {
  wchar_t valor[32] = L"";
  ads_get_tile(dlg, L"lista", valor, 32);
  return indice(valor);
}

void cbPerfil(ads_callback_packet* p) {
  const int n = indice(p->value);
  if (n < 0 || n >= kTipos) return;
  g_estado->tipo = n + 1;
  mudaTipo(p->dialog);
}

void cbImgPerfil(ads_callback_packet* p) {
  // A click on the picture steps to the next kind and wraps: 1 gives 2, and 36 gives 36 % 36 + 1 =
  // 1.
  g_estado->tipo = g_estado->tipo % kTipos + 1;
  mudaTipo(p->dialog);
}

void cbPosicao(ads_callback_packet* p) {
  const int n = indice(p->value);
  if (n < 0 || n > 3) return;
  g_estado->posicao = n + 1;
  mostraPosicao(p->dialog);
}

void cbImgPosicao(ads_callback_packet* p) {
  // Steps through the four quarter turns in the same way, 4 going back to 1.
  g_estado->posicao = g_estado->posicao % 4 + 1;
  mostraPosicao(p->dialog);
}

void cbLista(ads_callback_packet* p) {
  const int n = indice(p->value);
  if (n < 0) return;
  tagKV_GBARRA barra{};
  ClearBarra(barra);
  // Set after ClearBarra, so that the clearing cannot undo it; the list index has a meaning only
  // together with its kind.
  barra.tipoPerfil = g_estado->tipo;
  if (BarraFromListIndex(n, barra, 0) != 1) return;
  // Seven values are taken, P included, although P has no edit box; the list entry thus replaces
  // the P held before.
  for (int i = 0; i < 7; ++i) g_estado->valores[i] = barra.dim[i];
  mostraValores(p->dialog);
}

void cbTipoBarra(ads_callback_packet* p) {
  wchar_t valor[32] = L"";
  ads_get_tile(p->dialog, L"TipoRow", valor, 32);
  // Without this return an empty value would match the empty key of type 7.
  if (valor[0] == L'\0') return;
  for (int t = 0; t < 10; ++t)
    if (std::wcscmp(kChavesTipo[t], valor) == 0) {
      g_estado->tipoBarra = t;
      return;
    }
}

// A refusal leaves the dialog open with a message, so the user can correct the boxes.
void cbAccept(ads_callback_packet* p) {
  if (validaDados(p->dialog))
    ads_done_dialog(p->dialog, DLGOK);
  else
    mostraErro(p->dialog, L"Dados Inconsistentes");
}

void cbAdd(ads_callback_packet* p) {
  if (!validaDados(p->dialog)) return;
  const std::wstring nova = linhaFavorito();
  KvStrList linhas;
  linhas.Load(arquivoLista(g_estado->tipo).c_str());
  // A line already in the file is not added twice; nothing is rewritten and no message is given.
  if (linhas.contains(nova.c_str())) return;
  const int selecao = linhaSelecionada(p->dialog);
  // The new line goes in front of the selected one and takes over its index, so gravaLista selects
  // the new line. With no selection it is appended and selecao stays -1, which selects nothing.
  if (selecao >= 0 && selecao < linhas.count())
    linhas.insertAt(nova.c_str(), selecao);
  else
    linhas.append(nova.c_str());
  gravaLista(p->dialog, linhas, selecao);
}

void cbDel(ads_callback_packet* p) {
  const int selecao = linhaSelecionada(p->dialog);
  if (selecao < 0) return;
  KvStrList linhas;
  // A list that cannot be read ends the command here, before anything is written over the file.
  if (!linhas.Load(arquivoLista(g_estado->tipo).c_str())) return;
  if (!linhas.removeAt(selecao)) return;
  gravaLista(p->dialog, linhas, selecao);
}

void cbSub(ads_callback_packet* p) {
  const int selecao = linhaSelecionada(p->dialog);
  if (selecao < 0 || !validaDados(p->dialog)) return;
  const std::wstring nova = linhaFavorito();
  KvStrList linhas;
  linhas.Load(arquivoLista(g_estado->tipo).c_str());
  // The selected line itself takes part in this test, so replacing it with identical values
  // changes nothing.
  if (linhas.contains(nova.c_str())) return;
  if (!linhas.setAt(nova.c_str(), selecao)) return;
  gravaLista(p->dialog, linhas, selecao);
}

// Each position owns a window of 45 degrees to both sides of its quarter turn: pi/2 lies between
// pi/4 and 3pi/4 and gives 2. On the diagonals the last line decides: pi/4 gives floor(1) % 4 + 1
// = 2, and 7pi/4 gives 4 % 4 + 1 = 1.
int posicaoDoAngulo(double angulo) {
  const double a = GetAngle(angulo);
  for (int s = 0; s < 4; ++s)
    if (isAngleBetween(a, GetAngle(s * M_PI / 2 - M_PI / 4), GetAngle(s * M_PI / 2 + M_PI / 4)))
      return s + 1;
  // A diagonal lies in no window: it goes with the quarter turn it starts.
  return static_cast<int>(std::floor((a + M_PI / 4) / (M_PI / 2))) % 4 + 1;
}

}  // namespace

// A type outside 0 to 9 gives an empty key, like types 7 and 8.
KvString GetTipoBarraKey(int tipo) {
  return KvString(tipo >= 0 && tipo <= 9 ? kChavesTipo[tipo] : L"");
}

// Returns 1 when accepted, 0 when left otherwise and -5001 when the dialog cannot be loaded. The
// arguments are written only on 1. values may be null; if not, it must hold nine doubles. A kind
// or position out of range starts as 1.
int DialogoDadosBarra(int& kind, int& position, double* values, int& tipo) {
  Estado estado;
  for (int i = 0; i < 9 && values != nullptr; ++i) estado.valores[i] = values[i];
  estado.tipo = kind >= 1 && kind <= kTipos ? kind : 1;
  estado.posicao = position >= 1 && position <= 4 ? position : 1;
  estado.tipoBarra = tipo;

  const std::wstring dcl = raiz() + L"\\support\\rezuvid.dcl";
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(dcl.c_str(), &dclId) != RTNORM) {
    acdbFail(L"\nNão Foi Possível Carregar DCL");
    return -5001;
  }
  if (ads_new_dialog(L"xdata_barra", dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
    ads_unload_dialog(dclId);
    acdbFail(L"\nNão Foi Possível Carregar DCL");
    return -5001;
  }
  // The previous pointer is put back after the dialog ends, so g_estado never keeps the address of
  // this call's local.
  Estado* anterior = g_estado;
  g_estado = &estado;

  mostraValores(dlg);
  mostraLinhas(dlg);
  const wchar_t* nomes[kTipos];
  for (int i = 0; i < kTipos; ++i) nomes[i] = kTabela[i].nome;
  PreencheListaDcl(dlg, L"perfil", nomes, kTipos);
  const wchar_t* const posicoes[4] = {L"1", L"2", L"3", L"4"};
  PreencheListaDcl(dlg, L"posicao", posicoes, 4);
  preencheLista(dlg);
  desenhaSecao(dlg);
  desenhaPosicao(dlg);
  // Selections are set after the lists are filled, as an entry must exist to be selected.
  // Positions 1 to 4 become entries 0 to 3.
  ads_set_tile(dlg, L"posicao", std::to_wstring(estado.posicao - 1).c_str());
  ads_set_tile(dlg, L"perfil", std::to_wstring(estado.tipo - 1).c_str());

  for (const wchar_t* k :
       {L"img_perfil", L"perfil", L"lista", L"accept", L"add_bt", L"del_bt", L"sub_bt"})
    ads_client_data_tile(dlg, k, &estado.tipo);
  ads_client_data_tile(dlg, L"img_posicao", &estado.posicao);
  ads_client_data_tile(dlg, L"posicao", &estado.posicao);
  ads_action_tile(dlg, L"perfil", cbPerfil);
  ads_action_tile(dlg, L"img_perfil", cbImgPerfil);
  ads_action_tile(dlg, L"posicao", cbPosicao);
  ads_action_tile(dlg, L"img_posicao", cbImgPosicao);
  ads_action_tile(dlg, L"lista", cbLista);
  ads_action_tile(dlg, L"accept", cbAccept);
  ads_action_tile(dlg, L"add_bt", cbAdd);
  ads_action_tile(dlg, L"del_bt", cbDel);
  ads_action_tile(dlg, L"sub_bt", cbSub);
  for (const wchar_t* k : kChavesTipo) {
    if (k[0] == L'\0') continue;
    ads_client_data_tile(dlg, k, &estado.tipoBarra);
    ads_action_tile(dlg, k, cbTipoBarra);
  }
  // The row's value is the key of the chosen button, the same text cbTipoBarra reads back and
  // looks up.
  ads_set_tile(dlg, L"TipoRow", GetTipoBarraKey(tipo));

  int status = 0;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dclId);
  g_estado = anterior;
  if (status != DLGOK) return 0;
  kind = estado.tipo;
  position = estado.posicao;
  tipo = estado.tipoBarra;
  for (int i = 0; i < 9 && values != nullptr; ++i) values[i] = estado.valores[i];
  return 1;
}

// Unpacks the profile text, runs the dialog and packs the result again. The text and the angle are
// rewritten whatever the dialog returns, so after a cancel the dimensions are the old ones but the
// angle is already turned to a quarter: 0.1 becomes 0. Callers tell the cases apart by the return
// value.
int EditaMiscStr(int& kind, wchar_t* misc, int& tipo, double& angle, std::size_t size) {
  double valores[9] = {};
  if (misc != nullptr && misc[0] != L'\0') {
    static const wchar_t* const kChaves[7] = {L"H", L"B", L"T", L"D", L"A", L"E", L"P"};
    // A null or empty text leaves all dimensions at 0. The keys stand in the order of valores,
    // which the format below repeats.
    for (int i = 0; i < 7; ++i) valores[i] = kvMiscValue(misc, kChaves[i]);
  }
  int posicao = posicaoDoAngulo(angle);
  const int rc = DialogoDadosBarra(kind, posicao, valores, tipo);
  // The inverse of posicaoDoAngulo for whole quarter turns: position 3 gives 2 * pi / 2 = pi.
  angle = (posicao - 1) * M_PI / 2;
  if (misc != nullptr && size > 0) {
    // Values are bounded when read, so the text fits a misc buffer; should it still not fit,
    // it is left empty rather than cut in the middle of a number.
    const int n =
        swprintf(misc, size, L"H=%f B=%f T=%f D=%f A=%f E=%f P=%f ANG=%f", valores[0], valores[1],
                 valores[2], valores[3], valores[4], valores[5], valores[6], angle);
    if (n < 0) misc[0] = L'\0';
  }
  return rc;
}
