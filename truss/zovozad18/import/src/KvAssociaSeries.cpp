/*
 * Runs the dialog in which series names are tied to the 36 profile codes, one code shown at a
 * time. The three entry points differ only in the table type they pass to associa(), which loads
 * the table, connects the tiles to the callbacks and waits for the dialog to end. The callbacks
 * work through file-level globals: the table, the current code, the typed text and the picked row.
 * These are set before the first display, and just one dialog can use them at a time. The table is
 * saved only when the dialog is accepted.
 */
#include "zovozad18/import/KvAssociaSeries.h"

#include <cwchar>
#include <memory>
#include <string>

#include "KV_MorIX/KvPerfDataTable.h"
#include "core/core.h"
#include "dcl/AdsDcl.h"
#include "ed/Transcript.h"
#include "shared/KvFuncoesComuns.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "zovozad18/import/KvSeriesImportacao.h"

namespace {

constexpr int kCodigos = 36;

// The state of the open dialog.
CypeCadSeries* g_tabela = nullptr;
int g_codigo = 1;
std::wstring g_texto;  // shared by "edt_strassoc" and "bt_add"
std::wstring g_linha;  // the picked row, shared by "lst_strings" and "bt_del"

std::wstring raiz() {
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  return r != nullptr ? r : L"";
}

// index counts from 0, as the popup does, while the slide and text functions take the code from 1.
void mostraPerfil(ads_hdlg dlg, int index) {
  short cx = 0, cy = 0;
  ads_dimensions_tile(dlg, L"img_perfil", &cx, &cy);
  if (ads_start_image(dlg, L"img_perfil") == RTNORM) {
    ads_fill_image(0, 0, cx, cy, 0);
    ads_slide_image(0, 0, cx, cy, GetSlidePath(raiz().c_str(), index + 1));
    ads_end_image();
  }
  ads_set_tile(dlg, L"txt_perfil", GetPerfText(index + 1));
  ads_set_tile(dlg, L"perf_pop", std::to_wstring(index).c_str());
}

void mostraSeries(ads_hdlg dlg) {
  ads_start_list(dlg, L"lst_strings", LIST_NEW, 0);
  // GetSeriesAt takes the pointer by reference and the same one serves all rows, so it is freed
  // once, after the loop.
  wchar_t* nome = nullptr;
  const int n = g_tabela->GetSeriesCount(g_codigo);
  for (int i = 0; i < n; ++i)
    if (g_tabela->GetSeriesAt(g_codigo, i, nome)) ads_add_list(nome);
  delete[] nome;
  ads_end_list();
}

void mostra(ads_hdlg dlg) {
  mostraPerfil(dlg, g_codigo - 1);
  mostraSeries(dlg);
}

void cbAceita(ads_callback_packet* p) { ads_done_dialog(p->dialog, 1); }
void cbCancela(ads_callback_packet* p) { ads_done_dialog(p->dialog, 0); }

void cbProximo(ads_callback_packet* p) {
  // The codes form a ring: 36 is followed by 1.
  g_codigo = g_codigo >= kCodigos ? 1 : g_codigo + 1;
  mostra(p->dialog);
}

void cbAnterior(ads_callback_packet* p) {
  g_codigo = g_codigo <= 1 ? kCodigos : g_codigo - 1;
  mostra(p->dialog);
}

void cbPopup(ads_callback_packet* p) {
  const int index = _wtoi(p->value != nullptr ? p->value : L"0");
  // The popup's value is an index from 0, so "35" selects code 36; anything outside 0 to 35 leaves
  // the display as it is.
  if (index < 0 || index >= kCodigos) return;
  g_codigo = index + 1;
  mostra(p->dialog);
}

void cbEdita(ads_callback_packet* p) {
  *static_cast<std::wstring*>(p->client_data) = p->value != nullptr ? p->value : L"";
}

void cbAdiciona(ads_callback_packet* p) {
  const std::wstring& texto = *static_cast<std::wstring*>(p->client_data);
  if (texto == L"?") {
    acedAlert(L"Simbolo ? nao pode ser usado.");
    return;
  }
  if (texto.empty()) return;
  g_tabela->AddSeries(g_codigo, texto.c_str());
  mostraSeries(p->dialog);
}

void cbRemove(ads_callback_packet* p) {
  const std::wstring& linha = *static_cast<std::wstring*>(p->client_data);
  g_tabela->RemoveSeriesAt(g_codigo, _wtoi(linha.c_str()));
  mostraSeries(p->dialog);
}

void cbLista(ads_callback_packet* p) {
  *static_cast<std::wstring*>(p->client_data) = p->value != nullptr ? p->value : L"";
  wchar_t* nome = nullptr;
  if (g_tabela->GetSeriesAt(g_codigo, _wtoi(p->value != nullptr ? p->value : L"0"), nome))
    ads_set_tile(p->dialog, L"edt_strassoc", nome);
  delete[] nome;
}

int associa(CypeCadSeries& tabela, const wchar_t* seriesName) {
  tabela.Load();
  const std::wstring arquivo = raiz() + L"\\SUPPORT\\cypeassoc.dcl";
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivo.c_str(), &dclId) != RTNORM ||
      ads_new_dialog(L"cype_assoc", dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
    acutPrintf(L"\nNão foi possível localizar DCL %s", L"cype_assoc");
    // The file may have loaded even though the dialog did not open; it is unloaded only in that
    // case.
    if (dclId >= 0) ads_unload_dialog(dclId);
    return RTNORM;
  }
  // Set before mostra(), whose functions read the table and the code.
  g_tabela = &tabela;
  g_codigo = 1;
  g_texto.clear();
  g_linha.clear();

  ads_action_tile(dlg, L"accept", cbAceita);
  ads_action_tile(dlg, L"cancel", cbCancela);
  ads_action_tile(dlg, L"bt_next", cbProximo);
  ads_action_tile(dlg, L"img_perfil", cbProximo);
  ads_action_tile(dlg, L"bt_prev", cbAnterior);
  ads_action_tile(dlg, L"perf_pop", cbPopup);
  ads_action_tile(dlg, L"edt_strassoc", cbEdita);
  ads_action_tile(dlg, L"bt_add", cbAdiciona);
  ads_action_tile(dlg, L"bt_del", cbRemove);
  ads_action_tile(dlg, L"lst_strings", cbLista);
  ads_client_data_tile(dlg, L"edt_strassoc", &g_texto);
  ads_client_data_tile(dlg, L"bt_add", &g_texto);
  ads_client_data_tile(dlg, L"lst_strings", &g_linha);
  ads_client_data_tile(dlg, L"bt_del", &g_linha);

  const wchar_t* abreviaturas[kCodigos];
  for (int i = 0; i < kCodigos; ++i) abreviaturas[i] = GetPerfText(i + 1);
  PreencheListaDcl(dlg, L"perf_pop", abreviaturas, kCodigos);
  mostra(dlg);

  if (seriesName != nullptr) {
    // The whole title is kept, however long, with the series after it.
    wchar_t titulo[512] = L"";
    ads_get_tile(dlg, L"title_bar", titulo, 512);
    if (titulo[0] == L'\0') ads_get_attr(dlg, L"title_bar", L"label", titulo, 512);
    const std::wstring novo = std::wstring(titulo) + L"   " + seriesName;
    ads_set_tile(dlg, L"title_bar", novo.c_str());
    // Set with the tile, so that "bt_add" has the name without anything being typed first.
    g_texto = seriesName;
    ads_set_tile(dlg, L"edt_strassoc", seriesName);
  }

  int status = 0;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dclId);
  // The table is a local of the caller, so the pointer must not outlive this call.
  g_tabela = nullptr;
  // 1 comes from cbAceita; cbCancela ends with 0, and the edits then go with the table.
  if (status == 1) tabela.Save();
  return status;
}

}  // namespace

int AssociaSeriesCype(const wchar_t* seriesName) {
  CypeCadSeries tabela;
  return associa(tabela, seriesName);
}

int AssociaSeriesAutoMetal(const wchar_t* seriesName) {
  AutoMetalSeries tabela;
  return associa(tabela, seriesName);
}

int AssociaSeriesStrap(const wchar_t* seriesName) {
  StrapSeries tabela;
  return associa(tabela, seriesName);
}
