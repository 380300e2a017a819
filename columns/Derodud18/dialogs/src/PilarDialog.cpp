// The geometry dialog "geompilar": the column's kind and lattice picked by clicking pictures,
// its height, widths and modules, the diagonal profile, and the connection to a bill of
// materials; after OK the definition goes to AutoLISP and into the column record.
#include <cwchar>
#include <string>
#include <vector>

#include "Derodud18/dialogs/PilarDialogos.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "db/EntityLists.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

using Texto = DadosPilar::Texto;

// Runs the geometry dialog in a loop and turns the answers into AutoLISP symbols and a filled
// GeomPilar. The tile callbacks write into the shared record that Dados() returns, and the helpers
// that draw pictures and enable tiles read it back, so a reopened dialog can be refilled from it.
// Status 1 accepts, 0 cancels, and 4 closes the dialog so that a material list can be chosen,
// after which the loop opens it again. ValidateColumn has to pass before status 1 is given, and
// the export runs after that.
ads_hdlg g_dialogo = nullptr;

// What the last successful list connection of the run chose.
struct Conexao {
  // Stays false until a connection succeeds; ConexaoLista then gives nil whatever the other fields
  // hold.
  bool feita = false;
  int novaLista = 0;
  AcDbObjectId lista;
  int modo = 0;
  wchar_t nome[128] = {};
  // Borrowed: it points at the CCountMarca local to PilarDialog, so a Conexao must not outlive
  // that call.
  CCountMarca* marca = nullptr;
};

// An unset variable gives an empty root, because building a std::wstring from a null pointer is
// undefined.
std::wstring Raiz() {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  return raiz ? raiz : L"";
}

void Figura(ads_hdlg d, const wchar_t* chave, const std::wstring& slide, int cor) {
  short cx = 0, cy = 0;
  ads_dimensions_tile(d, chave, &cx, &cy);
  // A tile that cannot be opened is left as it is. After a successful start the fill has to come
  // before the slide, which it would otherwise cover, and ads_end_image must close the tile before
  // another is started.
  if (ads_start_image(d, chave) != RTNORM) return;
  ads_fill_image(0, 0, cx, cy, cor);
  ads_slide_image(0, 0, cx, cy, slide.c_str());
  ads_end_image();
}

// Gives AutoCAD's library(slide) form: geo1_1 becomes PILARES(geo1_1) in the PILARES folder under
// the root.
std::wstring SlidePilares(const wchar_t* nome) {
  return Raiz() + L"\\PILARES\\PILARES(" + nome + L")";
}

void Modo(ads_hdlg d, const wchar_t* chave, bool ativo) {
  ads_mode_tile(d, chave, ativo ? MODE_ENABLE : MODE_DISABLE);
}

const wchar_t* const kTxt[4] = {L"edt_txt1", L"edt_txt2", L"edt_txt3", L"edt_txt4"};
const wchar_t* const kDiag[4] = {L"edt_diag_1", L"edt_diag_2", L"edt_diag_3", L"edt_diag_4"};

// The index is not checked, so callers must keep it within 0 to 3.
Texto* CampoDiag(int i) {
  DadosPilar& d = Dados();
  Texto* campos[4] = {&d.edt_diag_1, &d.edt_diag_2, &d.edt_diag_3, &d.edt_diag_4};
  return campos[i];
}

// Blanks the four labels and enables all four edits first, so that nothing set for the previous
// profile lingers, and then applies what is special to the current one.
void RotulosDiagonal(ads_hdlg d) {
  for (int i = 0; i < 4; ++i) {
    ads_set_tile(d, kTxt[i], L"  ");
    Modo(d, kTxt[i], true);
    Modo(d, kDiag[i], true);
  }
  struct Rotulos {
    const wchar_t* texto[4];
    int desligados[2];  // 1-based edits disabled with their labels; 0 for none
    // How many edits, counted from the first, are rewritten from the record when arquivo_carregado
    // is set.
    int refeitos;
  };
  // The index counts from 0 and the cases from 1: perfil_diag 9, the VI slide, gives code 10 and
  // the labels H, B, tf, tw.
  const int codigo = Dados().perfil_diag + 1;
  Rotulos r = {{L"H", L"B", L"t", L"d"}, {0, 0}, 4};
  switch (codigo) {
    case 1:
      // A null label keeps the blank set above. The fourth edit is disabled, and with refeitos at
      // 3 it is not rewritten either.
      r = {{L"H", L"B", L"t", nullptr}, {4, 0}, 3};
      break;
    case 3:
      r = {{L"H", L"B", L"t", L"A"}, {0, 0}, 4};
      break;
    case 4:
      r = {{L"H", L"B", L"t", nullptr}, {2, 4}, 3};
      break;
    case 7:
      r = {{L"H", L"B", L"t", L"d"}, {4, 0}, 3};
      break;
    case 10:
      r = {{L"H", L"B", L"tf", L"tw"}, {0, 0}, 4};
      break;
    default:
      break;
  }
  for (int i = 0; i < 4; ++i)
    if (r.texto[i]) ads_set_tile(d, kTxt[i], r.texto[i]);
  for (int n : r.desligados) {
    if (n == 0) continue;
    Modo(d, kTxt[n - 1], false);
    Modo(d, kDiag[n - 1], false);
  }
  if (Dados().arquivo_carregado)
    for (int i = 0; i < r.refeitos; ++i) ads_set_tile(d, kDiag[i], *CampoDiag(i));
}

void FiguraTipo(ads_hdlg d) {
  Figura(d, L"imgbt_geom", SlidePilares(SlideTipoPilar(Dados().tipo_pilar)), 0);
}

// The slide name depends on the column kind as well as the lattice, so a change of either has to
// redraw this picture.
void FiguraRezuviddo(ads_hdlg d) {
  wchar_t nome[16];
  SlideRezuviddo(Dados().tipo_pilar, Dados().tipo_rezuvid, nome);
  Figura(d, L"imgbt_rezuviddo", SlidePilares(nome), 0);
  AtualizaModos(d);
}

void FiguraPerfil(ads_hdlg d) {
  Figura(d, L"img_perfil", SlidePerfilDiag(Dados().perfil_diag), 0);
  RotulosDiagonal(d);
}

// More modules than this (or than millimetres of height) are a typing slip: building them
// would exhaust the memory, so the list stays empty and the checks refuse the count.
constexpr int kMaxModulos = 1000;

// Zero modules pass, as a solid column needs none. At a height of 2000, 1000 modules pass and 1001
// do not; at a height of 500, 501 fail because the whole-number module length would be 0.
bool ModulosDemais(const DadosPilar& d) {
  const int n = _wtoi(d.modulos_pilar);
  return n > kMaxModulos || (n > 0 && n > _wtoi(d.altura_pilar));
}

// Rebuilds the list from the count and height alone, so lengths altered by hand are lost. With a
// zero or refused count the list stays empty, and the tile is still refreshed to show that.
void RegeneraModulos(ads_hdlg d) {
  DadosPilar& dados = Dados();
  dados.modulos.Clear();
  const int n = _wtoi(dados.modulos_pilar), A = _wtoi(dados.altura_pilar);
  if (n > 0 && A > 0 && !ModulosDemais(dados)) {
    const int L = A / n;
    wchar_t texto[32];
    for (int i = 1; i <= n; ++i) {
      // Each entry is the 1-based number, a tab and the length. The last module takes what the
      // integer division drops: 10000 in 3 modules gives 3333, 3333 and 3334.
      swprintf(texto, 32, L"%d\t%d", i, i < n ? L : A - (n - 1) * L);
      dados.modulos.Append(texto, static_cast<int>(std::wcslen(texto)));
    }
  }
  PreencheModulos(d);
}

// The result points into the entry itself, so it is valid only while that text is. A null entry or
// one without a tab gives null.
const wchar_t* DepoisDoTab(const wchar_t* entrada) {
  if (entrada == nullptr) return nullptr;
  const wchar_t* tab = std::wcschr(entrada, L'\t');
  return tab ? tab + 1 : nullptr;
}

void EscolheModulo(ads_callback_packet* p) {
  WStrList& m = Dados().modulos;
  if (m.Count() == 0) return;
  // The tile value is the 0-based row, while the number inside the entry starts at 1.
  const wchar_t* comprimento = DepoisDoTab(m.GetAt(_wtoi(p->value)));
  if (comprimento == nullptr) return;
  DadosPilar::Define(Dados().edt_modulo, comprimento);
  ads_set_tile(p->dialog, L"edt_modulo", Dados().edt_modulo);
}

void AlteraModulo(ads_callback_packet* p) {
  DadosPilar& dados = Dados();
  WStrList& m = dados.modulos;
  if (m.Count() == 0) return;
  wchar_t valor[32] = L"";
  ads_get_tile(p->dialog, L"lst_modulos", valor, 32);
  // With no row selected the value is empty and _wtoi makes it 0, so the first module is the one
  // altered.
  const int i = _wtoi(valor), n = m.Count();
  wchar_t texto[64];
  swprintf(texto, 64, L"%d\t%ls", i + 1, dados.edt_modulo);
  m.SetAt(i, texto);
  // The last module is recomputed so that the lengths still add up to the height. From 3333, 3333,
  // 3334 at 10000, setting the first to 4000 makes the last 2667. A length typed for the last row
  // is therefore replaced by the remainder.
  int soma = 0;
  for (int k = 0; k < n - 1; ++k) soma += LeComprimentoModulo(k);
  swprintf(texto, 64, L"%d\t%d", n, _wtoi(dados.altura_pilar) - soma);
  m.SetAt(n - 1, texto);
  PreencheModulos(p->dialog);
}

// The edit tiles: the field each copies into, and what follows.
struct Campo {
  const wchar_t* chave;
  Texto DadosPilar::*campo;
  // modulos asks for the module list to be rebuilt after a change, botao for a new check of
  // whether bt_baseCol can be enabled.
  bool modulos, botao;
};
const Campo kCampos[] = {
    {L"altura_pilar", &DadosPilar::altura_pilar, true, true},
    {L"topo_pilar", &DadosPilar::topo_pilar, false, true},
    {L"base_pilar", &DadosPilar::base_pilar, false, true},
    {L"modulos_pilar", &DadosPilar::modulos_pilar, true, false},
    {L"edt_modulo", &DadosPilar::edt_modulo, false, false},
    {L"edt_diag_1", &DadosPilar::edt_diag_1, false, false},
    {L"edt_diag_2", &DadosPilar::edt_diag_2, false, false},
    {L"edt_diag_3", &DadosPilar::edt_diag_3, false, false},
    {L"edt_diag_4", &DadosPilar::edt_diag_4, false, false},
    {L"num_pecas", &DadosPilar::num_pecas, false, false},
    {L"nome_pilar", &DadosPilar::nome_pilar, false, false},
    {L"rev_diag", &DadosPilar::rev_diag, false, false},
};

void AcaoCampo(ads_callback_packet* p) {
  const Campo* c = static_cast<const Campo*>(p->client_data);
  // The record must be updated before the two helpers run, since they read the new value from it
  // and not from the tile.
  DadosPilar::Define(Dados().*(c->campo), p->value);
  if (c->modulos) RegeneraModulos(p->dialog);
  if (c->botao) RegraBotaoBase(p->dialog);
}

void AcaoListaMat(ads_callback_packet* p) {
  DadosPilar::Define(Dados().gerar_listamat, p->value);
  // Status 4 takes the dialog off the screen; PilarDialog then calls Conecta and opens it again.
  if (_wtoi(Dados().gerar_listamat) > 0) ads_done_dialog(p->dialog, 4);
}

void AcaoAceita(ads_callback_packet* p) {
  // A failed check leaves the dialog open, so the user can correct the entry.
  if (ValidateColumn(p->dialog)) ads_done_dialog(p->dialog, 1);
}

void AcaoGeom(ads_callback_packet* p) {
  DadosPilar& d = Dados();
  // Steps through 0, 1, 2 and back to 0.
  d.tipo_pilar = (d.tipo_pilar + 1) % 3;
  FiguraTipo(p->dialog);
  FiguraRezuviddo(p->dialog);
  AtualizaModos(p->dialog);
}

void AcaoRezuviddo(ads_callback_packet* p) {
  DadosPilar& d = Dados();
  // Index 0 is the column without lattice; going from 7 back to 0 disables the module and diagonal
  // tiles again.
  d.tipo_rezuvid = (d.tipo_rezuvid + 1) % 8;
  FiguraRezuviddo(p->dialog);
  AtualizaModos(p->dialog);
}

void AcaoPerfil(ads_callback_packet* p) {
  DadosPilar& d = Dados();
  d.perfil_diag = (d.perfil_diag + 1) % 11;
  FiguraPerfil(p->dialog);
}

// The callbacks belong to one opened dialog, so they must be set again after each ads_new_dialog
// and before ads_start_dialog.
void Liga(ads_hdlg d) {
  ads_action_tile(d, L"accept", &AcaoAceita);
  ads_action_tile(d, L"cancel", [](ads_callback_packet* p) { ads_done_dialog(p->dialog, 0); });
  ads_action_tile(d, L"imgbt_geom", &AcaoGeom);
  ads_action_tile(d, L"imgbt_rezuviddo", &AcaoRezuviddo);
  ads_action_tile(d, L"img_perfil", &AcaoPerfil);
  for (const Campo& c : kCampos) {
    ads_action_tile(d, c.chave, &AcaoCampo);
    // The pointer stays valid because kCampos has static storage; the cast only removes the const
    // that ads_client_data_tile does not accept, and AcaoCampo puts it back.
    ads_client_data_tile(d, c.chave, const_cast<Campo*>(&c));
  }
  ads_action_tile(d, L"lst_modulos", &EscolheModulo);
  ads_action_tile(d, L"bt_updt_modulo", &AlteraModulo);
  ads_action_tile(d, L"gerar_listamat", &AcaoListaMat);
  ads_action_tile(d, L"bt_baseCol", &DialogoBase);
  ads_action_tile(d, L"bt_files", &RunFileDialog);
}

void Preenche(ads_hdlg d) {
  DadosPilar& dados = Dados();
  // edt_modulo is passed over because it shows the length of a row clicked in the list.
  for (const Campo& c : kCampos)
    if (c.campo != &DadosPilar::edt_modulo) ads_set_tile(d, c.chave, dados.*(c.campo));
  ads_set_tile(d, L"gerar_listamat", dados.gerar_listamat);
  MostraFiguras(d);
  if (dados.modulos.Count() > 0) PreencheModulos(d);
  RegraBotaoBase(d);
  // Must come after MostraFiguras: FiguraPerfil enables diagonal edits whatever the lattice, and
  // this call disables them again when there is none.
  AtualizaModos(d);
}

// The connection chosen at status 4; a cancelled one switches the list off.
void Conecta(Conexao& c, CCountMarca& marca) {
  DadosPilar& dados = Dados();
  // The call works on copies, so a cancelled choice leaves the earlier connection in c unchanged.
  int novaLista = c.novaLista, modo = c.modo, quantidade = _wtoi(dados.num_pecas);
  AcDbObjectId lista = c.lista;
  wchar_t nome[128];
  std::wcsncpy(nome, dados.nome_pilar, 127);
  nome[127] = L'\0';
  // Here -1 means success. Any other result counts as cancelled.
  if (KvArxConnectLista(novaLista, lista, modo, nome, marca, quantidade) != -1) {
    DadosPilar::Define(dados.gerar_listamat, L"0");
    return;
  }
  wchar_t texto[16];
  // The count and name as they stand after the call go back to the record, and Preenche shows them
  // at the next opening.
  swprintf(texto, 16, L"%d", quantidade);
  DadosPilar::Define(dados.num_pecas, texto);
  DadosPilar::Define(dados.nome_pilar, nome);
  c.feita = true;
  c.novaLista = novaLista;
  c.lista = lista;
  c.modo = modo;
  std::wcsncpy(c.nome, nome, 127);
  c.nome[127] = L'\0';
}

// A symbol of the export: an alert for the first that cannot be built or set.
bool Publica(const wchar_t* simbolo, resbuf* valor, const wchar_t* naoCria, const wchar_t* naoPoe) {
  if (valor == nullptr) {
    acedAlert(naoCria);
    return false;
  }
  // acedPutSym leaves the list with the caller, so it is released here whether or not the call
  // succeeds. Callers must not use valor afterwards.
  const int rc = acedPutSym(simbolo, valor);
  acutRelRb(valor);
  if (rc != RTNORM) {
    acedAlert(naoPoe);
    return false;
  }
  return true;
}

// Links the items between RTLB and RTLE and takes them over, so releasing the head frees them all.
// Each item must be a single resbuf: the tail of a longer chain would be cut off.
resbuf* Lista(std::vector<resbuf*> itens) {
  resbuf* cabeca = acutNewRb(RTLB);
  resbuf* fim = cabeca;
  for (resbuf* rb : itens) {
    fim->rbnext = rb;
    fim = rb;
  }
  fim->rbnext = acutNewRb(RTLE);
  return cabeca;
}

resbuf* Texto1(const wchar_t* s) { return acutBuildList(RTSTR, s, 0); }
resbuf* Curto(int v) { return acutBuildList(RTSHORT, v, 0); }
resbuf* Nada() { return acutNewRb(RTNIL); }
resbuf* Verdade(bool v) { return acutNewRb(v ? RTT : RTNIL); }

resbuf* ConexaoLista(const Conexao& c) {
  if (!c.feita) return Nada();
  resbuf* nome = nullptr;
  if (c.novaLista) {
    nome = Nada();
  } else {
    // An existing list is passed by entity name; for a new one the place holds nil, so the later
    // values keep their positions.
    ads_name ename = {0, 0};
    acdbGetAdsName(ename, c.lista);
    nome = acutBuildList(RTENAME, ename, 0);
  }
  return Lista({Verdade(c.novaLista != 0), nome, Curto(c.modo),
                c.modo != 0 ? Texto1(c.nome) : Nada(), Texto1(c.marca->GetCurrentPosition()),
                Verdade(c.marca->CountType() != 0),
                c.modo == 1 ? Nada() : Curto(_wtoi(Dados().num_pecas))});
}

// Leaves the end points unset. lado, 1 or 2, tells the two chords of a pair apart.
BarraPilar Corda(double H, double B, double t, double d, int codigo, int lado) {
  BarraPilar b;
  b.H = H;
  b.B = B;
  b.t = t;
  b.d = d;
  b.codigo_perfil = codigo;
  b.lado = lado;
  b.orientacao_secao = 0;
  return b;
}

// The definition to AutoLISP and into the record; RTERROR at the first symbol that fails.
int Exporta(GeomPilar& g, const Conexao& c) {
  // Stopping at a failure does not undo anything: symbols already set keep their new values.
  DadosPilar& d = Dados();
  if (!Publica(L"CHUMBADOR_LATERAL",
               acutBuildList(RTLB, RTSTR, d.dn, RTSTR, d.num_pernas, RTSTR, d.esp_pernas, RTLE, 0),
               L"Nao consigo criar chumbadores pilar.", L"Nao consigo criar chumbadores do pilar."))
    return RTERROR;
  // The last two texts depend on the chord: type 2 sends base_tw and then base_af, the others
  // base_af and then base_d.
  const bool umI = d.tipo_lateral == 2;
  if (!Publica(L"BASECOLAR_LATERAL",
               acutBuildList(RTLB, RTSHORT, d.tipo_lateral, RTSTR, d.base_h, RTSTR, d.base_b, RTSTR,
                             d.base_tf, RTSTR, umI ? d.base_tw : d.base_af, RTSTR,
                             umI ? d.base_af : d.base_d, RTLE, 0),
               L"Nao consigo criar base do pilar.", L"Nao consigo criar base do pilar."))
    return RTERROR;
  if (!Publica(L"CHAPA_BASECOLAR",
               acutBuildList(RTLB, RTSTR, d.ch_base_esp, RTSTR, d.ch_b_altura, RTSTR, d.ch_b_esp,
                             RTSTR, d.afasta_1, RTSTR, d.afasta_2, RTSTR, d.esp_chapa_c, RTSTR,
                             d.ch_base_continua, RTSTR, d.ch_base_l1, RTSTR, d.ch_base_l1, RTLE, 0),
               L"Nao consigo criar chapa base do pilar.",
               L"Nao consigo criar chapa base do pilar."))
    return RTERROR;

  const int num_modulos = _wtoi(d.modulos_pilar);
  std::vector<int> modulos(num_modulos > 0 ? num_modulos : 0);
  for (int k = 0; k < static_cast<int>(modulos.size()); ++k) modulos[k] = LeComprimentoModulo(k);
  // The base plate takes its thickness out of the first module: 3333 with a plate of 16 leaves
  // 3317. ALTURA_PILAR below is reduced in the same way, from 10000 to 9984.
  if (!modulos.empty()) modulos[0] -= _wtoi(d.ch_base_esp);
  // A cancelled insertion point draws nothing.
  if (g.Define(_wtoi(d.base_pilar), _wtoi(d.topo_pilar), _wtoi(d.altura_pilar),
               static_cast<int>(modulos.size()), modulos.empty() ? nullptr : modulos.data(),
               d.tipo_rezuvid, d.tipo_pilar) != RTNORM)
    return RTERROR;

  g.esp_chapa_base = _wtof(d.ch_base_esp);
  g.base_af = _wtof(d.base_af);
  g.afasta_2 = _wtof(d.afasta_2);
  g.num_pecas = _wtoi(d.num_pecas);
  // Must not come earlier, as LeComprimentoModulo reads this list for the lengths above.
  d.modulos.Clear();

  if (!Publica(L"ALTURA_PILAR",
               acutBuildList(RTREAL, _wtof(d.altura_pilar) - _wtof(d.ch_base_esp), 0),
               L"Nao consigo criar altura do pilar.", L"Nao consigo criar altura do pilar."))
    return RTERROR;
  const wchar_t* kPecas = L"Nao consigo criar numero de pecas.";
  if (!Publica(L"NUM_PECAS", Texto1(d.num_pecas), kPecas, kPecas) ||
      !Publica(L"GERAR_LISTAMAT", Texto1(d.gerar_listamat), kPecas, kPecas) ||
      !Publica(L"CONNECT_LISTA_PILAR", ConexaoLista(c), kPecas, kPecas) ||
      !Publica(L"NomePilar", Texto1(d.nome_pilar), kPecas, kPecas))
    return RTERROR;
  if (!Publica(L"RELEASE2",
               acutBuildList(RTLB, RTREAL, _wtof(d.ch_c_altura), RTREAL, _wtof(d.borda_edit),
                             RTSHORT, static_cast<int>(d.modo_release2), RTLE, 0),
               L"Nao consigo criar release2.", L"Nao consigo criar numero release2."))
    return RTERROR;
  if (!Publica(L"RECORTE", acutBuildList(RTREAL, _wtof(d.edit_recorte), 0),
               L"Nao consigo criar recorte.", L"Nao consigo criar recorte."))
    return RTERROR;

  const double H = _wtof(d.base_h), B = _wtof(d.base_b), t = _wtof(d.base_tf);
  switch (d.tipo_lateral) {
    case 1:
      g.SetLateral1(Corda(H, B, t, 0, 1, 1));
      g.SetLateral2(Corda(H, B, t, 0, 1, 2));
      break;
    case 2:
      g.SetLateral1(Corda(H, B, t, _wtof(d.base_tw), 10, 1));
      break;
    case 3:
      g.SetLateral1(Corda(H, H, t, 0, 4, 1));
      g.SetLateral2(Corda(H, H, t, 0, 4, 2));
      break;
    default:
      break;
  }
  return RTNORM;
}

}  // namespace

const wchar_t* SlideTipoPilar(int tipo_pilar) {
  static const wchar_t* const kNomes[3] = {L"ALMCHEIA", L"REZUVID1", L"REZUVID2"};
  return tipo_pilar >= 0 && tipo_pilar < 3 ? kNomes[tipo_pilar] : kNomes[0];
}

// nome must have room for 16 characters. The pattern numbers skip 6 and 7: kind 1 with lattice 5
// gives geo2_8. An index out of range falls back to pattern 1.
void SlideRezuviddo(int tipo_pilar, int tipo_rezuvid, wchar_t* nome) {
  static const int kPadrao[8] = {1, 2, 3, 4, 5, 8, 9, 10};
  const int n = tipo_rezuvid >= 0 && tipo_rezuvid < 8 ? kPadrao[tipo_rezuvid] : 1;
  swprintf(nome, 16, L"geo%d_%d", tipo_pilar + 1, n);
}

const wchar_t* SlidePerfilDiag(int perfil_diag) {
  static const wchar_t* const kNomes[11] = {L"PU(SECAO)",  L"PUF(SECAO)",   L"PUA(SECAO)",
                                            L"PL(SECAO)",  L"PLA(SECAO)",   L"PLF(SECAO)",
                                            L"PLV(SECAO)", L"PUR(SECAO)",   L"REZUVID(PCART_SECAO)",
                                            L"VI(SECAO)",  L"PCAIXA(SECAO)"};
  return perfil_diag >= 0 && perfil_diag < 11 ? kNomes[perfil_diag] : kNomes[0];
}

// k counts from 0. A missing entry or one without a tab counts as length 0.
int LeComprimentoModulo(int k) {
  const wchar_t* comprimento = DepoisDoTab(Dados().modulos.GetAt(k));
  return comprimento ? _wtoi(comprimento) : 0;
}

// Null unless the geometry dialog is open.
ads_hdlg DialogoGeometria() { return g_dialogo; }

void MostraFiguras(ads_hdlg d) {
  FiguraTipo(d);
  FiguraRezuviddo(d);
  FiguraPerfil(d);
}

void RegraBotaoBase(ads_hdlg d) {
  const DadosPilar& dados = Dados();
  bool pronto = _wtoi(dados.altura_pilar) > 0 && _wtoi(dados.base_pilar) > 0;
  if (dados.tipo_pilar == 1 || dados.tipo_pilar == 2)
    pronto = pronto && _wtoi(dados.topo_pilar) > 0;
  // It only enables the button and leaves its state alone while a measure is missing.
  if (pronto) Modo(d, L"bt_baseCol", true);
}

void AtualizaModos(ads_hdlg d) {
  DadosPilar& dados = Dados();
  // Only kinds 1 and 2 have a top width of their own; ValidateColumn asks for it in the same
  // cases.
  Modo(d, L"topo_pilar", dados.tipo_pilar == 1 || dados.tipo_pilar == 2);
  const bool rezuviddo = dados.tipo_rezuvid != 0;
  for (const wchar_t* chave :
       {L"modulos_pilar", L"lst_modulos", L"edt_modulo", L"bt_updt_modulo", L"img_perfil",
        L"edt_diag_1", L"edt_diag_2", L"edt_diag_3", L"edt_diag_4", L"rev_diag"})
    Modo(d, chave, rezuviddo);
  dados.rezuviddo = rezuviddo ? 1 : 0;
  // Has to follow the loop, which enables all four diagonal edits; this disables again those the
  // current profile does not use.
  if (rezuviddo) RotulosDiagonal(d);
}

void PreencheModulos(ads_hdlg d) {
  if (ads_start_list(d, L"lst_modulos", LIST_NEW, 0) != RTNORM) return;
  for (const WStrNode* n = Dados().modulos.head; n; n = n->next) ads_add_list(n->text);
  ads_end_list();
}

// Stops at the first failure, so the error tile shows one message at a time. The texts are read
// with _wtoi, so an empty or non-numeric entry counts as 0 and is refused where a positive value
// is needed.
bool ValidateColumn(ads_hdlg d) {
  const DadosPilar& dados = Dados();
  auto falha = [d](const wchar_t* mensagem) {
    ads_set_tile(d, L"error", mensagem);
    return false;
  };
  if (dados.tipo_pilar < 0 || dados.tipo_pilar > 2) return false;
  if (_wtoi(dados.altura_pilar) <= 0) return falha(L"Verifique Altura do Pilar.");
  if (_wtoi(dados.base_pilar) <= 0) return falha(L"Verifique Base do Pilar.");
  if (dados.tipo_pilar != 0 && _wtoi(dados.topo_pilar) <= 0)
    return falha(L"Verifique Topo do Pilar.");
  if (dados.tipo_rezuvid != 0 && _wtoi(dados.modulos_pilar) < 1)
    return falha(L"Numero de modulos deve ser maior que 1.");
  if (ModulosDemais(dados)) return falha(L"Verifique numero de modulos.");
  // A latticed column has no drawing for a single I chord: its base is to be defined again.
  if (!dados.base_definida || (dados.tipo_rezuvid != 0 && dados.tipo_lateral == 2))
    return falha(L"Defina os dados da Base do Pilar.");
  if (!dados.chapa_definida) return falha(L"Defina os dados da Chapa Base do Pilar.");
  if (_wtoi(dados.gerar_listamat) == 1 && _wtoi(dados.num_pecas) <= 0)
    return falha(L"Defina numero de pilares.");
  return true;
}

void CalculaModoRelease2() { Dados().CalculaModoRelease2(); }

int PilarDialog(GeomPilar& g) {
  DadosPilar& dados = Dados();
  CCountMarca marca;
  Conexao conexao;
  // marca lives as long as the loop and the export, which reads its position through this pointer.
  conexao.marca = &marca;
  dados.Reset();
  if (!LeConfigBase()) dados.ConfigPadrao();
  dados.CalculaModoRelease2();

  const std::wstring arquivo = Raiz() + L"\\PILARES\\DCLPILAR.DCL";
  // Stays -1 if the file cannot be loaded; the failure then shows up at ads_new_dialog, and the
  // unload there is skipped.
  int dcl = -1;
  ads_load_dialog(arquivo.c_str(), &dcl);
  int status = 0;
  for (;;) {
    ads_hdlg d = nullptr;
    if (ads_new_dialog(L"geompilar", dcl, NULLCB, &d) != RTNORM || d == nullptr) {
      acutPrintf(L"\nNao consigo encontrar definicao da DCL.");
      if (dcl >= 0) ads_unload_dialog(dcl);
      dados.modulos.Clear();
      return RTERROR;
    }
    Liga(d);
    Preenche(d);
    // Set only while the dialog runs and cleared right after, since the handle is dead once
    // ads_start_dialog returns.
    g_dialogo = d;
    status = 0;
    ads_start_dialog(d, &status);
    g_dialogo = nullptr;
    if (status != 4) break;
    Conecta(conexao, marca);
  }
  ads_unload_dialog(dcl);
  if (status != 1) {
    dados.modulos.Clear();
    return RTERROR;
  }
  const int rc = Exporta(g, conexao);
  // Exporta empties the list itself once the insertion point is given; this covers a failure
  // before that.
  if (rc != RTNORM) dados.modulos.Clear();
  return rc;
}
