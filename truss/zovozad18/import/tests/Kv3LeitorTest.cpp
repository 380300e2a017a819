// The ".kv3" reader on files written in both encodings: the point and line tables, the version
// ranges of the text encoding, the payload's text encoding, the versions of a line entity and
// the damaged files it refuses or reads in part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TarvoFixtures.h"
#include "import/Kv3Leitor.h"

namespace {

using tarvo::Kv3Spec;

// The return value of Le is dropped on purpose of the comparison: these tests judge a file by the
// model it leaves behind.
Kv3Modelo le(const std::string& bytes) {
  Kv3Modelo m;
  m.Le(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return m;
}

// A model of four points and three lines of the versions the program writes.
Kv3Spec modeloLeitor(bool texto) {
  Kv3Spec m;
  m.texto = texto;
  // The coordinates differ enough to tell axes and ends apart: 3000.5 checks that fractions
  // survive, -2500 that signs do. Each line below starts with the indexes of its two points, then
  // its code, designation, quartos and version.
  m.pontos = {{0, 0, 0}, {6000, 0, 0}, {6000, 0, 3000.5}, {0, -2500, 3000}};
  m.barras = {
      {0, 1, 101, "ILAM 200x26.6", 1, 24}, {1, 2, 102, "TUBO 60", 0, 17}, {3, 0, 103, "", 0, 7}};
  return m;
}

// The parameter is true for the text encoding and false for the binary one; it goes straight into
// modeloLeitor.
class Kv3Encodings : public ::testing::TestWithParam<bool> {};

TEST_P(Kv3Encodings, ReadsThePointAndLineTablesExactly) {
  const Kv3Modelo m = le(tarvo::kv3(modeloLeitor(GetParam())));
  EXPECT_EQ(m.x, (std::vector<double>{0, 6000, 6000, 0}));
  EXPECT_EQ(m.y, (std::vector<double>{0, 0, 0, -2500}));
  EXPECT_EQ(m.z, (std::vector<double>{0, 0, 3000.5, 3000}));
  ASSERT_EQ(m.camadas.size(), 1u);
  EXPECT_EQ(m.camadas[0], "Estrutura");
  ASSERT_EQ(m.linhas.size(), 3u);
  EXPECT_FALSE(m.incompleto);
  const Kv3Linha& a = m.linhas[0];
  EXPECT_EQ(a.inicio[0], 0);
  // Lines hold coordinates, not point indexes: the first runs from point 0 to point 1, so its end
  // has x = 6000.
  EXPECT_EQ(a.fim[0], 6000);
  EXPECT_EQ(a.codigo, 101);
  EXPECT_STREQ(a.designacao, "ILAM 200x26.6");
  EXPECT_EQ(a.quartos, 1);
  EXPECT_EQ(m.linhas[1].fim[2], 3000.5);
  EXPECT_STREQ(m.linhas[1].designacao, "TUBO 60");
  EXPECT_EQ(m.linhas[1].quartos, 0);
  // A line of version 7 has neither the version-6 fields nor a "Perfil" entity.
  EXPECT_STREQ(m.linhas[2].designacao, "");
  EXPECT_EQ(m.linhas[2].inicio[1], -2500);
  EXPECT_EQ(m.linhas[2].codigo, 103);
}

TEST_P(Kv3Encodings, LinesOfEveryVersionRead) {
  // Each version adds its fields at its place; a misplaced one would stop the block.
  Kv3Spec m = modeloLeitor(GetParam());
  m.barras.clear();
  const int versoes[] = {1, 6, 7, 8, 11, 12, 13, 14, 16, 17, 20, 21, 22, 23, 24, 25, 26};
  // The version doubles as the line's code, so a mismatch below names the version that was
  // misread. The designation is given from version 17 on, as lines before it read back empty.
  for (int v : versoes) m.barras.push_back({0, 1, v, v >= 17 ? "L 50 5" : "", 2, v});
  const Kv3Modelo r = le(tarvo::kv3(m));
  // Must stop the test on failure, since the loop indexes versoes by the lines read.
  ASSERT_EQ(r.linhas.size(), std::size(versoes));
  for (std::size_t k = 0; k < r.linhas.size(); ++k) {
    EXPECT_EQ(r.linhas[k].codigo, versoes[k]);
    EXPECT_STREQ(r.linhas[k].designacao, versoes[k] >= 17 ? "L 50 5" : "");
  }
}

TEST_P(Kv3Encodings, UnitsScaleThePoints) {
  struct Caso {
    int versao, unidades;
    double fator;
  };
  // Files before version 6 carry no units code: their points are taken as millimetres.
  for (const Caso c :
       {Caso{26, 1, 10}, Caso{26, 0, 1000}, Caso{26, 2, 1}, Caso{26, 7, 1}, Caso{5, 1, 1}}) {
    // Gives the version and the units in one number: version 26 with units 1 traces as 2601.
    SCOPED_TRACE(c.versao * 100 + c.unidades);
    Kv3Spec m = modeloLeitor(GetParam());
    m.versao = c.versao;
    m.unidades = c.unidades;
    // Six different values, so a swapped axis or point would show. With units 0 the first point
    // must read as (1000, 2000, 3000).
    m.pontos = {{1, 2, 3}, {4, 5, 6}};
    m.barras = {{0, 1, 1, "TUBO 60", 0, 24}};
    const Kv3Modelo r = le(tarvo::kv3(m));
    ASSERT_EQ(r.linhas.size(), 1u);
    EXPECT_DOUBLE_EQ(r.linhas[0].inicio[0], 1 * c.fator);
    EXPECT_DOUBLE_EQ(r.linhas[0].inicio[1], 2 * c.fator);
    EXPECT_DOUBLE_EQ(r.linhas[0].inicio[2], 3 * c.fator);
  }
}

TEST_P(Kv3Encodings, DamagedCountsRefuseTheFile) {
  // Negative counts, and counts the bytes left cannot hold, are refused before anything is
  // read by them.
  for (std::int32_t n : {-1, 0x7fffffff}) {
    Kv3Spec pontos = modeloLeitor(GetParam());
    pontos.contagemPontos = n;
    EXPECT_TRUE(le(tarvo::kv3(pontos)).linhas.empty());
    // With a bad point count the coordinates stay empty as well, not just the lines.
    EXPECT_TRUE(le(tarvo::kv3(pontos)).x.empty());
    Kv3Spec linhas = modeloLeitor(GetParam());
    linhas.contagemLinhas = n;
    EXPECT_TRUE(le(tarvo::kv3(linhas)).linhas.empty());
  }
}

TEST_P(Kv3Encodings, ALineThatFailsKeepsTheLinesBeforeIt) {
  Kv3Spec m = modeloLeitor(GetParam());
  // The model has points 0 to 3, so 4 is the first index out of range. The third line is intact,
  // yet it is not read either: the block stops at the failure.
  m.barras[1].j = 4;  // no such point
  const Kv3Modelo r = le(tarvo::kv3(m));
  ASSERT_EQ(r.linhas.size(), 1u);
  EXPECT_EQ(r.linhas[0].codigo, 101);
  EXPECT_TRUE(r.incompleto);
}

TEST_P(Kv3Encodings, TruncatedFilesGiveWhatTheyHold) {
  const std::string inteiro = tarvo::kv3(modeloLeitor(GetParam()));
  // Steps of 7 bytes put the cut at many different places within items, and n = 0 covers the empty
  // file.
  for (std::size_t n = 0; n < inteiro.size(); n += 7) {
    const Kv3Modelo r = le(inteiro.substr(0, n));
    EXPECT_LE(r.linhas.size(), 3u);
    // A cut file may give no lines, some lines with incompleto set, or all three when the cut
    // falls after them. Some lines without the flag would be a silent loss.
    EXPECT_TRUE(r.linhas.empty() || r.incompleto || r.linhas.size() == 3u);
  }
}

INSTANTIATE_TEST_SUITE_P(TextoEBinario, Kv3Encodings, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "Texto" : "Binario"; });

TEST(Kv3Leitor, BinaryLineOfVersion24WithoutItsLastRecord) {
  Kv3Spec m = modeloLeitor(false);
  // The two lines differ in their last member, 0 and 1. The second line must still read properly,
  // which shows that the reader did not take its first bytes for the record the first one lacks.
  m.barras = {{0, 1, 5, "LLAM 50 5", 3, 24, 0}, {1, 2, 6, "TUBO 60", 0, 24, 1}};
  const Kv3Modelo r = le(tarvo::kv3(m));
  ASSERT_EQ(r.linhas.size(), 2u);
  EXPECT_STREQ(r.linhas[0].designacao, "LLAM 50 5");
  EXPECT_EQ(r.linhas[0].quartos, 3);
  EXPECT_EQ(r.linhas[1].codigo, 6);
}

TEST(Kv3Leitor, CrLfReadsAsLf) {
  Kv3Spec lf = modeloLeitor(true), crlf = modeloLeitor(true);
  crlf.fimLinha = "\r\n";
  const Kv3Modelo a = le(tarvo::kv3(lf)), b = le(tarvo::kv3(crlf));
  // The sizes are checked before the comparisons, as two empty models would otherwise pass as
  // equal.
  ASSERT_EQ(a.linhas.size(), 3u);
  ASSERT_EQ(b.linhas.size(), 3u);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.z, b.z);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_STREQ(a.linhas[k].designacao, b.linhas[k].designacao);
}

TEST(Kv3Leitor, SignatureAndHeaderString) {
  // Drops the four signature characters so that other signatures can be put before the same body.
  const std::string corpo = tarvo::kv3(modeloLeitor(true)).substr(4);  // "4\nTarvo 3D\n..."
  EXPECT_EQ(le("TEXT" + corpo).linhas.size(), 3u);
  // The header must follow the signature at once; a line end between them refuses the file.
  EXPECT_TRUE(le("TEXT\n" + corpo).linhas.empty());
  EXPECT_TRUE(le("TXET" + corpo).linhas.empty());
  EXPECT_TRUE(le("").linhas.empty());
  EXPECT_TRUE(le("TE").linhas.empty());
  // Dados must be the first block.
  tarvo::Kv3Escritor w(true);
  w.cabecalho();
  w.bloco("Pontos");
  EXPECT_TRUE(le(w.bytes).linhas.empty());
}

TEST(Kv3Leitor, VersionRanges) {
  struct Caso {
    const char* nome;
    int versao;
    std::vector<std::string> marcador;
    bool lido;  // the point's items are found and the lines read
  };
  // After a range that is skipped, lines the reader could not take for items stand before the
  // end line; after one that is read, the item follows at once.
  const std::vector<std::string> pulados = {"lixo", "2", "lixo", "26855007"};
  // Adds the filler just for ranges the reader should skip; in a range that is read, those lines
  // would break the point.
  auto com = [&](std::vector<std::string> v, bool pula) {
    if (pula) v.insert(v.end(), pulados.begin(), pulados.end());
    return v;
  };
  const Caso casos[] = {
      {"minimo 27 pula", 26, com({"V", "27", "-1"}, true), true},
      {"maximo 25 pula", 26, com({"V", "-1", "25"}, true), true},
      {"minimo 20 le", 26, com({"V", "20", "-1"}, false), true},
      {"minimo 20 maximo 30 le", 26, com({"V", "20", "30"}, false), true},
      {"versao 25 um limite", 25, com({"V", "20"}, false), true},
      {"versao 25 minimo 27 pula", 25, com({"V", "27"}, true), true},
      {"versao 25 maximo ignorado", 25, com({"V", "-1", "2"}, false), false},
      {"E ignora uma linha", 26, {"E", "qualquer"}, true},
      {"versao 24 V e outro item", 24, {"V", "20", "-1"}, false},
      {"pula sem fim", 26, {"V", "27", "-1", "lixo"}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Kv3Spec m = modeloLeitor(true);
    m.versao = c.versao;
    // Writes the marker just before the point's items, so a range handled wrongly makes the point
    // unreadable.
    m.antesDoPonto = [&](tarvo::Kv3Escritor& w) {
      for (const std::string& l : c.marcador) w.linha(l);
    };
    const Kv3Modelo r = le(tarvo::kv3(m));
    // A failure at the point comes before the line table, hence 0 lines and not a part of them.
    EXPECT_EQ(r.linhas.size(), c.lido ? 3u : 0u);
  }
}

TEST(Kv3Leitor, TextPayload) {
  // One byte more than the 60 that the first encoded line takes, so the payload needs a second
  // line holding a single byte.
  std::vector<unsigned char> dados(61);
  // Wraps at 256, so bytes of high and low value mix: k = 6 gives 227 and k = 7 gives 264 - 256 =
  // 8.
  for (std::size_t k = 0; k < dados.size(); ++k) dados[k] = static_cast<unsigned char>(k * 37 + 5);
  struct Caso {
    const char* nome;
    std::vector<std::string> linhas;
    std::vector<unsigned char> esperado;
  };
  const std::string l1 = tarvo::codificaPerfil(dados, 0, 60),
                    l2 = tarvo::codificaPerfil(dados, 60, 61);
  // Each character carries six bits, lowest first. In "BAAA" the B is 1 and lands in byte 0; in
  // "AEAA" the E is 4, shifted by six bits to 256, which is a 1 in byte 1.
  const Caso casos[] = {
      {"S=61 duas linhas", {"9", "S=61", l1, l2}, dados},
      {"S e L em qualquer lugar", {"9", "x L=2 y S=61 z", l1, l2}, dados},
      {"S=0 ausente", {"9", "S=0"}, {}},
      {"sem S ausente", {"9", "L=3"}, {}},
      {"caracteres estranhos valem 0", {"9", "S=3", "A!?A"}, {0, 0, 0}},
      // The first character gives the lowest bits.
      {"bits do menos significativo", {"9", "S=3", "BAAA"}, {1, 0, 0}},
      {"bits do segundo", {"9", "S=3", "AEAA"}, {0, 1, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    tarvo::Kv3Escritor w(true);
    w.cabecalho();
    for (const std::string& l : c.linhas) w.linha(l);
    // A value after the payload shows where the reader stopped.
    w.i(42);
    Kv3Leitor r(reinterpret_cast<const unsigned char*>(w.bytes.data()), w.bytes.size());
    // Starts with content so that an absent payload must be seen to clear it.
    std::vector<unsigned char> lido = {9, 9};
    ASSERT_TRUE(r.LePerfil(lido));
    EXPECT_EQ(lido, c.esperado);
    Adesk::Int32 i = 0;
    EXPECT_TRUE(r.LeInt(i));  // the record took exactly its lines
    EXPECT_EQ(i, 42);
  }
}

TEST(Kv3Leitor, DamagedPayloadSizesAreRefused) {
  for (const char* cabecalho :
       {"S=-5", "S=999999999", "S=9223372036854775807", "S=10 L=-1", "S=10 L=999999999"}) {
    SCOPED_TRACE(cabecalho);
    tarvo::Kv3Escritor w(true);
    w.cabecalho();
    w.linha("9");
    w.linha(cabecalho);
    w.linha("AAAA");
    Kv3Leitor r(reinterpret_cast<const unsigned char*>(w.bytes.data()), w.bytes.size());
    std::vector<unsigned char> lido;
    EXPECT_FALSE(r.LePerfil(lido));
    // A refused size also closes the reader, so nothing after it is read from a wrong position.
    EXPECT_FALSE(r.aberto());
  }
  // In binary the count follows the type byte as four raw bytes. Here -1 is negative and 1000 is
  // more than the three bytes that follow.
  for (std::int32_t n : {-1, 1000}) {
    tarvo::Kv3Escritor w(false);
    w.cabecalho();
    w.bytes += '\x09';
    w.bytes.append(reinterpret_cast<const char*>(&n), 4);
    w.bytes += "abc";
    Kv3Leitor r(reinterpret_cast<const unsigned char*>(w.bytes.data()), w.bytes.size());
    std::vector<unsigned char> lido;
    EXPECT_FALSE(r.LePerfil(lido));
  }
}

TEST(Kv3Leitor, LongTextLinesAreOneValue) {
  tarvo::Kv3Escritor w(true);
  w.cabecalho();
  const std::string longo(300, 'a');
  w.s(longo);
  // Reading 7 afterwards proves that no rest of the 300 characters was left as a second value.
  w.i(7);
  Kv3Leitor r(reinterpret_cast<const unsigned char*>(w.bytes.data()), w.bytes.size());
  std::string s;
  Adesk::Int32 i = 0;
  ASSERT_TRUE(r.LeString(s));
  EXPECT_EQ(s, longo);
  EXPECT_TRUE(r.LeInt(i));
  EXPECT_EQ(i, 7);
}

TEST(Kv3Leitor, AMismatchClosesTheReader) {
  tarvo::Kv3Escritor w(false);
  w.cabecalho();
  // The reader is asked for a real while an integer is next. The outputs keep their -1, so a
  // failed read leaves the caller's variable alone.
  w.i(5);
  w.r(2.5);
  Kv3Leitor r(reinterpret_cast<const unsigned char*>(w.bytes.data()), w.bytes.size());
  double d = -1;
  Adesk::Int32 i = -1;
  EXPECT_FALSE(r.LeReal(d));
  EXPECT_EQ(d, -1);
  EXPECT_FALSE(r.LeInt(i));  // even the item that stood there
  EXPECT_EQ(i, -1);
  EXPECT_FALSE(r.LeFimBloco());
}

}  // namespace
