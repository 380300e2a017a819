// KVAPTOPO past the dialog: the pick, one plate or two, the bolts, the stiffeners and the
// list rows.
#include <gtest/gtest.h>

#include "tests/ApTopoFixture.h"

using namespace apoiostest;

namespace {

// Answers are consumed in the order the command asks: both members, the point on the beam, an
// empty answer, then the list dialog and its insertion point.
TEST_F(ApTopo, BothMembersGiveTwoPlatesAndOneRowCountingTwo) {
  const AcDbObjectId v = viga(), p = pilar(600, 3600, 900);
  const std::wstring said = apoio({L"{dialog set 9056 1}"},
                                  {pick(v), pick(p), L"1500,100", L"", L"{dialog ok}", L"5000,0"});
  EXPECT_TRUE(has(said, L"Indique o ponto de inserção da lista:")) << narrow(said);
  const std::vector<AcDbObjectId> feitas = chapas();
  ASSERT_EQ(feitas.size(), 2u);
  // The column stands on the second plate, two thicknesses over the beam's top face.
  EXPECT_TRUE(eixo(p).first.isEqualTo(AcGePoint3d(1500, 232, 0)));
  const AcDbExtents a = extents(feitas[0]), b = extents(feitas[1]);
  // The beam's top face is at y = 200 and the plates are 16 thick, so they fill 200 to 216 and 216
  // to 232. The column's foot ends at 232.
  EXPECT_NEAR(a.minPoint().y, 200, 1e-6);
  EXPECT_NEAR(b.minPoint().y, 216, 1e-6) << "the second plate lies one thickness behind";
  // Furar drills two holes in each of n / 2 rows, so four bolts give 2 x 2. It runs before
  // InsereSegundaChapa, and the second plate has to show the same four holes.
  EXPECT_EQ(furos(feitas[0]).Qtd(), 4);
  EXPECT_EQ(furos(feitas[1]).Qtd(), 4);
  const std::vector<Row> linhas = linhasDaLista();
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].quantidade, 2);
  EXPECT_NEAR(linhas[0].total, 2 * linhas[0].unitario, 1e-9);
  // Each plate at its own weight and paint area, the row twice that.
  KvChapa* placa = nullptr;
  ASSERT_EQ(acdbOpenObject(placa, feitas[0], AcDb::kForRead), Acad::eOk);
  const double peso = placa->getPeso(), area = placa->getAreaPintura();
  placa->close();
  // The unit weight stays that of one plate. The quantity of 2 scales only the row's total weight
  // and paint area.
  EXPECT_NEAR(linhas[0].unitario, peso, 1e-9);
  EXPECT_NEAR(linhas[0].area, 2 * area, 1e-9);
  EXPECT_EQ(linhas[0].obs, L"Chapa");
}

// Esc at the second pick makes Posiciona(2) fail, and the command falls back to
// PosicionaMembroUnico with the beam alone.
TEST_F(ApTopo, TheBeamAloneGetsOnePlateAndNothingMoves) {
  const AcDbObjectId v = viga();
  const auto antes = eixo(v);
  const std::wstring said = apoio(
      {L"{dialog set 9056 1}"}, {pick(v), L"{esc}", L"1500,-100", L"", L"{dialog ok}", L"5000,0"});
  ASSERT_EQ(chapas().size(), 1u) << narrow(said);
  EXPECT_TRUE(eixo(v).first.isEqualTo(antes.first));
  // The point at y = -100 lies below the axis and so selects the bottom face at y = -200. The
  // plate hangs from there, with its upper edge on the face.
  EXPECT_NEAR(extents(chapas()[0]).maxPoint().y, -200, 1e-6) << "under the bottom face";
  const std::vector<Row> linhas = linhasDaLista();
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].quantidade, 1);
}

// The two endings leave Lista at different places: a cancelled dialog makes KvArxConnectLista
// return 0, and an empty answer gives no insertion point. Both come before KvArxOpenLista, so no
// row can be added.
TEST_F(ApTopo, NoListWithoutItsDialogOrPoint) {
  for (const std::vector<std::wstring>& fim :
       {std::vector<std::wstring>{L"{dialog cancel}"}, {L"{dialog ok}", L""}}) {
    // The beam is appended while the arguments are being built, so it is already in the drawing
    // when the command starts.
    const std::wstring said = apoio({L"{dialog set 9056 1}"}, [&] {
      std::vector<std::wstring> r = {pick(viga()), L"{esc}", L"1500,100", L""};
      r.insert(r.end(), fim.begin(), fim.end());
      return r;
    }());
    EXPECT_TRUE(linhasDaLista().empty()) << narrow(said);
  }
}

TEST_F(ApTopo, BoltsThatDoNotFitEndTheCommand) {
  const AcDbObjectId v = viga(), p = pilar(600, 3600, 900);
  // A clearance of 10 makes the holes of 26 wider than the pitch of 20 the dialog takes.
  write(cfg(),
        "[Configura\xE7\xF5"
        "es de Apoio2]\r\nFolga de Fura\xE7\xE3o=10\r\n\r\n");
  // The hole is the bolt of 16 plus the clearance of 10. The script needs no answers after the
  // point, because the command ends at the drilling step.
  const std::wstring said =
      apoio({L"{dialog set 9047 20}", L"{dialog set 9056 1}"}, {pick(v), pick(p), L"1500,100"});
  EXPECT_TRUE(has(said, L"\nOs furos não cabem na chapa.")) << narrow(said);
  // Both members were picked, yet there is one plate: the first is drawn before the drilling, and
  // the second would only follow once the drilling succeeds.
  EXPECT_EQ(chapas().size(), 1u);
  EXPECT_FALSE(has(said, L"lista"));
}

// The second script cancels after both members are picked, so it also shows that the column is not
// moved until the point is given.
TEST_F(ApTopo, CancelledPickOrPointDrawsNothing) {
  const AcDbObjectId v = viga(), p = pilar(600, 3600, 900);
  for (const std::vector<std::wstring>& r :
       {std::vector<std::wstring>{L"{esc}"}, {pick(v), pick(p), L"{esc}"}}) {
    apoio({}, r);
    EXPECT_TRUE(chapas().empty());
    EXPECT_TRUE(eixo(p).first.isEqualTo(AcGePoint3d(900, 600, 0)));
  }
}

}  // namespace

namespace {

TEST_F(ApTopo, SlottedHolesGetTheHoleDiameterAsSlotAcross) {
  // The text is split after the F5 escape because a hex escape swallows every hex digit that
  // follows, and the next letter is an e.
  write(cfg(),
        "[Configura\xE7\xF5"
        "es de Apoio2]\r\nFolga de Fura\xE7\xE3o=2\r\n\r\n");
  // The hole is 16 + 2 = 18. A slotted hole passes that diameter again as its stretch, with an
  // angle of pi / 2; a round one passes zero for both.
  const struct {
    const wchar_t* tipo;
    double stretch, angulo;
  } casos[] = {{L"{dialog set 9075 1}", 0, 0}, {L"{dialog set 9074 1}", 18, kPi / 2}};
  for (const auto& c : casos) {
    // Each pass adds another beam and plate to the same drawing, so the count is compared with the
    // one before the run.
    const std::size_t antes = chapas().size();
    apoio({c.tipo}, {pick(viga()), L"{esc}", L"1500,100"});
    ASSERT_EQ(chapas().size(), antes + 1) << narrow(c.tipo);
    const KvFuro f = furos(chapas().back());
    ASSERT_EQ(f.Qtd(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(f.getDiametro(i), 18);
      EXPECT_DOUBLE_EQ(f.getStretch(i), c.stretch);
      // The drill keeps the angle mirrored for a pass along +x.
      EXPECT_NEAR(f.getAngle(i), kPi - c.angulo, 1e-12);
    }
  }
}

}  // namespace

namespace {

// The column starts at y = -100, inside the beam, so no insertion point is asked for. Its foot is
// cut back to 200 + 2 x 16 = 232 while the far end stays at 2900.
TEST_F(ApTopo, AColumnIntoTheBeamIsCutAndShortenedByBothPlates) {
  const AcDbObjectId v = viga(), p = pilar(-100, 2900);
  const std::wstring said = apoio({}, {pick(v), pick(p)});
  EXPECT_FALSE(has(said, L"Indique o ponto de insercao na")) << narrow(said);
  ASSERT_EQ(chapas().size(), 2u);
  EXPECT_NEAR(eixo(p).first.y, 232, 1e-6);
  EXPECT_NEAR(eixo(p).second.y, 2900, 1e-6);
}

}  // namespace

TEST_F(ApTopo, StiffenersStandAtBothEndsAndBetweenTheRowsWithinThePlate) {
  // Six bolts: three rows, so each kind stands at both ends and twice between the rows; on
  // the top face and on the bottom face every stiffener lies on the plate.
  const AcDbObjectId v = viga(), w = perfilI(AcGePoint3d(0, -3000, 0), AcGePoint3d(3000, -3000, 0));
  const struct {
    AcDbObjectId viga;
    const wchar_t* ponto;
  } casos[] = {{v, L"1500,100"}, {w, L"1500,-3100"}};
  for (const auto& [membro, ponto] : casos) {
    const std::size_t antes = chapas().size();
    const std::wstring said =
        apoio({L"{dialog set 9050 6}", L"{dialog set 9076 1}", L"{dialog set 9077 8}",
               L"{dialog set 9056 1}"},
              {pick(membro), L"{esc}", ponto, L"", L"{dialog ok}", L"5000,0"});
    std::vector<AcDbObjectId> feitas = chapas();
    // Plates from the earlier pass are dropped. What remains starts with the end plate, which is
    // drawn before the stiffeners, so the loop below begins at 1.
    feitas.erase(feitas.begin(), feitas.begin() + static_cast<long>(antes));
    // One plate and eight stiffeners: two kinds, each with two at the ends and linhas - 1 = 2
    // between the rows.
    ASSERT_EQ(feitas.size(), 9u) << narrow(said);
    const AcDbExtents placa = extents(feitas[0]);
    for (std::size_t i = 1; i < feitas.size(); ++i) {
      const AcDbExtents e = extents(feitas[i]);
      // Nervuras insets the end stiffeners by half their thickness plus the clearance. Without
      // that inset they would be centred on the plate's edges and stick out along x.
      EXPECT_GE(e.minPoint().x, placa.minPoint().x - 1e-6) << narrow(ponto) << " " << i;
      EXPECT_LE(e.maxPoint().x, placa.maxPoint().x + 1e-6) << narrow(ponto) << " " << i;
    }
    const std::vector<Row> linhas = linhasDaLista();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].obs, L"Nervura");
    // Both sides of this profile give equal stiffeners, so they share one row counted n + 2 = 6 +
    // 2 = 8.
    EXPECT_EQ(linhas[1].quantidade, 8);
    EXPECT_NEAR(linhas[1].total, 8 * linhas[1].unitario, 1e-9);
    KvChapa* nervura = nullptr;
    ASSERT_EQ(acdbOpenObject(nervura, feitas[1], AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(linhas[1].unitario, nervura->getPeso(), 1e-9) << "each stiffener at its own weight";
    nervura->close();
  }
}

// With two bolts there is a single row and the loop between rows does not run. Two kinds at two
// ends leave four stiffeners, which with the plate makes five, and n + 2 is again 4.
TEST_F(ApTopo, TwoBoltsGiveOnlyTheEndStiffeners) {
  const std::wstring said =
      apoio({L"{dialog set 9050 2}", L"{dialog set 9076 1}", L"{dialog set 9077 8}",
             L"{dialog set 9056 1}"},
            {pick(viga()), L"{esc}", L"1500,100", L"", L"{dialog ok}", L"5000,0"});
  EXPECT_EQ(chapas().size(), 5u) << narrow(said);
  const std::vector<Row> linhas = linhasDaLista();
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[1].quantidade, 4);
}

// The two sides of the channel leave different widths, so Lista cannot merge the kinds. Each gets
// its own row counted n / 2 + 1 = 4, and the two add up to the 8 of a merged row.
TEST_F(ApTopo, AChannelWithUnequalSidesGetsOneStiffenerRowPerKind) {
  AcGePoint3d s(0, 0, 0), e(3000, 0, 0);
  const AcDbObjectId u =
      append(new KvUDobrado(s, e, KvObject::Esquerda, 200, 75, 75, 3, 3, 0, 0, 0, 0));
  const std::wstring said = apoio({L"{dialog set 9050 6}", L"{dialog set 9076 1}",
                                   L"{dialog set 9077 8}", L"{dialog set 9056 1}"},
                                  {pick(u), L"{esc}", L"1500,50", L"", L"{dialog ok}", L"5000,0"});
  const std::vector<Row> linhas = linhasDaLista();
  ASSERT_EQ(linhas.size(), 3u) << narrow(said);
  EXPECT_EQ(linhas[1].quantidade, 4);
  EXPECT_EQ(linhas[2].quantidade, 4);
  EXPECT_NEAR(linhas[2].total, 4 * linhas[2].unitario, 1e-9);
}
