/*
 * Runs the dialog that edits a bar's profile, sizes and position, and redraws the selected bars
 * with the result. InfoElev reduces a selection to a set of bars and passes it to DadosBarraDlg,
 * which loads the shared record from the first one, attaches the callbacks and waits for the
 * dialog to end. The callbacks write straight into BarraAtual(), so cancelling does not restore
 * the earlier values. The pillar or beam choice travels separately in g_radio and becomes the role
 * after the dialog closes. Profile sizes come from tab-separated text files under the folder named
 * by an environment variable.
 */
#include "Vuzodevo18/KvDadosBarra.h"

#include <cwchar>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "Vuzodevo18/KvBarraElev.h"
#include "Vuzodevo18/KvElevFrame.h"
#include "Vuzodevo18/KvElevIniFile.h"
#include "Vuzodevo18/KvPerfilElev.h"
#include "db/AcDbObject.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "dcl/AdsDcl.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// The rows of the list shown, kept from the first use to unload.
class WStrList {
 public:
  void Clear() { m_linhas.clear(); }
  void Append(const wchar_t* linha) { m_linhas.emplace_back(linha); }
  const std::vector<std::wstring>& linhas() const { return m_linhas; }

 private:
  std::vector<std::wstring> m_linhas;
};
WStrList g_linhas;

// A row is found in dados by its index in lista, so the two files must keep the same rows in the
// same order.
struct Familia {
  const wchar_t* nome;
  const wchar_t* lista;  // shown
  const wchar_t* dados;  // of a chosen row
  const wchar_t* secao;  // slide
};
// Indexed by family number as FamiliaPerfil gives it; the empty row 0 keeps the two aligned.
const Familia kFamilias[6] = {
    {L"", L"", L"", L""},
    {L"I", L"\\perfis\\listas\\vi.lst", L"\\perfis\\listas\\vi.lst", L"rezuvid(pvi_secao)"},
    {L"VS", L"\\perfis\\listas\\vi_vs.lst", L"\\perfis\\listas\\vs.lst", L"rezuvid(pvi_secao)"},
    {L"CVS", L"\\perfis\\listas\\vi_cvs.lst", L"\\perfis\\listas\\cvs.lst", L"rezuvid(pvi_secao)"},
    {L"CS", L"\\perfis\\listas\\vi_cs.lst", L"\\perfis\\listas\\cs.lst", L"rezuvid(pvi_secao)"},
    {L"ILam", L"\\perfis\\listas\\vi_lam.lst", L"\\perfis\\listas\\ipe.lst",
     L"rezuvid(pvil_secao)"},
};

// A row must fit in this length, line end included: fgetws would return a longer one in two
// pieces, which count as two rows and shift the indexes after it.
constexpr int kLinhaMax = 127;
// "1" for pillar and "0" for beam, read by DadosBarraDlg once the dialog is over.
wchar_t g_radio[2] = L"0";

std::wstring raiz() {
  // _wgetenv gives null for an unset variable, and a wstring must not be built from null.
  const wchar_t* r = _wgetenv(L"RUVADID2010");
  return r ? r : L"";
}

// Gives -1 or 9 for kinds without a row in kFamilias, so check the range 1 to 5 before indexing.
int familiaAtual() { return FamiliaPerfil(BarraAtual().tipoPerfil); }

void setNumero(ads_hdlg dlg, const wchar_t* tile, double valor, int casas) {
  // Mode 2 below is decimal notation, with casas digits after the point.
  wchar_t texto[64];
  acdbRToS(valor, 2, casas, texto);
  ads_set_tile(dlg, tile, texto);
}

void modo(ads_hdlg dlg, std::initializer_list<const wchar_t*> tiles, int m) {
  for (const wchar_t* t : tiles) ads_mode_tile(dlg, t, m);
}

void limpaEdicoes(ads_hdlg dlg) {
  for (const wchar_t* t : {L"edt_h", L"edt_b", L"edt_t", L"edt_d"}) ads_set_tile(dlg, t, L"");
}

// Paints the whole tile with colour 0 first, so that no part of the previous slide remains; an
// empty name leaves it blank. The drawing calls must stay between ads_start_image and
// ads_end_image.
void imagem(ads_hdlg dlg, const wchar_t* tile, const std::wstring& slide) {
  short cx = 0, cy = 0;
  ads_dimensions_tile(dlg, tile, &cx, &cy);
  ads_start_image(dlg, tile);
  ads_fill_image(0, 0, cx, cy, 0);
  if (!slide.empty()) ads_slide_image(0, 0, cx, cy, slide.c_str());
  ads_end_image();
}

void MostraPosicao(ads_hdlg dlg) {
  std::wstring slide;
  const int p = BarraAtual().posicao;
  // The record can also hold 0 or 5, set by GetBarraKvObject; these have no slide and show a blank
  // image.
  if (p >= 1 && p <= 4) slide = L"REZUVID(PVI_VISTA" + std::to_wstring(p) + L")";
  imagem(dlg, L"img_posicao", slide);
}

void CarregaListaPerfis(ads_hdlg dlg, const std::wstring& arquivo) {
  // If the file does not open, the stored rows are empty but the list box is not touched.
  g_linhas.Clear();
  FILE* f = _wfopen(arquivo.c_str(), L"rt");
  if (!f) return;
  wchar_t linha[kLinhaMax + 1];
  while (fgetws(linha, kLinhaMax + 1, f)) {
    CortaFimDeLinha(linha);
    g_linhas.Append(linha);
  }
  fclose(f);
  ads_start_list(dlg, L"lista", LIST_NEW, 0);
  for (const std::wstring& l : g_linhas.linhas()) ads_add_list(l.c_str());
  ads_end_list();
}

// Dimensions from the record into the edits; catalogue profiles keep them locked.
void mostraDimensoes(ads_hdlg dlg, int familia) {
  const KvBarraElev& b = BarraAtual();
  setNumero(dlg, L"edt_h", b.dim[0], 0);
  setNumero(dlg, L"edt_b", b.dim[1], 0);
  setNumero(dlg, L"edt_t", b.dim[2], 2);
  ads_set_tile(dlg, L"txt_t", L"tf");
  setNumero(dlg, L"edt_d", b.dim[3], 2);
  ads_set_tile(dlg, L"txt_d", L"tw");
  ads_mode_tile(dlg, L"edt_trav", MODE_DISABLE);
  if (familia >= 2 && familia <= 5)
    modo(dlg, {L"edt_h", L"edt_b", L"edt_t", L"edt_d", L"edt_trav"}, MODE_DISABLE);
}

// The list counts from 0 and families from 1: index 2 is family 3, CVS, stored as kind 19.
void PerfilEscolhido(ads_hdlg dlg, int indice) {
  const int familia = indice + 1;
  BarraAtual().tipoPerfil = CodigoPerfil(familia);
  if (familia < 1 || familia > 5) return;
  imagem(dlg, L"img_perfil", kFamilias[familia].secao);
  CarregaListaPerfis(dlg, raiz() + kFamilias[familia].lista);
  limpaEdicoes(dlg);
  // Enables everything first because the family shown before may have locked the edits; the branch
  // below locks again what this family does not allow.
  modo(
      dlg,
      {L"txt_h", L"edt_h", L"txt_b", L"edt_b", L"txt_t", L"edt_t", L"txt_d", L"edt_d", L"edt_trav"},
      MODE_ENABLE);
  ads_set_tile(dlg, L"title_list", L"H\tB\ttf\ttw");
  if (familia == 1) {
    const KvBarraElev& b = BarraAtual();
    setNumero(dlg, L"edt_b", b.dim[1], 0);
    setNumero(dlg, L"edt_t", b.dim[2], 2);
    setNumero(dlg, L"edt_d", b.dim[3], 2);
    ads_mode_tile(dlg, L"edt_trav", MODE_DISABLE);
  } else {
    modo(dlg, {L"edt_h", L"edt_b", L"edt_t", L"edt_d", L"edt_trav"}, MODE_DISABLE);
  }
  ads_set_tile(dlg, L"txt_t", L"tf");
  ads_set_tile(dlg, L"txt_d", L"tw");
  MostraPosicao(dlg);
}

// Reads the sizes of the chosen row from the family's data file, puts them in the record and shows
// them. On a missing file or row the record keeps its sizes.
void LinhaEscolhida(ads_hdlg dlg, int indice) {
  const int familia = familiaAtual();
  if (familia < 1 || familia > 5) return;
  const std::wstring caminho = raiz() + kFamilias[familia].dados;
  FILE* f = _wfopen(caminho.c_str(), L"rt");
  if (!f) {
    acutPrintf(L"\nNao consigo localizar %s.", caminho.c_str());
    return;
  }
  wchar_t linha[kLinhaMax + 1] = L"";
  bool achada = false;
  // achada ends true only if row indice itself was read: for indice 2 three lines are read and the
  // third sets it. A shorter file or a negative index leaves it false.
  for (int i = 0; i <= indice && fgetws(linha, kLinhaMax + 1, f); ++i) achada = i == indice;
  fclose(f);
  if (!achada) return;
  CortaFimDeLinha(linha);
  // Starts with one empty token, so a line without tabs is one column and two tabs in a row give
  // an empty column, which reads as 0.
  std::vector<std::wstring> tokens(1);
  for (const wchar_t* c = linha; *c; ++c) {
    if (*c == L'\t')
      tokens.emplace_back();
    else
      tokens.back() += *c;
  }
  // Counts columns from 1. A missing column gives 0, which ValidaDadosBarra refuses for the four
  // main sizes.
  auto token = [&](std::size_t n) {
    return n <= tokens.size() ? _wtof(tokens[n - 1].c_str()) : 0.0;
  };
  KvBarraElev& b = BarraAtual();
  limpaEdicoes(dlg);
  // Family 5 rows have an extra first column: "X, 200, 100, 8, 5, 22" gives dim[0] = 200, dim[3] =
  // 5 and dim[6] = 22.
  const std::size_t primeiro = familia == 5 ? 2 : 1;
  b.dim[0] = token(primeiro);
  b.dim[1] = token(primeiro + 1);
  b.dim[2] = token(primeiro + 2);
  b.dim[3] = token(primeiro + 3);
  // Family 1 rows supply no such value, so dim[6] keeps what it had.
  if (familia >= 2) b.dim[6] = token(primeiro + 4);
  mostraDimensoes(dlg, familia);
}

// Reports the first bad size in the dialog's error tile. Outside families 1 to 5 only H is
// checked.
bool ValidaDadosBarra(ads_hdlg dlg) {
  const KvBarraElev& b = BarraAtual();
  const wchar_t* erro = nullptr;
  const int familia = familiaAtual();
  // Written as a negated comparison so that a NaN is refused along with zero and negative values.
  if (!(b.dim[0] > 0))
    erro = L"Verifique o valor de H";
  else if (familia >= 1 && familia <= 5) {
    if (!(b.dim[1] > 0))
      erro = L"Verifique o valor de B";
    else if (!(b.dim[2] > 0))
      erro = L"Verifique o valor de tf";
    else if (!(b.dim[3] > 0))
      erro = L"Verifique o valor de tw";
  }
  if (erro) ads_set_tile(dlg, L"error", erro);
  return erro == nullptr;
}

// Brings the tiles into line with the shared record. It must run after the dialog exists and
// before ads_start_dialog.
void IniciaDadosBarraDlg(ads_hdlg dlg) {
  const KvBarraElev& b = BarraAtual();
  const int familia = familiaAtual();
  ads_start_list(dlg, L"perfil", LIST_NEW, 0);
  for (int f = 1; f <= 5; ++f) ads_add_list(kFamilias[f].nome);
  ads_end_list();
  // Dialog lists count from 0, so family 3 selects item "2"; the position below is shifted in the
  // same way.
  ads_set_tile(dlg, L"perfil", std::to_wstring(familia - 1).c_str());
  imagem(dlg, L"img_perfil", familia >= 1 && familia <= 5 ? kFamilias[familia].secao : L"");
  MostraPosicao(dlg);
  ads_start_list(dlg, L"posicao", LIST_NEW, 0);
  for (const wchar_t* p : {L"1", L"2", L"3", L"4"}) ads_add_list(p);
  ads_end_list();
  ads_set_tile(dlg, L"posicao", std::to_wstring(b.posicao - 1).c_str());
  limpaEdicoes(dlg);
  setNumero(dlg, L"edt_h", b.dim[0], 0);
  if (familia >= 2 && familia <= 5) ads_set_tile(dlg, L"title_list", L"H\tB\ttf\ttw");
  mostraDimensoes(dlg, familia);
  if (familia >= 2 && familia <= 5)
    modo(dlg, {L"txt_h", L"txt_t", L"txt_b", L"txt_d"}, MODE_DISABLE);
  // Role 1 and the roles 5, 6 and 7 all show as bt_bs.
  const wchar_t* papel = b.tipoBarra == 2   ? L"bt_bi"
                         : b.tipoBarra == 3 ? L"bt_di"
                         : b.tipoBarra == 4 ? L"bt_mt"
                                            : L"bt_bs";
  ads_set_tile(dlg, papel, L"1");
  // g_radio is set along with the tile because otherwise it changes only when the user clicks a
  // button, and a value from an earlier dialog would remain.
  if (b.tipoBarra == 5) {
    ads_set_tile(dlg, L"rbt_pilar", L"1");
    std::wcscpy(g_radio, L"1");
  } else {
    ads_set_tile(dlg, L"rbt_viga", L"1");
    std::wcscpy(g_radio, L"0");
  }
}

// ---- callbacks --------------------------------------------------------------------------

void cbAceita(ads_callback_packet* cb) {
  // The dialog stays open while a size is invalid. The number passed here comes back as the status
  // in DadosBarraDlg: 1 accepts, 2 redraws the bars, 0 cancels.
  if (ValidaDadosBarra(cb->dialog)) ads_done_dialog(cb->dialog, 1);
}
void cbModifica(ads_callback_packet* cb) {
  if (ValidaDadosBarra(cb->dialog)) ads_done_dialog(cb->dialog, 2);
}
void cbCancela(ads_callback_packet* cb) { ads_done_dialog(cb->dialog, 0); }
void cbPerfil(ads_callback_packet* cb) { PerfilEscolhido(cb->dialog, _wtoi(cb->value)); }
void cbImgPerfil(ads_callback_packet* cb) {
  wchar_t valor[16] = L"0";
  ads_get_tile(cb->dialog, L"perfil", valor, 16);
  // Moves to the next family and wraps round: item 4 gives 5 % 5 = 0, the first one.
  const int i = (_wtoi(valor) + 1) % 5;
  ads_set_tile(cb->dialog, L"perfil", std::to_wstring(i).c_str());
  // Setting a tile does not run its callback, so the change is applied directly.
  PerfilEscolhido(cb->dialog, i);
}
void cbPosicao(ads_callback_packet* cb) {
  BarraAtual().posicao = _wtoi(cb->value) + 1;
  MostraPosicao(cb->dialog);
}
void cbImgPosicao(ads_callback_packet* cb) {
  wchar_t valor[16] = L"0";
  ads_get_tile(cb->dialog, L"posicao", valor, 16);
  // Wraps over the four positions: item 3 goes to item 0, stored as position 1.
  const int i = (_wtoi(valor) + 1) % 4;
  ads_set_tile(cb->dialog, L"posicao", std::to_wstring(i).c_str());
  BarraAtual().posicao = i + 1;
  MostraPosicao(cb->dialog);
}
void cbPapel(ads_callback_packet* cb) {
  // The pointer itself carries the role number, 1 to 4, attached in DadosBarraDlg; it must not be
  // dereferenced.
  BarraAtual().tipoBarra = static_cast<int>(reinterpret_cast<intptr_t>(cb->client_data));
}
void cbDimensao(ads_callback_packet* cb) {
  // Here client_data is the index into dim, 0 to 3. Text that is not a number becomes 0 and is
  // refused on validation.
  const int i = static_cast<int>(reinterpret_cast<intptr_t>(cb->client_data));
  BarraAtual().dim[i] = _wtof(cb->value);
}
void cbLista(ads_callback_packet* cb) { LinhaEscolhida(cb->dialog, _wtoi(cb->value)); }
void cbPilar(ads_callback_packet*) { std::wcscpy(g_radio, L"1"); }
void cbViga(ads_callback_packet*) { std::wcscpy(g_radio, L"0"); }

// Removes a bar: a line bar with its outline, a profile object by erasing it.
void SubstituiBarra(const ads_name ent) {
  AcDbObjectId id;
  acdbGetObjectId(id, ent);
  if (IsKvObject(id)) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForWrite) == Acad::eOk) {
      obj->erase();
      obj->close();
    }
    return;
  }
  // Room for the 16 hexadecimal digits of a 64-bit handle and the terminator.
  wchar_t handle[17] = L"";
  if (GetHandleBarra(ent, handle) == 1) ApagaLinhasBarra(handle);
}

}  // namespace

// Without ss it only collects data for a new bar of role tipo; with ss it edits the bars in the
// set. Returns RTNORM when accepted or redrawn, and also when the profile is refused before the
// dialog opens; a cancelled dialog or one that cannot be loaded gives RTERROR.
int DadosBarraDlg(const ads_name* ss, int tipo, int modificar) {
  KvBarraElev& barra = BarraAtual();
  ads_name primeiro = {0, 0};
  bool comBarra = false;
  if (ss)
    comBarra = acedSSName(*ss, 0, primeiro) == RTNORM && GetXDataBarraElev(primeiro, barra) == 1;
  // Defaults for a new bar or one without a record. The zero sizes cannot be accepted until the
  // user fills them in.
  if (!comBarra) {
    barra.tipoPerfil = 10;
    barra.tipoBarra = tipo;
    barra.posicao = 1;
    for (int i : {0, 1, 2, 3, 6}) barra.dim[i] = 0;
  }
  // Kind 30 has a family number but nothing to draw: refused like a kind without one.
  const int familiaLida = FamiliaPerfil(barra.tipoPerfil);
  if (ss && (familiaLida < 1 || familiaLida > 5)) {
    acutPrintf(L"\nPerfil não disponível no módulo de Elevações. ");
    return RTNORM;
  }
  int dcl = -1;
  ads_hdlg dlg = nullptr;
  const std::wstring arquivo = raiz() + L"\\ELEVACAO\\pilar.dcl";
  if (ads_load_dialog(arquivo.c_str(), &dcl) != RTNORM ||
      ads_new_dialog(L"xdata_barra", dcl, NULLCB, &dlg) != RTNORM || !dlg) {
    acutPrintf(L"\nNao consigo localizar DCL %s", L"xdata_barra");
    // dcl stays -1 until the file is loaded, so only a loaded file is released.
    if (dcl >= 0) ads_unload_dialog(dcl);
    return RTERROR;
  }
  // Callbacks have to be attached before ads_start_dialog, which does not return until one of them
  // ends the dialog.
  ads_action_tile(dlg, L"accept", &cbAceita);
  ads_action_tile(dlg, L"cancel", &cbCancela);
  ads_action_tile(dlg, L"bt_modificar", &cbModifica);
  ads_action_tile(dlg, L"perfil", &cbPerfil);
  ads_action_tile(dlg, L"img_perfil", &cbImgPerfil);
  ads_action_tile(dlg, L"posicao", &cbPosicao);
  ads_action_tile(dlg, L"img_posicao", &cbImgPosicao);
  const wchar_t* papeis[] = {L"bt_bs", L"bt_bi", L"bt_di", L"bt_mt"};
  for (int i = 0; i < 4; ++i) {
    // Roles count from 1, so i = 2 gives bt_di the role 3, matching the choice in
    // IniciaDadosBarraDlg.
    ads_client_data_tile(dlg, papeis[i], reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
    ads_action_tile(dlg, papeis[i], &cbPapel);
  }
  const wchar_t* edicoes[] = {L"edt_h", L"edt_b", L"edt_t", L"edt_d"};
  for (int i = 0; i < 4; ++i) {
    ads_client_data_tile(dlg, edicoes[i], reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    ads_action_tile(dlg, edicoes[i], &cbDimensao);
  }
  ads_action_tile(dlg, L"lista", &cbLista);
  ads_action_tile(dlg, L"rbt_pilar", &cbPilar);
  ads_action_tile(dlg, L"rbt_viga", &cbViga);
  if (tipo == 7) modo(dlg, {L"rbt_pilar", L"rbt_viga"}, MODE_DISABLE);
  ads_set_tile(dlg, L"title_list", L"H\tB\tt");
  ads_set_tile(dlg, L"title", L"Cria Pilar / Dizu");
  const int familia = familiaAtual();
  if (familia >= 1 && familia <= 5) CarregaListaPerfis(dlg, raiz() + kFamilias[familia].lista);
  IniciaDadosBarraDlg(dlg);
  if (modificar == 0) ads_mode_tile(dlg, L"bt_modificar", MODE_DISABLE);
  int status = 0;
  ads_start_dialog(dlg, &status);
  ads_unload_dialog(dcl);
  // Done whatever the status: unless tipo is 7, the role becomes 5 for a pillar or 6 for a beam,
  // replacing what cbPapel stored.
  if (tipo != 7) barra.tipoBarra = std::wcscmp(g_radio, L"1") == 0 ? 5 : 6;
  if (!ss) return status == 1 ? RTNORM : RTERROR;
  // Accepting leaves the drawing alone; the new values are only in the shared record.
  if (status == 1) return RTNORM;
  if (status != 2) return RTERROR;
  // Nothing is removed unless the chosen profile can be drawn.
  if (!PerfilDesenhavel(barra)) {
    acutPrintf(L"\nWarning: Perfil Desconhecido.");
    return RTERROR;
  }
  Adesk::Int32 n = 0;
  acedSSLength(*ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    if (acedSSName(*ss, i, ent) != RTNORM) continue;
    // The first bar's end points are already in the record. For the others the old data is read
    // into a copy and only the end points are taken, so that their old profile does not replace
    // the chosen one.
    if (i > 0) {
      KvBarraElev outra = barra;
      GetXDataBarraElev(ent, outra);
      barra.startPoint = outra.startPoint;
      barra.endPoint = outra.endPoint;
    }
    DesenhaPerfilElev(barra);
    // Comes last because the end points had to be read from the old bar while it still existed.
    SubstituiBarra(ent);
  }
  return RTNORM;
}

int CriaPilar(resbuf*) {
  // RTREAL needs a double in the argument list, which dividing by 100.0 guarantees: a vestir of
  // 250 is passed as 2.5.
  resbuf* args =
      acutBuildList(RTSTR, L"c:criabar", RTSHORT, 1, RTREAL, CfgElev().vestir / 100.0, 0);
  resbuf* resultado = nullptr;
  // Without the truss module nothing asks for the lines: say so rather than end in silence.
  if (acedInvoke(args, &resultado) != RTNORM) acutPrintf(L"\nNao consigo criar barras.");
  acutRelRb(args);
  // The result list belongs to the caller and is released without being read.
  acutRelRb(resultado);
  return RTNORM;
}

// With arguments it takes the selection set passed in; without them it asks the user. Returns
// RTNORM whatever happens.
int InfoElev(resbuf* args) {
  ads_name entrada;
  if (args) {
    if (args->restype != RTPICKS) return RTNORM;
    ads_name dado = {args->resval.rlname[0], args->resval.rlname[1]};
    // Two null names create an empty set. The given set is copied into it because entrada is freed
    // below, while the original belongs to the caller.
    acedSSAdd(nullptr, nullptr, entrada);
    Adesk::Int32 n = 0;
    acedSSLength(dado, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      if (acedSSName(dado, i, e) == RTNORM) acedSSAdd(e, entrada, entrada);
    }
  } else {
    // An empty selection asks again; only a valid selection or a cancel leaves the loop.
    for (;;) {
      resbuf* prompts = acutBuildList(RTSTR, L"\nSelecione a(s) Barra(s): ", RTSTR, L"", 0);
      const int rc = acedSSGet(L":$", prompts, nullptr, nullptr, entrada);
      acutRelRb(prompts);
      if (rc == RTNORM) break;
      if (rc == RTCAN) return RTNORM;
    }
  }
  ads_name barras;
  acedSSAdd(nullptr, nullptr, barras);
  Adesk::Int32 n = 0;
  acedSSLength(entrada, &n);
  // Set by an entity that cannot be opened or is no bar; it ends the scan and keeps the dialog
  // from opening.
  bool fim = false;
  for (Adesk::Int32 i = 0; i < n && !fim; ++i) {
    ads_name ent;
    if (acedSSName(entrada, i, ent) != RTNORM) continue;
    AcDbObjectId id;
    acdbGetObjectId(id, ent);
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) {
      acutPrintf(L"\nNão foi possível abrir entidade.");
      fim = true;
      break;
    }
    KvObject* kv = KvObject::cast(obj);
    // The view is read while the object is open; after the close kv serves only as a yes or no.
    const bool secao = kv && kv->Vista() == KvObject::Secao;
    obj->close();
    if (kv) {
      if (secao)
        acutPrintf(L"\nImpossivel selecionar uma Secao para InfoElev.");
      else
        acedSSAdd(ent, barras, barras);
      continue;
    }
    if (!IsLineEnt(ent) || (!TemXDataApp(ent, L"KV_BARRA") && !TemXDataApp(ent, L"DEPENDENT"))) {
      acedAlert(L"Entidade selecionada não e barra.");
      fim = true;
      break;
    }
    wchar_t handle[17] = L"";
    ads_name barra;
    // Any line of a bar leads through the handle to the bar's own entity.
    if (GetHandleBarra(ent, handle) != 1 || acdbHandEnt(handle, barra) != RTNORM) continue;
    // Several picked lines can lead to the same bar, which must enter the set once or it would be
    // redrawn twice.
    if (acedSSMemb(barra, barras) == RTNORM) continue;
    GetXDataBarraElev(barra, BarraAtual());
    const int t = BarraAtual().tipoBarra;
    // Bars with other roles are left out without a message; if nothing else was picked, the alert
    // below appears.
    if (t == 5 || t == 6 || t == 7) acedSSAdd(barra, barras, barras);
  }
  acedSSFree(entrada);
  if (!fim) {
    Adesk::Int32 m = 0;
    acedSSLength(barras, &m);
    if (m == 0)
      acedAlert(L"Seleção é inválida ou use InfoELEV.");
    else
      DadosBarraDlg(&barras, BarraAtual().tipoBarra, 1);
  }
  // Freed only after the dialog, which works on this set.
  acedSSFree(barras);
  return RTNORM;
}
