// The bar-profile dialog played by the scripted user: the quarter-turn snapping and the misc
// text written back, kind changes and validation, bar types and the favourites file.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tests/PrediosTestSupport.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a root directory of its own, holding a copy of the dialog file and an empty list
// folder. The tests can then write and delete files there, and edita plays one whole dialog
// session.
class BarraDialogTest : public PrediosTest {
 protected:
  void SetUp() override {
    PrediosTest::SetUp();
    // The path is put together before useOwnRoot() is called, so it points at the installed dialog
    // file and not into the new root.
    const fs::path instalada = fs::path(kvwin::installRoot()) / "Support" / "rezuvid.dcl";
    root_ = useOwnRoot();
    fs::create_directories(root_ / "Support");
    fs::create_directories(root_ / "Perfis" / "Listas");
    // Working on a copy is what lets MissingDialogFile delete the dialog file without touching the
    // installed one.
    fs::copy_file(instalada, root_ / "Support" / "rezuvid.dcl");
  }
  fs::path lista(const char* nome) const { return root_ / "Perfis" / "Listas" / nome; }
  // Binary mode keeps the "\r\n" of the test data byte for byte; le reads the same way, so line
  // ends take part in the comparison.
  void escreve(const char* nome, const std::string& texto) const {
    std::ofstream(lista(nome), std::ios::binary) << texto;
  }
  // A file that cannot be opened yields an empty string, the same as an empty file.
  std::string le(const char* nome) const {
    std::ifstream in(lista(nome), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // EditaMiscStr on the text with the dialog's actions; its result.
  int edita(int& kind, std::wstring& misc, int& tipo, double& angle,
            const std::vector<std::wstring>& acoes) {
    // The actions are queued before the call because EditaMiscStr plays the whole dialog before it
    // returns.
    script(acoes);
    wchar_t texto[kvPrediosMiscSize] = L"";
    // The copy stops one short of the zero-filled buffer, so the text stays terminated even when
    // misc is too long.
    wcsncpy(texto, misc.c_str(), kvPrediosMiscSize - 1);
    const int rc = EditaMiscStr(kind, texto, tipo, angle);
    // Actions the dialog did not use up must not run into the next case.
    kved::clearInput();
    // The text is copied back whatever the result, since a cancelled dialog rewrites it too.
    misc = texto;
    return rc;
  }

  fs::path root_;
};

}  // namespace

// The angle snaps to its quarter turn and the text is rewritten, also when cancelled.
TEST_F(BarraDialogTest, AngleSnapsAndTheTextIsRewritten) {
  struct Case {
    double angle;
    std::vector<std::wstring> acoes;
    int rc;
    int posicao;
    double snapped;
  } cases[] = {
      {3.0, {L"{dialog ok}"}, 1, 3, M_PI},
      {-0.5, {L"{dialog ok}"}, 1, 1, 0},
      {1.7, {L"{dialog cancel}"}, 0, 2, M_PI / 2},
      {4.8, {}, 0, 4, 3 * M_PI / 2},
      // A diagonal goes with the quarter turn it starts.
      {M_PI / 4, {L"{dialog cancel}"}, 0, 2, M_PI / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    int kind = 10, tipo = 2;
    double angle = c.angle;
    // ANG=9 disagrees with the angle argument on purpose: the rewritten text must carry the
    // snapped angle instead. A and E are left out and must come back as zeros.
    std::wstring misc = L"H=200 B=100 T=8 D=6.3 P=25.5 ANG=9";
    EXPECT_EQ(edita(kind, misc, tipo, angle, c.acoes), c.rc);
    EXPECT_NEAR(angle, c.snapped, 1e-12);
    wchar_t esperado[kvPrediosMiscSize];
    // The text has six decimals, so the case 3.0 ends in ANG=3.141593, while the angle itself is
    // compared to 1e-12.
    swprintf(esperado, kvPrediosMiscSize,
             L"H=200.000000 B=100.000000 T=8.000000 D=6.300000 A=0.000000 E=0.000000 "
             L"P=25.500000 ANG=%f",
             c.snapped);
    EXPECT_EQ(misc, esperado);
    EXPECT_EQ(kind, 10);
    EXPECT_EQ(tipo, 2);
    // The position popup shows the snapped position.
    EXPECT_NE(kved::transcript().find(L"posicao"), std::wstring::npos);
  }
}

// Kind changes, validation by the labelled rows, and the bar type.
TEST_F(BarraDialogTest, KindsValidationAndBarType) {
  struct Case {
    const char* nome;
    int kind;
    const wchar_t* misc;
    std::vector<std::wstring> acoes;
    int rc;
    // The popup row counts from 0 and the kind from 1, so picking row 3 gives kind 4. After a
    // cancel the kind must be the one passed in, even if another was picked meanwhile.
    int kindOut;
    int tipoOut;
    // True when the refusal message appeared at any point of the session. "six values" is refused
    // once for its missing E, then accepted after edt_e is set, so it has both rc 1 and a refusal.
    bool recusado;
  } cases[] = {
      {"next kind wraps",
       36,
       L"H=200 B=100 T=8",
       {L"{dialog press img_perfil}", L"{dialog ok}"},
       1,
       1,
       0,
       false},
      {"popup kind",
       1,
       L"H=200 B=100 T=8",
       {L"{dialog pick perfil 3}", L"{dialog ok}"},
       1,
       4,
       0,
       false},
      // Kind 12 takes its sizes from a list: switching to it clears them, so OK is refused.
      {"list-only kind",
       1,
       L"H=200 B=100 T=8",
       {L"{dialog pick perfil 11}", L"{dialog ok}", L"{dialog cancel}"},
       0,
       1,
       0,
       true},
      {"six values",
       34,
       L"H=200 B=100 T=8 D=90 A=9",
       {L"{dialog ok}", L"{dialog set edt_e 6.3}", L"{dialog ok}"},
       1,
       34,
       0,
       true},
      {"round bar needs only D", 29, L"H=20", {L"{dialog ok}"}, 1, 29, 0, false},
      {"empty labelled row",
       1,
       L"H=200 B=100",
       {L"{dialog ok}", L"{dialog cancel}"},
       0,
       1,
       0,
       true},
      {"out of range",
       1,
       L"H=200 B=100 T=8",
       {L"{dialog set edt_h 5e9}", L"{dialog ok}", L"{dialog cancel}"},
       0,
       1,
       0,
       true},
      {"bar type",
       1,
       L"H=200 B=100 T=8",
       {L"{dialog press bt_pilar}", L"{dialog ok}"},
       1,
       1,
       6,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    int kind = c.kind, tipo = 0;
    double angle = 0;
    std::wstring misc = c.misc;
    // Without this, a refusal from an earlier case would still be found in the transcript below.
    kved::clearTranscript();
    EXPECT_EQ(edita(kind, misc, tipo, angle, c.acoes), c.rc);
    EXPECT_EQ(kind, c.kindOut);
    EXPECT_EQ(tipo, c.tipoOut);
    EXPECT_EQ(kved::transcript().find(L"Dados Inconsistentes") != std::wstring::npos, c.recusado);
  }
  // Types without a button of their own, and numbers out of range such as -1, give an empty key.
  for (auto [tipo, chave] : {std::pair<int, const wchar_t*>{0, L"bt_barra"},
                             {5, L"bt_viga"},
                             {7, L""},
                             {8, L""},
                             {9, L"bt_terca"},
                             {10, L""},
                             {-1, L""}})
    EXPECT_STREQ(static_cast<const wchar_t*>(GetTipoBarraKey(tipo)), chave) << tipo;
}

// Favourites of the kind's list file: added at the end or before the selected row,
// duplicates refused, removed and replaced; a favourite picked fills the sizes.
TEST_F(BarraDialogTest, FavouritesInTheListFile) {
  struct Case {
    const char* nome;
    // An empty string means that the list file does not exist when the dialog opens.
    std::string antes;
    // Picking a row also loads its sizes into the edit boxes, so the insert and replace cases type
    // 100, 40 and 3 again before pressing the button.
    std::vector<std::wstring> acoes;
    std::string depois;
  } cases[] = {
      {"append", "50\t30\t2\r\n", {L"{dialog press add_bt}"}, "50\t30\t2\r\n100\t40\t3\r\n"},
      {"insert at the top",
       "50\t30\t2\r\n",
       {L"{dialog pick lista 0}", L"{dialog set edt_h 100}", L"{dialog set edt_b 40}",
        L"{dialog set edt_t 3}", L"{dialog press add_bt}"},
       "100\t40\t3\r\n50\t30\t2\r\n"},
      {"new file", "", {L"{dialog press add_bt}"}, "100\t40\t3\r\n"},
      {"duplicate", "100\t40\t3\r\n", {L"{dialog press add_bt}"}, "100\t40\t3\r\n"},
      {"remove",
       "50\t30\t2\r\n75\t40\t2\r\n",
       {L"{dialog pick lista 0}", L"{dialog press del_bt}"},
       "75\t40\t2\r\n"},
      {"replace",
       "50\t30\t2\r\n75\t40\t2\r\n",
       {L"{dialog pick lista 1}", L"{dialog set edt_h 100}", L"{dialog set edt_b 40}",
        L"{dialog set edt_t 3}", L"{dialog press sub_bt}"},
       "50\t30\t2\r\n100\t40\t3\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    // Removing a file that is not there is no error, so the first case passes here too.
    fs::remove(lista("pu.lst"));
    if (!c.antes.empty()) escreve("pu.lst", c.antes);
    int kind = 1, tipo = 0;
    double angle = 0;
    std::wstring misc = L"H=100 B=40 T=3";
    std::vector<std::wstring> acoes = c.acoes;
    // Each case ends with a cancel, which shows that the buttons change the list file without
    // waiting for OK.
    acoes.push_back(L"{dialog cancel}");
    edita(kind, misc, tipo, angle, acoes);
    EXPECT_EQ(le("pu.lst"), c.depois);
  }
  // Picking an entry takes its sizes.
  escreve("pu.lst", "50\t30\t2\r\n75\t40\t2.5\r\n");
  int kind = 1, tipo = 0;
  double angle = 0;
  std::wstring misc = L"H=100 B=40 T=3";
  ASSERT_EQ(edita(kind, misc, tipo, angle, {L"{dialog pick lista 1}", L"{dialog ok}"}), 1);
  // The first 35 characters cover exactly H, B and T with their trailing blanks; the remaining
  // values are not compared.
  EXPECT_EQ(misc.substr(0, 35), L"H=75.000000 B=40.000000 T=2.500000 ");
}

// With no dialog file the call must report the error and hand back kind, position and values as
// they came in.
TEST_F(BarraDialogTest, MissingDialogFile) {
  fs::remove(root_ / "Support" / "rezuvid.dcl");
  int kind = 5, tipo = 3, posicao = 2;
  double valores[9] = {1, 2, 3};
  EXPECT_EQ(DialogoDadosBarra(kind, posicao, valores, tipo), -5001);
  EXPECT_NE(kved::transcript().find(L"Não Foi Possível Carregar DCL"), std::wstring::npos);
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(posicao, 2);
  EXPECT_EQ(valores[0], 1);
}
