// Joining and breaking the lines of a single-line elevation, played by the scripted user.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ElevTestSupport.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvSession/KvSession.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace fs = std::filesystem;

namespace {

// Plays the joinlines and breaklines commands on plain lines and on lines that carry a bar record,
// then checks the messages and the lines left in model space. SetUp gives the module its own
// settings folder before loading it, barra adds recorded lines, lisp scripts the picks and returns
// the transcript, and linhas reads back the end points. Several tests run without the module that
// erases bars: the message about failing to remove one then shows that the earlier checks let the
// pair through.
class ElevUneTest : public kvtest::Session {
 protected:
  ElevUneTest() : Session({L"KvObjects18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    acdbRegApp(L"KV_BARRA");
    const fs::path instalada(KV_TEST_ROOT);
    const fs::path raiz = useOwnRoot();
    fs::copy(instalada / "ELEVACAO", raiz / "ELEVACAO", fs::copy_options::recursive);
    // Replaces the copied settings with this single entry; it must be written before the module is
    // loaded.
    std::ofstream(raiz / "ELEVACAO" / "ELEVACAO.INI", std::ios::binary) << "EDT_VESTIR=100\n";
    ASSERT_TRUE(load(kElevModule));
  }
  // A line with a truss-written bar record.
  AcDbObjectId barra(const AcGePoint3d& a, const AcGePoint3d& b, int tipo, double h = 300) {
    // Kind, position and mass are constant, so bars made here can differ only in tipo and in depth
    // h. Those two decide which way a join goes and whether two beams count as equal.
    const AcDbObjectId id = addLine(a, b);
    ads_name n;
    acdbGetAdsName(n, id);
    resbuf* lista = acdbEntGet(n);
    resbuf* fim = lista;
    while (fim->rbnext) fim = fim->rbnext;
    // acdbEntGet returned no extended data, so this becomes the line's only -3 group; it is freed
    // together with the list it is linked to.
    fim->rbnext = acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 18, 1070, tipo, 1070, 1,
                                1040, h, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1040, 0.0,
                                1040, 42.0, 1002, L"}", 0);
    EXPECT_EQ(acdbEntMod(lista), RTNORM);
    acutRelRb(lista);
    return id;
  }
  static std::wstring p(double x, double y) {
    return L"{pick " + std::to_wstring(x) + L"," + std::to_wstring(y) + L"}";
  }
  std::wstring lisp(const std::wstring& e, const std::vector<std::wstring>& respostas) {
    // The answers must be queued before the command runs, and the transcript cleared so that a
    // message of an earlier call cannot satisfy a check.
    script(respostas);
    kved::clearTranscript();
    kved::runCommandLine(e);
    return kved::transcript();
  }
  // Bar lines are included along with plain ones, so counts taken from here cover both.
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> linhas() {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> v;
    for (const AcDbObjectId& id : modelSpace(AcDbLine::desc())) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      v.emplace_back(l->startPoint(), l->endPoint());
      l->close();
    }
    return v;
  }
};

TEST_F(ElevUneTest, TwoPlainLinesOnOneLineBecomeOneFromFarEndToFarEnd) {
  struct Caso {
    const char* nome;
    AcGePoint3d qs, qe;
  } casos[] = {{"end to end", {1000, 0, 0}, {2000, 0, 0}},
               {"q reversed", {2000, 0, 0}, {1000, 0, 0}},
               {"overlapping beyond p's end", {600, 0, 0}, {2000, 0, 0}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from an empty model space; the check for exactly one line depends on it.
    for (const AcDbObjectId& id : modelSpace()) {
      ads_name n;
      acdbGetAdsName(n, id);
      acdbEntDel(n);
    }
    addLine({0, 0, 0}, {1000, 0, 0});
    addLine(c.qs, c.qe);
    // Both picks avoid the overlap of the third case: x = 300 lies only on the first line, which
    // ends at 1000, and x = 1900 only on the second, which starts at 600.
    lisp(L"(c:joinlines)", {p(300, 0), p(1900, 0)});
    const auto l = linhas();
    ASSERT_EQ(l.size(), 1u);
    // The result keeps the first line's direction, from 0 to 2000, even when the second line was
    // drawn the other way.
    EXPECT_TRUE(l[0].first.isEqualTo({0, 0, 0}));
    EXPECT_TRUE(l[0].second.isEqualTo({2000, 0, 0}));
  }
}

TEST_F(ElevUneTest, LinesThatCannotBeJoinedAreToldAndLeftAlone) {
  addLine({0, 0, 0}, {1000, 0, 0});
  addLine({-500, 500, 0}, {500, 500, 0});    // parallel, beside
  addLine({-500, -500, 0}, {500, -500, 0});  // parallel, beside
  addLine({0, 2000, 0}, {1000, 2000, 0});
  addLine({-500, 2000, 0}, {-100, 2000, 0});  // collinear but not both ends seen one way
  barra({0, 4000, 0}, {1000, 4000, 0}, 6);
  struct Caso {
    const char* nome;
    // When the same line is picked twice the second pick is rejected and another is asked for,
    // hence the third answer in that case.
    std::vector<std::wstring> respostas;
    const wchar_t* mensagem;
  } casos[] = {
      {"side by side", {p(800, 0), p(-300, 500)}, L"Nao e possivel unir linhas."},
      {"same line twice", {p(800, 0), p(800, 0), p(-300, 500)}, L"Selecao invalida."},
      {"plain and bar",
       {p(800, 0), p(500, 4000)},
       L"Entidades de tipos diferentes nao podem ser unidas."},
  };
  // Counted once before the loop: a refused join must leave every line in place, case after case.
  const auto antes = linhas();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::wstring t = lisp(L"(c:joinlines)", c.respostas);
    EXPECT_NE(t.find(c.mensagem), std::wstring::npos) << t;
    EXPECT_EQ(linhas().size(), antes.size());
  }
  // A q whose ends lie on both sides of p's start, as seen from that start: refused.
  addLine({2000, 3000, 0}, {3000, 3000, 0});
  // Seen from 2000, the end at 1500 lies to the left and the one at 2500 to the right. Overlap
  // alone is no obstacle: 600 to 2000 joins 0 to 1000, since both its ends lie to the right of 0.
  addLine({1500, 3000, 0}, {2500, 3000, 0});
  const std::wstring t = lisp(L"(c:joinlines)", {p(2900, 3000), p(1600, 3000)});
  EXPECT_NE(t.find(L"Nao e possivel unir linhas."), std::wstring::npos) << t;
}

TEST_F(ElevUneTest, EqualBeamsAreRedrawnAsOneOnlyOnceBothOldOnesAreGone) {
  barra({0, 0, 0}, {1000, 0, 0}, 6);
  barra({1000, 0, 0}, {2500, 0, 0}, 6);
  barra({0, 1000, 0}, {1000, 1000, 0}, 6);
  // The same layout as the pair at y = 0 but with depth 400 against 300, which is enough to make
  // the bars unequal.
  barra({1000, 1000, 0}, {2500, 1000, 0}, 6, 400);
  // Different dimensions, then no general-command module to erase them: nothing drawn twice.
  std::wstring t = lisp(L"(c:joinlines)", {p(500, 1000), p(2000, 1000)});
  EXPECT_NE(t.find(L"Barras nao sao iguais."), std::wstring::npos) << t;
  t = lisp(L"(c:joinlines)", {p(500, 0), p(2000, 0)});
  EXPECT_NE(t.find(L"Nao consigo remover barra."), std::wstring::npos) << t;
  // The old bars could not be erased, so no new beam may be drawn over them and all four lines
  // must remain.
  EXPECT_TRUE(modelSpace(KvISoldado::desc()).empty());
  EXPECT_EQ(linhas().size(), 4u);

  // With this module loaded, the very same picks go through.
  ASSERT_TRUE(load(L"" KV_TEST_ROOT "/Support/Zudiduva18.arx"));
  t = lisp(L"(c:joinlines)", {p(500, 0), p(2000, 0)});
  EXPECT_EQ(t.find(L"Nao consigo"), std::wstring::npos) << t;
  const auto perfis = modelSpace(KvISoldado::desc());
  ASSERT_EQ(perfis.size(), 1u);
  KvISoldado* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, perfis[0], AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(m->startPoint().isEqualTo({0, 0, 0}));
  // One beam spans both old bars, 1000 + 1500 = 2500 long.
  EXPECT_TRUE(m->endPoint().isEqualTo({2500, 0, 0}));
  m->close();
  // What is left is the unequal pair at y = 1000.
  EXPECT_EQ(linhas().size(), 2u);
}

TEST_F(ElevUneTest, TheFirstBarDecidesTheWayAndAnOutlineLineStandsForItsBar) {
  // Angles just below a whole turn and just above 0 are not parallel.
  addLine({0, 6000, 0}, {1000, 5999.999, 0});
  addLine({1000, 6000, 0}, {2000, 6000.001, 0});
  std::wstring t = lisp(L"(c:joinlines)", {p(500, 6000), p(1500, 6000)});
  EXPECT_NE(t.find(L"Nao e possivel unir linhas."), std::wstring::npos) << t;

  // Apart, so that neither touches the other's start (that start is where q is seen from).
  barra({0, 0, 0}, {900, 0, 0}, 1);
  barra({1000, 0, 0}, {2000, 0, 0}, 6);
  // The same two bars give different messages depending on the pick order: tipo 1 first leads to
  // the truss way, tipo 6 first to the beam way, which stops at the erasing step.
  t = lisp(L"(c:joinlines)", {p(500, 0), p(1500, 0)});
  EXPECT_NE(t.find(L"Nao consigo unir barras."), std::wstring::npos) << t;
  t = lisp(L"(c:joinlines)", {p(1500, 0), p(500, 0)});
  EXPECT_NE(t.find(L"Nao consigo remover barra."), std::wstring::npos) << t;

  // An outline line 150 off its bar line: joined as the bar line is.
  const AcDbObjectId b = barra({0, 3000, 0}, {1000, 3000, 0}, 6);
  barra({1000, 3000, 0}, {2000, 3000, 0}, 6);
  wchar_t h[17];
  b.handle().getIntoAsciiBuffer(h);
  // The bar's handle serves as an application name on the outline line, so it must be registered
  // before the record is written.
  acdbRegApp(h);
  const AcDbObjectId l = addLine({0, 3150, 0}, {1000, 3150, 0});
  ads_name n;
  acdbGetAdsName(n, l);
  resbuf* lista = acdbEntGet(n);
  resbuf* fim = lista;
  while (fim->rbnext) fim = fim->rbnext;
  // The outline repeats the bar's record with the bar's handle added inside the braces, and has a
  // second section under that handle.
  fim->rbnext = acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 18, 1070, 6, 1070, 1, 1040,
                              300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1040, 0.0, 1040,
                              42.0, 1000, h, 1002, L"}", 1001, h, 1000, L"c", 0);
  ASSERT_EQ(acdbEntMod(lista), RTNORM);
  acutRelRb(lista);
  // Taken as it lies, the outline at y = 3150 is parallel to and beside the line at 3000, which
  // would be refused as impossible to join. Reaching the removal message shows that the bar line's
  // own position was used.
  t = lisp(L"(c:joinlines)", {p(500, 3150), p(1500, 3000)});
  EXPECT_NE(t.find(L"Nao consigo remover barra."), std::wstring::npos) << t;
}

TEST_F(ElevUneTest, TrussBarsGoToTheTrussModuleAndOnlyPlainLinesBreak) {
  barra({0, 0, 0}, {1000, 0, 0}, 1);
  barra({1000, 0, 0}, {2000, 0, 0}, 1);
  // Without the truss module the hand-over is told as failed.
  std::wstring t = lisp(L"(c:joinlines)", {p(500, 0), p(1500, 0)});
  EXPECT_NE(t.find(L"Nao consigo unir barras."), std::wstring::npos) << t;

  // A line with a bar record is refused right after the pick, so no break point is scripted.
  t = lisp(L"(c:breaklines)", {p(500, 0)});
  EXPECT_NE(t.find(L"Viga/Pilar ja definido. Use somente no desenho unifilar."), std::wstring::npos)
      << t;
  addLine({0, 3000, 0}, {1000, 3000, 0});
  lisp(L"(c:breaklines)", {p(500, 3000), L"400,3000"});
  // Only start points at exactly y = 3000 are counted, which leaves out the two bars at y = 0. The
  // check is that there are two pieces, not where they were cut.
  int pedacos = 0;
  for (const auto& [s, e] : linhas())
    if (s.y == 3000) ++pedacos;
  EXPECT_EQ(pedacos, 2);
}

}  // namespace
