// The STRAP parse layer: fields, the node table's verdict, the plane and spatial readings of
// properties and bars, and the section searches in the profile table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StrapFixtures.h"
#include "import/KvStrapLeitor.h"

namespace {

using Linhas = std::vector<std::wstring>;

TEST(StrapLeitor, FieldsAreSplitAtEverySeparatorAndUnquoted) {
  struct Caso {
    const wchar_t* linha;
    Linhas campos;
  };
  const Caso casos[] = {
      {L"a,,b", {L"a", L"", L"b"}},
      {L"1,\"HEB 200\";x", {L"1", L"HEB 200", L"x"}},
      {L",a;", {L"", L"a", L""}},
      {L"\"\"", {L""}},
      {L"", {L""}},
      // Fields are kept whole, however long.
      {L"1,PERFIL-DE-NOME-MUITO-LONGO-QUE-PASSA-DE-CINQUENTA-E-UM-CARACTERES-X",
       {L"1", L"PERFIL-DE-NOME-MUITO-LONGO-QUE-PASSA-DE-CINQUENTA-E-UM-CARACTERES-X"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(StrapCampos(c.linha), c.campos) << c.linha;
  EXPECT_EQ(StrapSepara(L";1,,2;", L",;", false), (Linhas{L"1", L"2"}));
  EXPECT_EQ(StrapNumero(L" -1.5e1x"), -15);
  EXPECT_EQ(StrapNumero(L"nan"), 0);
  EXPECT_EQ(StrapInteiro(L" 12a"), 12);
}

TEST(StrapLeitor, LinesLoseOnlyTheirEnds) {
  // "IPE 200" on a last line without a line feed stays whole; a 1252 letter is read as such.
  const Linhas l = StrapLinhas("a\r\n\r\n N\xD3S \nIPE 200");
  EXPECT_EQ(l, (Linhas{L"a", L"", L" N\u00D3S ", L"IPE 200"}));
  EXPECT_EQ(StrapCorta(L"ab\rcd"), L"ab");
}

TEST(StrapLeitor, TheNodeTableTellsPlaneFromSpatial) {
  struct Caso {
    Linhas linhas;
    bool valido, espacial;
  };
  const Caso casos[] = {
      // The third coordinate the same for all nodes: plane, however the others vary.
      {{L"1,0,0,5", L"2,6,3,5", L"3,2,7,5", L"", L"4,9,9,9"}, true, false},
      {{L"1,0,0,0", L"2,6,0,0", L"3,6,3,0", L"4,6,3,4"}, true, true},
      // Each axis is judged by 0.01.
      {{L"1,0,0,0", L"2,6,0,0.005", L"3,6,3,0", L"4,6,3,0.01"}, true, false},
      {{L"1,0,0,0", L"2,6,0,0.011", L"3,6,3,0"}, true, true},
      {{L"1,0,0,0,0", L"2,6,3,4"}, false, false},
      {{L"1,0,0"}, false, false},
      {{}, false, false},
  };
  for (const Caso& c : casos) {
    StrapNosIniciais n;
    n.Le(c.linhas);
    EXPECT_EQ(n.valido, c.valido) << c.linhas.size();
    EXPECT_EQ(n.espacial, c.espacial) << c.linhas.size();
  }
  StrapNosIniciais n;
  n.Le({L"7,1,2,3", L"7,9,9,9", L"8,4,5,6"});
  ASSERT_EQ(n.nos.size(), 2u);
  // Points are the first, third and second coordinates; a repeated number keeps the first.
  EXPECT_EQ(n.nos[0].x, 1);
  EXPECT_EQ(n.nos[0].y, 3);
  EXPECT_EQ(n.nos[0].z, 2);
}

TEST(StrapLeitor, PlaneNodesFollowTheColumnsAndFactor) {
  const StrapNo no = StrapLeNo(L"3;;1.5,2,  4,9", 0, 2, 1000);
  EXPECT_EQ(no.numero, 3);
  EXPECT_EQ(no.x, 1500);
  EXPECT_EQ(no.y, 4000);
  EXPECT_EQ(no.z, 0);
}

TEST(StrapLeitor, PropertyNamesByVersion) {
  const Linhas barras = {L"1,1,2,0,0,0,0,0,1", L"2,2,3,0,0,0,0,0,2"};
  struct Caso {
    int versao;
    Linhas propriedades, nomes;
  };
  const Caso casos[] = {
      {72, {L"1,P1a", L"1,P1b", L",comentario", L"2,P2a", L"2,P2b"}, {L"P1b", L"P2b"}},
      // Every sixth unmarked line; a marked line when the count is then a multiple of 6.
      {90, {L"A,a", L"B,b", L"C,c", L"D,d", L"E,e", L"F,f"}, {L"f"}},
      {90, {L"A,a", L"B,b", L"C,c", L"D,d", L"E,e", L"F,f", L",x,marcada"}, {L"f", L"marcada"}},
      {90, {L"Angulo,primeira", L"B,b"}, {L"primeira"}},
      // Only a comma marks a line.
      {90, {L"A,a", L"B,b", L"C,c", L"D,d", L"E,e", L";F,f"}, {L"f"}},
  };
  for (const Caso& c : casos) {
    StrapModelo2D m;
    m.Le(strapteste::relatorio2D(c.propriedades, barras), c.versao, 0, 1, 1000);
    EXPECT_EQ(m.falha, StrapModelo2D::Nenhuma);
    EXPECT_EQ(m.propriedades, c.nomes) << c.versao;
  }
}

TEST(StrapLeitor, PlaneBarsSkipLocalBlocksAndDummies) {
  StrapModelo2D m;
  m.Le(strapteste::relatorio2D(
           {L"1,a", L"1,HEB 200"},
           {L"1,1,2,0,0,0,0,0,1", L"2,LOCAL,x", L"eixo local 1", L"--", L"3,2,3,0,0,0,0,0,1",
            L"4,3,4,DUMMY,0,0,0,0,1", L",5,6", L"9,9,9,0,0,0,0,0,1"}),
       72, 0, 1, 1000);
  ASSERT_EQ(m.falha, StrapModelo2D::Nenhuma);
  ASSERT_EQ(m.nos.size(), 4u);
  EXPECT_EQ(m.nos[2].x, 6000);
  EXPECT_EQ(m.nos[2].y, 3000);
  // The line after the local block is the bar; a comma line ends the table.
  ASSERT_EQ(m.barras.size(), 2u);
  EXPECT_EQ(m.barras[1].inicio, 2);
  EXPECT_EQ(m.barras[1].fim, 3);
  EXPECT_EQ(m.barras[1].secao, L"HEB 200");

  // A property number that names no property leaves the bar without a section.
  m.Le(strapteste::relatorio2D({L"1,a", L"1,HEB 200"},
                               {L"1,1,2,0,0,0,0,0,0", L"2,2,3,0,0,0,0,0,2", L"3,3,4"}),
       72, 0, 1, 1000);
  ASSERT_EQ(m.barras.size(), 3u);
  for (const StrapBarra& b : m.barras) EXPECT_FALSE(b.comSecao);
}

TEST(StrapLeitor, PlaneReportsCutShortAreTold) {
  struct Caso {
    Linhas linhas;
    StrapModelo2D::Falha falha;
  };
  const Caso casos[] = {
      {{L"1,0,0,0", L"2,1,0,0"}, StrapModelo2D::SemNos},
      {{L"1,0,0,0", L"", L"bloco"}, StrapModelo2D::SemBarras},
      {{L"1,0,0,0", L"", L"bloco", L"", L"1,a"}, StrapModelo2D::SemBarras},
      {{L"1,0,0,0", L"", L"bloco", L"", L"1,a", L"", L"1,LOCAL", L"eixo"},
       StrapModelo2D::SemBarras},
      {{L"1,0,0,0", L"", L"bloco", L"", L"1,a", L"", L"1,LOCAL", L"--"}, StrapModelo2D::SemBarras},
      {{L"1,0,0,0", L"", L"bloco", L"", L"1,a", L""}, StrapModelo2D::Nenhuma},
  };
  for (const Caso& c : casos) {
    StrapModelo2D m;
    m.Le(c.linhas, 72, 0, 1, 1);
    EXPECT_EQ(m.falha, c.falha) << c.linhas.size();
  }
}

TEST(StrapLeitor, ThePlaneTableGivesTheSizeLineAndSixMore) {
  const Linhas tabela = {L"#IPE", L" 200 a", L"1",       L"2",     L"3",    L"4",      L"5",  L"6",
                         L"END",  L"#HEB",   L" 2000 x", L" 20 y", L"c1",   L"c2",     L"c3", L"c4",
                         L"c5",   L"c6",     L"c7",      L"END",   L"#HEA", L" 100 z", L"END"};
  std::wstring cab, tam, desc;
  // HEB 20 is the line whose first word is 20, not the first line containing 20.
  ASSERT_EQ(StrapDescricao2D(tabela, L"HEB 20", cab, tam, desc), StrapEncontrado);
  EXPECT_EQ(desc, L"#HEB 20 yc1c2c3c4c5c6");
  EXPECT_EQ(StrapDescricao2D(tabela, L"HEA 200", cab, tam, desc), StrapSemTamanho);
  EXPECT_EQ(cab + L" " + tam, L"#HEA 200");
  EXPECT_EQ(StrapDescricao2D(tabela, L"W 310", cab, tam, desc), StrapSemSerie);
  // The size is the name's other words joined.
  ASSERT_EQ(StrapDescricao2D(tabela, L"IPE 20 0", cab, tam, desc), StrapEncontrado);
  EXPECT_EQ(tam, L"200");
}

TEST(StrapLeitor, SpatialPropertiesTellTheVersion) {
  const Linhas barras = {L"1,1,2,30,0,0,0,0,2", L"2,LOCAL",       L"x",   L"",
                         L"3,2,3,0,0,0,0,0,1",  L"4,3,4,0,DUMMY", L";fim"};
  StrapModelo3D m;
  m.Le(strapteste::relatorio3D({L"PROPERTY 1", L"a", L";comentario", L"b", L"c", L"d", L"HEB 200",
                                L"Propriedade 2", L"a", L"b", L"c", L"d", L"W 310x97"},
                               barras));
  EXPECT_EQ(m.versao, 2);
  EXPECT_EQ(m.descricoes, (Linhas{L"HEB 200", L"W 310x97"}));
  ASSERT_EQ(m.barras.size(), 2u);
  EXPECT_EQ(m.barras[0].secao, L"2");
  EXPECT_EQ(m.barras[0].giro, 30);
  EXPECT_EQ(m.barras[1].inicio, 2);

  // Without headers: field 1 of the line after each start; a one-field line only once a
  // version was set.
  m.Le(strapteste::relatorio3D({L"1", L"UNICA", L"1", L"1,HEB 200", L"2", L"IPE 300"}, barras));
  EXPECT_EQ(m.versao, 1);
  EXPECT_EQ(m.descricoes, (Linhas{L"HEB 200", L"IPE 300"}));
}

TEST(StrapLeitor, SpatialTableColumnsAndWhatIsNotFound) {
  Linhas tabela = {L"#IPE", L" 200 x", L"END", L"#HEB"};
  for (const auto& l : strapteste::tamanho3D(L"200", L"613", L"200", L"200", L"9", L"15"))
    tabela.push_back(l);
  tabela.push_back(L"END");
  std::vector<std::wstring> campos;
  ASSERT_EQ(StrapProcuraPerfil(tabela, L"HEB", L"200", campos), 0);
  ASSERT_EQ(campos.size(), 37u);
  EXPECT_EQ(campos[0], L"            200 ");
  EXPECT_EQ(campos[1], L"        613");
  EXPECT_EQ(campos[36], L"         6");
  // A size after END, a series not there.
  EXPECT_EQ(StrapProcuraPerfil({L"#IPE", L"END", L" 300 a", L"1", L"2", L"3", L"4", L"5", L"6"},
                               L"IPE", L"300", campos),
            6);
  EXPECT_TRUE(campos.empty());
  EXPECT_EQ(StrapProcuraPerfil(tabela, L"W", L"200", campos), 5);
  // The fifth continuation line the table's last: not found.
  tabela.pop_back();
  EXPECT_EQ(StrapProcuraPerfil(tabela, L"HEB", L"200", campos), 6);
  // Lines shorter than the columns give empty fields.
  ASSERT_EQ(
      StrapProcuraPerfil({L"#U", L" 50 ", L"", L"", L"", L"", L"", L"END"}, L"U", L"50", campos),
      0);
  EXPECT_EQ(campos[0], L" 50 ");
  EXPECT_EQ(campos[1], L"");
}

}  // namespace
