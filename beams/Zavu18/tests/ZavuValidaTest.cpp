// The description check: a sound description passes silently; each fault is refused with one
// message naming its list and item, and nothing is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KvSession/KvSession.h"
#include "Zavu18/description/KvValidaViga.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"

namespace {

using Mudanca = VigaTeste;

void descricao(ZavuListaTeste& d, const Mudanca& m) { DescricaoVigaTeste(d, m); }

class ZavuValidaTest : public kvtest::Session {
 protected:
  ZavuValidaTest() : Session({L"KvObjects18"}) {}
};

TEST_F(ZavuValidaTest, SoundDescriptionPassesSilently) {
  ZavuListaTeste d;
  descricao(d, {});
  kved::clearTranscript();
  EXPECT_TRUE(ValidateBeamDescription(d.lista())) << kved::transcript();
  EXPECT_EQ(kved::transcript(), L"");
}

TEST_F(ZavuValidaTest, EachFaultIsRefusedWithItsListAndItem) {
  struct Caso {
    const char* nome;
    Mudanca m;
    const wchar_t* mensagem;
  };
  const Caso casos[] = {
      {"modulus 0", {.modulo = 0}, L"dados da viga, item 0:"},
      {"divisor 0", {.divisor = 0}, L"dados da viga, item 10:"},
      {"kind 0", {.kind = 0}, L"dados da viga, item 26: tipo de perfil fora de 1 a 9"},
      {"kind 10", {.kind = 10}, L"dados da viga, item 26:"},
      {"an item missing", {.semItem28 = true}, L"dados da viga, item 28: esperado um texto"},
      {"an integer for the length",
       {.comprimentoInteiro = true},
       L"descrição da viga, item 1: esperado um número real"},
      {"an integer for the scale", {.escalaInteira = true}, L"dados da viga, item 23:"},
      {"a 27-character name",
       {.nome = L"V1234567890123456789012345X"},
       L"descrição do perfil, item 15: nome com mais de 26 caracteres"},
  };
  for (const Caso& c : casos) {
    ZavuListaTeste d;
    descricao(d, c.m);
    kved::clearTranscript();
    EXPECT_FALSE(ValidateBeamDescription(d.lista())) << c.nome;
    const std::wstring t = kved::transcript();
    EXPECT_NE(t.find(c.mensagem), std::wstring::npos) << c.nome;
    EXPECT_EQ(t.find(L"recusada"), t.rfind(L"recusada")) << c.nome << ": one message";
  }
  EXPECT_TRUE(modelSpace().empty());
  // 26 characters are allowed; AutoLISP passes an empty list as nil.
  for (const Mudanca& m :
       {Mudanca{.nome = L"V123456789012345678901234X"}, Mudanca{.listasNil = true},
        Mudanca{.layout = L"1", .listasNil = true}}) {
    ZavuListaTeste d;
    descricao(d, m);
    EXPECT_TRUE(ValidateBeamDescription(d.lista())) << kvwin::toUtf8(kved::transcript());
  }
}

TEST_F(ZavuValidaTest, NotAListIsRefused) {
  resbuf* n = acutBuildList(RTREAL, 1.0, 0);
  kved::clearTranscript();
  EXPECT_FALSE(ValidateBeamDescription(n));
  EXPECT_FALSE(ValidateBeamDescription(nullptr));
  EXPECT_NE(kved::transcript().find(L"recusada"), std::wstring::npos);
  acutRelRb(n);
}

}  // namespace
