// The designation parser on a root of its own whose lists are written here: tokens, the kind
// and dimensions of each prefix, catalogue lines and the masses of rolled angles and channels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "TarvoFixtures.h"
#include "import/KvPerfilTarvo.h"

namespace {

// Checks how a section designation becomes a kind and up to seven dimensions in a bar record. The
// text is split into tokens, the prefix picks the kind, and the numbers either fill the dimensions
// directly or select a line in the catalogue lists. A fixture writes those lists under its own
// root before a test runs, so the expected values depend on the lines here. Records start with
// marker values, which shows the fields the parser left alone.
constexpr double kX = -99;  // the value the record starts with: a field not written keeps it
// NaN marks a dimension the case does not check. It never compares equal, even to itself, so the
// loop must test it with isnan.
constexpr double kQualquer = NAN;

class KvPerfilTarvoTest : public kvtest::Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    listas = useOwnRoot() / "Perfis" / "Listas";
    std::filesystem::create_directories(listas);
    // Two legs, thickness and mass. The last entry lacks its mass and an empty line follows, so
    // the reader meets an incomplete list.
    grava("pl_lam.lst",
          "50.80\t50.80\t4.76\t3.63\r\n50\t50\t5\t3.77\r\n50\t50\t6\t4.47\r\n"
          "50\t50\t5\r\n\r\n");
    grava("pu_lam.lst", "152.40\t48.80\t5.08\t12.20\r\n200\t75\t8.5\t25.3\r\n");
    // The American sections: a long first line whose tail, were it cut, would move the lines
    // after it by one.
    grava("vi_usa.lst", "W 100 x 10" + std::string(520, ' ') +
                            "300 x 1\r\nW 200 x 26,6\t26.60\r\n"
                            "W 310 x 38.7\t38.70\r\n");
    // Lines here pair by position with those of vi_usa.lst: the match on its second line, W 200 x
    // 26,6, takes the second line here, 207 by 133. The decimal comma there still matches 26.6 in
    // a designation.
    grava("vi_usa_dados.lst",
          "106\t103\t8.8\t7.1\t10\r\n207\t133\t8.4\t5.8\t26.6\r\n"
          "310\t165\t9.7\t5.8\t38.7\r\n");
  }
  void grava(const char* nome, const std::string& texto) { tarvo::grava(listas / nome, texto); }
  std::filesystem::path listas;
};

// A result of 0 means the prefix is unknown and the record stays untouched, with kind 77. A result
// of 1 with kind -1 means the prefix is known but no section came of it, through missing numbers
// or no catalogue match.
struct Caso {
  const char* designacao;
  std::vector<std::string> tokens;
  int resultado;
  int tipo;
  std::vector<double> d;  // d0 to d6; NaN: not checked
};

TEST_F(KvPerfilTarvoTest, DesignationsGiveTheirKindAndDimensions) {
  const double q = kQualquer;
  // Some values move or come from the lists. "CART 100 50 20 3" puts the 3 in d2 and the 20 in d3.
  // "LLAM 51 4.8" is near enough to the 50.80 by 4.76 line to take its mass of 3.63, yet keeps the
  // dimensions as typed. Double angles carry twice the mass: 2 * 3.77 = 7.54.
  const Caso casos[] = {
      {"*ILAM 200x26.6", {"ILAM", "200", "26.6"}, 1, 36, {207, 133, 8.4, 5.8, q, q, q}},
      {"ILAM 200 x 26.6", {"ILAM", "200", "26.6"}, 1, 36, {207, 133, 8.4, 5.8, q, q, q}},
      {"ILAM 200x26.6", {"ILAM", "200", "26.6"}, 1, 36, {207, 133, 8.4, 5.8, q, q, q}},
      {"* ILAM 200x26.6 ", {"ILAM", "200", "26.6", ""}, 1, 36, {207, 133, q, q, q, q, q}},
      // The prefix must stand apart from the first number.
      {"ILAM200x26.6", {"ILAM200", "26.6"}, 0, 77, {kX, kX, kX, kX, kX, kX, kX}},
      {"ILAM 999x1", {"ILAM", "999", "1"}, 1, -1, {kX, kX, kX, kX, kX, kX, kX}},
      {"ILAM 200", {"ILAM", "200"}, 1, -1, {kX, kX, kX, kX, kX, kX, kX}},
      {"TUBO 60", {"TUBO", "60"}, 1, 30, {60, 0, kX, kX, kX, kX, kX}},
      {"TUBO 60 4", {"TUBO", "60", "4"}, 1, 30, {60, 4, kX, kX, kX, kX, kX}},
      {"LZ 50 5 60", {"LZ", "50", "5", "60"}, 1, 28, {50, 50, 5, 60, -40, kX, 7.54}},
      {"L 50 5", {"L", "50", "5"}, 1, 16, {50, 50, 5, kX, kX, kX, kX}},
      {"LFF 50 5", {"LFF", "50", "5"}, 1, 4, {50, 50, 5, kX, kX, kX, kX}},
      {"LLAM 50 5", {"LLAM", "50", "5"}, 1, 12, {50, 50, 5, kX, kX, kX, 3.77}},
      {"LLAM 51 4.8", {"LLAM", "51", "4.8"}, 1, 12, {51, 51, 4.8, kX, kX, kX, 3.63}},
      {"2LLM 50 5 8", {"2LLM", "50", "5", "8"}, 1, 13, {50, 50, 5, 8, kX, kX, 7.54}},
      {"TEE 50 5 8", {"TEE", "50", "5", "8"}, 1, 13, {50, 50, 5, 0, kX, kX, 7.54}},
      {"ULAM 200 25.3", {"ULAM", "200", "25.3"}, 1, 22, {200, 75, 8.5, kX, kX, kX, 25.3}},
      {"ULAM 200 30", {"ULAM", "200", "30"}, 1, -1, {kX, kX, kX, kX, kX, kX, kX}},
      {"CART 100 50 20 3", {"CART", "100", "50", "20", "3"}, 1, 8, {100, 50, 3, 20, kX, kX, kX}},
      {"ICAR 100 50 20 3 2",
       {"ICAR", "100", "50", "20", "3", "2"},
       1,
       35,
       {100, 50, 3, 2, 20, kX, kX}},
      {"[ 100 50 3", {"[", "100", "50", "3"}, 1, 1, {100, 50, 3, kX, kX, kX, kX}},
      {"[ 100 50", {"[", "100", "50"}, 1, -1, {kX, kX, kX, kX, kX, kX, kX}},
      {"RED 12.5", {"RED", "12.5"}, 1, 29, {12.5, kX, kX, kX, kX, kX, kX}},
      {"PS 300X100", {"PS", "300X100"}, 1, -1, {kX, kX, kX, kX, kX, kX, kX}},
      {"PS 300x100x8x6", {"PS", "300", "100", "8", "6"}, 1, 10, {300, 100, 8, 6, kX, kX, kX}},
      {"I 200", {"I", "200"}, 0, 77, {kX, kX, kX, kX, kX, kX, kX}},
      {"l 50 5", {"l", "50", "5"}, 0, 77, {kX, kX, kX, kX, kX, kX, kX}},
      {"", {""}, 0, 77, {kX, kX, kX, kX, kX, kX, kX}},
      // A token is read for its leading number.
      {"L 50mm 5", {"L", "50mm", "5"}, 1, 16, {50, 50, 5, kX, kX, kX, kX}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.designacao);
    std::vector<std::string> tokens;
    SeparaDesignacao(c.designacao, tokens);
    EXPECT_EQ(tokens, c.tokens);
    PriBarra b{};
    b.tipoPerfil = 77;
    // Overwrites the zeros of the initialisation, as a zero written by the parser could not be
    // told from an untouched field.
    for (double& d : b.d) d = kX;
    EXPECT_EQ(InterpretaPerfilTarvo(c.designacao, b), c.resultado);
    EXPECT_EQ(b.tipoPerfil, c.tipo);
    for (int i = 0; i < 7; ++i) {
      if (std::isnan(c.d[static_cast<std::size_t>(i)])) continue;
      EXPECT_NEAR(b.d[i], c.d[static_cast<std::size_t>(i)], 1e-9) << "d" << i;
    }
  }
}

// Angles take their dimensions from the designation, so without a list they keep kind 12 and lose
// only the mass lookup. Channels and American sections take their dimensions from the list and end
// with kind -1.
TEST_F(KvPerfilTarvoTest, MissingListsGiveNoMatchAndKeepTheMass) {
  std::filesystem::remove(listas / "pl_lam.lst");
  std::filesystem::remove(listas / "pu_lam.lst");
  std::filesystem::remove(listas / "vi_usa.lst");
  PriBarra b{};
  // Not a mass from the list, so finding it again proves that the field was not written.
  b.d[6] = 1.25;
  EXPECT_EQ(InterpretaPerfilTarvo("LLAM 50 5", b), 1);
  EXPECT_EQ(b.tipoPerfil, 12);
  EXPECT_EQ(b.d[6], 1.25);
  EXPECT_EQ(InterpretaPerfilTarvo("ULAM 200 25.3", b), 1);
  EXPECT_EQ(b.tipoPerfil, -1);
  EXPECT_EQ(InterpretaPerfilTarvo("ILAM 200x26.6", b), 1);
  EXPECT_EQ(b.tipoPerfil, -1);
}

}  // namespace
