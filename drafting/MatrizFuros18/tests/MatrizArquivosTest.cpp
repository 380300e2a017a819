// "furos.cfg" and "lstdata.kvi": the bytes written, reading back, and every refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "MatrizFixture.h"
#include "win/Environment.h"

namespace {

// Checks the two stored files at byte level, with expected contents built by hand from the
// little-endian helpers and a fresh folder set up for each test. The reading tests pin the
// answers: 0 for success, 1 for a wrong header, 2 for a negative version, 3 for a version above 0
// and 5 for data that is missing or cut short; a failed write answers 4. A refused file must leave
// the record as it was, while an accepted one may hold bad values that are replaced field by
// field.
std::string le(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
// Binary mode keeps the bytes exact, with no newline translation; an existing file is replaced.
void grava(const std::filesystem::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary);
  f << s;
}
// Low byte first, so 300 becomes 2C 01 00 00. The unsigned cast makes the shifts well defined for
// negatives, and -1 gives four FF bytes.
std::string i32(std::int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}
// Copies the bit pattern, so infinities and NaN can be written as well as plain numbers.
std::string f64(double v) {
  std::uint64_t u = 0;
  std::memcpy(&u, &v, 8);
  std::string s(8, '\0');
  for (int i = 0; i < 8; ++i) s[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}

class MatrizArquivosTest : public MatrizTest {
 protected:
  void SetUp() override {
    MatrizTest::SetUp();
    raiz = useOwnRoot();
    // Save doesn't create the folder, as SemPastaCarregaPadraoEGravarFalha shows, so it has to
    // exist here.
    std::filesystem::create_directories(raiz / "Furos");
  }
  std::filesystem::path cfg() const { return raiz / "Furos" / "furos.cfg"; }
  std::filesystem::path kvi() const { return raiz / "Furos" / "lstdata.kvi"; }
  // Six integers and two doubles take 24 + 16 = 40 bytes, followed by the name's length and its
  // bytes without a terminator. The refusal table cuts at 40 to put its own length there.
  static std::string corpoCfg(const std::string& nome) {
    return i32(1) + i32(1) + i32(0) + i32(0) + i32(1) + i32(0) + f64(12.5) + f64(8) +
           i32(static_cast<std::int32_t>(nome.size())) + nome;
  }
  std::filesystem::path raiz;
};

TEST_F(MatrizArquivosTest, ConfiguracaoByteAByteEDeVolta) {
  MatrizFurosConfig c;
  c.inserirWcs = 1;
  c.anguloXcs = 1;
  c.modoPadrao = 0;
  c.salvarUltimos = 0;
  c.dimCorrente = 1;
  c.primeiraCota = 12.5;
  c.outrasCotas = 8;
  c.dimStyle = L"KV\u00C7$\u0141";  // Ç stays, Ł (0x141) keeps its low byte 0x41
  ASSERT_EQ(c.Save(), 0);
  // The header text has no terminator or length: the version follows it directly, then the body.
  EXPECT_EQ(le(cfg()), "MatrizFuros:MatrizFurosConfig" + i32(0) + corpoCfg("KV\xC7$\x41"));
  MatrizFurosConfig lido;
  ASSERT_EQ(lido.Load(), 0);
  EXPECT_EQ(lido.inserirWcs, 1);
  EXPECT_EQ(lido.modoPadrao, 0);
  EXPECT_EQ(lido.dimCorrente, 1);
  EXPECT_EQ(lido.primeiraCota, 12.5);
  EXPECT_EQ(lido.outrasCotas, 8);
  // Names are stored one byte per character, so the last letter comes back as 'A' and the original
  // is lost.
  EXPECT_EQ(lido.dimStyle, L"KV\u00C7$A");
}

TEST_F(MatrizArquivosTest, UltimosByteAByteEDeVolta) {
  MatrizFuros m = padrao();
  m.cotar = 1;
  m.posLinha = 2;
  m.posColuna = 1;
  m.orientacaoOblongo = 1;
  ASSERT_EQ(m.SaveLast(kvi().wstring().c_str()), 0);
  // Ten integers and then five doubles, 80 bytes in all. Of the integers, the fifth to seventh are
  // rows, columns and blocks; the doubles are the row, column and block spacings, the diameter and
  // the length.
  const std::string corpo = i32(1) + i32(0) + i32(0) + i32(0) + i32(3) + i32(4) + i32(1) + i32(2) +
                            i32(1) + i32(1) + f64(50) + f64(60) + f64(300) + f64(20) + f64(50);
  EXPECT_EQ(le(kvi()), "MatrizFuros:MatrizFurosFile" + i32(0) + corpo);
  MatrizFuros lido;
  ASSERT_EQ(lido.LoadLast(kvi().wstring().c_str()), 0);
  EXPECT_EQ(lido.linhas, 3);
  EXPECT_EQ(lido.posLinha, 2);
  EXPECT_EQ(lido.interBlocos, 300);
  EXPECT_EQ(lido.comprimento, 50);
}

// Each case is a file with one defect and the answer it must give. The header is judged before the
// version, and a name length that the file can't supply, such as 2000 with nothing after it,
// counts as data cut short.
TEST_F(MatrizArquivosTest, ArquivosRecusados) {
  const std::string cabCfg = "MatrizFuros:MatrizFurosConfig";
  const std::string cabKvi = "MatrizFuros:MatrizFurosFile";
  const struct {
    const char* caso;
    bool config;
    std::string bytes;
    int resultado;
  } casos[] = {
      {"nome de 2000", true, cabCfg + i32(0) + corpoCfg("").substr(0, 40) + i32(2000), 5},
      {"nome curto", true, cabCfg + i32(0) + corpoCfg("").substr(0, 40) + i32(9) + "ab", 5},
      {"versao 1", true, cabCfg + i32(1) + corpoCfg("X"), 3},
      {"versao -1", true, cabCfg + i32(-1) + corpoCfg("X"), 2},
      {"outro cabecalho", true, "MatrizFuros:MatrizFurosFile" + i32(0) + corpoCfg("X"), 1},
      {"cabecalho cortado", true, "Matriz", 5},
      {"70 bytes", false, cabKvi + i32(0) + std::string(70, '\1'), 5},
      {"versao 1", false, cabKvi + i32(1) + std::string(80, '\0'), 3},
      {"versao -1", false, cabKvi + i32(-1) + std::string(80, '\0'), 2},
      {"outro cabecalho", false, "MatrizFuros:MatrizFurosXile" + i32(0) + std::string(80, '\0'), 1},
  };
  for (const auto& c : casos) {
    grava(c.config ? cfg() : kvi(), c.bytes);
    if (c.config) {
      MatrizFurosConfig k;
      // A value that is neither the default 10 nor the file's 12.5, so a partly applied file would
      // show.
      k.primeiraCota = 3;
      EXPECT_EQ(k.Load(), c.resultado) << c.caso;
      EXPECT_EQ(k.primeiraCota, 3) << c.caso;
      EXPECT_EQ(k.dimStyle, L"STANDARD") << c.caso;
    } else {
      MatrizFuros m = padrao();
      EXPECT_EQ(m.LoadLast(kvi().wstring().c_str()), c.resultado) << c.caso;
      // The 3 comes from padrao(); a refusal must not clear it.
      EXPECT_EQ(m.linhas, 3) << c.caso;
    }
  }
}

// With no folder, loading answers 5 and keeps the defaults, and saving answers 4 instead of
// creating the folder.
TEST_F(MatrizArquivosTest, SemPastaCarregaPadraoEGravarFalha) {
  std::filesystem::remove_all(raiz / "Furos");
  MatrizFurosConfig c;
  EXPECT_EQ(c.Load(), 5);
  EXPECT_EQ(c.primeiraCota, 10);
  EXPECT_EQ(c.Save(), 4);
  MatrizFuros m;
  EXPECT_EQ(m.LoadLast(m.CaminhoUltimos().c_str()), 5);
  EXPECT_EQ(m.SaveLast(m.CaminhoUltimos().c_str()), 4);
}

// The expectations don't stop the test when they fail, so the last line still restores the
// variable for the tests that follow.
TEST_F(MatrizArquivosTest, CaminhosSemVariavel) {
  const std::wstring antes = _wgetenv(L"RUVADID2010");
  _wputenv_s(L"RUVADID2010", L"");
  EXPECT_EQ(MatrizFurosConfig::Caminho(), L"\\Furos\\furos.cfg");
  EXPECT_EQ(MatrizFuros().CaminhoUltimos(), L"\\Furos\\lstdata.kvi");
  _wputenv_s(L"RUVADID2010", antes.c_str());
}

// Values that would index the pictures or sliders out of range, or make no sense, fall back.
TEST_F(MatrizArquivosTest, ValoresForaDeFaixaVoltamAoPadrao) {
  const double inf = std::numeric_limits<double>::infinity();
  // The integers break their ranges, except 2 for the blocks; of the doubles, 300 and 20 are
  // valid. The load must still answer 0 and keep the valid fields.
  const std::string corpo = i32(7) + i32(-1) + i32(2) + i32(5) + i32(101) + i32(1000) + i32(2) +
                            i32(3) + i32(-4) + i32(9) + f64(inf) + f64(std::nan("")) + f64(300) +
                            f64(20) + f64(-inf);
  grava(kvi(), "MatrizFuros:MatrizFurosFile" + i32(0) + corpo);
  MatrizFuros m = padrao();
  ASSERT_EQ(m.LoadLast(kvi().wstring().c_str()), 0);
  EXPECT_EQ(m.cotar, 0);
  EXPECT_EQ(m.insercaoMultipla, 0);
  EXPECT_EQ(m.tipoFuro, 0);
  EXPECT_EQ(m.modoInsercao, 0);
  // The fallback is a fixed default and not the earlier value: padrao() had 3 rows, and 101 is
  // above the limit of 100, so 0 remains.
  EXPECT_EQ(m.linhas, 0);
  EXPECT_EQ(m.colunas, 0);
  EXPECT_EQ(m.blocos, 2);
  EXPECT_EQ(m.posLinha, 0);
  EXPECT_EQ(m.posColuna, 0);
  EXPECT_EQ(m.orientacaoOblongo, 0);
  EXPECT_EQ(m.interLinhas, 0);
  EXPECT_EQ(m.interColunas, 0);
  EXPECT_EQ(m.interBlocos, 300);
  EXPECT_EQ(m.comprimento, 0);

  grava(cfg(), "MatrizFuros:MatrizFurosConfig" + i32(0) + i32(0) + i32(0) + i32(1) + i32(1) +
                   i32(0) + i32(0) + f64(inf) + f64(-2) + i32(1) + "S");
  MatrizFurosConfig c;
  ASSERT_EQ(c.Load(), 0);
  // Infinity and -2 are replaced by the defaults 10 and 7, while the name after them is still
  // read.
  EXPECT_EQ(c.primeiraCota, 10);
  EXPECT_EQ(c.outrasCotas, 7);
  EXPECT_EQ(c.dimStyle, L"S");
}

}  // namespace

namespace {

// Every cut of a valid file and bytes changed at fixed random places: no reader crashes, and
// a record changes only when the answer is 0.
TEST_F(MatrizArquivosTest, LeitoresResistemABytesEstragados) {
  MatrizFurosConfig c;
  c.dimStyle = L"KV-25";
  ASSERT_EQ(c.Save(), 0);
  MatrizFuros m = padrao();
  ASSERT_EQ(m.SaveLast(kvi().wstring().c_str()), 0);
  const std::string bons[2] = {le(cfg()), le(kvi())};
  // A fixed seed makes the same damage on every run, so a failure can be repeated.
  unsigned semente = 12345;
  auto sorteio = [&semente](unsigned n) {
    semente = semente * 1103515245u + 12345u;
    // The low bits of this kind of generator repeat quickly, so they are shifted out before the
    // remainder is taken.
    return (semente >> 8) % n;
  };
  for (int qual = 0; qual < 2; ++qual) {
    const std::string& bom = bons[qual];
    std::vector<std::string> estragados;
    // Cuts from the empty file up to one byte short of the whole.
    for (size_t n = 0; n < bom.size(); ++n) estragados.push_back(bom.substr(0, n));
    for (int k = 0; k < 400; ++k) {
      std::string s = bom;
      // One to four bytes are overwritten. They may land in a plain value or happen to equal the
      // old byte, so a damaged copy can still be valid and 0 is an allowed answer.
      for (unsigned t = 0, vezes = 1 + sorteio(4); t < vezes; ++t)
        s[sorteio(static_cast<unsigned>(s.size()))] = static_cast<char>(sorteio(256));
      estragados.push_back(s);
    }
    for (const std::string& s : estragados) {
      grava(qual == 0 ? cfg() : kvi(), s);
      if (qual == 0) {
        MatrizFurosConfig k;
        k.primeiraCota = -3;  // no file holds it
        const int r = k.Load();
        EXPECT_TRUE(r == 0 || k.primeiraCota == -3) << r;
        // The answer 4 is missing because it belongs to writing.
        EXPECT_TRUE(r == 0 || r == 1 || r == 2 || r == 3 || r == 5) << r;
      } else {
        MatrizFuros k;
        // Out of range for a row count, so the reader can't have stored it: finding it unchanged
        // proves the record was not touched.
        k.linhas = -3;
        const int r = k.LoadLast(kvi().wstring().c_str());
        EXPECT_TRUE(r == 0 || k.linhas == -3) << r;
        EXPECT_TRUE(r == 0 || r == 1 || r == 2 || r == 3 || r == 5) << r;
        if (r == 0) {
          // An accepted file must still give usable positions, since row * 3 + column selects the
          // dialog's picture.
          EXPECT_TRUE(k.posLinha >= 0 && k.posLinha <= 2 && k.posColuna >= 0 && k.posColuna <= 2);
          EXPECT_TRUE(std::isfinite(k.interBlocos) && std::isfinite(k.diametro));
        }
      }
    }
  }
}

}  // namespace
