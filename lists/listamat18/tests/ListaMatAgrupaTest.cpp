// c:kvtable: rows of several tables merged by the entity they list, repeated positions given
// new ones, the total row, and a cancelled point that leaves the drawing as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbText.h"
#include "ed/Transcript.h"
#include "lisp/Evaluator.h"

namespace {

// Each test draws plain tables through kv_add_lista, runs kvtable with scripted answers and reads
// the texts back by layer. alvo makes the mark a row is linked to, linha draws the row, agrupar
// selects the tables and plays the answers, and textos returns what is on a layer. A row is eight
// texts, so the counts are multiples of eight and row n starts at index 8n. The L prefix on the
// empty literal makes the whole joined path wide.
const std::wstring kModuloAgrupa = L"" KV_TEST_ROOT "/Support/listamat18.arx";

class ListaMatAgrupaTest : public kvtest::Session {
 protected:
  ListaMatAgrupaTest() : Session({kModuloAgrupa}, true) {}
  void SetUp() override {
    Session::SetUp();
    UsrLayerInit();
    UsrLayerMain();
  }
  // Undone in the reverse order of SetUp: the layers first, then the session.
  void TearDown() override {
    UsrLayerExit();
    Session::TearDown();
  }
  // A mark text that rows list, by its handle.
  std::wstring alvo(const wchar_t* texto) {
    // At x = -100 the marks lie outside the window that agrupar selects, so only table entities
    // are picked.
    const AcDbObjectId id = append(new AcDbText(AcGePoint3d(-100, 0, 0), texto));
    ACHAR h[20] = {};
    id.handle().getIntoAsciiBuffer(h, 20);
    return h;
  }
  // Only the position, quantity and total weight vary. A point such as " '(0 0)" starts a new
  // table; without one the row goes under the last.
  static void linha(const std::wstring& link, const wchar_t* pos, const wchar_t* qtd,
                    const wchar_t* pet, const wchar_t* ponto = L"") {
    ASSERT_TRUE(kvlisp::evaluate(L"(kv_add_lista \"" + link + L"\" \"" + pos + L"\" \"" + qtd +
                                 L"\" \"W8\" \"200x10\" \"1000\" \"1\" \"" + pet + L"\" \"\"" +
                                 ponto + L")"));
  }
  std::vector<std::wstring> textos(const wchar_t* layer) {
    std::vector<std::wstring> out;
    for (const AcDbObjectId& id : modelSpace(AcDbText::desc())) {
      AcDbText* t = nullptr;
      if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
      if (std::wstring(t->layer().kwszPtr()) == layer) out.push_back(t->textStringConst());
      t->close();
    }
    return out;
  }
  std::wstring agrupar(std::vector<std::wstring> depois) {
    // Selects by window from (-50,50) to (400,-400), and the empty answer ends the selection. The
    // answers in depois go to the dialogs and the point.
    std::vector<std::wstring> a = {L"W", L"-50,50", L"400,-400", L""};
    a.insert(a.end(), depois.begin(), depois.end());
    kved::clearTranscript();
    return run(L"kvtable", a);
  }
};

}  // namespace

TEST_F(ListaMatAgrupaTest, TwoTablesListingTheSameMarksMergeLaterValuesWinning) {
  const std::wstring a = alvo(L"a"), b = alvo(L"b");
  linha(a, L"a", L"1", L"12.7", L" '(0 0)");
  linha(b, L"b", L"1", L"3");
  // The second table lists the same two marks in the opposite order, with new quantities, so rows
  // have to be matched by link and not by place.
  linha(b, L"b", L"5", L"3", L" '(0 -100)");
  linha(a, L"a", L"2", L"12.7");
  const std::wstring out = agrupar({L"0,-200"});
  const auto pos = textos(L"POSICOES");
  // Four rows drawn, two left: 2 x 8 texts.
  ASSERT_EQ(pos.size(), 16u) << out;
  EXPECT_EQ(pos[0], L"a");
  EXPECT_EQ(pos[1], L"2") << "the later table's value";
  EXPECT_EQ(pos[8], L"b");
  EXPECT_EQ(pos[9], L"5");
  const auto total = textos(L"LSTGRIDTXT");
  ASSERT_GE(total.size(), 2u);
  // The total row's last two texts are its weight and its label.
  EXPECT_EQ(total[total.size() - 2], L"15") << "12 + 3, integer parts";
  EXPECT_EQ(total.back(), L"Peso total");
}

TEST_F(ListaMatAgrupaTest, ARepeatedPositionGetsTheFirstFreeMarkAndItsTextFollows) {
  const std::wstring a = alvo(L"a"), b = alvo(L"b"), c1 = alvo(L"c"), c2 = alvo(L"c");
  linha(a, L"a", L"1", L"1", L" '(0 0)");
  linha(b, L"b", L"1", L"1");
  linha(c1, L"c", L"1", L"1");
  linha(c2, L"c", L"1", L"1");
  // An empty position is refused first.
  const std::wstring out = agrupar(
      {L"{dialog set newpos }", L"{dialog press accept}", L"{dialog press accept}", L"0,-200"});
  EXPECT_NE(out.find(L"Posicao tambem e repetida."), std::wstring::npos) << out;
  EXPECT_NE(out.find(L"\"d\""), std::wstring::npos) << "the proposal";
  // The marks are on layer 0, apart from the table's texts. The second "c" now reads "d", so the
  // mark followed its row.
  const auto marcas = textos(L"0");
  EXPECT_EQ(marcas, (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));
  const auto pos = textos(L"POSICOES");
  ASSERT_EQ(pos.size(), 32u);
  // Index 24 is the first text of the fourth row.
  EXPECT_EQ(pos[24], L"d");
}

TEST_F(ListaMatAgrupaTest, EscAtThePointLeavesTheTablesAndMarks) {
  const std::wstring c1 = alvo(L"c"), c2 = alvo(L"c");
  linha(c1, L"c", L"1", L"1", L" '(0 0)");
  linha(c2, L"c", L"1", L"1");
  const std::size_t antes = modelSpace().size();
  // The answers stop after the dialog, so a new position has been accepted but no point is given;
  // the marks must still read "c" twice.
  const std::wstring out = agrupar({L"{dialog press accept}"});
  EXPECT_EQ(modelSpace().size(), antes) << out;
  EXPECT_EQ(textos(L"0"), (std::vector<std::wstring>{L"c", L"c"}));
  // Refused: the row is left out, and so is its weight.
  const std::wstring fora = agrupar({L"{dialog cancel}", L"0,-200"});
  EXPECT_NE(fora.find(L"Elemento foi excluido da tabela"), std::wstring::npos);
  // One row of eight is left of the two.
  EXPECT_EQ(textos(L"POSICOES").size(), 8u);
  EXPECT_EQ(textos(L"LSTGRIDTXT").back(), L"Peso total");
}

TEST_F(ListaMatAgrupaTest, TablesOnTheUsersLayersAreFound) {
  // The office calls the table's layers by its own names.
  UsrLayerExit();
  // The layer names are read again from a root of the test's own, so the shared configuration is
  // not touched.
  const auto root = useOwnRoot();
  std::filesystem::create_directories(root / "Prototipo");
  for (const char* nome : {"LayersKV.cfg", "LayersUSR.cfg"}) {
    std::ifstream in(std::string(KV_TEST_ROOT) + "/Prototipo/" + nome, std::ios::binary);
    std::string s(std::istreambuf_iterator<char>(in), {});
    // The semicolon belongs to the search text: without it "LSTGRID" would also match the start of
    // "LSTGRIDTXT". Only the user's file is changed, so the two files differ in these three names.
    for (auto [de, para] : {std::pair{"LSTGRID;", "TAB_GRADE;"}, std::pair{"POSICOES;", "TAB_POS;"},
                            std::pair{"LSTGRIDTXT;", "TAB_TXT;"}})
      if (std::string(nome) == "LayersUSR.cfg") s.replace(s.find(de), std::strlen(de), para);
    std::ofstream(root / "Prototipo" / nome, std::ios::binary) << s;
  }
  UsrLayerInit();
  UsrLayerMain();
  const std::wstring a = alvo(L"a");
  linha(a, L"a", L"1", L"4", L" '(0 0)");
  ASSERT_EQ(textos(L"TAB_POS").size(), 8u);
  const std::wstring out = agrupar({L"0,-200"});
  // The message with UNDO is printed when the selection finds nothing, so its absence shows that
  // the filter used the user's names.
  EXPECT_EQ(out.find(L"UNDO"), std::wstring::npos) << out;
  EXPECT_EQ(textos(L"TAB_POS").size(), 8u) << "the old cells gone, the new ones drawn";
  EXPECT_EQ(textos(L"TAB_TXT").back(), L"Peso total");
  EXPECT_EQ(textos(L"TAB_TXT").size(), 8u + 8u) << "one header and the total row";
}
