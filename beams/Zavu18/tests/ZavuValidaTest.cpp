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

// Every case goes through this one builder, so a case differs from the sound description only in
// the members its Mudanca sets.
void descricao(ZavuListaTeste& d, const Mudanca& m) { DescricaoVigaTeste(d, m); }

class ZavuValidaTest : public kvtest::Session {
 protected:
  // KvObjects18 is loaded for the session before a test body runs. The check on the empty model
  // space below works in that same session.
  ZavuValidaTest() : Session({L"KvObjects18"}) {}
};

TEST_F(ZavuValidaTest, SoundDescriptionPassesSilently) {
  ZavuListaTeste d;
  descricao(d, {});
  // The transcript is emptied after the description is built, so the comparison with the empty
  // string judges the check alone and not the building of the list.
  kved::clearTranscript();
  EXPECT_TRUE(ValidateBeamDescription(d.lista())) << kved::transcript();
  EXPECT_EQ(kved::transcript(), L"");
}

TEST_F(ZavuValidaTest, EachFaultIsRefusedWithItsListAndItem) {
  // One faulty description: nome labels the row in a failure report, m holds the change that
  // causes the fault, and mensagem is a piece of text the refusal must contain.
  struct Caso {
    const char* nome;
    Mudanca m;
    const wchar_t* mensagem;
  };
  // Designated initialisers leave the members a row does not name at their defaults, so each row
  // differs from the sound beam only in what it lists. Several rows need a second member to reach
  // the fault, such as a box kind for the extended end plate. With layout "1" the message names
  // end A or end B; without it, both ends together. A text that stops at the colon fixes the list
  // and item but leaves the wording free.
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
       {.kind = 3, .ambos = {.codigo = 2}},
       L"ligação das extremidades, item 12: ligação pela mesa inferior num perfil caixa"},
      {"type 2, remainder -1",
       {.divisor = 3, .ambos = {.codigo = 9, .seletor = L"-1"}},
       L"ligação das extremidades, item 37: resto do seletor"},
      {"a rolled cleat leg without gauge",
       {.ambos = {.codigo = 0, .aba = 63.5}},
       L"ligação das extremidades, item 9: aba sem gabarito"},
      {"a rolled cleat leg without gauge, legs as a point",
       {.ambos = {.codigo = 0}, .diametrosPonto = true},
       L"ligação das extremidades, item 9: aba sem gabarito"},
      {"a rolled cleat angle past the designations",
       {.ambos = {.codigo = 0, .designacao = 1}},
       L"ligação das extremidades, item 11: índice fora das designações"},
      {"a rolled cleat angle without designations",
       {.layout = L"1", .ambos = {.codigo = 0}, .semDesignacoes = true},
       L"ligação da extremidade A, item 11: índice fora"},
      {"a rolled cleat angle with a negative designation index",
       {.layout = L"1", .fimB = {.codigo = 7, .designacao = -1}},
       L"ligação da extremidade B, item 11:"},
      {"an extended end plate on a channel",
       {.kind = 2, .ambos = {.codigo = 5}},
       L"ligação das extremidades, item 12: chapa de topo estendida"},
      {"an extended end plate on a box at end B",
       {.kind = 3, .layout = L"1", .fimB = {.codigo = 5}},
       L"ligação da extremidade B, item 12: chapa de topo estendida"},
      {"an extended end plate on a lipped box", {.kind = 4, .ambos = {.codigo = 5}}, L"item 12:"},
      {"an extended end plate on a rolled channel",
       {.kind = 7, .ambos = {.codigo = 5}},
       L"item 12:"},
      {"two supported beams, one record",
       {.apoiadas = L"2", .registros = 1},
       L"descrição do perfil, item 10: mais vigas apoiadas que registros"},
      {"a clip-angle bolt without gauge",
       {.apoiadas = L"1", .registros = 1, .diametroApoiada = 22},
       L"viga apoiada 1, item 10: diâmetro sem gabarito"},
      {"a clip-angle bolt without gauge, two diameters",
       {.apoiadas = L"1", .registros = 1, .diametroApoiada = 22, .diametrosPonto = true},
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
  // Each row builds its own list and starts with an empty transcript, so a message from one row
  // cannot satisfy the next.
  for (const Caso& c : casos) {
    ZavuListaTeste d;
    descricao(d, c.m);
    kved::clearTranscript();
    EXPECT_FALSE(ValidateBeamDescription(d.lista())) << c.nome;
    const std::wstring t = kved::transcript();
    // The text is searched for rather than compared whole, so the message may have other words
    // before and after the expected piece.
    EXPECT_NE(t.find(c.mensagem), std::wstring::npos) << c.nome;
    // The first and last positions of "recusada" agree when the word occurs once. They also agree
    // when it is absent, both being npos, so the search above is what proves that a message was
    // written. Where ambos puts the same fault at both ends, this holds the check to a single
    // refusal.
    EXPECT_EQ(t.find(L"recusada"), t.rfind(L"recusada")) << c.nome << ": one message";
  }
  // Tested once after the loop, this covers all the refused rows: an entity left behind by one of
  // them would still be in the model space.
  EXPECT_TRUE(modelSpace().empty());
  // 26 characters are allowed, and so are the sound forms of the rows above; AutoLISP passes an
  // empty list as nil.
  const Mudanca boas[] = {
      {.nome = L"V123456789012345678901234X"},
      {.ambos = {.codigo = 2, .seletor = L"2"}},
      {.ambos = {.codigo = 0}},
      {.ambos = {.codigo = 0, .aba = 63.5, .laminada = L"2"}},  // cold-formed: its own gauge
      // The designation is read only by the detail of the second view, and only when rolled.
      {.segundaVista = L"0", .ambos = {.codigo = 0, .designacao = 3}},
      {.ambos = {.codigo = 0, .laminada = L"2", .designacao = 3}, .semDesignacoes = true},
      {.ambos = {.codigo = 1, .designacao = 3}, .semDesignacoes = true},
      {.ambos = {.codigo = 0, .aba = 20}, .diametrosPonto = true},
      {.ambos = {.codigo = 1}},
      {.kind = 6, .ambos = {.codigo = 5}},
      {.kind = 2, .ambos = {.codigo = 2, .seletor = L"1"}},
      {.apoiadas = L"1", .registros = 2, .diametroApoiada = 20.5},
      {.apoiadas = L"1", .registros = 1, .diametrosPonto = true},  // two diameters as a point
      {.apoiadas = L"1", .registros = 1, .kindApoiada = 12},  // told while drawing, not refused
      {.apoiadas = L"1", .registros = 1, .diametroApoiada = 22, .conexaoApoiada = 1},
      {.conectores = 0, .conector = L"udob"},
      {.kind = 9, .diafragmas = 0},
      {.listasNil = true},
      {.layout = L"1", .listasNil = true},
  };
  // These rows mark the far side of the limits above: 26 characters against 27, two records for
  // one supported beam against one record for two, and bolt 22 accepted once conexaoApoiada is 1.
  for (const Mudanca& m : boas) {
    ZavuListaTeste d;
    descricao(d, m);
    kved::clearTranscript();
    // Only the result is required here. The transcript is printed on failure, converted to UTF-8
    // because it is wide text, and it shows which list and item was refused.
    EXPECT_TRUE(ValidateBeamDescription(d.lista())) << kvwin::toUtf8(kved::transcript());
  }
}

TEST_F(ZavuValidaTest, NotAListIsRefused) {
  // A single real number stands where a list is expected. The closing 0 ends the arguments of
  // acutBuildList, and the buffer belongs to this test until acutRelRb.
  resbuf* n = acutBuildList(RTREAL, 1.0, 0);
  kved::clearTranscript();
  EXPECT_FALSE(ValidateBeamDescription(n));
  // A null pointer for the whole description is refused, unlike the nil accepted above for the
  // lists inside it.
  EXPECT_FALSE(ValidateBeamDescription(nullptr));
  // Both calls write to the same transcript, so this shows that at least one of them told the
  // user, not that each did.
  EXPECT_NE(kved::transcript().find(L"recusada"), std::wstring::npos);
  acutRelRb(n);
}

}  // namespace
