// The plane model's files read step by step: units, counts, nodes and pairs, positions,
// sections and bar types, and the files that end the import.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TarvoFixtures.h"
#include "import/PriLeitor.h"

namespace {

// The reader after every step of the set, or the first step's alert.
std::wstring le(const tarvo::PriSpec& m, PriLeitor& r) {
  // The fixture gives one byte string per file, indexed by the step that reads it, so k serves
  // both as index and as step number.
  const auto f = tarvo::pri(m);
  for (int k = 0; k < PriLeitor::kPassos; ++k) {
    const std::string& b = f[static_cast<std::size_t>(k)];
    // A null return means the step succeeded. The first alert stops the loop, so r keeps what the
    // steps before it read, and the empty string at the end stands for a complete read.
    if (const wchar_t* a = r.Le(k, reinterpret_cast<const unsigned char*>(b.data()), b.size()))
      return a;
  }
  return L"";
}

// Nodes are numbered from 1 in the pairs, so (3, 7) joins {6, 3} and {10, 20}. Node 7 has unequal
// coordinates, which would show a swap of x and y.
tarvo::PriSpec porticoLeitor() {
  tarvo::PriSpec m;
  m.nos = {{0, 0}, {0, 3}, {6, 3}, {6, 0}, {1.5f, 2}, {0, 0}, {10, 20}};
  m.con = {{1, 2}, {2, 3}, {3, 7}};
  m.max = {"ILAM 200x26.6", "ILAM 200x26.6", "XYZ"};
  return m;
}

TEST(PriLeitor, UnitsOfTheCfgFile) {
  struct Caso {
    std::string cfg;
    double fator;
    const wchar_t* alerta;
  };
  // The unit is the whole second line in either case: "cm" is accepted, while the leading blank of
  // " MM" is not dropped and makes it invalid. A missing second line gives the other alert.
  const Caso casos[] = {
      {"Tarvo\r\nMM\r\n", 1, L""},
      {"Tarvo\nMM", 1, L""},  // the last line without its end
      {"Tarvo\r\ncm\r\n", 10, L""},
      {"Tarvo\r\nM\r\nmais\r\n", 1000, L""},
      {"Tarvo\r\nKM\r\n", 1, L"Unidades invalidas no arquivo .CFG"},
      {"Tarvo\r\n MM\r\n", 1, L"Unidades invalidas no arquivo .CFG"},
      {"Tarvo\r\n", 1, L"Nao consigo ler arquivo .CFG"},
      {"Tarvo", 1, L"Nao consigo ler arquivo .CFG"},
      {"", 1, L"Nao consigo ler arquivo .CFG"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cfg);
    tarvo::PriSpec m = porticoLeitor();
    m.cfg = c.cfg;
    PriLeitor r;
    EXPECT_EQ(le(m, r), c.alerta);
    // The factor is checked after an alert too: it must still be 1.
    EXPECT_EQ(r.fator, c.fator);
  }
}

TEST(PriLeitor, PairsRunFromTheirSecondNodeAndScaleByTheUnit) {
  tarvo::PriSpec m = porticoLeitor();
  m.cfg = "Tarvo\r\nM\r\n";
  PriLeitor r;
  ASSERT_EQ(le(m, r), L"");
  EXPECT_EQ(r.chave, 4711);
  EXPECT_EQ(r.numNos, 7);
  EXPECT_EQ(r.numBarras, 3);
  ASSERT_EQ(r.barras.size(), 3u);
  // (3, 7): the bar starts at node 7 and ends at node 3.
  EXPECT_EQ(r.barras[2].xIni, 10000.0f);
  EXPECT_EQ(r.barras[2].yIni, 20000.0f);
  EXPECT_EQ(r.barras[2].xFim, 6000.0f);
  EXPECT_EQ(r.barras[2].yFim, 3000.0f);
  // Node 5 is {1.5, 2}, so the start at 1500, 2000 shows that fractions survive the scaling. With
  // no designations in the set, the profile type is expected to be -1.
  m.con = {{1, 5}};
  m.max.clear();
  PriLeitor s;
  ASSERT_EQ(le(m, s), L"");
  EXPECT_EQ(s.barras[0].xIni, 1500.0f);
  EXPECT_EQ(s.barras[0].yIni, 2000.0f);
  EXPECT_EQ(s.barras[0].tipoPerfil, -1);
}

TEST(PriLeitor, PositionsSectionsAndTypes) {
  tarvo::PriSpec m = porticoLeitor();
  m.con = {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}};
  m.ori = {2.5f, 0, 3, 4, 2};
  m.tip = {3.9f, 0, 1, 2, -1.5f};
  const std::string cheia(30, 'Z');
  m.max = {"TUBO 60", cheia + "resto", "", "L 50 5", "[ 100 50 3"};
  PriLeitor r;
  ASSERT_EQ(le(m, r), L"");
  // The two files treat fractions differently: orientation 2.5 becomes position 1, not 2, whereas
  // bar types are cut toward zero, 3.9 to 3 and -1.5 to -1. Orientation 0 also becomes 1.
  const int posicoes[] = {1, 1, 3, 4, 2}, tipos[] = {3, 0, 1, 2, -1};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(r.barras[static_cast<std::size_t>(k)].posicao, posicoes[k]);
    EXPECT_EQ(r.barras[static_cast<std::size_t>(k)].tipoBarra, tipos[k]);
  }
  EXPECT_EQ(r.designacoes[0], "TUBO 60");
  EXPECT_EQ(r.designacoes[1], cheia);  // all 30 bytes, nothing after them
  EXPECT_EQ(r.designacoes[2], "");
}

TEST(PriLeitor, NodesOutsideTheTableAreMarked) {
  tarvo::PriSpec m = porticoLeitor();
  // The table has seven nodes, so 0, 8 and -3 lie outside it. For (-3, 9) the first bad number is
  // the one reported, and 1e30 and NAN, which no int can hold, are reported as 0.
  m.con = {{1, 2}, {0, 2}, {2, 8}, {-3, 9}, {1e30f, 1}, {NAN, 1}};
  PriLeitor r;
  // A bad pair does not end the import; it only clears that pair's entry in valida.
  ASSERT_EQ(le(m, r), L"");
  EXPECT_TRUE(r.valida[0]);
  const int nos[] = {0, 0, 8, -3, 0, 0};
  for (int k = 1; k < 6; ++k) {
    EXPECT_FALSE(r.valida[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(r.noInexistente[static_cast<std::size_t>(k)], nos[k]) << k;
  }
}

TEST(PriLeitor, FilesShorterThanTheirCountsEndTheImport) {
  struct Caso {
    int passo;
    const wchar_t* alerta;
  };
  for (const Caso c : {Caso{PriLeitor::Pri, L"Nao consigo ler arquivo .PRI"},
                       Caso{PriLeitor::Nos, L"Nao consigo ler arquivo .NOS"},
                       Caso{PriLeitor::Con, L"Nao consigo ler arquivo .CON"},
                       Caso{PriLeitor::Ori, L"Nao consigo ler arquivo .ORI"},
                       Caso{PriLeitor::Max, L"Nao consigo ler arquivo .MAX"},
                       Caso{PriLeitor::Tip, L"Nao consigo ler arquivo .TIP"}}) {
    SCOPED_TRACE(c.passo);
    auto f = tarvo::pri(porticoLeitor());
    // One byte less is enough: each file must hold all that the counts promise.
    f[static_cast<std::size_t>(c.passo)].pop_back();
    PriLeitor r;
    std::wstring alerta;
    for (int k = 0; k < PriLeitor::kPassos && alerta.empty(); ++k) {
      const std::string& b = f[static_cast<std::size_t>(k)];
      if (const wchar_t* a = r.Le(k, reinterpret_cast<const unsigned char*>(b.data()), b.size()))
        alerta = a;
    }
    EXPECT_EQ(alerta, c.alerta);
  }
  // A negative count, and counts that the files after them cannot hold.
  tarvo::PriSpec negativo = porticoLeitor();
  // The count is refused in the .PRI step itself, before any later file is sized by it.
  negativo.numNos = -1;
  PriLeitor r;
  EXPECT_EQ(le(negativo, r), L"Nao consigo ler arquivo .PRI");
  tarvo::PriSpec muitos = porticoLeitor();
  // The count alone is a valid number, so the alert comes only when the pairs are read, and no
  // bars may be left behind.
  muitos.numBarras = 9999;
  PriLeitor s;
  EXPECT_EQ(le(muitos, s), L"Nao consigo ler arquivo .CON");
  EXPECT_TRUE(s.barras.empty());
}

TEST(PriLeitor, CountsAreUnscrambledByTheKeysOffset) {
  // The same counts under other keys; a count of fewer digits ends at the byte that becomes 0.
  for (int chave : {0, 1, 7, 255, 4711, 9999}) {
    tarvo::PriSpec m = porticoLeitor();
    m.chave = chave;
    PriLeitor r;
    ASSERT_EQ(le(m, r), L"") << chave;
    EXPECT_EQ(r.numNos, 7);
    EXPECT_EQ(r.numBarras, 3);
  }
  // The key's four digits stand unshifted; the eight bytes of the two counts after it are each
  // raised by the key's offset.
  std::string pri = "0042";
  const unsigned char d = PriDeslocamento(42);
  // The length 8 is needed because the text holds zero bytes. The literal is split so that the
  // digits of "0003" are not taken into the octal escape before them.
  for (char c : std::string("12\0\0"
                            "0003",
                            8))
    pri += static_cast<char>(static_cast<unsigned char>(c) + d);
  PriLeitor r;
  ASSERT_EQ(r.Le(PriLeitor::Pri, reinterpret_cast<const unsigned char*>(pri.data()), pri.size()),
            nullptr);
  // The first count reads "12" and stops at the zero byte; the second uses all four digits, 0003.
  EXPECT_EQ(r.numNos, 12);
  EXPECT_EQ(r.numBarras, 3);
}

}  // namespace
