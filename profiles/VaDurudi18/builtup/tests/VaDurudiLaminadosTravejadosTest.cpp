// The rolled built-up members: two U side by side and face to face, two angles in cross and
// in Z; their catalogue mass, plate stations and kinds, OK rule and bill-of-materials rows.
#include "VaDurudiLaminadoSupport.h"

#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvChapa.h"
#include "ed/Transcript.h"

namespace {

using namespace perfiltest;

// Tests join vectors of dialog answers with + and pass them to run in the order the dialogs ask
// for them. The helpers below then read plates, list rows and linked dimensions back from model
// space.
class LaminadosTravejadosTest : public LaminadoTest {
 protected:
  // Values go to the tiles by position, so a caller may stop early but may not give more than
  // five. {76.2, 35.8, 4.32, 0} sets h, b, t and a and leaves av as it was.
  static std::vector<std::wstring> tiles(std::initializer_list<const wchar_t*> valores) {
    static const wchar_t* const kTiles[5] = {L"h", L"b", L"t", L"a", L"av"};
    std::vector<std::wstring> v;
    int i = 0;
    for (const wchar_t* x : valores)
      v.push_back(std::wstring(L"{dialog set ") + kTiles[i++] + L" " + x + L"}");
    return v;
  }
  // The {dialog ok} added here closes the battening dialog alone; the caller has to add another
  // for the main dialog before the insertion point.
  static std::vector<std::wstring> travejar(const std::vector<std::wstring>& l) {
    std::vector<std::wstring> v = {L"{dialog press travejar}"};
    v.insert(v.end(), l.begin(), l.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
  struct Placa {
    AcGePoint3d inicio;
    KvObject::KvVistas vista;
    double largura, espessura, comprimento, anguloSecao;
  };
  // Keeps the order model space gives, which the station checks depend on. A plate that doesn't
  // open is left out and shows up as a wrong size in the caller.
  std::vector<Placa> placas() const {
    std::vector<Placa> r;
    for (const AcDbObjectId& id : modelSpace(KvChapa::desc())) {
      KvChapa* c = nullptr;
      if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
      double largura = 0;
      c->largura(largura);
      r.push_back({c->startPoint(), c->Vista(), largura, c->espessura(), c->getComprimento(),
                   c->angleSecao()});
      c->close();
    }
    return r;
  }
  // The rows of the one bill of materials: profile, size and count.
  struct Linha_ {
    std::wstring perfil, medida;
    int quantidade;
  };
  // Gives no rows unless model space holds exactly one list that opens, so a missing or second
  // list fails the caller's size check. Callers read the plate rows from index 1 on.
  std::vector<Linha_> lista() const {
    std::vector<Linha_> r;
    const std::vector<AcDbObjectId> listas = modelSpace(KvMaterialList::desc());
    if (listas.size() != 1u) return r;
    KvMaterialList* l = nullptr;
    if (acdbOpenObject(l, listas[0], AcDb::kForRead) != Acad::eOk) return r;
    for (int i = 0; i < l->NumLinhas(); ++i) {
      Linha linha;
      l->GetLinhaOnEntry(linha, i);
      r.push_back({linha.Perfil(), linha.Dimensoes(), linha.Quantidade()});
    }
    l->close();
    return r;
  }
  // The one member inserted, its plates left aside.
  Membro unico() const {
    std::vector<AcDbObjectId> m;
    for (const AcDbObjectId& id : membros())
      if (!modelSpaceHas(id)) m.push_back(id);
    // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void; with no
    // member left the test goes on with a default Membro.
    EXPECT_EQ(m.size(), 1u) << utf8(said());
    return m.empty() ? Membro{} : membro(m.back());
  }
  bool modelSpaceHas(const AcDbObjectId& id) const {
    for (const AcDbObjectId& c : modelSpace(KvChapa::desc()))
      if (c == id) return true;
    return false;
  }
  // Looks at the first entity that isn't a plate. The result is -1 if there is none or it doesn't
  // open, while 0 means a member with no dimension linked.
  int cotasLigadas() const {
    for (const AcDbObjectId& id : membros()) {
      if (modelSpaceHas(id)) continue;
      KvObject* m = nullptr;
      if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return -1;
      AcArray<AcDbObjectId> ids;
      m->RelativeDim(ids);
      m->close();
      return ids.length();
    }
    return -1;
  }
  // Searches only after the last {dialog ok} in the transcript, so that a message from an earlier
  // run in the same test can't pass for the current one.
  static bool disse(const wchar_t* mensagem) {
    const std::wstring t = said();
    const std::size_t ok = t.rfind(L"{dialog ok}");
    return ok != std::wstring::npos && t.find(mensagem, ok) != std::wstring::npos;
  }
  static std::vector<std::wstring> listado(const wchar_t* l) {
    return vista(linhas({l, L"{dialog set gerar_listamat 1}", L"{dialog set num_pecas 1}"}));
  }
};

// The last plate starts at L minus its width and n parts divide that distance: (6000 - 200) / 5 =
// 1160. That makes 6 stations, and 12 plates on two faces. The mass is 2 x 7.95 = 15.90.
TEST_F(LaminadosTravejadosTest, TwoUSideBySideTakeTheLinesMassAndBattenEveryStationOnce) {
  // Line 2 is 101.60 40.10 4.57 7.95.
  run(L"perfil2ulam",
      linhas({L"{dialog pick lista 2}", L"{dialog set a 20}"}) + listado(L"{dialog set l 6000}") +
          travejar(linhas({L"{dialog set largura 200}", L"{dialog set n_partes 5}"})) +
          linhas({L"{dialog ok}", L"0,0", L"{dialog press 1114}", L"{dialog ok}"}));
  const Membro m = unico();
  EXPECT_EQ(m.classe, L"Kv2ULaminado");
  EXPECT_NEAR(m.kgMetro, 15.90, 1e-9);
  EXPECT_NEAR(m.area, 2022.23832, 1e-6);
  const std::vector<Placa> p = placas();
  ASSERT_EQ(p.size(), 12u) << utf8(said());
  // The two end stations come first, then the inner ones from left to right; the second face
  // repeats the same six, hence i % 6.
  const double xs[6] = {0, 5800, 1160, 2320, 3480, 4640};
  for (std::size_t i = 0; i < p.size(); ++i) EXPECT_DOUBLE_EQ(p[i].inicio.x, xs[i % 6]) << i;
  const std::vector<Linha_> l = lista();
  ASSERT_EQ(l.size(), 2u) << utf8(said());
  EXPECT_EQ(l[1].quantidade, 12);

  // L 1000, C 300, n 2: three stations, none shared.
  apaga();
  run(L"perfil2ulam",
      linhas({L"{dialog pick lista 2}", L"{dialog set a 20}"}) +
          vista(linhas({L"{dialog set l 1000}"})) +
          travejar(linhas({L"{dialog set largura 300}", L"{dialog set n_partes 2}"})) +
          linhas({L"{dialog ok}", L"0,0"}));
  const std::vector<Placa> q = placas();
  ASSERT_EQ(q.size(), 6u) << utf8(said());
  const double xq[3] = {0, 700, 350};
  for (std::size_t i = 0; i < q.size(); ++i) EXPECT_DOUBLE_EQ(q[i].inicio.x, xq[i % 3]) << i;
}

TEST_F(LaminadosTravejadosTest, TheMassIsThatOfTheSizeInTheTilesOrNone) {
  // The second size is 0.3, 0.3 and 0.23 away from the catalogue line and still takes its mass;
  // the third is 1.6 off in h and gets none. A kgm of 0.0 also means that the warning must appear.
  struct Caso {
    const wchar_t *h, *b, *t;
    double kgm;
  } casos[] = {{L"101.60", L"40.10", L"4.57", 7.95},
               {L"101.9", L"39.8", L"4.8", 7.95},
               {L"100", L"40.10", L"4.57", 0.0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(utf8(c.h));
    apaga();
    // The warning is searched in the whole transcript, so the text of the case before has to go
    // first.
    kved::clearTranscript();
    // Another line chosen first: its mass never goes to a size typed since.
    run(L"perfil2ulam", linhas({L"{dialog pick lista 0}"}) + tiles({c.h, c.b, c.t, L"0"}) +
                            linhas({L"{dialog ok}", L"0,0"}));
    const Membro m = unico();
    EXPECT_NEAR(m.kgMetro, 2 * c.kgm, 1e-9);
    EXPECT_EQ(said().find(L"Peso por metro desconhecido") != std::wstring::npos, c.kgm == 0.0);
  }
}

TEST_F(LaminadosTravejadosTest, PickAndGoGivesBareMembersOfTheSameMassEvenForASection) {
  // The section flag stays set: the two-point mode follows its own flag alone.
  run(L"perfil2ulam", linhas({L"{dialog pick lista 2}", L"{dialog set a 20}"}) +
                          vista({L"{dialog set pickngo 1}", L"{dialog set vista0 1}"}) +
                          linhas({L"{dialog ok}", L"0,0", L"3000,0", L""}));
  const Membro m = unico();
  EXPECT_NEAR(m.kgMetro, 15.90, 1e-9);
  EXPECT_NEAR(m.area, 2022.23832, 1e-6);
  // An ordinary section with this same gap of 20 gets two plates, as the dimension test below
  // expects, so the empty result belongs to the two-point mode.
  EXPECT_TRUE(modelSpace(KvChapa::desc()).empty());
}

TEST_F(LaminadosTravejadosTest, ShortAndMissingCatalogueLinesChangeNothing) {
  // The one line left has three values and no mass. Pick 0 hits that short line and pick 7 lies
  // past the end; neither may replace the typed 76.2.
  escreve("pu_lam.lst", "101.60\t40.10\t4.57\n");
  run(L"perfil2ulam",
      tiles({L"76.2", L"35.8", L"4.32", L"0"}) +
          linhas({L"{dialog pick lista 0}", L"{dialog pick lista 7}", L"{dialog ok}", L"0,0"}));
  const Membro m = unico();
  EXPECT_EQ(m.kgMetro, 0.0);
  EXPECT_EQ(said().find(L"h = \"101.60\""), std::wstring::npos) << utf8(said());
  EXPECT_EQ(le("pu_lam.lst"), "101.60\t40.10\t4.57\n");
}

TEST_F(LaminadosTravejadosTest, FaceToFaceSectionsNeedBattensAboveTheGap) {
  // Two flanges of 40.10 take 80.2 of the distance 100 and leave a gap of 19.8, which the batten
  // height has to exceed. The refused dialog stays open, so the script ends it with {dialog
  // cancel}.
  run(L"perfiluulaminado",
      linhas({L"{dialog pick lista 2}", L"{dialog set a 100}", L"{dialog pick ins_list 4}",
              L"{dialog ok}", L"{dialog cancel}"}));
  EXPECT_TRUE(disse(L"Erro no Travejamento.")) << utf8(said());
  EXPECT_TRUE(modelSpace(KvChapa::desc()).empty());
  apaga();
  run(L"perfiluulaminado",
      linhas({L"{dialog pick lista 2}", L"{dialog set a 100}", L"{dialog pick ins_list 4}"}) +
          travejar(linhas({L"{dialog set altura 80}"})) + linhas({L"{dialog ok}", L"0,0"}));
  const Membro m = unico();
  EXPECT_EQ(m.classe, L"KvUULaminado");
  const std::vector<Placa> p = placas();
  ASSERT_EQ(p.size(), 2u) << utf8(said());
  // The plates are centred on the gap, so x starts at -80 / 2 = -40. The upper one lies on the
  // channel's edge at 101.60 / 2 = 50.8; the lower one starts 4.57 below -50.8.
  EXPECT_EQ(p[0].inicio, AcGePoint3d(-40, 50.8, 0));
  EXPECT_EQ(p[1].inicio, AcGePoint3d(-40, -50.8 - 4.57, 0));
  EXPECT_DOUBLE_EQ(p[0].comprimento, 80.0);
  // Channels overlapping: refused after the battening test.
  apaga();
  // At 70 the two flanges, 80.2 together, overlap by 10.2.
  run(L"perfiluulaminado",
      linhas({L"{dialog pick lista 2}", L"{dialog set a 70}", L"{dialog ok}", L"{dialog cancel}"}));
  EXPECT_TRUE(disse(L"Dados inválidos para gerar perfil.")) << utf8(said());
}

TEST_F(LaminadosTravejadosTest, AnglesInCrossAlternateTheirPlateKindsAndListEach) {
  struct Caso {
    // n parts give n + 1 stations with one plate each: n = 4 has even stations 0, 2, 4 and odd
    // stations 1, 3, so 3 and 2; n = 1 has only the ends, one of each kind.
    int n, primeiras, segundas;
  } casos[] = {{4, 3, 2}, {1, 1, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.n);
    apaga();
    const std::wstring n = L"{dialog set n_partes " + std::to_wstring(c.n) + L"}";
    // pl_lam line 0 with a 10 and av 8.
    run(L"perfilcantcruzlaminado",
        linhas({L"{dialog pick lista 0}", L"{dialog set a 10}", L"{dialog set av 8}"}) +
            listado(L"{dialog set l 3000}") +
            travejar(linhas({L"{dialog set altura 60}", L"{dialog set largura 100}", n.c_str()})) +
            linhas({L"{dialog ok}", L"0,0", L"{dialog press 1114}", L"{dialog ok}"}));
    const std::vector<Placa> p = placas();
    ASSERT_EQ(p.size(), static_cast<std::size_t>(c.n + 1)) << utf8(said());
    // Made as stations 0, m - 1, 1, 2 ...: even stations of the first kind (thickness av).
    for (std::size_t i = 0; i < p.size(); ++i) {
      // Turns the order of creation back into stations: with n = 4, i = 0 to 4 stand for 0, 4, 1,
      // 2, 3, so the thicknesses are 8, 8, 60, 8, 60. The 60 is the altura; the list gives those
      // plates their a of 10 instead.
      const int k = i == 0 ? 0 : i == 1 ? c.n : static_cast<int>(i) - 1;
      EXPECT_DOUBLE_EQ(p[i].espessura, k % 2 == 0 ? 8.0 : 60.0) << i;
    }
    const std::vector<Linha_> l = lista();
    ASSERT_EQ(l.size(), 3u) << utf8(said());
    EXPECT_EQ(l[1].quantidade, c.primeiras);
    EXPECT_EQ(l[1].medida, L"100x8");
    EXPECT_EQ(l[2].quantidade, c.segundas);
    EXPECT_EQ(l[2].medida, L"100x10");
  }
}

TEST_F(LaminadosTravejadosTest, OneKindOfPlateFromAboveIsListedByItsOwnThickness) {
  // "ti" with av < a: the first kind, lying flat with A across the view from above.
  run(L"perfilcantcruzlaminado",
      linhas({L"{dialog pick lista 0}", L"{dialog set a 10}", L"{dialog set av 8}",
              L"{dialog set ti 1}"}) +
          vista(linhas({L"{dialog press fig2}", L"{dialog set l 3000}",
                        L"{dialog set gerar_listamat 1}", L"{dialog set num_pecas 1}"})) +
          travejar(linhas({L"{dialog set altura 60}", L"{dialog set largura 100}",
                           L"{dialog set n_partes 4}"})) +
          linhas({L"{dialog ok}", L"0,0", L"{dialog press 1114}", L"{dialog ok}"}));
  const std::vector<Placa> p = placas();
  ASSERT_EQ(p.size(), 5u) << utf8(said());
  EXPECT_DOUBLE_EQ(p[0].espessura, 60.0);
  const std::vector<Linha_> l = lista();
  ASSERT_EQ(l.size(), 2u) << utf8(said());
  // The drawn thickness of 60 must not reach the list, which shows av, 8. With a single kind, the
  // five stations share one row instead of splitting into 3 and 2.
  EXPECT_EQ(l[1].medida, L"100x8");
  EXPECT_EQ(l[1].quantidade, 5);
}

TEST_F(LaminadosTravejadosTest, AnglesInCrossSectionCrossTheirPlatesAtTheCentre) {
  run(L"perfilcantcruzlaminado", linhas({L"{dialog pick lista 0}", L"{dialog set a 10}",
                                         L"{dialog set av 8}", L"{dialog pick ins_list 2}"}) +
                                     travejar(linhas({L"{dialog set altura 60}"})) +
                                     linhas({L"{dialog ok}", L"0,0"}));
  const std::vector<Placa> p = placas();
  ASSERT_EQ(p.size(), 2u) << utf8(said());
  // Both plates are centred on the origin: the first starts at -60 / 2 and -8 / 2, the second at
  // -10 / 2 and -60 / 2. The second stands upright, with a as its length and the altura as its
  // thickness.
  EXPECT_EQ(p[0].inicio, AcGePoint3d(-30, -4, 0));
  EXPECT_DOUBLE_EQ(p[0].espessura, 8.0);
  EXPECT_EQ(p[1].inicio, AcGePoint3d(-5, -30, 0));
  EXPECT_DOUBLE_EQ(p[1].espessura, 60.0);
  EXPECT_DOUBLE_EQ(p[1].comprimento, 10.0);
  // "ti" with av < a: the first kind only.
  apaga();
  run(L"perfilcantcruzlaminado",
      linhas({L"{dialog pick lista 0}", L"{dialog set a 10}", L"{dialog set av 8}",
              L"{dialog pick ins_list 2}", L"{dialog set ti 1}"}) +
          travejar(linhas({L"{dialog set altura 60}"})) + linhas({L"{dialog ok}", L"0,0"}));
  ASSERT_EQ(placas().size(), 1u) << utf8(said());
  EXPECT_DOUBLE_EQ(placas()[0].espessura, 8.0);
}

TEST_F(LaminadosTravejadosTest, AnglesInZTakeTheirPointFromTheCornerAndOnePlate) {
  // Point 2 has the plate's middle at the pick. Point 0 shifts it by half the gap plus the leg, 10
  // / 2 + 25.4 = 30.4 in x and 8 / 2 + 25.4 = 29.4 in y, so it starts at -60.4, -33.4.
  struct Caso {
    const wchar_t* ins;
    AcGePoint3d plate;
  } casos[] = {{L"{dialog pick ins_list 2}", {-30, -4, 0}},
               {L"{dialog pick ins_list 0}", {-30 - 5 - 25.4, -4 - 4 - 25.4, 0}}};
  for (const Caso& c : casos) {
    apaga();
    // pl_lam line 0 has legs of 25.4.
    run(L"perfilcantzlaminado",
        linhas({L"{dialog pick lista 0}", L"{dialog set a 10}", L"{dialog set av 8}", c.ins}) +
            travejar(linhas({L"{dialog set altura 60}"})) + linhas({L"{dialog ok}", L"0,0"}));
    const std::vector<Placa> p = placas();
    ASSERT_EQ(p.size(), 1u) << utf8(said());
    EXPECT_NEAR(p[0].inicio.x, c.plate.x, 1e-9);
    EXPECT_NEAR(p[0].inicio.y, c.plate.y, 1e-9);
    EXPECT_DOUBLE_EQ(p[0].espessura, 8.0);
    EXPECT_EQ(unico().classe, L"KvCantZLaminada");
  }
}

TEST_F(LaminadosTravejadosTest, EachSectionAndSideViewLinksItsDimensions) {
  struct Caso {
    const wchar_t* comando;
    int linha;
    std::vector<std::wstring> dados;
    bool secao;
    int cotas, placas;
  };
  const std::vector<std::wstring> gap0 = linhas({L"{dialog set a 0}"});
  const std::vector<std::wstring> gap20 = linhas({L"{dialog set a 20}"});
  const std::vector<std::wstring> uu = linhas({L"{dialog set a 100}"});
  const std::vector<std::wstring> cant = linhas({L"{dialog set a 10}", L"{dialog set av 8}"});
  const std::vector<std::wstring> vista3 =
      vista(linhas({L"{dialog set l 3000}"})) +
      travejar(linhas({L"{dialog set largura 100}", L"{dialog set n_partes 4}"}));
  const std::vector<std::wstring> altura = travejar(linhas({L"{dialog set altura 60}"}));
  const std::vector<std::wstring> vistaAltura =
      vista(linhas({L"{dialog set l 3000}"})) +
      travejar(linhas(
          {L"{dialog set altura 80}", L"{dialog set largura 100}", L"{dialog set n_partes 4}"}));
  // With a gap of 0 the 2U section has no plates and one dimension less, 5 against 6. In the side
  // views 4 parts give 5 stations: ten plates for the U pairs, with two faces, and five for the
  // angles.
  const Caso casos[] = {
      {L"perfil2ulam", 2, gap0, true, 5, 0},
      {L"perfil2ulam", 2, gap20, true, 6, 2},
      {L"perfil2ulam", 2, gap20 + vista3, false, 2, 10},
      {L"perfiluulaminado", 2, uu + travejar(linhas({L"{dialog set altura 80}"})), true, 6, 2},
      {L"perfiluulaminado", 2, uu + vistaAltura, false, 2, 10},
      {L"perfilcantcruzlaminado", 5, cant + altura, true, 5, 2},
      {L"perfilcantcruzlaminado", 5, cant + vistaAltura, false, 2, 5},
      {L"perfilcantzlaminado", 5, cant + altura, true, 6, 1},
      {L"perfilcantzlaminado", 5, cant + vistaAltura, false, 2, 5},
  };
  const std::string pu = le("pu_lam.lst"), pl = le("pl_lam.lst");
  for (const Caso& c : casos) {
    SCOPED_TRACE(utf8(c.comando) + (c.secao ? " section" : " view"));
    apaga();
    const std::wstring lista = L"{dialog pick lista " + std::to_wstring(c.linha) + L"}";
    run(c.comando, linhas({lista.c_str()}) + c.dados +
                       linhas({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
    EXPECT_EQ(cotasLigadas(), c.cotas) << utf8(said());
    EXPECT_EQ(placas().size(), static_cast<std::size_t>(c.placas));
  }
  // The mill catalogues are only read.
  EXPECT_EQ(le("pu_lam.lst"), pu);
  EXPECT_EQ(le("pl_lam.lst"), pl);
}

}  // namespace
