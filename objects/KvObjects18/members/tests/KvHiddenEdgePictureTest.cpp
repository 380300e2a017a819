// A member pictured as in a detailer's drawing: the shipped layer mapping in force and the
// linetype scale of the drawing's scale. Seen from above, the welded I's web edges lie under
// its top flange: they come out dashed, its axis as a chain of long and short dashes, its
// outline continuous. A member whose faces are all hidden is dashed all over.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <fstream>
#include <memory>
#include <vector>

#include "PlateFamilyTestSupport.h"
#include "drawing/KvUsrLayer.h"
#include "gi/GiPicture.h"
#include "giscene/GiScene.h"

namespace {

// Runs along one pixel row: the lengths of the stretches in the colour and of those between.
struct Runs {
  std::vector<int> on, off;
};

Runs runsAlong(const kvgi::Image& image, int row, int from, int to, Adesk::UInt32 colour) {
  Runs runs;
  bool inside = false;
  for (int x = from; x <= to; ++x) {
    const bool is = image.at(x, row) == colour;
    if (x == from || is != inside) (is ? runs.on : runs.off).push_back(0);
    ++(is ? runs.on : runs.off).back();
    inside = is;
  }
  return runs;
}

// Without the runs cut by the ends of the stretch sampled.
std::vector<int> inner(const Runs& runs, bool on) {
  std::vector<int> v = on ? runs.on : runs.off;
  if (!v.empty()) v.erase(v.begin());
  if (!v.empty()) v.pop_back();
  return v;
}

class KvHiddenEdgePictureTest : public PlateFamilyTest {
 protected:
  // One pixel is 0.75 units: 1200 x 900 units about the middle of the member's first half.
  static constexpr double kPixelsPerUnit = 1600.0 / 1200.0;

  void SetUp() override {
    PlateFamilyTest::SetUp();
    UsrLayerInit();
    // The shipped installation root's mapping: hidden edges and faces on KV_OCULTA layers
    // (6.35 on, 3.175 off), the axis on a KV_EIXO one (12.7 on, 3.175 off, 3.175 on, 3.175 off).
    ASSERT_EQ(UsrLayerMain(), RTNORM);
  }
  void TearDown() override {
    UsrLayerExit();
    PlateFamilyTest::TearDown();
  }

  static KvISoldado* weldedI() {
    AcGePoint3d a(0, 0, 0), b(3000, 0, 0);
    return new KvISoldado(a, b, 500, 250, 250, 12.5, 12.5, 16, KvObject::Superior, 0, 98);
  }

  // Model space pictured; the picture is kept in the state folder for a person to look at.
  kvgi::Image picture(const kvgi::Record& record, const std::string& name) {
    kvgi::PictureOptions options;
    options.width = 1600;
    options.height = 1200;
    options.fitExtents = false;
    options.windowMin.set(100, -450);
    options.windowMax.set(1300, 450);
    const kvgi::DatabaseResolver resolver(db);
    const kvgi::Image image = kvgi::renderImage(record, options, &resolver);
    std::ofstream(kvwin::stateDir() + "/" + name + ".png", std::ios::binary)
        << kvgi::imagePngBytes(image);
    return image;
  }

  // The layer the mapping gives for a standard name.
  AcDbObjectId userLayer(const wchar_t* standard) {
    wchar_t name[kvUsrLayerBufferSize];
    wcscpy(name, standard);
    return kvdb::findRecord(db->layerTableId(), KvLayerToUsr(name));
  }

  // The layer's colour as a picture on white shows it.
  Adesk::UInt32 shown(const AcDbObjectId& layerId) {
    AcDbLayerTableRecord* layer = nullptr;
    EXPECT_EQ(acdbOpenObject(layer, layerId, AcDb::kForRead), Acad::eOk);
    if (layer == nullptr) return 0;
    AcCmEntityColor c;
    c.setColorIndex(static_cast<Adesk::Int16>(layer->color().colorIndex()));
    layer->close();
    const kvgi::Rgb rgb = kvgi::shownColor(c, false);
    return (Adesk::UInt32(rgb.r) << 16) | (Adesk::UInt32(rgb.g) << 8) | rgb.b;
  }

  // The runs along the row of a line at y: the row next to its exact place with most of
  // its colour.
  static Runs runsOfLine(const kvgi::Image& image, double y, Adesk::UInt32 colour) {
    const int guess = static_cast<int>(std::lround((450 - y) * kPixelsPerUnit));
    int best = guess, most = -1;
    for (int r = guess - 2; r <= guess + 2; ++r) {
      int n = 0;
      for (int x = 0; x < image.width; ++x) n += image.at(x, r) == colour;
      if (n > most) most = n, best = r;
    }
    return runsAlong(image, best, 0, image.width - 1, colour);
  }

  // A run of the length of a pattern element at the linetype scale; each end of a dash
  // snaps to a pixel.
  static bool near(int pixels, double units, double ltscale) {
    return std::fabs(pixels - units * ltscale * kPixelsPerUnit) <= 2.5;
  }

  static void expectHiddenDashes(const Runs& runs, double ltscale) {
    const std::vector<int> on = inner(runs, true), off = inner(runs, false);
    EXPECT_GE(off.size(), 3u);
    for (int d : on) EXPECT_TRUE(near(d, 6.35, ltscale)) << "dash " << d;
    for (int g : off) EXPECT_TRUE(near(g, 3.175, ltscale)) << "gap " << g;
  }
};

// The place across the member of the lines it drew along itself on a layer (any layer but
// those to skip when the layer is null), the first one or the outermost.
double lineAlong(const kvgi::Record& record, const AcDbObjectId& layer, bool outermost,
                 std::initializer_list<AcDbObjectId> skip = {}) {
  double found = NAN;
  for (const kvgi::Primitive& p : record.primitives) {
    if (p.kind != kvgi::PrimitiveKind::kPolyline || p.points.size() != 2) continue;
    if (std::fabs(p.points[0].y - p.points[1].y) > 1e-9) continue;
    if (!layer.isNull() && p.traits.layer != layer) continue;
    if (std::find(skip.begin(), skip.end(), p.traits.layer) != skip.end()) continue;
    const double y = p.points[0].y;
    if (std::isnan(found) || (outermost && std::fabs(y) > std::fabs(found))) found = y;
    if (!outermost) break;
  }
  return found;
}

TEST_F(KvHiddenEdgePictureTest, HiddenEdgesAreDashedAndTheAxisChainedAtTheDrawingsScale) {
  for (const double ltscale : {20.0, 10.0}) {
    SCOPED_TRACE(ltscale);
    ASSERT_EQ(db->setLtscale(ltscale), Acad::eOk);
    const AcDbObjectId id = append(weldedI());
    kvgi::Record record;
    ASSERT_EQ(kvgi::recordBlock(db, record), Acad::eOk);
    const kvgi::Image image =
        picture(record, "hidden-edges-" + std::to_string(static_cast<int>(ltscale)));
    ASSERT_EQ(image.width, 1600);

    const AcDbObjectId hidden = userLayer(L"L-HIDDEN"), axis = userLayer(L"EIXO");
    ASSERT_FALSE(hidden.isNull());
    ASSERT_FALSE(axis.isNull());
    const double hiddenY = lineAlong(record, hidden, false), axisY = lineAlong(record, axis, false);
    const double outlineY = lineAlong(record, AcDbObjectId::kNull, true, {hidden, axis});
    ASSERT_FALSE(std::isnan(hiddenY));
    ASSERT_FALSE(std::isnan(axisY));
    ASSERT_GT(std::fabs(outlineY), 100.0);

    const Adesk::UInt32 grey = shown(hidden);
    expectHiddenDashes(runsOfLine(image, hiddenY, grey), ltscale);

    const Adesk::UInt32 red = shown(axis);
    const Runs chain = runsOfLine(image, axisY, red);
    int longDashes = 0, shortDashes = 0;
    for (int d : inner(chain, true)) {
      longDashes += near(d, 12.7, ltscale);
      shortDashes += near(d, 3.175, ltscale);
      EXPECT_TRUE(near(d, 12.7, ltscale) || near(d, 3.175, ltscale)) << "dash " << d;
    }
    EXPECT_GE(longDashes, 1);
    EXPECT_GE(shortDashes, 1);
    for (int g : inner(chain, false)) EXPECT_TRUE(near(g, 3.175, ltscale)) << "gap " << g;

    // The outline, on the member's own layer: one stroke across the picture.
    const Adesk::UInt32 black = shown(db->clayer());
    EXPECT_EQ(runsOfLine(image, outlineY, black).on, std::vector<int>{image.width});

    AcDbEntity* member = nullptr;
    ASSERT_EQ(acdbOpenObject(member, id, AcDb::kForWrite), Acad::eOk);
    member->erase();
    member->close();
  }
}

TEST_F(KvHiddenEdgePictureTest, AMemberWithItsFacesHiddenIsDashedAllOver) {
  ASSERT_EQ(db->setLtscale(20.0), Acad::eOk);
  KvISoldado* member = weldedI();
  member->hideAll();
  append(member);
  kvgi::Record record;
  ASSERT_EQ(kvgi::recordBlock(db, record), Acad::eOk);
  const kvgi::Image image = picture(record, "hidden-faces");

  const AcDbObjectId hideFace = userLayer(L"KV_HIDE_FACE");
  ASSERT_FALSE(hideFace.isNull());
  const double outlineY = lineAlong(record, hideFace, true);
  ASSERT_GT(std::fabs(outlineY), 100.0);
  expectHiddenDashes(runsOfLine(image, outlineY, shown(hideFace)), 20.0);
  // Nothing is left on the member's own layer.
  const Adesk::UInt32 black = shown(db->clayer());
  EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), black), 0);
}

}  // namespace
