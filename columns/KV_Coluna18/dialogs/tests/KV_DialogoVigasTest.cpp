// The supported-beam dialog, played as a user would.
#include "../../tests/ColunaTestSupport.h"
#include "KV_Coluna18/dialogs/KV_DialogoVigas.h"
#include "ed/CommandLine.h"

namespace fs = std::filesystem;

namespace {

// Each test types beams onto the pages of a three-floor column, one page for each floor and face,
// by queueing actions and running DialogoVigas on the fixture's pilar. The return value tells an
// accepted dialog (1) from a cancelled one (0), the transcript kept in saida shows messages and
// tile changes, and pilar shows what was stored. A second run in the same test starts from the
// column the first one left.
class DialogoVigasTest : public ColunaTest {
 protected:
  // A fatal failure in the base SetUp returns from that function alone, so it is checked before
  // going on. The floors end up at 3000, 6000 and 9000.
  void SetUp() override {
    ColunaTest::SetUp();
    if (HasFatalFailure()) return;
    pilar.tipo = 0;
    pilar.altura = 400;
    pilar.largura = 200;
    pilar.tf = 12.5;
    pilar.tw = 8;
    pilar.comprimento = 9000;
    pilar.GravaTrecho(0);
    pilar.pavimentos.Redistribui(3, 9000);
  }
  // The added cancel ends a dialog that an action refused to close. After a successful accept it
  // is left unread, and the next call clears it.
  int joga(const std::vector<std::wstring>& acoes) {
    kved::clearTranscript();
    kved::clearInput();
    std::vector<std::wstring> a = acoes;
    a.push_back(L"{dialog cancel}");
    script(a);
    const int r = DialogoVigas(pilar);
    saida = kved::transcript();
    return r;
  }
  bool tem(const std::wstring& parte) const {
    std::wcout << saida;
    return saida.find(parte) != std::wstring::npos;
  }
  // A welded I beam typed on the current page.
  static std::vector<std::wstring> viga() {
    // The radio comes first because it switches the page to having a beam; the fields after it
    // belong to that beam.
    return {L"{dialog press cv_radio}", L"{dialog set edit_h 6000}", L"{dialog set edit_d 300}",
            L"{dialog set edit_b 150}", L"{dialog set edit_tf 9.5}", L"{dialog set edit_tw 6.3}"};
  }

  KV_Pilar pilar;
  std::wstring saida;
};

}  // namespace

// The first change of face is tried on a beam with no values and must be refused; the same change
// works once viga() has filled the fields.
TEST_F(DialogoVigasTest, InvalidFieldBlocksAMoveAndStoredBeamsSurviveOffAndOn) {
  std::vector<std::wstring> a = {L"{dialog press cv_radio}", L"{dialog pick ori_show 1}"};
  for (const auto& s : viga()) a.push_back(s);
  for (const wchar_t* s : {L"{dialog pick ori_show 1}", L"{dialog pick ori_show 0}",
                           L"{dialog press sv_radio}", L"{dialog press cv_radio}"})
    a.push_back(s);
  EXPECT_EQ(joga(a), 0);
  // The refused move stays on Norte: the next one still changes the popup.
  EXPECT_TRUE(tem(L"{dialog pick ori_show 1}\n  error = \"Verifique o valor de \"Alma (tw)\".\""));
  EXPECT_TRUE(tem(L"{dialog pick ori_show 1}\n  ori_show = \"1\""));
  // Switched off and on: the values typed come back.
  const std::size_t on = saida.rfind(L"{dialog press cv_radio}");
  // The radio is pressed three times in this script, so the search runs from the end to look at
  // the tiles shown after the last press.
  ASSERT_NE(on, std::wstring::npos);
  EXPECT_NE(saida.find(L"edit_h = \"6000.00\"", on), std::wstring::npos);
  EXPECT_NE(saida.find(L"edit_tw = \"6.30\"", on), std::wstring::npos);
  // The title names the floor and face on screen.
  EXPECT_TRUE(tem(L"title \"Definir Pavimentos. Pavimento : 1, Orientação : Norte.\""));
  EXPECT_TRUE(tem(L"title = \"Definir Pavimentos. Pavimento : 1, Orientação : Leste.\""));
  // Cancelled: the column is unchanged.
  EXPECT_FALSE(pilar.TemViga(0, 0));
}

// Two kinds of refusal are covered: a bad field of the beam itself, and a valid beam whose
// connection does not fit the column. Both accepts are refused, so the added cancel ends each run
// with 0.
TEST_F(DialogoVigasTest, BoxGapAndConnectionChecked) {
  std::vector<std::wstring> a = viga();
  for (const wchar_t* s :
       {L"{dialog press next_bt}", L"{dialog press next_bt}", L"{dialog set edit_d 200}",
        L"{dialog set edit_b 75}", L"{dialog set edit_tw 3}", L"{dialog set edit_gap 100}",
        L"{dialog press accept}"})
    a.push_back(s);
  EXPECT_EQ(joga(a), 0);
  EXPECT_TRUE(tem(L"Verifique o valor de \"Afastamento (g)\"."));

  // A column too narrow for the beam's connection.
  pilar.largura = 60;
  pilar.GravaTrecho(0);
  std::vector<std::wstring> b = viga();
  b.push_back(L"{dialog press accept}");
  EXPECT_EQ(joga(b), 0);
  EXPECT_TRUE(tem(L"error = \"Erro no apoio: \" As abas"));
}

// facesComVigas follows the beams stored on accept: a beam on floor 0, face 0 makes it 1, and
// removing that sole beam in the second run brings it back to 0.
TEST_F(DialogoVigasTest, ConfirmedBeamsSetTheFacesAndNoneClearsThem) {
  std::vector<std::wstring> a = viga();
  a.push_back(L"{dialog press accept}");
  EXPECT_EQ(joga(a), 1);
  EXPECT_TRUE(pilar.TemViga(0, 0));
  EXPECT_EQ(pilar.facesComVigas, 1);
  EXPECT_EQ(joga({L"{dialog press sv_radio}", L"{dialog press accept}"}), 1);
  EXPECT_EQ(pilar.facesComVigas, 0);
}

TEST_F(DialogoVigasTest, ExportAndEccentricity) {
  const fs::path f = fs::path(testing::TempDir()) / "vigas-export.kvi";
  // A file left by an earlier run would make the existence check below pass without any export.
  fs::remove(f);
  // Wide enough for the cleats moved off the axis.
  pilar.largura = 400;
  pilar.GravaTrecho(0);
  // The ok closes the eccentricity dialog and the {file} line answers the file request. The items
  // are spelled as std::wstring because a braced list in a range for needs a single type, and the
  // path line is already a std::wstring.
  std::vector<std::wstring> a = viga();
  for (const std::wstring& s :
       {std::wstring(L"{dialog press excent_bt}"), std::wstring(L"{dialog set excent_edt 10}"),
        std::wstring(L"{dialog ok}"), std::wstring(L"{dialog press export_viga}"),
        L"{file " + f.wstring() + L"}", std::wstring(L"{dialog press accept}")})
    a.push_back(s);
  EXPECT_EQ(joga(a), 1);
  ASSERT_TRUE(fs::exists(f));
  EXPECT_EQ(kvcoluna_test::leArquivo(f).substr(0, 6), "VIGA\r\n");
  EXPECT_TRUE(tem(L"Arquivo de exportação KVI"));
  ASSERT_NE(pilar.pavimentos.Dizu(0, 0), nullptr);
  EXPECT_EQ(pilar.pavimentos.Dizu(0, 0)->apoio.posicao, 10.0);
}

// The connection dialog opens from the beam dialog with the values on screen, so its edits pass
// through two accepts: the first closes APOIOS, the second stores the beam in the column.
TEST_F(DialogoVigasTest, ConnectionDialogEditsTheBeamOnScreen) {
  std::vector<std::wstring> a = viga();
  // An invalid field keeps the connection dialog closed.
  a.push_back(L"{dialog set edit_tw 0}");
  a.push_back(L"{dialog press def_apoio_bt}");
  a.push_back(L"{dialog set edit_tw 6.3}");
  // One next_bt moves the connection from type 0 to type 1, the plate, whose thickness is edit_t.
  for (const wchar_t* s :
       {L"{dialog press def_apoio_bt}", L"{dialog press next_bt}", L"{dialog set edit_t 9.5}",
        L"{dialog press accept}", L"{dialog press accept}"})
    a.push_back(s);
  EXPECT_EQ(joga(a), 1);
  EXPECT_TRUE(
      tem(L"{dialog press def_apoio_bt}\n  error = \"Verifique o valor de \"Alma (tw)\".\""));
  EXPECT_NE(saida.find(L"Dialog APOIOS ends with status 1."), std::wstring::npos);
  ASSERT_NE(pilar.pavimentos.Dizu(0, 0), nullptr);
  EXPECT_EQ(pilar.pavimentos.Dizu(0, 0)->apoio.tipo, 1);
  EXPECT_EQ(pilar.pavimentos.Dizu(0, 0)->apoio.espessuraChapa, 9.5);
}
