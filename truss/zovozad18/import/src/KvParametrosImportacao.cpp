/*
 * Shows a DCL dialog that edits the global import parameters: a unit factor, a version number and
 * the columns for X, Y and Z. The tile callbacks write only to the shared working values in g_t,
 * as text, and the entry function copies them to ParametrosImportacao once the dialog ends with
 * status 1, so cancelling leaves the global as it was. The working values have to be reset and
 * matched to the tiles before the dialog starts, because the plane callbacks flip the stored text
 * instead of reading the tile.
 */
#include "zovozad18/import/KvParametrosImportacao.h"

#include <cwchar>
#include <string>

#include "core/core.h"
#include "dcl/AdsDcl.h"
#include "ed/Transcript.h"
#include "win/Crt.h"
#include "win/Environment.h"

ParametrosImportacaoDados ParametrosImportacao;

namespace {

// The working values of one run of the dialog.
struct Trabalho {
  wchar_t plano[3][2];
  wchar_t unidade[8];
  wchar_t versao[8];
};
Trabalho g_t;

const wchar_t* const kPlanos[3] = {L"plano_x", L"plano_y", L"plano_z"};

void alterna(int i) {
  std::wcscpy(g_t.plano[i], std::wcscmp(g_t.plano[i], L"1") == 0 ? L"0" : L"1");
}
void cbPlanoX(ads_callback_packet*) { alterna(0); }
void cbPlanoY(ads_callback_packet*) { alterna(1); }
void cbPlanoZ(ads_callback_packet*) { alterna(2); }

void cbMetro(ads_callback_packet*) { std::wcscpy(g_t.unidade, L"1000"); }
void cbCentimetro(ads_callback_packet*) { std::wcscpy(g_t.unidade, L"10"); }
void cbMilimetro(ads_callback_packet*) { std::wcscpy(g_t.unidade, L"1"); }
void cbVersao72(ads_callback_packet*) { std::wcscpy(g_t.versao, L"72"); }
void cbVersao73(ads_callback_packet*) { std::wcscpy(g_t.versao, L"73"); }
void cbVersao90(ads_callback_packet*) { std::wcscpy(g_t.versao, L"90"); }

bool ligado(int i) { return std::wcscmp(g_t.plano[i], L"1") == 0; }

void cbAceita(ads_callback_packet* p) {
  // The bools add up as ints, so exactly two must be on; three give 3 and are refused with the
  // dialog left open. The last branch of the column choice after the dialog relies on this.
  if (ligado(0) + ligado(1) + ligado(2) != 2) {
    acedAlert(L"Selecione apenas XY ou XZ ou YZ.");
    return;
  }
  ads_done_dialog(p->dialog, 1);
}

void cbCancela(ads_callback_packet* p) { ads_done_dialog(p->dialog, 0); }

}  // namespace

int EditaParametrosImportacao(bool strapForm) {
  for (auto& f : g_t.plano) std::wcscpy(f, L"0");
  std::wcscpy(g_t.plano[0], L"1");
  std::wcscpy(g_t.plano[1], L"1");
  std::wcscpy(g_t.unidade, L"1000");
  std::wcscpy(g_t.versao, L"72");

  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  std::wstring arquivo = std::wstring(raiz != nullptr ? raiz : L"") + L"\\SUPPORT\\" +
                         (strapForm ? L"StrapParam.dcl" : L"cypeparam.dcl");
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivo.c_str(), &dclId) != RTNORM ||
      ads_new_dialog(L"param_cypein", dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
    acutPrintf(L"\nNão foi possível localizar DCL %s", L"param_cypein");
    // dclId is still -1 when the load itself failed, so only a file that was loaded is unloaded.
    if (dclId >= 0) ads_unload_dialog(dclId);
    return RTNORM;
  }
  ads_action_tile(dlg, L"accept", cbAceita);
  ads_action_tile(dlg, L"cancel", cbCancela);
  ads_action_tile(dlg, L"plano_x", cbPlanoX);
  ads_action_tile(dlg, L"plano_y", cbPlanoY);
  ads_action_tile(dlg, L"plano_z", cbPlanoZ);
  ads_action_tile(dlg, L"und_metro", cbMetro);
  ads_action_tile(dlg, L"und_centimetro", cbCentimetro);
  ads_action_tile(dlg, L"und_milimetro", cbMilimetro);

  if (strapForm) {
    ads_action_tile(dlg, L"versao72", cbVersao72);
    ads_action_tile(dlg, L"versao73", cbVersao73);
    ads_action_tile(dlg, L"versao90", cbVersao90);
    // The tiles show the working values, so that accepting gives what the dialog showed.
    for (int i = 0; i < 3; ++i) ads_set_tile(dlg, kPlanos[i], g_t.plano[i]);
    ads_set_tile(dlg, L"und_metro", L"1");
    ads_set_tile(dlg, L"versao72", L"1");
  } else {
    // colunaZ names the one plane tile that is off: with colunaZ 1, tiles 0 and 2 are on. This is
    // the inverse of the mapping done after the dialog.
    const int z = ParametrosImportacao.colunaZ;
    std::wcscpy(g_t.plano[0], z != 0 ? L"1" : L"0");
    std::wcscpy(g_t.plano[1], z != 1 ? L"1" : L"0");
    std::wcscpy(g_t.plano[2], z != 2 ? L"1" : L"0");
    for (int i = 0; i < 3; ++i) ads_set_tile(dlg, kPlanos[i], g_t.plano[i]);
    const struct {
      int fator;
      const wchar_t* tile;
      const wchar_t* texto;
    } unidades[] = {
        {1, L"und_milimetro", L"1"}, {10, L"und_centimetro", L"10"}, {1000, L"und_metro", L"1000"}};
    // A stored factor other than 1, 10 or 1000 matches no row: no unit tile is set and g_t.unidade
    // keeps the 1000 given at the start.
    for (const auto& u : unidades)
      if (ParametrosImportacao.fatorUnidade == u.fator) {
        ads_set_tile(dlg, u.tile, L"1");
        std::wcscpy(g_t.unidade, u.texto);
      }
  }

  int status = 0;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dclId);
  if (status != 1) return status;

  ParametrosImportacaoDados& p = ParametrosImportacao;
  p.fatorUnidade = _wtoi(g_t.unidade);
  p.versaoStrap = _wtoi(g_t.versao);
  // The two planes that are on become colunaX and colunaY in ascending order and the one left out
  // becomes colunaZ, so 0 and 2 give 0, 2, 1.
  if (ligado(0) && ligado(1)) {
    p.colunaX = 0, p.colunaY = 1, p.colunaZ = 2;
  } else if (ligado(0) && ligado(2)) {
    p.colunaX = 0, p.colunaY = 2, p.colunaZ = 1;
  } else {
    p.colunaX = 1, p.colunaY = 2, p.colunaZ = 0;
  }
  return status;
}
