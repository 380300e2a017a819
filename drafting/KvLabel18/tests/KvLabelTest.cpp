// KVLabel in the host: the settings file, the three modes, the reference direction and the
// styles the label is made in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KvLabel18/KvLabel.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvSession/KvSession.h"
#include "db/AcDbMText.h"
#include "db/Conversions.h"
#include "db/TableLists.h"
#include "db/AcDbSymbolTable.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"

namespace {

// Gives each test a root folder of its own with copies of the two dialog files and no settings
// file, so a test starts from the defaults unless it writes one. The helpers read back what the
// command leaves: the lines of the file and the labels in model space.
class KvLabelTest : public kvtest::Session {
 protected:
  KvLabelTest() : Session({L"KvObjects18", L"KvLabel18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    raiz = useOwnRoot();
    std::filesystem::create_directories(raiz / "Label");
    for (const char* dcl : {"KVLabel.dcl", "Config.dcl"})
      std::filesystem::copy_file(std::filesystem::path(KV_TEST_ROOT) / "Label" / dcl,
                                 raiz / "Label" / dcl);
    // Cleared so that the texts searched for later come from the test's own commands.
    kved::clearTranscript();
  }
  std::filesystem::path arquivo() const { return raiz / "Label" / u8"ConfigPeça.cfg"; }
  // Read in binary with the carriage return taken off, so the comparison does not depend on the
  // line ends. A file that does not exist gives an empty list.
  std::vector<std::string> linhas() const {
    std::ifstream f(arquivo(), std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(f, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  struct Rotulo {
    std::wstring texto;
    double altura, rotacao;
  };
  // Opens each MText of model space for reading and closes it again. The contents come as a string
  // the caller must release, so it is copied into the result first.
  std::vector<Rotulo> rotulos() {
    std::vector<Rotulo> out;
    for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
      AcDbMText* m = nullptr;
      EXPECT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
      ACHAR* t = m->contents();
      out.push_back({t, m->textHeight(), m->rotation()});
      acutDelString(t);
      m->close();
    }
    return out;
  }
  static bool diz(const std::wstring& t, const std::wstring& s) {
    return t.find(s) != std::wstring::npos;
  }
  std::filesystem::path raiz;
};

// The defaults hold number 0 and increment 1, so the dialog proposes 1. The answers are the
// dialog, the point and an angle of 30 degrees, which is pi/6. The second line of the file becomes
// the confirmed 1.
TEST_F(KvLabelTest, WithoutAFileTheFirstLabelIsPeca1AndTheFileIsMade) {
  run(L"KVLabel", {L"{dialog ok}", L"10,20", L"30"});
  const auto r = rotulos();
  ASSERT_EQ(r.size(), 1u) << kvwin::toUtf8(kved::transcript());
  EXPECT_EQ(r[0].texto, L"Peca1");
  EXPECT_NEAR(r[0].rotacao, M_PI / 6, 1e-12);
  EXPECT_TRUE(diz(kved::transcript(), L"Nome da peça: Peca1"));
  // The configuration dialog was not confirmed: lines 7 to 9 keep their defaults.
  EXPECT_EQ(linhas(), (std::vector<std::string>{"Peca", "1", "1", "STANDARD", "STANDARD", "0", "0",
                                                "1", "1", "0", "0", "0"}));
}

// The refused number keeps the dialog open, which is why a cancel must follow. No file appears,
// because the check comes before the save.
TEST_F(KvLabelTest, TheNumberMustBeWhole) {
  run(L"KVLabel", {L"{dialog set radical 2.5}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(diz(kved::transcript(), L"Insira apenas números inteiros para o Radical."));
  EXPECT_TRUE(rotulos().empty());
  EXPECT_FALSE(std::filesystem::exists(arquivo()));
  // An empty name labels with the stored one.
  run(L"KVLabel", {L"{dialog set nome}", L"{dialog ok}", L"0,0", L"0"});
  ASSERT_EQ(rotulos().size(), 1u);
  // The empty field leaves the state without a name, so the label takes the first stored value.
  EXPECT_EQ(rotulos()[0].texto, L"Peca1");
}

// The first "ok" closes the configuration dialog and the second the name dialog. After that each
// label asks for a point and an angle but no dialog, and the empty answer at a point ends the
// command.
TEST_F(KvLabelTest, AutomaticLabelsStepByTheIncrementAndTheFileKeepsTheConfirmedNumber) {
  run(L"KVLabel", {L"{dialog press config}", L"{dialog set automatico 1}",
                   L"{dialog set incremento 2}", L"{dialog ok}", L"{dialog set radical 5}",
                   L"{dialog ok}", L"0,0", L"0", L"0,100", L"0", L"0,200", L"0", L""});
  std::vector<std::wstring> textos;
  for (const auto& r : rotulos()) textos.push_back(r.texto);
  // The confirmed 5 is used as it is, then each pass adds 2.
  EXPECT_EQ(textos, (std::vector<std::wstring>{L"Peca5", L"Peca7", L"Peca9"}))
      << kvwin::toUtf8(kved::transcript());
  const auto l = linhas();
  ASSERT_EQ(l.size(), 12u);
  // The file was last written when the dialog was confirmed, so it holds 5 and not the 9 of the
  // last label.
  EXPECT_EQ(l[1], "5");
  EXPECT_EQ(l[2], "2");
  EXPECT_EQ(l[10], "1");
  EXPECT_EQ(l[11], "1");
  kved::clearTranscript();
  run(L"KVLabel", {L"{dialog cancel}"});
  EXPECT_TRUE(diz(kved::transcript(), L"radical")) << kvwin::toUtf8(kved::transcript());
  // The next dialog therefore proposes 5 + 2 = 7.
  EXPECT_TRUE(diz(kved::transcript(), L"\"7\""));
}

// One angle is given, 45 degrees, followed by points alone: the later labels ask for no direction
// and keep pi/4. The numbers step from the confirmed 1 by the default increment of 1.
TEST_F(KvLabelTest, SemiAutomaticLabelsShareTheFirstDirection) {
  run(L"KVLabel", {L"{dialog press config}", L"{dialog set semiauto 1}", L"{dialog ok}",
                   L"{dialog ok}", L"0,0", L"45", L"0,100", L"0,200", L""});
  const auto r = rotulos();
  ASSERT_EQ(r.size(), 3u) << kvwin::toUtf8(kved::transcript());
  EXPECT_EQ(r[0].texto, L"Peca1");
  EXPECT_EQ(r[1].texto, L"Peca2");
  EXPECT_EQ(r[2].texto, L"Peca3");
  for (const auto& x : r) EXPECT_NEAR(x.rotacao, M_PI / 4, 1e-12);
  // The manual tile gives 0, and the semi-automatic choice turns it into 2 when the configuration
  // is accepted.
  EXPECT_EQ(linhas()[10], "2");
}

// The first line runs left to right by (100,-50). The second is drawn the other way, by (-100,50),
// and turns into the same (100,-50) once its ends are swapped.
TEST_F(KvLabelTest, ALineEitherWayGivesTheSameDirection) {
  const AcDbObjectId esquerda = addLine(AcGePoint3d(0, 50, 0), AcGePoint3d(100, 0, 0));
  const AcDbObjectId direita = addLine(AcGePoint3d(100, 250, 0), AcGePoint3d(0, 300, 0));
  run(L"KVLabel", {L"{dialog press config}", L"{dialog set entidade 1}", L"{dialog ok}",
                   L"{dialog ok}", L"500,0", pick(esquerda)});
  // The configuration is not opened again: the choice of a reference is read from the file the
  // first run wrote.
  run(L"KVLabel", {L"{dialog ok}", L"500,100", pick(direita)});
  const auto r = rotulos();
  ASSERT_EQ(r.size(), 2u) << kvwin::toUtf8(kved::transcript());
  EXPECT_NEAR(r[0].rotacao, r[1].rotacao, 1e-12);
  // The angle comes out between 0 and 2 pi, so the downward slope of about -0.464 is expected as
  // about 5.820.
  EXPECT_NEAR(r[0].rotacao, 2 * M_PI + std::atan2(-50.0, 100.0), 1e-12);
  // A pick of nothing falls back to the angle.
  run(L"KVLabel", {L"{dialog ok}", L"500,200", L"{pick 900,900}", L"90"});
  // The missed pick does not end the command: the answer after it, 90 degrees, is taken as the
  // angle.
  ASSERT_EQ(rotulos().size(), 3u);
  EXPECT_NEAR(rotulos()[2].rotacao, M_PI / 2, 1e-12);
}

// A member's outline segment under the pick gives the direction; a segment drawn backwards
// reads left to right all the same.
TEST_F(KvLabelTest, AMemberOutlineSegmentGivesTheDirection) {
  AcGePoint3d origem(0, 0, 0);
  const AcDbObjectId chapa = append(new KvChapa(origem, KvObject::Superior, 200, 10, 1000, 0, 0));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, chapa, AcDb::kForRead), Acad::eOk);
  AcDbExtents x;
  ASSERT_EQ(e->getGeomExtents(x), Acad::eOk);
  e->close();
  // The middle of the extents in x, so that the picks at the largest and smallest y fall on the
  // upper and lower edges, away from the corners.
  const double meio = (x.minPoint().x + x.maxPoint().x) / 2;
  auto em = [](double a, double b) {
    return L"{pick " + std::to_wstring(a) + L"," + std::to_wstring(b) + L"}";
  };
  run(L"KVLabel", {L"{dialog press config}", L"{dialog set entidade 1}", L"{dialog ok}",
                   L"{dialog ok}", L"0,500", em(meio, x.maxPoint().y)});
  run(L"KVLabel", {L"{dialog ok}", L"0,600", em(meio, x.minPoint().y)});
  const auto r = rotulos();
  ASSERT_EQ(r.size(), 2u) << kvwin::toUtf8(kved::transcript());
  // Sine and cosine are compared instead of the angle, because a level direction may come out as 0
  // or as nearly 2 pi. The cosine of 1 also rules out a label turned upside down.
  for (const auto& rotulo : r) EXPECT_NEAR(std::sin(rotulo.rotacao), 0.0, 1e-12);
  for (const auto& rotulo : r) EXPECT_NEAR(std::cos(rotulo.rotacao), 1.0, 1e-12);
  // Neither run fell back to the typed angle, so both directions came from the picked segments.
  EXPECT_FALSE(diz(kved::transcript(), L"ângulo de alinhamento"));
}

// The first half checks the list and the choice of a style from it, the second a label made in the
// current style.
TEST_F(KvLabelTest, ChildStylesAreNotListedAndTheCurrentStyleGivesTheHeight) {
  for (const wchar_t* nome : {L"OUTRO", L"OUTRO$0"})
    ASSERT_EQ(acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"s", RTSTR, nome, RTNONE), RTNORM);
  // Counts the table directly, so the expected length of the list does not depend on which styles
  // the drawing starts with.
  int todos = 0, filhos = 0;
  for (resbuf* r = acdbTblNext(L"DIMSTYLE", 1); r != nullptr; r = acdbTblNext(L"DIMSTYLE")) {
    for (const resbuf* g = r; g != nullptr; g = g->rbnext)
      if (g->restype == 2) {
        ++todos;
        filhos += std::wstring(g->resval.rstring).find(L'$') != std::wstring::npos;
      }
    acutRelRb(r);
  }
  ASSERT_EQ(filhos, 1);
  // The toggle for the current style is on by default and disables the list, so it is turned off
  // before a style is picked.
  run(L"KVLabel", {L"{dialog press config}", L"{dialog set dimcorrente 0}",
                   L"{dialog pick popdimstyle OUTRO}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(diz(kved::transcript(),
                  L"popdimstyle \"Cota:\" = \"0\" [" + std::to_wstring(todos - 1) + L" entries]"))
      << kvwin::toUtf8(kved::transcript());
  // The name dialog was cancelled, yet the style is in the run and in the file, because accepting
  // the configuration saves by itself.
  EXPECT_EQ(LabelRun().estiloDim, L"OUTRO");
  EXPECT_EQ(linhas()[3], "OUTRO");

  // The current style, with a scale of 10: the label is ten times TEXTSIZE.
  resbuf rb = {nullptr, RTREAL, {}};
  rb.resval.rreal = 10.0;
  acedSetVar(L"DIMSCALE", &rb);
  // Saves the scale of 10 in a style and makes it current. The command restores that style before
  // it reads the scale, so the scale must be part of it.
  ASSERT_EQ(acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"s", RTSTR, L"GRANDE", RTNONE), RTNORM);
  const std::wstring textoAntes = kved::stringVariable(L"TEXTSTYLE");
  run(L"KVLabel", {L"{dialog press config}", L"{dialog set dimcorrente 1}", L"{dialog ok}",
                   L"{dialog ok}", L"0,0", L"0"});
  const auto r = rotulos();
  ASSERT_EQ(r.size(), 1u) << kvwin::toUtf8(kved::transcript());
  EXPECT_NEAR(r[0].altura, 10.0 * kved::realVariable(L"TEXTSIZE"), 1e-9);
  // The command sets styles of its own while it makes the label; these checks show that the styles
  // and the echo setting are back afterwards.
  EXPECT_EQ(kved::stringVariable(L"DIMSTYLE"), L"GRANDE");
  EXPECT_EQ(kved::stringVariable(L"TEXTSTYLE"), textoAntes);
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
}

// The name has 17 characters and keeps the first 9, "PecaMuito". The values after each long line
// must still stand in their own places, which shows that the cut part was consumed and not read as
// another line.
TEST_F(KvLabelTest, LongLinesAreCutWithoutShiftingTheOthers) {
  std::ofstream(arquivo(), std::ios::binary)
      << "PecaMuitoComprida\r\n12\r\n3\r\nESTILO_DE_COTA_LONGO\r\nSTANDARD\r\n0\r\n0\r\n1\r\n1\r\n"
         "0\r\n0\r\n0\r\n";
  ASSERT_EQ(LabelLeArquivo(), 1);
  const std::wstring* l = LabelLinhas();
  EXPECT_EQ(l[0], L"PecaMuito");
  EXPECT_EQ(l[1], L"12");
  EXPECT_EQ(l[2], L"3");
  EXPECT_EQ(l[3], L"ESTILO_DE");
  EXPECT_EQ(l[4], L"STANDARD");
}

// The name dialog returns -1, which ends the loop before any point is asked: the answers given are
// not used, no label is made and CMDECHO is put back.
TEST_F(KvLabelTest, WithoutItsDialogTheCommandEndsAfterSayingSo) {
  std::filesystem::remove(raiz / "Label" / "KVLabel.dcl");
  run(L"KVLabel", {L"{dialog ok}", L"0,0", L"0"});
  EXPECT_TRUE(diz(kved::transcript(), L"Não foi possível inicializar dialog chamada \"KVLabel\""));
  EXPECT_TRUE(rotulos().empty());
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
}

}  // namespace
