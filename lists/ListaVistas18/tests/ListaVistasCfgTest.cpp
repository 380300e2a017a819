// The settings files of the five kinds, read and written in a root of the test's own, and the
// length classes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KvSession/KvSession.h"
#include "ListaVistas18/ListaVistas.h"
#include "ed/Transcript.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDados = KV_TEST_ROOT "/Support";
const char* const kArquivos[kNumTipos][2] = {{"tercas.ini", "tercas_fch.ini"},
                                             {"cor_rig.ini", "rig_fch.ini"},
                                             {"cor_flex.ini", "flex_fch.ini"},
                                             {"tirantes.ini", "tir_fch.ini"},
                                             {"ctv.ini", "ctv_fch.ini"}};
const wchar_t* const kAlertas[kNumTipos] = {
    L"Arquivo para configuração de TERCAS  ilegal\n                    Assumindo Defaults",
    L"Arquivo para configuração de CORRENTES RIGIDAS  ilegal\n"
    L"                               Assumindo Defaults",
    L"Arquivo para configuração de CORRENTES FLEXIVEIS não encontrado\n"
    L"                                         Assumindo Defaults",
    L"Arquivo para configuração de TIRANTES  ilegal\n                        Assumindo Defaults",
    L"Arquivo para configuração de CONTRAVENTOS  ilegal\n"
    L"                            Assumindo Defaults"};

std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void escreve(const fs::path& p, const std::string& conteudo) {
  std::ofstream(p, std::ios::binary) << conteudo;
}

bool disse(const std::wstring& texto) {
  return kved::transcript().find(texto) != std::wstring::npos;
}

class ListaVistasCfgTest : public kvtest::Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    raiz = useOwnRoot();
    fs::create_directories(raiz / "Support");
    kved::clearTranscript();
  }
  fs::path arquivo(int tipo, int variante) const {
    return raiz / "Support" / kArquivos[tipo][variante - 1];
  }
  fs::path raiz;
};

// The shipped files hold the defaults: read without an alert, written back byte for byte, and
// the defaults written give the same bytes.
TEST_F(ListaVistasCfgTest, TheShippedFilesHoldTheDefaultsAndReadBackByteExact) {
  for (int v = 1; v <= 2; ++v)
    for (int t = 0; t < kNumTipos; ++t) {
      SCOPED_TRACE(kArquivos[t][v - 1]);
      const std::string dado = bytes(kDados / kArquivos[t][v - 1]);
      ASSERT_FALSE(dado.empty());
      fs::copy_file(kDados / kArquivos[t][v - 1], arquivo(t, v));
      PrumadasFlex() = 1;
      LerConfig(t, v);
      EXPECT_EQ(kved::transcript(), L"");
      if (t == kCorFlex) {
        EXPECT_EQ(PrumadasFlex(), 2);
      }
      fs::remove(arquivo(t, v));
      ASSERT_EQ(GravarConfig(t, v), 1);
      EXPECT_EQ(bytes(arquivo(t, v)), dado);
      ConfigPadrao(t);
      ASSERT_EQ(GravarConfig(t, v), 1);
      EXPECT_EQ(bytes(arquivo(t, v)), dado);
    }
  EXPECT_EQ(ConfigMembro(kCtv)[cfg::DimCtv], L"12,7 mm");
}

// A missing file and a header of another case give the kind's alert and the defaults; an empty
// file leaves every value empty without an alert, and the number of lines as it was.
TEST_F(ListaVistasCfgTest, InvalidAndEmptyFiles) {
  const char* const kCabecalhos[kNumTipos] = {"tercas", "cor_rig", "cor_flex", "tirantes", "ctv"};
  for (int t = 0; t < kNumTipos; ++t) {
    SCOPED_TRACE(kCabecalhos[t]);
    ConfigPadrao(t);
    const std::vector<std::wstring> padrao = ConfigMembro(t);
    ConfigMembro(t).assign(ConfigMembro(t).size(), L"x");
    kved::clearTranscript();
    LerConfig(t, 1);
    EXPECT_TRUE(disse(kAlertas[t]));
    EXPECT_EQ(ConfigMembro(t), padrao);

    escreve(arquivo(t, 1), std::string(kCabecalhos[t]) + "\r\n1\r\n2\r\n");
    ConfigMembro(t).assign(ConfigMembro(t).size(), L"x");
    kved::clearTranscript();
    LerConfig(t, 1);
    EXPECT_TRUE(disse(kAlertas[t]));
    EXPECT_EQ(ConfigMembro(t), padrao);

    escreve(arquivo(t, 1), "");
    PrumadasFlex() = 1;
    kved::clearTranscript();
    LerConfig(t, 1);
    EXPECT_EQ(kved::transcript(), L"");
    for (const std::wstring& valor : ConfigMembro(t)) EXPECT_EQ(valor, L"");
    EXPECT_EQ(PrumadasFlex(), 1);
  }
}

// Values are read whole; a file that ends early keeps what it read, and the last value needs
// no line feed.
TEST_F(ListaVistasCfgTest, ShortFilesAndLongValues) {
  const std::string longo(300, '7');
  escreve(arquivo(kTirantes, 2), "TIRANTES\r\nRED.\r\n" + longo);
  LerConfig(kTirantes, 2);
  EXPECT_EQ(kved::transcript(), L"");
  EXPECT_EQ(ConfigMembro(kTirantes)[cfg::PerfilTir], L"RED.");
  EXPECT_EQ(ConfigMembro(kTirantes)[cfg::DimTir], std::wstring(300, L'7'));
  EXPECT_EQ(ConfigMembro(kTirantes)[cfg::DensTir], L"");
  EXPECT_EQ(ConfigMembro(kTirantes)[cfg::AreaTir], L"");

  escreve(arquivo(kCorFlex, 2), "COR_FLEX\nRED.\n6.35 mm\n60\n0.25\n1\nCC\n0.02");
  LerConfig(kCorFlex, 2);
  EXPECT_EQ(PrumadasFlex(), 1);
  EXPECT_EQ(ConfigMembro(kCorFlex)[cfg::MarcaFlex], L"CC");
  EXPECT_EQ(ConfigMembro(kCorFlex)[cfg::AreaFlex], L"0.02");
  // A header alone, without its line feed, is no header.
  escreve(arquivo(kCtv, 2), "CTV");
  LerConfig(kCtv, 2);
  EXPECT_TRUE(disse(kAlertas[kCtv]));
}

// Variant 2 reads and writes only the _fch files, variant 1 only the plain ones; variant 0
// names no file. A file that cannot be written gives the writer's alert and stays.
TEST_F(ListaVistasCfgTest, VariantsAndUnwritableFiles) {
  for (int t = 0; t < kNumTipos; ++t) {
    ConfigPadrao(t);
    ASSERT_EQ(GravarConfig(t, 2), 1);
  }
  int n = 0;
  for (const auto& e : fs::directory_iterator(raiz / "Support")) {
    EXPECT_NE(e.path().filename().string().find("_fch.ini"), std::string::npos)
        << e.path().filename();
    ++n;
  }
  EXPECT_EQ(n, kNumTipos);
  ConfigMembro(kCorRig)[cfg::MarcaRig] = L"R";
  ASSERT_EQ(GravarConfig(kCorRig, 1), 1);
  LerConfig(kCorRig, 2);
  EXPECT_EQ(ConfigMembro(kCorRig)[cfg::MarcaRig], L"D");
  LerConfig(kCorRig, 1);
  EXPECT_EQ(ConfigMembro(kCorRig)[cfg::MarcaRig], L"R");

  kved::clearTranscript();
  LerConfig(kCtv, 0);
  EXPECT_TRUE(disse(kAlertas[kCtv]));
  EXPECT_EQ(ConfigMembro(kCtv)[cfg::MarcaCtv], L"A");
  EXPECT_EQ(GravarConfig(kCtv, 0), 0);
  EXPECT_TRUE(disse(L"Impossível abrir CTV para gravação"));

  const wchar_t* const kGravacao[kNumTipos] = {
      L"Impossível abrir TERCAS para gravação", L"Impossível abrir \"COR_RIG.INI\" para gravação",
      L"Impossível abrir COR_FLEX para gravação",
      L"Impossível abrir \"TIRANTES.INI\" para gravação", L"Impossível abrir CTV para gravação"};
  for (int t = 0; t < kNumTipos; ++t) {
    fs::remove(arquivo(t, 2));
    fs::create_directory(arquivo(t, 2));
    kved::clearTranscript();
    EXPECT_EQ(GravarConfig(t, 2), 0);
    EXPECT_TRUE(disse(kGravacao[t])) << t;
    EXPECT_TRUE(fs::is_directory(arquivo(t, 2)));
  }
}

TEST(ListaVistasClasseTest, LengthClassesRoundTheQuotientToTenDigits) {
  const struct {
    double diagonal;
    Adesk::Int32 classe;
  } kCasos[] = {{1260, 1275},    {1300, 1325},        {1299.999, 1275},
                {3466.97, 3475}, {1300 - 1e-9, 1325}, {0, 25}};
  for (const auto& c : kCasos) EXPECT_EQ(ClasseComprimento(c.diagonal), c.classe) << c.diagonal;
}

}  // namespace
