// The foot of the column: the base dialog "base_pilar" (anchor bolts, chord type and section),
// the plate dialog "chapa_baseColar" and the settings dialog "CONFIG", whose values live in
// BASECOL.CFG beside the base-plate module's.
#include <cwchar>
#include <string>
#include <vector>

#include "Derodud18/dialogs/PilarDialogos.h"
#include "db/TableLists.h"
#include "ed/Transcript.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

using Texto = DadosPilar::Texto;

// An unset variable gives an empty string, because a std::wstring must not be built from a null
// pointer. Callers append paths that begin with a backslash.
std::wstring Raiz() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  return raiz ? raiz : L"";
}

void Modo(ads_hdlg d, const wchar_t* chave, bool ativo) {
  ads_mode_tile(d, chave, ativo ? MODE_ENABLE : MODE_DISABLE);
}

// The size is asked first because fill and slide both need it. The fill comes before the slide,
// which would otherwise be painted over.
void Figura(ads_hdlg d, const wchar_t* chave, const std::wstring& slide, int cor) {
  short cx = 0, cy = 0;
  ads_dimensions_tile(d, chave, &cx, &cy);
  // The drawing calls act on the image started here, so nothing may be drawn when the start fails,
  // and a started image must be closed with ads_end_image.
  if (ads_start_image(d, chave) != RTNORM) return;
  ads_fill_image(0, 0, cx, cy, cor);
  ads_slide_image(0, 0, cx, cy, slide.c_str());
  ads_end_image();
}

// Opens a dialog of a file under the installation root; false (told) when it cannot.
bool Abre(const wchar_t* arquivo, const wchar_t* nome, int& dcl, ads_hdlg& d) {
  const std::wstring caminho = Raiz() + arquivo;
  // -1 marks a file that was not loaded, which lets the failure branch tell whether there is
  // something to unload.
  dcl = -1;
  d = nullptr;
  if (ads_load_dialog(caminho.c_str(), &dcl) != RTNORM ||
      ads_new_dialog(nome, dcl, NULLCB, &d) != RTNORM || d == nullptr) {
    acutPrintf(L"\nNao consigo encontrar definicao da DCL.");
    // The file can load while the dialog in it fails to open; it is released here. After success
    // the caller must unload dcl itself.
    if (dcl >= 0) ads_unload_dialog(dcl);
    return false;
  }
  return true;
}

// An edit tile that copies its value into a field.
struct Campo {
  const wchar_t* chave;
  // A pointer to member names the field without an object, so the tables can be constants and the
  // handlers apply them to the current Dados().
  Texto DadosPilar::*campo;
};

// One handler serves all the plain edit tiles; the client data says which field receives the
// value. The column data changes as the tile reports, before the dialog is accepted.
void Copia(ads_callback_packet* p) {
  const Campo* c = static_cast<const Campo*>(p->client_data);
  DadosPilar::Define(Dados().*(c->campo), p->value);
}

void LigaCampos(ads_hdlg d, const Campo* campos, int n) {
  for (int i = 0; i < n; ++i) {
    ads_action_tile(d, campos[i].chave, &Copia);
    // The tile keeps the address of the table entry, so the table must outlive the dialog. The
    // ones passed here are constants at namespace level. The cast only satisfies the void pointer;
    // Copia reads the entry as const.
    ads_client_data_tile(d, campos[i].chave, const_cast<Campo*>(&campos[i]));
  }
}

// Closes with status 0, which DialogoConfig tells apart from the 1 of OK. Values the handlers have
// already copied into the column data are not put back.
void Cancela(ads_callback_packet* p) { ads_done_dialog(p->dialog, 0); }

// ---- Base dialog -------------------------------------------------------------------------

const Campo kCamposBase[] = {
    {L"dn", &DadosPilar::dn},
    {L"num_pernas", &DadosPilar::num_pernas},
    {L"esp_pernas", &DadosPilar::esp_pernas},
    {L"base_h", &DadosPilar::base_h},
    {L"base_b", &DadosPilar::base_b},
    {L"base_tf", &DadosPilar::base_tf},
    {L"base_tw", &DadosPilar::base_tw},
    {L"base_af", &DadosPilar::base_af},
    {L"base_d", &DadosPilar::base_d},
};

bool AlmaCheiaConica() {
  const DadosPilar& d = Dados();
  return d.tipo_pilar > 0 && d.tipo_rezuvid == 0;
}

// Brings labels, enabled tiles, picture and catalogue into line with tipo_lateral. It also writes
// to the column data: the dimension that follows from base_pilar is D for types 1 and 3 and H for
// type 2. It runs when the dialog opens and after each change of type.
void AtualizaTipoLateral(ads_hdlg d) {
  DadosPilar& dados = Dados();
  wchar_t slide[16];
  swprintf(slide, 16, L"SBP%d", dados.tipo_lateral);
  // A slide inside a library is written as library(slide), so type 2 gives PILARES(SBP2) under the
  // PILARES folder.
  Figura(d, L"img3", Raiz() + L"\\PILARES\\PILARES(" + slide + L")", 0);
  // The picture is the button that cycles the type; disabling it keeps the type 2 that DialogoBase
  // sets for this kind of column.
  if (AlmaCheiaConica()) Modo(d, L"img3", false);
  struct Rotulo {
    const wchar_t* chave;
    const wchar_t* texto;
  };
  if (dados.tipo_lateral == 1 || dados.tipo_lateral == 3) {
    DadosPilar::Define(dados.base_d, dados.base_pilar);
    for (const Rotulo& r : {Rotulo{L"editmsg1", L"H "},
                            {L"editmsg2", L"B "},
                            {L"editmsg3", L"t "},
                            {L"editmsg4", L"  "},
                            {L"editmsg6", L"D "},
                            {L"msglistbox", L"  H    B    t"}})
      ads_set_tile(d, r.chave, r.texto);
    Modo(d, L"base_d", false);
    Modo(d, L"base_tw", false);
    ads_set_tile(d, L"base_tw", L"");
    // The field is emptied together with its tile, so a tw entered for type 2 does not stay in the
    // data of a type that has none.
    DadosPilar::Define(dados.base_tw, L"");
    Modo(d, L"base_h", true);
    ads_set_tile(d, L"base_d", dados.base_d);
  } else if (dados.tipo_lateral == 2) {
    // H equals base_pilar here, so its tile is disabled below and shows the derived value.
    DadosPilar::Define(dados.base_h, dados.base_pilar);
    for (const Rotulo& r : {Rotulo{L"editmsg1", L"H "},
                            {L"editmsg2", L"b "},
                            {L"editmsg3", L"tf"},
                            {L"editmsg4", L"tw"},
                            {L"editmsg6", L"  "},
                            {L"msglistbox", L"  H    b    tf    tw"}})
      ads_set_tile(d, r.chave, r.texto);
    Modo(d, L"base_d", false);
    Modo(d, L"base_tw", true);
    Modo(d, L"base_h", false);
    ads_set_tile(d, L"base_d", L"");
    ads_set_tile(d, L"base_h", dados.base_h);
  }
  static const wchar_t* const kListas[3] = {L"PU.LST", L"VI.LST", L"PL.LST"};
  // The type is used as an index less one, type 1 reading PU.LST and type 3 PL.LST, so a value
  // outside 1 to 3 must not reach the array.
  if (dados.tipo_lateral >= 1 && dados.tipo_lateral <= 3)
    CarregaListaPerfis(d,
                       (Raiz() + L"\\PERFIS\\LISTAS\\" + kListas[dados.tipo_lateral - 1]).c_str());
}

void CicloTipoLateral(ads_callback_packet* p) {
  DadosPilar& d = Dados();
  // Steps 1, 2, 3 and back to 1: 2 % 3 + 1 is 3, and 3 % 3 + 1 is 1. The next two lines skip the
  // type not offered, so a column with tipo_rezuvid 0 alternates between 1 and 2, and one with
  // another value between 1 and 3.
  d.tipo_lateral = d.tipo_lateral % 3 + 1;
  if (d.tipo_rezuvid != 0 && d.tipo_lateral == 2) d.tipo_lateral = 3;
  if (d.tipo_rezuvid == 0 && d.tipo_lateral == 3) d.tipo_lateral = 1;
  AtualizaTipoLateral(p->dialog);
}

// Field k (from 1) of a tab-separated line, empty when the line has fewer.
std::wstring CampoLinha(const wchar_t* linha, int k) {
  const wchar_t* inicio = linha;
  for (int i = 1; i < k; ++i) {
    // Each pass moves just beyond the next tab. For "200", "75" and "3" separated by tabs, k = 2
    // makes one pass and returns "75"; k = 4 runs out of tabs and returns an empty string.
    inicio = std::wcschr(inicio, L'\t');
    if (inicio == nullptr) return L"";
    ++inicio;
  }
  // The last field has no tab after it and runs to the end of the line.
  const wchar_t* fim = std::wcschr(inicio, L'\t');
  return fim ? std::wstring(inicio, fim) : std::wstring(inicio);
}

void EscolhePerfilLista(ads_callback_packet* p) {
  // The tile reports a position in the list, which matches PerfisLateral() because
  // CarregaListaPerfis fills the tile from it in the same order.
  const wchar_t* linha = PerfisLateral().GetAt(_wtoi(p->value));
  if (linha == nullptr) return;
  ads_hdlg d = p->dialog;
  // All four tiles are blanked first, so a dimension the current type does not take from the
  // catalogue shows nothing from the previous choice.
  for (const wchar_t* chave : {L"base_h", L"base_b", L"base_tf", L"base_tw"})
    ads_set_tile(d, chave, L"");
  DadosPilar& dados = Dados();
  switch (dados.tipo_lateral) {
    case 1:
      DadosPilar::Define(dados.base_h, CampoLinha(linha, 1).c_str());
      DadosPilar::Define(dados.base_b, CampoLinha(linha, 2).c_str());
      DadosPilar::Define(dados.base_tf, CampoLinha(linha, 3).c_str());
      ads_set_tile(d, L"base_h", dados.base_h);
      ads_set_tile(d, L"base_b", dados.base_b);
      ads_set_tile(d, L"base_tf", dados.base_tf);
      break;
    case 2:
      // H is not taken from column 1, since it follows base_pilar for this type; the tile was
      // blanked above and gets its value back.
      ads_set_tile(d, L"base_h", dados.base_h);
      DadosPilar::Define(dados.base_b, CampoLinha(linha, 2).c_str());
      DadosPilar::Define(dados.base_tf, CampoLinha(linha, 3).c_str());
      DadosPilar::Define(dados.base_tw, CampoLinha(linha, 4).c_str());
      ads_set_tile(d, L"base_b", dados.base_b);
      ads_set_tile(d, L"base_tf", dados.base_tf);
      ads_set_tile(d, L"base_tw", dados.base_tw);
      break;
    case 3:
      // This type takes H from column 1 and t from column 3; column 2 is not read.
      DadosPilar::Define(dados.base_h, CampoLinha(linha, 1).c_str());
      DadosPilar::Define(dados.base_tf, CampoLinha(linha, 3).c_str());
      ads_set_tile(d, L"base_h", dados.base_h);
      ads_set_tile(d, L"base_tf", dados.base_tf);
      break;
    default:
      break;
  }
}

// The tests form one chain, so only the first failure is reported, with the bolt data before the
// section. The limits that compare two dimensions come after the tests that each is positive.
void ValidaBase(ads_callback_packet* p) {
  const DadosPilar& d = Dados();
  const wchar_t* erro = nullptr;
  // _wtoi gives 0 for empty text and for text that does not start with a number, so the tests
  // against zero also catch blank tiles.
  auto i = [](const wchar_t* s) { return _wtoi(s); };
  const int h = i(d.base_h), b = i(d.base_b), af = i(d.base_af), D = i(d.base_d);
  // The thickness is read as a real number, so 0.5 counts as positive where _wtoi would give 0.
  // The form !(tf > 0) would refuse NaN as well.
  const double tf = _wtof(d.base_tf);
  if (i(d.dn) <= 0)
    erro = L"Verifique diametro do chumbador.";
  else if (i(d.num_pernas) <= 0)
    erro = L"Verifique numero de pernas do chumbador.";
  else if (i(d.esp_pernas) <= 0)
    erro = L"Verifique afastamento entre chumbadores.";
  else if (h <= 0)
    erro = L"Verifique valor de H.";
  else if (d.tipo_lateral == 1) {
    // D must hold twice the width: with b = 75, D = 150 passes and D = 149 is refused.
    if (b <= 0)
      erro = L"Verifique valor de b.";
    else if (!(tf > 0))
      erro = L"Verifique valor de t.";
    else if (af <= 0)
      erro = L"Verifique valor de Af.";
    else if (D <= 0)
      erro = L"Verifique valor de D.";
    else if (D < 2 * b)
      erro = L"O valor de B deve ser menor ou igual \u00e0 metade do valor de D.";
  } else if (d.tipo_lateral == 2) {
    if (b <= 0)
      erro = L"Verifique valor de b.";
    else if (!(tf > 0))
      erro = L"Verifique valor de tf.";
    else if (i(d.base_tw) <= 0)
      erro = L"Verifique valor de tw.";
    else if (af <= 0)
      erro = L"Verifique valor de Af.";
  } else if (d.tipo_lateral == 3) {
    // Both D and b must reach twice H: with H = 75 they need at least 150, and with tipo_rezuvid 0
    // b must be exactly 150. As H is already known to be positive, this also refuses a blank b.
    if (!(tf > 0))
      erro = L"Verifique valor de t.";
    else if (af <= 0)
      erro = L"Verifique valor de Af.";
    else if (D <= 0)
      erro = L"Verifique valor de D.";
    else if (D < 2 * h || b < 2 * h)
      erro = L"Verifique valores de D H e b.";
    else if (d.tipo_rezuvid == 0 && b != 2 * h)
      erro = L"Verifique valores de D H e b para pilar de alma cheia.";
  } else {
    // For any other type the button neither reports nor closes the dialog.
    return;
  }
  if (erro != nullptr) {
    // The dialog stays open with the message, so the values can be corrected and OK pressed again.
    ads_set_tile(p->dialog, L"error", erro);
    return;
  }
  // From now on DialogoBase keeps the fields when it opens instead of blanking them.
  Dados().base_definida = true;
  ads_done_dialog(p->dialog, 1);
}

// ---- Plate dialog ------------------------------------------------------------------------

const Campo kCamposChapa[] = {
    {L"ch_base_esp", &DadosPilar::ch_base_esp}, {L"ch_base_l1", &DadosPilar::ch_base_l1},
    {L"afasta_1", &DadosPilar::afasta_1},       {L"afasta_2", &DadosPilar::afasta_2},
    {L"esp_chapa_c", &DadosPilar::esp_chapa_c},
};

void AlternaChapaContinua(ads_callback_packet* p) {
  DadosPilar& d = Dados();
  DadosPilar::Define(d.ch_base_continua, p->value);
  if (_wtoi(d.ch_base_continua) == 0) {
    Modo(p->dialog, L"ch_base_l1", true);
  } else {
    // A continuous plate has no ch_base_l1, so its tile is disabled and both tile and field are
    // emptied. ValidaChapaBase asks for the value only when the toggle is 0.
    Modo(p->dialog, L"ch_base_l1", false);
    ads_set_tile(p->dialog, L"ch_base_l1", L"");
    DadosPilar::Define(d.ch_base_l1, L"");
  }
}

void ValidaChapaBase(ads_callback_packet* p) {
  const DadosPilar& d = Dados();
  const wchar_t* erro = nullptr;
  // Only the first character of the toggle is looked at: "0" requires ch_base_l1, "1" skips it,
  // and anything else leaves without a message and without closing.
  if (d.ch_base_continua[0] == L'0') {
    if (_wtoi(d.ch_base_l1) <= 0) erro = L"Verifique valor de Af2.";
  } else if (d.ch_base_continua[0] != L'1') {
    return;
  }
  // An error in ch_base_l1 is kept; the remaining tests run only when there is none yet.
  if (erro == nullptr) {
    if (_wtoi(d.ch_base_esp) <= 0)
      erro = L"Verifique valor de Esp.";
    else if (_wtoi(d.ch_b_altura) <= 0)
      erro = L"Verifique altura da chapa B.";
    else if (!(_wtof(d.ch_b_esp) > 0))
      erro = L"Verifique espessura da chapa B.";
    else if (_wtoi(d.afasta_1) <= 0)
      erro = L"Verifique valor de Af1.";
    else if (_wtoi(d.afasta_2) <= 0)
      erro = L"Verifique valor de Af2.";
    else if (!(_wtof(d.esp_chapa_c) > 0))
      erro = L"Verifique espessura da chapa C.";
  }
  if (erro != nullptr) {
    ads_set_tile(p->dialog, L"error", erro);
    return;
  }
  // Set only once everything has passed; until then DialogoChapaBase puts its starting values back
  // each time it opens.
  Dados().chapa_definida = true;
  ads_done_dialog(p->dialog, 1);
}

// ---- Settings dialog ---------------------------------------------------------------------

const Campo kCamposConfig[] = {
    {L"edit_afi", &DadosPilar::edit_afi},
    {L"edit_recorte", &DadosPilar::edit_recorte},
    {L"borda_edit", &DadosPilar::borda_edit},
    {L"edit_folga", &DadosPilar::edit_folga},
};

// The names behind the positions of "lista_pop". ListaEstilosCota rebuilds them and AcaoEstilo
// turns the chosen position back into a name, so the two must keep the same order.
std::vector<std::wstring>& EstilosListados() {
  static std::vector<std::wstring> estilos;
  return estilos;
}

// The drawing's dimension styles, in table order, without those whose name holds "$".
void ListaEstilosCota(ads_hdlg d) {
  std::vector<std::wstring>& estilos = EstilosListados();
  estilos.clear();
  // The 1 rewinds the table to its first record; the later calls with 0 go on from there.
  for (resbuf* rec = acdbTblNext(L"DIMSTYLE", 1); rec != nullptr;
       rec = acdbTblNext(L"DIMSTYLE", 0)) {
    for (const resbuf* rb = rec; rb != nullptr; rb = rb->rbnext)
      if (rb->restype == 2 && rb->resval.rstring != nullptr) {
        // Group 2 holds the style name. The search ends at the first one, whether or not the name
        // is kept.
        if (std::wcschr(rb->resval.rstring, L'$') == nullptr)
          estilos.emplace_back(rb->resval.rstring);
        break;
      }
    // Each record is a list of its own and must be released; the names kept are copies, so they
    // survive it.
    acutRelRb(rec);
  }
  if (ads_start_list(d, L"lista_pop", LIST_NEW, 0) != RTNORM) return;
  int escolhido = -1;
  for (std::size_t i = 0; i < estilos.size(); ++i) {
    ads_add_list(estilos[i].c_str());
    if (estilos[i] == Dados().lista_pop) escolhido = static_cast<int>(i);
  }
  ads_end_list();
  // When the saved style is not in this drawing nothing is selected, and lista_pop keeps its name.
  if (escolhido >= 0) ads_set_tile(d, L"lista_pop", std::to_wstring(escolhido).c_str());
}

// The central and lateral toggles can be used only while npeq_tog is on, and the style list only
// while dim_cur_tog is off. It reads the column data, so a handler must store its value before
// calling it.
void ModosConfig(ads_hdlg d) {
  const DadosPilar& dados = Dados();
  Modo(d, L"central_tog", _wtoi(dados.npeq_tog) != 0);
  Modo(d, L"laterais_tog", _wtoi(dados.npeq_tog) != 0);
  Modo(d, L"lista_pop", _wtoi(dados.dim_cur_tog) == 0);
}

void AcaoToggleConfig(ads_callback_packet* p) {
  const Campo* c = static_cast<const Campo*>(p->client_data);
  DadosPilar::Define(Dados().*(c->campo), p->value);
  ModosConfig(p->dialog);
  // The mode is worked out again after each of these three toggles, once the new value is in the
  // data.
  CalculaModoRelease2();
}

const Campo kTogglesConfig[] = {
    {L"npeq_tog", &DadosPilar::npeq_tog},
    {L"central_tog", &DadosPilar::central_tog},
    {L"laterais_tog", &DadosPilar::laterais_tog},
};

void AcaoDimCur(ads_callback_packet* p) {
  DadosPilar::Define(Dados().dim_cur_tog, p->value);
  ModosConfig(p->dialog);
}

void AcaoEstilo(ads_callback_packet* p) {
  const std::vector<std::wstring>& estilos = EstilosListados();
  const int i = _wtoi(p->value);
  // The text of the tile may give a position outside the list, and an empty list accepts none.
  if (i < 0 || i >= static_cast<int>(estilos.size())) return;
  wchar_t* destino = Dados().lista_pop;
  std::wcsncpy(destino, estilos[i].c_str(), 255);
  // wcsncpy writes no terminator when the name has 255 characters or more, so the end is set by
  // hand.
  destino[255] = L'\0';
}

// ---- Settings file -----------------------------------------------------------------------

std::wstring ArquivoConfig() { return Raiz() + L"\\BASECOL\\BASECOL.CFG"; }

// One line without its line end; false at the end of the file.
bool LeLinha(FILE* f, wchar_t* linha, int tamanho) {
  // A line longer than the buffer comes in pieces, the next call going on where this one stopped.
  if (fgetws(linha, tamanho, f) == nullptr) return false;
  std::size_t n = std::wcslen(linha);
  while (n > 0 && (linha[n - 1] == L'\n' || linha[n - 1] == L'\r')) linha[--n] = L'\0';
  return true;
}

Texto* CampoConfig(int linha) {
  DadosPilar& d = Dados();
  // The order of this array is the order of the lines in the file. Reading and writing both go
  // through it, so they stay in step; moving an entry changes the meaning of files already saved.
  // The index must be 0 to 7.
  Texto* campos[8] = {&d.npeq_tog, &d.central_tog, &d.laterais_tog, &d.borda_edit,
                      &d.edit_afi, &d.edit_folga,  &d.edit_recorte, &d.dim_cur_tog};
  return campos[linha];
}

}  // namespace

WStrList& PerfisLateral() {
  static WStrList lista;
  return lista;
}

void CarregaListaPerfis(ads_hdlg d, const wchar_t* caminho) {
  WStrList& lista = PerfisLateral();
  // The old catalogue goes first, so a file that cannot be opened leaves an empty list rather than
  // the sections of another type.
  lista.Clear();
  if (FILE* f = _wfopen(caminho, L"r")) {
    wchar_t linha[256];
    while (LeLinha(f, linha, 255)) lista.AppendSorted(linha);
    fclose(f);
  }
  if (ads_start_list(d, L"lista_perfis", LIST_NEW, 0) != RTNORM) return;
  // The tile receives the sorted order, not the file's, and EscolhePerfilLista relies on the
  // positions being the same.
  for (const WStrNode* n = lista.head; n; n = n->next) ads_add_list(n->text);
  ads_end_list();
}

void DialogoBase(ads_callback_packet*) {
  DadosPilar& dados = Dados();
  // Until the dialog has been accepted once, each opening starts from blank fields, even after
  // values were typed and cancelled.
  if (!dados.base_definida)
    for (const Campo& c : kCamposBase) DadosPilar::Define(dados.*(c.campo), L"");
  if (AlmaCheiaConica()) dados.tipo_lateral = 2;
  int dcl = -1;
  ads_hdlg d = nullptr;
  if (!Abre(L"\\PILARES\\BASECOL.DCL", L"base_pilar", dcl, d)) return;
  ads_action_tile(d, L"accept", &ValidaBase);
  ads_action_tile(d, L"cancel", &Cancela);
  LigaCampos(d, kCamposBase, sizeof kCamposBase / sizeof kCamposBase[0]);
  ads_action_tile(d, L"img3", &CicloTipoLateral);
  ads_action_tile(d, L"lista_perfis", &EscolhePerfilLista);
  ads_action_tile(d, L"chapa_base", &DialogoChapaBase);
  // Type 2 is not offered when tipo_rezuvid is not 0, so it becomes 3. This cannot undo the type 2
  // forced above, which requires tipo_rezuvid to be 0.
  if (dados.tipo_lateral == 2 && dados.tipo_rezuvid != 0) dados.tipo_lateral = 3;
  AtualizaTipoLateral(d);
  for (const Campo& c : kCamposBase) ads_set_tile(d, c.chave, dados.*(c.campo));
  if (dados.tipo_lateral == 1 || dados.tipo_lateral == 3) {
    DadosPilar::Define(dados.base_d, dados.base_pilar);
    ads_set_tile(d, L"base_d", dados.base_d);
    Modo(d, L"base_d", false);
  } else if (dados.tipo_lateral == 2) {
    DadosPilar::Define(dados.base_h, dados.base_pilar);
    ads_set_tile(d, L"base_h", dados.base_h);
    Modo(d, L"base_h", false);
  }
  int status = 0;
  // Returns only when a handler calls ads_done_dialog. The status is not needed, as ValidaBase has
  // already recorded acceptance in base_definida.
  ads_start_dialog(d, &status);
  ads_unload_dialog(dcl);
}

void DialogoChapaBase(ads_callback_packet*) {
  DadosPilar& dados = Dados();
  if (!dados.chapa_definida) {
    DadosPilar::Define(dados.ch_base_continua, L"1");
    for (Texto* t : {&dados.ch_base_esp, &dados.ch_base_l1, &dados.ch_b_altura, &dados.ch_b_esp,
                     &dados.esp_chapa_c})
      DadosPilar::Define(*t, L"");
    // Both distances start from the Af of the base dialog, so that dialog's value is the proposal
    // here until the plate is accepted.
    DadosPilar::Define(dados.afasta_1, dados.base_af);
    DadosPilar::Define(dados.afasta_2, dados.base_af);
  }
  int dcl = -1;
  ads_hdlg d = nullptr;
  if (!Abre(L"\\BASECOL\\BASEP.DCL", L"chapa_baseColar", dcl, d)) return;
  ads_action_tile(d, L"accept", &ValidaChapaBase);
  ads_action_tile(d, L"cancel", &Cancela);
  ads_action_tile(d, L"ch_base_continua", &AlternaChapaContinua);
  LigaCampos(d, kCamposChapa, sizeof kCamposChapa / sizeof kCamposChapa[0]);
  ads_action_tile(d, L"ch_b_altura", [](ads_callback_packet* p) {
    DadosPilar::Define(Dados().ch_b_altura, p->value);
    // Plate C takes the height of plate B. Its own tile is disabled below, so the value comes only
    // through B.
    DadosPilar::Define(Dados().ch_c_altura, p->value);
  });
  ads_action_tile(d, L"ch_b_esp", [](ads_callback_packet* p) {
    DadosPilar::Define(Dados().ch_b_esp, p->value);
    // The thickness of C follows B each time B is edited. C also has an edit tile of its own, so a
    // different value must be entered after B's.
    DadosPilar::Define(Dados().esp_chapa_c, p->value);
    ads_set_tile(p->dialog, L"esp_chapa_c", Dados().esp_chapa_c);
  });
  ads_action_tile(d, L"config_btn", &DialogoConfig);
  ads_set_tile(d, L"ch_base_continua", dados.ch_base_continua);
  for (const Campo& c : kCamposChapa) ads_set_tile(d, c.chave, dados.*(c.campo));
  ads_set_tile(d, L"ch_b_altura", dados.ch_b_altura);
  ads_set_tile(d, L"ch_b_esp", dados.ch_b_esp);
  ads_set_tile(d, L"ch_c_altura", dados.ch_c_altura);
  Modo(d, L"ch_c_altura", false);
  const std::wstring pilares = Raiz() + L"\\PILARES\\PILARES(",
                     basep = Raiz() + L"\\BASECOL\\BASEP(";
  // Types 1 and 3 have pictures of their own in the PILARES library; other types use the general
  // one of the BASEP library.
  const std::wstring img1 = dados.tipo_lateral == 1   ? pilares + L"CHBASEU)"
                            : dados.tipo_lateral == 3 ? pilares + L"CHBASEL)"
                                                      : basep + L"CHBASE)";
  Figura(d, L"img1", img1, DBGLCOLOR);
  Figura(d, L"img2", basep + L"CHBASE1)", DBGLCOLOR);
  int status = 0;
  ads_start_dialog(d, &status);
  ads_unload_dialog(dcl);
}

void DialogoConfig(ads_callback_packet*) {
  int dcl = -1;
  ads_hdlg d = nullptr;
  if (!Abre(L"\\BASECOL\\CONFIG.DCL", L"CONFIG", dcl, d)) return;
  ads_action_tile(d, L"accept", [](ads_callback_packet* p) { ads_done_dialog(p->dialog, 1); });
  ads_action_tile(d, L"cancel", &Cancela);
  for (const Campo& c : kTogglesConfig) {
    ads_action_tile(d, c.chave, &AcaoToggleConfig);
    ads_client_data_tile(d, c.chave, const_cast<Campo*>(&c));
  }
  LigaCampos(d, kCamposConfig, sizeof kCamposConfig / sizeof kCamposConfig[0]);
  ads_action_tile(d, L"dim_cur_tog", &AcaoDimCur);
  ads_action_tile(d, L"lista_pop", &AcaoEstilo);
  const DadosPilar& dados = Dados();
  for (const Campo& c : kTogglesConfig) ads_set_tile(d, c.chave, dados.*(c.campo));
  for (const Campo& c : kCamposConfig) ads_set_tile(d, c.chave, dados.*(c.campo));
  ads_set_tile(d, L"dim_cur_tog", dados.dim_cur_tog);
  // The modes are set after the tiles, from the same stored toggles, so the dialog opens with the
  // right tiles enabled.
  ModosConfig(d);
  ListaEstilosCota(d);
  CalculaModoRelease2();
  int status = 0;
  ads_start_dialog(d, &status);
  ads_unload_dialog(dcl);
  // The file is written only after OK. A cancelled dialog leaves it as it was.
  if (status == 1) GravaConfigBase();
}

bool LeConfigBase() {
  FILE* f = _wfopen(ArquivoConfig().c_str(), L"r");
  if (f == nullptr) return false;
  DadosPilar& d = Dados();
  wchar_t linha[256];
  bool completo = true;
  // Stops at the first missing line. Fields already read keep their new values, and the function
  // then returns false.
  for (int i = 0; i < 8 && completo; ++i) {
    completo = LeLinha(f, linha, 255);
    if (completo) {
      wchar_t numero[16];
      // The text is rewritten as a whole number: "15 mm" becomes "15" and an empty line "0".
      // Sixteen characters hold any int with its sign.
      swprintf(numero, 16, L"%d", _wtoi(linha));
      DadosPilar::Define(*CampoConfig(i), numero);
    }
  }
  // The ninth line, the style name, exists only when dim_cur_tog is 0. GravaConfigBase writes it
  // under the same condition, so a file of eight lines is complete when the toggle is on.
  if (completo && _wtoi(d.dim_cur_tog) == 0) {
    completo = LeLinha(f, linha, 255);
    if (completo) {
      std::wcsncpy(d.lista_pop, linha, 255);
      d.lista_pop[255] = L'\0';
    }
  }
  fclose(f);
  return completo;
}

void GravaConfigBase() {
  FILE* f = _wfopen(ArquivoConfig().c_str(), L"w");
  // When the file cannot be opened nothing is saved and no message is given; the values in memory
  // remain in use.
  if (f == nullptr) return;
  for (int i = 0; i < 8; ++i) fwprintf(f, L"%ls\n", *CampoConfig(i));
  if (_wtoi(Dados().dim_cur_tog) == 0) fwprintf(f, L"%ls\n", Dados().lista_pop);
  fclose(f);
}
