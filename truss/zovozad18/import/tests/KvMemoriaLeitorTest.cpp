// The plane reports' parse layers: line parsers as tables, the report tables found and their
// failures, and the guess of plane and unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoriaFixtures.h"
#include "import/KvAutoMetalLeitor.h"
#include "import/KvCypeLeitor.h"

namespace {

// Covers the text side of two report readers, from raw bytes to lists of nodes, bars and section
// lines. Bytes are first cut into lines, line parsers turn a line into numbers and names, and the
// report readers look for the tables and answer null on success or a message on failure. The line
// parsers take columns and unit from the global parameters, and the AutoMetal reader also writes
// the unit there, so the fixture sets a known state before a test and restores the old one after
// it.
class MemoriaLeitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guardado = ParametrosImportacao;
    // Starts from the default columns with factor 1, so coordinates come out as the line gives
    // them until a test changes the parameters.
    ParametrosImportacao = ParametrosImportacaoDados{};
    ParametrosImportacao.fatorUnidade = 1;
  }
  void TearDown() override { ParametrosImportacao = guardado; }
  static std::vector<std::wstring> linhas(const std::string& bytes) {
    return LinhasRelatorio(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  }
  // The loop stops before the count, where GetAt would answer with the first token again.
  static std::vector<std::wstring> tokens(const wchar_t* linha) {
    WStrList l;
    SeparaPerfilAutoMetal(linha, l);
    std::vector<std::wstring> out;
    for (int i = 0; i < l.GetCount(); ++i) out.emplace_back(l.GetAt(i));
    return out;
  }
  ParametrosImportacaoDados guardado;
};

// A minus sign ends the number before it as well as starting the next, so "-1.50-2.00" reads as
// -1.5 and -2. Text after the third coordinate is ignored, and long digit strings are read whole.
TEST_F(MemoriaLeitorTest, CypeNodeLines) {
  const struct {
    const wchar_t* linha;
    bool ok;
    int numero;
    double x, y, z;
  } casos[] = {
      {L"7 0.00 -1.50-2.00 ", true, 7, 0, -1.5, -2},
      {L"  3  1.5-2.0 4 rest", true, 3, 1.5, -2, 4},
      {L"5 1234567890123456789012.5 2 3 ", true, 5, 1234567890123456789012.5, 2, 3},
      // The last token is never ended without a blank or a minus sign after it.
      {L"1 2 3 4", false, 0, 0, 0, 0},
      {L"", false, 0, 0, 0, 0},
      {L"No X Y", false, 0, 0, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message()
                 << "\"" << std::string(c.linha, c.linha + wcslen(c.linha)) << "\"");
    int n = 0;
    AcGePoint3d p;
    EXPECT_EQ(LeLinhaNoCype(c.linha, n, p) != 0, c.ok);
    // For a refused line only the result is checked; the number and point it leaves behind carry
    // no promise.
    if (!c.ok) continue;
    EXPECT_EQ(n, c.numero);
    EXPECT_DOUBLE_EQ(p.x, c.x);
    EXPECT_DOUBLE_EQ(p.y, c.y);
    EXPECT_DOUBLE_EQ(p.z, c.z);
  }
  // Columns and unit from the parameters: the second coordinate goes to z, the third to y.
  ParametrosImportacao.colunaY = 2;
  ParametrosImportacao.colunaZ = 1;
  ParametrosImportacao.fatorUnidade = 1000;
  int n = 0;
  AcGePoint3d p;
  // With factor 1000, x is 1 * 1000, y takes the third value as 3000 and z the second as 2000.
  ASSERT_TRUE(LeLinhaNoCype(L"1 1 2 3 ", n, p));
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(1000, 3000, 2000)));
}

// The two node numbers open the line, parted by a slash or blanks, and the name lies between the
// comma and the opening parenthesis. Blanks before the name go, but just one goes before the
// parenthesis, so "IPE 200  (IPE)" keeps one at its end. A leading "2x" is dropped, while "2X"
// stays. A line without the comma, the parenthesis or the second node is refused.
TEST_F(MemoriaLeitorTest, CypeBarLines) {
  const std::wstring longo(80, L'Q');
  const struct {
    std::wstring linha;
    bool ok;
    int inicio, fim;
    std::wstring nome;
  } casos[] = {
      {L"12/15    6.000   A-36, 2xUPN 200 (UPN)", true, 12, 15, L"UPN 200"},
      {L"  3 4  2.5,   IPE 200  (IPE)", true, 3, 4, L"IPE 200 "},
      {L"1/2, 2XUPN 200(UPN)", true, 1, 2, L"2XUPN 200"},
      {L"1/2 x, " + longo + L" (L)", true, 1, 2, longo},
      {L"3/4 IPE 200 (IPE)", false, 0, 0, L""},
      {L"3/4, IPE 200", false, 0, 0, L""},
      {L"Barra 3/4, IPE (x)", false, 0, 0, L""},
      {L"3, IPE 200 (IPE)", false, 0, 0, L""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.linha.begin(), c.linha.end()));
    int a = 0, b = 0;
    std::wstring nome;
    EXPECT_EQ(LeLinhaBarraCype(c.linha.c_str(), a, b, nome) != 0, c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(a, c.inicio);
    EXPECT_EQ(b, c.fim);
    EXPECT_EQ(nome, c.nome);
  }
}

// An x before a digit and a hyphen part tokens just as a blank does: "150x60x20x2.65" gives four.
// A blank at the end adds an empty token.
TEST_F(MemoriaLeitorTest, AutoMetalLines) {
  const struct {
    const wchar_t* linha;
    std::vector<std::wstring> tokens;
  } casos[] = {
      {L"3 U 150x60x20x2.65", {L"3", L"U", L"150", L"60", L"20", L"2.65"}},
      // Quotes go only at the ends of the last token.
      {L"5 \"L 50x3\"", {L"5", L"\"L", L"50", L"3"}},
      {L"6 \"TU\"BO\" 60", {L"6", L"\"TU\"BO\"", L"60"}},
      {L"7  CVS-300 ", {L"7", L"CVS", L"300", L""}},
      {L"8 Wx200", {L"8", L"W", L"200"}},
      {L"", {L""}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.linha, c.linha + wcslen(c.linha)));
    EXPECT_EQ(tokens(c.linha), c.tokens);
  }
  ParametrosImportacao.fatorUnidade = 10;
  int n = 0;
  // Starts away from zero so that the z of 0 in the result must have been written: these lines
  // carry only two coordinates.
  AcGePoint3d p(1, 1, 1);
  EXPECT_TRUE(LeLinhaNoAutoMetal(L"4 250 300", n, p));
  EXPECT_EQ(n, 4);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(2500, 3000, 0)));
  // Missing words read as 0.
  EXPECT_TRUE(LeLinhaNoAutoMetal(L"9", n, p));
  EXPECT_EQ(n, 9);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(0, 0, 0)));
}

// Empty lines are kept, and the last line needs no line feed. Each high byte becomes the character
// of the same code, so B3 arrives as U+00B3, the separator used in profile lines.
TEST_F(MemoriaLeitorTest, LinesLoseOnlyTheirEnds) {
  const auto l = linhas("a\r\n\r\n|IPE|\xB3|200\nN\xD3S\nIPE 200");
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0], L"a");
  EXPECT_EQ(l[1], L"");
  EXPECT_EQ(l[2], L"|IPE|\u00B3|200");
  EXPECT_EQ(l[3], L"N\u00D3S");
  EXPECT_EQ(l[4], L"IPE 200");
}

TEST_F(MemoriaLeitorTest, CypeTablesAndTheirFailures) {
  memoria::CypeSpec m;
  m.nos = {{1, {0, 0, 0}}, {2, {6, 0, 0}}, {3, {6, 0, 3}}};
  m.barras = {{1, 2, "IPE 200"}, {2, 3, "2xUPN 200"}};
  ListaNosModelo nos;
  ListaBarrasModelo barras;
  ASSERT_EQ(LeRelatorioCype(linhas(memoria::cype(m)), nos, barras), nullptr);
  AcGePoint3d p;
  // Find answers -1 when it finds the node, which counts as true here.
  ASSERT_TRUE(nos.Find(3, p));
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(6, 0, 3)));
  EXPECT_FALSE(nos.Find(0, p));
  ASSERT_EQ(barras.GetCount(), 2);
  int a = 0, b = 0;
  wchar_t nome[64];
  barras.Get(1, a, b, nome, 64);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  // The "2x" of the second bar was dropped on the way into the list.
  EXPECT_STREQ(nome, L"UPN 200");

  const std::wstring semNos = L"\nO arquivo não contem informações de Nós.";
  const std::wstring semBarras = L"\nO arquivo não contem informações de Barras.";
  // The damaged reports are prefixes of this good one, cut just before the node heading, the first
  // node, the bar heading and so on. The search texts must match what the fixture writes, or the
  // cuts fall elsewhere.
  std::string completo = memoria::cype(m);
  const std::size_t cabecalho = completo.find("N\xD3S");
  const std::size_t primeiroNo = completo.find(" 1 0.000");
  const std::size_t barrasCab = completo.find("barras");
  const std::size_t primeiraBarra = completo.find(" 1/2");
  memoria::CypeSpec semTabela = m;
  semTabela.semBarras = true;
  std::string lixo = completo;
  // Spoils only the first bar line, keeping its length. The answer is the bars message although
  // the model has a second, good bar.
  lixo.replace(primeiraBarra, 4, " x/y");
  const struct {
    std::string bytes;
    std::wstring erro;
  } casos[] = {
      {"", semNos},
      {completo.substr(0, cabecalho), semNos},
      {completo.substr(0, primeiroNo), semNos},
      {completo.substr(0, barrasCab), semBarras},
      {memoria::cype(semTabela), semBarras},
      {lixo, semBarras},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.bytes.size());
    // Fresh lists for each case, so nothing read from one report can hide a failure in the next.
    ListaNosModelo n2;
    ListaBarrasModelo b2;
    const wchar_t* erro = LeRelatorioCype(linhas(c.bytes), n2, b2);
    ASSERT_NE(erro, nullptr);
    EXPECT_EQ(std::wstring(erro), c.erro);
  }
}

// The axis with the largest extent becomes x, the next y and the smallest z. Extents of 5, 30 and
// 8 give columns 1, 2, 0. The size also picks the unit: a largest extent of 30 is taken as metres
// (1000), 3000 as centimetres (10) and 30000 as millimetres (1).
TEST_F(MemoriaLeitorTest, TheGuessOfPlaneAndUnit) {
  const struct {
    double ex, ey, ez;
    int x, y, z, fator;
  } casos[] = {
      {30, 8, 12, 0, 2, 1, 1000}, {30000, 8000, 12000, 0, 2, 1, 1}, {3000, 800, 1200, 0, 2, 1, 10},
      {5, 30, 8, 1, 2, 0, 1000},  {8, 30, 0, 1, 0, 2, 1000},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ex);
    ListaNosModelo nos;
    // The first node lies off the origin, so the table holds differences between nodes, not
    // coordinates.
    nos.Add(1, AcGePoint3d(1, 2, 3));
    nos.Add(2, AcGePoint3d(1 + c.ex, 2 + c.ey, 3 + c.ez));
    ParametrosImportacaoDados p;
    AdivinhaPlanoCype(nos, p);
    EXPECT_EQ(p.colunaX, c.x);
    EXPECT_EQ(p.colunaY, c.y);
    EXPECT_EQ(p.colunaZ, c.z);
    EXPECT_EQ(p.fatorUnidade, c.fator);
  }
}

TEST_F(MemoriaLeitorTest, ProfileTableLookups) {
  TabelaPerfisCype t({L"|IPE 20|IPE|20|", L"|IPE 200|IPE|200|", L"|HEB 200|HEB|200|"});
  EXPECT_STREQ(t.Procura(L"IPE 20"), L"|IPE 20|IPE|20|");
  EXPECT_STREQ(t.Procura(L"IPE 200"), L"|IPE 200|IPE|200|");
  // Repeats the first question after another one, to show that an earlier answer does not affect
  // it.
  EXPECT_STREQ(t.Procura(L"IPE 20"), L"|IPE 20|IPE|20|");
  EXPECT_EQ(t.Procura(L"ipe 200"), nullptr);
  // The first line that matches wins, even when the text is only part of a longer name. With IPE
  // 200 listed ahead, IPE 20 gets the wrong neighbour's line, so the order of the table matters.
  TabelaPerfisCype inversa({L"|IPE 200|IPE|200|", L"|IPE 20|IPE|20|"});
  EXPECT_STREQ(inversa.Procura(L"IPE 20"), L"|IPE 200|IPE|200|");
}

TEST_F(MemoriaLeitorTest, AutoMetalTablesAndTheirFailures) {
  memoria::AutoMetalSpec m;
  m.unidade = "cm";
  m.nos = {{1, {0, 0, 0}}, {4, {250, 300, 0}}};
  m.barras = {{1, 4, "1"}};
  m.secoes = {"1 U 150x60x20x2.65", "2 TUBO 60x4"};
  m.ultimaSemFim = true;
  ListaNosModelo nos;
  ListaBarrasModelo barras;
  std::vector<std::wstring> secoes;
  ASSERT_EQ(LeRelatorioAutoMetal(linhas(memoria::autometal(m)), nos, barras, secoes), nullptr);
  // Reading the report replaced the factor 1 of the fixture with the 10 of "cm", and the nodes
  // were scaled by it: 250 became 2500.
  EXPECT_EQ(ParametrosImportacao.fatorUnidade, 10);
  AcGePoint3d p;
  ASSERT_TRUE(nos.Find(4, p));
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(2500, 3000, 0)));
  ASSERT_EQ(barras.GetCount(), 1);
  // Sections are handed on as unsplit lines, with their number still in front.
  EXPECT_EQ(secoes, (std::vector<std::wstring>{L"1 U 150x60x20x2.65", L"2 TUBO 60x4"}));

  // Turns the null of a successful read into an empty text, so that a missing error shows up as a
  // plain mismatch.
  auto erro = [&](const std::string& bytes) {
    ListaNosModelo n2;
    ListaBarrasModelo b2;
    std::vector<std::wstring> s2;
    const wchar_t* e = LeRelatorioAutoMetal(linhas(bytes), n2, b2, s2);
    return std::wstring(e != nullptr ? e : L"");
  };
  memoria::AutoMetalSpec fim = m;
  fim.fimNasBarras = true;
  const std::string texto = memoria::autometal(m);
  const std::string ateDe = texto.substr(0, texto.find("Barra Ni"));
  const std::wstring semNos = L"\nO arquivo não contem informações de Nós.";
  const std::wstring semBarras = L"\nO arquivo não contem informações de Barras.";
  // The unit must match exactly: a capital letter or a blank at the end is enough to refuse it.
  for (const char* u : {"Cm", "km", "m "}) {
    memoria::AutoMetalSpec x = m;
    x.unidade = u;
    EXPECT_EQ(erro(memoria::autometal(x)), L"\nUnidades inválidas.") << u;
  }
  EXPECT_EQ(erro("AutoMetal\r\nmm\r\n"), L"\nArquivo inválido.");
  EXPECT_EQ(erro("AutoMetal"), L"\nArquivo inválido.");
  // A node line at the very end of the report, with nothing after it, still gives the message for
  // missing nodes.
  EXPECT_EQ(erro("AutoMetal\r\nmm\r\na\r\nb\r\n1 0 0\r\n"), semNos);
  EXPECT_EQ(erro(ateDe), semBarras);
  EXPECT_EQ(erro(memoria::autometal(fim)), semBarras);
}

// The bar list reads in order without walking from its head; any order still reads right.
TEST_F(MemoriaLeitorTest, BarsReadInAnyOrder) {
  ListaBarrasModelo barras;
  for (int k = 0; k < 5; ++k) barras.Add(k, k + 10, std::to_wstring(k).c_str(), k * 0.5);
  // Mixes steps forward, a skip, steps back and repeats, since a place remembered from the
  // previous read must not lead to the wrong bar.
  for (int k : {0, 1, 2, 4, 3, 0, 4, 4, 1}) {
    int a = -1, b = -1;
    wchar_t nome[8];
    double v = -1;
    ASSERT_TRUE(barras.Get(k, a, b, nome, 8, &v));
    EXPECT_EQ(a, k);
    EXPECT_EQ(b, k + 10);
    EXPECT_EQ(std::wstring(nome), std::to_wstring(k));
    EXPECT_EQ(v, k * 0.5);
  }
  // Clear must also forget the reading place: the next Get finds nothing, and the bar added
  // afterwards is bar 0.
  barras.Clear();
  int a = 0, b = 0;
  EXPECT_FALSE(barras.Get(0, a, b, nullptr, 0));
  barras.Add(7, 8, L"x", 0);
  // A null name buffer of length 0 is allowed; the node numbers are still delivered.
  ASSERT_TRUE(barras.Get(0, a, b, nullptr, 0));
  EXPECT_EQ(a, 7);
}

}  // namespace
