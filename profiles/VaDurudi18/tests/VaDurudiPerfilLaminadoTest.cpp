// The read-only mill catalogue commands through the rolled channel: a row's fields and mass per
// metre, the catalogue never edited nor written, the mass only for the row's own numbers, the
// channel placed as the folded U, pick-and-go by two points; and every rolled member through
// the drawing file and DXF with its mass, area and dimensions, and its weight in a list row.
#include "VaDurudiLaminadoSupport.h"

#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "VaDurudi18/commands/KvComandosPerfil.h"
#include "win/Paths.h"

namespace {

using namespace perfiltest;

// Adds nothing to LaminadoTest; it only gives these tests a suite name of their own.
class PerfilLaminadoTest : public LaminadoTest {};

TEST_F(PerfilLaminadoTest, AChannelRowFillsTheTilesAndGivesItsMassEmptyFieldsSkipped) {
  // The second row has doubled tabs. Both must give the same h, b, t and mass, so an empty field
  // between two tabs is passed over and does not shift the ones after it.
  for (const char* linha : {"200\t75\t8.5\t25.3\r\n", "200\t\t75\t8.5\t\t25.3\r\n"}) {
    SCOPED_TRACE(linha);
    apaga();
    // The row under test is the second one, picked as index 1. Taking the first row by mistake
    // would give h = 152.40 and fail.
    escreve("pu_lam.lst", std::string("152.40\t48.80\t5.08\t12.20\r\n") + linha);
    // The second pass looks for the same words as the first, so an uncleared transcript would let
    // it pass on the first pass's text.
    kved::clearTranscript();
    run(L"PERFILULAMINADO", {L"{dialog pick lista 1}", L"{dialog ok}", L"0,0"});
    EXPECT_NE(said().find(L"h = \"200\"; b = \"75\"; t = \"8.5\""), std::wstring::npos)
        << utf8(said());
    const Membro m = unico();
    EXPECT_EQ(m.classe, L"KvULaminado");
    EXPECT_DOUBLE_EQ(m.kgMetro, 25.3);
    // The area follows from the mass and not from the outline: 25.3 kg/m times 127.1848 is
    // 3217.77544.
    EXPECT_NEAR(m.area, 3217.77544, 1e-9);
    KvULaminado* u = nullptr;
    ASSERT_EQ(acdbOpenObject(u, membros()[0], AcDb::kForRead), Acad::eOk);
    double eixoX = 0, espessura = 0, deslocF = 0;
    u->EixoX(eixoX);
    u->Espessura(espessura);
    u->DeslocF(deslocF);
    u->close();
    EXPECT_DOUBLE_EQ(eixoX, 25.0);
    EXPECT_DOUBLE_EQ(espessura, 8.5);
    // The expected value comes from the class's own formula, so this line checks that the row's
    // width and thickness reached the member, not that the formula is right.
    EXPECT_DOUBLE_EQ(deslocF, KvULaminado::calcDeslocF(75, 8.5));
  }
}

TEST_F(PerfilLaminadoTest, TheChannelIsPlacedAndDimensionedAsTheFoldedUButRunsBackInView2) {
  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
  };
  const Caso casos[] = {
      {"section RIGHT DOWN", linhas({L"{dialog pick ins_list 0}"})},
      {"section LEFT UPPER", linhas({L"{dialog pick ins_list 3}"})},
      {"view 3, point 2", vista({L"{dialog set l 2000}", L"{dialog set insertionP 2}"})},
      {"view 1, point 4",
       vista({L"{dialog set l 2000}", L"{dialog press fig2}", L"{dialog set insertionP 4}"})},
      {"view 2, point 1",
       vista({L"{dialog set l 2000}", L"{dialog press fig3}", L"{dialog set insertionP 1}"})},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    Membro m[2];
    int i = 0;
    // The same answers go to both commands, the rolled channel into m[0] and the folded U into
    // m[1]. Only one member may stand in the drawing when unico() reads it, hence the erasing
    // before each run.
    for (const wchar_t* comando : {L"PERFILULAMINADO", L"pudobrado"}) {
      apaga();
      run(comando, secao(L"200", L"75", L"8.5") + c.linhas +
                       linhas({L"{dialog set dimensionar 1}", L"{dialog ok}", L"500,300"}));
      m[i++] = unico();
    }
    EXPECT_EQ(m[0].inicio, m[1].inicio);
    EXPECT_EQ(m[0].vista, m[1].vista);
    EXPECT_EQ(m[0].cotas, m[1].cotas);
    // The folded U turns its section in view 2; the channel runs from the point toward -x.
    const bool inferior = m[1].vista == KvObject::Inferior;
    // In the Inferior view the half turn sits in a different angle for each command: the folded U
    // has it in anguloSecao, the channel in anguloVista with its section left at 0. In the other
    // views the angles checked here are 0.
    EXPECT_DOUBLE_EQ(m[1].anguloSecao, inferior ? M_PI : 0.0);
    EXPECT_DOUBLE_EQ(m[0].anguloSecao, 0.0);
    EXPECT_DOUBLE_EQ(m[0].anguloVista, inferior ? M_PI : 0.0);
  }
}

TEST_F(PerfilLaminadoTest, TheCatalogueIsOnlyReadItsButtonsStayDisabled) {
  // The blank line, the last row without a line end and the closing zeros of 6.10 and 22.70 are
  // there on purpose: reading the rows and writing them again would be likely to change some of
  // these bytes, and the comparisons below would show it.
  const std::string catalogo = "200\t75\t8.5\t25.3\r\n\r\n254\t66\t6.10\t22.70";
  escreve("pu_lam.lst", catalogo);
  run(L"PERFILULAMINADO",
      linhas({L"{dialog pick lista 1}", L"{dialog press addtolist}", L"{dialog press substolist}",
              L"{dialog press deltolist}", L"{dialog set h 300}", L"{dialog press addtolist}",
              L"{dialog cancel}"}));
  for (const wchar_t* botao : {L"addtolist", L"substolist", L"deltolist"})
    EXPECT_NE(said().find(std::wstring(L"the tile ") + botao + L" is disabled"), std::wstring::npos)
        << utf8(said());
  EXPECT_EQ(le("pu_lam.lst"), catalogo);
  run(L"PERFILULAMINADO", linhas({L"{dialog pick lista 0}", L"{dialog ok}", L"0,0"}));
  EXPECT_EQ(le("pu_lam.lst"), catalogo);
  // The cancelled run built nothing, so the single member comes from the second run.
  EXPECT_EQ(membros().size(), 1u);
}

TEST_F(PerfilLaminadoTest, OnlyTheNumbersOfARowChosenInThisRunCarryItsMass) {
  // Row 0 is complete, row 1 stops after b, and row 2 has h, b and t but no mass.
  escreve("pu_lam.lst", "200\t75\t8.5\t25.3\r\n200\t75\r\n203.20\t57.40\t5.59\r\n");
  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
    double kgMetro;
  };
  // The order of the cases matters: the one that types the numbers in a new run must follow a case
  // that ended with 25.3, or there is no earlier mass for it to inherit. Typing 200.0 for the
  // row's 200 restores the mass, so the sizes are compared as numbers and not as texts.
  const Caso casos[] = {
      {"the row", linhas({L"{dialog pick lista 0}"}), 25.3},
      {"the row, then a size typed", linhas({L"{dialog pick lista 0}", L"{dialog set h 201}"}),
       0.0},
      {"typed back to the row's numbers",
       linhas({L"{dialog pick lista 0}", L"{dialog set h 201}", L"{dialog set h 200.0}"}), 25.3},
      // The mass of the previous run stays in the command but is not this size's.
      {"the row's numbers typed in a new run", secao(L"200", L"75", L"8.5"), 0.0},
      {"a row without its mass", linhas({L"{dialog pick lista 2}"}), 0.0},
      {"the row, then one without its mass",
       linhas({L"{dialog pick lista 0}", L"{dialog pick lista 2}"}), 0.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    apaga();
    run(L"PERFILULAMINADO", c.linhas + linhas({L"{dialog ok}", L"0,0"}));
    const Membro m = unico();
    EXPECT_DOUBLE_EQ(m.kgMetro, c.kgMetro);
    // The area goes with the mass, so a size without a catalogue mass also has area 0.
    EXPECT_DOUBLE_EQ(m.area, c.kgMetro * 127.1848);
  }
  // A short row fills the tiles it has and leaves the others as they were.
  apaga();
  kved::clearTranscript();
  // The thickness is typed before the short row is picked. The row brings only h and b, so the 6
  // has to last until the member is built.
  run(L"PERFILULAMINADO",
      linhas({L"{dialog set t 6}", L"{dialog pick lista 1}", L"{dialog ok}", L"0,0"}));
  EXPECT_NE(said().find(L"h = \"200\"; b = \"75\"; lista = \"1\""), std::wstring::npos)
      << utf8(said());
  const Membro m = unico();
  EXPECT_DOUBLE_EQ(m.kgMetro, 0.0);
  KvULaminado* u = nullptr;
  ASSERT_EQ(acdbOpenObject(u, membros()[0], AcDb::kForRead), Acad::eOk);
  double espessura = 0;
  u->Espessura(espessura);
  u->close();
  EXPECT_DOUBLE_EQ(espessura, 6.0);
}

TEST_F(PerfilLaminadoTest, PickAndGoBuildsChannelsBetweenPickedPointsUntilNoneIsGiven) {
  escreve("pu_lam.lst", "200\t75\t8.5\t25.3\r\n");
  // The points are used in pairs: 0,0 to 3000,0 is one channel and 0,500 to 0,2500 the next, which
  // runs straight up and so has a view angle of pi/2. The empty answer ends the command.
  run(L"PERFILULAMINADO",
      linhas({L"{dialog pick lista 0}"}) +
          vista({L"{dialog set pickngo 1}", L"{dialog press fig2}"}) +
          linhas({L"{dialog ok}", L"0,0", L"3000,0", L"0,500", L"0,2500", L""}));
  const std::vector<AcDbObjectId> ids = membros();
  ASSERT_EQ(ids.size(), 2u) << utf8(said());
  const Membro a = membro(ids[0]), b = membro(ids[1]);
  EXPECT_EQ(a.vista, KvObject::Superior);
  EXPECT_DOUBLE_EQ(a.kgMetro, 25.3);
  EXPECT_DOUBLE_EQ(b.anguloVista, M_PI / 2);
  EXPECT_EQ(b.inicio, AcGePoint3d(0, 500, 0));
  EXPECT_TRUE(a.cotas.empty());
}

TEST_F(PerfilLaminadoTest, RolledMembersKeepMassAreaAndDimensionsThroughFilesAndListTheirWeight) {
  escreve("pu_lam.lst", "200\t75\t8.5\t25.3\r\n");
  escreve("pl_lam.lst", "100\t100\t8\t12.2\r\n");
  // These answers end with the dialog's ok, so each run only adds its insertion point. The
  // pilaminado run has its own answers because it presses rd_europe first and picks row 10.
  const std::vector<std::wstring> escolha = {L"{dialog pick lista 0}",
                                             L"{dialog set dimensionar 1}", L"{dialog ok}"};
  run(L"PERFILULAMINADO", escolha + linhas({L"0,0"}));
  run(L"pilaminado", linhas({L"{dialog press rd_europe}", L"{dialog pick lista 10}",
                             L"{dialog set dimensionar 1}", L"{dialog ok}", L"1000,0"}));
  run(L"pcantlam", escolha + linhas({L"2000,0"}));
  run(L"cantoneiracaixalaminada", escolha + linhas({L"3000,0"}));
  run(L"bnlam", escolha + linhas({L"4000,0"}));
  std::vector<Membro> antes;
  for (const AcDbObjectId& id : membros()) antes.push_back(membro(id));
  // This must stop the test when a member is missing, since antes[1] is read below and the members
  // are matched by their place in the list.
  ASSERT_EQ(antes.size(), 5u) << utf8(said());
  for (const Membro& m : antes) {
    EXPECT_GE(m.cotas.size(), 2u) << utf8(m.classe);
    EXPECT_GT(m.kgMetro, 0.0) << utf8(m.classe);
  }
  EXPECT_DOUBLE_EQ(antes[1].kgMetro, 42.2);  // IPE 300

  // Compares the members now in the drawing with those in antes, one by one in drawing order. The
  // size check leaves only the lambda when it fails, before a longer list could index past the end
  // of antes.
  auto iguais = [&](const char* onde) {
    SCOPED_TRACE(onde);
    const std::vector<AcDbObjectId> ids = membros();
    ASSERT_EQ(ids.size(), antes.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const Membro m = membro(ids[i]);
      EXPECT_EQ(m.classe, antes[i].classe);
      EXPECT_EQ(m.inicio, antes[i].inicio);
      EXPECT_DOUBLE_EQ(m.kgMetro, antes[i].kgMetro);
      EXPECT_DOUBLE_EQ(m.area, antes[i].area);
      EXPECT_EQ(m.cotas, antes[i].cotas) << utf8(m.classe);
    }
  };
  const std::wstring dwg = (fs::path(kvwin::stateDir()) / "laminados.kvd").wstring();
  const std::wstring dxf = (fs::path(kvwin::stateDir()) / "laminados.dxf").wstring();
  run(L"SAVEAS", {dwg});
  run(L"OPEN", {dwg});
  // OPEN puts another database in place, so the fixture's db has to be fetched again before
  // anything is read through it. The same holds after NEW and DXFIN.
  db = acdbHostApplicationServices()->workingDatabase();
  iguais("drawing file");
  run(L"DXFOUT", {dxf});
  // An empty drawing first, so that the members found afterwards can only have come from the DXF.
  run(L"NEW");
  run(L"DXFIN", {dxf});
  db = acdbHostApplicationServices()->workingDatabase();
  iguais("DXF");

  // A 3000 long channel in a list: its row weighs what the catalogue says.
  run(L"PERFILULAMINADO",
      linhas({L"{dialog pick lista 0}"}) +
          vista({L"{dialog set l 3000}", L"{dialog set gerar_listamat 1}",
                 L"{dialog set num_pecas 1}"}) +
          linhas({L"{dialog ok}", L"0,-2000", L"{dialog press 1114}", L"{dialog ok}"}));
  const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(listas.size(), 1u) << utf8(said());
  KvMaterialList* lista = nullptr;
  ASSERT_EQ(acdbOpenObject(lista, listas[0], AcDb::kForRead), Acad::eOk);
  Linha linha;
  lista->GetLinhaOnEntry(linha, 0);
  lista->close();
  // 25.3 kg/m over 3000 mm is 75.9 kg. With one piece the total is the same as the unit weight.
  EXPECT_NEAR(linha.PesoUnitario(), 25.3 * 3.0, 1e-9);
  EXPECT_NEAR(linha.PesoTotal(), 25.3 * 3.0, 1e-9);
}

}  // namespace
