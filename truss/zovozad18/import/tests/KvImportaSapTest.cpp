// The SAP import as a user runs it: the unit list and its dialog, the box kind from the settings
// file or the question, the settings dialog, and both model formats drawn at a point, with
// their messages.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "SapFixtures.h"
#include "ed/Transcript.h"
#include "import/KvImportaSap.h"
#include "lisp/AdsLisp.h"
#include "win/Environment.h"

namespace {

// Exercises the SAP import from its unit list and box settings up to the bars drawn. The fixture
// points the root variable at a temporary folder holding the dialog file and this unit list, so
// the tests can let the dialogs rewrite both lists and then compare them byte for byte. Units and
// box kinds are tested first through their own functions and commands, then both model formats are
// imported with the file, dialog and point answers queued in the order they are asked. Failures
// are recognised by the transcript, the return code and the absence of bars.
constexpr const char* kUnidades = "mm 1.0000\r\nm 1000.0000\r\nKN 1000.0000\r\nN 1.0000\r\n";

// Gives each test its own root with a fresh unit list and no SapIn.cfg; tests that need box
// settings write that file themselves.
class SapTest : public TrussTest {
 protected:
  SapTest() : TrussTest({L"KvObjects18", L"KvObject3d18", kTrussModule}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    raiz = std::filesystem::path(::testing::TempDir()) /
           ("sap-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(raiz);
    // Creating the inner folder also creates the root, which has just been removed with whatever
    // an earlier run left in it.
    std::filesystem::create_directories(pasta());
    std::filesystem::copy_file(std::filesystem::path(KV_TEST_ROOT) / "importacao/sap/SapAssoc.dcl",
                               pasta() / "SapAssoc.dcl");
    escreve("SapUnitAssoc.lst", kUnidades);
    // The variable must already be set here, because a wstring cannot take the null returned for a
    // missing one.
    antiga = _wgetenv(L"RUVADID2010");
    SetEnvironmentVariableW(L"RUVADID2010", raiz.wstring().c_str());
  }
  void TearDown() override {
    // The variable is put back before the folder it points at is deleted.
    SetEnvironmentVariableW(L"RUVADID2010", antiga.c_str());
    TrussTest::TearDown();
    std::filesystem::remove_all(raiz);
  }
  std::filesystem::path pasta() const { return raiz / "importacao" / "sap"; }
  void escreve(const char* nome, const std::string& bytes) {
    // Binary mode keeps \r\n as given, so the text written and the text read back by le can be
    // compared exactly. An existing file is replaced.
    std::ofstream(pasta() / nome, std::ios::binary) << bytes;
  }
  std::string le(const char* nome) {
    std::ifstream f(pasta() / nome, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // A model file of the test, chosen in the file dialog, then the answers given.
  std::wstring importa(const std::string& texto, std::vector<std::wstring> depois = {},
                       const char* nome = "modelo.s2k") {
    // The model is written under raiz and its path is queued first, ahead of the point and any
    // other answers.
    const auto arquivo = sap::grava(raiz / nome, texto);
    depois.insert(depois.begin(), L"{file " + arquivo.wstring() + L"}");
    script(depois);
    kved::clearTranscript();
    kved::runCommandLine(L"(c:sapin)");
    return kved::transcript();
  }
  // A drawn bar reduced to what the tests compare: its ends, profile kind, dimension text and
  // rotation in radians.
  struct Barra {
    AcGePoint3d a, b;
    int tipo;
    std::wstring misc;
    double beta;
  };
  std::vector<Barra> barras() {
    std::vector<Barra> out;
    for (AcDbObjectId id : modelSpace(KvObject3d::desc())) {
      KvObject3d* b = nullptr;
      if (acdbOpenObject(b, id, AcDb::kForRead) != Acad::eOk) continue;
      out.push_back(
          {b->startPoint(), b->endPoint(), b->PerfilCode(), b->miscelaneaStr(), b->betaAngle()});
      b->close();
    }
    return out;
  }
  static bool tem(const std::wstring& t, const std::wstring& o) {
    return t.find(o) != std::wstring::npos;
  }
  std::filesystem::path raiz;
  std::wstring antiga;
};

// ---- units ----------------------------------------------------------------------------------

TEST_F(SapTest, AListedUnitAsksNothingAndNamesCompareExactly) {
  script({});
  kved::clearTranscript();
  // With an empty queue any dialog would be cancelled and give 1, so 1000 shows that the factor
  // came from the list.
  EXPECT_DOUBLE_EQ(FatorUnidadeSap(L"m", L"mm"), 1000);
  EXPECT_FALSE(tem(kved::transcript(), L"sapunitassoc")) << kved::transcript();
  // "M" is not "m": it is asked for, and the question cancelled answers 1.
  EXPECT_DOUBLE_EQ(FatorUnidadeSap(L"M", L"mm"), 1);
  EXPECT_TRUE(tem(kved::transcript(), L"Digite o fator de conversão de M para mm:"))
      << kved::transcript();
  // A cancelled question must not add "M" to the list.
  EXPECT_EQ(le("SapUnitAssoc.lst"), kUnidades);
}

TEST_F(SapTest, AnUnlistedUnitIsAskedOnceAndAppended) {
  // Text that is no number, then Esc: told, and the import goes on with 1.
  script({L"{dialog set conv_key abc}", L"{dialog press save_key}", L"{dialog press help}"});
  kved::clearTranscript();
  EXPECT_DOUBLE_EQ(FatorUnidadeSap(L"pol", L"mm"), 1);
  std::wstring t = kved::transcript();
  EXPECT_TRUE(tem(t, L"error = \"Entrada de Dados Inválida.\"")) << t;
  EXPECT_TRUE(
      tem(t,
          L"Alert: Ajuda.\n\nDigite o fator de conversão para a nova unidade e depois clique "
          L"em \"Aplicar\".\n\nUnidade de comprimento = mm.\nUnidade de Força(Peso) = N\n"))
      << t;
  // Neither the refused text nor the help button writes anything; the list changes only once a
  // valid factor is applied.
  EXPECT_EQ(le("SapUnitAssoc.lst"), kUnidades);
  // Zero is refused too and keeps the dialog open; 25.4 is taken.
  script({L"{dialog set conv_key 0}", L"{dialog press save_key}", L"{dialog set conv_key 25.4}",
          L"{dialog press save_key}"});
  kved::clearTranscript();
  EXPECT_DOUBLE_EQ(FatorUnidadeSap(L"pol", L"mm"), 25.4);
  t = kved::transcript();
  EXPECT_TRUE(tem(t, L"error = \"Entrada de Dados Inválida.\"")) << t;
  // The new unit goes after the existing ones with four decimals, 25.4 becoming 25.4000.
  EXPECT_EQ(le("SapUnitAssoc.lst"), std::string(kUnidades) + "pol 25.4000\r\n");
  script({});
  kved::clearTranscript();
  // The same call now finds pol in the file and opens no dialog.
  EXPECT_DOUBLE_EQ(FatorUnidadeSap(L"pol", L"mm"), 25.4);
  EXPECT_FALSE(tem(kved::transcript(), L"sapunitassoc"));
}

TEST_F(SapTest, EditingChangesListedFactorsAndSavesOnlyOnOk) {
  // The first line has no factor and is left out of the dialog's list, so row 0 is m and row 1 is
  // cm.
  escreve("SapUnitAssoc.lst", "semfator\r\nm 1000.0000\r\ncm 10.0000\r\n");
  script({L"{dialog pick list_key 1}", L"{dialog set conv_key 12}", L"{dialog press save_key}",
          L"{dialog press help}", L"{dialog cancel}"});
  kved::clearTranscript();
  kved::runCommandLine(L"(c:sapunitassoc)");
  const std::wstring t = kved::transcript();
  EXPECT_TRUE(tem(t, L"Unidade : cm")) << t;
  EXPECT_TRUE(tem(t,
                  L"Alert: Ajuda.\n\nSelecione uma unidade na lista e digite o fator de "
                  L"conversão para a nova unidade.\nClique em \"Aplicar\" para atualizar o valor "
                  L"da lista.\nClique em \"Ok\" para salvar as alterações.\n\n\nUnidade de "
                  L"comprimento = mm.\nUnidade de Força(Peso) = N\n\nObs: Não é possível "
                  L"adicionar novas unidades, apenas editar as já existentes.\n"))
      << t;
  // The factor was applied to the list but the dialog was cancelled, so the file stays as it was,
  // the line without a factor included.
  EXPECT_EQ(le("SapUnitAssoc.lst"), "semfator\r\nm 1000.0000\r\ncm 10.0000\r\n");

  // The same edit, this time ended with ok, is written.
  script({L"{dialog pick list_key 1}", L"{dialog set conv_key 12}", L"{dialog press save_key}",
          L"{dialog ok}"});
  kved::runCommandLine(L"(c:sapunitassoc)");
  // The line without a blank is no unit and is not written back.
  EXPECT_EQ(le("SapUnitAssoc.lst"), "m 1000.0000\r\ncm 12.0000\r\n");
}

// ---- boxes ----------------------------------------------------------------------------------

TEST_F(SapTest, WithoutSettingsEveryBoxAsksWithFoldedBoxSelected) {
  // The folded box is the current row: the picture moves on to the stiffened one.
  script({L"{dialog press 4019}", L"{dialog press 4017}"});
  kved::clearTranscript();
  // Control 4019 steps to the next picture and 4017 accepts it: one step from the folded box, kind
  // 2, gives kind 11.
  EXPECT_EQ(TipoPerfilBox(), 11);
  const std::wstring t = kved::transcript();
  EXPECT_TRUE(tem(t, L"Importação Sap - Associaçao \"B\"")) << t;
  script({L"{dialog pick 4018 0}", L"{dialog press 4017}"});
  // Picking row 0 directly gives Box, kind 31.
  EXPECT_EQ(TipoPerfilBox(), 31);
  // Esc, or the close box, answers kind 2.
  script({L"{esc}"});
  EXPECT_EQ(TipoPerfilBox(), 2);
  script(
      {L"{dialog press 4019}", L"{dialog press 4019}", L"{dialog press 4019}", L"{dialog close}"});
  EXPECT_EQ(TipoPerfilBox(), 2);
  // The ok answer accepts the picture shown, just as 4017 does, unlike Esc or the close box.
  script({L"{dialog press 4019}", L"{dialog ok}"});
  EXPECT_EQ(TipoPerfilBox(), 11);
}

TEST_F(SapTest, AutomaticSettingsAnswerWithoutAsking) {
  escreve("SapIn.cfg", "[Box]\r\nAUTO=1\r\nTIPO=11\r\n\r\n");
  script({});
  kved::clearTranscript();
  // AUTO=1 returns the stored TIPO at once; with AUTO=0, below, the question is asked.
  EXPECT_EQ(TipoPerfilBox(), 11);
  EXPECT_FALSE(tem(kved::transcript(), L"Associaçao")) << kved::transcript();
  // Manual with a kind none of the rows has: the first row, Box, is offered.
  escreve("SapIn.cfg", "[Box]\r\nAUTO=0\r\nTIPO=5\r\n\r\n");
  script({L"{dialog press 4017}"});
  EXPECT_EQ(TipoPerfilBox(), 31);
}

TEST_F(SapTest, SettingsDialogWritesItsSectionKeepingTheOthers) {
  script({L"{dialog ok}"});
  kved::clearTranscript();
  kved::runCommandLine(L"(c:sapinconfig)");
  EXPECT_TRUE(tem(kved::transcript(), L"Importação Sap - Configuração")) << kved::transcript();
  // With no settings file this dialog starts on Box, kind 31, whereas the question during an
  // import starts on the folded box. The automatic option was not touched, so no AUTO key is
  // written.
  EXPECT_EQ(le("SapIn.cfg"), "[Box]\r\nTIPO=31\r\n\r\n");

  // Foreign sections stand before and after [Box] to show that saving rewrites that section alone
  // and keeps the order.
  escreve("SapIn.cfg", "[Outra]\r\nX=1\r\n\r\n[Box]\r\nTIPO=5\r\n\r\n[Fim]\r\nY=2\r\n");
  script({L"{dialog press Automática}", L"{dialog pick 4010 2}", L"{dialog cancel}"});
  kved::runCommandLine(L"(c:sapinconfig)");
  // Both controls were changed, but cancel leaves the file as it was.
  EXPECT_EQ(le("SapIn.cfg"), "[Outra]\r\nX=1\r\n\r\n[Box]\r\nTIPO=5\r\n\r\n[Fim]\r\nY=2\r\n");

  script({L"{dialog press Automática}", L"{dialog press 4012}", L"{dialog ok}"});
  kved::runCommandLine(L"(c:sapinconfig)");
  // TIPO=5 started on Box; the picture moved on to the folded box.
  EXPECT_EQ(le("SapIn.cfg"),
            "[Outra]\r\nX=1\r\n\r\n[Box]\r\nTIPO=2\r\nAUTO=1\r\n\r\n[Fim]\r\nY=2\r\n");
}

// ---- the keyword file -----------------------------------------------------------------------

TEST_F(SapTest, AKeywordModelIsDrawnAtThePoint) {
  const std::wstring t = importa(sap::TextoSpec().texto(), {L"100,0,0"});
  const auto b = barras();
  ASSERT_EQ(b.size(), 2u) << t;
  // m gives 1000: joints at X=0 and X=2 lie 2000 apart, the lowest corner at the point.
  EXPECT_TRUE(b[0].a.isEqualTo(AcGePoint3d(100, 0, 0))) << b[0].a.x;
  EXPECT_TRUE(b[0].b.isEqualTo(AcGePoint3d(2100, 0, 0))) << b[0].b.x;
  EXPECT_EQ(b[0].tipo, 10);
  EXPECT_EQ(b[0].misc,
            L"H=300.000000 B=150.000000 T=10.000000 D=8.000000 A=0 E=0 P=39.370079 "
            L"ANG=30.000000");
  // The text carries the angle in degrees and the bar in radians: 30 degrees is pi/6, about
  // 0.5236.
  EXPECT_NEAR(b[0].beta, kPi / 6, 1e-12);
  EXPECT_NEAR(b[1].beta, 0, 1e-12);
  EXPECT_FALSE(tem(t, L"Application ERROR")) << t;
}

TEST_F(SapTest, UnknownSectionsAndMissingJoints) {
  sap::TextoSpec s;
  // Bar 1 has an unknown section, bar 2 an unknown joint and bar 3 is sound, so one bar is
  // expected and a problem with one must not stop the next.
  s.barras = "FRAME\r\n  1  J=1,2  SEC=NAO\r\n  2  J=2,9  SEC=W1\r\n  3  J=2,3  SEC=W1\r\n\r\n";
  const std::wstring t = importa(s.texto(), {L"0,0,0"});
  // The unknown section draws nothing and tells nothing; joint 9 is told.
  EXPECT_EQ(barras().size(), 1u) << t;
  EXPECT_TRUE(tem(t, L"\nBarra 2: nó 9 não encontrado.")) << t;
  EXPECT_FALSE(tem(t, L"Barra 1")) << t;
}

TEST_F(SapTest, BoxSectionsTakeTheirKindAndACancelledPointDrawsNothing) {
  sap::TextoSpec s;
  // Both units are in the list with factor 1, so the first question after the file is the box
  // kind.
  s.system = "SYSTEM\r\n  LENGTH=mm  FORCE=N\r\n\r\n";
  s.secoes = "FRAME SECTION\r\n  NAME=CX  MAT=STEEL  SH=B  T=200,100,3\r\n\r\n";
  s.barras = "FRAME\r\n  1  J=1,2  SEC=CX\r\n\r\n";
  // No settings: the question, answered with the folded box (kind 2).
  std::wstring t = importa(s.texto(), {L"{dialog press 4017}", L"0,0,0"});
  auto b = barras();
  ASSERT_EQ(b.size(), 1u) << t;
  EXPECT_EQ(b[0].tipo, 2);
  // T=200,100,3 becomes H=200, B=50, T=3 and D=100: for this kind D has the full 100 and B half of
  // it. The 48 characters compared end right after D.
  EXPECT_EQ(b[0].misc.substr(0, 48), L"H=200.000000 B=50.000000 T=3.000000 D=100.000000");
  // Esc at the point: no bar, no message.
  t = importa(s.texto(), {L"{dialog press 4017}", L"{esc}"});
  // The one bar is still that of the first import; the cancelled one added nothing.
  EXPECT_EQ(barras().size(), 1u);
  EXPECT_FALSE(tem(t, L"Application ERROR")) << t;
}

TEST_F(SapTest, EachErrorIsToldWithItsMessage) {
  const sap::TextoSpec s;
  struct Caso {
    std::string texto;
    std::wstring mensagem;
  };
  // Has to match the default file name in importa, because the message quotes the full path.
  const std::wstring arquivo = (raiz / "modelo.s2k").wstring();
  // Each case leaves out one block: joints, bars, sections and, last, the units, without which the
  // file is rejected as not valid.
  const std::vector<Caso> casos = {
      {s.system + s.secoes + s.barras, L"O arquivo não contem informações de Nós."},
      {s.system + s.juntas + s.secoes, L"O arquivo não contem informações de Barras."},
      {s.system + s.juntas + s.barras, L"O arquivo não contem informações sobre Seções das barras"},
      {s.juntas + s.secoes + s.barras, L"O arquivo \"" + arquivo + L"\" não é válido."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // No further answers are queued, as each of these files must be refused before the point is
    // asked for.
    const std::wstring t = importa(c.texto);
    EXPECT_TRUE(tem(t, L"Application ERROR: " + c.mensagem)) << t;
    EXPECT_TRUE(barras().empty());
  }
  script({L"{file " + (raiz / "nada.s2k").wstring() + L"}"});
  kved::clearTranscript();
  // Called directly, because the command's transcript would not show the return code 2 for a file
  // that cannot be opened.
  EXPECT_EQ(ImportaSapTexto(), 2);
  EXPECT_TRUE(tem(kved::transcript(), L"Não foi possível abrir o arquivo \"" +
                                          (raiz / "nada.s2k").wstring() + L"\" para leitura."))
      << kved::transcript();
}

// ---- the tabular export ---------------------------------------------------------------------

TEST_F(SapTest, ATabularModelIsDrawnInMillimetres) {
  sap::TabelaSpec s;
  // Joint 4 at y = -1 moves the model's lowest corner, so with the corner at the origin a joint at
  // y = 0 is drawn at y = 1000.
  s.juntas.push_back("Joint=4   GlobalX=1   GlobalY=-1   GlobalZ=0");
  // The added frame refers to joint 7, which is not defined; it must be reported by number while
  // the other two bars are drawn.
  s.frames.push_back("Frame=3   JointI=7   JointJ=2");
  s.atribuicoes.push_back("Frame=3   AnalSect=W1");
  const std::wstring t = importa(s.texto(), {L"0,0,0"}, "modelo.$2k");
  const auto b = barras();
  ASSERT_EQ(b.size(), 2u) << t;
  // The cable table first: frame 2 (the angle) from joint 2 to 3, the lowest corner y = -1.
  EXPECT_TRUE(b[0].a.isEqualTo(AcGePoint3d(2000, 1000, 0)));
  EXPECT_TRUE(b[0].b.isEqualTo(AcGePoint3d(2000, 1000, 3000)));
  EXPECT_EQ(b[0].tipo, 12);
  EXPECT_NEAR(b[0].beta, -kPi / 2, 1e-12);
  EXPECT_EQ(b[1].tipo, 34);
  EXPECT_NEAR(b[1].beta, 0, 1e-12);
  EXPECT_TRUE(tem(t, L"\nBarra 3: nó 7 não encontrado.")) << t;
  EXPECT_FALSE(tem(t, L"Application ERROR")) << t;
}

TEST_F(SapTest, ATabularModelWithoutAPointTellsNothing) {
  sap::TabelaSpec s;
  // Both N and mm are in the unit list, so no unit dialog uses up the Esc meant for the point.
  s.unidades = "N, mm, C";
  sap::grava(raiz / "t.$2k", s.texto());
  script({L"{esc}"});
  kved::clearTranscript();
  // Code 7 is the result when the point is cancelled.
  EXPECT_EQ(ImportaSapV8((raiz / "t.$2k").wstring().c_str()), 7);
  script({L"{file " + (raiz / "t.$2k").wstring() + L"}", L"{esc}"});
  // Choosing the same file through the general entry gives the same code, so the result of the
  // tabular import is passed on.
  EXPECT_EQ(ImportaSapTexto(), 7);
  // The transcript was cleared once before both calls, so this covers the two of them.
  EXPECT_FALSE(tem(kved::transcript(), L"Application ERROR")) << kved::transcript();
  EXPECT_TRUE(barras().empty());
}

}  // namespace
