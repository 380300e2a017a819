// The whole-base check, the data export and the generation: the style and scale, the title
// block, the bill of materials and where the drawers of the views and details are called.
#include <gtest/gtest.h>

#include <cmath>

#include "BaseColFixture.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbSymbolTable.h"
#include "ed/HostCommands.h"
#include "KvObjects18/members/KvISoldado.h"

namespace {

using basecoltest::BaseColTest;

// What the drawers were called with.
struct Chamada {
  // Key under which chamada looks the call up; the names are set by the recorders, not by the code
  // under test.
  std::wstring quem;
  AcGePoint3d ponto;
  double escala;
  // Only the plate drawers receive a mark; the three views record an empty one.
  std::wstring marca;
  // The number handed to the front and side drawers: 0 in the laid-out drawing, 1 for the view at
  // a picked column.
  int noPilar;
  // What addRow returned inside a plate drawer, non-zero when a connected list took the row; the
  // views add no row and record 0.
  int linhaAceita;
};
// The drawers capture nothing, so the log has namespace scope and outlives a test; instalaDrawers
// empties it.
std::vector<Chamada> gChamadas;

// A detail drawer that lists a row, as the plate details do.
int addRow() {
  Linha row(L"1", 1, L"CH", L"10x100", L"A36", 100, 1, 1, 0.1, L"");
  return KvArxAddToLista(row);
}

// Replaces the six drawers with recorders and starts an empty log, so calling it again inside a
// test separates one run from the next.
void instalaDrawers() {
  gChamadas.clear();
  BaseColDrawers& d = baseColDrawers();
  d.planta = [](AcGePoint3d o, AcDbObjectId, AcDbObjectId, double s) {
    gChamadas.push_back({L"planta", o, s, L"", 0, 0});
  };
  d.frontal = [](AcGePoint3d o, AcDbObjectId, AcDbObjectId, double s, int n) {
    gChamadas.push_back({L"frontal", o, s, L"", n, 0});
  };
  d.lateral = [](AcGePoint3d o, AcDbObjectId, AcDbObjectId, double s, int n) {
    gChamadas.push_back({L"lateral", o, s, L"", n, 0});
  };
  d.chapaA = [](AcGePoint3d o, AcDbObjectId, AcDbObjectId, double s, const ACHAR* m) {
    gChamadas.push_back({L"A", o, s, m, 0, addRow()});
  };
  d.chapasB = [](AcGePoint3d o, AcDbObjectId, AcDbObjectId, double s, const ACHAR* m) {
    gChamadas.push_back({L"B", o, s, m, 0, addRow()});
  };
  d.chapasC = [](AcGePoint3d o, AcDbObjectId, AcDbObjectId, double s, const ACHAR* m) {
    gChamadas.push_back({L"C", o, s, m, 0, addRow()});
  };
}

// Returns the first call of that drawer, or null if it was not called, which the tests read as
// "not drawn". The pointer is into gChamadas, so it does not survive another call being recorded
// or the log being cleared.
const Chamada* chamada(const wchar_t* quem) {
  for (const Chamada& c : gChamadas)
    if (c.quem == quem) return &c;
  return nullptr;
}

class BaseColGenerate : public BaseColTest {
 protected:
  void SetUp() override {
    BaseColTest::SetUp();
    instalaDrawers();
  }
  // The ASSERT leaves only this function, not the test that calls it. The record and the table are
  // both closed before returning, so that the command can open them afterwards.
  void addStyle(const wchar_t* name, double dimscale) {
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name);
    rec->setDimscale(dimscale);
    EXPECT_EQ(table->add(rec), Acad::eOk);
    rec->close();
    table->close();
  }
  // The fields of a base on which verificaGeometriaBase is tried.
  static VALORES base(int tipo, double b, double d, int disposicao) {
    // Everything starts at zero, so a case has plates B or C only if it sets their sizes itself.
    VALORES v = {};
    v.tipo_perfil = tipo, v.base_b = b, v.base_d = d, v.disposicao = disposicao;
    // Three bolts 75 apart with 50 at each edge make a width of 2 * 50 + 2 * 75 = 250, the figure
    // in the case names.
    v.afasta_1 = 50, v.num_pernas = 3, v.esp_pernas = 75, v.base_af = 40;
    return v;
  }
};

TEST_F(BaseColGenerate, TheWholeBaseCheck) {
  baseColDefineRaiz();
  ASSERT_TRUE(criaCfgPadrao());
  struct Case {
    const char* name;
    VALORES v;
    // 1 accepts the base, even where an alert tells that plates B were dropped; 0 refuses it.
    int result;
    const wchar_t* alert;  // null: none
    bool platesBRemoved;
  };
  VALORES wide = base(2, 200, 0, 0);
  wide.ch_c_altura = 150, wide.esp_chapa_c = 8, wide.ch_b_altura = 100, wide.ch_b_esp = 10;
  VALORES narrow = wide;
  // Without plates C the case sets 220 against the same width of 250 and passes; base_b and two
  // thicknesses of plate B add up to that, 200 + 2 * 10.
  narrow.ch_c_altura = narrow.esp_chapa_c = 0;
  VALORES evenBar = base(6, 0, 50, 1);
  evenBar.num_pernas = 4;
  // Keeps the even count of 4, yet only the width alert is expected: 2 * 5 + 3 * 5 = 25 is less
  // than base_d, 50, and the check ends before it complains of the count.
  VALORES tightBar = evenBar;
  tightBar.afasta_1 = 5, tightBar.esp_pernas = 5;
  VALORES tube = base(7, 0, 100, 1);
  // The outer bolts are 2 * 120 = 240 apart, well beyond a tube of 100, so plates B set by them
  // cannot touch it.
  tube.esp_pernas = 120, tube.ch_b_altura = 100, tube.ch_b_esp = 10;
  const Case cases[] = {
      {"N = W = 250", wide, 0, L"A Chapa-Base é muito pequena estreita!", false},
      {"no plates C: 220 < 250", narrow, 1, nullptr, false},
      {"even count", evenBar, 0, L"Para base desse tipo, o número\nde chumbadores deve ser ímpar",
       false},
      {"narrow bar: width only", tightBar, 0, L"A Chapa-Base é muito pequena estreita!", false},
      {"tube: plates B removed", tube, 1, L"Chapas B não tocam no perfil e serao retiradas!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The check reads this global record and may change it, so each case starts from its own copy.
    dadosBase = c.v;
    kved::clearTranscript();
    EXPECT_EQ(verificaGeometriaBase(), c.result);
    const std::wstring said = kved::transcript();
    if (c.alert != nullptr)
      EXPECT_TRUE(has(said, std::wstring(L"Alert: ") + c.alert)) << kvwin::toUtf8(said);
    else
      EXPECT_TRUE(said.empty()) << kvwin::toUtf8(said);
    // Exactly one alert, so a case that breaks two rules still shows which one is tested first.
    EXPECT_EQ(count(said, L"Alert:"), c.alert != nullptr ? 1 : 0);
    // A zero height means no plates B, which also holds for the two bar cases that began without
    // them.
    EXPECT_EQ(dadosBase.ch_b_altura == 0.0, c.platesBRemoved || c.v.ch_b_altura == 0.0);
  }
}

TEST_F(BaseColGenerate, TheExportCopiesOnlyAnAcceptedBase) {
  VALORES theirs = {};
  // A marker: it is still 77 after the cancel only if nothing was copied over it.
  theirs.num_pec = 77;
  script({L"{dialog cancel}"});
  EXPECT_EQ(extern_dados(theirs), 0);
  EXPECT_EQ(theirs.num_pec, 77) << "untouched";
  script(weldedI({L"{dialog set ch_b_altura 0}", L"{dialog ok}"}));
  // The plate dialog was confirmed before the B height changed: it is the base dialog's OK.
  VALORES mine = {};
  EXPECT_EQ(extern_dados(mine), 1);
  EXPECT_EQ(mine.tipo_perfil, 2);
  EXPECT_DOUBLE_EQ(mine.base_h, 300);
  EXPECT_DOUBLE_EQ(mine.ch_b_altura, 150);
  EXPECT_EQ(mine.aceito, 1);
  EXPECT_EQ(mine.chapa_ok, 3);
  EXPECT_TRUE(gChamadas.empty()) << "nothing drawn";
}

TEST_F(BaseColGenerate, TheTitleBlockTheMarksAndTheDrawersInTheirPlaces) {
  // The last entry names the dimension style, and the scale of 2 expected below is that style's
  // dimscale.
  write(cfgPath(), "0\r\n1\r\n1\r\n10\r\n3\r\n2\r\n15\r\n0\r\nDetalhe\r\n");
  addStyle(L"Detalhe", 2);
  // AutoCAD gives the leader variant of a dimension style the suffix $7. Its scale of 1 differs
  // from the parent's 2, so taking the scale from the wrong record would show.
  addStyle(L"Detalhe$7", 1);
  kved::recordSentCommands(true);
  // The first OK closes the base dialog, the second the list dialog that gerar_listamat brings up,
  // and the point answers the origin prompt.
  const std::wstring said = run(
      L"baseCol",
      weldedI({L"{dialog set gerar_listamat 1}", L"{dialog ok}", L"{dialog ok}", L"1000,2000"}));
  // e = 2 48 + 2 50 + 300, f = 2 (25 s + e), G = 2 (2 50 + 2 120 + 20 s), s = 2; B 150 high.
  const double s = 2, f = 2 * (25 * s + 496), G = 2 * (340 + 20 * s);
  const std::vector<std::wstring> sent = kved::sentCommands();
  kved::recordSentCommands(false);
  ASSERT_EQ(sent.size(), 1u) << kvwin::toUtf8(said);
  // The title's y is 2000 + 760 + 25 + 450 + 24 = 3259, where 450 is three times the height of
  // plate B and 24 is 12 s. The two 2s after the point follow the scale.
  const std::wstring expected = L"\"INSERT\" \"" + root.wstring() +
                                L"\\Blocos\\Tools\\Titulos\\nomepec2\" 1000," +
                                std::to_wstring(static_cast<int>(2000 + G + 25 + 450 + 24)) +
                                L",0 2 2 \"0\" \"DET. DA BASE DOS PILARES\" \"DETALHE 1-01\" \"\"";
  EXPECT_EQ(sent[0], expected);
  // The command was also carried out, not just recorded: its last three strings must come back as
  // the block's attributes, in the same order.
  const std::vector<AcDbObjectId> refs = modelSpace(AcDbBlockReference::desc());
  ASSERT_EQ(refs.size(), 1u);
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refs[0], AcDb::kForRead), Acad::eOk);
  std::vector<std::wstring> values;
  AcDbObjectIterator* it = ref->attributeIterator();
  for (; !it->done(); it->step()) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    values.push_back(a->textStringConst());
    a->close();
  }
  // The caller owns the iterator that attributeIterator returns.
  delete it;
  ref->close();
  EXPECT_EQ(values, (std::vector<std::wstring>{L"DET. DA BASE DOS PILARES", L"DETALHE 1-01", L""}));

  struct Lugar {
    const wchar_t* quem;
    double x, y;
  } lugares[] = {{L"planta", 1000, 2000},
                 {L"A", 1000 + f, 2000},
                 {L"frontal", 1000, 2000 + G},
                 {L"lateral", 1000 + f, 2000 + G},
                 {L"B", 1000 + 2 * f, 2000 + G}};
  // The layout is a grid with steps f and G: plan and plate A in the lower row, the front view,
  // the side view and plates B in the upper one.
  for (const Lugar& l : lugares) {
    const Chamada* c = chamada(l.quem);
    ASSERT_NE(c, nullptr) << kvwin::toUtf8(l.quem);
    EXPECT_NEAR(c->ponto.x, l.x, 1e-9) << kvwin::toUtf8(l.quem);
    EXPECT_NEAR(c->ponto.y, l.y, 1e-9) << kvwin::toUtf8(l.quem);
    EXPECT_DOUBLE_EQ(c->escala, 2);
  }
  EXPECT_EQ(chamada(L"C"), nullptr) << "no plates C";
  EXPECT_EQ(chamada(L"frontal")->noPilar, 0);
  // The connected list takes the rows; plates A and B have the first and third marks.
  EXPECT_NE(chamada(L"A")->linhaAceita, 0);
  EXPECT_EQ(chamada(L"A")->marca, L"a");
  EXPECT_EQ(chamada(L"B")->marca, L"b") << "the second mark, taken with or without plates B";
  EXPECT_EQ(modelSpace(KvMaterialList::desc()).size(), 1u);
}

TEST_F(BaseColGenerate, NoListUnlessAskedAndACancelledOriginDrawsNothing) {
  // The escape answers the origin prompt, so both dialogs' work is done but no drawer may run.
  const std::wstring said = run(L"baseCol", weldedI({L"{dialog ok}", L"{esc}"}));
  EXPECT_TRUE(has(said, L"Indique o ponto de origem do detalhamento:")) << kvwin::toUtf8(said);
  EXPECT_TRUE(gChamadas.empty());
  EXPECT_TRUE(modelSpace(AcDbBlockReference::desc()).empty());
  // Without a list asked for, the details get marks of their own and no list is opened.
  run(L"baseCol", weldedI({L"{dialog set ch_b_altura 0}", L"{dialog ok}", L"0,0"}));
  ASSERT_NE(chamada(L"A"), nullptr);
  // The drawer did call addRow, and 0 shows that no list was there to take the row.
  EXPECT_EQ(chamada(L"A")->linhaAceita, 0);
  EXPECT_FALSE(chamada(L"A")->marca.empty());
  EXPECT_TRUE(modelSpace(KvMaterialList::desc()).empty());
  // With the default settings no style is named: scale 1.
  EXPECT_DOUBLE_EQ(chamada(L"A")->escala, 1);
}

TEST_F(BaseColGenerate, PlatesBAndCTakeTheirStepsAndTheThirdMark) {
  kved::recordSentCommands(true);
  run(L"baseCol", weldedI({L"{dialog press chapa_base}", L"{dialog set ch_c_altura 120}",
                           L"{dialog set esp_chapa_c 8}", L"{dialog ok}", L"{dialog ok}", L"0,0"}));
  const std::vector<std::wstring> sent = kved::sentCommands();
  kved::recordSentCommands(false);
  // At scale 1, f = 2 * 521 = 1042 and G = 2 * 360 = 720, which puts the title at 720 + 25 + 450 +
  // 12 = 1207.
  const double f = 2 * (25 + 496.0), G = 2 * (340 + 20.0);
  ASSERT_NE(chamada(L"B"), nullptr);
  ASSERT_NE(chamada(L"C"), nullptr);
  // With plates C present, they take the place at 2 f and plates B move on to 3 f.
  EXPECT_DOUBLE_EQ(chamada(L"B")->ponto.x, 3 * f);
  EXPECT_DOUBLE_EQ(chamada(L"C")->ponto.x, 2 * f);
  EXPECT_DOUBLE_EQ(chamada(L"C")->ponto.y, G);
  EXPECT_EQ(chamada(L"C")->marca, L"c") << "no list: the plug-in's own counter";
  ASSERT_EQ(sent.size(), 1u);
  // The title stands three times the higher plate (B, 150) above the front view's row.
  EXPECT_NE(
      sent[0].find(L" 0," + std::to_wstring(static_cast<int>(G + 25 + 450 + 12)) + L",0 1 1 "),
      std::wstring::npos)
      << kvwin::toUtf8(sent[0]);
}

TEST_F(BaseColGenerate, ARoundColumnOnASquarePlateHasNoSideView) {
  // Six presses of img3 bring the section choice to tipo_perfil 7, which is checked at the end.
  std::vector<std::wstring> a(6, L"{dialog press img3}");
  for (const wchar_t* t :
       {L"{dialog set base_d 114.3}", L"{dialog set base_tf 6.3}", L"{dialog set base_af 48}",
        L"{dialog set dn 16}", L"{dialog set num_pernas 3}", L"{dialog set esp_pernas 120}",
        L"{dialog press chapa_base}", L"{dialog set ch_base_esp 25}", L"{dialog set ch_c_altura 0}",
        L"{dialog set esp_chapa_c 0}", L"{dialog set afasta_1 50}", L"{dialog ok}", L"{dialog ok}",
        L"0,0"})
    a.push_back(t);
  const std::wstring said = run(L"baseCol", a);
  // Asserted first, so that the missing side view cannot be put down to a run that drew nothing.
  ASSERT_NE(chamada(L"frontal"), nullptr) << kvwin::toUtf8(said);
  EXPECT_EQ(chamada(L"lateral"), nullptr);
  EXPECT_EQ(dadosBase.tipo_perfil, 7);
  EXPECT_EQ(dadosBase.afasta_2, 0.0);
  EXPECT_EQ(dadosBase.ch_b_altura, 0.0);
}

TEST_F(BaseColGenerate, ACancelledOriginLeavesTheConnectedListClosed) {
  const std::wstring said =
      run(L"baseCol",
          weldedI({L"{dialog set gerar_listamat 1}", L"{dialog ok}", L"{dialog ok}", L"{esc}"}));
  EXPECT_TRUE(has(said, L"Dialog IDD_221 ends with status 1")) << kvwin::toUtf8(said);
  EXPECT_TRUE(gChamadas.empty());
  // Called directly as a probe: a list left connected by the cancelled run would take this row and
  // return non-zero.
  EXPECT_EQ(addRow(), 0) << "no list was opened";
}

TEST_F(BaseColGenerate, APickedColumnGetsItsViewAtTheColumn) {
  struct Case {
    double angle;
    const wchar_t* view;  // null: none
  } cases[] = {{1.5707963267948966, L"frontal"}, {0.0, L"lateral"}, {0.5, nullptr}};
  double x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // Empties the log, so that the count below covers this case alone.
    instalaDrawers();
    x += 5000;  // apart: a pick finds the member at its point
    AcGePoint3d s(x, 0, 0), e(x, 3000, 0);
    const AcDbObjectId i =
        append(new KvISoldado(s, e, KvObject::Superior, 300, 150, 150, 6.3, 8, c.angle, 0));
    std::vector<std::wstring> a = {L"{dialog press img3}", L"{dialog press pick_btn}", pick(i)};
    // The escape cancels the origin, which leaves only the view drawn at the column itself.
    std::vector<std::wstring> rest = weldedI({L"{dialog ok}", L"{esc}"});
    a.insert(a.end(), rest.begin() + 5, rest.end());  // the sizes come from the pick
    const std::wstring said = run(L"baseCol", a);
    int atColumn = 0;
    for (const Chamada& k : gChamadas)
      if (k.noPilar == 1) {
        ++atColumn;
        EXPECT_EQ(k.quem, c.view) << kvwin::toUtf8(said);
        if (k.quem == L"frontal") {
          // Half the column's height of 300, then 48 and 50: for x = 5000 the plate starts at
          // 4752.
          EXPECT_DOUBLE_EQ(k.ponto.x, x - 150 - 48 - 50);
          EXPECT_DOUBLE_EQ(k.ponto.y, -12.5);
        } else {
          // The width is 2 * 50 + 2 * 120 = 340, centred on the column: for x = 10000 the view
          // starts at 9830.
          EXPECT_DOUBLE_EQ(k.ponto.x, x - (2 * 50 + 2 * 120) / 2.0);
        }
      }
    EXPECT_EQ(atColumn, c.view != nullptr ? 1 : 0) << kvwin::toUtf8(said);
  }
}

}  // namespace
