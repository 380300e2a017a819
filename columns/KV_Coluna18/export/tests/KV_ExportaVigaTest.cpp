// The beam connection file: every line, and the rows and series it picks.
#include "../../tests/ColunaTestSupport.h"

namespace fs = std::filesystem;
using kvcoluna_test::leArquivo;

namespace {

// Checks the exported connection file against a known column and beam. SetUp fills both, a test
// then completes the beam's bolt rows, and exporta adds the beam to the column, writes the file
// and reads it back. The raw text stays in texto for a byte comparison, while the returned lines
// serve checks by index. Changes to viga must therefore come before exporta.
class ExportaVigaTest : public ColunaTest {
 protected:
  // A CS welded column of one piece with one floor; the beam goes on floor 1, face Leste.
  void SetUp() override {
    ColunaTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    pilar.tipo = 0;
    pilar.subTipo = 3;
    pilar.altura = 400;
    pilar.largura = 200;
    pilar.tf = 12.5;
    pilar.tw = 8;
    pilar.comprimento = 6000;
    pilar.GravaTrecho(0);
    pilar.quantidade = 2;
    wcscpy(pilar.nome, L"P 12 A");
    pilar.pavimentos.Redistribui(1, 3000);
    viga.comprimento = 6000;
    viga.nivel = 3000;
    viga.altura = 300;
    viga.largura = 150;
    viga.tf = 9.5;
    viga.tw = 6.3;
  }
  // Sets the fields both tests need; padrao, the angle index and the leg sizes stay as they were
  // unless the test sets them.
  static void linha(LinhaApoio& l, int classe, int lados, double d, int n, double ab, double af) {
    l.classe = classe;
    l.lados = lados;
    l.diametro = d;
    l.numParafusos = n;
    l.ab = ab;
    l.af = af;
  }
  std::vector<std::string> exporta() {
    EXPECT_TRUE(pilar.AdicionaViga(viga, 0, 1));
    // The running test's name makes the file name, so one test does not overwrite another's
    // output.
    const fs::path f =
        fs::path(testing::TempDir()) /
        (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".kvi");
    // Floor 0 and face 1 must match the AdicionaViga call above, or there is no beam to export.
    EXPECT_TRUE(pilar.ExportaViga(0, 1, f.wstring().c_str()));
    texto = leArquivo(f);
    std::vector<std::string> linhas;
    std::string l;
    // A line counts only once its newline is met; text after the last newline would be dropped
    // here but still shows in texto.
    for (char c : texto) {
      if (c == '\n') {
        // The file is written in text mode and carries "\r\n"; dropping the '\r' lets the tests
        // compare bare values.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
        l.clear();
      } else {
        l += c;
      }
    }
    return linhas;
  }

  KV_Pilar pilar;
  KV_Viga viga;
  std::string texto;
};

}  // namespace

TEST_F(ExportaVigaTest, WebCleatsOnAWeldedColumn) {
  ASSERT_TRUE(viga.apoio.DefineTipo(0));
  ASSERT_EQ(viga.apoio.numLinhas, 1);
  LinhaApoio& r = viga.apoio.linhas[0];
  // Two bolt columns (lados 2) set the third and fourth side flags below, both taken from this one
  // row.
  linha(r, 1, 2, 19.05, 3, 35, 75);
  r.padrao = 1;
  r.indiceCantoneira = 6;
  r.aba = 76.2;
  r.abaB = 76.2;
  r.espessura = 6.35;
  viga.apoio.espessuraChapa = 6.35;
  // The returned lines are not needed: this test compares texto, line ends included.
  exporta();
  // The bolt block 19.05, 3, 35.00, 75.00 stands twice in a row because a single row is also
  // written as the second. The empty entry after the two "nil" is the newline that opens the next
  // group.
  const char* esperado[] = {"VIGA",
                            "6000.00",
                            "3000.00",
                            "300.00",
                            "150.00",
                            "9.50",
                            "6.30",
                            "0",
                            "Zozaze v1.00",
                            "400.00",
                            "200.00",
                            "12.50",
                            "8.00",
                            "0",
                            "3",
                            "19.05",
                            "35.00",
                            "75.00",
                            "76.20",
                            "6.35",
                            "6",
                            "0",
                            "6.35",
                            "1",
                            "76.20",
                            "76.20",
                            "6.35",
                            "A325",
                            "A325",
                            "A325",
                            "0",
                            "0",
                            "1",
                            "1",
                            "0",
                            "19.05",
                            "3",
                            "35.00",
                            "75.00",
                            "19.05",
                            "3",
                            "35.00",
                            "75.00",
                            "0",
                            "1",
                            "cs",
                            "1",
                            "50",
                            "nil",
                            "nil",
                            "",
                            "S/ APDAS",
                            "1",
                            "S/ lista_conect_stud",
                            "2",
                            "P 12 A",
                            "S/ LISTA_DIAFRAG",
                            "1",
                            "1",
                            "76.20",
                            "76.20",
                            "6.35",
                            "nil",
                            "nil",
                            "user",
                            "0",
                            "S/ lista_conect_u",
                            "1",
                            "0.00",
                            "0.00",
                            "0"};
  std::string bytes;
  for (const char* l : esperado) bytes += std::string(l) + "\r\n";
  // Guards the table itself; the next test relies on the same 71 lines for its indexes.
  EXPECT_EQ(std::size(esperado), 71u);
  EXPECT_EQ(texto, bytes);
}

TEST_F(ExportaVigaTest, SecondRowSeriesAndGap) {
  ASSERT_TRUE(viga.apoio.DefineTipo(3));
  ASSERT_EQ(viga.apoio.numLinhas, 2);
  // The two rows differ in each value passed, so a line taken from the wrong row shows up.
  linha(viga.apoio.linhas[0], 0, 0, 16, 2, 30, 60);
  linha(viga.apoio.linhas[1], 1, 1, 22, 4, 40, 80);
  viga.tipo = 2;
  viga.subTipo = 3;
  viga.afastamento = 400;
  viga.rotacao = 2;
  pilar.subTipo = 2;
  pilar.rotacao = 1;
  const auto l = exporta();
  ASSERT_EQ(l.size(), 71u);
  EXPECT_EQ(l[27], "A307");
  EXPECT_EQ(l[29], "A325");
  EXPECT_EQ(l[31], "1");  // row 1 on one side
  EXPECT_EQ(l[34], "1");  // row 0 on no side
  EXPECT_EQ((std::vector<std::string>(l.begin() + 39, l.begin() + 43)),
            (std::vector<std::string>{"22.00", "4", "40.00", "80.00"}));
  EXPECT_EQ(l[45], "cvs");
  EXPECT_EQ(l[46], "2");  // face 1 turned by 1: even
  EXPECT_EQ(l[64], "cs");
  // The beam's tipo is written counting from one: 2 becomes 3.
  EXPECT_EQ(l[67], "3");
  EXPECT_EQ(l[68], "100.00");  // 400 overall less two flanges of 150
  // A rotation is reduced to a flag, so 2 is written as 1.
  EXPECT_EQ(l[70], "1");
}

TEST_F(ExportaVigaTest, NoBeamOrNoFile) {
  // Face 2 has no beam, so the export returns before it opens anything and no x.kvi appears.
  EXPECT_FALSE(pilar.ExportaViga(0, 2, L"x.kvi"));
  ASSERT_TRUE(viga.apoio.DefineTipo(0));
  ASSERT_TRUE(pilar.AdicionaViga(viga, 0, 1));
  // The beam is in place here, so the open is what fails: mode "w" creates a file but not its
  // folders.
  EXPECT_FALSE(pilar.ExportaViga(0, 1, L"/nonexistent/folder/viga.kvi"));
}
