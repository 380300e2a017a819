// The piece-mark counter's sequence and the marks it takes from the user.
#include <gtest/gtest.h>

#include <string>

#include "ed/Transcript.h"
#include "tabela/ContadorMarca.h"
#include "win/Codepage.h"

namespace {

std::wstring avancar(ContadorMarca& c, int vezes) {
  std::wstring ultimo;
  for (int i = 0; i < vezes; ++i) ultimo = c.Avanca();
  return ultimo;
}

// From the start: a ... z, a1 ... z1, ..., a9 ... z9, then a; the digit then stays at 9, so
// the later cycles run a ... z, a1 ... z1, a.
TEST(ContadorMarcaTest, TheSequenceFromTheStart) {
  struct Case {
    int passos;  // advances from the start
    const wchar_t* marca;
  };
  for (const Case& c : {Case{1, L"a"}, Case{26, L"z"}, Case{27, L"a1"}, Case{52, L"z1"},
                        Case{53, L"a2"}, Case{26 * 10, L"z9"}, Case{26 * 10 + 1, L"a"},
                        Case{26 * 11 + 1, L"a1"}, Case{26 * 12 + 1, L"a"}}) {
    ContadorMarca contador;
    EXPECT_EQ(avancar(contador, c.passos), c.marca) << c.passos;
  }
}

// A counter that goes past 9 repeats no mark: z9 gives a10, z10 gives a11.
TEST(ContadorMarcaTest, PastNineTheDigitsGoOn) {
  struct Case {
    int passos;
    const wchar_t* marca;
  };
  for (const Case& c : {Case{26 * 10, L"z9"}, Case{26 * 10 + 1, L"a10"}, Case{26 * 10 + 2, L"b10"},
                        Case{26 * 11, L"z10"}, Case{26 * 11 + 1, L"a11"}}) {
    ContadorMarca contador(true);
    EXPECT_EQ(avancar(contador, c.passos), c.marca) << c.passos;
  }
}

TEST(ContadorMarcaTest, AChosenMarkMovesTheLettersNotTheDigit) {
  ContadorMarca contador;
  contador.Avanca();
  ASSERT_TRUE(contador.Define(L"c5"));
  EXPECT_EQ(contador.Avanca(), L"d5");
  ASSERT_TRUE(contador.Define(L"z5"));
  EXPECT_EQ(contador.Avanca(), L"a2");  // the digit was still 1

  for (const wchar_t* marca : {L"", L"A", L"a0", L"a10", L"1", L"ab", L"\u00e7"}) {
    kved::clearTranscript();
    EXPECT_FALSE(contador.Define(marca)) << kvwin::toUtf8(marca);
    EXPECT_EQ(kved::transcript(), L"\nEntrada nao valida.\n") << kvwin::toUtf8(marca);
    EXPECT_EQ(contador.Texto(), L"a2");
    EXPECT_EQ(contador.Digito(), 2);
  }
}

}  // namespace
