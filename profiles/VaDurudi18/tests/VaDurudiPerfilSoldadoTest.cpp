// The welded I commands: the user's list and the three standard series of the welded I with
// their sizes, masses and names, and the PSA welded I with its six values, its catalogue lines,
// its side views moved after building, its dimensions and its pick-and-go by drag.
#include "VaDurudiTestSupport.h"

#include <cmath>

#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "db/AcDbDimension.h"
#include "ed/HostCommands.h"

namespace {

using namespace perfiltest;

// Fixture for both welded commands. Both build a KvISoldado, so one membro() reads the members of
// either.
class PerfilSoldadoTest : public PerfilTest {
 protected:
  // A series needs two lists: the one with the vi_ prefix holds the names shown in the dialog, and
  // the one without it holds the sizes and the mass, matched by row number. The tests rewrite some
  // of them, hence the copies.
  void SetUp() override {
    PerfilTest::SetUp();
    for (const char* lst : {"vi.lst", "vi_vs.lst", "vs.lst", "vi_cvs.lst", "cvs.lst", "vi_cs.lst",
                            "cs.lst", "psa.lst"})
      fs::copy_file(instalado_ / "Perfis" / "Listas" / lst, lista(lst));
  }
  // Removes dimensions and marks as well as members. Without it a loop's next case would find more
  // than one member in unico().
  void apaga() {
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
  }
  // mesa1 and tf1 belong to the first flange, which is the lower one in a PSA; mesa2 and tf2
  // belong to the upper one. The two differ only when the flanges do.
  struct Membro {
    AcGePoint3d inicio;
    KvObject::KvVistas vista = KvObject::SemVista;
    double comprimento = 0.0;
    double altura = 0.0, mesa1 = 0.0, mesa2 = 0.0, tf1 = 0.0, tf2 = 0.0, tw = 0.0, kg = 0.0;
    std::wstring serie;
    std::vector<AcDbObjectId> cotas;
  };
  // Copies everything out before closing, so no test holds a member open. A failed open is
  // reported and gives the defaults, because ASSERT cannot be used in a function that returns a
  // value.
  Membro membro(const AcDbObjectId& id) const {
    Membro r;
    KvISoldado* i = nullptr;
    EXPECT_EQ(acdbOpenObject(i, id, AcDb::kForRead), Acad::eOk);
    if (i == nullptr) return r;
    r.inicio = i->startPoint();
    r.vista = i->Vista();
    r.comprimento = i->getComprimentoReal();
    i->altura(r.altura);
    i->mesa1(r.mesa1);
    i->mesa2(r.mesa2);
    i->tf1(r.tf1);
    i->tf2(r.tf2);
    i->tw(r.tw);
    i->KgMetro(r.kg);
    // The name may be null, and a std::wstring must not be built from a null pointer.
    r.serie = i->userName() != nullptr ? i->userName() : L"";
    AcArray<AcDbObjectId> cotas;
    i->RelativeDim(cotas);
    i->close();
    for (int k = 0; k < cotas.length(); ++k) r.cotas.push_back(cotas[k]);
    return r;
  }
  Membro unico() const {
    const std::vector<AcDbObjectId> m = membros();
    EXPECT_EQ(m.size(), 1u) << utf8(said());
    return m.empty() ? Membro{} : membro(m.back());
  }
  // A dimension that cannot be opened gives -1 and keeps its place, so the others still line up
  // with the expected order. The values are rounded to two decimals so that whole vectors can be
  // compared.
  static std::vector<double> medidas(const std::vector<AcDbObjectId>& cotas) {
    std::vector<double> r;
    for (const AcDbObjectId& id : cotas) {
      AcDbDimension* d = nullptr;
      double m = -1.0;
      if (acdbOpenObject(d, id, AcDb::kForRead) == Acad::eOk) {
        d->measurement(m);
        d->close();
      }
      r.push_back(std::round(m * 100) / 100);
    }
    return r;
  }
  // The ok at the end closes only the dialog for the other views. The caller adds a second ok for
  // the main one.
  static std::vector<std::wstring> vista(const std::vector<std::wstring>& linhas) {
    std::vector<std::wstring> v = {L"{dialog set vista0 0}", L"{dialog press OutraVista}"};
    v.insert(v.end(), linhas.begin(), linhas.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
  // The arguments follow the catalogue row: height, upper flange width and thickness, lower flange
  // width and thickness, web.
  static std::vector<std::wstring> psa(const std::wstring& h, const std::wstring& bb,
                                       const std::wstring& tb, const std::wstring& bc,
                                       const std::wstring& tc, const std::wstring& a) {
    return {L"{dialog set h " + h + L"}",   L"{dialog set bb " + bb + L"}",
            L"{dialog set tb " + tb + L"}", L"{dialog set bc " + bc + L"}",
            L"{dialog set tc " + tc + L"}", L"{dialog set a " + a + L"}"};
  }
  // The size of a symmetrical section: height, flange width, flange thickness and web, with both
  // flanges getting the same b and t.
  static std::vector<std::wstring> i(const std::wstring& h, const std::wstring& b,
                                     const std::wstring& t, const std::wstring& a) {
    return secao(h, b, t) + std::vector<std::wstring>{L"{dialog set a " + a + L"}"};
  }
  static std::vector<std::wstring> l(std::initializer_list<std::wstring> linhas) { return linhas; }
};

TEST_F(PerfilSoldadoTest, TheWeldedISectionAndSideViewsLandByTheirInsertionPoints) {
  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
    AcGePoint3d esperado;
    KvObject::KvVistas vista;
    double comprimento;
  };
  // The start point lies on the member's axis, and the section is 400 high and 200 wide. RIGHT
  // DOWN puts the lower right corner on 0,0, so the start is at -100,200. In the side views the
  // offset is half the height, 200, or half the flange, 100, when seen from above; point 5 also
  // moves the start back by half of 6000.
  const Caso casos[] = {
      {"RIGHT DOWN", l({L"{dialog pick ins_list 0}"}), {-100, 200, 0}, KvObject::Secao, 1000},
      {"MID DOWN", l({L"{dialog pick ins_list 1}"}), {0, 200, 0}, KvObject::Secao, 1000},
      {"LEFT DOWN", l({L"{dialog pick ins_list 2}"}), {100, 200, 0}, KvObject::Secao, 1000},
      {"CENTER", l({L"{dialog pick ins_list 3}"}), {0, 0, 0}, KvObject::Secao, 1000},
      {"view 1, point 5",
       vista({L"{dialog press fig2}", L"{dialog set l 6000}", L"{dialog set insertionP 5}"}),
       {-3000, 100, 0},
       KvObject::Superior,
       6000},
      {"view 3, point 5",
       vista({L"{dialog set l 6000}", L"{dialog set insertionP 5}"}),
       {-3000, 200, 0},
       KvObject::Esquerda,
       6000},
      {"view 3, point 1",
       vista({L"{dialog set l 6000}", L"{dialog set insertionP 1}"}),
       {0, -200, 0},
       KvObject::Esquerda,
       6000},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    apaga();
    run(L"pisoldado", i(L"400", L"200", L"12.5", L"8") + c.linhas + l({L"{dialog ok}", L"0,0"}));
    const Membro m = unico();
    EXPECT_NEAR(m.inicio.x, c.esperado.x, 1e-9);
    EXPECT_NEAR(m.inicio.y, c.esperado.y, 1e-9);
    EXPECT_EQ(m.vista, c.vista);
    EXPECT_NEAR(m.comprimento, c.comprimento, 1e-9);
    // A typed size belongs to no series: it is named PS and has mass 0.
    EXPECT_EQ(m.serie, L"PS");
    EXPECT_EQ(m.kg, 0.0);
    EXPECT_EQ(m.mesa1, 200.0);
    EXPECT_EQ(m.mesa2, 200.0);
  }
}

// A full size is typed before the series is chosen, so the emptied tiles prove that choosing a
// series clears them. The picks then go from past the end to the last name and on to the row that
// is built.
TEST_F(PerfilSoldadoTest, ASeriesSizeIsTakenAsItStandsWithItsMassAndName) {
  // The web first: its tile has no action, the flange's refreshes the list buttons.
  run(L"pisoldado",
      l({L"{dialog set a 8}"}) + secao(L"400", L"200", L"12.5") +
          l({L"{dialog set rb_cs 1}", L"{dialog pick lista 13}", L"{dialog pick lista 12}",
             L"{dialog pick lista 2}", L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
  const std::wstring t = said();
  // The column heading changes with the list, since a series shows names and masses where the user
  // list shows four sizes.
  EXPECT_NE(t.find(L"vitxt = \"  Tipo     H     Kg/m\""), std::wstring::npos) << utf8(t);
  for (const wchar_t* tile : {L"h", L"b", L"t", L"a"}) {
    EXPECT_NE(t.find(std::wstring(tile) + L" = \"\""), std::wstring::npos) << utf8(tile);
    EXPECT_NE(t.find(std::wstring(tile) + L" disabled"), std::wstring::npos) << utf8(tile);
  }
  for (const wchar_t* tile : {L"addtolist", L"substolist"})
    EXPECT_NE(t.find(std::wstring(tile) + L" disabled"), std::wstring::npos) << utf8(tile);
  // The 13 CS names are shown (the user list has 10), then the third row of cs.lst fills the
  // tiles.
  EXPECT_NE(t.find(L"the list lista has no entry 13"), std::wstring::npos);
  // Index 13 is refused and index 12 is not, which together prove a list of exactly 13 names.
  EXPECT_EQ(t.find(L"the list lista has no entry 12"), std::wstring::npos);
  EXPECT_NE(t.find(L"h = \"200\"; b = \"200\"; t = \"8\"; a = \"6.30\""), std::wstring::npos);
  const Membro m = unico();
  EXPECT_EQ(m.serie, L"CS");
  // The mass is the catalogue's own, taken from the picked row together with the sizes.
  EXPECT_DOUBLE_EQ(m.kg, 34.2);
  EXPECT_EQ(m.altura, 200.0);
  EXPECT_EQ(m.tf1, 8.0);
  EXPECT_EQ(m.tw, 6.3);
  // Six section dimensions: the flange in halves and whole, the height, the flange and the
  // web thickness.
  EXPECT_EQ(medidas(m.cotas), (std::vector<double>{100, 100, 200, 200, 8, 6.3}));
  // The user list was not shown at the end: it is not written.
  EXPECT_EQ(le("vi.lst"), [&] {
    // Read in binary mode so that the line ends arrive byte for byte and a rewritten file could
    // not pass as the same.
    std::ifstream in(instalado_ / "Perfis" / "Listas" / "vi.lst", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }());
}

TEST_F(PerfilSoldadoTest, BackOnTheUserListTheTilesStayTheMassGoesAndTheFileIsShownAsOnDisk) {
  // The added size becomes index 2 while the dialog shows the user list. Changing to a series and
  // back reads the file again, so that index no longer exists when it is picked.
  escreve("vi.lst", "300\t150\t9.50\t6.30\r\n400\t200\t12.50\t8\r\n");
  // A row added, then a series and the user list again: the row is gone with the reading.
  run(L"pisoldado",
      i(L"500", L"250", L"16", L"8") +
          l({L"{dialog press addtolist}", L"{dialog set rb_vs 1}", L"{dialog pick lista 4}",
             L"{dialog set rb_user 1}", L"{dialog pick lista 2}", L"{dialog ok}", L"0,0"}));
  const std::wstring t = said();
  // Two rows, as on disk.
  EXPECT_NE(t.find(L"the list lista has no entry 2"), std::wstring::npos) << utf8(t);
  // Searching starts at the last return to the user list, because the heading and the enabled
  // tiles may also stand earlier in the transcript. The ASSERT is needed since substr() throws
  // when given npos.
  const std::size_t volta = t.rfind(L"{dialog set rb_user 1}");
  ASSERT_NE(volta, std::wstring::npos);
  EXPECT_NE(t.find(L"vitxt = \"  H        B          tf        tw\"", volta), std::wstring::npos)
      << utf8(t.substr(volta));
  EXPECT_NE(t.find(L"h enabled", volta), std::wstring::npos);
  const Membro m = unico();
  // The sizes of the picked VS row stay in the tiles but count as typed ones, so the VS name and
  // its mass are dropped.
  EXPECT_EQ(m.serie, L"PS");
  EXPECT_EQ(m.kg, 0.0);
  // The tiles kept the VS size picked (the fifth row of vs.lst).
  EXPECT_EQ(m.altura, 400.0);
  EXPECT_EQ(m.mesa1, 200.0);
  // The run ends on the user list with ok, yet the file stays as it was, because the added row was
  // lost when the list was read again.
  EXPECT_EQ(le("vi.lst"), "300\t150\t9.50\t6.30\r\n400\t200\t12.50\t8\r\n");
}

TEST_F(PerfilSoldadoTest, UserRowsAreWrittenOnlyWhenTheRunEndsOnTheUserList) {
  const std::string antes = "300\t150\t9.50\t6.30\r\n";
  escreve("vi.lst", antes);
  run(L"pisoldado",
      i(L"500", L"250", L"16", L"8") +
          l({L"{dialog press addtolist}", L"{dialog set rb_cvs 1}", L"{dialog cancel}"}));
  // The run ends on the CVS series, so the row added to the user list is dropped.
  EXPECT_EQ(le("vi.lst"), antes);
  // A web below 1 is no whole number: its row has three fields.
  run(L"pisoldado", l({L"{dialog set a 0.5}"}) + secao(L"100", L"50", L"4.75") +
                        l({L"{dialog press addtolist}", L"{dialog cancel}"}));
  // With the user list still shown, the row is written even though the dialog is cancelled. The
  // web of 0.5 is left out, and h, b and t remain.
  EXPECT_EQ(le("vi.lst"), antes + "100\t50\t4.75\r\n");
}

TEST_F(PerfilSoldadoTest, ASeriesRowWithoutItsDataEmptiesTheTilesAndKeepsNoMass) {
  // Three names stand against only two data rows, and the second of these has no mass. Name 1
  // therefore leads to a short row and name 2 to no row at all.
  escreve("vi_cs.lst", "CS 250x52\t250\t51.8\r\nCS 300x62\t300\t62.4\r\nCS 350x73\t350\t73\r\n");
  escreve("cs.lst", "250\t250\t9.50\t8\t51.8\r\n300\t300\t9.50\t8\r\n");
  // Row 0 is picked again between the two bad rows so that the tiles are full once more. Otherwise
  // the last pick would find them already empty and prove nothing.
  run(L"pisoldado", l({L"{dialog set rb_cs 1}", L"{dialog pick lista 0}", L"{dialog pick lista 1}",
                       L"{dialog pick lista 0}", L"{dialog pick lista 2}", L"{dialog ok}"}));
  const std::wstring t = said();
  const std::size_t curta = t.find(L"{dialog pick lista 1}");
  // The checks for the last pick start here, so they cannot match the tiles emptied by the short
  // row before it.
  const std::size_t alem = t.find(L"{dialog pick lista 2}");
  ASSERT_NE(alem, std::wstring::npos) << utf8(t);
  EXPECT_NE(t.find(L"h = \"\"; b = \"\"; t = \"\"; a = \"\"", curta), std::wstring::npos)
      << utf8(t.substr(curta));
  EXPECT_NE(t.find(L"h = \"\"; b = \"\"; t = \"\"; a = \"\"", alem), std::wstring::npos)
      << utf8(t.substr(alem));
  EXPECT_NE(t.find(L"Dados inválidos para gerar perfil.", alem), std::wstring::npos);
  // No data list at all: the same.
  fs::remove(lista("cs.lst"));
  run(L"pisoldado",
      l({L"{dialog set rb_cs 1}", L"{dialog pick lista 0}", L"{dialog ok}", L"{dialog cancel}"}));
  EXPECT_NE(said().find(L"Dados inválidos para gerar perfil."), std::wstring::npos);
  // Neither run may build anything: the tiles are empty, so ok is refused, and the good row picked
  // earlier must not be used in their place.
  EXPECT_TRUE(membros().empty());
}

TEST_F(PerfilSoldadoTest, SideViewsGetTwoDimensionsAndPickAndGoMarksEveryMemberWithItsSeries) {
  run(L"pisoldado", i(L"400", L"200", L"12.5", L"8") + vista({L"{dialog set l 3000}"}) +
                        l({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0", L"0"}));
  // A side view gets its length first and then its height.
  EXPECT_EQ(medidas(unico().cotas), (std::vector<double>{3000, 400}));

  apaga();
  // Two pairs of points make two members, each 2000 long, and the empty answer ends the command.
  // Name and mass are checked on both, since they have to be set on every member of the run and
  // not just on the first.
  run(L"pisoldado", l({L"{dialog set rb_vs 1}", L"{dialog pick lista 0}"}) +
                        vista({L"{dialog set pickngo 1}", L"{dialog press fig2}"}) +
                        l({L"{dialog ok}", L"0,0", L"2000,0", L"0,1000", L"0,3000", L""}));
  const std::vector<AcDbObjectId> m = membros();
  ASSERT_EQ(m.size(), 2u) << utf8(said());
  for (const AcDbObjectId& id : m) {
    const Membro x = membro(id);
    EXPECT_EQ(x.serie, L"VS");
    EXPECT_EQ(x.vista, KvObject::Superior);
    EXPECT_EQ(x.altura, 200.0);
    EXPECT_GT(x.kg, 0.0);
    EXPECT_NEAR(x.comprimento, 2000.0, 1e-9);
  }
}

TEST_F(PerfilSoldadoTest, APsaSectionLandsByItsLowerFlange) {
  struct Caso {
    int ponto;
    AcGePoint3d esperado;
  };
  // Half the height of 500 gives 250, and half the lower flange of 300 gives 150. Using the upper
  // flange of 200 would put the start at 100, so the numbers show which flange the point belongs
  // to.
  const Caso casos[] = {{0, {-150, 250, 0}}, {1, {0, 250, 0}}, {2, {150, 250, 0}}, {3, {0, 0, 0}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ponto);
    apaga();
    run(L"perfilpsa", psa(L"500", L"200", L"12.5", L"300", L"16", L"8") +
                          l({L"{dialog pick ins_list " + std::to_wstring(c.ponto) + L"}",
                             L"{dialog ok}", L"0,0", L"0"}));
    const Membro m = unico();
    EXPECT_NEAR(m.inicio.x, c.esperado.x, 1e-9);
    EXPECT_NEAR(m.inicio.y, c.esperado.y, 1e-9);
    EXPECT_EQ(m.vista, KvObject::Secao);
    EXPECT_NEAR(m.comprimento, 1000.0, 1e-9);
    // The lower flange is the first.
    EXPECT_EQ(m.mesa1, 300.0);
    EXPECT_EQ(m.tf1, 16.0);
    EXPECT_EQ(m.mesa2, 200.0);
    EXPECT_EQ(m.tf2, 12.5);
    EXPECT_EQ(m.tw, 8.0);
    EXPECT_EQ(m.kg, 0.0);
  }
}

TEST_F(PerfilSoldadoTest, APsaSizeNeedsAWebNarrowerThanEachFlangeAndBothFlangeThicknesses) {
  struct Caso {
    const char* o_que;
    std::vector<std::wstring> tiles;
    bool valido;
  };
  // The first case has a web of 250, which is narrower than bc 300 but not than bb 200, so each
  // flange is compared on its own. In the second both are 8: equal is refused as well. An empty
  // tile counts as a missing thickness.
  const Caso casos[] = {
      {"a 250 wider than bb 200", psa(L"500", L"200", L"12.5", L"300", L"16", L"250"), false},
      {"a as wide as bc", psa(L"500", L"200", L"12.5", L"8", L"16", L"8"), false},
      {"no flange thicknesses", psa(L"500", L"200", L"0", L"300", L"0", L"8"), false},
      {"no upper flange thickness", psa(L"500", L"200", L"", L"300", L"16", L"8"), false},
      {"no height", psa(L"0", L"200", L"12.5", L"300", L"16", L"8"), false},
      {"a sound size", psa(L"500", L"200", L"12.5", L"300", L"16", L"8"), true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    apaga();
    kved::clearTranscript();
    run(L"perfilpsa", c.tiles + l({L"{dialog ok}", L"{dialog cancel}", L"0,0", L"0"}));
    // The message must be absent for the sound size and present for the others, so a single
    // comparison with valido covers both.
    EXPECT_EQ(said().find(L"Dados inválidos para gerar perfil.") == std::wstring::npos, c.valido)
        << utf8(said());
    EXPECT_EQ(membros().size(), c.valido ? 1u : 0u);
  }
}

TEST_F(PerfilSoldadoTest, APsaLineIsWrittenInTheCatalogueFormAndReadsBackTheSame) {
  escreve("psa.lst", "400\t150\t9.50\t200\t12.50\t6.30\r\n");
  // Whole numbers are written without decimals and others with two: 500.0 becomes 500, 12.5
  // becomes 12.50 and 16.3 becomes 16.30.
  run(L"perfilpsa", psa(L"500.0", L"200", L"12.5", L"300", L"16.3", L"8") +
                        l({L"{dialog press addtolist}", L"{dialog cancel}"}));
  EXPECT_EQ(le("psa.lst"),
            "400\t150\t9.50\t200\t12.50\t6.30\r\n500\t200\t12.50\t300\t16.30\t8\r\n");
  // Picked again, its six fields fill the six tiles, and the same entry is not added twice.
  kved::clearTranscript();
  // Row 1 is picked and offered back unchanged, first as a new row and then in place of itself.
  // Neither may change the file.
  run(L"perfilpsa", l({L"{dialog pick lista 1}", L"{dialog press addtolist}",
                       L"{dialog press substolist}", L"{dialog cancel}"}));
  EXPECT_NE(said().find(L"h = \"500\"; bb = \"200\"; tb = \"12.50\"; bc = \"300\"; tc = "
                        L"\"16.30\"; a = \"8\""),
            std::wstring::npos)
      << utf8(said());
  EXPECT_EQ(le("psa.lst"),
            "400\t150\t9.50\t200\t12.50\t6.30\r\n500\t200\t12.50\t300\t16.30\t8\r\n");
}

TEST_F(PerfilSoldadoTest, APsaSideViewIsMovedOntoItsInsertionPointAfterBuilding) {
  struct Caso {
    int ponto;
    AcGePoint3d esperado;
  };
  // The height is 500 and the length 2000. Points 1 and 2 are on the upper edge, so the axis lies
  // 250 below them; 4 and 5 are on the lower edge, so it lies 250 above; point 3 is the start
  // itself. Points 2 and 5 are at mid length, which moves the start back by 1000.
  const Caso casos[] = {{1, {0, -250, 0}},
                        {2, {-1000, -250, 0}},
                        {3, {0, 0, 0}},
                        {4, {0, 250, 0}},
                        {5, {-1000, 250, 0}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ponto);
    apaga();
    run(L"perfilpsa", psa(L"500", L"200", L"12.5", L"300", L"16", L"8") +
                          vista({L"{dialog set l 2000}",
                                 L"{dialog set insertionP " + std::to_wstring(c.ponto) + L"}"}) +
                          l({L"{dialog ok}", L"0,0", L"0"}));
    const Membro m = unico();
    EXPECT_NEAR(m.inicio.x, c.esperado.x, 1e-9);
    EXPECT_NEAR(m.inicio.y, c.esperado.y, 1e-9);
    EXPECT_EQ(m.vista, KvObject::Esquerda);
  }
}

TEST_F(PerfilSoldadoTest, APsaSectionGetsSixLinkedDimensionsAndNoRotationWhileDimensioning) {
  // The section's dimensions are placed without turning the member through a sent command, and the
  // empty list below proves it.
  kved::recordSentCommands(true);
  run(L"perfilpsa",
      psa(L"500", L"200", L"12.5", L"300", L"16", L"8") +
          l({L"{dialog pick ins_list 3}", L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
  EXPECT_TRUE(kved::sentCommands().empty());
  kved::recordSentCommands(false);
  const Membro m = unico();
  // Six must be there before the second and the last are opened by index below.
  ASSERT_EQ(m.cotas.size(), 6u) << utf8(said());
  // Upper flange, the flanges' offset upright, lower flange, their thicknesses, the web.
  EXPECT_EQ(medidas(m.cotas), (std::vector<double>{200, 500, 300, 16, 12.5, 8}));
  const double s = GetScale();
  // Opening through this type fails for an aligned dimension, so the class is checked too. The
  // flanges are 200 and 300 wide: an aligned dimension between their ends would lean and measure
  // more than 500, while one turned by pi/2 gives the upright distance.
  AcDbRotatedDimension* rodada = nullptr;
  ASSERT_EQ(acdbOpenObject(rodada, m.cotas[1], AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(rodada->rotation(), M_PI / 2.0);
  rodada->close();
  // The web's text stands 10 dimension units left of the web, at mid height.
  AcDbAlignedDimension* alma = nullptr;
  ASSERT_EQ(acdbOpenObject(alma, m.cotas[5], AcDb::kForRead), Acad::eOk);
  // The text must have been moved by hand, or its position would be whatever the dimension style
  // works out.
  EXPECT_FALSE(alma->isUsingDefaultTextPosition());
  const AcGePoint3d texto = alma->textPosition();
  alma->close();
  // The web is 8 thick around x = 0, so its left face is at -4, and the text stands 10 units times
  // the scale beyond that.
  EXPECT_NEAR(texto.x, -4.0 - 10.0 * s, 1e-9);
  EXPECT_NEAR(texto.y, 0.0, 1e-9);

  apaga();
  run(L"perfilpsa", psa(L"500", L"200", L"12.5", L"300", L"16", L"8") +
                        vista({L"{dialog set l 2000}"}) +
                        l({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
  EXPECT_EQ(medidas(unico().cotas), (std::vector<double>{2000, 500}));
}

TEST_F(PerfilSoldadoTest, APsaTurnsWithItsMarkAndIsDraggedInPickAndGo) {
  // Building a mark and a list makes two entities that must turn together. The command sent is
  // recorded here, and its text shows how many entities it names.
  kved::recordSentCommands(true);
  run(L"perfilpsa", psa(L"500", L"200", L"12.5", L"300", L"16", L"8") +
                        vista({L"{dialog set l 2000}", L"{dialog set gerar_listamat 1}",
                               L"{dialog set num_pecas 2}"}) +
                        l({L"{dialog ok}", L"0,0", L"{dialog press 1114}", L"{dialog ok}"}));
  const std::vector<std::wstring> enviados = kved::sentCommands();
  kved::recordSentCommands(false);
  // One command for both, not one for each; this is also what allows enviados[0] to be read.
  ASSERT_EQ(enviados.size(), 1u) << utf8(said());
  // The member and its mark, then the base point.
  EXPECT_EQ(enviados[0].rfind(L"\"_.rotate\" ", 0), 0u) << utf8(enviados[0]);
  EXPECT_EQ(std::count(enviados[0].begin(), enviados[0].end(), L' '), 4) << utf8(enviados[0]);

  apaga();
  run(L"perfilpsa", psa(L"500", L"200", L"12.5", L"300", L"16", L"8") +
                        vista({L"{dialog set pickngo 1}", L"{dialog press fig3}"}) +
                        l({L"{dialog ok}", L"0,0", L"1500,0", L"0,2000", L"0,3000", L""}));
  const std::vector<AcDbObjectId> m = membros();
  ASSERT_EQ(m.size(), 2u) << utf8(said());
  const Membro primeiro = membro(m[0]), segundo = membro(m[1]);
  // The lengths come from the picked points and not from a length tile: 1500 from 0,0 to 1500,0,
  // and 1000 from 0,2000 to 0,3000.
  EXPECT_NEAR(primeiro.comprimento, 1500.0, 1e-6);
  EXPECT_NEAR(segundo.comprimento, 1000.0, 1e-6);
  EXPECT_EQ(primeiro.vista, KvObject::Inferior);
  // The lower flange stays the first one in the view from below too.
  EXPECT_EQ(primeiro.mesa1, 300.0);
}

}  // namespace
