// CHFUROS in the host: the dialogs' rules and checks, what each pattern sends and leaves in
// the drawing, and the ways out of the prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Furos18/Furos.h"
#include "KvSession/KvSession.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/Evaluator.h"
#include "win/Codepage.h"

namespace {

// Runs the command in a host session with scripted answers and checks two things: the command
// texts it sent and the entities and variables it left. chfuros queues the answers, evaluates the
// LISP call and returns what was sent, while comeca counts the commands with a given beginning.
// Settings stay readable through FurosAtual after a call, because they are reset only when the
// next one starts. Unless a test changes them, the figures come from 3 rows and 2 columns at 42
// with diameter 14.
class FurosTest : public kvtest::Session {
 protected:
  FurosTest() : Session({L"KvObjects18", L"Furos18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    kved::clearTranscript();
    // Saves a style named "1-12" for the dimension code to restore, then makes Standard current so
    // a test can see it given back.
    acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"s", RTSTR, L"1-12", RTNONE);
    acedCommand(RTSTR, L"_.DIMSTYLE", RTSTR, L"r", RTSTR, L"Standard", RTNONE);
  }
  // Runs the command with the answers; the commands it sent.
  std::vector<std::wstring> chfuros(const std::vector<std::wstring>& respostas) {
    // The answers must be queued before the call, which reads them at its dialogs and prompts.
    script(respostas);
    kved::recordSentCommands(false);
    kved::recordSentCommands(true);
    kvlisp::evaluate(L"(c:chfuros)");
    return kved::sentCommands();
  }
  static int comeca(const std::vector<std::wstring>& enviados, const std::wstring& inicio) {
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // beginning of the text.
    return static_cast<int>(std::count_if(enviados.begin(), enviados.end(),
                                          [&](const auto& s) { return s.rfind(inicio, 0) == 0; }));
  }
  static bool diz(const std::wstring& t, const std::wstring& s) {
    return t.find(s) != std::wstring::npos;
  }
};

TEST_F(FurosTest, TheDefaultsDrawOneArrayedDonutAndItsCentreLines) {
  const auto enviados = chfuros({L"{dialog ok}", L"100,200"});
  ASSERT_FALSE(enviados.empty()) << kvwin::toUtf8(kved::transcript());
  // The pick is the top left hole and drawing starts at the lowest row: 200 - 2 * 42 = 116.
  EXPECT_EQ(comeca(enviados, L"\"_.DONUT\" 0 \"14\" 100,116 \"\""), 1)
      << testing::PrintToString(enviados);
  EXPECT_EQ(comeca(enviados, L"\"_.ARRAY\" "), 1);
  for (const auto& s : enviados) {
    if (s.rfind(L"\"_.ARRAY\" ", 0) != 0) continue;
    // After the selection come the rows, the columns, the row spacing and the column spacing.
    EXPECT_NE(s.find(L"\"\" \"r\" \"3\" \"2\" \"42\" \"42\""), std::wstring::npos)
        << kvwin::toUtf8(s);
  }
  EXPECT_EQ(comeca(enviados, L"\"._LINE\" "), 5);
  EXPECT_EQ(comeca(enviados, L"\"_.DIM\""), 0);
  // A donut is a polyline, so 3 by 2 holes make 6 of them.
  EXPECT_EQ(modelSpace(AcDbPolyline::desc()).size(), 6u);
  // Two vertical lines of the columns, three horizontal of the rows.
  int verticais = 0, horizontais = 0;
  for (const AcDbObjectId& id : modelSpace(AcDbLine::desc())) {
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
    // Each comparison adds 1 when the line has that direction.
    verticais += l->startPoint().x == l->endPoint().x;
    horizontais += l->startPoint().y == l->endPoint().y;
    l->close();
  }
  EXPECT_EQ(verticais, 2);
  EXPECT_EQ(horizontais, 3);
  // The command sets CMDECHO to 0 and changes the layer while drawing, so both must be back.
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
  EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"0");
}

TEST_F(FurosTest, TheTilesProposeSpacingsFromTheDiameter) {
  // Three diameters of 20 are 60 for both spacings, and the blocks need 60 + 60 = 120. Cancelling
  // leaves these values in FurosAtual.
  chfuros({L"{dialog set edit_diam_furos 20}", L"{dialog cancel}"});
  EXPECT_EQ(FurosAtual().interLinhas, L"60");
  EXPECT_EQ(FurosAtual().interColunas, L"60");
  EXPECT_EQ(FurosAtual().afastamento, L"120");

  // The new call is back at diameter 14, hence 42.
  chfuros({L"{dialog set edit_linhas 2}", L"{dialog cancel}"});
  EXPECT_EQ(FurosAtual().interLinhas, L"42");

  // A single column leaves only the three diameters, 3 * 14 = 42, as the block spacing.
  chfuros({L"{dialog set edit_colunas 1}", L"{dialog cancel}"});
  EXPECT_EQ(FurosAtual().afastamento, L"42");

  // Values longer than their tiles are kept as the tiles hold them.
  chfuros({L"{dialog set edit_diam_furos 1234567}", L"{dialog cancel}"});
  EXPECT_EQ(FurosAtual().diametro, L"12345");

  // The button closes the first dialog, so the next answers go to the slot dialog. A length of 12
  // is not above the diameter of 14 and is replaced by 14 + 1.
  chfuros({L"{dialog press oblongos_bt}", L"{dialog set edit_comprim 12}", L"{dialog cancel}"});
  EXPECT_TRUE(FurosAtual().oblongos);
  EXPECT_EQ(FurosAtual().comprimento, L"15");
  EXPECT_TRUE(diz(kved::transcript(), L"Comprimento DEVE ser MAIOR que Diametro"));
}

TEST_F(FurosTest, AcceptChecksTheValuesInOrder) {
  // One set of typed values and the message expected for it, null where the values must pass. A
  // spacing that fails with 3 rows passes with 1, because a single row does not use it.
  struct Caso {
    std::wstring linhas, colunas, sr, sc, d, blocos;
    const wchar_t* erro;
  } casos[] = {
      {L"0", L"2", L"42", L"42", L"14", L"1", L"Defina corretamente o Numero de Linhas"},
      {L"3", L"", L"42", L"42", L"14", L"1", L"Defina corretamente o Numero de Colunas"},
      {L"3", L"2", L"0", L"42", L"14", L"1", L"Defina corretamente o Inter Linhas"},
      {L"1", L"2", L"0", L"42", L"14", L"1", nullptr},
      {L"3", L"2", L"42", L"0.5", L"14", L"1", L"Defina corretamente o Inter Colunas"},
      {L"3", L"2", L"42", L"42", L"0", L"1", L"Defina corretamente o Diametro dos Furos"},
      {L"3", L"2", L"40", L"42", L"14", L"1", L"Inter Linhas e Diametro INCOMPATIVEIS"},
      {L"1", L"2", L"40", L"42", L"14", L"1", nullptr},
      {L"3", L"2", L"42", L"41", L"14", L"1", L"Inter Colunas e Diametro INCOMPATIVEIS"},
      {L"3", L"2", L"42", L"42", L"14", L"x", L"Defina corretamente a Quantidade de Blocos"},
  };
  for (const Caso& c : casos) {
    // Starts from the defaults, so fields outside the table stay acceptable.
    FurosConfig f;
    f.linhas = c.linhas, f.colunas = c.colunas, f.interLinhas = c.sr, f.interColunas = c.sc;
    f.diametro = c.d, f.blocos = c.blocos;
    const wchar_t* erro = FurosValida(f);
    // Compared for null first, so the texts are compared only when both exist.
    EXPECT_EQ(erro == nullptr, c.erro == nullptr) << kvwin::toUtf8(c.erro ? c.erro : L"-");
    if (erro != nullptr && c.erro != nullptr) {
      EXPECT_STREQ(erro, c.erro);
    }
  }
  // In the dialog the message shows and the dialog stays open.
  const auto enviados =
      chfuros({L"{dialog set edit_inter_linhas 40}", L"{dialog ok}", L"{dialog cancel}"});
  // The spacing of 40 is below 42: the tile's handler warns, accept then refuses it, and cancel is
  // needed to leave the open dialog.
  EXPECT_TRUE(diz(kved::transcript(), L"Inter Linhas Abaixo do Ideal"));
  EXPECT_TRUE(diz(kved::transcript(), L"Inter Linhas e Diametro INCOMPATIVEIS"));
  EXPECT_TRUE(enviados.empty());
}

TEST_F(FurosTest, FourClicksOnThePictureComeBackToTheFirstPlace) {
  chfuros({L"{dialog press slide_1}", L"{dialog press slide_1}", L"{dialog press slide_1}",
           L"{dialog press slide_1}", L"{dialog cancel}"});
  // The index runs on from 1 to 5; its remainder modulo 4 is 1 again, the first place.
  EXPECT_EQ(FurosAtual().indice, 5);
  // Index 2: the insertion point is the middle of the top row.
  const auto enviados = chfuros({L"{dialog press slide_1}", L"{dialog ok}", L"100,200"});
  EXPECT_EQ(comeca(enviados, L"\"_.DONUT\" 0 \"14\" 79,116 "), 1)
      << testing::PrintToString(enviados);
}

TEST_F(FurosTest, DimensionsLabelAndRowLeaders) {
  // A line drawn beforehand, to show that the erasures leave earlier entities alone.
  addLine(AcGePoint3d(-500, -500, 0), AcGePoint3d(-400, -500, 0));
  const auto enviados = chfuros({L"{dialog set cotar_tg 1}", L"{dialog ok}", L"100,200"});
  EXPECT_EQ(comeca(enviados, L"\"_.DIMSTYLE\" \"restore\" \"1-12\""), 1);
  // One gap between 2 columns and two gaps between 3 rows.
  EXPECT_EQ(comeca(enviados, L"\"_.DIM\" \"horizontal\" "), 1);
  EXPECT_EQ(comeca(enviados, L"\"_.DIM\" \"vertical\" "), 2);
  // The label starts one spacing past the last column, at 100 + 2 * 42 = 184 on the top row, and
  // rises 2 * 14 + 75 = 103.
  EXPECT_EQ(comeca(enviados, L"\"_.DIM\" \"leader\" 184,200 \"@0,103\" \"\" \"FUROS %%c14\""), 1)
      << testing::PrintToString(enviados);
  // The label's leader and one for each of the two row gaps share this x.
  EXPECT_EQ(comeca(enviados, L"\"_.DIM\" \"leader\" 184,"), 3);
  // Two erasures after each of the two row leaders.
  EXPECT_EQ(comeca(enviados, L"\"_.ERASE\" "), 4);
  EXPECT_EQ(comeca(enviados, L"\"_.DIMSTYLE\" \"restore\" \"Standard\""), 1);
  EXPECT_EQ(modelSpace(AcDbDimension::desc()).size(), 3u);
  // Only the label's leader is left.
  EXPECT_EQ(modelSpace(AcDbLeader::desc()).size(), 1u);
  // The erasures took only what the leaders made: the drawing's own line stays.
  EXPECT_EQ(modelSpace(AcDbLine::desc()).size(), 6u);
}

TEST_F(FurosTest, TheDefaultSlotIsOneClosedOutline) {
  const auto enviados = chfuros({L"{dialog press oblongos_bt}", L"{dialog ok}", L"0,0"});
  // The half circles are gone as arcs because they were joined into the polylines.
  EXPECT_EQ(modelSpace(AcDbArc::desc()).size(), 0u) << testing::PrintToString(enviados);
  const auto polilinhas = modelSpace(AcDbPolyline::desc());
  ASSERT_EQ(polilinhas.size(), 6u) << testing::PrintToString(enviados);
  AcDbPolyline* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, polilinhas.front(), AcDb::kForRead), Acad::eOk);
  AcDbExtents e;
  p->getGeomExtents(e);
  AcGePoint3d inicio, fim;
  p->getStartPoint(inicio);
  p->getEndPoint(fim);
  const unsigned vertices = p->numVerts();
  const bool fechada = p->isClosed();
  p->close();
  // Two arcs and two lines joined: closed, or open with its ends on one point.
  EXPECT_TRUE(fechada ? vertices == 4u : vertices == 5u && inicio.isEqualTo(fim)) << vertices;
  // The length of 20 covers the round ends, and the width is the diameter of 14.
  EXPECT_NEAR(e.maxPoint().x - e.minPoint().x, 20.0, 1e-9);
  EXPECT_NEAR(e.maxPoint().y - e.minPoint().y, 14.0, 1e-9);
  EXPECT_NEAR((e.maxPoint().x + e.minPoint().x) / 2, 0.0, 1e-9);
  // The first outline belongs to the lowest row, 2 * 42 below the pick at 0.
  EXPECT_NEAR((e.maxPoint().y + e.minPoint().y) / 2, -84.0, 1e-9);
}

// Vertical slots in two blocks, dimensioned: each block one group along X at the spacing.
TEST_F(FurosTest, VerticalSlotsInTwoBlocks) {
  const auto enviados = chfuros({L"{dialog press oblongos_bt}", L"{dialog press vertical_rd}",
                                 L"{dialog set edit_qtd_blocos 2}", L"{dialog set cotar_tg 1}",
                                 L"{dialog ok}", L"0,0"});
  // Setting two blocks proposes the spacing: 3 * 14 + 42 = 84.
  EXPECT_EQ(FurosAtual().afastamento, L"84");
  // The first block's label stands at 2 * 42 = 84.
  EXPECT_EQ(comeca(enviados, L"\"_.DIM\" \"leader\" 84,0 \"@0,103\" \"\" \"OBLONGOS %%c14x20\""), 1)
      << testing::PrintToString(enviados);
  // The second block starts at 84, so its label is at 84 + 84 = 168.
  EXPECT_EQ(comeca(enviados, L"\"_.DIM\" \"leader\" 168,0 "), 1);
  const auto polilinhas = modelSpace(AcDbPolyline::desc());
  ASSERT_EQ(polilinhas.size(), 12u);
  double xs[2];
  int i = 0;
  // Each block has 6 slots, so entries 0 and 6 are the first slots of the two blocks.
  for (const AcDbObjectId& id : {polilinhas[0], polilinhas[6]}) {
    AcDbPolyline* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
    AcDbExtents e;
    p->getGeomExtents(e);
    p->close();
    // Upright slots swap the measures: 14 wide and 20 high.
    EXPECT_NEAR(e.maxPoint().x - e.minPoint().x, 14.0, 1e-9);
    EXPECT_NEAR(e.maxPoint().y - e.minPoint().y, 20.0, 1e-9);
    xs[i++] = (e.maxPoint().x + e.minPoint().x) / 2;
  }
  EXPECT_NEAR(xs[0], 0.0, 1e-9);
  EXPECT_NEAR(xs[1], 84.0, 1e-9);
}

TEST_F(FurosTest, EscAtAPromptEndsWithTheStateGivenBack) {
  // Esc at the plain pick, at the horizontal distance and at the vertical distance. Each comes
  // before the pattern is drawn, so no command may have been sent.
  for (const auto& respostas : std::vector<std::vector<std::wstring>>{
           {L"{dialog ok}", L"{esc}"},
           {L"{dialog set xy_rd 1}", L"{dialog ok}", L"0,0", L"{esc}"},
           {L"{dialog set xy_rd 1}", L"{dialog ok}", L"0,0", L"10", L"0,0", L"{esc}"}}) {
    EXPECT_TRUE(chfuros(respostas).empty());
    EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
    EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"0");
  }
  EXPECT_TRUE(modelSpace().empty());

  // Repeated: an empty answer goes on, Esc ends it and puts the switch off.
  const int osmode = kved::intVariable(L"OSMODE");
  chfuros({L"{dialog set des_mult 1}", L"{dialog ok}", L"0,0", L"", L"500,0", L"{esc}"});
  // Two patterns of 6 holes, one for each insertion point.
  EXPECT_EQ(modelSpace(AcDbPolyline::desc()).size(), 12u);
  EXPECT_FALSE(FurosRepetir()) << kvwin::toUtf8(kved::transcript());
  EXPECT_EQ(kved::intVariable(L"OSMODE"), osmode);
  // The switch is kept from one call to the next until a repeated drawing ends.
  chfuros({L"{dialog set des_mult 1}", L"{dialog cancel}"});
  EXPECT_TRUE(FurosRepetir());
  // The switch is already on here, so the dialog is only accepted. "Sim" goes on and a small "n"
  // stops, adding two patterns of 6 to the 12 there.
  chfuros({L"{dialog ok}", L"1000,0", L"Sim", L"1500,0", L"n"});
  EXPECT_FALSE(FurosRepetir());
  EXPECT_EQ(modelSpace(AcDbPolyline::desc()).size(), 24u);
}

TEST_F(FurosTest, ThePointFromTwoReferencesAndTwoDistances) {
  // The point is 10 + 30 = 40 and 20 + 5 = 25, so the lowest row lies at 25 - 84 = -59. The
  // references' 500 and 900 are ignored.
  const auto enviados =
      chfuros({L"{dialog set xy_rd 1}", L"{dialog ok}", L"10,500", L"30", L"900,20", L"5"});
  EXPECT_EQ(comeca(enviados, L"\"_.DONUT\" 0 \"14\" 40,-59 "), 1)
      << testing::PrintToString(enviados);
}

TEST_F(FurosTest, WithoutItsDialogsNothingIsDrawn) {
  useOwnRoot();
  // When the dialog cannot be loaded, FurosDialogos reports it and returns 0, so the command ends
  // before any prompt for a point.
  EXPECT_TRUE(chfuros({L"{dialog ok}", L"0,0"}).empty());
  EXPECT_TRUE(diz(kved::transcript(), L"Nao consigo Carregar DCL !!"));
}

}  // namespace
