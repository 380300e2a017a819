// The TRELARCO command: its function table, the state, the developed length of the arc, the
// module layout and the main dialog.
#include <cmath>
#include <cwchar>
#include <string>

#include "Arco.h"
#include "dcl/AdsDcl.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ge/AcGeContext.h"
#include "lisp/AdsLisp.h"
#include "lisp/LispFunctionTable.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace arco {

// The one Estado is shared by the dialog callbacks and the layout functions, and it outlives a run
// of the command, so each run starts with Reinicia.
Estado& estado() {
  static Estado e;
  return e;
}

void Reinicia() {
  Estado& e = estado();
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  e.pasta = std::wstring(raiz ? raiz : L"") + L"\\rezuvid\\arco\\";
  e.vao.clear(), e.flecha.clear(), e.h.clear(), e.vestir.clear(), e.modulo.clear();
  e.qtd.clear(), e.cotovelo.clear(), e.altura.clear();
  e.vaoI = e.flechaI = e.agua = e.meioArco = e.vestirOn = e.cotarOn = 0;
  e.alturaI = e.cotoveloI = 0;
  e.temArquivo = false;
  e.arquivo.clear();
  // Comes after the clearing above, which would otherwise wipe the altura and cotovelo values it
  // reads.
  LeConfig();
  for (int& m : e.modulos) m = 0;
}

// Arc length of a parabola with span s and rise r, by the closed formula. For 20000 x 2000, f =
// 8000 and raiz = 21540.66, so 10770.33 + 25000 * 0.39004 = 20521.2: agua is 20521 and meioArco
// 10260.
void CalculaAgua() {
  Estado& e = estado();
  const double s = e.vaoI, r = e.flechaI, tol = AcGeContext::gTol.equalPoint();
  double agua;
  // The formula divides by s and by r, so both limits have their own case: with no span the arc
  // goes up and down the rise, with no rise it is the span.
  if (s <= tol) {
    agua = 2 * r;
  } else if (r <= tol) {
    agua = s;
  } else {
    const double f = 4 * r, raiz = std::sqrt(s * s + f * f);
    agua = raiz / 2 + (s * s / (8 * r)) * std::log((f + raiz) / s);
  }
  e.agua = static_cast<int>(agua);
  e.meioArco = e.agua / 2;
}

// Zeroes the whole array, because NumModulos stops at the first 0 and a shorter layout would
// otherwise keep the tail of the previous one.
static void limpa() {
  for (int& m : estado().modulos) m = 0;
}

// Shares half the arc among modules 1 to n in whole millimetres; the first k take 1 mm more, so
// the sum is exactly meioArco. 10260 in 7 gives q = 1465 and k = 5: five of 1466, two of 1465. The
// array must be zeroed beforehand.
void Distribui(int n) {
  Estado& e = estado();
  if (n >= kMaxModulos) {
    acedAlert(L"Overflow em Qtd de Modulos");
    return;
  }
  // A half arc of 0 makes LayoutPorComprimento ask for 0 modules, which would divide by zero
  // below.
  if (n <= 0) return;
  const int q = e.meioArco / n, k = e.meioArco % n;
  for (int i = 1; i <= n; ++i) e.modulos[i] = q + (i <= k ? 1 : 0);
}

// The width m is an upper limit: the count is rounded up, 10260 / 1500 giving 6 and then 7. The
// result says only that m was positive; it is 1 even when the overflow alert left the list empty.
int LayoutPorComprimento(int m) {
  limpa();
  if (m <= 0) return 0;
  const int meio = estado().meioArco;
  int n = meio / m;
  if (n * m < meio) ++n;
  Distribui(n);
  return 1;
}

int LayoutPorQuantidade(int n) {
  limpa();
  if (n <= 0) return 0;
  Distribui(n);
  return 1;
}

int NumModulos() {
  int n = 0;
  while (n < kMaxModulos && estado().modulos[n + 1] != 0) ++n;
  return n;
}

bool EditaModulo(int p, int v) {
  Estado& e = estado();
  const int n = NumModulos();
  if (p > n || v <= 0 || p < 1) return false;
  // Taken before the width is overwritten, so that the total stays the same: in four modules of
  // 2565, setting one to 2600 gives delta 35 and a last module of 2530.
  const int delta = v - e.modulos[p];
  e.modulos[p] = v;
  e.modulos[n] -= delta;  // the last module takes up the change
  return true;
}

// Returns the message of the first field that fails, or null when the data can be accepted. An
// empty or non-numeric text counts as 0 and fails; the facing thickness matters only with its
// toggle on.
const wchar_t* Checa(int vestirOn) {
  const Estado& e = estado();
  if (_wtoi(e.vao.c_str()) <= 0) return L"Corrigir Vao";
  if (_wtoi(e.flecha.c_str()) <= 0) return L"Corrigir Flecha";
  if (_wtoi(e.h.c_str()) <= 0) return L"Corrigir Altura h";
  if (vestirOn == 1 && _wtoi(e.vestir.c_str()) <= 0)
    return L"Corrigir Espessura do Banzo ou desabilite-o";
  if (_wtoi(e.modulo.c_str()) <= 0) return L"Corrigir valor do Modulo";
  if (_wtoi(e.qtd.c_str()) <= 0) return L"Corrigir Quantidade de Modulos";
  return nullptr;
}

std::wstring LinhaLista(int i) {
  return std::to_wstring(i) + (i < 10 ? L"       " : L"     ") +
         std::to_wstring(estado().modulos[i]);
}

namespace {

void mostraAgua(ads_hdlg h) {
  wchar_t t[64];
  swprintf(t, 64, L"Agua: %d mm", estado().agua);
  ads_set_tile(h, L"edit_text", t);
}

// Besides the rows, replaces the typed width and count with what the list really holds: a typed
// 1500 that gave seven modules becomes 1466 and 7. An empty list turns both into 0, which Checa
// refuses.
void preencheLista(ads_hdlg h) {
  Estado& e = estado();
  ads_start_list(h, L"modulos_lst", LIST_NEW, 0);
  int maior = 0, n = 0;
  for (int i = 1; i <= kMaxModulos && e.modulos[i] != 0; ++i, ++n) {
    ads_add_list(LinhaLista(i).c_str());
    if (e.modulos[i] > maior) maior = e.modulos[i];
  }
  ads_end_list();
  e.modulo = std::to_wstring(maior);
  e.qtd = std::to_wstring(n);
  ads_set_tile(h, L"edit_modulos", e.modulo.c_str());
  ads_set_tile(h, L"edit_qtd_mod", e.qtd.c_str());
}

void listaVazia(ads_hdlg h) {
  ads_start_list(h, L"modulos_lst", LIST_NEW, 0);
  ads_add_list(L"");
  ads_end_list();
}

void depoisDoLayout(ads_hdlg h, int completo) {
  if (completo)
    preencheLista(h);
  else
    listaVazia(h);
}

const wchar_t* valor(const ads_callback_packet* p) { return p->value ? p->value : L""; }

// Span or rise changed: the arc again, and a new layout by whichever value is set.
void mudouArco(ads_hdlg h) {
  Estado& e = estado();
  CalculaAgua();
  int completo = 0;
  // The width goes before the count. Since preencheLista sets both, a new span or rise lays out
  // again by the widest module, even when the user had typed a count.
  if (_wtoi(e.modulo.c_str()) > 0)
    completo = LayoutPorComprimento(_wtoi(e.modulo.c_str()));
  else if (_wtoi(e.qtd.c_str()) > 0)
    completo = LayoutPorQuantidade(_wtoi(e.qtd.c_str()));
  else
    limpa();
  depoisDoLayout(h, completo);
}

void vao(ads_callback_packet* p) {
  Estado& e = estado();
  e.vao = valor(p);
  const int antes = e.vaoI;
  e.vaoI = _wtoi(e.vao.c_str());
  // Nothing is computed until both span and rise are positive, so whichever is entered second
  // triggers the layout. An unchanged number keeps the modules edited by hand.
  if (e.vaoI != antes && e.vaoI > 0 && e.flechaI > 0) mudouArco(p->dialog);
  mostraAgua(p->dialog);
}

void flecha(ads_callback_packet* p) {
  Estado& e = estado();
  e.flecha = valor(p);
  const int antes = e.flechaI;
  e.flechaI = _wtoi(e.flecha.c_str());
  if (e.flechaI != antes && e.flechaI > 0 && e.vaoI > 0) mudouArco(p->dialog);
  mostraAgua(p->dialog);
}

void altura(ads_callback_packet* p) { estado().h = valor(p); }
void vestirTg(ads_callback_packet* p) {
  estado().vestirOn = _wtoi(valor(p));
  ads_mode_tile(p->dialog, L"edit_vestir", estado().vestirOn == 1 ? MODE_ENABLE : MODE_DISABLE);
}
void vestir(ads_callback_packet* p) { estado().vestir = valor(p); }
void cotar(ads_callback_packet* p) { estado().cotarOn = _wtoi(valor(p)); }

void modulo(ads_callback_packet* p) {
  Estado& e = estado();
  const int antes = _wtoi(e.modulo.c_str());
  e.modulo = valor(p);
  const int m = _wtoi(e.modulo.c_str());
  // Compared as numbers, so leaving the field with the same value does not throw away widths
  // changed through aplica.
  if (m != antes) depoisDoLayout(p->dialog, LayoutPorComprimento(m));
}

void qtd(ads_callback_packet* p) {
  Estado& e = estado();
  const int antes = _wtoi(e.qtd.c_str());
  e.qtd = valor(p);
  const int n = _wtoi(e.qtd.c_str());
  if (n != antes) depoisDoLayout(p->dialog, LayoutPorQuantidade(n));
}

void lista(ads_callback_packet* p) {
  Estado& e = estado();
  const int i = _wtoi(valor(p));
  if (i < 0 || i >= kMaxModulos) return;
  // The list tile counts rows from 0 and the modules start at 1, so row 0 is module 1.
  e.pos = std::to_wstring(i + 1);
  e.editMod = std::to_wstring(e.modulos[i + 1]);
  ads_set_tile(p->dialog, L"edit_pos", e.pos.c_str());
  ads_set_tile(p->dialog, L"edit_edit_mod", e.editMod.c_str());
}

void pos(ads_callback_packet* p) { estado().pos = valor(p); }
void editMod(ads_callback_packet* p) { estado().editMod = valor(p); }

void aplica(ads_callback_packet* p) {
  Estado& e = estado();
  if (!EditaModulo(_wtoi(e.pos.c_str()), _wtoi(e.editMod.c_str()))) return;
  ads_set_tile(p->dialog, L"pos_str", L"");
  ads_set_tile(p->dialog, L"modulo_value_str", L"");
  preencheLista(p->dialog);
}

void arquivos(ads_callback_packet* p) { ads_done_dialog(p->dialog, 3); }
void config(ads_callback_packet*) { DialogoConfig(); }

// Takes the facing toggle from the tile itself. A refusal writes its message in the error tile and
// leaves the dialog open for correction.
void aceita(ads_callback_packet* p) {
  wchar_t t[8] = {};
  ads_get_tile(p->dialog, L"vestir_tg", t, 8);
  const wchar_t* erro = Checa(_wtoi(t));
  if (erro != nullptr) {
    ads_set_tile(p->dialog, L"error", erro);
    return;
  }
  ads_done_dialog(p->dialog, 1);
}

// Draws with object snaps and command echo off, then puts back both variables and the current
// layer, whether the drawing was made or cancelled.
void desenhaConfirmado() {
  resbuf osmode = {}, cmdecho = {}, clayer = {};
  acedGetVar(L"OSMODE", &osmode);
  acedGetVar(L"CMDECHO", &cmdecho);
  acedGetVar(L"CLAYER", &clayer);
  resbuf zero = {};
  zero.restype = RTSHORT;
  acedSetVar(L"OSMODE", &zero);
  acedSetVar(L"CMDECHO", &zero);
  // A cancelled insertion point leaves the data file as it was.
  if (Desenha()) GravaArquivo();
  acedSetVar(L"OSMODE", &osmode);
  acedSetVar(L"CMDECHO", &cmdecho);
  // acedGetVar allocates the string of a text variable and the caller must free it, after the last
  // use; other types own no string.
  if (clayer.restype == RTSTR) {
    acedSetVar(L"CLAYER", &clayer);
    free(clayer.resval.rstring);
  }
}

}  // namespace

int DialogoPrincipal() {
  Estado& e = estado();
  const std::wstring arquivo = e.pasta + L"TrelArco.dcl";
  int dcl = -1;
  ads_hdlg h = nullptr;
  const bool carregado = ads_load_dialog(arquivo.c_str(), &dcl) == RTNORM && dcl >= 0;
  if (!carregado || ads_new_dialog(L"TrelArco", dcl, NULLCB, &h) != RTNORM || h == nullptr) {
    acdbFail(L"Nao consigo Carregar DCL !!");
    // When the file was loaded but the dialog could not be made, the DCL file must still be
    // unloaded.
    if (carregado) ads_unload_dialog(dcl);
    return RTERROR;
  }
  short cx = 0, cy = 0;
  if (ads_dimensions_tile(h, L"figura", &cx, &cy) == RTNORM) {
    ads_start_image(h, L"figura");
    ads_slide_image(0, 0, cx, cy, (e.pasta + L"trelarco(arco)").c_str());
    ads_end_image();
  }
  ads_mode_tile(h, L"edit_vao", MODE_SETFOCUS);
  if (e.vestirOn != 1) ads_mode_tile(h, L"edit_vestir", MODE_DISABLE);
  if (e.temArquivo) ads_set_tile(h, L"label", e.arquivo.c_str());
  ads_set_tile(h, L"edit_vao", e.vao.c_str());
  ads_set_tile(h, L"edit_flecha", e.flecha.c_str());
  ads_set_tile(h, L"edit_h", e.h.c_str());
  ads_set_tile(h, L"vestir_tg", e.vestirOn == 1 ? L"1" : L"0");
  ads_set_tile(h, L"cotar_tg", e.cotarOn == 1 ? L"1" : L"0");
  ads_set_tile(h, L"edit_vestir", e.vestir.c_str());
  ads_set_tile(h, L"edit_modulos", e.modulo.c_str());
  ads_set_tile(h, L"edit_qtd_mod", e.qtd.c_str());
  preencheLista(h);
  CalculaAgua();
  mostraAgua(h);
  ads_action_tile(h, L"edit_vao", vao);
  ads_action_tile(h, L"edit_flecha", flecha);
  ads_action_tile(h, L"edit_h", altura);
  ads_action_tile(h, L"vestir_tg", vestirTg);
  ads_action_tile(h, L"edit_vestir", vestir);
  ads_action_tile(h, L"cotar_tg", cotar);
  ads_action_tile(h, L"edit_modulos", modulo);
  ads_action_tile(h, L"edit_qtd_mod", qtd);
  ads_action_tile(h, L"modulos_lst", lista);
  ads_action_tile(h, L"edit_pos", pos);
  ads_action_tile(h, L"edit_edit_mod", editMod);
  ads_action_tile(h, L"ret_bt", aplica);
  ads_action_tile(h, L"files_bt", arquivos);
  ads_action_tile(h, L"config_bt", config);
  ads_action_tile(h, L"accept", aceita);
  int status = 0;
  ads_start_dialog(h, &status);
  // Drawing waits until the dialog has closed, because the insertion point is asked for in the
  // drawing. Status 1 comes from aceita and 3 from the files button; a cancel does neither.
  if (status == 1) desenhaConfirmado();
  ads_unload_dialog(dcl);
  if (status == 3) DialogoArquivos();
  return RTNORM;
}

}  // namespace arco

namespace {

int TrelArco(resbuf*) {
  arco::Reinicia();
  arco::DialogoPrincipal();
  // Returns no value to AutoLISP, so the command line shows no nil after the command.
  acedRetVoid();
  return RTNORM;
}

const LispFunction kFuncoes[] = {{L"c:trelarco", &TrelArco}};
constexpr LispFunctionTable kTabela(kFuncoes, kLispReportRterror);

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  return lispModuleEntryPoint(
      msg, appId, [] { return kTabela.define(); }, [] { return kTabela.invoke(); });
}
