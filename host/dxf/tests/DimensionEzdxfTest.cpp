// Dimensions held against another renderer: the host writes its dimensions as DXF, and ezdxf
// (tests/dxf/ezdxf_dimensions.py) renders each of them again from its points and the values it
// is drawn with. The text, its place (within one text height) and the arrowheads (kind, size,
// tip, direction) must agree where ezdxf implements the platform's rule. Where it does not
// (DIMATFIT, DIMTMOVE 0, DIMSOXD, DIMSD1/2 arrowheads, DIMTAD 2) the host's own placement is
// checked here. Skipped where ezdxf is not installed, except in CI.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "EzdxfScript.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "dxf/DxfExchange.h"

namespace {

using Values = std::function<void(AcDbDimStyleTableRecord&)>;

std::string str(const AcGePoint3d& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

std::string handleOf(AcDbObjectId id) {
  ACHAR text[20] = L"";
  id.handle().getIntoAsciiBuffer(text);
  return std::string(text, text + std::wcslen(text));
}

double widthOf(const wchar_t* text, double height) {
  AcDbMText probe;
  probe.setTextHeight(height);
  probe.setContents(text);
  return probe.actualWidth();
}

// Whether a segment crosses the inside of a box (centre, half sizes, axis-aligned).
bool crossesBox(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, double hw,
                double hh) {
  double t0 = 0, t1 = 1;
  const double d[2] = {b.x - a.x, b.y - a.y}, r[2] = {a.x - c.x, a.y - c.y},
               limit[2] = {hw * (1 - 1e-9), hh * (1 - 1e-9)};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(d[i]) < 1e-15) {
      if (std::fabs(r[i]) >= limit[i]) return false;
      continue;
    }
    double lo = (-limit[i] - r[i]) / d[i], hi = (limit[i] - r[i]) / d[i];
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
    if (t0 >= t1) return false;
  }
  return true;
}

class DimensionEzdxfTest : public EntityTest {
 protected:
  void SetUp() override {
    EntityTest::SetUp();
    changeCurrentStyle([](AcDbDimStyleTableRecord& s) { s.setDimdec(0); });
  }

  AcDbObjectId add(AcDbDimension* dim, const Values& change = nullptr,
                   AcDbObjectId style = AcDbObjectId::kNull) {
    dim->setDatabaseDefaults(db);
    if (!style.isNull()) dim->setDimensionStyle(style);
    if (change) {
      AcDbDimStyleTableRecord* base = nullptr;
      EXPECT_EQ(acdbOpenObject(base, style.isNull() ? db->dimstyle() : style, AcDb::kForRead),
                Acad::eOk);
      AcDbDimStyleTableRecord values;
      values.copyFrom(base);
      base->close();
      change(values);
      EXPECT_EQ(dim->setDimstyleData(&values), Acad::eOk);
    }
    return append(dim);
  }

  // Writes the drawing and has ezdxf compare the dimensions of cases ("HANDLE CHECKS" lines);
  // false when ezdxf is not installed.
  bool compareWithEzdxf(const std::string& name, const std::string& cases) {
    const std::string dir = ezdxftest::folder();
    const std::string drawing = dir + "/" + name + ".dxf", list = dir + "/" + name + ".cases";
    EXPECT_EQ(kvdxf::writeDxfFile(db, std::wstring(drawing.begin(), drawing.end()).c_str()),
              Acad::eOk);
    std::ofstream(list) << cases;
    std::string output;
    const int status = ezdxftest::runScript(
        "ezdxf_dimensions.py", "'" + drawing + "' '" + list + "'", drawing + ".log", output);
    if (ezdxftest::skipWithoutEzdxf(status)) return false;
    EXPECT_EQ(status, 0) << output;
    return true;
  }
};

}  // namespace

// Short dimensions, 5 to 40 long, at DIMSCALE 1 and 10, under each DIMATFIT and DIMTMOVE:
// inside the extension lines what fits (the text needs its width, a DIMGAP each side, and with
// the arrowheads also their lengths and a DIMGAP margin each); what does not goes out by
// DIMATFIT (0 both, 1 the arrowheads first, 2 the text first, 3 whichever fits). A text moved
// out goes beside the second extension line past the arrowhead (DIMTMOVE 0), over the line and
// aside with a leader from its middle (1), or over its middle clear of the extension lines' ends
// (2). The text never touches a line or an arrowhead. ezdxf keeps to none of DIMATFIT and
// DIMTMOVE 0 (which it draws as 2), so it is compared only where its own rule gives the same.
TEST_F(DimensionEzdxfTest, ShortDimensionsFitAsThePlatformFits) {
  struct Fit {
    double scale, length;
    int atfit;
    bool textInside, arrowsInside;
    int ezdxfMoves;  // the DIMTMOVE values (bits) where ezdxf places them the same
  };
  const Fit fits[] = {
      {1, 5, 0, false, false, 0},   {1, 5, 1, true, false, 7},    {1, 5, 2, false, false, 0},
      {1, 5, 3, true, false, 7},    {1, 10, 0, true, true, 7},    {1, 10, 1, true, true, 7},
      {1, 10, 2, true, true, 7},    {1, 10, 3, true, true, 7},    {1, 20, 0, true, true, 7},
      {1, 20, 1, true, true, 7},    {1, 20, 2, true, true, 7},    {1, 20, 3, true, true, 7},
      {1, 40, 0, true, true, 7},    {1, 40, 1, true, true, 7},    {1, 40, 2, true, true, 7},
      {1, 40, 3, true, true, 7},    {10, 5, 0, false, false, 4},  {10, 5, 1, false, false, 4},
      {10, 5, 2, false, false, 4},  {10, 5, 3, false, false, 4},  {10, 10, 0, false, false, 4},
      {10, 10, 1, false, false, 4}, {10, 10, 2, false, false, 4}, {10, 10, 3, false, false, 4},
      {10, 20, 0, false, false, 4}, {10, 20, 1, false, false, 4}, {10, 20, 2, false, false, 4},
      {10, 20, 3, false, false, 4}, {10, 40, 0, false, false, 0}, {10, 40, 1, false, false, 0},
      {10, 40, 2, false, false, 0}, {10, 40, 3, false, false, 0},
  };
  std::string cases;
  int row = 0;
  for (const Fit& fit : fits) {
    for (int tmove = 0; tmove < 3; ++tmove, ++row) {
      const std::string label = "length " + std::to_string(static_cast<int>(fit.length)) +
                                " DIMSCALE " + std::to_string(static_cast<int>(fit.scale)) +
                                " DIMATFIT " + std::to_string(fit.atfit) + " DIMTMOVE " +
                                std::to_string(tmove);
      SCOPED_TRACE(label);
      const double s = fit.scale, x0 = (row % 3) * 200 * s, y0 = (row / 3) * 60.0;
      const double arrow = 2.5 * s, gap = 0.625 * s, over = 1.25 * s, h = 2.5 * s;
      const double lineY = y0 + 10 * s, middle = x0 + fit.length / 2;
      const std::wstring shown = std::to_wstring(static_cast<int>(fit.length));
      const double w = widthOf(shown.c_str(), h);
      const AcDbObjectId id = add(
          new AcDbRotatedDimension(0, AcGePoint3d(x0, y0, 0), AcGePoint3d(x0 + fit.length, y0, 0),
                                   AcGePoint3d(x0, lineY, 0)),
          [&](auto& v) {
            v.setDimscale(s);
            v.setDimatfit(fit.atfit);
            v.setDimtmove(tmove);
          });
      const kvtest::DimensionContents parts = kvtest::dimensionContents(id);

      // The arrowheads: on the extension lines, pointing out from inside, in from outside.
      ASSERT_EQ(parts.arrows.size(), 2u);
      const double out = fit.arrowsInside ? 1.0 : -1.0;
      EXPECT_TRUE(parts.arrows[0].tip.isEqualTo(AcGePoint3d(x0, lineY, 0)));
      EXPECT_TRUE(parts.arrows[1].tip.isEqualTo(AcGePoint3d(x0 + fit.length, lineY, 0)));
      EXPECT_TRUE(parts.arrows[0].direction.isEqualTo(AcGeVector3d(-out, 0, 0)));
      EXPECT_TRUE(parts.arrows[1].direction.isEqualTo(AcGeVector3d(out, 0, 0)));
      for (const auto& a : parts.arrows) EXPECT_NEAR(a.size, arrow, 1e-9);

      // The text's middle, and the leader of DIMTMOVE 1.
      AcGePoint3d at(middle, lineY + h / 2 + gap, 0);
      int leaders = 0;
      if (!fit.textInside) {
        if (tmove == 0) {
          at.x = x0 + fit.length + gap + (fit.arrowsInside ? 0 : arrow) + w / 2;
        } else if (tmove == 2) {
          at.y = lineY + over + gap + h / 2;
        } else {
          const AcGePoint3d knee(middle + arrow + gap, lineY + arrow + gap, 0);
          at = knee + AcGeVector3d(gap + w / 2, gap + h / 2, 0);
          leaders = 2;
          const auto has = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
            return std::any_of(parts.lines.begin(), parts.lines.end(), [&](const auto& l) {
              return l.a.distanceTo(a) < 1e-7 && l.b.distanceTo(b) < 1e-7;
            });
          };
          EXPECT_TRUE(has(AcGePoint3d(middle, lineY, 0), knee));
          EXPECT_TRUE(has(knee, knee + AcGeVector3d(w + 2 * gap, 0, 0)));
        }
      }
      ASSERT_EQ(parts.texts.size(), 1u);
      EXPECT_LT(parts.texts[0].at.distanceTo(at), 1e-7)
          << str(parts.texts[0].at) << " not " << str(at);
      // Two extension lines, the dimension line's pieces (and tails), the leader.
      EXPECT_GE(parts.lines.size(), 3u + leaders);

      // Clear of every line and arrowhead.
      const AcGePoint3d c = parts.texts[0].at;
      for (const auto& l : parts.lines)
        EXPECT_FALSE(crossesBox(l.a, l.b, c, w / 2, h / 2)) << str(l.a) << "-" << str(l.b);
      for (const auto& a : parts.arrows) {
        const AcGePoint3d back = a.tip - a.direction * a.size;
        EXPECT_FALSE(crossesBox(a.tip, back, c, w / 2, h / 2 + a.size / 6)) << str(a.tip);
      }
      if (fit.ezdxfMoves & (1 << tmove)) cases += handleOf(id) + " text,arrows\n";
    }
  }
  if (!compareWithEzdxf("short_dimensions", cases)) GTEST_SKIP() << "ezdxf is not installed";
}

// The same dimensions as ezdxf renders them: turned, aligned both ways, at DIMSCALE 20, each
// DIMTAD and DIMJUST ezdxf places as the platform does, DIMTVP, DIMGAP, DIMASZ and DIMTXT,
// DIMTIH, ticks with DIMDLE, a text the user placed (DIMTMOVE 1 with its leader, 2), a text
// override, an oblique angle, and arrowheads of other kinds (DIMBLK, DIMSAH).
TEST_F(DimensionEzdxfTest, DimensionsAsAnotherRendererDrawsThem) {
  // An arrowhead block of another kind, and styles that name it.
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* open = new AcDbBlockTableRecord;
  open->setName(L"_OPEN");
  AcDbObjectId openId;
  ASSERT_EQ(blocks->add(openId, open), Acad::eOk);
  for (const AcGePoint3d& end : {AcGePoint3d(-1, 1.0 / 6, 0), AcGePoint3d(-1, -1.0 / 6, 0)}) {
    auto* stroke = new AcDbLine(AcGePoint3d(0, 0, 0), end);
    open->appendAcDbEntity(stroke);
    stroke->close();
  }
  open->close();
  blocks->close();
  auto styleWith = [&](const wchar_t* name, const Values& change) {
    AcDbDimStyleTableRecord* standard = nullptr;
    EXPECT_EQ(acdbOpenObject(standard, db->dimstyle(), AcDb::kForRead), Acad::eOk);
    auto* style = new AcDbDimStyleTableRecord;
    style->copyFrom(standard);
    standard->close();
    style->setName(name);
    change(*style);
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, style), Acad::eOk);
    style->close();
    table->close();
    return id;
  };
  const AcDbObjectId openStyle = styleWith(L"KV_ABERTA", [&](auto& s) { s.setDimblk(openId); });
  const AcDbObjectId mixedStyle = styleWith(L"KV_MISTA", [&](auto& s) {
    s.setDimsah(true);
    s.setDimblk1(openId);
  });

  using Make = std::function<AcDbDimension*(const AcGeVector3d&)>;
  auto rotated = [](double angle, AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d line) -> Make {
    return [=](const AcGeVector3d& at) {
      return new AcDbRotatedDimension(angle, p1 + at, p2 + at, line + at);
    };
  };
  auto aligned = [](AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d line) -> Make {
    return [=](const AcGeVector3d& at) {
      return new AcDbAlignedDimension(p1 + at, p2 + at, line + at);
    };
  };
  const Make across = rotated(0, {0, 0, 0}, {60, 0, 0}, {0, 15, 0});
  struct Spec {
    const char* label;
    Make make;
    Values values;
    AcDbObjectId style;
    std::function<void(AcDbDimension*)> then;
  };
  const Spec specs[] = {
      {"horizontal", across, nullptr, {}, nullptr},
      {"upright", rotated(M_PI / 2, {0, 0, 0}, {0, 45, 0}, {-12, 0, 0}), nullptr, {}, nullptr},
      {"turned 30 degrees",
       rotated(M_PI / 6, {0, 0, 0}, {50, 20, 0}, {0, 30, 0}),
       nullptr,
       {},
       nullptr},
      {"aligned rising", aligned({0, 0, 0}, {40, 30, 0}, {0, 12, 0}), nullptr, {}, nullptr},
      {"aligned falling", aligned({0, 0, 0}, {40, -30, 0}, {10, 10, 0}), nullptr, {}, nullptr},
      {"DIMSCALE 20",
       rotated(0, {0, 0, 0}, {6000, 0, 0}, {0, 500, 0}),
       [](auto& v) { v.setDimscale(20); },
       {},
       nullptr},
      {"DIMTAD 0", across, [](auto& v) { v.setDimtad(0); }, {}, nullptr},
      {"DIMTAD 4", across, [](auto& v) { v.setDimtad(4); }, {}, nullptr},
      {"DIMTVP 0.5",
       across,
       [](auto& v) {
         v.setDimtad(0);
         v.setDimtvp(0.5);
       },
       {},
       nullptr},
      {"DIMJUST 1", across, [](auto& v) { v.setDimjust(1); }, {}, nullptr},
      {"DIMJUST 2", across, [](auto& v) { v.setDimjust(2); }, {}, nullptr},
      {"DIMJUST 3, DIMEXE 3",
       across,
       [](auto& v) {
         v.setDimjust(3);
         v.setDimexe(3);
       },
       {},
       nullptr},
      {"DIMJUST 4", across, [](auto& v) { v.setDimjust(4); }, {}, nullptr},
      {"DIMGAP, DIMASZ, DIMTXT",
       across,
       [](auto& v) {
         v.setDimgap(1.5);
         v.setDimasz(4);
         v.setDimtxt(3.5);
       },
       {},
       nullptr},
      {"upright, DIMTIH",
       rotated(M_PI / 2, {0, 0, 0}, {0, 45, 0}, {-12, 0, 0}),
       [](auto& v) { v.setDimtih(true); },
       {},
       nullptr},
      {"ticks, DIMDLE",
       across,
       [](auto& v) {
         v.setDimtsz(1.5);
         v.setDimdle(1);
       },
       {},
       nullptr},
      {"placed text, DIMTMOVE 2",
       across,
       [](auto& v) { v.setDimtmove(2); },
       {},
       [](AcDbDimension* d) { d->setTextPosition(d->textPosition() + AcGeVector3d(40, 20, 0)); }},
      {"placed text, DIMTMOVE 1",
       across,
       [](auto& v) { v.setDimtmove(1); },
       {},
       [](AcDbDimension* d) { d->setTextPosition(d->textPosition() + AcGeVector3d(40, 20, 0)); }},
      {"text override",
       across,
       nullptr,
       {},
       [](AcDbDimension* d) { d->setDimensionText(L"VAR."); }},
      {"oblique",
       across,
       nullptr,
       {},
       [](AcDbDimension* d) {
         static_cast<AcDbAlignedDimension*>(d)->setOblique(75 * M_PI / 180);
       }},
      {"open arrowheads", across, nullptr, openStyle, nullptr},
      {"open first, closed filled second", across, nullptr, mixedStyle, nullptr},
  };
  std::string cases;
  int row = 0;
  for (const Spec& spec : specs) {
    SCOPED_TRACE(spec.label);
    // DIMSCALE 20 takes a wide place of its own.
    const AcGeVector3d at(0, (row++) * 80.0 + (std::string(spec.label) == "DIMSCALE 20" ? 0 : 2000),
                          0);
    const AcDbObjectId id = add(spec.make(at), spec.values, spec.style);
    if (spec.then) {
      AcDbDimension* dim = nullptr;
      ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
      spec.then(dim);
      dim->close();
    }
    // Arrowheads of other kinds are the blocks' own once the arrow interface draws them; as
    // long as it draws each as closed filled, those compare by their text only.
    const kvtest::DimensionContents parts = kvtest::dimensionContents(id);
    const bool ownKinds = spec.style.isNull() || parts.others > 0;
    cases += handleOf(id) + (ownKinds ? " text,arrows\n" : " text\n");
  }
  if (!compareWithEzdxf("dimensions", cases)) GTEST_SKIP() << "ezdxf is not installed";
}
