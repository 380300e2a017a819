// The edits of single gusset outline lines: the exact new ends of each, the refusals that ask
// again, the ends that change nothing, and the undo by deleting and undeleting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "gusset/KvGoussetBorda.h"
#include "rx/AcRxDynamicLinker.h"
#include "settings/RezuvidCfg.h"

namespace {

using Edit = void (*)(ads_name, ads_name, ads_name, int&);

// Ends in world coordinates, start first; also used to draw a line and to state the expected
// result.
struct Seg {
  double x0, y0, x1, y1;
};

// Holds the outline set `ss` and the three results an edit fills: the new edge, the old edge and
// the undo flag. A test draws its lines with `linha`, plays an edit through `run` and then reads
// the results back from the drawing.
class KvGoussetBordaTest : public TrussTest {
 protected:
  void SetUp() override {
    TrussTest::SetUp();
    addLayer(L"GOUSSET");
    // The distance taken when a prompt is answered with Enter or F: an edge ending at x 100 is
    // lengthened to 105 or shortened to 95.
    FolgaChapa = 5.0;
    acedSSAdd(nullptr, nullptr, ss);
  }
  void TearDown() override {
    acedSSFree(ss);
    TrussTest::TearDown();
  }
  // With `noConjunto` false the line is drawn but left out of `ss`, so it can serve as a reference
  // for aligning yet is no edge of the outline.
  AcDbObjectId linha(const Seg& s, bool noConjunto = true) {
    auto* l = new AcDbLine(AcGePoint3d(s.x0, s.y0, 0), AcGePoint3d(s.x1, s.y1, 0));
    AcDbObjectId id;
    EXPECT_TRUE(::append(l, id));
    l->close();
    if (noConjunto) {
      ads_name n;
      acdbGetAdsName(n, id);
      acedSSAdd(n, ss, ss);
    }
    return id;
  }
  // A line that can't be opened for reading, an erased one for instance, gives 1e9 in all four
  // places, so a comparison with real ends fails instead of passing by chance.
  static Seg pontas(const ads_name n) {
    AcDbObjectId id;
    acdbGetObjectId(id, n);
    AcDbLine* l = nullptr;
    Seg s{1e9, 1e9, 1e9, 1e9};
    if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) return s;
    s = {l->startPoint().x, l->startPoint().y, l->endPoint().x, l->endPoint().y};
    l->close();
    return s;
  }
  static bool apagada(const ads_name n) {
    AcDbObjectId id;
    acdbGetObjectId(id, n);
    return id.isErased();
  }
  // The answers are queued before the edit starts, because it reads them as it prompts. A list
  // that runs out early acts as a cancel at the next prompt, which is how the cancel cases are
  // written.
  void run(Edit edit, const std::vector<std::wstring>& answers) {
    for (const auto& a : answers) kved::pushInput(a);
    edit(ss, novo, antigo, undo);
  }
  static bool said(const wchar_t* text) {
    return kved::transcript().find(text) != std::wstring::npos;
  }

  ads_name ss = {0, 0}, novo = {0, 0}, antigo = {0, 0};
  int undo = 0;
};

// Start is compared with start and end with end, so an edit that reversed the line would fail even
// with the right geometry.
void expectSeg(const Seg& got, const Seg& want) {
  EXPECT_NEAR(got.x0, want.x0, 1e-9);
  EXPECT_NEAR(got.y0, want.y0, 1e-9);
  EXPECT_NEAR(got.x1, want.x1, 1e-9);
  EXPECT_NEAR(got.y1, want.y1, 1e-9);
}

}  // namespace

// Each case edits the edge from 0,0 to 100,0. The second pick tells which end moves: 90,0 is
// nearer the end, so the default 5 gives 105, while 10,0 is nearer the start and gives -5.
TEST_F(KvGoussetBordaTest, EachEditGivesTheExactEndsAndUndoBringsTheOldEdgeBack) {
  struct Case {
    const char* what;
    Edit edit;
    std::vector<std::wstring> answers;  // after the pick of the edge at 50,0
    Seg want;
    const wchar_t* refusal;  // printed once before the answer that is taken
  };
  // In the slanted case 250,50 lies on the 45 degree reference, so the edge through 0,10 keeps its
  // x range 0 to 100 and ends at 10 + 100 = 110. In the member case 250,205 lies on the plate's
  // upper face, which gives a level edge at y 10.
  const Case cases[] = {
      {"folga default", FolgaBorda, {L"90,0", L""}, {0, 0, 105, 0}, nullptr},
      {"folga F lower case", FolgaBorda, {L"10,0", L"f"}, {-5, 0, 100, 0}, nullptr},
      {"folga distance", FolgaBorda, {L"90,0", L"D", L"12.5"}, {0, 0, 112.5, 0}, nullptr},
      {"folga to a point",
       FolgaBorda,
       {L"90,0", L"P", L"120,3", L"130,0"},
       {0, 0, 130, 0},
       L"\nPonto deve estar alinhado com a borda do Gousset."},
      {"encurta distance", EncurtaBorda, {L"10,0", L"D", L"20"}, {20, 0, 100, 0}, nullptr},
      {"encurta other letter asks again",
       EncurtaBorda,
       {L"90,0", L"Q", L"F"},
       {0, 0, 95, 0},
       nullptr},
      {"encurta to a point",
       EncurtaBorda,
       {L"10,0", L"p", L"30,1", L"30,0"},
       {30, 0, 100, 0},
       L"\nPonto deve estar sobre a borda do Gousset."},
      {"alinha on itself", AlinhaBorda, {L"20,0", L"50,50"}, {0, 0, 100, 0}, nullptr},
      {"alinha slanted", AlinhaBorda, {L"0,10", L"250,50"}, {0, 10, 100, 110}, nullptr},
      {"alinha with a member's face",
       AlinhaBorda,
       {L"0,10", L"250,205"},
       {0, 10, 100, 10},
       nullptr},
      {"desloca alone", DeslocaBorda, {L"50,30", L"10"}, {0, 10, 100, 10}, nullptr},
      {"desloca below", DeslocaBorda, {L"50,-30", L"7"}, {0, -7, 100, -7}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already run `SetUp` once, so tearing down first keeps the calls paired and
    // leaves one live set for the final `TearDown`.
    TearDown();  // each case on a drawing of its own
    SetUp();
    linha({0, 50, 100, 50}, false);    // a reference parallel to the edge
    linha({200, 0, 300, 100}, false);  // a slanted one
    AcGePoint3d origin(0, 200, 0);     // a plate along x, its faces at y 195 and 205
    AcDbObjectId plate;
    auto* chapa = new KvChapa(origin, KvObject::Superior, 200, 10, 500, 0, 0);
    ASSERT_TRUE(::append(chapa, plate));
    chapa->close();
    const AcDbObjectId edge = linha({0, 0, 100, 0});
    std::vector<std::wstring> answers{L"50,0"};
    answers.insert(answers.end(), c.answers.begin(), c.answers.end());
    run(c.edit, answers);
    ASSERT_EQ(undo, 1);
    expectSeg(pontas(novo), c.want);
    // The set must follow the swap, with the new edge in and the old one out, or the next edit
    // would work on an outdated outline.
    EXPECT_EQ(acedSSMemb(novo, ss), RTNORM);
    EXPECT_NE(acedSSMemb(antigo, ss), RTNORM);
    AcDbObjectId old;
    acdbGetObjectId(old, antigo);
    // The old name must still lead to the original entity, erased but not altered, since undo
    // relies on bringing it back.
    EXPECT_EQ(old, edge);
    EXPECT_TRUE(apagada(antigo));
    AcDbEntity* e = nullptr;
    AcDbObjectId id;
    acdbGetObjectId(id, novo);
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(e->layer()), L"GOUSSET");
    e->close();
    if (c.refusal) {
      EXPECT_TRUE(said(c.refusal));
    }
    // Undo: the old edge back, the new one gone.
    acdbEntDel(antigo);
    // `acdbEntDel` toggles: it restores the erased old edge and erases the live new one, so the
    // same call serves both halves of the undo.
    acdbEntDel(novo);
    EXPECT_FALSE(apagada(antigo));
    EXPECT_TRUE(apagada(novo));
    expectSeg(pontas(antigo), {0, 0, 100, 0});
  }
}

// Whatever stops the edit, the flag stays 0, the edge keeps its end and the set keeps its two
// lines.
TEST_F(KvGoussetBordaTest, EditsThatEndEarlyChangeNothing) {
  struct Case {
    const char* what;
    Edit edit;
    std::vector<std::wstring> answers;
    const wchar_t* message;
  };
  // Shortening by 100 would use up the whole 100 long edge, so it is refused. The point 0,-30 lies
  // on the upright reference, at right angles to the edge, which offers no direction to align
  // with.
  const Case cases[] = {
      {"cancel at the pick", FolgaBorda, {}, nullptr},
      {"cancel at the side", EncurtaBorda, {L"50,0"}, nullptr},
      {"cancel at the distance", FolgaBorda, {L"50,0", L"90,0", L"D"}, nullptr},
      {"encurta beyond the edge",
       EncurtaBorda,
       {L"50,0", L"90,0", L"D", L"100"},
       L"\nNao consigo encurtar borda."},
      {"alinha across the edge",
       AlinhaBorda,
       {L"50,0", L"20,0", L"0,-30"},
       L"\nInformacoes inválidas para alinhar."},
      // The start at 0,0 is shared with the left edge: no single reference direction.
      {"desloca with two at the start",
       DeslocaBorda,
       {L"50,0", L"50,30", L"10"},
       L"\nSem direcao de referencia para deslocar a borda."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();  // each case on a drawing of its own
    SetUp();
    // It reaches down to y -50, below the left edge of the outline, so the pick at 0,-30 can only
    // meet this line.
    linha({0, -50, 0, 50}, false);
    const AcDbObjectId edge = linha({0, 0, 100, 0});
    linha({0, 0, 0, 60});
    run(c.edit, c.answers);
    EXPECT_EQ(undo, 0);
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, edge, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(l->endPoint().x, 100, 1e-9);
    l->close();
    ads_name n;
    acdbGetAdsName(n, edge);
    EXPECT_EQ(acedSSMemb(n, ss), RTNORM);
    Adesk::Int32 len = 0;
    acedSSLength(ss, &len);
    // The edge and the left edge; the upright reference was never added.
    EXPECT_EQ(len, 2);
    if (c.message) {
      EXPECT_TRUE(said(c.message));
    }
  }
}

// The point 50,50 hits a line that is drawn but not in the set. The refusal must ask again, not
// end the edit, so the second pick at 50,0 goes on to the usual 105.
TEST_F(KvGoussetBordaTest, APickOutsideTheOutlineIsRefusedAndAskedAgain) {
  linha({0, 50, 100, 50}, false);
  linha({0, 0, 100, 0});
  run(FolgaBorda, {L"50,50", L"50,0", L"90,0", L""});
  EXPECT_TRUE(said(L"\nSeleção inválida : "));
  ASSERT_EQ(undo, 1);
  expectSeg(pontas(novo), {0, 0, 105, 0});
}

// With the UCS origin at world x 1000, the typed -950 and -910 mean world 50 and 90. The edge was
// drawn before the move and is read back in world coordinates, so the result is still 105.
TEST_F(KvGoussetBordaTest, PointsAreTakenInTheCurrentUcs) {
  linha({0, 0, 100, 0});
  ads_point origem = {1000, 0, 0};
  ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RTSTR, L"_O", RTPOINT, origem, RTNONE), RTNORM);
  run(FolgaBorda, {L"-950,0", L"-910,0", L""});
  ASSERT_EQ(undo, 1);
  expectSeg(pontas(novo), {0, 0, 105, 0});
}
