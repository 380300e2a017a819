// The plate dialog "chapa_baseColar": plates A, B and C, the distances Af1 and Af2 and the
// arrangement of anchor bolts and stiffeners chosen by clicking its pictures.
#include <algorithm>
#include <cwchar>

#include "BaseCol.h"
#include "base/KvConnText.h"
#include "ed/Transcript.h"
#include "win/Crt.h"

namespace {

// Runs the modal plate dialog and turns its tiles into checked numbers. dialogoChapa loads the
// DCL, wires the callbacks, shows stored values and waits in ads_start_dialog. On OK, aceitaChapa
// reads the tiles into a TextosChapa and has verificaChapa check them on a copy, so a rejected
// entry leaves dadosBase as it was. The arrangement works differently: a click on a picture
// changes dadosBase.disposicao at once, and dialogoChapa puts the old one back unless the dialog
// ends with DLGOK. carregaUsuario runs the same checks on texts read from a file.
int gDisposicaoLembrada = 0;
bool gLembrou = false;

// Rows are the kinds 1 to 5, so slideImg1 indexes them with tipo - 1; columns are the arrangements
// 0 to 3. Round columns have slides of their own and never reach this table.
const ACHAR* const kImg1[5][4] = {
    {L"Basecol\\baseCol(udf)", L"Basecol\\baseCol(uded)", L"Basecol\\baseCol(uddd)",
     L"Basecol\\baseCol(udd)"},
    {L"Basecol\\baseCol(isf)", L"Basecol\\baseCol(ised)", L"Basecol\\baseCol(isdd)",
     L"Basecol\\baseCol(isd)"},
    {L"Basecol\\baseCol(cdf)", L"Basecol\\baseCol(cded)", L"Basecol\\baseCol(cddd)",
     L"Basecol\\baseCol(cdd)"},
    {L"Basecol\\baseCol(clf)", L"Basecol\\baseCol(cled)", L"Basecol\\baseCol(cldd)",
     L"Basecol\\baseCol(cld)"},
    {L"Basecol\\baseCol(ilf)", L"Basecol\\baseCol(iled)", L"Basecol\\baseCol(ildd)",
     L"Basecol\\baseCol(ild)"},
};
const ACHAR* const kImg2[4] = {L"Basecol\\baseCol(latf)", L"Basecol\\baseCol(lated)",
                               L"Basecol\\baseCol(latdd)", L"Basecol\\baseCol(latd)"};

// In this state there is no plate B and no Af2: verificaChapa stores 0 for them and their tiles
// are disabled, so nothing may be copied into those tiles.
bool redondoSemB() { return ehRedondo(dadosBase.tipo_perfil) && dadosBase.disposicao == 0; }

void desenhaSlide(ads_hdlg dialogo, const ACHAR* chave, const ACHAR* slide) {
  short largura = 0, altura = 0;
  ads_dimensions_tile(dialogo, chave, &largura, &altura);
  ACHAR caminho[300];
  baseColCaminho(slide, caminho, 300);
  ads_start_image(dialogo, chave);
  // A slide draws only its own lines, so the fill is needed to wipe the picture of the previous
  // arrangement.
  ads_fill_image(0, 0, largura, altura, DBGLCOLOR);
  ads_slide_image(0, 0, largura, altura, caminho);
  ads_end_image();
}

void desenhaFiguras(ads_hdlg dialogo) {
  desenhaSlide(dialogo, L"img1", slideImg1(dadosBase.tipo_perfil, dadosBase.disposicao));
  desenhaSlide(dialogo, L"img2", slideImg2(dadosBase.tipo_perfil, dadosBase.disposicao));
}

void define(ads_hdlg dialogo, const ACHAR* chave, bool ligado) {
  ads_mode_tile(dialogo, chave, ligado ? MODE_ENABLE : MODE_DISABLE);
}

// A base plate in one piece is the only one with bolts inside the column or a round column.
void forcaContinua(ads_hdlg dialogo) {
  // Setting a tile from code fires no action callback, so continuaAcao does not run here and l1
  // has to be disabled explicitly.
  ads_mode_tile(dialogo, L"ch_base_l1", MODE_DISABLE);
  ads_set_tile(dialogo, L"ch_base_continua", L"1");
  ads_mode_tile(dialogo, L"ch_base_continua", MODE_DISABLE);
}

void continuaAcao(ads_callback_packet* p) {
  // l1 is needed only for a plate that is not continuous, so the value "0" enables its tile.
  define(p->dialog, L"ch_base_l1", std::wcscmp(p->value, L"0") == 0);
}

// Leaving one of the pair fills the other when that is empty.
void copiaSeVazio(ads_callback_packet* p, const ACHAR* outro) {
  ACHAR texto[12] = L"";
  ads_get_tile(p->dialog, outro, texto, 12);
  // Only an empty text counts as missing. A "0" already in the other tile is kept.
  if (texto[0] == L'\0') ads_set_tile(p->dialog, outro, p->value);
}

void disposicaoAcao(ads_callback_packet* p) {
  const bool redondo = ehRedondo(dadosBase.tipo_perfil);
  ++dadosBase.disposicao;
  // Each click steps 0, 1, 2, 3 and back to 0; a round column has just two arrangements and goes
  // 0, 1, 0.
  if (dadosBase.disposicao > 3 || (redondo && dadosBase.disposicao > 1)) dadosBase.disposicao = 0;
  desenhaFiguras(p->dialog);
  // Back at arrangement 0 a column that is not round gets the toggle enabled again, still at "1".
  // l1 stays disabled until the user clears the toggle and continuaAcao runs.
  if (dadosBase.disposicao != 0 || redondo)
    forcaContinua(p->dialog);
  else
    ads_mode_tile(p->dialog, L"ch_base_continua", MODE_ENABLE);
  if (redondo) {
    const bool ligado = dadosBase.disposicao != 0;
    define(p->dialog, L"afasta_2", ligado);
    define(p->dialog, L"ch_b_altura", ligado);
    define(p->dialog, L"ch_b_esp", ligado);
  } else {
    define(p->dialog, L"ch_b_altura", true);
    define(p->dialog, L"ch_b_esp", true);
  }
}

void poeNumero(ads_hdlg dialogo, const ACHAR* chave, double valor) {
  ACHAR texto[32];
  numeroTile(valor, texto, 32);
  ads_set_tile(dialogo, chave, texto);
}

}  // namespace

TextosChapa::TextosChapa() {
  // Every text starts as 11 blanks and a terminator, so a field that nobody fills is still a valid
  // string. verificaChapa strips such blanks before it compares the toggle.
  for (ACHAR* t : {continua, l1, esp, bAltura, bEsp, cAltura, cEsp, af1, af2}) {
    FillBlanks(t, 11);
    t[11] = L'\0';
  }
}

const ACHAR* slideImg1(int tipo, int disposicao) {
  if (ehRedondo(tipo)) return disposicao == 0 ? L"Basecol\\baseCol(br)" : L"Basecol\\baseCol(br2)";
  if (tipo < 1 || tipo > 5 || disposicao < 0 || disposicao > 3) return L"";
  return kImg1[tipo - 1][disposicao];
}

const ACHAR* slideImg2(int tipo, int disposicao) {
  if (ehRedondo(tipo))
    return disposicao == 0 ? L"Basecol\\baseCol(latbr)" : L"Basecol\\baseCol(latbr2)";
  if (disposicao < 0 || disposicao > 3) return L"";
  return kImg2[disposicao];
}

// Returns nullptr when everything passes, else the message of the last test that failed, as later
// failures overwrite earlier ones. v is written along the way even when the result is a message,
// so callers pass a copy of dadosBase and keep it only on nullptr. v must already hold the kind
// and the arrangement, which decide what is checked.
const ACHAR* verificaChapa(const TextosChapa& t, VALORES& v) {
  const ACHAR* mensagem = nullptr;
  const bool redondo = ehRedondo(v.tipo_perfil);
  const bool semB = redondo && v.disposicao == 0;
  auto numero = [](const ACHAR* texto) { return numeroValido(texto, 10) != 0; };
  // numeroValido has to come first: _wtof gives 0 for text that is no number, which would
  // otherwise pass as a valid zero.
  auto naoNegativo = [&](const ACHAR* texto) { return numero(texto) && _wtof(texto) >= 0.0; };
  auto positivo = [&](const ACHAR* texto) { return numero(texto) && _wtof(texto) > 0.0; };

  if (naoNegativo(t.cEsp))
    v.esp_chapa_c = _wtof(t.cEsp);
  else
    mensagem = L"Verifique o valor de Chapa C -> Espessura";
  // Thickness and height of plate C are either both zero, meaning no plate, or both positive. A
  // thickness of 0 clears the height without checking its text, and a thickness of 12.5 with a
  // height of 0 ends as 0 and 0. Plate B follows the same rule below.
  if (v.esp_chapa_c == 0.0) {
    v.ch_c_altura = 0.0;
  } else if (naoNegativo(t.cAltura)) {
    v.ch_c_altura = _wtof(t.cAltura);
    if (v.ch_c_altura == 0.0) v.esp_chapa_c = 0.0;
  } else {
    mensagem = L"Verifique o valor de Chapa C -> Altura";
  }

  if (!semB) {
    if (naoNegativo(t.bEsp))
      v.ch_b_esp = _wtof(t.bEsp);
    else
      mensagem = L"Verifique o valor de Chapa B -> Espessura";
  }
  if (semB) {
    v.ch_b_altura = v.ch_b_esp = 0.0;
  } else if (v.ch_b_esp == 0.0) {
    v.ch_b_altura = 0.0;
  } else if (naoNegativo(t.bAltura)) {
    v.ch_b_altura = _wtof(t.bAltura);
    if (v.ch_b_altura == 0.0) v.ch_b_esp = 0.0;
  } else {
    mensagem = L"Verifique o valor de Chapa B -> Altura";
  }

  // Af2 is stored as 0 in arrangement 3 and, for a round column, in every arrangement but 1.
  // Elsewhere it must be above zero, as Af1 must be in all cases.
  if (v.disposicao == 3 || (redondo && v.disposicao != 1)) {
    v.afasta_2 = 0.0;
  } else if (positivo(t.af2)) {
    v.afasta_2 = _wtof(t.af2);
  } else {
    mensagem = L"Verifique o valor de Afastamentos -> Af2";
  }
  if (positivo(t.af1))
    v.afasta_1 = _wtof(t.af1);
  else
    mensagem = L"Verifique o valor de Afastamentos -> Af1";

  ACHAR continua[12];
  std::wcsncpy(continua, t.continua, 11);
  continua[11] = L'\0';
  for (ACHAR* c = continua + std::wcslen(continua); c > continua && c[-1] == L' ';) *--c = L'\0';
  // Anything but "0" means continuous, an empty text included. l1 is then not checked and keeps
  // the value it had in v.
  v.ch_base_continua = std::wcscmp(continua, L"0") != 0 ? 1 : 0;
  if (v.ch_base_continua == 0) {
    if (positivo(t.l1))
      v.ch_base_l1 = _wtof(t.l1);
    else
      mensagem = L"Verifique o valor de Chapa Base -> l1";
  }
  if (positivo(t.esp))
    v.ch_base_esp = _wtof(t.esp);
  else
    mensagem = L"Verifique o valor de Chapa Base -> Esp";
  // The height limits below compare stored numbers, which are meaningful only when every text was
  // accepted.
  if (mensagem != nullptr) return mensagem;

  // A plate that exists must be higher than the larger of the two settings. With 30 and 25, a
  // height of 30 is refused and 30.5 passes; a height of 0 means no plate and is skipped.
  const double c = std::max(leBorda(), leRecorte());
  if (v.ch_c_altura != 0.0 && v.ch_c_altura <= c) mensagem = L"Altura da Chapa C muito pequena";
  if (v.ch_b_altura != 0.0 && v.ch_b_altura <= c) mensagem = L"Altura da Chapa B muito pequena";
  return mensagem;
}

void aceitaChapa(ads_callback_packet* p) {
  TextosChapa t;
  struct Tile {
    const ACHAR* chave;
    ACHAR* texto;
  };
  const Tile tiles[] = {
      {L"ch_base_continua", t.continua}, {L"ch_base_l1", t.l1}, {L"ch_base_esp", t.esp},
      {L"ch_b_altura", t.bAltura},       {L"ch_b_esp", t.bEsp}, {L"ch_c_altura", t.cAltura},
      {L"esp_chapa_c", t.cEsp},          {L"afasta_1", t.af1},  {L"afasta_2", t.af2}};
  // The limit of 9 counts the terminator, so at most 8 characters of each tile are read, the same
  // length that comoTile keeps of a file line.
  for (const Tile& tile : tiles) ads_get_tile(p->dialog, tile.chave, tile.texto, 9);
  // The copy brings along the kind and the arrangement already clicked, both of which
  // verificaChapa needs.
  VALORES v = dadosBase;
  if (const ACHAR* mensagem = verificaChapa(t, v)) {
    ads_set_tile(p->dialog, L"error", mensagem);
    // The dialog stays open with the message in its error tile, so the user can correct the entry.
    return;
  }
  dadosBase = v;
  // The mark is tied to the kind: plates confirmed for kind 2 store 3, and once the kind is 4 the
  // expected mark is 5, so they no longer count as confirmed.
  dadosBase.chapa_ok = dadosBase.tipo_perfil + 1;
  ads_done_dialog(p->dialog, DLGOK);
}

void dialogoChapa(ads_callback_packet*) {
  ACHAR caminho[300];
  baseColCaminho(L"Basecol\\baseCh.dcl", caminho, 300);
  int dcl = 0;
  if (ads_load_dialog(caminho, &dcl) != RTNORM) {
    acedAlert(L"ERRO! Arquivo não encontrado\n\n> BASECH.DCL");
    return;
  }
  ads_hdlg dialogo = nullptr;
  if (ads_new_dialog(L"chapa_baseColar", dcl, NULLCB, &dialogo) != RTNORM || dialogo == nullptr) {
    // The DCL file is loaded by now, so this early exit has to unload it as the normal end does.
    ads_unload_dialog(dcl);
    return;
  }
  ads_action_tile(dialogo, L"accept", &aceitaChapa);
  ads_action_tile(dialogo, L"config_btn", &dialogoConfig);
  ads_action_tile(dialogo, L"ch_base_continua", &continuaAcao);
  ads_action_tile(dialogo, L"img1", &disposicaoAcao);
  ads_action_tile(dialogo, L"img2", &disposicaoAcao);
  ads_action_tile(dialogo, L"ch_b_altura",
                  [](ads_callback_packet* p) { copiaSeVazio(p, L"ch_c_altura"); });
  ads_action_tile(dialogo, L"ch_b_esp",
                  [](ads_callback_packet* p) { copiaSeVazio(p, L"esp_chapa_c"); });
  // Without the test, a height typed for plate C would land in the disabled tile of a plate B that
  // does not exist.
  ads_action_tile(dialogo, L"ch_c_altura", [](ads_callback_packet* p) {
    if (!redondoSemB()) copiaSeVazio(p, L"ch_b_altura");
  });
  ads_action_tile(dialogo, L"esp_chapa_c", [](ads_callback_packet* p) {
    if (!redondoSemB()) copiaSeVazio(p, L"ch_b_esp");
  });
  ads_mode_tile(dialogo, L"ch_base_esp", MODE_SETFOCUS);
  // Cancel gives the arrangement back, whatever the kind.
  gDisposicaoLembrada = dadosBase.disposicao;
  gLembrou = true;

  const VALORES& v = dadosBase;
  const bool redondo = ehRedondo(v.tipo_perfil);
  // Stored sizes are shown only when they were confirmed for the present kind; otherwise the tiles
  // keep their DCL defaults and the arrangement restarts at 0.
  if (v.chapa_ok == v.tipo_perfil + 1) {
    ads_set_tile(dialogo, L"ch_base_continua", v.ch_base_continua != 0 ? L"1" : L"0");
    poeNumero(dialogo, L"ch_base_esp", v.ch_base_esp);
    if (v.ch_base_continua == 0) {
      ads_mode_tile(dialogo, L"ch_base_l1", MODE_ENABLE);
      poeNumero(dialogo, L"ch_base_l1", v.ch_base_l1);
    }
    poeNumero(dialogo, L"ch_b_altura", v.ch_b_altura);
    poeNumero(dialogo, L"ch_b_esp", v.ch_b_esp);
    poeNumero(dialogo, L"ch_c_altura", v.ch_c_altura);
    poeNumero(dialogo, L"esp_chapa_c", v.esp_chapa_c);
    poeNumero(dialogo, L"afasta_1", v.afasta_1);
    if (!redondoSemB()) poeNumero(dialogo, L"afasta_2", v.afasta_2);
  } else {
    dadosBase.disposicao = 0;
  }
  // Runs after the stored toggle was shown, so that a stored "0" cannot survive where only a
  // continuous plate is allowed.
  if (dadosBase.disposicao != 0 || redondo) forcaContinua(dialogo);

  ACHAR af[12] = L"";
  // A distance that is blank or zero is proposed from the tile base_af of the base dialog. With no
  // base dialog, af stays empty and so does the proposal.
  if (ads_hdlg base = dialogoBaseAtual()) ads_get_tile(base, L"base_af", af, 12);
  ACHAR texto[12] = L"";
  ads_get_tile(dialogo, L"afasta_1", texto, 12);
  if (_wtof(texto) == 0.0) ads_set_tile(dialogo, L"afasta_1", af);
  if (!redondoSemB()) {
    ads_get_tile(dialogo, L"afasta_2", texto, 12);
    if (_wtof(texto) == 0.0) ads_set_tile(dialogo, L"afasta_2", af);
  }

  desenhaFiguras(dialogo);
  if (dadosBase.disposicao == 3) ads_mode_tile(dialogo, L"afasta_2", MODE_DISABLE);
  // The same enabling that disposicaoAcao does after a click, needed here for the state in which
  // the dialog opens.
  if (redondo) {
    const bool ligado = dadosBase.disposicao != 0;
    define(dialogo, L"afasta_2", ligado);
    define(dialogo, L"ch_b_altura", ligado);
    define(dialogo, L"ch_b_esp", ligado);
  }
  int status = 0;
  ads_start_dialog(dialogo, &status);
  // A click has already changed dadosBase, so any end other than OK must undo it here.
  if (status != DLGOK && gLembrou) dadosBase.disposicao = gDisposicaoLembrada;
  gLembrou = false;
  ads_unload_dialog(dcl);
}
