// A dimension's block laid out as the platform lays it out: extension lines off the origins
// and past the dimension line, arrowheads or ticks, the text's place by DIMTAD, DIMJUST and
// DIMGAP, a text the user placed (DIMTMOVE), ordinates; and everything the dimension shows
// (its pictures, explode, extents, intersections and snaps) is that block. The fit of short
// dimensions and the comparison with another renderer are in host/dxf/tests.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "giscene/GiScene.h"

namespace {

constexpr double kTol = 1e-9;

bool same(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-7) {
  return a.distanceTo(b) <= tol;
}

std::string str(const AcGePoint3d& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

std::string describe(const std::vector<kvtest::Segment>& lines) {
  std::string out;
  for (const kvtest::Segment& s : lines) out += str(s.a) + "-" + str(s.b) + " ";
  return out;
}

// Whether lines holds exactly the segments expected, in any order and either direction.
bool sameSegments(std::vector<kvtest::Segment> lines,
                  const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& expected) {
  if (lines.size() != expected.size()) return false;
  for (const auto& [a, b] : expected) {
    auto found = std::find_if(lines.begin(), lines.end(), [&](const kvtest::Segment& s) {
      return (same(s.a, a) && same(s.b, b)) || (same(s.a, b) && same(s.b, a));
    });
    if (found == lines.end()) return false;
    lines.erase(found);
  }
  return true;
}

// The width of a text as the host draws it.
double widthOf(const wchar_t* text, double height) {
  AcDbMText probe;
  probe.setTextHeight(height);
  probe.setContents(text);
  return probe.actualWidth();
}

class DimensionLayoutTest : public EntityTest {
 protected:
  void SetUp() override {
    EntityTest::SetUp();
    changeCurrentStyle([](AcDbDimStyleTableRecord& s) { s.setDimdec(0); });
  }

  // The drawing's style values, changed by change, as the dimension's overrides.
  AcDbObjectId add(AcDbDimension* dim,
                   const std::function<void(AcDbDimStyleTableRecord&)>& change = nullptr) {
    dim->setDatabaseDefaults(db);
    if (change) {
      AcDbDimStyleTableRecord* style = nullptr;
      EXPECT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForRead), Acad::eOk);
      AcDbDimStyleTableRecord values;
      values.copyFrom(style);
      style->close();
      change(values);
      EXPECT_EQ(dim->setDimstyleData(&values), Acad::eOk);
    }
    return append(dim);
  }

  // A horizontal dimension from (0,0) to (length,0), its line at y.
  AcDbObjectId horizontal(double length, double y,
                          const std::function<void(AcDbDimStyleTableRecord&)>& change = nullptr) {
    return add(new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0),
                                        AcGePoint3d(0, y, 0)),
               change);
  }
};

using Values = std::function<void(AcDbDimStyleTableRecord&)>;
using Lines = std::vector<std::pair<AcGePoint3d, AcGePoint3d>>;

}  // namespace

// The lines of a dimension 30 long whose text and arrowheads fit: extension lines from DIMEXO
// off the origins to DIMEXE past the dimension line (times DIMSCALE, 0 counting as 1), each
// suppressed by its DIMSE; the dimension line's halves by DIMSD1/DIMSD2 with their
// arrowheads; ticks instead of arrowheads with DIMDLE past the extension lines; the oblique
// angle slanting the extension lines.
TEST_F(DimensionLayoutTest, LinesFollowTheirVariables) {
  const double o = 0.625, e = 11.25;  // DIMEXO, and 10 + DIMEXE
  const AcGeVector3d left(-1, 0, 0), right(1, 0, 0);
  const double s = 1.0;  // a tick's half, along the line and across it: DIMTSZ
  struct Row {
    const char* label;
    Values values;
    double oblique;
    Lines lines;
    std::vector<std::pair<AcGePoint3d, AcGeVector3d>> arrows;
    double arrowSize;
  };
  const AcGeVector3d slant(0.5, std::sqrt(0.75), 0);  // 60 degrees
  const AcGePoint3d a1 = AcGePoint3d(0, 0, 0) + slant * (10 / slant.y),
                    a2 = AcGePoint3d(30, 0, 0) + slant * (10 / slant.y);
  const Row rows[] = {
      {"defaults",
       nullptr,
       0,
       {{{0, o, 0}, {0, e, 0}}, {{30, o, 0}, {30, e, 0}}, {{0, 10, 0}, {30, 10, 0}}},
       {{{0, 10, 0}, left}, {{30, 10, 0}, right}},
       2.5},
      {"DIMSCALE 2",
       [](auto& v) { v.setDimscale(2); },
       0,
       {{{0, 1.25, 0}, {0, 12.5, 0}}, {{30, 1.25, 0}, {30, 12.5, 0}}, {{0, 10, 0}, {30, 10, 0}}},
       {{{0, 10, 0}, left}, {{30, 10, 0}, right}},
       5},
      {"DIMSCALE 0 counts as 1",
       [](auto& v) { v.setDimscale(0); },
       0,
       {{{0, o, 0}, {0, e, 0}}, {{30, o, 0}, {30, e, 0}}, {{0, 10, 0}, {30, 10, 0}}},
       {{{0, 10, 0}, left}, {{30, 10, 0}, right}},
       2.5},
      {"DIMEXO 2, DIMEXE 3",
       [](auto& v) {
         v.setDimexo(2);
         v.setDimexe(3);
       },
       0,
       {{{0, 2, 0}, {0, 13, 0}}, {{30, 2, 0}, {30, 13, 0}}, {{0, 10, 0}, {30, 10, 0}}},
       {{{0, 10, 0}, left}, {{30, 10, 0}, right}},
       2.5},
      {"DIMSE1",
       [](auto& v) { v.setDimse1(true); },
       0,
       {{{30, o, 0}, {30, e, 0}}, {{0, 10, 0}, {30, 10, 0}}},
       {{{0, 10, 0}, left}, {{30, 10, 0}, right}},
       2.5},
      {"DIMSE2",
       [](auto& v) { v.setDimse2(true); },
       0,
       {{{0, o, 0}, {0, e, 0}}, {{0, 10, 0}, {30, 10, 0}}},
       {{{0, 10, 0}, left}, {{30, 10, 0}, right}},
       2.5},
      {"DIMSD1: the first half and its arrowhead",
       [](auto& v) { v.setDimsd1(true); },
       0,
       {{{0, o, 0}, {0, e, 0}}, {{30, o, 0}, {30, e, 0}}, {{15, 10, 0}, {30, 10, 0}}},
       {{{30, 10, 0}, right}},
       2.5},
      {"DIMSD2",
       [](auto& v) { v.setDimsd2(true); },
       0,
       {{{0, o, 0}, {0, e, 0}}, {{30, o, 0}, {30, e, 0}}, {{0, 10, 0}, {15, 10, 0}}},
       {{{0, 10, 0}, left}},
       2.5},
      {"ticks, DIMDLE past the extension lines",
       [](auto& v) {
         v.setDimtsz(1);
         v.setDimdle(2);
       },
       0,
       {{{0, o, 0}, {0, e, 0}},
        {{30, o, 0}, {30, e, 0}},
        {{-2, 10, 0}, {32, 10, 0}},
        {{-s, 10 - s, 0}, {s, 10 + s, 0}},
        {{30 - s, 10 - s, 0}, {30 + s, 10 + s, 0}}},
       {},
       0},
      {"DIMDLE without ticks",
       [](auto& v) { v.setDimdle(2); },
       0,
       {{{0, o, 0}, {0, e, 0}}, {{30, o, 0}, {30, e, 0}}, {{0, 10, 0}, {30, 10, 0}}},
       {{{0, 10, 0}, left}, {{30, 10, 0}, right}},
       2.5},
      {"oblique 60 degrees",
       nullptr,
       M_PI / 3,
       {{AcGePoint3d(0, 0, 0) + slant * o, a1 + slant * 1.25},
        {AcGePoint3d(30, 0, 0) + slant * o, a2 + slant * 1.25},
        {a1, a2}},
       {{a1, left}, {a2, right}},
       2.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    auto* dim = new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 0, 0),
                                         AcGePoint3d(0, 10, 0));
    dim->setOblique(row.oblique);
    const kvtest::DimensionContents parts = kvtest::dimensionContents(add(dim, row.values));
    EXPECT_TRUE(sameSegments(parts.lines, row.lines)) << describe(parts.lines);
    ASSERT_EQ(parts.arrows.size(), row.arrows.size());
    for (size_t i = 0; i < row.arrows.size(); ++i) {
      EXPECT_TRUE(same(parts.arrows[i].tip, row.arrows[i].first)) << str(parts.arrows[i].tip);
      EXPECT_TRUE(parts.arrows[i].direction.isEqualTo(row.arrows[i].second));
      EXPECT_NEAR(parts.arrows[i].size, row.arrowSize, kTol);
    }
    ASSERT_EQ(parts.texts.size(), 1u);
    EXPECT_EQ(parts.texts[0].contents, L"30");
  }
}

// The text's middle: over the line by DIMGAP (DIMTAD 1, 3), under it (4), on it breaking it
// (0, unless DIMTVP moves it 0.7 heights or more), away from the defining points (2); beside
// an extension line (DIMJUST 1, 2) or over one, along it (3, 4); horizontal inside by DIMTIH;
// reading from below or from the right; DIMTXT x DIMSCALE high, or the style's fixed height.
TEST_F(DimensionLayoutTest, TheTextTakesItsPlace) {
  const double w = widthOf(L"40", 2.5), h = 2.5, gap = 0.625;
  const AcGeVector3d x(1, 0, 0), y(0, 1, 0);
  AcDbTextStyleTableRecord* fixed = new AcDbTextStyleTableRecord;
  fixed->setName(L"KV_FIXA");
  fixed->setTextSize(4);
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId fixedId;
  ASSERT_EQ(styles->add(fixedId, fixed), Acad::eOk);
  fixed->close();
  styles->close();
  auto rotated = [](double angle, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d line) {
    return [=]() -> AcDbDimension* { return new AcDbRotatedDimension(angle, p1, p2, line); };
  };
  const auto across = rotated(0, {0, 0, 0}, {40, 0, 0}, {0, 10, 0});
  const auto below = rotated(0, {0, 0, 0}, {40, 0, 0}, {0, -10, 0});
  const auto upright = rotated(M_PI / 2, {0, 0, 0}, {0, 40, 0}, {-10, 0, 0});
  struct Row {
    const char* label;
    std::function<AcDbDimension*()> make;
    Values values;
    AcGePoint3d at;
    AcGeVector3d direction;
    double height;
    int dimensionLines;  // pieces of the dimension line
  };
  const AcGeVector3d slope = AcGeVector3d(2, -1, 0).normal();
  const Row rows[] = {
      {"DIMTAD 1", across, nullptr, {20, 10 + h / 2 + gap, 0}, x, h, 1},
      {"DIMTAD 3 (as 1)",
       across,
       [](auto& v) { v.setDimtad(3); },
       {20, 10 + h / 2 + gap, 0},
       x,
       h,
       1},
      {"DIMTAD 4", across, [](auto& v) { v.setDimtad(4); }, {20, 10 - h / 2 - gap, 0}, x, h, 1},
      {"DIMTAD 0 breaks the line", across, [](auto& v) { v.setDimtad(0); }, {20, 10, 0}, x, h, 2},
      {"DIMTVP 0.5 still breaks it",
       across,
       [](auto& v) {
         v.setDimtad(0);
         v.setDimtvp(0.5);
       },
       {20, 10 + 0.5 * h, 0},
       x,
       h,
       2},
      {"DIMTVP 0.8 no more",
       across,
       [](auto& v) {
         v.setDimtad(0);
         v.setDimtvp(0.8);
         v.setDimgap(1.5);
       },
       {20, 10 + 0.8 * h, 0},
       x,
       h,
       1},
      {"DIMTAD 2 over a line above the points",
       across,
       [](auto& v) { v.setDimtad(2); },
       {20, 10 + h / 2 + gap, 0},
       x,
       h,
       1},
      {"DIMTAD 2 under a line below them",
       below,
       [](auto& v) { v.setDimtad(2); },
       {20, -10 - h / 2 - gap, 0},
       x,
       h,
       1},
      {"DIMTAD 1 over a line below them", below, nullptr, {20, -10 + h / 2 + gap, 0}, x, h, 1},
      {"DIMGAP 1", across, [](auto& v) { v.setDimgap(1); }, {20, 10 + h / 2 + 1, 0}, x, h, 1},
      {"DIMJUST 1",
       across,
       [](auto& v) { v.setDimjust(1); },
       {2.5 + gap + w / 2, 10 + h / 2 + gap, 0},
       x,
       h,
       1},
      {"DIMJUST 2",
       across,
       [](auto& v) { v.setDimjust(2); },
       {40 - 2.5 - gap - w / 2, 10 + h / 2 + gap, 0},
       x,
       h,
       1},
      {"DIMJUST 3",
       across,
       [](auto& v) { v.setDimjust(3); },
       {-gap - h / 2, 11.25 + w / 2, 0},
       y,
       h,
       1},
      {"DIMJUST 4",
       across,
       [](auto& v) { v.setDimjust(4); },
       {40 - gap - h / 2, 11.25 + w / 2, 0},
       y,
       h,
       1},
      {"upright", upright, nullptr, {-10 - h / 2 - gap, 20, 0}, y, h, 1},
      {"upright, DIMTIH",
       upright,
       [](auto& v) { v.setDimtih(true); },
       {-10 - w / 2 - gap, 20, 0},
       x,
       h,
       1},
      {"DIMTXT 3.5 x DIMSCALE 2",
       across,
       [](auto& v) {
         v.setDimtxt(3.5);
         v.setDimscale(2);
       },
       {20, 10 + 3.5 + 2 * gap, 0},
       x,
       7,
       1},
      {"reads from below",
       [] {
         return new AcDbAlignedDimension(AcGePoint3d(80, 0, 0), AcGePoint3d(0, 40, 0),
                                         AcGePoint3d(50, 40, 0));
       },
       nullptr, AcGePoint3d(50, 40, 0) + AcGeVector3d(1, 2, 0).normal() * (h / 2 + gap), slope, h,
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const AcDbObjectId id = add(row.make(), row.values);
    const kvtest::DimensionContents parts = kvtest::dimensionContents(id);
    ASSERT_EQ(parts.texts.size(), 1u);
    const kvtest::DimensionText& text = parts.texts[0];
    EXPECT_TRUE(same(text.at, row.at)) << str(text.at) << " not " << str(row.at);
    EXPECT_TRUE(text.direction.isEqualTo(row.direction));
    EXPECT_NEAR(text.height, row.height, kTol);
    EXPECT_EQ(text.attachment, AcDbMText::kMiddleCenter);
    // The dimension line: the lines on the line through the dimension line's ends.
    int pieces = 0;
    for (const kvtest::Segment& s : parts.lines) {
      const AcGeVector3d d = s.b - s.a;
      if (!parts.arrows.empty() &&
          std::fabs(d.normal().dotProduct(parts.arrows[0].direction)) > 1 - 1e-9)
        ++pieces;
    }
    EXPECT_EQ(pieces, row.dimensionLines) << describe(parts.lines);
    // The dimension reports where its text is.
    AcDbDimension* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(same(opened->textPosition(), text.at));
    opened->close();
  }
  // A text style of fixed height (the style's own: a reference is no override).
  AcDbDimStyleTableRecord* standard = nullptr;
  ASSERT_EQ(acdbOpenObject(standard, db->dimstyle(), AcDb::kForWrite), Acad::eOk);
  standard->setDimtxsty(fixedId);
  standard->close();
  const kvtest::DimensionContents tall =
      kvtest::dimensionContents(horizontal(40, 10, [](auto& v) { v.setDimscale(2); }));
  ASSERT_EQ(tall.texts.size(), 1u);
  EXPECT_NEAR(tall.texts[0].height, 8, kTol);
  EXPECT_TRUE(same(tall.texts[0].at, AcGePoint3d(20, 10 + 4 + 2 * gap, 0)))
      << str(tall.texts[0].at);
  ASSERT_EQ(acdbOpenObject(standard, db->dimstyle(), AcDb::kForWrite), Acad::eOk);
  standard->setDimtxsty(AcDbObjectId::kNull);
  standard->close();

  // A broken line stops DIMGAP short of the text.
  const kvtest::DimensionContents broken =
      kvtest::dimensionContents(horizontal(40, 10, [](auto& v) { v.setDimtad(0); }));
  EXPECT_TRUE(sameSegments(broken.lines, {{{0, 0.625, 0}, {0, 11.25, 0}},
                                          {{40, 0.625, 0}, {40, 11.25, 0}},
                                          {{0, 10, 0}, {20 - w / 2 - gap, 10, 0}},
                                          {{20 + w / 2 + gap, 10, 0}, {40, 10, 0}}}))
      << describe(broken.lines);
}

// A text the user placed stays there. DIMTMOVE 0: the dimension line comes to it (and runs on
// under it past an extension line); 1: the line stays, a leader goes to the text when it is
// away from the line; 2: no leader. Back at the default place, the text is laid out again.
TEST_F(DimensionLayoutTest, AUserTextPositionIsKeptAsDimtmoveSays) {
  const double w = widthOf(L"40", 2.5), h = 2.5, gap = 0.625;
  const double rise = h / 2 + gap;
  struct Row {
    const char* label;
    int tmove;
    AcGePoint3d at;
    double lineY;  // where the dimension line ends up
    Lines extra;   // lines besides the extension lines and the dimension line from 0 to 40
  };
  const AcGePoint3d foot(30 - w / 2 - gap, 25 - h / 2 - gap, 0);
  const Row rows[] = {
      {"DIMTMOVE 0 brings the line", 0, {20, 25, 0}, 25 - rise, {}},
      {"DIMTMOVE 0 past the second extension line",
       0,
       {55, 25, 0},
       25 - rise,
       {{{40, 25 - rise, 0}, {55 + w / 2, 25 - rise, 0}}}},
      {"DIMTMOVE 1 away: a leader",
       1,
       {30, 25, 0},
       10,
       {{{20, 10, 0}, foot}, {foot, foot + AcGeVector3d(w + 2 * gap, 0, 0)}}},
      {"DIMTMOVE 1 on the line: none", 1, {30, 10 + rise, 0}, 10, {}},
      {"DIMTMOVE 2", 2, {30, 25, 0}, 10, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const AcDbObjectId id = horizontal(40, 10, [&](auto& v) { v.setDimtmove(row.tmove); });
    AcDbDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
    dim->setTextPosition(row.at);
    dim->close();
    const kvtest::DimensionContents parts = kvtest::dimensionContents(id);
    ASSERT_EQ(parts.texts.size(), 1u);
    EXPECT_TRUE(same(parts.texts[0].at, row.at)) << str(parts.texts[0].at);
    Lines expected = {{{0, 0.625, 0}, {0, row.lineY + 1.25, 0}},
                      {{40, 0.625, 0}, {40, row.lineY + 1.25, 0}},
                      {{0, row.lineY, 0}, {40, row.lineY, 0}}};
    expected.insert(expected.end(), row.extra.begin(), row.extra.end());
    EXPECT_TRUE(sameSegments(parts.lines, expected)) << describe(parts.lines);
    auto* aligned = static_cast<AcDbAlignedDimension*>(nullptr);
    ASSERT_EQ(acdbOpenObject(aligned, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_NEAR(aligned->dimLinePoint().y, row.lineY, 1e-9);
    EXPECT_TRUE(same(aligned->textPosition(), row.at));
    aligned->useDefaultTextPosition();
    aligned->close();
    const kvtest::DimensionContents back = kvtest::dimensionContents(id);
    ASSERT_EQ(back.texts.size(), 1u);
    EXPECT_TRUE(same(back.texts[0].at, AcGePoint3d(20, row.lineY + rise, 0)))
        << str(back.texts[0].at);
  }
}

// The block's entities are on layer 0 in the dimension line's, the extension lines' and the
// text's colours; the dimension draws exactly them (its picture is its block's), explodes into
// them in its own properties where theirs are by block, and its extents, intersections and
// snaps are theirs.
TEST_F(DimensionLayoutTest, WhatTheDimensionShowsIsItsBlock) {
  AcCmColor red, green, blue;
  red.setColorIndex(1);
  green.setColorIndex(3);
  blue.setColorIndex(5);
  const Values colours = [&](auto& v) {
    v.setDimclrd(red);
    v.setDimclre(green);
    v.setDimclrt(blue);
  };
  const AcDbObjectId plain = horizontal(40, 10, colours);
  const AcDbObjectId narrow = horizontal(3, 10, [&](auto& v) {
    colours(v);
    v.setDimatfit(0);
    v.setDimtmove(1);
  });
  const AcDbObjectId ticked = horizontal(40, -10, [](auto& v) {
    AcCmColor byBlock;
    byBlock.setColorIndex(0);
    v.setDimclrd(byBlock);
    v.setDimclre(byBlock);
    v.setDimtsz(1);
  });
  for (AcDbObjectId id : {plain, narrow, ticked}) {
    const kvtest::DimensionContents parts = kvtest::dimensionContents(id);
    for (const std::wstring& layer : parts.layers) EXPECT_EQ(layer, L"0");
    AcDbDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
    dim->setColorIndex(6);

    // Drawn: the same primitives as the block's entities, in their order.
    kvgi::Record drawn, block;
    kvgi::recordEntity(dim, drawn);
    ASSERT_EQ(kvgi::recordBlock(db, block, parts.block), Acad::eOk);
    ASSERT_EQ(drawn.primitives.size(), block.primitives.size());
    for (size_t i = 0; i < drawn.primitives.size(); ++i) {
      const kvgi::Primitive &a = drawn.primitives[i], &b = block.primitives[i];
      EXPECT_EQ(a.kind, b.kind) << i;
      EXPECT_EQ(a.text, b.text) << i;
      ASSERT_EQ(a.points.size(), b.points.size()) << i;
      for (size_t k = 0; k < a.points.size(); ++k) EXPECT_TRUE(same(a.points[k], b.points[k]));
      EXPECT_TRUE(same(a.center, b.center)) << i;
    }

    // Exploded: the block's entities, the by-block colours taking the dimension's.
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(dim->explode(pieces), Acad::eOk);
    AcDbExtents whole;
    for (int i = 0; i < pieces.length(); ++i) {
      std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(pieces[i]));
      AcDbExtents own;
      if (piece->getGeomExtents(own) == Acad::eOk) whole.addExt(own);
      if (const auto* line = AcDbLine::cast(piece.get())) {
        const bool found = std::any_of(parts.lines.begin(), parts.lines.end(), [&](auto& s) {
          return same(s.a, line->startPoint()) && same(s.b, line->endPoint());
        });
        EXPECT_TRUE(found) << str(line->startPoint()) << "-" << str(line->endPoint());
        const bool vertical = std::fabs(line->startPoint().x - line->endPoint().x) < 1e-9;
        if (id == ticked) {
          EXPECT_EQ(line->colorIndex(), 6);
        } else if (id == plain) {
          EXPECT_EQ(line->colorIndex(), vertical ? 3 : 1);
        }
      } else if (const auto* text = AcDbMText::cast(piece.get()); text && id == plain) {
        EXPECT_EQ(text->colorIndex(), 5);
      }
    }
    EXPECT_EQ(pieces.length(), static_cast<int>(parts.lines.size() + parts.arrows.size() +
                                                parts.texts.size() + parts.others));

    // Extents: the block's, the text's box in them.
    AcDbExtents extents;
    ASSERT_EQ(dim->getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(same(extents.minPoint(), whole.minPoint()));
    EXPECT_TRUE(same(extents.maxPoint(), whole.maxPoint()));

    // A line across the first extension line meets it where the block's line is; the end
    // snaps are the block's line ends, not the defining points.
    AcDbLine crossing(AcGePoint3d(-1, 5, 0), AcGePoint3d(1, 5, 0));
    AcGePoint3dArray met;
    ASSERT_EQ(dim->intersectWith(&crossing, AcDb::kOnBothOperands, met), Acad::eOk);
    if (id != ticked) {
      ASSERT_GE(met.length(), 1);
      EXPECT_TRUE(same(met[0], AcGePoint3d(0, 5, 0)));
      AcGePoint3dArray snaps;
      AcDbIntArray geomIds;
      ASSERT_EQ(dim->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(0, 1, 0), AcGePoint3d(),
                                    AcGeMatrix3d(), snaps, geomIds),
                Acad::eOk);
      bool offset = false, origin = false;
      for (int i = 0; i < snaps.length(); ++i) {
        offset = offset || same(snaps[i], AcGePoint3d(0, 0.625, 0));
        origin = origin || same(snaps[i], AcGePoint3d(0, 0, 0));
      }
      EXPECT_TRUE(offset);
      EXPECT_FALSE(origin);
    }
    dim->close();
  }
}

// An ordinate's leader runs square to its axis from DIMEXO off the feature to its end, jogged
// where the end is off the feature's line; its text reads along it, DIMGAP past the end.
TEST_F(DimensionLayoutTest, OrdinatesLeadFromTheFeatureToTheirText) {
  const double w = widthOf(L"10", 2.5), gap = 0.625;
  struct Row {
    const char* label;
    bool xAxis;
    AcGePoint3d feature, end;
    Lines lines;
    AcGePoint3d text;
    AcGeVector3d direction;
  };
  const Row rows[] = {
      {"X datum",
       true,
       {10, 0, 0},
       {10, 30, 0},
       {{{10, 0.625, 0}, {10, 30, 0}}},
       {10, 30 + gap + w / 2, 0},
       {0, 1, 0}},
      {"X datum, jogged",
       true,
       {10, 0, 0},
       {16, 30.625, 0},
       {{{10, 0.625, 0}, {10, 10.625, 0}},
        {{10, 10.625, 0}, {16, 20.625, 0}},
        {{16, 20.625, 0}, {16, 30.625, 0}}},
       {16, 30.625 + gap + w / 2, 0},
       {0, 1, 0}},
      {"Y datum",
       false,
       {0, 10, 0},
       {30, 10, 0},
       {{{0.625, 10, 0}, {30, 10, 0}}},
       {30 + gap + w / 2, 10, 0},
       {1, 0, 0}},
      {"Y datum, leftwards",
       false,
       {0, 10, 0},
       {-30, 10, 0},
       {{{-0.625, 10, 0}, {-30, 10, 0}}},
       {-30 - gap - w / 2, 10, 0},
       {1, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const kvtest::DimensionContents parts =
        kvtest::dimensionContents(add(new AcDbOrdinateDimension(row.xAxis, row.feature, row.end)));
    EXPECT_TRUE(sameSegments(parts.lines, row.lines)) << describe(parts.lines);
    EXPECT_TRUE(parts.arrows.empty());
    ASSERT_EQ(parts.texts.size(), 1u);
    EXPECT_EQ(parts.texts[0].contents, L"10");
    EXPECT_TRUE(same(parts.texts[0].at, row.text)) << str(parts.texts[0].at);
    EXPECT_TRUE(parts.texts[0].direction.isEqualTo(row.direction));
  }
}

// DIMDLE is a style's like the others: saved in the drawing file, and a drawing variable.
TEST_F(DimensionLayoutTest, DimdleIsKeptWithTheStyle) {
  AcDbDimStyleTableRecord* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForWrite), Acad::eOk);
  style->setDimdle(1.5);
  style->close();
  resbuf value;
  value.restype = RTREAL;
  value.resval.rreal = 1.5;
  ASSERT_EQ(kvdb::setHeaderVar(db, L"DIMDLE", value), Acad::eOk);
  value.resval.rreal = 0;
  ASSERT_EQ(kvdb::getHeaderVar(db, L"DIMDLE", value), Acad::eOk);
  EXPECT_EQ(value.restype, RTREAL);
  EXPECT_DOUBLE_EQ(value.resval.rreal, 1.5);
  const auto dir =
      std::filesystem::temp_directory_path() / ("kvdb-dimdle-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring file = (dir / "dimdle.kvd").wstring();
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  AcDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDwgFile(file.c_str()), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(style, reopened.dimstyle(), AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(style->dimdle(), 1.5);
  style->close();
  std::filesystem::remove_all(dir);
}
