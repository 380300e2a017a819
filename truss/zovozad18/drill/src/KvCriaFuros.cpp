// "c:criafuros": the bars picked, one hole layout asked for the first, each member checked
// against its width and each bar handed to its placement. A bar keeps the layout only when a
// placement drilled it.
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvFuro.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Environment.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/drill/KvFuraBarra.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

// Turns picked entities, or one entity name from AutoLISP, into a list of bars and drills them one
// after another with a shared layout. For each bar the record is read into BarraCorrente, the
// profile kind and position select a table cell, and that cell names the placement, the width it
// works on and the dialog's pictures. The dialog's callbacks write straight into BarraParafusada,
// which the member check and the stored layout then read, so the layout must be settled before the
// first bar is drilled. Buffers for handles hold 16 hexadecimal digits and the terminator.
constexpr int kHandle = 17;
constexpr const wchar_t* kDialogo = L"dclfurabarra";
constexpr const wchar_t* kJaFurada =
    L"Esta barra ja foi furada!\nPara modificar a furacao:\n   Recriar a barra usando o botao "
    L"Infobar\n   Selecionando <Modificar barra>.";
constexpr const wchar_t* kForaRecusada =
    L"Atenção: Furos fora dos limites, na barra número %d, não foi possível furar a barra.\n";
constexpr const wchar_t* kForaAviso = L"Atenção: Furos fora dos limites, na barra número %d.\n";

// The picture pair: the slides for one line and for two lines.
int g_slideUmaLinha = 0;
int g_slideDuasLinhas = 0;

// The dispatch table refers to these by index, so their order matters: an even index is a picture
// for one bolt line and the odd one after it the same arrangement with two.
const wchar_t* const kSlides[8] = {
    L"rezuvid(furacao_a1)", L"rezuvid(furacao_a2)", L"rezuvid(furacao_b1)", L"rezuvid(furacao_b2)",
    L"rezuvid(furacao_c1)", L"rezuvid(furacao_c2)", L"rezuvid(furacao_d1)", L"rezuvid(furacao_d2)"};

// ads_name is an array type, which a vector cannot hold, so it is wrapped.
struct Nome {
  ads_name n;
};

bool mesmo(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

// The entity carries extended data of the application (a member always counts).
bool temApp(ads_name ent, const wchar_t* app) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
  bool tem = e->isKindOf(KvObject::desc());
  if (!tem) {
    // xData hands over a newly allocated list, which has to be released, or null when the
    // application has no data here.
    resbuf* xd = e->xData(app);
    tem = xd != nullptr;
    acutRelRb(xd);
  }
  e->close();
  return tem;
}

// A name that cannot be opened counts as no member, so the command skips the width check for it.
bool ehMembro(ads_name ent) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
  const bool membro = e->isKindOf(KvObject::desc());
  e->close();
  return membro;
}

// The bars of the picked entities, in pick order, each once: members as picked, the lines of a
// bar (its own, its outline, its dependants) as the bar's own line.
std::vector<Nome> barrasDe(ads_name ss) {
  std::vector<Nome> barras;
  // A linear search keeps the pick order: picking a bar line and both of its outline lines leaves
  // one entry, at the place of the first pick.
  auto junta = [&](ads_name ent) {
    for (const Nome& b : barras)
      if (mesmo(b.n, ent)) return;
    barras.push_back({{ent[0], ent[1]}});
  };
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    if (acedSSName(ss, i, ent) != RTNORM) continue;
    // Members are taken before the line test, since the steps below go from a line to the bar
    // whose handle it carries.
    if (IsKvObject(ent)) {
      junta(ent);
      continue;
    }
    if (!IsLine(ent)) continue;
    if (!temApp(ent, L"KV_BARRA") && !temApp(ent, L"DEPENDENT")) continue;
    wchar_t handle[kHandle] = {};
    if (GetBarraHandle(ent, handle) == RTERROR) continue;
    ads_name barra;
    if (acdbHandEnt(handle, barra) != RTNORM) continue;
    tagKV_GBARRA registro = {};
    // A handle whose entity has no readable bar record is dropped here, because kind and position
    // are needed to choose a placement.
    if (GetXDataBarra(barra, registro) == 0) continue;
    junta(barra);
  }
  return barras;
}

DclFuracao dclDe(const CfgBarraParafusada& f) {
  DclFuracao d;
  const int* campos = &f.RB_1Linha;
  // Copies 24 ints by position, starting at RB_1Linha. Both types must keep the same order, so a
  // field inserted or moved in one of them has to be moved in the other.
  for (int i = 0; i < 24; ++i) d.word(i) = campos[i];
  return d;
}

// Recusada makes the command skip the bar; with SemAbrir it still goes on to the placement.
enum class Checagem { Furar, Recusada, SemAbrir };

// The width check of a member that a placement will drill, and the layout stored in it (its
// old holes off first when it is drilled again).
Checagem checaMembro(ads_name ent, int numero, bool refura) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return Checagem::SemAbrir;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForWrite) != Acad::eOk) return Checagem::SemAbrir;
  AcGePoint3d p1, p2, p3, p4;
  m->GetExtremePoints(p1, p2, p3, p4, 0, 0);
  // The width is the distance between the first two extreme points, cut to a whole number.
  const int largura = static_cast<int>(p1.distanceTo(p2));
  const CfgBarraParafusada& f = BarraParafusada;
  // The first gauge must fall inside the width: on a member 50 wide, 49 is accepted while 50 or a
  // negative value is refused before anything is changed.
  if (f.EdtA < 0 || f.EdtA >= largura) {
    m->close();
    acutPrintf(kForaRecusada, numero);
    return Checagem::Recusada;
  }
  // Closer than one and a half diameters to either edge gives a warning, but the member is still
  // drilled. With a bolt of 16 that distance is 24, so on a width of 50 a gauge of 24 to 26 is
  // silent and 30 warns, as 50 - 24 = 26 is less than 30.
  if (1.5 * f.DiamParafuso > f.EdtA || largura - 1.5 * f.DiamParafuso < f.EdtA)
    acutPrintf(kForaAviso, numero);
  if (refura) {
    KvFuro nenhum;
    m->AtualizaFuracao(&nenhum);
  }
  DclFuracao d = dclDe(f);
  m->SetFuracaoByRezuvid(d);
  m->close();
  return Checagem::Furar;
}

// The placement gets a pointer to a local width, so whatever it does with it leaves the bar record
// alone. Without a placement the message is shown, and a null message ends quietly.
void despacha(const DespachoFuracao& d, ads_name ent) {
  double largura = LarguraDeFuracao(d, BarraCorrente);
  switch (d.rotina) {
    case RotinaFuracao::A:
      FuraBarraA(ent, &largura);
      return;
    case RotinaFuracao::B:
      FuraBarraB(ent, &largura);
      return;
    case RotinaFuracao::C:
      FuraBarraC(ent, &largura);
      return;
    case RotinaFuracao::Nenhuma:
      break;
  }
  if (d.mensagem == nullptr) return;
  if (d.alerta)
    acedAlert(d.mensagem);
  else
    acutPrintf(L"%ls", d.mensagem);
}

// ---- the dialog ---------------------------------------------------------------------------

void mostraInt(ads_hdlg dlg, const wchar_t* tile, int v) {
  wchar_t t[16];
  _itow(v, t, 10);
  ads_set_tile(dlg, tile, t);
}

// A missing value and text that is not a number both count as 0, which VerificaFuracao can then
// turn down for the bolt count and the diameter.
int valor(const ads_callback_packet* p) { return p->value != nullptr ? _wtoi(p->value) : 0; }

void cbUmaLinha(ads_callback_packet* p) {
  BarraParafusada.RB_1Linha = valor(p);
  // The two flags exclude each other, so the other one is cleared by hand before the tiles and the
  // picture are refreshed.
  BarraParafusada.RB_2Linhas = 0;
  AtualizaDialogoFuracao(p->dialog);
}

void cbDuasLinhas(ads_callback_packet* p) {
  BarraParafusada.RB_2Linhas = valor(p);
  BarraParafusada.RB_1Linha = 0;
  AtualizaDialogoFuracao(p->dialog);
}

void cbDiametro(ads_callback_packet* p) {
  CfgBarraParafusada& f = BarraParafusada;
  f.DiamParafuso = valor(p);
  // A diameter of zero or less is stored but changes no other field; the check on OK then keeps
  // the dialog open.
  if (f.DiamParafuso <= 0) return;
  // Proposes spacings from the diameter, overwriting what was typed: 16 gives a pitch of 48 and
  // end distances of 32.
  f.EdtC = 3 * f.DiamParafuso;
  f.EdtF1 = 2 * f.DiamParafuso;
  f.EdtF2 = 2 * f.DiamParafuso;
  mostraInt(p->dialog, L"edt_c", f.EdtC);
  mostraInt(p->dialog, L"edt_f1", f.EdtF1);
  mostraInt(p->dialog, L"edt_f2", f.EdtF2);
  // The third end distance belongs to the second line, so with one line neither the field nor its
  // disabled tile changes.
  if (f.RB_1Linha != 1) {
    f.EdtF3 = 2 * f.DiamParafuso;
    mostraInt(p->dialog, L"edt_f3", f.EdtF3);
  }
}

// The plain fields: the tile's key names the field.
struct CampoTile {
  const wchar_t* tile;
  int CfgBarraParafusada::*campo;
};
// One table serves to attach the callback, to fill the tiles and to store what is typed, so a new
// plain field needs one row here. The diameter is absent because its own callback also updates
// other fields.
const CampoTile kCampos[] = {
    {L"num_parafusos", &CfgBarraParafusada::NumParafusos},
    {L"folga_parafuso", &CfgBarraParafusada::FolgaParafuso},
    {L"edt_a", &CfgBarraParafusada::EdtA},
    {L"edt_b", &CfgBarraParafusada::EdtB},
    {L"edt_c", &CfgBarraParafusada::EdtC},
    {L"edt_f1", &CfgBarraParafusada::EdtF1},
    {L"edt_f2", &CfgBarraParafusada::EdtF2},
    {L"edt_f3", &CfgBarraParafusada::EdtF3},
};

void cbCampo(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  // One callback serves all the plain tiles and finds its field by the tile's key, which must
  // match the table exactly.
  ads_get_attr_string(p->tile, L"key", key, 32);
  for (const CampoTile& c : kCampos)
    if (std::wcscmp(key, c.tile) == 0) BarraParafusada.*c.campo = valor(p);
}

// A layout that cannot be drilled keeps the dialog open.
void cbAceita(ads_callback_packet* p) {
  if (const wchar_t* erro = VerificaFuracao(BarraParafusada)) {
    acedAlert(erro);
    return;
  }
  ads_done_dialog(p->dialog, 1);
}

void cbCancela(ads_callback_packet* p) { ads_done_dialog(p->dialog, 0); }

}  // namespace

// ---- rules --------------------------------------------------------------------------------

int GabaritoDaAba(double aba) {
  // The fraction is cut after the 5 is added, and oddness is judged on the whole part of the
  // width: 50 gives 30, 63 gives 36 and then 37, 76.25 gives 43.
  int a = static_cast<int>(aba / 2 + 5);
  if (static_cast<int>(aba) % 2 != 0) ++a;
  return a;
}

DespachoFuracao DespachaFuracao(int tipo, int posicao) {
  using R = RotinaFuracao;
  using L = LarguraFuracao;
  struct Celula {
    R rotina;
    L largura;
    int s1, s2;
  };
  struct Linha {
    // Slots not filled in are 0, which is why the search below has to step over zeros: otherwise
    // kind 0 would match a row.
    int tipos[5];
    Celula pos[4];
  };
  // A cell is picked by kind and then by position less one. Kind 4 at position 2 gives placement B
  // on width B with slides 2 and 3; kind 2 at the same position gives placement C on width D with
  // slide 6 for both layouts.
  static const Linha kTabela[] = {
      {{1, 9}, {{R::C, L::H, 4, 5}, {R::A, L::B, 0, 1}, {R::C, L::H, 4, 5}, {R::B, L::B, 2, 3}}},
      {{2}, {{R::C, L::H, 4, 5}, {R::C, L::D, 6, 6}, {R::C, L::H, 4, 5}, {R::C, L::D, 6, 6}}},
      {{3},
       {{R::C, L::H, 4, 5},
        {R::C, L::DoisBmaisD, 6, 6},
        {R::C, L::H, 4, 5},
        {R::C, L::DoisBmaisD, 6, 6}}},
      {{10, 18, 19, 20, 21},
       {{R::C, L::H, 4, 5}, {R::C, L::B, 6, 6}, {R::C, L::H, 4, 5}, {R::C, L::B, 6, 6}}},
      {{4, 12}, {{R::A, L::B, 0, 1}, {R::B, L::B, 2, 3}, {R::A, L::B, 0, 1}, {R::B, L::B, 2, 3}}},
      {{5, 13},
       {{R::A, L::B, 0, 1},
        {R::C, L::DoisHmaisD, 6, 6},
        {R::B, L::B, 2, 3},
        {R::C, L::DoisHmaisD, 6, 6}}},
      {{6, 14}, {{R::A, L::B, 0, 1}, {R::C, L::D, 6, 6}, {R::B, L::B, 2, 3}, {R::C, L::D, 6, 6}}},
  };
  DespachoFuracao d;
  // Kind 8 stands outside the table because it can be drilled at positions 2 and 4 alone;
  // elsewhere its message is printed, not shown as an alert.
  if (tipo == 8) {
    if (posicao == 2 || posicao == 4) {
      d.rotina = R::C;
      d.largura = L::BmaisDoisD;
      d.slideUmaLinha = 4;
      d.slideDuasLinhas = 5;
    } else {
      d.mensagem = L"\nNao e possivel furar esta barra.\n";
    }
    return d;
  }
  for (const Linha& l : kTabela)
    for (int t : l.tipos) {
      if (t == 0 || t != tipo) continue;
      // A known kind at a position outside 1 to 4 returns the defaults: no placement and no
      // message, so the bar is passed over.
      if (posicao < 1 || posicao > 4) return d;
      const Celula& c = l.pos[posicao - 1];
      d.rotina = c.rotina;
      d.largura = c.largura;
      d.slideUmaLinha = c.s1;
      d.slideDuasLinhas = c.s2;
      return d;
    }
  d.mensagem = L"Barra nao pode ser parafusada.";
  d.alerta = true;
  return d;
}

double LarguraDeFuracao(const DespachoFuracao& d, const tagKV_GBARRA& b) {
  // The widths are built from dim[0], dim[1] and dim[3]. With dim[1] 50 and dim[3] 8, DoisBmaisD
  // gives 108 and BmaisDoisD gives 66.
  const double h = b.dim[0], aba = b.dim[1], dd = b.dim[3];
  switch (d.largura) {
    case LarguraFuracao::H:
      return h;
    case LarguraFuracao::B:
      return aba;
    case LarguraFuracao::D:
      return dd;
    case LarguraFuracao::DoisBmaisD:
      return 2 * aba + dd;
    case LarguraFuracao::DoisHmaisD:
      return 2 * h + dd;
    case LarguraFuracao::BmaisDoisD:
      return aba + 2 * dd;
  }
  return aba;
}

const wchar_t* SlideFuracao(int indice) {
  return indice >= 0 && indice < 8 ? kSlides[indice] : nullptr;
}

const wchar_t* VerificaFuracao(const CfgBarraParafusada& f) {
  // The first fault found is the one reported, so a layout with several shows them one at a time.
  if (f.NumParafusos < 1) return L"Número de parafusos deve ser 1 ou mais.";
  if (f.DiamParafuso <= 0) return L"Diâmetro do parafuso deve ser maior que zero.";
  if (f.FolgaParafuso < 0) return L"Folga do parafuso não pode ser negativa.";
  return nullptr;
}

// Has to be called before the dialog opens, since the picture is drawn from this pair whenever the
// tiles are refreshed.
void SetSlidesFuracao(int umaLinha, int duasLinhas) {
  g_slideUmaLinha = umaLinha;
  g_slideDuasLinhas = duasLinhas;
}

// ---- the dialog ---------------------------------------------------------------------------

void AtualizaDialogoFuracao(ads_hdlg dlg) {
  const CfgBarraParafusada& f = BarraParafusada;
  const bool umaLinha = f.RB_1Linha == 1;
  if (umaLinha)
    ads_set_tile(dlg, L"edt_b", L"");
  else
    mostraInt(dlg, L"edt_b", f.EdtB);
  ads_mode_tile(dlg, L"edt_b", umaLinha ? MODE_DISABLE : MODE_ENABLE);
  ads_mode_tile(dlg, L"edt_f3", umaLinha ? MODE_DISABLE : MODE_ENABLE);
  short cx = 0, cy = 0;
  ads_dimensions_tile(dlg, L"img_furacao", &cx, &cy);
  // The tiles are already set at this point, so a dialog without a usable image loses just the
  // picture.
  if (ads_start_image(dlg, L"img_furacao") != RTNORM) return;
  ads_fill_image(0, 0, cx, cy, 0);
  // An index outside the slide table gives null and leaves the filled background.
  if (const wchar_t* slide = SlideFuracao(umaLinha ? g_slideUmaLinha : g_slideDuasLinhas))
    ads_slide_image(0, 0, cx, cy, slide);
  ads_end_image();
}

int DialogoFuracaoBarra(ads_name barra, double* aba, int aceitaDesabilitado,
                        CfgBarraParafusada& furos) {
  const wchar_t* raiz = _wgetenv(L"RUVADID2010");
  const std::wstring arquivo =
      std::wstring(raiz != nullptr ? raiz : L"") + L"\\SUPPORT\\" + L"furacao.dcl";
  int dclId = -1;
  ads_hdlg dlg = nullptr;
  if (ads_load_dialog(arquivo.c_str(), &dclId) != RTNORM ||
      ads_new_dialog(kDialogo, dclId, NULLCB, &dlg) != RTNORM || dlg == nullptr) {
    acutPrintf(L"\nNão foi possível localizar DCL %s", kDialogo);
    // The file may have loaded although the dialog did not open; dclId is still -1 when nothing
    // was loaded. The caller treats the 0 returned here like a cancel.
    if (dclId >= 0) ads_unload_dialog(dclId);
    return 0;
  }
  ads_action_tile(dlg, L"accept", cbAceita);
  ads_action_tile(dlg, L"cancel", cbCancela);
  ads_action_tile(dlg, L"rb_1linha", cbUmaLinha);
  ads_action_tile(dlg, L"rb_2linhas", cbDuasLinhas);
  ads_action_tile(dlg, L"diam_parafuso", cbDiametro);
  for (const CampoTile& c : kCampos) ads_action_tile(dlg, c.tile, cbCampo);
  // For a bar already drilled the dialog serves to look at the layout: with OK disabled it is left
  // by cancelling.
  if (aceitaDesabilitado) ads_mode_tile(dlg, L"accept", MODE_DISABLE);

  CfgBarraParafusada& f = BarraParafusada;
  wchar_t handle[kHandle] = {};
  // A layout stored with the bar comes first; without one the saved settings are loaded. daBarra
  // also decides below whether an accepted layout is saved.
  const bool daBarra = GetBarraHandle(barra, handle) != RTERROR && GetFuracaoBarra(handle, f) == 1;
  if (!daBarra) LeCfgBarraParafusada(f);
  // The gauge is worked out again from this bar's flange whatever was loaded, so a width of 50
  // opens with 30.
  f.EdtA = GabaritoDaAba(*aba);

  wchar_t texto[64] = L"";
  acdbRToS(*aba, 2, 2, texto, 64);
  ads_set_tile(dlg, L"txt_aba", texto);
  ads_set_tile(dlg, L"rb_1linha", f.RB_1Linha == 1 ? L"1" : L"0");
  ads_set_tile(dlg, L"rb_2linhas", f.RB_2Linhas == 1 ? L"1" : L"0");
  mostraInt(dlg, L"diam_parafuso", f.DiamParafuso);
  for (const CampoTile& c : kCampos) mostraInt(dlg, c.tile, f.*c.campo);
  // Must follow the loop above, which writes a number into edt_b that this call blanks for a
  // single line.
  AtualizaDialogoFuracao(dlg);

  int status = 0;
  ads_start_dialog(dlg, &status);
  // The callbacks have already changed the global layout, so a cancel reloads the saved settings
  // to drop the edits. An accepted layout becomes the saved one unless it came from the bar
  // itself.
  if (status != 1)
    LeCfgBarraParafusada(f);
  else if (!daBarra)
    GravaCfgBarraParafusada(f);
  furos = f;
  ads_unload_dialog(dclId);
  return status;
}

// ---- the command --------------------------------------------------------------------------

int CriaFuros(resbuf* args) {
  // Set at the start so that every early return below gives AutoLISP no value.
  acedRetVoid();
  if (TipoDesenho == 0) {
    acedAlert(L"Funcao nao disponivel em modo PROJETO.");
    return RTNORM;
  }
  const bool comArgumento = args != nullptr;
  std::vector<Nome> barras;
  if (!comArgumento) {
    const wchar_t* prompts[2] = {L"\nSelecione as barras a serem furadas:",
                                 L"\nSelecione as barras a serem removidas da seleção:"};
    ads_name ss;
    // Asks again after an empty or failed selection; a cancel is the way out without bars.
    for (;;) {
      const int rc = acedSSGet(L":$", prompts, nullptr, nullptr, ss);
      if (rc == RTCAN) return RTNORM;
      if (rc == RTNORM) break;
    }
    barras = barrasDe(ss);
    acedSSFree(ss);
  } else {
    // A first item that is no entity name ends the command without a message.
    if (args->restype != RTENAME) return RTNORM;
    barras.push_back({{args->resval.rlname[0], args->resval.rlname[1]}});
    // The saved layout is drilled as it is: one that cannot be drilled drills nothing.
    if (const wchar_t* erro = VerificaFuracao(BarraParafusada)) {
      acutPrintf(L"\n%ls\n", erro);
      return RTNORM;
    }
  }

  int numero = 0;
  for (Nome& b : barras) {
    // Counts refused and skipped bars too, so the number in a message is the bar's place in the
    // selection.
    ++numero;
    // The record goes into the global because the dispatch and the width below read it from there.
    GetXDataBarra(b.n, BarraCorrente);
    wchar_t handle[kHandle] = {};
    GetBarraHandle(b.n, handle);
    // The lookup fills a copy: reading into BarraParafusada would replace the layout that the
    // remaining bars are to be drilled with.
    CfgBarraParafusada guardada = BarraParafusada;
    const bool furada = GetFuracaoBarra(handle, guardada) == 1;
    if (furada) {
      acedAlert(kJaFurada);
      // A later bar of the selection keeps the holes it has.
      if (!comArgumento && numero > 1) continue;
    }
    const DespachoFuracao d = DespachaFuracao(BarraCorrente.tipoPerfil, BarraCorrente.posicao);
    // Asked once, for the first picked bar; the accepted layout stays in BarraParafusada and
    // serves the later bars. A bar passed as an argument gets no dialog.
    if (numero == 1 && !comArgumento) {
      if (d.rotina != RotinaFuracao::Nenhuma) SetSlidesFuracao(d.slideUmaLinha, d.slideDuasLinhas);
      CfgBarraParafusada aceita;
      // A cancel here ends the command before any bar has been drilled.
      if (DialogoFuracaoBarra(b.n, &BarraCorrente.dim[1], furada ? 1 : 0, aceita) != 1)
        return RTNORM;
    }
    // Only a member that a placement drills is measured and keeps the layout.
    if (d.rotina != RotinaFuracao::Nenhuma && ehMembro(b.n) &&
        checaMembro(b.n, numero, furada) == Checagem::Recusada)
      continue;
    // Also reached without a placement, in which case it gives the message for the kind.
    despacha(d, b.n);
  }
  return RTNORM;
}
