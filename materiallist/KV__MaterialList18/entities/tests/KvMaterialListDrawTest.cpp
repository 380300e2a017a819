/*
 * Draws material lists into a recorder and checks the lines and texts that come out, then the
 * exploded entities and the snap points against the same layout. The lista helper builds and
 * appends a table, draw records it while open for read, and the tests find cells by their place in
 * the flat order of drawing: header, column titles, rows, footers. Drawing also works out the
 * table's corners, so the tests draw first and ask for the corners afterwards.
 */
#include <cmath>
#include <string>
#include <vector>

#include "EntitiesFixture.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "db/AcDbLine.h"
#include "db/AcDbText.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiRecorder.h"
#include "giscene/GiScene.h"

namespace {

// The list's calls take a non-const name; the literals passed through here must not be written to.
wchar_t* listName(const wchar_t* text) { return const_cast<wchar_t*>(text); }

// Supplies one small table with a loose row and an assembly, and helpers that filter the recorded
// primitives.
class KvMaterialListDrawTest : public EntitiesTest {
 protected:
  // [a1 x2 (length l), V1 x3 {b1 x2}]
  AcDbObjectId lista(double comprimento, bool multiplica, bool linhaVisivel = true) {
    // Away from the origin, so a forgotten offset shows up; the tests subtract this 100 to get a
    // width.
    AcGePoint3d at(100, 200, 0);
    ConfigListaMat c;
    c.m_usaEscalaCota = 0;
    c.m_multiplicaConjunto = multiplica ? 1 : 0;
    // Item 0 is the LINHA column, the first of the table.
    c.m_itens[0].m_mostra = linhaVisivel ? 1 : 0;
    auto* list = new KvMaterialList(at, c);
    Linha a1(L"a1", 2, L"W8", L"200x10", L"A36", comprimento, 10.0, 20.0, 1.5, nullptr);
    Linha b1(L"b1", 2, L"L3", L"50x5", L"A36", 500, 2.5, 5.0, 0.25, L"obs");
    // Index -1 adds at the end, so the loose row comes before the assembly. The assembly must
    // exist before b1 is added, since it is found by its name.
    EXPECT_EQ(list->InsertLinhaAt(a1, -1), Acad::eOk);
    EXPECT_EQ(list->InsertConjuntoAt(listName(L"V1"), 3, -1), Acad::eOk);
    EXPECT_EQ(list->AddLinhaAtConjunto(listName(L"V1"), b1, -1), Acad::eOk);
    return append(list);
  }
  std::vector<kvgi::Primitive> draw(AcDbObjectId id, bool dragging = false) {
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    // The recorder writes into the record, which must outlive it. The primitives are copied out on
    // return because both end with this function.
    recorder.setDatabase(db);
    recorder.setDragging(dragging);
    KvMaterialList* list = nullptr;
    EXPECT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
    recorder.drawObject(list, id);
    list->close();
    return {record.primitives.begin(), record.primitives.end()};
  }
  static std::vector<std::wstring> texts(const std::vector<kvgi::Primitive>& all) {
    std::vector<std::wstring> out;
    for (const auto& p : all)
      if (p.kind == kvgi::PrimitiveKind::kText) out.push_back(p.text);
    return out;
  }
  // Returns the first match in drawing order, or null. The pointer leads into the caller's vector,
  // so it is valid only as long as that vector is.
  static const kvgi::Primitive* text(const std::vector<kvgi::Primitive>& all,
                                     const std::wstring& t) {
    for (const auto& p : all)
      if (p.kind == kvgi::PrimitiveKind::kText && p.text == t) return &p;
    return nullptr;
  }
  // The heights of the horizontal lines spanning the whole table, top first.
  static std::vector<double> fullLines(const std::vector<kvgi::Primitive>& all, double width) {
    std::vector<double> out;
    for (const auto& p : all) {
      if (p.kind != kvgi::PrimitiveKind::kPolyline || p.points.size() != 2) continue;
      // The sign of d.x counts: a line drawn from right to left is not taken. Shorter lines, such
      // as cell borders, drop out through the width.
      const AcGeVector3d d = p.points[1] - p.points[0];
      if (std::fabs(d.y) < 1e-9 && std::fabs(d.x - width) < 1e-9) out.push_back(p.points[0].y);
    }
    return out;
  }
};

}  // namespace

TEST_F(KvMaterialListDrawTest, BandsOfARowAndAnAssembly) {
  const AcDbObjectId id = lista(1234.5, true);
  const auto all = draw(id);
  // The text height and the height of a band, which is twice that.
  const double h = 2.03, H = 4.06;
  KvMaterialList* list = nullptr;
  ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
  AcGePoint3d topRight, bottomLeft, bottomRight;
  list->StartPtLd(topRight);
  list->EndPt(bottomLeft);
  list->EndPtLd(bottomRight);
  list->close();
  const double W = topRight.x - 100;
  EXPECT_GT(W, 0);
  EXPECT_EQ(topRight.y, 200);
  // Top, header, titles, a1, V1, b1, two closing lines, two footers.
  const std::vector<double> expected = {
      200,         200 - H,           200 - 2 * H,        200 - 3 * H, 200 - 4 * H,
      200 - 5 * H, 200 - 5 * H + 0.3, 200 - 5 * H + 0.15, 200 - 6 * H, 200 - 7 * H};
  // The bands are 4.06 high, so the rows end at 200 - 5 x 4.06 = 179.7. The closing lines lie
  // above that, at 180.0 and then 179.85, and the last footer ends at 171.58. The comparison
  // follows the order of drawing, which is why the heights do not fall steadily.
  const auto lines = fullLines(all, W);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_NEAR(lines[i], expected[i], 1e-9) << i;
  EXPECT_NEAR(bottomLeft.y, 200 - 7 * H, 1e-9);
  EXPECT_EQ(bottomLeft.x, 100);
  EXPECT_NEAR(bottomRight.x, 100 + W, 1e-9);

  const auto t = texts(all);
  // Text 0 is the header and 1 to 11 are the column titles, so the first row starts at 12.
  ASSERT_GE(t.size(), 13u);
  EXPECT_EQ(t[0], L"Lista de Material - Projeto");
  EXPECT_EQ(t[1], L"LINHA");
  // a1: LINHA 1, item, count, profile, dimensions, material, length rounded, weights, area.
  const std::vector<std::wstring> a1 = {L"1",   L"a1",   L"2",  L"W8", L"200x10",
                                        L"A36", L"1235", L"10", L"20", L"1.50"};
  for (size_t i = 0; i < a1.size(); ++i) EXPECT_EQ(t[12 + i], a1[i]) << i;
  // The assembly row counts and weighs for the three assemblies.
  const std::vector<std::wstring> b1 = {L"3",   L"b1",   L"6",  L"L3",   L"50x5", L"A36",
                                        L"500", L"2.50", L"15", L"0.75", L"obs"};
  // Searched by name, because its index depends on how many texts the row before it draws.
  size_t at = 0;
  while (at < t.size() && t[at] != L"V1") ++at;
  ASSERT_LT(at, t.size());
  // The assembly header: its LINHA number and count precede its name.
  EXPECT_EQ(t[at - 2], L"2");
  EXPECT_EQ(t[at - 1], L"3");
  size_t row = at;
  while (row < t.size() && t[row] != L"b1") ++row;
  ASSERT_LT(row + b1.size() - 1, t.size());
  // Starts one text before the item, at the LINHA number, which runs on through the assembly: a1
  // is 1, V1 is 2, b1 is 3. With three assemblies the count is 2 x 3 = 6, the total weight 5 x 3 =
  // 15 and the area 0.25 x 3 = 0.75; the length and the unit weight of 2.50 are not multiplied.
  for (size_t i = 0; i < b1.size(); ++i) EXPECT_EQ(t[row - 1 + i], b1[i]) << i;

  // Row text baseline: (factor - 1) / 2 x h above the band's bottom line.
  const kvgi::Primitive* length = text(all, L"1235");
  ASSERT_NE(length, nullptr);
  // With a factor of 2 the offset is (2 - 1) / 2 x 2.03 = 1.015. The band of a1 ends at 200 - 3 x
  // 4.06 = 187.82, which puts the baseline at 188.835.
  EXPECT_NEAR(length->center.y, 200 - 3 * H + 1.015, 1e-9);
  EXPECT_NEAR(length->height, h, 1e-9);
  const kvgi::Primitive* peso = text(all, L"PESO TOTAL");
  ASSERT_NE(peso, nullptr);
}

TEST_F(KvMaterialListDrawTest, CellNumbersAndEmptyList) {
  // Lengths are rounded to whole numbers with the half going up. Zero is shown as an empty text,
  // which still takes its place in the order, so the index of the cell does not shift.
  struct Case {
    double comprimento;
    const wchar_t* shown;
  } cases[] = {{1234.5, L"1235"}, {1234.4, L"1234"}, {0, L""}};
  for (const Case& c : cases) {
    const AcDbObjectId id = lista(c.comprimento, false);
    const auto t = texts(draw(id));
    // Without the multiply flag the assembly row keeps its own count.
    EXPECT_EQ(t[12 + 6], c.shown) << c.comprimento;
    // Multiplied, b1 would count 2 x 3 = 6; no other cell of this table reads 6.
    bool six = false;
    for (const auto& s : t) six = six || s == L"6";
    EXPECT_FALSE(six);
  }

  AcGePoint3d at(0, 0, 0);
  ConfigListaMat layout;
  const AcDbObjectId empty = append(new KvMaterialList(at, layout));
  const auto t = texts(draw(empty));
  // One header, eleven titles and a label with a value for each of the two footers. Without rows
  // the values at 13 and 15 hold just their units, and the spaces around them are part of the
  // comparison.
  ASSERT_EQ(t.size(), 1u + 11u + 4u);
  EXPECT_EQ(t[13], L" kgf ");
  EXPECT_EQ(t[15], L"          m2 ");
}

TEST_F(KvMaterialListDrawTest, HiddenLinhaColumnAndDragging) {
  const AcDbObjectId shown = lista(100, true);
  const AcDbObjectId hidden = lista(100, true, false);
  const auto a = draw(shown), b = draw(hidden);
  // Reads the right corner left by the drawing, so both tables are drawn before this is called.
  auto width = [&](AcDbObjectId id) {
    KvMaterialList* list = nullptr;
    EXPECT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
    AcGePoint3d p;
    list->StartPtLd(p);
    list->close();
    return p.x - 100;
  };
  EXPECT_LT(width(hidden), width(shown));
  const auto tb = texts(b);
  EXPECT_EQ(tb[1], L"ITEM");
  // One title fewer moves the first row from index 12 to 11.
  EXPECT_EQ(tb[11], L"a1");  // no LINHA number before the row's item

  // Dragged: the grid of the rows stays, their texts go; titles, header and footers stay.
  const auto dragged = draw(shown, true);
  size_t lines = 0, draggedLines = 0;
  for (const auto& p : a) lines += p.kind == kvgi::PrimitiveKind::kPolyline;
  for (const auto& p : dragged) draggedLines += p.kind == kvgi::PrimitiveKind::kPolyline;
  EXPECT_EQ(lines, draggedLines);
  const auto td = texts(dragged);
  // The same 16 texts as an empty list gives: none of them comes from a row.
  ASSERT_EQ(td.size(), 1u + 11u + 4u);
  EXPECT_EQ(td[0], L"Lista de Material - Projeto");
}

TEST_F(KvMaterialListDrawTest, ADrawForReadStoresNothingUntilOpenedForWrite) {
  AcGePoint3d at(0, 0, 0);
  ConfigListaMat layout;
  // Names a style the drawing does not have, so the draw must fall back to another.
  std::wcscpy(layout.m_textos[1].m_estilo, L"NAOEXISTE");
  layout.m_usaEscalaCota = 0;
  const AcDbObjectId id = append(new KvMaterialList(at, layout));
  // Drops earlier messages, so what is found after the draw was caused by it. Changing the list
  // while it is open for read would be reported here.
  kvdb::clearProtocolErrors();
  draw(id);
  EXPECT_TRUE(kvdb::protocolErrors().empty());
  KvMaterialList* list = nullptr;
  ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
  ConfigListaMat read;
  list->Config(read);
  // The fallback is used for drawing but not yet stored: the layout still has the old name.
  EXPECT_STREQ(read.m_textos[1].m_estilo, L"NAOEXISTE");
  AcGePoint3d corner;
  list->EndPt(corner);
  EXPECT_LT(corner.y, 0);  // the pass's corners are answered already
  list->close();
  // Opening for write is the moment when what the draw worked out may be stored, and the style
  // name then becomes STANDARD.
  ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForWrite), Acad::eOk);
  ConfigListaMat c;
  list->Config(c);
  EXPECT_STREQ(c.m_textos[1].m_estilo, L"STANDARD");
  list->close();
}

TEST_F(KvMaterialListDrawTest, Picture) {
  // The id is not needed: the picture is made from the database, where the list has been appended.
  lista(1234.5, true);
  kvgi::PictureOptions options;
  options.width = 1200;
  options.height = 600;
  const auto file = std::filesystem::path(kvwin::stateDir()) / "lista.png";
  EXPECT_EQ(kvgi::writeDatabasePicture(db, file.wstring(), options), Acad::eOk);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(KvMaterialListDrawTest, ExplodeGivesTheBandsInOrder) {
  const AcDbObjectId id = lista(1234.5, true);
  const auto drawn = draw(id);
  KvMaterialList* list = nullptr;
  ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
  AcDbVoidPtrArray parts;
  // The entities are handed over to the caller and are in no database, hence the deletes at the
  // end.
  ASSERT_EQ(list->explode(parts), Acad::eOk);
  // The rows' own share, as the entries explode them.
  ListEntry entries;
  list->Entries(entries);
  ConfigListaMat layout;
  list->Config(layout);
  AcGePoint3d topRight;
  list->StartPtLd(topRight);
  list->close();
  AcDbVoidPtrArray rows;
  AcGePoint3d cursor(0, 0, 0);
  int n = 0;
  // Explodes the rows alone to learn how many entities they give. The place does not matter, so
  // the cursor starts at the origin.
  entries.explode(rows, cursor, layout.Largura(), &n, layout, 1.0, 2.0);

  std::wstring kinds;
  for (int i = 0; i < parts.length(); ++i) {
    auto* e = static_cast<AcDbEntity*>(parts[i]);
    // One letter for each entity, T for a text and L for a line, so the order can be compared as a
    // string. A question mark would reveal an unexpected kind.
    kinds += AcDbText::cast(e) != nullptr ? L'T' : (AcDbLine::cast(e) != nullptr ? L'L' : L'?');
  }
  std::wstring titles;
  for (int i = 0; i < 11; ++i) titles += L"LT";
  // The top line, the header band, a line and a text for each of the eleven titles, and two more
  // lines: 1 + 4 + 22 + 2 = 29 entities before the rows.
  const std::wstring head = L"L" + std::wstring(L"LLTL") + titles + L"LL";
  ASSERT_EQ(static_cast<size_t>(parts.length()), head.size() + rows.length() + 10);
  EXPECT_EQ(kinds.substr(0, head.size()), head);
  // Two footers, each of three lines, a label and a value.
  EXPECT_EQ(kinds.substr(kinds.size() - 10), L"LLLTTLLLTT");

  // The total-weight value lies where the drawing put it, ending at the right edge.
  auto* value = AcDbText::cast(static_cast<AcDbEntity*>(parts[parts.length() - 6]));
  // Sixth from the end is the fifth of the last ten entities, the value that closes the first
  // footer.
  ASSERT_NE(value, nullptr);
  const kvgi::Primitive* drawnValue = text(drawn, value->textString());
  ASSERT_NE(drawnValue, nullptr);
  EXPECT_TRUE(value->position().isEqualTo(drawnValue->center));
  EXPECT_EQ(value->colorIndex(), layout.m_textos[ConfigListaMat::kRodape].m_cor);
  auto* top = AcDbLine::cast(static_cast<AcDbEntity*>(parts[0]));
  EXPECT_TRUE(top->endPoint().isEqualTo(topRight));
  EXPECT_EQ(top->colorIndex(), layout.m_corBorda);
  for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);
  for (int i = 0; i < rows.length(); ++i) delete static_cast<AcDbEntity*>(rows[i]);
}

TEST_F(KvMaterialListDrawTest, SnapsOnTheCorners) {
  const AcDbObjectId id = lista(100, false);
  // Without a draw the corners read below would not be worked out yet.
  draw(id);
  KvMaterialList* list = nullptr;
  ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
  AcGePoint3d a, b, c, d;
  list->StartPt(a);
  list->StartPtLd(b);
  list->EndPt(c);
  list->EndPtLd(d);
  auto snap = [&](AcDb::OsnapMode mode, const AcGePoint3d& pick, const AcGePoint3d& last) {
    AcGePoint3dArray points;
    AcDbIntArray geom;
    EXPECT_EQ(list->getOsnapPoints(mode, 0, pick, last, AcGeMatrix3d(), points, geom), Acad::eOk);
    return points;
  };
  const auto end = snap(AcDb::kOsModeEnd, a, a);
  // Top left, top right, bottom left, bottom right.
  ASSERT_EQ(end.length(), 4);
  EXPECT_EQ(end[0], a);
  EXPECT_EQ(end[1], b);
  EXPECT_EQ(end[2], c);
  EXPECT_EQ(end[3], d);
  const auto mid = snap(AcDb::kOsModeMid, a, a);
  ASSERT_EQ(mid.length(), 4);
  // The middles start with the left edge, then the top, with the bottom last. The perpendicular
  // feet below come in another order: top, right, bottom, left.
  EXPECT_TRUE(mid[0].isEqualTo(AcGePoint3d(a.x, (a.y + c.y) / 2, 0)));
  EXPECT_TRUE(mid[1].isEqualTo(AcGePoint3d((a.x + b.x) / 2, a.y, 0)));
  EXPECT_TRUE(mid[3].isEqualTo(AcGePoint3d((c.x + d.x) / 2, c.y, 0)));
  EXPECT_EQ(snap(AcDb::kOsModeCen, a, a).length(), 0);
  // From a point outside, the feet on the four edge lines.
  const AcGePoint3d last(a.x - 10, a.y + 5, 0);
  // The feet lie on the edges' extended lines, not within the edges. With the top left corner at
  // (100, 200) the point is (90, 205), and its foot on the top edge is (90, 200), outside the
  // table.
  const auto perp = snap(AcDb::kOsModePerp, a, last);
  ASSERT_EQ(perp.length(), 4);
  EXPECT_TRUE(perp[0].isEqualTo(AcGePoint3d(last.x, a.y, 0)));
  EXPECT_TRUE(perp[1].isEqualTo(AcGePoint3d(b.x, last.y, 0)));
  EXPECT_TRUE(perp[2].isEqualTo(AcGePoint3d(last.x, d.y, 0)));
  EXPECT_TRUE(perp[3].isEqualTo(AcGePoint3d(a.x, last.y, 0)));
  // Nearest: a pick above the table's middle, seen from above, is clamped onto each edge.
  const AcGePoint3d pick((a.x + b.x) / 2, a.y + 3, 7);
  // Here the results stay within the edges, in the order left, top, right, bottom. The pick is 3
  // above the table, so the left and right edges answer with their upper corners, while top and
  // bottom keep the x of the pick. Its height of 7 is dropped, as the points lie in the table's
  // plane.
  const auto near = snap(AcDb::kOsModeNear, pick, a);
  ASSERT_EQ(near.length(), 4);
  EXPECT_TRUE(near[0].isEqualTo(a));
  EXPECT_TRUE(near[1].isEqualTo(AcGePoint3d(pick.x, a.y, 0)));
  EXPECT_TRUE(near[2].isEqualTo(b));
  EXPECT_TRUE(near[3].isEqualTo(AcGePoint3d(pick.x, c.y, 0)));
  list->close();
}
