// The supported-beam dialog "vqsawin" and the eccentricity dialog "excent_dlg".
#include "KV_Coluna18/dialogs/KV_DialogoVigas.h"

#include <cwchar>
#include <string>

#include "KV_Coluna18/dialogs/KV_DialogoApoio.h"
#include "KV_Coluna18/dialogs/KV_DialogoPilar.h"
#include "KV_Coluna18/utils/KV_Utilitarios.h"
#include "KvObjects18/utils/KvFormat.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "shared/KvFuncoesComuns.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

using Dados = DadosDialogoVigas;

// Size of the text buffer in leReal, given both as the array length and as the limit for the tile
// read.
constexpr int kCampo = 14;
constexpr int kRotulo = 199;
const wchar_t* const kFaces[4] = {L"Norte", L"Leste", L"Sul", L"Oeste"};

// A std::wstring can't be built from a null pointer, so an unset RUVADID2010 gives an empty root,
// and paths made from it begin at "\coluna".
std::wstring raiz() {
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  return r != nullptr ? r : L"";
}

// Keeps the type usable as an index into the tables of 8 entries; 9 or -1 becomes 0.
int tipoValido(int t) { return t >= 0 && t < 8 ? t : 0; }

// The index order is a contract: field i, key chavesCamposViga[i] and bit i of the type masks must
// all mean the same dimension. The pointer goes into v itself, so callers both read and write
// through it.
double* campo(KV_Viga& v, int i) {
  switch (i) {
    case 0:
      return &v.enrijecedor;
    case 1:
      return &v.tw;
    case 2:
      return &v.tf;
    case 3:
      return &v.afastamento;
    case 4:
      return &v.largura;
    case 5:
      return &v.altura;
    case 6:
      return &v.comprimento;
    default:
      return &v.nivel;
  }
}

// Blank or non-numeric text reads as 0.0, because the buffer starts empty and _wtof returns 0 when
// it finds no number.
double leReal(ads_hdlg hdlg, const wchar_t* chave) {
  wchar_t buf[kCampo] = L"";
  ads_get_tile(hdlg, chave, buf, kCampo);
  return _wtof(buf);
}

// Works only for tiles whose client data was set to the Dados object, as DialogoVigas does before
// starting the dialog.
Dados& dadosDe(ads_callback_packet* cb) { return *static_cast<Dados*>(cb->client_data); }

// The arrival side of the face and the width the connection has there.
void espacoDaFace(Dados& d, int& k, double& espaco) {
  d.pilar.SelecionaTrechoDoPavimento(d.pavimentoAtual);
  // The remainder in C++ keeps the sign, so 2 is added and the remainder taken again: a sum of -1
  // gives 1, and a sum of 3 also gives 1.
  k = ((d.pilar.rotacao + d.faceAtual) % 2 + 2) % 2;
  // With k at 1 the plate thickness comes off both ends: altura 300 and thickness 10 leave 280.
  // Otherwise the full largura counts.
  espaco = k == 1 ? d.pilar.altura - 2 * d.pilar.EspessuraFace() : d.pilar.largura;
}

// The array order ties subTipo 0, 1 and 2 to the radios usr, vs and cvs; another value leaves all
// three off.
void mostraSerie(ads_hdlg hdlg, const Dados& d) {
  static const wchar_t* const radios[3] = {L"usr_rbt", L"vs_rbt", L"cvs_rbt"};
  const int s = d.viga.subTipo;
  for (int i = 0; i < 3; ++i) ads_set_tile(hdlg, radios[i], i == s ? L"1" : L"0");
}

void mostraSlides(ads_hdlg hdlg, Dados& d) {
  const std::wstring lib = raiz() + L"\\coluna\\kv_colunalib";
  // Slide names count rotations from 1, so rotacao 2 picks the slide ending in "_3".
  const std::wstring n = std::to_wstring(d.viga.rotacao + 1);
  DesenhaSlideImagem((lib + L"(secao_" + TipoSecao(d.viga.tipo).codigo + L"_" + n + L")").c_str(),
                     hdlg, L"viga_img", 1, 1.0, 1.0, BGLCOLOR);
  int k = 0;
  double espaco = 0.0;
  espacoDaFace(d, k, espaco);
  wchar_t nome[300];
  swprintf(nome, 300, L"%ls%ls%ls(chegada%ls)", raiz().c_str(), L"\\coluna", L"\\kv_colunalib",
           std::to_wstring(k).c_str());
  DesenhaSlideImagem(nome, hdlg, L"apoio_img", 1, 1.0, 1.0, BGLCOLOR);
}

// Must run again whenever tipo or subTipo changes. The tile and listaPerfis are filled together
// because cbCatalogo uses the row number of one to index the other.
void carregaLista(ads_hdlg hdlg, Dados& d) {
  d.listaPerfis.Clear();
  d.listaPerfis.Load(CaminhoListaPerfis(ListaDoTipo(d.viga.tipo, d.viga.subTipo)).c_str());
  d.listaPerfis.FillDclList(hdlg, L"fav_lst");
}

void atualizaTipo(ads_hdlg hdlg, Dados& d) {
  const int tipo = tipoValido(d.viga.tipo);
  const KV_TipoSecao& t = TipoSecao(tipo);
  ads_start_list(hdlg, L"tipo_do_perfil", LIST_NEW, 0);
  for (const wchar_t* s : t.series)
    if (s != nullptr) ads_add_list(s);
  ads_end_list();
  // Set after the list is filled, since the value of a popup list is the position of an entry.
  ads_set_tile(hdlg, L"tipo_do_perfil", std::to_wstring(d.viga.subTipo).c_str());
  const bool serie = d.viga.subTipo != 0;
  const wchar_t* cabecalho = tipo == 5 ? L"d        b           tw" : t.cabecalho;
  if (serie && (tipo == 0 || tipo == 7)) cabecalho = t.cabecalhoSerie;
  ads_set_tile(hdlg, L"favl_txt", cabecalho);
  // Bit i greys out field i in the order of campo: 9 is bits 0 and 3, so enrijecedor and
  // afastamento; 63 is all six section fields.
  static const int desabilitados[8] = {9, 13, 5, 4, 5, 4, 63, 63};
  const int desab = serie && tipo == 0 ? 63 : desabilitados[tipo];
  // The same mask tells verificaCampos which fields to skip, so a field blanked here isn't
  // rejected there as zero.
  const int limpa = Dados::mascarasTipoViga[tipo];
  // Stops at 6 because comprimento and nivel, fields 6 and 7, stay editable for every type.
  for (int i = 0; i < 6; ++i) {
    ads_mode_tile(hdlg, Dados::chavesCamposViga[i], desab & (1 << i) ? MODE_DISABLE : MODE_ENABLE);
    if (limpa & (1 << i)) ads_set_tile(hdlg, Dados::chavesCamposViga[i], L"");
  }
  ads_mode_tile(hdlg, L"tipo_do_perfil", tipo == 0 || tipo == 7 ? MODE_ENABLE : MODE_DISABLE);
  for (const wchar_t* r : {L"usr_rbt", L"cvs_rbt", L"vs_rbt"})
    ads_mode_tile(hdlg, r, tipo == 0 ? MODE_ENABLE : MODE_DISABLE);
}

// Redraws the dialog from d. Callers must first load d.viga for the current floor and face, as
// this function doesn't fetch it.
void mostraViga(ads_hdlg hdlg, Dados& d) {
  wchar_t titulo[120];
  swprintf(titulo, 120, L"Definir Pavimentos. Pavimento : %d, Orientação : %ls.",
           d.pavimentoAtual + 1, kFaces[d.faceAtual]);
  ads_set_tile(hdlg, L"vqsadialog", titulo);
  ads_set_tile(hdlg, L"pav_show", std::to_wstring(d.pavimentoAtual).c_str());
  ads_set_tile(hdlg, L"ori_show", std::to_wstring(d.faceAtual).c_str());
  mostraSlides(hdlg, d);
  carregaLista(hdlg, d);
  mostraSerie(hdlg, d);
  ads_set_tile(hdlg, L"a0_rd", d.viga.rotacao == 0 ? L"1" : L"0");
  ads_set_tile(hdlg, L"a180_rd", d.viga.rotacao == 2 ? L"1" : L"0");
  // Without a beam the fields are blanked and the row disabled; the early return keeps
  // atualizaTipo from enabling single fields again.
  if (!d.pilar.TemViga(d.pavimentoAtual, d.faceAtual)) {
    ads_set_tile(hdlg, L"cv_radio", L"0");
    ads_set_tile(hdlg, L"sv_radio", L"1");
    for (const wchar_t* c : Dados::chavesCamposViga) ads_set_tile(hdlg, c, L"");
    ads_mode_tile(hdlg, L"viga_row", MODE_DISABLE);
    return;
  }
  ads_set_tile(hdlg, L"sv_radio", L"0");
  ads_set_tile(hdlg, L"cv_radio", L"1");
  ads_mode_tile(hdlg, L"viga_row", MODE_ENABLE);
  for (int i = 0; i < 8; ++i) {
    wchar_t buf[64];
    // leCampos later reads this text back, so a stored 12.346 returns as 12.35 once the fields are
    // saved.
    swprintf(buf, 64, L"%.2f", *campo(d.viga, i));
    ads_set_tile(hdlg, Dados::chavesCamposViga[i], buf);
  }
  // Comes after the loop because it blanks fields the loop has just filled and sets which ones
  // this type may edit.
  atualizaTipo(hdlg, d);
}

// Overwrites all eight dimensions from the screen; blanked fields become 0 in d.viga.
void leCampos(ads_hdlg hdlg, Dados& d) {
  for (int i = 0; i < 8; ++i) *campo(d.viga, i) = leReal(hdlg, Dados::chavesCamposViga[i]);
}

// Type, rotation and support edits already sit in d.viga, so reading the text fields and storing
// the beam commits everything. A face without a beam is left alone.
void gravaViga(ads_hdlg hdlg, Dados& d) {
  if (!d.pilar.TemViga(d.pavimentoAtual, d.faceAtual)) return;
  leCampos(hdlg, d);
  d.pilar.AdicionaViga(d.viga, d.pavimentoAtual, d.faceAtual);
}

// Checks the text on screen, not d.viga, and stops at the first bad field, naming it by its own
// label.
bool verificaCampos(ads_hdlg hdlg, Dados& d) {
  ads_set_tile(hdlg, L"error", L"");
  const int mascara = Dados::mascarasTipoViga[tipoValido(d.viga.tipo)];
  for (int i = 0; i < 8; ++i) {
    if (mascara & (1 << i)) continue;
    const wchar_t* chave = Dados::chavesCamposViga[i];
    const double v = leReal(hdlg, chave);
    bool ok = v > 0.0;
    // An afastamento of 0 is accepted, except for type 2, where it must reach twice the width: 100
    // in edit_b requires at least 200.
    if (i == 3) ok = v >= 0.0 && (d.viga.tipo != 2 || v >= 2 * leReal(hdlg, L"edit_b"));
    if (i == 6) ok = v >= 0.0;
    if (ok) continue;
    wchar_t rotulo[kRotulo] = L"";
    ads_get_attr(hdlg, chave, L"label", rotulo, kRotulo);
    wchar_t msg[kRotulo + 40];
    swprintf(msg, kRotulo + 40, L"Verifique o valor de \"%ls\".", rotulo);
    MostraErroDcl(hdlg, msg, 120, chave, L"error", 1);
    return false;
  }
  return true;
}

// The connection of the beam on screen against its face; the refusal goes to "error".
bool verificaApoio(ads_hdlg hdlg, Dados& d) {
  int k = 0;
  double espaco = 0.0;
  espacoDaFace(d, k, espaco);
  wchar_t msg[512] = L"";
  // Tests d.viga rather than the tiles, so callers run gravaViga first to bring the typed values
  // in.
  if (d.viga.VerificaApoio(d.viga.apoio, espaco, d.pilar.FatorFace(d.faceAtual), msg)) return true;
  wchar_t texto[600];
  swprintf(texto, 600, L"Erro no apoio: \" %ls \"", msg);
  MostraErroDcl(hdlg, texto, 120, nullptr, L"error", 1);
  return false;
}

// Common path for every move between floors and faces: check, store, change indices, load, redraw.
// Invalid fields cancel the move.
void vaiPara(ads_callback_packet* cb, int pav, int face) {
  Dados& d = dadosDe(cb);
  if (d.pilar.TemViga(d.pavimentoAtual, d.faceAtual) && !verificaCampos(cb->dialog, d)) {
    // The user may have moved these lists already, so they are put back to the beam still on
    // screen.
    ads_set_tile(cb->dialog, L"pav_show", std::to_wstring(d.pavimentoAtual).c_str());
    ads_set_tile(cb->dialog, L"ori_show", std::to_wstring(d.faceAtual).c_str());
    return;
  }
  // Must precede the index changes, because it stores under the current floor and face.
  gravaViga(cb->dialog, d);
  const int n = d.pilar.pavimentos.Quantidade();
  // Wraps at both ends: with 5 floors, -1 gives 4 and 5 gives 0. With no floors the index stays 0
  // and the division is avoided. Faces wrap likewise, so -1 gives 3, Oeste.
  d.pavimentoAtual = n > 0 ? ((pav % n) + n) % n : 0;
  d.faceAtual = ((face % 4) + 4) % 4;
  d.pilar.pavimentos.CopiaViga(d.viga, d.pavimentoAtual, d.faceAtual);
  mostraViga(cb->dialog, d);
}
void cbPavMais(ads_callback_packet* cb) {
  vaiPara(cb, dadosDe(cb).pavimentoAtual + 1, dadosDe(cb).faceAtual);
}
void cbPavMenos(ads_callback_packet* cb) {
  vaiPara(cb, dadosDe(cb).pavimentoAtual - 1, dadosDe(cb).faceAtual);
}
void cbFaceMais(ads_callback_packet* cb) {
  vaiPara(cb, dadosDe(cb).pavimentoAtual, dadosDe(cb).faceAtual + 1);
}
void cbFaceMenos(ads_callback_packet* cb) {
  vaiPara(cb, dadosDe(cb).pavimentoAtual, dadosDe(cb).faceAtual - 1);
}
// The list value is a zero-based position, which matches pavimentoAtual directly; a null value
// counts as 0.
void cbPav(ads_callback_packet* cb) {
  vaiPara(cb, cb->value ? _wtoi(cb->value) : 0, dadosDe(cb).faceAtual);
}
void cbFace(ads_callback_packet* cb) {
  vaiPara(cb, dadosDe(cb).pavimentoAtual, cb->value ? _wtoi(cb->value) : 0);
}

void cbComViga(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  // Clicking the radio that is already on must not reload the stored beam over unsaved edits.
  if (d.pilar.TemViga(d.pavimentoAtual, d.faceAtual)) return;
  d.pilar.LigaViga(d.pavimentoAtual, d.faceAtual, true);
  d.pilar.pavimentos.CopiaViga(d.viga, d.pavimentoAtual, d.faceAtual);
  mostraViga(cb->dialog, d);
}

void cbSemViga(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  if (!d.pilar.TemViga(d.pavimentoAtual, d.faceAtual)) return;
  // Values are stored before the beam is switched off, and without verificaCampos, so incomplete
  // fields don't block removal.
  leCampos(cb->dialog, d);
  d.pilar.AdicionaViga(d.viga, d.pavimentoAtual, d.faceAtual);
  d.pilar.LigaViga(d.pavimentoAtual, d.faceAtual, false);
  mostraViga(cb->dialog, d);
}

// The new type goes into d.viga first because the refresh calls read it from there. The stored
// beam is unchanged until gravaViga runs.
void mudaTipo(ads_callback_packet* cb, int tipo, int subTipo, bool slides) {
  Dados& d = dadosDe(cb);
  d.viga.tipo = tipo;
  d.viga.subTipo = subTipo;
  atualizaTipo(cb->dialog, d);
  carregaLista(cb->dialog, d);
  if (slides) mostraSlides(cb->dialog, d);
  // These are the cases where atualizaTipo disables all six section fields. Only the tiles are
  // blanked; d.viga keeps its dimensions until leCampos.
  if (tipo == 6 || tipo == 7 || (tipo == 0 && subTipo != 0))
    for (int i = 0; i < 6; ++i) ads_set_tile(cb->dialog, Dados::chavesCamposViga[i], L"");
}
void cbTipoMais(ads_callback_packet* cb) {
  const KV_Viga& v = dadosDe(cb).viga;
  mudaTipo(cb, (tipoValido(v.tipo) + 1) % 8, v.subTipo, true);
}
void cbTipoMenos(ads_callback_packet* cb) {
  const KV_Viga& v = dadosDe(cb).viga;
  // Adding 7 modulo 8 steps back without going negative: 0 gives 7, and 3 gives 2.
  mudaTipo(cb, (tipoValido(v.tipo) + 7) % 8, v.subTipo, true);
}
void cbSerie(ads_callback_packet* cb) {
  // No slide redraw is needed, since slide names depend on type, rotation and face but not on
  // subTipo.
  mudaTipo(cb, dadosDe(cb).viga.tipo, cb->value ? _wtoi(cb->value) : 0, false);
}

void cbCatalogo(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  if (cb->value != nullptr)
    AplicaLinhaCatalogo(cb->dialog, d.viga, d.listaPerfis, _wtoi(cb->value));
}

void cbRot0(ads_callback_packet* cb) {
  dadosDe(cb).viga.rotacao = 0;
  mostraSlides(cb->dialog, dadosDe(cb));
}
void cbRot180(ads_callback_packet* cb) {
  dadosDe(cb).viga.rotacao = 2;
  mostraSlides(cb->dialog, dadosDe(cb));
}

// Edits d.viga in place; the column receives the change at the next gravaViga.
void cbExcentricidade(ads_callback_packet* cb) { DialogoExcentricidade(dadosDe(cb).viga); }

void cbApoio(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  // Read first so that EditaApoio works with the dimensions now on screen.
  leCampos(cb->dialog, d);
  if (!verificaCampos(cb->dialog, d)) return;
  int k = 0;
  double espaco = 0.0;
  espacoDaFace(d, k, espaco);
  EditaApoio(d.viga, k, espaco, d.pilar.FatorFace(d.faceAtual));
}

// Stores the beam in the working column, then checks it; a failed check leaves the dialog open.
// Only the beam on screen is checked, as vaiPara checks the fields of the others on leaving them.
void cbAceita(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  gravaViga(cb->dialog, d);
  if (d.pilar.TemViga(d.pavimentoAtual, d.faceAtual) &&
      (!verificaCampos(cb->dialog, d) || !verificaApoio(cb->dialog, d)))
    return;
  // Bit q says whether face q has a beam: beams on faces 0 and 2 set bits 0 and 2, adding 5. Bits
  // above 3 are preserved.
  for (int q = 0; q < 4; ++q) {
    if (d.pilar.TemVigaNaFace(q))
      d.pilar.facesComVigas |= 1 << q;
    else
      d.pilar.facesComVigas &= ~(1 << q);
  }
  ads_done_dialog(cb->dialog, 1);
}

// Exports from the column, not from d.viga, hence the store before the checks.
void cbExporta(ads_callback_packet* cb) {
  Dados& d = dadosDe(cb);
  gravaViga(cb->dialog, d);
  if (!d.pilar.TemViga(d.pavimentoAtual, d.faceAtual) || !verificaCampos(cb->dialog, d) ||
      !verificaApoio(cb->dialog, d))
    return;
  const std::wstring padrao = raiz() + L"\\viga\\viga.kvi";
  resbuf* rb = acutNewRb(RTSTR);
  if (acedGetFileD(L"Arquivo de exportação KVI", padrao.c_str(), L"kvi", 1, rb) == RTNORM &&
      rb->restype == RTSTR && rb->resval.rstring != nullptr)
    d.pilar.ExportaViga(d.pavimentoAtual, d.faceAtual, rb->resval.rstring);
  acutRelRb(rb);
}

}  // namespace

// Writes apoio.posicao only on accept; cancelling leaves viga untouched. Returns the dialog
// status, or 0 if the dialog can't be opened.
int DialogoExcentricidade(KV_Viga& viga) {
  const std::wstring dcl = raiz() + L"\\coluna\\coluna.dcl";
  int id = -1;
  ads_hdlg hdlg = nullptr;
  if (ads_load_dialog(dcl.c_str(), &id) != RTNORM ||
      ads_new_dialog(L"excent_dlg", id, nullptr, &hdlg) != RTNORM || hdlg == nullptr) {
    // The file may have loaded even though the dialog failed to open, so it is released whenever
    // an id was obtained.
    if (id >= 0) ads_unload_dialog(id);
    acedAlert(L"Não Foi Possível Carregar DCL Excentricidade.");
    return 0;
  }
  DesenhaSlideImagem((raiz() + L"\\coluna\\kv_colunalib(excent)").c_str(), hdlg, L"image", 1, 1.0,
                     1.0, BGLCOLOR);
  ads_set_tile(hdlg, L"excent_edt", FormatInString(viga.apoio.posicao));
  // A lambda that captures nothing can convert to a plain callback pointer, so the beam travels as
  // client data.
  ads_client_data_tile(hdlg, L"accept", &viga);
  ads_action_tile(hdlg, L"accept", [](ads_callback_packet* cb) {
    KV_Viga& v = *static_cast<KV_Viga*>(cb->client_data);
    v.apoio.posicao = leReal(cb->dialog, L"excent_edt");
    ads_done_dialog(cb->dialog, 1);
  });
  int status = 0;
  ads_start_dialog(hdlg, &status);
  ads_unload_dialog(id);
  return status;
}

// All editing happens on a copy of the column, so cancelling discards every change, including
// those already stored by moving between floors.
int DialogoVigas(KV_Pilar& pilar) {
  Dados d;
  d.pilar.Atribui(pilar);
  const std::wstring dcl = raiz() + L"\\coluna\\coluna.dcl";
  int id = -1;
  ads_hdlg hdlg = nullptr;
  if (ads_load_dialog(dcl.c_str(), &id) != RTNORM ||
      ads_new_dialog(L"vqsawin", id, nullptr, &hdlg) != RTNORM || hdlg == nullptr) {
    if (id >= 0) ads_unload_dialog(id);
    acedAlert(L"Não Foi Possível Carregar DCL Vigas que se Apoiam.");
    return 0;
  }
  ads_start_list(hdlg, L"ori_show", LIST_NEW, 0);
  for (const wchar_t* f : kFaces) ads_add_list(f);
  ads_end_list();
  ads_start_list(hdlg, L"pav_show", LIST_NEW, 0);
  // Entries show floors from 1 while their positions count from 0: entry "1" is pavimentoAtual 0.
  for (int i = 1; i <= d.pilar.pavimentos.Quantidade(); ++i)
    ads_add_list(std::to_wstring(i).c_str());
  ads_end_list();
  d.pilar.pavimentos.CopiaViga(d.viga, 0, 0);
  mostraSerie(hdlg, d);
  atualizaTipo(hdlg, d);
  mostraViga(hdlg, d);

  const struct {
    const wchar_t* chave;
    CLIENTFUNC f;
  } acoes[] = {{L"pav_show", cbPav},
               {L"ori_show", cbFace},
               {L"pav_up_bt", cbPavMais},
               {L"pav_down_bt", cbPavMenos},
               {L"pav_right_bt", cbFaceMais},
               {L"apoio_img", cbFaceMais},
               {L"pav_left_bt", cbFaceMenos},
               {L"cv_radio", cbComViga},
               {L"sv_radio", cbSemViga},
               {L"viga_img", cbTipoMais},
               {L"next_bt", cbTipoMais},
               {L"prev_bt", cbTipoMenos},
               {L"tipo_do_perfil", cbSerie},
               {L"fav_lst", cbCatalogo},
               {L"a0_rd", cbRot0},
               {L"a180_rd", cbRot180},
               {L"excent_bt", cbExcentricidade},
               {L"def_apoio_bt", cbApoio},
               {L"export_viga", cbExporta},
               {L"accept", cbAceita}};
  // Client data is set for each tile here because every callback in the table reaches its state
  // through dadosDe.
  for (const auto& a : acoes) {
    ads_client_data_tile(hdlg, a.chave, &d);
    ads_action_tile(hdlg, a.chave, a.f);
  }
  // The edit fields get no action here; their text is collected by leCampos when needed.
  for (const wchar_t* c : Dados::chavesCamposViga) ads_client_data_tile(hdlg, c, &d);
  int status = 0;
  // Blocks until the dialog closes, so the local d outlives the callbacks that point to it.
  ads_start_dialog(hdlg, &status);
  ads_unload_dialog(id);
  // Status 1 comes from cbAceita, after its checks have passed and the face bits are updated.
  if (status == 1) pilar.Atribui(d.pilar);
  return status;
}
