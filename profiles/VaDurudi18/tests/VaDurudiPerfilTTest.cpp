// Two folded angles in T with batten plates: the battening step and the OK rule, the plates in
// section, side and top view, their dimensions and their row in the bill of materials.
#include "VaDurudiTestSupport.h"

#include <algorithm>
#include <cmath>

#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvCantTDobrada.h"
#include "KvObjects18/members/KvChapa.h"
#include "VaDurudi18/commands/KvComandosPerfil.h"
#include "VaDurudi18/lista/KvListaPerfil.h"
#include "db/AcDbDatabase.h"

namespace {

using namespace perfiltest;

// Drives the pcanttdob command with scripted dialog lines. The static helpers return lists that
// the tests join with +, and the order matters: section values first, then the views dialog, then
// the battening dialog, then the lines for the profile dialog itself, and last the points or the
// answers for the list.
class PerfilTTest : public PerfilTest {
 protected:
  // The last tile, a, is the gap between the two angles. The battens bridge it, so the limits on
  // their height depend on this value as well as on b.
  static std::vector<std::wstring> tiles(const std::wstring& h, const std::wstring& b,
                                         const std::wstring& t, const std::wstring& a) {
    return secao(h, b, t) + std::vector<std::wstring>{L"{dialog set a " + a + L"}"};
  }
  // Switches vista0 off and opens the views dialog. The OK added at the end closes that inner
  // dialog, so a test still has to give the OK of the profile dialog.
  static std::vector<std::wstring> vista(const std::vector<std::wstring>& linhas) {
    std::vector<std::wstring> v = {L"{dialog set vista0 0}", L"{dialog press OutraVista}"};
    v.insert(v.end(), linhas.begin(), linhas.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
  // As with vista, the final OK belongs to the inner dialog. The spacing is worked out from the
  // length known at that moment, so a side view needs its length set by vista before this.
  static std::vector<std::wstring> travejar(const std::vector<std::wstring>& linhas) {
    std::vector<std::wstring> v = {L"{dialog press travejar}"};
    v.insert(v.end(), linhas.begin(), linhas.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
  struct Chapa {
    AcGePoint3d inicio;
    KvObject::KvVistas vista;
    double anguloSecao, anguloVista;
    std::wstring camada;
  };
  // Reads the plates of model space in the same order as chapas(), with angles, view and layer. A
  // plate that cannot be opened is left out, which then shows up as a wrong count or a missing
  // position.
  std::vector<Chapa> placas() const {
    std::vector<Chapa> r;
    for (const AcDbObjectId& id : modelSpace(KvChapa::desc())) {
      KvChapa* c = nullptr;
      if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
      // Everything is copied, the layer name into a string of its own, before close() ends the
      // access to the plate.
      r.push_back({c->startPoint(), c->Vista(), c->angleSecao(), c->angleVista(),
                   std::wstring(c->layer().kwszPtr())});
      c->close();
    }
    return r;
  }
  // The start points of the plates, in the order made.
  std::vector<AcGePoint3d> chapas() const {
    std::vector<AcGePoint3d> r;
    for (const AcDbObjectId& id : modelSpace(KvChapa::desc())) {
      KvChapa* c = nullptr;
      if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
      r.push_back(c->startPoint());
      c->close();
    }
    return r;
  }
  // The user's layer of a standard one.
  static std::wstring usuario(const wchar_t* padrao) {
    wchar_t nome[256];
    KvUsrLayerName(padrao, nome);
    return nome;
  }
  std::vector<AcDbObjectId> perfis() const { return modelSpace(KvCantTDobrada::desc()); }
  // Counts the dimensions or the plates linked to a member. A member that cannot be opened gives
  // -1, which no expected count can equal, so it is not mistaken for a member with no links.
  int ligadas(const AcDbObjectId& id, bool cotas) const {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return -1;
    AcArray<AcDbObjectId> ids;
    if (cotas)
      m->RelativeDim(ids);
    else
      m->RelativePos(ids);
    m->close();
    return ids.length();
  }
};

// Four parts over a length of 3000 with plates 50 wide: the spacing is (3000 - 50) / 4 = 737.5,
// and five plates are needed to bound four parts.
TEST_F(PerfilTTest, ASideViewGetsItsPlatesAtTheSpacingAndTheirRow) {
  run(L"pcanttdob", tiles(L"100", L"50", L"3", L"10") +
                        vista({L"{dialog set l 3000}", L"{dialog set gerar_listamat 1}",
                               L"{dialog set num_pecas 1}"}) +
                        travejar({L"{dialog set altura 50}", L"{dialog set largura 50}",
                                  L"{dialog set n_partes 4}"}) +
                        std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}",
                                                  L"0,0", L"{dialog press 1114}", L"{dialog ok}"});
  ASSERT_EQ(perfis().size(), 1u) << utf8(said());
  const EstadoPerfil& e = *EstadoDoComando(L"pcanttdob");
  EXPECT_DOUBLE_EQ(e.Espacamento, 737.5);
  std::vector<double> xs;
  // The order is part of the check: both end plates are made first, at 0 and at 3000 - 50 = 2950,
  // then the inner ones at multiples of 737.5. These values are exact in binary, so the vectors
  // can be compared with ==.
  for (const AcGePoint3d& p : chapas()) xs.push_back(p.x);
  EXPECT_EQ(xs, (std::vector<double>{0, 2950, 737.5, 1475, 2212.5}));
  // A third of h plus half of t: 33.33 + 1.5 = 34.83 above the picked point.
  for (const AcGePoint3d& p : chapas()) EXPECT_DOUBLE_EQ(p.y, 100.0 / 3 + 1.5);
  const std::vector<Chapa> feitas = placas();
  // The index tells the end plates (0 and 1) from the inner ones, as the end plates come first.
  // The two kinds swap their angles: the quarter turn is in the view angle for the ends and in the
  // section angle for the others.
  for (std::size_t i = 0; i < feitas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(feitas[i].vista, KvObject::Secao);
    EXPECT_DOUBLE_EQ(feitas[i].anguloSecao, i < 2 ? 0.0 : -M_PI / 2);
    EXPECT_DOUBLE_EQ(feitas[i].anguloVista, i < 2 ? -M_PI / 2 : 0.0);
    EXPECT_EQ(feitas[i].camada, usuario(L"VISTA-CHAPA"));
  }
  EXPECT_EQ(ligadas(perfis()[0], false), 5);
  EXPECT_EQ(ligadas(perfis()[0], true), 2);

  const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(listas.size(), 1u);
  KvMaterialList* lista = nullptr;
  ASSERT_EQ(acdbOpenObject(lista, listas[0], AcDb::kForRead), Acad::eOk);
  Linha membro, placas;
  const int n = lista->NumLinhas();
  lista->GetLinhaOnEntry(membro, 0);
  lista->GetLinhaOnEntry(placas, 1);
  // Closed before the assertions, because a failed ASSERT leaves the test at once and would keep
  // the list open. The rows were already read into local objects.
  lista->close();
  ASSERT_EQ(n, 2);
  EXPECT_EQ(membro.Quantidade(), 1);
  // One row stands for all five plates, and its total weight below has to be five times the unit
  // weight. The member keeps a row of its own with quantity 1.
  EXPECT_EQ(placas.Quantidade(), 5);
  EXPECT_STREQ(placas.Perfil(), L"Chapa");
  EXPECT_STREQ(placas.Dimensoes(), L"50x3");
  EXPECT_STREQ(placas.Observacoes(), L"Travejamento");
  EXPECT_DOUBLE_EQ(placas.PesoTotal(), placas.PesoUnitario() * 5);
}

// No view is chosen, so this is the section, with a length of 1000 although none was entered. The
// insertion point puts the pick at the top, which moves the member down by a third of h and by t.
TEST_F(PerfilTTest, TheSectionHasOnePlateAndSixDimensions) {
  run(L"pcanttdob",
      tiles(L"100", L"50", L"3", L"10") + travejar({L"{dialog set altura 40}"}) +
          std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"500,500"});
  ASSERT_EQ(perfis().size(), 1u) << utf8(said());
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, perfis()[0], AcDb::kForRead), Acad::eOk);
  const AcGePoint3d inicio = m->startPoint();
  const double comprimento = m->getComprimentoReal();
  m->close();
  EXPECT_EQ(inicio, AcGePoint3d(500, 500 - 100.0 / 3 - 3, 0));  // MID TOP
  EXPECT_DOUBLE_EQ(comprimento, 1000.0);
  // The single plate is centred on the pick: 500 - 40 / 2 = 480, with 40 the batten height. In y
  // it lies one thickness, 3, below the pick.
  EXPECT_EQ(chapas(), (std::vector<AcGePoint3d>{AcGePoint3d(480, 500 - 3, 0)}));
  EXPECT_EQ(ligadas(perfis()[0], true), 6);
  EXPECT_TRUE(modelSpace(KvMaterialList::desc()).empty());
}

// Insertion point 2 moves the member back by half its length, 3000 - 2000 = 1000, and down by one
// flange and half the gap, 1000 - (50 + 8 / 2) = 946.
TEST_F(PerfilTTest, TheTopViewMovesByTheFlangesAndTheGapAndHasSevenDimensions) {
  run(L"pcanttdob",
      tiles(L"100", L"50", L"3", L"8") +
          vista({L"{dialog set l 4000}", L"{dialog press fig2}", L"{dialog set insertionP 2}"}) +
          travejar(
              {L"{dialog set altura 60}", L"{dialog set largura 50}", L"{dialog set n_partes 5}"}) +
          std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"3000,1000"});
  ASSERT_EQ(perfis().size(), 1u) << utf8(said());
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, perfis()[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(m->startPoint(), AcGePoint3d(1000, 946, 0));
  EXPECT_EQ(m->Vista(), KvObject::Superior);
  m->close();
  EXPECT_EQ(ligadas(perfis()[0], true), 7);
  // Five parts give six plates. Each lies 30, half the batten height of 60, above the start of the
  // member.
  EXPECT_EQ(chapas().size(), 6u);
  for (const Chapa& c : placas()) {
    EXPECT_DOUBLE_EQ(c.inicio.y, 946 + 30.0);
    EXPECT_EQ(c.vista, KvObject::Direita);
  }
}

TEST_F(PerfilTTest, TheOkRuleRefusesBattensThatCannotBeBuilt) {
  struct Caso {
    const char* o_que;
    std::vector<std::wstring> linhas;
    const wchar_t* mensagem;
  };
  // Limits reached: height 10.5 passes with gap 10 but not with 11; the spacing (1000 - 200) / 2 =
  // 400 is below 3 * 200; a spacing of 2950 kept from length 3000 does not fit in 1000; height 100
  // fits 2 * 50 + 10 = 110 but not 2 * 20 + 10 = 50. The fourth case cancels the views dialog, so
  // no length was accepted.
  const Caso casos[] = {
      {"plates no higher than the gap",
       tiles(L"100", L"50", L"3", L"10") + travejar({L"{dialog set altura 10.5}"}) +
           std::vector<std::wstring>{L"{dialog set a 11}"},
       L"Erro no Travejamento."},
      {"three widths not below the spacing",
       tiles(L"100", L"50", L"3", L"0") + vista({L"{dialog set l 1000}"}) +
           travejar({L"{dialog set altura 50}", L"{dialog set largura 200}",
                     L"{dialog set n_partes 2}"}),
       L"Erro no Travejamento."},
      {"a shorter length leaves room for fewer than two plates",
       tiles(L"100", L"50", L"3", L"0") + vista({L"{dialog set l 3000}"}) +
           travejar({L"{dialog set altura 50}", L"{dialog set largura 50}",
                     L"{dialog set n_partes 1}"}) +
           vista({L"{dialog set l 1000}"}),
       L"Erro no Travejamento."},
      {"no length before the battens",
       vista({L"{dialog set pickngo 0}", L"{dialog cancel}"}) +
           std::vector<std::wstring>{L"{dialog set vista0 0}"},
       L"Comprimento inválido para vista."},
      {"battens higher than both flanges and the gap",
       tiles(L"100", L"50", L"3", L"10") + travejar({L"{dialog set altura 100}"}) +
           std::vector<std::wstring>{L"{dialog set b 20}", L"{dialog press travejar}"},
       L"Dados inválidos para gerar perfil."},
  };
  // The transcript is cleared for each case, so the check of the disabled tile after the loop sees
  // the last case alone. That one has to stay last in the table.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    kved::clearTranscript();
    run(L"pcanttdob", c.linhas + std::vector<std::wstring>{L"{dialog ok}", L"{dialog cancel}"});
    const std::wstring t = said();
    // Searching from the last OK ties the message to the final refusal, not to something an
    // earlier dialog step reported.
    const std::size_t ok = t.rfind(L"{dialog ok}");
    ASSERT_NE(ok, std::wstring::npos);
    EXPECT_NE(t.find(c.mensagem, ok), std::wstring::npos) << utf8(t.substr(ok));
    EXPECT_TRUE(perfis().empty());
  }
  // Data the battens do not fit also disable the list buttons and the battening.
  for (const wchar_t* tile : {L"travejar"})
    EXPECT_NE(said().find(std::wstring(L"the tile ") + tile + L" is disabled"), std::wstring::npos);
}

// The links of the member to its five plates and two dimensions have to survive both the drawing
// file and DXF. The member is looked up again after each load, since ids from before belong to the
// replaced drawing.
TEST_F(PerfilTTest, PlatesAndDimensionsStayLinkedThroughSavingAndExchange) {
  run(L"pcanttdob",
      tiles(L"100", L"50", L"3", L"10") + vista({L"{dialog set l 3000}"}) +
          travejar(
              {L"{dialog set altura 50}", L"{dialog set largura 50}", L"{dialog set n_partes 4}"}) +
          std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"});
  const std::wstring dwg = (fs::path(kvwin::stateDir()) / "trav.kvd").wstring();
  const std::wstring dxf = (fs::path(kvwin::stateDir()) / "trav.dxf").wstring();
  run(L"SAVEAS", {dwg});
  run(L"OPEN", {dwg});
  ASSERT_EQ(perfis().size(), 1u);
  EXPECT_EQ(ligadas(perfis()[0], false), 5);
  EXPECT_EQ(ligadas(perfis()[0], true), 2);
  run(L"DXFOUT", {dxf});
  run(L"NEW");
  run(L"DXFIN", {dxf});
  ASSERT_EQ(perfis().size(), 1u) << utf8(said());
  EXPECT_EQ(ligadas(perfis()[0], false), 5);
  EXPECT_EQ(ligadas(perfis()[0], true), 2);
}

// Four points make two members, one for each pair. Battening is not asked for here, so no plate
// may appear.
TEST_F(PerfilTTest, PickAndGoBuildsMembersWithoutPlates) {
  run(L"pcanttdob",
      tiles(L"100", L"50", L"3", L"10") + vista({L"{dialog set pickngo 1}"}) +
          std::vector<std::wstring>{L"{dialog ok}", L"0,0", L"2000,0", L"0,500", L"1000,500", L""});
  EXPECT_EQ(perfis().size(), 2u) << utf8(said());
  EXPECT_TRUE(chapas().empty());
}

}  // namespace

namespace {

using namespace perfiltest;

class ListaTravejadaTest : public PerfilTest {};

// Calls the list function directly, without the command, on a member and a plate made by hand. Its
// dialog answers therefore have to be queued with script() before each call.
TEST_F(ListaTravejadaTest, ThePlateRowNamesWidthAndThicknessAsWholeNumbers) {
  AcGePoint3d zero(0, 0, 0), fim(2000, 0, 0);
  const AcDbObjectId membro =
      append(new KvCantTDobrada(zero, fim, KvObject::Esquerda, 100, 50, 3, 3, 10, 0.0, 0.0));
  AcGePoint3d em(0, 0, 0);
  const AcDbObjectId chapa =
      append(new KvChapa(em, KvObject::Secao, 101.6, 6.35, 50, 0.0, -M_PI / 2));
  AcDbObjectId marca, marcaChapa;
  script({L"{dialog press 1114}", L"{dialog ok}"});
  EXPECT_EQ(AdicionaListaPerfilTravejado(em, 1, membro, marca, chapa, marcaChapa, 7), -1);
  const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(listas.size(), 1u);
  KvMaterialList* lista = nullptr;
  ASSERT_EQ(acdbOpenObject(lista, listas[0], AcDb::kForRead), Acad::eOk);
  Linha placas;
  lista->GetLinhaOnEntry(placas, 1);
  lista->close();
  // Fractions are cut off, not rounded: 101.6 gives 101 and 6.35 gives 6, where rounding would
  // give 102.
  EXPECT_STREQ(placas.Dimensoes(), L"101x6");
  EXPECT_EQ(placas.Quantidade(), 7);
  EXPECT_FALSE(marcaChapa.isNull());
  // Without plates only the member row, and the list is closed.
  script({L"{dialog press 1114}", L"{dialog ok}"});
  // marcaChapa still holds the mark of the first call here, so the null check below shows that the
  // function clears it when there are no plates.
  EXPECT_EQ(AdicionaListaPerfilTravejado(em, 1, membro, marca, chapa, marcaChapa, 0), -1);
  EXPECT_TRUE(marcaChapa.isNull());
}

}  // namespace
