// The folded U commands end to end: section and side views placed by their insertion points,
// dimensions linked to the member, the bill-of-materials row, the errors of the dialog,
// pick-and-go, and the lipped U's differences.
#include "VaDurudiTestSupport.h"

#include <cmath>

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "VaDurudi18/commands/KvComandosPerfil.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "ed/HostCommands.h"

namespace {

using namespace perfiltest;

// Shared by the pudobrado and pudoben tests. Each test runs a command with scripted lines, then
// reads the result back from the drawing through membro(), so the checks are on stored entities
// and not on dialog values.
class PerfilUTest : public PerfilTest {
 protected:
  // The lines that open the views dialog from the profile dialog, then its own lines, then OK.
  static std::vector<std::wstring> vista(const std::vector<std::wstring>& linhas) {
    std::vector<std::wstring> v = {L"{dialog set vista0 0}", L"{dialog press OutraVista}"};
    v.insert(v.end(), linhas.begin(), linhas.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
  // The one member inserted; fails when there is not exactly one.
  AcDbObjectId unico() const {
    const std::vector<AcDbObjectId> m = membros();
    EXPECT_EQ(m.size(), 1u);
    return m.empty() ? AcDbObjectId::kNull : m.back();
  }
  // A copy of what the tests compare, so that no entity stays open while they do. The default view
  // SemVista differs from the views the tests expect, so a member that was not read does not pass
  // by accident.
  struct Membro {
    AcGePoint3d inicio;
    double comprimento = 0.0;
    double anguloSecao = 0.0;
    KvObject::KvVistas vista = KvObject::SemVista;
    double enrig = 0.0;
    std::vector<double> cotas;  // the measures of the linked dimensions
  };
  // Where a mark drawn from p1 towards p2 ends (the mark fits its leader to its text).
  static AcGePoint3d fimDaMarca(AcGePoint3d p1, AcGePoint3d p2) {
    // This mark is a local object that is not added to the drawing, so it does not disturb tests
    // that count the marks in model space.
    KvMarca marca(p1, p2, L"1");
    AcGePoint3d fim;
    marca.Ptfim(fim);
    return fim;
  }
  // Reads the member and then its linked dimensions, in link order. The member is closed before
  // the dimensions are opened. One that cannot be opened as an aligned dimension is skipped, so
  // cotas comes out shorter.
  Membro membro(const AcDbObjectId& id) const {
    Membro r;
    KvUDobrado* u = nullptr;
    EXPECT_EQ(acdbOpenObject(u, id, AcDb::kForRead), Acad::eOk);
    if (u == nullptr) return r;
    r.inicio = u->startPoint();
    r.comprimento = u->getComprimentoReal();
    r.anguloSecao = u->angleSecao();
    r.vista = u->Vista();
    u->enrig(r.enrig);
    AcArray<AcDbObjectId> cotas;
    u->RelativeDim(cotas);
    u->close();
    for (int i = 0; i < cotas.length(); ++i) {
      AcDbAlignedDimension* d = nullptr;
      if (acdbOpenObject(d, cotas[i], AcDb::kForRead) != Acad::eOk) continue;
      // The measure is the distance between the two measured points, rounded to hundredths. This
      // lets the tests compare whole vectors with == in spite of small errors from placing the
      // points or from exchange through a file.
      r.cotas.push_back(std::round(d->xLine1Point().distanceTo(d->xLine2Point()) * 100) / 100);
      d->close();
    }
    return r;
  }
};

// The start of the member divides b into one third and two thirds, and h in half. With b 60 and h
// 150 the shifts are -40 or +20 in x and 75 up or down in y; point 4 puts the start on the pick
// itself.
TEST_F(PerfilUTest, TheSectionLandsByItsInsertionPoint) {
  struct Caso {
    int ponto;
    AcGePoint3d esperado;
  };
  const Caso casos[] = {{0, {960, 575, 0}},
                        {1, {1020, 575, 0}},
                        {2, {960, 425, 0}},
                        {3, {1020, 425, 0}},
                        {4, {1000, 500, 0}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ponto);
    run(L"pudobrado",
        secao(L"150", L"60", L"2") +
            std::vector<std::wstring>{L"{dialog pick ins_list " + std::to_wstring(c.ponto) + L"}",
                                      L"{dialog ok}", L"1000,500"});
    // Members of earlier cases stay in the drawing, so the newest is taken with back() and unico()
    // would fail here.
    const Membro m = membro(membros().back());
    EXPECT_EQ(m.inicio, c.esperado);
    EXPECT_DOUBLE_EQ(m.comprimento, 1000.0);
    EXPECT_EQ(m.vista, KvObject::Secao);
    EXPECT_TRUE(m.cotas.empty());
  }
}

// The pick is 1000,500 in each case. Shifts along the member depend on the length and shifts
// across it on h or b, depending on the view.
TEST_F(PerfilUTest, SideViewsShiftAlongAndAcross) {
  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
    std::wstring h;
    AcGePoint3d esperado;
    KvObject::KvVistas vista;
    double angulo;
  };
  // Point 2 moves back by 3000 / 2, to -500, and down by 150 / 2, to 425. In the second case half
  // of 75.5 is 37.75, but the shift is the whole number 37, giving 463. In the last, two thirds of
  // 60 is 40, giving 540.
  const Caso casos[] = {
      {"point 2, length 3000",
       {L"{dialog set l 3000}", L"{dialog set insertionP 2}"},
       L"150",
       {-500, 425, 0},
       KvObject::Esquerda,
       0.0},
      {"view 3 and h 75.5: across 37",
       {L"{dialog set l 1000}", L"{dialog set insertionP 1}"},
       L"75.5",
       {1000, 463, 0},
       KvObject::Esquerda,
       0.0},
      {"view 2: section angle pi",
       {L"{dialog set l 1000}", L"{dialog press fig3}"},
       L"150",
       {1000, 500, 0},
       KvObject::Inferior,
       M_PI},
      {"view 1, point 4: two thirds of b up",
       {L"{dialog set l 1000}", L"{dialog press fig2}", L"{dialog set insertionP 4}"},
       L"150",
       {1000, 540, 0},
       KvObject::Superior,
       0.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    // Earlier members are erased because unico() accepts exactly one. Erasing needs the entity
    // open for write.
    for (const AcDbObjectId& id : membros()) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      e->erase();
      e->close();
    }
    run(L"pudobrado", secao(c.h, L"60", L"2") + vista(c.linhas) +
                          std::vector<std::wstring>{L"{dialog ok}", L"1000,500"});
    const Membro m = membro(unico());
    EXPECT_NEAR(m.inicio.x, c.esperado.x, 1e-9);
    EXPECT_NEAR(m.inicio.y, c.esperado.y, 1e-9);
    EXPECT_EQ(m.vista, c.vista);
    EXPECT_NEAR(m.anguloSecao, c.angulo, 1e-12);
  }
}

// Covers a section, with three dimensions for b, h and t, and then a side view, with two, the
// first being the length. Recording is switched on before the command, as the rotate command is
// sent during it.
TEST_F(PerfilUTest, DimensionsAreLinkedToTheMemberAndTheRotateCommandWaitsOnThem) {
  kved::recordSentCommands(true);
  run(L"pudobrado",
      secao(L"150", L"60", L"2") +
          std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"});
  Membro m = membro(unico());
  EXPECT_EQ(m.cotas, (std::vector<double>{60, 150, 2}));
  const std::vector<std::wstring> enviados = kved::sentCommands();
  ASSERT_EQ(enviados.size(), 1u);
  // A result of 0 from rfind with start 0 means that the text begins with the rotate command. The
  // next check looks for the empty pair of quotes that ends the selection, followed by the base
  // point.
  EXPECT_EQ(enviados[0].rfind(L"\"_.rotate\" ", 0), 0u) << utf8(enviados[0]);
  EXPECT_NE(enviados[0].find(L"\"\" 0,0,0"), std::wstring::npos) << utf8(enviados[0]);
  // Member and three dimensions.
  EXPECT_EQ(std::count(enviados[0].begin(), enviados[0].end(), L' '), 6);
  kved::recordSentCommands(false);

  run(L"pudobrado",
      secao(L"150", L"60", L"2") + vista({L"{dialog set l 2000}"}) +
          std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,2000"});
  // The section from the first run is still in the drawing, so the side view is the last member.
  m = membro(membros().back());
  EXPECT_EQ(m.cotas.size(), 2u);
  EXPECT_DOUBLE_EQ(m.cotas[0], 2000.0);
}

// The row is compared with what the member itself reports, not with fixed texts, so it checks that
// the list and the member agree. With one piece the total weight equals the weight of the member.
TEST_F(PerfilUTest, TheListRowAndItsMarkFollowTheMember) {
  run(L"pudobrado", secao(L"150", L"60", L"2") +
                        vista({L"{dialog set l 3000}", L"{dialog set gerar_listamat 1}",
                               L"{dialog set num_pecas 1}"}) +
                        std::vector<std::wstring>{L"{dialog ok}", L"0,0", L"{dialog press 1114}",
                                                  L"{dialog ok}"});
  const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(listas.size(), 1u) << utf8(said());
  KvMaterialList* lista = nullptr;
  ASSERT_EQ(acdbOpenObject(lista, listas[0], AcDb::kForRead), Acad::eOk);
  AcGePoint3d inicio;
  lista->StartPt(inicio);
  Linha linha;
  const int linhas = lista->NumLinhas();
  lista->GetLinhaOnEntry(linha, 0);
  lista->close();
  ASSERT_EQ(linhas, 1);
  // The list starts 3100 below the pick, which is 100 more than the length of 3000.
  EXPECT_EQ(inicio, AcGePoint3d(0, -3100, 0));

  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, unico(), AcDb::kForRead), Acad::eOk);
  wchar_t perfil[256], dimensoes[256];
  m->getPerfil(perfil);
  m->getDimensoes(dimensoes);
  AcGePoint3d p0, p1, p2, p3;
  // p0, the first limit point, is where the leader of the mark has to start.
  m->GetLimitPointsOfFaces(p0, p1, p2, p3);
  const double peso = m->getPeso();
  m->close();
  EXPECT_STREQ(linha.Perfil(), perfil);
  EXPECT_STREQ(linha.Dimensoes(), dimensoes);
  EXPECT_STREQ(linha.Material(), L"ACO");
  EXPECT_DOUBLE_EQ(linha.Comprimento(), 3000.0);
  EXPECT_DOUBLE_EQ(linha.PesoTotal(), peso);
  ASSERT_EQ(linha.marcas().length(), 1);
  KvMarca* marca = nullptr;
  ASSERT_EQ(acdbOpenObject(marca, linha.marcas()[0], AcDb::kForRead), Acad::eOk);
  AcGePoint3d de, ate;
  marca->Ptini(de);
  marca->Ptfim(ate);
  marca->close();
  EXPECT_EQ(de, p0);
  // At the default scale the leader heads for a point 10 to the left and 10 up. Its real end is
  // fitted to the text, so the expected end comes from fimDaMarca and not from p0 plus the vector.
  EXPECT_EQ(ate, fimDaMarca(p0, p0 + AcGeVector3d(-10, 10, 0)));
}

TEST_F(PerfilUTest, AtDimensionScaleTenTheMarkLeaderIsTenTimesLonger) {
  // Set before the command runs, since the mark is drawn during it. The aim point grows from (-10,
  // 10) to (-100, 100).
  db->setDimscale(10.0);
  run(L"pudobrado", secao(L"150", L"60", L"2") +
                        vista({L"{dialog set l 1000}", L"{dialog set gerar_listamat 1}",
                               L"{dialog set num_pecas 2}"}) +
                        std::vector<std::wstring>{L"{dialog ok}", L"500,275", L"{dialog ok}"});
  const std::vector<AcDbObjectId> marcas = modelSpace(KvMarca::desc());
  // Two pieces are asked for, yet there is a single mark, because it belongs to the row and not to
  // each piece.
  ASSERT_EQ(marcas.size(), 1u) << utf8(said());
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, unico(), AcDb::kForRead), Acad::eOk);
  AcGePoint3d p0, p1, p2, p3;
  m->GetLimitPointsOfFaces(p0, p1, p2, p3);
  m->close();
  KvMarca* marca = nullptr;
  ASSERT_EQ(acdbOpenObject(marca, marcas[0], AcDb::kForRead), Acad::eOk);
  AcGePoint3d de, ate;
  marca->Ptini(de);
  marca->Ptfim(ate);
  marca->close();
  EXPECT_EQ(de, p0);
  EXPECT_EQ(ate, fimDaMarca(p0, p0 + AcGeVector3d(-100, 100, 0)));
}

TEST_F(PerfilUTest, TheDialogRefusesWhatCannotBeBuilt) {
  // The views dialog is cancelled, so the OK that vista() adds reaches the profile dialog. At the
  // end b and t are valid and only h is not a number. The messages are searched in the whole
  // transcript, so the test does not tie them to one OK.
  run(L"pudobrado", vista({L"{dialog set pickngo 0}", L"{dialog set l 0}", L"{dialog cancel}"}) +
                        std::vector<std::wstring>{
                            L"{dialog set vista0 0}", L"{dialog ok}", L"{dialog set vista0 1}",
                            L"{dialog ok}", L"{dialog set h abc}", L"{dialog set b 60}",
                            L"{dialog set t 2}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_NE(said().find(L"Comprimento inválido para vista."), std::wstring::npos) << utf8(said());
  EXPECT_NE(said().find(L"Dados inválidos para gerar perfil."), std::wstring::npos);
  EXPECT_TRUE(membros().empty());
}

TEST_F(PerfilUTest, CatalogueRowsFillTheTilesAndEditsAreWrittenBack) {
  // Rows are h, b and t with tabs between them and CRLF at the end. List picks count from 0, so
  // row 1 is the 150 x 60 x 2 entry.
  escreve("pu.lst", "100\t40\t2\r\n150\t60\t2\r\n");
  // Entries are compared as text: 150.0 counts as new beside 150 although the numbers are equal.
  // Removing rows does not empty the tiles, so the final OK still builds a 150 x 60 member from
  // entries no longer in the file.
  run(L"pudobrado", std::vector<std::wstring>{L"{dialog pick lista 1}", L"{dialog press addtolist}",
                                              L"{dialog set h 150.0}", L"{dialog press addtolist}",
                                              L"{dialog press deltolist}", L"{dialog pick lista 2}",
                                              L"{dialog press deltolist}",
                                              L"{dialog press deltolist}", L"{dialog ok}", L"0,0"});
  // An equal entry was not added, 150.0 was; row 2 removed was the last: deltolist disabled.
  EXPECT_EQ(le("pu.lst"), "100\t40\t2\r\n");
  EXPECT_EQ(EstadoDoComando(L"pudobrado")->ItemLista, 0);
  EXPECT_NE(said().find(L"the tile deltolist is disabled"), std::wstring::npos) << utf8(said());
  const Membro m = membro(unico());
  EXPECT_EQ(m.inicio, AcGePoint3d(-40, 75, 0));  // 150 x 60 from row 1, RIGHT DOWN
}

// The points are used in pairs, start and end, and their distance gives the length: 3000 for the
// first pair, 2000 for the second. The start is the picked point itself, with no insertion shift.
TEST_F(PerfilUTest, PickAndGoByDragBuildsMembersUntilEnter) {
  run(L"pudobrado",
      secao(L"150", L"60", L"2") + vista({L"{dialog set pickngo 1}"}) +
          std::vector<std::wstring>{L"{dialog ok}", L"0,0", L"0,3000", L"500,0", L"2500,0", L""});
  const std::vector<AcDbObjectId> m = membros();
  ASSERT_EQ(m.size(), 2u) << utf8(said());
  const Membro a = membro(m[0]), b = membro(m[1]);
  EXPECT_NEAR(a.comprimento, 3000.0, 1e-6);
  EXPECT_NEAR(b.comprimento, 2000.0, 1e-6);
  EXPECT_EQ(b.inicio, AcGePoint3d(500, 0, 0));
  // The first member runs vertically, yet its section angle stays 0: the direction is not carried
  // by that angle.
  EXPECT_DOUBLE_EQ(a.anguloSecao, 0.0);
}

// Three runs in one drawing: a section, a side view and pick-and-go. The members add up, so the
// later runs look at the end of the list.
TEST_F(PerfilUTest, TheLippedUHasFourSectionDimensionsTurnsView1AndGoesByTwoPoints) {
  run(L"pudoben", secao(L"150", L"60", L"2") +
                      std::vector<std::wstring>{L"{dialog set a 20}", L"{dialog set dimensionar 1}",
                                                L"{dialog ok}", L"1000,500"});
  Membro m = membro(unico());
  // The plain U would be shifted by two thirds of b, 40; here there is 1 more, half of t, which
  // gives x = 959. The lip adds the fourth dimension.
  EXPECT_EQ(m.inicio, AcGePoint3d(1000 - 1 - 40, 575, 0));
  EXPECT_DOUBLE_EQ(m.enrig, 20.0);
  EXPECT_EQ(m.cotas.size(), 4u);

  run(L"pudoben", secao(L"150", L"60", L"2") + std::vector<std::wstring>{L"{dialog set a 20}"} +
                      vista({L"{dialog set l 1000}", L"{dialog press fig2}"}) +
                      std::vector<std::wstring>{L"{dialog ok}", L"0,0"});
  m = membro(membros().back());
  // The same fig2 button gives Superior for the plain U. Here the view becomes Direita, both in
  // the member and in the state kept for the command.
  EXPECT_EQ(m.vista, KvObject::Direita);
  EXPECT_EQ(EstadoDoComando(L"pudoben")->Vista, KvObject::Direita);

  // The count before the run is the index of the first new member, so the two picked pairs are at
  // antes and antes + 1.
  const std::size_t antes = membros().size();
  run(L"pudoben",
      secao(L"150", L"60", L"2") + std::vector<std::wstring>{L"{dialog set a 20}"} +
          vista({L"{dialog set pickngo 1}", L"{dialog press fig2}"}) +
          std::vector<std::wstring>{L"{dialog ok}", L"0,0", L"0,1500", L"100,0", L"100,900", L""});
  const std::vector<AcDbObjectId> todos = membros();
  ASSERT_EQ(todos.size(), antes + 2);
  const Membro a = membro(todos[antes]), b = membro(todos[antes + 1]);
  EXPECT_NEAR(a.comprimento, 1500.0, 1e-6);
  EXPECT_NEAR(b.comprimento, 900.0, 1e-6);
  EXPECT_EQ(a.vista, KvObject::Superior);  // pick-and-go keeps the view chosen
  EXPECT_DOUBLE_EQ(a.enrig, 20.0);
}

// Writes and reads the drawing in its own format first, then passes the reopened drawing through
// DXF, so the second check depends on the first round having kept the links.
TEST_F(PerfilUTest, DimensionsStillFollowTheMemberAfterSavingAndExchange) {
  run(L"pudobrado",
      secao(L"150", L"60", L"2") +
          std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"});
  const std::wstring dwg = (fs::path(kvwin::stateDir()) / "perfil.kvd").wstring();
  const std::wstring dxf = (fs::path(kvwin::stateDir()) / "perfil.dxf").wstring();
  run(L"SAVEAS", {dwg});
  run(L"OPEN", {dwg});
  // OPEN changes the working database, so the fixture's pointer has to be fetched again before
  // members are read. The same holds after NEW and DXFIN.
  db = acdbHostApplicationServices()->workingDatabase();
  EXPECT_EQ(membro(unico()).cotas, (std::vector<double>{60, 150, 2})) << utf8(said());
  run(L"DXFOUT", {dxf});
  run(L"NEW");
  run(L"DXFIN", {dxf});
  db = acdbHostApplicationServices()->workingDatabase();
  EXPECT_EQ(membro(unico()).cotas, (std::vector<double>{60, 150, 2})) << utf8(said());
}

}  // namespace
