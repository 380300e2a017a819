// A member pictured as in a detailer's drawing: the shipped layer mapping in force and the
// linetype scale of the drawing's scale. Seen from above, the welded I's web edges lie under
// its top flange: they come out dashed, its axis as a chain of long and short dashes, its
// outline continuous.
#include <cmath>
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
  void SetUp() override {
    PlateFamilyTest::SetUp();
    UsrLayerInit();
  }
  void TearDown() override {
    UsrLayerExit();
    PlateFamilyTest::TearDown();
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
};

TEST_F(KvHiddenEdgePictureTest, HiddenEdgesAreDashedAndTheAxisChainedAtTheDrawingsScale) {
  // The shipped installation root's mapping: hidden edges on a KV_OCULTA layer (6.35 on,
  // 3.175 off), the axis on a KV_EIXO one (12.7 on, 3.175 off, 3.175 on, 3.175 off).
  ASSERT_EQ(UsrLayerMain(), RTNORM);
  for (const double ltscale : {20.0, 10.0}) {
    SCOPED_TRACE(ltscale);
    ASSERT_EQ(db->setLtscale(ltscale), Acad::eOk);
    AcGePoint3d a(0, 0, 0), b(3000, 0, 0);
    const AcDbObjectId id =
        append(new KvISoldado(a, b, 500, 250, 250, 12.5, 12.5, 16, KvObject::Superior, 0, 98));

    kvgi::Record record;
    ASSERT_EQ(kvgi::recordBlock(db, record), Acad::eOk);
    // One pixel is 0.75 units: 1200 x 900 units about the middle of the member's first half.
    kvgi::PictureOptions options;
    options.width = 1600;
    options.height = 1200;
    options.fitExtents = false;
    options.windowMin.set(100, -450);
    options.windowMax.set(1300, 450);
    const double k = 1600.0 / 1200.0;  // pixels per unit
    const kvgi::DatabaseResolver resolver(db);
    const kvgi::Image image = kvgi::renderImage(record, options, &resolver);
    ASSERT_EQ(image.width, 1600);
    std::ofstream(kvwin::stateDir() + "/hidden-edges-" + std::to_string(int(ltscale)) + ".png",
                  std::ios::binary)
        << kvgi::imagePngBytes(image);

    // The row of each kind of edge, from what the member drew: the hidden edge under the
    // flange, the axis, and the outline's far edge.
    wchar_t name[kvUsrLayerBufferSize] = L"L-HIDDEN";
    const AcDbObjectId hidden = kvdb::findRecord(db->layerTableId(), KvLayerToUsr(name));
    wcscpy(name, L"EIXO");
    const AcDbObjectId axis = kvdb::findRecord(db->layerTableId(), KvLayerToUsr(name));
    ASSERT_FALSE(hidden.isNull());
    ASSERT_FALSE(axis.isNull());
    double hiddenY = NAN, axisY = NAN, outlineY = 0;
    for (const kvgi::Primitive& p : record.primitives) {
      if (p.kind != kvgi::PrimitiveKind::kPolyline || p.points.size() != 2) continue;
      if (std::fabs(p.points[0].y - p.points[1].y) > 1e-9) continue;  // along the member
      const double y = p.points[0].y;
      if (p.traits.layer == hidden && std::isnan(hiddenY))
        hiddenY = y;
      else if (p.traits.layer == axis)
        axisY = y;
      else if (p.traits.layer != hidden && std::fabs(y) > std::fabs(outlineY))
        outlineY = y;
    }
    ASSERT_FALSE(std::isnan(hiddenY));
    ASSERT_FALSE(std::isnan(axisY));
    ASSERT_GT(std::fabs(outlineY), 100.0);
    // The row where the line lies: the one next to the exact place with most of its colour.
    auto rowOf = [&](double y, Adesk::UInt32 colour) {
      const int guess = static_cast<int>(std::lround((450 - y) * k));
      int best = guess, most = -1;
      for (int r = guess - 2; r <= guess + 2; ++r) {
        int n = 0;
        for (int x = 0; x < image.width; ++x) n += image.at(x, r) == colour;
        if (n > most) most = n, best = r;
      }
      return best;
    };
    const double tolerance = 2.5;  // pixels: each end of a dash snaps to a pixel
    auto near = [&](int pixels, double units) {
      return std::fabs(pixels - units * ltscale * k) <= tolerance;
    };

    const Adesk::UInt32 grey = shown(hidden);
    const Runs dashes = runsAlong(image, rowOf(hiddenY, grey), 0, image.width - 1, grey);
    const std::vector<int> on = inner(dashes, true), off = inner(dashes, false);
    EXPECT_GE(off.size(), 3u);
    for (int d : on) EXPECT_TRUE(near(d, 6.35)) << "dash " << d;
    for (int g : off) EXPECT_TRUE(near(g, 3.175)) << "gap " << g;

    const Adesk::UInt32 red = shown(axis);
    const Runs chain = runsAlong(image, rowOf(axisY, red), 0, image.width - 1, red);
    int longDashes = 0, shortDashes = 0;
    for (int d : inner(chain, true)) {
      longDashes += near(d, 12.7);
      shortDashes += near(d, 3.175);
      EXPECT_TRUE(near(d, 12.7) || near(d, 3.175)) << "dash " << d;
    }
    EXPECT_GE(longDashes, 1);
    EXPECT_GE(shortDashes, 1);
    for (int g : inner(chain, false)) EXPECT_TRUE(near(g, 3.175)) << "gap " << g;

    // The outline, on the member's own layer: one stroke across the picture.
    const Adesk::UInt32 black = shown(db->clayer());
    const Runs outline = runsAlong(image, rowOf(outlineY, black), 0, image.width - 1, black);
    EXPECT_EQ(outline.on, std::vector<int>{image.width});

    AcDbEntity* member = nullptr;
    ASSERT_EQ(acdbOpenObject(member, id, AcDb::kForWrite), Acad::eOk);
    member->erase();
    member->close();
  }
}

}  // namespace
