// The connections' text helpers: the numeric field check over a blank-filled buffer, the
// cutting of file lines and formatted numbers, and the wrapping of help texts.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "base/KvConnText.h"

namespace {

// A field as the dialogs read it: 9 blanks, then the text and its terminator.
int checkField(const wchar_t* text) {
  ACHAR field[10];
  FillBlanks(field, 9);
  field[9] = L'\0';
  std::wmemcpy(field, text, std::wcslen(text) + 1);
  return IsValidNumber(field, 9);
}

std::wstring trimmed(const wchar_t* text) {
  ACHAR line[32];
  std::wcscpy(line, text);
  return TrimLine(line, static_cast<int>(std::wcslen(text)));
}

}  // namespace

TEST(KvConnText, IsValidNumberTakesUnsignedDecimalsOnly) {
  struct Case {
    const wchar_t* text;
    int valid;
  } cases[] = {{L"16", 1}, {L"12.5", 1}, {L".5", 1},  {L"", 1},    {L"12.", 0}, {L"1.2.3", 0},
               {L"-5", 0}, {L" 5", 0},   {L"5 5", 0}, {L"1e3", 0}, {L"12,5", 0}};
  for (const Case& c : cases) EXPECT_EQ(checkField(c.text), c.valid) << "\"" << c.text << "\"";
  // A blank after the value is an end like the terminator; nothing but ends may follow.
  EXPECT_EQ(IsValidNumber(L"12 \0     ", 9), 1);
  EXPECT_EQ(IsValidNumber(L"12 \0  7  ", 9), 0);
}

TEST(KvConnText, TrimLineCutsAFinalLineFeedOrPoint) {
  EXPECT_EQ(trimmed(L"24."), L"24");
  EXPECT_EQ(trimmed(L"24\n"), L"24");
  EXPECT_EQ(trimmed(L"24.\n"), L"24.") << "the point is looked at before the line feed goes";
  EXPECT_EQ(trimmed(L"2.4"), L"2.4");
  // Only the first n positions are looked at.
  ACHAR line[8] = L"24.";
  EXPECT_STREQ(TrimLine(line, 2), L"24.");
}

TEST(KvConnText, NumbersHaveNineSignificantDigitsWithoutTrailingPoint) {
  struct Case {
    double value;
    const wchar_t* text;
  } cases[] = {{32, L"32"}, {12.5, L"12.5"}, {1.0 / 3, L"0.333333333"}, {2000, L"2000"}};
  for (const Case& c : cases) {
    ACHAR text[9 + 16];
    EXPECT_STREQ(TrimLine(kvDoubleToStr(c.value, 9, text), 49), c.text);
  }
  ACHAR raw[9 + 16];
  EXPECT_STREQ(kvDoubleToStr(32, 9, raw), L"32.") << "the run time keeps the point";
}

TEST(KvConnText, TextoWrapsTheHelpTexts) {
  const Texto furacao(
      L"    Para o apoio implementado por esse módulo a furação deve seguir o layout "
      L"representado acima.");
  ASSERT_EQ(furacao.GetCount(), 3);
  EXPECT_EQ(std::wcslen(furacao.GetLinha(1)), 47u);
  EXPECT_EQ(std::wcslen(furacao.GetLinha(2)), 41u);
  EXPECT_EQ(std::wcslen(furacao.GetLinha(3)), 6u);
  EXPECT_EQ(std::wstring(furacao.GetLinha(1)).substr(0, 5), L"    P");
  EXPECT_STREQ(furacao.GetLinha(3), L"acima.");

  const Texto furos(
      L"    A chapa deve conter no mínimo 16 (dezesseis) furos e os demais devem ser múltiplo "
      L"de 4 (quatro). O valor deve ser inteiro.");
  ASSERT_EQ(furos.GetCount(), 4);
  const std::size_t lengths[] = {36, 39, 40, 8};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(std::wcslen(furos.GetLinha(i)), lengths[i - 1]) << i;

  EXPECT_STREQ(furos.GetLinha(0), L"");
  EXPECT_STREQ(furos.GetLinha(11), L"");
  EXPECT_STREQ(furos.GetLinha(5), L"");

  // 47 characters ending with a point, a blank and two more.
  const std::wstring full = std::wstring(46, L'x') + L". y.";
  const Texto exato(full.c_str());
  ASSERT_EQ(exato.GetCount(), 2);
  EXPECT_EQ(std::wcslen(exato.GetLinha(1)), 47u);
  EXPECT_STREQ(exato.GetLinha(2), L"y.");
}

TEST(KvConnText, TextoCutsWhatHasNoBreakAndKeepsTenLines) {
  // No blank or point in a stretch of 47: cut there, rather than giving back every character.
  const std::wstring run(100, L'a');
  const Texto corrido(run.c_str());
  ASSERT_EQ(corrido.GetCount(), 3);
  EXPECT_EQ(std::wcslen(corrido.GetLinha(1)), 47u);
  EXPECT_EQ(std::wcslen(corrido.GetLinha(3)), 6u);
  // A text that does not end with a blank or a point ends its last line at its end.
  const Texto curto(L"    sem ponto final");
  ASSERT_EQ(curto.GetCount(), 1);
  EXPECT_STREQ(curto.GetLinha(1), L"    sem ponto final");
  // Lines after the tenth are dropped.
  std::wstring longo;
  for (int i = 0; i < 12; ++i) longo += std::wstring(40, L'z') + L". ";
  const Texto dez(longo.c_str());
  EXPECT_EQ(dez.GetCount(), 10);
  const Texto vazio(L"");
  EXPECT_EQ(vazio.GetCount(), 0);
}
