// The battening rule, its checks and messages, the length texts and the dialog "kv_travejam".
#include "VaDurudiTestSupport.h"

#include <cfloat>

#include "VaDurudi18/battening/KvTravejamento.h"

namespace {

using namespace perfiltest;

// Checks the battening record by itself and then behind its dialog. The plain tests call the
// spacing arithmetic, the validation and the length formatting directly and need no drawing
// session. The fixture tests queue the dialog lines with script first and then call Dialogo, which
// consumes them. The record is both input and output of the dialog, so each of these tests ends by
// looking at which of its fields changed.
class TravejamentoTest : public PerfilTest {};

DadosTravejamento dados(double a, double c, int n) {
  DadosTravejamento d;
  d.Altura = a;
  d.Largura = c;
  d.NumPartes = n;
  return d;
}

TEST(Travejamento, SpacingFromPartsAndPartsFromAWantedSpacing) {
  // A value the calculation can't produce, so that an untouched output is told apart from a
  // computed 0.
  double l1 = -7.0;
  EXPECT_EQ(dados(0, 100, 0).CalculaEspacamento(1000, &l1), 0);
  EXPECT_DOUBLE_EQ(l1, -7.0);  // nothing written
  // The spacing is (length - width) / parts: (1000 - 1200) / 2 is -100 and is raised to 0, while
  // the next case gives (1000 - 100) / 3 = 300.
  EXPECT_EQ(dados(0, 1200, 2).CalculaEspacamento(1000, &l1), 1);
  EXPECT_DOUBLE_EQ(l1, 0.0);  // never negative
  EXPECT_EQ(dados(0, 100, 3).CalculaEspacamento(1000, &l1), 1);
  EXPECT_DOUBLE_EQ(l1, 300.0);

  struct Caso {
    double largura, desejado;
    int partes;
    double espacamento;
  };
  // 900 / 250 is 3.6, cut to 3 parts of 300. A wanted 50 is below the width 100 and counts as 100,
  // giving 9 parts. The other rows hold the minimum of one part: when the width exceeds the
  // length, when both width and wish are 0, and when the quotient is practically 0.
  const Caso casos[] = {{100, 250, 3, 300},
                        {100, 50, 9, 100},
                        {1500, 400, 1, 0},
                        {0, 0, 1, 1000},
                        {100, 1e300, 1, 900}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.desejado);
    DadosTravejamento d = dados(0, c.largura, 5);
    double s = c.desejado;
    // The variable s carries the wanted spacing in and the resulting one out. The 5 parts set
    // above must be overwritten, as no row expects 5.
    EXPECT_EQ(d.CalculaNumPartes(1000, &s), 1);
    EXPECT_EQ(d.NumPartes, c.partes);
    EXPECT_DOUBLE_EQ(s, c.espacamento);
  }
  EXPECT_STREQ(FormataComprimento(300.0), L"300");
}

TEST(Travejamento, LengthTexts) {
  // Zeros go only after the decimal point, along with a point left bare; those of 100 and 300 must
  // stay.
  const std::pair<double, const wchar_t*> casos[] = {
      {12.50, L"12.5"}, {300.00, L"300"}, {0.00, L"0"}, {100.0, L"100"}, {737.5, L"737.5"}};
  for (const auto& [v, texto] : casos) EXPECT_STREQ(FormataComprimento(v), texto) << v;
}

TEST(Travejamento, ChecksInTheirOrder) {
  const LimitesTravejamento tudo(0, 0, 3000, 10, 110, 1);
  struct Caso {
    DadosTravejamento d;
    LimitesTravejamento limites;
    const wchar_t* mensagem;  // null: accepted
  };
  // Each rejected row passes the checks before the one it names: A, then C, then n, then L1. The
  // lower height limit is exclusive (10 fails) and the upper inclusive (110 passes). C must stay
  // below 3000 / 2, so 1500 fails. In the L1 row (3000 - 1000) / 2 is 1000, equal to C and so not
  // enough. Height 0 is accepted even with negative C and n.
  const Caso casos[] = {
      {dados(0, -5, -1), tudo, nullptr},
      {dados(10, 50, 3), tudo, L"A deve ser maior que 10"},
      {dados(110.5, 50, 3), tudo, L"A deve ser menor ou igual a 110"},
      {dados(110, 0, 0), LimitesTravejamento(1, 0, 3000, 10, 110, 1), nullptr},
      {dados(110, 0, 3), tudo, L"C deve ser maior que 0.0"},
      {dados(110, 1500, 3), tudo, L"C deve ser menor que comp/2 (1500.00)"},
      {dados(110, 50, 0), tudo, L"n deve ser maior que 0"},
      {dados(110, 1000, 2), tudo, L"L1 deve ser maior que C (1000.00)"},
      {dados(110, 50, 4), tudo, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem ? kvwin::toUtf8(c.mensagem) : "accepted");
    wchar_t mensagem[256] = L"";
    EXPECT_EQ(c.d.Valida(c.limites, mensagem), c.mensagem ? 0 : 1);
    EXPECT_STREQ(mensagem, c.mensagem ? c.mensagem : L"");
    EXPECT_EQ(c.d.Valida(c.limites, nullptr), c.mensagem ? 0 : 1);  // no buffer: no message
  }
  // A message cut to a small buffer.
  wchar_t curto[8];
  // A size of 8 leaves seven characters and the terminator.
  EXPECT_EQ(dados(110, 0, 3).Valida(tudo, curto, 8), 0);
  EXPECT_STREQ(curto, L"C deve ");
  const LimitesTravejamento padrao;
  EXPECT_EQ(padrao.SoAltura, 1);
  EXPECT_EQ(padrao.AlturaMax, DBL_MAX);
  EXPECT_DOUBLE_EQ(padrao.Comprimento, 1000.0);
}

TEST_F(TravejamentoTest, TheDialogShowsTheValuesAndKeepsThemOnlyOnOk) {
  DadosTravejamento d;
  const LimitesTravejamento limites(0, 0, 2000, 10, 110, 1);
  const std::wstring figura = (fs::path(kvwin::stateDir()) / "kv_travejam.png").wstring();
  script({L"{dialog picture " + figura + L"}", L"{dialog set altura 60}",
          L"{dialog set largura 100}", L"{dialog set l_travejam 450}", L"{dialog cancel}"});
  EXPECT_EQ(d.Dialogo(limites), 0);
  const std::wstring t = said();
  EXPECT_NE(t.find(L"altura \"A (altura):\" = \"0\""), std::wstring::npos) << utf8(t);
  EXPECT_NE(t.find(L"largura \"C (largura):\" = \"0\""), std::wstring::npos);
  EXPECT_NE(t.find(L"n_partes \"n (partes):\" = \"1\""), std::wstring::npos);
  EXPECT_NE(t.find(L"= \"2000\""), std::wstring::npos);
  // The spacing typed gives the parts: (2000 - 100) / 450 is 4, so 475.
  const std::size_t tipado = t.find(L"{dialog set l_travejam 450}");
  EXPECT_NE(t.find(L"n_partes = \"4\"", tipado), std::wstring::npos) << utf8(t);
  EXPECT_NE(t.find(L"l_travejam = \"475\"", tipado), std::wstring::npos);
  EXPECT_TRUE(fs::exists(figura));
  EXPECT_DOUBLE_EQ(d.Altura, 0.0);  // cancelled: unchanged

  // The first ok fails because 10 is not above the lower limit, and the dialog stays open. The
  // second height and ok therefore reach the same call, with the width and parts typed earlier
  // still in place.
  script({L"{dialog set altura 10}", L"{dialog set largura 100}", L"{dialog set n_partes 4}",
          L"{dialog ok}", L"{dialog set altura 60}", L"{dialog ok}"});
  EXPECT_EQ(d.Dialogo(limites), 1);
  EXPECT_NE(said().find(L"A deve ser maior que 10"), std::wstring::npos);
  EXPECT_DOUBLE_EQ(d.Altura, 60.0);
  EXPECT_DOUBLE_EQ(d.Largura, 100.0);
  EXPECT_EQ(d.NumPartes, 4);
}

TEST_F(TravejamentoTest, HeightOnlyOrAFixedHeight) {
  DadosTravejamento d = dados(0, 0, 0);
  kved::clearTranscript();
  // The width line is refused by the disabled tile, so Largura is still 0 at the end.
  script({L"{dialog set largura 5}", L"{dialog set altura 50}", L"{dialog ok}"});
  EXPECT_EQ(d.Dialogo(LimitesTravejamento(1, 0, 2000, 10, 110, 1)), 1);
  EXPECT_NE(said().find(L"the tile largura is disabled"), std::wstring::npos) << utf8(said());
  EXPECT_DOUBLE_EQ(d.Altura, 50.0);  // n 0 and no width: only the height was checked
  EXPECT_DOUBLE_EQ(d.Largura, 0.0);

  // With the last limit argument 0 the height can't be edited. The typed 20 is refused and the
  // given 8 passes the check, being above 7 and not above 8.
  DadosTravejamento fixo = dados(8, 0, 1);
  kved::clearTranscript();
  script({L"{dialog set altura 20}", L"{dialog ok}"});
  EXPECT_EQ(fixo.Dialogo(LimitesTravejamento(1, 0, 2000, 7, 8, 0)), 1);
  EXPECT_NE(said().find(L"the tile altura is disabled"), std::wstring::npos);
  EXPECT_DOUBLE_EQ(fixo.Altura, 8.0);
}

TEST_F(TravejamentoTest, WithoutTheDialogFileAnAlertAndNothingChanges) {
  // Removes the copy in the test's own root, which SetUp fills for each test, so the installed
  // file stays. The result is 0, the same as for a cancel.
  fs::remove(root_ / "Perfis" / "travejam.dcl");
  DadosTravejamento d = dados(5, 6, 7);
  EXPECT_EQ(d.Dialogo(LimitesTravejamento()), 0);
  EXPECT_NE(said().find(L"Não Foi Possível Carregar DCL Travejamento"), std::wstring::npos);
  EXPECT_DOUBLE_EQ(d.Altura, 5.0);
  EXPECT_EQ(d.NumPartes, 7);
}

}  // namespace
