/*
 * Converts between the number of parts and the plate spacing, checks a set of values and lets the
 * user edit it. Dialogo copies the caller's values into a context on its stack, and the tile
 * callbacks reach that copy through their client data. Each edit is stored there and the tiles
 * that depend on it are written again. Accepting runs Valida first, and only a confirmed dialog
 * copies the values back.
 */
#include "VaDurudi18/battening/KvTravejamento.h"

#include <climits>
#include <cmath>
#include <cwchar>
#include <string>

#include "KvObjects18/utils/KvFormat.h"
#include "VaDurudi18/dialogs/KvDialogosPerfil.h"
#include "VaDurudi18/engine/KvPerfilUtil.h"
#include "dcl/AdsDcl.h"
#include "ed/Transcript.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

void escreve(wchar_t* mensagem, int tamanho, const std::wstring& texto) {
  if (mensagem == nullptr || tamanho <= 0) return;
  // Cuts the text to leave room for the terminator: with tamanho 4, "n deve" becomes "n d".
  const std::size_t n = std::min(texto.size(), static_cast<std::size_t>(tamanho) - 1);
  std::wmemcpy(mensagem, texto.data(), n);
  mensagem[n] = L'\0';
}

// The format must hold exactly one floating-point conversion. Unlike FormataComprimento it keeps
// the zeros, as in "500.00".
std::wstring comDuasCasas(const wchar_t* formato, double v) {
  wchar_t texto[64];
  swprintf(texto, 64, formato, v);
  return texto;
}

ContextoTravejamento* contexto(ads_callback_packet* p) {
  return static_cast<ContextoTravejamento*>(p->client_data);
}

void mostraEspacamento(ads_hdlg dlg, const ContextoTravejamento& c) {
  double l1 = 0.0;
  // With n = 0 there is no spacing, and the tile keeps its former text.
  if (c.dados.CalculaEspacamento(c.limites.Comprimento, &l1))
    ads_set_tile(dlg, L"l_travejam", FormataComprimento(l1));
}

// Text that is not a number reads as 0, which Valida accepts as no battens.
void acaoAltura(ads_callback_packet* p) { contexto(p)->dados.Altura = _wtof(p->value); }

void acaoLargura(ads_callback_packet* p) {
  contexto(p)->dados.Largura = _wtof(p->value);
  mostraEspacamento(p->dialog, *contexto(p));
}

void acaoPartes(ads_callback_packet* p) {
  contexto(p)->dados.NumPartes = _wtoi(p->value);
  mostraEspacamento(p->dialog, *contexto(p));
}

// The typed spacing is not kept: it yields n, and the tile then shows the spacing for that n. With
// length 1000, C = 100 and 250 typed, 900 / 250 gives n = 3 and the tile changes to 300.
void acaoEspacamento(ads_callback_packet* p) {
  ContextoTravejamento& c = *contexto(p);
  double s = _wtof(p->value);
  c.dados.CalculaNumPartes(c.limites.Comprimento, &s);
  ads_set_tile(p->dialog, L"n_partes", std::to_wstring(c.dados.NumPartes).c_str());
  ads_set_tile(p->dialog, L"l_travejam", FormataComprimento(s));
}

void acaoAceita(ads_callback_packet* p) {
  wchar_t mensagem[256];
  // When a check fails the dialog stays open, with the message in its error tile.
  if (contexto(p)->dados.Valida(contexto(p)->limites, mensagem, 256))
    ads_done_dialog(p->dialog, DLGOK);
  else
    ads_set_tile(p->dialog, L"error", mensagem);
}

}  // namespace

int DadosTravejamento::CalculaEspacamento(double comprimento, double* espacamento) const {
  if (NumPartes == 0) return 0;
  double l1 = (comprimento - Largura) / NumPartes;
  // Reached when the plate is wider than the member, or when n is negative.
  if (l1 < 0.0) l1 = 0.0;
  if (espacamento != nullptr) *espacamento = l1;
  return 1;
}

int DadosTravejamento::CalculaNumPartes(double comprimento, double* espacamento) {
  double s = espacamento != nullptr ? *espacamento : 0.0;
  if (Largura > s) s = Largura;
  // With no spacing and C = 0 this divides by zero; the result is not finite and n becomes 1
  // below.
  const double q = (comprimento - Largura) / s;
  // The finite and upper-bound tests come before the casts because converting a double too large
  // for int is undefined.
  if (!std::isfinite(q) || q >= static_cast<double>(INT_MAX) + 1.0 || static_cast<int>(q) <= 0)
    NumPartes = 1;
  else
    NumPartes = static_cast<int>(q);
  double l1 = s;
  // NumPartes is at least 1 by now, so this answers 1.
  const int r = CalculaEspacamento(comprimento, &l1);
  if (espacamento != nullptr) *espacamento = l1;
  return r;
}

int DadosTravejamento::Valida(const LimitesTravejamento& limites, wchar_t* mensagem,
                              int tamanho) const {
  // Comes before the minimum, so 0 passes whatever the limits are, and the other values go
  // unchecked.
  if (Altura == 0.0) return 1;
  if (Altura <= limites.AlturaMin) {
    escreve(mensagem, tamanho,
            std::wstring(L"A deve ser maior que ") + FormatInString(limites.AlturaMin));
    return 0;
  }
  if (Altura > limites.AlturaMax) {
    escreve(mensagem, tamanho,
            std::wstring(L"A deve ser menor ou igual a ") + FormatInString(limites.AlturaMax));
    return 0;
  }
  if (limites.SoAltura) return 1;
  if (Largura <= 0.0) {
    escreve(mensagem, tamanho, L"C deve ser maior que 0.0");
    return 0;
  }
  const double metade = limites.Comprimento * 0.5;
  if (Largura >= metade) {
    escreve(mensagem, tamanho, comDuasCasas(L"C deve ser menor que comp/2 (%.2f)", metade));
    return 0;
  }
  // Must come before the spacing check: n = 0 would leave l1 at 0 and blame L1 instead.
  if (NumPartes <= 0) {
    escreve(mensagem, tamanho, L"n deve ser maior que 0");
    return 0;
  }
  double l1 = 0.0;
  CalculaEspacamento(limites.Comprimento, &l1);
  // With length 1000 and C = 100, n = 8 gives 112.5 and passes; n = 9 gives exactly 100 and is
  // refused.
  if (l1 <= Largura) {
    escreve(mensagem, tamanho, comDuasCasas(L"L1 deve ser maior que C (%.2f)", Largura));
    return 0;
  }
  return 1;
}

int DadosTravejamento::Dialogo(const LimitesTravejamento& limites) {
  ContextoTravejamento c{limites, *this};
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  const std::wstring arquivo =
      std::wstring(raiz != nullptr ? raiz : L"") + L"\\Perfis\\travejam.dcl";
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivo.c_str(), &dclId) != RTNORM ||
      ads_new_dialog(L"kv_travejam", dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
    // The file may have loaded although the dialog did not open; dclId is still -1 if no file was
    // loaded.
    if (dclId >= 0) ads_unload_dialog(dclId);
    acedAlert(L"\nNão Foi Possível Carregar DCL Travejamento");
    return 0;
  }
  MostraSlidePerfil(L"trav", dlg, L"tr_img", L"puf", BGLCOLOR);
  if (!c.limites.AlturaEditavel) ads_mode_tile(dlg, L"altura", MODE_DISABLE);
  ads_set_tile(dlg, L"altura", FormataComprimento(c.dados.Altura));
  // Callbacks use this pointer without a check, so a tile with an action must be in this list. The
  // context stays alive because ads_start_dialog returns only when the dialog ends.
  for (const wchar_t* tile : {L"altura", L"largura", L"l_travejam", L"n_partes", L"accept"})
    ads_client_data_tile(dlg, tile, &c);
  ads_action_tile(dlg, L"altura", acaoAltura);
  ads_action_tile(dlg, L"accept", acaoAceita);
  // The other three tiles get no text and no callback, so width and number of parts come back
  // unchanged.
  if (c.limites.SoAltura) {
    for (const wchar_t* tile : {L"largura", L"l_travejam", L"n_partes"})
      ads_mode_tile(dlg, tile, MODE_DISABLE);
  } else {
    ads_set_tile(dlg, L"largura", FormataComprimento(c.dados.Largura));
    ads_set_tile(dlg, L"n_partes", std::to_wstring(c.dados.NumPartes).c_str());
    mostraEspacamento(dlg, c);
    ads_action_tile(dlg, L"largura", acaoLargura);
    ads_action_tile(dlg, L"n_partes", acaoPartes);
    ads_action_tile(dlg, L"l_travejam", acaoEspacamento);
  }
  // Starts as cancelled, so a dialog that fails to run changes nothing.
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dclId);
  if (status != DLGOK) return 0;
  *this = c.dados;
  return 1;
}

KvString FormataComprimento(double valor) {
  wchar_t texto[64];
  swprintf(texto, 64, L"%.2f", valor);
  std::size_t n = std::wcslen(texto);
  while (n > 1 && texto[n - 1] == L'0') texto[--n] = L'\0';
  // The loop stops at the point, so zeros of the whole part survive: "300.00" becomes "300." and
  // then "300".
  if (n > 1 && texto[n - 1] == L'.') texto[--n] = L'\0';
  return KvString(texto);
}
