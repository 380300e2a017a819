// The solid round bar and the round tube: a circle's five insertion points, the tube always
// built between two points, and the tube's section dimensioned by a thickness, a diameter
// text and a leader to it.
#include <cmath>
#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvBarraRedonda.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvFormat.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "shared/KvRotinasComuns.h"

namespace {

// The first four labels follow the order of cases 2 to 5 in secaoCirculo, with CENTER, which moves
// nothing, last. Both descriptions at the end share the list and give its length as 5, so a label
// added here changes both.
const wchar_t* const kInsCirculo[5] = {L"UP", L"DOWN", L"RIGHT", L"LEFT", L"CENTER"};

double diametro(const EstadoPerfil& e) { return e.Dims[0]; }
// The second value is used as the wall thickness, although its tile has the key "di".
double parede(const EstadoPerfil& e) { return e.Dims[1]; }

// Turns the picked point, in place, into the circle's centre. With a diameter of 100, case 2 takes
// a pick at (0, 0) as the top of the circle and gives a centre at (0, -50). Case 1 and unknown
// values leave the pick as the centre.
void secaoCirculo(const EstadoPerfil& e, AcGePoint3d& p) {
  const double r = diametro(e) / 2.0;
  switch (e.SlideSecao) {
    case 2:
      p.y -= r;
      break;
    case 3:
      p.y += r;
      break;
    case 4:
      p.x -= r;
      break;
    case 5:
      p.x += r;
      break;
    default:
      break;
  }
}

// Codes 2 and 5 move the point back half the length, 1 and 2 move it down a radius, 4 and 5 up a
// radius. For a length of 1000 and a diameter of 100, code 2 gives (-500, -50). Code 3 changes
// nothing.
void vistaCirculo(const EstadoPerfil& e, AcGePoint3d& p) {
  const int ip = e.PontoInsercao;
  if (ip == 2 || ip == 5) p.x -= e.Comprimento / 2.0;
  if (ip == 1 || ip == 2) p.y -= diametro(e) / 2.0;
  if (ip == 4 || ip == 5) p.y += diametro(e) / 2.0;
}

int vistaComoEscolhida(EstadoPerfil& e) { return e.Vista; }

KvObject* membroBarra(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c,
                      double) {
  return new KvBarraRedonda(p, v, diametro(e), c, 0.0);
}
// The length follows from the two points, so e.Comprimento plays no part here.
KvObject* membroBarraPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                            KvObject::KvVistas v) {
  return new KvBarraRedonda(a, b, v, diametro(e));
}
KvObject* membroTuboPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                           KvObject::KvVistas v) {
  // KvTubo is given the bore and not the wall: D = 100 and T = 5 pass 90. validoTubo is what keeps
  // this figure above zero.
  return new KvTubo(a, b, v, diametro(e), diametro(e) - 2.0 * parede(e));
}
// At one point too the tube runs from the point along +X.
KvObject* membroTubo(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c,
                     double) {
  // Going through membroTuboPontos keeps the bore worked out in one place for both ways of
  // building.
  AcGePoint3d fim = p + AcGeVector3d(c, 0.0, 0.0);
  return membroTuboPontos(e, p, fim, v);
}

bool validoBarra(const EstadoPerfil& e) { return diametro(e) > 0.0; }
// The wall must leave a bore: 2T < D.
bool validoTubo(const EstadoPerfil& e) {
  // The comparison is strict: for D = 100 a wall of 50 is refused, since the bore would be zero,
  // while 49 passes and leaves a bore of 2.
  return diametro(e) > 0.0 && parede(e) > 0.0 && 2.0 * parede(e) < diametro(e);
}

void copia(const std::wstring& entrada, wchar_t* saida, int tamanho) {
  // wcsncpy writes no terminator when the text fills the count, hence the explicit one after it.
  // Longer text is cut without notice: a size of 8 keeps 7 characters. The size must be at least
  // 1, or the index goes below the buffer.
  std::wcsncpy(saida, entrada.c_str(), static_cast<std::size_t>(tamanho) - 1);
  saida[tamanho - 1] = L'\0';
}
std::wstring tile(ads_hdlg dlg, const wchar_t* chave) {
  wchar_t texto[kvTamanhoTexto] = L"";
  ads_get_tile(dlg, chave, texto, kvTamanhoTexto);
  return texto;
}
void entradaBarra(EstadoPerfil&, ads_hdlg dlg, wchar_t* saida, int tamanho) {
  copia(tile(dlg, L"d"), saida, tamanho);
}
void entradaTubo(EstadoPerfil&, ads_hdlg dlg, wchar_t* saida, int tamanho) {
  // The catalogue row is the tiles' text as typed, parted by a tab, in the same order as the
  // description's tiles.
  copia(tile(dlg, L"d") + L"\t" + tile(dlg, L"di"), saida, tamanho);
}

// The bar's section has no outline corners to read: its points are the circle's, from the
// centre, in the order top, left, bottom, right.
void pontosBarra(const EstadoPerfil& e, KvObject* membro, const AcGePoint3d& c, AcGePoint3d* p) {
  if (!e.Secao) {
    membro->GetLimitPointsOfFaces(p[0], p[1], p[2], p[3]);
    return;
  }
  // For a diameter of 100 about (0, 0) the points are (0, 50), (-50, 0), (0, -50) and (50, 0).
  // cotasBarra relies on this order to find the horizontal diameter between p[1] and p[3].
  const double r = diametro(e) / 2.0;
  p[0] = AcGePoint3d(c.x, c.y + r, c.z);
  p[1] = AcGePoint3d(c.x - r, c.y, c.z);
  p[2] = AcGePoint3d(c.x, c.y - r, c.z);
  p[3] = AcGePoint3d(c.x + r, c.y, c.z);
}

// The section's corners stand a wall inside the outer circle on three sides: set off by the
// wall they are the outer circle's.
void pontosTubo(const EstadoPerfil& e, KvObject* membro, const AcGePoint3d&, AcGePoint3d* p) {
  membro->GetLimitPointsOfFaces(p[0], p[1], p[2], p[3]);
  if (!e.Secao) return;
  // Only the right corners move in x, since the left ones already stand on the outer circle's
  // side. With T = 5 a top right corner read at (45, 45) becomes (50, 50).
  const double t = parede(e);
  p[0].y += t;
  p[1].y -= t;
  p[2] += AcGeVector3d(t, t, 0.0);
  p[3] += AcGeVector3d(t, -t, 0.0);
}

// The third point only says where the dimension line runs; the measure is from a to b.
void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha, AcDbObjectId& id) {
  AddAlignedDim(a.x, a.y, a.z, b.x, b.y, b.z, linha.x, linha.y, linha.z, id, nullptr, nullptr);
}

// Returns how many entries of ids it used, at most the numCotas of the description.
int cotasBarra(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  if (e.Secao) {
    // The line point is an end of the diameter itself, so the dimension is drawn across the circle
    // and not beside it.
    cota(p[1], p[3], p[3], ids[0]);
    return 1;
  }
  const double s = GetScale();
  const AcGePoint3d &bl = p[1], &tr = p[2], &br = p[3];
  // One point serves both dimensions, as the vertical one takes its x and the horizontal one its
  // y. With a scale of 1 and br at (1000, 0), they run at x = 1010 and y = -10.
  const AcGePoint3d linha(br.x + 10 * s, br.y - 10 * s, 0.0);
  cota(br, tr, linha, ids[0]);
  cota(br, bl, linha, ids[1]);
  return 2;
}

// The diameter as a text dressed like the drawing's dimension texts, at its top right corner.
AcDbMText* textoDiametro(double d, double s, const AcGePoint3d& tr) {
  // The text returned is not in a database yet and belongs to the caller, which must append or
  // delete it. Without a working database it keeps the default height, colour and style.
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  auto* texto = new AcDbMText;
  texto->setContents(FormatInString(d));
  if (db != nullptr) {
    texto->setTextHeight(db->dimtxt() * s);
    texto->setColor(db->dimclrt(), true);
    texto->setTextStyle(db->dimtxsty());
  }
  // The height can only be measured once contents, size and style are set. An MText hangs from its
  // top left by default, so adding the height puts its foot one scaled unit above the corner: tr
  // at (50, 50), scale 1 and height 2.5 give (51, 53.5).
  texto->setLocation(AcGePoint3d(tr.x + s, tr.y + texto->actualHeight() + s, 0.0));
  return texto;
}

int cotasTubo(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), d = diametro(e), t = parede(e);
  const AcGePoint3d &bl = p[1], &tr = p[2], &br = p[3];
  if (!e.Secao) {
    // The diameter runs 17 units out and the wall below 10, so the two vertical dimensions do not
    // overlap. The length takes only the y of its line point.
    cota(br, tr, AcGePoint3d(br.x + 17 * s, br.y - 10 * s, 0.0), ids[0]);
    cota(br, bl, AcGePoint3d(br.x + 17 * s, br.y - 10 * s, 0.0), ids[1]);
    cota(br, AcGePoint3d(br.x, br.y + t, br.z), AcGePoint3d(br.x + 10 * s, br.y - 10 * s, 0.0),
         ids[2]);
    return 3;
  }
  // The wall is measured at the level of the circle's top, inwards from the right side: br at (50,
  // -50), D = 100 and T = 5 give (50, 50) to (45, 50).
  const AcGePoint3d segundo(br.x - t, br.y + d, br.z);
  cota(AcGePoint3d(br.x, br.y + d, br.z), segundo, segundo, ids[0]);

  AcDbMText* texto = textoDiametro(d, s, tr);
  // Read now, because the text is closed or deleted just below and must not be used after that.
  const double largura = texto->actualWidth() + 2 * s;
  if (append(texto, ids[1])) {
    texto->close();
  } else {
    delete texto;
    // The null id tells the leader further down that there is no text to attach to.
    ids[1] = AcDbObjectId::kNull;
  }

  // The arrow points at the tube's wall at 45 degrees: a whole diameter out from the middle
  // would put it on the text.
  const AcGePoint3d meio((bl.x + tr.x) / 2.0, (bl.y + tr.y) / 2.0, 0.0);
  auto* guia = new AcDbLeader;
  // The first vertex carries the arrow. For D = 100 it lies about 35.36 right of and above the
  // centre, on the outer circle.
  guia->appendVertex(meio + d / 2.0 * AcGeVector3d(std::cos(M_PI / 4), std::sin(M_PI / 4), 0.0));
  guia->appendVertex(tr);
  // The last stretch runs under the text, with one scaled unit to spare at each end.
  guia->appendVertex(AcGePoint3d(tr.x + largura, tr.y, tr.z));
  if (!ids[1].isNull()) guia->attachAnnotation(ids[1]);
  if (append(guia, ids[2])) {
    guia->close();
  } else {
    delete guia;
    ids[2] = AcDbObjectId::kNull;
  }
  // The count stays 3 even if an append failed; a null id marks the one that is absent.
  return 3;
}

const GanchosPerfil kGanchosBarra = {
    .montaEntrada = entradaBarra, .dadosValidos = validoBarra, .pontosCota = pontosBarra};
const GanchosPerfil kGanchosTubo = {
    .montaEntrada = entradaTubo, .dadosValidos = validoTubo, .pontosCota = pontosTubo};

}  // namespace

// The single tile feeds Dims[0], the diameter, and numCotas is the larger count cotasBarra
// returns, that of the views.
const DescricaoPerfil kvPerfilBarraRedonda = {.nome = L"perfilbarraredonda",
                                              .dialogo = L"pbr_geracao",
                                              .biblioteca = L"pbr",
                                              .catalogo = L"pbr.lst",
                                              .grava = true,
                                              .vistas = 1,
                                              .numDims = 1,
                                              .tiles = {L"d"},
                                              .iniciais = {L"0"},
                                              .dimsComAcao = 1,
                                              .insList = kInsCirculo,
                                              .numInsList = 5,
                                              .listaSempre = true,
                                              .pickNGo = DescricaoPerfil::kDoisPontos,
                                              .ajustaPontoSecao = secaoCirculo,
                                              .ajustaPontoVista = vistaCirculo,
                                              .vistaInsercao = vistaComoEscolhida,
                                              .membro = membroBarra,
                                              .membroEntrePontos = membroBarraPontos,
                                              .numCotas = 2,
                                              .cotaPerfil = cotasBarra,
                                              .ganchos = &kGanchosBarra};

// Tiles, initial texts and Dims run in the same order, diameter first and wall second. cotasTubo
// fills three ids in a view and in a section alike.
const DescricaoPerfil kvPerfilTubo = {.nome = L"perfiltubo",
                                      .dialogo = L"ptb_geracao",
                                      .biblioteca = L"ptb",
                                      .catalogo = L"ptb.lst",
                                      .grava = true,
                                      .vistas = 1,
                                      .numDims = 2,
                                      .tiles = {L"d", L"di"},
                                      .iniciais = {L"0", L"0"},
                                      .dimsComAcao = 2,
                                      .insList = kInsCirculo,
                                      .numInsList = 5,
                                      .listaSempre = true,
                                      .pickNGo = DescricaoPerfil::kDoisPontos,
                                      .ajustaPontoSecao = secaoCirculo,
                                      .ajustaPontoVista = vistaCirculo,
                                      .vistaInsercao = vistaComoEscolhida,
                                      .membro = membroTubo,
                                      .membroEntrePontos = membroTuboPontos,
                                      .numCotas = 3,
                                      .cotaPerfil = cotasTubo,
                                      .ganchos = &kGanchosTubo};
