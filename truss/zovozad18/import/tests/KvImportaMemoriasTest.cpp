// The CYPE and AutoMetal report imports as a user runs them: the files chosen, the parameters
// dialog, the association dialog for an unlisted series, the lines with their bar records and
// the green lines of sections that were not found or not understood.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "MemoriaFixtures.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "ed/Transcript.h"
#include "import/KvParametrosImportacao.h"
#include "win/Environment.h"

namespace {

// Runs the two report imports through their commands and inspects the lines left in model space.
// Each test builds a report from a spec, writes it to a folder of its own, queues file and dialog
// answers in the order they are asked, and gets back the transcript of that one command. The lines
// are then read with their colour and bar record, which tells a recognised section from one that
// was not. The import parameters are global, so the fixture saves them before a test and puts them
// back afterwards.
class ImportaMemoriasTest : public TrussTest {
 protected:
  ImportaMemoriasTest() : TrussTest({L"KvObjects18", kTrussModule}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    guardado = ParametrosImportacao;
    // The folder carries the test's name, so tests do not see each other's files, and it is
    // emptied first in case an earlier run left something behind.
    pasta =
        std::filesystem::path(::testing::TempDir()) /
        ("memoria-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
  }
  void TearDown() override {
    ParametrosImportacao = guardado;
    // raizAntiga is filled only by raizPropria; empty means the test never changed the variable,
    // so there is nothing to restore.
    if (!raizAntiga.empty()) SetEnvironmentVariableW(L"RUVADID2010", raizAntiga.c_str());
    TrussTest::TearDown();
    std::filesystem::remove_all(pasta);
  }
  // A root of the test's own, for an association file the test lets the dialog write.
  void raizPropria() {
    const std::filesystem::path raiz = pasta / "root";
    std::filesystem::create_directories(raiz / "SUPPORT");
    const std::filesystem::path origem = KV_TEST_ROOT "/Support";
    // The dialogs and the association list are copied so that an association added by a test lands
    // in the copy and not in the shared Support folder.
    for (const char* f : {"cypeassoc.dcl", "cypeparam.dcl", "rezuvid.slb", "CypeAssoc.lst"})
      std::filesystem::copy_file(origem / f, raiz / "SUPPORT" / f);
    // The variable must be set at this point, because a wstring cannot be assigned from the null
    // that _wgetenv gives for a missing one.
    raizAntiga = _wgetenv(L"RUVADID2010");
    SetEnvironmentVariableW(L"RUVADID2010", raiz.wstring().c_str());
  }
  std::wstring roda(const wchar_t* comando, const std::vector<std::wstring>& respostas) {
    script(respostas);
    // The transcript is cleared just before the command, so messages of an earlier run in the same
    // test cannot satisfy a later check.
    kved::clearTranscript();
    kved::runCommandLine(comando);
    return kved::transcript();
  }
  std::wstring arquivo(const char* nome, const std::string& bytes) {
    // Writes the file at once and returns the scripted answer that picks it, so a call placed
    // inside an answer list both creates the file and chooses it.
    memoria::grava(pasta / nome, bytes);
    return L"{file " + (pasta / nome).wstring() + L"}";
  }
  // One drawn line as the tests see it; barra is meaningful only when temRegistro is true.
  struct Linha {
    AcGePoint3d a, b;
    int cor;
    bool temRegistro;
    tagKV_GBARRA barra;
  };
  std::vector<Linha> linhas() {
    std::vector<Linha> out;
    for (AcDbObjectId id : modelSpace(AcDbLine::desc())) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      // The geometry is copied out and the line closed before its record is read by entity name.
      Linha x{l->startPoint(), l->endPoint(), l->colorIndex(), false, {}};
      l->close();
      ads_name e;
      acdbGetAdsName(e, id);
      x.temRegistro = GetXDataBarra(e, x.barra) == 1;
      out.push_back(x);
    }
    return out;
  }
  static bool tem(const std::wstring& t, const std::wstring& o) {
    return t.find(o) != std::wstring::npos;
  }
  static int conta(const std::wstring& t, const std::wstring& o) {
    int n = 0;
    for (size_t p = t.find(o); p != std::wstring::npos; p = t.find(o, p + 1)) ++n;
    return n;
  }
  std::filesystem::path pasta;
  std::wstring raizAntiga;
  ParametrosImportacaoDados guardado;
};

// A frame 30 m long, 8 m deep and 12 m high in metres.
memoria::CypeSpec galpao() {
  memoria::CypeSpec m;
  // Node 7 is left out although a bar refers to it. Seen in the plane x, z, node 2 at (0, 8, 6)
  // becomes (0, 6000), its depth of 8 dropped.
  m.nos = {{1, {0, 0, 0}},  {2, {0, 8, 6}},  {3, {10, 0, 12}},
           {4, {20, 0, 6}}, {5, {30, 0, 0}}, {6, {15, 0, 3}}};
  // The error list numbers bars from 0 in this order: the two RHS 100 are bars 0 and 2. HEB 300 is
  // absent from the table, XPTO is a series without an association, and 2xUPN 200 has to be
  // reduced to UPN 200.
  m.barras = {{1, 3, "RHS 100"}, {3, 4, "IPE 200"},  {4, 5, "RHS 100"}, {1, 6, "IPE 20"},
              {6, 4, "IPE 200"}, {2, 3, "HEB 300"},  {7, 3, "HEB 300"}, {3, 6, "XPTO 5"},
              {5, 6, "XPTO 5"},  {6, 5, "2xUPN 200"}};
  return m;
}

// IPE 20 stands before IPE 200 so that a search by prefix would pick the wrong row. The RHS 100
// row holds 400 nines and no usable dimensions, and UPN 200 comes last to be read without a line
// end.
const std::vector<std::string> kTabela = {
    "|IPE 20|IPE|20|10|1.0|1.5|2.5|",
    "|IPE 200|IPE|200|100|5.6|8.5|28.5|",
    "|RHS 100|RHS|" + std::string(400, '9') + "|",
    "|XPTO 5|XPTO|5|5|5|",
    "|UPN 200|UPN|200|75|8.5|",
};

TEST_F(ImportaMemoriasTest, ACypeReportBecomesLinesWithRecords) {
  const std::wstring t =
      roda(L"(c:cypecadin)", {arquivo("galpao.txt", memoria::cype(galpao())), L"{dialog ok}",
                              arquivo("perfis.txt", memoria::tabelaCype(kTabela, true)),
                              L"{dialog cancel}", L"{dialog cancel}"});
  // The guess: depth y, metres; the dialog shows it.
  EXPECT_TRUE(tem(t, L"toggle plano_x \"X\" = \"1\"")) << t;
  EXPECT_TRUE(tem(t, L"toggle plano_y \"Y\" = \"0\""));
  EXPECT_TRUE(tem(t, L"toggle plano_z \"Z\" = \"1\""));
  EXPECT_TRUE(tem(t, L"radio_button und_metro \"Metro\" = \"1\""));
  // Columns count from 0, so the drawing's y is taken from the report's z; with the factor 1000,
  // node 3 at (10, 0, 12) is drawn at (10000, 12000).
  EXPECT_EQ(ParametrosImportacao.colunaY, 2);
  EXPECT_EQ(ParametrosImportacao.fatorUnidade, 1000);
  // Each bar of the missing section is told; the one with a missing node too.
  EXPECT_EQ(conta(t, L"\nNão foi possível localizar perfil HEB 300"), 2);
  EXPECT_TRUE(tem(t, L"\nERRO no 7 ou 3 não encontrado!"));
  // The unlisted series is asked for each of its bars.
  EXPECT_EQ(conta(t, L"Dialog cype_assoc:"), 2);
  EXPECT_TRUE(tem(t, L"\nErro ao criar barras: 0, 2.\n"));
  EXPECT_TRUE(tem(t, L"\nSelecione barras para complementar dados."));

  const std::vector<Linha> l = linhas();
  // Ten bars less the one that refers to node 7; bars with a failed section are still drawn.
  ASSERT_EQ(l.size(), 9u) << t;
  // Start and end are compared in that order, so a line drawn the other way round is not found.
  // The pointer refers into l, which must not change while it is used.
  auto em = [&](AcGePoint3d a, AcGePoint3d b) -> const Linha* {
    for (const Linha& x : l)
      if (x.a.isEqualTo(a) && x.b.isEqualTo(b)) return &x;
    return nullptr;
  };
  // IPE 200 from node 3 (10, 0, 12) to node 4 (20, 0, 6), drawn in the plane x, z.
  const Linha* ipe = em({10000, 12000, 0}, {20000, 6000, 0});
  ASSERT_NE(ipe, nullptr);
  EXPECT_EQ(ipe->cor, 256);
  ASSERT_TRUE(ipe->temRegistro);
  EXPECT_EQ(ipe->barra.tipoPerfil, 21);
  EXPECT_EQ(ipe->barra.posicao, 2);
  // The table row is 200, 100, 5.6, 8.5, 28.5: the third and fourth numbers change places, 8.5
  // going to dim[2] and 5.6 to dim[3]. The last entry works out at 22.3725.
  const double esperado[7] = {200, 100, 8.5, 5.6, 0, 0, 28.5 * 100 * 1000 * 7.85e-6};
  for (int k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(ipe->barra.dim[k], esperado[k]) << k;
  // IPE 20 found by its own line, not by IPE 200's.
  const Linha* ipe20 = em({0, 0, 0}, {15000, 3000, 0});
  ASSERT_NE(ipe20, nullptr);
  ASSERT_TRUE(ipe20->temRegistro);
  EXPECT_EQ(ipe20->barra.dim[0], 20);
  // A double channel is read as its single one.
  const Linha* upn = em({15000, 3000, 0}, {30000, 0, 0});
  ASSERT_NE(upn, nullptr);
  ASSERT_TRUE(upn->temRegistro);
  EXPECT_EQ(upn->barra.tipoPerfil, 1);
  EXPECT_EQ(upn->barra.dim[1], 75);
  EXPECT_EQ(upn->barra.dim[2], 8.5);  // the last table line has no line end
  // Not understood (0, 2) and not found (HEB 300): green lines without a record.
  for (const Linha* x : {em({0, 0, 0}, {10000, 12000, 0}), em({20000, 6000, 0}, {30000, 0, 0}),
                         em({0, 6000, 0}, {10000, 12000, 0})}) {
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->cor, 3);
    EXPECT_FALSE(x->temRegistro);
  }
}

TEST_F(ImportaMemoriasTest, AnAssociatedSeriesIsUsedAtOnce) {
  // Adding an association writes CypeAssoc.lst, so this test needs its own root before the command
  // runs.
  raizPropria();
  memoria::CypeSpec m;
  m.nos = {{1, {0, 0, 0}}, {2, {12000, 0, 0}}, {3, {12000, 3000, 0}}};
  m.barras = {{1, 2, "HEB 200"}, {2, 3, "HEB 200"}};
  const std::wstring t = roda(
      L"(c:cypecadin)", {arquivo("r.txt", memoria::cype(m)), L"{dialog ok}",
                         arquivo("p.txt", memoria::tabelaCype({"|HEB 200|HEB|200|200|9|15|78.1|"})),
                         L"{dialog pick perf_pop 20}", L"{dialog press bt_add}", L"{dialog ok}"});
  // The first bar's dialog stores HEB, and the second bar finds it without asking again.
  EXPECT_EQ(conta(t, L"Dialog cype_assoc:"), 1) << t;
  EXPECT_TRUE(tem(t, L"HEB")) << t;
  EXPECT_EQ(ParametrosImportacao.fatorUnidade, 1);
  const std::vector<Linha> l = linhas();
  ASSERT_EQ(l.size(), 2u) << t;
  for (const Linha& x : l) {
    ASSERT_TRUE(x.temRegistro);
    // Row 20 of the list gives kind 21, the same kind the IPE 200 got in the test above.
    EXPECT_EQ(x.barra.tipoPerfil, 21);
    EXPECT_EQ(x.barra.dim[2], 15);
  }
  // Relies on model space giving the lines back in the order of the bars.
  EXPECT_TRUE(l[1].b.isEqualTo(AcGePoint3d(12000, 3000, 0)));
}

TEST_F(ImportaMemoriasTest, CypeStopsAndTells) {
  memoria::CypeSpec m;
  // Coordinates in the low thousands are guessed as centimetres, while the 12000 of the test above
  // led to a factor of 1.
  m.nos = {{1, {0, 0, 0}}, {2, {3000, 800, 1200}}};
  m.barras = {{1, 2, "RHS 100"}};
  const std::wstring relatorio = arquivo("r.txt", memoria::cype(m));
  // The parameters dialog cancelled: nothing drawn, the guess (centimetres) kept.
  std::wstring t = roda(L"(c:cypecadin)", {relatorio, L"{dialog cancel}"});
  EXPECT_TRUE(tem(t, L"radio_button und_centimetro \"Centímetro\" = \"1\"")) << t;
  EXPECT_TRUE(linhas().empty());
  // An empty {file} answer stands for the file dialog being cancelled, here the one for the
  // section table.
  t = roda(L"(c:cypecadin)", {relatorio, L"{dialog ok}", L"{file}"});
  EXPECT_TRUE(linhas().empty());
  t = roda(L"(c:cypecadin)",
           {relatorio, L"{dialog ok}", L"{file " + (pasta / "nenhum.txt").wstring() + L"}"});
  EXPECT_TRUE(tem(t, L"\nNão foi possível encontrar arquivo ")) << t;
  // Every bar failed: the list is told and the completion loop never starts.
  t = roda(L"(c:cypecadin)",
           {relatorio, L"{dialog ok}", arquivo("p.txt", memoria::tabelaCype(kTabela))});
  EXPECT_TRUE(tem(t, L"\nErro ao criar barras: 0.\n")) << t;
  EXPECT_FALSE(tem(t, L"Selecione barras"));
  // The single line comes from this last run, which also confirms that the earlier ones drew
  // nothing.
  EXPECT_EQ(linhas().size(), 1u);
  t = roda(L"(c:cypecadin)", {L"{file " + (pasta / "nenhum.txt").wstring() + L"}"});
  EXPECT_TRUE(tem(t, L"\nNão foi possível abrir arquivo ")) << t;
  t = roda(L"(c:cypecadin)", {arquivo("vazio.txt", "")});
  EXPECT_TRUE(tem(t, L"\nO arquivo não contem informações de Nós.")) << t;
  t = roda(L"(c:cypecadin)", {L"{file}"});
  // Cancelling the first file dialog ends the command quietly, with neither the open error nor the
  // empty report message.
  EXPECT_FALSE(tem(t, L"Não foi")) << t;
  EXPECT_FALSE(tem(t, L"O arquivo")) << t;
}

TEST_F(ImportaMemoriasTest, AnAutoMetalReportInCentimetres) {
  memoria::AutoMetalSpec m;
  m.unidade = "cm";
  // The nodes are listed as 1, 4, 2, so a bar's ends have to be matched by number and not by
  // position. Bar 2-8 names a node that does not exist and is the one bar of five left undrawn.
  m.nos = {{1, {0, 0, 0}}, {4, {250, 300, 0}}, {2, {500, 0, 0}}};
  m.barras = {{1, 4, "1"}, {4, 2, "2"}, {2, 1, "9"}, {2, 8, "1"}, {1, 2, "0"}};
  m.secoes = {"1 U 150x60x20x2.65", "2 TUBO 60x4"};
  // The last section line has no line end, yet TUBO 60x4 must still be read whole.
  m.ultimaSemFim = true;
  const std::wstring t = roda(L"(c:autometalin)", {arquivo("am.txt", memoria::autometal(m))});
  EXPECT_TRUE(tem(t, L"\nBarra 2-1 sem seção.")) << t;
  EXPECT_TRUE(tem(t, L"\nBarra 1-2 sem seção.")) << t;
  EXPECT_EQ(conta(t, L"Dialog cype_assoc:"), 0) << t;
  const std::vector<Linha> l = linhas();
  ASSERT_EQ(l.size(), 4u) << t;
  // Centimetres are multiplied by 10: node 4 at (250, 300) is drawn at (2500, 3000).
  EXPECT_TRUE(l[0].b.isEqualTo(AcGePoint3d(2500, 3000, 0)));
  ASSERT_TRUE(l[0].temRegistro);
  EXPECT_EQ(l[0].barra.tipoPerfil, 1);
  EXPECT_EQ(l[0].barra.posicao, 2);
  // U 150x60x20x2.65 fills dim[0] to dim[2] with its first three numbers, but the last one goes to
  // dim[6].
  const double u[7] = {150, 60, 20, 0, 0, 0, 2.65};
  for (int k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(l[0].barra.dim[k], u[k]) << k;
  ASSERT_TRUE(l[1].temRegistro);
  EXPECT_EQ(l[1].barra.tipoPerfil, 30);
  EXPECT_EQ(l[1].barra.dim[0], 60);
  EXPECT_EQ(l[1].barra.dim[1], 4);
  // Sections 9 and 0 do not exist: plain lines.
  EXPECT_FALSE(l[2].temRegistro);
  EXPECT_FALSE(l[3].temRegistro);
}

TEST_F(ImportaMemoriasTest, AutoMetalStopsAndTells) {
  memoria::AutoMetalSpec m;
  m.nos = {{1, {0, 0, 0}}, {2, {5, 0, 0}}};
  m.barras = {{1, 2, "1"}};
  m.secoes = {"1 W 200x15"};
  memoria::AutoMetalSpec x = m;
  // The unit is compared with its case: "cm" is accepted in the test above, "Cm" is refused.
  x.unidade = "Cm";
  std::wstring t = roda(L"(c:autometalin)", {arquivo("a.txt", memoria::autometal(x))});
  EXPECT_TRUE(tem(t, L"\nUnidades inválidas.")) << t;
  x = m;
  x.fimNasBarras = true;
  t = roda(L"(c:autometalin)", {arquivo("b.txt", memoria::autometal(x))});
  EXPECT_TRUE(tem(t, L"\nO arquivo não contem informações de Barras.")) << t;
  t = roda(L"(c:autometalin)", {L"{file " + (pasta / "nenhum.txt").wstring() + L"}"});
  EXPECT_TRUE(tem(t, L"\nNão foi possível abrir o arquivo ")) << t;
  // None of the three failed runs may leave a line behind.
  EXPECT_TRUE(linhas().empty());
  // An unlisted series asks the association dialog for each of its bars.
  m.barras = {{1, 2, "1"}, {2, 1, "1"}};
  t = roda(L"(c:autometalin)",
           {arquivo("c.txt", memoria::autometal(m)), L"{dialog cancel}", L"{dialog cancel}"});
  // Cancelling stores nothing, so the second bar with the same section asks again; both lines are
  // drawn all the same.
  EXPECT_EQ(conta(t, L"Dialog cype_assoc:"), 2) << t;
  EXPECT_EQ(linhas().size(), 2u);
}

}  // namespace
