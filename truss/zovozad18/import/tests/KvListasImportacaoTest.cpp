// The readers' working lists and the import parameters' dialog played as a user would.
#include <gtest/gtest.h>

#include <string>

#include "../../tests/TrussTestSupport.h"
#include "ed/Transcript.h"
#include "import/KvListasImportacao.h"
#include "import/KvParametrosImportacao.h"
#include "win/Environment.h"

namespace {

// Exercises the small containers that the readers fill and the dialog that edits the global import
// parameters. Results are whole numbers in which -1 stands for yes and 0 for no, except where a
// count, an index or a dialog code comes back. The list tests stand alone, while the dialog tests
// share a fixture that passes scripted actions to the form and then checks both its transcript and
// the global it changed. That global outlives a test, so whoever changes it puts the old value
// back.
TEST(WStrListTest, ItemAtTheCountIsTheFirstTextAndRemovalThereFails) {
  WStrList l;
  // In the empty list index 0 equals the count, and the answer is an empty text, not null.
  ASSERT_NE(l.GetAt(0), nullptr);
  EXPECT_STREQ(l.GetAt(0), L"");
  EXPECT_EQ(l.GetAt(1), nullptr);
  EXPECT_EQ(l.Append(L"IPE"), -1);
  // The length limits the copy to three characters, so the list holds HEB and not HEBxx.
  l.Append(L"HEBxx", 3);
  EXPECT_STREQ(l.GetAt(1), L"HEB");
  EXPECT_STREQ(l.GetAt(2), L"IPE");
  EXPECT_EQ(l.GetAt(3), nullptr);
  EXPECT_EQ(l.GetAt(-1), nullptr);
  EXPECT_EQ(l.RemoveAt(2), 0);
  EXPECT_EQ(l.GetCount(), 2);
  // The -1 here means found; it is not a position, since HEB sits at index 1.
  EXPECT_EQ(l.Contains(L"HEB"), -1);
  EXPECT_EQ(l.Contains(L"heb"), 0);
  EXPECT_EQ(l.RemoveAt(0), -1);
  EXPECT_STREQ(l.GetAt(0), L"HEB");
  l.Clear();
  EXPECT_EQ(l.GetCount(), 0);
}

// A run of blanks separates once, but a blank at the end opens one more word, which stays empty:
// "a b " gives three words. An empty text likewise gives one empty word, so the list is never left
// without entries here.
TEST(WStrListTest, WordsSplitAtBlanksAndLongWordsStayWhole) {
  const std::wstring longo(80, L'a');
  const struct {
    std::wstring text;
    std::vector<std::wstring> words;
  } cases[] = {
      {L"IPE  200 x", {L"IPE", L"200", L"x"}},
      {L"a b ", {L"a", L"b", L""}},
      {L"", {L""}},
      {longo + L" z", {longo, L"z"}},
  };
  for (const auto& c : cases) {
    WStrList l;
    SeparaPalavras(c.text.c_str(), l);
    // The count must be asserted first, because GetAt at the count answers with the first word
    // instead of failing.
    ASSERT_EQ(l.GetCount(), static_cast<int>(c.words.size())) << c.text;
    for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(l.GetAt(int(i)), c.words[i]) << c.text;
  }
}

TEST(ListaNosModeloTest, FindGivesTheFirstAndAxesReorderAndScale) {
  ListaNosModelo nos;
  nos.Add(4, AcGePoint3d(1, 2, 3));
  nos.Add(4, AcGePoint3d(7, 8, 9));
  AcGePoint3d p;
  ASSERT_EQ(nos.Find(4, p), -1);
  EXPECT_EQ(p, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(nos.Find(5, p), 0);

  // The old parameters come back right after ApplyAxes, ahead of the assertion on the length: a
  // failed ASSERT leaves the test at once and would skip a later restore.
  const ParametrosImportacaoDados antes = ParametrosImportacao;
  ParametrosImportacao.colunaX = 1;
  ParametrosImportacao.colunaY = 2;
  ParametrosImportacao.colunaZ = 0;
  ParametrosImportacao.fatorUnidade = 1000;
  // Each column says which stored coordinate feeds that axis. With columns 1, 2, 0 and factor
  // 1000, (1, 2, 3) becomes (2000, 3000, 1000). The second node of number 4 is converted too, so
  // duplicates stay in the list.
  nos.ApplyAxes();
  ParametrosImportacao = antes;
  AcGePoint3dArray pts;
  nos.CopyTo(pts);
  ASSERT_EQ(pts.length(), 2);
  EXPECT_EQ(pts[0], AcGePoint3d(2000, 3000, 1000));
  EXPECT_EQ(pts[1], AcGePoint3d(8000, 9000, 7000));
}

TEST(ListaBarrasModeloTest, GetStaysInTheCallersBuffer) {
  ListaBarrasModelo barras;
  barras.Add(1, 2, L"IPE 200", 0.5);
  int a = 0, b = 0;
  // The buffer has five places but Get is told of four. The text is cut to three letters and a
  // terminator, and the fifth place must keep its mark.
  wchar_t nome[5] = {L'#', L'#', L'#', L'#', L'#'};
  double v = 0;
  ASSERT_EQ(barras.Get(0, a, b, nome, 4, &v), -1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_STREQ(nome, L"IPE");
  EXPECT_EQ(nome[4], L'#');
  EXPECT_EQ(v, 0.5);
  EXPECT_EQ(barras.Get(0, a, b, nome, 4), -1);
  EXPECT_EQ(barras.Get(1, a, b, nome, 4), 0);
  EXPECT_EQ(barras.Get(-1, a, b, nome, 4), 0);
}

// Add refuses a number already present with 0 and keeps the first point. GetPoint cannot report an
// absent number: it returns the first point, or the origin when the list is empty, so callers
// can't tell a miss by the result.
TEST(KvListaNosTest, NumbersAreUniqueAndAnAbsentOneGivesTheFirstPoint) {
  KvListaNos t;
  EXPECT_EQ(t.GetPoint(3), AcGePoint3d::kOrigin);
  EXPECT_EQ(t.Add(3, AcGePoint3d(1, 1, 0)), 1);
  EXPECT_EQ(t.Add(5, AcGePoint3d(2, 2, 0)), 1);
  EXPECT_EQ(t.Add(3, AcGePoint3d(9, 9, 9)), 0);
  EXPECT_EQ(t.GetCount(), 2);
  EXPECT_EQ(t.GetPoint(3), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(t.GetPoint(5), AcGePoint3d(2, 2, 0));
  EXPECT_EQ(t.GetPoint(8), AcGePoint3d(1, 1, 0));
  KvListaNos c;
  c = t;
  EXPECT_EQ(c.GetPoint(5), AcGePoint3d(2, 2, 0));

  AcArray<int> v;
  v.append(4);
  v.append(6);
  v.append(4);
  int i = -1;
  // The last argument is where the search starts: from 1 the 4 at index 0 is passed over and index
  // 2 is found.
  EXPECT_TRUE(FindIntIndex(v, 4, i, 1));
  EXPECT_EQ(i, 2);
  EXPECT_FALSE(FindIntIndex(v, 7, i));
}

class ParametrosTest : public TrussTest {
 protected:
  void SetUp() override {
    TrussTest::SetUp();
    guardado = ParametrosImportacao;
  }
  void TearDown() override {
    ParametrosImportacao = guardado;
    TrussTest::TearDown();
  }
  // Clears the transcript before opening the form, so tem sees only the text of the latest run.
  int roda(bool strap, std::vector<std::wstring> acoes) {
    script(acoes);
    kved::clearTranscript();
    return EditaParametrosImportacao(strap);
  }
  static bool tem(const std::wstring& o) {
    return kved::transcript().find(o) != std::wstring::npos;
  }
  ParametrosImportacaoDados guardado;
};

TEST_F(ParametrosTest, CypeFormShowsTheCurrentPlaneAndUnit) {
  ParametrosImportacao.colunaZ = 1;
  ParametrosImportacao.fatorUnidade = 10;
  EXPECT_EQ(roda(false, {L"{dialog ok}"}), 1);
  EXPECT_TRUE(tem(L"toggle plano_x \"X\" = \"1\"")) << kved::transcript();
  EXPECT_TRUE(tem(L"toggle plano_y \"Y\" = \"0\""));
  EXPECT_TRUE(tem(L"toggle plano_z \"Z\" = \"1\""));
  EXPECT_TRUE(tem(L"radio_button und_centimetro \"Centímetro\" = \"1\""));
  // X and Z were ticked, so x takes the first coordinate, y the third and z the second.
  EXPECT_EQ(ParametrosImportacao.colunaX, 0);
  EXPECT_EQ(ParametrosImportacao.colunaY, 2);
  EXPECT_EQ(ParametrosImportacao.colunaZ, 1);
  EXPECT_EQ(ParametrosImportacao.fatorUnidade, 10);
  EXPECT_EQ(ParametrosImportacao.versaoStrap, 72);
}

TEST_F(ParametrosTest, OnlyTwoPlanesAreAcceptedAndUnitsApply) {
  ParametrosImportacao.versaoStrap = 90;
  // The form opens on XY. Pressing the three toggles leaves Z alone, which is refused with the
  // message while the dialog stays open; pressing Y again makes YZ, which is accepted.
  EXPECT_EQ(roda(false, {L"{dialog press plano_x}", L"{dialog press plano_y}",
                         L"{dialog press plano_z}", L"{dialog ok}", L"{dialog press plano_y}",
                         L"{dialog press und_centimetro}", L"{dialog ok}"}),
            1);
  EXPECT_TRUE(tem(L"Selecione apenas XY ou XZ ou YZ.")) << kved::transcript();
  EXPECT_EQ(ParametrosImportacao.colunaX, 1);
  EXPECT_EQ(ParametrosImportacao.colunaY, 2);
  EXPECT_EQ(ParametrosImportacao.colunaZ, 0);
  EXPECT_EQ(ParametrosImportacao.fatorUnidade, 10);
  // Accepting the form without the STRAP choices puts the version back to 72, even from 90.
  EXPECT_EQ(ParametrosImportacao.versaoStrap, 72);
}

TEST_F(ParametrosTest, StrapFormShowsWhatAcceptingGives) {
  EXPECT_EQ(roda(true, {L"{dialog ok}"}), 1);
  // The file ticks plano_z, centimetres and 7.3; the dialog shows the working values instead.
  EXPECT_TRUE(tem(L"toggle plano_z \"Z\" = \"0\"")) << kved::transcript();
  EXPECT_TRUE(tem(L"radio_button und_metro \"Metro\" = \"1\""));
  EXPECT_TRUE(tem(L"radio_button versao72 \"7.2\" = \"1\""));
  EXPECT_EQ(ParametrosImportacao.fatorUnidade, 1000);
  EXPECT_EQ(ParametrosImportacao.colunaZ, 2);
  EXPECT_EQ(ParametrosImportacao.versaoStrap, 72);
  // Cancelling returns 0 and drops the version just pressed.
  EXPECT_EQ(roda(true, {L"{dialog press versao73}", L"{dialog cancel}"}), 0);
  EXPECT_EQ(ParametrosImportacao.versaoStrap, 72);
  EXPECT_EQ(
      roda(true, {L"{dialog press versao90}", L"{dialog press und_milimetro}", L"{dialog ok}"}), 1);
  EXPECT_EQ(ParametrosImportacao.versaoStrap, 90);
  EXPECT_EQ(ParametrosImportacao.fatorUnidade, 1);
}

TEST_F(ParametrosTest, AMissingDialogFileIsTold) {
  // Copied into a string, since the pointer belongs to the environment that the next line changes.
  const std::wstring raiz = _wgetenv(L"RUVADID2010");
  SetEnvironmentVariableW(L"RUVADID2010", L"/nao/existe");
  ParametrosImportacao.fatorUnidade = 10;
  const int rc = roda(false, {});
  // Restored before the checks, so that later tests find the real root whatever the outcome here.
  SetEnvironmentVariableW(L"RUVADID2010", raiz.c_str());
  EXPECT_EQ(rc, 5100);
  EXPECT_TRUE(tem(L"\nNão foi possível localizar DCL param_cypein"));
  EXPECT_EQ(ParametrosImportacao.fatorUnidade, 10);
}

}  // namespace
