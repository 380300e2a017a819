// The purlin dialog: the distances from the column top and from the floor, and between them
// the spacings from the top down, made by a spacing, by a count or edited one by one; they
// must add up to the span.
#include <algorithm>
#include <string>

#include "Interno.h"
#include "ed/Transcript.h"

namespace {

using fch::inteiro;
using fch::texto;

// The rows up to the end mark; the count and the largest spacing go to their fields.
void refazListaTile() {
  EstadoFachada& e = Fachada();
  const ads_hdlg h = fch::g_dialogoTercas;
  // The handle is null when an import fills the list with no purlin dialog open; the two fields
  // are still brought up to date then.
  if (h != nullptr) ads_start_list(h, L"inter_lst", LIST_NEW, 0);
  int n = 0;
  Adesk::Int32 maior = 0;
  for (; n < kMaxInter && e.inter[n] != 0; ++n) {
    // The first row is always taken, so the largest value starts from the list itself and not from
    // zero.
    if (n == 0 || e.inter[n] > maior) maior = e.inter[n];
    if (h != nullptr) ads_add_list(LinhaInter(n + 1, e.inter[n]).c_str());
  }
  if (h != nullptr) ads_end_list();
  e.edit_qtd_inter = texto(n);
  // Spacings of 1638, 1638 and 1637 give a count of 3 and a largest spacing of 1638; an empty list
  // gives a count of 0 and an empty text.
  e.edit_inter = n > 0 ? texto(maior) : L"";
  if (h != nullptr) {
    ads_set_tile(h, L"edit_qtd_inter", e.edit_qtd_inter.c_str());
    ads_set_tile(h, L"edit_inter", e.edit_inter.c_str());
  }
}

void listaVazia() {
  const ads_hdlg h = fch::g_dialogoTercas;
  if (h == nullptr) return;
  ads_start_list(h, L"inter_lst", LIST_NEW, 0);
  // Shows one blank row and leaves the typed count and spacing in their fields.
  ads_add_list(L"");
  ads_end_list();
}

void afastamento(ads_callback_packet* p) {
  *static_cast<std::wstring*>(p->client_data) = fch::valorTile(p);
  // Changes the span but not the list, so the sum may no longer fit; erroTercas catches that on
  // OK.
  RecalculaVao();
}

void espacamento(ads_callback_packet* p) {
  EstadoFachada& e = Fachada();
  const int antes = inteiro(e.edit_inter);
  e.edit_inter = fch::valorTile(p);
  // The list is rebuilt only when the number really changes. Otherwise merely passing through the
  // field would wipe out spacings edited one by one.
  if (inteiro(e.edit_inter) != antes) MontaLista(kPorEspacamento);
}

void quantidade(ads_callback_packet* p) {
  EstadoFachada& e = Fachada();
  const int antes = inteiro(e.edit_qtd_inter);
  e.edit_qtd_inter = fch::valorTile(p);
  // Same guard as in espacamento, here for the count.
  if (inteiro(e.edit_qtd_inter) != antes) MontaLista(kPorQuantidade);
}

void guardaTexto(ads_callback_packet* p) {
  *static_cast<std::wstring*>(p->client_data) = fch::valorTile(p);
}

void escolheLinha(ads_callback_packet* p) {
  EstadoFachada& e = Fachada();
  // The list tile gives the row index from 0, while edit_pos shows positions from 1: choosing the
  // third row gives index 2 and position 3.
  const int k = inteiro(fch::valorTile(p));
  if (k < 0 || k >= kMaxInter) return;
  e.edit_valor = texto(e.inter[k]);
  e.edit_pos = texto(k + 1);
  ads_set_tile(p->dialog, L"edit_valor", e.edit_valor.c_str());
  ads_set_tile(p->dialog, L"edit_pos", e.edit_pos.c_str());
}

// The spacing at a position takes the value; the last one takes up the difference.
void retificaInter(ads_callback_packet* p) {
  EstadoFachada& e = Fachada();
  const int pos = inteiro(e.edit_pos), valor = inteiro(e.edit_valor);
  const int n = inteiro(e.edit_qtd_inter);
  // Refuses a position outside the list and a value that is not positive, since a zero would end
  // the list early.
  if (pos < 1 || pos > n || n >= kMaxInter || valor <= 0) return;
  ads_set_tile(p->dialog, L"edit_pos", L"");
  ads_set_tile(p->dialog, L"edit_valor", L"");
  const Adesk::Int32 antigo = e.inter[pos - 1];
  e.inter[pos - 1] = valor;
  // Keeps the sum unchanged. With 1500, 1500, 1500, setting position 1 to 1200 gives 1200, 1500,
  // 1800, still 4500. For the last position the two steps cancel out and its value stays.
  e.inter[n - 1] += antigo - valor;
  MontaLista(kAtualiza);
}

const wchar_t* erroTercas() {
  EstadoFachada& e = Fachada();
  if (inteiro(e.edit_aft1) <= 0) return L"Corrigir Afastamento 1";
  if (inteiro(e.edit_aft2) <= 0) return L"Corrigir Afastamento 2";
  if (inteiro(e.edit_inter) <= 0) return L"Corrigir Inter Tercas";
  if (inteiro(e.edit_qtd_inter) <= 0) return L"Corrigir Quantidade de Modulos";
  // The sum is compared with a span computed from the current fields, not with one left from an
  // earlier edit.
  RecalculaVao();
  if (SomaInter() != e.vao) return L"Erro no Somatorio de Modulos";
  return nullptr;
}

void aceitaTercas(ads_callback_packet* p) {
  if (const wchar_t* erro = erroTercas()) {
    ads_set_tile(p->dialog, L"error", erro);
    return;
  }
  // The facade dialog refuses OK until this flag is set.
  Fachada().tercasConfirmadas = 1;
  ads_done_dialog(p->dialog, 1);
}

}  // namespace

std::wstring LinhaInter(int posicao, Adesk::Int32 valor) {
  // A position of two digits gets two spaces fewer before the value: seven after 9, five after 10.
  return texto(posicao) + std::wstring(posicao < 10 ? 7 : 5, L' ') + texto(valor);
}

// kAtualiza only shows the list as it stands; the other two modes rebuild it from the span, so
// e.vao must be up to date before the call. False means an unknown mode or a value that cannot be
// used.
bool MontaLista(int modo) {
  EstadoFachada& e = Fachada();
  if (modo == kAtualiza) {
    refazListaTile();
    return true;
  }
  if (modo != kPorEspacamento && modo != kPorQuantidade) return false;
  // Clearing the whole array first guarantees the zero end mark after the new rows, and leaves an
  // empty list when a check below fails.
  std::fill(std::begin(e.inter), std::end(e.inter), 0);
  const Adesk::Int32 vao = e.vao;
  int n = 0;
  if (modo == kPorEspacamento) {
    const int passo = inteiro(e.edit_inter);
    if (passo <= 0 || vao <= 0) {
      listaVazia();
      return false;
    }
    n = vao / passo;
    // Rounds up, so that no spacing exceeds the one asked for: a span of 6550 at 1000 gives 6,
    // then 7. The product is taken in 64 bits to avoid overflow.
    if (static_cast<long long>(n) * passo < vao) ++n;
  } else {
    n = inteiro(e.edit_qtd_inter);
    if (n <= 0) {
      listaVazia();
      return false;
    }
  }
  // A count equal to kMaxInter is refused too, because it would leave no room for the end mark.
  if (n >= kMaxInter) {
    acedAlert(L"Overflow em Qtd de Modulos");
  } else {
    // The remainder is spread one millimetre at a time from the top. 6550 in 7 parts gives q = 935
    // and r = 5, so five spacings of 936 and two of 935, which add up to 6550 exactly.
    const Adesk::Int32 q = vao / n, r = vao - n * q;
    for (int i = 0; i < n; ++i) e.inter[i] = i < r ? q + 1 : q;
  }
  // Replaces the typed spacing with the largest one made, so 1000 becomes 936 in that example.
  refazListaTile();
  return true;
}

void DialogoTercas() {
  EstadoFachada& e = Fachada();
  int dcl = -1;
  ads_hdlg h = nullptr;
  if (!fch::abreDialogo(L"tercas.dcl", L"TERCAS", dcl, h)) return;
  fch::mostraSlide(h, L"tercas_img", L"terca", false);
  // Copied before the defaults are filled in, so Cancel brings back empty distances as empty.
  const std::wstring aft1 = e.edit_aft1, aft2 = e.edit_aft2, inter = e.edit_inter,
                     qtd = e.edit_qtd_inter, pos = e.edit_pos, valor = e.edit_valor;
  const int confirmadas = e.tercasConfirmadas;
  if (e.edit_aft1.empty()) e.edit_aft1 = e.edit_aft1_cfg;
  if (e.edit_aft2.empty()) e.edit_aft2 = e.edit_aft2_cfg;

  const ads_hdlg anterior = fch::g_dialogoTercas;
  // Must be set before the two calls below, which write to the tiles through this handle.
  fch::g_dialogoTercas = h;
  // The distances may just have taken their defaults: the span follows them (and shows).
  RecalculaVao();
  MontaLista(kAtualiza);
  ads_set_tile(h, L"edit_aft1", e.edit_aft1.c_str());
  ads_set_tile(h, L"edit_aft2", e.edit_aft2.c_str());
  ads_set_tile(h, L"edit_inter", e.edit_inter.c_str());
  ads_set_tile(h, L"edit_qtd_inter", e.edit_qtd_inter.c_str());
  ads_set_tile(h, L"edit_pos", e.edit_pos.c_str());
  ads_set_tile(h, L"edit_valor", e.edit_valor.c_str());
  ads_action_tile(h, L"edit_aft1", afastamento);
  ads_client_data_tile(h, L"edit_aft1", &e.edit_aft1);
  ads_action_tile(h, L"edit_aft2", afastamento);
  ads_client_data_tile(h, L"edit_aft2", &e.edit_aft2);
  ads_action_tile(h, L"edit_inter", espacamento);
  ads_action_tile(h, L"edit_qtd_inter", quantidade);
  ads_action_tile(h, L"edit_pos", guardaTexto);
  ads_client_data_tile(h, L"edit_pos", &e.edit_pos);
  ads_action_tile(h, L"edit_valor", guardaTexto);
  ads_client_data_tile(h, L"edit_valor", &e.edit_valor);
  ads_action_tile(h, L"inter_lst", escolheLinha);
  ads_action_tile(h, L"ret_inter_bt", retificaInter);
  ads_action_tile(h, L"accept", aceitaTercas);

  int status = 0;
  ads_start_dialog(h, &status);
  // The handle is no longer valid once the dialog has ended, so later span updates must not write
  // to it.
  fch::g_dialogoTercas = anterior;
  if (status == 0) {
    e.edit_aft1 = aft1;
    e.edit_aft2 = aft2;
    e.edit_inter = inter;
    e.edit_qtd_inter = qtd;
    e.edit_pos = pos;
    e.edit_valor = valor;
    e.tercasConfirmadas = confirmadas;
  }
  ads_unload_dialog(dcl);
}
