// The connection holes of the column faces: hole points, chains, column points and notes.
#include "../../tests/ColunaTestSupport.h"
#include "shared/KvStrList.h"

namespace {

// Checks the hole geometry first on one beam through GeraFuros, then on a whole column through
// GeraFurosFaces. SetUp fixes the clearance, the first hole distance and a beam of 300 by 150 at
// level 3000, so the expected figures can be worked out by hand. A test calls linha to choose the
// connection kind and its row, then compares points, chains and notes. Result lists are declared
// anew for each call because the code under test only appends.
class FurosTest : public ColunaTest {
 protected:
  void SetUp() override {
    ColunaTest::SetUp();
    if (HasFatalFailure()) return;
    vigas().folgaFuro = 2;
    vigas().distPrimeiroFuro = 50;
    vigas().furacaoCentrada = false;
    pilar.altura = 400;
    pilar.largura = 200;
    pilar.tf = 12.5;
    pilar.tw = 8;
    pilar.comprimento = 9000;
    pilar.GravaTrecho(0);
    // Three floors, as the last test puts a beam on each.
    pilar.pavimentos.Redistribui(3, 9000);
    viga.tipo = 0;
    viga.altura = 300;
    viga.largura = 150;
    viga.tf = 9.5;
    viga.tw = 6.3;
    viga.nivel = 3000;
  }
  // The kind is set before the row is fetched and filled. With padrao 0 the gabarito of 45 is the
  // g that the web cleat tests expect.
  LinhaApoio& linha(int tipoApoio, int classe, int lados, double d, int n, double ab, double af) {
    EXPECT_TRUE(viga.apoio.DefineTipo(tipoApoio));
    LinhaApoio& l = *viga.apoio.Linha(0);
    l.classe = classe;
    l.lados = lados;
    l.diametro = d;
    l.numParafusos = n;
    l.ab = ab;
    l.af = af;
    l.padrao = 0;
    l.gabarito = 45;
    return l;
  }
  // A note that is not there becomes a text, so the test fails on a comparison and not on a null
  // pointer.
  static std::string nota(const KV_DimFuros& dim, int i) {
    const wchar_t* t = dim.notas->itemAt(i);
    return t != nullptr ? kvcoluna_test::narrow(t) : std::string("<none>");
  }

  KV_Pilar pilar;
  KV_Viga viga;
};

}  // namespace

TEST_F(FurosTest, WebCleatsTwoColumns) {
  linha(0, 1, 2, 20, 6, 0, 75);
  viga.apoio.posicao = 10;
  AcGePoint2dArray pontos;
  KV_DimFuros dim;
  viga.GeraFuros(pontos, dim);
  ASSERT_EQ(pontos.length(), 6);
  // 3.15 + 45 = 48.15 either side of the axis, which posicao moves to 10.
  const double t = viga.tw / 2 + 45;
  for (int r = 0; r < 6; ++r) {
    SCOPED_TRACE(r);
    EXPECT_DOUBLE_EQ(pontos[r].x, 10 + (r % 2 == 0 ? t : -t));
    // Two bolts share each row, so the depths go 50, 50, 125, 125, 200, 200.
    EXPECT_DOUBLE_EQ(pontos[r].y, 50 + (r / 2) * 75);
    EXPECT_DOUBLE_EQ(dim.diametros[r], 22);
  }
  ASSERT_EQ(dim.notas->count(), 1);
  EXPECT_EQ(nota(dim, 0), "Furos %%c22\\P6 paraf. %%c20 A325");
  // Odd bolts make the chain, the lowest first, then the beam level.
  ASSERT_EQ(dim.cadeiaFuros.length(), 4);
  EXPECT_DOUBLE_EQ(dim.cadeiaFuros[0].y, 3000 - 200);
  // In two columns the chain stands off by the bolt's 20, not by the hole's 22.
  EXPECT_DOUBLE_EQ(dim.cadeiaFuros[0].x, 10 - t - 20);
  EXPECT_DOUBLE_EQ(dim.cadeiaFuros[2].y, 3000 - 50);
  EXPECT_EQ(dim.cadeiaFuros[3], AcGePoint3d(0, 3000, 0));
  ASSERT_EQ(dim.pontosColunas.length(), 2);
  // The column points lie one hole diameter under the lowest row: 3000 - 200 - 22 = 2778, the odd
  // side first.
  EXPECT_EQ(dim.pontosColunas[0], AcGePoint3d(10 - t, 3000 - 200 - 22, 0));
  EXPECT_EQ(dim.pontosColunas[1], AcGePoint3d(10 + t, 3000 - 200 - 22, 0));
  ASSERT_EQ(dim.niveisFuros.length(), 1);
  EXPECT_EQ(dim.niveisFuros[0], AcGePoint3d(0, 2950, 0));
}

TEST_F(FurosTest, WebCleatsCentredOneColumnOnAChannel) {
  vigas().furacaoCentrada = true;
  // Makes a hole of 21.5, so the note shows both forms of number: 21.50 with decimals and 20
  // without.
  vigas().folgaFuro = 1.5;
  viga.tipo = 1;
  viga.rotacao = 2;
  linha(0, 0, 1, 20, 3, 0, 70);
  AcGePoint2dArray pontos;
  KV_DimFuros dim;
  viga.GeraFuros(pontos, dim);
  ASSERT_EQ(pontos.length(), 3);
  double exc = 0, l1 = 0, l2 = 0;
  // The offset is asked from the beam itself; what is tested here is the side and the distance
  // added to it.
  viga.LimitesAlma(exc, l1, l2);
  // One column on the side the channel turns to; the group centred in the depth.
  const double x = exc - (viga.tw / 2 + 45);
  for (int r = 0; r < 3; ++r) {
    EXPECT_DOUBLE_EQ(pontos[r].x, x);
    // Three rows at 70 span 140, so the margin is 80 and the depths are 80, 150 and 220.
    EXPECT_DOUBLE_EQ(pontos[r].y, (300 - 140) / 2.0 + r * 70);
  }
  EXPECT_EQ(nota(dim, 0), "Furos %%c21.50\\P3 paraf. %%c20 A307");
  EXPECT_EQ(dim.cadeiaFuros.length(), 4);
  EXPECT_DOUBLE_EQ(dim.cadeiaFuros[0].x, x - 21.5);
  // Column points need two bolt columns.
  EXPECT_EQ(dim.pontosColunas.length(), 0);
}

TEST_F(FurosTest, SinglePlateRows) {
  linha(1, 1, 2, 16, 6, 40, 70);
  viga.apoio.posicao = -20;
  AcGePoint2dArray pontos;
  KV_DimFuros dim;
  viga.GeraFuros(pontos, dim);
  // 180 / 4 = 45, so around posicao -20 the holes stand at 25 and -65.
  const double w = 150 + 30;
  ASSERT_EQ(pontos.length(), 6);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pontos[2 * i], AcGePoint2d(-20 + w / 4, 40 - 15 + i * 70));
    EXPECT_EQ(pontos[2 * i + 1], AcGePoint2d(-20 - w / 4, 40 - 15 + i * 70));
  }
  // The deepest row is 40 - 15 + 2 * 70 = 165; here the left point comes first.
  EXPECT_EQ(dim.pontosColunas[0], AcGePoint3d(-20 - w / 4, 3000 - 165, 0));
  EXPECT_EQ(dim.pontosColunas[1], AcGePoint3d(-20 + w / 4, 3000 - 165, 0));
  ASSERT_EQ(dim.cadeiaFuros.length(), 4);
  EXPECT_DOUBLE_EQ(dim.cadeiaFuros[0].y, 3000 - 165);
  EXPECT_EQ(dim.niveisFuros[0], AcGePoint3d(0, 3000 + 15 - 40, 0));
}

TEST_F(FurosTest, MomentConnectionFourRowsOfTwo) {
  linha(5, 1, 2, 22, 8, 0, 40);
  AcGePoint2dArray pontos;
  KV_DimFuros dim;
  viga.GeraFuros(pontos, dim);
  ASSERT_EQ(pontos.length(), 8);
  // The rows around the two flanges; the inner ones add the flange thickness 9.5 to af 40.
  const double profs[4] = {-40, 9.5 + 40, 300 - 49.5, 340};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pontos[2 * i], AcGePoint2d(150 / 4.0, profs[i]));
    EXPECT_EQ(pontos[2 * i + 1], AcGePoint2d(-150 / 4.0, profs[i]));
  }
  // Four rows plus the closing point at the beam's level.
  EXPECT_EQ(dim.cadeiaFuros.length(), 5);
  EXPECT_EQ(dim.pontosColunas[0], AcGePoint3d(150 / 4.0, 3000 - 340, 0));
  EXPECT_EQ(dim.niveisFuros[0], AcGePoint3d(0, 3040, 0));
  EXPECT_EQ(dim.notas->count(), 1);

  // Channels take no moment connection.
  viga.tipo = 6;
  // New lists, since the first ones still hold the eight holes.
  AcGePoint2dArray nada;
  KV_DimFuros vazio;
  viga.GeraFuros(nada, vazio);
  EXPECT_EQ(nada.length(), 0);
  EXPECT_EQ(vazio.notas->count(), 0);
}

// Rows without bolts or bolt columns, and the welded kind, give nothing (and no division).
TEST_F(FurosTest, NothingToDrill) {
  // {1, 2, 1} passes the checks for zero but leaves 1 / 2 = 0 rows; {6, 2, 6} has a full row and
  // reaches the default case.
  struct Caso {
    int tipoApoio, lados, n;
  } casos[] = {{0, 0, 6}, {0, 2, 0}, {1, 0, 4}, {1, 2, 0}, {1, 2, 1}, {6, 2, 6}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tipoApoio << " " << c.lados << " " << c.n);
    linha(c.tipoApoio, 1, c.lados, 20, c.n, 40, 70);
    AcGePoint2dArray pontos;
    KV_DimFuros dim;
    viga.GeraFuros(pontos, dim);
    EXPECT_EQ(pontos.length(), 0);
    EXPECT_EQ(dim.cadeiaFuros.length(), 0);
    EXPECT_EQ(dim.notas->count(), 0);
  }
}

TEST_F(FurosTest, FacesTurnWithTheColumn) {
  linha(0, 1, 2, 20, 4, 0, 75);
  ASSERT_TRUE(pilar.AdicionaViga(viga, 0, 1));
  // The same viga is reused for the next floor; the levels checked at the end show that the first
  // beam kept its 3000.
  viga.nivel = 6000;
  ASSERT_TRUE(pilar.AdicionaViga(viga, 1, 1));
  ASSERT_TRUE(pilar.AdicionaViga(viga, 2, 3));
  pilar.pavimentos.Liga(2, 3, false);
  for (int rot = 0; rot < 4; ++rot) {
    SCOPED_TRACE(rot);
    pilar.rotacao = rot;
    // Declared inside the loop, or each rotation would add to the holes of the one before.
    AcGePoint2dArray furos[4];
    KV_DimFuros dims[4];
    pilar.GeraFurosFaces(furos, dims);
    // Adding 4 keeps the index from going negative: rotation 3 gives (1 - 3 + 4) % 4 = 2.
    const int leste = (1 - rot + 4) % 4;
    for (int k = 0; k < 4; ++k) {
      // Only Leste is on: the switched-off Oeste beam drills nothing.
      EXPECT_EQ(furos[k].length(), k == leste ? 8 : 0);
      EXPECT_EQ(dims[k].notas->count(), k == leste ? 2 : 0);
      // Each of the two beams gives two rows and its level, so 2 * 3 = 6.
      EXPECT_EQ(dims[k].cadeiaFuros.length(), k == leste ? 6 : 0);
    }
    // Depths become levels of the floor's beam.
    EXPECT_DOUBLE_EQ(furos[leste][0].y, 3000 - 50);
    // Index 4 is the second beam's first hole, after the four of the first, and is measured from
    // its own level: 5950.
    EXPECT_DOUBLE_EQ(furos[leste][4].y, 6000 - 50);
  }
}
