// The command's dialog loop: the base dialog shown again after a column pick or a
// bill-of-materials choice with the entered values restored, then the generation.
#include <cwchar>

#include "BaseCol.h"
#include "ed/Transcript.h"
#include "win/Crt.h"

namespace {

// Keeps the column and the answers in gPilar, dadosBase and the pick flags while the dialog itself
// is created and destroyed on each pass. A callback that needs the drawing closes the dialog with
// its own status; dialogoBase then does the work with no dialog open and goes round again, and
// mostraPilar fills the new dialog from that shared state. Other statuses end the loop, and
// generation follows only when the data was accepted.
constexpr int kStatusPick = 4;
constexpr int kStatusLista = 5;

DadosPilar gPilar = {};
ads_hdlg gDialogo = nullptr;

// Tile values are lost once the dialog closes, so they are saved first. pilar_sel is set ahead of
// the pick, and dialogoBase clears it again when selecionaPilar gives 0 or 1.
void acaoPick(ads_callback_packet* p) {
  salvaTiles(p->dialog);
  dadosBase.pilar_sel = 1;
  ads_done_dialog(p->dialog, kStatusPick);
}

void acaoImg3(ads_callback_packet* p) {
  dadosBase.pilar_sel = 0;
  mudaTipo(p->dialog, 1);
}

void preparaDialogo(ads_hdlg d) {
  ads_action_tile(d, L"accept", &aceitaBase);
  ads_action_tile(d, L"pick_btn", &acaoPick);
  ads_action_tile(d, L"bt_files", &dialogoArquivo);
  ads_action_tile(d, L"chapa_base", &dialogoChapa);
  ads_action_tile(d, L"img3", &acaoImg3);
  ads_action_tile(d, L"lista_perfis", &escolheLista);
  ads_action_tile(d, L"dn", &propoeAf);
  ads_action_tile(d, L"gerar_listamat", &listamatAcao);
  ads_action_tile(d, L"tipo_vi", [](ads_callback_packet* p) { mudaTipo(p->dialog, 2); });
  if (ads_start_list(d, L"tipo_vi", LIST_NEW, 0) == RTNORM) {
    // A list tile's value is the zero-based position, so this order fixes its meaning: 2 is CVS.
    for (const ACHAR* familia : {L"USER", L"VS", L"CVS", L"CS"}) ads_add_list(familia);
    ads_end_list();
  }
}

// The section of the picked column, shown and locked; the extra of the pick frees the width
// the user still has to give.
void mostraPilar(ads_hdlg d) {
  const double valores[5] = {gPilar.h, gPilar.b, gPilar.t, gPilar.tw, gPilar.d};
  const ACHAR* const chaves[5] = {L"base_h", L"base_b", L"base_tf", L"base_tw", L"base_d"};
  for (int i = 0; i < 5; ++i) {
    ACHAR texto[32];
    numeroTile(valores[i], texto, 32);
    ads_set_tile(d, chaves[i], texto);
  }
  ads_set_tile(d, L"error", L"");
  dadosBase.tipo_perfil = gPilar.tipo;
  mudaTipo(d, 2);
  for (const ACHAR* chave :
       {L"base_h", L"base_b", L"base_tf", L"lista_perfis", L"tipo_vi", L"base_d", L"base_tw"})
    ads_mode_tile(d, chave, MODE_DISABLE);
  // selecionaPilar left one measure at 0 for these results. A lone U (1) needs base_d; two single
  // angles (2) need base_tw in view 3 and base_d in view 1, the one not derived from the spacing
  // of the picks.
  if (gExtraPick == 1) ads_mode_tile(d, L"base_d", MODE_ENABLE);
  if (gExtraPick == 2) {
    if (gPilar.vista == 3) ads_mode_tile(d, L"base_tw", MODE_ENABLE);
    if (gPilar.vista == 1) ads_mode_tile(d, L"base_d", MODE_ENABLE);
  }
}

}  // namespace

ads_hdlg dialogoBaseAtual() { return gDialogo; }

void dialogoBase(int somenteDados) {
  baseColDefineRaiz();
  dadosBase.tipo_perfil = 0;
  dadosBase.chapa_ok = 0;
  dadosBase.pilar_sel = 0;
  dadosBase.aceito = 0;
  gPilar = DadosPilar();
  conexaoLista() = ConexaoLista();
  defineListamatSalvo(L"0");
  gPerfilNaoSuportado = 0;
  gExtraPick = 0;
  int ultimo = -1;
  ACHAR caminho[300];
  baseColCaminho(L"Basecol\\baseCol.dcl", caminho, 300);

  for (bool primeiro = true;; primeiro = false) {
    int dcl = 0;
    if (ads_load_dialog(caminho, &dcl) != RTNORM) {
      acedAlert(L"ERRO! Arquivo não encontrado\n\n> BASECOL.DCL");
      break;
    }
    ads_hdlg d = nullptr;
    if (ads_new_dialog(L"base_pilar", dcl, NULLCB, &d) != RTNORM || d == nullptr) {
      ads_unload_dialog(dcl);
      break;
    }
    gDialogo = d;
    preparaDialogo(d);
    if (conexaoLista().modo != 0) ads_mode_tile(d, L"num_pec", MODE_DISABLE);
    // The default goes in before restauraTiles, so that it cannot overwrite a restored value.
    ads_set_tile(d, L"num_pec", L"1");
    // The saved tiles go back before the kind is shown, so that a welded I shows the list of
    // the family it had.
    if (ultimo == kStatusPick || ultimo == kStatusLista) restauraTiles(d);
    mudaTipo(d, primeiro ? 1 : 2);
    if (ultimo == kStatusPick) {
      if (dadosBase.pilar_sel != 0)
        mostraPilar(d);
      else if (gPerfilNaoSuportado != 0)
        ads_set_tile(d, L"error", L"Este perfil não é contemplado neste modulo");
    }
    int status = 0;
    ads_start_dialog(d, &status);
    // The handle is dead once ads_start_dialog returns, so dialogoBaseAtual must stop giving it
    // out.
    gDialogo = nullptr;
    ads_unload_dialog(dcl);
    ultimo = status;
    if (status == kStatusPick) {
      gExtraPick = 0;
      gPerfilNaoSuportado = 0;
      switch (selecionaPilar(gPilar)) {
        case 0:
          dadosBase.pilar_sel = 0;
          break;
        case 1:
          gPerfilNaoSuportado = 1;
          dadosBase.pilar_sel = 0;
          break;
        case 2:
          gExtraPick = 1;
          break;
        case 3:
          gExtraPick = 2;
          break;
        // With -1 the pick is complete: pilar_sel stays 1 and no extra field is unlocked.
        default:
          break;
      }
    } else if (status == kStatusLista) {
      defineListamatSalvo(L"1");
      if (conectaListaPilar() == 0) defineListamatSalvo(L"0");
    } else {
      break;
    }
  }

  if (dadosBase.aceito == 1 && dadosBase.chapa_ok != 0 && somenteDados == 0)
    geraDetalhe(AcGePoint3d(gPilar.x, gPilar.y, gPilar.z), gPilar.angSecao, gPilar.vista);
}
