/*
 * Runs one profile command from its start to the drawn member, driven by a DescricaoPerfil that
 * gives tiles, texts and hooks and an EstadoPerfil that carries the values. ExecutaComandoPerfil
 * resolves the root, allocates the state's buffers and catalogue, resets the values, opens
 * DialogoPerfil, then saves and frees. DialogoPerfil wires the tiles to the callbacks, which reach
 * the command through g_d and g_e, and loops while the user goes to the view dialog and back. OK
 * leads to GeraPerfil, which picks a generator: by drag, between two points, or at one insertion
 * point with optional battens, dimensions and parts list. The catalogue lives in either ListaBox
 * or Lista, so code touching it tests ListaBox first.
 */
#include "VaDurudi18/engine/KvPerfilEngine.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/utils/KvPicking.h"
#include "KV_MorIX/KvString.h"
#include "VaDurudi18/battening/KvTravejamento.h"
#include "VaDurudi18/dialogs/KvDialogosPerfil.h"
#include "VaDurudi18/input/KvEntradaPerfil.h"
#include "VaDurudi18/lista/KvListaBox.h"
#include "VaDurudi18/lista/KvListaPerfil.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "shared/KvRotinasComuns.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// The command whose dialog is open: the tile actions work on it.
const DescricaoPerfil* g_d = nullptr;
// Set together with g_d by DialogoPerfil, which restores the earlier pair on its way out, so a
// dialog opened inside another gives the outer one its state back.
EstadoPerfil* g_e = nullptr;

// Rows of ins_list start at index 2 here, hence the + 2 where SlideSecao is set: row 3 becomes 5,
// the slide ip3. Index 0 is the picture shown while the preview is off.
const wchar_t* const kSlidesSecao[7] = {L"secao", L"flecha", L"ip0", L"ip1",
                                        L"ip2",   L"ip3",    L"ip4"};

// The caller owns the buffer and releases it with delete[]; n must be at least 1 for the
// terminator.
wchar_t* novoTexto(int n) {
  auto* t = new wchar_t[n];
  t[0] = L'\0';
  return t;
}

// The destination must hold kvTamanhoTexto characters. wcsncpy writes no terminator when the
// source fills the count, so the last place is closed by hand; a null source gives an empty text.
void copiaTexto(wchar_t* destino, const wchar_t* origem) {
  std::wcsncpy(destino, origem != nullptr ? origem : L"", kvTamanhoTexto - 1);
  destino[kvTamanhoTexto - 1] = L'\0';
}

// SlideSecao keeps its value while the preview is off; the test here falls back to slide 0 then,
// and also for an index outside 0 to 6.
void mostraSlideSecao(ads_hdlg dlg) {
  const int i =
      g_e->Visualizar && g_e->SlideSecao >= 0 && g_e->SlideSecao < 7 ? g_e->SlideSecao : 0;
  MostraSlidePerfil(kSlidesSecao[i], dlg, L"showall", g_d->biblioteca, BGLCOLOR);
}

// A non-null ListaBox means the command keeps its catalogue as a list of texts; otherwise Lista
// holds it. ExecutaComandoPerfil allocates one of the two.
void preencheLista(ads_hdlg dlg) {
  if (g_e->ListaBox != nullptr)
    PreencheListaDclStringList(dlg, L"lista", *g_e->ListaBox);
  else
    g_e->Lista->FillDclList(dlg, L"lista");
}

int contaLista(const EstadoPerfil& e) {
  return e.ListaBox != nullptr ? static_cast<int>(e.ListaBox->length()) : e.Lista->count();
}

// A row of the box's catalogue split at each TAB, empty fields kept; a missing one leaves its
// tile empty.
void mostraLinhaBox(ads_hdlg dlg) {
  KvStringList campos;
  g_e->ListaBox->at(static_cast<unsigned long>(g_e->ItemLista)).Separate(campos, L"\t");
  for (int i = 0; i < g_d->numDims; ++i)
    ads_set_tile(dlg, g_d->tiles[i], campos.at(static_cast<unsigned long>(i)));
}

void selecionaItem(ads_hdlg dlg) {
  ads_set_tile(dlg, L"lista", std::to_wstring(g_e->ItemLista).c_str());
}

// Besides setting the buttons this refreshes g_e->Dims, because DadosValidos reads the tiles into
// it; callbacks call it first for that reason too. A read-only command without battens returns
// before the tiles are read.
void AtualizaBotoesLista(ads_hdlg dlg) {
  if (g_d->somenteLeitura && g_d->travejado == nullptr) return;
  const bool validos = DadosValidos(*g_d, *g_e, dlg);
  const int modo = validos ? MODE_ENABLE : MODE_DISABLE;
  if (!g_d->somenteLeitura) {
    ads_mode_tile(dlg, L"addtolist", modo);
    ads_mode_tile(dlg, L"substolist", modo);
  }
  // The hook gets the verdict already worked out and runs after the common buttons, so it can
  // override them.
  if (g_d->ganchos != nullptr && g_d->ganchos->atualizaBotoes != nullptr)
    g_d->ganchos->atualizaBotoes(*g_e, dlg, validos);
  if (g_d->travejarInerte) {
    // For commands flagged travejarInerte the button follows the data alone: valid sizes, a
    // positive length and a side view.
    const bool vista = validos && g_e->Comprimento > 0.0 && !g_e->Secao;
    ads_mode_tile(dlg, L"travejar", vista ? MODE_ENABLE : MODE_DISABLE);
  }
  if (g_d->travejado == nullptr) return;
  // A travejarHabilitado hook decides alone, even on invalid data. Without it the data must be
  // valid, and then podeTravejar decides or, failing that, the common rule: a section passes with
  // no length, while a side view needs a length above 0 and the two-point flag off.
  const bool travejar =
      g_d->travejado->travejarHabilitado != nullptr
          ? g_d->travejado->travejarHabilitado(*g_e, validos)
          : validos && (g_d->travejado->podeTravejar != nullptr
                            ? g_d->travejado->podeTravejar(*g_e)
                            : g_e->Secao || (g_e->Comprimento > 0.0 && !*GetPickNGoFlag()));
  ads_mode_tile(dlg, L"travejar", travejar ? MODE_ENABLE : MODE_DISABLE);
}

// Whether the battens as they stand can be built (the OK rule of the built-up commands). A
// side view needs at least the two end plates from the current length.
bool travejamentoAceito(const EstadoPerfil& e) {
  // With the flag on the battens are not checked, whatever the view; GeraPerfil then normally
  // takes the member's ends from picked points, not from Comprimento.
  if (*GetPickNGoFlag()) return true;
  if (g_d->travejado->aceito != nullptr) return g_d->travejado->aceito(e);
  return TravejamentoAceitoComVao(e, e.A());
}

}  // namespace

// A section compares the gap with the plate height alone. A side view with a gap needs the height
// above it, three plate widths below the spacing and two plates or more: gap 100, height 200,
// width 50, spacing 500 and length 2000 pass, since 150 < 500 and 2000 / 500 + 1 = 5; height 80
// fails. With gap 0, height 0 means no battens and passes without the plate test. A negative gap
// is refused.
bool TravejamentoAceitoComVao(const EstadoPerfil& e, double vao) {
  const double a = vao, altura = e.AlturaTrav, c = e.LarguraTrav, l1 = e.Espacamento;
  if (a < 0.0) return false;
  if (e.Secao) return a == 0.0 || a < altura;
  const bool chapas = c > 0.0 && 3.0 * c < l1 && NumeroDeChapas(e.Comprimento, l1) >= 2;
  if (a > 0.0) return a < altura && chapas;
  return altura == 0.0 || (altura > 0.0 && chapas);
}

namespace {

// Opens the batten dialog over the profile dialog. The tiles are read first, so the limits and the
// starting height come from what is typed now rather than from the last refresh.
void acaoTravejar(ads_callback_packet* p) {
  for (int i = 0; i < g_d->numDims; ++i)
    ads_get_tile(p->dialog, g_d->tiles[i], g_e->Textos[i], kvTamanhoTexto);
  LeDadosPerfil(*g_d, *g_e, p->dialog);
  const bool fixa = g_d->travejado->alturaFixa;
  DadosTravejamento dados;
  // The starting height is A for a fixed-height command, else what alturaInicial gives, else the
  // height from the last time.
  dados.Altura = fixa                                       ? g_e->A()
                 : g_d->travejado->alturaInicial != nullptr ? g_d->travejado->alturaInicial(*g_e)
                                                            : g_e->AlturaTrav;
  dados.Largura = g_e->LarguraTrav;
  // The spacing is brought to a whole number of parts even when the dialog is cancelled.
  dados.CalculaNumPartes(g_e->Comprimento, &g_e->Espacamento);
  // The limites hook fills these; they start at 0, 0 and editable in case it leaves one alone.
  double minimo = 0.0, maximo = 0.0;
  int editavel = 1;
  g_d->travejado->limites(*g_e, minimo, maximo, editavel);
  const LimitesTravejamento limites(g_e->Secao, *GetPickNGoFlag(), g_e->Comprimento, minimo, maximo,
                                    editavel);
  if (!dados.Dialogo(limites)) return;
  // A height the command fixes is not the dialog's to give.
  if (editavel) g_e->AlturaTrav = dados.Altura;
  g_e->LarguraTrav = dados.Largura;
  // Works the spacing out again from what the dialog left in dados. EspacamentoConfirmado is
  // written here and not on cancel, so it keeps the last spacing the user accepted while
  // Espacamento may already have been rounded.
  dados.CalculaEspacamento(g_e->Comprimento, &g_e->Espacamento);
  g_e->EspacamentoConfirmado = g_e->Espacamento;
  // A fixed height follows A whatever the dialog returned, so this must come after the assignment
  // under editavel.
  if (fixa) g_e->AlturaTrav = g_e->A();
}

void acaoDimensao(ads_callback_packet* p) { AtualizaBotoesLista(p->dialog); }

// A mill catalogue's row: its fields, empty ones skipped, into the tiles it has, then its mass
// per metre (0 when the row has none).
void mostraLinhaSomenteLeitura(ads_hdlg dlg) {
  // With linhaCompleta a missing row, or one without a field for each dimension plus the mass,
  // changes nothing. For three dimensions, 100 TAB 50 TAB 5 TAB 8.5 fills three tiles and gives
  // 8.5 as the mass, the field at index 3.
  KvStringList campos;
  const wchar_t* linha = g_e->Lista->itemAt(g_e->ItemLista);
  if (g_d->linhaCompleta && linha == nullptr) return;
  KvString(linha).SeparateNoRepeat(campos, L"\t");
  const unsigned long n = campos.length();
  // dimsDaLinha is for rows that carry a different number of dimensions from the dialog's tiles; 0
  // means the same number.
  const int dims = g_d->dimsDaLinha > 0 ? g_d->dimsDaLinha : g_d->numDims;
  if (g_d->linhaCompleta && n < static_cast<unsigned long>(dims) + 1) return;
  for (int i = 0; i < dims && static_cast<unsigned long>(i) < n; ++i)
    ads_set_tile(dlg, g_d->tiles[i], campos[i]);
  const unsigned long massa = static_cast<unsigned long>(dims);
  // Must come after the tiles are set, since GuardaLinhaEscolhida reads the dimensions back from
  // them.
  GuardaLinhaEscolhida(*g_d, *g_e, dlg, massa < n ? static_cast<double>(campos[massa]) : 0.0);
}

// A whole catalogue entry into the tiles.
void mostraEntradaInteira(ads_hdlg dlg) {
  const wchar_t* texto = g_e->Lista->itemAt(g_e->ItemLista);
  if (texto == nullptr) return;
  KvStringList campos;
  // Reading by tokens drops empty fields, so later ones move left: 100 TAB TAB 5 gives 100 and 5.
  // The other reading keeps the places and gives 100, an empty text and 5.
  if (g_d->leitura == DescricaoPerfil::kLeituraTokens)
    KvString(texto).SeparateNoRepeat(campos, L"\t");
  else
    KvString(texto).Separate(campos, L"\t");
  for (int i = 0; i < g_d->numDims; ++i) {
    const unsigned long n = static_cast<unsigned long>(i);
    // An entry written without its gap stands for no gap.
    const bool gap = std::wcscmp(g_d->tiles[i], L"a") == 0;
    ads_set_tile(dlg, g_d->tiles[i],
                 n < campos.length() ? campos.at(n) : KvString(gap ? L"0" : L""));
  }
  // Runs once the tiles hold the new row, because the validity test reads them.
  AtualizaBotoesLista(dlg);
  ads_mode_tile(dlg, L"deltolist", MODE_ENABLE);
}

// The entry the tiles make; false, with the reason shown, when the catalogue cannot hold it.
bool entradaDosTiles(ads_hdlg dlg, std::wstring& entrada) {
  // The description's own builder comes first, then the hook, then the common h, b, t and a layout
  // of MontaEntradaLista.
  if (g_d->montaEntrada != nullptr) {
    entrada = g_d->montaEntrada(dlg);
  } else {
    wchar_t texto[4 * kvTamanhoTexto];
    if (g_d->ganchos != nullptr && g_d->ganchos->montaEntrada != nullptr)
      g_d->ganchos->montaEntrada(*g_e, dlg, texto, 4 * kvTamanhoTexto);
    else
      MontaEntradaLista(dlg, texto, 4 * kvTamanhoTexto);
    entrada = texto;
  }
  // The line limit is not applied to commands that read their entries with kLeituraCurta. For the
  // others an entry of exactly kMaxLine characters still passes.
  if (g_d->leitura == DescricaoPerfil::kLeituraCurta ||
      entrada.size() <= static_cast<std::size_t>(KvStrList::kMaxLine))
    return true;
  ads_set_tile(dlg, L"error", L"Entrada longa demais para o catálogo.");
  return false;
}

// Tries the ways of showing a row from the most special to the most general: read-only catalogue,
// the command's hook, whole entry, ListaBox, then the short reading at the end. A new kind must
// keep that order, as each branch returns.
void acaoLista(ads_callback_packet* p) {
  // Stored before any branch, since the replace and remove buttons act on this index later.
  g_e->ItemLista = _wtoi(p->value);
  if (g_d->somenteLeitura) {
    mostraLinhaSomenteLeitura(p->dialog);
    // The battening follows the row's numbers.
    if (g_d->travejado != nullptr) AtualizaBotoesLista(p->dialog);
    return;
  }
  // A hook that returns true has handled the row itself, buttons included; false falls through to
  // the common ways.
  if (g_d->ganchos != nullptr && g_d->ganchos->linhaLista != nullptr &&
      g_d->ganchos->linhaLista(*g_e, p->dialog))
    return;
  if (g_e->ListaBox == nullptr && g_d->leitura != DescricaoPerfil::kLeituraCurta) {
    mostraEntradaInteira(p->dialog);
    return;
  }
  if (g_e->ListaBox != nullptr) {
    mostraLinhaBox(p->dialog);
    AtualizaBotoesLista(p->dialog);
    ads_mode_tile(p->dialog, L"deltolist", MODE_ENABLE);
    return;
  }
  // A built-up command's entry has four fields and room for 81 characters.
  wchar_t entrada[kvTamanhoTexto + 2] = L"";
  g_e->Lista->getAt(entrada, g_d->travejado != nullptr ? kvTamanhoTexto + 2 : kvTamanhoTexto,
                    g_e->ItemLista);
  // Fields split at each TAB; a missing one leaves its tile empty.
  wchar_t* campo = entrada;
  // Cuts the buffer in place. With three tiles, 100 TAB 50 gives 100, then 50; no TAB follows, so
  // campo becomes null and the third tile is emptied.
  for (int i = 0; i < g_d->numDims; ++i) {
    wchar_t* fim = campo != nullptr ? std::wcschr(campo, L'\t') : nullptr;
    if (fim != nullptr) *fim = L'\0';
    ads_set_tile(p->dialog, g_d->tiles[i], campo != nullptr ? campo : L"");
    campo = fim != nullptr ? fim + 1 : nullptr;
  }
  AtualizaBotoesLista(p->dialog);
  ads_mode_tile(p->dialog, L"deltolist", MODE_ENABLE);
}

// An entry already in the catalogue is not added twice, but the list is filled again and the
// current item selected in both cases. One too long stops before the catalogue is touched.
void acaoAdiciona(ads_callback_packet* p) {
  AtualizaBotoesLista(p->dialog);
  std::wstring texto;
  if (!entradaDosTiles(p->dialog, texto)) return;
  const wchar_t* entrada = texto.c_str();
  if (g_e->ListaBox != nullptr) {
    if (!g_e->ListaBox->contains(KvString(entrada))) g_e->ListaBox->append(KvString(entrada));
  } else if (!g_e->Lista->contains(entrada)) {
    g_e->Lista->append(entrada);
  }
  preencheLista(p->dialog);
  selecionaItem(p->dialog);
}

// A text already in the catalogue, at whatever row, replaces nothing, which keeps entries from
// being doubled.
void acaoSubstitui(ads_callback_packet* p) {
  AtualizaBotoesLista(p->dialog);
  std::wstring texto;
  if (!entradaDosTiles(p->dialog, texto)) return;
  const wchar_t* entrada = texto.c_str();
  if (g_e->ListaBox != nullptr) {
    KvStringList& l = *g_e->ListaBox;
    // The cast turns a negative index into a huge one; the sign test and the length test below
    // both keep it from reaching l[item].
    const unsigned long item = static_cast<unsigned long>(g_e->ItemLista);
    if (!l.contains(KvString(entrada)) && g_e->ItemLista >= 0 && item < l.length())
      l[item] = entrada;
  } else if (!g_e->Lista->contains(entrada)) {
    g_e->Lista->setAt(entrada, g_e->ItemLista);
  }
  preencheLista(p->dialog);
  selecionaItem(p->dialog);
}

// Afterwards the same index names the entry that followed. Of 5 entries, removing item 2 leaves 4
// and selects 2 again; removing item 4 leaves no item 4, so the index goes to 0 and the button
// stays off until a row is picked.
void acaoRemove(ads_callback_packet* p) {
  AtualizaBotoesLista(p->dialog);
  if (g_e->ListaBox != nullptr) {
    if (g_e->ItemLista >= 0) g_e->ListaBox->removeAt(static_cast<unsigned long>(g_e->ItemLista));
  } else {
    g_e->Lista->removeAt(g_e->ItemLista);
  }
  preencheLista(p->dialog);
  if (g_e->ItemLista < contaLista(*g_e)) {
    selecionaItem(p->dialog);
  } else {
    g_e->ItemLista = 0;
    ads_mode_tile(p->dialog, L"deltolist", MODE_DISABLE);
  }
}

// The view button belongs to side views; the preview and the insertion point list belong to the
// section, so the two groups are enabled in turn.
void modosSecao(ads_hdlg dlg) {
  ads_mode_tile(dlg, L"OutraVista", g_e->Secao ? MODE_DISABLE : MODE_ENABLE);
  ads_mode_tile(dlg, L"visualizar", g_e->Secao ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(dlg, L"ins_list", g_e->Secao ? MODE_ENABLE : MODE_DISABLE);
}

void acaoVista0(ads_callback_packet* p) {
  g_e->Secao = _wtoi(p->value) != 0;
  modosSecao(p->dialog);
  // Generation by two points or by drag draws no dimensions, so the toggle is locked for a side
  // view while that flag is on.
  ads_mode_tile(p->dialog, L"dimensionar",
                !g_e->Secao && *GetPickNGoFlag() ? MODE_DISABLE : MODE_ENABLE);
  AtualizaBotoesLista(p->dialog);
}

void acaoOutraVista(ads_callback_packet* p) {
  // Closing the dialog loses its tiles. The texts are kept as typed, and DialogoPerfil puts them
  // back when it opens the dialog again after the view dialog.
  for (int i = 0; i < g_d->numDims; ++i)
    ads_get_tile(p->dialog, g_d->tiles[i], g_e->Textos[i], kvTamanhoTexto);
  ads_done_dialog(p->dialog, kvDlgOutraVista);
}

void acaoVisualizar(ads_callback_packet* p) {
  g_e->Visualizar = _wtoi(p->value) != 0;
  if (g_e->Visualizar) {
    // The row is read from the list when the preview goes on, so the slide matches it even if it
    // was never clicked; an empty tile counts as row 0.
    wchar_t indice[16] = L"";
    ads_get_tile(p->dialog, L"ins_list", indice, 16);
    g_e->SlideSecao = _wtoi(indice) + 2;
  }
  mostraSlideSecao(p->dialog);
  AtualizaBotoesLista(p->dialog);
}

// One row gives two values: PontoSecao keeps the row itself, which reselects it on reopening, and
// SlideSecao the shifted slide index.
void acaoInsList(ads_callback_packet* p) {
  const int indice = _wtoi(p->value);
  g_e->SlideSecao = indice + 2;
  g_e->PontoSecao = indice;
  if (g_e->Visualizar) mostraSlideSecao(p->dialog);
  AtualizaBotoesLista(p->dialog);
}

void acaoDimensionar(ads_callback_packet* p) {
  *GetDimensionarFlag() = _wtoi(p->value) != 0;
  AtualizaBotoesLista(p->dialog);
}

// Three checks in turn, length, battens and dimensions; the first to fail writes its reason and
// leaves the dialog open. DLGOK is what makes DialogoPerfil draw.
void acaoAccept(ads_callback_packet* p) {
  // For a command with battens this brings Dims up to date before the batten rule is tested below.
  AtualizaBotoesLista(p->dialog);
  // A section needs no length here: the one-point generators give it 1000 themselves.
  if (!g_e->Secao && g_e->Comprimento <= 0.0 && !*GetPickNGoFlag()) {
    ads_set_tile(p->dialog, L"error", L"Comprimento inválido para vista.");
    return;
  }
  if (g_d->travejado != nullptr &&
      !(g_d->travejado->aceito != nullptr ? g_d->travejado->aceito(*g_e)
                                          : travejamentoAceito(*g_e))) {
    ads_set_tile(p->dialog, L"error", L"Erro no Travejamento.");
    return;
  }
  if (DadosValidos(*g_d, *g_e, p->dialog)) {
    LeDadosPerfil(*g_d, *g_e, p->dialog);
    ads_done_dialog(p->dialog, DLGOK);
  } else {
    ads_set_tile(p->dialog, L"error", L"Dados inválidos para gerar perfil.");
  }
}

// Called between building a member and adding it or dragging it. When KvLayerToUsr gives no name
// the member keeps the layer it has.
void camadaETipo(const EstadoPerfil& e, KvObject* membro) {
  wchar_t camada[] = L"PERFIL";
  const wchar_t* usuario = KvLayerToUsr(camada);
  if (usuario != nullptr) membro->setLayer(usuario, true, false);
  membro->settipoBarra(static_cast<KvObject::TipoBarra>(e.TipoBarra));
}

// A member the drawing did not take is ours to delete.
bool acrescenta(KvObject* membro, AcDbObjectId& id) {
  // On success the member stays open and the caller must close it. After false the pointer is gone
  // and must not be touched.
  if (append(membro, id)) return true;
  delete membro;
  id = AcDbObjectId::kNull;
  acutPrintf(L"\nNão foi possível acrescentar o perfil ao desenho.");
  return false;
}

// Draws one member after another until the start point is refused or a drag ends in something
// other than kNormal; both endings return RTNORM.
int geraArrastando(const DescricaoPerfil& d, EstadoPerfil& e) {
  for (;;) {
    AcGePoint3d inicio;
    wchar_t pede[] = L"\nIndique o ponto inicial do perfil: ";
    if (!getWCSpoint(inicio, pede)) break;
    // The end is a placeholder the drag replaces.
    AcGePoint3d origem(0.0, 0.0, 0.0);
    KvObject* membro =
        d.membroEntrePontos(e, inicio, origem, static_cast<KvObject::KvVistas>(e.Vista));
    camadaETipo(e, membro);
    KvObjectJig jig(membro);
    if (jig.ArrastaPerfil() != AcEdJig::kNormal) break;
  }
  return RTNORM;
}

// Loops with no count: refusing the points returns RTCAN, a member the drawing does not take
// returns RTNORM. Each member is closed before the next pair of points is asked for.
int geraEntrePontos(const DescricaoPerfil& d, EstadoPerfil& e) {
  for (;;) {
    AcGePoint3d inicio, fim;
    if (PedePontosPerfil(inicio, fim) != RTNORM) return RTCAN;
    KvObject* membro =
        d.membroEntrePontos(e, inicio, fim, static_cast<KvObject::KvVistas>(e.Vista));
    camadaETipo(e, membro);
    AcDbObjectId id;
    if (!acrescenta(membro, id)) return RTNORM;
    membro->close();
  }
}

// Order matters here: the member is added first, plates and dimensions are made while it is open
// and linked to it, then it is closed, and the list and rotation work from the ids.
int geraTravejado(const DescricaoPerfil& d, EstadoPerfil& e) {
  AcDbObjectId cotas[kvMaxCotas];
  AcGePoint3d ponto;
  wchar_t pede[] = L"\nIndique o ponto de insercao: ";
  if (!getWCSpoint(ponto, pede)) return RTCAN;
  e.VistaEfetiva = e.Secao ? KvObject::Secao : d.vistaInsercao(e);
  // The adjustment below moves ponto to the member's origin; the point the user picked is kept for
  // RotacionaObjetos at the end.
  const AcGePoint3d escolhido = ponto;
  if (e.Secao)
    d.ajustaPontoSecao(e, ponto);
  else
    d.ajustaPontoVista(e, ponto);
  // Overwrites the state's length, so a section is built 1000 long whatever was typed. It follows
  // the point adjustment, which still sees the old length.
  if (e.Secao) e.Comprimento = 1000.0;
  // Without the hook, plates are made for a height above 0 or when the command is marked
  // sempreChapas.
  const bool temChapas = d.travejado->temChapas != nullptr
                             ? d.travejado->temChapas(e)
                             : e.AlturaTrav > 0.0 || d.travejado->sempreChapas;
  KvObject* membro =
      d.membro(e, ponto, static_cast<KvObject::KvVistas>(e.VistaEfetiva), e.Comprimento, 0.0);
  camadaETipo(e, membro);
  AcDbObjectId id;
  if (!acrescenta(membro, id)) return RTNORM;
  // The array holds the plates made, however many the length gives.
  AcDbObjectIdArray chapas;
  if (temChapas) d.travejado->chapas(e, ponto, membro, chapas);
  int numCotas = 0;
  bool cotasFeitas = true;
  if (*GetDimensionarFlag()) {
    AcGePoint3d faces[4];
    membro->GetLimitPointsOfFaces(faces[0], faces[1], faces[2], faces[3]);
    numCotas = d.cotaPerfil(e, faces, cotas);
    // A null id marks a dimension that was not made. It counts as a failure unless the description
    // says empty ones are expected through cotasVazias.
    for (int i = 0; i < numCotas; ++i) {
      if (!cotas[i].isNull())
        membro->LinkDim(cotas[i]);
      else if (!d.cotasVazias)
        cotasFeitas = false;
    }
  }
  for (int i = 0; i < chapas.length(); ++i) membro->LinkPos(chapas[i]);
  membro->close();
  // Ends before the list and the rotation; the member, its plates and the dimensions that were
  // made stay in the drawing.
  if (!cotasFeitas) {
    acutPrintf(L"\nNão foi possível acrescentar as cotas do perfil ao desenho.");
    return RTNORM;
  }
  AcDbObjectId marca, marcaChapas, marcaSegunda;
  // A command with a list routine of its own fills all three mark ids itself; the common way below
  // leaves marcaSegunda null.
  if (!e.Secao && e.GerarLista && d.travejado->lista != nullptr) {
    d.travejado->lista(e, ponto, id, chapas, marca, marcaChapas, marcaSegunda);
  } else if (!e.Secao && e.GerarLista) {
    const int indice = d.travejado->chapaDaLista;
    // The plate count for the list comes from chapasNaLista, which is given the number really
    // made, else from numeroDeChapas, else from length and spacing.
    const int numChapas =
        d.travejado->chapasNaLista != nullptr    ? d.travejado->chapasNaLista(e, chapas.length())
        : d.travejado->numeroDeChapas != nullptr ? d.travejado->numeroDeChapas(e)
                                                 : NumeroDeChapas(e.Comprimento, e.Espacamento);
    // chapaDaLista picks the plate that stands for the rest in the list. With fewer plates than
    // that, the profile is listed alone.
    if (indice < chapas.length())
      AdicionaListaPerfilTravejado(ponto, e.NumPecas, id, marca, chapas[indice], marcaChapas,
                                   numChapas);
    else
      AdicionaListaPerfil(ponto, e.NumPecas, id, marca);
  }
  // Ids of things not made are passed as null, with a count of 0 for plates or dimensions.
  RotacionaObjetos(escolhido, id, cotas, numCotas, marca, chapas.asArrayPtr(), chapas.length(),
                   marcaChapas, marcaSegunda);
  return RTNORM;
}

// The one-point path for a plain profile; a built-up one is handed to geraTravejado at once. The
// same order holds: add, dimension and link while open, close, then list and rotate by id.
int geraUm(const DescricaoPerfil& d, EstadoPerfil& e) {
  if (d.travejado != nullptr) return geraTravejado(d, e);
  AcDbObjectId cotas[kvMaxCotas];
  AcGePoint3d ponto;
  wchar_t pede[] = L"\nIndique o ponto de insercao: ";
  if (!getWCSpoint(ponto, pede)) return RTCAN;
  e.VistaEfetiva = e.Secao ? KvObject::Secao : d.vistaInsercao(e);
  const AcGePoint3d escolhido = ponto;
  if (e.Secao)
    d.ajustaPontoSecao(e, ponto);
  else
    d.ajustaPontoVista(e, ponto);
  // Without a hook the bottom view is turned by half a turn (pi) and the other views by none.
  const double anguloSecao = d.anguloSecao != nullptr               ? d.anguloSecao(e)
                             : e.VistaEfetiva == KvObject::Inferior ? M_PI
                                                                    : 0.0;
  if (e.Secao) e.Comprimento = 1000.0;
  KvObject* membro = d.membro(e, ponto, static_cast<KvObject::KvVistas>(e.VistaEfetiva),
                              e.Comprimento, anguloSecao);
  camadaETipo(e, membro);
  AcDbObjectId id;
  if (!acrescenta(membro, id)) return RTNORM;
  int numCotas = 0;
  bool cotasFeitas = true;
  if (*GetDimensionarFlag()) {
    AcGePoint3d faces[4];
    // The hook is for members whose dimension points are not the limits of their faces.
    if (d.ganchos != nullptr && d.ganchos->pontosCota != nullptr)
      d.ganchos->pontosCota(e, membro, ponto, faces);
    else
      membro->GetLimitPointsOfFaces(faces[0], faces[1], faces[2], faces[3]);
    numCotas = d.cotaPerfil(e, faces, cotas);
    for (int i = 0; i < numCotas; ++i) {
      if (cotas[i].isNull())
        cotasFeitas = false;
      else
        membro->LinkDim(cotas[i]);
    }
  }
  membro->close();
  if (!cotasFeitas) {
    acutPrintf(L"\nNão foi possível acrescentar as cotas do perfil ao desenho.");
    return RTNORM;
  }
  AcDbObjectId marca;
  if (!e.Secao && e.GerarLista) AdicionaListaPerfil(ponto, e.NumPecas, id, marca);
  RotacionaObjetos(escolhido, id, cotas, numCotas, marca, nullptr, 0, AcDbObjectId::kNull,
                   AcDbObjectId::kNull);
  return RTNORM;
}

}  // namespace

// _wtof gives 0 for text that is no number and stops at the first character it cannot use, so an
// empty tile becomes 0, which the common test in DadosValidos refuses.
void LeDadosPerfil(const DescricaoPerfil& d, EstadoPerfil& e, ads_hdlg dialogo) {
  for (int i = 0; i < d.numDims; ++i) {
    wchar_t texto[kvTamanhoTexto] = L"";
    ads_get_tile(dialogo, d.tiles[i], texto, kvTamanhoTexto);
    e.Dims[i] = _wtof(texto);
  }
}

// Lets code outside reach the button rules. With no dialog open g_d is null and nothing happens.
void AtualizaBotoesPerfil(ads_hdlg dialogo) {
  if (g_d != nullptr) AtualizaBotoesLista(dialogo);
}

// Plates at both ends, hence the + 1: 6000 at 500 gives 12 + 1 = 13. A spacing of 0, below 0 or
// NaN gives 0, as does a count too large for an int.
int NumeroDeChapas(double comprimento, double espacamento) {
  if (!(espacamento > 0.0)) return 0;
  const double n = comprimento / espacamento + 1.0;
  return n < 2147483647.0 ? RoundToInt(n) : 0;
}

// Here the end plates lie inside the length, so one plate width is taken off first: length 3100,
// width 100, spacing 500 gives 6 + 1 = 7. The bound is one lower than in NumeroDeChapas because
// the 1 is added after the rounding. A length below the width can give 0 or less.
int NumeroDeChapasEntreExtremos(double comprimento, double largura, double espacamento) {
  if (!(espacamento > 0.0)) return 0;
  const double n = (comprimento - largura) / espacamento;
  return n < 2147483646.0 && n > -2147483646.0 ? RoundToInt(n) + 1 : 0;
}

// Refreshes e.Dims as a side effect. The batten rule comes before the hook and the hook before the
// common test, which asks for values above 0 in the first dimsValidadas dimensions; with 4 tiles
// and 3 validated the last may be 0. Written as a negation, the test also refuses NaN.
bool DadosValidos(const DescricaoPerfil& d, EstadoPerfil& e, ads_hdlg dialogo) {
  LeDadosPerfil(d, e, dialogo);
  if (d.travejado != nullptr) return d.travejado->dadosValidos(e);
  if (d.ganchos != nullptr && d.ganchos->dadosValidos != nullptr) return d.ganchos->dadosValidos(e);
  const int validadas = d.dimsValidadas > 0 ? d.dimsValidadas : d.numDims;
  for (int i = 0; i < validadas; ++i)
    if (!(e.Dims[i] > 0.0)) return false;
  return true;
}

// Moves p from the insertion point to the member's origin. Points 2 and 5 go back half the length;
// others outside 1 to 5 count as 3, which moves nothing. In the top view, point 5 with B 90 and
// length 2000 shifts x by -1000 and y by 90 * 2/3 = 60.
void AjustaPontoVistaDobrado(const EstadoPerfil& e, AcGePoint3d& p) {
  static const int kFx[6] = {0, 0, 1, 0, 0, 1};
  static const int kFy[6] = {0, -1, -1, 0, 1, 1};
  const int ip = e.PontoInsercao >= 1 && e.PontoInsercao <= 5 ? e.PontoInsercao : 3;
  p.x -= kFx[ip] * e.Comprimento / 2.0;
  double fy = kFy[ip];
  int d = 0;
  switch (e.VistaEfetiva) {
    case KvObject::Esquerda:
    case KvObject::Direita:
      // Cut to a whole number and halved as integers, so H 75 gives 37 and not 37.5.
      d = static_cast<int>(e.H()) / 2;
      break;
    case KvObject::Superior:
      d = static_cast<int>(e.B());
      fy = fy > 0 ? 2.0 / 3.0 : fy < 0 ? -1.0 / 3.0 : 0.0;
      break;
    case KvObject::Inferior:
      d = static_cast<int>(e.B());
      // The thirds are those of the top view swapped, as the bottom view sees the profile from the
      // other side.
      fy = fy < 0 ? -2.0 / 3.0 : fy > 0 ? 1.0 / 3.0 : 0.0;
      break;
    default:
      break;
  }
  p.y += d * fy;
}

// Returns 0 once the dialog has run, cancelled or not, and 2 when the DCL cannot be opened. The
// initial texts are copied once, before the loop, so later passes show what the user typed.
int DialogoPerfil(const DescricaoPerfil& d, EstadoPerfil& e) {
  for (int i = 0; i < d.numDims; ++i) copiaTexto(e.Textos[i], d.iniciais[i]);
  if (d.iniciaCatalogo != nullptr) d.iniciaCatalogo(e);
  const DescricaoPerfil* dAntes = g_d;
  EstadoPerfil* eAntes = g_e;
  g_d = &d;
  g_e = &e;
  // Starts as the reopen status so that the loop runs at least once; a callback or the dialog's
  // own closing then replaces it.
  int status = kvDlgOutraVista;
  while (status == kvDlgOutraVista) {
    MontaCaminho(e.Raiz, L"\\Perfis\\", L"", L"perfis.dcl", e.Caminho);
    int dclId = -1;
    ads_hdlg dlg = nullptr;
    if (ads_load_dialog(e.Caminho, &dclId) != RTNORM ||
        ads_new_dialog(d.dialogo, dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
      // dclId is still -1 when the load itself failed, and then there is nothing to unload. g_d
      // and g_e are restored on this way out too.
      if (dclId >= 0) ads_unload_dialog(dclId);
      acdbFail(L"\nNão Foi Possível Carregar DCL Perfis");
      g_d = dAntes;
      g_e = eAntes;
      return 2;
    }
    // Gives DialogoTipoBarra the address of the state's field through the tile's client data, so
    // it must point at something that outlives the dialog.
    ads_client_data_tile(dlg, L"ButtonTipoBarra", &e.TipoBarra);
    for (int i = 0; i < d.dimsComAcao; ++i) ads_action_tile(dlg, d.tiles[i], acaoDimensao);
    ads_action_tile(dlg, L"lista", acaoLista);
    if (!d.somenteLeitura) {
      ads_action_tile(dlg, L"addtolist", acaoAdiciona);
      ads_action_tile(dlg, L"substolist", acaoSubstitui);
      ads_action_tile(dlg, L"deltolist", acaoRemove);
    }
    ads_action_tile(dlg, L"vista0", acaoVista0);
    ads_action_tile(dlg, L"OutraVista", acaoOutraVista);
    ads_action_tile(dlg, L"visualizar", acaoVisualizar);
    ads_action_tile(dlg, L"ins_list", acaoInsList);
    ads_action_tile(dlg, L"dimensionar", acaoDimensionar);
    ads_action_tile(dlg, L"ButtonTipoBarra", DialogoTipoBarra);
    ads_action_tile(dlg, L"accept", acaoAccept);
    if (d.travejado != nullptr) ads_action_tile(dlg, L"travejar", acaoTravejar);

    for (int i = 0; i < d.numDims; ++i) ads_set_tile(dlg, d.tiles[i], e.Textos[i]);
    ads_set_tile(dlg, L"dimensionar", *GetDimensionarFlag() ? L"1" : L"0");
    ads_set_tile(dlg, L"visualizar", e.Visualizar ? L"1" : L"0");
    ads_set_tile(dlg, L"vista0", e.Secao ? L"1" : L"0");
    modosSecao(dlg);
    if (*GetPickNGoFlag()) {
      ads_mode_tile(dlg, L"dimensionar", MODE_DISABLE);
      ads_mode_tile(dlg, L"travejar", MODE_DISABLE);
    }
    // Must follow the filling of the tiles, since it reads the dimensions from them to set the
    // buttons.
    AtualizaBotoesLista(dlg);
    if (d.somenteLeitura)
      for (const wchar_t* tile : {L"addtolist", L"substolist", L"deltolist"})
        ads_mode_tile(dlg, tile, MODE_DISABLE);
    mostraSlideSecao(dlg);

    if (d.preparaCatalogo != nullptr) {
      // When the command cannot prepare its catalogue the dialog is not started and the function
      // still returns 0.
      if (!d.preparaCatalogo(d, e, dlg)) {
        ads_unload_dialog(dclId);
        break;
      }
    } else {
      MontaCaminho(e.Raiz, L"\\Perfis\\", L"Listas\\", d.catalogo, e.Caminho);
      if (d.listaSempre || contaLista(e) > 0) preencheLista(dlg);
    }
    // One place more than the rows allowed, kept for kvListaFim, which ends the list even when
    // numInsList is over kvMaxCotas.
    wchar_t* nomes[kvMaxCotas + 1] = {};
    for (int i = 0; i < d.numInsList && i < kvMaxCotas; ++i)
      nomes[i] = const_cast<wchar_t*>(d.insList[i]);
    nomes[d.numInsList < kvMaxCotas ? d.numInsList : kvMaxCotas] = const_cast<wchar_t*>(kvListaFim);
    FillDclListTile(dlg, L"ins_list", nomes);
    ads_set_tile(dlg, L"ins_list", std::to_wstring(e.PontoSecao).c_str());
    // Runs last before the dialog starts, so the command can change what the common code has set.
    if (d.ganchos != nullptr && d.ganchos->abreDialogo != nullptr) d.ganchos->abreDialogo(e, dlg);

    // Waits until the dialog closes. Drawing comes after, when points can be picked on screen; a
    // status other than OK or the view button ends the loop.
    ads_start_dialog(dlg, &status);
    if (status == DLGOK)
      GeraPerfil(d, e);
    else if (status == kvDlgOutraVista)
      DialogoVistas(d.biblioteca, &e.Vista, &e.PontoInsercao, &e.Comprimento, &e.Secao,
                    &e.GerarLista, &e.NumPecas, d.vistas);
    ads_unload_dialog(dclId);
  }
  g_d = dAntes;
  g_e = eAntes;
  return 0;
}

// The two-point flag leads to drag or point pairs, except for a built-up section marked
// secaoPorUmPonto, which still takes one insertion point. geraUnico replaces the common one-point
// generator when given. DialogoPerfil does not use the result.
int GeraPerfil(const DescricaoPerfil& d, EstadoPerfil& e) {
  const bool umPonto = d.travejado != nullptr && d.travejado->secaoPorUmPonto && e.Secao;
  if (*GetPickNGoFlag() && !umPonto)
    return d.pickNGo == DescricaoPerfil::kArrasto ? geraArrastando(d, e) : geraEntrePontos(d, e);
  return d.geraUnico != nullptr ? d.geraUnico(d, e) : geraUm(d, e);
}

void GuardaLinhaEscolhida(const DescricaoPerfil& d, EstadoPerfil& e, ads_hdlg dialogo,
                          double kgMetro) {
  // Reading the row back from the tiles gives it the same text conversion as later input, which is
  // what lets MassaPorMetro compare the numbers exactly.
  LeDadosPerfil(d, e, dialogo);
  const int dims = d.dimsDaLinha > 0 ? d.dimsDaLinha : d.numDims;
  for (int i = 0; i < dims; ++i) e.DimsLinha[i] = e.Dims[i];
  e.NumDimsLinha = dims;
  e.KgMetro = kgMetro;
}

// The catalogue's mass holds while the dimensions are those of the chosen row. With row 100, 50, 5
// at 8.5, typing 6 for the last gives 0 and typing 5 again gives 8.5; with no row chosen the
// answer is 0.
double MassaPorMetro(const EstadoPerfil& e) {
  if (e.NumDimsLinha <= 0) return 0.0;
  for (int i = 0; i < e.NumDimsLinha; ++i)
    if (e.Dims[i] != e.DimsLinha[i]) return 0.0;
  return e.KgMetro;
}

// The state outlives the command, so its pointers are allocated here, used by the dialog and the
// generators, and freed and set to null before returning.
void ExecutaComandoPerfil(const DescricaoPerfil& d, EstadoPerfil& e) {
  // A command with catalogues of its own reads none here.
  const wchar_t* catalogo = d.catalogo != nullptr ? d.catalogo : L"";
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  // Receives the paths just to test that they fit; the ones really used are built in e.Caminho.
  wchar_t teste[kvTamanhoCaminho];
  // Every path is built from the root: without it, or too long for one, nothing is read.
  if (raiz == nullptr || *raiz == L'\0' ||
      MontaCaminho(raiz, L"\\Perfis\\", L"Listas\\", catalogo, teste) == nullptr ||
      MontaCaminho(raiz, L"\\Perfis\\", L"Slides\\", L"", teste) == nullptr) {
    acutPrintf(L"\nRUVADID2010 não definida ou longa demais: comando %s cancelado.", d.nome);
    return;
  }
  const std::size_t n = std::wcslen(raiz) + 1;
  // A copy of its own, since the text _wgetenv returns belongs to the environment and can change.
  e.Raiz = new wchar_t[n];
  std::wmemcpy(e.Raiz, raiz, n);
  e.Caminho = novoTexto(kvTamanhoCaminho);
  MontaCaminho(e.Raiz, L"\\Perfis\\", L"Listas\\", catalogo, e.Caminho);
  // A catalogue read only in part is not written back: its lines not read would be lost.
  bool catalogoParcial = false;
  if (d.listaDeTextos) {
    e.ListaBox = new KvStringList;
    catalogoParcial = LeListaBox(e.Caminho, *e.ListaBox) < 0;
  } else {
    e.Lista = new KvStrList;
    if (d.catalogo != nullptr) e.Lista->Load(e.Caminho);
  }
  for (int i = 0; i < d.numDims; ++i) e.Textos[i] = novoTexto(kvTamanhoTexto);

  // Values left by the last run are cleared so that it starts from a section with nothing typed.
  // AlturaTrav survives when the command asks for it with mantemAltura.
  e.Comprimento = 0.0;
  for (double& v : e.Dims) v = 0.0;
  e.Secao = 1;
  e.Visualizar = 0;
  e.SlideSecao = 2;
  *GetDimensionarFlag() = 0;
  e.PontoInsercao = 3;
  e.PontoSecao = 0;
  e.NumPecas = 0;
  e.GerarLista = 0;
  *GetPickNGoFlag() = 0;
  e.Vista = KvObject::Esquerda;
  e.VistaEfetiva = KvObject::Secao;
  e.TipoBarra = 0;
  if (d.travejado == nullptr || !d.travejado->mantemAltura) e.AlturaTrav = 0.0;
  e.LarguraTrav = 0.0;
  e.Espacamento = 0.0;
  e.EspacamentoConfirmado = 0.0;
  // The mass per metre stays, but only a row chosen in this run gives it to a member.
  e.NumDimsLinha = 0;
  e.Catalogo = 0;
  // After the common values, so the command's own starting values win, and before the dialog that
  // shows them.
  if (d.ganchos != nullptr && d.ganchos->reinicia != nullptr) d.ganchos->reinicia(e);

  // Cancelling also returns 0, so catalogue changes made in the dialog are saved even when no
  // profile is drawn. The grava hook can stop the saving by returning false.
  if (DialogoPerfil(d, e) != 0) {
    acutPrintf(L"\nErro ao executar função");
  } else if (d.grava &&
             (d.ganchos == nullptr || d.ganchos->grava == nullptr || d.ganchos->grava(e))) {
    // Built again because DialogoPerfil uses the same buffer for the path of the DCL.
    MontaCaminho(e.Raiz, L"\\Perfis\\", L"Listas\\", d.catalogo, e.Caminho);
    const bool gravou = e.ListaBox != nullptr
                            ? !catalogoParcial && GravaListaBox(e.Caminho, *e.ListaBox) != 0
                            : e.Lista->Save(e.Caminho) != 0;
    if (!gravou) acutPrintf(L"\nNão foi possível gravar o catálogo %s.", e.Caminho);
  }

  delete[] e.Caminho;
  e.Caminho = nullptr;
  // Goes over the whole array, not just numDims; delete[] on a null pointer does nothing, and the
  // nulls keep the next run from seeing freed memory.
  for (wchar_t*& t : e.Textos) {
    delete[] t;
    t = nullptr;
  }
  delete[] e.Raiz;
  e.Raiz = nullptr;
  delete e.Lista;
  e.Lista = nullptr;
  delete e.ListaBox;
  e.ListaBox = nullptr;
}

void ComandoIndisponivel(const wchar_t* nome) {
  acutPrintf(L"\nComando %s não disponível nesta versão.", nome);
}
