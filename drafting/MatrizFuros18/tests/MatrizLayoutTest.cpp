// Hole positions, axis lines, two-dimensional holes, the UCS rotation and the drilling of a
// member view.
#include <gtest/gtest.h>

#include <cmath>

#include "KvObjects18/members/KvChapa.h"
#include "MatrizFixture.h"
#include "db/AcDbHatch.h"
#include "db/AcDbPolyline.h"
#include "ed/Coordinates.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// Checks the geometry of the hole matrix: where the holes and axis lines fall, how round and
// oblong holes are built in two dimensions, and which arguments reach a member when it is drilled.
// Desenha2D results are read back from model space, while Furar returns its calls and also changes
// the member. The current UCS is shared session state that both paths depend on, so the tests that
// change it set it back to the identity at the end.
constexpr double kPi = 3.14159265358979323846;

// Rows run downwards and columns to the right, so a reference further down or right moves the
// first hole up or left. For the middle cell that is (4 - 1) x 60 / 2 = 90 left and (3 - 1) x 50 /
// 2 = 50 up. The z of the point passes through unchanged.
TEST_F(MatrizTest, OrigemSegueAPosicaoDeReferencia) {
  MatrizFuros m = padrao();
  const AcGePoint3d p(1000, 500, 7);
  // Column span 180, row span 100: the reference moves the top-left hole by half spans.
  const struct {
    int linha, coluna;
    double dx, dy;
  } casos[] = {{0, 0, 0, 0},   {0, 1, -90, 0},   {0, 2, -180, 0},
               {1, 0, 0, 50},  {1, 1, -90, 50},  {1, 2, -180, 50},
               {2, 0, 0, 100}, {2, 1, -90, 100}, {2, 2, -180, 100}};
  for (const auto& c : casos) {
    m.posLinha = c.linha;
    m.posColuna = c.coluna;
    const AcGePoint3d o = m.Origem(p);
    EXPECT_TRUE(perto(o.x, p.x + c.dx) && perto(o.y, p.y + c.dy) && perto(o.z, 7))
        << c.linha << "," << c.coluna << ": " << o.x << "," << o.y;
  }
  m.posLinha = m.posColuna = 2;
  // The reference position counts within the first block only: two more blocks do not move the
  // origin, and block index 2 starts 2 x 300 = 600 further right.
  m.blocos = 3;
  EXPECT_TRUE(perto(m.OrigemBloco(p, 2).x, p.x - 180 + 600));
}

TEST_F(MatrizTest, FurosRedondosEEixosDeUmBloco) {
  MatrizFuros m = padrao();
  m.posLinha = m.posColuna = 2;
  m.Desenha2D(AcGePoint3d(1000, 500, 0));
  std::vector<AcGePoint3d> centros;
  for (const AcDbObjectId& id : modelSpace(AcDbPolyline::desc())) {
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForRead), Acad::eOk);
    // A round hole is a filled disc made of one wide polyline: two half circles (bulge 1) that go
    // up and come back to the start. The path has radius 5 and width 10, so it covers from the
    // centre out to 10, the radius of a hole of 20.
    ASSERT_EQ(pl->numVerts(), 3u);
    AcGePoint2d v0, v1, v2;
    pl->getPointAt(0, v0);
    pl->getPointAt(1, v1);
    pl->getPointAt(2, v2);
    for (unsigned i = 0; i < 3; ++i) {
      double b = 0;
      pl->getBulgeAt(i, b);
      EXPECT_EQ(b, 1.0);
    }
    double w = 0;
    pl->getConstantWidth(w);
    EXPECT_EQ(w, 10.0);
    EXPECT_TRUE(perto(v1.y - v0.y, 10) && v0 == v2);
    // The first vertex is the lowest point of the path, so the centre lies 5 above it.
    centros.emplace_back(v0.x, v0.y + 5, 0);
    pl->close();
  }
  ASSERT_EQ(centros.size(), 12u);
  // First hole 100 above and 180 left of P; the reference is the bottom-right hole.
  EXPECT_TRUE(perto(centros.front().x, 820) && perto(centros.front().y, 600));
  EXPECT_TRUE(perto(centros.back().x, 1000) && perto(centros.back().y, 500));
  // Rows run 2L before the first column to 2L past the last (no label); columns 2d beyond.
  const auto l = linhas();
  // 3 row axes come first, then 4 column axes; the indexes below rely on that order.
  ASSERT_EQ(l.size(), 7u);
  // With a diameter of 20 the overrun is 40: the row goes from 820 - 40 = 780 to 1000 + 40 = 1040.
  EXPECT_TRUE(perto(l[0].a.x, 780) && perto(l[0].b.x, 1040) && perto(l[0].a.y, 600));
  // The column goes downwards, from 600 + 40 = 640 to 500 - 40 = 460.
  EXPECT_TRUE(perto(l[3].a.y, 640) && perto(l[3].b.y, 460) && perto(l[3].a.x, 820));
}

TEST_F(MatrizTest, UmaLinhaUmaColunaEBlocos) {
  MatrizFuros m = padrao();
  m.linhas = m.colunas = 1;
  m.blocos = 3;
  m.cotar = 1;  // the last block's rows run on 4L for its label
  m.Desenha2D(AcGePoint3d(0, 0, 0));
  const auto l = linhas();
  // One row axis and one column axis for each of the 3 blocks, stored block by block, hence the 2
  // * b below.
  ASSERT_EQ(l.size(), 6u);
  for (int b = 0; b < 3; ++b) {
    // The run past the last column is 4 x 20 = 80 in the last block. In the other blocks it is 80
    // or 40, as the resolved annotation puts a label between blocks or not.
    const double e = (b == 2 ? 4 : (m.ResolveAnotacao().rotuloEntreBlocos ? 4 : 2)) * 20.0;
    EXPECT_TRUE(perto(l[2 * b].a.x, b * 300 - 40)) << b;
    EXPECT_TRUE(perto(l[2 * b].comprimento(), 40 + e)) << b;
    EXPECT_TRUE(perto(l[2 * b + 1].comprimento(), 80)) << b;
  }
}

TEST_F(MatrizTest, OblongoHorizontalEVertical) {
  for (int vertical : {0, 1}) {
    // Both orientations share one drawing, so the first pass must be erased or the count of one
    // hatch would fail on the second.
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      acdbOpenObject(e, id, AcDb::kForWrite);
      e->erase();
      e->close();
    }
    MatrizFuros m = padrao();
    m.linhas = m.colunas = 1;
    m.tipoFuro = 1;
    m.orientacaoOblongo = vertical;
    m.Desenha2D(AcGePoint3d(100, 200, 0));
    const auto h = modelSpace(AcDbHatch::desc());
    ASSERT_EQ(h.size(), 1u);
    AcDbHatch* hatch = nullptr;
    ASSERT_EQ(acdbOpenObject(hatch, h[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(hatch->patternType(), AcDbHatch::kPreDefined);
    EXPECT_STREQ(hatch->patternName(), L"SOLID");
    Adesk::Int32 tipo = -1;
    AcGePoint2dArray v;
    AcGeDoubleArray b;
    ASSERT_EQ(hatch->getLoopAt(0, tipo, v, b), Acad::eOk);
    hatch->close();
    // The fifth vertex, back at the first, is implied by the loop.
    ASSERT_EQ(v.length(), 4);
    ASSERT_EQ(b.length(), 4);
    // Straight side, half circle, straight side, half circle; the negative sign means the arcs run
    // clockwise.
    const double bulges[] = {0, -1, 0, -1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], bulges[i]);
    // h = 15, r = 10 about (100, 200); turned a quarter about the centre when vertical.
    const AcGePoint2d esperado = vertical ? AcGePoint2d(90, 185) : AcGePoint2d(85, 210);
    EXPECT_TRUE(perto(v[0].x, esperado.x) && perto(v[0].y, esperado.y))
        << vertical << ": " << v[0].x << "," << v[0].y;
  }
}

TEST_F(MatrizTest, RotacaoDaUcs) {
  const AcGePoint3d p(100, 0, 0);
  struct Caso {
    AcGeMatrix3d ucs;
    int inserirWcs;
    double giro;
  };
  // World insertion switches the turn off even under a rotated UCS, as the second case shows.
  const Caso casos[] = {
      {AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d::kZAxis), 0, kPi / 6},
      {AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d::kZAxis), 1, 0},
      // Another Z axis: no UCS angle at all.
      {AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis), 0, 0},
  };
  for (const Caso& c : casos) {
    ASSERT_EQ(acedSetCurrentUCS(c.ucs), Acad::eOk);
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      acdbOpenObject(e, id, AcDb::kForWrite);
      e->erase();
      e->close();
    }
    MatrizFuros m = padrao();
    m.linhas = 1;
    m.colunas = 2;
    m.config.inserirWcs = c.inserirWcs;
    m.Desenha2D(p);
    const auto l = linhas();
    ASSERT_FALSE(l.empty());
    // The first line is the row axis, so its direction is the angle of the whole matrix.
    const AcGeVector3d dir = l[0].b - l[0].a;
    EXPECT_NEAR(std::atan2(dir.y, dir.x), c.giro, 1e-9);
  }
  acedSetCurrentUCS(AcGeMatrix3d::kIdentity);
}

class MatrizFurarTest : public MatrizTest {
 protected:
  AcDbObjectId chapa(KvObject::KvVistas vista, double anguloVista = 0) {
    AcGePoint3d s(0, 0, 0);
    return append(new KvChapa(s, vista, 300, 8, 2000, 0, anguloVista));
  }
};

TEST_F(MatrizFurarTest, ArgumentosDeFurarVistaPorVista) {
  for (int vista = 1; vista <= 4; ++vista) {
    const AcDbObjectId id = chapa(static_cast<KvObject::KvVistas>(vista));
    KvObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    // The expected side comes from the view the member reports, which need not be the number it
    // was created with.
    const int real = obj->GetVistaReal();
    obj->close();
    MatrizFuros m = padrao();
    m.linhas = 2;
    m.colunas = 3;
    m.tipoFuro = 1;
    m.orientacaoOblongo = 1;
    m.diametro = 18;
    m.comprimento = 40;
    const auto chamadas = m.Furar(id, AcGePoint3d(500, 100, 0));
    ASSERT_EQ(chamadas.size(), 6u) << vista;
    // Calls are listed row by row, so index 4 is 1 x 3 + 1. Its centre is 500 + 60 = 560 and 100 -
    // 50 = 50.
    const ChamadaFurar& f = chamadas[4];  // row 1, column 1
    EXPECT_TRUE(perto(f.centro.x, 560) && perto(f.centro.y, 50) && f.centro.z == 0);
    EXPECT_EQ(f.profundidade, 1.0);
    EXPECT_EQ(f.diametro, 18);
    // The extra is the slot's length beyond its diameter: 40 - 18 = 22.
    EXPECT_EQ(f.extra, 22);
    EXPECT_NEAR(f.angulo, kPi / 2, 1e-12);
    EXPECT_EQ(f.lado, real == 1 || real == 2 ? 1 : -1) << vista;
    EXPECT_EQ(f.modo, 0);
    // The plate shows its 300 face in views 3 and 4, only its thickness in 1 and 2.
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    if (vista >= 3) {
      EXPECT_EQ(obj->GetNumFuros(), 6) << vista;
    }
    obj->close();
  }
}

TEST_F(MatrizFurarTest, AnguloDaVistaOuDaUcs) {
  const AcDbObjectId id = chapa(KvObject::Superior, kPi / 2);
  MatrizFuros m = padrao();
  m.linhas = m.colunas = 1;
  m.colunas = 2;
  // The view angle turns the centres about P.
  auto c = m.Furar(id, AcGePoint3d(100, 0, 0));
  ASSERT_EQ(c.size(), 2u);
  // The second hole's offset (60, 0) becomes (0, 60) after the quarter turn, so it lands straight
  // above P.
  EXPECT_TRUE(perto(c[1].centro.x, 100) && perto(c[1].centro.y, 60));
  // Only the position takes the view angle; the angle passed for the hole itself stays 0.
  EXPECT_EQ(c[1].angulo, 0);

  // With the UCS angle and world insertion nothing turns, but the hole takes the angle.
  ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::rotation(kPi / 4, AcGeVector3d::kZAxis)), Acad::eOk);
  m.linhas = 1;
  m.colunas = 2;
  m.config.anguloXcs = 1;
  m.config.inserirWcs = 1;
  c = m.Furar(id, AcGePoint3d(0, 0, 0));
  ASSERT_EQ(c.size(), 2u);
  EXPECT_TRUE(perto(c[1].centro.x, 60) && perto(c[1].centro.y, 0));
  EXPECT_NEAR(c[1].angulo, kPi / 4, 1e-12);
  // The mode is 1 once anguloXcs is set; with it off the previous test gets 0.
  EXPECT_EQ(c[1].modo, 1);
  m.config.inserirWcs = 0;
  c = m.Furar(id, AcGePoint3d(0, 0, 0));
  // Without world insertion the centres turn as well: the offset of 60 becomes about 42.43 in both
  // x and y.
  EXPECT_TRUE(perto(c[1].centro.x, 60 * std::cos(kPi / 4)) &&
              perto(c[1].centro.y, 60 * std::sin(kPi / 4)));
  // Another Z axis: no UCS angle.
  ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kYAxis)), Acad::eOk);
  c = m.Furar(id, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(c[1].angulo, 0);
  // The plate's own view angle is not used as a fallback: with its quarter turn x would be 0, not
  // 60.
  EXPECT_TRUE(perto(c[1].centro.x, 60));
  acedSetCurrentUCS(AcGeMatrix3d::kIdentity);
}

}  // namespace
