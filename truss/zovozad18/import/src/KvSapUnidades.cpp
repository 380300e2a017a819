// The unit list of the SAP imports and its dialog: asking for one unlisted unit, or editing the
// factors of the listed ones.
#include <cwchar>
#include <string>

#include "shared/KvStrList.h"
#include "core/core.h"
#include "dcl/AdsDcl.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Environment.h"
#include "zovozad18/import/KvImportaSap.h"

namespace {

constexpr int kModoPergunta = 5005;
constexpr int kModoEdicao = 5003;

constexpr const wchar_t* kAjudaPergunta =
    L"Ajuda.\n\nDigite o fator de conversão para a nova unidade e depois clique em "
    L"\"Aplicar\".\n\nUnidade de comprimento = mm.\nUnidade de Força(Peso) = N";
constexpr const wchar_t* kAjudaEdicao =
    L"Ajuda.\n\nSelecione uma unidade na lista e digite o fator de conversão para a nova "
    L"unidade.\nClique em \"Aplicar\" para atualizar o valor da lista.\nClique em \"Ok\" para "
    L"salvar as alterações.\n\n\nUnidade de comprimento = mm.\nUnidade de Força(Peso) = "
    L"N\n\nObs: Não é possível adicionar novas unidades, apenas editar as já existentes.";

// Ends in a backslash, so callers append the bare file name. An unset variable leaves a path that
// starts at the root of the current drive.
std::wstring pasta() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  return std::wstring(raiz != nullptr ? raiz : L"") + L"\\importacao\\sap\\";
}

// The list file as two parallel lists; lines without a blank are not units.
struct Unidades {
  // Item i of one list belongs to item i of the other, so both have to be appended to together.
  KvStrList nomes;
  KvStrList fatores;
  // The file was read only in part: writing it back would lose the rest.
  bool parcial = false;

  void Le(const std::wstring& arquivo) {
    KvStrList linhas;
    if (linhas.Load(arquivo.c_str()) == 0 && *linhas.problem() != L'\0') parcial = true;
    for (int i = 0; i < linhas.count(); ++i) {
      const std::wstring linha = linhas.itemAt(i);
      // The first blank splits the line: "kgf 9.81" gives the name kgf and the factor 9.81. A name
      // therefore cannot contain a blank.
      const std::size_t blank = linha.find(L' ');
      if (blank == std::wstring::npos) continue;
      nomes.append(linha.substr(0, blank).c_str());
      fatores.append(linha.substr(blank + 1).c_str());
    }
  }
  bool Grava(const std::wstring& arquivo) const {
    // Refuses before the file is touched, so a list read only in part never replaces the complete
    // one on disk.
    if (parcial) return false;
    KvStrList linhas;
    for (int i = 0; i < nomes.count(); ++i)
      linhas.append((std::wstring(nomes.itemAt(i)) + L" " + fatores.itemAt(i)).c_str());
    return linhas.Save(arquivo.c_str()) != 0;
  }
  double Fator(int i) const { return std::wcstod(fatores.itemAt(i), nullptr); }
};

// What the dialog's callbacks share.
struct EstadoDialogo {
  // Lives on the stack of FatorUnidadeSap and is reached through each tile's client data, so it is
  // valid only until that function returns. unidade is null in edit mode.
  int modo;
  const wchar_t* unidade;
  int atual;
  Unidades* lista;
};

EstadoDialogo* estado(ads_callback_packet* p) {
  // Works only for tiles given the client data; a new tile with a callback has to join that loop
  // in FatorUnidadeSap too.
  return static_cast<EstadoDialogo*>(p->client_data);
}

void mostraItem(ads_hdlg dlg, const EstadoDialogo& e) {
  if (e.atual < 0 || e.atual >= e.lista->nomes.count()) return;
  ads_set_tile(dlg, L"unit_text",
               (std::wstring(L"Unidade : ") + e.lista->nomes.itemAt(e.atual)).c_str());
  ads_set_tile(dlg, L"conv_key", e.lista->fatores.itemAt(e.atual));
}

void cbLista(ads_callback_packet* p) {
  EstadoDialogo& e = *estado(p);
  // The list tile passes the chosen row as text. The tile is filled from nomes, so the row is
  // directly the index in both lists.
  e.atual = p->value != nullptr ? static_cast<int>(std::wcstol(p->value, nullptr, 10)) : 0;
  mostraItem(p->dialog, e);
}

void cbAplica(ads_callback_packet* p) {
  EstadoDialogo& e = *estado(p);
  wchar_t texto[128] = L"";
  ads_get_tile(p->dialog, L"conv_key", texto, 128);
  if (texto[0] == L'\0') return;
  const double valor = std::wcstod(texto, nullptr);
  // wcstod gives 0 for text that does not begin with a number, so this one test refuses both "abc"
  // and a factor of zero.
  if (valor == 0) {
    ads_set_tile(p->dialog, L"error", L"Entrada de Dados Inválida.");
    return;
  }
  ads_set_tile(p->dialog, L"error", L"");
  wchar_t formatado[64];
  // The factor is kept as text with four decimals, so 0.45359 becomes 0.4536. Fator reads that
  // text back, so this run uses the same rounded value as later ones.
  std::swprintf(formatado, 64, L"%.4f", valor);
  // Asking ends here with status 1, since the accept tile is disabled in that mode. In edit mode
  // the dialog stays open and the change reaches the file only after Ok.
  if (e.modo == kModoPergunta) {
    e.lista->nomes.append(e.unidade);
    e.lista->fatores.append(formatado);
    ads_done_dialog(p->dialog, 1);
    return;
  }
  // Only listed units are edited; none is added here.
  if (e.atual < 0 || e.atual >= e.lista->nomes.count()) return;
  e.lista->fatores.setAt(formatado, e.atual);
  ads_set_tile(p->dialog, L"conv_key", formatado);
}

void cbAjuda(ads_callback_packet* p) {
  acedAlert(estado(p)->modo == kModoPergunta ? kAjudaPergunta : kAjudaEdicao);
}

void cbAceita(ads_callback_packet* p) { ads_done_dialog(p->dialog, 1); }
void cbCancela(ads_callback_packet* p) { ads_done_dialog(p->dialog, 0); }

}  // namespace

// Gives the factor of a listed unit at once, without a dialog. An unlisted one is asked for and
// stored, and a null unit opens the editing, which answers 1. Cancelling or a failure to load or
// save also gives 1, so the result alone does not show which happened.
double FatorUnidadeSap(const wchar_t* unidade, const wchar_t* alvo) {
  const std::wstring arquivo = pasta() + L"SapUnitAssoc.lst";
  Unidades lista;
  lista.Le(arquivo);
  if (unidade != nullptr) {
    const int i = lista.nomes.indexOf(unidade);
    if (i >= 0) return lista.Fator(i);
  }

  const std::wstring dcl = pasta() + L"SapAssoc.dcl";
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(dcl.c_str(), &dclId) != RTNORM ||
      ads_new_dialog(L"sapunitassoc", dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
    acdbFail(L"\nNão Foi Possível Carregar DCL SapAssoc");
    if (dclId >= 0) ads_unload_dialog(dclId);
    return 1;
  }
  EstadoDialogo e{unidade != nullptr ? kModoPergunta : kModoEdicao, unidade, 0, &lista};
  // Client data is attached before the dialog starts, because the callbacks reach the mode and the
  // lists through it.
  for (const wchar_t* tile : {L"list_key", L"save_key", L"help", L"accept", L"cancel"})
    ads_client_data_tile(dlg, tile, &e);
  ads_action_tile(dlg, L"list_key", cbLista);
  ads_action_tile(dlg, L"save_key", cbAplica);
  ads_action_tile(dlg, L"help", cbAjuda);
  ads_action_tile(dlg, L"accept", cbAceita);
  ads_action_tile(dlg, L"cancel", cbCancela);
  lista.nomes.FillDclList(dlg, L"list_key");
  if (e.modo == kModoPergunta) {
    for (const wchar_t* tile : {L"list_key", L"accept", L"cancel"})
      ads_mode_tile(dlg, tile, MODE_DISABLE);
    wchar_t pergunta[256];
    std::swprintf(pergunta, 256, L"Digite o fator de conversão de %ls para %ls:", unidade,
                  alvo != nullptr ? alvo : L"");
    ads_set_tile(dlg, L"unit_text", pergunta);
  } else if (lista.nomes.count() > 0) {
    // Setting a tile from code does not run its callback, so the first item is shown by a direct
    // call.
    ads_set_tile(dlg, L"list_key", L"0");
    mostraItem(dlg, e);
  }

  int status = 0;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dclId);
  if (status != 1) return 1;
  double fator = 1;
  if (e.modo == kModoPergunta) {
    // The new unit was appended by cbAplica, so it is found by name now and its factor is taken
    // from the stored text.
    const int i = lista.nomes.indexOf(unidade);
    if (i >= 0) fator = lista.Fator(i);
  }
  // Reached only with status 1. In ask mode too, a list that cannot be written makes the result 1
  // instead of the factor just entered.
  if (!lista.Grava(arquivo)) {
    acdbFail(L"Não foi possível abrir arquivo de associação para escrita");
    return 1;
  }
  return fator;
}
