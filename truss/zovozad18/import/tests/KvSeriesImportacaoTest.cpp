// The series association tables over their files, and the section-description parsers of
// each layout.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../tests/TrussTestSupport.h"
#include "import/KvListasImportacao.h"
#include "import/KvParametrosImportacao.h"
#include "import/KvSeriesImportacao.h"
#include "win/Environment.h"

namespace {

// Tests the tables that tie series names to section codes, and the parsers that turn a section
// description into a bar record. The tables load from and save to list files in the SUPPORT folder
// under the root named by an environment variable, so the fixture points that variable at a folder
// of its own. Descriptions are read by code, and the meaning and scale of their tokens depend on
// the layout, which for STRAP also follows the version in the global parameters.
class SeriesTest : public TrussTest {
 protected:
  void SetUp() override {
    TrussTest::SetUp();
    // The folder carries the test's name, so tests do not meet each other's files, and it is
    // emptied first in case an earlier run left some.
    raiz =
        std::filesystem::path(::testing::TempDir()) /
        ("series-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(raiz);
    std::filesystem::create_directories(raiz / "SUPPORT");
    antiga = _wgetenv(L"RUVADID2010");
    SetEnvironmentVariableW(L"RUVADID2010", raiz.wstring().c_str());
  }
  void TearDown() override {
    SetEnvironmentVariableW(L"RUVADID2010", antiga.c_str());
    std::filesystem::remove_all(raiz);
    TrussTest::TearDown();
  }
  // Binary mode keeps the line ends exactly as given, which the byte comparisons rely on.
  void escreve(const char* nome, const std::string& bytes) {
    std::ofstream(raiz / "SUPPORT" / nome, std::ios::binary) << bytes;
  }
  std::string le(const char* nome) {
    std::ifstream f(raiz / "SUPPORT" / nome, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // GetSeriesAt hands over an array that the caller must free with delete[]. On failure there is
  // nothing to free, and the marker text is returned instead.
  static std::wstring nomeEm(CypeCadSeries& s, int code, int i) {
    wchar_t* t = nullptr;
    if (!s.GetSeriesAt(code, i, t)) return L"<none>";
    std::wstring out = t;
    delete[] t;
    return out;
  }
  std::filesystem::path raiz;
  std::wstring antiga;
};

// A line such as ?12? opens a code, and the names below it belong to that code. Names ahead of the
// first code are dropped, and a repeated name under one code is kept once.
TEST_F(SeriesTest, LoadGroupsNamesUnderTheirCodesAndMerges) {
  escreve("CypeAssoc.lst", "orfa\r\n?12?\r\nL 50\r\n?21?\r\nIPE\r\nIPE\r\n?7?\r\n?30?\r\nTUBO");
  CypeCadSeries s;
  ASSERT_EQ(s.Load(), -1);
  EXPECT_EQ(s.GetSeriesCount(12), 1);
  EXPECT_EQ(nomeEm(s, 12, 0), L"L 50");
  EXPECT_EQ(s.GetSeriesCount(21), 1);
  EXPECT_EQ(nomeEm(s, 21, 0), L"IPE");
  EXPECT_EQ(s.GetSeriesCount(7), 0);
  // The last line has no line feed and keeps its last character.
  EXPECT_EQ(nomeEm(s, 30, 0), L"TUBO");
  EXPECT_EQ(s.GetCodeOfSeries(L"orfa"), 0);
  EXPECT_EQ(nomeEm(s, 21, 1), L"<none>");

  escreve("CypeAssoc.lst", "?21?\nHEB\n?4?\nL\n");
  // A second load adds to what is there: HEB joins IPE under 21, and code 4 goes to the end.
  ASSERT_EQ(s.Load(), -1);
  EXPECT_EQ(s.GetSeriesCount(21), 2);
  EXPECT_EQ(nomeEm(s, 21, 1), L"HEB");
  ASSERT_EQ(s.Save(), -1);
  // Codes keep the order of their first appearance. Code 7 has no names and is not written.
  EXPECT_EQ(le("CypeAssoc.lst"),
            "?12?\r\nL 50\r\n?21?\r\nIPE\r\nHEB\r\n?30?\r\nTUBO\r\n?4?\r\nL\r\n");

  StrapSeries vazia;
  // This table's list was not written in the test's folder, so Load answers 0 and leaves the table
  // empty.
  EXPECT_EQ(vazia.Load(), 0);
  EXPECT_EQ(vazia.GetSeriesCount(21), 0);
}

TEST_F(SeriesTest, SaveWritesBackWhatWasLoadedByteForByte) {
  const std::string arquivo = "?1?\r\nU\r\n?21?\r\nIPE\r\nW\r\n?4?\r\nL\r\n\r\n";
  escreve("AutoMetalAssoc.lst", arquivo);
  AutoMetalSeries s;
  ASSERT_EQ(s.Load(), -1);
  // Removed so that the bytes compared can only come from Save. The blank line at the end of the
  // list must survive the round trip.
  std::filesystem::remove(raiz / "SUPPORT" / "AutoMetalAssoc.lst");
  ASSERT_EQ(s.Save(), -1);
  EXPECT_EQ(le("AutoMetalAssoc.lst"), arquivo);
}

TEST_F(SeriesTest, NamesCodesAndLookups) {
  CypeCadSeries s;
  s.AddSeries(21, L"IPE");
  s.AddSeries(10, L"W");
  s.AddSeries(18, L"IPE");
  s.AddCode(10);
  // IPE stands under 21 and 18; the code where it was added first is returned. Case matters.
  EXPECT_EQ(s.GetCodeOfSeries(L"IPE"), 21);
  EXPECT_EQ(s.GetCodeOfSeries(L"ipe"), 0);
  // With -1 the name is first reduced to its series, so IPE 200 is found through IPE. With 0 the
  // whole name must be in the table, which holds only after it is added below.
  EXPECT_EQ(s.HasSeries(L"IPE 200", -1), -1);
  EXPECT_EQ(s.HasSeries(L"IPE 200", 0), 0);
  s.AddSeries(21, L"IPE 200");
  EXPECT_EQ(s.HasSeries(L"IPE 200", 0), -1);
  // The series ends at the first digit after the opening, and a blank before that digit goes too.
  // A leading digit belongs to the name, so 2UPN120 gives 2UPN.
  const struct {
    const wchar_t* nome;
    const wchar_t* serie;
  } casos[] = {
      {L"IPE200", L"IPE"}, {L"IPE 200", L"IPE"}, {L"2UPN120", L"2UPN"}, {L"W", L"W"}, {L"", L""}};
  for (const auto& c : casos) {
    wchar_t out[16] = L"x";
    s.GetSeriesName(c.nome, out, 16);
    EXPECT_STREQ(out, c.serie) << c.nome;
  }
  // Room for three characters leaves two letters and the terminator.
  wchar_t curto[3];
  s.GetSeriesName(L"HEB300", curto, 3);
  EXPECT_STREQ(curto, L"HE");
  // An index beyond the names removes nothing yet still answers -1; 0 is kept for a code that is
  // not in the table.
  EXPECT_EQ(s.RemoveSeriesAt(21, 5), -1);
  EXPECT_EQ(s.GetSeriesCount(21), 2);
  EXPECT_EQ(s.RemoveSeriesAt(21, 0), -1);
  EXPECT_EQ(nomeEm(s, 21, 0), L"IPE 200");
  EXPECT_EQ(s.RemoveSeriesAt(3, 0), 0);
}

struct Descricao {
  int layout;  // 0 CYPE, 72 and 73 STRAP
  int code;
  const wchar_t* texto;
  int ok;
  int kind;  // expected kind; 99 unchanged
  double dim[7];
};

TEST_F(SeriesTest, DescriptionsFillTheRecordByLayout) {
  // Two flanges and the web between them: 2 * 150 * 9.5 + 281 * 6.3 = 4620.3, which the last two
  // factors bring to about 36.27.
  const double massa18 = (2 * 150 * 9.5 + (300 - 19) * 6.3) * 1000 * 7.85e-6;
  // The CYPE rows put flange thickness before web thickness, so 5.6 and 8.5 change places, and the
  // 28.5 becomes 22.3725 by a factor of 0.785. Layout 73 multiplies the outer sizes of code 8 by
  // 10 and drops the sign of the last value, where layout 72 takes the numbers as they stand. For
  // code 21 in layout 73, 266 becomes 26.6.
  const Descricao casos[] = {
      {0, 21, L"IPE 200|IPE|200|100|5.6|8.5|28.5", -1, 21, {200, 100, 8.5, 5.6, 0, 0, 22.3725}},
      {0, 33, L"I 200|I|200|100|5.6|8.5|28.5", -1, 21, {200, 100, 8.5, 5.6, 0, 0, 22.3725}},
      {0, 18, L"VS 300|VS|300|150|6.3|9.5", -1, 18, {300, 150, 9.5, 6.3, 0, 0, massa18}},
      {0, 22, L"U 100|U|100|50|5", -1, 99, {0, 0, 0, 0, 0, 0, 0}},
      {0,
       4,
       L"L 50\x00B3L\x00B3"
       L"50\x00B3\x00B3"
       L"3\x00B3"
       L"4",
       -1,
       4,
       {50, 50, 4, 0, 0, 0, 0}},
      // One token short of the rule: refused, not read from the first token.
      {0, 21, L"IPE 200|IPE|200|100|5.6|8.5", 0, 99, {}},
      {0, 1, L"||", 0, 99, {}},
      {73, 8, L"a b c 10 20 3 x x x x x x x x x x x -4.5", -1, 8, {100, 200, 3, 4.5, 9, 9, 9}},
      {72, 8, L"a b c 10 20 3 x 7", -1, 8, {10, 20, 3, 7, 9, 9, 9}},
      {72, 9, L"a b 10 20 3 4", -1, 9, {10, 20, 4, 3, 9, 9, 9}},
      {72, 5, L"a b c 10 20 3", -1, 5, {10, 20, 3, 0, 9, 9, 9}},
      {73, 21, L"a b 266 200 100 5.6 8.5", -1, 21, {200, 100, 8.5, 5.6, 9, 9, 26.6}},
      {73, 30, L"a b c 60 4", -1, 30, {60, 4, 9, 0, 9, 9, 9}},
      {73, 30, L"a b c 60", 0, 99, {}},
  };
  const ParametrosImportacaoDados antes = ParametrosImportacao;
  for (const Descricao& c : casos) {
    tagKV_GBARRA b{};
    // The starting 9 shows what was written: the accepted CYPE rows return 0 in unused places,
    // while STRAP rows leave many of them at 9.
    for (double& d : b.dim) d = 9;
    b.tipoPerfil = 99;
    int ok = 0;
    if (c.layout == 0) {
      CypeCadSeries s;
      ok = s.BarraFromDescription(c.code, c.texto, b);
    } else {
      ParametrosImportacao.versaoStrap = c.layout;
      StrapSeries s;
      ok = s.BarraFromDescription(c.code, c.texto, b);
    }
    EXPECT_EQ(ok, c.ok) << c.texto;
    // A refused description promises nothing about the record, so its fields are not compared.
    if (ok == 0) continue;
    EXPECT_EQ(b.tipoPerfil, c.kind) << c.texto;
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(b.dim[i], c.dim[i], 1e-9) << c.texto << " " << i;
  }
  ParametrosImportacao = antes;
}

// The first two tokens are skipped, the next four fill the dimensions 0 to 3, and the seventh goes
// to the last one. Dimension 4 keeps the 7 it had.
TEST_F(SeriesTest, AutoMetalTokensSetTheKindToTheCode) {
  AutoMetalSeries s;
  WStrList t;
  SeparaPalavras(L"x y 100 50 3 4 12.5", t);
  tagKV_GBARRA b{};
  b.dim[4] = 7;
  EXPECT_EQ(s.BarraFromTokens(2, t, b), -1);
  EXPECT_EQ(b.tipoPerfil, 2);
  const double esperado[7] = {100, 50, 3, 4, 7, 0, 12.5};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(b.dim[i], esperado[i]) << i;
  EXPECT_EQ(s.BarraFromTokens(27, t, b), -1);
  EXPECT_EQ(b.tipoPerfil, 27);
  WStrList curta;
  SeparaPalavras(L"x y 60", curta);
  // Tokens missing from a short list read as 0 and the call still succeeds, unlike a short
  // description in the other layouts.
  EXPECT_EQ(s.BarraFromTokens(30, curta, b), -1);
  EXPECT_EQ(b.dim[0], 60);
  EXPECT_EQ(b.dim[1], 0);
}

}  // namespace
