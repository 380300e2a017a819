// "coluna.cfg" written and read back, its tolerant reading, and "viga.cfg" with the files it
// refuses.
#include "../../tests/ColunaTestSupport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "win/Paths.h"
#include "win/WinTypes.h"

#include <unistd.h>

namespace fs = std::filesystem;
using kvcoluna_test::escreveArquivo;
using kvcoluna_test::leArquivo;
using kvcoluna_test::vigaCfg;

namespace {

class ConfigTest : public ColunaTest {
 protected:
  // The process number in the name keeps test runs that go on at the same time from writing to one
  // file.
  fs::path arquivo(const char* nome) const {
    return fs::path(testing::TempDir()) / ("kvcoluna_" + std::to_string(::getpid()) + nome);
  }
  // The file's text in code page 1252 as wide text.
  static std::wstring cp1252(const std::string& s) {
    std::wstring w;
    // The unsigned char matters: ç is byte 0xE7, which a signed char would turn into a negative
    // number instead of the character 0xE7. One byte gives one character, which holds for the
    // letters used here.
    for (unsigned char c : s) w += static_cast<wchar_t>(c);
    return w;
  }
  static std::string bytes(const std::wstring& w) {
    std::string s;
    // The reverse of cp1252: each character is cut to its low byte, so it suits only text whose
    // characters lie below 256.
    for (wchar_t c : w) s += static_cast<char>(c);
    return s;
  }
};

}  // namespace

TEST_F(ConfigTest, SavedFileHoldsTheFourteenLines) {
  // A fresh object holds the built-in values, so the expected text also pins down what Padrao
  // sets.
  KV_PilarConfig c;
  const fs::path p = arquivo("grava.cfg");
  ASSERT_TRUE(c.Grava(p.wstring().c_str()));
  EXPECT_STREQ(c.mensagem, L"Arquivo salvo com sucesso.");
  // Comparing the whole text fixes the order of the lines, the quotes, the six decimals, the CR LF
  // ends and the one-byte ç and ã of the header.
  EXPECT_EQ(cp1252(leArquivo(p)),
            L"[Configuração - KvPilar]\r\n"
            L"DimStyle=\"1-10\"\r\n"
            L"TitleStyle=\"REGUA175\"\r\n"
            L"QtdStyle=\"REGUA100\"\r\n"
            L"TitleColor=3\r\n"
            L"QtdColor=4\r\n"
            L"FirstDim=10.000000\r\n"
            L"OtherDim=7.000000\r\n"
            L"LayerPilar=\"FAB-PILAR\"\r\n"
            L"LayerViga=\"FAB-VIGA\"\r\n"
            L"GndColor=3\r\n"
            L"NivelInicial=0.000000\r\n"
            L"CorrecaoEmenda=1\r\n"
            L"FolgaParaf=10.000000\r\n");
  EXPECT_FALSE(c.Grava(nullptr));
  // Grava creates no folder, so a path through a missing one fails at the open.
  EXPECT_FALSE(c.Grava((fs::path(testing::TempDir()) / "sem-pasta" / "x.cfg").wstring().c_str()));
  fs::remove(p);
}

TEST_F(ConfigTest, ReadBackGivesTheSameValues) {
  // Each value set here differs from its default. The second object starts from the defaults, so
  // it can match only through the file.
  KV_PilarConfig a;
  a.EstiloCota(L"1-25");
  a.EstiloTitulo(L"T1");
  a.EstiloQtd(L"Q2");
  a.LayerPilar(L"P-X");
  a.LayerViga(L"V-Y");
  a.CorTitulo(1);
  a.CorQtd(2);
  a.CorTerreno(5);
  a.CorrecaoEmenda(0);
  a.PrimeiraCota(12.5);
  a.OutrasCotas(8.25);
  // These fractions are exact in binary and need at most three decimals, so they survive the six
  // decimals of the file and can be compared for equality.
  a.NivelInicial(-1500.125);
  a.folgaParafuso = 12;
  const fs::path p = arquivo("volta.cfg");
  ASSERT_TRUE(a.Grava(p.wstring().c_str()));
  KV_PilarConfig b;
  ASSERT_TRUE(b.Le(p.wstring().c_str()));
  EXPECT_STREQ(b.mensagem, L"Leitura concludida com sucesso.");
  EXPECT_STREQ(b.estiloCota, L"1-25");
  EXPECT_STREQ(b.estiloTitulo, L"T1");
  EXPECT_STREQ(b.estiloQtd, L"Q2");
  EXPECT_STREQ(b.layerPilar, L"P-X");
  EXPECT_STREQ(b.layerViga, L"V-Y");
  EXPECT_EQ(b.corTitulo, 1);
  EXPECT_EQ(b.corQtd, 2);
  EXPECT_EQ(b.corTerreno, 5);
  EXPECT_EQ(b.correcaoEmenda, 0);
  EXPECT_EQ(b.primeiraCota, 12.5);
  EXPECT_EQ(b.outrasCotas, 8.25);
  EXPECT_EQ(b.nivelInicial, -1500.125);
  EXPECT_EQ(b.folgaParafuso, 12);
  wchar_t texto[64];
  ASSERT_TRUE(b.CopiaLayerPilar(texto));
  EXPECT_STREQ(texto, L"P-X");
  // The field holds text here, so it is the null destination that makes the copy fail.
  EXPECT_FALSE(b.CopiaEstiloCota(nullptr));
  fs::remove(p);
}

TEST_F(ConfigTest, ReadingIsTolerantOfCaseQuotesAndRemarks) {
  const fs::path p = arquivo("tolerante.cfg");
  // Mixes what the reader has to accept: a lower-case header and key, a value without quotes,
  // blanks around '=', a remark right after the value, and a line that ends in LF alone.
  escreveArquivo(p, bytes(L"[configuração - kvpilar]\r\n"
                          L"layerpilar=FAB-P2\r\n"
                          L"TitleColor=7 ; verde era 3\r\n"
                          L"FirstDim = 15.5;antes 10\n"
                          L"DimStyle=\"1-50\" ; estilo\r\n"));
  KV_PilarConfig c;
  ASSERT_TRUE(c.Le(p.wstring().c_str()));
  EXPECT_STREQ(c.layerPilar, L"FAB-P2");
  // The 3 in the remark must not reach the number, as the value is cut at ';' first.
  EXPECT_EQ(c.corTitulo, 7);
  EXPECT_EQ(c.primeiraCota, 15.5);
  EXPECT_STREQ(c.estiloCota, L"1-50");
  // Keys found in no line keep their values.
  EXPECT_STREQ(c.layerViga, L"FAB-VIGA");
  EXPECT_EQ(c.corQtd, 4);

  // A header alone still reads.
  escreveArquivo(p, bytes(L"[Configuração - KvPilar]\r\n"));
  KV_PilarConfig d;
  // 9 is not the default 4, so finding it after the read shows that Le does not go back to the
  // defaults for absent keys.
  d.CorQtd(9);
  ASSERT_TRUE(d.Le(p.wstring().c_str()));
  EXPECT_EQ(d.corQtd, 9);
  EXPECT_STREQ(d.mensagem, L"Leitura concludida com sucesso.");
  fs::remove(p);
}

TEST_F(ConfigTest, WrongOrMissingFilesChangeNothing) {
  const fs::path p = arquivo("errado.cfg");
  // The second line would set estiloCota to X if the header were not checked first.
  escreveArquivo(p, "[Outra coisa]\r\nDimStyle=\"X\"\r\n");
  KV_PilarConfig c;
  EXPECT_FALSE(c.Le(p.wstring().c_str()));
  EXPECT_STREQ(c.mensagem, L"Arquivo inválido.");
  EXPECT_STREQ(c.estiloCota, L"1-10");
  escreveArquivo(p, "");
  KV_PilarConfig d;
  EXPECT_FALSE(d.Le(p.wstring().c_str()));
  // An empty file fails before the header is compared, so the object gets no message, unlike the
  // wrong header above.
  EXPECT_EQ(d.mensagem, nullptr);
  EXPECT_FALSE(d.Le(nullptr));
  EXPECT_FALSE(d.Le(arquivo("nao-existe.cfg").wstring().c_str()));
  fs::remove(p);
  wchar_t caminho[MAX_PATH];
  // Only the end of the path is compared, since its root comes from the environment.
  EXPECT_TRUE(std::wstring(c.CaminhoPadrao(caminho)).ends_with(L"\\coluna\\coluna.cfg"));
}

TEST_F(ConfigTest, DerivedValuesComeFromTheDrawingStyles) {
  KV_PilarConfig c;
  db->setDimtxt(3.5);
  db->setTextsize(4.25);
  // Recalcula works on the application's working database, so this test relies on the fixture's db
  // being that drawing.
  c.Recalcula();
  // No style of those names: the drawing's current settings.
  EXPECT_EQ(c.alturaTextoCota, 3.5);
  EXPECT_EQ(c.alturaTitulo, 4.25);
  EXPECT_EQ(c.alturaQtd, 4.25);

  AcDbTextStyleTable* tabela = nullptr;
  ASSERT_EQ(db->getTextStyleTable(tabela, AcDb::kForWrite), Acad::eOk);
  auto* estilo = new AcDbTextStyleTableRecord;
  estilo->setName(L"REGUA175");
  estilo->setTextSize(1.75);
  ASSERT_EQ(tabela->add(estilo), Acad::eOk);
  // The style and its table were open for write and must be closed before Recalcula can open them
  // for read.
  estilo->close();
  tabela->close();
  c.Recalcula();
  EXPECT_EQ(c.alturaTitulo, 1.75);
  // The drawing still has no REGUA100, so this height stays at the current text size while the
  // title's follows its new style.
  EXPECT_EQ(c.alturaQtd, 4.25);

  // The dimension style of the settings, when the drawing has it.
  AcDbDimStyleTable* cotas = nullptr;
  ASSERT_EQ(db->getDimStyleTable(cotas, AcDb::kForWrite), Acad::eOk);
  auto* cota = new AcDbDimStyleTableRecord;
  // The name must equal the default estiloCota, because Recalcula looks the style up by that text.
  cota->setName(L"1-10");
  cota->setDimscale(10);
  cota->setDimtxt(1.8);
  AcCmColor verde;
  verde.setColorIndex(3);
  cota->setDimclrt(verde);
  ASSERT_EQ(cotas->add(cota), Acad::eOk);
  cota->close();
  cotas->close();
  c.Recalcula();
  EXPECT_EQ(c.escalaCota, 10);
  // 1.8 replaces the 3.5 set on the drawing above: once the style is found, the drawing's own
  // value no longer counts.
  EXPECT_EQ(c.alturaTextoCota, 1.8);
  EXPECT_EQ(c.corCota, 3);
}

TEST_F(ConfigTest, ShippedConnectionSettingsFieldByField) {
  KV_VigasConfig v;
  // Le without a path reads viga\viga.cfg below the folder in RUVADID2010, so the numbers that
  // follow are those of that file and have to change with it.
  ASSERT_TRUE(v.Le());
  EXPECT_TRUE(v.carregado);
  // 1 stands for the line "A325"; "A307" would give 0.
  EXPECT_EQ(v.classe, 1);
  EXPECT_TRUE(v.padrao);
  EXPECT_EQ(v.indiceCantoneira, 6);
  EXPECT_EQ(v.aba, 76.2);
  EXPECT_EQ(v.abaB, 76.2);
  EXPECT_EQ(v.espessura, 6.35);
  EXPECT_EQ(v.folgaChapaAlma, 10);
  EXPECT_EQ(v.numParafusos, 4);
  EXPECT_EQ(v.diametro, 19);
  EXPECT_FALSE(v.chapaDupla);
  EXPECT_EQ(v.folgaFuro, 1.6);
  EXPECT_EQ(v.distPrimeiroFuro, 50);
  EXPECT_FALSE(v.furacaoCentrada);
  EXPECT_EQ(v.tipoConector, 0);
  EXPECT_EQ(v.lados, 2);
  EXPECT_EQ(v.ab, 35);
  EXPECT_EQ(v.af, 75);
  EXPECT_EQ(v.tipoApoioPadrao, 0);
  // Values this plug-in does not use are kept as read.
  EXPECT_EQ(v.valor9, 12.5);
  EXPECT_EQ(v.valor31, 8);
  EXPECT_EQ(v.gabarito, 45);
}

TEST_F(ConfigTest, ConnectionSettingsFilesReadAndRefused) {
  const fs::path p = arquivo("viga.cfg");
  struct Case {
    const char* nome;
    std::string texto;
    bool ok;
    int tipo;
    double gabarito;
  } cases[] = {
      {"kind 9 is 2", vigaCfg({{26, "9"}}), true, 2, 45},
      {"a negative kind counts back", vigaCfg({{26, "-1"}}), true, 6, 45},
      // The last value needs no line end, and a long line is read whole.
      {"last line without its end", vigaCfg().substr(0, vigaCfg().size() - 2), true, 0, 45},
      {"long values", vigaCfg({{32, "45.000000000000000000001"}}), true, 0, 45},
      {"LF only", "VIGA_CFG\n" + vigaCfg().substr(10), true, 0, 45},
      {"short file", vigaCfg({}, 31), false, 0, 0},
      {"cleat row 11", vigaCfg({{4, "11"}}), false, 0, 0},
      {"cleat row -1", vigaCfg({{4, "-1"}}), false, 0, 0},
      {"header", vigaCfg({{1, "viga_cfg"}}), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    escreveArquivo(p, c.texto);
    // A new object for each case, so a refused file must show the initial zeros and not the values
    // of the case before.
    KV_VigasConfig v;
    EXPECT_EQ(v.Le(p.wstring().c_str()), c.ok);
    EXPECT_EQ(v.carregado, c.ok);
    EXPECT_EQ(v.tipoApoioPadrao, c.tipo);
    EXPECT_EQ(v.gabarito, c.gabarito);
    if (!c.ok) {
      // The zero diameter shows that a refusal comes before any value is stored.
      EXPECT_EQ(v.diametro, 0);
    }
  }
  // A refused file leaves a loaded instance as it was.
  KV_VigasConfig v;
  escreveArquivo(p, vigaCfg());
  ASSERT_TRUE(v.Le(p.wstring().c_str()));
  escreveArquivo(p, vigaCfg({{11, "22"}, {26, "4"}}, 20));
  EXPECT_FALSE(v.Le(p.wstring().c_str()));
  EXPECT_TRUE(v.carregado);
  EXPECT_EQ(v.diametro, 19);
  EXPECT_FALSE(v.Le(arquivo("nada.cfg").wstring().c_str()));
  // Classes and connectors other than the known ones leave the field.
  escreveArquivo(p, vigaCfg({{2, "A490"}, {20, "x"}}));
  // Both fields are set by hand first. "A490" and "x" match no branch in Le, so the read succeeds
  // and these two values must still be there afterwards.
  v.classe = 0;
  v.tipoConector = 1;
  ASSERT_TRUE(v.Le(p.wstring().c_str()));
  EXPECT_EQ(v.classe, 0);
  EXPECT_EQ(v.tipoConector, 1);
  fs::remove(p);
}
