// The dimension entries and the extreme points of an outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <tuple>

#include "ApoiosDlg18/dimensions/KvCotas.h"
#include "db/AcDbDimension.h"
#include "tests/ApoiosMembers.h"

using namespace apoiostest;

// Checks the dimension entries from the bare arrays up to the entities drawn in model space. The
// first tests need no drawing content: they exercise the search for extreme points and the
// bookkeeping of entries. The Cotas1 tests draw and read back position and rotation, and the
// CotasChapa tests build a plate and compare its entries as sorted text. Expected positions are
// multiples of the style's own scale, so they hold for whatever scale the style has.
TEST(Cotas, ExtremePointsAlongEachDirection) {
  AcGePoint3dArray q;
  for (const AcGePoint3d& p :
       {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(5, 10, 0), AcGePoint3d(0, 10, 0)})
    q.append(p);
  // With a rectangle two corners tie in each direction, so these cases also pin down the tie rule:
  // mode 0 must stay on x = 0 and mode 1 on x = 5.
  const struct {
    int modo;
    AcGePoint3d a, b;
  } casos[] = {
      {0, {0, 0, 0}, {0, 10, 0}},
      {1, {5, 0, 0}, {5, 10, 0}},
      {2, {0, 10, 0}, {5, 10, 0}},
      {3, {0, 0, 0}, {5, 0, 0}},
  };
  for (const auto& c : casos) {
    AcGePoint3d a, b;
    ASSERT_EQ(ExtremosDirecao(c.modo, q, a, b), 1);
    EXPECT_TRUE(a.isEqualTo(c.a)) << c.modo << ": " << a.x << "," << a.y;
    EXPECT_TRUE(b.isEqualTo(c.b)) << c.modo << ": " << b.x << "," << b.y;
  }
  AcGePoint3d a, b;
  // Mode 4 lies past the last direction, and a single point has no extent to search; both must be
  // refused.
  EXPECT_EQ(ExtremosDirecao(4, q, a, b), 0);
  AcGePoint3dArray um;
  um.append(AcGePoint3d());
  EXPECT_EQ(ExtremosDirecao(0, um, a, b), 0);
}

TEST(Cotas, EntriesAreRefusedCountedFoundAndRemoved) {
  KvCotas c;
  // One reason for refusal at a time: points 0.5 apart, a negative row, an unknown kind.
  EXPECT_EQ(c.AdicionaCota({0, 0, 0}, {0, 0.5, 0}, 0, 0, 0), 0);
  EXPECT_EQ(c.AdicionaCota({0, 0, 0}, {0, 10, 0}, 0, -1, 0), 0);
  EXPECT_EQ(c.AdicionaCota({0, 0, 0}, {0, 10, 0}, 0, 0, 2), 0);
  EXPECT_EQ(c.NumCotas(), 0);
  // The order of the points picks the side: up along y is right, B left of A along x below.
  ASSERT_EQ(c.AdicionaCota({0, 0, 0}, {0, 10, 0}, 0, 0, 0), 1);
  // The second point is lower than the first, so this entry, at index 1, stands on the left.
  ASSERT_EQ(c.AdicionaCota({0, 30, 0}, {0, 0, 0}, 0, 1, 0), 1);
  ASSERT_EQ(c.AdicionaCota({0, 0, 0}, {40, 0, 0}, 1, 0, 0), 1);
  EXPECT_EQ(c.ContaCotas(1, -1, -1), 1);
  EXPECT_EQ(c.ContaCotas(0, -1, -1), 1);
  EXPECT_EQ(c.ContaCotas(3, 0, 0), 1);
  EXPECT_EQ(c.ContaCotas(4, -1, 1), 0);
  // An odd starting value shows that a failed search leaves the index alone.
  int i = -7;
  EXPECT_EQ(c.ProcuraCota(i, 0, 2, -1, -1), 0);
  EXPECT_EQ(i, -7);
  ASSERT_EQ(c.ProcuraCota(i, 0, 0, -1, -1), 1);
  EXPECT_EQ(i, 1);
  EXPECT_DOUBLE_EQ(c.ComprimentoCota(1), 30);
  EXPECT_DOUBLE_EQ(c.ComprimentoCota(2), 40);
  EXPECT_DOUBLE_EQ(c.ComprimentoCota(5), 0);
  EXPECT_EQ(c.RemoveCota(1), 1);
  // Two entries remain after the first removal, so index 2 is now out of range.
  EXPECT_EQ(c.RemoveCota(2), 0);
  EXPECT_EQ(c.NumCotas(), 2);
  // The angle must lie between 0 and pi, and 4 is just beyond.
  EXPECT_EQ(c.setAngulo(4), 0);
  EXPECT_EQ(c.setAngulo(kPi / 6), 1);
  EXPECT_EQ(c.setLados(2, 3), 0);
  EXPECT_EQ(c.setLados(0, 2), 1);
}

class Cotas1 : public MembrosTest {
 protected:
  std::vector<AcDbObjectId> rotadas() const { return modelSpace(AcDbRotatedDimension::desc()); }
  // Returns position and rotation as a pair, or a pair of default values if the dimension does not
  // open.
  static std::pair<AcGePoint3d, double> linha(const AcDbObjectId& id) {
    AcDbRotatedDimension* d = nullptr;
    if (acdbOpenObject(d, id, AcDb::kForRead) != Acad::eOk) return {};
    const auto r = std::make_pair(d->dimLinePoint(), d->rotation());
    d->close();
    return r;
  }
};

// The limits are set by hand, so the rows can be checked without building a plate.
TEST_F(Cotas1, RowsStandOutsideTheBoxAndTwoOnASideKeepTheShorter) {
  KvCotas c;
  const double s = c.EscalaCotas();
  ASSERT_GT(s, 0);
  c.setLimites(AcGePoint3d(100, 50, 0), AcGePoint3d(0, 0, 0));
  // Right: the height in row 0 and the same span again in row 1; below: 30 and 100 long.
  c.AdicionaCota({100, 0, 0}, {100, 50, 0}, 0, 0, 0);
  c.AdicionaCota({100, 0, 0}, {100, 50, 0}, 0, 1, 0);
  c.AdicionaCota({0, 0, 0}, {100, 0, 0}, 1, 0, 0);
  c.AdicionaCota({0, 0, 0}, {30, 0, 0}, 1, 1, 0);
  // Drawing drops one entry on each side. On the right both are 50 long, so the later one in row 1
  // goes; below, the 100 goes and the 30 stays.
  c.Desenha();
  const auto feitas = rotadas();
  ASSERT_EQ(feitas.size(), 2u);
  const auto [p0, r0] = linha(feitas[0]);
  EXPECT_TRUE(p0.isEqualTo(AcGePoint3d(100 + 7 * s, 50, 0))) << p0.x << "," << p0.y;
  // The outward direction is 0 and the line is turned back a quarter, which reads as 3 pi / 2.
  EXPECT_NEAR(r0, 3 * kPi / 2, 1e-9);
  const AcGePoint3d p1 = linha(feitas[1]).first;
  // The surviving 30 was entered in row 1 and keeps it, hence 7 + 5 = 12 units below the box
  // although row 0 is empty.
  EXPECT_TRUE(p1.isEqualTo(AcGePoint3d(0, -12 * s, 0))) << p1.x << "," << p1.y;
}

TEST_F(Cotas1, ATurnedFrameTurnsTheDimensions) {
  KvCotas c;
  const double s = c.EscalaCotas();
  c.setAngulo(kPi / 6);
  c.setLimites(AcGePoint3d(100, 50, 0), AcGePoint3d(0, 0, 0));
  c.AdicionaCota({100, 0, 0}, {100, 50, 0}, 0, 0, 0);
  c.Desenha();
  const auto feitas = rotadas();
  ASSERT_EQ(feitas.size(), 1u);
  const auto [p, r] = linha(feitas[0]);
  // 30 degrees less 90 is -60, read back as 300 degrees; the added full turn accounts for that.
  EXPECT_NEAR(r, 2 * kPi + kPi / 6 - kPi / 2, 1e-9);
  // The corner is turned about the origin first, and the offset is then added along the turned x
  // direction, in the same order as in Desenha.
  AcGePoint3d esperado(100, 50, 0);
  esperado.rotateBy(kPi / 6, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  esperado += AcGeVector3d(7 * s, 0, 0).rotateBy(kPi / 6, AcGeVector3d::kZAxis);
  EXPECT_TRUE(p.isEqualTo(esperado));
}

// The angles lie on both sides of the 45 degree limit, with the two axis directions added.
TEST_F(Cotas1, MembersLyingAcrossGetXOrdinatesAndStandingOnesY) {
  const struct {
    double graus;
    int x;
  } casos[] = {{30, 1}, {60, 0}, {0, 1}, {90, 0}};
  for (const auto& c : casos) {
    const double a = c.graus * kPi / 180;
    const AcDbObjectId m =
        perfilI(AcGePoint3d(0, 0, 0), AcGePoint3d(2000 * std::cos(a), 2000 * std::sin(a), 0));
    // Members of earlier cases leave their ordinates in the same model space, so only those past
    // this count belong to the current case.
    const std::size_t antes = modelSpace(AcDbOrdinateDimension::desc()).size();
    KvCotas cotas;
    ASSERT_EQ(cotas.AdicionaPerfil(m), 1) << c.graus;
    cotas.Desenha();
    const auto todas = modelSpace(AcDbOrdinateDimension::desc());
    ASSERT_GT(todas.size(), antes) << c.graus;
    for (std::size_t i = antes; i < todas.size(); ++i) {
      AcDbOrdinateDimension* d = nullptr;
      ASSERT_EQ(acdbOpenObject(d, todas[i], AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(d->isUsingXAxis() ? 1 : 0, c.x) << c.graus;
      d->close();
    }
  }
  KvCotas nada;
  // A plain line yields no member edges, so nothing is added.
  EXPECT_EQ(nada.AdicionaPerfil(addLine(AcGePoint3d(), AcGePoint3d(10, 0, 0))), 0);
}

// A plate 300 x 200 seen face-on, its corner at the origin, with holes at the given points.
class CotasChapa : public Cotas1 {
 protected:
  AcDbObjectId chapa(std::initializer_list<AcGePoint3d> furos, bool cantoCortado = false) {
    AcGePoint3d s(0, 0, 0);
    auto* c = new KvChapa(s, KvObject::Superior, 200, 10, 300, kPi / 2, 0);
    for (AcGePoint3d f : furos) EXPECT_EQ(c->FurarVista(f, 1.0, 18, 0, 0, -1, 0), Acad::eOk);
    if (cantoCortado) {
      // The cut runs from (250,200) to (300,150), and the third point is the corner that goes.
      // This leaves 250 of the top edge and 150 of the right one.
      AcGePoint3d a(250, 200, 0), b(300, 150, 0), lado(300, 200, 0);
      EXPECT_EQ(c->Corte(a, b, lado, 1, 0), Acad::eOk);
    }
    return append(c);
  }
  struct Entrada {
    int lado, grupo;
    double comprimento;
  };
  // Repeats the side rule for linear entries from the stored points, so the tests check the point
  // order itself.
  static int lado(const KvCotas& c, int i) {
    const AcGePoint3d b = c.getPontoB(i), a = c.getPontoA(i);
    if (c.getOrientacao(i) == 0) return a.y <= b.y ? 0 : 1;
    return a.x <= b.x ? 2 : 3;
  }
  static std::vector<Entrada> entradas(const KvCotas& c) {
    std::vector<Entrada> out;
    // Lengths are rounded to three decimals so that tiny arithmetic differences do not show up in
    // the compared text.
    for (int i = 0; i < c.NumCotas(); ++i)
      out.push_back({lado(c, i), c.getGrupo(i), std::round(c.ComprimentoCota(i) * 1000) / 1000});
    // Splitting removes and appends entries, so their stored order says little; sorting by side,
    // row and length gives a stable text.
    std::sort(out.begin(), out.end(), [](const Entrada& x, const Entrada& y) {
      return std::tie(x.lado, x.grupo, x.comprimento) < std::tie(y.lado, y.grupo, y.comprimento);
    });
    return out;
  }
  static std::string texto(const std::vector<Entrada>& es) {
    std::ostringstream o;
    for (const Entrada& e : es)
      o << "(" << e.lado << " g" << e.grupo << " " << e.comprimento << ")";
    return o.str();
  }
};

// All four edges span the full height or width, so no partial sizes appear and both overall sizes
// stay in row 0.
TEST_F(CotasChapa, ARectangleGetsItsHeightRightAndItsWidthBelow) {
  KvCotas c;
  const double s = c.EscalaCotas();
  ASSERT_EQ(c.AdicionaObjetos(chapa({}), AcDbObjectId::kNull), 1);
  EXPECT_EQ(texto(entradas(c)), "(1 g0 200)(3 g0 300)");
  c.Desenha();
  const auto feitas = rotadas();
  ASSERT_EQ(feitas.size(), 2u);
  EXPECT_NEAR(linha(feitas[0]).first.x, 300 + 7 * s, 1e-6);
  EXPECT_NEAR(linha(feitas[1]).first.y, -7 * s, 1e-6);
}

TEST_F(CotasChapa, AHoleRowSplitsBothChainsAndMovesTheOverallSizesOut) {
  KvCotas c;
  const double s = c.EscalaCotas();
  c.AdicionaObjetos(chapa({AcGePoint3d(50, 60, 0), AcGePoint3d(250, 60, 0)}), AcDbObjectId::kNull);
  // The shared hole height 60 splits 200 into 60 + 140. The columns at 50 and 250 split 300 into
  // 50 + 200 + 50. Both overall sizes move to row 1.
  EXPECT_EQ(texto(entradas(c)),
            "(1 g0 60)(1 g0 140)(1 g1 200)(3 g0 50)(3 g0 50)(3 g0 200)(3 g1 300)");
  c.Desenha();
  int fora = 0;
  for (const AcDbObjectId& id : rotadas()) {
    const auto [p, r] = linha(id);
    // Row 1 lies 12 scaled units out: to the right of x = 300 for the height, below y = 0 for the
    // width.
    if (std::fabs(p.x - (300 + 12 * s)) < 1e-6 || std::fabs(p.y + 12 * s) < 1e-6) ++fora;
  }
  EXPECT_EQ(fora, 2) << "the overall height and width one row out";
}

TEST_F(CotasChapa, ACutCornerIsDimensionedOnItsFreeSideAndTheOverallSizesFollowTheMore) {
  KvCotas c;
  c.AdicionaObjetos(chapa({}, true), AcDbObjectId::kNull);
  // The top edge, the cut across and up, the rest of the right edge; the overall height on
  // the right and the width above, where the partial sizes already stand.
  EXPECT_EQ(texto(entradas(c)), "(1 g0 50)(1 g0 150)(1 g1 200)(2 g0 50)(2 g0 250)(2 g1 300)");
  AcDbObjectId nada;
  // A null id yields no edges, so the plate collector refuses it.
  EXPECT_EQ(c.AdicionaChapa(nada), 0);
}

TEST_F(CotasChapa, FaceLimitsStyleAndSkippedEntities) {
  const AcDbObjectId p = chapa({});
  AcGePoint3d lo, hi;
  LimitesFaces(p, lo, hi);
  EXPECT_NEAR(lo.x, 0, 1e-6);
  EXPECT_NEAR(lo.y, 0, 1e-6);
  EXPECT_NEAR(hi.x, 300, 1e-6);
  EXPECT_NEAR(hi.y, 200, 1e-6);
  KvCotas c;
  const AcDbObjectId antes = c.getEstilo();
  // An unknown name and an empty one are both refused, and the style in use must survive both.
  EXPECT_EQ(c.setEstilo(L"NAO-HA"), 0);
  EXPECT_EQ(c.setEstilo(L""), 0);
  EXPECT_EQ(c.getEstilo(), antes);
  // A line is skipped; the list ends at the first null id.
  c.AdicionaObjetos(addLine(AcGePoint3d(), AcGePoint3d(10, 0, 0)), AcDbObjectId::kNull, p);
  // The plate stands after the null id, so it must not be dimensioned either.
  EXPECT_EQ(c.NumCotas(), 0);
}
