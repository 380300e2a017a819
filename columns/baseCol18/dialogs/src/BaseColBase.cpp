// The base dialog "base_pilar": the number check, the kind shown with its labels and profile
// list, the sizes taken from the list, the proposed Af, the bill-of-materials toggle and the
// check that guards OK.
#include <cwchar>

#include "BaseCol.h"
#include "base/KvConnText.h"
#include "win/Crt.h"

int gPerfilNaoSuportado = 0;
int gExtraPick = 0;

namespace {

// Set by mudaTipo and read by the list functions below, so mudaTipo must run before they are of
// use. It holds at most 20 characters.
ACHAR gArquivoLista[21] = L"";

// What the dialog shows for one kind of column. rotulos runs parallel to kRotulos and ligados to
// kSecao, so the order of the five entries must stay the same in all of them.
struct Tipo {
  const ACHAR* rotulos[5];  // editmsg1 .. editmsg4, editmsg6
  const ACHAR* cabecalho;
  int ligados[5];  // base_h base_b base_tf base_tw base_d
  const ACHAR* lista;
  const ACHAR* figura;
};

// Indexed by tipo_perfil - 1, so the order of the rows is the numbering of the kinds, 1 to 7.
const Tipo kTipos[7] = {
    {{L"H", L"b", L"t", L"", L"D"},
     L"  H           b            t",
     {1, 1, 1, 0, 1},
     L"Pu.lst",
     L"pilares\\pilares(sbp1)"},
    {{L"H", L"b", L"tf", L"tw", L""},
     L"  H            b           tf        tw",
     {0, 0, 0, 0, 0},
     L"Vi.lst",
     L"pilares\\pilares(sbp2)"},
    {{L"H", L"b", L"t", L"B", L"D"},
     L"  H           b            t",
     {1, 0, 1, 1, 1},
     L"Pl.lst",
     L"pilares\\pilares(sbp3)"},
    {{L"H", L"b", L"t", L"B", L"D"},
     L"  H            b           t        kg/m",
     {0, 0, 0, 1, 1},
     L"Pl_lam.lst",
     L"pilares\\pilares(sbp4)"},
    {{L"H", L"b", L"tf", L"tw", L""},
     L"",
     {0, 0, 0, 0, 0},
     L"Vi_lam.lst",
     L"pilares\\pilares(sbp5)"},
    {{L"", L"", L"", L"", L"D"},
     L"  D",
     {0, 0, 0, 0, 1},
     L"pbr.lst",
     L"Basecol\\baseCol(barraredonda)"},
    {{L"", L"", L"t", L"", L"D"},
     L"  D            t",
     {0, 0, 1, 0, 1},
     L"ptb.lst",
     L"Basecol\\baseCol(tubo)"},
};

const ACHAR* const kRotulos[5] = {L"editmsg1", L"editmsg2", L"editmsg3", L"editmsg4", L"editmsg6"};
const ACHAR* const kSecao[5] = {L"base_h", L"base_b", L"base_tf", L"base_tw", L"base_d"};

// The file a list's numbers are read from.
const ACHAR* arquivoValores() {
  struct Par {
    const ACHAR* mostrada;
    const ACHAR* lida;
  };
  // For these lists the dialog shows one file and the sizes come from another. The row chosen in
  // the first is looked up by number in the second, so both must keep the same order of lines.
  static const Par pares[] = {{L"Vi_vs.lst", L"vs.lst"},
                              {L"Vi_cvs.lst", L"cvs.lst"},
                              {L"Vi_cs.lst", L"cs.lst"},
                              {L"Vi_lam.lst", L"ipe.lst"}};
  for (const Par& p : pares)
    if (_wcsicmp(gArquivoLista, p.mostrada) == 0) return p.lida;
  return gArquivoLista;
}

void caminhoLista(const ACHAR* nome, ACHAR* destino, int tamanho) {
  ACHAR relativo[64];
  swprintf(relativo, 64, L"Perfis\\Listas\\%ls", nome);
  baseColCaminho(relativo, destino, tamanho);
}

void preencheLista(ads_hdlg dialogo) {
  if (ads_start_list(dialogo, L"lista_perfis", LIST_NEW, 0) != RTNORM) return;
  ACHAR caminho[300];
  caminhoLista(gArquivoLista, caminho, 300);
  // If the file cannot be opened, the list box simply ends up empty, since LIST_NEW has already
  // started a new list.
  if (FILE* arquivo = _wfopen(caminho, L"r")) {
    ACHAR linha[40];
    // campoLista reads with the same buffer size, so for a list that is its own source a line too
    // long for it splits alike in both places and the row numbers still agree.
    while (fgetws(linha, 40, arquivo) != nullptr) {
      const std::size_t n = std::wcslen(linha);
      if (n > 0 && linha[n - 1] == L'\n') linha[n - 1] = L' ';
      ads_add_list(linha);
    }
    fclose(arquivo);
  }
  ads_end_list();
}

void mostraFigura(ads_hdlg dialogo, const ACHAR* figura) {
  short largura = 0, altura = 0;
  ads_dimensions_tile(dialogo, L"img3", &largura, &altura);
  ACHAR caminho[300];
  baseColCaminho(figura, caminho, 300);
  ads_start_image(dialogo, L"img3");
  // Painting the tile first removes the previous picture, which the slide alone would not cover.
  ads_fill_image(0, 0, largura, altura, 0);
  ads_slide_image(0, 0, largura, altura, caminho);
  ads_end_image();
}

void define(ads_hdlg dialogo, const ACHAR* chave, int ligado) {
  ads_mode_tile(dialogo, chave, ligado != 0 ? MODE_ENABLE : MODE_DISABLE);
}

bool semPontoEm(const ACHAR* texto, int n) {
  for (int i = 0; i < n && texto[i] != L'\0'; ++i)
    if (texto[i] == L'.') return false;
  return true;
}

}  // namespace

// The terminator at position 11 ends the text even if the tile gives nothing; a blank text then
// has the value 0.
CampoTile::CampoTile(ads_hdlg dialogo, const ACHAR* chave) {
  FillBlanks(texto, 11);
  texto[11] = L'\0';
  ads_get_tile(dialogo, chave, texto, 9);
}

double CampoTile::valor() const { return _wtof(texto); }

int numeroValido(const ACHAR* texto, int n) { return IsValidNumber(texto, n); }

void numeroTile(double valor, ACHAR* destino, int tamanho) {
  ACHAR texto[64];
  kvDoubleToStr(valor, 9, texto);
  TrimLine(texto, 63);
  // wcsncpy writes no terminator when the text fills the room, hence the line after it. tamanho
  // must be at least 1.
  std::wcsncpy(destino, texto, static_cast<std::size_t>(tamanho) - 1);
  destino[tamanho - 1] = L'\0';
}

const ACHAR* arquivoLista() { return gArquivoLista; }

// With modo at 1 it moves on to the next kind, otherwise it redraws the current one. It sets the
// labels, the enabled tiles and the list's file name, and fills the list last because
// preencheLista reads that name.
void mudaTipo(ads_hdlg dialogo, int modo) {
  // Steps through 1 to 7 and round again: 3 becomes 4, and 7 gives 7 % 7 + 1 = 1.
  if (modo == 1) dadosBase.tipo_perfil = dadosBase.tipo_perfil % 7 + 1;
  // Keeps the index into kTipos within the table.
  if (dadosBase.tipo_perfil < 1 || dadosBase.tipo_perfil > 7) dadosBase.tipo_perfil = 1;
  const Tipo& tipo = kTipos[dadosBase.tipo_perfil - 1];
  mostraFigura(dialogo, tipo.figura);
  ads_set_tile(dialogo, L"error", L"");
  ads_mode_tile(dialogo, L"lista_perfis", MODE_ENABLE);
  for (int i = 0; i < 5; ++i) {
    ads_set_tile(dialogo, kRotulos[i], tipo.rotulos[i]);
    define(dialogo, kSecao[i], tipo.ligados[i]);
  }
  ads_set_tile(dialogo, L"msglistbox", tipo.cabecalho);
  define(dialogo, L"tipo_vi", dadosBase.tipo_perfil == kPerfilISoldado);
  std::wcscpy(gArquivoLista, tipo.lista);
  if (dadosBase.tipo_perfil == kPerfilISoldado) {
    ACHAR familia[12] = L"";
    ads_get_tile(dialogo, L"tipo_vi", familia, 12);
    static const ACHAR* const listas[] = {L"Vi.lst", L"Vi_vs.lst", L"Vi_cvs.lst", L"Vi_cs.lst"};
    // Just the digits 0 to 3 name a family. Anything else shows "Vi.lst" and leaves the stored
    // tipo_vi alone.
    const int f = familia[0] >= L'0' && familia[0] <= L'3' ? familia[0] - L'0' : -1;
    std::wcscpy(gArquivoLista, f >= 0 ? listas[f] : L"Vi.lst");
    if (f >= 0) dadosBase.tipo_vi = f;
    // Family 0 opens H, b, tf and tw for typing; in the other families they stay locked, as the
    // table has them, and are filled from the list.
    if (f == 0)
      for (int i = 0; i < 4; ++i) define(dialogo, kSecao[i], 1);
    if (f > 0) ads_set_tile(dialogo, L"msglistbox", L"");
  }
  preencheLista(dialogo);
}

// Copies one field of one row into destino. linha counts from 0 and campo from 1. destino is
// emptied first, so a missing file, row or field leaves an empty text.
void campoLista(int linha, int campo, ACHAR* destino, int tamanho) {
  destino[0] = L'\0';
  ACHAR caminho[300];
  caminhoLista(arquivoValores(), caminho, 300);
  FILE* arquivo = _wfopen(caminho, L"r");
  if (arquivo == nullptr) return;
  ACHAR texto[40] = L"";
  bool achou = true;
  // Row 0 takes one read, row 2 takes three; the last line read is the one wanted.
  for (int i = 0; i <= linha && achou; ++i) achou = fgetws(texto, 40, arquivo) != nullptr;
  fclose(arquivo);
  if (!achou) return;
  const ACHAR* inicio = texto;
  // Each pass moves behind the next tab: for campo 2 in "200", tab, "100", tab, "8", one pass
  // leaves inicio at "100".
  for (int f = 1; f < campo && inicio != nullptr; ++f) {
    inicio = std::wcschr(inicio, L'\t');
    if (inicio != nullptr) ++inicio;
  }
  if (inicio == nullptr) return;
  ACHAR valor[10] = L"";
  int n = 0;
  // Stops at the tab, at the line's end or after 9 characters, which leaves room for the
  // terminator.
  while (n < 9 && inicio[n] != L'\0' && inicio[n] != L'\t' && inicio[n] != L'\n' &&
         inicio[n] != L'\r') {
    valor[n] = inicio[n];
    ++n;
  }
  valor[n] = L'\0';
  numeroTile(_wtof(valor), destino, tamanho);
}

// Copies the sizes of the chosen row into the tiles. The record itself is not changed; that waits
// for verificaBase.
void escolheLista(ads_callback_packet* pacote) {
  ACHAR indice[5] = L"";
  ads_get_tile(pacote->dialog, L"lista_perfis", indice, 5);
  if (indice[0] == L'\0') return;
  const int linha = _wtoi(indice);
  struct Campo {
    int campo;
    const ACHAR* tile;
  };
  // Pairs a field number with its tile, one row for each kind; a null tile ends the row. The fifth
  // kind starts at field 2, and tiles a kind does not name keep what was typed.
  static const Campo porTipo[7][4] = {
      {{1, L"base_h"}, {2, L"base_b"}, {3, L"base_tf"}, {0, nullptr}},
      {{1, L"base_h"}, {2, L"base_b"}, {3, L"base_tf"}, {4, L"base_tw"}},
      {{1, L"base_h"}, {2, L"base_b"}, {3, L"base_tf"}, {0, nullptr}},
      {{1, L"base_h"}, {2, L"base_b"}, {3, L"base_tf"}, {0, nullptr}},
      {{2, L"base_h"}, {3, L"base_b"}, {4, L"base_tf"}, {5, L"base_tw"}},
      {{1, L"base_d"}, {0, nullptr}, {0, nullptr}, {0, nullptr}},
      {{1, L"base_d"}, {2, L"base_tf"}, {0, nullptr}, {0, nullptr}},
  };
  const int tipo = dadosBase.tipo_perfil;
  if (tipo < 1 || tipo > 7) return;
  for (const Campo& c : porTipo[tipo - 1]) {
    if (c.tile == nullptr) break;
    ACHAR texto[32];
    campoLista(linha, c.campo, texto, 32);
    ads_set_tile(pacote->dialog, c.tile, texto);
  }
}

void propoeAf(ads_callback_packet* pacote) {
  ACHAR af[12] = L"";
  ads_get_tile(pacote->dialog, L"base_af", af, 12);
  // An Af that is already there is left as it is, so the proposal cannot overwrite a typed value.
  if (af[0] != L'\0') return;
  ACHAR linha[60];
  leLinhaCfg(5, linha, 60);
  const CampoTile dn(pacote->dialog, L"dn");
  const double produto = _wtof(linha) * dn.valor();
  if (produto <= 0.0) return;
  ACHAR texto[64];
  kvDoubleToStr(produto, 5, texto);
  TrimLine(texto, 63);
  ads_set_tile(pacote->dialog, L"base_af", texto);
}

void listamatAcao(ads_callback_packet* pacote) {
  const CampoTile pecas(pacote->dialog, L"num_pec");
  // The list needs a whole number of bases above zero; otherwise the toggle is switched back and
  // the list connection is not touched.
  if (!numeroValido(pecas.texto, 9) || _wtoi(pecas.texto) <= 0 || !semPontoEm(pecas.texto, 9)) {
    ads_set_tile(pacote->dialog, L"error", L"Verifique o valor de Numero de bases de pilar");
    ads_set_tile(pacote->dialog, L"gerar_listamat", L"0");
    return;
  }
  ACHAR listamat[4] = L"";
  ads_get_tile(pacote->dialog, L"gerar_listamat", listamat, 4);
  if (std::wcscmp(listamat, L"1") == 0) {
    // The tiles must be saved before the dialog closes, as their contents go with it. Status 5
    // lets the code that runs the dialog tell this exit from OK.
    salvaTiles(pacote->dialog);
    ads_done_dialog(pacote->dialog, 5);
  } else {
    // A quantity of 0 is what makes listaSeConectada skip the rows of the plates.
    conexaoLista().quantidade = 0;
  }
}

// Returns 0 when the values were taken over and 1 when something failed. The tile checks all run
// even after a failure, and as each message replaces the one before, the user sees the last.
int verificaBase(ads_hdlg dialogo) {
  // The checks work on a copy: the record takes the values only when all of them pass.
  VALORES v = dadosBase;
  const int tipo = v.tipo_perfil;
  bool errado = false;
  auto falha = [&](const ACHAR* mensagem) {
    ads_set_tile(dialogo, L"error", mensagem);
    errado = true;
  };
  auto positivo = [](const CampoTile& c) { return c.numero() && c.valor() > 0.0; };

  const CampoTile af(dialogo, L"base_af");
  if (positivo(af))
    v.base_af = af.valor();
  else
    falha(L"Verifique o valor de Base de pilar -> Af");

  const CampoTile pecas(dialogo, L"num_pec");
  if (pecas.numero())
    v.num_pec = static_cast<Adesk::Int32>(pecas.valor());
  else
    falha(L"Verifique o valor de Numero de bases de pilar");

  ACHAR listamat[4] = L"";
  ads_get_tile(dialogo, L"gerar_listamat", listamat, 4);
  v.gerar_listamat = std::wcscmp(listamat, L"1") == 0 ? 1 : 0;
  // Without the list a count of 0 is accepted, and the titles then show a question mark.
  if (v.gerar_listamat == 1 && v.num_pec <= 0)
    falha(L"Verifique o valor de Numero de bases de pilar");

  if (!ehPerfilI(tipo)) {
    const CampoTile d(dialogo, L"base_d");
    if (positivo(d))
      v.base_d = d.valor();
    else
      falha(L"Verifique o valor de Base de pilar -> D");
  }

  if (tipo != kPerfilBarraRedonda) {
    const CampoTile tf(dialogo, L"base_tf");
    if (positivo(tf))
      v.base_tf = tf.valor();
    else
      falha(ehPerfilI(tipo) ? L"Verifique o valor de Base de pilar -> tf"
                            : L"Verifique o valor de Base de pilar -> t");
  }

  // For the two angle kinds the fourth tile is labelled B in kTipos, so the number typed in
  // base_tw goes to base_b.
  const bool cantoneira = tipo == kPerfilCantoneira || tipo == kPerfilCantLaminada;
  if (!ehRedondo(tipo) && tipo != kPerfilU) {
    const CampoTile tw(dialogo, L"base_tw");
    if (positivo(tw)) {
      (cantoneira ? v.base_b : v.base_tw) = tw.valor();
    } else {
      falha(cantoneira ? L"Verifique o valor de Base de pilar -> B"
                       : L"Verifique o valor de Base de pilar -> tw");
    }
  }

  // The angle kinds keep their width B in base_b: the b tile is not theirs.
  if (!ehRedondo(tipo) && !cantoneira) {
    const CampoTile b(dialogo, L"base_b");
    if (positivo(b))
      v.base_b = b.valor();
    else
      falha(L"Verifique o valor de Base de pilar -> b");
  }

  if (!ehRedondo(tipo)) {
    const CampoTile h(dialogo, L"base_h");
    if (positivo(h))
      v.base_h = h.valor();
    else
      falha(L"Verifique o valor de Base de pilar -> H");
  }

  const CampoTile dn(dialogo, L"dn");
  // The record keeps the hole, not the bolt: a diameter of 25 with a clearance of 2 is stored as
  // 27.
  if (positivo(dn))
    v.diam_furo = dn.valor() + leFolgaFuro();
  else
    falha(L"Verifique o valor de Dados do Chumbador -> Diametro");

  const CampoTile espaco(dialogo, L"esp_pernas");
  // Must follow the diameter check, since the spacing may not be smaller than the hole: 27 passes
  // for a hole of 27, 26 does not.
  if (espaco.numero() && espaco.valor() >= v.diam_furo)
    v.esp_pernas = espaco.valor();
  else
    falha(L"Verifique o valor de Dados do Chumbador -> Inter hastes");

  const CampoTile pernas(dialogo, L"num_pernas");
  if (!pernas.numero() || _wtoi(pernas.texto) <= 0)
    falha(L"Verifique o valor de Dados do Chumbador -> Numero de hastes");
  else if (!semPontoEm(pernas.texto, 9))
    falha(L"O valor de Dados do Chumbador -> Numero de hastes deve ser inteiro");
  else
    v.num_pernas = _wtoi(pernas.texto);

  // chapa_ok holds the kind plus one, so for kind 2 it must be 3. Changing the kind after the base
  // plate was set therefore fails here until its data is confirmed again.
  if (v.chapa_ok != v.tipo_perfil + 1) falha(L"Verifique os dados da Chapa base");
  if (errado) return 1;

  // verificaGeometriaBase takes no arguments, so the new values have to be in dadosBase before it
  // is called; a result of 0 brings the former record back whole.
  const VALORES anterior = dadosBase;
  dadosBase = v;
  if (verificaGeometriaBase() == 0) {
    dadosBase = anterior;
    return 1;
  }
  return 0;
}

void aceitaBase(ads_callback_packet* pacote) {
  if (verificaBase(pacote->dialog) == 1) return;
  ACHAR linha[3][60] = {};
  for (int i = 0; i < 3; ++i) leLinhaCfg(i + 1, linha[i], 60);
  dadosBase.npeq = 0;
  if (_wtoi(linha[0]) == 1)
    dadosBase.npeq = (_wtoi(linha[1]) == 1 ? 1 : 0) + (_wtoi(linha[2]) == 1 ? 2 : 0);
  ads_done_dialog(pacote->dialog, DLGOK);
  dadosBase.aceito = 1;
}
