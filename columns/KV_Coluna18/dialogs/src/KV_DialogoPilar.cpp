// The column dialog "pilar" and its piece list "defpil".
#include "KV_Coluna18/dialogs/KV_DialogoPilar.h"

#include <cwchar>
#include <string>

#include "KV_Coluna18/dialogs/KV_DialogoConfig.h"
#include "KV_Coluna18/dialogs/KV_DialogoVigas.h"
#include "KV_Coluna18/settings/KV_Config.h"
#include "KV_Coluna18/utils/KV_Utilitarios.h"
#include "KvObjects18/utils/KvFormat.h"
#include "ed/Transcript.h"
#include "shared/KvFuncoesComuns.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

using Dados = DadosDialogoPilar;

// Tiles are read into buffers of this size, as the dialog always did.
constexpr int kCampo = 14;
constexpr int kRotulo = 199;

// Indexed by the column's kind, so the order is fixed. In the masks, bit i disables
// chavesCampos[i]: 9 is bits 0 and 3, stiffener and gap, and 63 is all six section fields. A
// series of L"" puts one blank entry in the popup.
const KV_TipoSecao kTipos[8] = {
    {L"is",
     {L"User", L"VS", L"CVS", L"CS"},
     L"vi",
     {nullptr, L"vi_vs", L"vi_cvs", L"vi_cs"},
     L"d        b           tf           tw",
     L"Tipo    d          Kg/m",
     9,
     63},
    {L"u", {L""}, L"pu", {}, L"d        b           tw", nullptr, 13, 13},
    {L"uc", {L""}, L"puf", {}, L"d        b           tw           g", nullptr, 13, 13},
    {L"uce", {L""}, L"pur", {}, L"d        b           tw           e", nullptr, 12, 12},
    {L"2u", {L""}, L"pua", {}, L"d        b           tw           g", nullptr, 5, 5},
    {L"2ue", {L""}, L"pua", {}, L"d        b           tw           g", nullptr, 4, 4},
    {L"ul", {L""}, L"pu_lam", {}, L"d        b           tw          Kg/m", nullptr, 63, 63},
    {L"il",
     {L"Europeu", L"Acominas"},
     L"vi_lam",
     {nullptr, L"BitolasAcoMinas"},
     L"Tipo    d          Kg/m",
     L"Bitolas",
     63,
     63},
};

// A kind outside the table counts as 0, so the tables can be indexed without further tests.
int tipoValido(int tipo) { return tipo >= 0 && tipo < 8 ? tipo : 0; }

std::wstring raiz() {
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  return r != nullptr ? r : L"";
}

double leReal(ads_hdlg hdlg, const wchar_t* chave) {
  wchar_t buf[kCampo] = L"";
  ads_get_tile(hdlg, chave, buf, kCampo);
  return _wtof(buf);
}

int leInteiro(ads_hdlg hdlg, const wchar_t* chave) {
  wchar_t buf[kCampo] = L"";
  ads_get_tile(hdlg, chave, buf, kCampo);
  return _wtoi(buf);
}

// Ties index i to the tile chavesCampos[i] for showing, reading and checking, so both orders must
// change together. Index 6, like one outside the range, gives the length.
double* campo(KV_BaseClass& b, int i) {
  switch (i) {
    case 0:
      return &b.enrijecedor;
    case 1:
      return &b.tw;
    case 2:
      return &b.tf;
    case 3:
      return &b.afastamento;
    case 4:
      return &b.largura;
    case 5:
      return &b.altura;
    default:
      return &b.comprimento;
  }
}

// The entries are numbered from 1, but the value of a popup counts from 0: choosing "1" yields 0.
void preencheNumeros(ads_hdlg hdlg, const wchar_t* chave, int n) {
  ads_start_list(hdlg, chave, LIST_NEW, 0);
  for (int i = 1; i <= n; ++i) ads_add_list(std::to_wstring(i).c_str());
  ads_end_list();
}

Dados& dadosDe(ads_callback_packet* cb) { return *static_cast<Dados*>(cb->client_data); }

// The nearest floor with a level below k (stepping down past levels 0), -1 when none.
int definidoAbaixo(const ListaPavimentos& p, int k) {
  // Floor k itself counts, so callers pass the position just below the floor they edit. Starting
  // at -1 returns -1 without asking for a level.
  int i = k;
  while (i >= 0 && p.Nivel(i) == 0.0) --i;
  return i;
}
// The nearest floor with a level above k, the count when none.
int definidoAcima(const ListaPavimentos& p, int k) {
  // Starts at k itself, like its counterpart; starting at the count returns the count.
  int i = k;
  while (i < p.Quantidade() && p.Nivel(i) == 0.0) ++i;
  return i;
}

void erro(ads_hdlg hdlg, const wchar_t* msg) { ads_set_tile(hdlg, L"error", msg); }

void cbProximoTipo(ads_callback_packet* cb, int passo) {
  Dados& d = dadosDe(cb);
  // The added 8 keeps the result positive when stepping back: kind 0 with passo -1 gives 7, and
  // kind 7 with passo 1 gives 0.
  d.pilar.tipo = (tipoValido(d.pilar.tipo) + passo + 8) % 8;
  d.pilar.PropagaTipo();
  AtualizaTipo(cb->dialog, d);
  CarregaListaPerfis(cb->dialog, d);
  MostraSlides(cb->dialog, d);
  // Last, so that the sizes of the previous section do not remain in a kind whose sizes come from
  // the catalogue.
  LimpaCamposCatalogo(cb->dialog, d);
}
void cbTipoMais(ads_callback_packet* cb) { cbProximoTipo(cb, 1); }
void cbTipoMenos(ads_callback_packet* cb) { cbProximoTipo(cb, -1); }

// Four positions, 0 to 3, in a circle: -1 from 0 gives 3. The catalogue and the sizes do not
// depend on the rotation, so they are left alone.
void cbRotacao(ads_callback_packet* cb, int passo) {
  Dados& d = dadosDe(cb);
  d.pilar.rotacao = ((d.pilar.rotacao + passo) % 4 + 4) % 4;
  d.pilar.PropagaTipo();
  AtualizaTipo(cb->dialog, d);
  MostraSlides(cb->dialog, d);
}
void cbGiraHorario(ads_callback_packet* cb) { cbRotacao(cb, 1); }
void cbGiraAnti(ads_callback_packet* cb) { cbRotacao(cb, -1); }

// The number is the position in the series of kTipos: for kind 0 that is 0 User, 1 VS, 2 CVS and 3
// CS. The slides depend only on kind and rotation, so they are not redrawn.
void defineSerie(ads_callback_packet* cb, int serie) {
  Dados& d = dadosDe(cb);
  d.pilar.subTipo = serie;
  AtualizaTipo(cb->dialog, d);
  CarregaListaPerfis(cb->dialog, d);
  LimpaCamposCatalogo(cb->dialog, d);
}
void cbSerie(ads_callback_packet* cb) { defineSerie(cb, cb->value ? _wtoi(cb->value) : 0); }
void cbUser(ads_callback_packet* cb) { defineSerie(cb, 0); }
void cbCvs(ads_callback_packet* cb) { defineSerie(cb, 2); }
void cbCs(ads_callback_packet* cb) { defineSerie(cb, 3); }

void cbCatalogo(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  if (cb->value == nullptr) return;
  // The sizes go to the tiles and reach the column only through LeCampos, while kg/m is written
  // into it directly.
  AplicaLinhaCatalogo(cb->dialog, d.pilar, d.listaPerfis, _wtoi(cb->value));
}

void cbTrecho(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  // The typed values belong to the piece being left, so they are stored under the old trechoAtual
  // before it changes. The popup already shows the new piece and cannot be asked for the old one.
  LeCampos(cb->dialog, d);
  d.pilar.GravaTrecho(d.trechoAtual);
  const int novo = cb->value != nullptr ? _wtoi(cb->value) : d.trechoAtual;
  // A choice of the same piece, or one outside the column's pieces, ends here with the values
  // stored.
  if (novo == d.trechoAtual || novo < 0 || novo >= d.pilar.numTrechos) return;
  d.trechoAtual = novo;
  d.pilar.SelecionaTrecho(novo);
  MostraTrecho(cb->dialog, d);
  MostraSubTipo(cb->dialog, d);
  AtualizaTipo(cb->dialog, d);
  CarregaListaPerfis(cb->dialog, d);
}

// The piece the popup shows, counted from 0; a popup that cannot be read or has no value falls
// back to the piece on display.
int trechoDoPopup(ads_hdlg hdlg, const Dados& d) {
  wchar_t buf[kCampo] = L"";
  if (ads_get_tile(hdlg, L"pnum_pop", buf, kCampo) != RTNORM || buf[0] == 0) return d.trechoAtual;
  return _wtoi(buf);
}

void cbAltura(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  const double h = cb->value != nullptr ? _wtof(cb->value) : 0.0;
  // An unchanged height is ignored so that merely leaving the field does not redistribute the
  // floor levels and lose those typed by hand.
  if (h <= 0.0 || h == d.pilar.comprimento) return;
  d.pilar.comprimento = h;
  // Stored before AlturaTotal is asked, since the levels are spread over the height of the whole
  // column.
  d.pilar.GravaTrecho(trechoDoPopup(cb->dialog, d));
  d.pilar.pavimentos.Redistribui(d.pilar.pavimentos.Quantidade(), d.pilar.AlturaTotal());
  MostraPavimentos(cb->dialog, d);
}

void cbNumPavimentos(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  const int n = cb->value != nullptr ? _wtoi(cb->value) : 0;
  // The same count keeps the levels as they are; only a new one redistributes them.
  if (n == d.pilar.pavimentos.Quantidade()) return;
  if (n <= 0)
    ads_mode_tile(cb->dialog, L"lst_nivel", MODE_DISABLE);
  else
    ads_mode_tile(cb->dialog, L"lst_nivel", MODE_ENABLE);
  d.pilar.pavimentos.Redistribui(n, d.pilar.AlturaTotal());
  MostraPavimentos(cb->dialog, d);
}

void cbNivel(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  if (cb->value == nullptr || cb->value[0] == 0) return;
  // The list counts from 0 and the floor number shown from 1; nivelEditado takes the 1 off again.
  const int i = _wtoi(cb->value);
  ads_mode_tile(cb->dialog, L"pvmt_nivel", MODE_ENABLE);
  ads_mode_tile(cb->dialog, L"txt_pvnum", MODE_ENABLE);
  ads_set_tile(cb->dialog, L"txt_pvnum", std::to_wstring(i + 1).c_str());
  wchar_t buf[64];
  swprintf(buf, 64, L"%.2f", d.pilar.pavimentos.Nivel(i));
  ads_set_tile(cb->dialog, L"pvmt_nivel", buf);
}

// The floor being edited (index) and the typed level; false without a floor number.
bool nivelEditado(ads_hdlg hdlg, int& k, double& v) {
  wchar_t buf[kCampo] = L"";
  ads_get_tile(hdlg, L"txt_pvnum", buf, kCampo);
  if (buf[0] == 0) return false;
  k = _wtoi(buf) - 1;
  v = leReal(hdlg, L"pvmt_nivel");
  // Text that is not a number, or a 0, gives k = -1 and is refused.
  return k >= 0;
}

void cbSubstitui(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  ListaPavimentos& p = d.pilar.pavimentos;
  int k = 0;
  double v = 0.0;
  if (!nivelEditado(cb->dialog, k, v) || k >= p.Quantidade()) return;
  // A level of 0 marks a floor without level, and no floor stands below the base.
  if (v <= 0.0) {
    erro(cb->dialog, L"O nível deve ser maior que 0.");
    return;
  }
  // Nothing to change, but an error left by an earlier attempt is cleared.
  if (v == p.Nivel(k)) {
    erro(cb->dialog, L"");
    return;
  }
  // Floors without a level are skipped, so the limits come from the nearest defined ones. With
  // levels 3, 0 and 9, floor 2 gets lo = 0 and hi = 2, and its level must lie strictly between 3
  // and 9.
  const int lo = definidoAbaixo(p, k - 1);
  const int hi = definidoAcima(p, k + 1);
  const bool acimaExiste = hi < p.Quantidade();
  if ((acimaExiste && p.Nivel(hi) <= v) || (lo >= 0 && p.Nivel(lo) >= v)) {
    wchar_t msg[256];
    // The lowest floor has nothing below it, so it can only have failed against the floor above.
    // Without a defined floor above, the failure came from the one below.
    if (k == 0)
      swprintf(msg, 256, L"O nível do pavimento %d deve ser menor que o nível do pavimento %d",
               k + 1, hi + 1);
    else if (!acimaExiste)
      swprintf(msg, 256, L"O nível do pavimento %d deve ser maior que o nível do pavimento %d",
               k + 1, lo + 1);
    else
      swprintf(msg, 256,
               L"O nível do pavimento %d deve ser maior que o nível do pavimento %d e menor que "
               L"o do pavimento %d",
               k + 1, lo + 1, hi + 1);
    MostraErroDcl(cb->dialog, msg, 0, nullptr, L"error", 0);
    return;
  }
  p.DefineNivel(k, v);
  MostraPavimentos(cb->dialog, d);
  erro(cb->dialog, L"");
}

// desloc 0 puts the new floor in the place of the one being edited and pushes that one up; 1 puts
// it right after. Editing floor 2 (k = 1) gives position 1 or 2.
void insere(ads_callback_packet* cb, int desloc) {
  Dados& d = dadosDe(cb);
  ListaPavimentos& p = d.pilar.pavimentos;
  int k = 0;
  double v = 0.0;
  if (!nivelEditado(cb->dialog, k, v)) return;
  const int novo = k + desloc;
  const int lo = definidoAbaixo(p, novo - 1);
  // With no defined floor below, the limit is the base at 0, so the new level must still be
  // positive.
  const double nivelLo = lo >= 0 ? p.Nivel(lo) : 0.0;
  const bool abaixoDoAcima = novo >= p.Quantidade() || p.Nivel(novo) > v;
  // Insere comes last in the condition, so the list is touched only when the level fits. A refusal
  // by Insere itself gives the same message.
  if (!abaixoDoAcima || !(nivelLo < v) || !p.Insere(novo, v)) {
    // The third number is the floor the new level must stay below: the one it pushes up.
    wchar_t msg[256];
    swprintf(msg, 256,
             L"O nível do pavimento %d deve ser maior q o nível do pavimento %d e menor que o do "
             L"pavimento %d",
             novo + 1, lo + 1, novo + 2);
    erro(cb->dialog, msg);
    return;
  }
  MostraPavimentos(cb->dialog, d);
  // The count field is rewritten too, as the list has grown by one and cbNumPavimentos compares
  // against that number.
  ads_set_tile(cb->dialog, L"edit_qtd_apdas", std::to_wstring(p.Quantidade()).c_str());
  erro(cb->dialog, L"");
}
void cbInsereEm(ads_callback_packet* cb) { insere(cb, 0); }
void cbInsereApos(ads_callback_packet* cb) { insere(cb, 1); }

void cbRemove(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  wchar_t buf[kCampo] = L"";
  ads_get_tile(cb->dialog, L"lst_nivel", buf, kCampo);
  // Nothing is selected; without this test the empty text would read as 0 and remove the first
  // floor.
  if (buf[0] == 0) return;
  d.pilar.pavimentos.Remove(_wtoi(buf));
  ads_set_tile(cb->dialog, L"edit_qtd_apdas",
               std::to_wstring(d.pilar.pavimentos.Quantidade()).c_str());
  MostraPavimentos(cb->dialog, d);
  erro(cb->dialog, L"");
}

void cbListaMaterial(ads_callback_packet* cb) {
  dadosDe(cb).pilar.listaMaterial = cb->value != nullptr ? _wtoi(cb->value) : 0;
}

void cbTrechos(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  LeCampos(cb->dialog, d);
  // The fields on screen are stored first, because the piece list works on a copy of the column.
  d.pilar.GravaTrecho(trechoDoPopup(cb->dialog, d));
  if (DialogoTrechos(d) != RTNORM) return;
  // The piece on display may have been removed or moved, so the dialog returns to the first one,
  // which always exists.
  d.trechoAtual = 0;
  d.pilar.SelecionaTrecho(0);
  MostraTrecho(cb->dialog, d);
  preencheNumeros(cb->dialog, L"pnum_pop", d.pilar.numTrechos);
  ads_set_tile(cb->dialog, L"pnum_pop", L"0");
  // Adding or removing pieces can change the total height, so the same number of floors is spread
  // over it again.
  d.pilar.pavimentos.Redistribui(d.pilar.pavimentos.Quantidade(), d.pilar.AlturaTotal());
  MostraPavimentos(cb->dialog, d);
}

void cbVigas(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  LeCampos(cb->dialog, d);
  // Tested before VerificaPilar so that an absence of floors gets this message rather than a
  // complaint about another field.
  if (d.pilar.pavimentos.Quantidade() < 1) {
    erro(cb->dialog, L"Não existem pavimentos para definir.");
    return;
  }
  if (!VerificaPilar(cb->dialog, d)) return;
  DialogoVigas(d.pilar);
  // Refreshes the face toggles, which are enabled according to facesComVigas.
  AtualizaTipo(cb->dialog, d);
}

void cbConfig(ads_callback_packet*) {
  // The dialog edits its own copy and writes it to the default file, so the settings in use are
  // read again from there.
  if (DialogoConfiguracao() == 1 && PilarConfig() != nullptr) PilarConfig()->LePadrao();
}

// The dialog closes only when three tests pass in turn: faces with beams, the fields and floors,
// and the column's own check, which fills msg with its reason.
void cbAceita(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  LeCampos(cb->dialog, d);
  if (d.pilar.faces == 0 || d.pilar.facesComVigas == 0) {
    erro(cb->dialog, L"Não há apoios para detalhar.");
    return;
  }
  if (!VerificaPilar(cb->dialog, d)) return;
  wchar_t msg[512] = L"";
  if (!d.pilar.Verifica(msg)) {
    erro(cb->dialog, msg);
    return;
  }
  ads_done_dialog(cb->dialog, kPilarDesenha);
}

// Leaves without any check, since the import needs no complete column; the fields are still read
// so that what was typed is kept.
void cbImporta3d(ads_callback_packet* cb) {
  LeCampos(cb->dialog, dadosDe(cb));
  ads_done_dialog(cb->dialog, kPilarImporta3d);
}
void cbImporta(ads_callback_packet* cb) {
  LeCampos(cb->dialog, dadosDe(cb));
  ads_done_dialog(cb->dialog, kPilarImportaEstrutura);
}

// A null f only attaches the data and leaves any action of the tile as it is.
void liga(ads_hdlg hdlg, Dados& d, const wchar_t* chave, CLIENTFUNC f) {
  ads_client_data_tile(hdlg, chave, &d);
  if (f != nullptr) ads_action_tile(hdlg, chave, f);
}

}  // namespace

const KV_TipoSecao& TipoSecao(int tipo) { return kTipos[tipoValido(tipo)]; }

std::wstring CaminhoListaPerfis(const wchar_t* nome) {
  return raiz() + L"\\perfis\\listas\\" + nome + L".lst";
}

// Empty columns do not exist: TABs at the start, at the end or in a row add nothing, so
// "200\t\t100\t" gives "200" and "100". Text beyond max columns is dropped. linha must not be
// null.
int ColunasCatalogo(const wchar_t* linha, std::wstring* colunas, int max) {
  int n = 0;
  std::wstring atual;
  for (const wchar_t* c = linha;; ++c) {
    if (*c == L'\t' || *c == 0) {
      if (!atual.empty() || (*c == 0 && n == 0 && !atual.empty())) {
        if (n < max) colunas[n] = atual;
        ++n;
        atual.clear();
      }
      if (*c == 0) break;
    } else {
      atual += *c;
    }
  }
  // n also counts the columns that did not fit, so it is limited to what was really written.
  return n < max ? n : max;
}

// Kind 0 with sub-series 2 gives "vi_cvs". A sub-series outside 1 to 3, or one without a list of
// its own, falls back to the kind's list.
const wchar_t* ListaDoTipo(int tipo, int subTipo) {
  const KV_TipoSecao& t = TipoSecao(tipo);
  if (subTipo > 0 && subTipo < 4 && t.listasSerie[subTipo] != nullptr)
    return t.listasSerie[subTipo];
  return t.lista;
}

int AplicaLinhaCatalogo(ads_hdlg hdlg, KV_BaseClass& destino, const KvStrList& mostrada,
                        int linha) {
  static const wchar_t* const kDgBtTfTw[6] = {L"edit_d",  L"edit_b", L"edit_tf",
                                              L"edit_tw", nullptr,   nullptr};
  // In the tables of targets, position j is the tile that receives column j; null means the column
  // is not shown in a field.
  const int tipo = tipoValido(destino.tipo);
  const wchar_t* const* alvos = kDgBtTfTw;
  const wchar_t* serie = nullptr;
  int colKg = -1;
  static const wchar_t* const kU[6] = {L"edit_d", L"edit_b", L"edit_tw", nullptr, nullptr, nullptr};
  static const wchar_t* const kGap[6] = {L"edit_d",   L"edit_b", L"edit_tw",
                                         L"edit_gap", nullptr,   nullptr};
  static const wchar_t* const kEnr[6] = {L"edit_d",   L"edit_b", L"edit_tw",
                                         L"edit_enr", nullptr,   nullptr};
  static const wchar_t* const kIpe[6] = {nullptr,    L"edit_d",  L"edit_b",
                                         L"edit_tf", L"edit_tw", nullptr};
  switch (tipo) {
    case 0: {
      static const wchar_t* const kSeries[4] = {nullptr, L"vs", L"cvs", L"cs"};
      // A series list shows only type, d and kg/m, so the full sizes come from the series file.
      // With sub-series 0 serie stays null and the displayed line itself is used.
      if (destino.subTipo > 0 && destino.subTipo < 4) serie = kSeries[destino.subTipo];
      break;
    }
    case 1:
      alvos = kU;
      break;
    case 2:
    case 4:
    case 5:
      alvos = kGap;
      break;
    case 3:
      alvos = kEnr;
      break;
    case 6:
      // Laminated channels share the layout of kind 1, with kg/m in a fourth column.
      alvos = kU;
      colKg = 3;
      break;
    default:
      // Kind 7 has two layouts. Sub-series 1 starts with d and has kg/m in column 4; the other
      // starts with the name of the section, which no field shows, so each size lies one column
      // further and kg/m is column 5.
      if (destino.subTipo == 1) {
        serie = L"DadosAcoMinas";
        colKg = 4;
      } else {
        serie = L"ipe";
        alvos = kIpe;
        colKg = 5;
      }
      break;
  }
  wchar_t buf[KvStrList::kMaxLine + 2] = L"";
  if (serie != nullptr) {
    KvStrList lista;
    // A failure ends here before any tile is written, so the fields keep their former values.
    if (lista.Load(CaminhoListaPerfis(serie).c_str()) == 0) return 0;
    if (lista.getAt(buf, KvStrList::kMaxLine + 2, linha) == 0) return 0;
  } else if (mostrada.getAt(buf, KvStrList::kMaxLine + 2, linha) == 0) {
    return 0;
  }
  std::wstring colunas[6];
  const int n = ColunasCatalogo(buf, colunas, 6);
  for (int j = 0; j < n; ++j) {
    // kgMetro changes only when the layout has a kg/m column; for the other kinds it keeps its
    // value.
    if (j == colKg)
      destino.kgMetro = _wtof(colunas[j].c_str());
    else if (alvos[j] != nullptr)
      ads_set_tile(hdlg, alvos[j], colunas[j].c_str());
  }
  return 1;
}

void MostraTrecho(ads_hdlg hdlg, Dados& d) {
  KV_Pilar& p = d.pilar;
  // Brings the values of the current piece into p before the tiles are filled from it.
  p.SelecionaTrecho(d.trechoAtual);
  for (int i = 0; i < 7; ++i)
    ads_set_tile(hdlg, Dados::chavesCampos[i], FormatInString(*campo(p, i)));
  ads_set_tile(hdlg, L"edit_qtd_apdas", FormatInString(p.pavimentos.Quantidade()));
  ads_set_tile(hdlg, L"edit_nome", p.nome);
  ads_set_tile(hdlg, L"edit_qtd", FormatInString(p.quantidade));
  ads_set_tile(hdlg, L"bom_sim", FormatInString(p.listaMaterial));
  for (int f = 0; f < 4; ++f)
    ads_set_tile(hdlg, Dados::chavesFaces[f], p.faces & (1 << f) ? L"1" : L"0");
  MostraPavimentos(hdlg, d);
}

void AtualizaTipo(ads_hdlg hdlg, Dados& d) {
  const KV_Pilar& p = d.pilar;
  const KV_TipoSecao& t = TipoSecao(p.tipo);
  ads_start_list(hdlg, L"tipo_do_perfil", LIST_NEW, 0);
  // Null entries are skipped, so kind 7 offers two series and kind 0 four.
  for (const wchar_t* s : t.series)
    if (s != nullptr) ads_add_list(s);
  ads_end_list();
  // Set after the list is rebuilt, because starting a new list drops the selection.
  ads_set_tile(hdlg, L"tipo_do_perfil", std::to_wstring(p.subTipo).c_str());
  const bool serie = p.subTipo != 0;
  ads_set_tile(hdlg, L"list_text",
               serie && t.cabecalhoSerie != nullptr ? t.cabecalhoSerie : t.cabecalho);
  const int desab = serie ? t.desabilitadosSerie : t.desabilitados;
  // Disabling and blanking are separate: a field filled from the catalogue is disabled but still
  // shows its value, while one that does not apply to the kind is emptied as well.
  const int limpa = Dados::mascarasTipo[tipoValido(p.tipo)];
  for (int i = 0; i < 6; ++i) {
    ads_mode_tile(hdlg, Dados::chavesCampos[i], desab & (1 << i) ? MODE_DISABLE : MODE_ENABLE);
    if (limpa & (1 << i)) ads_set_tile(hdlg, Dados::chavesCampos[i], L"");
  }
  // The length belongs to the piece and not to its section, so it stays editable whatever the
  // catalogue fixes.
  ads_mode_tile(hdlg, L"edit_h", MODE_ENABLE);
  // Kinds 0 and 7 are the only ones with more than one series to choose from.
  const int comSerie = p.tipo == 0 || p.tipo == 7 ? MODE_ENABLE : MODE_DISABLE;
  ads_mode_tile(hdlg, L"user_viga_rd", comSerie);
  ads_mode_tile(hdlg, L"tipo_do_perfil", comSerie);
  for (int f = 0; f < 4; ++f)
    ads_mode_tile(hdlg, Dados::chavesFaces[f],
                  p.facesComVigas & (1 << f) ? MODE_ENABLE : MODE_DISABLE);
}

void MostraSubTipo(ads_hdlg hdlg, Dados& d) {
  ads_set_tile(hdlg, L"tipo_do_perfil", std::to_wstring(d.pilar.subTipo).c_str());
}

void CarregaListaPerfis(ads_hdlg hdlg, Dados& d) {
  // Emptied first so that no lines of the previous kind remain if the new file cannot be read. The
  // list on screen and listaPerfis must match line by line, since cbCatalogo uses the position as
  // index.
  d.listaPerfis.Clear();
  d.listaPerfis.Load(CaminhoListaPerfis(ListaDoTipo(d.pilar.tipo, d.pilar.subTipo)).c_str());
  d.listaPerfis.FillDclList(hdlg, L"lst_padrao");
}

void MostraSlides(ads_hdlg hdlg, Dados& d) {
  const std::wstring lib = raiz() + L"\\coluna\\kv_colunalib";
  const std::wstring codigo = TipoSecao(d.pilar.tipo).codigo;
  // The slides are numbered from 1: kind 1 without rotation uses "secao_u_1" and "vista_u_1".
  const std::wstring n = std::to_wstring(d.pilar.rotacao + 1);
  DesenhaSlideImagem((lib + L"(secao_" + codigo + L"_" + n + L")").c_str(), hdlg, L"secaoPilar_bt",
                     1, 1.0, 1.0, BGLCOLOR);
  DesenhaSlideImagem((lib + L"(vista_" + codigo + L"_" + n + L")").c_str(), hdlg, L"vgslide", 1,
                     1.0, 1.0, BGLCOLOR);
  // Goes on the same tile as the section, so it has to be drawn after it.
  DesenhaSlideImagem((lib + L"(bussola)").c_str(), hdlg, L"secaoPilar_bt", 0, 0.4, 0.4, BGLCOLOR);
}

void MostraPavimentos(ads_hdlg hdlg, Dados& d) {
  wchar_t valor[kCampo] = L"";
  // The selection is saved before the list is rebuilt and put back afterwards; otherwise each
  // change of level would lose the chosen floor.
  ads_get_tile(hdlg, L"lst_nivel", valor, kCampo);
  const ListaPavimentos& p = d.pilar.pavimentos;
  ads_start_list(hdlg, L"lst_nivel", LIST_NEW, 0);
  for (int i = 0; i < p.Quantidade(); ++i) {
    wchar_t linha[64];
    const double nivel = p.Nivel(i);
    // A level of 0 means that the floor has none yet, shown as "?".
    if (nivel == 0.0)
      swprintf(linha, 64, L"%d\t\t?", i + 1);
    else
      swprintf(linha, 64, L"%d\t\t%.2f", i + 1, nivel);
    ads_add_list(linha);
  }
  ads_end_list();
  ads_set_tile(hdlg, L"lst_nivel", valor);
}

void LimpaCamposCatalogo(ads_hdlg hdlg, Dados& d) {
  const int tipo = d.pilar.tipo;
  // These are the cases where all six section fields are disabled and filled only from the
  // catalogue. The length, index 6, is not cleared.
  if (tipo == 6 || tipo == 7 || (tipo == 0 && d.pilar.subTipo != 0))
    for (int i = 0; i < 6; ++i) ads_set_tile(hdlg, Dados::chavesCampos[i], L"");
}

// Fills only the column's own fields; the list of pieces changes when the caller then uses
// GravaTrecho. An empty or unreadable number becomes 0, which VerificaPilar refuses where the
// field applies.
void LeCampos(ads_hdlg hdlg, Dados& d) {
  KV_Pilar& p = d.pilar;
  for (int i = 0; i < 7; ++i) *campo(p, i) = leReal(hdlg, Dados::chavesCampos[i]);
  wchar_t nome[kCampo] = L"";
  ads_get_tile(hdlg, L"edit_nome", nome, kCampo);
  // The text has at most 13 characters and its terminator, so p.nome must have room for 14.
  wcscpy(p.nome, nome);
  p.quantidade = leInteiro(hdlg, L"edit_qtd");
  // Each toggle sets or clears only its own bit, so other bits of faces survive.
  for (int f = 0; f < 4; ++f) {
    wchar_t buf[kCampo] = L"";
    ads_get_tile(hdlg, Dados::chavesFaces[f], buf, kCampo);
    if (_wtoi(buf) != 0)
      p.faces |= 1 << f;
    else
      p.faces &= ~(1 << f);
  }
}

bool VerificaPilar(ads_hdlg hdlg, Dados& d) {
  KV_Pilar& p = d.pilar;
  // Stores the column's current fields in the piece shown, so that the loop checks them too.
  // Callers therefore run LeCampos first.
  p.GravaTrecho(trechoDoPopup(hdlg, d));
  const int mascara = Dados::mascarasTipo[tipoValido(p.tipo)];
  for (int t = 0; t < p.numTrechos; ++t) {
    const KV_BaseClass* trecho = p.Trecho(t);
    if (trecho == nullptr) break;
    // The const is removed only because campo returns a writable pointer; the piece is just read
    // here.
    KV_BaseClass& b = const_cast<KV_BaseClass&>(*trecho);
    for (int i = 0; i < 7; ++i) {
      // A set bit means that the field does not apply to the kind and may be empty. The mask of
      // the column's kind serves for all pieces.
      if (mascara & (1 << i) || *campo(b, i) > 0.0) continue;
      wchar_t rotulo[kRotulo] = L"";
      ads_get_attr(hdlg, Dados::chavesCampos[i], L"label", rotulo, kRotulo);
      wchar_t msg[kRotulo + 80];
      swprintf(msg, kRotulo + 80, L"Erro no pilar %d: %ls deve ser um valor real positivo.", t + 1,
               rotulo);
      MostraErroDcl(hdlg, msg, 0, nullptr, L"error", 0);
      return false;
    }
  }
  wchar_t nome[kCampo] = L"";
  ads_get_tile(hdlg, L"edit_nome", nome, kCampo);
  if (nome[0] == 0) {
    erro(hdlg, L"O campo \"Nome:\" deve ser preenchido.");
    return false;
  }
  // Text that is not a number reads as 0 and is refused as well.
  if (leInteiro(hdlg, L"edit_qtd") < 1) {
    erro(hdlg, L"Quantidade inválida.");
    return false;
  }
  const ListaPavimentos& pav = p.pavimentos;
  if (pav.Quantidade() < 1) {
    erro(hdlg, L"O Número de pavimentos dever ser maior ou igual a 1");
    return false;
  }
  // Levels must rise strictly. A floor still without level fails after one that has it: with 3, 0
  // and 9 the first pair already stops the check, so the gaps must be filled before drawing.
  for (int i = 0; i + 1 < pav.Quantidade(); ++i) {
    if (pav.Nivel(i + 1) <= pav.Nivel(i)) {
      wchar_t msg[200];
      swprintf(msg, 200,
               L"Níveis inconsistentes, o nivel do pavimento %d deve ser menor o do pavimento %d.",
               i + 1, i + 2);
      erro(hdlg, msg);
      return false;
    }
  }
  return true;
}

void AbreDialogoPilar(ads_hdlg hdlg, Dados& d) {
  ads_set_tile(hdlg, L"pilar_name", L"KV_Coluna");
  MostraTrecho(hdlg, d);
  // After MostraTrecho, because it blanks fields that MostraTrecho has just filled but that do not
  // apply to the kind.
  AtualizaTipo(hdlg, d);
  MostraSubTipo(hdlg, d);
  CarregaListaPerfis(hdlg, d);
  MostraSlides(hdlg, d);
  preencheNumeros(hdlg, L"pnum_pop", d.pilar.numTrechos);
  ads_set_tile(hdlg, L"pnum_pop", std::to_wstring(d.trechoAtual).c_str());

  // Every field gets the data first; those with an action, such as edit_h, are bound again below.
  for (int i = 0; i < 7; ++i) liga(hdlg, d, Dados::chavesCampos[i], nullptr);
  for (const wchar_t* f : Dados::chavesFaces) liga(hdlg, d, f, nullptr);
  liga(hdlg, d, L"edit_h", cbAltura);
  liga(hdlg, d, L"edit_nome", nullptr);
  liga(hdlg, d, L"edit_qtd", nullptr);
  liga(hdlg, d, L"bom_sim", cbListaMaterial);
  liga(hdlg, d, L"pnum_pop", cbTrecho);
  liga(hdlg, d, L"secaoPilar_bt", cbTipoMais);
  liga(hdlg, d, L"bt_next", cbTipoMais);
  liga(hdlg, d, L"bt_prev", cbTipoMenos);
  liga(hdlg, d, L"rot_h", cbGiraHorario);
  liga(hdlg, d, L"rot_antih", cbGiraAnti);
  liga(hdlg, d, L"tipo_do_perfil", cbSerie);
  liga(hdlg, d, L"user_viga_rd", cbUser);
  liga(hdlg, d, L"cvs_viga_rd", cbCvs);
  liga(hdlg, d, L"cs_viga_rd", cbCs);
  liga(hdlg, d, L"lst_padrao", cbCatalogo);
  liga(hdlg, d, L"edit_qtd_apdas", cbNumPavimentos);
  liga(hdlg, d, L"lst_nivel", cbNivel);
  liga(hdlg, d, L"subst_pl", cbSubstitui);
  liga(hdlg, d, L"insertup_pl", cbInsereEm);
  liga(hdlg, d, L"insertdown_pl", cbInsereApos);
  liga(hdlg, d, L"del_pl", cbRemove);
  liga(hdlg, d, L"v_apoiadas_bt", cbVigas);
  liga(hdlg, d, L"defpil_bt", cbTrechos);
  liga(hdlg, d, L"config_bt", cbConfig);
  liga(hdlg, d, L"import3d_bt", cbImporta3d);
  liga(hdlg, d, L"import_bt", cbImporta);
  liga(hdlg, d, L"accept", cbAceita);
}

namespace {

// Entry i of rotulos names piece i of the copy, so both must be inserted into and removed from at
// the same position.
struct DadosTrechos {
  KV_Pilar pilar;
  KvStrList rotulos;
};

// No selection gives -1, to keep it apart from the first entry, 0.
int selecionadoTrechos(ads_hdlg hdlg) {
  wchar_t buf[kCampo] = L"";
  ads_get_tile(hdlg, L"pil_list", buf, kCampo);
  return buf[0] != 0 ? _wtoi(buf) : -1;
}

void mostraTrechos(ads_hdlg hdlg, DadosTrechos& d, int selecao) {
  d.rotulos.FillDclList(hdlg, L"pil_list");
  ads_set_tile(hdlg, L"pil_list", std::to_wstring(selecao).c_str());
}

DadosTrechos& trechosDe(ads_callback_packet* cb) {
  return *static_cast<DadosTrechos*>(cb->client_data);
}

void cbRemoveTrecho(ads_callback_packet* cb) {
  DadosTrechos& d = trechosDe(cb);
  const int i = selecionadoTrechos(cb->dialog);
  // A column keeps at least one piece. The label is removed only after the piece has really gone,
  // or the two lists would no longer match.
  if (d.pilar.numTrechos <= 1 || i < 0 || !d.pilar.RemoveTrecho(i)) return;
  d.rotulos.removeAt(i);
  // The selection stays at the same position, now the next piece, or moves to the new last one:
  // removing index 2 of 3 selects index 1.
  mostraTrechos(cb->dialog, d, i < d.rotulos.count() ? i : d.rotulos.count() - 1);
}

void insereTrecho(ads_callback_packet* cb, int desloc) {
  DadosTrechos& d = trechosDe(cb);
  const int sel = selecionadoTrechos(cb->dialog);
  // Without a selection the first entry serves as reference, so insertion above gives position 0
  // and below position 1.
  const int i = (sel < 0 ? 0 : sel) + desloc;
  // Taken before the insertion to number the label: the new piece of a column with 3 is "Pilar 4 -
  // Novo", wherever it goes. The other labels keep their numbers, which shows where the old pieces
  // have moved.
  const int antes = d.pilar.numTrechos;
  if (!d.pilar.InsereTrecho(i)) return;
  const std::wstring rotulo = L"Pilar " + std::to_wstring(antes + 1) + L" - Novo";
  d.rotulos.insertAt(rotulo.c_str(), i);
  // Inserting at the selection pushes the selected entry down: the selection follows it.
  mostraTrechos(cb->dialog, d, desloc == 0 ? i + 1 : (sel < 0 ? 0 : sel));
}
void cbInsereAcima(ads_callback_packet* cb) { insereTrecho(cb, 0); }
void cbInsereAbaixo(ads_callback_packet* cb) { insereTrecho(cb, 1); }

void cbAceitaTrechos(ads_callback_packet* cb) { ads_done_dialog(cb->dialog, 1); }

}  // namespace

int DialogoTrechos(Dados& dados) {
  DadosTrechos d;
  // Insertions and removals act on this copy, so cancelling needs no undoing.
  d.pilar.Atribui(dados.pilar);
  for (int i = 1; i <= d.pilar.numTrechos; ++i)
    d.rotulos.append((L"Pilar " + std::to_wstring(i)).c_str());
  const std::wstring dcl = raiz() + L"\\coluna\\coluna.dcl";
  int id = -1;
  ads_hdlg hdlg = nullptr;
  if (ads_load_dialog(dcl.c_str(), &id) != RTNORM ||
      ads_new_dialog(L"defpil", id, nullptr, &hdlg) != RTNORM || hdlg == nullptr) {
    if (id >= 0) ads_unload_dialog(id);
    acedAlert(L"Não Foi Possível Carregar DCL Pilar.");
    return RTERROR;
  }
  mostraTrechos(hdlg, d, 0);
  for (const wchar_t* chave : {L"pil_list", L"delbt", L"addupbt", L"adddnbt", L"accept"})
    ads_client_data_tile(hdlg, chave, &d);
  ads_action_tile(hdlg, L"delbt", cbRemoveTrecho);
  ads_action_tile(hdlg, L"addupbt", cbInsereAcima);
  ads_action_tile(hdlg, L"adddnbt", cbInsereAbaixo);
  ads_action_tile(hdlg, L"accept", cbAceitaTrechos);
  int status = 0;
  ads_start_dialog(hdlg, &status);
  ads_unload_dialog(id);
  // Anything other than a confirmation leaves the caller's column as it was, and cbTrechos then
  // changes nothing on the screen.
  if (status != 1) return RTCAN;
  dados.pilar.Atribui(d.pilar);
  return RTNORM;
}
