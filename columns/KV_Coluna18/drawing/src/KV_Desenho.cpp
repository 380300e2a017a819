// The face drawing of a column. The holes are drilled into temporary section members, one per
// piece, to which the drawn face members are linked: the links carry the holes into every
// face, and the temporaries are erased at the end.
#include "KV_Coluna18/drawing/KV_Desenho.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "KV_Coluna18/settings/KV_Config.h"
#include "KV_Coluna18/utils/KV_Utilitarios.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvLeaders.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "ed/Transcript.h"
#include "ge/AcGeIntArray.h"
#include "ge/AcGeMatrix3d.h"
#include "shared/KvCotas.h"
#include "shared/KvRotinasComuns.h"
#include "shared/KvSoldaSimbolo.h"
#include "shared/KvStrList.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kG = 100.0;
const wchar_t* const kFaces[4] = {L"Norte", L"Leste", L"Sul", L"Oeste"};

// The drawing's quantities, all in drawing units.
struct Medidas {
  // DesenhaPilar fills these before desenhaSecao runs. F, O, tT, tQ, tD and e are settings already
  // multiplied by the scale s, while H and M are read from the column unscaled. None has a
  // starting value, so a new field here must also be set there.
  double s, F, O, tT, tQ, tD, e, H, M;
  // Width kept free for hole notes. DesenhaPilar starts it at F for two or more pieces, else at 0,
  // and notas raises it to the widest text drawn so far.
  double W = 0.0;
  // Distance from one face to the next, computed at each call because W may have grown. With M =
  // 300, W = 60, F = 60 and O = 40 it is 300 + 100 + 60 + 60 + 80 = 600.
  double passo() const { return M + kG + W + F + 2.0 * O; }
};

AcGePoint3d mais(const AcGePoint3d& p, double dx, double dy) {
  return AcGePoint3d(p.x + dx, p.y + dy, p.z);
}

// KvLayerToUsr takes a writable name.
void poeCamada(AcDbEntity* e, const wchar_t* logica) {
  // A null name leaves the entity on the layer it already has.
  if (logica == nullptr) return;
  std::wstring nome = logica;
  e->setLayer(KvLayerToUsr(nome.data()));
}

// Appends and closes; an entity the drawing refuses is deleted. The id, null when refused.
AcDbObjectId acrescenta(AcDbEntity* e) {
  AcDbObjectId id;
  if (append(e, id) == 0) {
    delete e;
    return AcDbObjectId::kNull;
  }
  // Closing ends the write access, so that callers can open the entity again through its id, as
  // desenhaFace does to link members.
  e->close();
  return id;
}

// A text on "G-SIMBOLO" whose insertion point may depend on its width: onde gets the width
// and answers the point. The width of the text drawn.
template <typename Onde>
double texto(const wchar_t* conteudo, const wchar_t* estilo, double altura, int cor, Onde onde,
             AcDbObjectId* idTexto = nullptr) {
  auto* t = new AcDbMText();
  AcDbObjectId idEstilo;
  GetTextStyleId(idEstilo, estilo);
  if (!idEstilo.isNull()) t->setTextStyle(idEstilo);
  t->setTextHeight(altura);
  t->setContents(conteudo);
  t->setColorIndex(static_cast<Adesk::UInt16>(cor));
  poeCamada(t, L"G-SIMBOLO");
  // The width depends on style, height and contents, so it is measured after they are set. It is
  // also kept before acrescenta, which may delete the text.
  const double largura = t->actualWidth();
  t->setLocation(onde(largura));
  const AcDbObjectId id = acrescenta(t);
  if (idTexto != nullptr) *idTexto = id;
  return largura;
}

void cotaAlinhada(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha,
                  const wchar_t* estilo) {
  AcDbObjectId id;
  AddAlignedDim(a.x, a.y, a.z, b.x, b.y, b.z, linha.x, linha.y, linha.z, id, estilo, nullptr);
}

// Measures along the direction rotacao, so the two points need not be level with each other;
// cotaAlinhada measures the straight distance between them instead.
void cotaRotacionada(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha,
                     double rotacao, const wchar_t* estilo) {
  AcDbObjectId id;
  CriaCotaRotacionadaComEstilo(a, b, linha, id, rotacao, estilo, nullptr);
}

// (text height + 2 gaps) by the adjusted scale of the style; 0 when it cannot be opened.
double afastamentoOrdenada(const wchar_t* estilo) {
  AcDbObjectId id;
  if (estilo == nullptr || getDimStyleIdOrCurrent(id, estilo) != Acad::eOk || id.isNull())
    return 0.0;
  AcDbDimStyleTableRecord* r = nullptr;
  if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) return 0.0;
  // With a text height of 2, a gap of 1 and an adjusted scale of 10 the offset is (2 + 2) * 10 =
  // 40.
  const double k = (r->dimtxt() + 2.0 * r->dimgap()) * kvAdjustDimScale(r->dimscale());
  r->close();
  return k;
}

// As the callers use them, a and b are the upper and lower left corners, c and d the upper and
// lower right ones. criado tells a member that reached the drawing from one that did not, and
// membro is what sets it.
struct Limites {
  AcGePoint3d a, b, c, d;
  bool criado = false;
};

// A member of the record appended on the layer; its limit points in l. Null when it cannot be
// created or the drawing refuses it.
AcDbObjectId membro(const KV_BaseClass& registro, const AcGePoint3d& onde, KvObject::KvVistas vista,
                    double anguloSecao, double anguloVista, const wchar_t* camada, Limites& l,
                    KvObject::KvObjectType* tipo = nullptr) {
  KvObject* o = registro.CriaObjeto(onde, vista, anguloSecao, anguloVista);
  if (o == nullptr) return AcDbObjectId::kNull;
  poeCamada(o, camada);
  if (tipo != nullptr) o->setObjectType(*tipo);
  // The limit points are read while the object is still open here: acrescenta closes it or, when
  // the drawing refuses it, deletes it.
  o->GetLimitPointsOfFaces(l.a, l.b, l.c, l.d);
  const AcDbObjectId id = acrescenta(o);
  l.criado = !id.isNull();
  return id;
}

// The piece of the temporary members that holds height y, selected in the column; -1 for none.
int trechoEm(KV_Pilar& pilar, double y) {
  int k = 0;
  double local = 0.0;
  if (!pilar.TrechoEmY(y, k, local)) return -1;
  // The selection is a side effect that criaTemporarios relies on: right after this call it hands
  // pilar to baseDaFace, which must see the sizes of the piece that holds the hole.
  pilar.SelecionaTrecho(k);
  return k;
}

// Base point and drilling vector of section face f' on a piece.
void baseDaFace(const KV_BaseClass& t, int face, AcGePoint3d& base, AcGeVector2d& direcao) {
  // The thicker of flange and web sets the drilling length, 2e, so the vector passes right through
  // either plate. For d = 300, tf = 12.5 and tw = 8, face 0 starts at y = 156.25 and ends at
  // 131.25, across a flange that lies between 150 and 137.5.
  const double e = std::max(t.tf, t.tw);
  const double d = t.altura;
  const double b = t.largura;
  // For types 1 and 6 the side faces drill around x = -b/3 instead of x = 0. With b = 90 and e =
  // 12, face 1 runs from -18 to -42 and the last face runs the same span backwards.
  const bool canal = t.tipo == 1 || t.tipo == 6;
  switch (face) {
    case 0:
      base.set(0.0, d / 2.0 + e / 2.0, 0.0);
      direcao.set(0.0, -2.0 * e);
      break;
    case 1:
      base.set(canal ? e - b / 3.0 : e, 0.0, 0.0);
      direcao.set(-2.0 * e, 0.0);
      break;
    case 2:
      base.set(0.0, -(d / 2.0 + e / 2.0), 0.0);
      direcao.set(0.0, 2.0 * e);
      break;
    default:
      base.set(canal ? -b / 3.0 - e : -e, 0.0, 0.0);
      direcao.set(2.0 * e, 0.0);
      break;
  }
}

// The temporary section members, stacked in height and drilled; their ids in order (null
// for a piece that could not be built).
void criaTemporarios(KV_Pilar& pilar, const AcGePoint2dArray furos[4], const KV_DimFuros dims[4],
                     AcDbObjectIdArray& ids) {
  std::vector<KvObject*> membros;
  // Each piece starts where the previous one ends, so the height of a hole above the column bottom
  // can be used directly as its z on the member.
  double z = 0.0;
  for (int i = 0; i < pilar.numTrechos; ++i) {
    pilar.SelecionaTrecho(i);
    KvObject* o = pilar.CriaObjeto(AcGePoint3d(0.0, 0.0, z), KvObject::Secao, 0.0, 0.0);
    if (o != nullptr) o->hideAll();
    // A null is stored too: the position in this list must stay equal to the piece number, both
    // for the drilling below and for the ids handed back.
    membros.push_back(o);
    z += pilar.comprimento;
  }
  for (int f = 0; f < 4; ++f) {
    // h.x is the offset along the face, and the turn lays it out in section axes. An offset of 45
    // becomes (45, 0) on face 0, (0, 45) on face 1 and (-45, 0) on face 2.
    const double giro = f * kPi / 2.0;
    for (int k = 0; k < furos[f].length(); ++k) {
      const AcGePoint2d& h = furos[f][k];
      const double u = h.x * std::cos(giro);
      const double v = h.x * std::sin(giro);
      const int i = trechoEm(pilar, h.y);
      // A hole above or below the column, or in a piece that could not be built, is passed over.
      if (i < 0 || membros[static_cast<std::size_t>(i)] == nullptr) continue;
      AcGePoint3d base;
      AcGeVector2d direcao;
      baseDaFace(pilar, f, base, direcao);
      // The diameters run parallel to the holes; a hole beyond the end of that list is drilled
      // with diameter 0.
      const double diametro = k < dims[f].diametros.length() ? dims[f].diametros[k] : 0.0;
      membros[static_cast<std::size_t>(i)]->FurarSecao(AcGePoint3d(base.x + u, base.y + v, h.y),
                                                       direcao, diametro, 0.0, 0.0, 0, 0, 0);
    }
  }
  // The members enter the drawing only after the drilling, as acrescenta closes them. A null id
  // keeps the place of a missing piece.
  for (KvObject* o : membros) ids.append(o != nullptr ? acrescenta(o) : AcDbObjectId::kNull);
}

// The column section below the insertion point, the title, the quantity and the compass.
void desenhaSecao(KV_Pilar& pilar, const KV_PilarConfig& cfg, const Medidas& m,
                  const AcGePoint3d& P0) {
  // The section and its depth below are those of the first piece, so that piece must be selected
  // before pilar.altura is read.
  pilar.SelecionaTrecho(0);
  Limites l;
  membro(pilar, mais(P0, 0.0, -(pilar.altura + kG)), KvObject::Secao, -kPi, 0.0, cfg.layerPilar, l);
  wchar_t linha[KV_Pilar::kNomeMax + 16];
  std::swprintf(linha, KV_Pilar::kNomeMax + 16, L"Pilar %ls", pilar.nome);
  // The title goes tT + 2e above the quantity text. MText hangs from its insertion point by
  // default, so a title of height tT leaves a gap of 2e between the two.
  texto(linha, cfg.estiloTitulo, m.tT, cfg.corTitulo, [&](double) {
    return AcGePoint3d(l.a.x, P0.y + m.H + 2 * m.F + m.tT + 2 * m.e + 2 * m.tQ, l.a.z);
  });
  std::swprintf(linha, KV_Pilar::kNomeMax + 16, L"(%dx)", pilar.quantidade);
  texto(linha, cfg.estiloQtd, m.tQ, cfg.corQtd,
        [&](double) { return AcGePoint3d(l.a.x, P0.y + m.H + 2 * m.F + 2 * m.tQ, l.a.z); });
  // Norte and Sul are centred by moving back half their width. Oeste moves back its whole width,
  // so that it ends F short of the section, while Leste simply starts F to its right.
  texto(L"Norte", cfg.estiloQtd, m.tQ, cfg.corQtd, [&](double w) {
    return AcGePoint3d((l.a.x + l.c.x) / 2 - w / 2, l.a.y + m.F + m.tQ, l.a.z);
  });
  texto(L"Sul", cfg.estiloQtd, m.tQ, cfg.corQtd, [&](double w) {
    return AcGePoint3d((l.b.x + l.d.x) / 2 - w / 2, l.b.y - m.tQ - m.F, l.b.z);
  });
  texto(L"Leste", cfg.estiloQtd, m.tQ, cfg.corQtd,
        [&](double) { return AcGePoint3d(l.c.x + m.F, (l.c.y + l.d.y) / 2, l.c.z); });
  texto(L"Oeste", cfg.estiloQtd, m.tQ, cfg.corQtd,
        [&](double w) { return AcGePoint3d(l.a.x - m.F - w, (l.a.y + l.b.y) / 2, l.a.z); });
}

// The layer of the weld marks as the drawing names it, unmapped; null (the current layer)
// when the drawing has no such layer.
const wchar_t* camadaSolda(const KV_PilarConfig& cfg) {
  if (cfg.layerSolda == nullptr) return nullptr;
  AcDbObjectId id;
  if (getLayerIdFromString(cfg.layerSolda, id) != Acad::eOk || id.isNull()) return nullptr;
  return cfg.layerSolda;
}

// The level chain of a face: the column bottom first and its top last, relative to P.
void cadeiaDeNiveis(const KV_DimFuros& dim, const AcGePoint3d& P, const AcGePoint3d& fundo,
                    const AcGePoint3d& topo, double xmin, const KV_PilarConfig& cfg,
                    const Medidas& m) {
  AcGePoint3dArray c;
  c.append(AcGePoint3d::kOrigin + (fundo - P));
  for (int i = 0; i < dim.cadeiaFuros.length(); ++i) c.append(dim.cadeiaFuros[i]);
  c.append(AcGePoint3d::kOrigin + (topo - P));
  // Bottom and top are both in the chain already, so fewer than three points means that the face
  // has no hole levels and needs no chain.
  if (c.length() < 3) return;
  // Levels above the column are dropped, going backwards so that a removal does not shift the
  // points still to be checked. In a column of 6000 a hole at 6500 goes and the top at 6000 stays,
  // thanks to the small tolerance.
  for (int i = c.length() - 1; i >= 0; --i)
    if (c[i].y > m.H + 1e-9) c.removeAt(i);
  const AcGePoint3d linha(xmin - m.F, P.y, 0.0);
  // Neighbouring levels that coincide within 0.01 get no dimension, which would read zero.
  for (int i = 0; i + 1 < c.length(); ++i)
    if (std::fabs(c[i + 1].y - c[i].y) > 0.01)
      cotaRotacionada(P + c[i].asVector(), P + c[i + 1].asVector(), linha, -kPi / 2,
                      cfg.estiloCota);
  const double K = afastamentoOrdenada(cfg.estiloCota);
  AcDbObjectId estilo;
  getDimStyleIdOrCurrent(estilo, cfg.estiloCota);
  // The first and last points of the chain get no level of their own. The others are Y ordinates
  // with their origin moved to P, so they read the height above the foot of the face, not the
  // drawing's Y.
  for (int i = 1; i + 1 < c.length(); ++i) {
    auto* o =
        new AcDbOrdinateDimension(Adesk::kFalse, P + c[i].asVector(),
                                  AcGePoint3d(xmin - m.F - K, P.y + c[i].y, 0.0), nullptr, estilo);
    o->setOrigin(P);
    acrescenta(o);
  }
}

// The gauges between two hole columns: edges of the piece at the dimension's height.
void gabaritos(KV_Pilar& pilar, const KV_DimFuros& dim, const AcGePoint3d& P,
               const std::vector<Limites>& pecas, const KV_PilarConfig& cfg, const Medidas& m) {
  // The points come in pairs, left hole then right hole; an odd one at the end is ignored.
  for (int i = 0; i + 1 < dim.pontosColunas.length(); i += 2) {
    const AcGePoint3d h1 = P + dim.pontosColunas[i].asVector();
    const AcGePoint3d h2 = P + dim.pontosColunas[i + 1].asVector();
    // The dimension line runs F below the first hole, and it is this height, not the hole's, that
    // decides which piece gives the edges.
    const double y = h1.y - m.F;
    // A pair outside every piece has no edges to measure from: it is skipped.
    const int k = trechoEm(pilar, y - P.y);
    if (k < 0 || k >= static_cast<int>(pecas.size())) continue;
    const Limites& l = pecas[static_cast<std::size_t>(k)];
    if (!l.criado) continue;
    const AcGePoint3d linha(h1.x, y, 0.0);
    // P.x is the column axis. Two holes at -45 and 45 in a piece 200 wide give four dimensions on
    // one line: 55 from edge to hole, 45 and 45 to the axis, and 55 to the other edge.
    const AcGePoint3d eixo(P.x, h2.y, 0.0);
    cotaRotacionada(h1, AcGePoint3d(l.a.x, y, 0.0), linha, -kPi, cfg.estiloCota);
    cotaAlinhada(h1, eixo, linha, cfg.estiloCota);
    cotaAlinhada(eixo, h2, linha, cfg.estiloCota);
    cotaRotacionada(h2, AcGePoint3d(l.c.x, y, 0.0), linha, -kPi, cfg.estiloCota);
  }
}

// One note per hole group: its axis, the text at the axis's end and a leader to it.
void notas(const KV_DimFuros& dim, const AcGePoint3d& P, const AcGePoint3d& TL,
           const AcGePoint3d& BR, const KV_PilarConfig& cfg, Medidas& m) {
  AcDbObjectId estiloChamada;
  // The suffix $7 names the variant of a dimension style that AutoCAD uses for leaders. When the
  // drawing lacks it the id stays null and no style is set on the leader.
  const std::wstring nomeChamada = std::wstring(cfg.estiloCota ? cfg.estiloCota : L"") + L"$7";
  GetDimStyleId(nomeChamada.c_str(), estiloChamada);
  for (int k = 0; k < dim.niveisFuros.length(); ++k) {
    const double y = P.y + dim.niveisFuros[k].y;
    const AcGePoint3d E(BR.x + 1.5 * m.F, y, 0.0);
    auto* eixo = new AcDbLine(AcGePoint3d(TL.x - m.F, y, 0.0), E);
    poeCamada(eixo, L"EIXO");
    acrescenta(eixo);
    const wchar_t* nota = dim.notas != nullptr ? dim.notas->itemAt(k) : nullptr;
    if (nota == nullptr) continue;
    AcDbObjectId idNota;
    const double w = texto(
        nota, cfg.estiloTitulo, m.tD, cfg.corCota,
        [&](double) { return mais(E, -m.F / 3, m.F + 1.25 * m.tD); }, &idNota);
    // W only grows, so a wide note also widens the step after each later face. DesenhaPilar must
    // therefore read passo after the face is drawn.
    m.W = std::max(m.W, w);
    auto* chamada = new AcDbLeader();
    // The leader starts on the axis line, rises by F and then runs level to w - F/3, exactly where
    // the text ends.
    chamada->appendVertex(mais(E, -m.F / 2, 0.0));
    chamada->appendVertex(mais(E, -m.F / 2, m.F));
    chamada->appendVertex(mais(E, w - m.F / 3, m.F));
    if (!estiloChamada.isNull()) chamada->setDimensionStyle(estiloChamada);
    AcDbObjectId idChamada;
    // acrescenta is not used here because it would close the leader; the note is attached while
    // the leader is in the drawing and still open.
    if (append(chamada, idChamada) == 0) {
      delete chamada;
      continue;
    }
    if (!idNota.isNull()) chamada->attachAnnotation(idNota);
    chamada->close();
  }
}

// One face elevation at P; the third limit points of its pieces go to marcas.
void desenhaFace(KV_Pilar& pilar, int f, const KV_PilarConfig& cfg, Medidas& m,
                 const AcGePoint3d& P, KV_DimFuros& dim, const AcDbObjectIdArray& temporarios,
                 AcGePoint3dArray& marcas) {
  AcGePoint3dArray pontos;
  std::vector<Limites> pecas;
  AcGePoint3d Q = P;
  double xmin = P.x;
  AcGePoint3d fundo = P, topo = P;
  const double anguloSecao = NormalizaAngulo(-f * kPi / 2);
  for (int i = 0; i < pilar.numTrechos; ++i) {
    pilar.SelecionaTrecho(i);
    Limites l;
    KvObject::KvObjectType vista = KvObject::ObjetoVista;
    const AcDbObjectId id =
        membro(pilar, Q, KvObject::Superior, anguloSecao, kPi / 2, cfg.layerPilar, l, &vista);
    if (id.isNull()) {
      acutPrintf(L"ATENÇÃO: Impossível criar o pilar Número %d, na Orientação %ls.", i + 1,
                 kFaces[f]);
      // The empty entry keeps pecas in step with the piece numbers. Its criado is false, so
      // gabaritos and the height dimensions pass it over.
      pecas.push_back(l);
      continue;
    }
    for (const AcGePoint3d& p : {l.a, l.b, l.c, l.d}) pontos.append(p);
    // Every face adds its points, but listaMaterial reads only the first ones, one per piece, so
    // the marks normally hang on the first face drawn.
    marcas.append(l.c);
    pecas.push_back(l);
    xmin = std::min(xmin, l.b.x);
    if (i == 0) fundo = l.b;
    if (i == pilar.numTrechos - 1) topo = l.a;
    KvObject* temp = nullptr;
    AcDbObjectId copia = id;
    // The link copies the holes of the drilled piece into this view. A null id, left by a piece
    // that could not be built, fails to open and the view stays without a link.
    if (i < temporarios.length() &&
        acdbOpenObject(temp, temporarios[i], AcDb::kForWrite) == Acad::eOk) {
      temp->LinkObj(copia);
      temp->close();
    }
    KvObject* novo = nullptr;
    if (acdbOpenObject(novo, id, AcDb::kForWrite) == Acad::eOk) {
      novo->setObjectType(KvObject::ObjetoPai);
      novo->close();
    }
    Q.y += pilar.comprimento;
  }
  AcGePoint3d maximo = P, minimo = P;
  GetMinMaxPoints(maximo, minimo, pontos);
  const AcGePoint3d TL(minimo.x, maximo.y, 0.0);
  const AcGePoint3d BR(maximo.x, minimo.y, 0.0);

  const wchar_t* solda = camadaSolda(cfg);
  for (int j = 0; j < pilar.pavimentos.Quantidade(); ++j) {
    if (!pilar.TemViga(j, f)) continue;
    const KV_Viga* v = pilar.pavimentos.Dizu(j, f);
    if (v == nullptr) continue;
    Limites l;
    // The section is inserted half its depth below the beam level: level 2000 and depth 300 give
    // 1850.
    KvObject* o = v->CriaObjeto(mais(P, v->apoio.posicao, v->nivel - v->altura / 2),
                                KvObject::Secao, 0.0, 0.0);
    if (o == nullptr) continue;
    poeCamada(o, cfg.layerViga);
    o->GetLimitPointsOfFaces(l.a, l.b, l.c, l.d);
    // Support type 6 gets a weld mark at the upper right corner of the beam. The size is the web
    // thickness cut to a whole number, so 6.3 is written as 6.
    if (v->apoio.Tipo() == 6) {
      AcGeIntArray opcoes;
      opcoes.append(kSoldaContorno);
      DrawWeldSymbol(l.c, static_cast<int>(v->tw), m.s, solda, opcoes, 1);
    }
    acrescenta(o);
  }

  // The connection parts were generated around the origin and are moved to this face before being
  // appended.
  const AcGeMatrix3d ate = AcGeMatrix3d::translation(P.asVector());
  for (int k = 0; k < dim.ponteiros.length(); ++k) {
    auto* e = static_cast<AcDbEntity*>(dim.ponteiros[k]);
    if (e == nullptr) continue;
    // The drawing owns the part from here on.
    dim.ponteiros[k] = nullptr;
    e->transformBy(ate);
    poeCamada(e, cfg.layerVista);
    acrescenta(e);
  }

  // Dimensions to the left of the face stand in three rows: hole levels at F, single pieces at F +
  // 2O and the overall height at F + 3O. The last is drawn only from two pieces up, since for one
  // it would repeat the piece's own.
  for (const Limites& l : pecas)
    if (l.criado)
      cotaAlinhada(l.a, l.b, AcGePoint3d(xmin - m.F - 2 * m.O, P.y, 0.0), cfg.estiloCota);
  if (pilar.numTrechos >= 2)
    cotaRotacionada(fundo, topo, AcGePoint3d(xmin - m.F - 3 * m.O, P.y, 0.0), -kPi / 2,
                    cfg.estiloCota);
  cadeiaDeNiveis(dim, P, fundo, topo, xmin, cfg, m);
  gabaritos(pilar, dim, P, pecas, cfg, m);
  notas(dim, P, TL, BR, cfg, m);

  wchar_t titulo[32];
  std::swprintf(titulo, 32, L"Face %ls", kFaces[f]);
  texto(titulo, cfg.estiloQtd, m.tQ, cfg.corQtd, [&](double) { return mais(TL, 0.0, m.F + m.tQ); });
}

void listaMaterial(KV_Pilar& pilar, const KV_PilarConfig& cfg, const Medidas& m,
                   const AcGePoint3d& P, const AcDbObjectIdArray& temporarios,
                   const AcGePoint3dArray& marcas) {
  wchar_t estiloAntes[256];
  // The list and its marks are made under the configured dimension style, and the user's current
  // one is put back at the end, also after a cancelled dialog.
  GetCurrentDimStyleName(estiloAntes, 256);
  if (cfg.estiloCota != nullptr) RestoreDimStyle(cfg.estiloCota);
  CCountMarca contador;
  int novaLista = 0, modo = 0;
  AcDbObjectId lista;
  wchar_t conjunto[KV_Pilar::kNomeMax + 16];
  std::swprintf(conjunto, KV_Pilar::kNomeMax + 16, L"Pilar %ls", pilar.nome);
  // On 0 the listing is skipped altogether, including KvArxCloseLista; a failed KvArxOpenLista
  // below still goes through the close.
  if (KvArxConnectLista(novaLista, lista, modo, conjunto, contador, pilar.quantidade) != 0) {
    AcGePoint3d onde = mais(P, m.M + m.F, m.H / 2);
    if (KvArxOpenLista(novaLista, lista, modo, conjunto, pilar.quantidade, contador, onde) !=
        RTNORM) {
      acutPrintf(L"\nAtenção: A lista de material não foi inserida.\n");
    } else {
      for (int i = 0; i < pilar.numTrechos && i < temporarios.length(); ++i) {
        wchar_t marca[32] = L"";
        KvArxGetNextMarca(marca);
        AcDbObjectId idMarca;
        // Without a face drawn there is no point to hang the mark on: the row goes alone.
        if (i < marcas.length())
          KvArxAddMarca(marcas[i], mais(marcas[i], m.F, m.F), marca, idMarca);
        KvObject* o = nullptr;
        // Profile, dimensions, length and weight are read from the temporary members, so the list
        // has to be made before DesenhaPilar erases them.
        if (acdbOpenObject(o, temporarios[i], AcDb::kForRead) != Acad::eOk) continue;
        wchar_t perfil[256] = L"", dimensoes[256] = L"";
        o->getPerfil(perfil);
        o->getDimensoes(dimensoes);
        Linha linha(marca, 1, perfil, dimensoes, L"ACO", o->getComprimento(), o->getPeso(),
                    o->getPeso(), o->getAreaPintura(), L"");
        o->close();
        AcDbSoftPointerId ponteiro(idMarca);
        if (!idMarca.isNull()) linha.AddObjId(ponteiro);
        KvArxAddToLista(linha);
      }
    }
    KvArxCloseLista();
  }
  if (estiloAntes[0] != L'\0') RestoreDimStyle(estiloAntes);
}

}  // namespace

int DesenhaPilar(KV_Pilar& pilar) {
  KV_PilarConfig* config = PilarConfig();
  if (config == nullptr) return RTCAN;
  const KV_PilarConfig& cfg = *config;

  // The half turn is taken only once a point is given, so a retry shows the column as it was.
  AcGePoint3d P0;
  wchar_t pergunta[] = L"\nIndique o ponto de insercao: ";
  if (getWCSpoint(P0, pergunta) == 0) return RTCAN;
  P0.z = 0.0;
  // 0 becomes 2, 1 becomes 3 and 3 becomes 1. The change stays in the column, so a second
  // successful drawing turns it back.
  pilar.rotacao = (pilar.rotacao + 2) % 4;
  pilar.PropagaTipo();

  // The correction changes the piece lengths, so it comes before the holes, the temporary members
  // and the total height are worked out.
  if (cfg.correcaoEmenda) pilar.CorrigeEmendas();
  AcGePoint2dArray furos[4];
  KV_DimFuros dims[4];
  pilar.GeraFurosFaces(furos, dims);

  AcDbObjectIdArray temporarios;
  criaTemporarios(pilar, furos, dims, temporarios);

  Medidas m;
  m.s = cfg.escalaCota;
  m.F = cfg.primeiraCota * m.s;
  m.O = cfg.outrasCotas * m.s;
  m.tT = cfg.alturaTitulo * m.s;
  m.tQ = cfg.alturaQtd * m.s;
  m.tD = cfg.alturaTextoCota * m.s;
  m.e = cfg.alturaTextoAux * m.s;
  m.H = pilar.AlturaTotal();
  m.M = std::max(pilar.MaiorAltura(), pilar.MaiorLargura());
  desenhaSecao(pilar, cfg, m, P0);

  m.W = pilar.numTrechos >= 2 ? m.F : 0.0;
  AcGePoint3d P = P0;
  AcGePoint3dArray marcas;
  for (int f = 0; f < 4; ++f) {
    // A face is drawn when it is both chosen and carries beams. Chosen faces 4 and beams on 3
    // share no bit, so none is drawn.
    if ((pilar.faces & pilar.facesComVigas & (1 << f)) == 0) continue;
    // The hole data is ordered by section face, so the turn is taken off. For face 0 and rotation
    // 2, -2 % 4 is -2 in C++, and adding 4 brings it to 2.
    const int secao = ((f - pilar.rotacao) % 4 + 4) % 4;
    desenhaFace(pilar, f, cfg, m, P, dims[secao], temporarios, marcas);
    P.x += m.passo();
  }
  // Parts of faces not drawn never reached the drawing.
  for (const KV_DimFuros& d : dims)
    for (int k = 0; k < d.ponteiros.length(); ++k) delete static_cast<AcDbEntity*>(d.ponteiros[k]);

  auto* terreno = new AcDbLine(AcGePoint3d(P0.x - m.passo(), P0.y, 0.0), P);
  terreno->setColorIndex(static_cast<Adesk::UInt16>(cfg.corTerreno));
  acrescenta(terreno);
  // P stands one step past the last face. W has not changed since that step was added, so the same
  // amount leads back to that face, or to one step left of P0 when none was drawn.
  P.x -= m.passo();
  InsereSimboloNivel(AcGePoint3d(P.x + m.M + m.F, P.y, P.z), cfg.nivelInicial, m.s);

  if (pilar.listaMaterial) listaMaterial(pilar, cfg, m, P, temporarios, marcas);

  for (int i = 0; i < temporarios.length(); ++i) {
    AcDbEntity* e = nullptr;
    if (temporarios[i].isNull() || acdbOpenObject(e, temporarios[i], AcDb::kForWrite) != Acad::eOk)
      continue;
    e->erase();
    e->close();
  }
  return 1;
}
