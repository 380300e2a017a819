/*
 * Describes each profile kind as one row of constants: its class, variant and user name, which
 * dimensions its list lines and catalogue items hold, how angles map to numbers, and which tests
 * its dimensions must pass. The small constants and macros at the top are the pieces the rows are
 * built from. Lookup goes both ways: GetPerfilTraits takes a kind to its row by position, and
 * KvPerfilTipoDaClasse searches the rows to take a class, variant and name back to a kind.
 */
#include "KV_MorIX/KvPerfilTipo.h"

#include <cwchar>

namespace {

// List lines.
constexpr KvPerfilCamposLista L_HBT = {3, {0, 1, 2}};
// A count, then the dimension each column stands for, by index. Index 0 fills the first two
// columns and index 1 is not used, so a leg of 50 with t 5 reads 50, 50, 5.
constexpr KvPerfilCamposLista L_HHT = {3, {0, 0, 2}};  // equal legs: H twice
constexpr KvPerfilCamposLista L_HBTD = {4, {0, 1, 2, 3}};
constexpr KvPerfilCamposLista L_HHTD = {4, {0, 0, 2, 3}};
constexpr KvPerfilCamposLista L_D = {1, {0}};
constexpr KvPerfilCamposLista L_DT = {2, {0, 1}};
constexpr KvPerfilCamposLista L_5 = {5, {0, 1, 2, 3, 4}};
constexpr KvPerfilCamposLista L_6 = {6, {0, 1, 2, 3, 4, 5}};

// Catalogue items.
constexpr int P = kvPerfilPula;
constexpr KvPerfilLeitura C_HBT = {3, {0, 1, 2}};
constexpr KvPerfilLeitura C_HBTD = {4, {0, 1, 2, 3}};
// The weight goes to index 6, past the indices 0 to 5 that dimensions take in C_6, so it never
// lands on one. Index 3 stays out: the catalogue item has no d.
constexpr KvPerfilLeitura C_LAM = {4, {0, 1, 2, 6}};              // H B t kg/m
constexpr KvPerfilLeitura C_SOLDADO = {5, {0, 1, 2, 3, 6}};       // H B tf tw kg/m
// P takes up the place of the designation without being a dimension index, which lets the second
// item be H at index 0. Without it each value would land one dimension too far.
constexpr KvPerfilLeitura C_DESIGNADO = {6, {P, 0, 1, 2, 3, 6}};  // the designation first
constexpr KvPerfilLeitura C_D = {1, {0}};
constexpr KvPerfilLeitura C_DT = {2, {0, 1}};
constexpr KvPerfilLeitura C_5 = {5, {0, 1, 2, 3, 4}};
constexpr KvPerfilLeitura C_6 = {6, {0, 1, 2, 3, 4, 5}};

// Angle rules: angles in eighths of a turn.
constexpr KvPerfilAngulos A_NENHUM = {0, {}, 0};
// Each pair is an angle in eighths and the number it gives: 0 degrees gives 1, 2 eighths (90
// degrees) give 4 and 4 eighths (180 degrees) give 3. The last value, 2, is the number no pair
// gives.
constexpr KvPerfilAngulos A_14_43_2 = {3, {{0, 1}, {2, 4}, {4, 3}}, 2};
constexpr KvPerfilAngulos A_12_43_4 = {3, {{0, 1}, {2, 2}, {4, 3}}, 4};
constexpr KvPerfilAngulos A_16_43_4 = {3, {{0, 1}, {6, 2}, {4, 3}}, 4};
// The only set with odd eighths. Seven of the eight directions are listed, with two sharing a
// number: 0 and 45 degrees give 1, 90 and 315 give 2, 270 and 225 give 3. Only 3 eighths (135
// degrees) has no pair.
constexpr KvPerfilAngulos A_CANTONEIRA = {
    7, {{0, 1}, {2, 2}, {6, 3}, {4, 4}, {1, 1}, {7, 2}, {5, 3}}, 4};
// Here the four quarter turns are all listed, so the last value repeats a number the pairs already
// give.
constexpr KvPerfilAngulos A_ULAM = {4, {{0, 1}, {6, 2}, {4, 3}, {2, 4}}, 1};
// The numbers of A_12_43_4 moved on by one: 90 degrees gives 2 there and 3 here, and the last
// value goes from 4 round to 1. The two sets are used together in R_SOLDADO and have to change
// together.
constexpr KvPerfilAngulos A_SOLDADO_SUP = {3, {{0, 2}, {2, 3}, {4, 4}}, 1};

// Builds the common rule with a single angle set; the second set is empty and the flag false. A
// rule that needs both sets has to be written out in full, as R_SOLDADO is.
constexpr KvPerfilRegraLeitura R(int comparacao, KvPerfilAngulos esquerda,
                                 int troca = kvTrocaNenhuma) {
  return {comparacao, false, esquerda, A_NENHUM, troca, kvRegraComum};
}
// For rows without an angle rule: the unknown kind, the round bar and the stud bolt.
constexpr KvPerfilRegraLeitura R_NENHUMA = R(kvAnguloExato, A_NENHUM);
constexpr KvPerfilRegraLeitura R_SOLDADO = {kvAnguloExato, true,           A_12_43_4,
                                            A_SOLDADO_SUP, kvTrocaNenhuma, kvRegraComum};
// For the kinds whose number does not come from an angle set: both sets are empty and regra names
// the rule to apply. The Z, LCruz and LZ rows use it.
constexpr KvPerfilRegraLeitura especial(int regra) {
  return {kvAnguloTolerante, false, A_NENHUM, A_NENHUM, kvTrocaNenhuma, regra};
}

// Dimension tests.
const wchar_t* const kB = L"Verifique o valor de B";
const wchar_t* const kT = L"Verifique o valor de t";
const wchar_t* const kD = L"Verifique o valor de d";
const wchar_t* const k2B = L"Valor de d deve ser >= 2 * B.";
// Expands to one braced test: the index of the dimension, the kind of test, the index of a second
// dimension and the message. The second index has no part in a test against zero, so it is 0 here.
#define KV_POS(dim, msg) \
  { dim, kvTestePositivo, 0, msg }
// Two tests separated by a comma, with no braces around them, so that a row can add more after it,
// as in {KV_BT, KV_D_DOBRO_B}. H, at index 0, is not among them.
#define KV_BT KV_POS(1, kB), KV_POS(2, kT)
// Indices 1, 2 and 3 are B, tf and tw here, so it suits only rows whose dimensions run H, B, tf,
// tw; in the folded rows index 3 is d.
#define KV_SOLDADO \
  KV_POS(1, kB), KV_POS(2, L"Verifique o valor de tf"), KV_POS(3, L"Verifique o valor de tw")
// Accepts 0, where KV_POS(3, kD) refuses it: two shapes may touch, with no distance between them.
#define KV_D_NAO_NEGATIVO \
  { 3, kvTesteNaoNegativo, 0, kD }
// Compares index 3 with twice index 1: with B = 50, d = 100 passes and d = 99 fails with the
// message of k2B.
#define KV_D_DOBRO_B \
  { 3, kvTesteDobroDe, 1, k2B }

// Factors for one shape and for a pair. In the table par stands only in rows that read C_LAM, the
// item with kg/m; pairs of folded shapes, such as kvPerfil2UFechado, read no weight and keep um.
constexpr double um = 1.0, par = 2.0;

// What GetPerfilTraits answers for a kind out of range. It has no class, no catalogue fields and
// no tests, and it stands outside kTraits, so a search by class can't return it.
const KvPerfilTraits kDesconhecido = {
    kvPerfilNenhum, nullptr, 0,  nullptr,      L_HBTD,        {0, {}}, um, false, 0, 0,
    R_NENHUMA,      false,   {}, kvTravNenhum, kvFaixaNenhuma};

// clang-format off
const KvPerfilTraits kTraits[37] = {
    {kvPerfilU, L"KvUDobrado", 0, nullptr, L_HBT, C_HBT, um, false, 'A', 0, R(kvAnguloExato,
     A_14_43_2, kvTroca24), false, {KV_BT}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfil2UFechado, L"KvCaixaDobrado", 0, nullptr, L_HBTD, C_HBTD, um, false, 'B', 0,
     R(kvAnguloExato, A_12_43_4), false, {KV_BT, KV_D_DOBRO_B}, kvTravDuasFaces,
     kvFaixaInterna},
    {kvPerfil2UAberto, L"KvIDobrado", 0, nullptr, L_HBTD, C_HBTD, um, false, 'B', 0,
     R(kvAnguloExato, A_12_43_4), false, {KV_BT, KV_D_NAO_NEGATIVO}, kvTravDuasFaces,
     kvFaixaExterna},
    {kvPerfilL, L"KvCantoneiraDobrada", 0, nullptr, L_HHT, C_HBT, um, false, 'C', 0,
     R(kvAnguloExato, A_CANTONEIRA, kvTrocaLados), false, {KV_BT}, kvTravNenhum,
     kvFaixaNenhuma},
    {kvPerfil2LAba, L"KvCantTDobrada", 0, nullptr, L_HHTD, C_HBTD, um, false, 'A', 0,
     R(kvAnguloExato, A_16_43_4), false, {KV_BT, KV_D_NAO_NEGATIVO}, kvTravFaceSuperior,
     kvFaixaExterna},
    {kvPerfil2LFechado, L"KvCantUDobrada", 0, nullptr, L_HHTD, C_HBTD, um, false, 'A', 0,
     R(kvAnguloExato, A_16_43_4), false, {KV_BT, KV_D_DOBRO_B}, kvTravFaceSuperior,
     kvFaixaInterna},
    {kvPerfil2LCruz, L"KvXDobrado", 0, nullptr, L_HHTD, C_HBTD, um, false, 'B', 0,
     R(kvAnguloExato, A_12_43_4), false, {KV_BT, KV_D_NAO_NEGATIVO}, kvTravEixoTravado,
     kvFaixaJusta},
    {kvPerfilCartola, L"KvCartola", 0, nullptr, L_HBTD, C_HBTD, um, false, 'A', 0,
     R(kvAnguloExato, A_16_43_4), false, {KV_BT, KV_POS(3, kD)}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilUEnr, L"KvUDobrado", 1, nullptr, L_HBTD, C_HBTD, um, false, 'A', 0,
     R(kvAnguloExato, A_14_43_2, kvTroca24), false, {KV_BT, KV_POS(3, kD)}, kvTravNenhum,
     kvFaixaNenhuma},
    {kvPerfilI, L"KvISoldado", 0, L"PS", L_HBTD, C_HBTD, um, false, 'B', 0, R_SOLDADO, false,
     {KV_SOLDADO}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilCaixa, L"KvCaixaDobrado", 1, nullptr, L_HBTD, C_HBTD, um, false, 'A', 0,
     R(kvAnguloExato, A_12_43_4), false, {KV_BT, KV_POS(3, kD)}, kvTravDuasFaces,
     kvFaixaNenhuma},
    {kvPerfilLLam, L"KvCantLaminada", 0, nullptr, L_HBTD, C_LAM, um, false, 'C', 0,
     R(kvAnguloExato, A_NENHUM, kvTrocaLados), false, {KV_BT}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfil2LLam, L"KvCantTEELaminada", 0, nullptr, L_HBTD, C_LAM, par, true, 'A', 0,
     R(kvAnguloTolerante, A_16_43_4), false, {KV_BT, KV_D_NAO_NEGATIVO}, kvTravFaceSuperior,
     kvFaixaExterna},
    {kvPerfilLLLam, L"KvCantULaminada", 0, nullptr, L_HBTD, C_LAM, par, true, 'A', 0,
     R(kvAnguloTolerante, A_16_43_4), true, {KV_POS(2, kT), KV_D_DOBRO_B}, kvTravFaceSuperior,
     kvFaixaInterna},
    {kvPerfilVVLam, L"KvBNDuplaLaminada", 0, nullptr, L_HBTD, C_LAM, par, true, 'B', 0,
     R(kvAnguloTolerante, A_12_43_4), false, {KV_BT, KV_D_NAO_NEGATIVO}, kvTravEixoTravado,
     kvFaixaJusta},
    {kvPerfilBN, L"KvCantoneiraDobrada", 1, nullptr, L_HHT, C_HBT, um, false, 'A', 1,
     R(kvAnguloExato, A_CANTONEIRA), false, {KV_BT}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilBNLam, L"KvBNLaminado", 0, nullptr, L_HBTD, C_LAM, um, false, 'A', 0,
     R(kvAnguloTolerante, A_16_43_4), false, {KV_BT}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilVS, L"KvISoldado", 0, L"VS", L_HBTD, C_SOLDADO, um, false, 'B', 0, R_SOLDADO,
     false, {KV_SOLDADO}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilCVS, L"KvISoldado", 0, L"CVS", L_HBTD, C_SOLDADO, um, false, 'B', 0, R_SOLDADO,
     false, {KV_SOLDADO}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilCS, L"KvISoldado", 0, L"CS", L_HBTD, C_SOLDADO, um, false, 'B', 0, R_SOLDADO,
     false, {KV_SOLDADO}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilILam, L"KvILaminadoUSA", 0, L"", L_HBTD, C_DESIGNADO, um, false, 'A', 0,
     R(kvAnguloTolerante, A_12_43_4), false, {KV_SOLDADO}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilULam, L"KvULaminado", 0, nullptr, L_HBTD, C_LAM, um, false, 'A', 0,
     R(kvAnguloCentesimo, A_ULAM, kvTroca24), false, {KV_BT}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilUULam, L"KvUULaminado", 0, nullptr, L_HBTD, C_LAM, par, true, 'A', 0,
     R(kvAnguloTolerante, A_12_43_4), false, {KV_BT, KV_D_DOBRO_B}, kvTravDuasFaces,
     kvFaixaInterna},
    {kvPerfil2ULam, L"Kv2ULaminado", 0, nullptr, L_HBTD, C_LAM, par, true, 'A', 0,
     R(kvAnguloTolerante, A_12_43_4), false, {KV_BT, KV_D_NAO_NEGATIVO}, kvTravDuasFaces,
     kvFaixaExterna},
    {kvPerfilZ, L"KvZDobrado", 0, nullptr, L_HBTD, C_HBTD, um, false, 'V', 0,
     especial(kvRegraPorVista), false, {KV_BT, KV_POS(3, kD)}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilLCaixa, L"KvCantLaminadaCaixa", 0, nullptr, L_HBTD, C_LAM, par, false, 'D', 0,
     R(kvAnguloTolerante, A_12_43_4), false, {KV_BT}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilLCruz, L"KvCantCruzLaminada", 0, nullptr, L_HBTD, C_LAM, par, true, 'V', 0,
     especial(kvRegraParZForaDaSecao), false, {KV_POS(1, kT), KV_POS(2,
     L"Verifique o valor de AH"), KV_POS(3, L"Verifique o valor de AV")}, kvTravEixo,
     kvFaixaNenhuma},
    {kvPerfilLZ, L"KvCantZLaminada", 0, nullptr, L_HBTD, C_LAM, par, true, 'V', 0,
     especial(kvRegraParZ), false, {KV_POS(1, L"Verifique o valor de b"), KV_POS(2, kT), {3,
     kvTesteDobroDe, 0, L"Valor de AH deve ser >= 2 * H."}, KV_POS(4,
     L"Verifique o valor de AV")}, kvTravEixo, kvFaixaInterna},
    {kvPerfilRedondo, L"KvBarraRedonda", 0, nullptr, L_D, C_D, um, false, 0, 0, R_NENHUMA,
     false, {}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilTubo, L"KvTubo", 0, nullptr, L_DT, C_DT, um, false, 'V', 0, R(kvAnguloExato,
     A_14_43_2), false, {KV_POS(0, L"Re deve ser um valor real positivo."), KV_POS(1,
     L"t deve ser um valor real positivo."), {0, kvTesteMaiorQue, 1,
     L"t deve ser menor que Re."}}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilBox, L"KvBox", 0, nullptr, L_HBT, C_HBT, um, false, 'A', 0, R(kvAnguloExato,
     A_14_43_2), false, {KV_POS(0, L"H deve ser um valor real positivo."), KV_POS(1,
     L"B deve ser um valor real positivo."), KV_POS(2, L"t deve ser um valor real positivo.")},
     kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilIEnr, L"KvIDobrado", 1, nullptr, L_5, C_5, um, false, 'A', 0, R(kvAnguloExato,
     A_12_43_4), false, {KV_BT, KV_POS(3, L"Verifique o valor de G"), KV_POS(4, kD)},
     kvTravDuasFaces, kvFaixaNenhuma},
    {kvPerfilIAcominas, L"KvILaminadoUSA", 1, L"", L_HBTD, C_SOLDADO, um, false, 'A', 0,
     R(kvAnguloTolerante, A_12_43_4), false, {KV_SOLDADO}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilIPSA, L"KvISoldado", 1, nullptr, L_6, C_6, um, false, 'B', 0, R_SOLDADO, false,
     {KV_POS(1, L"Verifique o valor de Bb"), KV_POS(2, L"Verifique o valor de tfb"), KV_POS(3,
     L"Verifique o valor de Bc"), KV_POS(4, L"Verifique o valor de tfc"), KV_POS(5,
     L"Verifique o valor de tw")}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilICartola, L"KvIDobrado", 2, nullptr, L_5, C_5, um, false, 'A', 0, R(kvAnguloExato,
     A_12_43_4), false, {KV_BT, KV_POS(3, L"Verifique o valor de A"), KV_POS(4,
     L"Verifique o valor de E")}, kvTravDuasFaces, kvFaixaNenhuma},
    {kvPerfilIAmericano, L"KvILaminadoUSA", 2, L"", L_HBTD, C_SOLDADO, um, false, 'A', 0,
     R(kvAnguloTolerante, A_12_43_4), false, {KV_SOLDADO}, kvTravNenhum, kvFaixaNenhuma},
    {kvPerfilStudBolt, L"KvStudBolts", 0, nullptr, L_HBTD, C_HBTD, um, false, 0, 0, R_NENHUMA,
     false, {}, kvTravNenhum, kvFaixaNenhuma},
};
// clang-format on

#undef KV_POS
#undef KV_BT
#undef KV_SOLDADO
#undef KV_D_NAO_NEGATIVO
#undef KV_D_DOBRO_B

// A null equals nothing, not even another null, which also keeps nulls away from wcscmp. A row
// without a user name therefore never matches by name, even when the caller passes null. Case
// counts.
bool mesmoTexto(const wchar_t* a, const wchar_t* b) {
  return a != nullptr && b != nullptr && std::wcscmp(a, b) == 0;
}

}  // namespace

// The row is found by position alone and its tipo is not compared with kind, so the rows have to
// stay in the order of the kind numbers, the same order as the table GetPerfDataTable returns. The
// result is a reference to a constant, so callers need no null test. The stud bolt needs no
// special argument here.
const KvPerfilTraits& GetPerfilTraits(int kind) {
  if (kind < 1 || kind > kvPerfilStudBolt) return kDesconhecido;
  return kTraits[kind - 1];
}

// Finds the best match in one pass: class, variant and name together, else the first row with
// class and variant, else the first row with the class. For "KvISoldado", variant 0, the name
// "CVS" gives kvPerfilCVS, and a name no row has gives kvPerfilI. An unknown or null class gives
// 0, which is no row's kind.
int KvPerfilTipoDaClasse(const wchar_t* classe, int variante, const wchar_t* nome) {
  int daVariante = 0, daClasse = 0;
  for (const KvPerfilTraits& t : kTraits) {
    if (!mesmoTexto(t.classe, classe)) continue;
    // Keeps the first row of the class whatever its variant: "KvIDobrado" with variant 7 ends as
    // kvPerfil2UAberto.
    if (daClasse == 0) daClasse = t.tipo;
    if (t.variante != variante) continue;
    // Returns at once, ahead of a variant match kept from an earlier row; kvPerfilI comes before
    // the other "KvISoldado" rows and would otherwise hide them.
    if (mesmoTexto(t.nomeUsuario, nome)) return t.tipo;
    // Rows without a user name are found through here: "KvISoldado" with variant 1 gives
    // kvPerfilIPSA whatever the name.
    if (daVariante == 0) daVariante = t.tipo;
  }
  // A variant match wins even when a row of another variant came first: "KvCaixaDobrado" with
  // variant 1 gives kvPerfilCaixa, though daClasse holds kvPerfil2UFechado.
  return daVariante != 0 ? daVariante : daClasse;
}
