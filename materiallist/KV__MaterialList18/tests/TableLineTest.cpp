/*
 * Draws material list rows, group headers and whole lists into an array of loose entities, then
 * checks the texts, grid lines, colours, positions and running line number that come out. The
 * fixture owns those entities, and its filters read them back in drawing order, so an expected
 * list of strings reads along the line from left to right. Each explode call moves the top left
 * point down and counts the number up, so successive calls continue the same table. Layouts come
 * from helpers that show chosen columns and hide the others. The last test hands its entities to
 * the database and writes a picture of them.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/ListEntry.h"
#include "KvObjects18/utils/KvFormat.h"
#include "MarcaTestSupport.h"
#include "db/AcDbLine.h"
#include "db/AcDbText.h"
#include "gi/AcGiTextStyle.h"
#include "giscene/GiScene.h"
#include "win/Paths.h"

// A mark whose explosion is one line from the origin to (1, 1).
class ExplodingMarca : public KvMarca {
 public:
  ACRX_DECLARE_MEMBERS(ExplodingMarca);

 protected:
  // The line is allocated here and passes to whoever asked for the explosion; in these tests it
  // ends up in the fixture's array, which deletes it.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override {
    entitySet.append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    return Acad::eOk;
  }
};
ACRX_DXF_DEFINE_MEMBERS(ExplodingMarca, KvMarca, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KV_EXPLODINGMARCA, KvMaterialListTests)

namespace {

// Columns given as (kind, width); every other column hidden.
ConfigListaMat layoutOf(std::vector<std::pair<int, double>> columns, double rowHeight = 2.5) {
  ConfigListaMat layout;
  int i = 0;
  for (auto [kind, width] : columns) {
    layout.m_itens[i].m_mostra = 1;
    layout.m_itens[i].m_tipo = kind;
    layout.m_itens[i].m_largura = width;
    ++i;
  }
  // The slots left over are hidden explicitly, so the result does not depend on what a new
  // ConfigListaMat shows by default.
  for (; i < ConfigListaMat::kNumItens; ++i) {
    layout.m_itens[i].m_mostra = 0;
    layout.m_itens[i].m_tipo = 11;
  }
  layout.m_textos[ConfigListaMat::kLinha].m_altura = rowHeight;
  layout.m_textos[ConfigListaMat::kConjunto].m_altura = rowHeight;
  return layout;
}

// Shows kinds 1 to 11 in order, so column k starts at 20 * (k - 1). Ten columns of 20 and the
// remark's 40 make a table 240 wide.
ConfigListaMat allColumns() {
  std::vector<std::pair<int, double>> columns;
  for (int kind = 1; kind <= 11; ++kind) columns.push_back({kind, kind == 11 ? 40.0 : 20.0});
  return layoutOf(columns);
}

// The unscaled width of the shown columns, which is what explode is given as the table width.
double widthOf(const ConfigListaMat& layout) {
  double w = 0;
  for (const KvDescItem& c : layout.m_itens)
    if (c.m_mostra) w += c.m_largura;
  return w;
}

class TableLineTest : public MarcaTest {
 protected:
  void SetUp() override {
    MarcaTest::SetUp();
    // The base SetUp has to run first, because it registers KvMarca, the parent class this
    // registration builds on.
    ExplodingMarca::rxInit();
  }
  void TearDown() override {
    // The entities are deleted while the session and its classes still stand.
    clear();
    deleteAcRxClass(ExplodingMarca::desc());
    MarcaTest::TearDown();
  }
  // Deletes the drawn entities, which belong to no database. The length is set back to zero so
  // that a second call, such as the one in TearDown, does not delete them again.
  void clear() {
    for (int i = 0; i < entities.length(); ++i) delete static_cast<AcDbEntity*>(entities[i]);
    entities.setLogicalLength(0);
  }
  // The cast gives null for anything that is not a text, so grid lines drop out and the order of
  // drawing is kept.
  std::vector<AcDbText*> texts() const {
    std::vector<AcDbText*> out;
    for (int i = 0; i < entities.length(); ++i)
      if (auto* t = AcDbText::cast(static_cast<AcDbEntity*>(entities[i]))) out.push_back(t);
    return out;
  }
  std::vector<std::wstring> strings() const {
    std::vector<std::wstring> out;
    for (AcDbText* t : texts()) out.push_back(t->textStringConst());
    return out;
  }
  std::vector<AcDbLine*> lines() const {
    std::vector<AcDbLine*> out;
    for (int i = 0; i < entities.length(); ++i)
      if (auto* l = AcDbLine::cast(static_cast<AcDbEntity*>(entities[i]))) out.push_back(l);
    return out;
  }
  // Untyped entity pointers filled by explode. The fixture owns them until clear() deletes them or
  // a test gives them to the database.
  AcArray<void*> entities;
};

// Start and end are compared in that order, so a line drawn the other way round fails. Colour 5 is
// expected of each grid line.
void expectLine(AcDbLine* line, double x0, double y0, double x1, double y1) {
  EXPECT_NEAR(line->startPoint().x, x0, 1e-9);
  EXPECT_NEAR(line->startPoint().y, y0, 1e-9);
  EXPECT_NEAR(line->endPoint().x, x1, 1e-9);
  EXPECT_NEAR(line->endPoint().y, y1, 1e-9);
  EXPECT_EQ(line->colorIndex(), 5);
}

TEST_F(TableLineTest, OneRowLineIsLaidOutByColumnWidthsScaleAndHeights) {
  // ITEM and QUANTIDADE shown, a hidden PERFIL between them takes no room.
  ConfigListaMat layout = layoutOf({{2, 10}});
  layout.m_itens[1] = KvDescItem();
  layout.m_itens[1].m_tipo = 4;
  layout.m_itens[1].m_largura = 50;
  layout.m_itens[2].m_mostra = 1;
  layout.m_itens[2].m_tipo = 3;
  layout.m_itens[2].m_largura = 5;
  layout.m_textos[ConfigListaMat::kLinha].m_cor = 3;
  Linha row(L"P1", 2, L"W150", nullptr, nullptr, 0, 0, 0, 0, nullptr);
  AcGePoint3d topLeft(0, 0, 0);
  int number = 0;
  EXPECT_EQ(row.explode(entities, topLeft, 15, &number, layout, 2, 1.5, 1), 0);

  AcGiTextStyle style;
  // The margin is measured at the drawn text height of 5, not at the layout's 2.5.
  style.setTextSize(5);
  const double x = LeftTextHor(&style);
  ASSERT_GT(x, 0);
  const std::vector<AcDbLine*> grid = lines();
  ASSERT_EQ(grid.size(), 4u);
  expectLine(grid[0], 0, 0, 0, -7.5);
  expectLine(grid[1], 20, 0, 20, -7.5);
  expectLine(grid[2], 30, 0, 30, -7.5);
  expectLine(grid[3], 0, -7.5, 30, -7.5);
  const std::vector<AcDbText*> cells = texts();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(std::wstring(cells[0]->textStringConst()), L"P1");
  EXPECT_NEAR(cells[0]->position().x, x, 1e-9);
  // The text is centred in the line: (7.5 - 5) / 2 = 1.25 is left below it, and -7.5 + 1.25 =
  // -6.25.
  EXPECT_NEAR(cells[0]->position().y, -6.25, 1e-9);
  EXPECT_DOUBLE_EQ(cells[0]->height(), 5);
  EXPECT_EQ(cells[0]->colorIndex(), 3);
  EXPECT_EQ(cells[0]->textStyle(), db->textstyle());
  // Right-aligned with one X of margin.
  EXPECT_EQ(std::wstring(cells[1]->textStringConst()), L"2");
  // The scaled width of the quantity column, 5 * 2, whose left edge is at x 20.
  double w = 10;
  EXPECT_NEAR(cells[1]->position().x, 20 + RigthTextHor(&style, L"2", w), 1e-9);
  EXPECT_LT(cells[1]->position().x, 30 - x);
  // Only y moves, by one line height, which leaves the point where the next line starts.
  EXPECT_NEAR(topLeft.x, 0, 1e-12);
  EXPECT_NEAR(topLeft.y, -7.5, 1e-12);
  EXPECT_EQ(number, 0);  // no LINHA column: not advanced
}

// A null text or a zero number draws no text at all, so the row of missing values yields just its
// line number. A length of 0.3 is not zero: it rounds to nothing but still draws an empty text.
// Lengths are rounded to whole numbers (2999.6 gives 3000), weights and areas to two decimals
// (15.456 gives 15.46). Joining puts the profile in front of the dimensions and leaves the
// profile's own column as it was.
TEST_F(TableLineTest, CellTextsOfRowsAndHeaders) {
  const std::wstring remark(300, L'r');
  struct Case {
    const char* name;
    Linha row;
    bool join;
    std::vector<std::wstring> expected;
  } cases[] = {
      {"full row",
       Linha(L"P1", 2, L"W150", L"150x13", L"ACO", 2999.6, 15.456, 30.912, 0.8, L"obs"),
       false,
       {L"1", L"P1", L"2", L"W150", L"150x13", L"ACO", L"3000", L"15.46", L"30.91", L"0.80",
        L"obs"}},
      {"joined dimensions",
       Linha(L"P1", 1, L"W150", L"150x13", nullptr, 0, 0, 0, 0, nullptr),
       true,
       {L"1", L"P1", L"1", L"W150", L"W150 150x13"}},
      {"missing values",
       Linha(nullptr, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr),
       false,
       {L"1"}},
      {"short length, long remark",
       Linha(L"P2", 1, nullptr, nullptr, nullptr, 0.3, 0, 0, 0, remark.c_str()),
       false,
       {L"1", L"P2", L"1", L"", remark}},
  };
  for (Case& c : cases) {
    ConfigListaMat layout = allColumns();
    layout.m_perfilComDimensoes = c.join ? 1 : 0;
    AcGePoint3d topLeft(0, 0, 0);
    int number = 0;
    c.row.explode(entities, topLeft, widthOf(layout), &number, layout, 1, 2, 1);
    EXPECT_EQ(strings(), c.expected) << c.name;
    EXPECT_EQ(number, 1) << c.name;
    clear();
  }
  // A header: name left, Item right; an empty name still draws its text.
  ConfigListaMat layout = allColumns();
  Conjunto named(const_cast<wchar_t*>(L"V1"), 2), unnamed(nullptr, 1);
  named.SetItem(L"V");
  AcGePoint3d topLeft(0, 0, 0);
  int number = 4;
  named.explode(entities, topLeft, widthOf(layout), &number, layout, 1, 2);
  EXPECT_EQ(strings(), (std::vector<std::wstring>{L"5", L"V", L"2", L"V1"}));
  const std::vector<AcDbText*> cells = texts();
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_GT(cells[1]->position().x, 20 + 10);   // Item right-aligned in [20, 40]
  EXPECT_LT(cells[3]->position().x, 80 + 2.5);  // name left-aligned in [80, 100]
  clear();
  unnamed.explode(entities, topLeft, widthOf(layout), &number, layout, 1, 2);
  EXPECT_EQ(strings(), (std::vector<std::wstring>{L"6", L"1", L""}));
}

// With the flag set, a row in a group of 3 shows 2 * 3 = 6 pieces and a total of 20 * 3 = 60. The
// unit weight 10 and the area 0.50 stay the same either way.
TEST_F(TableLineTest, MultiplyFlagScalesAssemblyRowsOnly) {
  ConfigListaMat layout = layoutOf({{3, 10}, {8, 10}, {9, 10}, {10, 10}});
  Conjunto a(const_cast<wchar_t*>(L"V1"), 3);
  Linha r(L"b1", 2, nullptr, nullptr, nullptr, 0, 10, 20, 0.5, nullptr);
  ASSERT_EQ(a.AddLinhaAt(r, -1), Acad::eOk);
  for (int flag : {1, 0}) {
    layout.m_multiplicaConjunto = flag;
    AcGePoint3d topLeft(0, 0, 0);
    int number = 0;
    a.explode(entities, topLeft, 40, &number, layout, 1, 2);
    std::vector<std::wstring> all = strings();
    ASSERT_GE(all.size(), 4u) << flag;
    // The header is drawn before its row, so the last four texts are the row's, however many the
    // header drew.
    std::vector<std::wstring> rowLine(all.end() - 4, all.end());
    const std::vector<std::wstring> expected =
        flag ? std::vector<std::wstring>{L"6", L"10", L"60", L"0.50"}
             : std::vector<std::wstring>{L"2", L"10", L"20", L"0.50"};
    EXPECT_EQ(rowLine, expected) << flag;
    // One header and one row, each 5 high.
    EXPECT_NEAR(topLeft.y, -10, 1e-12);
    clear();
  }
}

// Each group gives a header and two rows, so two groups make six lines and y ends at 100 - 6 * 5 =
// 70. Headers take a number just as rows do.
TEST_F(TableLineTest, ListNumbersEveryLineAndAddsMarkPieces) {
  ListEntry list;
  Linha b1(L"b1", 1, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr);
  Linha b2(L"b2", 1, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr);
  for (const wchar_t* name : {L"V1", L"V2"}) {
    ASSERT_EQ(list.InsertConjuntoAt(const_cast<wchar_t*>(name), 1, -1), Acad::eOk);
    ASSERT_EQ(list.AddLinhaAtConjunto(const_cast<wchar_t*>(name), b1, -1), Acad::eOk);
    ASSERT_EQ(list.AddLinhaAtConjunto(const_cast<wchar_t*>(name), b2, -1), Acad::eOk);
  }
  ConfigListaMat layout = layoutOf({{1, 10}});
  AcGePoint3d topLeft(5, 100, 0);
  int number = 0;
  EXPECT_EQ(list.explode(entities, topLeft, 10, &number, layout, 1, 2), 0);
  EXPECT_EQ(strings(), (std::vector<std::wstring>{L"1", L"2", L"3", L"4", L"5", L"6"}));
  EXPECT_EQ(number, 6);
  EXPECT_NEAR(topLeft.x, 5, 1e-12);
  EXPECT_NEAR(topLeft.y, 100 - 6 * 5, 1e-12);
  clear();

  // Two marks that explode and one erased: the pieces follow the row's own entities.
  Linha marked(L"m1", 1, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr);
  for (int i = 0; i < 3; ++i) {
    auto* marca = new ExplodingMarca;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(ms->appendAcDbEntity(id, marca), Acad::eOk);
    ms->close();
    // The row keeps the id of the erased mark, which explode has to pass over without adding a
    // piece or stopping before the third mark.
    if (i == 1) marca->erase();
    marca->close();
    AcDbSoftPointerId soft(id);
    marked.AddObjId(soft);
  }
  marked.explode(entities, topLeft, 10, &number, layout, 1, 2, 1);
  ASSERT_EQ(entities.length(), 6);  // grid line, number, border, bottom, two pieces
  EXPECT_EQ(std::wstring(texts()[0]->textStringConst()), L"7");
  for (int i = 4; i < 6; ++i) {
    auto* piece = AcDbLine::cast(static_cast<AcDbEntity*>(entities[i]));
    ASSERT_NE(piece, nullptr);
    // The row's own lines lie at x 5 and 15, so an end at x 1 can only come from a mark's piece,
    // which stays at its own coordinates.
    EXPECT_NEAR(piece->endPoint().x, 1, 1e-12);
  }
}

// One loose row, a group header and its two rows make the four numbered lines. The picture is for
// looking at: the test checks only that it was written, not what it shows.
TEST_F(TableLineTest, PictureOfASmallList) {
  ListEntry list;
  Linha a1(L"a1", 2, L"W150", L"150x13", L"ACO", 3000, 15, 30, 0.8, L"obs");
  Linha b1(L"b1", 4, L"L50", L"50x5", L"ACO", 1200.4, 4.5, 18, 0.2, nullptr);
  Linha b2(L"b2", 1, L"CH", L"8x100", L"ACO", 250, 1.57, 1.57, 0.05, L"soldar");
  ASSERT_EQ(list.InsertLinhaAt(a1, -1), Acad::eOk);
  ASSERT_EQ(list.InsertConjuntoAt(const_cast<wchar_t*>(L"V1"), 2, -1), Acad::eOk);
  ASSERT_EQ(list.AddLinhaAtConjunto(const_cast<wchar_t*>(L"V1"), b1, -1), Acad::eOk);
  ASSERT_EQ(list.AddLinhaAtConjunto(const_cast<wchar_t*>(L"V1"), b2, -1), Acad::eOk);
  ConfigListaMat layout = allColumns();
  layout.m_perfilComDimensoes = 1;
  layout.m_multiplicaConjunto = 1;
  AcGePoint3d topLeft(0, 0, 0);
  int number = 0;
  list.explode(entities, topLeft, widthOf(layout), &number, layout, 1, 2);
  EXPECT_EQ(number, 4);

  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  for (int i = 0; i < entities.length(); ++i) {
    AcDbObjectId id;
    auto* e = static_cast<AcDbEntity*>(entities[i]);
    ASSERT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
    // Appending leaves an entity open, so each one is closed before the picture is made from the
    // database.
    e->close();
  }
  ms->close();
  entities.setLogicalLength(0);  // the database owns them now
  const std::filesystem::path dir = std::filesystem::path(kvwin::stateDir()) / "materiallist";
  std::filesystem::create_directories(dir);
  kvgi::PictureOptions options;
  options.width = 1600;
  options.height = 300;
  EXPECT_EQ(kvgi::writeDatabasePicture(db, (dir / "table.png").wstring(), options), Acad::eOk);
}

}  // namespace
