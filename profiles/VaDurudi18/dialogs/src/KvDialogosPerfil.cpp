/*
 * Runs the side-views dialog and the bar-type dialog, and draws library slides into image tiles.
 * DialogoVistas copies the caller's values into a local Vistas and points g_vistas at it, since
 * the tile callbacks receive nothing but their packet. The callbacks change that copy, and the
 * caller's values for view, length, insertion point and list are written when the dialog ends with
 * OK. The pick button closes the dialog with its own status, a distance is asked for in the
 * drawing, and the loop builds the dialog again from the copy. DialogoTipoBarra needs no global:
 * its callbacks reach a local value through the client data.
 */
#include "VaDurudi18/dialogs/KvDialogosPerfil.h"

#include <cwchar>
#include <string>

#include "KvObjects18/object/KvObject.h"
#include "VaDurudi18/engine/KvPerfilUtil.h"
#include "VaDurudi18/input/KvEntradaPerfil.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "shared/KvFuncoesComuns.h"
#include "shared/KvRotinasComuns.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

std::wstring raiz() {
  // _wgetenv returns null for an unset variable, and a std::wstring must not be built from null.
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  return r != nullptr ? r : L"";
}

// The working values of the views dialog while it runs.
struct Vistas {
  std::wstring raiz;
  std::wstring biblioteca;
  double comprimento = 0.0;
  int insercao = 3;
  int pecas = 0;
  int gerarLista = 0;
  int vista = 3;
  int pickNGo = 0;
  int preview = 0;
};
// Points to a local of DialogoVistas and is valid only while that function runs. The callbacks use
// it without a null check, so they must not be attached to another dialog.
Vistas* g_vistas = nullptr;

struct Figura {
  const wchar_t* tile;
  int vista;
  const wchar_t* slide;
};
// The position counts: entry i belongs to preview number i + 1, to button slide BT(i + 1) and to
// kAcoesFiguras[i].
const Figura kFiguras[4] = {{L"fig1", KvObject::Esquerda, L"VI1"},
                            {L"fig2", KvObject::Superior, L"VI2"},
                            {L"fig3", KvObject::Inferior, L"VI3"},
                            {L"fig4", KvObject::Direita, L"VI4"}};

void mostraPreview(ads_hdlg dlg) {
  // preview counts from 1; 0 or another number out of range shows the first slide.
  const wchar_t* slide = g_vistas->preview >= 1 && g_vistas->preview <= 4
                             ? kFiguras[g_vistas->preview - 1].slide
                             : kFiguras[0].slide;
  MostraSlidePerfil(slide, dlg, L"PreviewVista", g_vistas->biblioteca.c_str(), BGLCOLOR);
}

void setInt(ads_hdlg dlg, const wchar_t* tile, int v) {
  ads_set_tile(dlg, tile, std::to_wstring(v).c_str());
}

void modoPickNGo(ads_hdlg dlg, bool ligado) {
  for (const wchar_t* tile : {L"l", L"pick", L"gerar_listamat", L"num_pecas", L"ip", L"insertionP"})
    ads_mode_tile(dlg, tile, ligado ? MODE_DISABLE : MODE_ENABLE);
}

// Changes the working copy only, so a figure clicked before Cancel has no effect on the caller's
// view.
void escolheFigura(ads_callback_packet* p, int i) {
  g_vistas->preview = i + 1;
  g_vistas->vista = kFiguras[i].vista;
  mostraPreview(p->dialog);
}
void acaoFig1(ads_callback_packet* p) { escolheFigura(p, 0); }
void acaoFig2(ads_callback_packet* p) { escolheFigura(p, 1); }
void acaoFig3(ads_callback_packet* p) { escolheFigura(p, 2); }
void acaoFig4(ads_callback_packet* p) { escolheFigura(p, 3); }
// A callback is not told its index, hence one small function per figure, in the order of kFiguras.
const CLIENTFUNC kAcoesFiguras[4] = {acaoFig1, acaoFig2, acaoFig3, acaoFig4};

void acaoInsertionP(ads_callback_packet* p) {
  // Text that is not a number reads as 0 and becomes 1, and 9 becomes 5. The corrected value goes
  // back to both tiles so that they agree with the one stored.
  int v = _wtoi(p->value);
  if (v > 5) v = 5;
  if (v < 1) v = 1;
  setInt(p->dialog, L"ip", v);
  setInt(p->dialog, L"insertionP", v);
  g_vistas->insercao = v;
}

void acaoIp(ads_callback_packet* p) {
  // The insertion points the commands know are 1..5.
  int v = _wtoi(p->value);
  if (v > 5) v = 5;
  if (v < 1) v = 1;
  setInt(p->dialog, L"insertionP", v);
  g_vistas->insercao = v;
}

// Stored without a check; acaoAccept reads the tile again and decides whether the length will do.
void acaoL(ads_callback_packet* p) { g_vistas->comprimento = _wtof(p->value); }
// Keeping the count here lets it survive a pick, when the tiles are destroyed and filled again
// from the working copy.
void acaoNumPecas(ads_callback_packet* p) { g_vistas->pecas = _wtoi(p->value); }

void acaoGerarLista(ads_callback_packet* p) {
  g_vistas->gerarLista = _wtoi(p->value) != 0;
  ads_mode_tile(p->dialog, L"num_pecas", g_vistas->gerarLista ? MODE_ENABLE : MODE_DISABLE);
}

// Only the tiles change here; the flag itself is read from its tile in acaoAccept.
void acaoPickNGo(ads_callback_packet* p) { modoPickNGo(p->dialog, _wtoi(p->value) != 0); }
void acaoPick(ads_callback_packet* p) { ads_done_dialog(p->dialog, kvDlgPick); }

// Reads the tiles afresh and stores nothing until both checks pass; a refused entry leaves the
// dialog open with a message in the error tile.
void acaoAccept(ads_callback_packet* p) {
  wchar_t texto[kvTamanhoTexto] = L"";
  ads_get_tile(p->dialog, L"l", texto, kvTamanhoTexto);
  // The one buffer is used for all four tiles, so each text must be converted before the next
  // read. The length is the one shown: 2500.7 opened as 2500 comes back as 2500 if left untouched.
  const double comprimento = _wtof(texto);
  ads_get_tile(p->dialog, L"num_pecas", texto, kvTamanhoTexto);
  const int pecas = _wtoi(texto);
  ads_get_tile(p->dialog, L"gerar_listamat", texto, kvTamanhoTexto);
  const int gerar = _wtoi(texto) != 0;
  ads_get_tile(p->dialog, L"pickngo", texto, kvTamanhoTexto);
  const int pickNGo = _wtoi(texto) != 0;
  // Pick-and-go lifts both checks: length 0 passes with it on. Without it the length must be above
  // 0, and a requested list needs at least one piece.
  if (comprimento <= 0.0 && !pickNGo) {
    ads_set_tile(p->dialog, L"error", L"Erro: comprimento inválido.");
    return;
  }
  if (pecas > 0 || !gerar || pickNGo) {
    g_vistas->comprimento = comprimento;
    g_vistas->pecas = pecas;
    g_vistas->gerarLista = gerar;
    g_vistas->pickNGo = pickNGo;
    ads_done_dialog(p->dialog, DLGOK);
    return;
  }
  ads_set_tile(p->dialog, L"error", L"Erro: número de peças inválido.");
}

// The bar role while the bar-type dialog runs.
void acaoTipo(ads_callback_packet* p) {
  auto* tipo = static_cast<int*>(p->client_data);
  wchar_t chave[512] = L"";
  ads_get_tile(p->dialog, L"TipoRow", chave, 512);
  // Looks up the number whose key matches the selected button; with no match the role stays as it
  // was.
  for (int k = 0; k <= 9; ++k)
    if (std::wcscmp(GetTipoBarraKey(k), chave) == 0) {
      *tipo = k;
      break;
    }
}

}  // namespace

int DialogoVistas(const wchar_t* biblioteca, int* vista, int* pontoInsercao, double* comprimento,
                  int* secao, int* gerarLista, int* numPecas, int vistasOferecidas) {
  Vistas v;
  v.raiz = raiz();
  v.biblioteca = biblioteca != nullptr ? biblioteca : L"";
  v.comprimento = *comprimento;
  v.insercao = *pontoInsercao;
  v.pecas = *numPecas;
  v.gerarLista = *gerarLista;
  v.vista = *vista;
  v.pickNGo = *GetPickNGoFlag();
  // Chooses only the first picture; the view itself stays in v.vista. A view without an entry here
  // gives 0, which mostraPreview shows as the first slide.
  v.preview = *vista == 1 ? 1 : *vista == 2 ? 2 : *vista == 4 ? 3 : 0;
  // Put back on both ways out, because v dies with this call.
  Vistas* antes = g_vistas;
  g_vistas = &v;

  // Starts as a pick so that the loop is entered; later only a real pick repeats it.
  int status = kvDlgPick;
  while (status == kvDlgPick) {
    const std::wstring arquivo = v.raiz + L"\\Perfis\\vistas.dcl";
    int dclId = -1;
    ads_hdlg dlg = nullptr;
    if (ads_load_dialog(arquivo.c_str(), &dclId) != RTNORM ||
        ads_new_dialog(L"vistas_geracao", dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
      // The id is set only if the file was loaded and the dialog inside it failed. The caller's
      // values are untouched on this path.
      if (dclId >= 0) ads_unload_dialog(dclId);
      acedAlert(L"\nNão Foi Possível Carregar DCL Perfis");
      g_vistas = antes;
      return 2;
    }
    MostraSlidePerfil(L"FLECHA", dlg, L"fig0", nullptr, BGLCOLOR);
    for (int i = 0; i < 4; ++i) {
      const std::wstring slide = L"BT" + std::to_wstring(i + 1);
      MostraSlidePerfil(slide.c_str(), dlg, kFiguras[i].tile, v.biblioteca.c_str(), BGLCOLOR);
    }
    mostraPreview(dlg);
    setInt(dlg, L"insertionP", v.insercao);
    setInt(dlg, L"ip", v.insercao);
    setInt(dlg, L"num_pecas", v.pecas);
    // The length shows as a whole number: 2500.7 shows as 2500.
    setInt(dlg, L"l", static_cast<int>(v.comprimento));
    ads_set_tile(dlg, L"gerar_listamat", v.gerarLista ? L"1" : L"0");
    ads_set_tile(dlg, L"pickngo", v.pickNGo ? L"1" : L"0");
    if (!v.gerarLista) ads_mode_tile(dlg, L"num_pecas", MODE_DISABLE);
    if (v.pickNGo)
      for (const wchar_t* tile : {L"l", L"pick", L"gerar_listamat", L"ip", L"insertionP"})
        ads_mode_tile(dlg, tile, MODE_DISABLE);
    // A figure beyond the views offered has no action: clicking it does nothing.
    for (int i = 0; i < 4; ++i)
      if (i == 0 || vistasOferecidas > i) ads_action_tile(dlg, kFiguras[i].tile, kAcoesFiguras[i]);
    ads_action_tile(dlg, L"insertionP", acaoInsertionP);
    ads_action_tile(dlg, L"ip", acaoIp);
    ads_action_tile(dlg, L"l", acaoL);
    ads_action_tile(dlg, L"num_pecas", acaoNumPecas);
    ads_action_tile(dlg, L"gerar_listamat", acaoGerarLista);
    ads_action_tile(dlg, L"pickngo", acaoPickNGo);
    ads_action_tile(dlg, L"pick", acaoPick);
    ads_action_tile(dlg, L"accept", acaoAccept);
    ads_start_dialog(dlg, &status);
    if (status == DLGOK) {
      *comprimento = v.comprimento;
      *pontoInsercao = v.insercao;
      *vista = v.vista;
      *numPecas = v.pecas;
      *gerarLista = v.gerarLista;
      *GetPickNGoFlag() = v.pickNGo;
    } else if (status == kvDlgPick) {
      // The drawing can be used only now that the dialog is closed. If the user cancels the
      // distance, the former length stays and the dialog opens again all the same.
      ads_real distancia = 0.0;
      if (acedGetDist(nullptr, L"\nPonto inicial e final do perfil:", &distancia) == RTNORM)
        v.comprimento = distancia;
    } else if (*comprimento == 0.0 && !*GetPickNGoFlag()) {
      *secao = 1;
    }
    // Each pass loads the file again, so each one unloads it, after a pick too.
    ads_unload_dialog(dclId);
  }
  g_vistas = antes;
  return 0;
}

void DialogoTipoBarra(ads_callback_packet* pacote) {
  auto* tipoBarra = static_cast<int*>(pacote->client_data);
  if (tipoBarra == nullptr) return;
  // The callbacks work on this copy, and Cancel or a dialog that cannot be made leaves the
  // command's role as it was.
  int tipo = *tipoBarra;
  const std::wstring arquivo = raiz() + L"\\Perfis\\perfis.dcl";
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivo.c_str(), &dclId) != RTNORM) return;
  if (ads_new_dialog(L"tipo_barras", dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
    ads_unload_dialog(dclId);
    return;
  }
  for (const wchar_t* tile : {L"bt_barra", L"bt_mt", L"bt_di", L"bt_bi", L"bt_bs", L"bt_viga",
                              L"bt_pilar", L"bt_terca"}) {
    // The address of a local is good enough as client data: ads_start_dialog does not return until
    // the dialog has closed.
    ads_client_data_tile(dlg, tile, &tipo);
    ads_action_tile(dlg, tile, acaoTipo);
  }
  ads_set_tile(dlg, L"TipoRow", GetTipoBarraKey(tipo));
  // Set beforehand so that a dialog that never ran counts as cancelled.
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dclId);
  if (status == DLGOK) *tipoBarra = tipo;
}

void MostraSlidePerfil(const wchar_t* slide, ads_hdlg dialogo, const wchar_t* tile,
                       const wchar_t* biblioteca, int cor) {
  // With library "pz" and slide "VI1" the path ends in Perfis\Slides\pz(VI1), the form for a slide
  // inside a library; with a null library, "FLECHA" gives Perfis\Slides\FLECHA.
  std::wstring caminho = raiz() + L"\\Perfis\\Slides\\";
  if (biblioteca != nullptr)
    caminho += std::wstring(biblioteca) + L"(" + slide + L")";
  else
    caminho += slide;
  DesenhaSlideImagem(caminho.c_str(), dialogo, tile, 1, 1.0, 1.0, cor);
}
