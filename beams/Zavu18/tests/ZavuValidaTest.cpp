// The description check: a sound description passes silently; each fault is refused with one
// message naming its list and item, and nothing is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KvSession/KvSession.h"
#include "Zavu18/description/KvValidaViga.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"
#include "ed/Transcript.h"

namespace {

// What a test case changes in the sound description.
struct Mudanca {
  int modulo = 7;
  int divisor = 1;
  int kind = 1;
  const wchar_t* nome = L"V1";
  bool comprimentoInteiro = false;  // L given as an integer
  bool semItem28 = false;           // the beam data list ends before its last item
  bool escalaInteira = false;       // beam data item 23 given as an integer
  int codigo = 6;                   // connection code of the shared end sub-list
  const wchar_t* seletor = L"0";    // its cope selector
  const wchar_t* apoiadas = L"0";   // number of supported beams
  int registros = 0;                // supported-beam records given
  double diametroApoiada = 16;      // gauge key of the records
  int kindApoiada = 1;
  int orientacao = 0;
  int conexaoApoiada = 3;  // clip angles
  int conectores = 1;      // profile item 12: even draws connectors
  const wchar_t* conector = L"stud";
  int diafragmas = 1;  // profile item 17: even draws diaphragms
};

void ligacao(ZavuListaTeste& l, const Mudanca& m) {
  l.abre().textos({L"400", L"200", L"12.5", L"8", L"0", L"4", L"16"});
  for (int i = 7; i < 12; ++i) l.texto(L"0");
  l.inteiro(m.codigo);
  for (int i = 13; i < 37; ++i) l.texto(L"0");
  l.texto(m.seletor).fecha();
}

void apoiada(ZavuListaTeste& l, const Mudanca& m) {
  l.abre().textos({L"300", L"150", L"0", L"6.3", L"0", L"2000", L"6", L"16", L"40", L"72.5"});
  l.real(m.diametroApoiada).textos({L"0", L"0"}).inteiro(m.conexaoApoiada);
  l.textos({L"0", L"0", L"0"}).inteiro(m.kindApoiada).inteiro(m.orientacao).fecha();
}

void descricao(ZavuListaTeste& d, const Mudanca& m) {
  d.ponto(0, 0, 0);
  if (m.comprimentoInteiro)
    d.inteiro(5000);
  else
    d.real(5000);
  d.abre().textos({L"", L"0", L"300", L"150", L"12.5", L"8", L"0"});
  ligacao(d, m);
  d.vazia().vazia();  // 8, 9
  d.texto(m.apoiadas).abre();
  for (int i = 0; i < m.registros; ++i) apoiada(d, m);
  d.fecha().inteiro(m.conectores);                               // 10 to 12
  d.abre().textos({L"300", L"19", L"100", L"SIMPLES"}).fecha();  // 13
  d.textos({L"2", m.nome}).abre().textos({L"600", L"8"}).fecha().inteiro(m.diafragmas);
  d.abre().textos({L"300", L"50", L"25", L"4.75", L"100"}).fecha();  // 18
  d.textos({L"", L"0", L"0"}).inteiro(0).fecha();                    // 19 to 22
  d.abre().inteiro(m.modulo).real(0).real(0);
  d.abre().real(16).real(20).fecha().inteiro(0).abre().inteiro(60).inteiro(70).fecha();
  d.inteiro(2).real(0);
  d.texto(L"1").inteiro(50).inteiro(m.divisor).vazia().real(0).texto(L"0").real(0);  // 8 to 14
  d.texto(m.conector).real(0).real(0).inteiro(0).inteiro(0).texto(L"0");             // 15 to 20
  d.abre().ponto(0, 0, 0).real(0).fecha().abre().ponto(0, 0, 0).real(0).fecha();     // 21, 22
  if (m.escalaInteira)
    d.inteiro(1);
  else
    d.real(0.5);
  d.real(0).inteiro(1).inteiro(m.kind).texto(L"10");  // 24 to 27
  if (!m.semItem28) d.texto(L"1");
  d.fecha();
}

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
      {"type 2 on a box",
       {.kind = 3, .codigo = 2},
       L"ligação das extremidades, item 12: ligação pela mesa inferior num perfil caixa"},
      {"type 2, remainder -1",
       {.divisor = 3, .codigo = 9, .seletor = L"-1"},
       L"ligação das extremidades, item 37: resto do seletor"},
      {"two supported beams, one record",
       {.apoiadas = L"2", .registros = 1},
       L"descrição do perfil, item 10: mais vigas apoiadas que registros"},
      {"a clip-angle bolt without gauge",
       {.apoiadas = L"1", .registros = 1, .diametroApoiada = 22},
       L"viga apoiada 1, item 10: diâmetro sem gabarito"},
      {"a channel turned by 90",
       {.apoiadas = L"1", .registros = 1, .kindApoiada = 7, .orientacao = 90},
       L"viga apoiada 1, item 18:"},
      {"connector \"studs\"",
       {.conectores = 0, .conector = L"studs"},
       L"dados da viga, item 15: conector diferente"},
      {"diaphragms on a box",
       {.kind = 4, .diafragmas = 0},
       L"descrição do perfil, item 17: diafragmas"},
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
  // 26 characters are allowed, and so are the sound forms of the rows above.
  const Mudanca boas[] = {
      {.nome = L"V123456789012345678901234X"},
      {.codigo = 2, .seletor = L"2"},
      {.kind = 2, .codigo = 2, .seletor = L"1"},
      {.apoiadas = L"1", .registros = 2, .diametroApoiada = 20.5},
      {.apoiadas = L"1", .registros = 1, .kindApoiada = 12},  // told while drawing, not refused
      {.apoiadas = L"1", .registros = 1, .diametroApoiada = 22, .conexaoApoiada = 1},
      {.conectores = 0, .conector = L"udob"},
      {.kind = 9, .diafragmas = 0},
  };
  for (const Mudanca& m : boas) {
    ZavuListaTeste d;
    descricao(d, m);
    kved::clearTranscript();
    EXPECT_TRUE(ValidateBeamDescription(d.lista())) << kved::transcript();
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
