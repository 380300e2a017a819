// The rolled I on its three mill catalogues: section insertion points and dimensions, the row
// each catalogue remembers for the run and brings back after the views dialog, the fields of
// a data line taken by position, and names and data lists that do not match.
#include "VaDurudiLaminadoSupport.h"

#include "KvObjects18/rolled/KvILaminadoUSA.h"

namespace {

using namespace perfiltest;

class PerfilILaminadoTest : public LaminadoTest {
 protected:
  struct Secao {
    double h = 0, b = 0, tf = 0, tw = 0;
    KvILaminadoUSA::ISolType tipo = KvILaminadoUSA::kRoundToes;
  };
  Secao secaoI() const {
    Secao s;
    const std::vector<AcDbObjectId> ids = membros();
    KvILaminadoUSA* i = nullptr;
    if (ids.empty() || acdbOpenObject(i, ids.back(), AcDb::kForRead) != Acad::eOk) return s;
    i->Altura(s.h);
    i->Largura(s.b);
    i->EspMedia(s.tf);
    i->Espessura(s.tw);
    i->tipo(s.tipo);
    i->close();
    return s;
  }
  static std::vector<std::wstring> digita(const wchar_t* h, const wchar_t* b, const wchar_t* tf,
                                          const wchar_t* tw) {
    return secao(h, b, tf) + std::vector<std::wstring>{std::wstring(L"{dialog set a ") + tw + L"}"};
  }
};

TEST_F(PerfilILaminadoTest, TheSectionLandsByItsInsertionPointWithFourLinkedDimensions) {
  struct Caso {
    int ponto;
    AcGePoint3d esperado;
  };
  const Caso casos[] = {{0, {-75, 150, 0}}, {1, {0, 150, 0}}, {2, {75, 150, 0}}, {3, {0, 0, 0}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ponto);
    apaga();
    run(L"pilaminado",
        digita(L"300", L"150", L"10.7", L"7.1") + linhas({L"{dialog set dimensionar 1}"}) +
            std::vector<std::wstring>{L"{dialog pick ins_list " + std::to_wstring(c.ponto) + L"}"} +
            linhas({L"{dialog ok}", L"0,0"}));
    const Membro m = unico();
    EXPECT_EQ(m.inicio, c.esperado);
    EXPECT_EQ(m.cotas, (std::vector<double>{150, 300, 10.7, 7.1}));
    // Typed over the row the dialog opened with: no mass.
    EXPECT_DOUBLE_EQ(m.kgMetro, 0.0);
  }
  // A side view in view 2 is neither turned nor run backwards; its three dimensions. The
  // sizes are typed after the views dialog, which brings the row's back.
  apaga();
  run(L"pilaminado",
      vista({L"{dialog set l 2000}", L"{dialog press fig3}", L"{dialog set insertionP 4}"}) +
          digita(L"300", L"150", L"10.7", L"7.1") +
          linhas({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
  const Membro m = unico();
  EXPECT_EQ(m.vista, KvObject::Inferior);
  EXPECT_DOUBLE_EQ(m.anguloSecao, 0.0);
  EXPECT_DOUBLE_EQ(m.anguloVista, 0.0);
  EXPECT_EQ(m.inicio, AcGePoint3d(0, 75, 0));
  EXPECT_EQ(m.cotas, (std::vector<double>{2000, 75, 75}));
}

TEST_F(PerfilILaminadoTest, EachCatalogueRemembersItsRowForTheRunAndANewRunStartsAtAcominasRow0) {
  kved::clearTranscript();
  run(L"pilaminado",
      linhas({L"{dialog pick lista 3}", L"{dialog press rd_europe}", L"{dialog pick lista 6}",
              L"{dialog press rd_usa}", L"{dialog press rd_acominas}", L"{dialog ok}", L"0,0"}));
  const std::string t = utf8(said());
  // Açominas row 3 is W 150 x 24,0; IPE 200 is the European row 6.
  EXPECT_NE(t.find("h = \"160\"; b = \"102\"; t = \"10.30\"; a = \"6.60\""), std::string::npos)
      << t;
  EXPECT_NE(t.find("h = \"200\"; b = \"100\"; t = \"8.50\"; a = \"5.60\""), std::string::npos);
  EXPECT_NE(t.find("vilam_dlg = \"I Laminado - Europeus\""), std::string::npos);
  EXPECT_NE(t.find("list_title = \"Tipo\tH\tKg/m\""), std::string::npos);
  EXPECT_NE(t.find("vilam_dlg = \"I Laminado - Americanos\""), std::string::npos);
  Membro m = unico();
  Secao s = secaoI();
  EXPECT_EQ(s.h, 160);
  EXPECT_EQ(s.tipo, KvILaminadoUSA::kSharpToes);
  EXPECT_DOUBLE_EQ(m.kgMetro, 24.0);
  EXPECT_NEAR(m.area, 24.0 * 127.1848, 1e-9);

  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
    Secao esperada;
    double kgMetro;
  };
  const Caso casos[] = {
      {"a new run: Açominas, row 0", {}, {148, 100, 4.9, 4.3, KvILaminadoUSA::kSharpToes}, 13.0},
      {"European: the name skipped",
       linhas({L"{dialog press rd_europe}", L"{dialog pick lista 10}"}),
       {300, 150, 10.7, 7.1, KvILaminadoUSA::kRoundToes},
       42.2},
      {"American",
       linhas({L"{dialog press rd_usa}", L"{dialog pick lista 1}"}),
       {153, 102, 7.1, 5.8, KvILaminadoUSA::kSlopedFlanges},
       18.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    apaga();
    run(L"pilaminado", c.linhas + linhas({L"{dialog ok}", L"0,0"}));
    m = unico();
    s = secaoI();
    EXPECT_DOUBLE_EQ(s.h, c.esperada.h);
    EXPECT_DOUBLE_EQ(s.b, c.esperada.b);
    EXPECT_DOUBLE_EQ(s.tf, c.esperada.tf);
    EXPECT_DOUBLE_EQ(s.tw, c.esperada.tw);
    EXPECT_EQ(s.tipo, c.esperada.tipo);
    EXPECT_DOUBLE_EQ(m.kgMetro, c.kgMetro);
  }
}

TEST_F(PerfilILaminadoTest, AfterTheViewsDialogTheRowsNumbersComeBackOverTypedOnes) {
  run(L"pilaminado", linhas({L"{dialog pick lista 2}", L"{dialog set h 999}"}) +
                         vista({L"{dialog set l 1500}"}) + linhas({L"{dialog ok}", L"0,0"}));
  const Membro m = unico();
  EXPECT_EQ(secaoI().h, 152);  // W 150 x 22,5
  EXPECT_DOUBLE_EQ(m.kgMetro, 22.5);
  EXPECT_EQ(m.vista, KvObject::Esquerda);
}

TEST_F(PerfilILaminadoTest, DataLinesAreTakenByPositionAndListsThatDoNotMatchEndTheCommand) {
  escreve("BitolasAcoMinas.lst",
          "W 300 x 42\r\nW 300 x 42 curta\r\nW 300 x 42 tab\r\nsem dados\r\n");
  escreve("DadosAcoMinas.lst",
          "300\t150\t10.7\t7.1\t42.2\r\n300\t150\t10.7\t7.1\r\n300\t\t150\t10.7\t7.1\t42.2\r\n");
  // Two TAB characters make an empty field: the numbers shift by one place.
  kved::clearTranscript();
  run(L"pilaminado", linhas({L"{dialog pick lista 2}", L"{dialog ok}", L"{dialog cancel}"}));
  EXPECT_NE(said().find(L"b = \"\"; t = \"150\"; a = \"10.7\""), std::wstring::npos)
      << utf8(said());
  EXPECT_NE(said().find(L"Dados inválidos para gerar perfil."), std::wstring::npos);

  for (const wchar_t* linha : {L"{dialog pick lista 1}", L"{dialog pick lista 3}"}) {
    SCOPED_TRACE(utf8(linha));
    kved::clearTranscript();
    run(L"pilaminado", linhas({linha, L"{dialog ok}", L"0,0"}));
    EXPECT_NE(said().find(L"Listas de favoritos inconsistentes. Contate o suporte."),
              std::wstring::npos)
        << utf8(said());
    EXPECT_TRUE(membros().empty());
    EXPECT_EQ(said().find(L"Indique o ponto"), std::wstring::npos);
  }

  // An empty data list fails on the row the dialog opens with: the dialog never shows.
  escreve("DadosAcoMinas.lst", "");
  kved::clearTranscript();
  run(L"pilaminado", linhas({L"{dialog ok}", L"0,0"}));
  EXPECT_NE(said().find(L"Listas de favoritos inconsistentes."), std::wstring::npos)
      << utf8(said());
  EXPECT_TRUE(membros().empty());
}

}  // namespace
