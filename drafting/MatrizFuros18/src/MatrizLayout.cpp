// Hole positions, axis lines, the two-dimensional holes, the drilling of a member view and the
// rotations that follow the UCS or the member's view.
#include <cmath>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvFormat.h"
#include "MatrizFuros18/MatrizFuros.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/Coordinates.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// Computes where the holes go and draws or drills them. Desenha2D adds flat holes to the drawing,
// while Furar drills a member and returns the calls it made; both build block by block from
// OrigemBloco, with axis lines and annotation. Each block is laid out unrotated and then turned
// about the insertion point, so the index where its ids start must be taken before anything is
// added.
constexpr double kPi = 3.14159265358979323846;

// Takes over the entity: on success the drawing owns it and it is closed, on failure it is
// deleted. The pointer must not be used afterwards.
void guarda(AcDbEntity* e, AcDbObjectIdArray& ids) {
  AcDbObjectId id;
  if (append(e, id)) {
    e->close();
    ids.append(id);
  } else {
    delete e;
  }
}

void camada(AcDbEntity* e, const wchar_t* logica) {
  wchar_t nome[64];
  wcsncpy(nome, logica, 63);
  // wcsncpy writes no terminator when the name fills all 63 characters.
  nome[63] = L'\0';
  e->setLayer(KvLayerToUsr(nome));
}

// Turns the ids from desde onwards, so a block just added is moved without turning earlier blocks
// twice. Entities that can't be opened are skipped.
void gira(const AcDbObjectIdArray& ids, int desde, const AcGeMatrix3d& m) {
  for (int i = desde; i < ids.length(); ++i) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    e->transformBy(m);
    e->close();
  }
}

}  // namespace

// Gives the angle from the world X axis to the UCS X axis, counterclockwise: pi/2 when UCS X
// points along world Y. It fails with angle 0 when the UCS can't be read or is tilted, since a
// turn about Z couldn't reproduce it.
bool AnguloUcs(double& angulo) {
  angulo = 0;
  AcGeMatrix3d m;
  if (acedGetCurrentUCS(m) != Acad::eOk) return false;
  AcGePoint3d o;
  AcGeVector3d x, y, z;
  m.getCoordSystem(o, x, y, z);
  if (!z.isEqualTo(AcGeVector3d::kZAxis)) return false;
  angulo = AcGeVector3d::kXAxis.angleTo(x, AcGeVector3d::kZAxis);
  return true;
}

double MatrizFuros::Comprimento() const { return tipoFuro == 1 ? comprimento : diametro; }
// Distance between the first and last column centres: 4 columns at 60 span 180, a single column 0.
double MatrizFuros::VaoColunas() const { return (colunas - 1) * interColunas; }
double MatrizFuros::VaoLinhas() const { return (linhas - 1) * interLinhas; }

// Finds the centre of the first hole, top left, from the point that the chosen position stands on.
// With a span of 180, column position 1 moves it 90 left and position 2 the full 180. Rows run
// downwards, so their shift goes up.
AcGePoint3d MatrizFuros::Origem(const AcGePoint3d& p) const {
  return AcGePoint3d(p.x - VaoColunas() * posColuna / 2.0, p.y + VaoLinhas() * posLinha / 2.0, p.z);
}

// Blocks repeat along X from the same origin: at spacing 300, block 1 starts 300 further on.
AcGePoint3d MatrizFuros::OrigemBloco(const AcGePoint3d& p, int bloco) const {
  AcGePoint3d o = Origem(p);
  o.x += bloco * interBlocos;
  return o;
}

std::wstring MatrizFuros::Rotulo() const {
  std::wstring s;
  if (tipoFuro == 1) {
    s = TextoMatriz(3);
    s += FormatInString(diametro);
    s += L"x";
    s += FormatInString(comprimento);
  } else {
    s = TextoMatriz(2);
    s += FormatInString(diametro);
  }
  return s;
}

namespace {

// The axis lines of one block; wide: the rows run on 4L past the last column, for the label.
void eixos(const MatrizFuros& m, const AcGePoint3d& b, double z, bool largo,
           AcDbObjectIdArray& ids) {
  const double l = m.Comprimento();
  // The rows start 2L before the first column; with L 20 and a span of 180 they run from -40 to
  // 220, or to 260 when wide.
  const double e = (largo ? 4.0 : 2.0) * l;
  for (int j = 0; j < m.linhas; ++j) {
    const double y = b.y - j * m.interLinhas;
    auto* linha =
        new AcDbLine(AcGePoint3d(b.x - 2 * l, y, z), AcGePoint3d(b.x + m.VaoColunas() + e, y, z));
    camada(linha, L"Eixo");
    guarda(linha, ids);
  }
  for (int k = 0; k < m.colunas; ++k) {
    const double x = b.x + k * m.interColunas;
    auto* linha = new AcDbLine(AcGePoint3d(x, b.y + 2 * m.diametro, z),
                               AcGePoint3d(x, b.y - (2 * m.diametro + m.VaoLinhas()), z));
    camada(linha, L"Eixo");
    guarda(linha, ids);
  }
}

// Builds one filled hole and leaves the caller to add it to the drawing, which guarda does.
AcDbEntity* furo2D(const MatrizFuros& m, double x, double y) {
  const double d = m.diametro;
  if (m.tipoFuro != 1) {
    auto* pl = new AcDbPolyline();
    // Two half circles of radius d/4 drawn with width d/2 fill the whole disc: for d = 20 the path
    // has radius 5 and its width of 10 covers 0 to 10.
    pl->addVertexAt(0, AcGePoint2d(x, y - d / 4), 1.0);
    pl->addVertexAt(1, AcGePoint2d(x, y + d / 4), 1.0);
    pl->addVertexAt(2, AcGePoint2d(x, y - d / 4), 1.0);
    pl->setConstantWidth(d / 2);
    camada(pl, L"chu-furos");
    return pl;
  }
  const double r = d / 2;
  // Half the distance between the end centres: length 50 and diameter 20 give 15, and 15 + 10 on
  // both sides make 50 again.
  const double h = (m.comprimento - d) / 2;
  auto* hatch = new AcDbHatch();
  hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
  AcGePoint2dArray v;
  v.append(AcGePoint2d(x - h, y + r));
  v.append(AcGePoint2d(x + h, y + r));
  v.append(AcGePoint2d(x + h, y - r));
  v.append(AcGePoint2d(x - h, y - r));
  v.append(AcGePoint2d(x - h, y + r));
  AcGeDoubleArray bulges;
  // The segments alternate between straight sides and half circles; going clockwise, a bulge of -1
  // makes the ends curve outwards.
  for (double b : {0.0, -1.0, 0.0, -1.0, 0.0}) bulges.append(b);
  hatch->appendLoop(AcDbHatch::kDefault, v, bulges);
  camada(hatch, L"chu-furos");
  if (m.orientacaoOblongo == 1)
    hatch->transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(x, y, 0)));
  return hatch;
}

// The wide-end flag of block b: the label sits past it.
bool largo(const MatrizFuros& m, const AnotacaoMatriz& a, int b) {
  return b == m.blocos - 1 ? m.cotar != 0 : a.rotuloEntreBlocos;
}

}  // namespace

AcDbObjectIdArray MatrizFuros::Desenha2D(const AcGePoint3d& p) {
  AcDbObjectIdArray ids;
  const AnotacaoMatriz a = ResolveAnotacao();
  double ucs = 0;
  // AnguloUcs stands first so that ucs is filled before it is used; a tilted UCS leaves the
  // drawing unrotated.
  const bool gira_ucs = AnguloUcs(ucs) && config.inserirWcs == 0;
  for (int b = 0; b < blocos; ++b) {
    const int inicio = ids.length();
    const AcGePoint3d o = OrigemBloco(p, b);
    eixos(*this, o, p.z, largo(*this, a, b), ids);
    for (int j = 0; j < linhas; ++j)
      for (int k = 0; k < colunas; ++k)
        guarda(furo2D(*this, o.x + k * interColunas, o.y - j * interLinhas), ids);
    AnotaBloco(a, o, b, ids);
    // The centre is p and not the block origin, so the row of blocks turns as one.
    if (gira_ucs) gira(ids, inicio, AcGeMatrix3d::rotation(ucs, AcGeVector3d::kZAxis, p));
  }
  return ids;
}

std::vector<ChamadaFurar> MatrizFuros::Furar(const AcDbObjectId& perfil, const AcGePoint3d& p,
                                             AcDbObjectIdArray* saida) {
  std::vector<ChamadaFurar> chamadas;
  const AnotacaoMatriz a = ResolveAnotacao();
  KvObject* obj = nullptr;
  // The member is opened before anything is drawn: on failure the result is empty, the drawing is
  // unchanged and saida is not written.
  if (acdbOpenObject(obj, perfil, AcDb::kForWrite) != Acad::eOk) return chamadas;
  double anguloVista = 0;
  obj->AngleVista(anguloVista);
  const int real = obj->GetVistaReal();
  const int lado = (real == 1 || real == 2) ? 1 : -1;
  double ucs = 0;
  const bool temUcs = AnguloUcs(ucs);
  // Without a usable UCS the angle is 0, as AnguloUcs leaves it.
  const double anguloFuro = config.anguloXcs == 1 ? ucs : 0.0;

  AcDbObjectIdArray ids;
  for (int b = 0; b < blocos; ++b) {
    const int inicio = ids.length();
    const AcGePoint3d o = OrigemBloco(p, b);
    eixos(*this, o, p.z, largo(*this, a, b), ids);
    std::vector<AcGePoint3d> centros;
    for (int j = 0; j < linhas; ++j)
      for (int k = 0; k < colunas; ++k)
        centros.emplace_back(o.x + k * interColunas, o.y - j * interLinhas, 0.0);
    AnotaBloco(a, o, b, ids);
    // By default the block follows the angle of the member's view. With anguloXcs 1 it follows the
    // UCS, and then turns only if that UCS is usable and inserirWcs is 0.
    bool girar = true;
    double angulo = anguloVista;
    if (config.anguloXcs == 1) {
      girar = temUcs && config.inserirWcs == 0;
      angulo = ucs;
    }
    if (girar) {
      // Centres and drawn entities share one matrix, which keeps the axis lines on the drilled
      // holes.
      const AcGeMatrix3d m = AcGeMatrix3d::rotation(angulo, AcGeVector3d::kZAxis, p);
      for (AcGePoint3d& c : centros) c.transformBy(m);
      gira(ids, inicio, m);
    }
    for (const AcGePoint3d& c : centros) {
      ChamadaFurar f;
      f.centro = c;
      f.diametro = diametro;
      // The extra is what the slot adds to a round hole: 50 - 20 = 30, and 0 for a round one. A
      // vertical slot gets its quarter turn in the angle below.
      f.extra = tipoFuro == 1 ? comprimento - diametro : 0.0;
      f.angulo = anguloFuro + (tipoFuro == 1 && orientacaoOblongo == 1 ? kPi / 2 : 0.0);
      f.lado = lado;
      f.modo = config.anguloXcs == 1 ? 1 : 0;
      chamadas.push_back(f);
    }
  }
  for (const ChamadaFurar& f : chamadas)
    obj->FurarVista(f.centro, f.profundidade, f.diametro, f.extra, f.angulo, f.lado, f.modo);
  obj->close();
  if (saida != nullptr) *saida = ids;
  return chamadas;
}
