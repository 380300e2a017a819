// The folded Z and hat commands: where the section and the side views land, how many
// dimensions each view gets, the fourth field of their catalogue entries and pick-and-go.
#include "VaDurudiTestSupport.h"

#include "KvObjects18/members/KvCartola.h"
#include "KvObjects18/members/KvZDobrado.h"

namespace {

using namespace perfiltest;

// Drives the two profile commands with scripted dialog lines and checks what they leave behind in
// the drawing, the catalogue file or the transcript. A script is put together from the section
// tiles, an optional side-view part and the closing lines, and run feeds it to the command. The
// geometry tests then read the single member back through unico, so apaga has to clear model space
// before each further case in the same session. The last two tests look at the catalogue bytes,
// the state of a button and the number of members per class.
class PerfilZCTest : public PerfilTest {
 protected:
  static std::vector<std::wstring> tiles(const std::wstring& h, const std::wstring& b,
                                         const std::wstring& t, const std::wstring& a) {
    return secao(h, b, t) + std::vector<std::wstring>{L"{dialog set a " + a + L"}"};
  }
  // Switches the section view off and opens the other-view dialog. The ok at the end accepts only
  // that inner dialog, so a caller still has to append its own ok or cancel for the outer one.
  static std::vector<std::wstring> vista(const std::vector<std::wstring>& linhas) {
    std::vector<std::wstring> v = {L"{dialog set vista0 0}", L"{dialog press OutraVista}"};
    v.insert(v.end(), linhas.begin(), linhas.end());
    v.push_back(L"{dialog ok}");
    return v;
  }
  void apaga() {
    for (const AcDbObjectId& id : membros()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
  }
  // Start point and linked dimensions of the one member in the drawing.
  std::pair<AcGePoint3d, int> unico() const {
    const std::vector<AcDbObjectId> m = membros();
    // An EXPECT, as the ASSERT macros need a function returning void. With no member the default
    // pair goes back and the caller's own comparisons still run.
    EXPECT_EQ(m.size(), 1u);
    if (m.empty()) return {};
    KvObject* o = nullptr;
    if (acdbOpenObject(o, m[0], AcDb::kForRead) != Acad::eOk) return {};
    AcArray<AcDbObjectId> cotas;
    o->RelativeDim(cotas);
    // Copied out before close, since the object must not be used through this pointer afterwards.
    const AcGePoint3d p = o->startPoint();
    o->close();
    return {p, cotas.length()};
  }
};

TEST_F(PerfilZCTest, SectionsLandByTheirInsertionPoints) {
  struct Caso {
    const wchar_t* comando;
    std::vector<std::wstring> dims;
    int ponto;
    AcGePoint3d esperado;
  };
  // Expected points are offsets from the insertion at 0,0. For the Z, 98 is 200 / 2 - 2 and 75 is
  // the full flange. For the hat, 50 is half of the height 100, and 45 is 50 / 2 + 20, half the
  // width plus one lip.
  const Caso casos[] = {
      {L"pzdobrado", tiles(L"200", L"75", L"2", L"60"), 0, {0, 98, 0}},
      {L"pzdobrado", tiles(L"200", L"75", L"2", L"60"), 1, {75, 98, 0}},
      {L"pcartola", tiles(L"100", L"50", L"2", L"20"), 3, {0, -50, 0}},
      {L"pcartola", tiles(L"100", L"50", L"2", L"20"), 0, {-45, 50, 0}},
      {L"pcartola", tiles(L"100", L"50", L"2", L"20"), 2, {45, 50, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(utf8(c.comando) + " " + std::to_string(c.ponto));
    apaga();
    // The tiles are typed before the pick, and the point 0,0 comes last because it answers the
    // prompt that follows the closed dialog.
    run(c.comando, c.dims + std::vector<std::wstring>{
                                L"{dialog pick ins_list " + std::to_wstring(c.ponto) + L"}",
                                L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"});
    EXPECT_EQ(unico().first, c.esperado);
  }
}

TEST_F(PerfilZCTest, SideViewsAndTheirDimensions) {
  struct Caso {
    const char* o_que;
    const wchar_t* comando;
    std::vector<std::wstring> linhas;
    double y;
    int cotas;
  };
  // The width 75.5 would expose any rounding to whole numbers: the Z lands at 75.5 - 2 = 73.5 and
  // the hat at -(37.75 + 20) = -57.75.
  const Caso casos[] = {
      {"Z, point 3: 2 down", L"pzdobrado", {L"{dialog set l 1000}"}, -2, 2},
      {"hat, point 3: in place", L"pcartola", {L"{dialog set l 1000}"}, 0, 2},
      {"Z in view 1, point 4, b 75.5",
       L"pzdobrado",
       {L"{dialog set l 1000}", L"{dialog press fig2}", L"{dialog set insertionP 4}"},
       73.5,
       3},
      {"hat in view 1, point 1",
       L"pcartola",
       {L"{dialog set l 1000}", L"{dialog press fig2}", L"{dialog set insertionP 1}"},
       -(75.5 / 2 + 20),
       4},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.o_que);
    apaga();
    run(c.comando,
        tiles(L"200", L"75.5", L"2", L"20") + vista(c.linhas) +
            std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"});
    const auto [p, cotas] = unico();
    EXPECT_DOUBLE_EQ(p.y, c.y);
    EXPECT_EQ(cotas, c.cotas);
  }
  // The same commands without vista draw the section itself, which gets four dimensions for the Z
  // and five for the hat.
  apaga();
  run(L"pzdobrado",
      tiles(L"200", L"75", L"2", L"60") +
          std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"});
  EXPECT_EQ(unico().second, 4);
  apaga();
  run(L"pcartola",
      tiles(L"100", L"50", L"2", L"20") +
          std::vector<std::wstring>{L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"});
  EXPECT_EQ(unico().second, 5);
}

TEST_F(PerfilZCTest, TheFourthFieldOnlyForAWholeNumberAndTheHatsInertBattening) {
  // Starts from an empty catalogue, so the whole file can be compared byte for byte, tabs and CR
  // LF included.
  escreve("pz.lst", "");
  // Tile a has no action: it is typed first, so that t refreshes the buttons.
  run(L"pzdobrado", std::vector<std::wstring>{L"{dialog set a 0.5}"} + secao(L"100", L"40", L"2") +
                        std::vector<std::wstring>{L"{dialog press addtolist}", L"{dialog set a 35}",
                                                  L"{dialog press addtolist}", L"{dialog cancel}"});
  // The press with a at 0.5 wrote three fields, the one with 35 wrote four. Both entries are there
  // although the dialog was cancelled, so adding to the list doesn't wait for ok.
  EXPECT_EQ(le("pz.lst"), "100\t40\t2\r\n100\t40\t2\t35\r\n");

  // Without this the searches below would also see the Z command's output.
  kved::clearTranscript();
  run(L"pcartola", tiles(L"100", L"50", L"2", L"20") + vista({L"{dialog set l 1000}"}) +
                       std::vector<std::wstring>{L"{dialog set h 100}", L"{dialog press travejar}",
                                                 L"{dialog set vista0 1}", L"{dialog set h 90}",
                                                 L"{dialog press travejar}", L"{dialog cancel}"});
  // Enabled in a side view with valid data (pressing does nothing), disabled in the section.
  const std::wstring t = said();
  EXPECT_NE(t.find(L"the tile travejar is disabled"), std::wstring::npos) << utf8(t);
  EXPECT_EQ(t.find(L"kv_travejam"), std::wstring::npos);
}

// No length is typed here: each pair of points gives one member and the empty line ends the
// picking, so four points make two hats.
TEST_F(PerfilZCTest, PickAndGoBuildsBetweenPointPairs) {
  run(L"pcartola",
      tiles(L"100", L"50", L"2", L"20") + vista({L"{dialog set pickngo 1}"}) +
          std::vector<std::wstring>{L"{dialog ok}", L"0,0", L"1500,0", L"0,300", L"900,300", L""});
  EXPECT_EQ(modelSpace(KvCartola::desc()).size(), 2u) << utf8(said());
  run(L"pzdobrado", tiles(L"200", L"75", L"2", L"60") + vista({L"{dialog set pickngo 1}"}) +
                        std::vector<std::wstring>{L"{dialog ok}", L"0,600", L"1500,600", L""});
  // Counted by class, so the hats of the first command don't add to this number and needn't be
  // erased.
  EXPECT_EQ(modelSpace(KvZDobrado::desc()).size(), 1u) << utf8(said());
}

}  // namespace
