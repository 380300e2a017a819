// Bolting through the bottom flange: the holes drilled into the body, the second view's
// annotations, the bolt summary and the bolt length.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

#include "KvObjects18/types/KvFuro.h"
#include "KvSession/KvSession.h"
#include "KvObjects18/types/KvGeratriz.h"
#include "ge/AcGeVector2d.h"
#include "Zavu18/connections/KvLigacaoMesa.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"
#include "Zavu18/tests/ZavuCorpoTeste.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "ed/Transcript.h"

namespace {

// Runs the start and end flange-bolting drawers on a test body and checks what they leave behind:
// hole positions, counts of new drawing entities and the point appended to the bolt array. The
// fixture's desenha opens the body for write, calls one drawer and reads the holes back before
// closing, while conta tallies the model space. Nothing is erased between the cases of a test, so
// a test that draws repeatedly measures from what was there before. The bolt length is tested
// apart, without a session.
struct Contagem {
  int dims = 0, linhas = 0, leaders = 0;
};

class ZavuLigacaoMesaTest : public kvtest::Session {
 protected:
  ZavuLigacaoMesaTest() : Session({L"KvObjects18"}) {}

  Contagem conta() const {
    return {static_cast<int>(modelSpace(AcDbDimension::desc()).size()),
            static_cast<int>(modelSpace(AcDbLine::desc()).size()),
            static_cast<int>(modelSpace(AcDbLeader::desc()).size())};
  }

  // Runs one drawer on the body; the holes it made, their z along the beam.
  std::vector<double> desenha(const CorpoTeste& c, resbuf* E, resbuf* G, resbuf* F, bool fim,
                              int anota, AcGePoint3dArray& bolts, int flags = 1) {
    KvObject* body = nullptr;
    EXPECT_EQ(acdbOpenObject(body, c.body, AcDb::kForWrite), Acad::eOk);
    // anota reaches the end drawer alone; for the start drawer its value is dropped here.
    if (fim)
      DrawFlangeBoltingEnd(E, G, body, F, c.view2, flags, bolts, anota);
    else
      DrawFlangeBoltingStart(E, G, body, F, c.view2, flags, bolts);
    std::vector<double> z;
    KvFuro furos;
    body->Furos(furos, 0);
    for (int i = 0; i < furos.Qtd(); ++i) z.push_back(furos.getIni(i).z);
    // Closed before returning, since an object still open for write cannot be opened again by the
    // caller.
    body->close();
    return z;
  }
};

TEST_F(ZavuLigacaoMesaTest, RowsAndAnnotationsFollowTheBoltsAndTheRemainder) {
  struct Caso {
    const char* nome;
    int kind;
    const wchar_t* bolts;
    // The k of the case names. With 0 the rows fall at 48 and 152, a pitch of 104; with 1 and two
    // bolts there is a single row at 48, and with 2 a single row at 200.
    const wchar_t* seletor;
    std::vector<double> z;  // of the holes, in drilling order
    int dims, linhas, leaders;
  } casos[] = {
      // Chain of four, row distance and pitch; two axes; callout and the joining leader.
      {"I, 4 bolts, k 0", 1, L"4", L"0", {48, 48, 152, 152}, 6, 2, 2},
      // e = Hs/2, no pitch: one row, no second axis or leader.
      {"I, 4 bolts, k 2", 1, L"4", L"2", {200, 200}, 5, 1, 1},
      {"I, 2 bolts, k 1", 1, L"2", L"1", {48, 48}, 5, 1, 1},
      // One hole per row in two rows: the pitch is dimensioned, no second axis.
      {"channel, 2 bolts", 2, L"2", L"0", {48, 152}, 4, 1, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Taken before the body is built, so the differences below cover what this case adds and leave
    // out the entities of earlier cases.
    const Contagem antes = conta();
    ZavuListaTeste E, G, F;
    extremoTeste(E, c.bolts, c.seletor);
    dadosTeste(G, c.kind, 1, L"1");
    perfilTeste(F, L"300", L"150", L"9.5", L"6.3", 0);
    const CorpoTeste corpo =
        c.kind == 1 ? CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 150, 9.5, 6.3, 5000, true)
                    : CorpoTeste::canal(AcGePoint3d(0, 0, 0), 300, 150, 6.3, 5000, 0, true);
    AcGePoint3dArray bolts(0, 8);
    const std::vector<double> z = desenha(corpo, E.lista(), G.lista(), F.lista(), false, 1, bolts);
    ASSERT_EQ(z.size(), c.z.size());
    for (size_t i = 0; i < z.size(); ++i) EXPECT_NEAR(z[i], c.z[i], 1e-9) << i;
    const Contagem n = conta();
    EXPECT_EQ(n.dims - antes.dims, c.dims);
    EXPECT_EQ(n.linhas - antes.linhas, c.linhas);
    EXPECT_EQ(n.leaders - antes.leaders, c.leaders);
    ASSERT_EQ(bolts.length(), 1);
    // x is the bolt number from the list, not the number of holes: with k 2 the list says 4, two
    // holes are drilled and x is still 4.
    EXPECT_EQ(bolts[0].x, std::wcstod(c.bolts, nullptr));
  }
}

TEST_F(ZavuLigacaoMesaTest, AChannelTurnedOverDrillsHigherAndMeasuresDPlusT) {
  double y[2] = {0, 0};
  for (int rot : {0, 180}) {
    // Index of the first aligned dimension this pass will add; it relies on new entities being
    // listed after older ones.
    const size_t antes = modelSpace(AcDbAlignedDimension::desc()).size();
    ZavuListaTeste E, G, F;
    extremoTeste(E, L"2", L"0");
    dadosTeste(G, 2, 1, L"1");
    perfilTeste(F, L"300", L"150", L"9.5", L"6.3", rot);
    // The profile list carries the rotation in degrees, the body takes it in radians: acos(-1) is
    // pi.
    const CorpoTeste corpo = CorpoTeste::canal(AcGePoint3d(0, 0, 0), 300, 150, 6.3, 5000,
                                               rot == 180 ? std::acos(-1.0) : 0, true);
    AcGePoint3dArray bolts(0, 8);
    desenha(corpo, E.lista(), G.lista(), F.lista(), false, 1, bolts);
    // The first chain dimension starts at the start's top corner of the second view.
    const auto dims = modelSpace(AcDbAlignedDimension::desc());
    ASSERT_GT(dims.size(), antes);
    AcDbAlignedDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, dims[antes], AcDb::kForRead), Acad::eOk);
    const double medida = dim->xLine1Point().distanceTo(dim->xLine2Point());
    dim->close();
    // Half of the width less the web: (150 - 6.3) / 2 = 71.85. Turned over, the web thickness is
    // added and the measure becomes 78.15.
    const double d = (150 - 6.3) / 2;
    EXPECT_NEAR(medida, rot == 180 ? d + 6.3 : d, 1e-9);
    KvObject* body = nullptr;
    ASSERT_EQ(acdbOpenObject(body, corpo.body, AcDb::kForRead), Acad::eOk);
    KvFuro furos;
    body->Furos(furos, 0);
    // The comparison serves as index, 0 for the upright pass and 1 for the turned one. 1e9 marks a
    // body without holes and is caught after the loop.
    y[rot == 180] = furos.Qtd() > 0 ? furos.getIni(0).y : 1e9;
    body->close();
  }
  ASSERT_NE(y[0], 1e9);
  ASSERT_NE(y[1], 1e9);
  EXPECT_GT(y[1], y[0] + 200) << "drilled through the flange that is now below";
}

TEST_F(ZavuLigacaoMesaTest, EndBMirrorsAndWithoutTheSecondViewOnlyDrillsAndCounts) {
  ZavuListaTeste E, G, F, G0;
  extremoTeste(E, L"4", L"0");
  dadosTeste(G, 1, 1, L"1");
  dadosTeste(G0, 1, 0, L"0");
  perfilTeste(F, L"300", L"150", L"9.5", L"6.3", 0);
  const CorpoTeste corpo =
      CorpoTeste::soldado(AcGePoint3d(0, 0, 0), 300, 150, 9.5, 6.3, 5000, true);
  AcGePoint3dArray bolts(0, 8);
  // The shared layout: end B not annotated.
  std::vector<double> z = desenha(corpo, E.lista(), G.lista(), F.lista(), true, 0, bolts);
  ASSERT_EQ(z.size(), 4u);
  // End B measures from the far end: 5000 - 48 = 4952 and 5000 - 152 = 4848. Holes 0 and 2 are the
  // first of their rows.
  EXPECT_NEAR(z[0], 5000 - 48, 1e-9);
  EXPECT_NEAR(z[2], 5000 - 152, 1e-9);
  EXPECT_EQ(conta().dims, 0);
  ASSERT_EQ(bolts.length(), 1);
  // The summary is filled in even though anota is 0 and no dimension was drawn.
  EXPECT_EQ(bolts[0], AcGePoint3d(4, 16, 60));
  // Second-view flag 0 and even list flags: the holes only.
  const CorpoTeste outro =
      CorpoTeste::soldado(AcGePoint3d(0, 1000, 0), 300, 150, 9.5, 6.3, 5000, false);
  AcGePoint3dArray nenhum(0, 8);
  z = desenha(outro, E.lista(), G0.lista(), F.lista(), false, 1, nenhum, 0);
  EXPECT_EQ(z.size(), 4u);
  EXPECT_EQ(conta().dims, 0);
  EXPECT_EQ(conta().linhas, 0);
  EXPECT_EQ(nenhum.length(), 0);
}

// The trailing numbers are the sums before rounding: 55 drops to 50 and gives 60, and 59.9 also
// gives 60. An exact multiple still gains the full ten, so 60 gives 70.
TEST(ZavuLigacaoMesa, BoltLengthRoundsTheSumDownAndAddsTen) {
  EXPECT_EQ(FlangeBoltLength(8, 16), 60);    // 55
  EXPECT_EQ(FlangeBoltLength(5, 20), 60);    // 50
  EXPECT_EQ(FlangeBoltLength(15, 0), 70);    // 60
  EXPECT_EQ(FlangeBoltLength(5, 24.9), 60);  // 59.9
}

}  // namespace
