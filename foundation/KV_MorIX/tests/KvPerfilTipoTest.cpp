/*
 * Ties the named profile kinds to the rows of the profile table and to the traits that tell how
 * each kind is listed and read. The names are checked through the abbreviation in their row, so a
 * number that moved shows up as the wrong text. The later tests cover the fallback row for unknown
 * kinds, the order of fields in list lines, and the choice of a kind from a member's class,
 * variant and name.
 */
#include <gtest/gtest.h>

#include "KV_MorIX/KvPerfDataTable.h"
#include "KV_MorIX/KvPerfilTipo.h"

namespace {

// The names keep the numbers stored in drawings: each names the row of its abbreviation.
TEST(PerfilTipo, EveryNameIsTheKindOfItsAbbreviation) {
  // The order follows the numbers, from 1 up to kvPerfilUltimo, but each case is checked by its
  // own value.
  struct Case {
    KvPerfilTipo tipo;
    const wchar_t* abreviatura;
  } cases[] = {
      {kvPerfilU, L"["},
      {kvPerfil2UFechado, L"[]"},
      {kvPerfil2UAberto, L"]["},
      {kvPerfilL, L"L"},
      {kvPerfil2LAba, L"LLa"},
      {kvPerfil2LFechado, L"LLf"},
      {kvPerfil2LCruz, L">-<"},
      {kvPerfilCartola, L"CART"},
      {kvPerfilUEnr, L"UEnr"},
      {kvPerfilI, L"I"},
      {kvPerfilCaixa, L"CAIXA"},
      {kvPerfilLLam, L"LLam"},
      {kvPerfil2LLam, L"2LLam"},
      {kvPerfilLLLam, L"LLLam"},
      {kvPerfilVVLam, L"VVLam"},
      {kvPerfilBN, L"BN"},
      {kvPerfilBNLam, L"BNLam"},
      {kvPerfilVS, L"VS"},
      {kvPerfilCVS, L"CVS"},
      {kvPerfilCS, L"CS"},
      {kvPerfilILam, L"ILam"},
      {kvPerfilULam, L"ULam"},
      {kvPerfilUULam, L"UULam"},
      {kvPerfil2ULam, L"2ULam"},
      {kvPerfilZ, L"Z"},
      {kvPerfilLCaixa, L"LCaixa"},
      {kvPerfilLCruz, L"LCruz"},
      {kvPerfilLZ, L"LZ"},
      {kvPerfilRedondo, L"O"},
      {kvPerfilTubo, L"Tubo"},
      {kvPerfilBox, L"Box"},
      {kvPerfilIEnr, L"IEnr"},
      {kvPerfilIAcominas, L"I Acominas"},
      {kvPerfilIPSA, L"I PSA"},
      {kvPerfilICartola, L"I Cartola"},
      {kvPerfilIAmericano, L"I Americano"},
  };
  // Stops at once if a kind is added up to kvPerfilUltimo without a case here, since the loop
  // alone would not notice it.
  ASSERT_EQ(sizeof cases / sizeof cases[0], static_cast<size_t>(kvPerfilUltimo));
  for (const Case& c : cases) {
    EXPECT_STREQ(GetPerfText(c.tipo), c.abreviatura) << c.tipo;
    // Each traits row carries its own kind, so a row standing in the wrong place of the traits
    // table is found.
    EXPECT_EQ(GetPerfilTraits(c.tipo).tipo, c.tipo);
  }
  // The stud bolt comes right after kvPerfilUltimo, 36, so it is outside the cases above and is
  // checked apart.
  EXPECT_EQ(kvPerfilStudBolt, 37);
  EXPECT_EQ(GetPerfilTraits(kvPerfilStudBolt).tipo, kvPerfilStudBolt);
}

// The result is a reference, so an unknown kind needs a real row to refer to. That row still lists
// four fields but reads none, and its class and first message are null, which callers have to
// expect.
TEST(PerfilTipo, AKindOutsideTheTableHasTheRowOfAnUnknownKind) {
  for (int kind : {0, -1, 38}) {
    const KvPerfilTraits& t = GetPerfilTraits(kind);
    EXPECT_EQ(t.tipo, kvPerfilNenhum) << kind;
    EXPECT_EQ(t.classe, nullptr);
    EXPECT_EQ(t.lista.quantos, 4);
    EXPECT_EQ(t.leitura.quantos, 0);
    EXPECT_EQ(t.verificacoes[0].mensagem, nullptr);
  }
}

// A list line holds the kind's own fields: equal-leg angles repeat H in place of B, and the
// rolled kinds with a designation skip it when they are read.
TEST(PerfilTipo, ListLinesAndCatalogueItems) {
  const KvPerfilCamposLista& l = GetPerfilTraits(kvPerfilL).lista;
  EXPECT_EQ(l.quantos, 3);
  // The second column points back to dimension 0, so H is written twice.
  EXPECT_EQ(l.dims[1], 0);
  EXPECT_EQ(GetPerfilTraits(kvPerfilIPSA).lista.quantos, 6);
  const KvPerfilLeitura& r = GetPerfilTraits(kvPerfilILam).leitura;
  EXPECT_EQ(r.quantos, 6);
  // The first of the six columns is the designation, marked to be skipped, and the sixth goes to
  // dimension 6. Without the mark the text would be taken for a measure and the others would
  // shift.
  EXPECT_EQ(r.dims[0], kvPerfilPula);
  EXPECT_EQ(r.dims[5], 6);
  EXPECT_EQ(GetPerfilTraits(kvPerfilStudBolt).leitura.quantos, 4);
  for (int kind = 1; kind <= kvPerfilStudBolt; ++kind) {
    const KvPerfilTraits& t = GetPerfilTraits(kind);
    // A paired profile's catalogue lists one of the pair; its gaps are never listed.
    if (t.afastamentoFora) {
      // The mass in the catalogue is that of one profile, so a listed 10 stands for 20 in the
      // pair. A kind without afastamentoFora is not held to any factor here.
      EXPECT_EQ(t.fatorMassa, 2.0) << kind;
    }
  }
}

// The class and the variant decide first. The name counts for variant 0 of KvISoldado, where VS
// and CS have kinds of their own and another name or none gives kvPerfilI; with variant 1 the name
// VS changes nothing. An unknown or null class gives kvPerfilNenhum.
TEST(PerfilTipo, TheKindOfAMemberByClassVariantAndName) {
  struct Case {
    const wchar_t* classe;
    int variante;
    const wchar_t* nome;
    int tipo;
  } cases[] = {
      {L"KvUDobrado", 0, nullptr, kvPerfilU},
      {L"KvUDobrado", 1, nullptr, kvPerfilUEnr},
      {L"KvISoldado", 0, L"VS", kvPerfilVS},
      {L"KvISoldado", 0, L"CS", kvPerfilCS},
      {L"KvISoldado", 0, L"PS", kvPerfilI},
      {L"KvISoldado", 0, L"vs", kvPerfilI},  // names are compared exactly
      {L"KvISoldado", 0, nullptr, kvPerfilI},
      {L"KvISoldado", 1, L"VS", kvPerfilIPSA},
      {L"KvILaminadoUSA", 2, L"", kvPerfilIAmericano},
      {L"KvILaminadoUSA", 7, nullptr, kvPerfilILam},  // an unknown variant: the class's first
      {L"KvChapa", 0, nullptr, kvPerfilNenhum},
      {nullptr, 0, nullptr, kvPerfilNenhum},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KvPerfilTipoDaClasse(c.classe, c.variante, c.nome), c.tipo)
        << (c.classe ? c.classe : L"(null)") << " " << c.variante;
}

}  // namespace
