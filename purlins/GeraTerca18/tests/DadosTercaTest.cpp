// The purlin data: the set list's hiding and restoring, the .kvi data file and terca.cfg.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GeraTerca18/DadosTerca.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "win/Environment.h"

namespace fs = std::filesystem;

namespace {

class DadosTercaTest : public kvtest::Session {
 protected:
  DadosTercaTest() : Session({L"KvObjects18", L"KV__MaterialList18", L"GeraTerca18"}) {}
  // The settings file and the data files go to a root of the test's own, named once the
  // modules have loaded from the installation root.
  void SetUp() override {
    Session::SetUp();
    const wchar_t* antes = _wgetenv(L"RUVADID2010");
    formerRoot = antes ? antes : L"";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::path(::testing::TempDir()) / (std::string("geraterca_") + info->name());
    fs::remove_all(root);
    fs::create_directories(root / "Terca");
    _wputenv_s(L"RUVADID2010", root.wstring().c_str());
  }
  void TearDown() override {
    _wputenv_s(L"RUVADID2010", formerRoot.c_str());
    Session::TearDown();
  }
  std::wstring formerRoot;
  std::wstring arquivo(const char* nome) const { return (root / nome).wstring(); }
  static std::string le(const std::wstring& p) {
    std::ifstream in(fs::path(p), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void grava(const std::wstring& p, const std::string& text) {
    std::ofstream(fs::path(p), std::ios::binary) << text;
  }
  static void troca(std::string& text, const std::string& de, const std::string& para) {
    const size_t at = text.find(de);
    ASSERT_NE(at, std::string::npos) << de;
    text.replace(at, de.size(), para);
  }
  fs::path root;
};

void poeSets(DadosTercaLista& lista, int n) {
  lista.SetNumTercas(n);
  for (int i = 0; i < n; ++i) {
    ItemTerca& it = lista.Item(i);
    it.Nome = KvString(L"T") + KvString(i + 1);
    it.Qtd = i + 2;
    it.Vao = 6000 + i;
    it.BE = 100 * i;
    it.BD = 50 * i;
  }
}

}  // namespace

// Lowering the count hides sets, raising it brings them back unchanged before copying the last.
TEST_F(DadosTercaTest, TheSetCountHidesAndRestores) {
  DadosTercaLista lista;
  poeSets(lista, 5);
  lista.SetNumTercas(3);
  EXPECT_EQ(lista.NumTercas, 3u);
  EXPECT_EQ(lista.length(), 5u);
  lista.SetNumTercas(4);
  EXPECT_EQ(lista.Item(3).Vao, 6003);
  lista.SetNumTercas(6);
  ASSERT_EQ(lista.length(), 6u);
  EXPECT_EQ(lista.Item(4).Vao, 6004);
  EXPECT_EQ(std::wstring(lista.Item(5).Nome), L"T5");
  EXPECT_EQ(lista.Item(5).Vao, 6004);
  EXPECT_NE(&lista.Item(5), &lista.Item(4));

  DadosTercaLista copia;
  copia = lista;
  lista.SetNumTercas(2);
  EXPECT_EQ(copia.NumTercas, 6u);
  EXPECT_EQ(copia.length(), 6u);
  EXPECT_NE(&copia.Item(0), &lista.Item(0));
}

// Three sets and every record come back; only the sets in use are written.
TEST_F(DadosTercaTest, TheDataFileRoundTripsTheSetsInUse) {
  DadosTerca dados;
  dados.UsarBOM = 1;
  dados.Folga = 10;
  dados.Secao = {200, 75, 2.65, 10, 25, 3};
  dados.Beirado = {1, 2};
  dados.MaoFrancesa = {1, 13.9, 800};
  dados.Furacao = {60, 50, 40, 30, 61, 2};
  poeSets(dados.Lista, 5);
  dados.Lista.SetNumTercas(3);
  const std::wstring p = arquivo("tres.kvi");
  ASSERT_EQ(dados.Salva(p.c_str()), 1);
  const std::string text = le(p);
  EXPECT_EQ(text.rfind("[Header]\r\nAppId=GeraTerca\r\nDocType=DataFile\r\n\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("[GeraTerca.Secao]\r\nH=200.\r\nB=75.\r\nT=2.6499999999999999112\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[GeraTerca.Lista.2]"), std::string::npos);
  EXPECT_EQ(text.find("[GeraTerca.Lista.3]"), std::string::npos);
  const size_t secao = text.find("[GeraTerca.Secao]");
  const size_t lista = text.find("[GeraTerca.Lista]");
  EXPECT_LT(text.find("[GeraTerca.Terca]"), secao);
  EXPECT_LT(text.find("[GeraTerca.Beirado]"), lista);

  DadosTerca lido;
  ASSERT_EQ(lido.Carrega(p.c_str()), 1);
  EXPECT_EQ(lido.UsarBOM, 1);
  EXPECT_EQ(lido.Folga, 10);
  EXPECT_DOUBLE_EQ(lido.Secao.T, 2.65);
  EXPECT_DOUBLE_EQ(lido.Secao.D, 25);
  EXPECT_EQ(lido.Secao.Perfil, 3);
  EXPECT_EQ(lido.Beirado.Tipo, 2);
  EXPECT_DOUBLE_EQ(lido.MaoFrancesa.Dametro, 13.9);
  EXPECT_EQ(lido.MaoFrancesa.Posicao, 800);
  EXPECT_EQ(lido.Furacao.G, 61);
  EXPECT_EQ(lido.Furacao.LinhasCorrentes, 2);
  ASSERT_EQ(lido.Lista.NumTercas, 3u);
  for (int i = 0; i < 3; ++i) {
    const ItemTerca& it = lido.Lista.Item(i);
    EXPECT_EQ(std::wstring(it.Nome), std::wstring(L"T") + std::to_wstring(i + 1));
    EXPECT_EQ(it.Qtd, i + 2);
    EXPECT_EQ(it.Vao, 6000 + i);
    EXPECT_EQ(it.BE, 100 * i);
    EXPECT_EQ(it.BD, 50 * i);
  }
}

// A foreign header, a missing file or a missing section refuse the file.
TEST_F(DadosTercaTest, AForeignOrIncompleteFileIsRefused) {
  DadosTerca dados;
  const std::wstring p = arquivo("a.kvi");
  ASSERT_EQ(dados.Salva(p.c_str()), 1);
  const std::string bom = le(p);
  struct Caso {
    const char *de, *para;
  };
  for (const Caso& c :
       {Caso{"AppId=GeraTerca", "AppId=geraterca"}, Caso{"DocType=DataFile", "DocType=CfgFile"},
        Caso{"[GeraTerca.Furacao]", "[GeraTerca.Outra]"},
        Caso{"[GeraTerca.Lista.0]", "[GeraTerca.Lista.9]"}}) {
    std::string text = bom;
    troca(text, c.de, c.para);
    grava(p, text);
    DadosTerca lido;
    EXPECT_EQ(lido.Carrega(p.c_str()), 0) << c.para;
  }
  DadosTerca lido;
  EXPECT_EQ(lido.Carrega(arquivo("nenhum.kvi").c_str()), 0);
}

// A file without a count loads one set; a count out of 1..100 is brought into range.
TEST_F(DadosTercaTest, TheFilesSetCountIsKeptInRange) {
  DadosTerca dados;
  poeSets(dados.Lista, 3);
  const std::wstring p = arquivo("n.kvi");
  ASSERT_EQ(dados.Salva(p.c_str()), 1);
  const std::string bom = le(p);
  struct Caso {
    const char* linha;
    unsigned esperado;
  };
  for (const Caso& c : {Caso{"", 1}, Caso{"NumTercas=0\r\n", 1}, Caso{"NumTercas=150\r\n", 100},
                        Caso{"NumTercas=-3\r\n", 100}, Caso{"NumTercas=2\r\n", 2}}) {
    std::string text = bom;
    troca(text, "NumTercas=3\r\n", c.linha);
    grava(p, text);
    DadosTerca lido;
    // Sets past the file's own are copies of the first with no section to read.
    const int r = lido.Carrega(p.c_str());
    EXPECT_EQ(lido.Lista.NumTercas, c.esperado) << c.linha;
    EXPECT_EQ(r, c.esperado <= 3 ? 1 : 0) << c.linha;
    EXPECT_EQ(lido.Lista.Item(0).Vao, 6000) << c.linha;
  }
}

// terca.cfg keeps the style name, scale type and scale; a limited length below 1000 is not
// taken; DIMSCALE 0 makes the base distances follow the viewport.
TEST_F(DadosTercaTest, TheSettingsFileRoundTrips) {
  {
    TercaCfg cfg;
    EXPECT_EQ(std::wstring(cfg.DimStyle), L"*Corrente*");
    cfg.DimStyle = L"COTAS";
    cfg.HorScaleType = 1;
    cfg.HorScale = 5000;
    EXPECT_EQ(cfg.Salva(), 1);
  }
  const std::wstring p = (root / "Terca" / "terca.cfg").wstring();
  const std::string text = le(p);
  EXPECT_NE(text.find("[Header]\r\nAppId=GeraTerca\r\nDocType=CfgFile\r\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("[CfgData]\r\nDimStyle=COTAS\r\nHorScaleType=1\r\nHorScale=5000."),
            std::string::npos)
      << text;
  {
    TercaCfg cfg;
    EXPECT_EQ(std::wstring(cfg.DimStyle), L"COTAS");
    EXPECT_EQ(cfg.HorScaleType, 1);
    EXPECT_DOUBLE_EQ(cfg.HorScale, 5000);
  }
  std::string small = text;
  troca(small, "HorScale=5000.", "HorScale=500.");
  grava(p, small);
  TercaCfg cfg;
  EXPECT_EQ(cfg.HorScaleType, 1);
  EXPECT_DOUBLE_EQ(cfg.HorScale, 4000);

  // A name the drawing lacks falls back to the current style.
  AcDbDimStyleTableRecord* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForWrite), Acad::eOk);
  style->setDimscale(0);
  style->close();
  cfg.AplicaDimStyle();
  EXPECT_DOUBLE_EQ(cfg.DimStyleRec->dimscale(), 0);
  EXPECT_DOUBLE_EQ(cfg.GetOffset(), 10 * kvAdjustDimScale(0));
  EXPECT_DOUBLE_EQ(cfg.GetDimStep(), 7 * kvAdjustDimScale(0));
}
