// The settings file: key matching, defaults, rewrites that keep the file's other lines, and
// failures that leave the old file whole.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ed/Transcript.h"
#include "settings/IniFile.h"
#include "settings/RezuvidCfg.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

const std::wstring kMensagem = L"\nNão foi possível abrir arquivo INI.\n";

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(kvwin::stateDir()) / "root";
    fs::create_directories(root / "Support");
    SetEnvironmentVariable(L"RUVADID2010", root.wstring().c_str());
    ConstroiCaminhoCfg();
    IniFile::EsqueceAviso();
    kved::clearTranscript();
  }
  void TearDown() override { SetEnvironmentVariable(L"RUVADID2010", L"" KV_TEST_ROOT); }
  // The file as bytes; lines given with "\n" are written with CR LF.
  void write(const std::string& text) {
    std::string crlf;
    for (char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    std::ofstream(ini(), std::ios::binary) << crlf;
  }
  std::string read() {
    std::ifstream in(ini(), std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    std::string lf;
    for (char c : text)
      if (c != '\r') lf += c;
    return lf;
  }
  fs::path ini() { return root / "Support" / "REZUVID.INI"; }
  std::wstring get(const wchar_t* key) {
    wchar_t value[IniFile::kLineMax + 1] = L"";
    IniFile f;
    return f.GetKey(key, value) == RTNORM ? value : L"<none>";
  }
  int messages() {
    const std::wstring t = kved::transcript();
    int n = 0;
    for (std::size_t at = t.find(kMensagem); at != std::wstring::npos;
         at = t.find(kMensagem, at + 1))
      ++n;
    return n;
  }
  fs::path root;
};

TEST_F(IniFileTest, KeysAreTheExactTextBeforeTheFirstEquals) {
  write("Vestir =40\nFolgaChapa=2.5=x\nsolto\nCotaC1=7\nCotaC1=8\n" + std::string(260, 'k') +
        "=1\n");
  EXPECT_EQ(get(L"Vestir"), L"<none>");  // the blank belongs to the key
  EXPECT_EQ(get(L"Vestir "), L"40");
  EXPECT_EQ(get(L"FolgaChapa"), L"2.5=x");
  EXPECT_EQ(get(L"solto"), L"");    // a line without "=" is all key
  EXPECT_EQ(get(L"CotaC1"), L"7");  // the first line wins
  EXPECT_EQ(get(L"cotac1"), L"<none>");
  // A line longer than 253 characters is not read, and its file and line are told.
  EXPECT_EQ(get(std::wstring(7, L'k').c_str()), L"<none>");
  EXPECT_EQ(get(std::wstring(260, L'k').c_str()), L"<none>");
  EXPECT_NE(kved::transcript().find(L"REZUVID.INI, linha 6: mais de 253 caracteres"),
            std::wstring::npos);
  EXPECT_EQ(messages(), 0);
}

TEST_F(IniFileTest, GeneralSettingsTakeTheirDefaults) {
  write("Vestir=30\n");
  LeCfgRezuvid();
  EXPECT_EQ(Vestir, 30);
  EXPECT_EQ(TipoGousset, 1);
  EXPECT_EQ(NumGoussets, 1);
  EXPECT_EQ(TipoDesenho, 1);
  EXPECT_EQ(FabricaComPT, 1);
  for (double v : {CordaoMinDeSolda, FolgaEntreBarras, FolgaSolda, FolgaChapa, CotaAf1, CotaAf2,
                   EspGousset, CompTol})
    EXPECT_EQ(v, 0.0);
  for (int v : {CotaC1, CotaC2, CotaC3, OnPrompt, AfastaBarra, BOM, CompTolUnit, Insercao})
    EXPECT_EQ(v, 0);

  write("Vestir =30\nCordaoMinDeSolda=4.5\nInsercao=-1\nTipoDesenho=0\nEspGousset=9.5\n");
  LeCfgRezuvid();
  EXPECT_EQ(Vestir, 50);
  EXPECT_EQ(CordaoMinDeSolda, 4.5);
  EXPECT_EQ(Insercao, -1);
  EXPECT_EQ(TipoDesenho, 0);
  EXPECT_EQ(EspGousset, 9.5);
}

TEST_F(IniFileTest, BoltedBarRecordDefaultsAndRoundTrip) {
  write("BP_NUM_PARAFUSOS=3\nBP_COTA_C7=1\nEDT_EIXOTOGRIP=25\n");
  CfgBarraParafusada cfg;
  cfg.EdtA = 99;
  LeCfgBarraParafusada(cfg);
  EXPECT_EQ(cfg.RB_1Linha, 1);
  EXPECT_EQ(cfg.FolgaParafuso, 2);
  EXPECT_EQ(cfg.NumParafusos, 3);
  EXPECT_EQ(cfg.EdtA, 0);  // missing: the default, not what the record held
  EXPECT_EQ(cfg.CotaC[6], 1);
  EXPECT_EQ(cfg.EdtEixoToGrip, 25);

  CfgBarraParafusada out;
  int* fields = &out.RB_1Linha;
  for (int i = 0; i < 24; ++i) fields[i] = 100 + i;
  EXPECT_EQ(GravaCfgBarraParafusada(out), RTNORM);
  CfgBarraParafusada back;
  LeCfgBarraParafusada(back);
  const int* got = &back.RB_1Linha;
  for (int i = 0; i < 24; ++i) EXPECT_EQ(got[i], 100 + i) << i;
  const std::string text = read();
  // The lines that were there are replaced in place; the others follow in record order.
  EXPECT_EQ(text.substr(0, 72),
            "BP_NUM_PARAFUSOS=102\nBP_COTA_C7=117\nEDT_EIXOTOGRIP=123\nBP_RB_1LINHA=100\n");
  EXPECT_EQ(text.substr(text.size() - 30), "BP_EDT_AF3=121\nBP_EDT_AF4=122\n");
}

TEST_F(IniFileTest, SetKeyReplacesTheFirstLineDropsEmptyOnesAndKeepsTheOrder) {
  write("Vestir=30\n\nab\nBP_NUM_PARAFUSOS=2\nOnPrompt=1\nBP_NUM_PARAFUSOS=9\n");
  IniFile f;
  EXPECT_EQ(f.SetKey(L"BP_NUM_PARAFUSOS", L"4"), RTNORM);
  EXPECT_EQ(read(), "Vestir=30\nab\nBP_NUM_PARAFUSOS=4\nOnPrompt=1\nBP_NUM_PARAFUSOS=9\n");
  EXPECT_EQ(f.SetKey(L"FolgaSolda", L"1.5"), RTNORM);
  EXPECT_EQ(read(),
            "Vestir=30\nab\nBP_NUM_PARAFUSOS=4\nOnPrompt=1\nBP_NUM_PARAFUSOS=9\nFolgaSolda=1.5\n");
  EXPECT_FALSE(fs::exists(root / "Support" / "REZUVID.INI.tmp"));

  // A line longer than 253 characters is kept as it was.
  write("Vestir=30\n" + std::string(250, 'k') + "=12345\n");
  EXPECT_EQ(f.SetKey(L"Vestir", L"40"), RTNORM);
  EXPECT_EQ(read(), "Vestir=40\n" + std::string(250, 'k') + "=12345\n");

  // A missing file is made with the one line.
  fs::remove(ini());
  EXPECT_EQ(f.SetKey(L"Vestir", L"60"), RTNORM);
  EXPECT_EQ(read(), "Vestir=60\n");
}

TEST_F(IniFileTest, AWriteRefusedHalfWayLeavesTheOldFileWhole) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "CfgMarcas.Pos." + std::to_string(i) + "=50.0 1\n";
  write(text);
  const std::string before = read();
  // Files may grow to 256 bytes only: the rewrite fails part of the way through.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 256;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  IniFile f;
  const int rc = f.SetKey(L"CfgMarcas.Pos.0", L"10.0 2");
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(rc, RTERROR);
  EXPECT_EQ(read(), before);
  EXPECT_FALSE(fs::exists(root / "Support" / "REZUVID.INI.tmp"));
  EXPECT_EQ(messages(), 1);

  // The rewrite's own file cannot be made: refused too, nothing lost.
  fs::create_directories(root / "Support" / "REZUVID.INI.tmp");
  EXPECT_EQ(f.SetKey(L"Vestir", L"70"), RTERROR);
  EXPECT_EQ(read(), before);
}

TEST_F(IniFileTest, AMissingFileIsToldOnceUntilItIsReadAgain) {
  LeCfgRezuvid();
  CfgBarraParafusada cfg;
  LeCfgBarraParafusada(cfg);
  LeCfgSolda();
  EXPECT_EQ(messages(), 1);
  EXPECT_EQ(Vestir, 50);
  EXPECT_EQ(cfg.FolgaParafuso, 2);
  write("Vestir=30\n");
  LeCfgRezuvid();
  EXPECT_EQ(Vestir, 30);
  fs::remove(ini());
  LeCfgRezuvid();
  EXPECT_EQ(messages(), 2);
}

TEST_F(IniFileTest, WeldSettingsKeepTheBeadWhenItsKeyIsMissing) {
  write("CordaoMinDeSolda=6\nFolgaEntreBarras=3\nFolgaSolda=2\n");
  LeCfgSolda();
  write("Vestir=30\n");
  LeCfgSolda();
  EXPECT_EQ(CordaoMinDeSolda, 6.0);
  EXPECT_EQ(FolgaEntreBarras, 0.0);
  EXPECT_EQ(FolgaSolda, 0.0);
}

}  // namespace
