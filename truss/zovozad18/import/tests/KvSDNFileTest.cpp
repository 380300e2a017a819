// The neutral-file reader: the title and linear-member packets, the record-line rules
// (comments, quotes, token counts) and the answer each damaged file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SdnfFixtures.h"
#include "import/KvSDNFile.h"

namespace {

// Feeds neutral files held in memory to the reader and checks what it stored and which answer it
// gave. The fixture builds a good text from a unit and a list of members; tests then insert, swap
// or replace parts of it. The reader seeks the title packet and the member packet separately,
// splits record lines into tokens and fills its public fields. Bad content and a text that ends
// too early have different answers.
int le(KvSDNFile& f, const std::string& bytes) {
  return f.Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The release values 1, 1 and 2 stand at places 0, 1 and 11, so the first member packs them into 1
// + 2 + 4096 = 4099. The second member relies on the fixture's defaults.
std::vector<sdnf::Membro> dois() {
  return {{"W310x97", {0, 0, 0}, {0, 6000, 0}, 0.25, "1 1 0 0 0 0 0 0 0 0 0 2"},
          {"L100", {0, 6000, 0}, {6000, 6000, 0}}};
}

TEST(KvSDNFileTest, TwoMembersInMillimetresAreReadInFileOrder) {
  KvSDNFile f;
  ASSERT_EQ(le(f, sdnf::modelo("millimeters", dois())), KvSDNFile::Lido);
  EXPECT_EQ(f.unidade, L"millimeters");
  EXPECT_EQ(f.titulos[0], L"Galpao de estocagem");
  EXPECT_EQ(f.titulos[3], L"Revisao 0");
  EXPECT_EQ(f.numeroLinha6, 1);
  EXPECT_EQ(f.textoLinha6, L"Projetista");
  EXPECT_EQ(f.textoLinha7, L"Modelo de analise");
  // Asserted before indexing, since reading a member that is not there would be undefined.
  ASSERT_EQ(f.membros.size(), 2u);
  const KvSNDFLinearMember& m = f.membros[0];
  EXPECT_EQ(m.numeros[0], 1);
  EXPECT_EQ(m.textos[1], L"M1");
  EXPECT_EQ(m.secao, L"W310x97");
  EXPECT_EQ(m.material, L"A572-50");
  EXPECT_DOUBLE_EQ(m.rotacao, 0.25);
  EXPECT_DOUBLE_EQ(m.fim[1], 6000);
  // 1 << 0 + 1 << 1 + 2 << 11
  EXPECT_EQ(m.liberacoes, 1 + 2 + 4096);
  EXPECT_EQ(f.membros[1].secao, L"L100");
  EXPECT_DOUBLE_EQ(f.membros[1].fim[0], 6000);
  EXPECT_DOUBLE_EQ(f.membros[1].inicio[1], 6000);
}

// Only the blank separates; a tab stays inside its token. Quotes are removed and protect the
// blanks between them, also in mid-word: a"b c"d gives "ab cd". An empty pair of quotes yields no
// token, and neither does a quote left open, so both lower the token count that the record rules
// check.
TEST(KvSDNFileTest, TokensFollowBlanksAndQuotes) {
  struct Caso {
    const char* linha;
    std::vector<std::string> tokens;
  };
  const std::string longo(120, 'x');
  const Caso casos[] = {
      {"a  b ", {"a", "b"}},     {"\"W 310\" x", {"W 310", "x"}}, {"\"\" x", {"x"}},
      {"a\tb c", {"a\tb", "c"}}, {"a\"b c\"d e", {"ab cd", "e"}}, {"a \"open b", {"a"}},
  };
  std::vector<std::string> t;
  for (const Caso& c : casos) {
    KvSDNLinhas::Separa(c.linha, t);
    EXPECT_EQ(t, c.tokens) << c.linha;
  }
  // A long token is kept whole.
  KvSDNLinhas::Separa(longo + " y", t);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], longo);
}

TEST(KvSDNFileTest, CommentsQuotedNamesAndPacketOrder) {
  std::string texto = sdnf::modelo("meters", dois());
  // Comments between the record lines of a member, also after leading blanks.
  const std::size_t secao = texto.find("\"W310x97\"");
  texto.insert(secao, "# section\r\n   \t# indented\r\n");
  KvSDNFile f;
  ASSERT_EQ(le(f, texto), KvSDNFile::Lido);
  EXPECT_EQ(f.membros[0].secao, L"W310x97");

  std::vector<sdnf::Membro> ms = dois();
  ms[0].secao = "W 310 x 97";
  // The same object reads again, and its first member must now be the new one.
  ASSERT_EQ(le(f, sdnf::modelo("meters", ms)), KvSDNFile::Lido);
  EXPECT_EQ(f.membros[0].secao, L"W 310 x 97");

  // Packet 10 first: each packet is sought from the start of the file.
  const std::string modelo = sdnf::modelo("feet", dois());
  const std::size_t p10 = modelo.find("Packet 10");
  // Swaps the two halves of the text so that the members come before the title.
  ASSERT_EQ(le(f, modelo.substr(p10) + modelo.substr(0, p10)), KvSDNFile::Lido);
  EXPECT_EQ(f.unidade, L"feet");
  // Still two after three reads: a new read replaces the members instead of adding to them.
  EXPECT_EQ(f.membros.size(), 2u);
}

TEST(KvSDNFileTest, DamagedFilesGiveTheirAnswers) {
  const std::string bom = sdnf::modelo("millimeters", dois());
  // Changes the first occurrence only. The text sought must be in the good file, because replace
  // throws when find returns npos.
  auto troca = [&bom](const std::string& de, const std::string& para) {
    std::string s = bom;
    s.replace(s.find(de), de.size(), para);
    return s;
  };
  struct Caso {
    const char* nome;
    std::string texto;
    int resultado;
  };
  // Formato is for a line that breaks the rules, FimDoArquivo for running out of lines. A count of
  // 3 over two members therefore ends at the end of the file, and so must a count of 2000000000. A
  // blank before "Packet 10" is enough to hide the packet, while a count of 0 is a valid, empty
  // model.
  const Caso casos[] = {
      {"empty quoted section", troca("\"W310x97\"", "\"\""), KvSDNFile::Formato},
      {"third line of 10 tokens", troca("0 0 0 0 0 0 0 6000 0 0 0", "0 0 0 0 0 0 0 6000 0 0"),
       KvSDNFile::Formato},
      {"blank record line", troca("0 0\r\n", "\r\n"), KvSDNFile::Formato},
      {"line of blanks", troca("0 0\r\n", "   \r\n"), KvSDNFile::Formato},
      {"header of one token", troca("millimeters 2", "millimeters"), KvSDNFile::Formato},
      {"line 6 of one token", troca("1 \"Projetista\"", "1"), KvSDNFile::Formato},
      {"count below zero", troca("millimeters 2", "millimeters -3"), KvSDNFile::Formato},
      {"count above the members", troca("millimeters 2", "millimeters 3"), KvSDNFile::FimDoArquivo},
      {"huge count", troca("millimeters 2", "millimeters 2000000000"), KvSDNFile::FimDoArquivo},
      {"end inside a member", bom.substr(0, bom.rfind("\r\n0 0\r\n") + 2), KvSDNFile::FimDoArquivo},
      {"end inside the title", bom.substr(0, bom.find("1 \"Projetista\"")),
       KvSDNFile::FimDoArquivo},
      {"no Packet 00", troca("Packet 00", "Packet 01"), KvSDNFile::Formato},
      {"no Packet 10", troca("Packet 10", " Packet 10"), KvSDNFile::Formato},
      {"no members", troca("millimeters 2", "millimeters 0"), KvSDNFile::Lido},
      {"nothing", "", KvSDNFile::Formato},
  };
  for (const Caso& c : casos) {
    KvSDNFile f;
    EXPECT_EQ(le(f, c.texto), c.resultado) << c.nome;
  }
  KvSDNFile f;
  // The folder is not created here, so the path cannot be opened; a null path gets the same
  // answer.
  const std::filesystem::path falta =
      std::filesystem::path(::testing::TempDir()) / "sdnf-nenhum" / "x.sdn";
  EXPECT_EQ(f.Read(falta.wstring().c_str()), KvSDNFile::NaoAbre);
  EXPECT_EQ(f.Read(static_cast<const wchar_t*>(nullptr)), KvSDNFile::NaoAbre);
}

}  // namespace
