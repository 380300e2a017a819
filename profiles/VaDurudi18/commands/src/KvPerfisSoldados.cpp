// The welded I from the user's list or a standard series (VS, CVS, CS), and the PSA welded I
// with flanges of their own width and thickness.
#include <cmath>
#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvFormat.h"
#include "KvObjects18/utils/KvPicking.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "VaDurudi18/input/KvEntradaPerfil.h"
#include "VaDurudi18/lista/KvListaPerfil.h"
#include "db/AcDbDimension.h"
#include "db/AcDbObjectIdArray.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "shared/KvRotinasComuns.h"
#include "win/Crt.h"

namespace {

// In the order of SlideSecao 2 to 5, as secaoI and secaoPsa read it. Both descriptions below use
// the list.
const wchar_t* const kInsI[4] = {L"RIGHT DOWN", L"MID DOWN", L"LEFT DOWN", L"CENTER"};

// The columns stand in the order of the tiles h, b, t and a, so t is the flange's thickness and a
// the web's.
const wchar_t* const kCaptionUsuario = L"  H        B          tf        tw";
const wchar_t* const kCaptionSerie = L"  Tipo     H     Kg/m";

// The lists of each series: the names shown, the data behind them, the radio tile.
struct Serie {
  const wchar_t* nomes;
  const wchar_t* dados;
  const wchar_t* radio;
};
// The row number is the value of g_serie, which comSerie also casts to KvISoldado::SubType, so the
// rows cannot be reordered alone. Where names and data are separate files, they must match row for
// row, since linhaI uses the picked row's index in the data.
const Serie kSeries[4] = {{L"vi.lst", L"vi.lst", L"rb_user"},
                          {L"vi_vs.lst", L"vs.lst", L"rb_vs"},
                          {L"vi_cvs.lst", L"cvs.lst", L"rb_cvs"},
                          {L"vi_cs.lst", L"cs.lst", L"rb_cs"}};
// This is also the order of the first four fields of a data row: linhaI puts field i into tile i.
const wchar_t* const kDimsI[4] = {L"h", L"b", L"t", L"a"};

// The list shown and the series of the member (0 the user's list), and the mass per metre of
// the series row picked last; both start at 0 with every run.
int g_serie = 0;
double g_kgMetro = 0.0;
// The state of the run whose dialog is open.
EstadoPerfil* g_estado = nullptr;

// Moves the pick, in place, to the middle of the section. With H = 300 and B = 200, slide 2 takes
// the pick as the bottom right corner and moves it by (-100, 150); slide 3 moves it up only, and 5
// is the middle already.
void secaoI(const EstadoPerfil& e, AcGePoint3d& p) {
  if (e.SlideSecao == 5) return;
  if (e.SlideSecao == 2) p.x -= e.B() / 2.0;
  if (e.SlideSecao == 4) p.x += e.B() / 2.0;
  p.y += e.H() / 2.0;
}

void vistaI(const EstadoPerfil& e, AcGePoint3d& p) {
  const int ip = e.PontoInsercao;
  // The size across the member depends on the view: the side views show the height, the others the
  // flange width. VistaEfetiva must therefore be set before this is called.
  const double d = e.VistaEfetiva == KvObject::Esquerda || e.VistaEfetiva == KvObject::Direita
                       ? e.H() / 2.0
                       : e.B() / 2.0;
  // With a length of 1000 and H = 300 in a side view, code 2 moves the point by (-500, -150). Code
  // 3 leaves it where it was picked.
  if (ip == 2 || ip == 5) p.x -= e.Comprimento / 2.0;
  if (ip == 1 || ip == 2) p.y -= d;
  if (ip == 4 || ip == 5) p.y += d;
}

int vistaComoEscolhida(EstadoPerfil& e) { return e.Vista; }
double semAngulo(const EstadoPerfil&) { return 0.0; }

KvObject* comSerie(KvISoldado* membro) {
  // Stamps the current series on a new member, which is why both ways of building pass through
  // here.
  membro->setSubType(static_cast<KvISoldado::SubType>(g_serie));
  return membro;
}
KvObject* membroI(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c, double) {
  // B goes in twice because both flanges are equal, and the web A comes before the flange
  // thickness T, the reverse of the tiles. The mass is 0 for the user's list.
  return comSerie(new KvISoldado(p, v, e.H(), e.B(), e.B(), e.A(), e.T(), c, 0.0, 0.0, g_kgMetro));
}
KvObject* membroIPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                        KvObject::KvVistas v) {
  // The points give the length, so neither a length nor e.Comprimento is passed.
  return comSerie(new KvISoldado(a, b, v, e.H(), e.B(), e.B(), e.A(), e.T(), 0.0, g_kgMetro));
}

void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha, AcDbObjectId& id) {
  AddAlignedDim(a.x, a.y, a.z, b.x, b.y, b.z, linha.x, linha.y, linha.z, id, nullptr, nullptr);
}

// p: top left, bottom left, top right, bottom right.
int cotasI(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  // Distances are multiplied by the scale, so the dimensions stand equally far from the member on
  // paper.
  const double s = GetScale();
  const AcGePoint3d &tl = p[0], &bl = p[1], &tr = p[2], &br = p[3];
  if (!e.Secao) {
    // A shared line point: the horizontal dimension uses its y and the vertical one its x.
    const AcGePoint3d linha(br.x + 10 * s, br.y - 10 * s, 0.0);
    cota(bl, br, linha, ids[0]);
    cota(tr, br, linha, ids[1]);
    return 2;
  }
  const double b = e.B(), h = e.H();
  // The lower flange is dimensioned in two halves, 10 units down, and whole at 17. With B = 200
  // they read 100, 100 and 200.
  const AcGePoint3d meio(bl.x + b / 2.0, bl.y, bl.z);
  cota(bl, meio, AcGePoint3d(bl.x, bl.y - 10 * s, 0.0), ids[0]);
  cota(meio, br, AcGePoint3d(bl.x, bl.y - 10 * s, 0.0), ids[1]);
  cota(bl, br, AcGePoint3d(bl.x, bl.y - 17 * s, 0.0), ids[2]);
  cota(tr, br, AcGePoint3d(br.x + 10 * s, br.y, 0.0), ids[3]);
  cota(tl, AcGePoint3d(tl.x, tl.y - e.T(), tl.z), AcGePoint3d(tl.x - 10 * s, tl.y, 0.0), ids[4]);
  // The web is measured at mid height, with the line point at that same height, so the dimension
  // crosses the web. B = 200 and A = 8 measure from 96 to 104 off the left edge.
  const double y = tl.y - h / 2.0;
  cota(AcGePoint3d(bl.x + b / 2.0 - e.A() / 2.0, y, tl.z),
       AcGePoint3d(bl.x + b / 2.0 + e.A() / 2.0, y, tl.z), AcGePoint3d(tl.x - 10 * s, y, 0.0),
       ids[5]);
  return 6;
}

// The names list of the series into the list and its tile.
void CarregaSerie(EstadoPerfil& e, ads_hdlg dlg, int serie) {
  wchar_t caminho[kvTamanhoCaminho];
  // Cleared before the path is built: if there is none, the dialog shows an empty list and not the
  // former series' names.
  e.Lista->Clear();
  if (MontaCaminho(e.Raiz, L"\\Perfis\\", L"Listas\\", kSeries[serie].nomes, caminho) != nullptr)
    e.Lista->Load(caminho);
  e.Lista->FillDclList(dlg, L"lista");
}

void MudaSerie(ads_callback_packet* p, int serie) {
  // Clicking the series already shown keeps the tiles and the list as they are.
  if (serie == g_serie) return;
  g_serie = serie;
  if (serie != 0) {
    ads_set_tile(p->dialog, L"vitxt", kCaptionSerie);
    // The sizes of a series come from a picked row alone, so the former ones are blanked until
    // linhaI fills them.
    for (const wchar_t* tile : kDimsI) ads_set_tile(p->dialog, tile, L"");
  } else {
    g_kgMetro = 0.0;
    ads_set_tile(p->dialog, L"vitxt", kCaptionUsuario);
  }
  // Must follow the change of g_serie, which chooses the file here and decides what botoesI
  // enables.
  CarregaSerie(*g_estado, p->dialog, g_serie);
  AtualizaBotoesPerfil(p->dialog);
}
// An action tile takes a plain function with no argument of its own, so each radio has one that
// supplies its row in kSeries.
void acaoUsuario(ads_callback_packet* p) { MudaSerie(p, 0); }
void acaoVs(ads_callback_packet* p) { MudaSerie(p, 1); }
void acaoCvs(ads_callback_packet* p) { MudaSerie(p, 2); }
void acaoCs(ads_callback_packet* p) { MudaSerie(p, 3); }

// These globals outlive a command, so without the reset a new run would begin in the last one's
// series.
void reiniciaI(EstadoPerfil&) {
  g_serie = 0;
  g_kgMetro = 0.0;
}

void abreI(EstadoPerfil& e, ads_hdlg dlg) {
  // Set before the callbacks are registered, as they use it without testing it.
  g_estado = &e;
  ads_action_tile(dlg, L"rb_user", acaoUsuario);
  ads_action_tile(dlg, L"rb_vs", acaoVs);
  ads_action_tile(dlg, L"rb_cvs", acaoCvs);
  ads_action_tile(dlg, L"rb_cs", acaoCs);
  // g_serie is not reset here, so a dialog opened again within the same run comes back on the
  // series it had.
  ads_set_tile(dlg, kSeries[g_serie].radio, L"1");
  // The caption follows the list shown when the dialog comes back from the views.
  ads_set_tile(dlg, L"vitxt", g_serie != 0 ? kCaptionSerie : kCaptionUsuario);
  CarregaSerie(e, dlg, g_serie);
  AtualizaBotoesPerfil(dlg);
}

// A series size is taken as it is: neither edited nor typed over.
void botoesI(EstadoPerfil&, ads_hdlg dlg, bool) {
  // With the user's list only the size tiles are enabled again; the list's buttons are left as
  // they were set before this hook.
  if (g_serie == 0) {
    for (const wchar_t* tile : kDimsI) ads_mode_tile(dlg, tile, MODE_ENABLE);
    return;
  }
  for (const wchar_t* tile : {L"addtolist", L"substolist", L"deltolist"})
    ads_mode_tile(dlg, tile, MODE_DISABLE);
  for (const wchar_t* tile : kDimsI) ads_mode_tile(dlg, tile, MODE_DISABLE);
}

// A series row's size and mass come from the series' data list, read anew at every pick. A
// row the data do not hold (no file, beyond its end, short of its five fields) leaves the
// tiles empty and no mass, rather than an earlier size's.
bool linhaI(EstadoPerfil& e, ads_hdlg dlg) {
  // False hands the row back to the common handling, which the user's list relies on; true at the
  // end says it was dealt with here.
  if (g_serie == 0) return false;
  wchar_t caminho[kvTamanhoCaminho];
  KvStrList dados;
  if (MontaCaminho(e.Raiz, L"\\Perfis\\", L"Listas\\", kSeries[g_serie].dados, caminho) != nullptr)
    dados.Load(caminho);
  // The buffer starts empty, so a row that getAt does not supply counts as incomplete below.
  wchar_t linha[KvStrList::kMaxLine + 2] = L"";
  dados.getAt(linha, KvStrList::kMaxLine + 2, e.ItemLista);
  std::wstring campos[5];
  int n = 0;
  // Splits on tabs and stops at a fifth one, so further fields are ignored. A row "300", "200",
  // "12.5", "8", "72" ends with n = 4 and the 72 in campos[4].
  for (const wchar_t* c = linha; *c != L'\0' && n < 5; ++c) {
    if (*c == L'\t')
      ++n;
    else
      campos[n] += *c;
  }
  // Four tabs make a complete row, even if a field between them is empty; a row with three clears
  // all four tiles and the mass.
  const bool completa = n >= 4 && linha[0] != L'\0';
  for (int i = 0; i < 4; ++i) ads_set_tile(dlg, kDimsI[i], completa ? campos[i].c_str() : L"");
  // The mass has no tile: it waits in g_kgMetro until the member is built.
  g_kgMetro = completa ? _wtof(campos[4].c_str()) : 0.0;
  AtualizaBotoesPerfil(dlg);
  return true;
}

// Only sizes from the user's list may be saved; a series size stays in its own data file.
bool gravaI(const EstadoPerfil&) { return g_serie == 0; }

const GanchosPerfil kGanchosI = {.reinicia = reiniciaI,
                                 .abreDialogo = abreI,
                                 .atualizaBotoes = botoesI,
                                 .linhaLista = linhaI,
                                 .grava = gravaI};

// PSA: h, bb (upper flange), tb, bc (lower flange), tc, a (web).
double psa(const EstadoPerfil& e, int i) { return e.Dims[i]; }
// Indices into Dims, in the order of the description's tiles and of kTiles in abrePsa. All three
// must change together: kTc = 4 is the fifth tile, "tc".
enum { kH, kBb, kTb, kBc, kTc, kA };

void secaoPsa(const EstadoPerfil& e, AcGePoint3d& p) {
  if (e.SlideSecao == 5) return;
  // The slide's corners are those of the lower flange, so its width counts here and not the upper
  // one's. With bc = 250 and h = 400, slide 2 moves the pick by (-125, 200).
  if (e.SlideSecao == 2) p.x -= psa(e, kBc) / 2.0;
  if (e.SlideSecao == 4) p.x += psa(e, kBc) / 2.0;
  p.y += psa(e, kH) / 2.0;
}

KvObject* membroPsa(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c, double) {
  // The constructor takes the lower flange before the upper, and both widths before both
  // thicknesses, unlike Dims, where the upper comes first. Swapping a pair would compile and turn
  // the profile upside down.
  return new KvISoldado(p, psa(e, kH), psa(e, kBc), psa(e, kBb), psa(e, kTc), psa(e, kTb),
                        psa(e, kA), c, v, 0.0, 0.0, 0.0);
}
KvObject* membroPsaPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                          KvObject::KvVistas v) {
  // The same order of sizes as in membroPsa, but the length comes from the two points.
  return new KvISoldado(a, b, psa(e, kH), psa(e, kBc), psa(e, kBb), psa(e, kTc), psa(e, kTb),
                        psa(e, kA), v, 0.0, 0.0);
}

// Every flange needs a thickness too: a zero would be written as an empty field, which shifts
// the row read back, and the flange would have none.
bool validosPsa(const EstadoPerfil& e) {
  const double a = psa(e, kA);
  // The web must be strictly thinner than each flange is wide, which also forces both widths above
  // zero. A web of 10 with a lower flange of 10 is refused.
  return psa(e, kH) > 0.0 && a > 0.0 && a < psa(e, kBb) && a < psa(e, kBc) && psa(e, kTb) > 0.0 &&
         psa(e, kTc) > 0.0;
}

// The row is made from the numbers in Dims and not from the tiles' text, so it has the form
// FormatInString gives. Tabs go only between fields.
void entradaPsa(EstadoPerfil& e, ads_hdlg, wchar_t* saida, int tamanho) {
  std::wstring entrada;
  for (int i = 0; i < 6; ++i)
    entrada += (i > 0 ? L"\t" : L"") + std::wstring(FormatInString(e.Dims[i]));
  // The count leaves room for the terminator, which wcsncpy omits when the row fills it.
  std::wcsncpy(saida, entrada.c_str(), static_cast<std::size_t>(tamanho) - 1);
  saida[tamanho - 1] = L'\0';
}

// The tiles show the values as read, in the catalogue's own form.
void abrePsa(EstadoPerfil& e, ads_hdlg dlg) {
  static const wchar_t* const kTiles[6] = {L"h", L"bb", L"tb", L"bc", L"tc", L"a"};
  // Each text goes through a number and back, so different spellings of one value look alike; text
  // that is not a number is taken as 0.
  for (int i = 0; i < 6; ++i) ads_set_tile(dlg, kTiles[i], FormatInString(_wtof(e.Textos[i])));
  AtualizaBotoesPerfil(dlg);
}

const GanchosPerfil kGanchosPsa = {
    .abreDialogo = abrePsa, .montaEntrada = entradaPsa, .dadosValidos = validosPsa};

// In the order made; every id goes to the list the rotation takes.
void cotasPsa(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectIdArray& ids) {
  const double s = GetScale();
  const AcGePoint3d &tl = p[0], &bl = p[1], &tr = p[2], &br = p[3];
  // One id serves for all the dimensions, so its value is copied into the list after each call,
  // before the next overwrites it.
  AcDbObjectId id;
  if (!e.Secao) {
    const AcGePoint3d linha(br.x + 10 * s, br.y - 10 * s, 0.0);
    cota(bl, br, linha, id);
    ids.append(id);
    cota(tr, br, linha, id);
    ids.append(id);
    return;
  }
  // m is the vertical axis, and bb and bc are half widths. The flanges may differ, so their ends
  // are worked out from the axis: an upper flange of 200 runs from m - 100 to m + 100.
  const double m = (tl.x + tr.x) / 2.0, bb = psa(e, kBb) / 2.0, bc = psa(e, kBc) / 2.0;
  const double h = psa(e, kH), a = psa(e, kA);
  cota(AcGePoint3d(m + bb, tl.y, 0.0), AcGePoint3d(m - bb, tr.y, 0.0),
       AcGePoint3d(tr.x, tr.y + 10 * s, 0.0), id);
  ids.append(id);
  // Rotated by 90 degrees because its two ends differ in x when the flanges do. With half widths
  // of 100 and 150 and a height of 400, an aligned dimension would follow the slope and read about
  // 403.1.
  CriaCotaRotacionadaComEstilo(AcGePoint3d(m + bb, tl.y, 0.0), AcGePoint3d(m + bc, bl.y, 0.0),
                               AcGePoint3d(tr.x + 10 * s, tr.y + 10 * s, 0.0), id, M_PI / 2.0,
                               nullptr, nullptr);
  ids.append(id);
  cota(AcGePoint3d(m - bc, bl.y, 0.0), AcGePoint3d(m + bc, bl.y, 0.0),
       AcGePoint3d(br.x, br.y - 10 * s, 0.0), id);
  ids.append(id);
  // Both flange thicknesses stand on one line left of the section, the lower measured up from the
  // bottom and the upper down from the top.
  cota(AcGePoint3d(m - bc, bl.y, 0.0), AcGePoint3d(m - bc, bl.y + psa(e, kTc), 0.0),
       AcGePoint3d(tl.x - 10 * s, tl.y, 0.0), id);
  ids.append(id);
  cota(AcGePoint3d(m - bb, tl.y - psa(e, kTb), 0.0), AcGePoint3d(m - bb, tl.y, 0.0),
       AcGePoint3d(tl.x - 10 * s, tl.y, 0.0), id);
  ids.append(id);
  // The web's thickness, its text set off to the left of the web.
  const double y = tl.y - h / 2.0;
  const AcGePoint3d segundo(m - a / 2.0, y, 0.0);
  // Built here and not through cota, since the text has to be moved before the dimension is
  // appended and closed.
  auto* alma = new AcDbAlignedDimension(AcGePoint3d(m + a / 2.0, y, 0.0), segundo, segundo, nullptr,
                                        AcDbObjectId::kNull);
  alma->setTextPosition(AcGePoint3d(m - a / 2.0 - 10 * s, y, 0.0));
  // The variable still holds the upper flange's dimension; cleared, a failed append shows as null
  // and not as that id again.
  id = AcDbObjectId::kNull;
  if (append(alma, id))
    alma->close();
  else
    delete alma;
  // Added even when null: geraPsa finds the failure by looking for null ids.
  ids.append(id);
}

// Makes the member by itself, in place of the common steps: point, member, layer, position,
// database, dimensions, list mark and rotation. The order matters, as the dimensions are read from
// the placed member and the rotation needs every id.
int geraPsa(const DescricaoPerfil&, EstadoPerfil& e) {
  AcDbObjectIdArray ids(0, 8);
  AcGePoint3d ponto;
  wchar_t pede[] = L"\nIndique o ponto de insercao: ";
  // Cancelling here leaves nothing to undo, since no object has been made and the state is
  // untouched.
  if (!getWCSpoint(ponto, pede)) return RTCAN;
  e.VistaEfetiva = e.Secao ? KvObject::Secao : e.Vista;
  // Kept because secaoPsa moves ponto to the section's middle, while the list mark and the
  // rotation refer to the point picked.
  const AcGePoint3d escolhido = ponto;
  if (e.Secao) {
    secaoPsa(e, ponto);
    // A section ignores the length asked for and overwrites it in the state with a fixed 1000.
    e.Comprimento = 1000.0;
  }
  KvObject* membro =
      membroPsa(e, ponto, static_cast<KvObject::KvVistas>(e.VistaEfetiva), e.Comprimento, 0.0);
  wchar_t camada[] = L"PERFIL";
  const wchar_t* usuario = KvLayerToUsr(camada);
  // Without a user layer for this name the member keeps the layer it was created with.
  if (usuario != nullptr) membro->setLayer(usuario, true, false);
  membro->settipoBarra(static_cast<KvObject::TipoBarra>(e.TipoBarra));
  if (!e.Secao) {
    AcGePoint3d alvo;
    PosicionaPerfilVista(alvo, membro, e.PontoInsercao);
  }
  AcDbObjectId id;
  if (!append(membro, id)) {
    // A member that did not enter the drawing still belongs to this function. The user is told,
    // and the run ends as a normal one.
    delete membro;
    acutPrintf(L"\nNão foi possível acrescentar o perfil ao desenho.");
    return RTNORM;
  }
  if (*GetDimensionarFlag()) {
    AcGePoint3d faces[4];
    // Corners come in the order cotasPsa expects: top left, bottom left, top right, bottom right.
    membro->GetLimitPointsOfFaces(faces[0], faces[1], faces[2], faces[3]);
    cotasPsa(e, faces, ids);
    bool feitas = true;
    // A dimension that failed is skipped and the others are still linked; one message covers
    // however many failed.
    for (int i = 0; i < ids.length(); ++i) {
      if (ids[i].isNull())
        feitas = false;
      else
        membro->LinkDim(ids[i]);
    }
    if (!feitas) acutPrintf(L"\nNão foi possível acrescentar as cotas do perfil ao desenho.");
  }
  // Closed only now because LinkDim works on the open member; from here on it is reached by its
  // id.
  membro->close();
  ids.append(id);
  // Only a view gets a list mark, and only on request; the mark joins the list so that it turns
  // with the member.
  if (!e.Secao && e.GerarLista) {
    AcDbObjectId marca;
    AdicionaListaPerfil(escolhido, e.NumPecas, id, marca);
    if (!marca.isNull()) ids.append(marca);
  }
  RotacionaListaObjetos(escolhido, ids);
  return RTNORM;
}

}  // namespace

// Four tiles feed H, B, T and A in that order, and numCotas is the section's six; a view uses two
// of them.
const DescricaoPerfil kvPiSoldado = {.nome = L"pisoldado",
                                     .dialogo = L"vi_geracao",
                                     .biblioteca = L"vi",
                                     .catalogo = L"vi.lst",
                                     .grava = true,
                                     .vistas = 2,
                                     .numDims = 4,
                                     .tiles = {L"h", L"b", L"t", L"a"},
                                     .iniciais = {L"0", L"0", L"0.00", L"0"},
                                     .dimsComAcao = 3,
                                     .insList = kInsI,
                                     .numInsList = 4,
                                     .listaSempre = false,
                                     .pickNGo = DescricaoPerfil::kDoisPontos,
                                     .ajustaPontoSecao = secaoI,
                                     .ajustaPontoVista = vistaI,
                                     .vistaInsercao = vistaComoEscolhida,
                                     .membro = membroI,
                                     .membroEntrePontos = membroIPontos,
                                     .numCotas = 6,
                                     .cotaPerfil = cotasI,
                                     .anguloSecao = semAngulo,
                                     .ganchos = &kGanchosI};

// cotaPerfil and ajustaPontoVista are null because geraPsa, set as geraUnico, dimensions and
// places the member itself. The six tiles must keep the order of the kH to kA indices.
const DescricaoPerfil kvPerfilPsa = {.nome = L"perfilpsa",
                                     .dialogo = L"psa_geracao",
                                     .biblioteca = L"psa",
                                     .catalogo = L"psa.lst",
                                     .grava = true,
                                     .vistas = 4,
                                     .numDims = 6,
                                     .tiles = {L"h", L"bb", L"tb", L"bc", L"tc", L"a"},
                                     .iniciais = {L"", L"", L"", L"", L"", L""},
                                     .dimsComAcao = 6,
                                     .insList = kInsI,
                                     .numInsList = 4,
                                     .listaSempre = false,
                                     .pickNGo = DescricaoPerfil::kArrasto,
                                     .ajustaPontoSecao = secaoPsa,
                                     .ajustaPontoVista = nullptr,
                                     .vistaInsercao = vistaComoEscolhida,
                                     .membro = membroPsa,
                                     .membroEntrePontos = membroPsaPontos,
                                     .numCotas = 6,
                                     .cotaPerfil = nullptr,
                                     .geraUnico = geraPsa,
                                     .ganchos = &kGanchosPsa};
